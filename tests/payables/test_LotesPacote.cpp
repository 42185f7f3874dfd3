// Payment lots on the server, written through the finance package as João (company 1, the
// lots' module through his group): lots of the four kinds filled, closed, cancelled; the
// manual settlement; and the refusals to Maria (no grant) and to João on company 2's account.
#include "AdicionaLote.h"
#include "EncerraLote.h"
#include "FIN_Clas_CodBarras.h"
#include "gravaLotePagamento.h"
#include "KOVAOracle.h"
#include "PagamentosTeste.h"
#include "Pkgfin.h"
#include "uTBANCO_SISPAG240.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include "ImprimeQt.h"

namespace {

// TPkgfin works on FpSessao while Banco and Joao read the outcome with SQL. Lot types used: 123
// cheque, 126 internet, 127 bank file, 129 legacy. An instalment goes from 20 (open) to 21 (in a
// lot), then to 23 (settled), or to 22 while a bank file awaits its return; a cancelled lot is 93.
class TLotesPacote : public TPagamentosTeste {
protected:
    void SetUp() override
    {
        // The menu entry and its grant to user 11 open the module to João; its description is the
        // name quoted in the refusals to Maria. ON CONFLICT DO NOTHING lets the rows exist
        // already.
        TPagamentosTeste::SetUp();
        Banco("INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando) "
              "VALUES (9602, 851, 91, 55, 'Títulos a pagar', 'TdmPAGA_Pendente') ON CONFLICT DO NOTHING;"
              "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (9602, 11) ON CONFLICT DO NOTHING;"
              "UPDATE gxr.glb_fornecedor SET codbanco = 3, agencianumero = '1234', contanumero = '56789', "
              "contadigito = '0', conspagcarteira = 1 WHERE codfornecedor = 9001");
    }
    // A released title (release 41) with its instalments; the instalments' keys.
    QStringList Liberado(int piEmpresa, const QString &psNumero, const QList<std::pair<QString, QString>> &paParcelas)
    {
        // Titulo alone leaves the title awaiting release, a state that the tests of blocked titles
        // rely on; the UPDATE makes it payable.
        const QString LsTitulo = Titulo(piEmpresa, psNumero, paParcelas);
        Banco("UPDATE gxr.fin_titulo SET consliberacao = 41 WHERE codtitulo = " + LsTitulo);
        // Ordered by instalment, so the list matches the pairs given and [0] is the first of them.
        return Banco("SELECT string_agg(codtitulovencimento::text, ',' ORDER BY parcela) FROM gxr.fin_titulovencimento "
                     "WHERE codtitulo = " + LsTitulo).split(QLatin1Char(','));
    }
    QVariant Lote(int piConta, int piTipo, TkvOracleSession *pSessao = nullptr)
    {
        QVariant LvRowid, LvLote;
        // A null session means FpSessao. The new key comes back in LvLote, and the insert stays
        // uncommitted until the caller commits.
        TPkgfin(pSessao ? pSessao : FpSessao.get()).Cadlote("I", LvRowid, LvLote, piConta, piTipo, QVariant(), "Semana");
        return LvLote;
    }
    // The instalments as "key:situation:lot", in key order.
    QString Parcelas(const QStringList &paChaves)
    {
        // The result follows key order, whatever the order of paChaves, so expected texts must be
        // built in key order too. The list must not be empty, as "IN ()" is not valid SQL.
        return Banco("SELECT string_agg(concat_ws(':', codtitulovencimento, conssituacao, coalesce(codlote::text, '-')), ',' "
                     "ORDER BY codtitulovencimento) FROM gxr.fin_titulovencimento WHERE codtitulovencimento IN ("
                     + paChaves.join(QLatin1Char(',')) + ")");
    }
};

// Follows three titles on two cheques from filling to settlement. Cheque 7001 pays 102,50 + 50,00
// + 0,10 = 152,60 and cheque 7002 pays 40,00.
TEST_F(TLotesPacote, LoteDeChequeLiquidaComUmMovimentoPorCheque)
{
    const QStringList LaA = Liberado(1, "501", {{"2026-12-20", "100.00"}, {"2027-01-20", "50.00"}});
    // Ten cents make the cheque's total end in a fraction, so a sum that lost cents would show.
    const QStringList LaB = Liberado(1, "502", {{"2026-12-22", "0.10"}});
    const QStringList LaC = Liberado(1, "503", {{"2026-12-23", "40.00"}});
    // Interest on the first instalment: it costs 102,50.
    Banco("INSERT INTO gxr.fin_titulovencvlextra (codtitulovencimento, codtipovalor, fator, descricao, valor) "
          "SELECT " + LaA[0] + ", codtipovalor, 1, 'Juros', 2.50 FROM gxr.fin_tipovalorextra LIMIT 1");
    QVariant LvRowid, LvCheque1 = 0, LvCheque2 = 0;
    TPkgfin(FpSessao.get()).Cadcheque("I", LvRowid, LvCheque1, 5, 7001, {}, {}, {}, {}, {}, {});
    TPkgfin(FpSessao.get()).Cadcheque("I", LvRowid, LvCheque2, 5, 7002, {}, {}, {}, {}, {}, {});
    const QVariant LvLote = Lote(5, 123);
    // Three instalments on one cheque (the transaction that came back), one on another.
    QVariant LvTrans = 0;
    // The first call turns 0 into a key and the next two reuse it. One transaction can thus hold
    // instalments of different titles, here 501 and 502.
    for (const QString &LsParcela : {LaA[0], LaA[1], LaB[0]})
        TPkgfin(FpSessao.get()).Lotepagto_Addcheque(LvLote, LvTrans, LsParcela, LvCheque1, QDate(2026, 12, 18));
    QVariant LvTrans2 = 0;
    TPkgfin(FpSessao.get()).Lotepagto_Addcheque(LvLote, LvTrans2, LaC[0], LvCheque2, QDate(2026, 12, 19));
    FpSessao->Commit();
    // Without this, the texts compared below could match even if both cheques had ended up in one
    // transaction.
    EXPECT_NE(LvTrans, LvTrans2);
    // The first line shows 102.50, not 100.00: the view's total to pay already includes the extra
    // value inserted above.
    EXPECT_EQ(Joao("SELECT string_agg(concat_ws('|', v_nometransacao, codtitulovencimento, totalapagar, v_situacao), ',' "
                   "ORDER BY codtransacao, codtitulovencimento) FROM gxr.vw_fin_lotepagtotrans WHERE codlote = " + LvLote.toString()),
              QStringLiteral("Transação %1 - cheque 7001|%2|102.50|Em Lote de Pagamento,Transação %1 - cheque 7001|%3|50.00|Em Lote de Pagamento,"
                             "Transação %1 - cheque 7001|%4|0.10|Em Lote de Pagamento,Transação %5 - cheque 7002|%6|40.00|Em Lote de Pagamento")
                  .arg(LvTrans.toString(), LaA[0], LaA[1], LaB[0], LvTrans2.toString(), LaC[0]));
    // In a lot, the instalments leave the list of what is due; a cheque in use is not given twice.
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_contasapagar WHERE codtitulovencimento IN (" + LaA.join(',') + ")"), "0");
    // A new lot is made inside the call, so the lot is not what is refused. The message is about
    // the instalment, which is still in the first lot; "título 3" is the third title created,
    // document 503.
    EXPECT_EQ(Recusa([&] {
                  QVariant t = 0;
                  TPkgfin(FpSessao.get()).Lotepagto_Addcheque(Lote(5, 123), t, LaC[0], LvCheque1, QDate(2026, 12, 19));
              }),
              "A parcela 1 do título 3 não está em aberto ou já está em um lote.");

    TPkgfin(FpSessao.get()).Aprovarlote(LvLote);
    FpSessao->Commit();
    // The payment date is the one given with the transaction (18/12 or 19/12), not the due date,
    // and the document names the cheque that paid.
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws('|', conssituacao, dtpagamento::pg_catalog.date, codconta, constipobaixa, documentobaixa), ',' "
                    "ORDER BY codtitulovencimento) FROM gxr.fin_titulovencimento WHERE codlote = " + LvLote.toString()),
              "23|2026-12-18|5|123|Cheque 7001,23|2026-12-18|5|123|Cheque 7001,23|2026-12-18|5|123|Cheque 7001,"
              "23|2026-12-19|5|123|Cheque 7002");
    // Two movements for four instalments: the amount is summed by cheque and written as a
    // negative, since the money leaves the account.
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws('|', dtmovimento::pg_catalog.date, documento, valor, consorigem, historico), ',' "
                    "ORDER BY codmovimentacao) FROM gxr.fin_movimentacao WHERE consorigem = 72"),
              "2026-12-18|Cheque 7001|-152.60|72|Pagamento - Papelaria Central Ltda,"
              "2026-12-19|Cheque 7002|-40.00|72|Pagamento - Papelaria Central Ltda");
    // The last figure counts the cheque's payments that are tied to a movement: three for 7001 and
    // one for 7002, so none was left without one.
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws('|', numcheque, conssituacao, valor, dtemissao::pg_catalog.date, "
                    "(SELECT count(*) FROM gxr.fin_chequepagamento p WHERE p.codcheque = q.codcheque AND p.codmovimentacao IS NOT NULL)), ',' "
                    "ORDER BY numcheque) FROM gxr.fin_cheque q"),
              "7001|81|152.60|2026-12-18|3,7002|81|40.00|2026-12-19|1");
    EXPECT_EQ(Banco("SELECT string_agg(conssituacao::text, ',' ORDER BY codtitulo) FROM gxr.fin_titulo"), "12,12,12");
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.fin_lotepagto WHERE codlote = " + LvLote.toString()), "92");
    // A second approval must be refused, or it would pay the same instalments again.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Aprovarlote(LvLote); }),
              QStringLiteral("O lote %1 está baixado e não pode ser alterado.").arg(LvLote.toString()).toStdString());
    // Cancelling the cheque reopens what it paid (the cheque book's rule on lot payments).
    TPkgfin(FpSessao.get()).Cancelacheque(LvCheque2);
    FpSessao->Commit();
    EXPECT_EQ(Parcelas(LaC), LaC[0] + ":20:-");
}

