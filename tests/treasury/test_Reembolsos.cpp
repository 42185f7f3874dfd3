// Reimbursement and advance requests through the finance package, as João (group OPERAÇÕES:
// the module and every step's access code but the financial release) on a fresh copy of the
// demo database: the whole way from request to settlement, what each step refuses, and who
// reads which requests.
#include "ErroBancoTeste.h"
#include "KOVAOracle.h"
#include "Pkgfin.h"
#include "SessaoFinanceiroTeste.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

class TReembolsos : public TSessaoFinanceiroTeste {
protected:
    // A new request of joão's for employee 501 of company 1.
    QVariant NovaRda(int piTipo, const QVariant &pvAdiantamento = QVariant(), const QVariant &pvVencimento = QVariant())
    {
        QVariant LvId;
        TPkgfin(FpSessao.get()).Rdacad("I", LvId, piTipo, 1, 501, "Viagem a Campinas", pvAdiantamento, pvVencimento,
                                       "Visita ao posto");
        FpSessao->Commit();
        return LvId;
    }
    void Item(const QVariant &pvRda, const char *psValor, int piClassificacao = 9)
    {
        QVariant LvItem;
        TPkgfin(FpSessao.get()).Rdaitemcad("I", LvItem, pvRda, QDate(2026, 12, 10), 1, 1006, piClassificacao, "Hotel",
                                           psValor, QVariant());
        FpSessao->Commit();
    }
    std::string Recusa(const std::function<void()> &pChamada)
    {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro(pChamada, &LsTexto), 20201);
        FpSessao->Rollback();
        return LsTexto.toStdString();
    }
    // The advance's title: situation, accounting rows, instalments and their extras.
    QString Adiantamento(const QVariant &pvRda)
    {
        return Banco("SELECT concat_ws('|', t.conssituacao,"
                     " (SELECT sum(r.valor) FROM gxr.fin_titulovalor r WHERE r.codtitulo = t.codtitulo),"
                     " (SELECT sum(v.valor) FROM gxr.fin_titulovencimento v WHERE v.codtitulo = t.codtitulo),"
                     " (SELECT count(*) FROM gxr.fin_titulovencvlextra x JOIN gxr.fin_titulovencimento v"
                     "   ON v.codtitulovencimento = x.codtitulovencimento WHERE v.codtitulo = t.codtitulo))"
                     "  FROM gxr.fin_rdalib l JOIN gxr.fin_titulo t ON t.codtitulo = l.codtitulo"
                     " WHERE l.constplib = 490 AND l.idrda = " + pvRda.toString());
    }
    QString Estado(const QVariant &pvRda)
    {
        return Banco("SELECT consstatus FROM gxr.fin_rda WHERE idrda = " + pvRda.toString());
    }
};

