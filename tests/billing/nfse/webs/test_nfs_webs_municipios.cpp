/*
 * Checks the web service classes of eight cities against a local service that records requests and
 * returns stored replies. Tables describe each city's envelope style and each operation it maps;
 * the parameterised tests build the city's object from CCidades, call an operation through
 * COperacoes and compare the recorded request with the tables. Further tests cover which address
 * the settings select, how failures reach the caller, and the header documents. The settings must
 * be defined before the city's object is built, so the fixtures fill them in SetUp and the tests
 * create the object afterwards.
 */
#include "kvSchemaXML.h"
#include "kvXMLSeguro.h"
#include "nfs_tipo_servico.h"
#include "nfs_webs_cabecalho.h"
#include "nfs_webs_configuracao.h"
#include "nfs_webs_ginfes_impl.h"
#include "nfs_webs_municipios.h"
#include "nfs_webs_stoandre_impl.h"

#include "../ServicoWebLocal.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <libxml/tree.h>

#include <array>
#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace {

// Built from the source directory and not from the working folder, which TModoMunicipal changes
// while its tests run.
const QString CPasta = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/webs/");
// The namespace of SOAP 1.1; an envelope of SOAP 1.2 uses another one and would fail the
// comparison.
const char CNsEnvelope[] = "http://schemas.xmlsoap.org/soap/envelope/";
const char CNsInstancia[] = "http://www.w3.org/2001/XMLSchema-instance";

// A request document with what must survive the trip: markup, "&", "<", "]]>", accents.
const QString CPsXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsEnvio><Discriminacao>"
                                      "Limpeza &amp; conservação &lt;bloco B&gt; ]]> \"já\"</Discriminacao>"
                                      "</EnviarLoteRpsEnvio>");

// A file that cannot be opened is reported as a failure but does not stop the test; the caller
// then gets an empty array.
QByteArray Arquivo(const QString &psNome)
{
    QFile lArquivo(CPasta + psNome);
    EXPECT_TRUE(lArquivo.open(QIODevice::ReadOnly)) << psNome.toStdString();
    return lArquivo.readAll();
}

using TWebService = std::unique_ptr<TNFSEWebService>;
using TOperacao = QString (TNFSEWebService::*)(const QString &);

// The six operations, in slot order.
const std::array<TOperacao, 6> COperacoes{&TNFSEWebService::cancelarNfse,
                                          &TNFSEWebService::enviarLoteRps,
                                          &TNFSEWebService::consultarNfse,
                                          &TNFSEWebService::consultarNfsePorRps,
                                          &TNFSEWebService::consultarSituacaoLoteRps,
                                          &TNFSEWebService::consultarLoteRps};
// These values are indexes into COperacoes and CNomesOperacoes, so the three must keep the same
// order: ConsultarPorRps is 3, which is consultarNfsePorRps in both arrays.
enum { Cancelar, Enviar, ConsultarNfse, ConsultarPorRps, ConsultarSituacao, ConsultarLote };

// Holds functions and not ready objects, so that each test creates the city after its settings are
// in place. The keys are also the city part of the setting names, as in NFSE/Recife.Producao, and
// the keys of CEstilos; a new city needs the same spelling in all of them.
const std::map<QString, std::function<TWebService()>> CCidades{
    {"BeloHorizonte", [] { return std::make_unique<TNFSEWebService_BeloHorizonte>(); }},
    {"Recife", [] { return std::make_unique<TNFSEWebService_Recife>(); }},
    {"RioJaneiro", [] { return std::make_unique<TNFSEWebService_RioJaneiro>(); }},
    {"Sorocaba", [] { return std::make_unique<TNFSEWebService_Sorocaba>(); }},
    {"SantoAndre", [] { return std::make_unique<TNFSEWebService_GinfesStoAndre>(); }},
    {"Diadema", [] { return std::make_unique<TNFSEWebService_GinfesDiadema>(); }},
    {"SaoCaetano", [] { return std::make_unique<TNFSEWebService_GinfesSaoCaetano>(); }},
    {"SaoBernardo", [] { return std::make_unique<TNFSEWebService_Ginfes_SP_SBC>(); }},
};

