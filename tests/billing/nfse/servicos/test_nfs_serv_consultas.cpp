// The situation consult, the batch consult, the cancel and the library's front component.
// Each folder under consultas/ holds entrada.txt (the municipality, the service: situacao,
// lote or cancela, and its fields) and saida.xml, the unsigned request expected, kept one part
// a line for reading: its line breaks are not part of the expected text.

#include "nfs_serv_cancelaNFSE.h"
#include "nfs_serv_consultaLoteRPS_proprio.h"
#include "nfs_serv_consultaSitLoteRPS.h"
#include "nfs_tipo_municipio.h"
#include "nfse_serv_princ.h"
#include "XMLValidate.h"

#include "AssinaturaTeste.h"
#include "CasosRPS.h"
#include "ImprimeQt.h"
#include "ServicosTeste.h"
#include "ServicoWebLocal.h"
#include "kvAssinaturaXML.h"
#include "kvServicosDados.h"
#include "kvXMLSeguro.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace {

// The path comes from the build's GXR_SOURCE_DIR, so the cases are found whatever folder the tests
// run in. It has no trailing slash, so code that goes into a case adds its own; CPastaSchemas
// below ends in one, because the schema's relative name is appended straight to it.
const QString CPastaConsultas = QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/servicos/consultas");
const QString CPastaSchemas = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas/");
using namespace ServicosTeste;

// Takes the library's messages and drops them, so that a failing case reports through its
// exception alone.
class TMensagensTeste : public IkvMensagemErro {
public:
    void MensagemErro(const QString &, const QString &, const QString &, const QString &) override {}
};

// The fields of one case by name. A field the case does not have reads as empty text, and as 0
// once converted to a number, which is how a missing field reaches the service.
QMap<QString, QString> Caso(const QString &psCaso) { return CasosRPS::LeEntrada(CPastaConsultas, psCaso); }

// The service of a case, made through the front component and filled as the batch module fills it.
std::shared_ptr<INFSServico> Servico(const QMap<QString, QString> &paCaso)
{
    // The component lives only inside this function while the service is returned and used
    // afterwards, so a service must keep working once the component that made it is gone.
    TKOVA_NFSE loKova;
    // A municipality name that is not in CMunicipios throws std::out_of_range here, so a mistyped
    // entrada.txt fails at once instead of running for another municipality.
    loKova.SetMunicipio(CMunicipios.at(paCaso.value("municipio")));
    std::shared_ptr<INFSServico> loServico;
    if (paCaso.value("servico") == QLatin1String("cancela")) {
        const std::shared_ptr<INFSServCancelaNFSe> loCancela = loKova.createCancelaNFSe();
        // Text that is missing or not a number becomes 0, which the service is expected to refuse
        // as a missing number (see CamposObrigatorios).
        loCancela->setNumNFE(paCaso.value("NumNFE").toLongLong());
        loCancela->setCnpjPrestador(paCaso.value("CnpjPrestador"));
        loCancela->setInscrMunicipalPrestador(paCaso.value("InscrMunicipalPrestador"));
        loCancela->setCodMunicipio(paCaso.value("CodMunicipio"));
        loCancela->setCodCancelamento(paCaso.value("CodCancelamento"));
        // The setters above belong to the cancel's own interface, so the fields are filled before
        // the pointer is reduced to the common one.
        loServico = loCancela;
    } else {
        std::shared_ptr<INFSServConsultaRPS> loConsulta;
        // Both consults are filled through the same interface, so only their creation differs. A
        // service name other than cancela and situacao ends up as the batch consult. The
        // municipality must offer the service: for Belo Horizonte the component returns null and
        // the setters below would dereference it.
        if (paCaso.value("servico") == QLatin1String("situacao"))
            loConsulta = loKova.createConsultaSituacaoLoteRps();
        else
            loConsulta = loKova.createConsultaLoteRps();
        loConsulta->setCNPJ(paCaso.value("CNPJ"));
        loConsulta->setInscricaoMunicipal(paCaso.value("InscricaoMunicipal"));
        loConsulta->setNumProtocolo(paCaso.value("Protocolo").toLongLong());
        loServico = loConsulta;
    }
    // Only a case that names a version overrides it; the others run with the version the service
    // has by itself, so the expected documents also pin that default.
    if (paCaso.contains("versao"))
        loServico->setVersaoXML(paCaso.value("versao").toInt());
    return loServico;
}

// The installation's roots, a company certificate chosen for the library and the local web service.
class TConsulta : public TServicoWebLocal {
protected:
    void SetUp() override
    {
        // This override hides the base's SetUp, so it has to be called by hand. It goes first,
        // before the roots are written into the installation.
        TServicoWebLocal::SetUp();
        DefineRaizes(FInstalacao);
        IkvMensagemErro::Instala(&FMensagens);
    }
    // GoogleTest runs TearDown before it destroys the fixture, so the library lets go of
    // FMensagens while the object still exists.
    void TearDown() override { IkvMensagemErro::Instala(nullptr); }

    // Installed by address in SetUp, so it is a member and lives as long as the test that uses it.
    TMensagensTeste FMensagens;
};

// The parameter is the name of a case folder, so a new folder under consultas/ becomes a test
// without a change here. AssinadoValidaNoModeloEConfere walks the same folders, so Modelo must
// know the new name too.
class TConsultaGolden : public TConsulta, public testing::WithParamInterface<QString> {};

TEST_P(TConsultaGolden, DocumentoSemAssinaturaIgualAoEsperado)
{
    // Written without a signature, because saida.xml holds the unsigned text and the comparison is
    // character by character.
    const QString lsEscrito = Gera(*Servico(Caso(GetParam())), false);
    QString lsEsperado = QString::fromUtf8(CasosRPS::LeArquivo(CPastaConsultas + '/' + GetParam() + "/saida.xml"));
    // Only the line feeds go. Indentation or a space at the end of a line in saida.xml would stay
    // and count as part of the expected text.
    lsEsperado.remove('\n');
    EXPECT_EQ(lsEscrito, lsEsperado);
}

// The folder name is also the name of the test, and GoogleTest accepts only letters, digits and
// underscores there, each name once. A folder called santo-andre, with a hyphen, would stop the
// registration.
INSTANTIATE_TEST_SUITE_P(Consultas, TConsultaGolden,
                         testing::ValuesIn(QDir(CPastaConsultas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)),
                         [](const testing::TestParamInfo<QString> &pInfo) { return pInfo.param.toStdString(); });

