// Closed payment lots on the server, as João (company 1; the closed-lots module through his
// group): a settled cheque lot and a lot sent to the bank reverted to open, a lot with a
// reconciled payment refused, a returned TED reopening its instalment with a reversing
// movement; the refusals to Maria (no grant) and to João on company 2's lot; the accounting
// entries' view by company.
#include "KOVAOracle.h"
#include "PagamentosTeste.h"
#include "Pkgfin.h"

#include <gtest/gtest.h>

namespace {

// The helpers fill lots through TPkgfin on João's session, FpSessao, and plant or read rows with
// plain SQL through Banco; work done on FpSessao is committed before Banco checks it. Situations
// used: a lot is 90 open, 91 sent, 92 settled; an instalment 20 open, 21 in an open lot, 23
// settled; a title 10 open, 12 settled.
class TLotesEncerrados : public TPagamentosTeste {
protected:
    void SetUp() override
    {
        // The base set-up goes first: the UPDATE changes supplier 9001 in place, and on a missing
        // row it would change nothing and raise no error.
        TPagamentosTeste::SetUp();
        Banco("UPDATE gxr.glb_fornecedor SET codbanco = 3, agencianumero = '1234', contanumero = '56789', "
              "contadigito = '0', conspagcarteira = 1 WHERE codfornecedor = 9001");
    }
    // Returns the instalment keys in instalment order, so [0] is the first pair given. The
    // database joins them with commas and the split turns them back into a list.
    QStringList Liberado(const QString &psNumero, const QList<std::pair<QString, QString>> &paParcelas, int piEmpresa = 1)
    {
        const QString LsTitulo = Titulo(piEmpresa, psNumero, paParcelas);
        // Release 41 is needed before a title can enter a lot; without it the additions are
        // refused.
        Banco("UPDATE gxr.fin_titulo SET consliberacao = 41 WHERE codtitulo = " + LsTitulo);
        return Banco("SELECT string_agg(codtitulovencimento::text, ',' ORDER BY parcela) FROM gxr.fin_titulovencimento "
                     "WHERE codtitulo = " + LsTitulo).split(QLatin1Char(','));
    }
    // Cadlote hands the new lot's key back through LvLote, which goes in empty. Nothing is
    // committed here, so the caller must commit before another connection can see the lot.
    QVariant Lote(int piConta, int piTipo)
    {
        QVariant LvRowid, LvLote;
        TPkgfin(FpSessao.get()).Cadlote("I", LvRowid, LvLote, piConta, piTipo, QVariant(), "Semana");
        return LvLote;
    }
    // A cheque lot of account 5 closed (92): cheque 7001 pays 100,00 + 50,00 of title 601,
    // cheque 7002 pays 40,00 of title 602.
    QVariant ChequeLiquidado()
    {
        const QStringList LaA = Liberado("601", {{"2026-12-20", "100.00"}, {"2027-01-20", "50.00"}});
        const QStringList LaB = Liberado("602", {{"2026-12-22", "40.00"}});
        // Both cheque keys go in as 0 and come back filled; the lot additions need these keys, not
        // the printed numbers 7001 and 7002.
        QVariant LvRowid, LvCheque1 = 0, LvCheque2 = 0;
        TPkgfin LFin(FpSessao.get());
        LFin.Cadcheque("I", LvRowid, LvCheque1, 5, 7001, {}, {}, {}, {}, {}, {});
        LFin.Cadcheque("I", LvRowid, LvCheque2, 5, 7002, {}, {}, {}, {}, {}, {});
        const QVariant LvLote = Lote(5, 123);
        // A transaction key of 0 starts a new transaction, and the call writes its key back into
        // t. Passing t on unchanged puts the second instalment in the same one, so a single
        // movement of 100,00 + 50,00 = 150,00 results.
        QVariant t = 0;
        for (const QString &LsParcela : LaA)
            LFin.Lotepagto_Addcheque(LvLote, t, LsParcela, LvCheque1, QDate(2026, 12, 18));
        // Back to 0, or title 602 would join the transaction of cheque 7001.
        t = 0;
        LFin.Lotepagto_Addcheque(LvLote, t, LaB[0], LvCheque2, QDate(2026, 12, 19));
        // Approving a cheque lot settles it at once (92), with its movements, as there is no bank
        // return to wait for.
        LFin.Aprovarlote(LvLote);
        FpSessao->Commit();
        return LvLote;
    }
    // A bank-file lot of account 5 sent (91): a TED of 1 500,00 (title 701) and a slip of
    // 75,00 (title 702).
    QVariant EletronicoEnviado()
    {
        const QStringList LaTed = Liberado("701", {{"2025-03-05", "1500.00"}});
        // A title of its own for the slip, so that the tests can tell the two instalments apart by
        // document number.
        const QStringList LaBoleto = Liberado("702", {{"2025-03-05", "75.00"}});
        const QVariant LvLote = Lote(5, 127);
        TPkgfin LFin(FpSessao.get());
        QVariant t = 0;
        LFin.Lotepagto_Addeletronicocc(LvLote, t, LaTed[0], QDate(2025, 3, 5), 1, 4567, "X", 778899, "1", {}, 5);
        // The slip must not share the TED's transaction: one can be returned by the bank and the
        // other cannot.
        t = 0;
        const QString LsLinha = QStringLiteral("34191790010104351004791020150008291070026000");
        // The value field 0000007500 is 75,00 in cents, the instalment's own amount; mid(19)
        // passes on everything from the twentieth digit.
        LFin.Lotepagto_Addeletronicobol(LvLote, t, LaBoleto[0], QDate(2025, 3, 5), "341", "9", "1", "7900", "0000007500",
                                        LsLinha.mid(19), LsLinha);
        // Approval of a bank-file lot stops at 91: no money has moved yet, so no movement exists
        // until RetornoLiquida adds them.
        LFin.Aprovarlote(LvLote);
        FpSessao->Commit();
        return LvLote;
    }
    // The bank's return settles the lot as its processing does: one payment movement per
    // transaction, the instalments settled with it, the lot settled (92).
    void RetornoLiquida(const QVariant &pvLote)
    {
        const QString L = pvLote.toString();
        // The INSERT can return movement keys but not the transactions they came from, so the two
        // are paired by rank: the first transaction in key order takes the first movement, and so
        // on. That holds because the insert is ordered by codtransacao. The payment date written
        // to the instalments is fixed at 05/03/2025, and a title is marked 12 as soon as one
        // instalment is in the lot, so use this only for lots of that date with single-instalment
        // titles.
        Banco("WITH m AS (INSERT INTO gxr.fin_movimentacao (codconta, dtmovimento, documento, historico, valor, consorigem, codusuario) "
              "SELECT 5, tr.dtpagamento, 'Lote " + L + "', 'Pagamento', -sum(v.valor), 72, 3 FROM gxr.fin_lotepagtotrans tr "
              "JOIN gxr.fin_lotepagtotransit it USING (codtransacao) JOIN gxr.fin_titulovencimento v USING (codtitulovencimento) "
              "WHERE tr.codlote = " + L + " GROUP BY tr.codtransacao, tr.dtpagamento ORDER BY tr.codtransacao RETURNING codmovimentacao, valor) "
              "UPDATE gxr.fin_lotepagtotrans tr SET codmovimentacao = x.m FROM (SELECT codtransacao, row_number() OVER (ORDER BY codtransacao) n "
              "FROM gxr.fin_lotepagtotrans WHERE codlote = " + L + ") t JOIN (SELECT codmovimentacao m, row_number() OVER (ORDER BY codmovimentacao) n "
              "FROM m) x USING (n) WHERE tr.codtransacao = t.codtransacao;"
              "UPDATE gxr.fin_titulovencimento SET conssituacao = 23, dtpagamento = '2025-03-05', codconta = 5, constipobaixa = 127, "
              "documentobaixa = 'Lote " + L + "' WHERE codlote = " + L + ";"
              "UPDATE gxr.fin_titulo SET conssituacao = 12 WHERE codtitulo IN (SELECT codtitulo FROM gxr.fin_titulovencimento WHERE codlote = " + L + ");"
              "UPDATE gxr.fin_lotepagto SET conssituacao = 92 WHERE codlote = " + L);
    }
    // The lot's instalments as "title:situation:lot", in title order.
    QString Parcelas(const QVariant &pvLote)
    {
        // The instalments are found through the lot's transaction items, not through their own
        // codlote. One whose item is gone drops out of the text, while one still listed but with
        // no lot would show "-".
        return Banco("SELECT string_agg(concat_ws(':', t.numerodocumento, v.conssituacao, coalesce(v.codlote::text, '-')), ',' "
                     "ORDER BY t.numerodocumento, v.parcela) FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t USING (codtitulo) "
                     "WHERE v.codtitulovencimento IN (SELECT it.codtitulovencimento FROM gxr.fin_lotepagtotransit it "
                     "JOIN gxr.fin_lotepagtotrans tr USING (codtransacao) WHERE tr.codlote = " + pvLote.toString() + ")");
    }
    QString Movimentos()
    {
        // Only movements of origin 72, the lot payments, in the order they were created. With no
        // rows string_agg gives null, turned into "-", so comparing with "-" asserts that none is
        // left.
        return Banco("SELECT coalesce(string_agg(concat_ws('|', dtmovimento::pg_catalog.date, valor), ',' ORDER BY codmovimentacao), '-') "
                     "FROM gxr.fin_movimentacao WHERE consorigem = 72");
    }
    QString Situacao(const QVariant &pvLote)
    {
        return Banco("SELECT conssituacao FROM gxr.fin_lotepagto WHERE codlote = " + pvLote.toString());
    }
};

// Takes one lot through 92, 90, 92 and 90 again, to show that a reversal leaves nothing behind
// that would hinder or double a second closing.
TEST_F(TLotesEncerrados, LoteDeChequeLiquidadoVoltaAbertoSemMovimentos)
{
    const QVariant LvLote = ChequeLiquidado();
    // These two are ASSERTs because the rest proves nothing unless the lot was really settled and
    // had movements to undo.
    ASSERT_EQ(Situacao(LvLote), "92");
    ASSERT_EQ(Movimentos(), "2026-12-18|-150.00,2026-12-19|-40.00");
    TPkgfin(FpSessao.get()).Desaprovarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Situacao(LvLote), "90");
    const QString L = LvLote.toString();
    // The instalments go back to 21, not 20: they are unpaid again but still belong to the lot.
    EXPECT_EQ(Parcelas(LvLote), QStringLiteral("601:21:%1,601:21:%1,602:21:%1").arg(L));
    EXPECT_EQ(Movimentos(), "-");
    // Each cheque stays tied to the lot (t) but loses its value and returns to 80. The trailing 0
    // counts the cheque payments left in the whole table.
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws('|', numcheque, conssituacao, codlote = " + L + ", coalesce(valor::text, '-')), ',' "
                    "ORDER BY numcheque) || '|' || (SELECT count(*) FROM gxr.fin_chequepagamento) FROM gxr.fin_cheque"),
              "7001|80|t|-,7002|80|t|-|0");
    // The final 0 counts instalments that still carry a payment date or account, so a half-cleared
    // settlement would show up here.
    EXPECT_EQ(Banco("SELECT string_agg(conssituacao::text, ',' ORDER BY numerodocumento) || '|' || "
                    "(SELECT count(*) FROM gxr.fin_titulovencimento WHERE dtpagamento IS NOT NULL OR codconta IS NOT NULL) "
                    "FROM gxr.fin_titulo"),
              "10,10|0");
    // Open again, it is closed again as it was first: the same cheques and movements.
    TPkgfin(FpSessao.get()).Aprovarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Situacao(LvLote), "92");
    EXPECT_EQ(Movimentos(), "2026-12-18|-150.00,2026-12-19|-40.00");
    // An open lot is not a closed one.
    TPkgfin(FpSessao.get()).Desaprovarlote(LvLote);
    FpSessao->Commit();
    // The second reversal was committed just above, so the lot is at 90 and there is no closing
    // left to undo.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Desaprovarlote(LvLote); }),
              QStringLiteral("O lote %1 não está encerrado.").arg(L).toStdString());
}

