#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;
struct x509_st;

// What a test certificate says: its common name, its CNPJ (in the ICP-Brasil alternative
// name, or after ":" in the common name) and its validity in days from now.
struct TDadosCertificadoTeste {
    QString sNome;
    QString sCNPJ;
    bool bCNPJNoNome = false;
    int iDiasInicio = -1;
    int iDiasFim = 365;
};

// A certificate authority made at test time (OpenSSL), and the certificates it issues:
// a server certificate for 127.0.0.1 and PKCS#12 client certificates.
class TAutoridadeTeste {
public:
    explicit TAutoridadeTeste(const QString &psNome = QStringLiteral("GXR AC de Teste"));
    ~TAutoridadeTeste();

    QByteArray CertificadoPEM() const;
    // Writes the authority's certificate (PEM) to the file.
    void Grava(const QString &psArquivo) const;
    // Server certificate and key (PEM) for 127.0.0.1 and localhost.
    void EmiteServidor(const QString &psCertificado, const QString &psChave) const;
    QByteArray EmitePKCS12(const TDadosCertificadoTeste &pDados, const QString &psSenha) const;
    // The same, written to psArquivo; returns the SHA-1 thumbprint (upper-case hex).
    QString GravaPKCS12(const QString &psArquivo, const TDadosCertificadoTeste &pDados, const QString &psSenha) const;

private:
    std::shared_ptr<evp_pkey_st> FpChave;
    std::shared_ptr<x509_st> FpCertificado;
};