// The published schema a case is validated against, and where the request knowingly differs
// from it (docs/nfse.md): each difference alone is refused, naming it, and with all of them in
// the schema's form the document validates.
struct TDiferenca {
    // sDe is the text as the library writes it, sPara the same text as the schema wants it, and
    // sMotivo a piece of the validator's message when sDe is left in place. An empty sMotivo means
    // that the difference is converted but not tested alone.
    QString sDe, sPara, sMotivo;
};
// What one case is held to. The position of a difference in aDiferencas is the number NoModelo
// takes to leave that one unconverted.
struct TModelo {
    QString sSchema, sNamespace;
    // Whether the request must come out signed when a signature is asked for. When false, the test
    // expects no signature and skips the verifiers.
    bool bAssinado;
    QStringList lXmlsec; // xmlsec1's id attributes
    std::vector<TDiferenca> aDiferencas;
};
// The schema is chosen from the folder name alone, and the order of the tests matters because the
// first match wins.
TModelo Modelo(const QString &psCaso)
{
    const QString lsGinfes = QStringLiteral("http://www.ginfes.com.br/");
    // The Part never sets the types prefix on a consult: the provider's Prestador children go
    // out in the request's namespace.
    const std::vector<TDiferenca> lProvedor{
        {"<Cnpj>12345678000195</Cnpj>", "<tipos:Cnpj>12345678000195</tipos:Cnpj>",
         "Cnpj': This element is not expected. Expected is ( {http://www.ginfes.com.br/tipos_v03.xsd}Cnpj )"},
        {"<InscricaoMunicipal>123456</InscricaoMunicipal>", "<tipos:InscricaoMunicipal>123456</tipos:InscricaoMunicipal>",
         ""}};
    // The ending is tested before the municipality, so santo_andre_situacao stops here while
    // santo_andre_lote goes on to the next test. Rio is kept out because its three requests share
    // one schema: rio_janeiro_situacao falls through to the CARIOCA line.
    if (psCaso.endsWith(QLatin1String("_situacao")) && !psCaso.startsWith(QLatin1String("rio")))
        return {"GINFES/servico_consultar_situacao_lote_rps_envio_v03.xsd",
                lsGinfes + "servico_consultar_situacao_lote_rps_envio_v03.xsd", true, {}, lProvedor};
    if (psCaso.startsWith(QLatin1String("santo_andre")) || psCaso.startsWith(QLatin1String("diadema")))
        return {"GINFES/servico_consultar_lote_rps_envio_v03.xsd", lsGinfes + "servico_consultar_lote_rps_envio_v03.xsd", true,
                {}, lProvedor};
    if (psCaso.startsWith(QLatin1String("rio")))
        return {"CARIOCA/nfse.xsd", "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", false, {}, {}};
    // The library writes version 2 where this schema fixes the attribute at 1, so the only
    // conversion is that digit. The web service test further down expects the same 2 as the
    // VersaoSchema sent along with the document.
    if (psCaso.startsWith(QLatin1String("recife")))
        return {"PAULISTANA/PedidoConsultaLote_v01.xsd", CRaizRecife + "/nfe", true, {},
                {{"Versao=\"2\"", "Versao=\"1\"", "'Versao': The value '2' does not match the fixed value constraint '1'"}}};
    // Sorocaba is what remains, with no test of its own. A folder for a new municipality would
    // land here and be validated against this schema, so it needs its own line above.
    return {"DSF/ReqConsultaLote.xsd", CRaizSorocaba + "/WsNFe2/lote", false, {}, {}};
}
// Puts the request in the schema's form by replacing the listed texts wherever they occur in a
// copy. The default of -1 matches no position, so all differences are converted; with 0 on a
// provider's consult the Cnpj stays as written and only InscricaoMunicipal is converted. The
// result serves schema validation only: changing the text of a signed request breaks its
// signature, so the verifiers get the original.
QString NoModelo(const TModelo &pModelo, QString psXML, int piExceto = -1)
{
    for (int i = 0; i < static_cast<int>(pModelo.aDiferencas.size()); ++i)
        if (i != piExceto)
            psXML.replace(pModelo.aDiferencas[i].sDe, pModelo.aDiferencas[i].sPara);
    return psXML;
}
// Returns the validator's complaint, or empty text when the document validates, so that a caller
// can compare with either outcome.
QString Validacao(const TModelo &pModelo, const QString &psXML)
{
    const QString lsSchema = CPastaSchemas + pModelo.sSchema;
    try {
        // Parsing is inside the try as well, so a text that is not well-formed XML comes back as a
        // complaint instead of ending the test.
        const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(psXML.toUtf8());
        ValidateAgainstSchema(loDoc.Documento(), lsSchema, pModelo.sNamespace, QFileInfo(lsSchema).path());
    } catch (const std::exception &E) {
        return QString::fromUtf8(E.what());
    }
    return QString();
}

// Signed where the municipality signs, every request validates against its published schema
// once the listed differences are in the schema's form, each difference alone is refused, and
// the signature passes xmlsec1 and our verifier; one changed byte fails both.
TEST_F(TConsulta, AssinadoValidaNoModeloEConfere)
{
    for (const QString &lsCaso : QDir(CPastaConsultas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        SCOPED_TRACE(lsCaso.toStdString());
        const TModelo lModelo = Modelo(lsCaso);
        const std::shared_ptr<INFSServico> loServico = Servico(Caso(lsCaso));
        // A signature is asked for in every case; it is the municipality's service that decides
        // whether one is written, and the next check compares that with the model.
        const QString lsXML = Gera(*loServico, true);
        // The search text starts at the element's local name, so it matches with a namespace
        // prefix or without one.
        EXPECT_EQ(lsXML.contains(QStringLiteral("SignatureValue>")), lModelo.bAssinado);
        // This has to pass first: it shows that the listed differences are the complete list, and
        // gives the single refusals below their meaning.
        EXPECT_EQ(Validacao(lModelo, NoModelo(lModelo, lsXML)), QString());
        for (int i = 0; i < static_cast<int>(lModelo.aDiferencas.size()); ++i) {
            if (lModelo.aDiferencas[i].sMotivo.isEmpty())
                continue;
            // Everything but difference i is converted, so the refusal can only come from that
            // one. For recife_lote, with a single difference, this is the request just as written.
            const QString lsMotivo = Validacao(lModelo, NoModelo(lModelo, lsXML, i));
            EXPECT_TRUE(lsMotivo.contains(lModelo.aDiferencas[i].sMotivo)) << i << ": " << lsMotivo.toStdString();
        }
        if (!lModelo.bAssinado)
            continue;
        // Verified on the text as the library wrote it, not on the converted copy, since the
        // signature covers the original.
        const TkvVerificacaoXML lNossa = kvAssinaturaXML::Verifica(lsXML.toUtf8());
        EXPECT_TRUE(lNossa.bValida) << lNossa.sMotivo.toStdString();
        EXPECT_EQ(lNossa.iAssinaturas, 1);
        // The chain is checked too: xmlsec1 gets the test authority's certificate from the
        // fixture's folder as its trust anchor.
        const QStringList llXmlsec{"--verify", "--trusted-pem", FPasta.filePath("ac.pem")};
        EXPECT_TRUE(TXmlsec1::Executa(FPasta, llXmlsec, lsXML.toUtf8())) << lsXML.toStdString();
        QString lsAlterado = lsXML;
        const QString lsCNPJ = Caso(lsCaso).value("CNPJ");
        // Makes sure that the change below hits something; otherwise the text would stay intact
        // and both verifiers would rightly accept it. As an ASSERT it ends the whole test,
        // including the folders still to come.
        ASSERT_TRUE(lsAlterado.contains(lsCNPJ + "</"));
        // The last digit of the CNPJ becomes 9, for example 12345678000195 turns into
        // 12345678000199. The closing mark ties the match to the end of an element's content. The
        // case's CNPJ must not already end in 9, or nothing would change.
        lsAlterado.replace(lsCNPJ + "</", lsCNPJ.left(13) + "9</");
        EXPECT_FALSE(kvAssinaturaXML::Verifica(lsAlterado.toUtf8()).bValida);
        EXPECT_FALSE(TXmlsec1::Executa(FPasta, llXmlsec, lsAlterado.toUtf8()));
    }
}

// Rio de Janeiro's folder holds its published types, not the provider's request files the
// consults and the cancel name: the library's own validation fails naming the file.
TEST_F(TConsulta, RioJaneiroValidacaoNomeiaArquivoDoProvedor)
{
    for (const char *lsCaso : {"rio_janeiro_situacao", "rio_janeiro_lote", "rio_janeiro_cancela"}) {
        SCOPED_TRACE(lsCaso);
        const std::shared_ptr<INFSServico> loServico = Servico(Caso(QLatin1String(lsCaso)));
        // Writing the request succeeds for these cases; it is the separate validar call below that
        // must throw.
        const QString lsXML = Gera(*loServico, true);
        try {
            loServico->validar(lsXML);
            // ADD_FAILURE records the failure without throwing, so reaching this line is not
            // mistaken for the expected exception.
            ADD_FAILURE() << "aceito";
        } catch (const std::exception &E) {
            // The ending tells the provider's request files from nfse.xsd, the schema Modelo uses
            // for Rio, so an ordinary refusal against that one would not pass for the expected
            // error.
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QStringLiteral("_v03.xsd"))) << E.what();
        }
    }
}