// An installation with every city in production on the local service, a company
// certificate, and the local service's authority trusted. The folders of the local service's
// recorded replies: bh, recife, rj, sorocaba, ginfes (RPC/encoded), ginfes-literal.
class TMunicipios : public TServicoWebLocal {
protected:
    void SetUp() override
    {
        TServicoWebLocal::SetUp();
        if (HasFatalFailure())
            return;
        // The endings vary on purpose. Diadema's address ends in a slash and Santo André's does
        // not, yet both must lead to a single slash before the provider's path; the same goes for
        // the Rio and Belo Horizonte namespaces, which are joined to the operation to form the
        // SOAPAction. Recife has no namespace setting of its own: the tables expect its root plus
        // /nfe.
        for (const auto &[lsChave, lsValor] : std::map<QString, QString>{
                 {"NFSE/Raiz.Provedor", "http://www.ginfes.com.br"},
                 {"NFSE/Raiz.Recife", "urn:teste:recife"},
                 {"NFSE/BeloHorizonte.Namespace", "urn:teste:bh"},
                 {"NFSE/BeloHorizonte.Producao", FServidor.Endereco("bh/")},
                 {"NFSE/Recife.Producao", FServidor.Endereco("recife/producao")},
                 {"NFSE/RioJaneiro.Namespace", "urn:teste:rj/"},
                 {"NFSE/RioJaneiro.Producao", FServidor.Endereco("rj/producao")},
                 {"NFSE/Sorocaba.Namespace", "urn:teste:sorocaba"},
                 {"NFSE/Sorocaba.Producao", FServidor.Endereco("sorocaba/producao")},
                 {"NFSE/SantoAndre.Namespace", "urn:teste:santo-andre"},
                 {"NFSE/SantoAndre.Producao", FServidor.Endereco("ginfes/santo-andre")},
                 {"NFSE/Diadema.Namespace", "urn:teste:diadema"},
                 {"NFSE/Diadema.Producao", FServidor.Endereco("ginfes/diadema/")},
                 {"NFSE/SaoCaetano.Namespace", "urn:teste:sao-caetano"},
                 {"NFSE/SaoCaetano.Producao", FServidor.Endereco("ginfes/sao-caetano")},
                 {"NFSE/SaoBernardo.Namespace", "urn:teste:sao-bernardo"},
                 {"NFSE/SaoBernardo.Producao", FServidor.Endereco("ginfes-literal/sao-bernardo")}})
            FInstalacao.Define(lsChave, lsValor);
    }

    // Nothing but POSTs to plain paths reached the service: no service description fetched.
    void SoPostsSemWsdl()
    {
        // With no requests at all this passes, so a test that expects one has to check the count
        // itself.
        for (const QJsonObject &lPedido : FServidor.Pedidos()) {
            EXPECT_EQ(lPedido["metodo"].toString(), "POST");
            EXPECT_FALSE(lPedido["caminho"].toString().contains('?')) << lPedido["caminho"].toString().toStdString();
        }
    }

};

// ---------------------------------------------------------------------------------------
// Every mapped operation of every city, as the service receives it.

enum TPrimeiro { SoDocumento, CabecalhoBH, CabecalhoProvedor, VersaoSchema };

// How a city shapes the body of its requests, whichever operation is called.
struct TEstilo {
    QString sNamespace;
    // Names of the children of the body's element, in order; the last one carries the request
    // document.
    QStringList lFilhos;
    // True when the children are in the same namespace as their parent, false when they have none.
    bool bQualificados;
    // True for RPC/encoded: the element has an encodingStyle attribute and each child is typed as
    // xsd:string.
    bool bCodificado;
    // What the first child must hold: a header document, the schema version, or nothing in
    // particular when the request document is the only child.
    TPrimeiro ePrimeiro;
};

// São Bernardo shares the provider's children and header with Santo André, Diadema and São Caetano
// but is not encoded, which is why it needs an entry of its own style.
const std::map<QString, TEstilo> CEstilos{
    {"BeloHorizonte", {"urn:teste:bh", {"nfseCabecMsg", "nfseDadosMsg"}, false, false, CabecalhoBH}},
    {"Recife", {"urn:teste:recife/nfe", {"VersaoSchema", "MensagemXML"}, true, false, VersaoSchema}},
    {"RioJaneiro", {"urn:teste:rj/", {"inputXML"}, true, false, SoDocumento}},
    {"Sorocaba", {"urn:teste:sorocaba", {"mensagemXml"}, false, true, SoDocumento}},
    {"SantoAndre", {"urn:teste:santo-andre", {"arg0", "arg1"}, false, true, CabecalhoProvedor}},
    {"Diadema", {"urn:teste:diadema", {"arg0", "arg1"}, false, true, CabecalhoProvedor}},
    {"SaoCaetano", {"urn:teste:sao-caetano", {"arg0", "arg1"}, false, true, CabecalhoProvedor}},
    {"SaoBernardo", {"urn:teste:sao-bernardo", {"arg0", "arg1"}, false, false, CabecalhoProvedor}},
};

