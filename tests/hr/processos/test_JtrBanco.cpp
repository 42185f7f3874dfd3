// The labour lawsuits on the server, as the demo users: maria (without the module) writes
// nothing; joão (the module, company 1) reads no lawsuit of company 2 in any view and writes
// none; the registers are the administrators'; a settlement of a type that issues a payment
// request becomes a payable title with its instalments, and is then refused change.
#include "ErroBancoTeste.h"
#include "PrincipalTeste.h"

#include "Pkgjrt.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Drops the code that CodigoDoErro returns and keeps the message it leaves in LsTexto, because the
// tests tell one refusal from another by its wording. The callers roll the session back after
// checking the text, since a refused call leaves its transaction open.
QString Erro(const std::function<void()> &pChamada)
{
    QString LsTexto;
    CodigoDoErro(pChamada, &LsTexto);
    return LsTexto;
}

// Sends one fixed lawsuit in which only the action, the code and the cost centre vary, so a
// refusal can be put down to one of those three. The code travels by reference and must be a
// variable of the caller; -1 stands for a lawsuit not saved yet.
void Processo(TPkgjrt &pPkg, const char *psAcao, QVariant &pvCodigo, int piCCusto)
{
    // The arguments go by position and several neighbours are plain integers, so two swapped
    // values would still compile.
    pPkg.Processocad(psAcao, pvCodigo, 1, "0000001-00.2027.5.02.0001", 1, 1, "DR. TESTE", QDate(2027, 1, 4), QVariant(),
                     QDate(2027, 1, 8), QVariant(), 50000, 22, 41, piCCusto);
}

// Keeps the payment date (1 February 2027) and the supplier (2) fixed; the due dates and the
// person expected on the title come from them. Repeating a call with one argument changed
// therefore changes one field of the settlement. On "I" the new code comes back in pvCodigo.
void Quitacao(TPkgjrt &pPkg, const char *psAcao, QVariant &pvCodigo, const QVariant &pvRecl, const QVariant &pvProcesso,
              int piTipo, double pnTrab, double pnResc, int piParcelas, int piIntervalo,
              const QVariant &pvDevolucao = QVariant())
{
    pPkg.Processoreclquitacad(psAcao, pvCodigo, pvRecl, pvProcesso, piTipo, "ACORDO", QDate(2027, 2, 1), "JOSE", "OBS",
                              QVariant(), pvDevolucao, "390.533.447-05", "001", 1234, 45678, 1, "5", "9", 2, pnTrab,
                              pnResc, piParcelas, piIntervalo);
}

// Runs the query in the logged user's own session, so the views answer with what that user may
// see; the P.Psql checks read the gxr tables themselves. Only the first column of the first row is
// returned, which is why the queries fold their result into one text.
QString Lista(TPrincipalTeste &P, const QString &psSQL)
{
    return P.dm->SessaoORCL->ExecuteQuery(psSQL, true)->FieldAsString(0);
}

}  // namespace

TEST(JtrBanco, SemOModuloNadaEscreve)
{
    TPrincipalTeste P(QStringLiteral("maria"));
    TPkgjrt LPkg(P.dm->SessaoORCL);
    QVariant LvCodigo = -1, LvNovo;
    // The lambdas capture by reference and run later, inside the loop, so they use the value
    // LvNovo has at that moment and not the one it had when the array was built.
    const std::pair<const char *, std::function<void()>> LaChamadas[] = {
        {"PROCESSOCAD", [&] { Processo(LPkg, "I", LvCodigo, 1); }},
        {"PROCESSOFASECAD", [&] { LPkg.Processofasecad("I", LvNovo, 1, QDate(2027, 1, 1), "FASE"); }},
        {"PROCESSOTESTEMUNHACAD", [&] { LPkg.Processotestemunhacad("I", LvNovo, 1, "FULANO", ""); }},
        {"PROCESSOOBJETOCAD", [&] { LPkg.Processoobjetocad("I", LvNovo, 1, 4); }},
        {"PROCESSORELATORIOCAD", [&] { LPkg.Processorelatoriocad("U", LvNovo, 1, 2, "X"); }},
        {"PROCESSORECLQUITACAD", [&] { Quitacao(LPkg, "I", LvNovo, 1, 1, 2, 100, 0, 1, 30); }},
    };
    for (const auto &[LsNome, LChamada] : LaChamadas) {
        SCOPED_TRACE(LsNome);
        LvNovo.clear();
        const QString LsErro = Erro(LChamada);
        // All six writers must give this same text, so a refusal for some other reason, such as a
        // row not found, would fail here.
        EXPECT_TRUE(LsErro.contains(QStringLiteral("Operação permitida somente a quem tem acesso ao módulo \"Processos Trabalhistas\"")))
            << LsErro.toStdString();
        // PostgreSQL accepts no further statement in a transaction that has failed, so it is ended
        // before the next writer is tried. It also drops whatever the call might have written.
        P.dm->SessaoORCL->Rollback();
    }
    // Counted on the tables, because maria's views show zero with or without a write. The demo
    // rows are 3 lawsuits, 3 phases and 2 settlements.
    EXPECT_EQ(P.Psql("SELECT (SELECT count(*) FROM gxr.jrt_processo) || '/' || (SELECT count(*) FROM gxr.jrt_processofase)"
                     " || '/' || (SELECT count(*) FROM gxr.jrt_processoreclquita)")
                  .trimmed(),
              "3/3/2");
    // Nor does she read any lawsuit: no company of hers has one.
    EXPECT_EQ(Lista(P, QStringLiteral("SELECT count(*) FROM vw_jrt_processo")), "0");
}