// The check bites: one deliberate fault in a request otherwise in its schema's form is refused.
TEST_F(TConsulta, FalhaDeliberadaRecusada)
{
    // Each row replaces sDe by sPara and expects sMotivo in the complaint. The changes cover
    // different kinds of rule: a value too long (51 digits, or a five-character code), an element
    // repeated or out of place, and letters where a number is due.
    const struct {
        const char *sCaso;
        QString sDe, sPara, sMotivo;
    } CCasos[] = {
        {"santo_andre_situacao", "<Protocolo>123456789012345<", "<Protocolo>" + QString(51, '1') + "<", "[facet 'maxLength']"},
        {"santo_andre_lote", "</Prestador>", "</Prestador><Prestador><tipos:Cnpj>1</tipos:Cnpj></Prestador>",
         "Prestador': This element is not expected"},
        {"rio_janeiro_cancela", "<CodigoCancelamento>2<", "<CodigoCancelamento>12345<", "[facet 'maxLength']"},
        {"rio_janeiro_lote", "<Protocolo>", "<Numero>1</Numero><Protocolo>", "Numero': This element is not expected"},
        {"recife_lote", "<NumeroLote>4321<", "<NumeroLote>x<", "'x' is not a valid value"},
        {"sorocaba_lote", "<CodCidade>1219<", "<CodCidade>x<", "'CodCidade'"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        const TModelo lModelo = Modelo(QLatin1String(lCaso.sCaso));
        // The known differences are converted first. Left in, they would be refused on their own
        // account and could hide the change being tested.
        QString lsXML = NoModelo(lModelo, Gera(*Servico(Caso(QLatin1String(lCaso.sCaso))), true));
        // The text must be there exactly once: with none nothing would be changed, and with
        // several the complaint could come from another place than the one meant.
        ASSERT_EQ(lsXML.count(lCaso.sDe), 1);
        lsXML.replace(lCaso.sDe, lCaso.sPara);
        const QString lsMotivo = Validacao(lModelo, lsXML);
        EXPECT_TRUE(lsMotivo.contains(lCaso.sMotivo)) << lsMotivo.toStdString();
    }
}

// What a request needs before it is written; all "Erro ao enviar", nothing written.
TEST_F(TConsulta, CamposObrigatorios)
{
    // The cancel's messages have two lines joined this way: the request's class, then the part and
    // the field that is missing.
    const QString CRLF = QStringLiteral("\r\n");
    const struct {
        const char *sCaso;
        // Laid over the case read from disk, so each row shows only what makes the request
        // incomplete. An empty Protocolo and "0" both end as the number 0, and a CNPJ of one blank
        // must be refused like an empty one. The first cancel row empties four fields and expects
        // only FNumero, so the check stops at the first missing field.
        QMap<QString, QString> aMudancas;
        QString sMensagem;
    } CCasos[] = {
        {"santo_andre_situacao", {{"Protocolo", "0"}}, "TNFSServConsSitLoteRPS_StoAndre_Envio"},
        {"diadema_situacao", {{"CNPJ", ""}}, "TNFSServConsSitLoteRPS_Diadema_Envio"},
        {"santo_andre_lote", {{"Protocolo", ""}}, "TNFSServConsLoteRPS_StoAndre_Envio"},
        {"rio_janeiro_lote", {{"CNPJ", " "}}, "TNFSServConsLoteRPS_RJ_Envio"},
        {"rio_janeiro_cancela",
         {{"NumNFE", "0"}, {"CnpjPrestador", ""}, {"CodMunicipio", ""}, {"CodCancelamento", ""}},
         "TNFSServCancelaNFSE_RJ_Envio" + CRLF + "TNFSCIdentificacaoNfse:FNumero"},
        {"rio_janeiro_cancela", {{"CodCancelamento", ""}},
         "TNFSServCancelaNFSE_RJ_Envio" + CRLF + "TNFSInfPedidoCancelamento:FoCodCancelamento"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sMensagem.toStdString());
        QMap<QString, QString> laCaso = Caso(QLatin1String(lCaso.sCaso));
        // Inserting a map replaces the values of keys already present: here Protocolo
        // 123456789012345 becomes 0.
        laCaso.insert(lCaso.aMudancas);
        const std::shared_ptr<INFSServico> loServico = Servico(laCaso);
        // No request text is passed, so the service has to generate it, and generating is where
        // the failure must occur.
        const TNFSExceptionTipoServico E = Falha(*loServico);
        EXPECT_EQ(QString::fromUtf8(E.what()), lCaso.sMensagem);
        EXPECT_EQ(E.Motivo(), "Erro ao enviar");
        // A refused request must leave no partial text behind that could be taken for a finished
        // one.
        EXPECT_TRUE(loServico->getXMLEnvio().isEmpty());
    }
}

// ---------------------------------------------------------------------------------------
// The front component.

// Which services each municipality offers through the front component: send everywhere,
// consults everywhere but Belo Horizonte, cancel in Rio de Janeiro only; nothing before a
// municipality is set.
TEST(TKOVA_NFSE, ServicosPorMunicipio)
{
    // These tests do not use the fixture, so they make their own installation. Declared before the
    // component, it is destroyed after it.
    TInstalacaoTeste lInstalacao;
    TKOVA_NFSE loKova;
    EXPECT_EQ(loKova.createEnvioLoteRPS(), nullptr);
    EXPECT_EQ(loKova.createConsultaSituacaoLoteRps(), nullptr);
    EXPECT_EQ(loKova.createConsultaLoteRps(), nullptr);
    EXPECT_EQ(loKova.createCancelaNFSe(), nullptr);
    EXPECT_EQ(loKova.TipoMunicipio(), nullptr);

    // One component goes through all rows, so the order also tests the switch: Belo Horizonte must
    // lose the consults Santo André had, and Sorocaba must lose Rio's cancel.
    const struct {
        TNFSMunicipio eMunicipio;
        bool bSituacao, bLote, bCancela;
    } CCasos[] = {
        {nfsMuniSantoAndre, true, true, false}, {nfsMuniMG_BeloHorizonte, false, false, false},
        {nfsMuniRJ, true, true, true},          {nfsMuniSorocaba, true, true, false},
        {nfsMuniRecife, true, true, false},     {nfsMuniSaoCaetano, true, true, false},
        {nfsMuniSP_SBC, true, true, false},     {nfsMuniDiadema, true, true, false},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(static_cast<int>(lCaso.eMunicipio));
        loKova.SetMunicipio(lCaso.eMunicipio);
        EXPECT_EQ(loKova.Municipio(), lCaso.eMunicipio);
        // A cast to a reference throws std::bad_cast when the object is of another type, so a
        // wrong class fails the test instead of giving a null pointer.
        EXPECT_EQ(dynamic_cast<TNFSTipoMunicipio &>(*loKova.TipoMunicipio()).Municipio(), lCaso.eMunicipio);
        EXPECT_NE(loKova.createEnvioLoteRPS(), nullptr);
        EXPECT_EQ(loKova.createConsultaSituacaoLoteRps() != nullptr, lCaso.bSituacao);
        EXPECT_EQ(loKova.createConsultaLoteRps() != nullptr, lCaso.bLote);
        EXPECT_EQ(loKova.createCancelaNFSe() != nullptr, lCaso.bCancela);
        // A new service each call.
        EXPECT_NE(loKova.createEnvioLoteRPS(), loKova.createEnvioLoteRPS());
    }
}

// The same municipality set again gives a new municipality object; the credentials reach it
// only when the municipality is set.
TEST(TKOVA_NFSE, MunicipioNovoACadaValorECredenciaisAoDefinir)
{
    TInstalacaoTeste lInstalacao;
    TKOVA_NFSE loKova;
    // Asks the component for its municipality object on each call, so after the second
    // SetMunicipio it reads the new object and not the first.
    auto lfLogin = [&] { return dynamic_cast<TNFSTipoMunicipio &>(*loKova.TipoMunicipio()).LoginInternet(); };
    loKova.setUsuario_Internet(QStringLiteral("ana"));
    loKova.SetMunicipio(nfsMuniRJ);
    // Holding the first object keeps its memory in use, so the second cannot be created at the
    // same address and the comparison of pointers below is reliable.
    const std::shared_ptr<INFSTipoMunicipio> loPrimeiro = loKova.TipoMunicipio();
    EXPECT_EQ(lfLogin(), "ana");
    loKova.setUsuario_Internet(QStringLiteral("bia"));
    // The component already has the new user, but the municipality object in use keeps the one it
    // received when it was set.
    EXPECT_EQ(lfLogin(), "ana");
    loKova.SetMunicipio(nfsMuniRJ);
    EXPECT_NE(loKova.TipoMunicipio(), loPrimeiro);
    EXPECT_EQ(lfLogin(), "bia");
    // Read by name through Qt's property system, which must show the component's current value.
    EXPECT_EQ(loKova.property("Usuario_Internet").toString(), "bia");
}

// ---------------------------------------------------------------------------------------
// Readers: a request part that answers a prepared reply.

const TNFSLayoutConsulta CLayoutTeste{QStringLiteral("teste"), nfsMuniRJ, false, true, nullptr};

// Stands in for a service's request part and replaces only the sending, so the reply goes through
// the service's own reading steps without a network. TEnvio must be constructible from a layout
// and have a virtual EnviarXML; otherwise the override does not compile.
template <class TEnvio>
class TResposta : public TEnvio {
public:
    explicit TResposta(const QString &psResposta) : TEnvio(CLayoutTeste), FsResposta(psResposta) {}

protected:
    QString EnviarXML() override { return FsResposta; }

private:
    QString FsResposta;
};

// Runs the service on its prepared reply; the error's text and stage, or empty.
QString Le(INFSServico &poServico)
{
    try {
        // A ready text is passed as the request, neither signed nor validated, because only what
        // happens to the reply matters here.
        poServico.Enviar(true, false, false, true, QStringLiteral("<Pedido/>"));
    } catch (const TNFSExceptionTipoServico &E) {
        // Checks the stage as well as the text: an error raised before the reply was read would
        // carry another stage and must not count as a reading error.
        EXPECT_EQ(E.Motivo(), "Erro ao interpretar retorno");
        return QString::fromUtf8(E.what());
    }
    return QString();
}

// Builds expected dates with the library's own conversion, so they can be compared with the dates
// it reads. Without an hour the result is midnight of the day.
TDateTime Data(int piAno, int piMes, int piDia, int piHora = 0, int piMinuto = 0)
{
    return Funcoes_Data::QDateTimeToDateTime(QDateTime(QDate(piAno, piMes, piDia), QTime(piHora, piMinuto)));
}

TEST(TNFSServConsSitLoteRPS_Retorno, Situacao)
{
    // Blanks around the number are accepted and a namespace prefix does not matter. A reply with
    // messages may lack the situation; one without messages may not. 260 must be refused: cut to
    // one byte it would become 260 - 256 = 4, a plausible situation.
    const struct {
        const char *sCaso;
        QString sResposta;
        int iSituacao;
        qint64 iLote;
        QString sMensagens, sErro;
    } CCasos[] = {
        {"processado com erros",
         "<ns3:ConsultarSituacaoLoteRpsResposta xmlns:ns3=\"urn:r\"><ns3:NumeroLote>15</ns3:NumeroLote>"
         "<ns3:Situacao> 3 </ns3:Situacao></ns3:ConsultarSituacaoLoteRpsResposta>",
         3, 15, "", ""},
        {"mensagens",
         "<R><ListaMensagemRetorno><MensagemRetorno><Codigo>E86</Codigo><Mensagem>Protocolo inexistente</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno></R>",
         0, 0, "E86-Protocolo inexistente", ""},
        {"situação que não é número", "<R><NumeroLote>15</NumeroLote><Situacao>x</Situacao></R>", 0, 15, "", "x"},
        {"sem situação", "<R><NumeroLote>15</NumeroLote></R>", 0, 15, "", "situação"},
        {"além de um byte", "<R><Situacao>260</Situacao></R>", 0, 0, "", "260"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        TInstalacaoTeste lInstalacao;
        auto loRetorno = std::make_unique<TNFSServConsSitLoteRPS_Retorno>();
        // The reader is handed over to the service below, so a reference is taken first. It stays
        // valid while loServico lives, and it gives access to NumeroLote.
        TNFSServConsSitLoteRPS_Retorno &loLido = *loRetorno;
        TNFSServConsSitLoteRPS loServico(std::make_unique<TResposta<TNFSServConsSitLoteRPS_Envio>>(lCaso.sResposta), nullptr,
                                         std::move(loRetorno));
        const QString lsErro = Le(loServico);
        // This line catches an unexpected error: the next one searches for the expected text, and
        // a search for empty text succeeds on any string.
        EXPECT_EQ(lsErro.isEmpty(), lCaso.sErro.isEmpty()) << lsErro.toStdString();
        EXPECT_TRUE(lsErro.contains(lCaso.sErro)) << lsErro.toStdString();
        // Checked after failed readings too: the situation must stay 0, while a batch number
        // already read, such as 15, is kept.
        EXPECT_EQ(loServico.getSituacaoLote(), lCaso.iSituacao);
        EXPECT_EQ(loLido.NumeroLote(), lCaso.iLote);
        EXPECT_EQ(loServico.getMensagemRetorno(), lCaso.sMensagens);
    }
}

// The NFS-e of a reply: number, verification code, RPS number, RPS date, NFS-e date.
struct TNota {
    // The fields' order is the order in which Notas and the expected values fill them. The two
    // numbers have the same type, as do the two dates, so swapping them would compile without a
    // warning. A date the reply does not carry is 0.
    qint64 iNfse, iRps;
    QString sCodigo;
    TDateTime dRps, dNfse;
};
// Copies what the tests compare out of the reply through its interface, so one comparison serves
// the three readers.
std::vector<TNota> Notas(const INFSServConsultaLoteRPS_Retorno &poRetorno)
{
    std::vector<TNota> lNotas;
    for (int i = 0; i < poRetorno.getNfseCount(); ++i) {
        const INFSCNfe &loNota = poRetorno.getNfse(i);
        lNotas.push_back({loNota.getNumNfse(), loNota.getNumRPS(), loNota.getCodVerificacao(), loNota.getDataEmissaoRps(),
                          loNota.getDataEmissao()});
    }
    return lNotas;
}
// Lets GoogleTest compare whole lists of notes. The dates are compared exactly, so a time of day
// left in one of them makes the notes differ.
bool operator==(const TNota &a, const TNota &b)
{
    return a.iNfse == b.iNfse && a.iRps == b.iRps && a.sCodigo == b.sCodigo && a.dRps == b.dRps && a.dNfse == b.dNfse;
}
// GoogleTest finds this by its name and prints a differing note as readable values instead of raw
// bytes.
void PrintTo(const TNota &a, std::ostream *os)
{
    *os << a.iNfse << '/' << a.iRps << '/' << a.sCodigo.toStdString() << '/' << a.dRps << '/' << a.dNfse;
}

enum TLeitor { Base, Recife, Sorocaba };

TEST(TNFSServConsLoteRPS_Retorno, Notas)
{
    // The same day fills both dates, the note's with 10:15 added. The expected notes have midnight
    // in both, so the reader must drop the time.
    const auto lfComp = [](const char *psNumero, const char *psCodigo, const char *psRps, const char *psData) {
        return QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>%1</Numero><CodigoVerificacao>%2</CodigoVerificacao>"
                              "<DataEmissao>%4T10:15:00</DataEmissao><IdentificacaoRps><Numero>%3</Numero></IdentificacaoRps>"
                              "<DataEmissaoRps>%4</DataEmissaoRps></InfNfse></Nfse></CompNfse>")
            .arg(psNumero, psCodigo, psRps, psData);
    };
    // This form has only the note's date and no date for the RPS; the expected notes carry that
    // day in both fields.
    const auto lfNFe = [](const char *psNumero, const char *psCodigo, const char *psRps, const char *psData) {
        return QStringLiteral("<NFe><ChaveNFe><InscricaoPrestador>12345678</InscricaoPrestador><NumeroNFe>%1</NumeroNFe>"
                              "<CodigoVerificacao>%2</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>%4T10:15:00"
                              "</DataEmissaoNFe><ChaveRPS><InscricaoPrestador>12345678</InscricaoPrestador><SerieRPS>1"
                              "</SerieRPS><NumeroRPS>%3</NumeroRPS></ChaveRPS></NFe>")
            .arg(psNumero, psCodigo, psRps, psData);
    };
    // The reverse of Recife: only the RPS date is present, with a time to be dropped, and the
    // note's own date is expected to stay 0.
    const auto lfConsulta = [](const char *psNumero, const char *psCodigo, const char *psRps, const char *psData) {
        return QStringLiteral("<ConsultaNFSe><InscricaoPrestador>123456</InscricaoPrestador><NumeroNFe>%1</NumeroNFe>"
                              "<CodigoVerificacao>%2</CodigoVerificacao><SerieRPS>NF</SerieRPS><NumeroRPS>%3</NumeroRPS>"
                              "<DataEmissaoRPS>%4T08:00:00</DataEmissaoRPS></ConsultaNFSe>")
            .arg(psNumero, psCodigo, psRps, psData);
    };
    // The header steps out of the root's namespace while whatever replaces %2 stays inside it, as
    // a mixed document would arrive.
    const QString CRecife = QStringLiteral("<RetornoConsulta xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho "
                                           "xmlns=\"\" Versao=\"1\"><Sucesso>%1</Sucesso></Cabecalho>%2</RetornoConsulta>");
    // The RPS number is expected to turn into the message's correction, so 5 gives "Analisar a RPS
    // 5".
    const QString CErroSorocaba = QStringLiteral("<Erro><Codigo>%1</Codigo><Descricao>%2</Descricao><ChaveRPS>"
                                                 "<NumeroRPS>%3</NumeroRPS></ChaveRPS></Erro>");
    const TNota CNota1{202400000000101, 5, "ABC-1", Data(2024, 3, 5), Data(2024, 3, 5)};
    const TNota CNota2{202400000000102, 17, "ABC-2", Data(2024, 3, 6), Data(2024, 3, 6)};
    const TNota CNota3{103, 18, "ABC-3", Data(2024, 3, 7), Data(2024, 3, 7)};
    const struct {
        const char *sCaso;
        TLeitor eLeitor;
        QString sResposta;
        // Notes are expected only without errors: the Sorocaba reply that has errors and also a
        // note must give none. A missing list and an empty one both mean no notes and no failure.
        std::vector<TNota> aNotas;
        // Messages read as code and text joined by a hyphen, with accents removed; Recife's codes
        // gain an A for an alert or an E for an error. Corrections are joined one per message, so
        // two alerts of which only the first names an RPS give "Analisar a RPS 5;" with an empty
        // second part.
        QString sMensagens, sCorrecoes, sErro;
    } CCasos[] = {
        {"duas CompNfse", Base,
         "<ns3:ConsultarLoteRpsResposta xmlns:ns3=\"urn:r\"><ns3:ListaNfse>" + lfComp("202400000000101", "ABC-1", "5", "2024-03-05")
             + lfComp("202400000000102", "ABC-2", "17", "2024-03-06") + "</ns3:ListaNfse></ns3:ConsultarLoteRpsResposta>",
         {CNota1, CNota2}, "", "", ""},
        {"sem ListaNfse", Base, "<ConsultarLoteRpsResposta><Outro/></ConsultarLoteRpsResposta>", {}, "", "", ""},
        {"ListaNfse vazia", Base, "<ConsultarLoteRpsResposta><ListaNfse/></ConsultarLoteRpsResposta>", {}, "", "", ""},
        {"mensagens", Base,
         "<R><ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo><Mensagem>Lote não processado</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno></R>",
         {}, "E4-Lote nao processado", "", ""},
        {"data da NFS-e inválida", Base,
         "<R><ListaNfse>" + lfComp("1", "A", "1", "2024-13-05") + "</ListaNfse></R>", {}, "", "", "2024-13-05"},
        {"Recife: dois alertas e três notas", Recife,
         CRecife.arg("true",
                     "<Alerta><Codigo>201</Codigo><Descricao>Alerta um</Descricao><ChaveRPS><InscricaoPrestador>12345678"
                     "</InscricaoPrestador><SerieRPS>1</SerieRPS><NumeroRPS>5</NumeroRPS></ChaveRPS></Alerta>"
                     "<Alerta><Codigo>202</Codigo><Descricao>Alerta dois</Descricao></Alerta>"
                     + lfNFe("202400000000101", "ABC-1", "5", "2024-03-05") + lfNFe("202400000000102", "ABC-2", "17", "2024-03-06")
                     + lfNFe("103", "ABC-3", "18", "2024-03-07")),
         {CNota1, CNota2, CNota3}, "A201-Alerta um;A202-Alerta dois", "Analisar a RPS 5;", ""},
        {"Recife: só notas", Recife, CRecife.arg("true", lfNFe("103", "ABC-3", "18", "2024-03-07")), {CNota3}, "", "", ""},
        {"Recife: erro", Recife, CRecife.arg("false", "<Erro><Codigo>1305</Codigo><Descricao>Lote inexistente</Descricao></Erro>"),
         {}, "E1305-Lote inexistente", "", ""},
        {"Recife: alerta sem código", Recife, CRecife.arg("true", "<Alerta><Descricao>x</Descricao></Alerta>"), {}, "", "",
         "Ocorreu um erro ao tentar interpretar as mensagens de retorno - o retorno não tem o elemento Codigo"},
        {"Recife: nota sem data", Recife, CRecife.arg("true", "<NFe><ChaveNFe><NumeroNFe>1</NumeroNFe></ChaveNFe></NFe>"), {},
         "", "", "Ocorreu um erro ao tentar interpretar as notas geradas - o retorno não tem o elemento DataEmissaoNFe"},
        {"Sorocaba: a lista como publicada (ListaNFSe), Erros vazio", Sorocaba,
         "<ns1:RetornoConsultaLote xmlns:ns1=\"urn:s\"><Cabecalho/><Erros/><ListaNFSe>"
             + lfConsulta("202400000000101", "ABC-1", "5", "2024-03-05") + lfConsulta("103", "ABC-3", "18", "2024-03-07")
             + "</ListaNFSe></ns1:RetornoConsultaLote>",
         {{202400000000101, 5, "ABC-1", Data(2024, 3, 5), 0}, {103, 18, "ABC-3", Data(2024, 3, 7), 0}}, "", "", ""},
        {"Sorocaba: ListaNfse", Sorocaba, "<R><ListaNfse>" + lfConsulta("7", "C", "8", "2024-03-05") + "</ListaNfse></R>",
         {{7, 8, "C", Data(2024, 3, 5), 0}}, "", "", ""},
        {"Sorocaba: erros", Sorocaba,
         "<R><Erros>" + CErroSorocaba.arg("1", "Primeiro", "5") + CErroSorocaba.arg("2", "Segundo", "17") + "</Erros><ListaNFSe>"
             + lfConsulta("7", "C", "8", "2024-03-05") + "</ListaNFSe></R>",
         {}, "1-Primeiro;2-Segundo", "Analisar a RPS 5;Analisar a RPS 17", ""},
        {"Sorocaba: nota sem número", Sorocaba, "<R><ListaNFSe><ConsultaNFSe/></ListaNFSe></R>", {}, "", "",
         "Ocorreu um erro ao tentar interpretar as notas geradas - o retorno não tem o elemento NumeroNFe"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        TInstalacaoTeste lInstalacao;
        // Left null for Base, in which case the service must supply its own reader.
        std::unique_ptr<TNFSServConsLoteRPS_Retorno> loRetorno;
        if (lCaso.eLeitor == Recife)
            loRetorno = std::make_unique<TNFSServConsLoteRPS_Recife_Retorno>();
        else if (lCaso.eLeitor == Sorocaba)
            loRetorno = std::make_unique<TNFSServConsLoteRPSSorocaba_Retorno>();
        TNFSServConsLoteRPS loServico(std::make_unique<TResposta<TNFSServConsLoteRPS_Envio>>(lCaso.sResposta), nullptr,
                                      std::move(loRetorno));
        const QString lsErro = Le(loServico);
        EXPECT_EQ(lsErro.isEmpty(), lCaso.sErro.isEmpty()) << lsErro.toStdString();
        EXPECT_TRUE(lsErro.contains(lCaso.sErro)) << lsErro.toStdString();
        // After a failed reading the notes are not compared, so what a reader leaves behind when
        // it stops halfway is not fixed by this test.
        if (lCaso.sErro.isEmpty()) {
            EXPECT_EQ(Notas(loServico.getRetorno()), lCaso.aNotas);
        }
        EXPECT_EQ(loServico.getRetorno().getMensagemRetorno(), lCaso.sMensagens);
        QStringList llCorrecoes;
        for (int i = 0; i < loServico.Retorno().ListaMensagemRetorno().getListCount(); ++i)
            llCorrecoes << loServico.Retorno().ListaMensagemRetorno().getMensagemRetorno(i).Correcao().GetValor();
        EXPECT_EQ(llCorrecoes.join(';'), lCaso.sCorrecoes);
        const int liTotal = loServico.getRetorno().getNfseCount();
        // The first position past the end and a negative one must both throw. With no notes the
        // total is 0, so even position 0 is refused.
        EXPECT_THROW(loServico.getRetorno().getNfse(liTotal), std::out_of_range);
        EXPECT_THROW(loServico.getRetorno().getNfse(-1), std::out_of_range);
    }
}

TEST(TNFSServCancelaNFSE_Retorno, Sucesso)
{
    // A refusal is a valid reply: 0 gives false and a message without an error. An absent or
    // unreadable Sucesso is an error, and then the date stays 0 even when the reply carries one.
    const struct {
        const char *sCaso;
        QString sResposta;
        bool bSucesso;
        TDateTime dDataHora;
        QString sMensagem, sErro;
    } CCasos[] = {
        {"sucesso com data e hora",
         "<ns2:CancelarNfseResposta xmlns:ns2=\"urn:r\"><ns2:Sucesso>1</ns2:Sucesso><ns2:DataHora>2024-03-08T09:30:00"
         "</ns2:DataHora></ns2:CancelarNfseResposta>",
         true, Data(2024, 3, 8, 9, 30), "", ""},
        {"recusado, com a mensagem",
         "<R><Sucesso>0</Sucesso><MensagemRetorno><Codigo>E79</Codigo><Mensagem>NFS-e já cancelada</Mensagem>"
         "</MensagemRetorno></R>",
         false, 0, "E79-NFS-e ja cancelada", ""},
        {"sucesso que não é número", "<R><Sucesso>x</Sucesso></R>", false, 0, "-", "x"},
        {"sem sucesso", "<R><DataHora>2024-03-08T09:30:00</DataHora></R>", false, 0, "-", "cancelamento"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        TInstalacaoTeste lInstalacao;
        TNFSServCancelaNFSE loServico(std::make_unique<TResposta<TNFSServCancelaNFSE_Envio>>(lCaso.sResposta), nullptr);
        const QString lsErro = Le(loServico);
        EXPECT_EQ(lsErro.isEmpty(), lCaso.sErro.isEmpty()) << lsErro.toStdString();
        EXPECT_TRUE(lsErro.contains(lCaso.sErro)) << lsErro.toStdString();
        EXPECT_EQ(loServico.getSucesso(), lCaso.bSucesso);
        // The value includes a time of day, so the comparison allows for the rounding of
        // floating-point numbers.
        EXPECT_DOUBLE_EQ(loServico.getDataHora(), lCaso.dDataHora);
        const TNFSCMensagemRetorno &loMensagem = loServico.RetornoCancelamento().MensagemRetorno();
        // With no message, code and text are both empty and only the hyphen remains, so an empty
        // expected value is read as "-".
        EXPECT_EQ(loMensagem.Codigo().GetValor() + '-' + loMensagem.Mensagem().GetValor(),
                  lCaso.sMensagem.isEmpty() ? QStringLiteral("-") : lCaso.sMensagem);
    }
}

// ---------------------------------------------------------------------------------------
// On the local web service.

// Santo André: the signed situation consult reaches ConsultarSituacaoLoteRpsV3 with the
// provider's header, the protocol whole; Situacao 3 comes back. The batch consult brings the
// batch's two NFS-e.
TEST_F(TConsulta, SantoAndreNoServicoLocal)
{
    FInstalacao.Define("NFSE/SantoAndre.Namespace", "urn:teste:santo-andre");
    // Points the municipality's production address at the fixture's local server, so the full
    // sending path runs and the request can be inspected afterwards.
    FInstalacao.Define("NFSE/SantoAndre.Producao", FServidor.Endereco("ginfes-consulta/santo-andre"));
    const QMap<QString, QString> laCaso = Caso("santo_andre_situacao");
    const std::shared_ptr<INFSServConsultaSituacaoLoteRPS> loSituacao =
        std::dynamic_pointer_cast<INFSServConsultaSituacaoLoteRPS>(Servico(laCaso));
    loSituacao->enviar();
    EXPECT_EQ(loSituacao->getSituacaoLote(), 3);
    // The protocol is far beyond 2147483647, the largest 32-bit integer, so narrowing it anywhere
    // on the way would show here.
    EXPECT_EQ(loSituacao->getNumProtocolo(), 123456789012345);

    QList<QJsonObject> llPedidos = FServidor.Pedidos();
    ASSERT_EQ(llPedidos.size(), 1);
    // Only the part up to santo-andre was configured; the last segment is added by the library.
    EXPECT_EQ(llPedidos[0]["caminho"].toString(), "/ginfes-consulta/santo-andre/ServiceGinfesImpl");
    const TkvDocumentoXML loEnvelope = TkvDocumentoXML::Le(llPedidos[0]["corpo"].toString().toUtf8());
    const auto *loOperacao = kvXML::Filho(kvXML::Filho(loEnvelope.Raiz(), "Body"), "ConsultarSituacaoLoteRpsV3");
    ASSERT_NE(loOperacao, nullptr) << llPedidos[0]["corpo"].toString().toStdString();
    EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, "arg0")).toUtf8(),
              CasosRPS::LeArquivo(QStringLiteral(GXR_SOURCE_DIR "/tests/billing/nfse/webs/cabecalhos/provedor.xml")));
    // The request travels as the text of arg1, not as child elements. Read back, it must equal
    // what the service reports as sent, and the signature is checked on this received copy to show
    // that transport changed nothing.
    const QString lsEnviado = kvXML::Texto(kvXML::Filho(loOperacao, "arg1"));
    EXPECT_EQ(lsEnviado, loSituacao->getXMLEnvio());
    EXPECT_TRUE(lsEnviado.contains(QStringLiteral("<Protocolo>123456789012345</Protocolo>")));
    EXPECT_TRUE(kvAssinaturaXML::Verifica(lsEnviado.toUtf8()).bValida);

    const std::shared_ptr<INFSServConsultaLoteRPS> loLote =
        std::dynamic_pointer_cast<INFSServConsultaLoteRPS>(Servico(Caso("santo_andre_lote")));
    loLote->enviar();
    // The server keeps the requests it has received in order, so the batch consult's is now the
    // last one.
    EXPECT_EQ(FServidor.Pedidos().last()["operacao"].toString(), "ConsultarLoteRpsV3");
    EXPECT_EQ(Notas(loLote->getRetorno()),
              (std::vector<TNota>{{202400000000101, 5, "ABC-1", Data(2024, 3, 5), Data(2024, 3, 5)},
                                  {202400000000102, 17, "ABC-2", Data(2024, 3, 6), Data(2024, 3, 6)}}));
}

