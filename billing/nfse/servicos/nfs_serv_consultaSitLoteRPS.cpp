/*
 * Asks a municipality how far the processing of a batch has got, and reads back the batch number
 * and situation code. The request inherits its body from the shared consult class and adds the
 * service name, the schema and the web-service call; the layouts below hold what differs per city.
 * The reply reader accepts the code only if it fits a quint8. Recife and Sorocaba have no such
 * document, so their service classes answer with a fixed situation instead.
 */
#include "nfs_serv_consultaSitLoteRPS.h"

#include "kvXMLSeguro.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs.h"

#include <libxml/tree.h>

namespace {

// Both flags are plain bools, so their order matters: signing first, then whether a document
// exists.
TNFSLayoutConsulta Layout(const char *psClasse, TNFSMunicipio peMunicipio, bool pbAssina, bool pbDocumento,
                          std::unique_ptr<TNFSEWebService> (*pfWebService)())
{
    return {QString::fromLatin1(psClasse), peMunicipio, pbAssina, pbDocumento, pfWebService};
}

const TNFSLayoutConsulta CStoAndre =
    Layout("TNFSServConsSitLoteRPS_StoAndre_Envio", nfsMuniSantoAndre, true, true, NFSWebServices::StoAndre);
const TNFSLayoutConsulta CDiadema =
    Layout("TNFSServConsSitLoteRPS_Diadema_Envio", nfsMuniDiadema, true, true, NFSWebServices::Diadema);
const TNFSLayoutConsulta CSaoCaetano =
    Layout("TNFSServConsSitLoteRPS_SaoCaetano_Envio", nfsMuniSaoCaetano, true, true, NFSWebServices::SaoCaetano);
const TNFSLayoutConsulta C_SP_SBC =
    Layout("TNFSServConsSitLoteRPS_SP_SBC_Envio", nfsMuniSP_SBC, true, true, NFSWebServices::SP_SBC);
// Rio de Janeiro is the one city here whose document goes unsigned.
const TNFSLayoutConsulta CRJ = Layout("TNFSServConsSitLoteRPS_RJ_Envio", nfsMuniRJ, false, true, NFSWebServices::RioJaneiro);
// With the document flag false, GerarXML returns an empty string before the signing flag is
// considered. The same applies to Sorocaba.
const TNFSLayoutConsulta CRecife =
    Layout("TNFSServConsSitLoteRPS_Recife_Envio", nfsMuniRecife, true, false, NFSWebServices::Recife);
const TNFSLayoutConsulta CSorocaba =
    Layout("TNFSServConsSitLoteRPS_Sorocaba_Envio", nfsMuniSorocaba, true, false, NFSWebServices::Sorocaba);

} // namespace

// Service name and schema are the same for every layout; a city's differences come solely from
// pLayout.
TNFSServConsSitLoteRPS_Envio::TNFSServConsSitLoteRPS_Envio(const TNFSLayoutConsulta &pLayout)
    : TNFSServConsultaRPS_Envio(pLayout, QStringLiteral("ConsultarSituacaoLoteRpsEnvio"),
                                QStringLiteral("servico_consultar_situacao_lote_rps_envio_v03.xsd"))
{
}

QString TNFSServConsSitLoteRPS_Envio::EnviarXML()
{
    // The web-service object is a temporary that lives until the end of this statement, so it is
    // still there while the call runs and is released afterwards.
    return CriaWebService()->consultarSituacaoLoteRps(FsXML);
}

void TNFSServConsSitLoteRPS_Retorno::LerRetorno(_xmlDoc *poDoc)
{
    const _xmlNode *loRaiz = xmlDocGetRootElement(poDoc);
    FNumeroLote.SetValorPorXMLNodePai(loRaiz, QStringLiteral("NumeroLote"));
    const _xmlNode *loSituacao = kvXML::Filho(loRaiz, QStringLiteral("Situacao"));
    // A missing Situacao becomes an empty text, which fails the conversion below and so gives the
    // same error as a malformed one. Trimming lets " 4 " be read as 4.
    const QString lsSituacao = loSituacao ? kvXML::Texto(loSituacao).trimmed() : QString();
    bool lbOk = false;
    const uint liSituacao = lsSituacao.toUInt(&lbOk);
    // The range is tested before narrowing to eight bits. Otherwise 260 would wrap to 4 and pass
    // for a real situation. A text such as "-1" already fails in toUInt. On an error FSituacao
    // keeps its previous value, though the batch number has been set.
    if (!lbOk || liSituacao > 255)
        throw std::runtime_error(QStringLiteral("a situação do lote não é um número: \"%1\"").arg(lsSituacao).toStdString());
    FSituacao = static_cast<quint8>(liSituacao);
}

