#pragma once

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

// The database server of a test run, as ./test.sh describes it in the environment
// (GXR_TEST_PGHOST, GXR_TEST_PGPORT, GXR_TEST_MODELO), and throwaway databases on it.
namespace TServidorTeste {

struct TResultado {
    int iCodigo = -1;     // exit code of the program
    QString sSaida;       // standard output, trimmed
    QString sErro;        // standard error
};

// Fails the calling test (and returns false) when ./test.sh did not start a server.
bool Disponivel();

// libpq connection string of a database on the test server (socket, superuser).
QString Conexao(const QString &psBanco);

// Environment that points psql and the project's scripts at the test server.
QProcessEnvironment Ambiente();

// A new database with a unique name: a copy of the loaded demo model, or empty.
QString NovoBanco(bool pbVazio = false);
void RemoveBanco(const QString &psBanco);

// Runs SQL through psql (unaligned, tuples only, stops at the first error).
TResultado Psql(const QString &psBanco, const QString &psSQL);

// The same, logged on as the role psPapel (the demo users log on through the local socket).
TResultado PsqlComo(const QString &psBanco, const QString &psPapel, const QString &psSQL);

// Runs one of the project's scripts (path relative to the source tree).
TResultado Script(const QString &psCaminho, const QStringList &pslArgumentos);

}  // namespace TServidorTeste

// A throwaway database that lives as long as the object.
class TBancoTemporario {
public:
    explicit TBancoTemporario(bool pbVazio = false) : FsNome(TServidorTeste::NovoBanco(pbVazio)) {}
    ~TBancoTemporario() { TServidorTeste::RemoveBanco(FsNome); }
    TBancoTemporario(const TBancoTemporario &) = delete;
    TBancoTemporario &operator=(const TBancoTemporario &) = delete;

    const QString &Nome() const { return FsNome; }
    QString Conexao() const { return TServidorTeste::Conexao(FsNome); }
    TServidorTeste::TResultado Psql(const QString &psSQL) const { return TServidorTeste::Psql(FsNome, psSQL); }
    // Every row of the given gxr tables, as one digest: equal digests before and after a
    // refused call show that it left them as they were.
    QString Retrato(const QStringList &pslTabelas) const
    {
        QStringList LslLinhas;
        for (const QString &LsTabela : pslTabelas)
            LslLinhas << QStringLiteral("SELECT x::text t FROM gxr.%1 x").arg(LsTabela);
        return Psql("SELECT md5(string_agg(t, '|' ORDER BY t)) FROM (" + LslLinhas.join(QStringLiteral(" UNION ALL ")) + ") s")
            .sSaida;
    }
    // What the server shows of the program's connections to this database: "state/number of
    // relations locked" of each, joined by ",".
    std::string EstadoDoPrograma() const
    {
        // The sessions name the program that opened them (this test's, "GXR" without a name).
        QString LsPrograma = QCoreApplication::applicationName();
        LsPrograma = LsPrograma.isEmpty() ? QStringLiteral("GXR") : LsPrograma.replace(QLatin1Char('\''), QStringLiteral("''"));
        return Psql("SELECT string_agg(a.state || '/' || (SELECT count(*) FROM pg_locks l WHERE l.pid = a.pid"
                    " AND l.locktype = 'relation'), ',') FROM pg_stat_activity a"
                    " WHERE a.application_name = '" + LsPrograma + "' AND a.datname = current_database()")
            .sSaida.toStdString();
    }
    TServidorTeste::TResultado PsqlComo(const QString &psPapel, const QString &psSQL) const
    {
        return TServidorTeste::PsqlComo(FsNome, psPapel, psSQL);
    }

private:
    QString FsNome;
};