// Rio de Janeiro: the batch consult and the cancel reach ConsultarLoteRps and CancelarNfse,
// unsigned, and their replies are read.
TEST_F(TConsulta, RioJaneiroNoServicoLocal)
{
    FInstalacao.Define("NFSE/RioJaneiro.Namespace", "urn:teste:rj/");
    FInstalacao.Define("NFSE/RioJaneiro.Producao", FServidor.Endereco("rj-consulta/producao"));
    const std::shared_ptr<INFSServConsultaLoteRPS> loLote =
        std::dynamic_pointer_cast<INFSServConsultaLoteRPS>(Servico(Caso("rio_janeiro_lote")));
    loLote->enviar();
    EXPECT_EQ(Notas(loLote->getRetorno()),
              (std::vector<TNota>{{202400000000017, 22, "RJ-9", Data(2024, 3, 7), Data(2024, 3, 7)}}));

    const std::shared_ptr<INFSServico> loCancela = Servico(Caso("rio_janeiro_cancela"));
    loCancela->enviar();
    // The cancel's results are not on the common interface. The cast to a reference throws if the
    // service is of another type.
    const auto &loResultado = dynamic_cast<INFSServCancelaNfse_VS &>(*loCancela);
    EXPECT_TRUE(loResultado.getSucesso());
    EXPECT_DOUBLE_EQ(loResultado.getDataHora(), Data(2024, 3, 8, 9, 30));
    EXPECT_EQ(loResultado.getNumNFE(), 202400000000017);

    const QList<QJsonObject> llPedidos = FServidor.Pedidos();
    ASSERT_EQ(llPedidos.size(), 2);
    const QStringList llOperacoes{"ConsultarLoteRps", "CancelarNfse"};
    // Same order as the two sendings above, so position i names the operation, the recorded
    // request and the service that wrote it.
    const QList<const INFSServico *> llServicos{loLote.get(), loCancela.get()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(llOperacoes[i].toStdString());
        EXPECT_EQ(llPedidos[i]["operacao"].toString(), llOperacoes[i]);
        const TkvDocumentoXML loEnvelope = TkvDocumentoXML::Le(llPedidos[i]["corpo"].toString().toUtf8());
        const auto *loOperacao = kvXML::Filho(kvXML::Filho(loEnvelope.Raiz(), "Body"), llOperacoes[i] + "Request");
        ASSERT_NE(loOperacao, nullptr);
        const QString lsEnviado = kvXML::Texto(kvXML::Filho(loOperacao, "inputXML"));
        EXPECT_EQ(lsEnviado, llServicos[i]->getXMLEnvio());
        // The run is a complete one and nothing here turns signing off, so the absence of a
        // signature is the municipality's own rule.
        EXPECT_FALSE(lsEnviado.contains(QStringLiteral("Signature")));
    }
}

