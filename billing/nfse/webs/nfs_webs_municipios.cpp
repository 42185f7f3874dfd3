/*
 * Defines four cities by three things each: a map from the six operations to proxy names, a rule
 * for address and namespace, and the values sent with a document. The constructors run the rule
 * through Liga, so a setting error surfaces when a mapped operation is called, not on
 * construction. The order of each Valores list must follow the property order of the city's proxy.
 */
#include "nfs_webs_municipios.h"

#include "nfs_webs_cabecalho.h"
#include "nfs_webs_configuracao.h"

using namespace NFSEConfiguracao;

namespace {

// Cancel, send, consult NFS-e, consult by RPS, consult situation, consult batch.
const TNFSEWebServiceMunicipal::TMapa CMapaBH{nullptr, "RecepcionarLoteRps", nullptr, nullptr, nullptr, nullptr};
// The names must match the proxy's spelling exactly, since the lookup compares whole strings; a
// name the proxy lacks makes Executa throw.
const TNFSEWebServiceMunicipal::TMapa CMapaRecife{"CancelamentoNFe", "EnvioLoteRPS", nullptr, nullptr,
                                                  "ConsultaInformacoesLote", "ConsultaLote"};
const TNFSEWebServiceMunicipal::TMapa CMapaRJ{"CancelarNfse", "RecepcionarLoteRps", nullptr, nullptr,
                                              "ConsultarSituacaoLoteRps", "ConsultarLoteRps"};
const TNFSEWebServiceMunicipal::TMapa CMapaSorocaba{nullptr, "enviar", nullptr, nullptr, nullptr, "consultarLote"};

} // namespace

TNFSEWebService_BeloHorizonte::TNFSEWebService_BeloHorizonte()
    : TNFSEWebServiceMunicipal(NFSProxies::nfse(), CMapaBH)
{
    Liga([] {
        // A filled Homologacao blocks the city even when Producao is set too. The exception is
        // caught by Liga and raised again when the batch is sent.
        if (!Cidade(QStringLiteral("BeloHorizonte"), QStringLiteral("Homologacao")).isEmpty())
            throw ENFSEConfiguracao(QStringLiteral(
                "O serviço web de NFS-e de Belo Horizonte só é usado em produção, e a configuração da instalação "
                "define NFSE/BeloHorizonte.Homologacao."));
        return TLigacao{Obrigatorio(QStringLiteral("BeloHorizonte.Producao")),
                        Obrigatorio(QStringLiteral("BeloHorizonte.Namespace"))};
    });
}

QStringList TNFSEWebService_BeloHorizonte::Valores(const TNFSOperacaoSOAP &, const QString &PsXML) const
{
    // The order is that of nfseCabecMsg and nfseDadosMsg.
    return {NFSCabecalho::BeloHorizonte(), PsXML};
}

TNFSEWebService_Recife::TNFSEWebService_Recife() : TNFSEWebServiceMunicipal(NFSProxies::LoteNFeSoap(), CMapaRecife)
{
    // The action is appended to this namespace: a root R gives R/nfe, and sending a batch then
    // uses R/nfe/ws/envioLoteRPS.
    Liga([] { return TLigacao{EnderecoPorModo(QStringLiteral("Recife")), Raiz(QStringLiteral("Recife")) + "/nfe"}; });
}

QStringList TNFSEWebService_Recife::Valores(const TNFSOperacaoSOAP &, const QString &PsXML) const
{
    return {QStringLiteral("2"), PsXML};
}

TNFSEWebService_RioJaneiro::TNFSEWebService_RioJaneiro() : TNFSEWebServiceMunicipal(NFSProxies::NfseSoap(), CMapaRJ)
{
    Liga([] {
        // Production wins here when both addresses are set, whereas EnderecoPorModo would pick
        // homologation. With neither set, the error names RioJaneiro.Homologacao.
        QString lsEndereco = Cidade(QStringLiteral("RioJaneiro"), QStringLiteral("Producao"));
        if (lsEndereco.isEmpty())
            lsEndereco = Obrigatorio(QStringLiteral("RioJaneiro.Homologacao"));
        return TLigacao{lsEndereco, Obrigatorio(QStringLiteral("RioJaneiro.Namespace"))};
    });
}

QStringList TNFSEWebService_RioJaneiro::Valores(const TNFSOperacaoSOAP &, const QString &PsXML) const
{
    return {PsXML};
}

TNFSEWebService_Sorocaba::TNFSEWebService_Sorocaba() : TNFSEWebServiceMunicipal(NFSProxies::LoteRps(), CMapaSorocaba)
{
    Liga([] {
        return TLigacao{EnderecoPorModo(QStringLiteral("Sorocaba")), Obrigatorio(QStringLiteral("Sorocaba.Namespace"))};
    });
}

QStringList TNFSEWebService_Sorocaba::Valores(const TNFSOperacaoSOAP &, const QString &PsXML) const
{
    return {PsXML};
}
