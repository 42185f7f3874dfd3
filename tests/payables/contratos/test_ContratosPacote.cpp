// Supplier contracts on the server, written through the finance package as João (company 1;
// the contracts' module and its release, renegotiation, receipt and cancellation codes through
// his group, not 183) and refused to Maria (no grant): the states, the title a received
// reference becomes, and who sees which contract.
#include "KOVAOracle.h"
#include "PagamentosTeste.h"
#include "Pkgfin.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

// Fixture whose helpers write through the finance package and read the result back as one text.
// Accepted writes are committed before the tables are read back. The states met here are 140
// (awaiting release), 141 (active and released) and 142 (deactivated).
class TContratosPacote : public TPagamentosTeste {
protected:
    // A contract of company 1 with supplier 9001 (slip type 9101), due on day 10 of the month
    // after the reference, João responsible; returns its code.
    QVariant Contrato(QChar pcAcao, QVariant pvCodigo, const QString &psDescricao, double pnValor,
                      TkvOracleSession *pSessao = nullptr, int piDebito = 0, QVariant pvConta = QVariant())
    {
        // Without a session the call runs as João; Maria's tests hand in hers. The code goes in
        // null for "I" and is filled by the package, which is why the local copy is returned.
        TPkgfin(pSessao ? pSessao : FpSessao.get())
            .Contratocad(QString(pcAcao), pvCodigo, 1, 9001, QVariant(), psDescricao, "CT-1", QDate(2026, 12, 1), QVariant(),
                         QVariant(), 150, 160, pnValor, QVariant(), 1.5, 11, 0, 0, 0, 0, 9101, 8, 170, 25, 10, 260, 3,
                         QVariant(), QVariant(), piDebito, pvConta, 250, 1, 0, 0, 0, 0, 450, 0);
        return pvCodigo;
    }
    void Rateio(const QVariant &pvContrato, int piCCusto, double pnPercentual)
    {
        // The package takes the row's rowid as a variable; it is null for an insert, and its value
        // afterwards is not needed.
        QVariant LvRowid;
        TPkgfin(FpSessao.get()).Contratocaddistr("I", LvRowid, pvContrato, piCCusto, 1006, pnPercentual);
    }
    QString Situacao(const QVariant &pvContrato)
    {
        return Banco(QStringLiteral("SELECT conssituacao FROM gxr.fin_contrato WHERE codcontrato = %1").arg(pvContrato.toString()));
    }
    QString Rowid(const QVariant &pvContrato)
    {
        // Release and blocking identify the contract by rowid, while reactivation and receipt take
        // its code. It is looked up again for each call, so no test keeps one across a write.
        return Banco(QStringLiteral("SELECT rowid FROM gxr.fin_contrato WHERE codcontrato = %1").arg(pvContrato.toString()));
    }
    QVariant Recebe(const QVariant &pvContrato, double pnValor, double pnIrrf, double pnInss, const QDate &pdRef,
                    TkvOracleSession *pSessao = nullptr)
    {
        // Receives document 4711 for the month of pdRef and returns the code of the title created,
        // which Titulo takes.
        return TPkgfin(pSessao ? pSessao : FpSessao.get())
            .Contratocadref(pvContrato, 4711, "A", 1, QDate(2026, 12, 5), pnValor, pnIrrf, pnInss, 0, 0, 0, 0, pdRef, 0, 0,
                            QVariant());
    }
    // The title's accounting rows and instalments, as "cc:value" and "due date:value".
    QString Titulo(const QVariant &pvTitulo)
    {
        // Three parts joined by " | ": rows, instalments, and the title's state, form of inclusion
        // and two retentions. Ordering by value and then cost centre keeps the text stable. In SQL
        // a null part makes the whole text null, so a title without instalments would give no text
        // at all.
        return Banco(QStringLiteral(
                         "SELECT (SELECT string_agg(coalesce(codccusto::text, '-') || ':' || valor, ',' ORDER BY valor DESC, codccusto) "
                         "FROM gxr.fin_titulovalor WHERE codtitulo = %1) || ' | ' || "
                         "(SELECT string_agg(to_char(dtvencimento, 'YYYY-MM-DD') || ':' || valor, ',' ORDER BY parcela) "
                         "FROM gxr.fin_titulovencimento WHERE codtitulo = %1) || ' | ' || "
                         "(SELECT conssituacao || '/' || consformainclusao || '/' || retencaoirrfval || '/' || retencaoinssval "
                         "FROM gxr.fin_titulo WHERE codtitulo = %1)")
                         .arg(pvTitulo.toString()));
    }
};

