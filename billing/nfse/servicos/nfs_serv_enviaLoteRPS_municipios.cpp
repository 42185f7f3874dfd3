/*
 * Writes and sends the batch of RPS for six municipalities through one request class steered by
 * constant layouts. The four bProvedor cities derive prefix, wrapper, schema path and signing from
 * the version, so SetVersao matters for them; Belo Horizonte and Rio de Janeiro take fixed values
 * from their layouts. GerarCorpo calls Corpo to check and write the batch, and rewords failures in
 * the style the layout selects. EnviarXML then hands the finished text to the city's web service.
 */
#include "nfs_serv_enviaLoteRPS_municipios.h"

#include "nfs_assinatura.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs_ginfes_impl.h"
#include "nfs_webs_municipios.h"
#include "nfs_webs_stoandre_impl.h"

namespace {

const QString CNomeServico = QStringLiteral("EnviarLoteRpsEnvio");
// These strings stand above the layouts because the layouts copy them while being initialised, and
// initialisation within a file follows the order of definition.
const QString CTipos = QStringLiteral("tipos:");
const QString CCRLF = QStringLiteral("\r\n");

// Each instantiation is an ordinary function, so its address fits the layout's function pointer.
template <class TWebService>
std::unique_ptr<TNFSEWebService> Cria()
{
    return std::make_unique<TWebService>();
}

// Path, batch prefix and opening tag stay empty because SetVersao and Corpo work them out from the
// version when bProvedor is true.
TNFSLayoutLote Provedor(const char *psClasse, TNFSMunicipio peMunicipio, std::unique_ptr<TNFSEWebService> (*pfWebService)())
{
    return {QString::fromLatin1(psClasse), peMunicipio, true, {}, CTipos, {}, {}, {}, false,
            TNFSLayoutLote::ProblemaLote, pfWebService};
}

const TNFSLayoutLote CStoAndre =
    Provedor("TNFSServEnviaLoteRPSStoAndre_Envio", nfsMuniSantoAndre, Cria<TNFSEWebService_GinfesStoAndre>);
const TNFSLayoutLote CSaoCaetano =
    Provedor("TNFSServEnviaLoteRPSSaoCaetano_Envio", nfsMuniSaoCaetano, Cria<TNFSEWebService_GinfesSaoCaetano>);
const TNFSLayoutLote C_SP_SBC =
    Provedor("TNFSServEnviaLoteRPS_SP_SBC_Envio", nfsMuniSP_SBC, Cria<TNFSEWebService_Ginfes_SP_SBC>);
const TNFSLayoutLote CDiadema =
    Provedor("TNFSServEnviaLoteRPSDiadema_Envio", nfsMuniDiadema, Cria<TNFSEWebService_GinfesDiadema>);
// The Id "lote" in the opening tag and the reference "#lote" belong together; change one and the
// other must follow. This is also the only layout that puts a signature template in every RPS.
const TNFSLayoutLote CBeloHorizonte{QStringLiteral("TNFSServEnviaLoteRPSBeloHorizonte_Envio"),
                                    nfsMuniMG_BeloHorizonte,
                                    false,
                                    QStringLiteral("nfse.xsd"),
                                    {},
                                    {},
                                    QStringLiteral("<LoteRps Id=\"lote\" versao=\"1.00\"> "),
                                    QStringLiteral("#lote"),
                                    true,
                                    TNFSLayoutLote::ClasseCampo,
                                    Cria<TNFSEWebService_BeloHorizonte>};
// Here the batch has an Id but the layout gives no reference to it, and the RPS carry no signature
// template of their own.
const TNFSLayoutLote CRioJaneiro{QStringLiteral("TNFSServEnviaLoteRPSRioJaneiro_Envio"),
                                 nfsMuniRJ,
                                 false,
                                 QStringLiteral("nfse.xsd"),
                                 CTipos,
                                 CTipos,
                                 QStringLiteral("<LoteRps Id=\"L1\"> "),
                                 {},
                                 false,
                                 TNFSLayoutLote::ClasseCampo,
                                 Cria<TNFSEWebService_RioJaneiro>};

} // namespace