// Only one of the two movements is reconciled, yet the whole lot is refused: cheque 7001's payment
// must not be undone alone.
TEST_F(TLotesEncerrados, PagamentoConciliadoRecusaEMantemOLote)
{
    const QVariant LvLote = ChequeLiquidado();
    // The date picks the movement of cheque 7002 (40,00); 60 marks it as reconciled.
    Banco("UPDATE gxr.fin_movimentacao SET consconciliado = 60 WHERE dtmovimento = '2026-12-19'");
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Desaprovarlote(LvLote); }),
              QStringLiteral("O lote %1 tem pagamento já conciliado com o extrato bancário e não pode ter a liberação estornada.")
                  .arg(LvLote.toString())
                  .toStdString());
    EXPECT_EQ(Situacao(LvLote), "92");
    EXPECT_EQ(Movimentos(), "2026-12-18|-150.00,2026-12-19|-40.00");
    // All three instalments are still 23, so the refusal came without a partial reversal.
    EXPECT_EQ(Parcelas(LvLote), QStringLiteral("601:23:%1,601:23:%1,602:23:%1").arg(LvLote.toString()));
}

// Here the reversal has no payments to remove: it only takes the lot from 91 to 90 and its
// instalments back to 21.
TEST_F(TLotesEncerrados, LoteEnviadoAoBancoVoltaAberto)
{
    const QVariant LvLote = EletronicoEnviado();
    ASSERT_EQ(Situacao(LvLote), "91");
    TPkgfin(FpSessao.get()).Desaprovarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Situacao(LvLote), "90");
    EXPECT_EQ(Parcelas(LvLote), QStringLiteral("701:21:%1,702:21:%1").arg(LvLote.toString()));
}

