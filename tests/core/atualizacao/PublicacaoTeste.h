#pragma once

// Builds published as the release tool publishes them, for the update tests: a local object
// store with the maker's bucket, the installation settings pointing at it, a key pair made
// by the openssl tool, and each build as a signed ZIP package under "APP".
#include "ChavesTeste.h"
#include "InstalacaoTeste.h"
#include "ServidoresLocais.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TPublicacaoTeste {
public:
    TPublicacaoTeste();
    bool Ok() const { return FServidor.Ok() && !FsChavePublica.isEmpty(); }

    enum TPacote { Integro, Adulterado, SemAssinatura, OutraEntrada, Ausente };
    // Publishes the file's bytes as psNome of version psVersao and returns their MD5. An
    // Adulterado package carries one byte more than the signed one; an OutraEntrada package,
    // signed, holds the file under another name; an Ausente one is not uploaded at all.
    QString Publica(const QString &psArquivo, const QString &psNome, const QString &psVersao, TPacote pPacote = Integro);
    QString Publica(const QByteArray &paDados, const QString &psNome, const QString &psVersao, TPacote pPacote = Integro);

    // PEM file of the public key (also what Atualizacao/ChavePublica names).
    const QString &ChavePublica() const { return FsChavePublica; }

    TInstalacaoTeste Instalacao;

private:
    TServidorS3Local FServidor{{QStringLiteral("fabricante")}};
    TChavesTeste FChaves;
    QTemporaryDir FPasta;
    QString FsChavePublica;
};

// Inserts one published file into gxr.kova_app (empty texts become NULL).
QString LinhaKovaApp(int piCodApp, const QString &psNome, const QString &psCaminho, const QString &psVersao,
                     const QString &psMD5, const QString &psDataHora = QString());