// Walks one contract through 140, 141, 140, 141, 142 and 141, then tries an incomplete contract
// and a user without access. The steps depend on each other, since each action is accepted only
// from certain states.
TEST_F(TContratosPacote, RegistroLiberacaoRenegociacaoEncerramentoEReativacao)
{
    const QVariant LvContrato = Contrato('I', QVariant(), "Portaria", 2000);
    Rateio(LvContrato, 1, 60);
    Rateio(LvContrato, 2, 40);
    FpSessao->Commit();
    // Complete shares (60 + 40) do not release a contract by themselves; it waits at 140 until
    // Contratoliberar.
    EXPECT_EQ(Situacao(LvContrato), "140");
    Contrato('U', LvContrato, "Portaria 24h", 2100);
    FpSessao->Commit();
    TPkgfin LPkg(FpSessao.get());
    LPkg.Contratoliberar(Rowid(LvContrato));
    FpSessao->Commit();
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao || '|' || descricao || '|' || valor || '|' || codusuarioliberou "
                                   "FROM gxr.fin_contrato WHERE codcontrato = %1").arg(LvContrato.toString())),
              "141|Portaria 24h|2100.00|3");
    // Outside 140 nothing of the contract changes.
    const std::string LsBloqueado = "O contrato " + LvContrato.toString().toStdString()
                                    + " não pode ser alterado por estar ATIVO E LIBERADO.";
    // Changing the contract and adding a share meet the same refusal, so the distribution is
    // locked together with its contract. Releasing it twice has its own message.
    EXPECT_EQ(Recusa([&] { Contrato('U', LvContrato, "Outra", 1); }), LsBloqueado);
    EXPECT_EQ(Recusa([&] { Rateio(LvContrato, 4, 10); }), LsBloqueado);
    EXPECT_EQ(Recusa([&] { LPkg.Contratoliberar(Rowid(LvContrato)); }),
              "O contrato " + LvContrato.toString().toStdString() + " não está aguardando liberação.");
    // Blocking takes a released contract back to 140, where it can be changed and released again.
    LPkg.Contratobloquear(Rowid(LvContrato));
    FpSessao->Commit();
    EXPECT_EQ(Situacao(LvContrato), "140");
    LPkg.Contratoliberar(Rowid(LvContrato));
    // On a contract that has been released, "D" keeps the row and moves it to 142. The never
    // released one further down is deleted by the same action.
    Contrato('D', LvContrato, "Portaria 24h", 2100);
    FpSessao->Commit();
    EXPECT_EQ(Situacao(LvContrato), "142");
    // Reactivation leads straight from 142 to 141, with no new release.
    LPkg.Contratoreativar(LvContrato);
    FpSessao->Commit();
    EXPECT_EQ(Situacao(LvContrato), "141");
    // Shares that do not add to 100 % keep a contract from release; a never released one is
    // removed by "D".
    const QVariant LvIncompleto = Contrato('I', QVariant(), "Jardinagem", 300);
    Rateio(LvIncompleto, 1, 70);
    FpSessao->Commit();
    // The view reports the problem as error 1 (70 % of 100 %), and the release quotes the same
    // number in its refusal.
    EXPECT_EQ(Joao(QStringLiteral("SELECT v_erro FROM gxr.vw_fin_contrato WHERE codcontrato = %1").arg(LvIncompleto.toString())), "1");
    EXPECT_EQ(Recusa([&] { LPkg.Contratoliberar(Rowid(LvIncompleto)); }),
              "Os parâmetros do contrato " + LvIncompleto.toString().toStdString() + " estão inconsistentes (erro 1).");
    Contrato('D', LvIncompleto, "Jardinagem", 300);
    FpSessao->Commit();
    EXPECT_EQ(Banco(QStringLiteral("SELECT count(*) FROM gxr.fin_contrato WHERE codcontrato = %1").arg(LvIncompleto.toString())), "0");
    // Maria reaches no contract writer.
    auto LpMaria = Maria();
    const std::string LsModulo = "Operação permitida somente a quem tem acesso ao módulo \"Contratos com Fornecedores\".";
    // Creating, blocking and receiving all stop at the module check, even though the last two name
    // a contract that exists.
    EXPECT_EQ(Recusa([&] { Contrato('I', QVariant(), "Dela", 10, LpMaria.get()); }, LpMaria.get()), LsModulo);
    EXPECT_EQ(Recusa([&] { TPkgfin(LpMaria.get()).Contratobloquear(Rowid(LvContrato)); }, LpMaria.get()), LsModulo);
    EXPECT_EQ(Recusa([&] { Recebe(LvContrato, 100, 0, 0, QDate(2026, 12, 1), LpMaria.get()); }, LpMaria.get()), LsModulo);
}