TNFSServEnviaLoteRPS_ABRASF_Envio::TNFSServEnviaLoteRPS_ABRASF_Envio(const TNFSLayoutLote &pLayout)
    : TNFSServEnviaLoteRPS_Envio(TNFSTipoMunicipioFact::getObjetoPorTipo(pLayout.eMunicipio)), FLayout(pLayout)
{
    FsNomeServico = CNomeServico;
    FsCaminhoNameSpace = pLayout.sCaminho;
    // The bProvedor cities start unsigned and with an empty path; SetVersao supplies both.
    FbDeveAssinar = !pLayout.bProvedor;
    FsTipos = pLayout.sTipos;
}

void TNFSServEnviaLoteRPS_ABRASF_Envio::SetVersao(int piValor)
{
    TNFSServEnviaLoteRPS_Envio::SetVersao(piValor);
    if (!FLayout.bProvedor)
        return;
    // Version 2 gets the older path and no signature, version 3 the v03 schema and a signature.
    // Another value, such as 1, gets the v03 path unsigned. The assignments follow the base call,
    // so they have the last word.
    FsCaminhoNameSpace = piValor == 2 ? QStringLiteral("servico_enviar_lote_rps_envio")
                                      : QStringLiteral("servico_enviar_lote_rps_envio_v03.xsd");
    FbDeveAssinar = piValor == 3;
}

// Builds the batch text and reports its progress through piRps, which still holds the current RPS
// number if an exception leaves the method.
QString TNFSServEnviaLoteRPS_ABRASF_Envio::Corpo(int &piRps) const
{
    VerificaObrigatorios();
    // In version 2 the bProvedor cities write the header fields and the list without a LoteRps
    // wrapper or prefix; otherwise they use "<LoteRps> " and "tipos:".
    const bool lbSemLote = FLayout.bProvedor && Versao() == 2;
    const QString lsPrefixo = FLayout.bProvedor ? (lbSemLote ? QString() : CTipos) : FLayout.sPrefixoLote;
    const QString lsAbertura =
        FLayout.bProvedor ? (lbSemLote ? QString() : QStringLiteral("<LoteRps> ")) : FLayout.sAbertura;

    // QuantidadeRps is taken from the list itself, so it cannot disagree with the RPS written
    // below: three RPS give 3.
    QString lsCorpo = lsAbertura + TNFSCComplexo::Elemento(lsPrefixo, QStringLiteral("NumeroLote"), NumeroLote())
                      + TNFSCComplexo::Elemento(lsPrefixo, QStringLiteral("Cnpj"), CNPJ())
                      + TNFSCComplexo::Elemento(lsPrefixo, QStringLiteral("InscricaoMunicipal"), InscricaoMunicipal())
                      + TNFSCComplexo::Elemento(lsPrefixo, QStringLiteral("QuantidadeRps"),
                                                QString::number(ListaRPS().size()));
    QString lsLista;
    for (const std::unique_ptr<TNFSCRPS> &loRPS : ListaRPS()) {
        // Set before AsXML, so that a failure inside it is reported with the right number.
        piRps = loRPS->getNumeroRps();
        QString lsRps = loRPS->AsXML(FsTipos);
        // The template goes inside the Rps element, after its content, and refers to that RPS by
        // number: RPS 15 gives "#R15".
        if (FLayout.bAssinaRps)
            lsRps += TNFSAssinatura::getXMLEmBrancoSemPrefixo(QStringLiteral("#R%1").arg(piRps));
        lsLista += TNFSCComplexo::Elemento(lsPrefixo, QStringLiteral("Rps"), lsRps);
    }
    lsCorpo += TNFSCComplexo::Elemento(lsPrefixo, QStringLiteral("ListaRps"), lsLista);
    // The closing tag depends on the same text as the opening one, which keeps the two balanced in
    // the unwrapped version 2 form.
    if (!lsAbertura.isEmpty())
        lsCorpo += QStringLiteral("</LoteRps>");
    return lsCorpo;
}

