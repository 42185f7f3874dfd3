/*
 * Holds what the consult requests of the different municipalities share: the issuer and protocol,
 * the standard body made from them, and the choice of web service. A constant layout drives the
 * variations, so a new city needs a layout rather than new logic. GerarXML decides first whether a
 * document exists; GerarCorpo supplies its content.
 */
#include "nfs_serv_consultaRPS.h"

#include "nfs_tipo_municipio.h"
#include "nfs_webs_ginfes_impl.h"
#include "nfs_webs_municipios.h"
#include "nfs_webs_stoandre_impl.h"

// The layout is kept by reference and must outlive the request. FPrestador takes Versao() from the
// base, which is already constructed at that point.
TNFSServConsultaRPS_Envio::TNFSServConsultaRPS_Envio(const TNFSLayoutConsulta &pLayout, const QString &psNomeServico,
                                                     const QString &psCaminhoNameSpace)
    : TNFSTipoServico_Envio(TNFSTipoMunicipioFact::getObjetoPorTipo(pLayout.eMunicipio)), FLayout(pLayout),
      FPrestador(Versao())
{
    FsNomeServico = psNomeServico;
    FsCaminhoNameSpace = psCaminhoNameSpace;
    FbDeveAssinar = pLayout.bAssina;
}

std::unique_ptr<TNFSEWebService> TNFSServConsultaRPS_Envio::CriaWebService() const
{
    return FLayout.fWebService();
}

void TNFSServConsultaRPS_Envio::GerarCorpo(QString &psId, QString &psCorpo)
{
    psId.clear();
    // The check precedes the writing, so psCorpo is untouched on failure. A missing municipal
    // registration is not checked here.
    if (!FPrestador.CNPJ().Preenchido() || !FProtocolo.Preenchido())
        throw TNFSExceptionCampoObrigatorio(FLayout.sClasse);
    psCorpo = QStringLiteral("   <Prestador>") + FPrestador.AsXML(FsTipos) + QStringLiteral("</Prestador> ")
              + QStringLiteral("   <Protocolo>") + FProtocolo.GetValor() + QStringLiteral("</Protocolo> ");
}

QString TNFSServConsultaRPS_Envio::GerarXML(bool pbAssinar)
{
    // Without a document the base is not called, so nothing is built or signed.
    return FLayout.bDocumento ? TNFSTipoServico_Envio::GerarXML(pbAssinar) : QString();
}

namespace NFSWebServices {
// These plain functions match the fWebService pointer type, which lets layouts in other files name
// a service without including its implementation header.
std::unique_ptr<TNFSEWebService> StoAndre() { return std::make_unique<TNFSEWebService_GinfesStoAndre>(); }
std::unique_ptr<TNFSEWebService> Diadema() { return std::make_unique<TNFSEWebService_GinfesDiadema>(); }
std::unique_ptr<TNFSEWebService> SaoCaetano() { return std::make_unique<TNFSEWebService_GinfesSaoCaetano>(); }
std::unique_ptr<TNFSEWebService> SP_SBC() { return std::make_unique<TNFSEWebService_Ginfes_SP_SBC>(); }
std::unique_ptr<TNFSEWebService> RioJaneiro() { return std::make_unique<TNFSEWebService_RioJaneiro>(); }
std::unique_ptr<TNFSEWebService> Recife() { return std::make_unique<TNFSEWebService_Recife>(); }
std::unique_ptr<TNFSEWebService> Sorocaba() { return std::make_unique<TNFSEWebService_Sorocaba>(); }
} // namespace NFSWebServices
