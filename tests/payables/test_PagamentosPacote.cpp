// The cheque book, the payment release and the DDA lots on the server, written through the
// finance package as João (company 1; the three modules through his group) and refused to
// Maria (no grant) and to João on company 2's account and titles.
#include "KOVAOracle.h"
#include "PagamentosTeste.h"
#include "Pkgfin.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

const QString CsDDA = QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/dda/");

// The tests reach the package through João's session FpSessao, then read the tables back through
// Banco or the views through Joao. The numeric account codes passed to the helper are rows the
// base fixture must already supply.
class TPagamentosPacote : public TPagamentosTeste {
protected:
    // Registers a blank cheque with operation "I", leaving date, nominal, value and situation
    // null. LvCodigo goes in holding the number and is returned after the call; callers use the
    // result as codcheque. Without pSessao the call runs as João. Nothing is committed here, so
    // the caller decides when the cheque is kept.
    QVariant Cheque(int piConta, int piNumero, TkvOracleSession *pSessao = nullptr)
    {
        QVariant LvRowid, LvCodigo = piNumero;
        TPkgfin(pSessao ? pSessao : FpSessao.get())
            .Cadcheque("I", LvRowid, LvCodigo, piConta, piNumero, QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant());
        return LvCodigo;
    }
    // One text for the whole table, as number:situation ordered by number across all accounts,
    // such as "501:82". The tests commit before relying on it.
    QString Cheques() { return Banco("SELECT string_agg(numcheque || ':' || conssituacao, ',' ORDER BY numcheque) FROM gxr.fin_cheque"); }
};

TEST_F(TPagamentosPacote, SequenciaDeChequesNumeroRepetidoRecusaTudo)
{
    // A null QVariant converts to 0, so the comparison also fails when no code comes back.
    for (int n = 1001; n <= 1003; ++n)
        EXPECT_GT(Cheque(5, n).toLongLong(), 0);
    // These three must be committed first, or the rollback of the refused sequence below would
    // take them away too.
    FpSessao->Commit();
    EXPECT_EQ(Cheques(), "1001:80,1002:80,1003:80");
    // A second sequence over the same numbers: the first call is refused naming it, and
    // the rollback leaves nothing of the sequence.
    EXPECT_EQ(Recusa([&] {
                  // Starts at 1000, which is free, so one cheque is accepted before 1001 is
                  // refused. The absence of 1000 from the next list is what shows that the
                  // accepted part is undone as well.
                  for (int n = 1000; n <= 1003; ++n)
                      Cheque(5, n);
              }),
              "O cheque 1001 já está cadastrado na conta Itaú Movimento.");
    EXPECT_EQ(Cheques(), "1001:80,1002:80,1003:80");
    // Numbers repeat across accounts; not in a cash box.
    Cheque(1, 1001);
    FpSessao->Commit();
    EXPECT_EQ(Recusa([&] { Cheque(7, 1); }), "A conta Caixa da tesouraria não é uma conta corrente e não tem talão de cheques.");
    // The account filter keeps out the 1001 just added to account 1. The view pads the number to
    // six digits and turns situation 80 into its text.
    EXPECT_EQ(Joao("SELECT string_agg(concat_ws('|', v_cheque, situacao, nomebanco, agencia, numconta), ',' ORDER BY codcheque) "
                   "FROM gxr.vw_fin_cheque WHERE codconta = 5"),
              "001001|Não utilizado|ITAÚ|4321|12345-6,001002|Não utilizado|ITAÚ|4321|12345-6,"
              "001003|Não utilizado|ITAÚ|4321|12345-6");
}