// Recife and Sorocaba: the situation consult sends nothing, reads nothing and answers 4.
TEST_F(TConsulta, RecifeESorocabaSituacaoSemPedido)
{
    // The addresses are defined although nothing should be sent: a request made by mistake would
    // reach the local server and be counted at the end.
    FInstalacao.Define("NFSE/Recife.Producao", FServidor.Endereco("recife/producao"));
    FInstalacao.Define("NFSE/Sorocaba.Namespace", "urn:teste:sorocaba");
    FInstalacao.Define("NFSE/Sorocaba.Producao", FServidor.Endereco("sorocaba/producao"));
    for (TNFSMunicipio leMunicipio : {nfsMuniRecife, nfsMuniSorocaba}) {
        SCOPED_TRACE(static_cast<int>(leMunicipio));
        TKOVA_NFSE loKova;
        loKova.SetMunicipio(leMunicipio);
        const std::shared_ptr<INFSServConsultaSituacaoLoteRPS> loSituacao = loKova.createConsultaSituacaoLoteRps();
        loSituacao->setCNPJ(QStringLiteral("98765432000198"));
        loSituacao->setNumProtocolo(4321);
        loSituacao->enviar();
        EXPECT_EQ(loSituacao->getSituacaoLote(), 4);
        EXPECT_EQ(loSituacao->getXMLEnvio(), QString());
        EXPECT_EQ(loSituacao->getXMLRetorno(), QString());
        EXPECT_EQ(loSituacao->getMensagemRetorno(), QString());
    }
    // Checked once after both municipalities, so a single request from either of them fails the
    // test.
    EXPECT_TRUE(FServidor.Pedidos().isEmpty());
}

