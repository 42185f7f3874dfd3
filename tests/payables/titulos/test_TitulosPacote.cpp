// Payable titles on the server: the header, accounting rows, instalments and extra values
// written through the finance package as João (company 1 only, holding the titles' menu
// entry here) and refused to Maria (no grant), with the views' totals read back.
#include "ErroBancoTeste.h"
#include "KOVAOracle.h"
#include "Pkgfin.h"
#include "ServidorTeste.h"
#include "TitulosTeste.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// Calls the finance package directly on João's session and reads the results back. The helpers
// Titulo, Valor, Vencimento and Extra fill in the arguments that do not matter to a test and
// return the key the package gave. None of them commits: a test commits what it wants kept before
// reading it with Joao or Banco, and Recusa rolls back after an expected refusal.
class TTitulosPacote : public TTitulosTeste {
protected:
    // The action is I, U or D. The key is taken by value and the package writes into that copy, so
    // an insert goes in with -1 and the new code comes back while the caller's variable stays as
    // it was. The payee is fixed at 9001, which makes the document number and type decide whether
    // a document repeats.
    QVariant Titulo(const QString &psAcao, QVariant pvTitulo, int piEmpresa, int piTipo, const QVariant &pvNumero)
    {
        TPkgfin(FpSessao.get())
            .Titulocad(psAcao, pvTitulo, piEmpresa, QVariant(), 9001, piTipo, pvNumero, "A", QDate(2025, 1, 10),
                       "Papelaria Central", 50, "Material de escritório", 0, QVariant(), QVariant(), 0, QVariant(),
                       QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), "2", "2.00");
        return pvTitulo;
    }
    // An accounting row is known by its ROWID: null for an insert, which returns the new one, and
    // the returned value for a later change or removal.
    QVariant Valor(const QString &psAcao, QVariant pvRowid, const QVariant &pvTitulo, const char *psValor)
    {
        TPkgfin(FpSessao.get()).Cadtitulovalor(psAcao, pvRowid, pvTitulo, QVariant(), QVariant(), psValor, 42, 5, 1);
        return pvRowid;
    }
    // Unlike an accounting row, an instalment is addressed by its own code. The ROWID goes in
    // empty even for U and D, and what comes back in it is dropped.
    QVariant Vencimento(const QString &psAcao, QVariant pvCodigo, const QVariant &pvTitulo, const QDate &pdData,
                        const char *psValor)
    {
        QVariant LvRowid;
        TPkgfin(FpSessao.get())
            .Cadtitulovencto(psAcao, LvRowid, pvCodigo, pvTitulo, pdData, QVariant(), psValor, 20, QVariant(), QVariant(),
                             QVariant(), QVariant(), QVariant(), QVariant());
        return pvCodigo;
    }
    QVariant Extra(const QVariant &pvVencimento, int piTipo, const char *psValor)
    {
        QVariant LvRowid;
        TPkgfin(FpSessao.get()).Cadtituloextra("I", LvRowid, pvVencimento, piTipo, "Ajuste", psValor);
        return LvRowid;
    }
    // Runs a call that must fail with business error 20201 and returns its text for comparison.
    // The rollback is required because PostgreSQL refuses further commands in a transaction that
    // has failed. It also discards whatever was not committed, so a test must commit the rows it
    // still needs before calling this.
    std::string Recusa(const std::function<void()> &pChamada)
    {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro(pChamada, &LsTexto), 20201);
        FpSessao->Rollback();
        return LsTexto.toStdString();
    }
    // Reads as João rather than as the superuser, so the views show what he is allowed to see.
    QString Joao(const QString &psSQL) { return FpBanco->PsqlComo("joao", psSQL).sSaida.trimmed(); }
};

