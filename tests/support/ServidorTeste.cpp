/*
 * Runs psql and the project's scripts as child processes against the test server named by the
 * GXR_TEST_* variables, and creates and drops databases that way. Both go through Executa, which
 * supplies host, port and default user in the environment, so the psql arguments carry just the
 * database, the role and the SQL. Results come back as exit code, output and error text; apart
 * from a missing server and a failed CREATE DATABASE, nothing here fails the test, so callers
 * check iCodigo themselves.
 */
#include "ServidorTeste.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString Variavel(const char *psNome) { return qEnvironmentVariable(psNome); }

TServidorTeste::TResultado Executa(const QString &psPrograma, const QStringList &pslArgumentos,
                                   const QByteArray &pEntrada = {})
{
    QProcess LProcesso;
    LProcesso.setProcessEnvironment(TServidorTeste::Ambiente());
    LProcesso.start(psPrograma, pslArgumentos);
    LProcesso.write(pEntrada);
    // Marks the end of input once pEntrada is written; a psql that reads its SQL from standard
    // input would otherwise wait for more until the timeout.
    LProcesso.closeWriteChannel();
    TServidorTeste::TResultado LResultado;
    // A program that could not be started also ends up here, with iCodigo still at its initial -1.
    // On a timeout, the destructor of LProcesso kills the child.
    if (!LProcesso.waitForFinished(120000)) {
        LResultado.sErro = psPrograma + ": " + LProcesso.errorString();
        return LResultado;
    }
    // A crashed program has no meaningful exit code, so it becomes -1 and cannot pass for success.
    LResultado.iCodigo = LProcesso.exitStatus() == QProcess::NormalExit ? LProcesso.exitCode() : -1;
    LResultado.sSaida = QString::fromUtf8(LProcesso.readAllStandardOutput()).trimmed();
    LResultado.sErro = QString::fromUtf8(LProcesso.readAllStandardError());
    return LResultado;
}

}  // namespace

namespace TServidorTeste {

bool Disponivel()
{
    if (Variavel("GXR_TEST_PGHOST").isEmpty() || Variavel("GXR_TEST_PGPORT").isEmpty()) {
        ADD_FAILURE() << "No test database server: run the suite through ./test.sh";
        return false;
    }
    return true;
}

QString Conexao(const QString &psBanco)
{
    return QStringLiteral("host=%1 port=%2 user=postgres dbname=%3")
        .arg(Variavel("GXR_TEST_PGHOST"), Variavel("GXR_TEST_PGPORT"), psBanco);
}

QProcessEnvironment Ambiente()
{
    // PGUSER is a default: the -U that PsqlComo passes takes precedence over it.
    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    LAmbiente.insert("PGHOST", Variavel("GXR_TEST_PGHOST"));
    LAmbiente.insert("PGPORT", Variavel("GXR_TEST_PGPORT"));
    LAmbiente.insert("PGUSER", "postgres");
    LAmbiente.insert("PGCLIENTENCODING", "UTF8");
    return LAmbiente;
}

QString NovoBanco(bool pbVazio)
{
    // The process id keeps test processes that share the server apart, and the counter separates
    // databases within one process: process 4321 gets t_4321_0, then t_4321_1.
    static QAtomicInt SContador;
    const QString LsNome = QStringLiteral("t_%1_%2").arg(getpid()).arg(SContador.fetchAndAddRelaxed(1));
    const QString LsModelo = pbVazio ? QStringLiteral("template0") : Variavel("GXR_TEST_MODELO");
    const TResultado LResultado =
        Psql("postgres", QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(LsNome, LsModelo));
    if (LResultado.iCodigo != 0)
        ADD_FAILURE() << "Could not create a test database: " << LResultado.sErro.toStdString();
    // A copy inherits neither the model's database settings (its search path) nor its rights
    // on the database (no temporary objects for PUBLIC): copy them.
    const TResultado LAjustes = Psql("postgres", QStringLiteral(
        "SELECT format('ALTER DATABASE %I SET %s', '%1', replace(c, '=', ' = '))"
        "  FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase,"
        "       unnest(s.setconfig) c WHERE d.datname = '%2' AND s.setrole = 0"
        " UNION ALL SELECT format('REVOKE ALL ON DATABASE %I FROM PUBLIC', '%1')"
        "  FROM pg_database WHERE datname = '%2' AND datacl IS NOT NULL"
        " UNION ALL SELECT format('GRANT %s ON DATABASE %I TO %s', a.privilege_type, '%1',"
        "                         CASE a.grantee WHEN 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(a.grantee)) END)"
        "  FROM pg_database d, aclexplode(d.datacl) a WHERE d.datname = '%2'").arg(LsNome, LsModelo));
    // With -A -t, psql prints bare rows, so each line is a complete statement. A model setting
    // stored as search_path=gxr arrives as ALTER DATABASE t_4321_0 SET search_path = gxr.
    for (const QString &LsAjuste : LAjustes.sSaida.split('\n', Qt::SkipEmptyParts))
        Psql("postgres", LsAjuste);
    return LsNome;
}

void RemoveBanco(const QString &psBanco)
{
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail; IF EXISTS accepts a name whose creation failed.
    Psql("postgres", QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(psBanco));
}

TResultado Psql(const QString &psBanco, const QString &psSQL)
{
    // -X ignores the user's psqlrc, which could change the output format. Verbose errors put the
    // SQLSTATE code into sErro.
    return Executa("psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-v", "VERBOSITY=verbose",
                            "-d", psBanco, "-c", psSQL});
}

TResultado PsqlComo(const QString &psBanco, const QString &psPapel, const QString &psSQL)
{
    // Through standard input, in one transaction: the text may exceed a command line.
    return Executa("psql", {"-X", "-q", "-A", "-t", "-1", "-v", "ON_ERROR_STOP=1", "-v", "VERBOSITY=verbose",
                            "-U", psPapel, "-d", psBanco},
                   psSQL.toUtf8());
}

TResultado Script(const QString &psCaminho, const QStringList &pslArgumentos)
{
    // Anchored at the source tree, so the working directory of the test does not matter.
    return Executa(QStringLiteral(GXR_SOURCE_DIR "/") + psCaminho, pslArgumentos);
}

}  // namespace TServidorTeste
