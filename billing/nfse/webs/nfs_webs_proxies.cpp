/*
 * Describes the municipal services as constant tables that the callers use to build SOAP requests
 * and read replies. Documento and RPC expand plain lists of operation names into full entries,
 * deriving request and reply element names from them. Each function in NFSProxies builds its table
 * on first call and returns a reference to the same static object from then on, so callers may
 * keep that reference. Operacao finds an entry by name.
 */
#include "nfs_webs_proxy.h"

#include <functional>

namespace {

// Document style: each operation sends <operation>Request and gets <operation>Response; the
// action is the namespace followed by its entry of plAcoes.
TNFSProxySOAP Documento(const QString &psInterface, const QStringList &plOperacoes, const QStringList &plAcoes,
                        const QStringList &plPropriedades, const QString &psFilhoResposta, bool pbQualificados)
{
    // plAcoes is read with the index of plOperacoes, so it needs at least as many entries, in the
    // same order. For nfse, "RecepcionarLoteRps" gives the action "/RecepcionarLoteRps", the
    // request "RecepcionarLoteRpsRequest" and the reply "RecepcionarLoteRpsResponse". Every
    // operation shares the same property list.
    TNFSProxySOAP loProxy{psInterface, TkvEstiloSOAP::Documento, pbQualificados, psFilhoResposta, {}};
    for (qsizetype i = 0; i < plOperacoes.size(); ++i)
        loProxy.lOperacoes.append({plOperacoes[i], plAcoes[i], plOperacoes[i] + QStringLiteral("Request"),
                                   plPropriedades, plOperacoes[i] + QStringLiteral("Response")});
    return loProxy;
}

QStringList Prefixadas(const QString &psPrefixo, const QStringList &plNomes)
{
    QStringList llResultado;
    for (const QString &lsNome : plNomes)
        llResultado << psPrefixo + lsNome;
    return llResultado;
}

// RPC style: the operation's element with its arguments; no action.
TNFSProxySOAP RPC(const QString &psInterface, TkvEstiloSOAP peEstilo, const QStringList &plOperacoes,
                  const std::function<QStringList(const QString &)> &pfArgumentos)
{
    // Children are unqualified and the reply child has no name. "enviar" becomes the request
    // element "enviar" and the reply element "enviarResponse".
    TNFSProxySOAP loProxy{psInterface, peEstilo, false, QString(), {}};
    for (const QString &lsOperacao : plOperacoes)
        loProxy.lOperacoes.append(
            {lsOperacao, QString(), lsOperacao, pfArgumentos(lsOperacao), lsOperacao + QStringLiteral("Response")});
    return loProxy;
}

// The provider's operations: the plain ones take the request, the V3 ones the header and the
// request.
QStringList ArgumentosGinfes(const QString &psOperacao)
{
    // The number of names returned decides what is sent: TNFSEWebService_Ginfes::Valores adds the
    // header only for two. "RecepcionarLoteRpsV3" gets arg0 and arg1, "RecepcionarLoteRps" only
    // arg0.
    return psOperacao.endsWith(QLatin1String("V3")) ? QStringList{"arg0", "arg1"} : QStringList{"arg0"};
}

} // namespace

// A linear, case-sensitive search. The pointer refers into lOperacoes, so it is valid only while
// this proxy exists and its list is unchanged.
const TNFSOperacaoSOAP *TNFSProxySOAP::Operacao(const QString &psNome) const
{
    for (const TNFSOperacaoSOAP &loOperacao : lOperacoes)
        if (loOperacao.sNome == psNome)
            return &loOperacao;
    return nullptr;
}