// Lawsuit 3 belongs to company 2, not released to joão: no view lists it or its rows, no
// writer reaches it, and his own lawsuit cannot move to a cost centre of company 2.
TEST(JtrBanco, EmpresaNaoLiberadaNemListaNemMuda)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    const char *LaVisoes[] = {"vw_jrt_processo", "vw_jrt_processorecl", "vw_jrt_processoreclquita", "vw_jrt_processoaudiencia",
                              "vw_jrt_processoobjeto", "vw_jrt_processofase", "vw_jrt_processotestemunha",
                              "vw_jrt_processovalor", "vw_jrt_processolitis", "vw_jrt_processorelatorio",
                              "vw_jrt_processosagenda", "vw_jrt_processospagto"};
    for (const char *LsVisao : LaVisoes) {
        SCOPED_TRACE(LsVisao);
        // The agenda view is the one whose lawsuit column carries the v_ prefix; the same query
        // serves the other views with the plain name.
        const QString LsCampo = QLatin1String(LsVisao) == QLatin1String("vw_jrt_processosagenda") ? "v_codprocesso" : "codprocesso";
        // The query gives "rows of lawsuit 3/all rows", and section keeps the part before the
        // slash: "0/4" is compared as "0".
        EXPECT_EQ(Lista(P, QStringLiteral("SELECT count(*) FILTER (WHERE %1 = 3) || '/' || count(*) FROM %2")
                               .arg(LsCampo, QLatin1String(LsVisao)))
                      .section('/', 0, 0),
                  "0");
    }
    // The positive side of the check: joão does read lawsuits 1 and 2, so the zeros above come
    // from the company filter and not from a closed module.
    EXPECT_EQ(Lista(P, QStringLiteral("SELECT string_agg(codprocesso::text, ',' ORDER BY codprocesso) FROM vw_jrt_processo")), "1,2");

    TPkgjrt LPkg(P.dm->SessaoORCL);
    QVariant LvTres = 3, LvUm = 1, LvNovo;
    // The value row is looked up on the table because joão's views hide it. With a real code, the
    // update below is refused for the company and not for an unknown row.
    const QVariant LvValorTres = P.Psql("SELECT codprocessovalor FROM gxr.jrt_processovalor WHERE codprocesso = 3"
                                        " AND constipovalor = 12").trimmed();
    // Cost centres 5 and 6 belong to company 2. "lawsuit U" sends the centre the lawsuit already
    // has, so the lawsuit's own company is what stops it; "own lawsuit into company 2" starts from
    // a lawsuit joão may write, so there the target centre is what stops it.
    const std::pair<const char *, std::function<void()>> LaChamadas[] = {
        {"lawsuit U", [&] { Processo(LPkg, "U", LvTres, 5); }},
        {"lawsuit D", [&] { Processo(LPkg, "D", LvTres, 5); }},
        {"own lawsuit into company 2", [&] { Processo(LPkg, "U", LvUm, 5); }},
        {"new lawsuit in company 2", [&] { QVariant c = -1; Processo(LPkg, "I", c, 6); }},
        {"hearing", [&] { LPkg.Processoaudienciacad("I", LvNovo, 3, QDateTime(QDate(2027, 5, 1), QTime(9, 0)), 1, "", 2); }},
        {"witness", [&] { LPkg.Processotestemunhacad("I", LvNovo, 3, "FULANO", ""); }},
        {"value", [&] { LvNovo = LvValorTres; LPkg.Processovalorcad("U", LvNovo, 3, 12, 1, 1); }},
        {"report", [&] { LPkg.Processorelatoriocad("U", LvNovo, 3, 2, "X"); }},
        {"settlement", [&] { Quitacao(LPkg, "I", LvNovo, 3, 3, 2, 100, 0, 1, 30); }},
    };
    for (const auto &[LsNome, LChamada] : LaChamadas) {
        SCOPED_TRACE(LsNome);
        LvNovo.clear();
        const QString LsErro = Erro(LChamada);
        EXPECT_TRUE(LsErro.contains(QStringLiteral("Operação permitida somente nas empresas liberadas ao usuário (empresa 2)")))
            << LsErro.toStdString();
        // No claimant or lawsuit data in the refusal.
        EXPECT_FALSE(LsErro.contains(QStringLiteral("ANTÔNIO"))) << LsErro.toStdString();
        P.dm->SessaoORCL->Rollback();
    }
    // Lawsuit 3 keeps centre 5, its one hearing and no witness: the update, the deletion and the
    // two inserts tried above left no trace.
    EXPECT_EQ(P.Psql("SELECT concat_ws('/', p.codccusto, (SELECT count(*) FROM gxr.jrt_processoaudiencia a WHERE a.codprocesso = 3),"
                     " (SELECT count(*) FROM gxr.jrt_processotestemunha t WHERE t.codprocesso = 3))"
                     " FROM gxr.jrt_processo p WHERE p.codprocesso = 3")
                  .trimmed(),
              "5/1/0");
    EXPECT_EQ(P.Psql("SELECT codccusto FROM gxr.jrt_processo WHERE codprocesso = 1").trimmed(), "1");
}

