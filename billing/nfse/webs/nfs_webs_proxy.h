#pragma once

#include "kvChamadaSOAP.h"

#include <QList>
#include <QString>
#include <QStringList>

// One operation of a municipal service: its SOAP action (appended to the service's
// namespace; empty: the call carries none), the request element and its properties in order,
// and the reply element.
struct TNFSOperacaoSOAP {
    QString sNome;
    QString sAcao;
    QString sRequisicao;
    QStringList lPropriedades;
    QString sResposta;
};

// A municipal service as the program calls it: the interface's operations in declaration
// order, how its calls are laid out, and (document style) the reply element's child that
// holds the reply document.
struct TNFSProxySOAP {
    QString sInterface;
    TkvEstiloSOAP eEstilo = TkvEstiloSOAP::Documento;
    bool bFilhosQualificados = false;
    QString sFilhoResposta;
    QList<TNFSOperacaoSOAP> lOperacoes;

    // The operation of that name; nullptr when the interface has none.
    const TNFSOperacaoSOAP *Operacao(const QString &psNome) const;
};

// The proxies of the municipal services.
namespace NFSProxies {

// Belo Horizonte, document/literal, unqualified properties.
const TNFSProxySOAP &nfse();
// Recife, document/literal; one pair for homologation and production.
const TNFSProxySOAP &LoteNFeSoap();
// Rio de Janeiro, document/literal; one pair for homologation and production.
const TNFSProxySOAP &NfseSoap();
// Diadema and São Caetano do Sul (RPC/encoded) and São Bernardo do Campo (RPC/literal).
const TNFSProxySOAP &ServiceGinfesImpl(TkvEstiloSOAP peEstilo);
// Santo André: RPC/encoded, without CancelarNfseV3, in its own declaration order.
const TNFSProxySOAP &ServiceGinfesImplStoAndre();
// Sorocaba, RPC/encoded; one pair for homologation and production.
const TNFSProxySOAP &LoteRps();

} // namespace NFSProxies
