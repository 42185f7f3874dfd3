/*
 * Carries out the six municipal operations over SOAP. A derived constructor passes a proxy and a
 * map, then calls Liga to fix address and namespace. Executa later looks up the mapped operation,
 * asks the city's Valores for its parameters, sends the envelope and extracts the reply document.
 */
#include "nfs_webs_municipal.h"

#include "nfs_webs_configuracao.h"

// The map is copied but the proxy is held by reference, so it must outlive this object.
TNFSEWebServiceMunicipal::TNFSEWebServiceMunicipal(const TNFSProxySOAP &poProxy, const TMapa &paMapa)
    : FoProxy(poProxy), FaMapa(paMapa)
{
}

void TNFSEWebServiceMunicipal::Liga(const std::function<TLigacao()> &pfRegra)
{
    try {
        // Both fields are assigned only after the rule has returned, so a failing rule leaves them
        // empty. The exception is kept with its own type for Executa to rethrow.
        TLigacao lLigacao = pfRegra();
        FsEndereco = std::move(lLigacao.sEndereco);
        FsNamespace = std::move(lLigacao.sNamespace);
    } catch (const std::exception &) {
        FoErroLigacao = std::current_exception();
    }
}

QString TNFSEWebServiceMunicipal::EnderecoPorModo(const QString &psCidade)
{
    const QString lsProducao = NFSEConfiguracao::Cidade(psCidade, QStringLiteral("Producao"));
    const QString lsHomologacao = NFSEConfiguracao::Cidade(psCidade, QStringLiteral("Homologacao"));
    if (!lsProducao.isEmpty() && lsHomologacao.isEmpty())
        return lsProducao;
    if (lsProducao.isEmpty() && lsHomologacao.isEmpty())
        throw ENFSEConfiguracao(QStringLiteral("A configuração da instalação não define NFSE/%1.Producao nem "
                                               "NFSE/%1.Homologacao, necessárias ao serviço web de NFS-e.")
                                    .arg(psCidade));
    return lsHomologacao;
}

QString TNFSEWebServiceMunicipal::Executa(TOperacao peOperacao, const QString &PsXML)
{
    // The map is checked before the binding error: an operation the city lacks returns an empty
    // string even when the settings are incomplete.
    const char *lsNome = FaMapa[peOperacao];
    if (!lsNome)
        return QString();
    if (FoErroLigacao)
        std::rethrow_exception(FoErroLigacao);
    const TNFSOperacaoSOAP *loOperacao = FoProxy.Operacao(QString::fromLatin1(lsNome));
    if (!loOperacao)
        throw std::logic_error("operação ausente do proxy " + FoProxy.sInterface.toStdString());

    TkvChamadaSOAP lChamada(FoProxy.eEstilo, FsNamespace, loOperacao->sRequisicao, FoProxy.bFilhosQualificados);
    const QStringList llValores = Valores(*loOperacao, PsXML);
    // Values are matched to properties by position; if Valores returns too few, value(i) supplies
    // an empty string for the rest.
    for (qsizetype i = 0; i < loOperacao->lPropriedades.size(); ++i)
        lChamada.Parametro(loOperacao->lPropriedades[i], llValores.value(i));
    const QString lsAcao = loOperacao->sAcao.isEmpty() ? QString() : FsNamespace + loOperacao->sAcao;
    const QByteArray laResposta = ChamaServico(FsEndereco, lsAcao, lChamada.Corpo(), TkvVersaoSOAP::Soap11);
    return TkvChamadaSOAP::Resposta(laResposta, FoProxy.eEstilo, loOperacao->sResposta, FoProxy.sFilhoResposta);
}
