/*
 * Runs the openssl tool to make key pairs and sign files with them, keeping keys and signatures in
 * the temporary folder FPasta. Gera must run before Assina for the same name: it writes the
 * private key and records the algorithm by which Assina picks its openssl command. A failed run
 * fails the test and gives an empty result.
 */
#include "ChavesTeste.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

bool Openssl(const QStringList &pslArgumentos)
{
    QProcess LProcesso;
    LProcesso.start(QStringLiteral("openssl"), pslArgumentos);
    // Not starting, running past 60000 ms, crashing and a non-zero exit code all count as failure.
    const bool LbOk = LProcesso.waitForFinished(60000) && LProcesso.exitStatus() == QProcess::NormalExit
        && LProcesso.exitCode() == 0;
    EXPECT_TRUE(LbOk) << "openssl " << pslArgumentos.join(' ').toStdString() << ": "
                      << LProcesso.readAllStandardError().toStdString();
    return LbOk;
}

}  // namespace

QString TChavesTeste::Gera(const QString &psNome, const QString &psAlgoritmo)
{
    QStringList LslArgumentos{"genpkey", "-algorithm", psAlgoritmo, "-out", Privada(psNome)};
    if (psAlgoritmo == u"EC")
        LslArgumentos << "-pkeyopt" << "ec_paramgen_curve:P-256";
    else if (psAlgoritmo == u"RSA")
        LslArgumentos << "-pkeyopt" << "rsa_keygen_bits:2048";
    FAlgoritmos.insert(psNome, psAlgoritmo);
    const QString LsPublica = FPasta.filePath(psNome + QStringLiteral(".pub.pem"));
    if (!Openssl(LslArgumentos) || !Openssl({"pkey", "-in", Privada(psNome), "-pubout", "-out", LsPublica}))
        return {};
    return LsPublica;
}

QByteArray TChavesTeste::Assina(const QString &psNome, const QString &psArquivo)
{
    const QString LsAssinatura = FPasta.filePath(psNome + QStringLiteral(".sig"));
    // Removes the signature of an earlier call under this name, so the bytes read below come from
    // this one.
    QFile::remove(LsAssinatura);
    // Ed25519 signs the bytes themselves; the others a SHA-256 digest.
    const bool LbDireta = FAlgoritmos.value(psNome) == u"ED25519";
    const bool LbOk = LbDireta
        ? Openssl({"pkeyutl", "-sign", "-rawin", "-inkey", Privada(psNome), "-in", psArquivo, "-out", LsAssinatura})
        : Openssl({"dgst", "-sha256", "-sign", Privada(psNome), "-out", LsAssinatura, psArquivo});
    QFile LArquivo(LsAssinatura);
    return LbOk && LArquivo.open(QIODevice::ReadOnly) ? LArquivo.readAll() : QByteArray();
}