// The registers without a screen are written by administrators only.
TEST(JtrBanco, CadastrosSoDoAdministrador)
{
    {
        // The inner block ends joão's session before the administrator's is opened under the same
        // names.
        TPrincipalTeste P(QStringLiteral("joao"));
        TPkgjrt LPkg(P.dm->SessaoORCL);
        const QString LsErro = Erro([&] { LPkg.Statuscad("I", QVariant(), "SUSPENSO", 1); });
        EXPECT_TRUE(LsErro.contains(QStringLiteral("administrador"), Qt::CaseInsensitive)) << LsErro.toStdString();
        P.dm->SessaoORCL->Rollback();
    }
    TPrincipalTeste P(QStringLiteral("admin"));
    TPkgjrt LPkg(P.dm->SessaoORCL);
    // The null code is a temporary, so nothing can be read back from it; the rows are found by
    // name further down.
    LPkg.Statuscad("I", QVariant(), "SUSPENSO", 1);
    LPkg.Tipoobjetocad("I", QVariant(), "FGTS", 1);
    LPkg.Tipoquitacaocad("I", QVariant(), "HONORÁRIOS", 1, 0, 1006, QVariant());
    LPkg.Advogadocad("I", QVariant(), "DR. NOVO", "", "");
    P.dm->SessaoORCL->Commit();
    // Four counts are joined without a separator, so "1111" means one row in each register. A
    // duplicate would put a 2 in its place.
    EXPECT_EQ(P.Psql("SELECT concat((SELECT count(*) FROM gxr.jrt_status WHERE nomestatus = 'SUSPENSO'),"
                     " (SELECT count(*) FROM gxr.jrt_tipoobjeto WHERE nometipoobjeto = 'FGTS'),"
                     " (SELECT count(*) FROM gxr.jrt_tipoquitacao WHERE nomequitacao = 'HONORÁRIOS'),"
                     " (SELECT count(*) FROM gxr.jrt_advogado WHERE nomeadvogado = 'DR. NOVO'))")
                  .trimmed(),
              "1111");
}

