/*
 * Turns a municipality value into an object that knows its namespaces and schema folder and
 * creates its web service objects. The factory looks the value up in two parallel switches, one
 * for settings keys and folders and one for the class to build, then fills in the root and folder
 * before handing the object out. Request builders later ask that object for root element
 * attributes, which the provider and ABRASF families derive from the stored root. A missing root
 * setting is remembered at creation and reported only when the root is read.
 */
#include "nfs_tipo_municipio.h"

#include "nfs_serv_cancelaNFSE.h"
#include "nfs_serv_consultaLoteRPS_proprio.h"
#include "nfs_serv_consultaSitLoteRPS.h"
#include "nfs_serv_enviaLoteRPS_municipios.h"
#include "nfs_serv_enviaLoteRPS_recife.h"
#include "nfs_serv_enviaLoteRPS_sorocaba.h"
#include "nfs_webs_configuracao.h"

#include <QDir>

namespace {

// XML namespaces are compared character by character and never fetched, so this text must stay
// exactly as the XML Signature standard spells it.
const QString CDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// The trailing blank lets declarations be joined by plain concatenation. The value goes in
// unescaped, so it must already be valid attribute text.
QString Declaracao(const QString &psNome, const QString &psValor)
{
    return psNome + QStringLiteral("=\"") + psValor + QStringLiteral("\" ");
}

struct TDadosMunicipio {
    QString sChaveRaiz;  // empty: no root
    // Appended to the configured root only when that setting has a value.
    QString sSufixoRaiz;
    QString sPasta;      // under the schema folder; empty: none
};

// Must cover the same municipalities as Cria, because the factory calls both with the same value.
TDadosMunicipio Dados(TNFSMunicipio ptMunicipio)
{
    const QString CABRASF = QStringLiteral("Raiz.ABRASF");
    const QString CProvedor = QStringLiteral("Raiz.Provedor");
    const QString CArquivos = QStringLiteral("/ABRASF/arquivos");
    switch (ptMunicipio) {
    case nfsMuniSantoAndre:
        return {CProvedor, {}, QStringLiteral("schema/schemaStoAndre")};
    case nfsMuniMG_BeloHorizonte:
        return {CABRASF, {}, QStringLiteral("schema/schemaBH")};
    case nfsMuniRJ:
        return {CABRASF, CArquivos, QStringLiteral("schema/schemaRJ")};
    case nfsMuniSorocaba:
        // All three strings stay empty, so the factory reads no root setting and sets no folder;
        // getRaizNameSpace then returns an empty string instead of raising an error.
        return {};
    case nfsMuniRecife:
        return {CABRASF, CArquivos, QStringLiteral("schema/schemaRecife")};
    case nfsMuniSaoCaetano:
        return {CProvedor, {}, QStringLiteral("schema/schemasaocaetano")};
    case nfsMuniSP_SBC:
        return {CProvedor, {}, QStringLiteral("schemas/SP_SBC_schemas_v301")};
    case nfsMuniDiadema:
        return {CProvedor, {}, QStringLiteral("schema/schemadiadema")};
    }
    // Reached only by a value that matches no case, such as an integer cast to the enumeration.
    throw std::invalid_argument("município de NFS-e desconhecido");
}

// Returns the base class rather than the interface because the factory still has to call its
// private setters, which it reaches as a friend.
std::shared_ptr<TNFSTipoMunicipio> Cria(TNFSMunicipio ptMunicipio)
{
    switch (ptMunicipio) {
    case nfsMuniSantoAndre:
        return std::make_shared<TNFSTipoMuniStoAndre>();
    case nfsMuniMG_BeloHorizonte:
        return std::make_shared<TNFSTipoMuniBH>();
    case nfsMuniRJ:
        return std::make_shared<TNFSTipoMuniRJ>();
    case nfsMuniSorocaba:
        return std::make_shared<TNFSTipoMuniSorocaba>();
    case nfsMuniRecife:
        return std::make_shared<TNFSTipoMuniRecife>();
    case nfsMuniSaoCaetano:
        return std::make_shared<TNFSTipoMuniSaoCaetano>();
    case nfsMuniSP_SBC:
        return std::make_shared<TNFSTipoMuni_SP_SBC>();
    case nfsMuniDiadema:
        return std::make_shared<TNFSTipoMuniDiadema>();
    }
    throw std::invalid_argument("município de NFS-e desconhecido");
}

} // namespace

