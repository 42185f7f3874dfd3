// The municipality family: roots and schema folders from the installation, the namespace
// declarations of a request's root element, and which services each municipality creates.

#include "nfs_serv_enviaLoteRPS_recife.h"
#include "nfs_serv_enviaLoteRPS_sorocaba.h"
#include "nfs_serv_consultaLoteRPS_proprio.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs_configuracao.h"

#include "ImprimeQt.h"
#include "InstalacaoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The trailing space belongs to the value: every declaration ends in one, and the expected strings
// are compared whole.
const QString CDSig = QStringLiteral("xmlns:dsig=\"http://www.w3.org/2000/09/xmldsig#\" ");
const QString CSchemas = QStringLiteral(GXR_SOURCE_DIR "/billing/nfse/schemas");

// A request cut down to the two values handed over for the declarations, so a row can pair any
// path and version with a municipality.
class TEnvioTeste : public INFSTipoServico_Envio {
public:
    TEnvioTeste(QString psCaminho, int piVersao) : FsCaminho(std::move(psCaminho)), FiVersao(piVersao) {}
    QString getCaminhoNameSpace() const override { return FsCaminho; }
    int getVersao() const override { return FiVersao; }

private:
    QString FsCaminho;
    int FiVersao;
};

// Both roots are set before each test body runs, so a test that needs one of them missing cannot
// use this fixture and makes its own installation.
class TMunicipio : public testing::Test {
protected:
    void SetUp() override
    {
        // The two roots differ so that a municipality built on the wrong one shows up in the
        // compared address.
        FInstalacao.Define("NFSE/Raiz.ABRASF", "http://abrasf.teste");
        FInstalacao.Define("NFSE/Raiz.Provedor", "http://provedor.teste");
    }
    TInstalacaoTeste FInstalacao;
};

// Takes each municipality from the factory and compares its addresses, folder and declarations as
// exact text, so attribute order and spacing count too.
TEST_F(TMunicipio, RaizPastaEDeclaracoes)
{
    const struct {
        TNFSMunicipio eMunicipio;
        const char *sRaiz;
        const char *sPasta; // under the shipped schemas; empty: none
        QString sCaminho;
        // With version 2 nfsMuniSaoCaetano declares its types at /tipos, without a suffix, while
        // nfsMuniSP_SBC and nfsMuniDiadema keep tipos_v03.xsd although their rows pass 0 and 1.
        int iVersao;
        QString sDeclaracoes;
    } CCasos[] = {
        {nfsMuniSantoAndre, "http://provedor.teste", "schema/schemaStoAndre", "servico_enviar_lote_rps_envio_v03.xsd", 3,
         "xmlns=\"http://provedor.teste/servico_enviar_lote_rps_envio_v03.xsd\" "
         "xmlns:tipos=\"http://provedor.teste/tipos_v03.xsd\" " + CDSig},
        {nfsMuniSaoCaetano, "http://provedor.teste", "schema/schemasaocaetano", "servico_enviar_lote_rps_envio", 2,
         "xmlns=\"http://provedor.teste/servico_enviar_lote_rps_envio\" xmlns:tipos=\"http://provedor.teste/tipos\" "},
        {nfsMuniSP_SBC, "http://provedor.teste", "schemas/SP_SBC_schemas_v301", "", 0,
         "xmlns=\"http://provedor.teste/\" xmlns:tipos=\"http://provedor.teste/tipos_v03.xsd\" "},
        {nfsMuniDiadema, "http://provedor.teste", "schema/schemadiadema", "x.xsd", 1,
         "xmlns=\"http://provedor.teste/x.xsd\" xmlns:tipos=\"http://provedor.teste/tipos_v03.xsd\" "},
        {nfsMuniMG_BeloHorizonte, "http://abrasf.teste", "schema/schemaBH", "qualquer", 2,
         "xmlns=\"http://abrasf.teste/nfse.xsd\" xmlns:tipos=\"http://abrasf.teste/nfse.xsd\" " + CDSig},
        {nfsMuniRJ, "http://abrasf.teste/ABRASF/arquivos", "schema/schemaRJ", "nfse.xsd", 3,
         "xmlns=\"http://abrasf.teste/ABRASF/arquivos/nfse.xsd\" "
         "xmlns:tipos=\"http://abrasf.teste/ABRASF/arquivos/nfse.xsd\" " + CDSig},
        {nfsMuniRecife, "http://abrasf.teste/ABRASF/arquivos", "schema/schemaRecife", "nfse.xsd", 3,
         "xmlns=\"http://abrasf.teste/ABRASF/arquivos/nfse.xsd\" "
         "xmlns:tipos=\"http://abrasf.teste/ABRASF/arquivos/nfse.xsd\" " + CDSig},
        {nfsMuniSorocaba, "", "", "x.xsd", 3, ""},
    };
    for (const auto &lCaso : CCasos) {
        // The checks in this loop do not stop it, so the trace is what ties a failure to its
        // municipality, by enum number.
        SCOPED_TRACE(static_cast<int>(lCaso.eMunicipio));
        const std::shared_ptr<INFSTipoMunicipio> loMunicipio = TNFSTipoMunicipioFact::getObjetoPorTipo(lCaso.eMunicipio);
        EXPECT_EQ(loMunicipio->getRaizNameSpace(), lCaso.sRaiz);
        // An empty folder needs its own branch: QDir::filePath of an empty name gives the schemas
        // folder itself, not an empty string.
        EXPECT_EQ(loMunicipio->getRaizSchema(),
                  *lCaso.sPasta ? QDir(CSchemas).filePath(QLatin1String(lCaso.sPasta)) : QString());
        EXPECT_EQ(loMunicipio->getCaminhoNamespace(), QString());
        EXPECT_EQ(loMunicipio->getAtributosNameSpace(TEnvioTeste(lCaso.sCaminho, lCaso.iVersao)), lCaso.sDeclaracoes);
    }
}

