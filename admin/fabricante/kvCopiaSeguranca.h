#pragma once

#include <QString>

class TkvOracleSession;

// A backup of the logged-on database with pg_dump (custom format), as the session's own
// user. The password travels in a password file readable only by the user, named by
// PGPASSFILE and removed afterwards, never on a command line; the tool's messages go to
// psArquivo + ".log".
class TkvCopiaSeguranca {
public:
    TkvCopiaSeguranca() = delete;

    // "pg_dump" from the setting Backup/Programa, else from the PATH.
    static QString Programa();
    // Creates the file's folder, runs the tool and waits for it. A tool that cannot start or
    // that fails throws EInOutError naming the log; a failed dump file is removed.
    static void Executa(const TkvOracleSession &pSessao, const QString &psArquivo);
};
