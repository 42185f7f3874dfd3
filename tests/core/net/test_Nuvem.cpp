// The object store client against a local S3-compatible server: keys, content types, round
// trips, refusals, and the accessory packages with their digest check.
#include "GXR_AWSS3.h"
#include "ImprimeQt.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"
#include "kvClienteS3.h"
#include "kvTypes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Exercises the TdmGXR_AWSS3 operations against a local S3 server and checks the result from
// outside them. The fixture writes the server's endpoint and keys into the test installation;
// tests create local files, upload them, and read the stored objects back through TkvClienteS3. A
// failed upload returns its message as text, while a failed download or package installation
// throws EArmazenamentoNuvem. A derived fixture publishes two zip packages and records their MD5
// digests, which parametrizarDLLs needs before it unpacks them into a program folder.
QByteArray Le(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    // The marker tells a file that cannot be opened from one that is empty, so a comparison with
    // expected bytes fails visibly.
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray("<ausente>");
}

void Grava(const QString &psArquivo, const QByteArray &paDados)
{
    // Creates the missing parent folders, since opening a file for writing does not.
    QDir().mkpath(QFileInfo(psArquivo).absolutePath());
    QFile LArquivo(psArquivo);
    // A fatal assertion needs a void function and leaves only this one; the calling test goes on.
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.write(paDados);
}

QByteArray Zip(const QList<std::pair<QByteArray, QByteArray>> &paEntradas)
{
    QTemporaryDir LPasta;
    const QByteArray LsArquivo = (LPasta.path() + "/p.zip").toLocal8Bit();
    int LiErro = 0;
    zip_t *LZip = zip_open(LsArquivo.constData(), ZIP_CREATE | ZIP_TRUNCATE, &LiErro);
    for (const auto &[LsNome, LDados] : paEntradas) {
        // The final 0 leaves the buffer with the caller, and libzip does not copy it. The bytes
        // are read only in zip_close, so paEntradas must stay alive and unchanged until then; the
        // loop binds by reference for the same reason.
        zip_source_t *LFonte = zip_source_buffer(LZip, LDados.constData(), zip_uint64_t(LDados.size()), 0);
        zip_file_add(LZip, LsNome.constData(), LFonte, ZIP_FL_OVERWRITE);
    }
    // The archive is written here, so it can be read back only afterwards, and before LPasta goes
    // out of scope and deletes the folder.
    zip_close(LZip);
    return Le(QString::fromLocal8Bit(LsArquivo));
}

QString MD5(const QByteArray &paDados)
{
    // Upper-case hex, the same form that kvTypes::MD5Arquivo returns in the installation test.
    return QString::fromLatin1(QCryptographicHash::hash(paDados, QCryptographicHash::Md5).toHex().toUpper());
}

