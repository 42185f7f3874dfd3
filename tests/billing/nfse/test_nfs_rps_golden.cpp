// Golden documents: each folder under rps/ holds entrada.txt (the values set, one
// "name=value" a line; "base=folder" first takes another case's values) and saida.xml, the
// bytes expected. saida.xml is kept one element group a line for reading: its line breaks
// are not part of the expected text, and the written text must hold none.
//
// Every case is also validated against the provider's published schema of its version,
// inside the smallest request that schema accepts; "recusa=" names the reason a case that
// knowingly differs from the published model is refused for.

#include "CasosRPS.h"
#include "XMLValidate.h"
#include "nfs_assinatura.h"
#include "nfs_tipo_complexo.h"

#include "Funcoes_Data.h"
#include "ImprimeQt.h"
#include "kvXMLSeguro.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

const QString CPastaCasos = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/rps");
// The provider's published files, as the library holds them.
const QString CPastaProvedor = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/GINFES");
const QString CRaizProvedor = QStringLiteral("http://www.ginfes.com.br");
const QString CTiposV03 = CRaizProvedor + QStringLiteral("/tipos_v03.xsd");
const QString CTiposV02 = CRaizProvedor + QStringLiteral("/tipos");

QByteArray LeArquivo(const QString &psCaminho)
{
    return CasosRPS::LeArquivo(psCaminho);
}

QMap<QString, QString> LeEntrada(const QString &psCaso)
{
    return CasosRPS::LeEntrada(CPastaCasos, psCaso);
}

QString EscreveRPS(const QMap<QString, QString> &paValores)
{
    TNFSCRPS loRPS(paValores.value("versao").toDouble());
    CasosRPS::Preenche(loRPS, paValores);
    return loRPS.AsXML(paValores.value("prefixo"));
}

QString EscreveCancelamento(const QMap<QString, QString> &paValores)
{
    TNFSCPedidoCancelamento loPedido(paValores.value("versao").toDouble());
    TNFSCIdentificacaoNfse &loNfse = loPedido.InfPedidoCancelamento().IdentificacaoNfse();
    loNfse.Numero().SetValor(paValores.value("Numero"));
    loNfse.CNPJ().SetValor(paValores.value("Cnpj"));
    loNfse.InscricaoMunicipal().SetValor(paValores.value("InscricaoMunicipal"));
    loNfse.CodigoMunicipio().SetValor(paValores.value("CodigoMunicipio"));
    loPedido.InfPedidoCancelamento().CodCancelamento().SetValor(paValores.value("CodigoCancelamento"));
    return loPedido.AsXML(paValores.value("prefixo"));
}

QString Escreve(const QMap<QString, QString> &paValores)
{
    return paValores.value("documento") == QLatin1String("cancelamento") ? EscreveCancelamento(paValores)
                                                                          : EscreveRPS(paValores);
}

class TCasoGolden : public testing::TestWithParam<QString> {};

TEST_P(TCasoGolden, EscreveOsBytesEsperados)
{
    const QMap<QString, QString> laValores = LeEntrada(GetParam());
    const QString lsEscrito = Escreve(laValores);
    QString lsEsperado = QString::fromUtf8(LeArquivo(CPastaCasos + '/' + GetParam() + "/saida.xml"));
    lsEsperado.remove('\n');
    EXPECT_FALSE(lsEscrito.contains('\n'));
    EXPECT_EQ(lsEscrito, lsEsperado);
}

INSTANTIATE_TEST_SUITE_P(RPS, TCasoGolden,
                         testing::ValuesIn(QDir(CPastaCasos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)),
                         [](const testing::TestParamInfo<QString> &pInfo) {
                             return pInfo.param.toStdString();
                         });

// A document of the library placed in the smallest request of its model's published schema.
struct TRequisicao {
    QString sXML;
    QString sSchema;    // the file validated against
    QString sNamespace; // of the request's root element
    QString sPasta;     // the folder the schema's imports come from
};

