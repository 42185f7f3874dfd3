// The payable titles' list actions on the server, as João on the demo titles (his group holds
// the titles' module and the access codes 178, 235 and 474, not 234): release and its
// cancellation, renegotiation, cancelling manual settlements, deleting a cancelled title, the
// simple import, the department rule of the view, and each right refused once taken away.
#include "ErroBancoTeste.h"
#include "Pkgfin.h"
#include "SessaoFinanceiroTeste.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

#include <functional>

namespace {

// Calls the server package as João on the session FpSessao and checks the outcome through Banco.
// Work in the session has to be committed before Banco reads it back, and a refused call is rolled
// back by Recusa, so commit anything worth keeping before expecting a refusal.
class TTitulosAcoes : public TSessaoFinanceiroTeste {
protected:
    // The demo title with that document number.
    QVariant Titulo(const char *psNumero)
    {
        return Banco(QStringLiteral("SELECT codtitulo FROM gxr.fin_titulo WHERE numerodocumento = '%1'").arg(psNumero));
    }
    QString Estado(const char *psNumero)
    {
        // Gives situation/release/instalments, the last in instalment order: 10/41/20,20 is an
        // open, released title with two open instalments. A title with no instalments gives no
        // text at all, because joining with null yields null.
        return Banco(QStringLiteral("SELECT t.conssituacao || '/' || t.consliberacao || '/' || "
                                    "(SELECT string_agg(v.conssituacao::text, ',' ORDER BY v.parcela) "
                                    "FROM gxr.fin_titulovencimento v WHERE v.codtitulo = t.codtitulo) "
                                    "FROM gxr.fin_titulo t WHERE t.numerodocumento = '%1'").arg(psNumero));
    }
    // Expects the call to fail with code 20201 and returns its message for the caller to compare.
    // The rollback leaves the session ready for the next call, but also undoes whatever was not
    // yet committed before it.
    std::string Recusa(const std::function<void()> &pChamada)
    {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro(pChamada, &LsTexto), 20201);
        FpSessao->Rollback();
        return LsTexto.toStdString();
    }
    // Runs the query as the database user joao, so that the view applies his rights; the trimming
    // takes off the line end of the output.
    QString Joao(const QString &psSQL) { return FpBanco->PsqlComo("joao", psSQL).sSaida.trimmed(); }
    // A new package object each time, but on the one session, so successive calls share a
    // transaction until Commit.
    TPkgfin Pkg() { return TPkgfin(FpSessao.get()); }
};

TEST_F(TTitulosAcoes, LiberarCancelarLiberacaoERenegociar)
{
    Pkg().Tituloliberar(Titulo("4512"));
    FpSessao->Commit();
    // Releasing changes the title alone; both instalments stay at 20.
    EXPECT_EQ(Estado("4512"), "10/41/20,20");
    // The accounting row is released too, stamped with user 3, who is João, and a time. With no
    // comma in the result there is just one row.
    EXPECT_EQ(Banco("SELECT string_agg(r.consliberacao || ':' || r.codusuarioliberou || ':' || (r.liberadoem IS NOT NULL), ',') "
                    "FROM gxr.fin_titulovalor r JOIN gxr.fin_titulo t USING (codtitulo) WHERE t.numerodocumento = '4512'"),
              "41:3:true");
    // Releasing twice is an error, not a silent repeat.
    EXPECT_EQ(Recusa([&] { Pkg().Tituloliberar(Titulo("4512")); }), "O título 1 já está liberado.");

    // Back to 42 while nothing is paid; a title with a settled instalment keeps its release.
    Pkg().Titulodeslibera(Titulo("4512"), 1);
    FpSessao->Commit();
    EXPECT_EQ(Estado("4512"), "10/42/20,20");
    // Both stamps have to be cleared, not just the release code put back.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_titulovalor r JOIN gxr.fin_titulo t USING (codtitulo) "
                    "WHERE t.numerodocumento = '4512' AND (r.codusuarioliberou IS NOT NULL OR r.liberadoem IS NOT NULL)"),
              "0");
    // The first instalment of 5001 is settled (23), which is enough to hold the release of the
    // whole title.
    EXPECT_EQ(Recusa([&] { Pkg().Titulodeslibera(Titulo("5001"), 1); }),
              "O título 3 tem vencimento em lote de pagamento ou liquidado; a liberação não pode ser cancelada.");

    // Renegotiating opens a released title (16/44); releasing it again ends it, the situation
    // following its instalments.
    Pkg().Titulorenegociar(Titulo("5001"));
    FpSessao->Commit();
    // The title is reopened while its instalments stay as they were, the settled one included.
    EXPECT_EQ(Estado("5001"), "16/44/23,20,20");
    Pkg().Tituloliberar(Titulo("5001"));
    FpSessao->Commit();
    // The situation is worked out from the instalments: one of three settled gives 11, partly
    // paid, and not the 16 it had a moment before.
    EXPECT_EQ(Estado("5001"), "11/41/23,20,20");
    // 5002 is fully paid, so there is nothing left to renegotiate.
    EXPECT_EQ(Recusa([&] { Pkg().Titulorenegociar(Titulo("5002")); }),
              "Somente títulos em aberto ou liquidados parcialmente podem ser renegociados.");
}