// Everything below the folder, as relative paths.
QStringList Conteudo(const QString &psPasta)
{
    QStringList LArquivos;
    // Folders and hidden entries are listed too, so a leftover empty folder or temporary file
    // shows up. Symbolic links are listed but not entered, because FollowSymlinks is not given.
    QDirIterator LItens(psPasta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (LItens.hasNext())
        LArquivos.append(QDir(psPasta).relativeFilePath(LItens.next()));
    // Directory order is not defined, so the list is sorted. The sort is case-sensitive: "Schemas"
    // and "Update" come before "dlls".
    LArquivos.sort();
    return LArquivos;
}

class Nuvem : public ::testing::Test {
protected:
    // Some tests call this again in mid-run to put back the valid settings after spoiling one of
    // them.
    void SetUp() override
    {
        ASSERT_TRUE(FServidor.Ok());
        FInstalacao.Define("S3/Endpoint", FServidor.Endpoint());
        FInstalacao.Define("S3/ChaveAcesso", FServidor.ChaveAcesso());
        FInstalacao.Define("S3/ChaveSecreta", FServidor.ChaveSecreta());
        FInstalacao.Define("S3/BucketFabricante", "fabricante");
    }

    // Creates a file of that name in the test's temporary folder and returns its full path, ready
    // for an upload. A repeated name overwrites the earlier file.
    QString Local(const QString &psNome, const QByteArray &paDados)
    {
        const QString LsCaminho = FPasta.path() + '/' + psNome;
        Grava(LsCaminho, paDados);
        return LsCaminho;
    }

    TkvRespostaS3 Objeto(const QString &psBucket, const QString &psChave)
    {
        // Reads the object with the plain client, so an upload is not checked by the same class
        // that made it. The connection settings are taken afresh on each call.
        return TkvClienteS3(TkvConfiguracaoInstalacao::ConexaoS3()).Busca(psBucket, psChave);
    }

    TServidorS3Local FServidor{{"cliente", "fabricante"}};
    TInstalacaoTeste FInstalacao;
    QTemporaryDir FPasta;
};

TEST_F(Nuvem, EnviaSobAChaveDaPastaComOTipoDaExtensao)
{
    struct TCaso {
        const char *sLocal;
        // A null value leaves the object named after the local file.
        QString sDestino;
        const char *sChave;
        const char *sTipo;
    };
    // The key is the folder, a slash and a bare file name. With a destination, its last path
    // component wins over the local name: scan.pdf sent to "C:\\x\\report2.pdf" becomes
    // "anexos/report2.pdf". Spaces and accents stay in the key as typed.
    const TCaso CCasos[] = {
        {"report.pdf", {}, "anexos/report.pdf", "application/pdf"},
        {"report.pdf", TdmGXR_AWSS3::NomeDocumento(42, ".pdf"), "anexos/doc_00000000000000000042.pdf",
         "application/pdf"},
        {"scan.pdf", "C:\\x\\report2.pdf", "anexos/report2.pdf", "application/pdf"},
        {"foto.jpg", {}, "anexos/foto.jpg", "image/jpeg"},
        // No header for an extension outside the table, whatever its case: the store's default.
        {"foto.JPG", {}, "anexos/foto.JPG", "binary/octet-stream"},
        {"relatório final.xml", {}, "anexos/relatório final.xml", "application/xml"},
    };
    for (const TCaso &LCaso : CCasos) {
        SCOPED_TRACE(LCaso.sChave);
        const QByteArray LDados = QByteArray("conteúdo de ") + LCaso.sLocal;
        EXPECT_EQ(TdmGXR_AWSS3::upLoadArquivo("cliente", "anexos", Local(LCaso.sLocal, LDados), LCaso.sDestino), "OK");
        const TkvRespostaS3 LObjeto = Objeto("cliente", LCaso.sChave);
        EXPECT_TRUE(LObjeto.bOk) << LObjeto.sMensagem.toStdString();
        EXPECT_EQ(LObjeto.Corpo, LDados);
        EXPECT_EQ(LObjeto.sTipoConteudo, LCaso.sTipo);
    }
}

TEST(NomeDocumento, VinteDigitosEAExtensaoComoDigitadaSoComLetrasEDigitos)
{
    // The code is padded to twenty digits. The extension is what follows the last dot of the last
    // path component, with its case kept and other characters than letters and digits removed:
    // "x.p%d f" gives ".pdf". In "x.../../y" the last component is "y", which has no dot, so
    // nothing is added.
    const std::pair<const char *, const char *> CCasos[] = {
        {".pdf", "doc_00000000000000000042.pdf"},
        {"C:\\docs\\contrato.PDF", "doc_00000000000000000042.PDF"},  // a path: its file's extension
        {"/home/ana/relatorio.final.Pdf", "doc_00000000000000000042.Pdf"},
        {"sem extensao", "doc_00000000000000000042"},
        {"x.p%d f", "doc_00000000000000000042.pdf"},
        {"x.../../y", "doc_00000000000000000042"},
        {"", "doc_00000000000000000042"},
    };
    for (const auto &[LsExtensao, LsNome] : CCasos)
        EXPECT_EQ(TdmGXR_AWSS3::NomeDocumento(42, QString::fromUtf8(LsExtensao)), LsNome) << LsExtensao;
}

TEST_F(Nuvem, BaixaParaArquivoEFluxoEApaga)
{
    const QByteArray LDados = QByteArray(1500000, 'x') + "fim";  // past the size where curl asks 100-continue
    ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo("cliente", "documentos", Local("pagina.png", LDados)), "OK");

    const QString LsDestino = FPasta.path() + "/baixado.png";
    // The target already exists, so the download must replace its content and not append to it.
    Grava(LsDestino, "versão antiga, mais longa que nada");
    TdmGXR_AWSS3::downloadArquivo("cliente", "documentos", "pagina.png", LsDestino);
    EXPECT_EQ(Le(LsDestino), LDados);

    // The caller owns the stream and gets it positioned at the start, so it can be read without a
    // seek.
    std::unique_ptr<QIODevice> LFluxo = TdmGXR_AWSS3::downloadStream("cliente", "documentos", "pagina.png");
    ASSERT_TRUE(LFluxo);
    EXPECT_EQ(LFluxo->pos(), 0);
    EXPECT_EQ(LFluxo->readAll(), LDados);

    // Deletion reports nothing here, so the direct lookup that follows proves that the object is
    // gone.
    TdmGXR_AWSS3::apagadArquivo("cliente", "documentos", "pagina.png");
    EXPECT_FALSE(Objeto("cliente", "documentos/pagina.png").bOk);
    // A refused download says so and leaves the local file as it was.
    try {
        TdmGXR_AWSS3::downloadArquivo("cliente", "documentos", "pagina.png", LsDestino);
        ADD_FAILURE() << "download of a deleted object succeeded";
    } catch (const EArmazenamentoNuvem &E) {
        EXPECT_STREQ(E.what(), "O arquivo \"documentos/pagina.png\" não existe no bucket \"cliente\" do "
                               "armazenamento em nuvem.");
    }
    EXPECT_EQ(Le(LsDestino), LDados);
    EXPECT_THROW(TdmGXR_AWSS3::downloadStream("cliente", "documentos", "pagina.png"), EArmazenamentoNuvem);
}

