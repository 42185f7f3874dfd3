// Prospects on the server: only their modules write them (maria holds none); a visit up to the
// closing of module 14 is neither written, changed nor deleted; the CNPJ check; the merge
// moves every detail and project to the prospect that stays.
#include "ErroBancoTeste.h"
#include "PrincipalTeste.h"

#include "Pkgdvcl.h"

#include <gtest/gtest.h>

namespace {

// Runs the call through CodigoDoErro and returns the text stored in LsTexto. The string starts out
// null, so when no text is stored the contains() checks in the tests below fail instead of passing
// by accident.
QString Erro(const std::function<void()> &pChamada)
{
    QString LsTexto;
    CodigoDoErro(pChamada, &LsTexto);
    return LsTexto;
}

// Fixes every argument but the action, the row id and the date. pvRowid is a non-const reference
// because an insert fills it: the tests pass the same variable on to "U" and "D" to reach the
// visit that "I" wrote.
void Visita(TPkgdvcl &pPkg, const char *psAcao, QVariant &pvRowid, const QVariant &pvQuando)
{
    pPkg.Cadprospeccaovisita(psAcao, pvRowid, 1, pvQuando, 1, 1, 1, {}, "SÍNDICO", "Visita de apresentação", 0, 1);
}

TEST(ProspeccaoBanco, CadaGravadorExigeOModulo)
{
    TPrincipalTeste P(QStringLiteral("maria"));
    TPkgdvcl LPkg(P.dm->SessaoORCL);
    QVariant LvCod = -1, LvRowid, LvId;
    // Pairs a label with a deferred call, so nothing reaches the server until the loop runs it.
    // The lambdas capture LPkg and the variants by reference, and those must therefore outlive the
    // loop.
    const std::pair<const char *, std::function<void()>> LaChamadas[] = {
        {"PROSPECCAOCAD", [&] { LPkg.Prospeccaocad("I", LvCod, 1, "X", "X", {}, 1, 1, 1, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1, 250); }},
        {"CADPROSPECCAOFONE", [&] { LPkg.Cadprospeccaofone("I", LvRowid, 1, 1, "ANA", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}); }},
        {"CADPROSPECCAOSERVICO", [&] { LPkg.Cadprospeccaoservico("I", LvRowid, 1, 1, 1, 1, {}, {}, {}, {}, {}); }},
        {"CADPROSPECCAOVISITA", [&] { Visita(LPkg, "I", LvRowid, QDateTime(QDate(2026, 1, 5), QTime(10, 0))); }},
        {"CADPROSPECCAOETIQUETA", [&] { LPkg.Cadprospeccaoetiqueta("I", LvId, 1, 1); }},
        {"PROJETOCAD", [&] {
             LPkg.Projetocad("I", LvCod, 1, 1, 1, 2027, "X", {}, 530, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, 0, {}, {}, {});
         }},
        {"VALIDARCNPJ", [&] { LPkg.Validarcnpj(1, "11.222.333/0001-81"); }},
        {"MESCLARPROSPECCAO", [&] { LPkg.Mesclarprospeccao(1, 2); }},
    };
    // The label goes into the trace, so a failure tells which writer let the user through or gave
    // another message.
    for (const auto &[LsNome, LChamada] : LaChamadas) {
        SCOPED_TRACE(LsNome);
        const QString LsErro = Erro(LChamada);
        EXPECT_TRUE(LsErro.contains(QStringLiteral("Operação permitida somente a quem tem acesso ao módulo \"Prospecção\"")))
            << LsErro.toStdString();
        // In PostgreSQL a failed statement leaves its transaction unusable until it is rolled
        // back. Without this, the next call could fail with that error and hide its own refusal.
        P.dm->SessaoORCL->Rollback();
    }
    // Expects the counts of the demo data, one prospect, one project and no visit, so an insert
    // that got past the check would show up here. Prospects 51 to 54 are kept out of the counts,
    // as in the other queries of this file.
    EXPECT_EQ(P.Psql("SELECT (SELECT count(*) FROM gxr.dvcl_prospeccao WHERE codprospeccao NOT BETWEEN 51 AND 54) || '/' || (SELECT count(*) FROM gxr.dvcl_projeto WHERE codprospeccao NOT BETWEEN 51 AND 54)"
                     " || '/' || (SELECT count(*) FROM gxr.dvcl_prospeccaovisita WHERE codprospeccao NOT BETWEEN 51 AND 54)")
                  .trimmed(),
              "1/1/0");
}