TEST_F(TTitulosPacote, TituloComRateioParcelasEExtrasSomadoNaView)
{
    const QVariant LvTitulo = Titulo("I", -1, 1, 9101, "1234");
    // The insert went in with -1, so a positive code shows that the package assigned the key. The
    // rest of the test depends on it, hence an ASSERT.
    ASSERT_GT(LvTitulo.toLongLong(), 0);
    const QVariant LvRowid = Valor("I", QVariant(), LvTitulo, "100.00");
    EXPECT_FALSE(LvRowid.toString().isEmpty());
    const QVariant LvPrimeiro = Vencimento("I", QVariant(), LvTitulo, QDate(2025, 2, 10), "60.00");
    const QVariant LvSegundo = Vencimento("I", QVariant(), LvTitulo, QDate(2025, 3, 8), "40.00");
    EXPECT_GT(LvSegundo.toLongLong(), LvPrimeiro.toLongLong());
    Extra(LvSegundo, 1, "5.50");   // interest adds
    Extra(LvSegundo, 3, "1.25");   // a discount deducts
    FpSessao->Commit();

    const QString LsId = LvTitulo.toString();
    // The instalments give 60.00 + 40.00 = 100.00 and the extras 5.50 - 1.25 = 4.25, so 104.25 is
    // to be paid and, with nothing paid yet, is also the balance. The final due date stays
    // 2025-03-08 as typed, though that instalment's payment day moves to the 10th.
    EXPECT_EQ(Joao("SELECT concat_ws('|', codigodocumento, conssituacao, situacao, consliberacao, consformainclusao, "
                   "fornecedor, nominal, valortitulo, valororiginal, valorpagto, valorpago, saldoapagar, parcelas, "
                   "parcelasabertas, dtvencimentoprox::pg_catalog.date, dtvencimentofinal::pg_catalog.date, retencaoissval) "
                   "FROM gxr.vw_fin_titulo WHERE codtitulo = " + LsId),
              "1|10|Em Aberto|42|50|Papelaria Central Ltda|PAPELARIA CENTRAL|100.00|100.00|104.25|0.00|104.25|2|2|"
              "2025-02-10|2025-03-08|2.00");
    // Numbered 1, 2; the payment day of a Saturday is the next working day.
    EXPECT_EQ(Joao("SELECT string_agg(concat_ws('|', parcela, dtvencimentoreal::pg_catalog.date, valor, totalextra, totalapagar), ';' "
                   "ORDER BY parcela) FROM gxr.vw_fin_titulovencimento WHERE codtitulo = " + LsId),
              "1|2025-02-10|60.00|0.00|60.00;2|2025-03-10|40.00|4.25|44.25");
    // A deduction is stored as a positive value; the factor -1, which the package derives from the
    // type, is what makes it subtract.
    EXPECT_EQ(Joao("SELECT string_agg(fator || ':' || valor, ',' ORDER BY coditem) FROM gxr.vw_fin_titulovencvlextra "
                   "WHERE v_codtitulo = " + LsId),
              "1:5.50,-1:1.25");

    // The same number for that payee and type is taken, but by the title itself.
    const QString LsRowid = Banco("SELECT rowid FROM gxr.fin_titulo WHERE codtitulo = " + LsId);
    // The number in parentheses is the title's codigodocumento, read as 1 from the view above, and
    // not its codtitulo.
    const std::string LsUsado = "O documento número 1234 já foi lançado para este favorecido e tipo de documento "
                                "(documento interno 1).";
    EXPECT_EQ(TPkgfin(FpSessao.get()).Titulovalidadocumento(QVariant(), 9001, 9101, 1234).toString().toStdString(), LsUsado);
    // Giving the title's own ROWID leaves it out of the search, so a title being edited does not
    // clash with itself.
    EXPECT_EQ(TPkgfin(FpSessao.get()).Titulovalidadocumento(LsRowid, 9001, 9101, 1234).toString(), QString());
    EXPECT_EQ(TPkgfin(FpSessao.get()).Titulovalidadocumento(QVariant(), 9001, 9101, 1235).toString(), QString());
    // The number is compared by value: with its leading zero, 01234 is still 1234 and is refused
    // on insert with the same text the check gives.
    EXPECT_EQ(Recusa([&] { Titulo("I", -1, 1, 9101, "01234"); }), LsUsado);

    // Changing and removing a row and an instalment moves the totals.
    Valor("U", LvRowid, LvTitulo, "90.00");
    // Removing the 60.00 and adding 50.00 leaves 40.00 + 50.00 = 90.00, matching the row changed
    // to 90.00, and again two instalments.
    Vencimento("D", LvPrimeiro, LvTitulo, QDate(2025, 2, 10), "60.00");
    Vencimento("I", QVariant(), LvTitulo, QDate(2025, 4, 10), "50.00");
    FpSessao->Commit();
    EXPECT_EQ(Joao("SELECT concat_ws('|', valortitulo, valororiginal, parcelas) FROM gxr.vw_fin_titulo WHERE codtitulo = " + LsId),
              "90.00|90.00|2");
}