TEST_F(Nuvem, CredenciaisRecusadasDaoErroClaro)
{
    const QString LsArquivo = Local("nota.xml", "<nota/>");
    // Each case spoils one of the two keys with a random value and leaves the other valid.
    const std::pair<const char *, QString> CCasos[] = {
        {"S3/ChaveSecreta", TextoAleatorio(40)},
        {"S3/ChaveAcesso", "AKIA" + TextoAleatorio(16)},
    };
    for (const auto &[LsChave, LsValor] : CCasos) {
        SCOPED_TRACE(LsChave);
        // Restores both keys; without it the second case would still carry the wrong secret of the
        // first.
        SetUp();
        FInstalacao.Define(LsChave, LsValor);
        const QString LsMensagem = TdmGXR_AWSS3::upLoadArquivo("cliente", "nfse", LsArquivo);
        EXPECT_TRUE(LsMensagem.startsWith("O armazenamento em nuvem recusou o acesso a \"cliente/nfse/nota.xml\""))
            << LsMensagem.toStdString();
        EXPECT_TRUE(LsMensagem.contains("confira a chave de acesso e a chave secreta")) << LsMensagem.toStdString();
        EXPECT_THROW(TdmGXR_AWSS3::downloadArquivo("cliente", "nfse", "nota.xml", FPasta.path() + "/n.xml"),
                     EArmazenamentoNuvem);
        // A refused download must not leave even an empty file at a target that did not exist
        // before.
        EXPECT_FALSE(QFile::exists(FPasta.path() + "/n.xml"));
    }
}