// Goes through the ways out of an open lot: an addition refused halfway, one item taken out, the
// whole lot cancelled. The instalments freed each time are used again in the next step.
TEST_F(TLotesPacote, AdicaoRecusadaNaTerceiraDesfazTudoRetiradaECancelamento)
{
    QStringList LaParcelas = Liberado(1, "601", {{"2026-12-20", "10.00"}, {"2026-12-21", "20.00"}});
    const QString LsBloqueado = Titulo(1, "602", {{"2026-12-22", "30.00"}}); // awaiting release
    // Read directly because Liberado would have released the title.
    const QString LsBloqueadoParcela = Banco("SELECT codtitulovencimento FROM gxr.fin_titulovencimento WHERE codtitulo = " + LsBloqueado);
    LaParcelas += Liberado(1, "603", {{"2026-12-23", "40.00"}, {"2026-12-24", "50.00"}});
    const QVariant LvLote = Lote(5, 126);
    // The lot is committed before the refused run, so undoing the additions does not take the lot
    // with them.
    FpSessao->Commit();
    // The blocked instalment is third, so two additions have already succeeded when the refusal
    // comes and there is something to undo.
    const QStringList LaOrdem = {LaParcelas[0], LaParcelas[1], LsBloqueadoParcela, LaParcelas[2], LaParcelas[3]};
    EXPECT_EQ(Recusa([&] {
                  QVariant t = 0;
                  for (const QString &LsParcela : LaOrdem)
                      TPkgfin(FpSessao.get()).Lotepagto_Addinternet(LvLote, t, LsParcela, QDate(2026, 12, 18));
              }),
              "O título 2 não está em aberto e liberado para pagamento.");
    // Joining with ":20:-," puts the ending after each key but the last, which gets it from the
    // final piece: keys 1 and 2 give "1:20:-,2:20:-".
    EXPECT_EQ(Parcelas(LaParcelas), LaParcelas.join(":20:-,") + ":20:-");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_lotepagtotrans"), "0");

    // Individual payments (no transaction passed) make a transaction each.
    for (const QString &LsParcela : LaParcelas) {
        // Declared inside the loop, so the key returned by one call never reaches the next: four
        // instalments, four transactions.
        QVariant t;
        TPkgfin(FpSessao.get()).Lotepagto_Addinternet(LvLote, t, LsParcela, QDate(2026, 12, 18));
    }
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_lotepagtotrans"), "4");
    const QString LsTrans = Banco("SELECT codtransacao FROM gxr.fin_lotepagtotransit WHERE codtitulovencimento = " + LaParcelas[0]);
    // The call also works on an internet lot, despite its name. The item was alone in its
    // transaction, so the transaction goes with it and the count falls from 4 to 3.
    TPkgfin(FpSessao.get()).Retiraitemtransacaocheque(LsTrans, LaParcelas[0]);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_lotepagtotrans"), "3");
    // The second instalment must stay at 21 in the lot: taking out one item leaves the others
    // alone.
    EXPECT_EQ(Parcelas({LaParcelas[0], LaParcelas[1]}),
              LaParcelas[0] + ":20:-," + LaParcelas[1] + ":21:" + LvLote.toString());
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Retiraitemtransacaocheque(LsTrans, LaParcelas[0]); }),
              "Item do lote não encontrado.");
    // Cancelling frees the instalments and deletes the transactions but keeps the lot's row at 93.
    TPkgfin(FpSessao.get()).Cancelarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Parcelas(LaParcelas), LaParcelas.join(":20:-,") + ":20:-");
    EXPECT_EQ(Banco("SELECT conssituacao || '|' || (SELECT count(*) FROM gxr.fin_lotepagtotrans) FROM gxr.fin_lotepagto WHERE codlote = "
                    + LvLote.toString()),
              "93|0");
    // An empty lot is not closed; a legacy lot settles on the day it is closed.
    const QVariant LvVazio = Lote(5, 129);
    // With no instalments there would be nothing to pay, and the lot would be settled for nothing.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Aprovarlote(LvVazio); }),
              QStringLiteral("O lote %1 não tem títulos a pagar.").arg(LvVazio.toString()).toStdString());
    const QVariant LvLegado = Lote(5, 129);
    // This instalment is free only because the lot above was cancelled. No date is passed here,
    // unlike in the other additions.
    TPkgfin(FpSessao.get()).Lotepagto_Addlegado(LvLegado, LaParcelas[3]);
    TPkgfin(FpSessao.get()).Aprovarlote(LvLegado);
    FpSessao->Commit();
    // The expected date comes from the machine running the test and the stored one from the
    // approval, so both must be on the same day.
    EXPECT_EQ(Banco("SELECT concat_ws('|', conssituacao, dtpagamento::pg_catalog.date, constipobaixa) FROM gxr.fin_titulovencimento "
                    "WHERE codtitulovencimento = " + LaParcelas[3]),
              "23|" + QDate::currentDate().toString(Qt::ISODate) + "|129");
}

