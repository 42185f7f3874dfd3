// Server jobs: an allowed procedure with bound arguments, submitted by an administrator and
// run by the job runner, which records the outcome.
#include "PrincipalTeste.h"

#include "ImprimeQt.h"
#include "kvErroBanco.h"

#include <gtest/gtest.h>

namespace {

// The procedure leaves its arguments in teste_job as text#number, so a test can read what really
// arrived, and it raises an error when the text is "falhe". The last statement puts it on the list
// of allowed procedures, without which job_CriaNovo refuses it.
const char *const CProcedimentoTeste =
    "CREATE TABLE gxr.teste_job (texto text, quando timestamp DEFAULT clock_timestamp());"
    "CREATE SCHEMA pkgteste;"
    "CREATE PROCEDURE pkgteste.registra(ptexto text, pnumero numeric) LANGUAGE plpgsql AS $$ BEGIN"
    "  IF ptexto = 'falhe' THEN RAISE EXCEPTION 'falha pedida'; END IF;"
    "  INSERT INTO gxr.teste_job (texto) VALUES (ptexto || '#' || pnumero); END $$;"
    "INSERT INTO compat.job_permitido (procedimento) VALUES ('pkgteste.registra');";

// Runs the due jobs at once and in the foreground, so the tests wait for no scheduler.
void ExecutaJobs(const TPrincipalTeste &pAmbiente) { pAmbiente.Psql(QStringLiteral("CALL compat.executa_jobs()")); }

// Three jobs differ only in due time and interval: one overdue without interval, one overdue and
// daily, one due tomorrow. A single run must execute the first two, remove the first and
// reschedule the second.
TEST(Jobs, ProcedimentoPermitidoComArgumentosComoValores)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    LAmbiente.Psql(QString::fromUtf8(CProcedimentoTeste));

    // Text that would end the statement if it were pasted into code stays a value.
    const QString LsHostil = QStringLiteral("x'); DROP TABLE gxr.teste_job; --");
    // Times are taken from the server, whose clock decides what is due; a difference from the
    // local clock would shift the 60 seconds used below.
    const QDateTime LAgora = dm.SessaoORCL->SysDate();
    // The name matches the allowed one whatever its case, and an empty interval means a single
    // run.
    const int LiUmaVez = dm.job_CriaNovo(QStringLiteral("PKGTESTE.Registra"), {LsHostil, QStringLiteral("7")},
                                         LAgora.addSecs(-60), QString());
    const int LiDiario = dm.job_CriaNovo(QStringLiteral("pkgteste.registra"), {QStringLiteral("diário"), QStringLiteral("1")},
                                         LAgora.addSecs(-60), QStringLiteral("TRUNC(SYSDATE + 1) + 4/24"));
    const int LiFuturo = dm.job_CriaNovo(QStringLiteral("pkgteste.registra"), {QStringLiteral("amanhã"), QStringLiteral("2")},
                                         LAgora.addDays(1), QStringLiteral("SYSDATE + 1"));
    EXPECT_GT(LiUmaVez, 0);
    // Psql uses another connection, which sees the jobs only once they are committed.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT count(*) FROM compat.job")), "3") << "committed";

    ExecutaJobs(LAmbiente);
    // The hostile text arrives unchanged with its number, and teste_job still exists to be
    // queried. The job for tomorrow has left no row.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT string_agg(texto, ' / ' ORDER BY texto) FROM gxr.teste_job")),
              "diário#1 / " + LsHostil + "#7");
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT string_agg(job::text, ',' ORDER BY job) FROM compat.job")),
              QStringLiteral("%1,%2").arg(LiDiario).arg(LiFuturo))
        << "a job without interval is removed after it ran";
    // The Oracle-style interval TRUNC(SYSDATE + 1) + 4/24 means 04:00 on the day after the run: a
    // run on 10 March at 15:20 gives 11 March at 04:00. Comparing with the recorded last run, and
    // not with the present time, keeps the result right around midnight.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT proxima = date_trunc('day', ultima) + interval '1 day 4 hours' "
                                            "FROM compat.job WHERE job = %1").arg(LiDiario)),
              "t");
    ExecutaJobs(LAmbiente);
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT count(*) FROM gxr.teste_job")), "2") << "nothing due any more";
}

// Refusals come back from the database as an error when the job is created; a failure while
// running is only recorded in the job's row.
TEST(Jobs, RecusasEFalhas)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente;
    TdmPrincipal &dm = *LAmbiente.dm;
    LAmbiente.Psql(QString::fromUtf8(CProcedimentoTeste));
    const QDateTime LAgora = dm.SessaoORCL->SysDate();

    // The rows cover a procedure outside the list, a block of code in place of a name, an interval
    // that is not understood, and "sysdate", which is understood but would make the job due again
    // at the same moment. All four carry error code 20201, so the text tells them apart.
    struct TRecusa {
        const char *sProcedimento;
        const char *sIntervalo;
        const char *sMensagem;
    };
    for (const TRecusa &LCaso : {TRecusa{"pkgglb.configcad", "", "Procedimento não permitido em jobs"},
                                 TRecusa{"begin pkgteste.registra('a', 1); end;", "", "Procedimento não permitido em jobs"},
                                 TRecusa{"pkgteste.registra", "sysdate + (select 1)", "Intervalo de job não reconhecido"},
                                 TRecusa{"pkgteste.registra", "sysdate", "não avança no tempo"}}) {
        try {
            dm.job_CriaNovo(QString::fromUtf8(LCaso.sProcedimento), {QStringLiteral("a"), QStringLiteral("1")}, LAgora,
                            QString::fromUtf8(LCaso.sIntervalo));
            // Reached only when the call did not throw.
            ADD_FAILURE() << "accepted: " << LCaso.sProcedimento << " / " << LCaso.sIntervalo;
        } catch (const EkvErroBanco &E) {
            EXPECT_EQ(E.ErrorCode(), 20201);
            EXPECT_TRUE(E.Texto().contains(QString::fromUtf8(LCaso.sMensagem))) << E.Texto().toStdString();
        }
    }

    // A failing job keeps its error and is tried again later.
    const int LiJob = dm.job_CriaNovo(QStringLiteral("pkgteste.registra"), {QStringLiteral("falhe"), QStringLiteral("0")},
                                      LAgora.addSecs(-60), QString());
    // This job has no interval either, but unlike a successful single run it is not removed.
    ExecutaJobs(LAmbiente);
    // One failure is counted, the job is not marked broken and its next time lies in the future. A
    // null in one of the joined columns would make the whole result null, so the comparison also
    // proves that each is filled.
    EXPECT_EQ(LAmbiente.Psql(QStringLiteral("SELECT falhas || '|' || ultimoerro || '|' || quebrado || '|' || "
                                            "(proxima > localtimestamp) FROM compat.job WHERE job = %1").arg(LiJob)),
              "1|falha pedida|false|true");

    // Only administrators schedule work that runs with the owner's rights.
    TPrincipalTeste LMaria(QStringLiteral("maria"));
    // LMaria has a database copy of her own, where the test procedure was never created or
    // allowed. The message about administrators therefore shows that the user's rights are checked
    // before the procedure.
    try {
        LMaria.dm->job_CriaNovo(QStringLiteral("pkgteste.registra"), {QStringLiteral("a"), QStringLiteral("1")}, LAgora,
                                QString());
        ADD_FAILURE() << "a user without administrator rights scheduled a job";
    } catch (const EkvErroBanco &E) {
        EXPECT_TRUE(E.Texto().contains("somente a administradores")) << E.Texto().toStdString();
    }
}

}  // namespace