// One operation as one city maps it. The expected values here change with the operation; what
// stays the same for the city is in TEstilo.
struct TChamada {
    const char *sCidade;
    // Index into COperacoes.
    int iOperacao;
    const char *sCaminho;   // path the call reaches
    const char *sAcao;      // SOAPAction, without its quotes
    const char *sElemento;  // the body's element
    const char *sResposta;  // root element of the recorded inner reply
};

// Path the provider's cities add to the configured address. It is kept out of sCaminho and
// appended in the test, so /ginfes/diadema is reached as /ginfes/diadema/ServiceGinfesImpl.
const char CGinfesImpl[] = "/ServiceGinfesImpl";

// GoogleTest finds this by argument lookup and uses it to show the parameter; otherwise it would
// print the structure's raw bytes.
void PrintTo(const TChamada &pCaso, std::ostream *poSaida)
{
    *poSaida << pCaso.sCidade << " " << pCaso.sElemento;
}

// The one list of what is mapped: 11 entries written out and 20 from the provider's cities, 31 in
// all. OperacaoSemServicoNaoEnvia takes every pair absent from it as unmapped, so an operation
// newly mapped in a city must be added here or that test fails.
std::vector<TChamada> Chamadas()
{
    std::vector<TChamada> llChamadas{
        {"BeloHorizonte", Enviar, "/bh/", "urn:teste:bh/RecepcionarLoteRps", "RecepcionarLoteRpsRequest",
         "EnviarLoteRpsResposta"},
        {"Recife", Enviar, "/recife/producao", "urn:teste:recife/nfe/ws/envioLoteRPS", "EnvioLoteRPSRequest",
         "RetornoEnvioLoteRPS"},
        {"Recife", ConsultarSituacao, "/recife/producao", "urn:teste:recife/nfe/ws/consultaInformacoesLote",
         "ConsultaInformacoesLoteRequest", "RetornoInformacoesLote"},
        {"Recife", ConsultarLote, "/recife/producao", "urn:teste:recife/nfe/ws/consultaLote", "ConsultaLoteRequest",
         "RetornoConsultaLote"},
        {"Recife", Cancelar, "/recife/producao", "urn:teste:recife/nfe/ws/cancelamentoNFe",
         "CancelamentoNFeRequest", "RetornoCancelamentoNFe"},
        {"RioJaneiro", Enviar, "/rj/producao", "urn:teste:rj/RecepcionarLoteRps", "RecepcionarLoteRpsRequest",
         "EnviarLoteRpsResposta"},
        {"RioJaneiro", ConsultarSituacao, "/rj/producao", "urn:teste:rj/ConsultarSituacaoLoteRps",
         "ConsultarSituacaoLoteRpsRequest", "ConsultarSituacaoLoteRpsResposta"},
        {"RioJaneiro", ConsultarLote, "/rj/producao", "urn:teste:rj/ConsultarLoteRps", "ConsultarLoteRpsRequest",
         "ConsultarLoteRpsResposta"},
        {"RioJaneiro", Cancelar, "/rj/producao", "urn:teste:rj/CancelarNfse", "CancelarNfseRequest",
         "CancelarNfseResposta"},
        {"Sorocaba", Enviar, "/sorocaba/producao", "", "enviar", "RetornoEnvioLoteRPS"},
        {"Sorocaba", ConsultarLote, "/sorocaba/producao", "", "consultarLote", "RetornoConsultaLote"},
    };
    for (const auto &[lsCidade, lsCaminho] :
         std::vector<std::pair<const char *, const char *>>{{"SantoAndre", "/ginfes/santo-andre"},
                                                           {"Diadema", "/ginfes/diadema"},
                                                           {"SaoCaetano", "/ginfes/sao-caetano"},
                                                           {"SaoBernardo", "/ginfes-literal/sao-bernardo"}}) {
        // The five operations the provider's cities share. Cancelling is not among them, so for
        // these four cities it must send nothing.
        const std::vector<std::tuple<int, const char *, const char *>> llGinfes{
            {Enviar, "RecepcionarLoteRpsV3", "EnviarLoteRpsResposta"},
            {ConsultarSituacao, "ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsResposta"},
            {ConsultarLote, "ConsultarLoteRpsV3", "ConsultarLoteRpsResposta"},
            {ConsultarNfse, "ConsultarNfseV3", "ConsultarNfseResposta"},
            {ConsultarPorRps, "ConsultarNfsePorRpsV3", "ConsultarNfseRpsResposta"}};
        for (const auto &[liOperacao, lsElemento, lsResposta] : llGinfes)
            llChamadas.push_back({lsCidade, liOperacao, lsCaminho, "", lsElemento, lsResposta});
    }
    return llChamadas;
}