TEST_F(TContratosPacote, DocumentoRecebidoViraTituloComRateioEspeciaisEParcelas)
{
    // The demo's cleaning contract: 50 % + 50 %, special value 50,00 from 12/2026.
    const QVariant LvTitulo = Recebe(1, 1000, 15, 110, QDate(2026, 12, 1));
    FpSessao->Commit();
    // 1000 splits into 500 + 500, and the special value adds a row of 50 to cost centre 2. The
    // instalment is the net value: 1000 + 50 - 15 - 110 = 925, due on day 10 of the month after
    // 12/2026.
    EXPECT_EQ(Titulo(LvTitulo), "1:500.00,2:500.00,2:50.00 | 2027-01-10:925.00 | 10/51/15.00/110.00");
    EXPECT_EQ(Joao("SELECT referencia || '|' || valor || '|' || v_situacao FROM gxr.vw_fin_contratohistorico WHERE codcontrato = 1"),
              "12/2026|925.00|Em Aberto");
    EXPECT_EQ(Joao("SELECT to_char(v_proxref, 'MM/YYYY') FROM gxr.vw_fin_contrato WHERE codcontrato = 1"), "01/2027");
    TPkgfin LPkg(FpSessao.get());
    // Only computes a date: reference 02/2027 falls due on day 10 of 03/2027.
    EXPECT_EQ(LPkg.Contratodtvencimentoref(1, QDate(2027, 2, 1)).toDate(), QDate(2027, 3, 10));
    // Day 15 instead of day 1 is still reference 12/2026: a reference is a month, and each month
    // is received once per contract.
    EXPECT_EQ(Recusa([&] { Recebe(1, 1000, 0, 0, QDate(2026, 12, 15)); }),
              "O documento da referência 12/2026 já foi recebido para o contrato 1.");
    // Typed instalments replace the title's own.
    LPkg.Contratocadreflimpavenc(LvTitulo);
    // The old instalment was cleared first, otherwise it would stand beside the new ones. 500 +
    // 425 gives the same net 925.
    LPkg.Contratocadrefcriavenc(LvTitulo, QDate(2027, 1, 10), 500);
    LPkg.Contratocadrefcriavenc(LvTitulo, QDate(2027, 2, 10), 425);
    FpSessao->Commit();
    // Just the middle part differs from the earlier text; the accounting rows and retentions stay.
    EXPECT_EQ(Titulo(LvTitulo), "1:500.00,2:500.00,2:50.00 | 2027-01-10:500.00,2027-02-10:425.00 | 10/51/15.00/110.00");
    // A receipt is cancelled only while its title is open; then the reference is receivable again.
    Banco(QStringLiteral("UPDATE gxr.fin_titulovencimento SET conssituacao = 21 WHERE codtitulo = %1 AND parcela = 1").arg(LvTitulo.toString()));
    // One of the two instalments out of state 20 is enough to block the cancellation.
    EXPECT_EQ(Recusa([&] { LPkg.Contratocancelaref(1, QDate(2026, 12, 1)); }),
              "O recebimento só pode ser cancelado enquanto o título estiver em aberto.");
    Banco(QStringLiteral("UPDATE gxr.fin_titulovencimento SET conssituacao = 20 WHERE codtitulo = %1").arg(LvTitulo.toString()));
    LPkg.Contratocancelaref(1, QDate(2026, 12, 1));
    FpSessao->Commit();
    // Cancelling keeps the title's row and sets its state to 13.
    EXPECT_EQ(Banco(QStringLiteral("SELECT conssituacao FROM gxr.fin_titulo WHERE codtitulo = %1").arg(LvTitulo.toString())), "13");
    // A greater code shows that receiving again creates a new title and does not revive the
    // cancelled one.
    EXPECT_GT(Recebe(1, 1000, 15, 110, QDate(2026, 12, 1)).toLongLong(), LvTitulo.toLongLong());
    FpSessao->Commit();
}