TRequisicao Requisicao(const QMap<QString, QString> &paValores, const QString &psFragmento)
{
    QString lsPrefixo = paValores.value("prefixo");
    lsPrefixo.chop(1); // "tipos:" declares "tipos"
    if (paValores.value("documento") == QLatin1String("cancelamento")) {
        // Pedido is unqualified in this request (its schema's elementFormDefault), so the root
        // element carries a prefix rather than a default namespace.
        const QString lsServico = CRaizProvedor + QStringLiteral("/servico_cancelar_nfse_envio_v03.xsd");
        return {QStringLiteral("<c:CancelarNfseEnvio xmlns:c=\"%1\" xmlns:%2=\"%3\"><Pedido>%4</Pedido>"
                               "</c:CancelarNfseEnvio>")
                    .arg(lsServico, lsPrefixo, CTiposV03, psFragmento),
                CPastaProvedor + QStringLiteral("/servico_cancelar_nfse_envio_v03.xsd"), lsServico, CPastaProvedor};
    }
    if (paValores.value("versao") == QLatin1String("2")) {
        // The provider publishes no version-2 send request: one test element of the published
        // RPS type holds it, and its elements must be in the version-2 types' namespace.
        const QString lsTeste = QStringLiteral("urn:gxr:teste:rps-v02");
        return {QStringLiteral("<teste:Rps xmlns:teste=\"%1\" xmlns:%2=\"%3\">%4</teste:Rps>")
                    .arg(lsTeste, lsPrefixo, CTiposV02, psFragmento),
                QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/schemas/rps_v02_teste.xsd"), lsTeste,
                QStringLiteral(GXR_SOURCE_DIR)};
    }
    // Version 3 (and any other, which the provider cities send under the version-3 schema): a
    // batch of one RPS with a valid header, laid out as the provider cities' batch body is.
    const QString lsServico = CRaizProvedor + QStringLiteral("/servico_enviar_lote_rps_envio_v03.xsd");
    const QString p = lsPrefixo + QLatin1Char(':');
    return {QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"%1\" xmlns:%2=\"%3\"><LoteRps>"
                           "<%4NumeroLote>1</%4NumeroLote><%4Cnpj>12345678000195</%4Cnpj>"
                           "<%4InscricaoMunicipal>123456</%4InscricaoMunicipal><%4QuantidadeRps>1</%4QuantidadeRps>"
                           "<%4ListaRps><%4Rps>%5</%4Rps></%4ListaRps></LoteRps></EnviarLoteRpsEnvio>")
                .arg(lsServico, lsPrefixo, CTiposV03, p, psFragmento),
            CPastaProvedor + QStringLiteral("/servico_enviar_lote_rps_envio_v03.xsd"), lsServico, CPastaProvedor};
}

// The validator's message, or empty when the request is valid.
QString Validacao(const TRequisicao &pRequisicao)
{
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(pRequisicao.sXML.toUtf8());
    try {
        ValidateAgainstSchema(loDoc.Documento(), pRequisicao.sSchema, pRequisicao.sNamespace, pRequisicao.sPasta);
    } catch (const EValidateXMLError &E) {
        return QString::fromUtf8(E.what());
    }
    return {};
}

TEST_P(TCasoGolden, ValidaNoSchemaPublicadoDaSuaVersao)
{
    const QMap<QString, QString> laValores = LeEntrada(GetParam());
    const QString lsMensagem = Validacao(Requisicao(laValores, Escreve(laValores)));
    if (laValores.contains("recusa")) {
        EXPECT_TRUE(lsMensagem.startsWith("Validate XML Error (")) << lsMensagem.toStdString();
        EXPECT_TRUE(lsMensagem.contains(laValores.value("recusa"))) << lsMensagem.toStdString();
    } else {
        EXPECT_EQ(lsMensagem, QString());
    }
}