// Closing 31/01/2025: a visit of the 30th is refused (new, changed into it, or an old one
// changed or deleted); one of the 31st goes through; without a closing every date does.
TEST(ProspeccaoBanco, VisitasAteOFechamentoSaoHistoria)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    TPkgdvcl LPkg(P.dm->SessaoORCL);
    const QDateTime LdDia30(QDate(2025, 1, 30), QTime(15, 0)), LdDia31(QDate(2025, 1, 31), QTime(9, 0));
    QVariant LvAntiga, LvNova;
    // This visit goes in while no closing exists, since the same date is refused afterwards. It is
    // committed at once so that the rollbacks after the refusals below do not take it away.
    Visita(LPkg, "I", LvAntiga, LdDia30);
    P.dm->SessaoORCL->Commit();
    // The closing that counts is the latest one of company 1 and module 14, 31/01/2025. The older
    // row must lose to it, and the June rows of company 2 and module 15 must be ignored: if either
    // counted, the visits of 31/01 and 03/02 further down would be refused.
    P.Psql("INSERT INTO gxr.ctb_fechamento (codempresa, consmodulo, dtfechamento) VALUES (1, 14, '2024-12-31'),"
           " (1, 14, '2025-01-31'), (2, 14, '2025-06-30'), (1, 15, '2025-06-30')");
    const QString LsRecusa = QStringLiteral("A data da visita deve ser posterior a 31/01/2025, período anterior já fechado.");
    EXPECT_TRUE(Erro([&] { Visita(LPkg, "I", LvNova, LdDia30); }).contains(LsRecusa));
    P.dm->SessaoORCL->Rollback();
    // The new date, the 31st, is open; the stored one, the 30th, is not. The refusal shows that
    // the date already in the row is checked too, so a closed visit cannot be moved out of its
    // period.
    EXPECT_TRUE(Erro([&] { Visita(LPkg, "U", LvAntiga, LdDia31); }).contains(LsRecusa));
    P.dm->SessaoORCL->Rollback();
    EXPECT_TRUE(Erro([&] { Visita(LPkg, "D", LvAntiga, LdDia30); }).contains(LsRecusa));
    P.dm->SessaoORCL->Rollback();
    // Drops whatever the refused insert may have left, so the next one starts without a row id.
    LvNova.clear();
    Visita(LPkg, "I", LvNova, LdDia31);
    Visita(LPkg, "U", LvNova, QDateTime(QDate(2025, 2, 3), QTime(8, 0)));
    P.dm->SessaoORCL->Commit();
    P.Psql("DELETE FROM gxr.ctb_fechamento");
    // The same delete that was refused above goes through once the closings are gone. That leaves
    // the visit moved from 31/01 to 03/02 as the one the last query finds.
    Visita(LPkg, "D", LvAntiga, LdDia30);
    P.dm->SessaoORCL->Commit();
    EXPECT_EQ(P.Psql("SELECT string_agg(to_char(dhcontato, 'DD/MM/YYYY'), ',') FROM gxr.dvcl_prospeccaovisita WHERE codprospeccao NOT BETWEEN 51 AND 54").trimmed(),
              "03/02/2025");
}

TEST(ProspeccaoBanco, ValidarCNPJ)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    TPkgdvcl LPkg(P.dm->SessaoORCL);
    // Prospect code, document and expected result: 1 accepted, 0 nothing typed, -1 wrong check
    // digits, -2 held by another prospect. For 11.222.333/0001 the second weighted sum is 120,
    // which leaves 10 modulo 11 and gives the digit 1, so 81 is right and 82 is not.
    const std::tuple<int, const char *, int> LaCasos[] = {
        {1, "11.222.333/0001-81", 1},    // its own document
        {-1, "11.222.333/0001-81", -2},  // a new prospect: held by prospect 1
        {5, "11222333000181", -2},       // unformatted, the same
        {-1, "11.222.333/0001-82", -1},  // check digits
        {-1, "529.982.247-25", 1},       // a CPF
        {-1, "", 0},
    };
    for (const auto &[LiCodigo, LsDocumento, LiEsperado] : LaCasos)
        EXPECT_EQ(LPkg.Validarcnpj(LiCodigo, QString::fromUtf8(LsDocumento)).toInt(), LiEsperado) << LsDocumento;
}