// Uses TSPAG_AdicionaLote, which puts a list of instalments into a lot as one unit. The checks
// read the result through Banco with no commit by the test after Adiciona.
TEST_F(TLotesPacote, AdicaoDeUmaVezUmaTransacaoOuNenhuma)
{
    // Five instalments with one set of parameters: one payment of five.
    QList<TSPAG_ParcelaLote> LaCinco;
    // Each entry pairs the instalment's key with a label, and a refusal quotes that label to say
    // which one failed.
    for (int i = 1; i <= 5; ++i)
        LaCinco.append({Liberado(1, QStringLiteral("40%1").arg(i), {{"2026-12-20", "10.00"}})[0].toLongLong(),
                        QStringLiteral("Título %1, parcela 1").arg(i)});
    TSPAG_ParametrosLote LParametros;
    LParametros.dPagamento = QDate(2026, 12, 18);
    LParametros.iTpPagamento = 232;
    // The bank is given by its key, not its number: in the calls of these tests 3 goes with Itaú
    // and 1 with Banco do Brasil.
    LParametros.vCodBanco = 3;
    LParametros.vAgencia = 1234;
    LParametros.vConta = 56789;
    LParametros.sContaDig = QStringLiteral("0");
    const QVariant LvLote = Lote(5, 127);
    FpSessao->Commit();
    // The key returned is that of the single transaction made; the query below checks it against
    // the stored one.
    const QVariant LvTransacao = TSPAG_AdicionaLote::Adiciona(*FpSessao, LvLote.toInt(), 127, LaCinco, LParametros);
    // One distinct transaction over five items: the instalments share a payment and are not paid
    // one by one.
    EXPECT_EQ(Banco("SELECT count(DISTINCT codtransacao) || '|' || count(*) || '|' || min(codtransacao) FROM gxr.fin_lotepagtotransit"),
              "1|5|" + LvTransacao.toString());

    // A refusal at the third of five: nothing of the addition stays, the instalment named.
    QList<TSPAG_ParcelaLote> LaOutras;
    // Titles 6 to 10 are made in order and only number 8 is left unreleased, which puts it third
    // in the list. Being the eighth title created, it is also "título 8" in the server's message.
    for (int i = 6; i <= 10; ++i) {
        const QString LsParcela = i == 8 ? Banco("SELECT codtitulovencimento FROM gxr.fin_titulovencimento WHERE codtitulo = "
                                                 + Titulo(1, QStringLiteral("40%1").arg(i), {{"2026-12-20", "10.00"}}))
                                         : Liberado(1, QStringLiteral("40%1").arg(i), {{"2026-12-20", "10.00"}})[0];
        LaOutras.append({LsParcela.toLongLong(), QStringLiteral("Título %1, parcela 1").arg(i)});
    }
    const QVariant LvInternet = Lote(5, 126);
    FpSessao->Commit();
    // Caught by hand because the text is read through Mensagem(); if nothing is thrown,
    // ADD_FAILURE makes the test fail.
    try {
        TSPAG_AdicionaLote::Adiciona(*FpSessao, LvInternet.toInt(), 126, LaOutras, LParametros);
        ADD_FAILURE() << "a blocked title was added";
    } catch (const ESPAG_AdicionaLote &E) {
        // The text has three parts: the label from the list, the server's own reason, and the
        // assurance that nothing was added.
        EXPECT_EQ(E.Mensagem(), QStringLiteral("Título 8, parcela 1: O título 8 não está em aberto e liberado para pagamento. "
                                               "Nenhum título foi adicionado ao lote."));
    }
    // Five is the count left by the first addition, so the two instalments accepted before title 8
    // were undone.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_lotepagtotransit"), "5");
    // Without it, "pagamento individual" makes a payment of each.
    LaOutras.removeAt(2);
    // The same parameters with this flag set now give four transactions for the four instalments
    // left.
    LParametros.bIndividual = true;
    TSPAG_AdicionaLote::Adiciona(*FpSessao, LvInternet.toInt(), 126, LaOutras, LParametros);
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_lotepagtotrans WHERE codlote = " + LvInternet.toString()), "4");
}