// Copies libxml2 text into a QString; a null pointer, as for an absent attribute, becomes an empty
// string.
QString TextoNs(const xmlChar *paTexto)
{
    return paTexto ? QString::fromUtf8(reinterpret_cast<const char *>(paTexto)) : QString();
}

class TChamadaMunicipal : public TMunicipios, public testing::WithParamInterface<TChamada> {};

// Follows one call both ways: first the reply as the caller gets it, then the recorded request
// from the HTTP headers down to the children of the body's element.
TEST_P(TChamadaMunicipal, ChegaComoOServicoEspera)
{
    const TChamada &lCaso = GetParam();
    const TEstilo &lEstilo = CEstilos.at(lCaso.sCidade);
    const TWebService loServico = CCidades.at(lCaso.sCidade)();
    // Picks the member function by index and calls it through the base class, so the city's
    // override runs.
    const QString lsResposta = ((*loServico).*COperacoes[lCaso.iOperacao])(CPsXML);

    // The recorded inner reply, unescaped, accents intact.
    const TkvDocumentoXML loResposta = TkvDocumentoXML::Le(lsResposta.toUtf8());
    EXPECT_EQ(kvXML::NomeLocal(loResposta.Raiz()), lCaso.sResposta);
    // The accents would break here if the reply were decoded with the wrong character set or
    // unescaped twice.
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loResposta.Raiz(), "Mensagem")), "Situação: lote em processamento");

    const QList<QJsonObject> llPedidos = FServidor.Pedidos();
    // One call must make exactly one request; it is an ASSERT because the next line takes the
    // first of the list.
    ASSERT_EQ(llPedidos.size(), 1);
    const QJsonObject lPedido = llPedidos.first();
    const QString lsCaminhoEsperado = QString::fromLatin1(lCaso.sCaminho)
                                      + (lEstilo.ePrimeiro == CabecalhoProvedor ? CGinfesImpl : "");
    EXPECT_EQ(lPedido["metodo"].toString(), "POST");
    EXPECT_EQ(lPedido["caminho"].toString(), lsCaminhoEsperado);
    // The header carries its own quotes, so a city without an action, such as Sorocaba, must still
    // send a pair of quotes with nothing between them.
    EXPECT_EQ(lPedido["cabecalhos"]["soapaction"].toString(), QStringLiteral("\"%1\"").arg(lCaso.sAcao));
    EXPECT_EQ(lPedido["cabecalhos"]["content-type"].toString(), "text/xml; charset=utf-8");
    EXPECT_EQ(lPedido["certificado"].toString(), "Empresa NFS-e");

    const TkvDocumentoXML loEnvelope = TkvDocumentoXML::Le(lPedido["corpo"].toString().toUtf8());
    ASSERT_EQ(TextoNs(loEnvelope.Raiz()->ns->href), CNsEnvelope);
    xmlNodePtr loElemento = kvXML::Filho(kvXML::Filho(loEnvelope.Raiz(), "Body"), lCaso.sElemento);
    ASSERT_NE(loElemento, nullptr) << lPedido["corpo"].toString().toStdString();
    // The next check reads the namespace through this pointer, so the test must stop if it is
    // null.
    ASSERT_NE(loElemento->ns, nullptr);
    EXPECT_EQ(TextoNs(loElemento->ns->href), lEstilo.sNamespace);
    // Only the presence of the attribute is compared, not its value: cities that are not encoded
    // must leave it out.
    EXPECT_EQ(xmlHasNsProp(loElemento, BAD_CAST "encodingStyle", BAD_CAST CNsEnvelope) != nullptr,
              lEstilo.bCodificado);

    QStringList llFilhos;
    QStringList llValores;
    for (xmlNodePtr loFilho = loElemento->children; loFilho; loFilho = loFilho->next) {
        // Skips whitespace and other nodes that are not elements, which would upset the list of
        // names.
        if (loFilho->type != XML_ELEMENT_NODE)
            continue;
        llFilhos << kvXML::NomeLocal(loFilho);
        llValores << kvXML::Texto(loFilho);
        EXPECT_EQ(loFilho->ns ? TextoNs(loFilho->ns->href) : QString(),
                  lEstilo.bQualificados ? lEstilo.sNamespace : QString());
        // The caller owns the string xmlGetNsProp returns, hence the xmlFree below. A missing
        // attribute gives null, which TextoNs turns into the empty text expected of cities that
        // are not encoded.
        xmlChar *laTipo = xmlGetNsProp(loFilho, BAD_CAST "type", BAD_CAST CNsInstancia);
        EXPECT_EQ(TextoNs(laTipo), lEstilo.bCodificado ? "xsd:string" : "");
        xmlFree(laTipo);
    }
    // An ASSERT because last and first below need a list that is not empty.
    ASSERT_EQ(llFilhos, lEstilo.lFilhos);
    // Once the envelope is parsed, the document must equal the original character for character,
    // which shows that it was escaped exactly once.
    EXPECT_EQ(llValores.last(), CPsXML);
    switch (lEstilo.ePrimeiro) {
    case CabecalhoBH:
        // Compared byte for byte with the stored header, so even a change in spacing fails.
        EXPECT_EQ(llValores.first().toUtf8(), Arquivo("cabecalhos/belo_horizonte.xml"));
        break;
    case CabecalhoProvedor:
        EXPECT_EQ(llValores.first().toUtf8(), Arquivo("cabecalhos/provedor.xml"));
        break;
    case VersaoSchema:
        EXPECT_EQ(llValores.first(), "2");
        break;
    case SoDocumento:
        break;
    }
}