void TNFSTipoMunicipio::SetAcessoInternet(const QString &psLogin, const QString &psSenha)
{
    FLogin = psLogin;
    FSenha = psSenha;
}

QString TNFSTipoMunicipio::getRaizNameSpace() const
{
    // A remembered key means the root was empty at creation, so the setting is demanded by name
    // here; municipalities without a root have no key and skip this.
    if (!FsChaveRaizAusente.isEmpty())
        return NFSEConfiguracao::Obrigatorio(FsChaveRaizAusente);
    return FsRaizNameSpace;
}

void TNFSTipoMunicipio::setRaizNameSpace(const QString &psValor, const QString &psChave)
{
    FsRaizNameSpace = psValor;
    // Clearing the key when a value arrives keeps an earlier missing state from outliving it.
    FsChaveRaizAusente = psValor.isEmpty() ? psChave : QString();
}

// With root R and path P, version 2 gives xmlns="R/P" and xmlns:tipos="R/tipos"; version 3 gives
// the same xmlns, xmlns:tipos="R/tipos_v03.xsd" and the dsig prefix.
QString TNFSTipoMuniProvedor::getAtributosNameSpace(const INFSTipoServico_Envio &poEnvio) const
{
    const QString lsRaiz = getRaizNameSpace();
    const int liVersao = poEnvio.getVersao();
    // Any version other than 2 takes the version 3 types, while the signature prefix below is tied
    // to exactly 3.
    QString lsAtributos = Declaracao(QStringLiteral("xmlns"), lsRaiz + QLatin1Char('/') + poEnvio.getCaminhoNameSpace())
                          + Declaracao(QStringLiteral("xmlns:tipos"),
                                       lsRaiz + (liVersao == 2 ? QStringLiteral("/tipos") : QStringLiteral("/tipos_v03.xsd")));
    if (liVersao == 3)
        lsAtributos += Declaracao(QStringLiteral("xmlns:dsig"), CDSig);
    return lsAtributos;
}

// The request is ignored, so its version and path change nothing. Unprefixed and "tipos:" element
// names end up in the same namespace, as both are bound to one address.
QString TNFSTipoMuniABRASF::getAtributosNameSpace(const INFSTipoServico_Envio &) const
{
    const QString lsNfse = getRaizNameSpace() + QStringLiteral("/nfse.xsd");
    return Declaracao(QStringLiteral("xmlns"), lsNfse) + Declaracao(QStringLiteral("xmlns:tipos"), lsNfse)
           + Declaracao(QStringLiteral("xmlns:dsig"), CDSig);
}

// Like the other creators here, this builds a new object on each call and keeps no reference to
// it, so the caller shares no state with earlier requests through this class.
std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuniStoAndre::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPSStoAndre>();
}

// The only creator this municipality overrides; its queries and cancellation fall back to the base
// class and return null.
std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuniBH::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPSBeloHorizonte>();
}

std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuniRJ::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPSRioJaneiro>();
}

std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuniSorocaba::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPSSorocaba>();
}

std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuniRecife::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPSRecife>();
}

std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuniSaoCaetano::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPSSaoCaetano>();
}

std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuni_SP_SBC::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPS_SP_SBC>();
}

