#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>

struct evp_pkey_st;
struct x509_st;

// A certificate file that could not be read: a wrong password, or not PKCS#12. The text
// names the file, never the password.
class EkvCertificado : public std::runtime_error {
public:
    explicit EkvCertificado(const QString &psMensagem) : std::runtime_error(psMensagem.toStdString()) {}
};

// A company's digital certificate with its private key, read from a PKCS#12 file. The key
// lives in memory only: it is never written, logged or shown.
class TkvCertificado {
public:
    // Throws EkvCertificado; psNome names the file in the message.
    static TkvCertificado LePKCS12(const QByteArray &paDados, const QString &psSenha, const QString &psNome);

    const QString &Arquivo() const { return FsArquivo; }
    // SHA-1 of the DER certificate in upper-case hexadecimal, as the certificate stores show it.
    const QString &Thumbprint() const { return FsThumbprint; }
    // Serial number in upper-case hexadecimal.
    const QString &Serie() const { return FsSerie; }
    const QString &Titular() const { return FsTitular; }
    const QDateTime &ValidoDe() const { return FdValidoDe; }
    const QDateTime &ValidoAte() const { return FdValidoAte; }
    // 14 digits: from the ICP-Brasil field of the alternative names (OID 2.16.76.1.3.3), else
    // the digits after ":" in the subject's common name; empty when neither holds one.
    const QString &CNPJ() const { return FsCNPJ; }
    bool Vencido(const QDateTime &pdAgora = QDateTime::currentDateTimeUtc()) const;

    QByteArray CertificadoDER() const;
    QByteArray CertificadoPEM() const;
    // The private key as unencrypted PEM, for handing to the TLS layer in memory.
    QByteArray ChavePEM() const;

    evp_pkey_st *Chave() const { return FpChave.get(); }
    x509_st *Certificado() const { return FpCertificado.get(); }

private:
    TkvCertificado() = default;
    QString FsArquivo, FsThumbprint, FsSerie, FsTitular, FsCNPJ;
    QDateTime FdValidoDe, FdValidoAte;
    std::shared_ptr<evp_pkey_st> FpChave;
    std::shared_ptr<x509_st> FpCertificado;
};