TEST_F(TReembolsos, AdiantamentoPrestacaoDeContasEReembolsoAteALiquidacao)
{
    TPkgfin LFin(FpSessao.get());
    // An advance of 500,00: released, it is a title of 500,00 awaiting the expense report,
    // due on the request's date, to the employee as a person of his CPF.
    const QVariant LvAdiant = NovaRda(470, "500", QDate(2026, 12, 20));
    LFin.Rdaliberaadiantamento(LvAdiant, "Pode viajar");
    FpSessao->Commit();
    EXPECT_EQ(Estado(LvAdiant), "482");
    EXPECT_EQ(Banco("SELECT concat_ws('|', t.codtipodocumento, t.conssituacao, t.consliberacao, t.consformainclusao, p.documento,"
                    " t.nominal, v.valor, v.dtvencimento::pg_catalog.date, (SELECT sum(valor) FROM gxr.fin_titulovalor r WHERE r.codtitulo = t.codtitulo))"
                    "  FROM gxr.fin_rdalib l JOIN gxr.fin_titulo t ON t.codtitulo = l.codtitulo"
                    "  JOIN gxr.glb_pessoa p ON p.codpessoa = t.codpessoa"
                    "  JOIN gxr.fin_titulovencimento v ON v.codtitulo = t.codtitulo"
                    " WHERE l.idrda = " + LvAdiant.toString() + " AND l.constplib = 490"),
              "90|15|42|53|390.533.447-05|PAULO ROBERTO SILVA|500.00|2026-12-20|500.00");

    // Expenses of 350,00, closed, approved and released with the change into an account: a
    // credit of 150,00 of origin 73 on the given date, which the release row names.
    Item(LvAdiant, "200");
    Item(LvAdiant, "150", 7);
    LFin.Rdafinalizagastos(LvAdiant);
    LFin.Rdaaprovagastos(LvAdiant, "Notas conferidas");
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT concat_ws('|', total, troco, reembolso, itens) FROM gxr.vw_fin_rda WHERE idrda = " + LvAdiant.toString()),
              "350.00|150.00|0.00|2");
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (193, 11)");
    const QString LsTitulos = Banco("SELECT count(*) FROM gxr.fin_titulo");
    LFin.Rdalibfinanceiro(LvAdiant, "Troco devolvido", 1, QDate(2026, 12, 18));
    FpSessao->Commit();
    EXPECT_EQ(Estado(LvAdiant), "485");
    EXPECT_EQ(Banco("SELECT concat_ws('|', m.codconta, m.valor, m.consorigem, m.dtmovimento::pg_catalog.date, l.codconta, l.codtitulo IS NULL,"
                    " l.observacao) FROM gxr.fin_rdalib l JOIN gxr.fin_movimentacao m ON m.codmovimentacao = l.codmovimentacao"
                    " WHERE l.idrda = " + LvAdiant.toString() + " AND l.constplib = 494"),
              "1|150.00|73|2026-12-18|1|t|Troco devolvido");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_titulo"), LsTitulos);
    // The advance is accounted for: its title settled at the 500,00 advanced, untouched.
    EXPECT_EQ(Adiantamento(LvAdiant), "12|500.00|500.00|0");

    // A reimbursement of 200,00 over two ledger lines: released, a title of 200,00 due on the
    // release date, its accounting rows the expenses'.
    const QVariant LvReemb = NovaRda(471);
    LFin.Rdaliberaadiantamento(LvReemb, QVariant());
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_rdalib WHERE codtitulo IS NOT NULL AND idrda = " + LvReemb.toString()), "0");
    Item(LvReemb, "120.10");
    Item(LvReemb, "79.90", 7);
    LFin.Rdafinalizagastos(LvReemb);
    LFin.Rdaaprovagastos(LvReemb, QVariant());
    LFin.Rdalibfinanceiro(LvReemb, QVariant(), QVariant(), QDate(2026, 12, 21));
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT concat_ws('|', t.codtipodocumento, t.conssituacao, v.valor, v.dtvencimento::pg_catalog.date, l.codmovimentacao IS NULL,"
                    " (SELECT string_agg(r.codclassificacao || ':' || r.valor, ',' ORDER BY r.valor) FROM gxr.fin_titulovalor r"
                    "   WHERE r.codtitulo = t.codtitulo))"
                    "  FROM gxr.fin_rdalib l JOIN gxr.fin_titulo t ON t.codtitulo = l.codtitulo"
                    "  JOIN gxr.fin_titulovencimento v ON v.codtitulo = t.codtitulo"
                    " WHERE l.idrda = " + LvReemb.toString() + " AND l.constplib = 494"),
              "91|10|200.00|2026-12-21|t|7:79.90,9:120.10");
    // The same employee is one person for both titles.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.glb_pessoa WHERE documento = '390.533.447-05'"), "1");

    // An advance smaller than the expenses: what passed it is reimbursed, its rows scaled.
    const QVariant LvMaior = NovaRda(470, "100", QDate(2026, 12, 20));
    LFin.Rdaliberaadiantamento(LvMaior, QVariant());
    FpSessao->Commit();
    Item(LvMaior, "100");
    Item(LvMaior, "200", 7);
    LFin.Rdafinalizagastos(LvMaior);
    LFin.Rdaaprovagastos(LvMaior, QVariant());
    LFin.Rdalibfinanceiro(LvMaior, QVariant(), QVariant(), QDate(2026, 12, 22));
    FpSessao->Commit();
    EXPECT_EQ(Banco("SELECT string_agg(r.codclassificacao || ':' || r.valor, ',' ORDER BY r.codclassificacao) FROM gxr.fin_rdalib l"
                    "  JOIN gxr.fin_titulovalor r ON r.codtitulo = l.codtitulo WHERE l.constplib = 494 AND l.idrda = " + LvMaior.toString()),
              "7:133.33,9:66.67");
    // To the cent: the 100,00 advanced, settled, and the 200,00 reimbursed are the 300,00 spent.
    EXPECT_EQ(Adiantamento(LvMaior), "12|100.00|100.00|0");
    EXPECT_EQ(Banco("SELECT concat_ws('|', r.total, (SELECT sum(v.valor) FROM gxr.fin_rdalib l"
                    "  JOIN gxr.fin_titulovencimento v ON v.codtitulo = l.codtitulo WHERE l.idrda = r.idrda))"
                    "  FROM gxr.vw_fin_rda r WHERE r.idrda = " + LvMaior.toString()),
              "300.00|300.00");
}