TEST_F(TContratosPacote, TercosDeCemUltimaLinhaLevaOsCentavosEDebitoAutomaticoMantemParcela)
{
    // The null session means João's; the 1 and the 5 after it turn on automatic debit and name the
    // account.
    const QVariant LvContrato = Contrato('I', QVariant(), "Manutenção", 100, nullptr, 1, 5);
    // Three times 33.3333 makes 99.9999, and the release below accepts it, so the check on 100 %
    // allows for rounding.
    Rateio(LvContrato, 1, 33.3333);
    Rateio(LvContrato, 2, 33.3333);
    Rateio(LvContrato, 3, 33.3333);
    FpSessao->Commit();
    TPkgfin LPkg(FpSessao.get());
    LPkg.Contratoliberar(Rowid(LvContrato));
    const QVariant LvTitulo = Recebe(LvContrato, 100, 0, 0, QDate(2026, 12, 1));
    FpSessao->Commit();
    // Each share of 100 rounds to 33.33, together 99.99, and the missing cent goes to the last
    // row, cost centre 3. It comes first here because Titulo sorts by value.
    EXPECT_EQ(Titulo(LvTitulo), "3:33.34,1:33.33,2:33.33 | 2027-01-10:100.00 | 10/51/0.00/0.00");
    // Even clearing the instalments is refused, which is the step that precedes typing new ones.
    EXPECT_EQ(Recusa([&] { LPkg.Contratocadreflimpavenc(LvTitulo); }),
              "O contrato " + LvContrato.toString().toStdString() + " é pago por débito automático: o vencimento é o do título.");
}

TEST_F(TContratosPacote, SemODireito183JoaoVeSoOsSeusESem333NaoRecebe)
{
    // The demo's surveillance contract is the administrator's: João neither sees nor writes it.
    EXPECT_EQ(Joao("SELECT string_agg(codcontrato::text, ',' ORDER BY codcontrato) FROM gxr.vw_fin_contrato"), "1");
    // A contract he may not see is answered as not found, not as forbidden.
    EXPECT_EQ(Recusa([&] { Contrato('U', 2, "Dele", 10); }), "Contrato não encontrado.");
    // User 11 is the group through which João gets his grants; the view shows contract 2 on the
    // next query.
    Banco("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (183, 11)");
    EXPECT_EQ(Joao("SELECT string_agg(codcontrato::text, ',' ORDER BY codcontrato) FROM gxr.vw_fin_contrato"), "1,2");
    // The module's grant stays, so the refusal now names the right to receive and not the module.
    Banco("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 333");
    EXPECT_EQ(Recusa([&] { Recebe(1, 1000, 15, 110, QDate(2026, 12, 1)); }),
              "Usuário sem permissão para receber documentos de contratos.");
    // Counts the references of all contracts: the refused receipt left none behind.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.fin_contratoref"), "0");
}

}  // namespace
