// Technical visit requests on the server, as the demo users: the situations each member moves
// a request between (any other start refused in Portuguese); a finished request and its rows
// stay as they are; maria, without the module, writes nothing; joão (the module, company 1)
// neither sees nor touches a request of company 2.
#include "ErroBancoTeste.h"
#include "PrincipalTeste.h"

#include "Pkgdvcl.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

QString Erro(const std::function<void()> &pChamada)
{
    QString LsTexto;
    CodigoDoErro(pChamada, &LsTexto);
    return LsTexto;
}

// The request's writer on the demo project, company piEmpresa.
void Solicitacao(TPkgdvcl &pPkg, const char *psAcao, QVariant &pvRowid, QVariant &pvCodigo, int piEmpresa)
{
    // Rowid and code are taken by reference because the writer hands values back: an insert called
    // with code -1 leaves the new request's code in pvCodigo. The remaining data are the same for
    // "I", "U" and "D".
    pPkg.Cadsolicitacao(psAcao, pvRowid, pvCodigo, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), piEmpresa, 40, "ANA", "BETO",
                        1, 100, 200, "Levantamento");
}

// Writes one staff row of the request pvCodigo, which is only read here. After an insert pvItem
// holds the item number the row was given, so callers clear it before asking for a new row.
void Quadro(TPkgdvcl &pPkg, const char *psAcao, QVariant &pvRowid, const QVariant &pvCodigo, QVariant &pvItem)
{
    pPkg.Cadsolicitacaoqdr(psAcao, pvRowid, pvCodigo, pvItem, 2, "VIGIA", "12X36", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           "NENHUM", 2000, 500, 200, 150, 100);
}

void Equipamento(TPkgdvcl &pPkg, const char *psAcao, QVariant &pvRowid, const QVariant &pvCodigo, QVariant &pvItem)
{
    pPkg.Cadsolicitacaoeqp(psAcao, pvRowid, pvCodigo, pvItem, 50, 1, "LAVADORA DE PISO", 4200);
}

// Each start × each member: the new situation, or the refusal with the current one.
TEST(VisitaTecnicaBanco, TabelaDeTransicoes)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    TPkgdvcl LPkg(P.dm->SessaoORCL);
    using TMembro = void (TPkgdvcl::*)(const QVariant &);
    // The four members share one signature, the request's code, so one loop can call them through
    // a pointer. Their order here is the column order of LaCasos.
    const std::pair<const char *, TMembro> LaMembros[] = {{"cancelar", &TPkgdvcl::Solicitacaocancelar},
                                                          {"realizar", &TPkgdvcl::Solicitacaorealizar},
                                                          {"finalizar", &TPkgdvcl::Solicitacaofinalizar},
                                                          {"reiniciar", &TPkgdvcl::Solicitacaoreiniciar}};
    // Per start, the outcome of each member in the order above ("" refused).
    const std::pair<int, std::array<const char *, 4>> LaCasos[] = {{60, {"63", "61", "", ""}},
                                                                   {61, {"", "", "62", "60"}},
                                                                   {62, {"", "", "", "60"}},
                                                                   {63, {"", "", "", "60"}}};
    // The situation names as the refusal text writes them, looked up by the starting situation.
    const std::map<int, QString> LaNomes = {{60, "AGENDADA"}, {61, "REALIZADA"}, {62, "FINALIZADA"}, {63, "CANCELADA"}};
    // Four starts by four members give 16 rounds: six moves that must succeed and ten that must be
    // refused.
    for (const auto &[LiInicio, LaEsperados] : LaCasos)
        for (size_t i = 0; i < std::size(LaMembros); ++i) {
            SCOPED_TRACE(std::to_string(LiInicio) + " " + LaMembros[i].first);
            // The start is written straight into the table and not reached through the members, so
            // no round depends on what the round before it left behind.
            P.Psql(QStringLiteral("UPDATE gxr.dvcl_solicitacao SET conssituacao = %1 WHERE codsolicitacao = 1").arg(LiInicio));
            const QString LsErro = Erro([&] { (LPkg.*LaMembros[i].second)(1); });
            // Ends the member's transaction before the row is read back and before the next round
            // updates it again; left open, it would keep the row locked against other sessions.
            // After a refusal PostgreSQL turns this commit into a rollback.
            P.dm->SessaoORCL->Commit();
            const QString LsDepois = P.Psql(QStringLiteral("SELECT conssituacao FROM gxr.dvcl_solicitacao WHERE codsolicitacao = 1")).trimmed();
            // Tests the first character, which is the terminator for "". Start 61 with "finalizar"
            // (i = 2) finds "62", so the call must give no error and leave 62.
            if (*LaEsperados[i]) {
                EXPECT_EQ(LsErro, QString()) << LsErro.toStdString();
                EXPECT_EQ(LsDepois, QLatin1String(LaEsperados[i]));
            } else {
                // Start 60 with "finalizar" finds "", so the text must contain "(situação atual:
                // AGENDADA)" and the row must still hold 60.
                EXPECT_TRUE(LsErro.contains(QStringLiteral("(situação atual: %1)").arg(LaNomes.at(LiInicio)))) << LsErro.toStdString();
                EXPECT_EQ(LsDepois.toInt(), LiInicio);
            }
        }
    // A code without a request has its own message and is not reported as a wrong situation.
    EXPECT_TRUE(Erro([&] { LPkg.Solicitacaorealizar(999); }).contains("Solicitação de visita técnica 999 não encontrada."));
}

