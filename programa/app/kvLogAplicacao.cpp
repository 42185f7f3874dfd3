/*
 * Appends error entries to a yearly file, one compact JSON object per line, and reads them back.
 * The constructors settle the path and create its folder before Registra opens the file. Registra
 * and Le share no state, only the keys Data, Usuario and Log, so a renamed key must change in
 * both.
 */
#include "kvLogAplicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The year is fixed here: an object that lives past New Year goes on writing to the old year's
// file.
TkvLogAplicacao::TkvLogAplicacao() : TkvLogAplicacao(ArquivoDoAno()) {}

TkvLogAplicacao::TkvLogAplicacao(const QString &psArquivo) : FFileName(psArquivo)
{
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
}

QString TkvLogAplicacao::ArquivoDoAno(const QString &psPrograma, const QDate &pdData)
{
    const QString LsPrograma = psPrograma.isEmpty() ? QCoreApplication::applicationName() : psPrograma;
    return QStringLiteral("%1/LOG/%2-%3.err")
        .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), LsPrograma)
        .arg(pdData.year(), 4, 10, QLatin1Char('0'));
}

bool TkvLogAplicacao::Registra(const QString &psNomeLogon, int piCodUsuario, const QString &psServidor,
                               const QString &psUsuarioConexao, const QString &psMensagem)
{
    QJsonObject LEntrada;
    LEntrada[QStringLiteral("Data")] = QDateTime::currentDateTime().toString(Qt::ISODate);
    // The cut falls on the end of the text: a 28-character name with code 15 makes 33 characters
    // and keeps only "[" of the code.
    LEntrada[QStringLiteral("Usuario")] =
        QStringLiteral("%1 [%2]").arg(psNomeLogon).arg(piCodUsuario).left(CiTamanhoUsuario);
    LEntrada[QStringLiteral("Log")] = QStringLiteral("SC: %1\r\nUC: %2\r\n%3").arg(psServidor, psUsuarioConexao, psMensagem);
    // JSON escapes the line breaks inside the values, so the only real one ends the entry, as Le
    // needs.
    const QByteArray LsLinha = QJsonDocument(LEntrada).toJson(QJsonDocument::Compact) + '\n';

    // One write of the whole line at the end of the file, under the file's lock.
    const int LiArquivo = ::open(QFile::encodeName(FFileName).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (LiArquivo < 0)
        return false;
    bool LbOk = ::flock(LiArquivo, LOCK_EX) == 0;
    qsizetype LiEscrito = 0;
    // write() may take only part: if 120 of 200 bytes go out, the next turn sends the other 80,
    // still under the lock.
    while (LbOk && LiEscrito < LsLinha.size()) {
        const ssize_t LiParte = ::write(LiArquivo, LsLinha.constData() + LiEscrito, size_t(LsLinha.size() - LiEscrito));
        LbOk = LiParte > 0;
        LiEscrito += LbOk ? LiParte : 0;
    }
    ::close(LiArquivo);    // releases the lock
    return LbOk;
}

QList<TkvEntradaLog> TkvLogAplicacao::Le(const QString &psArquivo)
{
    QList<TkvEntradaLog> LaEntradas;
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        return LaEntradas;
    while (!LArquivo.atEnd()) {
        const QJsonObject LEntrada = QJsonDocument::fromJson(LArquivo.readLine()).object();
        // A line that is not a JSON object parses to an empty one.
        if (LEntrada.isEmpty())
            continue;
        LaEntradas.append({QDateTime::fromString(LEntrada.value(QStringLiteral("Data")).toString(), Qt::ISODate),
                           LEntrada.value(QStringLiteral("Usuario")).toString(),
                           LEntrada.value(QStringLiteral("Log")).toString()});
    }
    return LaEntradas;
}
