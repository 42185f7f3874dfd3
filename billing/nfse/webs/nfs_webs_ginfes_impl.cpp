/*
 * Binds the provider's cities to a shared set of V3 operations. The base constructor takes the
 * proxy and the operation map, then Liga runs the city's rule at once, which yields address and
 * namespace and stores the header. Later Valores pairs that header with each document. The
 * concrete cities differ only in settings prefix and call style.
 */
#include "nfs_webs_ginfes_impl.h"

#include "nfs_webs_cabecalho.h"
#include "nfs_webs_configuracao.h"

using namespace NFSEConfiguracao;

namespace {

const TNFSEWebServiceMunicipal::TMapa CMapaGinfes{nullptr,
                                                  "RecepcionarLoteRpsV3",
                                                  "ConsultarNfseV3",
                                                  "ConsultarNfsePorRpsV3",
                                                  "ConsultarSituacaoLoteRpsV3",
                                                  "ConsultarLoteRpsV3"};

} // namespace

TNFSEWebService_Ginfes::TNFSEWebService_Ginfes(const QString &psCidade, const TNFSProxySOAP &poProxy)
    : TNFSEWebServiceMunicipal(poProxy, CMapaGinfes)
{
    Liga([this, psCidade] {
        QString lsBase = Obrigatorio(psCidade + QStringLiteral(".Producao"));
        // Strips all trailing slashes, so a base ending in "//" still gives a single slash before
        // ServiceGinfesImpl.
        while (lsBase.endsWith(QLatin1Char('/')))
            lsBase.chop(1);
        TLigacao lLigacao{lsBase + QStringLiteral("/ServiceGinfesImpl"),
                          Obrigatorio(psCidade + QStringLiteral(".Namespace"))};
        // Part of the rule on purpose of order: if "Raiz.Provedor" is missing, Raiz throws inside
        // Liga and the whole binding fails, instead of requests going out with an empty header.
        FsCabecalho = NFSCabecalho::Provedor(Raiz(QStringLiteral("Provedor")));
        return lLigacao;
    });
}

QStringList TNFSEWebService_Ginfes::Valores(const TNFSOperacaoSOAP &poOperacao, const QString &PsXML) const
{
    // Two properties mean arg0 is the header and arg1 the document; with a single one the document
    // itself is arg0.
    return poOperacao.lPropriedades.size() == 2 ? QStringList{FsCabecalho, PsXML} : QStringList{PsXML};
}

TNFSEWebService_GinfesDiadema::TNFSEWebService_GinfesDiadema()
    : TNFSEWebService_Ginfes(QStringLiteral("Diadema"), NFSProxies::ServiceGinfesImpl(TkvEstiloSOAP::RPCCodificado))
{
}

TNFSEWebService_GinfesSaoCaetano::TNFSEWebService_GinfesSaoCaetano()
    : TNFSEWebService_Ginfes(QStringLiteral("SaoCaetano"), NFSProxies::ServiceGinfesImpl(TkvEstiloSOAP::RPCCodificado))
{
}

TNFSEWebService_Ginfes_SP_SBC::TNFSEWebService_Ginfes_SP_SBC()
    : TNFSEWebService_Ginfes(QStringLiteral("SaoBernardo"), NFSProxies::ServiceGinfesImpl(TkvEstiloSOAP::RPCLiteral))
{
}
