#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

// A web-service exchange that failed: not sent (no certificate), not reached (connection,
// TLS, time-out, proxy), refused (HTTP status) or answered with a SOAP Fault. The text is
// Portuguese and holds no secret.
class EkvServicoWeb : public std::runtime_error {
public:
    enum TTipo { SemCertificado, Transporte, StatusHTTP, Falha };
    EkvServicoWeb(TTipo peTipo, const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()), FeTipo(peTipo) {}
    TTipo Tipo() const { return FeTipo; }

private:
    TTipo FeTipo;
};

// What the hook before each request sets on it: the client certificate and key (PEM, kept
// in memory only) and the proxy credentials.
struct TkvRequisicaoWeb {
    QByteArray aCertificadoPEM;
    QByteArray aChavePEM;
    QString sUsuarioProxy;
    QString sSenhaProxy;
    // The lowest TLS version: 1.2 unless raised to 1.3 (never lower than 1.2).
    bool bTLS13 = false;
};

enum class TkvVersaoSOAP { Soap11, Soap12 };

// SOAP 1.1 and 1.2, and plain HTTPS, over mutual TLS (libcurl): TLS 1.2 or later, the
// server's certificate and host name verified against the system's authorities plus the
// installation's TLS/ArquivoCA. Time-outs and the proxy come from the installation's group
// "ServicosWeb" (docs/fiscal.md); the environment's proxy variables are ignored. Without a
// client certificate nothing is sent.
class TkvClienteSOAP {
public:
    using TAntesDeEnviar = std::function<void(TkvRequisicaoWeb &)>;

    explicit TkvClienteSOAP(const QString &psEndereco);

    // Called just before each request; typically puts the company's certificate on it.
    void DefineAntesDeEnviar(TAntesDeEnviar pfHook) { FfAntesDeEnviar = std::move(pfHook); }
    // A service that needs no client certificate (plain HTTPS to a public endpoint).
    void DefineCertificadoObrigatorio(bool pbObrigatorio) { FbCertificadoObrigatorio = pbObrigatorio; }

    // Wraps paCorpo (and paCabecalho, when given) in an envelope of the version, posts it
    // with the action, and returns the content of the reply's Body, each element with the
    // namespaces it uses. A reply that is not XML comes back as it arrived (the caller's
    // reader decides); a SOAP Fault raises EkvServicoWeb::Falha with its reason.
    QByteArray Chama(const QByteArray &paCorpo, const QString &psAcao, TkvVersaoSOAP peVersao,
                     const QByteArray &paCabecalho = QByteArray());

    // Plain HTTPS: the reply body; a status of 400 or above raises EkvServicoWeb::StatusHTTP.
    QByteArray Envia(const QByteArray &psMetodo, const QByteArray &paCorpo, const QString &psTipoConteudo);

    long UltimoStatus() const { return FiStatus; }

    static QByteArray Envelope(const QByteArray &paCorpo, TkvVersaoSOAP peVersao,
                               const QByteArray &paCabecalho = QByteArray());

private:
    QByteArray Executa(const QByteArray &psMetodo, const QByteArray &paCorpo, const QList<QByteArray> &plCabecalhos);

    QString FsEndereco;
    TAntesDeEnviar FfAntesDeEnviar;
    bool FbCertificadoObrigatorio = true;
    long FiStatus = 0;
};