// Three prospects with details, tags (one in common) and projects: the merge into the first
// leaves one prospect with all of them; a merge with itself or a missing one is refused.
TEST(ProspeccaoBanco, MesclarMoveDetalhesEProjetos)
{
    TPrincipalTeste P(QStringLiteral("joao"));
    // Tag 1 sits on prospects 1 and 2, so the merge has to end with it once. The closing of
    // 30/06/2025 is later than the visit of 10/01/2025: the merge must move that visit even though
    // a direct change to it would be refused.
    P.Psql("INSERT INTO gxr.dvcl_prospeccao (codprospeccao, nomeempresa, apelido) VALUES (2, 'B', 'B'), (3, 'C', 'C');"
           "INSERT INTO gxr.dvcl_prospeccaofone (codprospeccao, nomecontato) VALUES (1, 'A1'), (2, 'B1'), (3, 'C1');"
           "INSERT INTO gxr.dvcl_prospeccaoservico (codprospeccao, codservico) VALUES (2, 1), (3, 2);"
           "INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, descricao) VALUES (3, '2025-01-10', 'C');"
           "INSERT INTO gxr.dvcl_prospeccaoetiqueta (codprospeccao, idetiqueta) VALUES (1, 1), (2, 1), (3, 2);"
           "INSERT INTO gxr.dvcl_projeto (codprospeccao, nomeprojeto, anoreferencia) VALUES (2, 'PB', 2027), (3, 'PC', 2027);"
           "INSERT INTO gxr.ctb_fechamento (codempresa, consmodulo, dtfechamento) VALUES (1, 14, '2025-06-30')");
    TPkgdvcl LPkg(P.dm->SessaoORCL);
    EXPECT_TRUE(Erro([&] { LPkg.Mesclarprospeccao(1, 1); }).contains("duas prospecções diferentes"));
    P.dm->SessaoORCL->Rollback();
    EXPECT_TRUE(Erro([&] { LPkg.Mesclarprospeccao(1, 99); }).contains("não encontrada"));
    P.dm->SessaoORCL->Rollback();
    // The first argument stays and the second is absorbed. Both merges share one transaction, the
    // second adding to what the first has already moved.
    LPkg.Mesclarprospeccao(1, 2);
    LPkg.Mesclarprospeccao(1, 3);
    P.dm->SessaoORCL->Commit();
    // concat_ws skips null parts, so a detail that was lost altogether shortens the text and the
    // comparison fails. The third project name belongs to the one prospect 1 had before the
    // merges.
    EXPECT_EQ(P.Psql("SELECT concat_ws(' / ', (SELECT string_agg(codprospeccao::text, ',') FROM gxr.dvcl_prospeccao WHERE codprospeccao NOT BETWEEN 51 AND 54),"
                     " (SELECT string_agg(nomecontato, ',' ORDER BY nomecontato) FROM gxr.dvcl_prospeccaofone WHERE codprospeccao = 1),"
                     " (SELECT string_agg(codservico::text, ',' ORDER BY codservico) FROM gxr.dvcl_prospeccaoservico WHERE codprospeccao = 1),"
                     " (SELECT count(*) FROM gxr.dvcl_prospeccaovisita WHERE codprospeccao = 1),"
                     " (SELECT string_agg(idetiqueta::text, ',' ORDER BY idetiqueta) FROM gxr.dvcl_prospeccaoetiqueta WHERE codprospeccao = 1),"
                     " (SELECT string_agg(nomeprojeto, ',' ORDER BY nomeprojeto) FROM gxr.dvcl_projeto WHERE codprospeccao = 1))")
                  .trimmed(),
              "1 / A1,B1,C1 / 1,2 / 1 / 1,2 / PB,PC,PORTARIA AURORA 2027");
}

}  // namespace