namespace NFSProxies {

const TNFSProxySOAP &nfse()
{
    // Declared before CProxy because that table is computed from this list, both as operation
    // names and, prefixed with "/", as actions.
    static const QStringList CLOperacoes{"CancelarNfse",        "ConsultarLoteRps",         "ConsultarNfse",
                                         "ConsultarNfsePorFaixa", "ConsultarNfsePorRps",    "ConsultarSituacaoLoteRps",
                                         "RecepcionarLoteRps",  "GerarNfse"};
    static const TNFSProxySOAP CProxy = Documento(QStringLiteral("nfse"), CLOperacoes, Prefixadas("/", CLOperacoes),
                                                  {"nfseCabecMsg", "nfseDadosMsg"}, QStringLiteral("outputXML"), false);
    return CProxy;
}

const TNFSProxySOAP &LoteNFeSoap()
{
    // The actions are listed separately because they cannot be derived from the names: they begin
    // in lower case, and "TesteEnvioLoteRPS" pairs with "/ws/testeenvio". Both lists must be
    // edited together, since a shift in one would give the following operations a wrong action.
    static const TNFSProxySOAP CProxy = Documento(
        QStringLiteral("LoteNFeSoap"),
        {"EnvioRPS", "EnvioLoteRPS", "TesteEnvioLoteRPS", "CancelamentoNFe", "ConsultaNFe", "ConsultaNFeRecebidas",
         "ConsultaNFeEmitidas", "ConsultaLote", "ConsultaInformacoesLote", "ConsultaCNPJ"},
        Prefixadas("/ws/", {"envioRPS", "envioLoteRPS", "testeenvio", "cancelamentoNFe", "consultaNFe",
                            "consultaNFeRecebidas", "consultaNFeEmitidas", "consultaLote", "consultaInformacoesLote",
                            "consultaCNPJ"}),
        {"VersaoSchema", "MensagemXML"}, QStringLiteral("RetornoXML"), true);
    return CProxy;
}

const TNFSProxySOAP &NfseSoap()
{
    static const QStringList CLOperacoes{"ConsultarNfse",           "ConsultarNfsePorRps", "ConsultarLoteRps",
                                         "ConsultarSituacaoLoteRps", "RecepcionarLoteRps", "CancelarNfse"};
    // The namespace ends in "/", so the action is the namespace and the operation's name.
    static const TNFSProxySOAP CProxy = Documento(QStringLiteral("NfseSoap"), CLOperacoes, CLOperacoes, {"inputXML"},
                                                  QStringLiteral("outputXML"), true);
    return CProxy;
}

const TNFSProxySOAP &ServiceGinfesImpl(TkvEstiloSOAP peEstilo)
{
    static const QStringList CLOperacoes{
        "CancelarNfse",          "CancelarNfseV3",           "ConsultarLoteRps",     "ConsultarLoteRpsV3",
        "ConsultarNfse",         "ConsultarNfsePorRps",      "ConsultarNfsePorRpsV3", "ConsultarNfseV3",
        "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsV3", "RecepcionarLoteRps", "RecepcionarLoteRpsV3"};
    // Both variants are built on the first call, whichever style is asked for. A style other than
    // RPCLiteral, Documento included, selects the encoded one.
    static const TNFSProxySOAP CCodificado =
        RPC(QStringLiteral("ServiceGinfesImpl"), TkvEstiloSOAP::RPCCodificado, CLOperacoes, &ArgumentosGinfes);
    static const TNFSProxySOAP CLiteral =
        RPC(QStringLiteral("ServiceGinfesImpl"), TkvEstiloSOAP::RPCLiteral, CLOperacoes, &ArgumentosGinfes);
    return peEstilo == TkvEstiloSOAP::RPCLiteral ? CLiteral : CCodificado;
}

const TNFSProxySOAP &ServiceGinfesImplStoAndre()
{
    static const TNFSProxySOAP CProxy =
        RPC(QStringLiteral("ServiceGinfesImpl"), TkvEstiloSOAP::RPCCodificado,
            {"CancelarNfse", "ConsultarLoteRps", "ConsultarLoteRpsV3", "ConsultarNfse", "ConsultarNfsePorRps",
             "ConsultarNfsePorRpsV3", "ConsultarNfseV3", "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsV3",
             "RecepcionarLoteRps", "RecepcionarLoteRpsV3"},
            &ArgumentosGinfes);
    return CProxy;
}

const TNFSProxySOAP &LoteRps()
{
    // The argument rule ignores the operation name: each takes the single argument mensagemXml.
    static const TNFSProxySOAP CProxy =
        RPC(QStringLiteral("LoteRps"), TkvEstiloSOAP::RPCCodificado,
            {"consultarSequencialRps", "enviar", "consultarLote", "consultarNota", "cancelar", "consultarNFSeRps"},
            [](const QString &) { return QStringList{"mensagemXml"}; });
    return CProxy;
}

} // namespace NFSProxies