TEST_F(Nuvem, ConfiguracaoIncompletaOuServidorAusente)
{
    const QString LsArquivo = Local("a.pdf", "pdf");
    FInstalacao.Define("S3/ChaveSecreta", "");
    EXPECT_EQ(TdmGXR_AWSS3::upLoadArquivo("cliente", "anexos", LsArquivo),
              "O armazenamento em nuvem não está configurado: falta \"S3/ChaveSecreta\" em " + FInstalacao.Arquivo() +
                  ".");
    // Puts the secret key back, so the empty bucket name is the only thing wrong in the next call.
    SetUp();
    EXPECT_TRUE(TdmGXR_AWSS3::upLoadArquivo("", "anexos", LsArquivo).contains("nenhum bucket foi informado"));
    // No server is expected on port 1, so the connection itself fails and the message must name
    // the endpoint.
    FInstalacao.Define("S3/Endpoint", "http://127.0.0.1:1");
    EXPECT_TRUE(TdmGXR_AWSS3::upLoadArquivo("cliente", "anexos", LsArquivo)
                    .startsWith("Não foi possível acessar o armazenamento em nuvem em http://127.0.0.1:1: "));
}

// The maker's bucket holds the two packages; the program folder is a fresh one per test.
class Acessorios : public Nuvem {
protected:
    void SetUp() override
    {
        // The base must run first: Publica uploads through the settings it writes.
        Nuvem::SetUp();
        FSchemas = Zip({{"Schemas/nfse.xsd", "<xs:schema/>"}});
        FBibliotecas = Zip({{"dlls/libxml2.dll", "nova libxml2"}, {"dlls/pt_BR.dic", "dicionário"},
                            {"dlls/atualizador", "atualizador novo"}});
        Publica(TdmGXR_AWSS3::CPacoteSchemas, FSchemas);
        Publica(TdmGXR_AWSS3::CPacoteBibliotecas, FBibliotecas);
        // One digest is stored in lower case and the other in upper case, so the installation
        // passes only if the comparison ignores case.
        FInstalacao.Define("Acessorios/" + TdmGXR_AWSS3::CPacoteSchemas, MD5(FSchemas).toLower());
        FInstalacao.Define("Acessorios/" + TdmGXR_AWSS3::CPacoteBibliotecas, MD5(FBibliotecas));
    }
    void Publica(const QString &psPacote, const QByteArray &paDados)
    {
        // Uploads to the folder and bucket where parametrizarDLLs looks for packages. A failed
        // assertion leaves only this method, not the test.
        ASSERT_EQ(TdmGXR_AWSS3::upLoadArquivo("fabricante", "acessorios", Local(psPacote, paDados)), "OK");
    }
    // The trailing slash is needed because the tests append relative names directly.
    QString Programa() const { return FPrograma.path() + '/'; }

    QByteArray FSchemas;
    QByteArray FBibliotecas;
    QTemporaryDir FPrograma;
};