// A bank-file lot is not paid when it is closed: the instalments wait at 22 and the lot at 91, and
// reverting it brings them back to 21.
TEST_F(TLotesPacote, LoteEletronicoAguardaORetornoDoBanco)
{
    const QStringList LaConta = Liberado(1, "701", {{"2026-12-20", "100.00"}, {"2026-12-21", "50.00"}});
    const QStringList LaBoleto = Liberado(1, "702", {{"2026-12-22", "75.00"}});
    const QVariant LvLote = Lote(5, 127);
    QVariant LvTrans = 0;
    // LvTrans carries over between the calls, so both instalments go into one transfer to the same
    // account.
    for (const QString &LsParcela : LaConta)
        TPkgfin(FpSessao.get()).Lotepagto_Addeletronicocc(LvLote, LvTrans, LsParcela, QDate(2026, 12, 18), 1, 1234, "5", 56789,
                                                          "0", "0", 5);
    QVariant LvBoleto = 0;
    const QString LsLinha = QStringLiteral("34191790010104351004791020150008291070026000");
    // The slip's fields are passed already split, beside the typed line; 0000007500 is 75,00 in
    // cents.
    TPkgfin(FpSessao.get()).Lotepagto_Addeletronicobol(LvLote, LvBoleto, LaBoleto[0], QDate(2026, 12, 19), "341", "9", "1",
                                                       "7900", "0000007500", LsLinha.mid(19), LsLinha);
    FpSessao->Commit();
    // concat_ws leaves out nulls, so the rows differ in length: the transfers show no slip fields,
    // and the slip shows no branch, account or purpose. The leading t or f tells whether the row
    // is in the shared transaction.
    EXPECT_EQ(Joao("SELECT string_agg(concat_ws('|', codtransacao = " + LvTrans.toString() + ", constppagamento, v_numerobanco, "
                   "agencia, conta, codfinalidade, cb_codbanco, cb_valor, totalapagar), ',' ORDER BY codtransacao, codtitulovencimento) "
                   "FROM gxr.vw_fin_lotepagtotrans WHERE codlote = " + LvLote.toString()),
              "t|232|001|1234|56789|5|100.00,t|232|001|1234|56789|5|50.00,f|233|341|0000007500|75.00");
    // The line "123" is too short to be a slip's. The title and the lot are new, so nothing else
    // about them calls for a refusal.
    EXPECT_EQ(Recusa([&] {
                  QVariant t = 0;
                  TPkgfin(FpSessao.get()).Lotepagto_Addeletronicobol(Lote(5, 127), t, Liberado(1, "703", {{"2026-12-22", "1.00"}})[0],
                                                                     QDate(2026, 12, 19), {}, {}, {}, {}, {}, {}, "123");
              }),
              "Informe a linha digitável do boleto.");
    TPkgfin(FpSessao.get()).Aprovarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Parcelas(LaConta + LaBoleto), QStringLiteral("%1:22:%4,%2:22:%4,%3:22:%4").arg(LaConta[0], LaConta[1], LaBoleto[0], LvLote.toString()));
    // The count covers the whole movement table, so 0 means that closing posted nothing to any
    // account.
    EXPECT_EQ(Banco("SELECT conssituacao || '|' || (SELECT count(*) FROM gxr.fin_movimentacao) FROM gxr.fin_lotepagto WHERE codlote = "
                    + LvLote.toString()),
              "91|0");
    TPkgfin(FpSessao.get()).Desaprovarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Parcelas(LaBoleto), LaBoleto[0] + ":21:" + LvLote.toString());
}