// Finished, request 2 refuses every change of itself and of its rows, but its situation moves
// back with "Reiniciar", after which its rows change again. A new request starts scheduled.
TEST(VisitaTecnicaBanco, FinalizadaNaoMuda)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    TPkgdvcl LPkg(P.dm->SessaoORCL);
    // Request 2 starts at 61, the one situation from which finalizing is allowed. The commit makes
    // 62 the state that the rollbacks in the loop return to.
    LPkg.Solicitacaofinalizar(2);
    P.dm->SessaoORCL->Commit();
    // The rowids are read once, up front; those of the request and of its equipment row are used
    // again after the request is reopened.
    QVariant LvRowid = P.Psql("SELECT rowid FROM gxr.dvcl_solicitacao WHERE codsolicitacao = 2").trimmed(), LvCodigo = 2;
    QVariant LvRowQdr = P.Psql("SELECT rowid FROM gxr.dvcl_solicitacaoqdr WHERE codsolicitacao = 2 AND item = 1").trimmed();
    QVariant LvRowEqp = P.Psql("SELECT rowid FROM gxr.dvcl_solicitacaoeqp WHERE codsolicitacao = 2 AND item = 1").trimmed();
    QVariant LvNovo, LvItem;
    const QString LsRecusa = QStringLiteral("A visita técnica 2 está finalizada: o relatório não pode mais ser modificado.");
    // The calls capture the variables by reference, so each one sees the values as they stand when
    // the loop runs it, not as they are here.
    const std::pair<const char *, std::function<void()>> LaChamadas[] = {
        {"request U", [&] { Solicitacao(LPkg, "U", LvRowid, LvCodigo, 1); }},
        {"request D", [&] { Solicitacao(LPkg, "D", LvRowid, LvCodigo, 1); }},
        {"staff I", [&] { Quadro(LPkg, "I", LvNovo, 2, LvItem); }},
        {"staff U", [&] { Quadro(LPkg, "U", LvRowQdr, 2, LvItem); }},
        {"staff D", [&] { Quadro(LPkg, "D", LvRowQdr, 2, LvItem); }},
        {"equipment I", [&] { Equipamento(LPkg, "I", LvNovo, 2, LvItem); }},
        {"equipment U", [&] { Equipamento(LPkg, "U", LvRowEqp, 2, LvItem); }},
        {"equipment D", [&] { Equipamento(LPkg, "D", LvRowEqp, 2, LvItem); }},
    };
    for (const auto &[LsNome, LChamada] : LaChamadas) {
        SCOPED_TRACE(LsNome);
        // Both are output parameters of the writers; clearing them keeps a value left by one call
        // from reaching the next.
        LvNovo.clear();
        LvItem.clear();
        EXPECT_TRUE(Erro(LChamada).contains(LsRecusa));
        // PostgreSQL rejects further statements in a transaction that has had an error. Without
        // the rollback the next call could fail for that reason instead of giving the expected
        // refusal.
        P.dm->SessaoORCL->Rollback();
    }
    // Reads situation, requester, number of staff rows and number of equipment rows: still 62,
    // ADMINISTRADOR, two and one, so none of the eight calls left a trace.
    EXPECT_EQ(P.Psql("SELECT concat_ws('/', s.conssituacao, s.solicitante, (SELECT count(*) FROM gxr.dvcl_solicitacaoqdr q"
                     " WHERE q.codsolicitacao = 2), (SELECT count(*) FROM gxr.dvcl_solicitacaoeqp e WHERE e.codsolicitacao = 2))"
                     " FROM gxr.dvcl_solicitacao s WHERE s.codsolicitacao = 2")
                  .trimmed(),
              "62/ADMINISTRADOR/2/1");

    // Takes the request from 62 back to 60. The writers below run in the same session and see this
    // change before it is committed.
    LPkg.Solicitacaoreiniciar(2);
    Equipamento(LPkg, "D", LvRowEqp, 2, LvItem);
    LvNovo.clear();
    LvItem.clear();
    Quadro(LPkg, "I", LvNovo, 2, LvItem);
    EXPECT_EQ(LvItem.toInt(), 3) << "after the two rows there";
    // -1 asks for a new request, and the code it receives comes back in LvCodSol, which the checks
    // below use to find it.
    QVariant LvRowSol, LvCodSol = -1;
    Solicitacao(LPkg, "I", LvRowSol, LvCodSol, 1);
    P.dm->SessaoORCL->Commit();
    EXPECT_GT(LvCodSol.toInt(), 100);
    EXPECT_EQ(P.Psql(QStringLiteral("SELECT conssituacao FROM gxr.vw_dvcl_solicitacao WHERE codsolicitacao = %1").arg(LvCodSol.toInt()))
                  .trimmed(),
              "60");
    // A request's rows go with it.
    Solicitacao(LPkg, "D", LvRowid, LvCodigo, 1);
    P.dm->SessaoORCL->Commit();
    // The two counts are added up, so 0 means that neither table holds a row of request 2.
    EXPECT_EQ(P.Psql("SELECT (SELECT count(*) FROM gxr.dvcl_solicitacaoqdr WHERE codsolicitacao = 2)"
                     " + (SELECT count(*) FROM gxr.dvcl_solicitacaoeqp WHERE codsolicitacao = 2)").trimmed(),
              "0");
}