TEST_F(TPagamentosPacote, EdicaoManualExclusaoCancelamentoEReativacao)
{
    // The two cheques take separate paths: 501 is used, cancelled and stuck there, while 502 stays
    // blank until it is cancelled, reactivated and deleted.
    const QVariant LvCheque = Cheque(5, 501);
    const QVariant LvOutro = Cheque(5, 502);
    FpSessao->Commit();
    // Filled by hand: 81 with its date, nominal and value; no longer deleted.
    QVariant LvRowid;
    // Cadcheque gets a modifiable copy, because LvCheque is const and its code is needed again for
    // the payment links and the cancellation.
    QVariant LvCodigo = LvCheque;
    // The value is passed as text, so no binary rounding touches the cents. It equals the two
    // instalments set up below: 100.00 + 220.40 = 320.40.
    TPkgfin(FpSessao.get()).Cadcheque("U", LvRowid, LvCodigo, 5, 501, QDate(2026, 12, 10), QVariant(),
                                      "Papelaria Central", "320.40", 81, QVariant());
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT concat_ws('|', conssituacao, dtemissao::pg_catalog.date, nominal, valor) FROM gxr.fin_cheque WHERE numcheque = 501"),
              "81|2026-12-10|Papelaria Central|320.40");
    EXPECT_EQ(Recusa([&] {
                  QVariant r, c = LvCheque;
                  TPkgfin(FpSessao.get()).Cadcheque("D", r, c, 5, 501, QVariant(), QVariant(), QVariant(), QVariant(), 81, QVariant());
              }),
              "O cheque 501 está utilizado e não pode ser excluído.");

    // A used cheque cancelled: the two instalments it paid are open again, their cash
    // movements gone, the title open; the cheque is never reactivated.
    const QString LsTitulo = Titulo(1, "900", {{"2026-12-10", "100.00"}, {"2027-01-10", "220.40"}});
    // Builds the paid state directly in the tables, without going through a payment routine. The
    // links pair each instalment with its movement by 9900 + parcela, so parcela 1 gets 9901 and
    // parcela 2 gets 9902; changing the movement codes means changing that sum. The movements are
    // negative and add up to the cheque's 320.40.
    Banco("UPDATE gxr.fin_titulovencimento SET conssituacao = 23, dtpagamento = '2026-12-10', codconta = 5 "
          "WHERE codtitulo = " + LsTitulo + ";"
          "UPDATE gxr.fin_titulo SET conssituacao = 12, consliberacao = 41 WHERE codtitulo = " + LsTitulo + ";"
          "INSERT INTO gxr.fin_movimentacao (codmovimentacao, codconta, dtmovimento, historico, valor, consorigem, codusuario) "
          "VALUES (9901, 5, '2026-12-10', 'Cheque 501', -100, 72, 3), (9902, 5, '2026-12-10', 'Cheque 501', -220.40, 72, 3);"
          "INSERT INTO gxr.fin_chequepagamento (codcheque, codtitulovencimento, codmovimentacao) "
          "SELECT " + LvCheque.toString() + ", v.codtitulovencimento, 9900 + v.parcela FROM gxr.fin_titulovencimento v "
          "WHERE v.codtitulo = " + LsTitulo);
    TPkgfin(FpSessao.get()).Cancelacheque(LvCheque);
    FpSessao->Commit();
    // Read in order: both instalments back to 20 with no payment date or account, the title at 10,
    // no movement left of the two, and the cheque at 82 dated today. The coalesce calls matter
    // because concat_ws skips nulls, and a cleared column would otherwise vanish from the text
    // instead of showing as "-" or 0.
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws('|', conssituacao, coalesce(dtpagamento::text, '-'), coalesce(codconta, 0)), ',' "
                    "ORDER BY parcela) || ';' || (SELECT conssituacao FROM gxr.fin_titulo WHERE codtitulo = " + LsTitulo + ") "
                    "|| ';' || (SELECT count(*) FROM gxr.fin_movimentacao WHERE codmovimentacao IN (9901, 9902)) "
                    "|| ';' || (SELECT conssituacao || '|' || dtcancela::pg_catalog.date FROM gxr.fin_cheque WHERE numcheque = 501) "
                    "FROM gxr.fin_titulovencimento WHERE codtitulo = " + LsTitulo),
              "20|-|0,20|-|0;10;0;82|" + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Cancelacheque(LvCheque); }), "O cheque 501 já está cancelado.");
    // 501 is cancelled at this point, so what blocks it is its earlier use and not its situation.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Reativacheque(LvCheque); }),
              "O cheque 501 foi utilizado e não pode ser reativado; use outro cheque.");

    // A blank cheque: reactivating it before cancelling is refused; cancelled and
    // reactivated it is blank again, and then deleted.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Reativacheque(LvOutro); }), "O cheque 502 não está cancelado.");
    // Cancelled and reactivated inside one transaction: the second call must see the first one's
    // change before the commit.
    TPkgfin(FpSessao.get()).Cancelacheque(LvOutro);
    TPkgfin(FpSessao.get()).Reativacheque(LvOutro);
    FpSessao->Commit();
    // Joining a null with || makes the whole text null, so the "-" is needed to show that
    // reactivating also cleared the cancellation date.
    EXPECT_EQ(Banco("SELECT conssituacao || '|' || coalesce(dtcancela::text, '-') FROM gxr.fin_cheque WHERE numcheque = 502"), "80|-");
    QVariant r, c = LvOutro;
    // The same deletion that was refused for 501, now with situation 80.
    TPkgfin(FpSessao.get()).Cadcheque("D", r, c, 5, 502, QVariant(), QVariant(), QVariant(), QVariant(), 80, QVariant());
    FpSessao->Commit();
    EXPECT_EQ(Cheques(), "501:82");
}