// Three instalments of a payment-request type: a title of the lawsuit's company for the
// supplier, 1,500.00 in three instalments 30 days apart, its number and situation on the
// settlement; the substance is then refused change and the settlement deletion, while the
// deposit's return date may still be set. One instalment keeps the interval at 30. A
// settlement waits for a saved claimant of the lawsuit.
TEST(JtrBanco, QuitacaoComSPACriaTitulo)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    TPkgjrt LPkg(P.dm->SessaoORCL);
    QVariant LvQuita;
    // Type 1 is the one that issues the payment request. The labour part of 1000 and the severance
    // part of 500 make the 1,500.00 that the title splits into three instalments of 500.00.
    Quitacao(LPkg, "I", LvQuita, 1, 1, 1, 1000, 500, 3, 30);
    P.dm->SessaoORCL->Commit();
    // Fatal on purpose: the queries below are built with this code, and a null one would turn into
    // 0 and find no row.
    ASSERT_GT(LvQuita.toInt(), 0);
    const QString LsTitulo =
        Lista(P, QStringLiteral("SELECT codtitulo FROM vw_jrt_processoreclquita WHERE codprocessoreclquita = %1").arg(LvQuita.toInt()));
    ASSERT_FALSE(LsTitulo.isEmpty());
    // The interval counts days, not months: 1 February plus 30 days is 3 March, as February 2027
    // has 28 days, and 30 more days give 2 April.
    EXPECT_EQ(Lista(P, QStringLiteral("SELECT string_agg(parcela || ':' || to_char(dtvencimento, 'DD/MM/YYYY') || ':' || valor, ','"
                                      " ORDER BY parcela) FROM vw_fin_titulovencimento WHERE codtitulo = %1")
                           .arg(LsTitulo)),
              "1:01/02/2027:500.00,2:03/03/2027:500.00,3:02/04/2027:500.00");
    // The company and cost centre follow lawsuit 1. The document type 92 and the account 1005 are
    // not among the arguments of the call, so the server fills them in.
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT concat_ws('/', t.codempresa, t.codpessoa, t.codtipodocumento, v.valor, v.codccusto,"
                                    " v.codplanoconta) FROM gxr.fin_titulo t JOIN gxr.fin_titulovalor v USING (codtitulo)"
                                    " WHERE t.codtitulo = %1")
                         .arg(LsTitulo))
                  .trimmed(),
              "1/2/92/1500.00/1/1005");
    EXPECT_EQ(Lista(P, QStringLiteral("SELECT concat_ws('/', q.item, q.codigodocumento IS NOT NULL, q.v_estadoitem, q.v_parcelas,"
                                      " q.v_intervalo) FROM vw_jrt_processoreclquita q WHERE q.codprocessoreclquita = %1")
                           .arg(LvQuita.toInt())),
              "2/t/Em Aberto/3/30");

    // A copy goes into the calls by reference, so LvQuita keeps the code that the later queries
    // need.
    QVariant LvMesma = LvQuita;
    // Only the labour value differs from the insert, 999 against 1000, which is enough for the
    // refusal.
    QString LsErro = Erro([&] { Quitacao(LPkg, "U", LvMesma, 1, 1, 1, 999, 500, 3, 30); });
    EXPECT_TRUE(LsErro.contains(QStringLiteral("somente a devolução e os dados bancários mudam"))) << LsErro.toStdString();
    P.dm->SessaoORCL->Rollback();
    // The original values are sent again, so this refusal is about deleting and not about a
    // changed field.
    LsErro = Erro([&] { Quitacao(LPkg, "D", LvMesma, 1, 1, 1, 1000, 500, 3, 30); });
    EXPECT_TRUE(LsErro.contains(QStringLiteral("não pode ser excluída"))) << LsErro.toStdString();
    P.dm->SessaoORCL->Rollback();
    // Same values as the insert plus a return date. An update as such is therefore accepted once
    // there is a title; what counts is which fields differ.
    Quitacao(LPkg, "U", LvMesma, 1, 1, 1, 1000, 500, 3, 30, QDate(2027, 6, 1));
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(Lista(P, QStringLiteral("SELECT to_char(dtdevdeposito, 'DD/MM/YYYY') FROM vw_jrt_processoreclquita"
                                      " WHERE codprocessoreclquita = %1").arg(LvQuita.toInt())),
              "01/06/2027");

    QVariant LvUma;
    // An interval of 10 is sent, but a single instalment has no second date to space, so the
    // settlement stores 30 and the title gets one due date.
    Quitacao(LPkg, "I", LvUma, 1, 1, 1, 200, 0, 1, 10);
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(Lista(P, QStringLiteral("SELECT q.v_intervalo || '/' || (SELECT count(*) FROM vw_fin_titulovencimento v"
                                      " WHERE v.codtitulo = q.codtitulo) FROM vw_jrt_processoreclquita q"
                                      " WHERE q.codprocessoreclquita = %1").arg(LvUma.toInt())),
              "30/1");

    // Claimant 2 is of lawsuit 2; -1 is a lawsuit not saved.
    for (const auto &[LvRecl, LvProc] : {std::pair<QVariant, QVariant>(2, 1), {1, -1}, {QVariant(), 1}}) {
        QVariant LvNova;
        // The third pair has a valid lawsuit and a null claimant. All three cases must give the
        // same message, whether the claimant is of another lawsuit, the lawsuit is unsaved or no
        // claimant is given.
        LsErro = Erro([&] { Quitacao(LPkg, "I", LvNova, LvRecl, LvProc, 2, 100, 0, 1, 30); });
        EXPECT_TRUE(LsErro.contains(QStringLiteral("Grave o processo e o reclamante antes de incluir quitações."))) << LsErro.toStdString();
        P.dm->SessaoORCL->Rollback();
    }
}