// Recife's batch consult reaches ConsultaLote (schema version 2) signed, Sorocaba's
// consultarLote unsigned; the NFS-e of their replies come back, Sorocaba's without its own date.
TEST_F(TConsulta, RecifeESorocabaLoteNoServicoLocal)
{
    FInstalacao.Define("NFSE/Recife.Producao", FServidor.Endereco("recife-consulta/producao"));
    FInstalacao.Define("NFSE/Sorocaba.Namespace", "urn:teste:sorocaba");
    FInstalacao.Define("NFSE/Sorocaba.Producao", FServidor.Endereco("sorocaba-consulta/producao"));
    const struct {
        const char *sCaso, *sOperacao, *sDocumento;
        // Name and value alternate, so the list needs an even length: {"VersaoSchema", "2"} is one
        // part with its text.
        QStringList lOutros; // the request's other parts, in order
        bool bAssinado;
        TNota lNota;
    } CCasos[] = {
        {"recife_lote", "ConsultaLoteRequest", "MensagemXML", {"VersaoSchema", "2"}, true,
         {881, 5, "REC-1", Data(2024, 3, 9), Data(2024, 3, 9)}},
        {"sorocaba_lote", "consultarLote", "mensagemXml", {}, false, {991, 17, "SOR-1", Data(2024, 3, 10), 0}},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.sCaso);
        // The server's list keeps growing through the loop, so each case counts from where the
        // previous one ended and must add exactly one request.
        const qsizetype liAntes = FServidor.Pedidos().size();
        const std::shared_ptr<INFSServConsultaLoteRPS> loLote =
            std::dynamic_pointer_cast<INFSServConsultaLoteRPS>(Servico(Caso(QLatin1String(lCaso.sCaso))));
        loLote->enviar();
        EXPECT_EQ(Notas(loLote->getRetorno()), std::vector<TNota>{lCaso.lNota});
        EXPECT_EQ(loLote->getRetorno().getMensagemRetorno(), QString());
        const QList<QJsonObject> llPedidos = FServidor.Pedidos();
        ASSERT_EQ(llPedidos.size(), liAntes + 1);
        const TkvDocumentoXML loEnvelope = TkvDocumentoXML::Le(llPedidos.last()["corpo"].toString().toUtf8());
        const auto *loOperacao = kvXML::Filho(kvXML::Filho(loEnvelope.Raiz(), "Body"), lCaso.sOperacao);
        ASSERT_NE(loOperacao, nullptr) << llPedidos.last()["corpo"].toString().toStdString();
        // Steps through the pairs; with Sorocaba's empty list the loop does not run.
        for (qsizetype i = 0; i + 1 < lCaso.lOutros.size(); i += 2)
            EXPECT_EQ(kvXML::Texto(kvXML::Filho(loOperacao, lCaso.lOutros[i])), lCaso.lOutros[i + 1]);
        const QString lsEnviado = kvXML::Texto(kvXML::Filho(loOperacao, lCaso.sDocumento));
        EXPECT_EQ(lsEnviado, loLote->getXMLEnvio());
        // One comparison covers both kinds: Recife's document must verify as received, and
        // Sorocaba's, which has no signature, must not count as valid.
        EXPECT_EQ(kvAssinaturaXML::Verifica(lsEnviado.toUtf8()).bValida, lCaso.bAssinado);
    }
}

} // namespace