// A TED the payee's bank sent back on 10/03/2025: its instalment is open again, out of the
// lot, the payment back into the account on that date; a slip is not a transfer.
TEST_F(TLotesEncerrados, TEDDevolvidoReabreAParcelaComEstorno)
{
    const QVariant LvLote = EletronicoEnviado();
    // The keys are looked up by document number, which goes on working after the TED has left the
    // lot.
    const QString LsTed = Banco("SELECT v.codtitulovencimento FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t USING (codtitulo) "
                                "WHERE t.numerodocumento = '701'");
    const QString LsBoleto = Banco("SELECT v.codtitulovencimento FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t USING (codtitulo) "
                                   "WHERE t.numerodocumento = '702'");
    // One message serves three cases below: a TED not yet settled, a slip, and a TED already
    // returned.
    const std::string LsSoDOC = "Somente uma parcela liquidada por DOC/TED em um lote de pagamento pode ser devolvida.";
    // Still waiting for the bank: not settled yet.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Tituloestornadoc(LsTed, QDate(2025, 3, 10)); }), LsSoDOC);
    RetornoLiquida(LvLote);
    ASSERT_EQ(Movimentos(), "2025-03-05|-1500.00,2025-03-05|-75.00");
    // RetornoLiquida gives both instalments settlement type 127, so that type cannot be what tells
    // the slip from the TED.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Tituloestornadoc(LsBoleto, QDate(2025, 3, 10)); }), LsSoDOC);
    // Tried on a TED that could be returned, so the missing date is the only reason to refuse.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Tituloestornadoc(LsTed, QVariant()); }), "Informe a data da devolução.");
    TPkgfin(FpSessao.get()).Tituloestornadoc(LsTed, QDate(2025, 3, 10));
    FpSessao->Commit();
    // Instalment and title are both open again (20 and 10), lot and payment date are cleared, and
    // the note keeps the return date and the lot it came from.
    EXPECT_EQ(Banco("SELECT concat_ws('|', v.conssituacao, coalesce(v.codlote::text, '-'), coalesce(v.dtpagamento::text, '-'), "
                    "t.conssituacao, v.observacaobaixa) FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t USING (codtitulo) "
                    "WHERE v.codtitulovencimento = " + LsTed),
              QStringLiteral("20|-|-|10|DOC/TED devolvido em 10/03/2025 (lote %1)").arg(LvLote.toString()));
    // The original -1500.00 stays; the return is a movement of its own with the opposite sign, so
    // the account ends 75,00 down.
    EXPECT_EQ(Movimentos(), "2025-03-05|-1500.00,2025-03-05|-75.00,2025-03-10|1500.00");
    // Due again, once.
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_contasapagar WHERE codtitulovencimento = " + LsTed), "1");
    // The instalment is no longer settled, which stops a second credit of 1500,00 for the same
    // TED.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Tituloestornadoc(LsTed, QDate(2025, 3, 11)); }), LsSoDOC);
    // Reverting the lot undoes the payments and the return alike; the returned TED stays open.
    TPkgfin(FpSessao.get()).Desaprovarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Movimentos(), "-");
    // Only the slip is listed, as the returned TED no longer has an item in the lot.
    EXPECT_EQ(Parcelas(LvLote), QStringLiteral("702:21:%1").arg(LvLote.toString()));
    EXPECT_EQ(Banco("SELECT conssituacao || '|' || coalesce(codlote::text, '-') FROM gxr.fin_titulovencimento "
                    "WHERE codtitulovencimento = " + LsTed),
              "20|-");
}

