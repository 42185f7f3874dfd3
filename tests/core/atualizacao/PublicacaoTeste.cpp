/*
 * Puts signed zip packages of program files into the bucket "fabricante" and builds the kova_app
 * rows that announce them. The constructor points the settings at the test's S3 server and at a
 * fresh public key, whose private half signs what Publica uploads. Publica returns the MD5 of the
 * file's bytes, not of the zip, ready to pass to LinhaKovaApp; pPacote selects a deliberately
 * defective package.
 */
#include "PublicacaoTeste.h"

#include "GXR_AWSS3.h"
#include "kvArquivos.h"
#include "kvAssinaturaPacote.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void Grava(const QString &psArquivo, const QByteArray &paDados)
{
    QFile LArquivo(psArquivo);
    // A failed assertion leaves only Grava; the caller goes on, with the test already marked as
    // failed.
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    LArquivo.write(paDados);
}

QString Literal(const QString &psTexto)
{
    // An empty text becomes NULL, and quotes are doubled: D'OESTE gives 'D''OESTE'.
    return psTexto.isEmpty() ? QStringLiteral("NULL") : u'\'' + QString(psTexto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

TPublicacaoTeste::TPublicacaoTeste()
{
    Instalacao.Define("S3/Endpoint", FServidor.Endpoint());
    Instalacao.Define("S3/ChaveAcesso", FServidor.ChaveAcesso());
    Instalacao.Define("S3/ChaveSecreta", FServidor.ChaveSecreta());
    Instalacao.Define("S3/BucketFabricante", "fabricante");
    FsChavePublica = FChaves.Gera(QStringLiteral("publicacao"));
    Instalacao.Define("Atualizacao/ChavePublica", FsChavePublica);
}

QString TPublicacaoTeste::Publica(const QString &psArquivo, const QString &psNome, const QString &psVersao, TPacote pPacote)
{
    return Publica(kvArquivos::BytesArquivo(psArquivo), psNome, psVersao, pPacote);
}

QString TPublicacaoTeste::Publica(const QByteArray &paDados, const QString &psNome, const QString &psVersao, TPacote pPacote)
{
    // The package holds the file under its own name (OutraEntrada: another one).
    const QString LsPasta = FPasta.filePath(QStringLiteral("pacote-%1-%2").arg(psNome, psVersao));
    QDir().mkpath(LsPasta);
    const QString LsArquivo = LsPasta + u'/' + psNome + (pPacote == OutraEntrada ? QStringLiteral(".outra") : QString());
    const QString LsPacote = LsPasta + QStringLiteral("/pacote.zip");
    QFile::remove(LsPacote);
    Grava(LsArquivo, paDados);
    kvArquivos::CriarZipFile(LsPacote, LsArquivo);
    const QByteArray LAssinatura = FChaves.Assina(QStringLiteral("publicacao"), LsPacote);
    // Rebuilds the zip with one more byte in the file after signing, so the signature belongs to
    // the earlier zip. The returned MD5 is still that of paDados.
    if (pPacote == Adulterado) {
        Grava(LsArquivo, paDados + 'x');
        QFile::remove(LsPacote);
        kvArquivos::CriarZipFile(LsPacote, LsArquivo);
    }
    const QString LsObjeto = TdmGXR_AWSS3::NomePacotePrograma(psNome, psVersao);
    const QString LsMD5 = QString::fromLatin1(QCryptographicHash::hash(paDados, QCryptographicHash::Md5).toHex().toUpper());
    // Nothing is uploaded, yet the MD5 is returned, so a row can announce a package the bucket
    // does not hold.
    if (pPacote == Ausente)
        return LsMD5;
    EXPECT_EQ(TdmGXR_AWSS3::upLoadArquivo("fabricante", TdmGXR_AWSS3::CPastaProgramas, LsPacote, LsObjeto), "OK");
    if (pPacote != SemAssinatura) {
        Grava(LsPacote + QStringLiteral(".sig"), LAssinatura);
        EXPECT_EQ(TdmGXR_AWSS3::upLoadArquivo("fabricante", TdmGXR_AWSS3::CPastaProgramas, LsPacote + QStringLiteral(".sig"),
                                              LsObjeto + kvAssinaturaPacote::CSufixo),
                  "OK");
    }
    return LsMD5;
}

QString LinhaKovaApp(int piCodApp, const QString &psNome, const QString &psCaminho, const QString &psVersao,
                     const QString &psMD5, const QString &psDataHora)
{
    // An empty date writes the bare keyword DEFAULT, and an empty path stays '' where the other
    // texts become NULL. The texts go into one arg call, so a "%" marker inside a value is not
    // replaced.
    return QStringLiteral("INSERT INTO gxr.kova_app (codapp, nomedoarquivo, caminho, versao, md5, dhatualizacao) "
                          "VALUES (%1, %2, %3, %4, %5, %6);")
        .arg(piCodApp)
        .arg(Literal(psNome), u'\'' + psCaminho + u'\'', Literal(psVersao), Literal(psMD5),
             psDataHora.isEmpty() ? QStringLiteral("DEFAULT") : Literal(psDataHora));
}