// The folders the library ships hold the file each municipality's batch is validated against.
TEST_F(TMunicipio, PastasDistribuidasTemOSchemaDoLote)
{
    // nfsMuniSorocaba cannot simply be added here: its schema root is empty, and a QDir made from
    // an empty path means the working directory, so the file would be looked for there.
    for (const auto &[leMunicipio, lsArquivo] :
         std::map<TNFSMunicipio, QString>{{nfsMuniSantoAndre, "servico_enviar_lote_rps_envio_v03.xsd"},
                                          {nfsMuniSaoCaetano, "servico_enviar_lote_rps_envio_v03.xsd"},
                                          {nfsMuniSP_SBC, "servico_enviar_lote_rps_envio_v03.xsd"},
                                          {nfsMuniDiadema, "servico_enviar_lote_rps_envio_v03.xsd"},
                                          {nfsMuniMG_BeloHorizonte, "nfse.xsd"},
                                          {nfsMuniRJ, "nfse.xsd"}})
        EXPECT_TRUE(QFileInfo::exists(QDir(TNFSTipoMunicipioFact::getObjetoPorTipo(leMunicipio)->getRaizSchema())
                                          .filePath(lsArquivo)))
            << static_cast<int>(leMunicipio);
}

// The setting replaces only the base folder; what each municipality appends to it stays the same.
TEST_F(TMunicipio, PastaDeSchemasDaInstalacao)
{
    // The base ends in "schemas" and the folder of nfsMuniSP_SBC begins with "schemas/", so the
    // word rightly appears twice in the expected path.
    FInstalacao.Define("NFSE/PastaSchemas", "/srv/nfse/schemas");
    EXPECT_EQ(TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSP_SBC)->getRaizSchema(),
              "/srv/nfse/schemas/schemas/SP_SBC_schemas_v301");
    // A municipality without a schema folder stays without one even when the base is set; it must
    // not answer with the bare base.
    EXPECT_EQ(TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSorocaba)->getRaizSchema(), QString());
}

// A missing root is an error naming its setting, never a namespace relative to nothing.
TEST(TNFSTipoMunicipioFact, RaizAusenteNomeiaAChave)
{
    // A plain TEST with its own installation, because the fixture would have set the provider's
    // root as well.
    TInstalacaoTeste lInstalacao;
    lInstalacao.Define("NFSE/Raiz.ABRASF", "http://abrasf.teste");
    // Creating the object stays outside the try: a missing root may only be reported when an
    // address is asked for, not by the factory.
    const std::shared_ptr<INFSTipoMunicipio> loMunicipio = TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniDiadema);
    // Both calls go through the same try, since the declarations need the root as much as the root
    // getter does.
    for (const auto &lfChamada : std::vector<std::function<QString()>>{
             [&] { return loMunicipio->getRaizNameSpace(); },
             [&] { return loMunicipio->getAtributosNameSpace(TEnvioTeste("x.xsd", 3)); }}) {
        try {
            // Reaching the end of this line is the failure. The call runs while the message is
            // still being built, and ADD_FAILURE records only once the message is complete, so an
            // exception leaves nothing recorded.
            ADD_FAILURE() << lfChamada().toStdString();
        } catch (const ENFSEConfiguracao &E) {
            // The message must hold the full key, so that whoever installs the program knows which
            // setting to fill in. An exception of another type is not caught here and fails the
            // test.
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains("NFSE/Raiz.Provedor")) << E.what();
        }
    }
    // The ABRASF cities do not need the provider's root.
    EXPECT_EQ(TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRJ)->getRaizNameSpace(),
              "http://abrasf.teste/ABRASF/arquivos");
}