// Settles an instalment with no lot at all: the call writes the payment and its movement together,
// and the instalment points to that movement.
TEST_F(TLotesPacote, BaixaManualComMovimentoEDesfeitaPelaListaDeTitulos)
{
    const QStringList LaParcelas = Liberado(1, "801", {{"2026-12-20", "80.00"}, {"2026-12-21", "20.00"}});
    TPkgfin(FpSessao.get()).Pagamanual(LaParcelas[0], QDate(2026, 12, 18), 7, 126, "DOC 55", "Pago no caixa");
    FpSessao->Commit();
    // The title ends at 11, not 12, because its second instalment of 20,00 is still open.
    EXPECT_EQ(Banco("SELECT concat_ws('|', v.conssituacao, v.dtpagamento::pg_catalog.date, v.codconta, v.documentobaixa, "
                    "v.observacaobaixa, m.valor, m.consorigem, t.conssituacao) FROM gxr.fin_titulovencimento v "
                    "JOIN gxr.fin_movimentacao m ON m.codmovimentacao = v.codmovimentacao JOIN gxr.fin_titulo t USING (codtitulo) "
                    "WHERE v.codtitulovencimento = " + LaParcelas[0]),
              "23|2026-12-18|7|DOC 55|Pago no caixa|-80.00|72|11");
    // Instalment [1] is still open, so the account alone is at fault here, and in the next call
    // the document alone.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Pagamanual(LaParcelas[1], QDate(2026, 12, 18), 2, 126, "X", {}); }),
              "A conta Santander Cobrança não pode ser usada para pagamentos.");
    // A document of one space counts as missing.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Pagamanual(LaParcelas[1], QDate(2026, 12, 18), 7, 126, " ", {}); }),
              "Informe o documento da baixa.");
}

