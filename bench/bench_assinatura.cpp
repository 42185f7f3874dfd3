// Signing 1,000 NFS-e batch documents: our signer (core) and the NFS-e layer's
// TNFSEAssinatura::assinarXML (certificate looked up in the installation each time) against
// one xmlsec1 --sign run over the same files, in the same run. Prints milliseconds per
// document (the median of the repetitions) and the ratios.
//
//   bench_assinatura [documents] [repetitions]
//
// Needs the xmlsec1 command line (scripts/packages.txt). Works in a temporary folder with
// a certificate made for the run.
#include "CertificadosTeste.h"
#include "kvAssinaturaXML.h"
#include "kvCertificado.h"
#include "nfs_assinatura.h"
#include "nfs_webs_certificado.h"
#include "nfs_xml_assinatura.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Used both as the default namespace of the generated XML and in the node name given to xmlsec1,
// so the two have to stay the same string.
const QString CNamespace = QStringLiteral("http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd");

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values: four times give the third smallest. An empty list gives 0.
double Mediana(std::vector<double> paValores)
{
    std::sort(paValores.begin(), paValores.end());
    return paValores.empty() ? 0 : paValores[paValores.size() / 2];
}

// A batch of three RPS as the library writes it, signed over the batch.
QByteArray Documento(int piNumero)
{
    QString lsRps;
    // Batch 7 gets RPS 71, 72 and 73; with three per batch the numbers, and so the Ids, never
    // repeat between batches.
    for (int i = 1; i <= 3; ++i)
        lsRps += QStringLiteral("<tipos:Rps><tipos:InfRps Id=\"R%1\"><tipos:IdentificacaoRps><tipos:Numero>%1</tipos:Numero>"
                                "<tipos:Serie>A</tipos:Serie><tipos:Tipo>1</tipos:Tipo></tipos:IdentificacaoRps>"
                                "<tipos:DataEmissao>2024-05-02T10:00:00</tipos:DataEmissao><tipos:Servico><tipos:Valores>"
                                "<tipos:ValorServicos>12345.67</tipos:ValorServicos><tipos:Aliquota>0.0500</tipos:Aliquota>"
                                "</tipos:Valores><tipos:Discriminacao>Limpeza e conservação do posto %1</tipos:Discriminacao>"
                                "</tipos:Servico></tipos:InfRps></tipos:Rps>")
                     .arg(piNumero * 10 + i);
    // The blank signature refers to "#L7" when the batch Id is "L7"; change one and the reference
    // no longer finds its element.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><EnviarLoteRpsEnvio xmlns=\"%1\" "
                          "xmlns:tipos=\"http://www.ginfes.com.br/tipos_v03.xsd\" "
                          "xmlns:dsig=\"http://www.w3.org/2000/09/xmldsig#\" ><LoteRps Id=\"L%2\">"
                          "<tipos:NumeroLote>%2</tipos:NumeroLote><tipos:Cnpj>11222333000181</tipos:Cnpj>"
                          "<tipos:QuantidadeRps>3</tipos:QuantidadeRps><tipos:ListaRps>%3</tipos:ListaRps></LoteRps>%4"
                          "</EnviarLoteRpsEnvio>")
        .arg(CNamespace)
        .arg(piNumero)
        .arg(lsRps, TNFSAssinatura::getXMLEmBranco(QStringLiteral("#L%1").arg(piNumero)))
        .toUtf8();
}