TEST_F(TTitulosPacote, EstadosQuePermitemAlterarEExcluir)
{
    const QVariant LvTitulo = Titulo("I", -1, 1, 9101, "77");
    const QVariant LvRowid = Valor("I", QVariant(), LvTitulo, "10.00");
    const QVariant LvVenc = Vencimento("I", QVariant(), LvTitulo, QDate(2025, 2, 10), "10.00");
    FpSessao->Commit();
    const QString LsId = LvTitulo.toString();
    const std::string LsLiberado = "O título 1 já foi liberado e não pode ser alterado.";
    const std::string LsPago = "Esse vencimento não pode ser modificado, pois seu pagamento já foi providenciado.";

    // A new row awaits its release whatever the caller proposes.
    QVariant LvLiberado;
    // The call proposes 40 and the stored row must still read 42. The ROWID comes back in
    // LvLiberado, which the query below uses to find the row.
    TPkgfin(FpSessao.get()).Cadtitulovalor("I", LvLiberado, LvTitulo, QVariant(), QVariant(), "1.00", 40, 5, 1);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT consliberacao FROM gxr.fin_titulovalor WHERE rowid = '" + LvLiberado.toString() + "'"), "42");

    // Released: neither the header nor its rows change; 43 and 44 still may.
    Banco("UPDATE gxr.fin_titulo SET consliberacao = 41 WHERE codtitulo = " + LsId);
    // The same text for the header and for a row shows that the lock belongs to the title:
    // changing an accounting row first looks at its title's release.
    EXPECT_EQ(Recusa([&] { Titulo("U", LvTitulo, 1, 9101, "77"); }), LsLiberado);
    EXPECT_EQ(Recusa([&] { Valor("U", LvRowid, LvTitulo, "12.00"); }), LsLiberado);
    // The situations are set straight in the tables, so the test reaches each state without going
    // through the steps that would lead to it.
    Banco("UPDATE gxr.fin_titulo SET consliberacao = 44 WHERE codtitulo = " + LsId);
    // A real change, number 77 to 78, read back afterwards to show that it was stored and not just
    // accepted.
    Titulo("U", LvTitulo, 1, 9101, "78");
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT numerodocumento FROM gxr.fin_titulo WHERE codtitulo = " + LsId), "78");

    // A settled instalment is neither changed, deleted nor given extra values.
    Banco("UPDATE gxr.fin_titulovencimento SET conssituacao = 23 WHERE codtitulovencimento = " + LvVenc.toString());
    // Situation 23 blocks the instalment by itself; the title's release is still 44, which has
    // just accepted a change. An extra value is refused through its instalment with the same text.
    EXPECT_EQ(Recusa([&] { Vencimento("U", LvVenc, LvTitulo, QDate(2025, 2, 11), "10.00"); }), LsPago);
    EXPECT_EQ(Recusa([&] { Vencimento("D", LvVenc, LvTitulo, QDate(2025, 2, 11), "10.00"); }), LsPago);
    EXPECT_EQ(Recusa([&] { Extra(LvVenc, 1, "1.00"); }), LsPago);

    // Deleting: only open (10) or cancelled (13); a cancelled one frees its number.
    Banco("UPDATE gxr.fin_titulo SET conssituacao = 11 WHERE codtitulo = " + LsId);
    EXPECT_EQ(Recusa([&] { Titulo("D", LvTitulo, 1, 9101, "78"); }),
              "Somente títulos em aberto ou cancelados podem ser excluídos.");
    Banco("UPDATE gxr.fin_titulo SET conssituacao = 13 WHERE codtitulo = " + LsId);
    // While merely cancelled, the title still holds number 78 and the check reports it as used.
    // The number becomes available with the deletion below, and the new title takes it within the
    // same transaction.
    EXPECT_FALSE(TPkgfin(FpSessao.get()).Titulovalidadocumento(QVariant(), 9001, 9101, 78).toString().isEmpty());
    Titulo("D", LvTitulo, 1, 9101, "78");
    const QVariant LvNovo = Titulo("I", -1, 1, 9101, "78");
    FpSessao->Commit();
    // One title and no instalments: deleting the title took its instalment along.
    EXPECT_EQ(Banco("SELECT count(*) || '|' || (SELECT count(*) FROM gxr.fin_titulovencimento) FROM gxr.fin_titulo"), "1|0");
    // The new title is document 2 although title 1 is gone, so here the internal number of a
    // deleted title is not handed out again.
    EXPECT_EQ(Banco("SELECT codigodocumento FROM gxr.fin_titulo WHERE codtitulo = " + LvNovo.toString()), "2");

    // Values the rows must have.
    const auto LvTerceiro = Titulo("I", -1, 1, 9101, "80");
    FpSessao->Commit();
    // LvTerceiro was committed just above because Recusa rolls back: otherwise the first refusal
    // would remove the title and the next one would fail for another reason.
    EXPECT_EQ(Recusa([&] { Valor("I", QVariant(), LvTerceiro, "0"); }), "O valor do rateio deve ser maior que zero.");
    EXPECT_EQ(Recusa([&] { Vencimento("I", QVariant(), LvTerceiro, QDate(2025, 2, 10), "-1"); }),
              "O valor do vencimento deve ser maior que zero.");
    EXPECT_EQ(Recusa([&] { Titulo("I", -1, 1, 9101, "12A"); }), "O número do documento tem só algarismos.");
}

