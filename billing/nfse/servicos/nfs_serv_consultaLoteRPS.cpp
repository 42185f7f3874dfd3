/*
 * Asks a municipality for the NFS-e issued from a batch of RPS and reads them into a list. Each
 * municipality is a pair of small classes: a request bound to a layout constant, and a service
 * joining that request to the municipality's object. Building the request is left to the consult
 * base class; here only the root element, the schema and the operation called are chosen.
 * LerRetorno fills the list, which callers then walk with getNfseCount and getNfse.
 */
#include "nfs_serv_consultaLoteRPS.h"

#include "kvXMLSeguro.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs.h"

#include <libxml/tree.h>

#include <stdexcept>

namespace {

// Fills what varies between the municipalities; the fourth field is true for all of them here.
TNFSLayoutConsulta Layout(const char *psClasse, TNFSMunicipio peMunicipio, bool pbAssina,
                          std::unique_ptr<TNFSEWebService> (*pfWebService)())
{
    return {QString::fromLatin1(psClasse), peMunicipio, pbAssina, true, pfWebService};
}

const TNFSLayoutConsulta CStoAndre =
    Layout("TNFSServConsLoteRPS_StoAndre_Envio", nfsMuniSantoAndre, true, NFSWebServices::StoAndre);
const TNFSLayoutConsulta CDiadema = Layout("TNFSServConsLoteRPS_Diadema_Envio", nfsMuniDiadema, true, NFSWebServices::Diadema);
const TNFSLayoutConsulta CSaoCaetano =
    Layout("TNFSServConsLoteRPS_SaoCaetano_Envio", nfsMuniSaoCaetano, true, NFSWebServices::SaoCaetano);
const TNFSLayoutConsulta C_SP_SBC = Layout("TNFSServConsLoteRPS_SP_SBC_Envio", nfsMuniSP_SBC, true, NFSWebServices::SP_SBC);
// The only layout here that does not sign its request.
const TNFSLayoutConsulta CRJ = Layout("TNFSServConsLoteRPS_RJ_Envio", nfsMuniRJ, false, NFSWebServices::RioJaneiro);

} // namespace

TNFSServConsLoteRPS_Envio::TNFSServConsLoteRPS_Envio(const TNFSLayoutConsulta &pLayout)
    : TNFSServConsultaRPS_Envio(pLayout, QStringLiteral("ConsultarLoteRpsEnvio"),
                                QStringLiteral("servico_consultar_lote_rps_envio_v03.xsd"))
{
}

QString TNFSServConsLoteRPS_Envio::EnviarXML()
{
    // The web service object lives only for this call; the reply is returned by value and outlasts
    // it.
    return CriaWebService()->consultarLoteRps(FsXML);
}

// Indexes run from 0: with 3 NFS-e, 0 to 2 are valid, and 3 throws with "(3 de 3)" in its text. An
// empty list refuses every index.
INFSCNfe &TNFSServConsLoteRPS_Retorno::getNfse(int piIndex) const
{
    if (piIndex < 0 || piIndex >= getNfseCount())
        throw std::out_of_range(QStringLiteral("índice de NFS-e fora da lista (%1 de %2)")
                                    .arg(piIndex)
                                    .arg(getNfseCount())
                                    .toStdString());
    return *FListaNfse[static_cast<size_t>(piIndex)];
}

TNFSCCompNfse &TNFSServConsLoteRPS_Retorno::NovaNfse()
{
    // Each NFS-e has its own allocation, so references already handed out stay valid when the
    // vector grows.
    FListaNfse.push_back(std::make_unique<TNFSCCompNfse>(3));
    return *FListaNfse.back();
}