void TNFSServEnviaLoteRPS_ABRASF_Envio::GerarCorpo(QString &psId, QString &psCorpo)
{
    psId = FLayout.sIdLote;
    psCorpo.clear();
    // The value -1 means no RPS was reached: a missing batch CNPJ is reported with "RPS -1", a
    // failure while writing RPS 7 with "RPS 7".
    int liRps = -1;
    try {
        psCorpo = Corpo(liRps);
    } catch (const std::exception &E) {
        const QString lsMensagem = QString::fromUtf8(E.what());
        // This style turns every std::exception into TNFSExceptionCampoObrigatorio, so callers
        // cannot tell a missing field from another failure by type.
        if (FLayout.eMensagem == TNFSLayoutLote::ProblemaLote)
            throw TNFSExceptionCampoObrigatorio(
                QStringLiteral("Problema com o lote %1, RPS %2").arg(NumeroLote().GetValor()).arg(liRps) + CCRLF
                + FLayout.sClasse + CCRLF + lsMensagem);
        // In the other style just missing fields are reworded, with the class name in front. The
        // bare throw passes the rest on with their original type.
        if (!dynamic_cast<const TNFSExceptionCampoObrigatorio *>(&E))
            throw;
        throw TNFSExceptionCampoObrigatorio(FLayout.sClasse + QLatin1Char(':') + lsMensagem);
    }
}

QString TNFSServEnviaLoteRPS_ABRASF_Envio::EnviarXML()
{
    // A fresh web-service object serves this one call and is released on return.
    const std::unique_ptr<TNFSEWebService> loWebService = FLayout.fWebService();
    return loWebService->enviarLoteRps(FsXML);
}

// The constructors from here on add no logic: a request binds its layout, and a service joins that
// request to its municipality.
TNFSServEnviaLoteRPSStoAndre_Envio::TNFSServEnviaLoteRPSStoAndre_Envio() : TNFSServEnviaLoteRPS_ABRASF_Envio(CStoAndre) {}
TNFSServEnviaLoteRPSBeloHorizonte_Envio::TNFSServEnviaLoteRPSBeloHorizonte_Envio()
    : TNFSServEnviaLoteRPS_ABRASF_Envio(CBeloHorizonte)
{
}
TNFSServEnviaLoteRPSRioJaneiro_Envio::TNFSServEnviaLoteRPSRioJaneiro_Envio() : TNFSServEnviaLoteRPS_ABRASF_Envio(CRioJaneiro) {}
TNFSServEnviaLoteRPSSaoCaetano_Envio::TNFSServEnviaLoteRPSSaoCaetano_Envio() : TNFSServEnviaLoteRPS_ABRASF_Envio(CSaoCaetano) {}
TNFSServEnviaLoteRPS_SP_SBC_Envio::TNFSServEnviaLoteRPS_SP_SBC_Envio() : TNFSServEnviaLoteRPS_ABRASF_Envio(C_SP_SBC) {}
TNFSServEnviaLoteRPSDiadema_Envio::TNFSServEnviaLoteRPSDiadema_Envio() : TNFSServEnviaLoteRPS_ABRASF_Envio(CDiadema) {}

// No reader is passed, so the receipt is read by the standard TNFSServEnviaLoteRPS_Retorno, as in
// the other five services below.
TNFSServEnviaLoteRPSStoAndre::TNFSServEnviaLoteRPSStoAndre()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPSStoAndre_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSantoAndre))
{
}
TNFSServEnviaLoteRPSBeloHorizonte::TNFSServEnviaLoteRPSBeloHorizonte()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPSBeloHorizonte_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniMG_BeloHorizonte))
{
}
TNFSServEnviaLoteRPSRioJaneiro::TNFSServEnviaLoteRPSRioJaneiro()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPSRioJaneiro_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRJ))
{
}
TNFSServEnviaLoteRPSSaoCaetano::TNFSServEnviaLoteRPSSaoCaetano()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPSSaoCaetano_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSaoCaetano))
{
}
TNFSServEnviaLoteRPS_SP_SBC::TNFSServEnviaLoteRPS_SP_SBC()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPS_SP_SBC_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSP_SBC))
{
}
TNFSServEnviaLoteRPSDiadema::TNFSServEnviaLoteRPSDiadema()
    : TNFSServEnviaLoteRPS(std::make_unique<TNFSServEnviaLoteRPSDiadema_Envio>(),
                           TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniDiadema))
{
}