TEST_F(TTitulosPacote, AdiantamentoAjustadoOuLiquidado)
{
    // Type 9102 is an advance and here needs no document number. It starts in situation 15,
    // waiting for its accounts, where an ordinary title starts in 10.
    const QVariant LvTitulo = Titulo("I", -1, 1, 9102, QVariant());
    const QVariant LvVenc = Vencimento("I", QVariant(), LvTitulo, QDate(2025, 2, 10), "100.00");
    FpSessao->Commit();
    const QString LsId = LvTitulo.toString();
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.fin_titulo WHERE codtitulo = " + LsId), "15");

    // Spent more: a new open instalment; spent less: a deduction on the last one.
    TPkgfin(FpSessao.get()).Atualizaadiantamento(LvTitulo, "20.00");
    TPkgfin(FpSessao.get()).Atualizaadiantamento(LvTitulo, "0");
    FpSessao->Commit();
    EXPECT_EQ(Joao("SELECT string_agg(concat_ws('|', parcela, valor, conssituacao), ';' ORDER BY parcela) "
                   "FROM gxr.vw_fin_titulovencimento WHERE codtitulo = " + LsId),
              "1|100.00|20;2|20.00|20");
    // A negative difference leaves the instalments as they are: the original value stays 100.00 +
    // 20.00 = 120.00 and the amount to pay drops to 112.50. The deduction is kept as an extra of
    // 7.50 with factor -1 on instalment 2.
    TPkgfin(FpSessao.get()).Atualizaadiantamento(LvTitulo, "-7.50");
    FpSessao->Commit();
    EXPECT_EQ(Joao("SELECT concat_ws('|', valororiginal, valorpagto) FROM gxr.vw_fin_titulo WHERE codtitulo = " + LsId),
              "120.00|112.50");
    EXPECT_EQ(Joao("SELECT concat_ws('|', x.fator, x.valor, v.parcela) FROM gxr.vw_fin_titulovencvlextra x "
                   "JOIN gxr.vw_fin_titulovencimento v USING (codtitulovencimento) WHERE x.v_codtitulo = " + LsId),
              "-1|7.50|2");

    // Closing moves the advance from 15 to 12. From then on neither closing nor adjusting is
    // accepted, since both require an advance still waiting for its accounts.
    TPkgfin(FpSessao.get()).Liquidaadiantamento(LvTitulo);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.fin_titulo WHERE codtitulo = " + LsId), "12");
    const std::string LsNaoE = "O título 1 não é um adiantamento aguardando prestação de contas.";
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Liquidaadiantamento(LvTitulo); }), LsNaoE);
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Atualizaadiantamento(LvTitulo, "1.00"); }), LsNaoE);
    (void)LvVenc;
}