TEST_F(TTitulosAcoes, CancelarBaixaManualVoltaParcelaERemoveMovimento)
{
    // The payments' cash-book movements, as a manual settlement posts them.
    Banco("UPDATE gxr.fin_titulovencimento v SET codmovimentacao = gxr.fin_lancamovimento(1, v.dtpagamento, "
          "v.documentobaixa, 'Pagamento', -v.valor, 72) WHERE v.conssituacao = 23");
    // The update above posts one movement for each settled instalment, with a negative value
    // because money goes out: the first of 5001 and the single one of 5002, two in all.
    const QString LsMovimentos = "SELECT count(*) FROM gxr.fin_movimentacao WHERE documento IN ('PAG 5001', 'PAG 5002')";
    EXPECT_EQ(Banco(LsMovimentos), "2");
    // The whole title: its one instalment back to open, the title open again.
    Pkg().Cancelabaixamanual(Titulo("5002"));
    FpSessao->Commit();
    // The release survives: cancelling the settlement undoes the payment, not the approval.
    EXPECT_EQ(Estado("5002"), "10/41/20");
    // concat_ws skips nulls, so an empty result shows that payment date, account, document and
    // movement were all cleared.
    EXPECT_EQ(Banco("SELECT concat_ws('|', v.dtpagamento, v.codconta, v.documentobaixa, v.codmovimentacao) "
                    "FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t USING (codtitulo) WHERE t.numerodocumento = '5002'"),
              "");
    // With its instalment open again the title has nothing left to undo, and a second call is
    // refused.
    EXPECT_EQ(Recusa([&] { Pkg().Cancelabaixamanual(Titulo("5002")); }), "O título 4 não tem baixa manual a cancelar.");

    // One instalment of a partly paid title; a reconciled payment stays.
    const QVariant LvParcela = Banco("SELECT v.codtitulovencimento FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t "
                                     "USING (codtitulo) WHERE t.numerodocumento = '5001' AND v.parcela = 1");
    // Marks the cash-book movement as reconciled, which must block the cancellation; the value 64
    // set further down lets it go ahead.
    Banco("UPDATE gxr.fin_movimentacao SET consconciliado = 60 WHERE documento = 'PAG 5001'");
    EXPECT_EQ(Recusa([&] { Pkg().Cancelabaixamanualvencto(LvParcela); }),
              "O pagamento da parcela 1 já foi compensado ou conciliado; a baixa não pode ser cancelada.");
    Banco("UPDATE gxr.fin_movimentacao SET consconciliado = 64 WHERE documento = 'PAG 5001'");
    Pkg().Cancelabaixamanualvencto(LvParcela);
    FpSessao->Commit();
    // With the settled instalment back at 20 all three are open, and the title goes from 11 to 10.
    EXPECT_EQ(Estado("5001"), "10/41/20,20,20");
    // Both movements are gone: cancelling removes the cash-book entry and does not post a
    // reversal.
    EXPECT_EQ(Banco(LsMovimentos), "0");
    EXPECT_EQ(Recusa([&] { Pkg().Cancelabaixamanualvencto(LvParcela); }), "A parcela 1 não foi liquidada manualmente.");
}

