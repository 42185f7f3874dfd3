#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

// Key pairs and detached signatures made by the openssl tool, independently of the code
// under test.
class TChavesTeste {
public:
    // Makes the pair psNome ("EC", "RSA", "ED25519") and returns the public key's PEM file;
    // empty (and the test failed) when openssl failed.
    QString Gera(const QString &psNome, const QString &psAlgoritmo = QStringLiteral("EC"));
    // The signature of the file's bytes by the private key of the pair psNome.
    QByteArray Assina(const QString &psNome, const QString &psArquivo);
    // The private key's PEM file of the pair psNome (readable by its owner only).
    QString Privada(const QString &psNome) const { return FPasta.filePath(psNome + QStringLiteral(".pem")); }

private:
    QTemporaryDir FPasta;
    QHash<QString, QString> FAlgoritmos;
};
