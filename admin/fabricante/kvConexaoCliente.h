#pragma once

#include <QList>
#include <QString>

class TkvOracleSession;

// One way to reach a customer's database: its port and database name.
struct TkvTentativaConexao {
    int iPorta = 0;
    QString sBanco;
};

// Reaching the customers' databases from the maker's tools. Hosts, the tries and passwords
// are installation settings (group "Clientes"); a password not set there comes from libpq's
// password file, so none is stored in the database or typed at each use.
class TkvConexaoCliente {
public:
    TkvConexaoCliente() = delete;

    // The name of the maker's cloud connection, whose host is a setting of its own.
    static inline const QString CNuvem = QStringLiteral("KOVAAWS");

    // KOVAAWS: the setting Clientes/<psChaveNuvem> ("HostSincronizacao" for the release tool,
    // "HostMonitor" for the monitor); any other name followed by Clientes/SufixoHost.
    static QString Host(const QString &psNomeConexao, const QString &psChaveNuvem);
    // Clientes/Tentativas, "port/database" joined by ";"; by default 1539/bdkova, 1539/xe and
    // 1521/xe.
    static QList<TkvTentativaConexao> Tentativas();
    // Clientes/Senha.<connection>.<user> (names in capitals), empty when unset.
    static QString Senha(const QString &psNomeConexao, const QString &psUsuario);
    // libpq connection string with a time-out (Clientes/TempoLimite seconds, default 10).
    static QString StringConexao(const QString &psHost, int piPorta, const QString &psBanco);

    // Logs the session off and on again at each try in turn until one answers; returns the
    // index of the try that answered, -1 when none did.
    static int Conecta(TkvOracleSession &pSessao, const QString &psHost, const QString &psUsuario,
                       const QString &psSenha, const QList<TkvTentativaConexao> &paTentativas);
};