// Same order as COperacoes; used for the names of the tests and in failure messages.
const char *const CNomesOperacoes[] = {"cancelarNfse",        "enviarLoteRps",          "consultarNfse",
                                       "consultarNfsePorRps", "consultarSituacaoLoteRps", "consultarLoteRps"};

INSTANTIATE_TEST_SUITE_P(Cidades, TChamadaMunicipal, testing::ValuesIn(Chamadas()),
                         [](const testing::TestParamInfo<TChamada> &pInfo) {
                             // Gives names such as Recife_cancelarNfse. GoogleTest needs them
                             // unique, so a city may list an operation only once in Chamadas.
                             return std::string(pInfo.param.sCidade) + "_" + CNomesOperacoes[pInfo.param.iOperacao];
                         });

// The operations a city does not map return an empty text and send nothing, with or without
// the city's settings.
TEST_F(TMunicipios, OperacaoSemServicoNaoEnvia)
{
    // Turns the list of calls into a set of mapped operations per city. Eight cities with six
    // operations make 48 pairs, and the 31 mapped ones leave 17 to try in each pass.
    std::map<QString, QSet<int>> llMapeadas;
    for (const TChamada &lChamada : Chamadas())
        llMapeadas[lChamada.sCidade].insert(lChamada.iOperacao);
    // The configured pass has to come first, because the second one erases the cities' settings.
    // Without them an unmapped operation must still return empty text and not complain about the
    // configuration.
    for (const bool lbConfigurada : {true, false}) {
        if (!lbConfigurada)
            for (const auto &[lsCidade, lfCria] : CCidades)
                for (const char *lsItem : {".Producao", ".Homologacao", ".Namespace"})
                    FInstalacao.Define("NFSE/" + lsCidade + lsItem, QString());
        for (const auto &[lsCidade, lfCria] : CCidades)
            for (int liOperacao = 0; liOperacao < 6; ++liOperacao) {
                if (llMapeadas[lsCidade].contains(liOperacao))
                    continue;
                const TWebService loServico = lfCria();
                EXPECT_EQ(((*loServico).*COperacoes[liOperacao])(CPsXML), QString())
                    << lsCidade.toStdString() << " " << CNomesOperacoes[liOperacao];
            }
    }
    EXPECT_EQ(llMapeadas.size(), CCidades.size());
    // Checked once at the end, so it covers both passes.
    EXPECT_TRUE(FServidor.Pedidos().isEmpty());
}

// ---------------------------------------------------------------------------------------
// Which address a city uses, from the settings alone: a working folder full of service
// description files changes nothing.