// Returns the whole file, or an empty array when it cannot be opened.
QByteArray Le(const QString &psArquivo)
{
    QFile lArquivo(psArquivo);
    lArquivo.open(QIODevice::ReadOnly);
    return lArquivo.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication lAplicacao(argc, argv);
    const int liDocumentos = argc > 1 ? atoi(argv[1]) : 1000;
    const int liRepeticoes = argc > 2 ? atoi(argv[2]) : 5;
    // Deleted with everything in it when main returns, on the early failure returns too.
    QTemporaryDir lPasta;
    const TAutoridadeTeste lAutoridade;
    // The certificate folder holds certificates only, as on a workstation.
    QDir(lPasta.path()).mkdir(QStringLiteral("certificados"));
    const QString lsCertificado = lPasta.filePath(QStringLiteral("certificados/empresa.p12"));
    // The thumbprint returned here later tells the NFS-e layer which certificate to use.
    const QString lsThumbprint =
        lAutoridade.GravaPKCS12(lsCertificado, {QStringLiteral("Empresa"), QStringLiteral("11222333000181")}, "s");
    QStringList llArquivos;
    for (int i = 1; i <= liDocumentos; ++i) {
        llArquivos << lPasta.filePath(QStringLiteral("lote%1.xml").arg(i));
        // Going out of scope at the end of each pass closes the file, so its content is on disk
        // before any signer reads it.
        QFile lArquivo(llArquivos.last());
        lArquivo.open(QIODevice::WriteOnly);
        lArquivo.write(Documento(i));
    }
    // The installation the NFS-e layer reads its certificate from.
    const QString lsInstalacao = lPasta.filePath(QStringLiteral("instalacao.ini"));
    {
        // The inner block destroys the settings object, which writes the ini file before the
        // signing starts.
        QSettings lConfiguracao(lsInstalacao, QSettings::IniFormat);
        lConfiguracao.setValue("Certificados/Pasta", lPasta.filePath(QStringLiteral("certificados")));
        lConfiguracao.setValue("Certificados/Senha", "s");
    }
    qputenv("GXR_INSTALACAO", lsInstalacao.toLocal8Bit());
    SetNFSEThumbprint(lsThumbprint);

    // Loaded once, outside the timed part: the core signer's figure leaves out opening the PKCS#12
    // file, while xmlsec1's includes it and its process start.
    const TkvCertificado lCertificado = TkvCertificado::LePKCS12(Le(lsCertificado), "s", "empresa.p12");
    std::vector<double> llXmlsec1, llNucleo, llNFSE;
    for (int r = 0; r < liRepeticoes; ++r) {
        QElapsedTimer lRelogio;
        lRelogio.start();
        QProcess lXmlsec1;
        // --id-attr declares Id on LoteRps as an XML ID; without it xmlsec1 could not resolve the
        // "#L…" reference.
        lXmlsec1.start(QStringLiteral("xmlsec1"),
                       QStringList{"--sign", "--pkcs12", lsCertificado, "--pwd", "s", "--id-attr:Id",
                                   CNamespace + ":LoteRps"}
                           + llArquivos);
        qint64 liSaida = 0;
        // Output is drained as it comes and only its size is kept, so the signed documents do not
        // pile up in memory. The 1000 ms is just the longest wait of one pass.
        while (lXmlsec1.state() != QProcess::NotRunning) {
            lXmlsec1.waitForReadyRead(1000);
            liSaida += lXmlsec1.readAllStandardOutput().size();
        }
        // Picks up what arrived between the last read and the end of the process.
        liSaida += lXmlsec1.readAllStandardOutput().size();
        // A program that could not be started leaves exit code 0, so the empty output is what
        // reveals it.
        if (lXmlsec1.exitCode() != 0 || liSaida == 0) {
            std::fprintf(stderr, "xmlsec1 falhou: %s\n", lXmlsec1.readAllStandardError().constData());
            return 1;
        }
        // Nanoseconds to milliseconds, then per document: 2.5 s for 1000 documents gives 2.5.
        llXmlsec1.push_back(double(lRelogio.nsecsElapsed()) / 1e6 / liDocumentos);

        lRelogio.restart();
        qint64 liNossa = 0;
        // Reading each file is timed as well, since xmlsec1 also reads its own input.
        for (const QString &lsArquivo : llArquivos)
            liNossa += kvAssinaturaXML::Assina(Le(lsArquivo), lCertificado).size();
        llNucleo.push_back(double(lRelogio.nsecsElapsed()) / 1e6 / liDocumentos);

        lRelogio.restart();
        // This variant also pays for turning the UTF-8 bytes into a QString.
        for (const QString &lsArquivo : llArquivos)
            liNossa += TNFSEAssinatura::assinarXML(QString::fromUtf8(Le(lsArquivo))).size();
        llNFSE.push_back(double(lRelogio.nsecsElapsed()) / 1e6 / liDocumentos);
        // The sum covers both signers, so this stops the run only when neither produced anything.
        if (liNossa == 0)
            return 1;
    }
    const double lrXmlsec1 = Mediana(llXmlsec1), lrNucleo = Mediana(llNucleo), lrNFSE = Mediana(llNFSE);
    std::printf("%d documentos, mediana de %d repetições, ms por documento\n", liDocumentos, liRepeticoes);
    std::printf("  xmlsec1 --sign (um processo)    %.3f\n", lrXmlsec1);
    // Ratios are against xmlsec1, so below 1 is faster: 0.5 ms against 2.0 ms prints 0.25x.
    std::printf("  kvAssinaturaXML::Assina         %.3f  (%.2fx)\n", lrNucleo, lrNucleo / lrXmlsec1);
    std::printf("  TNFSEAssinatura::assinarXML     %.3f  (%.2fx)\n", lrNFSE, lrNFSE / lrXmlsec1);
    return 0;
}