TEST(VisitaTecnicaBanco, SemOModuloNadaEscreve)
{
    TPrincipalTeste P(QStringLiteral("maria"));
    TPkgdvcl LPkg(P.dm->SessaoORCL);
    QVariant LvRowid, LvCodigo = -1, LvItem;
    // Each situation member gets a request whose situation allows the move: request 1 at 60 can be
    // cancelled or carried out, request 2 at 61 can be finished or restarted. The refusal can
    // therefore come only from the missing module, not from the transition table.
    const std::pair<const char *, std::function<void()>> LaChamadas[] = {
        {"CADSOLICITACAO", [&] { Solicitacao(LPkg, "I", LvRowid, LvCodigo, 1); }},
        {"CADSOLICITACAOQDR", [&] { Quadro(LPkg, "I", LvRowid, 1, LvItem); }},
        {"CADSOLICITACAOEQP", [&] { Equipamento(LPkg, "I", LvRowid, 1, LvItem); }},
        {"SOLICITACAOCANCELAR", [&] { LPkg.Solicitacaocancelar(1); }},
        {"SOLICITACAOREALIZAR", [&] { LPkg.Solicitacaorealizar(1); }},
        {"SOLICITACAOFINALIZAR", [&] { LPkg.Solicitacaofinalizar(2); }},
        {"SOLICITACAOREINICIAR", [&] { LPkg.Solicitacaoreiniciar(2); }},
    };
    for (const auto &[LsNome, LChamada] : LaChamadas) {
        SCOPED_TRACE(LsNome);
        const QString LsErro = Erro(LChamada);
        EXPECT_TRUE(LsErro.contains(QStringLiteral("Operação permitida somente a quem tem acesso ao módulo \"Visita técnica\"")))
            << LsErro.toStdString();
        P.dm->SessaoORCL->Rollback();
    }
    // Lists each request with its situation, then the staff and equipment rows of all requests:
    // request 1 at 60, request 2 at 61, four staff rows and three equipment rows, as before the
    // calls.
    EXPECT_EQ(P.Psql("SELECT string_agg(codsolicitacao || ':' || conssituacao, ',' ORDER BY codsolicitacao) || '/'"
                     " || (SELECT count(*) FROM gxr.dvcl_solicitacaoqdr) || '/' || (SELECT count(*) FROM gxr.dvcl_solicitacaoeqp)"
                     " FROM gxr.dvcl_solicitacao")
                  .trimmed(),
              "1:60,2:61/4/3");
}