struct TModo {
    const char *sNome;
    const char *sCidade;
    // Applied on top of the fixture's settings. A value that starts with a slash is a path on the
    // local service and is turned into a full address by the test.
    std::map<QString, QString> lAjustes;  // NFSE keys; "" removes
    // Also decides which branch of the test runs, so a case that expects an error must have
    // nullptr here.
    const char *sCaminho;                 // path reached, or nullptr when the call fails
    const char *sErro;                    // part of the error when it fails
};

void PrintTo(const TModo &pCaso, std::ostream *poSaida)
{
    *poSaida << pCaso.sNome;
}

class TModoMunicipal : public TMunicipios, public testing::WithParamInterface<TModo> {
protected:
    // Fills a temporary folder with service descriptions that hold no address and makes it the
    // working folder. A city that looked for its address in such a file would then miss the path
    // the case expects.
    void SetUp() override
    {
        TMunicipios::SetUp();
        if (HasFatalFailure())
            return;
        // Saved before the change below, so that TearDown can go back.
        FsPastaAnterior = QDir::currentPath();
        for (const char *lsArquivo : {"WSDL_MG_BeloHorizonte.xml", "WSDL_Recife.xml", "WSDL_RJ.xml", "WSDL_RJ_Hom.xml",
                                      "WSDL_Sorocaba.xml", "WSDL_Sorocaba_Hom.xml", "WSDL_StoAndre.xml"}) {
            QFile lArquivo(FTrabalho.filePath(lsArquivo));
            // An ASSERT leaves SetUp at once, so the working folder is not switched unless every
            // file was created.
            ASSERT_TRUE(lArquivo.open(QIODevice::WriteOnly));
            lArquivo.write("<definitions/>");
        }
        ASSERT_TRUE(QDir::setCurrent(FTrabalho.path()));
    }
    // Leaves the temporary folder before the fixture's destructor removes it; the working folder
    // belongs to the whole process.
    void TearDown() override { QDir::setCurrent(FsPastaAnterior); }

    // Deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir FTrabalho;
    QString FsPastaAnterior;
};

TEST_P(TModoMunicipal, EnderecoDaConfiguracao)
{
    const TModo &lCaso = GetParam();
    // The slash is dropped before the address is built: /rj/homologacao is passed on as
    // rj/homologacao. Any other value, the empty one included, is stored as it is.
    for (const auto &[lsChave, lsValor] : lCaso.lAjustes)
        FInstalacao.Define("NFSE/" + lsChave,
                           lsValor.startsWith('/') ? FServidor.Endereco(lsValor.mid(1)) : lsValor);
    // Built only now, after the case's adjustments are in the settings.
    const TWebService loServico = CCidades.at(lCaso.sCidade)();
    if (lCaso.sCaminho) {
        loServico->enviarLoteRps(CPsXML);
        ASSERT_EQ(FServidor.Pedidos().size(), 1);
        EXPECT_EQ(FServidor.Pedidos().first()["caminho"].toString(), lCaso.sCaminho);
    } else {
        // Only ENFSEConfiguracao is caught, so an error of any other type escapes and fails the
        // test. The message must name the setting to blame.
        try {
            loServico->enviarLoteRps(CPsXML);
            ADD_FAILURE() << "enviado";
        } catch (const ENFSEConfiguracao &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(lCaso.sErro)) << E.what();
        }
        // A configuration error has to be raised before anything is sent.
        EXPECT_TRUE(FServidor.Pedidos().isEmpty());
    }
    SoPostsSemWsdl();
}