// A null poRetorno selects the standard reader. The base takes ownership of both parts, so
// FpRetorno is fetched back through Retorno() and owns nothing; the parameter is already moved
// from by then. The static_cast holds because the parameter type admits only this reader or one
// derived from it.
TNFSServConsSitLoteRPS::TNFSServConsSitLoteRPS(std::unique_ptr<TNFSServConsSitLoteRPS_Envio> poEnvio,
                                               std::shared_ptr<INFSTipoMunicipio> poMunicipio,
                                               std::unique_ptr<TNFSServConsSitLoteRPS_Retorno> poRetorno)
    : TNFSServConsultaRPS(std::move(poEnvio), poRetorno ? std::move(poRetorno) : std::make_unique<TNFSServConsSitLoteRPS_Retorno>(),
                          std::move(poMunicipio)),
      FpRetorno(static_cast<TNFSServConsSitLoteRPS_Retorno *>(&Retorno()))
{
}

// Each request constructor just binds its city's layout; behaviour stays in the shared base.
TNFSServConsSitLoteRPS_StoAndre_Envio::TNFSServConsSitLoteRPS_StoAndre_Envio() : TNFSServConsSitLoteRPS_Envio(CStoAndre) {}
TNFSServConsSitLoteRPS_Diadema_Envio::TNFSServConsSitLoteRPS_Diadema_Envio() : TNFSServConsSitLoteRPS_Envio(CDiadema) {}
TNFSServConsSitLoteRPS_SaoCaetano_Envio::TNFSServConsSitLoteRPS_SaoCaetano_Envio() : TNFSServConsSitLoteRPS_Envio(CSaoCaetano) {}
TNFSServConsSitLoteRPS_SP_SBC_Envio::TNFSServConsSitLoteRPS_SP_SBC_Envio() : TNFSServConsSitLoteRPS_Envio(C_SP_SBC) {}
TNFSServConsSitLoteRPS_RJ_Envio::TNFSServConsSitLoteRPS_RJ_Envio() : TNFSServConsSitLoteRPS_Envio(CRJ) {}
TNFSServConsSitLoteRPS_Recife_Envio::TNFSServConsSitLoteRPS_Recife_Envio() : TNFSServConsSitLoteRPS_Envio(CRecife) {}
TNFSServConsSitLoteRPS_Sorocaba_Envio::TNFSServConsSitLoteRPS_Sorocaba_Envio() : TNFSServConsSitLoteRPS_Envio(CSorocaba) {}

// The omitted third argument selects the standard reader. The municipality given here must match
// the one in the request's layout.
TNFSServConsSitLoteRPS_StoAndre::TNFSServConsSitLoteRPS_StoAndre()
    : TNFSServConsSitLoteRPS(std::make_unique<TNFSServConsSitLoteRPS_StoAndre_Envio>(),
                             TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSantoAndre))
{
}
TNFSServConsSitLoteRPS_Diadema::TNFSServConsSitLoteRPS_Diadema()
    : TNFSServConsSitLoteRPS(std::make_unique<TNFSServConsSitLoteRPS_Diadema_Envio>(),
                             TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniDiadema))
{
}
TNFSServConsSitLoteRPS_SaoCaetano::TNFSServConsSitLoteRPS_SaoCaetano()
    : TNFSServConsSitLoteRPS(std::make_unique<TNFSServConsSitLoteRPS_SaoCaetano_Envio>(),
                             TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSaoCaetano))
{
}
TNFSServConsSitLoteRPS_SP_SBC::TNFSServConsSitLoteRPS_SP_SBC()
    : TNFSServConsSitLoteRPS(std::make_unique<TNFSServConsSitLoteRPS_SP_SBC_Envio>(),
                             TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSP_SBC))
{
}
TNFSServConsSitLoteRPS_RJ::TNFSServConsSitLoteRPS_RJ()
    : TNFSServConsSitLoteRPS(std::make_unique<TNFSServConsSitLoteRPS_RJ_Envio>(), TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRJ))
{
}
// Recife passes its own reader, whose LerRetorno does nothing, so a missing Situacao cannot raise
// an error.
TNFSServConsSitLoteRPS_Recife::TNFSServConsSitLoteRPS_Recife()
    : TNFSServConsSitLoteRPS(std::make_unique<TNFSServConsSitLoteRPS_Recife_Envio>(),
                             TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRecife),
                             std::make_unique<TNFSServConsSitLoteRPS_Recife_Retorno>())
{
}
// Sorocaba keeps the standard reader, but its getSituacaoLote override answers 4 without
// consulting it.
TNFSServConsSitLoteRPS_Sorocaba::TNFSServConsSitLoteRPS_Sorocaba()
    : TNFSServConsSitLoteRPS(std::make_unique<TNFSServConsSitLoteRPS_Sorocaba_Envio>(),
                             TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniSorocaba))
{
}
