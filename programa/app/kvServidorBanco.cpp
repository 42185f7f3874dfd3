/*
 * Serves the logon with independent functions that find and parse the PostgreSQL service file,
 * build and take apart connection strings, probe a host and port, and cache a logo on disk.
 * ArquivoServicos may return an empty path, which must be ruled out before Servicos is called.
 * ValorConexao undoes the quoting that ComporConexao applies, so the two must change together. The
 * probes take a host that starts with "/" as the folder of a local socket, and otherwise block the
 * caller while they wait for the network.
 */
#include "kvServidorBanco.h"

#include "kvTypes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTcpSocket>

namespace kvServidorBanco {

QString ArquivoServicos()
{
    const QString LsDefinido = qEnvironmentVariable("PGSERVICEFILE");
    // A PGSERVICEFILE that is set decides alone: when its file is missing the answer is empty, and
    // the other places are not tried.
    if (!LsDefinido.isEmpty())
        return QFileInfo::exists(LsDefinido) ? LsDefinido : QString();
    const QStringList LaCandidatos = {
        QDir::homePath() + QStringLiteral("/.pg_service.conf"),
        qEnvironmentVariable("PGSYSCONFDIR", QStringLiteral("/etc/postgresql-common")) + QStringLiteral("/pg_service.conf"),
    };
    for (const QString &LsArquivo : LaCandidatos)
        if (QFileInfo::exists(LsArquivo))
            return LsArquivo;
    return {};
}

QMap<QString, QString> Servicos(const QString &psArquivo)
{
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(QStringLiteral("Não foi possível ler %1: %2").arg(psArquivo, LArquivo.errorString()));
    QMap<QString, QString> LaServicos;
    QString LsAtual;
    while (!LArquivo.atEnd()) {
        const QString LsLinha = QString::fromUtf8(LArquivo.readLine()).trimmed();
        if (LsLinha.startsWith(QLatin1Char('[')) && LsLinha.endsWith(QLatin1Char(']'))) {
            LsAtual = LsLinha.mid(1, LsLinha.size() - 2).trimmed();
            // Inserted at once with no database, so that a service without a dbname line is listed
            // too. A repeated section name starts again from empty.
            LaServicos.insert(LsAtual, QString());
        } else if (!LsAtual.isEmpty() && LsLinha.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("dbname")) {
            // Only the first "=" separates: "dbname=a=b" gives "a=b". Lines before the first
            // section never get here, as LsAtual is still empty.
            LaServicos[LsAtual] = LsLinha.section(QLatin1Char('='), 1).trimmed();
        }
    }
    return LaServicos;
}

QString ComporConexao(const QList<std::pair<QString, QString>> &paValores)
{
    QStringList LaPartes;
    for (const auto &[LsChave, LsValor] : paValores) {
        if (LsValor.isEmpty())
            continue;
        QString LsCitado = LsValor;
        // Backslashes go first; in the other order the ones added before quotes would be doubled.
        // The value it's becomes 'it\'s'.
        LsCitado.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        static const QRegularExpression CSimples(QStringLiteral("^[A-Za-z0-9_.:/-]+$"));
        LaPartes << LsChave + QLatin1Char('=')
                        + (CSimples.match(LsValor).hasMatch() ? LsValor : QLatin1Char('\'') + LsCitado + QLatin1Char('\''));
    }
    return LaPartes.join(QLatin1Char(' '));
}

QString ValorConexao(const QString &psConexao, const QString &psChave)
{
    // Group 2 is the inside of a quoted value, group 3 an unquoted one. The start or blank
    // required before the key keeps "name" from matching inside "dbname".
    const QRegularExpression LChave(QStringLiteral("(?:^|\\s)%1\\s*=\\s*('((?:[^'\\\\]|\\\\.)*)'|(\\S+))")
                                        .arg(QRegularExpression::escape(psChave)));
    const auto LAchado = LChave.match(psConexao);
    if (!LAchado.hasMatch())
        return {};
    // The start is -1 when group 3 took no part, which tells a quoted value, even an empty one,
    // from a plain one.
    if (LAchado.capturedStart(3) >= 0)
        return LAchado.captured(3);
    QString LsValor = LAchado.captured(2);
    // One pass from left to right drops the backslash of each pair, so an escaped backslash is not
    // read again as the start of another escape.
    static const QRegularExpression CEscape(QStringLiteral("\\\\(.)"));
    return LsValor.replace(CEscape, QStringLiteral("\\1"));
}

bool HostExiste(const QString &psHost, QString &psErro)
{
    if (psHost.startsWith(QLatin1Char('/'))) {
        if (QFileInfo(psHost).isDir())
            return true;
        psErro = QStringLiteral("pasta inexistente");
        return false;
    }
    const QHostInfo LInfo = QHostInfo::fromName(psHost);
    if (LInfo.error() == QHostInfo::NoError && !LInfo.addresses().isEmpty())
        return true;
    psErro = LInfo.errorString();
    return false;
}

bool PortaResponde(const QString &psHost, int piPorta, int piEspera, QString &psErro)
{
    // Checked before the cast to quint16, where 65536 would wrap round to 0.
    if (piPorta <= 0 || piPorta > 65535) {
        psErro = QStringLiteral("porta inválida");
        return false;
    }
    if (psHost.startsWith(QLatin1Char('/'))) {
        // For folder /var/run/postgresql and port 5432 this looks for
        // /var/run/postgresql/.s.PGSQL.5432. The file's existence is the answer; piEspera plays no
        // part.
        if (QFileInfo::exists(psHost + QStringLiteral("/.s.PGSQL.") + QString::number(piPorta)))
            return true;
        psErro = QStringLiteral("nenhum servidor no soquete local");
        return false;
    }
    QTcpSocket LSoquete;
    LSoquete.connectToHost(psHost, quint16(piPorta));
    if (LSoquete.waitForConnected(piEspera)) {
        LSoquete.disconnectFromHost();
        return true;
    }
    psErro = LSoquete.errorString();
    return false;
}

namespace {

QString ArquivoLogo(const QString &psConexao)
{
    // The digest gives a fixed-length file name free of the connection's own text. The same
    // database written with its keys in another order gets another file.
    const QByteArray LsChave = QCryptographicHash::hash(psConexao.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/KOVA/logos/")
           + QString::fromLatin1(LsChave.left(32));
}

}  // namespace

QByteArray LogoGuardado(const QString &psConexao)
{
    QFile LArquivo(ArquivoLogo(psConexao));
    return LArquivo.open(QIODevice::ReadOnly) ? LArquivo.read(4 * 1024 * 1024) : QByteArray();
}

void GuardaLogo(const QString &psConexao, const QByteArray &psImagem)
{
    const QString LsArquivo = ArquivoLogo(psConexao);
    if (psImagem.isEmpty()) {
        QFile::remove(LsArquivo);
        return;
    }
    QDir().mkpath(QFileInfo(LsArquivo).absolutePath());
    // QSaveFile replaces the old logo only at commit(); after a failed or short write the previous
    // one stays.
    QSaveFile LArquivo(LsArquivo);
    if (LArquivo.open(QIODevice::WriteOnly) && LArquivo.write(psImagem) == psImagem.size())
        LArquivo.commit();
}

}  // namespace kvServidorBanco