// Request 50 of company 2 (not released to joão): not listed with its rows; no writer or
// member reaches it; his own request cannot move into company 2.
TEST(VisitaTecnicaBanco, EmpresaNaoLiberadaNemListaNemMuda)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    // No situation is given, so the column's default applies; the last check of this test reads it
    // as 60.
    P.Psql("INSERT INTO gxr.dvcl_solicitacao (codsolicitacao, codempresa, codprojeto, solicitante) VALUES (50, 2, 1, 'OUTRA');"
           "INSERT INTO gxr.dvcl_solicitacaoqdr (codsolicitacao, item, funcao) VALUES (50, 1, 'VIGIA');"
           "INSERT INTO gxr.dvcl_solicitacaoeqp (codsolicitacao, item, descricao) VALUES (50, 1, 'RÁDIO')");
    // Queries the view through joão's own session, since what he may see is under test; Psql does
    // see request 50, as the rowid read below shows. DISTINCT lists a request once however many
    // rows it has.
    const auto LLista = [&](const char *psVisao) {
        const auto LpDados = P.dm->SessaoORCL->ExecuteQuery(
            QStringLiteral("SELECT string_agg(DISTINCT codsolicitacao::text, ',') FROM %1").arg(QLatin1String(psVisao)), true);
        return LpDados->FieldAsString(0);
    };
    EXPECT_EQ(LLista("vw_dvcl_solicitacao"), "1,2");
    EXPECT_EQ(LLista("vw_dvcl_solicitacaoqdr"), "1,2");
    EXPECT_EQ(LLista("vw_dvcl_solicitacaoeqp"), "1,2");

    TPkgdvcl LPkg(P.dm->SessaoORCL);
    // Real rowid and code of the hidden request, so that the refusals cannot be put down to a row
    // that was not found.
    QVariant LvRowid = P.Psql("SELECT rowid FROM gxr.dvcl_solicitacao WHERE codsolicitacao = 50").trimmed(), LvCodigo = 50;
    QVariant LvNovo, LvItem, LvMeuRowid = P.Psql("SELECT rowid FROM gxr.dvcl_solicitacao WHERE codsolicitacao = 1").trimmed();
    QVariant LvMeu = 1;
    // The row writers and the situation members receive only code 50, so the company must be found
    // from the request itself. Request 50 is at 60, where both "realizar" and "cancelar" would
    // otherwise be allowed. The last two calls name company 2 in the argument instead, once for
    // joão's request 1 and once for a new one.
    const std::pair<const char *, std::function<void()>> LaChamadas[] = {
        {"request U", [&] { Solicitacao(LPkg, "U", LvRowid, LvCodigo, 2); }},
        {"request D", [&] { Solicitacao(LPkg, "D", LvRowid, LvCodigo, 2); }},
        {"staff I", [&] { Quadro(LPkg, "I", LvNovo, 50, LvItem); }},
        {"equipment I", [&] { Equipamento(LPkg, "I", LvNovo, 50, LvItem); }},
        {"realizar", [&] { LPkg.Solicitacaorealizar(50); }},
        {"cancelar", [&] { LPkg.Solicitacaocancelar(50); }},
        {"own request into company 2", [&] { Solicitacao(LPkg, "U", LvMeuRowid, LvMeu, 2); }},
        {"new request in company 2", [&] { QVariant r, c = -1; Solicitacao(LPkg, "I", r, c, 2); }},
    };
    for (const auto &[LsNome, LChamada] : LaChamadas) {
        SCOPED_TRACE(LsNome);
        LvNovo.clear();
        LvItem.clear();
        const QString LsErro = Erro(LChamada);
        EXPECT_TRUE(LsErro.contains(QStringLiteral("Operação permitida somente nas empresas liberadas ao usuário (empresa 2)")))
            << LsErro.toStdString();
        P.dm->SessaoORCL->Rollback();
    }
    // "2:60:OUTRA/1/1/3" reads: request 50 still in company 2, at 60, with its requester; request
    // 1 still in company 1; one staff row for request 50; and three requests in all (1, 2 and 50),
    // so none was added or deleted.
    EXPECT_EQ(P.Psql("SELECT concat_ws('/', (SELECT concat_ws(':', codempresa, conssituacao, solicitante) FROM gxr.dvcl_solicitacao"
                     " WHERE codsolicitacao = 50), (SELECT codempresa FROM gxr.dvcl_solicitacao WHERE codsolicitacao = 1),"
                     " (SELECT count(*) FROM gxr.dvcl_solicitacaoqdr WHERE codsolicitacao = 50),"
                     " (SELECT count(*) FROM gxr.dvcl_solicitacao))")
                  .trimmed(),
              "2:60:OUTRA/1/1/3");
}

}  // namespace