TEST_F(TTitulosAcoes, ExcluirCanceladoLiberaONumero)
{
    // Kept before anything is deleted: later the number 5003 belongs to a new title, and a search
    // by number would find that one.
    const QVariant LvCancelado = Titulo("5003");
    // Works on a copy of the code, because Titulocad takes that argument by reference and LExclui
    // is called twice with the same title.
    const auto LExclui = [&] {
        QVariant LvTitulo = LvCancelado;
        Pkg().Titulocad("D", LvTitulo, 1, QVariant(), 2, 1, "5003", QVariant(), QDate(2026, 11, 25), "X", 50, QVariant(), 0,
                        QVariant(), QVariant(), 0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                        QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
    };
    // Goes in with -1 and comes back with the new title's code, written into the argument by the
    // call.
    const auto LInclui = [&] {
        QVariant LvTitulo = -1;
        Pkg().Titulocad("I", LvTitulo, 1, QVariant(), 2, 1, "5003", QVariant(), QDate(2026, 12, 2), "KOVA SEGURANÇA", 50,
                        QVariant(), 0, QVariant(), QVariant(), 0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                        QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
        return LvTitulo;
    };
    // A cancelled title still holds its number: the same payee and document type cannot use 5003
    // again until it is deleted.
    EXPECT_EQ(Recusa([&] { LInclui(); }),
              "O documento número 5003 já foi lançado para este favorecido e tipo de documento (documento interno 5).");
    // The right is taken away for one refusal and given back at once, so the next LExclui differs
    // from this one in nothing but the right.
    Banco("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 474 AND codusuario = 11");
    EXPECT_EQ(Recusa(LExclui), "Operação permitida somente a quem tem o acesso \"Títulos a Pagar: excluir cancelado\".");
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (474, 11)");
    LExclui();
    // Runs in the same transaction as the deletion, so the number is free even before the commit.
    EXPECT_GT(LInclui().toLongLong(), 0);
    FpSessao->Commit();
    // A single 10 shows that the new open title alone has the number; a surviving cancelled one
    // would add a second value.
    EXPECT_EQ(Banco("SELECT string_agg(conssituacao::text, ',') FROM gxr.fin_titulo WHERE numerodocumento = '5003'"), "10");
}

// Each access code taken from João's group: the action is refused and nothing moves.
TEST_F(TTitulosAcoes, SemOAcessoOServidorRecusa)
{
    Banco("DELETE FROM gxr.glb_menuusuario WHERE codmenu IN (178, 235) AND codusuario = 11");
    // A picture of every title's situation and release, ordered by code so that the two texts can
    // be compared at the end.
    const QString LsAntes = Banco("SELECT string_agg(concat_ws(':', codtitulo, conssituacao, consliberacao), ',' "
                                  "ORDER BY codtitulo) FROM gxr.fin_titulo");
    EXPECT_EQ(Recusa([&] { Pkg().Tituloliberar(Titulo("4512")); }),
              "Operação permitida somente a quem tem o acesso \"Títulos a Pagar: liberar\".");
    EXPECT_EQ(Recusa([&] { Pkg().Titulodeslibera(Titulo("5007"), 1); }),
              "Operação permitida somente a quem tem o acesso \"Títulos a Pagar: cancelar liberação\".");
    // Without the module (maria) every action is refused before anything else.
    TkvOracleSession LMaria;
    // Maria needs a session of her own, since the package acts with the rights of the user logged
    // on.
    LMaria.SetLogonDatabase(FpBanco->Conexao());
    LMaria.SetLogonUsername(QStringLiteral("maria"));
    LMaria.LogOn();
    QString LsTexto;
    // CodigoDoErro is used directly because Recusa would roll back João's session, not hers.
    EXPECT_EQ(CodigoDoErro([&] { TPkgfin(&LMaria).Titulorenegociar(Titulo("4512")); }, &LsTexto), 20201);
    EXPECT_EQ(LsTexto, "Operação permitida somente a quem tem acesso ao módulo \"Títulos a Pagar\".");
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws(':', codtitulo, conssituacao, consliberacao), ',' ORDER BY codtitulo) "
                    "FROM gxr.fin_titulo"),
              LsAntes);
}