TEST_F(TReembolsos, LiquidacaoRecusadaComOAdiantamentoForaDePrestacaoDeContas)
{
    // An advance whose title was cancelled in payables is not settled: no change, no title.
    TPkgfin LFin(FpSessao.get());
    const QVariant LvAdiant = NovaRda(470, "80.25", QDate(2026, 12, 20));
    LFin.Rdaliberaadiantamento(LvAdiant, QVariant());
    FpSessao->Commit();
    Item(LvAdiant, "50");
    LFin.Rdafinalizagastos(LvAdiant);
    LFin.Rdaaprovagastos(LvAdiant, QVariant());
    FpSessao->Commit();
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (193, 11)");
    Banco("UPDATE gxr.fin_titulo SET conssituacao = 13 WHERE codtitulo = (SELECT codtitulo FROM gxr.fin_rdalib"
          " WHERE constplib = 490 AND idrda = " + LvAdiant.toString() + ")");
    const QString LsMovimentos = Banco("SELECT count(*) FROM gxr.fin_movimentacao");
    const std::string LsRecusa = Recusa([&] { LFin.Rdalibfinanceiro(LvAdiant, QVariant(), 1, QDate(2026, 12, 18)); });
    EXPECT_NE(LsRecusa.find("está na situação \"Cancelado\" e não aguarda prestação de contas."), std::string::npos) << LsRecusa;
    EXPECT_EQ(Estado(LvAdiant), "484");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_movimentacao"), LsMovimentos);

    // Back awaiting the report, it settles: 30,25 of change and the title closed at 80,25.
    Banco("UPDATE gxr.fin_titulo SET conssituacao = 15 WHERE codtitulo = (SELECT codtitulo FROM gxr.fin_rdalib"
          " WHERE constplib = 490 AND idrda = " + LvAdiant.toString() + ")");
    LFin.Rdalibfinanceiro(LvAdiant, QVariant(), 1, QDate(2026, 12, 18));
    FpSessao->Commit();
    EXPECT_EQ(Adiantamento(LvAdiant), "12|80.25|80.25|0");
    EXPECT_EQ(Banco("SELECT m.valor FROM gxr.fin_rdalib l JOIN gxr.fin_movimentacao m ON m.codmovimentacao = l.codmovimentacao"
                    " WHERE l.constplib = 494 AND l.idrda = " + LvAdiant.toString()),
              "30.25");
}

