/*
 * Runs pg_dump as a separate process against the database a session is logged on to, and waits
 * until it ends. Executa first settles the program, the target folder and a private temporary
 * folder, then prepares the environment, the connection string and the arguments, and only then
 * starts the process. Each preparation that fails throws before anything is started. While waiting
 * it keeps processing the application's events, so other code of the program can run before
 * Executa returns.
 */
#include "kvCopiaSeguranca.h"

#include "kvArquivos.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvOracleSession.h"
#include "kvTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A field of a password-file line: ":" and "\" escaped.
QString CampoSenha(const QString &psValor)
{
    // Backslashes go first, so that those added before colons are not doubled in turn: a:b\c
    // becomes a\:b\\c.
    return QString(psValor).replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
}

}  // namespace

QString TkvCopiaSeguranca::Programa()
{
    // A program named in the settings wins over the PATH and is returned unchecked; Executa does
    // the checking. The result is empty when neither source gives one.
    const QString LsDefinido = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Backup"), QStringLiteral("Programa"));
    return LsDefinido.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("pg_dump")) : LsDefinido;
}

void TkvCopiaSeguranca::Executa(const TkvOracleSession &pSessao, const QString &psArquivo)
{
    const QString LsPrograma = Programa();
    // QFileInfo takes the text as a path and does not search the PATH, so the setting has to hold
    // a path and not just a program name.
    if (LsPrograma.isEmpty() || !QFileInfo(LsPrograma).isExecutable())
        throw EInOutError(QStringLiteral("O programa de cópia de segurança pg_dump não foi encontrado "
                                         "(instale o cliente do PostgreSQL ou informe Backup/Programa em %1).")
                              .arg(TkvConfiguracaoInstalacao::Arquivo()));
    const QString LsLog = psArquivo + QStringLiteral(".log");
    if (!QDir().mkpath(QFileInfo(psArquivo).absolutePath()))
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta de %1.").arg(psArquivo));

    // QTemporaryDir is created readable by its owner only and removed with everything in it.
    QTemporaryDir LPrivada(QDir::tempPath() + QStringLiteral("/gxr-backup-XXXXXX"));
    if (!LPrivada.isValid())
        throw EInOutError(QStringLiteral("Não foi possível criar a pasta temporária da cópia de segurança."));
    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    // libpq prefers PGPASSWORD to a password file, so an inherited value would override the
    // session's password.
    LAmbiente.remove(QStringLiteral("PGPASSWORD"));
    // Without a session password no file is named here, and libpq follows its usual lookup of a
    // password file.
    if (!pSessao.LogonPassword().isEmpty()) {
        const QString LsSenhas = LPrivada.filePath(QStringLiteral("pgpass"));
        QFile LArquivo(LsSenhas);
        // The permissions are narrowed before the password is written. On Unix, libpq also ignores
        // a password file that group or others can access.
        if (!LArquivo.open(QIODevice::WriteOnly)
            || !LArquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw EInOutError(QStringLiteral("Não foi possível criar o arquivo de senha da cópia de segurança."));
        // The fields are host, port, database, user and password. The first three match anything,
        // so the line applies whatever server the connection string names.
        LArquivo.write(QStringLiteral("*:*:*:%1:%2\n")
                           .arg(CampoSenha(pSessao.LogonUsername()), CampoSenha(pSessao.LogonPassword()))
                           .toUtf8());
        LArquivo.close();
        LAmbiente.insert(QStringLiteral("PGPASSFILE"), LsSenhas);
    }

    // The session's user goes last in the connection string, where it wins over one the
    // server's text may name (as it does for the session itself).
    const QString LsServidor = pSessao.LogonDatabase().trimmed();
    // Text with an equals sign is taken as a connection string, other text as the name of a libpq
    // service: "kova" becomes "service=kova".
    QString LsConexao = LsServidor.contains(u'=') ? LsServidor : QStringLiteral("service=") + LsServidor;
    if (!pSessao.LogonUsername().isEmpty())
        LsConexao += QStringLiteral(" user='%1'").arg(
            QString(pSessao.LogonUsername()).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")));
    // With --no-password the tool fails when no password is found; a prompt would leave the wait
    // below hanging.
    const QStringList LslArgumentos{QStringLiteral("--format=custom"), QStringLiteral("--verbose"),
                                    QStringLiteral("--no-password"), QStringLiteral("--file=") + psArquivo,
                                    QStringLiteral("--dbname=") + LsConexao};

    QProcess LProcesso;
    LProcesso.setProcessEnvironment(LAmbiente);
    LProcesso.setStandardOutputFile(QProcess::nullDevice());
    // The messages of --verbose go to standard error, which is why the log is taken from there.
    // Each run overwrites the log of the previous one for the same file.
    LProcesso.setStandardErrorFile(LsLog);
    // LPrivada has to outlive the process, since its destructor deletes the password file; waiting
    // in this same scope ensures that.
    LProcesso.start(LsPrograma, LslArgumentos);
    if (!LProcesso.waitForStarted())
        throw EInOutError(QStringLiteral("Não foi possível iniciar %1: %2").arg(LsPrograma, LProcesso.errorString()));
    // The events processed here may already have seen the process end; waitForFinished then
    // answers false for ever, so the state decides.
    while (LProcesso.state() != QProcess::NotRunning && !LProcesso.waitForFinished(10))
        QCoreApplication::processEvents();
    // The exit code means something only after a normal exit, so the status is tested first. The
    // partial dump is removed, while the log stays for the message to point to.
    if (LProcesso.exitStatus() != QProcess::NormalExit || LProcesso.exitCode() != 0) {
        QFile::remove(psArquivo);
        throw EInOutError(QStringLiteral("A cópia de segurança falhou (código %1). Veja o registro em %2.")
                              .arg(LProcesso.exitCode())
                              .arg(LsLog));
    }
}