TEST_F(TLotesPacote, MariaRecusadaEmTudoJoaoNaContaDeOutraEmpresa)
{
    const QStringList LaParcelas = Liberado(1, "901", {{"2026-12-20", "80.00"}});
    const QVariant LvLote = Lote(5, 126);
    // Committed so that Maria's separate session can see the lot and the instalment; she is then
    // refused for lack of the grant, not because they are missing.
    FpSessao->Commit();
    const std::string LsModulo = "Operação permitida somente a quem tem acesso ao módulo \"Títulos a pagar\".";
    auto LpMaria = Maria();
    TPkgfin LMaria(LpMaria.get());
    QVariant r, l, t = 0;
    // Several arguments are empty or made up, such as cheque 1 and transaction 1. The same module
    // message each time shows that the grant is checked before the arguments. A new package call
    // under this module belongs in the list.
    const std::vector<std::function<void()>> LaChamadas = {
        [&] { LMaria.Cadlote("I", r, l, 5, 126, {}, {}); },
        [&] { LMaria.Lotepagto_Addinternet(LvLote, t, LaParcelas[0], QDate(2026, 12, 18)); },
        [&] { LMaria.Lotepagto_Addcheque(LvLote, t, LaParcelas[0], 1, QDate(2026, 12, 18)); },
        [&] { LMaria.Lotepagto_Addlegado(LvLote, LaParcelas[0]); },
        [&] { LMaria.Lotepagto_Addeletronicocc(LvLote, t, LaParcelas[0], QDate(2026, 12, 18), 1, 1, {}, 1, {}, {}, {}); },
        [&] { LMaria.Lotepagto_Addeletronicobol(LvLote, t, LaParcelas[0], QDate(2026, 12, 18), {}, {}, {}, {}, {}, {}, {}); },
        [&] { LMaria.Lotepagto_Addeletronicoboldda(LvLote, t, LaParcelas[0], QDate(2026, 12, 18)); },
        [&] { LMaria.Retiraitemtransacaocheque(1, LaParcelas[0]); },
        [&] { LMaria.Aprovarlote(LvLote); },
        [&] { LMaria.Cancelarlote(LvLote); },
        [&] { LMaria.Pagamanual(LaParcelas[0], QDate(2026, 12, 18), 5, 126, "X", {}); },
    };
    // Her session goes to Recusa too, since the refused call runs there and not on FpSessao.
    for (const auto &LChamada : LaChamadas)
        EXPECT_EQ(Recusa(LChamada, LpMaria.get()), LsModulo);
    // Only the lot made by João exists, so Maria's Cadlote inserted nothing.
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_lotepagto"), "1");

    // João: company 2's account (Bradesco Segurança) and its lot are not his.
    const std::string LsEmpresa = "Operação permitida somente nas empresas liberadas ao usuário (empresa 2).";
    EXPECT_EQ(Recusa([&] { Lote(4, 126); }), LsEmpresa);
    // The instalment belongs to company 1 and the account to company 2; the account's company is
    // enough to refuse the payment.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Pagamanual(LaParcelas[0], QDate(2026, 12, 18), 4, 126, "X", {}); }), LsEmpresa);
    // Planted by SQL, since the package has just refused João a lot on this account. The first
    // line of the output is the key.
    const QString LsOutro = Banco("INSERT INTO gxr.fin_lotepagto (codconta, constipobaixa, codusuario) VALUES (4, 126, 1) RETURNING codlote")
                                .section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Aprovarlote(LsOutro); }), LsEmpresa);
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Cancelarlote(LsOutro); }), LsEmpresa);
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_lotepagto WHERE codlote = " + LsOutro), "0");
    // After all the refusals the instalment is still open and in no lot.
    EXPECT_EQ(Parcelas(LaParcelas), LaParcelas[0] + ":20:-");
}