TEST_F(TReembolsos, CadaPassoSoComSeuAcessoESuaSituacao)
{
    TPkgfin LFin(FpSessao.get());
    const QVariant LvAdiant = NovaRda(470, "500", QDate(2026, 12, 20));
    const QVariant LvReemb = NovaRda(471);

    // Out of state, each step names the request's state; an advance is asked its value.
    EXPECT_EQ(Recusa([&] { LFin.Rdaaprovagastos(LvAdiant, "x"); }),
              "A RDA " + LvAdiant.toString().rightJustified(6, '0').toStdString()
                  + " está na situação \"Aguardando liberação do adiantamento\" e não pode ter os gastos aprovados.");
    EXPECT_EQ(Recusa([&] { QVariant LvI; LFin.Rdaitemcad("I", LvI, LvAdiant, QDate(2026, 12, 1), 1, 1006, 9, "Táxi", "10", {}); }),
              "A RDA " + LvAdiant.toString().rightJustified(6, '0').toStdString()
                  + " está na situação \"Aguardando liberação do adiantamento\" e não pode ter seus gastos alterados.");
    EXPECT_EQ(Recusa([&] { QVariant LvI; LFin.Rdacad("I", LvI, 470, 1, 501, "Viagem", QVariant(), QDate(2026, 12, 1), "x"); }),
              "O valor do adiantamento deve ser maior que zero, em centavos.");
    EXPECT_EQ(Recusa([&] { QVariant LvI; LFin.Rdacad("I", LvI, 471, 1, 501, "Viagem", QVariant(), QVariant(), " "); }),
              "Informe a observação da RDA.");
    EXPECT_EQ(Recusa([&] { LFin.Rdacancela(LvAdiant, " "); }), "Justifique o cancelamento.");

    LFin.Rdaliberaadiantamento(LvAdiant, QVariant());
    LFin.Rdaliberaadiantamento(LvReemb, QVariant());
    FpSessao->Commit();
    // In accounting an advance cannot be cancelled any more, a reimbursement can.
    EXPECT_EQ(Recusa([&] { LFin.Rdacancela(LvAdiant, "Desisti"); }),
              "A RDA " + LvAdiant.toString().rightJustified(6, '0').toStdString()
                  + " está na situação \"Em prestação de contas\" e não pode ser cancelada.");
    EXPECT_EQ(Recusa([&] { LFin.Rdafinalizagastos(LvReemb); }),
              "Informe os gastos da RDA " + LvReemb.toString().rightJustified(6, '0').toStdString() + " antes de finalizar.");
    LFin.Rdacancela(LvReemb, "Compra desfeita");
    FpSessao->Commit();
    EXPECT_EQ(Estado(LvReemb), "481");
    // An item's classification must be an analytic one of the cash book; its cost centre the
    // company's.
    EXPECT_EQ(Recusa([&] { QVariant LvI; LFin.Rdaitemcad("I", LvI, LvAdiant, QDate(2026, 12, 1), 1, 1006, 8, "Sabão", "10", {}); }),
              "Informe uma classificação financeira analítica do livro caixa.");
    EXPECT_EQ(Recusa([&] { QVariant LvI; LFin.Rdaitemcad("I", LvI, LvAdiant, QDate(2026, 12, 1), 5, 1006, 9, "Sabão", "10", {}); }),
              "Informe um centro de custo da empresa da RDA.");

    // Without 195 approving is refused by the server; sent back, the reason is required.
    Item(LvAdiant, "350");
    LFin.Rdafinalizagastos(LvAdiant);
    FpSessao->Commit();
    Banco("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 195");
    EXPECT_EQ(Recusa([&] { LFin.Rdaaprovagastos(LvAdiant, "ok"); }),
              "Operação permitida somente a quem tem o acesso \"RDA: aprovar gastos\".");
    EXPECT_EQ(Recusa([&] { LFin.Rdareprovagastos(LvAdiant, ""); }), "Informe o motivo da rejeição.");
    LFin.Rdareprovagastos(LvAdiant, "Falta a nota do hotel");
    FpSessao->Commit();
    EXPECT_EQ(Estado(LvAdiant), "482");
    // Back in accounting, the expenses change again; the financial release is 193's.
    Item(LvAdiant, "20");
    LFin.Rdafinalizagastos(LvAdiant);
    FpSessao->Commit();
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (195, 11)");
    LFin.Rdaaprovagastos(LvAdiant, QVariant());
    FpSessao->Commit();
    EXPECT_EQ(Recusa([&] { LFin.Rdalibfinanceiro(LvAdiant, QVariant(), 1, QDate(2026, 12, 18)); }),
              "Operação permitida somente a quem tem o acesso \"RDA: liberar financeiro\".");
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (193, 11)");
    // The change needs an active account of the request's company.
    EXPECT_EQ(Recusa([&] { LFin.Rdalibfinanceiro(LvAdiant, QVariant(), QVariant(), QDate(2026, 12, 18)); }),
              "Informe a conta para depósito do troco.");
    EXPECT_EQ(Recusa([&] { LFin.Rdalibfinanceiro(LvAdiant, QVariant(), 9, QDate(2026, 12, 18)); }),
              "A conta financeira BB Aplicação (encerrada) está inativa.");
    Banco("INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (3, 2)");
    EXPECT_EQ(Recusa([&] { LFin.Rdalibfinanceiro(LvAdiant, QVariant(), 4, QDate(2026, 12, 18)); }),
              "A conta Bradesco Segurança não é da empresa da RDA.");
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_movimentacao WHERE consorigem = 73"), "0");
    EXPECT_EQ(Estado(LvAdiant), "484");
}