TEST_F(Acessorios, InstalaUmaVezEBuscaDeNovoQuandoOPacoteSomeDeUpdate)
{
    // The result names the packages installed by this call, in the order they were handled.
    EXPECT_EQ(TdmGXR_AWSS3::parametrizarDLLs(false, Programa()),
              QStringList({"SchemasNFSE_2024.zip", "dlls_2024.zip"}));
    // Both packages stay in Update after unpacking. The files from dlls are also copied to the
    // program folder itself, except atualizador, whose copy goes to Update.
    EXPECT_EQ(Conteudo(Programa()),
              QStringList({"Schemas", "Schemas/nfse.xsd", "Update", "Update/SchemasNFSE_2024.zip",
                           "Update/atualizador", "Update/dlls_2024.zip", "dlls", "dlls/atualizador",
                           "dlls/libxml2.dll", "dlls/pt_BR.dic", "libxml2.dll", "pt_BR.dic"}));
    EXPECT_EQ(Le(Programa() + "libxml2.dll"), "nova libxml2");
    EXPECT_EQ(Le(Programa() + "Update/atualizador"), "atualizador novo");
    EXPECT_EQ(kvTypes::MD5Arquivo(Programa() + "Update/dlls_2024.zip"), MD5(FBibliotecas));

    // A second start neither downloads (the store no longer has them) nor copies anything.
    TdmGXR_AWSS3::apagadArquivo("fabricante", "acessorios", TdmGXR_AWSS3::CPacoteSchemas);
    TdmGXR_AWSS3::apagadArquivo("fabricante", "acessorios", TdmGXR_AWSS3::CPacoteBibliotecas);
    // Altering an installed file makes an unwanted second copy visible: it would bring back "nova
    // libxml2".
    Grava(Programa() + "libxml2.dll", "trocada pelo usuário");
    EXPECT_EQ(TdmGXR_AWSS3::parametrizarDLLs(true, Programa()), QStringList());
    EXPECT_EQ(Le(Programa() + "libxml2.dll"), "trocada pelo usuário");

    // Without its package in Update the schemas are fetched and unpacked again; only them.
    Publica(TdmGXR_AWSS3::CPacoteSchemas, FSchemas);
    // The missing package is what triggers the new installation; the schema file is removed as
    // well to prove that the package is really unpacked again.
    QFile::remove(Programa() + "Update/SchemasNFSE_2024.zip");
    QFile::remove(Programa() + "Schemas/nfse.xsd");
    EXPECT_EQ(TdmGXR_AWSS3::parametrizarDLLs(false, Programa()), QStringList({"SchemasNFSE_2024.zip"}));
    EXPECT_EQ(Le(Programa() + "Schemas/nfse.xsd"), "<xs:schema/>");
    EXPECT_EQ(Le(Programa() + "libxml2.dll"), "trocada pelo usuário");
}

TEST_F(Acessorios, PacoteQueNaoConfereComOResumoNaoEInstalado)
{
    const std::pair<const char *, QString> CCasos[] = {
        {"sem resumo na instalação", QString()},
        {"resumo de outro arquivo", MD5("outro conteúdo")},
    };
    for (const auto &[LsCaso, LsResumo] : CCasos) {
        SCOPED_TRACE(LsCaso);
        // Only the schemas digest is spoiled. The libraries keep a valid one, yet they are not
        // installed either, because the exception ends the whole call.
        FInstalacao.Define("Acessorios/" + TdmGXR_AWSS3::CPacoteSchemas, LsResumo);
        try {
            TdmGXR_AWSS3::parametrizarDLLs(false, Programa());
            ADD_FAILURE() << "installed";
        } catch (const EArmazenamentoNuvem &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).startsWith(
                "O pacote \"SchemasNFSE_2024.zip\" não foi instalado: "))
                << E.what();
        }
        // Nothing unpacked, no mark, no temporary file: the next start tries again.
        EXPECT_EQ(Conteudo(Programa()), LsResumo.isEmpty() ? QStringList() : QStringList({"Update"}));
    }
}

TEST_F(Acessorios, EntradaQueSairiaDaPastaDoProgramaERecusada)
{
    QTemporaryDir LFora;
    // Schemas becomes a link to a folder outside the program. The entry "Schemas/nfse.xsd" looks
    // harmless by name, but writing through the link would put the file in LFora.
    ASSERT_TRUE(QFile::link(LFora.path(), Programa() + "Schemas"));
    const QByteArray LPacote = Zip({{"Schemas/nfse.xsd", "<xs:schema/>"}, {"leiame.txt", "texto"}});
    Publica(TdmGXR_AWSS3::CPacoteSchemas, LPacote);
    // The digest matches, so the refusal comes from the entry's destination and not from the
    // package check.
    FInstalacao.Define("Acessorios/" + TdmGXR_AWSS3::CPacoteSchemas, MD5(LPacote));

    EXPECT_THROW(TdmGXR_AWSS3::parametrizarDLLs(false, Programa()), EArmazenamentoNuvem);
    EXPECT_EQ(Conteudo(LFora.path()), QStringList());
    // The link itself is listed. Neither leiame.txt, whose own path is inside the folder, nor the
    // package in Update remains, so one bad entry rejects the whole package.
    EXPECT_EQ(Conteudo(Programa()), QStringList({"Schemas", "Update"}));
}

}  // namespace