// Lot 45 of account 5 (Itaú, next remittance 7) as the golden file lote45_itau has it: a
// credit at Itaú of two instalments (100,00 + 50,10), a transfer of 999,99 to Banco do
// Brasil, a slip of another bank; the remittance folder a fresh directory.
class TEncerraLote : public TLotesPacote {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it prepares the data that the statements below change.
        TLotesPacote::SetUp();
        // Without a folder there is nowhere to write, so a failure here stops the test before its
        // body runs.
        ASSERT_TRUE(FPasta.isValid());
        // With false as the third argument, setval makes 45 the next value handed out, so the
        // first lot created is 45. The remittance file's name and contents depend on it.
        Banco("SELECT setval('gxr.seq_fin_lotepagto', 45, false);"
              "UPDATE gxr.fin_conta SET paga_numeroarquivo = 7, paga_pastaremessa = '" + FPasta.path() + "' WHERE codconta = 5");
    }
    QVariant Lote45()
    {
        const QStringList LaA = Liberado(1, "501", {{"2026-12-20", "100.00"}, {"2027-01-20", "50.10"}});
        const QStringList LaB = Liberado(1, "502", {{"2026-12-22", "999.99"}});
        const QStringList LaC = Liberado(1, "503", {{"2026-12-23", "250.00"}});
        const QVariant LvLote = Lote(5, 127);
        TPkgfin LFin(FpSessao.get());
        QVariant t = 0;
        // Both instalments share one transaction, so the file carries a single credit of 150,10.
        for (const QString &LsParcela : LaA)
            LFin.Lotepagto_Addeletronicocc(LvLote, t, LsParcela, QDate(2026, 12, 18), 3, 1234, {}, 56789, "0", "0", 5);
        t = 0;
        LFin.Lotepagto_Addeletronicocc(LvLote, t, LaB[0], QDate(2026, 12, 18), 1, 4567, "X", 778899, "1", {}, 5);
        const QString LsLinha = QStringLiteral("23793381286000782713695000063305810020000025000");
        // The typed line is split into its bar code fields by the program's own class. It ends in
        // 0000025000, which is 250,00 in cents, the instalment's amount.
        const TFINCodBarras L = TFINCodBarras::Create_PorRepresNumerica(LsLinha);
        t = 0;
        LFin.Lotepagto_Addeletronicobol(LvLote, t, LaC[0], QDate(2026, 12, 19), L.CB_BANCO(), L.CB_MOEDA(), L.CB_DV(),
                                        L.CB_FATORVENC(), L.CB_VALOR(), L.CB_CAMPOLIVRE(), LsLinha);
        FpSessao->Commit();
        return LvLote;
    }
    QString Encerra(TkvOracleSession &pSessao, const QVariant &pvLote, const QString &psPasta)
    {
        // The time is fixed at 18/12/2026 10:00 because it is written into the file; with the
        // current time no run would match the golden file byte for byte.
        return TSPAG_EncerraLote::Encerra(pSessao, pvLote.toInt(), psPasta, QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    }
    // Lot situation | account's next number | files in the folder.
    QString Estado(const QVariant &pvLote)
    {
        // Hidden files are listed as well, so a leftover under a dotted name would show. "90|7|"
        // therefore means: still open, number 7 unused, nothing in the folder.
        return Banco("SELECT conssituacao || '|' || (SELECT paga_numeroarquivo FROM gxr.fin_conta WHERE codconta = 5) "
                     "FROM gxr.fin_lotepagto WHERE codlote = " + pvLote.toString())
               + QLatin1Char('|') + QDir(FPasta.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(','));
    }
    static QByteArray Esperado()
    {
        QFile LArquivo(QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/sispag240/lote45_itau/esperado.rem"));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // If the file does not open, the result is empty.
        EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly));
        return LArquivo.readAll();
    }
    // A member, so each test gets a new directory, which is removed together with the fixture.
    QTemporaryDir FPasta;
};

TEST_F(TEncerraLote, LoteEletronicoGravaARemessaEAprovaNumaSoUnidade)
{
    const QVariant LvLote = Lote45();
    // The file name and the golden file are for lot 45, so any other key would make every check
    // below meaningless.
    ASSERT_EQ(LvLote.toInt(), 45);
    // The folder is passed with a trailing slash, and the returned path must still have only one.
    const QString LsArquivo = Encerra(*FpSessao, LvLote, FPasta.path() + QLatin1Char('/'));
    EXPECT_EQ(LsArquivo, FPasta.path() + QStringLiteral("/L0000045.REM"));
    QFile LArquivo(LsArquivo);
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(LArquivo.readAll(), Esperado());
    // The file took number 7 and the account moved on to 8, together with the lot's change to 91.
    EXPECT_EQ(Estado(LvLote), "91|8|L0000045.REM");
    // Read back: three payments, their references and total.
    TSISPAG240_Arquivo LLido(LsArquivo);
    EXPECT_TRUE(LLido.Avisos().isEmpty()) << LLido.Avisos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LLido.Banco(), 341);
    QStringList LaReferencias;
    // The amounts come back in cents: 15010 is 100,00 + 50,10 and 99999 is 999,99.
    for (const auto &LLote : LLido.Lotes())
        for (const auto &LDetalhe : LLote->Detalhes())
            LaReferencias += LDetalhe->SeuNumero.trimmed() + QLatin1Char('=') + QString::number(LDetalhe->ValorPagamento);
    EXPECT_EQ(LaReferencias.join(QLatin1Char(',')), QStringLiteral("GXR1=15010,GXR3=99999"));
}