// The cities differ when both addresses are set: Sorocaba and Recife use Homologacao, Rio uses
// Producao, and Belo Horizonte refuses to send once Homologacao is filled. With Homologacao alone,
// Recife and Rio use it, while Santo André still asks for Producao. When neither is set, the error
// names Producao for Recife but Homologacao for Rio.
INSTANTIATE_TEST_SUITE_P(
    Cidades, TModoMunicipal,
    testing::Values(
        TModo{"SorocabaComOsDois", "Sorocaba", {{"Sorocaba.Homologacao", "/sorocaba/homologacao"}}, "/sorocaba/homologacao", ""},
        TModo{"SorocabaSoProducao", "Sorocaba", {}, "/sorocaba/producao", ""},
        TModo{"RecifeComOsDois", "Recife", {{"Recife.Homologacao", "/recife/homologacao"}}, "/recife/homologacao", ""},
        TModo{"RecifeSoHomologacao", "Recife", {{"Recife.Producao", ""}, {"Recife.Homologacao", "/recife/homologacao"}},
              "/recife/homologacao", ""},
        TModo{"RioComOsDois", "RioJaneiro", {{"RioJaneiro.Homologacao", "/rj/homologacao"}}, "/rj/producao", ""},
        TModo{"RioSoHomologacao", "RioJaneiro",
              {{"RioJaneiro.Producao", ""}, {"RioJaneiro.Homologacao", "/rj/homologacao"}}, "/rj/homologacao", ""},
        TModo{"BeloHorizonteComHomologacao", "BeloHorizonte", {{"BeloHorizonte.Homologacao", "/bh/"}}, nullptr,
              "NFSE/BeloHorizonte.Homologacao"},
        TModo{"BeloHorizonteSemEndereco", "BeloHorizonte", {{"BeloHorizonte.Producao", ""}}, nullptr,
              "NFSE/BeloHorizonte.Producao"},
        TModo{"BeloHorizonteSemNamespace", "BeloHorizonte", {{"BeloHorizonte.Namespace", ""}}, nullptr,
              "NFSE/BeloHorizonte.Namespace"},
        TModo{"RecifeSemEnderecos", "Recife", {{"Recife.Producao", ""}}, nullptr, "NFSE/Recife.Producao"},
        TModo{"RecifeSemRaiz", "Recife", {{"Raiz.Recife", ""}}, nullptr, "NFSE/Raiz.Recife"},
        TModo{"RioSemEnderecos", "RioJaneiro", {{"RioJaneiro.Producao", ""}}, nullptr, "NFSE/RioJaneiro.Homologacao"},
        TModo{"SorocabaSemNamespace", "Sorocaba", {{"Sorocaba.Namespace", ""}}, nullptr, "NFSE/Sorocaba.Namespace"},
        TModo{"SantoAndreSemEndereco", "SantoAndre", {{"SantoAndre.Producao", ""}}, nullptr,
              "NFSE/SantoAndre.Producao"},
        TModo{"SantoAndreSoHomologacao", "SantoAndre",
              {{"SantoAndre.Producao", ""}, {"SantoAndre.Homologacao", "/ginfes"}}, nullptr,
              "NFSE/SantoAndre.Producao"},
        TModo{"SaoBernardoSemRaizDoProvedor", "SaoBernardo", {{"Raiz.Provedor", ""}}, nullptr, "NFSE/Raiz.Provedor"},
        TModo{"DiademaSemNamespace", "Diadema", {{"Diadema.Namespace", ""}}, nullptr, "NFSE/Diadema.Namespace"}),
    [](const testing::TestParamInfo<TModo> &pInfo) { return std::string(pInfo.param.sNome); });

// ---------------------------------------------------------------------------------------
// Santo André's failures, direct and through a service's pipeline.

class TEnvioStoAndre : public TNFSTipoServico_Envio {
protected:
    // Sends the text held in FsXML through a new Santo André object each time, so the settings of
    // the moment apply.
    QString EnviarXML() override { return TNFSEWebService_GinfesStoAndre().enviarLoteRps(FsXML); }
    // Generates nothing, as the test hands its document to Enviar ready made.
    void GerarCorpo(QString &, QString &) override {}
};

class TRetornoStoAndre : public TNFSTipoServico_Retorno {
protected:
    // Ignores the reply's content; the test looks only at the message or the error the pipeline
    // produces.
    void LerRetorno(_xmlDoc *) override {}
};

// One way the service can misbehave, with what the caller must see when calling the web service
// directly and when going through TNFSTipoServico.
struct TFalha {
    const char *sNome;
    const char *sEndereco;  // SantoAndre.Producao on the local service
    const char *sDireto;    // the reply, or part of the error
    // Whether an exception is expected; it holds for both routes.
    bool bErro;
    const char *sPipeline;  // Motivo of the service's error, or the start of its messages
};

void PrintTo(const TFalha &pCaso, std::ostream *poSaida)
{
    *poSaida << pCaso.sNome;
}

class TFalhaStoAndre : public TMunicipios, public testing::WithParamInterface<TFalha> {};