// Without 234 João reads the titles entered in his department only; with it, all of his
// companies' (Maria's title of Operações included).
TEST_F(TTitulosAcoes, DepartamentoDecideQuemVeOTitulo)
{
    // The three numbers are fixed so that other demo titles cannot disturb the result; 5008 is the
    // one entered by Maria.
    const QString LsLista = "SELECT string_agg(numerodocumento, ',' ORDER BY numerodocumento) FROM gxr.vw_fin_titulo "
                            "WHERE numerodocumento IN ('4512', '5007', '5008')";
    EXPECT_EQ(Joao(LsLista), "4512,5007");
    EXPECT_EQ(Joao("SELECT count(*) FROM gxr.vw_fin_titulo WHERE usuario = 'Maria Operadora'"), "0");
    // Granted to João's own user 3, while the codes removed in the other tests are held by 11.
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (234, 3)");
    EXPECT_EQ(Joao(LsLista), "4512,5007,5008");
    // Maria moved to his department: hers again without 234.
    Banco("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 234; UPDATE gxr.glb_usuario SET coddepto = 1 WHERE codusuario = 2");
    // The title itself was not changed, only Maria's department, so the view goes by where the
    // person who entered it works now.
    EXPECT_EQ(Joao(LsLista), "4512,5007,5008");
}

// One spreadsheet row becomes one title (inclusion 54, release 42) with one accounting row and
// one instalment; what is not found is refused naming it.
TEST_F(TTitulosAcoes, ImportacaoSimplesCriaTituloOuNomeiaOQueFalta)
{
    // Only the four values the cases vary are parameters; the other arguments, such as document
    // number 9901 and the due date, stay the same.
    const auto LImporta = [&](const char *psCNPJ, int piCodCC, const char *psConta, const char *psValor) {
        Pkg().Tituloimportasimples(1, QVariant(), psCNPJ, 1, 9901, QVariant(), QDate(2026, 12, 1), QVariant(), "Importado",
                                   piCodCC, psConta, "02.03", psValor, QDate(2027, 1, 9), QVariant(), QVariant(), QVariant(),
                                   QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                   QVariant(), QVariant());
    };
    LImporta("44555666000181", 104, "2.1.1.01.001", "123.45");
    FpSessao->Commit();
    // The codes given become internal keys: cost centre 104 is 4, the account 1003, the
    // classification 9. The due date 9 January 2027 is a Saturday, so the real one moves to Monday
    // the 11th. One result line also proves one row in each table.
    EXPECT_EQ(Banco("SELECT concat_ws('|', t.conssituacao, t.consliberacao, t.consformainclusao, t.codpessoa, t.nominal, "
                    "r.codccusto, r.codplanoconta, r.codclassificacao, r.valor, v.parcela, v.valor, "
                    "v.dtvencimentoreal::pg_catalog.date) FROM gxr.fin_titulo t JOIN gxr.fin_titulovalor r USING (codtitulo) "
                    "JOIN gxr.fin_titulovencimento v USING (codtitulo) WHERE t.numerodocumento = '9901'"),
              "10|42|54|3|CONDOMÍNIO EDIFÍCIO AURORA|4|1003|9|123.45|1|123.45|2027-01-11");
    // The message repeats the number just as it was given, punctuation included, so the user can
    // find it in the spreadsheet.
    EXPECT_EQ(Recusa([&] { LImporta("99.999.999/0001-99", 104, "2.1.1.01.001", "1"); }),
              "Favorecido com CNPJ/CPF 99.999.999/0001-99 não encontrado.");
    EXPECT_EQ(Recusa([&] { LImporta("44555666000181", 999, "2.1.1.01.001", "1"); }),
              "Centro de custo com código 999 não encontrado na empresa 1.");
    // Code 201 gets the same refusal as the unknown 999: the search is made within the company of
    // the row.
    EXPECT_EQ(Recusa([&] { LImporta("44555666000181", 201, "2.1.1.01.001", "1"); }),
              "Centro de custo com código 201 não encontrado na empresa 1.");
    EXPECT_EQ(Recusa([&] { LImporta("44555666000181", 104, "9.9", "1"); }), "Conta contábil com estrutura 9.9 não encontrada.");
    // A value of zero is refused; the amount must be above it.
    EXPECT_EQ(Recusa([&] { LImporta("44555666000181", 104, "21", "0"); }),
              "O valor do título deve ser maior que zero, em centavos.");
}

}  // namespace