TEST_F(TPagamentosPacote, LiberacaoDaEmpresaDoUsuario)
{
    const QString LsPrimeiro = Titulo(1, "11", {{"2027-01-10", "100.00"}});
    const QString LsSegundo = Titulo(1, "12", {{"2027-02-10", "40.00"}, {"2027-03-10", "60.00"}});
    const QString LsOutraEmpresa = Titulo(2, "13", {{"2027-01-10", "10.00"}});
    // One row per title, not per instalment: title 12 shows its earliest due date, 2 instalments
    // and 40.00 + 60.00 = 100.00. Title 13 belongs to company 2 and must not appear.
    EXPECT_EQ(Joao("SELECT string_agg(concat_ws('|', empresa, fornecedor, v_documento, v_dtvencimentoinicial::pg_catalog.date, v_parcelas, "
                   "valor, ccusto IS NOT NULL, v_descrclassificacao IS NOT NULL, v_solicitante, boolcadatrasado), ',' "
                   "ORDER BY codtitulo) FROM gxr.vw_fin_liberacaopag"),
              "KOVA|Papelaria Central Ltda|Boleto de fornecedor 11|2027-01-10|1|100.00|t|t|João Financeiro|0,"
              "KOVA|Papelaria Central Ltda|Boleto de fornecedor 12|2027-02-10|2|100.00|t|t|João Financeiro|0");
    // Liberatitulo takes the title's rowid, not its codtitulo, so it is read from the table first.
    const QString LsRowid = Banco("SELECT rowid FROM gxr.fin_titulo WHERE codtitulo = " + LsPrimeiro);
    TPkgfin(FpSessao.get()).Liberatitulo(LsRowid);
    FpSessao->Commit();
    // The release is recorded on both the title and its fin_titulovalor row, the latter with the
    // user and the time. The time is only checked to be within the last minute, as its exact value
    // can't be known beforehand.
    EXPECT_EQ(Banco("SELECT concat_ws('|', t.consliberacao, r.consliberacao, r.codusuarioliberou, r.liberadoem > now() - interval '1 minute') "
                    "FROM gxr.fin_titulo t JOIN gxr.fin_titulovalor r USING (codtitulo) WHERE codtitulo = " + LsPrimeiro),
              "41|41|3|t");
    EXPECT_EQ(Joao("SELECT string_agg(codtitulo::text, ',') FROM gxr.vw_fin_liberacaopag"), LsSegundo);
    // The rowid read before the release still finds the title, so the refusal comes from its
    // state. The message expects code 1, which holds because this title is the first one the test
    // creates.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Liberatitulo(LsRowid); }), "O título 1 não está aguardando liberação.");
    // João's view hides this title, so its rowid is fetched through Banco. It still awaits
    // release, which leaves the company as the reason for the refusal.
    EXPECT_EQ(Recusa([&] {
                  TPkgfin(FpSessao.get()).Liberatitulo(Banco("SELECT rowid FROM gxr.fin_titulo WHERE codtitulo = " + LsOutraEmpresa));
              }),
              "Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    EXPECT_EQ(Banco("SELECT string_agg(consliberacao::text, ',' ORDER BY codtitulo) FROM gxr.fin_titulo"), "41,42,42");
}

TEST_F(TPagamentosPacote, LoteDDALidoAtribuidoEAplicadoUmaVez)
{
    // The instalment the first slip pays, two candidates for the second (one of them a cent
    // off) and a title of another supplier of the same value and date.
    Titulo(1, "4512", {{"2027-01-20", "320.40"}});
    // Neither of these is matched automatically to the second slip, which is for 150.00 due
    // 2027-02-15: the first differs in due date, the second in both date and value. Title 4700
    // agrees on both but has another supplier.
    const QString LsCandidatos = Titulo(1, "4610", {{"2027-02-10", "150.00"}, {"2027-02-12", "150.01"}});
    Titulo(1, "4700", {{"2027-02-15", "150.00"}}, 2);
    const QStringList LaLinhas = Linhas(CsDDA + QStringLiteral("tres_itens.txt"));
    // Stops the test here, since the lines are indexed from now on. The ten are the header, one
    // more opening line, three pairs and two closing lines.
    ASSERT_EQ(LaLinhas.size(), 10);
    TPkgfin LPkg(FpSessao.get());
    const QVariant LvLote = LPkg.Dda_Cadlote(5, LaLinhas[0]);
    for (int i = 2, LiItem = 1; i + 1 <= LaLinhas.size() - 2; i += 2, ++LiItem)
        LPkg.Dda_Caddetalhe(LvLote, LiItem, LaLinhas[i], LaLinhas[i + 1]);
    FpSessao->Commit();
    const QString LsLote = LvLote.toString();
    EXPECT_EQ(Banco("SELECT concat_ws('|', codbanco, dhgeracao, nsa, codempresa) FROM gxr.fin_ddalote WHERE codlote = " + LsLote),
              "341|2027-01-05 08:30:00|123|1");
    // The three items cover the three outcomes: instalment found, supplier known but no
    // instalment, and supplier unknown. Only the first can be applied as it stands. Its title code
    // 1 relies on title 4512 being created first.
    EXPECT_EQ(Joao("SELECT string_agg(concat_ws('|', coditem, conspodeaplicar, v_situacaoitem, conscodmovimento, v_codigomovimento, "
                   "coalesce(v_codtitulo, 0), coalesce(codfornecedor, 0), for_inscricao, for_nome, dtvencimento::pg_catalog.date, valortitulo, "
                   "numerodocumento, dtemissao::pg_catalog.date, juros_valor, multa_valor, prost_dias, sac_nome, instrucao1), ';' ORDER BY coditem) "
                   "FROM gxr.vw_fin_ddaloteitem WHERE codlote = " + LsLote),
              "1|1|Título localizado|191|02|1|9001|012345678000195|PAPELARIA CENTRAL LTDA|2027-01-20|320.40|NF 4512|2026-12-20|"
              "0.11|6.41|0|KOVA SERVICOS GERAIS LTDA|NAO RECEBER APOS 30 DIAS DO VENCIMENTO;"
              "2|0|Título não localizado|190|01|0|9001|012345678000195|PAPELARIA CENTRAL LTDA|2027-02-15|150.00|NF 4610|2026-12-20|"
              "0.11|6.41|5|KOVA SERVICOS GERAIS LTDA|NAO RECEBER APOS 30 DIAS DO VENCIMENTO;"
              "3|0|Fornecedor não cadastrado|190|01|0|0|099888777000166|GRAFICA DESCONHECIDA SA|2027-01-25|89.90|DUP 77|2026-12-20|"
              "0.11|6.41|0|KOVA SERVICOS GERAIS LTDA|NAO RECEBER APOS 30 DIAS DO VENCIMENTO");
    // The bar code is the G line's positions 18 to 61.
    EXPECT_EQ(Joao("SELECT string_agg(v_codigobarras, ',' ORDER BY coditem) FROM gxr.vw_fin_ddaloteitem WHERE codlote = " + LsLote),
              QStringList({LaLinhas[2].mid(17, 44), LaLinhas[4].mid(17, 44), LaLinhas[6].mid(17, 44)}).join(QLatin1Char(',')));

    // By hand: the value must be the slip's, the supplier its, the item a new slip with one.
    const auto Venc = [&](const char *psValor, const QString &psTitulo) {
        // Finds an instalment by its value within one title, so the values inside a title must
        // differ for the result to be a single code.
        return Banco(QStringLiteral("SELECT codtitulovencimento FROM gxr.fin_titulovencimento WHERE valor = %1 AND codtitulo = %2")
                         .arg(QLatin1String(psValor), psTitulo));
    };
    // The highest code is title 4700, the last one created and the only one whose code wasn't
    // kept. A title added after it would break this.
    const QString LsOutroFornecedor = Banco("SELECT max(codtitulo) FROM gxr.fin_titulo");
    EXPECT_EQ(Recusa([&] { LPkg.Dda_Atribuititulo(LvLote, 2, Venc("150.01", LsCandidatos)); }),
              "O valor do vencimento (150,01) difere do valor do boleto (150,00).");
    // The value agrees here, so the supplier is the only thing left to refuse.
    EXPECT_EQ(Recusa([&] { LPkg.Dda_Atribuititulo(LvLote, 2, Venc("150.00", LsOutroFornecedor)); }),
              "O título é de outro fornecedor que o do boleto.");
    const std::string LsSoEntrada =
        "Só um título novo (entrada) de fornecedor cadastrado e ainda sem vencimento pode ser atribuído manualmente.";
    // Item 3 fails for its unregistered supplier and item 1 because it already has an instalment;
    // both get the same message.
    EXPECT_EQ(Recusa([&] { LPkg.Dda_Atribuititulo(LvLote, 3, Venc("150.00", LsCandidatos)); }), LsSoEntrada);
    EXPECT_EQ(Recusa([&] { LPkg.Dda_Atribuititulo(LvLote, 1, Venc("150.00", LsCandidatos)); }), LsSoEntrada);
    // The instalment is due 2027-02-10 and the slip 2027-02-15: by hand, a different due date is
    // accepted.
    LPkg.Dda_Atribuititulo(LvLote, 2, Venc("150.00", LsCandidatos));
    FpSessao->Commit();

    // Applied: the two matched instalments carry their slips' bar codes and pay by DDA.
    LPkg.Dda_Aplicarlote(LvLote);
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws('|', v.valor, v.cb_barra, v.booldda), ',' ORDER BY v.dtvencimento) "
                    "FROM gxr.fin_titulovencimento v WHERE v.cb_barra IS NOT NULL"),
              "320.40|" + LaLinhas[2].mid(17, 44) + "|1,150.00|" + LaLinhas[4].mid(17, 44) + "|1");
    // The unmatched item 3 doesn't stop the lot from being applied; it stays at 182 while the
    // other two move to 184.
    EXPECT_EQ(Banco("SELECT string_agg(conssituacaoitem::text, ',' ORDER BY coditem) FROM gxr.fin_ddaloteitem"), "184,184,182");
    // Only the start of the message is compared, as what follows "em" depends on the run.
    const std::string LsAplicado = Recusa([&] { LPkg.Dda_Aplicarlote(LvLote); });
    EXPECT_TRUE(LsAplicado.starts_with("O lote DDA " + LsLote.toStdString() + " já foi aplicado em ")) << LsAplicado;
}