// The check bites: a request of a valid case with one deliberate fault is refused with the
// validator's message, naming what is wrong.
TEST(TNFSCRPS, FalhaDeliberadaRecusadaPeloSchemaPublicado)
{
    const struct {
        const char *FsFalha;
        const char *FsCaso;
        QString FsDe, FsPara; // the fault: one text of the request replaced
        QString FsMotivo;     // in the validator's message
    } CCasos[] = {
        {"dois elementos trocados", "v3_completo",
         "<tipos:ValorPis>65.00</tipos:ValorPis><tipos:ValorCofins>300.00</tipos:ValorCofins>",
         "<tipos:ValorCofins>300.00</tipos:ValorCofins><tipos:ValorPis>65.00</tipos:ValorPis>",
         "{" + CTiposV03 + "}ValorPis': This element is not expected"},
        {"campo longo demais", "v3_completo", "<tipos:Numero>17</tipos:Numero><tipos:Serie>A1<",
         "<tipos:Numero>17</tipos:Numero><tipos:Serie>A1234X<", "Serie': [facet 'maxLength']"},
        {"RPS noutro namespace", "v3_completo", "<tipos:InfRps Id=",
         "<tipos:InfRps xmlns:tipos=\"" + CTiposV02 + "\" Id=", "{" + CTiposV02 + "}InfRps': This element is not expected"},
        {"raiz noutro namespace", "v3_completo", "<EnviarLoteRpsEnvio xmlns=\"http://www.ginfes.com.br/",
         "<EnviarLoteRpsEnvio xmlns=\"http://www.ginfes.com.br/v02/", "o elemento raiz está no namespace"},
        {"dois elementos trocados", "v2_completo", "<tipos:Cidade>3550308</tipos:Cidade><tipos:Estado>SP</tipos:Estado>",
         "<tipos:Estado>SP</tipos:Estado><tipos:Cidade>3550308</tipos:Cidade>",
         "{" + CTiposV02 + "}Cidade': This element is not expected"},
        {"campo longo demais", "v2_completo", "<tipos:ItemListaServico>7.10<", "<tipos:ItemListaServico>7.101<",
         "ItemListaServico': [facet 'maxLength']"},
        {"RPS no namespace da versão 3", "v2_completo", "xmlns:tipos=\"" + CTiposV02 + "\"",
         "xmlns:tipos=\"" + CTiposV03 + "\"", "{" + CTiposV03 + "}IdentificacaoRps': This element is not expected"},
        {"elemento a mais", "cancelamento", "</tipos:CodigoCancelamento>",
         "</tipos:CodigoCancelamento><tipos:Motivo>x</tipos:Motivo>", "Motivo': This element is not expected"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(std::string(lCaso.FsCaso) + ": " + lCaso.FsFalha);
        const QMap<QString, QString> laValores = LeEntrada(QLatin1String(lCaso.FsCaso));
        TRequisicao lRequisicao = Requisicao(laValores, Escreve(laValores));
        ASSERT_EQ(Validacao(lRequisicao), QString());
        ASSERT_EQ(lRequisicao.sXML.count(lCaso.FsDe), 1);
        lRequisicao.sXML.replace(lCaso.FsDe, lCaso.FsPara);
        const QString lsMensagem = Validacao(lRequisicao);
        EXPECT_TRUE(lsMensagem.startsWith("Validate XML Error (")) << lsMensagem.toStdString();
        EXPECT_TRUE(lsMensagem.contains(lCaso.FsMotivo)) << lsMensagem.toStdString();
    }
}

// The blank signature template has the published signature schema's structure; only its
// placeholder "00" is no base64 value, and the signer always replaces it (or raises).
TEST(TNFSAssinatura, ModeloVazioNoSchemaPublicado)
{
    const QString lsDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
    TRequisicao lRequisicao{QStringLiteral("<dsig:Signature xmlns:dsig=\"%1\"").arg(lsDSig)
                                + TNFSAssinatura::getXMLEmBranco(QStringLiteral("#lote")).mid(15),
                            CPastaProvedor + QStringLiteral("/xmldsig-core-schema20020212_v03.xsd"), lsDSig,
                            CPastaProvedor};
    EXPECT_TRUE(Validacao(lRequisicao).contains("SignatureValue': '00' is not a valid value"));
    lRequisicao.sXML.replace(QStringLiteral(">00<"), QStringLiteral(">AA==<"));
    EXPECT_EQ(Validacao(lRequisicao), QString());
}

// The library holds the published files as published: a file edited, reformatted or saved
// with other line ends no longer has the SHA-256 its folder's note records.
TEST(SchemasPublicados, IguaisAosArquivosDeOrigem)
{
    const QString lsNota = QString::fromUtf8(LeArquivo(QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/README.md")));
    for (const char *lsModelo : {"GINFES", "BHISS", "CARIOCA", "PAULISTANA", "DSF"}) {
        // A link gives a published file the name a service validates against; it is not one.
        const QString lsPasta = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/") + lsModelo;
        const QStringList llArquivos =
            QDir(lsPasta).entryList({QStringLiteral("*.xsd")}, QDir::Files | QDir::NoSymLinks);
        ASSERT_FALSE(llArquivos.isEmpty()) << lsModelo;
        for (const QString &lsArquivo : llArquivos) {
            const QByteArray lsHash =
                QCryptographicHash::hash(LeArquivo(lsPasta + '/' + lsArquivo), QCryptographicHash::Sha256).toHex();
            EXPECT_TRUE(lsNota.contains(QString::fromLatin1(lsHash) + "  " + lsModelo + '/' + lsArquivo))
                << lsModelo << '/' << lsArquivo.toStdString();
        }
    }
}

} // namespace