std::shared_ptr<INFSServEnviaLoteRPS> TNFSTipoMuniDiadema::createEnvioLoteRPS()
{
    return std::make_shared<TNFSServEnviaLoteRPSDiadema>();
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TNFSTipoMuniStoAndre::createConsultaSituacaoLoteRps()
{
    return std::make_shared<TNFSServConsSitLoteRPS_StoAndre>();
}

std::shared_ptr<INFSServConsultaLoteRPS> TNFSTipoMuniStoAndre::createConsultaLoteRps()
{
    return std::make_shared<TNFSServConsLoteRPS_StoAndre>();
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TNFSTipoMuniRJ::createConsultaSituacaoLoteRps()
{
    return std::make_shared<TNFSServConsSitLoteRPS_RJ>();
}

std::shared_ptr<INFSServConsultaLoteRPS> TNFSTipoMuniRJ::createConsultaLoteRps()
{
    return std::make_shared<TNFSServConsLoteRPS_RJ>();
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TNFSTipoMuniSorocaba::createConsultaSituacaoLoteRps()
{
    return std::make_shared<TNFSServConsSitLoteRPS_Sorocaba>();
}

std::shared_ptr<INFSServConsultaLoteRPS> TNFSTipoMuniSorocaba::createConsultaLoteRps()
{
    return std::make_shared<TNFSServConsLoteRPS_Sorocaba>();
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TNFSTipoMuniRecife::createConsultaSituacaoLoteRps()
{
    return std::make_shared<TNFSServConsSitLoteRPS_Recife>();
}

std::shared_ptr<INFSServConsultaLoteRPS> TNFSTipoMuniRecife::createConsultaLoteRps()
{
    return std::make_shared<TNFSServConsLoteRPS_Recife>();
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TNFSTipoMuniSaoCaetano::createConsultaSituacaoLoteRps()
{
    return std::make_shared<TNFSServConsSitLoteRPS_SaoCaetano>();
}

std::shared_ptr<INFSServConsultaLoteRPS> TNFSTipoMuniSaoCaetano::createConsultaLoteRps()
{
    return std::make_shared<TNFSServConsLoteRPS_SaoCaetano>();
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TNFSTipoMuni_SP_SBC::createConsultaSituacaoLoteRps()
{
    return std::make_shared<TNFSServConsSitLoteRPS_SP_SBC>();
}

std::shared_ptr<INFSServConsultaLoteRPS> TNFSTipoMuni_SP_SBC::createConsultaLoteRps()
{
    return std::make_shared<TNFSServConsLoteRPS_SP_SBC>();
}

std::shared_ptr<INFSServConsultaSituacaoLoteRPS> TNFSTipoMuniDiadema::createConsultaSituacaoLoteRps()
{
    return std::make_shared<TNFSServConsSitLoteRPS_Diadema>();
}

std::shared_ptr<INFSServConsultaLoteRPS> TNFSTipoMuniDiadema::createConsultaLoteRps()
{
    return std::make_shared<TNFSServConsLoteRPS_Diadema>();
}

// Rio de Janeiro alone overrides cancellation; for the other municipalities the base class returns
// null, which callers have to test for.
std::shared_ptr<INFSServCancelaNFSe> TNFSTipoMuniRJ::createCancelaNFSe()
{
    return std::make_shared<TNFSServCancelaNFSE_RJ>();
}

QString TNFSTipoMunicipioFact::PastaSchemas()
{
    const QString lsPasta = NFSEConfiguracao::Valor(QStringLiteral("PastaSchemas"));
    // The fallback is a string literal fixed at compile time by the macro, used when the setting
    // is empty.
    return lsPasta.isEmpty() ? QStringLiteral(GXR_NFSE_SCHEMAS) : lsPasta;
}

std::shared_ptr<INFSTipoMunicipio> TNFSTipoMunicipioFact::getObjetoPorTipo(TNFSMunicipio ptMunicipio)
{
    // An unknown value throws here, before any object is built or setting read.
    const TDadosMunicipio lDados = Dados(ptMunicipio);
    std::shared_ptr<TNFSTipoMunicipio> loMunicipio = Cria(ptMunicipio);
    if (!lDados.sChaveRaiz.isEmpty()) {
        const QString lsRaiz = NFSEConfiguracao::Valor(lDados.sChaveRaiz);
        // The suffix is left off an empty root, since "/ABRASF/arquivos" alone would pass for a
        // configured value and hide the missing setting. With a root of R, Rio de Janeiro and
        // Recife get R/ABRASF/arquivos, while Belo Horizonte gets plain R.
        loMunicipio->setRaizNameSpace(lsRaiz.isEmpty() ? QString() : lsRaiz + lDados.sSufixoRaiz, lDados.sChaveRaiz);
    }
    // The path is only composed, not checked for existence; without a folder name the schema root
    // stays empty.
    if (!lDados.sPasta.isEmpty())
        loMunicipio->setRaizSchema(QDir(PastaSchemas()).filePath(lDados.sPasta));
    return loMunicipio;
}
