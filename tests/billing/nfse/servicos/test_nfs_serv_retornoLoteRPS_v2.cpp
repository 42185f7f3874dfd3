// Returned batch files. Each folder under retorno_lote/ holds retorno.xml, the file as a
// portal returns it; caso.txt, "cnpj=" the company selected and, for a file of a published
// model, "schema=" its schema under schemas/; and esperado.txt, what the reader yields:
//   NFSE number | verification code | RPS | RPS date | NFS-e date   (a date never read: 0)
//   ERRO RPS | code | message
//   EXCECAO class | message                                          (last, when raised)
// Lines starting with # are comments.

#include "nfs_serv_retornoLoteRPS_v2.h"

#include "ArquivosTeste.h"
#include "ImprimeQt.h"
#include "kvErros.h"
#include "kvSchemaXML.h"
#include "kvXMLSeguro.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

namespace {

const QString CPastaCasos = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/servicos/retorno_lote/");
const QString CPastaSchemas = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/servicos/schemas/");
// The provider's published files are the library's own (GINFES/...); our test envelopes are here.
const QString CPastaPublicados = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/");

QStringList ValidaNoSchema(const QString &psSchema, const TkvDocumentoXML &poDoc)
{
    const QString lsArquivo =
        (psSchema.startsWith(QLatin1String("GINFES/")) ? CPastaPublicados : CPastaSchemas) + psSchema;
    return TkvSchemaXML(lsArquivo, QStringLiteral(GXR_SOURCE_DIR)).Valida(poDoc.Documento());
}
const QString CCNPJ = QStringLiteral("12345678000195");

QMap<QString, QString> LeCaso(const QString &psCaso)
{
    QMap<QString, QString> laValores;
    for (const QString &lsLinha : QString::fromUtf8(LeArquivoTeste(CPastaCasos + psCaso + "/caso.txt")).split('\n'))
        if (const qsizetype liIgual = lsLinha.indexOf('='); liIgual > 0)
            laValores.insert(lsLinha.left(liIgual), lsLinha.mid(liIgual + 1));
    return laValores;
}

QString Data(const TNFSTipoDate &poData)
{
    return poData.AsDate() == 0 ? QStringLiteral("0") : poData.GetValor();
}

// What the reader holds, one line per note and per refused RPS, as esperado.txt writes it.
QStringList Listas(const TNFSServLoteRPSV2_Retorno &poRetorno)
{
    QStringList laLinhas;
    for (const TNFSServV2_NFSE &loNota : poRetorno.ListaNota())
        laLinhas << QStringLiteral("NFSE %1 | %2 | %3 | %4 | %5")
                        .arg(loNota.NumeroNFSe())
                        .arg(loNota.CodigoVerificacao())
                        .arg(loNota.NumeroRPS())
                        .arg(Data(loNota.DataEmissaoRPS()), Data(loNota.DataEmissaoNFSE()));
    for (const TNFSServV2_NFSEErro &loErro : poRetorno.ListaErros())
        laLinhas << QStringLiteral("ERRO %1 | %2 | %3")
                        .arg(loErro.NumeroRPS())
                        .arg(loErro.CodigoErro(), loErro.MensagemErro());
    return laLinhas;
}

// Reads the file for that CNPJ; the error raised, if any, is the last line.
QStringList Le(const QByteArray &paArquivo, const QString &psCNPJ)
{
    TNFSServLoteRPSV2_Retorno loRetorno(psCNPJ);
    QString lsExcecao;
    try {
        loRetorno.SetXML(TkvDocumentoXML::Le(paArquivo));
    } catch (const ENFSArquivoOutraEmpresa &poErro) {
        lsExcecao = QStringLiteral("ENFSArquivoOutraEmpresa | ") + poErro.what();
    } catch (const EConvertError &poErro) {
        lsExcecao = QStringLiteral("EConvertError | ") + poErro.what();
    } catch (const std::runtime_error &poErro) {
        lsExcecao = QStringLiteral("runtime_error | ") + poErro.what();
    }
    QStringList laLinhas = Listas(loRetorno);
    if (!lsExcecao.isEmpty())
        laLinhas << QStringLiteral("EXCECAO ") + lsExcecao;
    return laLinhas;
}

class TCasoRetorno : public testing::TestWithParam<QString> {};

TEST_P(TCasoRetorno, LeAsListasEsperadas)
{
    const QMap<QString, QString> laCaso = LeCaso(GetParam());
    QStringList laEsperadas;
    for (const QString &lsLinha :
         QString::fromUtf8(LeArquivoTeste(CPastaCasos + GetParam() + "/esperado.txt")).split('\n'))
        if (!lsLinha.isEmpty() && !lsLinha.startsWith('#'))
            laEsperadas << lsLinha;
    EXPECT_EQ(Le(LeArquivoTeste(CPastaCasos + GetParam() + "/retorno.xml"), laCaso.value("cnpj")),
              laEsperadas);
}

INSTANTIATE_TEST_SUITE_P(RetornoLote, TCasoRetorno,
                         testing::ValuesIn(QDir(CPastaCasos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)),
                         [](const testing::TestParamInfo<QString> &pInfo) {
                             return pInfo.param.toStdString();
                         });

// The files written after a published model pass its schema, so the cases read what a
// portal really sends; one field out of its published pattern is refused, so the check bites.
TEST(TNFSServLoteRPSV2_Retorno, ArquivosDeModeloPublicadoPassamNoSchema)
{
    int liValidados = 0;
    for (const QString &lsCaso : QDir(CPastaCasos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString lsSchema = LeCaso(lsCaso).value("schema");
        if (lsSchema.isEmpty())
            continue;
        SCOPED_TRACE(lsCaso.toStdString());
        const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(LeArquivoTeste(CPastaCasos + lsCaso + "/retorno.xml"));
        EXPECT_EQ(ValidaNoSchema(lsSchema, loDoc), QStringList());
        ++liValidados;
    }
    EXPECT_EQ(liValidados, 4);

    const struct {
        QString FsCaso, FsSchema, FsCampo, FsDe, FsPara;
    } CErrados[] = {
        {"a_completo_v2", "retorno_lote_v02_teste.xsd", "Cnpj", "12345678000195",
         "12.345.678/0001-95"},
        {"b_completo_v3", "GINFES/servico_consultar_lote_rps_resposta_v03.xsd",
         "CodigoVerificacao", "7QX2M9KA", "7QX2M9KA99"},
    };
    for (const auto &lCaso : CErrados) {
        SCOPED_TRACE(lCaso.FsCaso.toStdString());
        QString lsArquivo = QString::fromUtf8(LeArquivoTeste(CPastaCasos + lCaso.FsCaso + "/retorno.xml"));
        const QString lsDe = QStringLiteral("<ns3:%1>%2<").arg(lCaso.FsCampo, lCaso.FsDe);
        ASSERT_TRUE(lsArquivo.contains(lsDe));
        lsArquivo.replace(lsDe, QStringLiteral("<ns3:%1>%2<").arg(lCaso.FsCampo, lCaso.FsPara));
        const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(lsArquivo.toUtf8());
        const QStringList laViolacoes = ValidaNoSchema(lCaso.FsSchema, loDoc);
        ASSERT_FALSE(laViolacoes.isEmpty());
        for (const QString &lsViolacao : laViolacoes)
            EXPECT_TRUE(lsViolacao.contains(lCaso.FsCampo)) << lsViolacao.toStdString();
    }
}

// A returned file naming an outside DTD and an external entity is read without either being
// fetched or expanded: what they would bring in is in no value read.
TEST(TNFSServLoteRPSV2_Retorno, DTDEEntidadeExternaNaoSaoBuscadas)
{
    const TEntidadesExternasTeste loExternas("<!ENTITY dtd \"VEIO-DO-DTD\">");
    const QByteArray laArquivo =
        "<?xml version=\"1.0\"?>\n" + loExternas.Doctype("RetornoLoteRps")
        + "\n<RetornoLoteRps><ListaNfse><Nfse><Nfse>"
          "<IdentificacaoNfse><Numero>5</Numero><CodigoVerificacao>AB&xxe;</CodigoVerificacao>"
          "</IdentificacaoNfse><IdentificacaoRps><Numero>7</Numero></IdentificacaoRps>"
          "<PrestadorServico><IdentificacaoPrestador><Cnpj>12345678000195</Cnpj>"
          "</IdentificacaoPrestador></PrestadorServico></Nfse></Nfse></ListaNfse>"
          "<ListaMensagemRetornoLote><MensagemRetorno><IdentificacaoRps><Numero>8</Numero>"
          "</IdentificacaoRps><Codigo>E1&dtd;</Codigo><Mensagem>Erro: &xxe;</Mensagem>"
          "</MensagemRetorno></ListaMensagemRetornoLote></RetornoLoteRps>";
    EXPECT_EQ(Le(laArquivo, CCNPJ),
              QStringList({"NFSE 5 | AB | 7 | 0 | 0", "ERRO 8 | E1 | Erro: "}));
}

} // namespace