TEST_F(TPagamentosPacote, ArquivoDDARecusadoNadaGuardado)
{
    const QStringList LaLinhas = Linhas(CsDDA + QStringLiteral("dois_itens.txt"));
    ASSERT_EQ(LaLinhas.size(), 8);
    TPkgfin LPkg(FpSessao.get());
    // The header itself is valid; it is refused because its bank is not that of account 1.
    EXPECT_EQ(Recusa([&] { LPkg.Dda_Cadlote(1, LaLinhas[0]); }), "O arquivo é do banco 341 e a conta BB Movimento é do banco 001.");
    // Account 5 accepts this file's header elsewhere, so here the refusal is due to the line,
    // which is the second one.
    EXPECT_EQ(Recusa([&] { LPkg.Dda_Cadlote(5, LaLinhas[1]); }), "A primeira linha do arquivo não é o header de um arquivo CNAB 240.");
    // A trailer sent as an item is refused, and with it the whole import.
    EXPECT_EQ(Recusa([&] {
                  const QVariant LvLote = LPkg.Dda_Cadlote(5, LaLinhas[0]);
                  LPkg.Dda_Caddetalhe(LvLote, 1, LaLinhas[2], LaLinhas[3]);
                  LPkg.Dda_Caddetalhe(LvLote, 2, LaLinhas[6], LaLinhas[7]);
              }),
              "O item 2 não começa por uma linha do segmento G.");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_ddalote"), "0");
}