TEST_F(TLotesEncerrados, DireitosDoModuloEDaEmpresa)
{
    const QVariant LvLote = ChequeLiquidado();
    // This instalment was paid by cheque, so it could not be returned anyway; Maria still gets the
    // module message, which shows that the grant is checked first.
    const QString LsParcela = Banco("SELECT min(codtitulovencimento) FROM gxr.fin_titulovencimento");
    auto LpMaria = Maria();
    const std::string LsModulo = "Operação permitida somente a quem tem acesso ao módulo \"Lote de Pagamento\".";
    EXPECT_EQ(Recusa([&] { TPkgfin(LpMaria.get()).Desaprovarlote(LvLote); }, LpMaria.get()), LsModulo);
    EXPECT_EQ(Recusa([&] { TPkgfin(LpMaria.get()).Tituloestornadoc(LsParcela, QDate(2025, 3, 10)); }, LpMaria.get()), LsModulo);
    // Company 2's closed lot (account 4) and its instalment: João does not reach them.
    const QString LsOutro = Banco("INSERT INTO gxr.fin_lotepagto (codconta, constipobaixa, conssituacao, codusuario) "
                                  "VALUES (4, 126, 92, 1) RETURNING codlote").section(QLatin1Char('\n'), 0, 0);
    const QString LsOutra = Liberado("801", {{"2026-12-20", "10.00"}}, 2)[0];
    // Settled and tied to the lot, so that the company is what the refusals below turn on.
    Banco("UPDATE gxr.fin_titulovencimento SET conssituacao = 23, codlote = " + LsOutro + " WHERE codtitulovencimento = " + LsOutra);
    const std::string LsEmpresa = "Operação permitida somente nas empresas liberadas ao usuário (empresa 2).";
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Desaprovarlote(LsOutro); }), LsEmpresa);
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Tituloestornadoc(LsOutra, QDate(2025, 3, 10)); }), LsEmpresa);
    // Neither the calls on company 2's lot nor Maria's on company 1's changed a situation.
    EXPECT_EQ(Situacao(LsOutro), "92");
    EXPECT_EQ(Situacao(LvLote), "92");
    // The lists: no lot and no accounting entry of company 2 for João, none at all for Maria.
    Banco("INSERT INTO gxr.ctb_lancamento (codempresa, ano, mes, lote, item, codplanoconta, credito, codfornecedor) "
          "VALUES (2, 2026, 12, 1, 1, 1003, 10, 9001), (1, 2026, 12, 1, 1, 1003, 20, 9001)");
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_lotepagto WHERE codlote = " + LsOutro), "0");
    // One entry was inserted for each company, so "1" means that João gets his own and not the
    // other.
    EXPECT_EQ(Joao("SELECT string_agg(DISTINCT codempresa::text, ',') FROM gxr.vw_ctb_lancamento"), "1");
    EXPECT_EQ(FpBanco->PsqlComo("maria", "SELECT count(*) FROM gxr.vw_ctb_lancamento").sSaida.trimmed(), "0");
}

} // namespace