// Makes the same call twice, directly and through the pipeline. Each try block checks bErro on
// both exits, so a missing exception fails as surely as an unexpected one.
TEST_P(TFalhaStoAndre, ChegaAoChamador)
{
    const TFalha &lCaso = GetParam();
    // Replaces the address the fixture had set, choosing the misbehaviour by its path.
    FInstalacao.Define("NFSE/SantoAndre.Producao", FServidor.Endereco(lCaso.sEndereco));
    // Both limits are cut to 1 so that the slow case gives up quickly.
    FInstalacao.Define("ServicosWeb/TempoConexao", "1");
    FInstalacao.Define("ServicosWeb/TempoResposta", "1");

    try {
        const QString lsResposta = TNFSEWebService_GinfesStoAndre().enviarLoteRps(CPsXML);
        EXPECT_FALSE(lCaso.bErro);
        EXPECT_EQ(lsResposta, lCaso.sDireto);
    } catch (const EkvServicoWeb &E) {
        EXPECT_TRUE(lCaso.bErro);
        // Both sides are decoded from UTF-8 because the expected messages contain accents.
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QString::fromUtf8(lCaso.sDireto))) << E.what();
    }

    // The service takes ownership of its sending and receiving halves.
    TNFSTipoServico loServico(std::make_unique<TEnvioStoAndre>(), std::make_unique<TRetornoStoAndre>());
    try {
        loServico.Enviar(false, false, false, true, CPsXML);
        EXPECT_FALSE(lCaso.bErro);
        // Text that is not XML is no error for the pipeline: it comes back as a message, wrapped
        // as "E00-", the text and "-". Only the start is compared, so more may follow.
        EXPECT_TRUE(loServico.Retorno().getMensagemRetorno().startsWith(lCaso.sPipeline))
            << loServico.Retorno().getMensagemRetorno().toStdString();
    } catch (const TNFSExceptionTipoServico &E) {
        EXPECT_TRUE(lCaso.bErro);
        // Motivo gives just the general reason, while the message must still contain the
        // underlying cause, so the detail is not lost on the way up.
        EXPECT_EQ(E.Motivo(), lCaso.sPipeline);
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QString::fromUtf8(lCaso.sDireto))) << E.what();
    }
    // One request for each route: failures also reach the service, and a call that failed or timed
    // out is not repeated.
    EXPECT_EQ(FServidor.Pedidos().size(), 2);
}

// Three outcomes: a refusal whose text must be passed on, a plain-text reply returned untouched as
// a normal result, and a reply that comes too late.
INSTANTIATE_TEST_SUITE_P(
    SantoAndre, TFalhaStoAndre,
    testing::Values(TFalha{"Falha", "falha11", "recusou a requisição: Lote com CNPJ do prestador nao autorizado", true,
                           "Erro ao enviar"},
                    TFalha{"NaoXML", "naoxml", "Servico em manutencao, tente mais tarde", false,
                           "E00-Servico em manutencao, tente mais tarde-"},
                    TFalha{"Lenta", "lento/ginfes", "não respondeu a tempo", true, "Erro ao enviar"}),
    [](const testing::TestParamInfo<TFalha> &pInfo) { return std::string(pInfo.param.sNome); });

// ---------------------------------------------------------------------------------------
// The header documents.

TEST(TNFSCabecalho, ArquivosDeReferencia)
{
    // The same stored files are the expected headers in ChegaComoOServicoEspera, so a deliberate
    // change to a header means updating its file for both tests.
    EXPECT_EQ(NFSCabecalho::BeloHorizonte().toUtf8(), Arquivo("cabecalhos/belo_horizonte.xml"));
    EXPECT_EQ(NFSCabecalho::Provedor("http://www.ginfes.com.br").toUtf8(), Arquivo("cabecalhos/provedor.xml"));
}

// The provider's header validates against the provider's published header schema, which the
// library holds; a header of another version is refused.
TEST(TNFSCabecalho, ProvedorValidaNoSchema)
{
    // Read from the source tree, next to the code it belongs to, and not from the test folder.
    const TkvSchemaXML loSchema(QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/GINFES/cabecalho_v03.xsd"));

    const QString lsCabecalho = NFSCabecalho::Provedor("http://www.ginfes.com.br");
    // Valida returns the list of problems found; an empty list means the document is valid.
    EXPECT_EQ(loSchema.Valida(TkvDocumentoXML::Le(lsCabecalho.toUtf8()).Documento()), QStringList());
    QString lsOutraVersao = lsCabecalho;
    // Changes the version from 3 to v3. Should the header stop containing this exact text, nothing
    // is replaced, the document stays valid and the last check fails, so the test cannot pass
    // without a real change.
    lsOutraVersao.replace("versao=\"3\"", "versao=\"v3\"");
    EXPECT_FALSE(loSchema.Valida(TkvDocumentoXML::Le(lsOutraVersao.toUtf8()).Documento()).isEmpty());
}

} // namespace
