#pragma once

#include "InstalacaoTeste.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Stand-ins of outside services for the tests, each a process of its own on 127.0.0.1 at a
// free port, started by the constructor and stopped by the destructor. Ok() is false (and
// the calling test has failed) when the server could not start. The programs come from
// tests/servers (installed by scripts/bootstrap).
class TServidorLocal {
public:
    TServidorLocal() = default;
    ~TServidorLocal();
    TServidorLocal(const TServidorLocal &) = delete;
    TServidorLocal &operator=(const TServidorLocal &) = delete;

    bool Ok() const { return FiPorta != 0; }
    quint16 Porta() const { return FiPorta; }
    QString Pasta() const { return FPasta.path(); }

protected:
    // Starts psPrograma with the arguments (the port is put where "%PORTA%" stands) and
    // waits until it prints "pronto". A port taken meanwhile by someone else is retried.
    void Inicia(const QString &psPrograma, const QStringList &pslArgumentos, const QProcessEnvironment &pAmbiente);

private:
    QTemporaryDir FPasta;
    std::unique_ptr<QProcess> FProcesso;
    quint16 FiPorta = 0;
};

// S3-compatible object store with its buckets made at start and a random key pair.
class TServidorS3Local : public TServidorLocal {
public:
    explicit TServidorS3Local(const QStringList &pslBuckets);
    QString Endpoint() const;
    const QString &ChaveAcesso() const { return FsChaveAcesso; }
    const QString &ChaveSecreta() const { return FsChaveSecreta; }
    // Points the installation's storage settings at this server.
    void DefineEm(TInstalacaoTeste &pInstalacao) const;

private:
    QString FsChaveAcesso;
    QString FsChaveSecreta;
};

// The maker's storage of one test: a local S3 server with the "fabricante" bucket and the
// installation's settings pointing at it (storage and maker's bucket) while the object lives.
class TArmazenamentoFabricante {
public:
    TArmazenamentoFabricante() : FS3({QStringLiteral("fabricante")})
    {
        if (!FS3.Ok())
            return;
        FS3.DefineEm(FInstalacao);
        FInstalacao.Define(QStringLiteral("S3/BucketFabricante"), QStringLiteral("fabricante"));
    }
    bool Ok() const { return FS3.Ok(); }

private:
    TServidorS3Local FS3;
    TInstalacaoTeste FInstalacao;
};

// SMTP server with one account. StartTLS: a certificate of its own (made with openssl for
// 127.0.0.1, trusted through ArquivoCA()), TLS required before AUTH. SemTLS: no TLS, but AUTH
// offered. Addresses in pslRecusados are refused at RCPT TO with "550 5.1.1 …".
class TServidorSMTPLocal : public TServidorLocal {
public:
    enum TModo { StartTLS, SemTLS };
    TServidorSMTPLocal(TModo pModo, const QString &psUsuario, const QString &psSenha,
                       const QStringList &pslRecusados = {});

    QString ArquivoCA() const;
    // The messages received, decoded by the server: "assunto", "de", "para", "cc", "bcc",
    // "responder_para", "confirmacao_leitura", "html", "charset", "destinatarios" (envelope),
    // "autenticado", "tls", "anexos" ([{"nome", "tipo", "conteudo" in base64}]).
    QList<QJsonObject> Mensagens() const;
    // Each message as it arrived.
    QList<QByteArray> MensagensBrutas() const;
    // One line per AUTH attempt: "user tls|semtls ok|recusada".
    QStringList Autenticacoes() const;
};

// HTTP server answering GET /path with the file Pasta()/path (tests/servers/http-servidor.py);
// Modo() sets a delay, an HTTP status or a broken body for the requests that follow.
class TServidorHTTPLocal : public TServidorLocal {
public:
    TServidorHTTPLocal();
    QString Endereco() const;
    // Copies a file into the served folder under psCaminho ("v1/cnpj/11222333000181").
    void Publica(const QString &psCaminho, const QByteArray &psConteudo) const;
    void Modo(const QJsonObject &pModo) const;
    // One line per request: "GET path | User-Agent | Accept".
    QStringList Pedidos() const;
};

class TAutoridadeTeste;

// A municipal SOAP web service (tests/servers/soap-servidor.py): HTTPS with a server
// certificate issued by the authority, client certificates of that authority required.
// Endereco("retorno") answers the recorded soap-respostas/retorno.xml; "lento/retorno"
// waits 3 s first.
class TServidorSOAPLocal : public TServidorLocal {
public:
    explicit TServidorSOAPLocal(const TAutoridadeTeste &pAutoridade);
    QString Endereco(const QString &psCaminho) const;
    // Each request: "caminho", "cabecalhos" (lower-case names), "corpo", "certificado"
    // (common name of the client certificate).
    QList<QJsonObject> Pedidos() const;
};

// An HTTP proxy that tunnels (CONNECT) only with the Basic credentials given.
class TProxyLocal : public TServidorLocal {
public:
    TProxyLocal(const QString &psUsuario, const QString &psSenha);
    QString Endereco() const;
    // Each CONNECT: "metodo", "destino", "credenciais" ("user:password" or null).
    QList<QJsonObject> Pedidos() const;
};

// A random text of letters and digits (keys and passwords of a test).
QString TextoAleatorio(int piTamanho);