// Each failure must leave the lot at 90 and the account at 7. The last call then succeeds with
// that same number, which shows that no failure used it up.
TEST_F(TEncerraLote, FalhaNaoDeixaArquivoNemGastaONumero)
{
    const QVariant LvLote = Lote45();
    // A folder that cannot be made (under a file), no folder (the save dialog cancelled), and
    // the approval refused (the account made inactive after the lot was filled).
    QFile LArquivo(FPasta.filePath(QStringLiteral("nao-e-pasta")));
    ASSERT_TRUE(LArquivo.open(QIODevice::WriteOnly));
    LArquivo.close();
    EXPECT_THROW(Encerra(*FpSessao, LvLote, LArquivo.fileName() + QStringLiteral("/pagto")), ESISPAG240);
    // The one file listed is the obstacle made by the test itself; it is removed next so that the
    // later checks expect an empty folder.
    EXPECT_EQ(Estado(LvLote), "90|7|nao-e-pasta");
    LArquivo.remove();
    EXPECT_THROW(Encerra(*FpSessao, LvLote, QString()), ESISPAG240);
    EXPECT_EQ(Estado(LvLote), "90|7|");
    // Made inactive only now, because the lot had to be filled while the account could still be
    // used.
    Banco("UPDATE gxr.fin_conta SET consativa = 0 WHERE codconta = 5");
    QString LsTexto;
    // The refusal comes from the database, with its code and text, and not as an ESISPAG240; even
    // so no file is left in the folder.
    EXPECT_EQ(CodigoDoErro([&] { Encerra(*FpSessao, LvLote, FPasta.path()); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, QStringLiteral("A conta financeira Itaú Movimento está inativa."));
    EXPECT_EQ(Estado(LvLote), "90|7|");
    Banco("UPDATE gxr.fin_conta SET consativa = 1 WHERE codconta = 5");
    EXPECT_EQ(Encerra(*FpSessao, LvLote, FPasta.path()), FPasta.filePath(QStringLiteral("L0000045.REM")));
    EXPECT_EQ(Estado(LvLote), "91|8|L0000045.REM");
}

TEST_F(TEncerraLote, DuasSessoesNaMesmaContaTomamNumerosSeguidos)
{
    const QVariant LvLote = Lote45();
    // A second login as João is needed because the wait is between two database sessions; one
    // session would not block itself.
    auto LpOutra = std::make_unique<TkvOracleSession>();
    LpOutra->SetLogonDatabase(FpBanco->Conexao());
    LpOutra->SetLogonUsername(QStringLiteral("joao"));
    LpOutra->LogOn();
    // The first session holds number 7; the second one's closing waits for it and takes 8.
    EXPECT_EQ(TPkgfin(LpOutra.get()).Contanumarqpag(5).toInt(), 7);
    QString LsArquivo;
    // FpSessao belongs to this thread until the join, so the main thread must not use it
    // meanwhile; Estado reads through Banco instead. LsArquivo is read only after the join for the
    // same reason.
    std::thread LFecha([&] { LsArquivo = Encerra(*FpSessao, LvLote, FPasta.path()); });
    // Gives the thread time to reach the wait. A closing that did not wait would normally be
    // finished by now and show as 91 below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Estado(LvLote), "90|7|");
    LpOutra->Commit();
    LFecha.join();
    // The account stands at 9 because 7 went to the second session and 8 to this file.
    EXPECT_EQ(Estado(LvLote), "91|9|L0000045.REM");
    QFile LArquivo(LsArquivo);
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    // The remittance number fills nine characters from offset 157 of the file.
    EXPECT_EQ(LArquivo.readAll().mid(157, 9), QByteArray("000000008"));
}

// A copy of a closed lot's file, as the closed-lots screen writes it: remittance number 0,
// every other byte as the file sent but the date and time it was written; the account's
// number is not spent and the lot stays as it is.
TEST_F(TEncerraLote, CopiaDoArquivoTemRemessaZero)
{
    const QVariant LvLote = Lote45();
    Encerra(*FpSessao, LvLote, FPasta.path());
    QTemporaryDir LOutra;
    // Writes straight through gravarLote, with 0 as the remittance number and another folder and
    // time, instead of closing the lot again.
    const QString LsCopia =
        TdmSPAG_gravaLote::gravarLote(*FpSessao, 45, 0, LOutra.path(), QDateTime(QDate(2027, 1, 5), QTime(8, 30, 15)));
    EXPECT_EQ(LsCopia, LOutra.filePath(QStringLiteral("L0000045.REM")));
    QFile LArquivo(LsCopia);
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    QByteArray LEsperado = Esperado();
    // The date and time take 14 characters from offset 143 (05/01/2027 08:30:15) and the number
    // the 9 that follow. Each replacement is as long as what it replaces, so the later offsets do
    // not shift.
    LEsperado.replace(143, 14, "05012027083015").replace(157, 9, "000000000");
    EXPECT_EQ(LArquivo.readAll(), LEsperado);
    // Still 91 and next number 8, as after the closing; the copy went to the other folder, so this
    // one holds only the first file.
    EXPECT_EQ(Estado(LvLote), "91|8|L0000045.REM");
}

} // namespace