// Which municipality creates which service: a batch for every city (Recife's and Sorocaba's of
// their own format), the consults everywhere but Belo Horizonte (Recife's and Sorocaba's batch
// consult of their own format), the cancel in Rio de Janeiro only; each call a new one.
TEST_F(TMunicipio, MatrizDeServicos)
{
    // The flag says whether a batch service is expected; an entry with false would expect null and
    // skip the checks that use the object.
    const std::map<TNFSMunicipio, bool> CEnviaLote{
        {nfsMuniSantoAndre, true}, {nfsMuniMG_BeloHorizonte, true}, {nfsMuniRJ, true},     {nfsMuniSorocaba, true},
        {nfsMuniRecife, true},     {nfsMuniSaoCaetano, true},       {nfsMuniSP_SBC, true}, {nfsMuniDiadema, true}};
    for (const auto &[leMunicipio, lbEnvia] : CEnviaLote) {
        SCOPED_TRACE(static_cast<int>(leMunicipio));
        const std::shared_ptr<INFSTipoMunicipio> loMunicipio = TNFSTipoMunicipioFact::getObjetoPorTipo(leMunicipio);
        const std::shared_ptr<INFSServEnviaLoteRPS> loPrimeiro = loMunicipio->createEnvioLoteRPS();
        EXPECT_EQ(loPrimeiro != nullptr, lbEnvia);
        // One flag serves both consults: a municipality has the two or neither.
        const bool lbConsulta = leMunicipio != nfsMuniMG_BeloHorizonte;
        EXPECT_EQ(loMunicipio->createConsultaSituacaoLoteRps() != nullptr, lbConsulta);
        const std::shared_ptr<INFSServConsultaLoteRPS> loConsulta = loMunicipio->createConsultaLoteRps();
        EXPECT_EQ(loConsulta != nullptr, lbConsulta);
        EXPECT_EQ(loMunicipio->createCancelaNFSe() != nullptr, leMunicipio == nfsMuniRJ);
        if (leMunicipio == nfsMuniRecife) {
            // The cast gives null both for another class and for a missing service, so either one
            // fails here without a crash.
            EXPECT_NE(dynamic_cast<TNFSServConsLoteRPS_Recife *>(loConsulta.get()), nullptr);
        }
        if (leMunicipio == nfsMuniSorocaba) {
            EXPECT_NE(dynamic_cast<TNFSServConsLoteRPS_Sorocaba *>(loConsulta.get()), nullptr);
        }
        if (!lbEnvia)
            continue;
        if (leMunicipio == nfsMuniRecife) {
            EXPECT_NE(dynamic_cast<TNFSServEnviaLoteRPSRecife *>(loPrimeiro.get()), nullptr);
        }
        if (leMunicipio == nfsMuniSorocaba) {
            EXPECT_NE(dynamic_cast<TNFSServEnviaLoteRPSSorocaba *>(loPrimeiro.get()), nullptr);
        }
        // The second service is created before the first is changed, so any state the two shared
        // would show in the second one's values below.
        const std::shared_ptr<INFSServEnviaLoteRPS> loSegundo = loMunicipio->createEnvioLoteRPS();
        ASSERT_NE(loSegundo, nullptr);
        // Comparing shared_ptr compares addresses: equal would mean a cached object handed out
        // twice.
        EXPECT_NE(loPrimeiro, loSegundo);
        loPrimeiro->setVersaoXML(2);
        loPrimeiro->setNumeroLote(5);
        loPrimeiro->setCNPJ("11222333000181");
        loPrimeiro->adicionaRPS();
        // The values just set on the first, 2, 5 and the CNPJ, must not appear here; the second
        // still has its initial zeros and empty text.
        EXPECT_EQ(loSegundo->getVersaoXML(), 0);
        EXPECT_EQ(loSegundo->getNumeroLote(), 0);
        EXPECT_EQ(loSegundo->getCNPJ(), QString());
        // Two factory calls give two objects too.
        EXPECT_NE(TNFSTipoMunicipioFact::getObjetoPorTipo(leMunicipio), loMunicipio);
    }
}

} // namespace
