#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// How a SOAP 1.1 call lays out its body.
//   Documento:     document/literal; the body holds the request element, one child per
//                  property.
//   RPCCodificado: RPC/encoded; the operation's element carries the SOAP encoding style and
//                  each argument xsi:type="xsd:string".
//   RPCLiteral:    RPC/literal; the operation's element and its arguments, without either.
enum class TkvEstiloSOAP { Documento, RPCCodificado, RPCLiteral };

// The body of one SOAP 1.1 call (UTF-8, for TkvClienteSOAP::Chama) and the reading of its
// reply. The element is written in its namespace under the prefix "ns1"; its children are
// unqualified unless asked, as the service's description declares them.
class TkvChamadaSOAP {
public:
    TkvChamadaSOAP(TkvEstiloSOAP peEstilo, QString psNamespace, QString psElemento, bool pbFilhosQualificados = false);

    // Adds a child (a property or an argument) after the ones already given; the value is
    // text, escaped as element content.
    TkvChamadaSOAP &Parametro(const QString &psNome, const QString &psValor);

    QByteArray Corpo() const;

    // The reply text of the returned Body content, whose element must be psElemento: the
    // text of its child psFilho (document style) or of the returned value, its first child
    // (RPC). Missing: empty. A reply that is not XML comes back unchanged, for the caller's
    // reader to report.
    static QString Resposta(const QByteArray &paCorpo, TkvEstiloSOAP peEstilo, const QString &psElemento,
                            const QString &psFilho = QString());

private:
    TkvEstiloSOAP FeEstilo;
    QString FsNamespace;
    QString FsElemento;
    bool FbFilhosQualificados;
    QList<std::pair<QString, QString>> FlParametros;
};