TEST_F(TReembolsos, QuemNaoAprovaLeSoAsSuas)
{
    // joão's request with an item and two steps; maria, released company 1 with the module
    // and the closing of accounts (236) but none of the approval codes, creates one of her own.
    const QVariant LvJoao = NovaRda(471);
    TPkgfin(FpSessao.get()).Rdaliberaadiantamento(LvJoao, QVariant());
    FpSessao->Commit();
    Item(LvJoao, "10");
    Banco("INSERT INTO gxr.glb_relusuarioempresa (codusuario, codempresa) VALUES (2, 1);"
          "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (890, 2), (236, 2)");
    const auto LMaria = FpBanco->PsqlComo("maria", "CALL pkgfin.rdacad('I', NULL, 471, 1, 502, 'Táxi', NULL, NULL, 'Reunião')");
    ASSERT_EQ(LMaria.iCodigo, 0) << LMaria.sErro.toStdString();
    const QString LsMaria = Banco("SELECT max(idrda) FROM gxr.fin_rda");
    const QString LsLeitura = QStringLiteral(
        "SELECT concat_ws('|', (SELECT string_agg(idrda::text, ',' ORDER BY idrda) FROM gxr.vw_fin_rda),"
        " (SELECT count(*) FROM gxr.vw_fin_rdaitem), (SELECT count(*) FROM gxr.vw_fin_rdalib))");
    EXPECT_EQ(FpBanco->PsqlComo("maria", LsLeitura).sSaida.trimmed(), LsMaria + "|0|0");
    EXPECT_EQ(FpBanco->PsqlComo("joao", LsLeitura).sSaida.trimmed(), LvJoao.toString() + "," + LsMaria + "|1|1");
    // What she cannot read she cannot write either.
    const auto LAlheia = FpBanco->PsqlComo("maria", "CALL pkgfin.rdacad('U', " + LvJoao.toString() + ", 471, 1, 501, 'Outra', NULL, NULL, 'x')");
    EXPECT_TRUE(LAlheia.sErro.contains("RDA não encontrada.")) << LAlheia.sErro.toStdString();
    // Without the module she still reads her own requests and writes nothing.
    Banco("DELETE FROM gxr.glb_menuusuario WHERE codusuario = 2");
    EXPECT_EQ(FpBanco->PsqlComo("maria", LsLeitura).sSaida.trimmed(), LsMaria + "|0|0");
    const auto LSemModulo = FpBanco->PsqlComo("maria", "CALL pkgfin.rdafinalizagastos(" + LsMaria + ")");
    EXPECT_TRUE(LSemModulo.sErro.contains("acesso ao módulo \"Reembolso de Despesas / Adiantamento\"")) << LSemModulo.sErro.toStdString();
}

}  // namespace