TEST_F(TPagamentosPacote, MariaEOutraEmpresaRecusadasNadaMuda)
{
    // The cheque, title and lot are created by João and committed, so that Maria's calls point at
    // existing records.
    const QVariant LvCheque = Cheque(5, 700);
    const QString LsTitulo = Titulo(1, "21", {{"2027-01-10", "100.00"}});
    const QStringList LaLinhas = Linhas(CsDDA + QStringLiteral("dois_itens.txt"));
    const QVariant LvLote = TPkgfin(FpSessao.get()).Dda_Cadlote(5, LaLinhas[0]);
    FpSessao->Commit();
    // A snapshot to compare at the end. The title subquery has no filter, so the test must create
    // exactly one title: a second would make the query fail. With no cheque or no title, the null
    // would turn the whole text null.
    const QString LsAntes = Banco("SELECT (SELECT string_agg(conssituacao::text, ',') FROM gxr.fin_cheque) || '|' || "
                                  "(SELECT count(*) FROM gxr.fin_cheque) || '|' || (SELECT consliberacao FROM gxr.fin_titulo) || '|' || "
                                  "(SELECT count(*) FROM gxr.fin_ddaloteitem) || '|' || (SELECT count(*) FROM gxr.fin_ddalote)");
    const QString LsRowid = Banco("SELECT rowid FROM gxr.fin_titulo WHERE codtitulo = " + LsTitulo);

    auto LpMaria = Maria();
    // A plain pointer for the lambdas below; LpMaria keeps the session alive and must outlast
    // them.
    TkvOracleSession *M = LpMaria.get();
    // Each case pairs a call with the module named in its refusal. Some would fail on other
    // grounds too: the cheque isn't cancelled, and the lot has no item 1 to assign. Expecting the
    // module message therefore also fixes the order, with access checked before the record's
    // state.
    const struct {
        const char *sModulo;
        std::function<void()> pChamada;
    } LaCasos[] = {
        {"Cadastro de Cheques", [&] { Cheque(5, 701, M); }},
        {"Cadastro de Cheques", [&] { TPkgfin(M).Cancelacheque(LvCheque); }},
        {"Cadastro de Cheques", [&] { TPkgfin(M).Reativacheque(LvCheque); }},
        {"Liberação de Títulos para Pagamento", [&] { TPkgfin(M).Liberatitulo(LsRowid); }},
        {"Varredura DDA", [&] { TPkgfin(M).Dda_Cadlote(5, LaLinhas[0]); }},
        {"Varredura DDA", [&] { TPkgfin(M).Dda_Caddetalhe(LvLote, 1, LaLinhas[2], LaLinhas[3]); }},
        {"Varredura DDA", [&] { TPkgfin(M).Dda_Atribuititulo(LvLote, 1, 1); }},
        {"Varredura DDA", [&] { TPkgfin(M).Dda_Aplicarlote(LvLote); }},
    };
    // Maria's session is passed on to Recusa, since these calls run on hers and not on João's.
    for (const auto &LCaso : LaCasos)
        EXPECT_EQ(Recusa(LCaso.pChamada, M),
                  std::string("Operação permitida somente a quem tem acesso ao módulo \"") + LCaso.sModulo + "\".");
    // João: the accounts of company 2 (Bradesco 4) are not his.
    const std::string LsEmpresa2 = "Operação permitida somente nas empresas liberadas ao usuário (empresa 2).";
    EXPECT_EQ(Recusa([&] { Cheque(4, 1); }), LsEmpresa2);
    // The file is from bank 341 and account 4 is held at another bank, yet the company message is
    // expected: the company is checked before the banks are compared.
    EXPECT_EQ(Recusa([&] { TPkgfin(FpSessao.get()).Dda_Cadlote(4, LaLinhas[0]); }), LsEmpresa2);
    // Must stay the same query as the one behind LsAntes, or the comparison means nothing.
    EXPECT_EQ(Banco("SELECT (SELECT string_agg(conssituacao::text, ',') FROM gxr.fin_cheque) || '|' || "
                    "(SELECT count(*) FROM gxr.fin_cheque) || '|' || (SELECT consliberacao FROM gxr.fin_titulo) || '|' || "
                    "(SELECT count(*) FROM gxr.fin_ddaloteitem) || '|' || (SELECT count(*) FROM gxr.fin_ddalote)"),
              LsAntes);
}

}  // namespace