void TNFSServConsLoteRPS_Retorno::LerRetorno(_xmlDoc *poDoc)
{
    const _xmlNode *loLista = kvXML::Filho(xmlDocGetRootElement(poDoc), QStringLiteral("ListaNfse"));
    if (!loLista)
        return;
    // Only the start is chosen by name; ProximoElemento then steps through the siblings whatever
    // they are called. With the elements X, CompNfse, Y, the list gets two entries: X is skipped
    // and Y is read as an NFS-e. Index 0 is the first CompNfse, and document order is kept.
    for (const _xmlNode *loNo = kvXML::Filho(loLista, QStringLiteral("CompNfse")); loNo; loNo = kvXML::ProximoElemento(loNo))
        NovaNfse().SetValorPorXMLNode(loNo);
}

// Without poRetorno the standard reader is used; a municipality with a reply format of its own
// passes a derived reader. FpRetorno is taken from Retorno() because poRetorno has been moved from
// by then, and the cast holds for both cases since the parameter's type admits nothing else.
TNFSServConsLoteRPS::TNFSServConsLoteRPS(std::unique_ptr<TNFSServConsLoteRPS_Envio> poEnvio,
                                         std::shared_ptr<INFSTipoMunicipio> poMunicipio,
                                         std::unique_ptr<TNFSServConsLoteRPS_Retorno> poRetorno)
    : TNFSServConsultaRPS(std::move(poEnvio), poRetorno ? std::move(poRetorno) : std::make_unique<TNFSServConsLoteRPS_Retorno>(),
                          std::move(poMunicipio)),
      FpRetorno(static_cast<TNFSServConsLoteRPS_Retorno *>(&Retorno()))
{
}

// Each request class only ties its name to its layout; the class name inside the layout is a plain
// text and has to be kept equal by hand when a class is renamed.
TNFSServConsLoteRPS_StoAndre_Envio::TNFSServConsLoteRPS_StoAndre_Envio() : TNFSServConsLoteRPS_Envio(CStoAndre) {}
TNFSServConsLoteRPS_Diadema_Envio::TNFSServConsLoteRPS_Diadema_Envio() : TNFSServConsLoteRPS_Envio(CDiadema) {}
TNFSServConsLoteRPS_SaoCaetano_Envio::TNFSServConsLoteRPS_SaoCaetano_Envio() : TNFSServConsLoteRPS_Envio(CSaoCaetano) {}
TNFSServConsLoteRPS_SP_SBC_Envio::TNFSServConsLoteRPS_SP_SBC_Envio() : TNFSServConsLoteRPS_Envio(C_SP_SBC) {}
TNFSServConsLoteRPS_RJ_Envio::TNFSServConsLoteRPS_RJ_Envio() : TNFSServConsLoteRPS_Envio(CRJ) {}

// The municipality is stated twice, in the request's layout and in the object passed here. The two
// must agree, in this constructor and in those below.
TNFSServConsLoteRPS_StoAndre::TNFSServConsLoteRPS_StoAndre()
    : TNFSServConsLoteRPS(std::make_unique<TNFSServConsLoteRPS_StoAndre_Envio>(),
                          TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSantoAndre))
{
}
TNFSServConsLoteRPS_Diadema::TNFSServConsLoteRPS_Diadema()
    : TNFSServConsLoteRPS(std::make_unique<TNFSServConsLoteRPS_Diadema_Envio>(), TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniDiadema))
{
}
TNFSServConsLoteRPS_SaoCaetano::TNFSServConsLoteRPS_SaoCaetano()
    : TNFSServConsLoteRPS(std::make_unique<TNFSServConsLoteRPS_SaoCaetano_Envio>(),
                          TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSaoCaetano))
{
}
TNFSServConsLoteRPS_SP_SBC::TNFSServConsLoteRPS_SP_SBC()
    : TNFSServConsLoteRPS(std::make_unique<TNFSServConsLoteRPS_SP_SBC_Envio>(), TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSP_SBC))
{
}
TNFSServConsLoteRPS_RJ::TNFSServConsLoteRPS_RJ()
    : TNFSServConsLoteRPS(std::make_unique<TNFSServConsLoteRPS_RJ_Envio>(), TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRJ))
{
}
