#pragma once

#include <QByteArray>
#include <QString>

// The detached signature of a published package: the signature of the package's bytes
// (SHA-256 with an RSA or EC key, Ed25519 over the bytes themselves), checked against the
// public key of the installation settings before anything of the package is unpacked.
class kvAssinaturaPacote {
public:
    kvAssinaturaPacote() = delete;

    // Object of the store beside the package: package name + this suffix.
    static inline const QString CSufixo = QStringLiteral(".sig");

    // The public key (PEM) of the setting "Atualizacao/ChavePublica": the PEM text itself or
    // the path of a PEM file. Throws EInOutError when it is missing or cannot be read.
    static QByteArray ChavePublicaInstalacao();

    // Empty when paAssinatura is a valid signature of the file's bytes under the key; else
    // why not, in Portuguese. Throws EInOutError when the file cannot be read or the key is
    // no public key.
    static QString Confere(const QString &psArquivo, const QByteArray &paAssinatura, const QByteArray &paChavePEM);

    // The maker's side. The private key (PEM) of the setting "Publicacao/ChavePrivada", the
    // path of a file that only its owner may read. Throws EInOutError when it is missing, can
    // be read by others or cannot be read.
    static QByteArray ChavePrivadaPublicacao();
    // The detached signature of the file's bytes (what Confere checks). Throws EInOutError
    // when the file cannot be read or the key is no private key.
    static QByteArray Assina(const QString &psArquivo, const QByteArray &paChavePEM);
};
