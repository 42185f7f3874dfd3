/*
 * Prepares what is registered and uploaded when a program's file is published. Caminho and
 * PartesVersao are pure calculations on their arguments, for the install folder and the version
 * numbers. Publica does the transfer: it zips the file under a name that carries the version,
 * signs the zip and uploads both from a temporary folder that disappears when it returns or
 * throws.
 */
#include "kvPublicacaoApp.h"

#include "GXR_AWSS3.h"
#include "kvArquivos.h"
#include "kvAssinaturaPacote.h"
#include "kvTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

QString TkvPublicacaoApp::Caminho(const QString &psPastaPrograma, const QString &psArquivo)
{
    // The folders are compared, not the file: with the program in /opt/gxr, the file
    // /opt/gxr/Update/a.bin gives "Update".
    const QString LsPastaArquivo = QFileInfo(psArquivo).absolutePath();
    const QString LsPrograma = QDir::cleanPath(QFileInfo(psPastaPrograma).absoluteFilePath());
    const QString LsRelativo = QDir(LsPrograma).relativeFilePath(LsPastaArquivo);
    if (LsRelativo == QLatin1String("."))
        return {};
    // Testing for "../" with its slash keeps a subfolder whose name merely starts with two dots
    // inside. On Windows the relative path to another drive comes back absolute.
    if (LsRelativo == QLatin1String("..") || LsRelativo.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(LsRelativo))
        return LsPastaArquivo;
    return LsRelativo;
}

QVariantList TkvPublicacaoApp::PartesVersao(const QString &psVersao)
{
    static const QRegularExpression CVersao(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    // The list starts as four null values, and just the parts present are filled: "2.10" gives 2,
    // 10, null, null.
    QVariantList LaPartes(4);
    if (!CVersao.match(psVersao.trimmed()).hasMatch())
        return LaPartes;
    const QStringList LslPartes = psVersao.trimmed().split(u'.');
    for (qsizetype i = 0; i < LslPartes.size(); ++i)
        LaPartes[i] = LslPartes.at(i).toLongLong();
    return LaPartes;
}

void TkvPublicacaoApp::Publica(const QString &psArquivo, const QString &psVersao)
{
    const QByteArray LChave = kvAssinaturaPacote::ChavePrivadaPublicacao();
    const QString LsBucket = TdmGXR_AWSS3::BucketFabricante();
    if (psVersao.isEmpty())
        throw EInOutError(QStringLiteral("O arquivo %1 não tem versão: a versão faz parte do nome do pacote.").arg(psArquivo));
    QTemporaryDir LPasta(QDir::tempPath() + QStringLiteral("/gxr-publicacao-XXXXXX"));
    if (!LPasta.isValid())
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta temporária do pacote."));
    const QString LsNome = QFileInfo(psArquivo).fileName();
    const QString LsPacote = LPasta.filePath(TdmGXR_AWSS3::NomePacotePrograma(LsNome, psVersao));
    kvArquivos::CriarZipFile(LsPacote, psArquivo);
    const QString LsAssinatura = LsPacote + kvAssinaturaPacote::CSufixo;
    QFile LArquivo(LsAssinatura);
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(kvAssinaturaPacote::Assina(LsPacote, LChave)) < 0)
        throw EInOutError(QStringLiteral("Não foi possível gravar a assinatura do pacote em %1.").arg(LsAssinatura));
    // Closing writes out buffered bytes, which must be on disk before the upload reads the file by
    // its path.
    LArquivo.close();
    // The package goes first, so its signature is sent only after the package was accepted. Any
    // answer other than "OK" is used as the error text.
    for (const QString &LsEnvio : {LsPacote, LsAssinatura}) {
        const QString LsResultado = TdmGXR_AWSS3::upLoadArquivo(LsBucket, TdmGXR_AWSS3::CPastaProgramas, LsEnvio);
        if (LsResultado != QLatin1String("OK"))
            throw EInOutError(LsResultado);
    }
}