TEST_F(TTitulosPacote, MariaEOutraEmpresaRecusadasNadaMuda)
{
    // A title of company 2 with a row, an instalment and an extra value, put by the superuser.
    Banco("INSERT INTO gxr.fin_titulo (codtitulo, codempresa, codigodocumento, codusuario, codtipodocumento, codpessoa, "
          "nominal, numerodocumento) VALUES (900, 2, 900, 1, 9101, 9001, 'X', '5');"
          "INSERT INTO gxr.fin_titulovalor (codtitulo, valor, rowid) VALUES (900, 10, 'r900');"
          "INSERT INTO gxr.fin_titulovencimento (codtitulovencimento, codtitulo, parcela, dtvencimento, dtvencimentoreal, "
          "valor, rowid) VALUES (901, 900, 1, '2025-02-10', '2025-02-10', 10, 'v901');"
          "INSERT INTO gxr.fin_titulovencvlextra (codtitulovencimento, codtipovalor, fator, descricao, valor, rowid) "
          "VALUES (901, 1, 1, 'Juros', 1, 'x901')");
    // Turns the rows of the four tables into one text with their columns included, so a change in
    // any column shows. The parts are joined without a coalesce, so every table must hold at least
    // one row or the whole text becomes null; the inserts above provide them.
    const auto Retrato = [&] {
        return Banco("SELECT (SELECT string_agg(row_to_json(t)::text, '' ORDER BY codtitulo) FROM gxr.fin_titulo t) || "
                     "(SELECT string_agg(row_to_json(r)::text, '') FROM gxr.fin_titulovalor r) || "
                     "(SELECT string_agg(row_to_json(v)::text, '') FROM gxr.fin_titulovencimento v) || "
                     "(SELECT string_agg(row_to_json(x)::text, '') FROM gxr.fin_titulovencvlextra x)");
    };
    // Taken before the first refused call and compared at the very end, so it covers the attempts
    // of João and Maria alike.
    const QString LsAntes = Retrato();
    const std::string LsEmpresa2 = "Operação permitida somente nas empresas liberadas ao usuário (empresa 2).";
    EXPECT_EQ(Recusa([&] { Titulo("I", -1, 2, 9101, "6"); }), LsEmpresa2);
    // The call claims company 1 for a title that belongs to company 2. The refusal shows that the
    // stored company is checked, not just the one passed in.
    EXPECT_EQ(Recusa([&] { Titulo("U", 900, 1, 9101, "5"); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { Titulo("D", 900, 2, 9101, "5"); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { Valor("I", QVariant(), 900, "1.00"); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { Valor("D", "r900", 900, "1.00"); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { Vencimento("U", 901, 900, QDate(2025, 3, 1), "1.00"); }), LsEmpresa2);
    // Only the instalment's code is given, so the company has to be found through the instalment
    // and its title.
    EXPECT_EQ(Recusa([&] { Extra(901, 1, "1.00"); }), LsEmpresa2);
    // Title 900 is not an advance either, yet the message is about the company: that check comes
    // before the one on the title's type and situation, so nothing about the title is revealed.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Atualizaadiantamento(900, "1.00"); }), LsEmpresa2);
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Liquidaadiantamento(900); }), LsEmpresa2);
    // A title of his own company is not moved into company 2.
    const QVariant LvProprio = Titulo("I", -1, 1, 9101, "7");
    // Committed because Recusa rolls back and the title must exist when the move is tried. It is
    // deleted afterwards so that the final comparison sees the same rows as at the start.
    FpSessao->Commit();
    EXPECT_EQ(Recusa([&] { Titulo("U", LvProprio, 2, 9101, "7"); }), LsEmpresa2);
    Banco("DELETE FROM gxr.fin_titulo WHERE codtitulo = " + LvProprio.toString());
    // His views show none of company 2's rows; another company's number is reported without it.
    EXPECT_EQ(Joao("SELECT (SELECT count(*) FROM gxr.vw_fin_titulo) || '|' || (SELECT count(*) FROM gxr.vw_fin_titulovalor)"
                   " || '|' || (SELECT count(*) FROM gxr.vw_fin_titulovencimento) || '|' || "
                   "(SELECT count(*) FROM gxr.vw_fin_titulovencvlextra)"),
              "0|0|0|0");
    // The number counts as taken across companies, but the internal document number that João gets
    // for his own company's title is left out here.
    EXPECT_EQ(TPkgfin(FpSessao.get()).Titulovalidadocumento(QVariant(), 9001, 9101, 5).toString(),
              "O documento número 5 já foi lançado para este favorecido e tipo de documento.");

    // Maria reaches no title writer; nor may anyone call the title helper directly.
    for (const char *LsChamada :
         {"CALL pkgfin.titulocad('I', -1, 1, NULL, 9001, 9101, '9', NULL, NULL, 'X', 50, NULL, 0, NULL, NULL, 0, NULL, NULL, "
          "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
          "CALL pkgfin.cadtitulovalor('D', 'r900', 900, NULL, NULL, 1, 42, NULL, 1)",
          "CALL pkgfin.cadtitulovencto('D', 'v901', 901, 900, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
          "CALL pkgfin.cadtituloextra('D', 'x901', 901, 1, 'Juros', 1)",
          "SELECT pkgfin.titulovalidadocumento(NULL, 9001, 9101, 5)", "CALL pkgfin.atualizaadiantamento(900, 1)",
          "CALL pkgfin.liquidaadiantamento(900)"}) {
        // The deletions name rows that do exist, so if one of these calls got through, the last
        // comparison would show it. Every call must end in the same message about the module,
        // which means access is checked before the arguments.
        const auto LResultado = FpBanco->PsqlComo("maria", QString::fromUtf8(LsChamada));
        EXPECT_TRUE(LResultado.sErro.contains("Operação permitida somente a quem tem acesso ao módulo \"Títulos a Pagar\"."))
            << LsChamada << ": " << LResultado.sErro.toStdString();
    }
    // João does have access to the module, so the server's own permission denied shows that he has
    // no right to execute the helper, rather than a rule inside it turning him away.
    EXPECT_TRUE(FpBanco->PsqlComo("joao", "SELECT gxr.fin_exigetitulo(900)").sErro.contains("permission denied"));
    EXPECT_EQ(Retrato(), LsAntes);
}

}  // namespace
