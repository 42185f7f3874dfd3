/*
 * Builds, sends and reads the cancellation of one NFS-e. The setters of TNFSServCancelaNFSE write
 * into the request's order, GerarCorpo turns that order into XML, EnviarXML passes the finished
 * document to the municipality's web service, and LerRetorno fills the reply that the getters
 * read. The municipality's differences come from a layout constant.
 */
#include "nfs_serv_cancelaNFSE.h"

#include "kvXMLSeguro.h"
#include "nfs_tipo_municipio.h"
#include "nfs_webs.h"

#include <libxml/tree.h>

namespace {

const TNFSLayoutConsulta CRJ{QStringLiteral("TNFSServCancelaNFSE_RJ_Envio"), nfsMuniRJ, false, true,
                             NFSWebServices::RioJaneiro};

} // namespace

// The layout is kept by reference, so it must outlive the request; CRJ does, being a namespace
// constant. Versao() can be called for FoPedido because the base is already constructed by then.
TNFSServCancelaNFSE_Envio::TNFSServCancelaNFSE_Envio(const TNFSLayoutConsulta &pLayout)
    : TNFSTipoServico_Envio(TNFSTipoMunicipioFact::getObjetoPorTipo(pLayout.eMunicipio)), FLayout(pLayout),
      FoPedido(Versao())
{
    FsNomeServico = QStringLiteral("CancelarNfseEnvio");
    FsCaminhoNameSpace = QStringLiteral("servico_cancelar_nfse_envio_v03.xsd");
    FbDeveAssinar = pLayout.bAssina;
}

std::unique_ptr<TNFSEWebService> TNFSServCancelaNFSE_Envio::CriaWebService() const
{
    return FLayout.fWebService();
}

void TNFSServCancelaNFSE_Envio::GerarCorpo(QString &psId, QString &psCorpo)
{
    // The order is not signed, so there is no element Id to hand back.
    psId.clear();
    try {
        psCorpo = QStringLiteral("<Pedido>") + FoPedido.AsXML(FsTipos) + QStringLiteral("</Pedido> ");
    } catch (const ExceptionCampoObrigatorio &E) {
        throw TNFSExceptionCampoObrigatorio(FLayout.sClasse + QStringLiteral("\r\n") + QString::fromUtf8(E.what()));
    }
}

QString TNFSServCancelaNFSE_Envio::EnviarXML()
{
    return CriaWebService()->cancelarNfse(FsXML);
}

void TNFSServCancelaNFSE_Retorno::LerRetorno(_xmlDoc *poDoc)
{
    const _xmlNode *loRaiz = xmlDocGetRootElement(poDoc);
    const _xmlNode *loSucesso = kvXML::Filho(loRaiz, QStringLiteral("Sucesso"));
    const QString lsSucesso = loSucesso ? kvXML::Texto(loSucesso).trimmed() : QString();
    bool lbOk = false;
    const int liSucesso = lsSucesso.toInt(&lbOk);
    // A missing Sucesso arrives here as an empty text and fails like any other non-number: " 1 "
    // reads as 1, while "true" or "" throws. FSucesso is assigned only after this check.
    if (!lbOk)
        throw std::runtime_error(QStringLiteral("o sucesso do cancelamento não é um número: \"%1\"").arg(lsSucesso).toStdString());
    FSucesso = liSucesso;
    FDataHora.SetValorPorXMLNodePai(loRaiz, QStringLiteral("DataHora"));
    FMensagemRetorno.SetValorPorXMLNode(kvXML::Filho(loRaiz, QStringLiteral("MensagemRetorno")));
}

// The base takes over both objects, and poEnvio is already empty when the members are initialised;
// the typed pointers therefore come from Envio() and Retorno(). The casts hold because these are
// the very objects just passed in.
TNFSServCancelaNFSE::TNFSServCancelaNFSE(std::unique_ptr<TNFSServCancelaNFSE_Envio> poEnvio,
                                         std::shared_ptr<INFSTipoMunicipio> poMunicipio)
    : TNFSTipoServico(std::move(poEnvio), std::make_unique<TNFSServCancelaNFSE_Retorno>(), std::move(poMunicipio)),
      FpEnvio(static_cast<TNFSServCancelaNFSE_Envio *>(&Envio())),
      FpRetorno(static_cast<TNFSServCancelaNFSE_Retorno *>(&Retorno()))
{
}

TNFSServCancelaNFSE_RJ_Envio::TNFSServCancelaNFSE_RJ_Envio() : TNFSServCancelaNFSE_Envio(CRJ) {}

// The municipality given here must be the one in the request's layout, CRJ.
TNFSServCancelaNFSE_RJ::TNFSServCancelaNFSE_RJ()
    : TNFSServCancelaNFSE(std::make_unique<TNFSServCancelaNFSE_RJ_Envio>(), TNFSTipoMunicipioFact::getObjetoPorTipo(nfsMuniRJ))
{
}
