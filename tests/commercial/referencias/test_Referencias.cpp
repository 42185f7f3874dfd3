// "Histórico de Faturamento" driven offscreen as joão (company 1, the sheets' action 162) on a
// fresh demo database. The fixture is sheet 900 "PORTARIA" of contract 1 (monthly release),
// approved with its three months: two months ago (m2), last month (m1) and this month (m0, the
// latest); and sheet 901 "LIMPEZA" of the same contract with this month. Screenshots go to
// capturas/ in the build folder.
#include "ImprimeQt.h"
#include "PessoaTeste.h"

#include "Planilhas_EditaReferencia.h"
#include "Planilhas_EditaReferenciaAcDc.h"
#include "Planilhas_Interromper.h"
#include "Planilhas_NaoFaturar.h"
#include "Planilhas_Referencias.h"

#include "GXRFichaLancamento_NotaFiscal.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvOracleDataSet.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using namespace kvReferenciasRegras;

// Every test gets its own database session and page, with sheet 900 already chosen. Tests that
// write to the database directly afterwards call DefinePlanilha or Atualiza so that the page reads
// the rows again.
class TReferencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"));
        // A global, non-owning pointer to the data module that FpP owns. It is set before the page
        // is built and cleared in TearDown, so it does not outlive the module.
        dmPrincipal = FpP->dm.get();
        // The number of months follows from dtinicio: sheet 900 starts two months back and gets
        // three, sheet 901 starts this month and gets one. The references have to be generated
        // before the last UPDATE, which gives those of sheet 900 their gross value.
        Banco("UPDATE gxr.ctcl_contrato SET consaliberar = 1 WHERE codcontrato = 1;"
              "INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, dtinicio) VALUES"
              " (900, 'PORTARIA', 1, 141, gxr.prop_duplica(1), date_trunc('month', localtimestamp(0)) - interval '2 months'),"
              " (901, 'LIMPEZA', 1, 141, gxr.prop_duplica(1), date_trunc('month', localtimestamp(0)));"
              "SELECT gxr.ctcl_gerareferencias(p, localtimestamp(0)) FROM unnest(ARRAY[900, 901]) p;"
              "UPDATE gxr.ctcl_planilharef SET valorbruto = 10000 WHERE codproposta = 900");
        FpPagina = std::make_unique<TFCTCL_Planilhas_Referencias>();
        // The session comes first, since DefinePlanilha needs it to read the list. The title given
        // here is the one the paste question is later expected to show.
        FpPagina->DefineSessao(FpP->dm->SessaoORCL, nullptr, QStringLiteral("Planilhas do Contrato"));
        FpPagina->resize(1200, 300);
        FpPagina->DefinePlanilha(1, 900);
    }
    void TearDown() override
    {
        // The page goes first, while the session it was given and the global data module still
        // exist.
        FpPagina.reset();
        dmPrincipal = nullptr;
    }
    QString Banco(const QString &psSQL) const { return FpP->Psql(psSQL).trimmed(); }
    // Returns an SQL expression, not a value, to be spliced unquoted into a statement and worked
    // out by the server. Run on 15 March, Mes(2) gives 1 January; truncating to the month first
    // keeps the subtraction clear of short months.
    static QString Mes(int piAtras)
    {
        return QStringLiteral("date_trunc('month', localtimestamp(0)) - interval '%1 months'").arg(piAtras);
    }
    // Starts with a space so it can be appended straight after a SET or FROM clause. It is tied to
    // sheet 900, so updates built with it leave the month of sheet 901 alone.
    QString Onde(int piAtras) const { return QStringLiteral(" WHERE codproposta = 900 AND dtperiodo = ") + Mes(piAtras); }
    // Focuses month n of the list shown (newest first); false when it is not listed.
    bool Foca(int piAtras)
    {
        // addMonths shortens the day when needed (31 March less one month is the last day of
        // February). That does no harm, because the loop compares just year and month.
        const QDate LdMes = QDate::currentDate().addMonths(-piAtras);
        TkvOracleDataSet &L = *FpPagina->QReferencias;
        // The cursor is the result: on a match the loop returns with that record current,
        // otherwise the list is left at its end. Tests therefore wrap the call in ASSERT_TRUE
        // before acting on the row.
        for (L.First(); !L.Eof(); L.Next()) {
            const QDate LdPeriodo = L.FieldByName(QStringLiteral("DTPERIODO")).AsVariant().toDate();
            if (LdPeriodo.year() == LdMes.year() && LdPeriodo.month() == LdMes.month()) {
                // Refreshes the actions for the row just reached, so a test can read isEnabled()
                // right after this returns.
                FpPagina->AtualizaAcoes();
                return true;
            }
        }
        return false;
    }
    // The dialog of the focused month, driven by pNaForma.
    void NaReferencia(const std::function<void(TFCTCL_Planilhas_EditaReferencia &)> &pNaForma)
    {
        TPessoaTeste::NaJanela<TFCTCL_Planilhas_EditaReferencia>(
            [&](TFCTCL_Planilhas_EditaReferencia &F) {
                // pNaForma often saves or cancels, which may destroy the form. The guarded pointer
                // turns null in that case, so the clean-up below never touches a deleted window.
                const QPointer<TFCTCL_Planilhas_EditaReferencia> LpForm(&F);
                pNaForma(F);
                // Closes a dialog the test left open, which would otherwise hold up
                // EditaReferencia. Cancel is tried first and Return follows if the form is still
                // showing, as can happen when the month is read-only.
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionCancelar->trigger();
                if (LpForm && LpForm->isVisible())
                    LpForm->ActionRetornar->trigger();
            },
            [&] { FpPagina->EditaReferencia(); });
    }
    // A new extra value of kind piTipo through the extra-value editor.
    void IncluiValorExtra(TFCTCL_Planilhas_EditaReferencia &F, int piTipo, double pfValor, bool *pbPercentual = nullptr)
    {
        // Opens the editor from the month's dialog, one window inside another. Saving here adds
        // the value to that dialog's list; it reaches the database when the month itself is saved,
        // as the cancelled case in EdicaoDaReferencia shows.
        TPessoaTeste::NaJanela<TFCTCL_Planilhas_EditaReferenciaAcDc>(
            [&](TFCTCL_Planilhas_EditaReferenciaAcDc &A) {
                EXPECT_EQ(A.windowTitle(), "Incluindo Adicionais...");
                A.edTipo->SetEditValue(piTipo);
                A.edValor->setValue(pfValor);
                A.edObservacao->setText(QStringLiteral("ajuste"));
                A.edRepetir->SetValor(0);
                // Read before saving, while the editor is still open. The pointer is optional, and
                // callers that don't care about the kind leave it out.
                if (pbPercentual)
                    *pbPercentual = A.ValorPercentual();
                // A successful save closes the editor. If it stays open, the failure prints the
                // consistency error that kept it there.
                A.ActionGravar->trigger();
                EXPECT_FALSE(A.isVisible()) << A.ErroConsistencia().toStdString();
            },
            [&] { F.btnIncluirAcDc->click(); });
    }

    // Declared before the page so that, even without TearDown, the page is destroyed first and the
    // session after it.
    std::unique_ptr<TPrincipalTeste> FpP;
    std::unique_ptr<TFCTCL_Planilhas_Referencias> FpPagina;
    // Stands in for the user in message boxes: a test queues the answer with Responde before the
    // action that asks, then reads what was shown through Ultima.
    TkvRoteiroMensagens Roteiro;
};

// "Não será faturado": editing allowed, below 93, before the latest month, on a sheet's row.
TEST_F(TReferencias, NaoFaturarHabilitacao)
{
    struct TCaso {
        int iSituacao;
        int iAtras;     // 0: the latest month
        bool bResumo;
        bool bHabilitado;
    };
    // Four situations against three places: last month, the latest month and the summary row. Two
    // of the twelve allow the action, 90 and 92 on last month; 93 is the first value that blocks
    // it.
    const TCaso LaCasos[] = {
        {90, 1, false, true},  {92, 1, false, true},  {93, 1, false, false}, {95, 1, false, false},
        {90, 0, false, false}, {92, 0, false, false}, {93, 0, false, false}, {95, 0, false, false},
        {90, 1, true, false},  {92, 1, true, false},  {93, 1, true, false},  {95, 1, true, false},
    };
    for (const TCaso &LCaso : LaCasos) {
        // Written before DefinePlanilha, which reads the sheet again and so brings the new
        // situation into the list.
        Banco(QStringLiteral("UPDATE gxr.ctcl_planilharef SET conssituacao = %1").arg(LCaso.iSituacao) + Onde(LCaso.iAtras));
        FpPagina->DefinePlanilha(1, LCaso.bResumo ? CiResumoGeral : 900);
        if (!LCaso.bResumo)
            ASSERT_TRUE(Foca(LCaso.iAtras));
        // Needed for the summary cases, where Foca is skipped and nothing else here refreshes the
        // actions on request.
        FpPagina->AtualizaAcoes();
        EXPECT_EQ(FpPagina->acNaoFaturar->isEnabled(), LCaso.bHabilitado)
            << LCaso.iSituacao << " " << LCaso.iAtras << " " << LCaso.bResumo;
        // Puts every month of the sheet back to 90, so no case inherits the situation set by the
        // one before.
        Banco("UPDATE gxr.ctcl_planilharef SET conssituacao = 90 WHERE codproposta = 900");
    }
    // Without editing, nothing that writes.
    FpPagina->DefinePlanilha(1, 900);
    ASSERT_TRUE(Foca(1));
    FpPagina->SetPermiteEdicao(false);
    for (QAction *LpAcao : {FpPagina->acNaoFaturar, FpPagina->acAlterar, FpPagina->acLiberar, FpPagina->acBloquear,
                            FpPagina->acInterromper, FpPagina->acReativar})
        EXPECT_FALSE(LpAcao->isEnabled()) << LpAcao->text().toStdString();
    // Viewing an invoice writes nothing, so it stays available without editing rights. It is
    // enabled here even though the month has no invoice.
    EXPECT_TRUE(FpPagina->acDetalharNF->isEnabled());

    // Marked: the reason asked, the month at 95 with it; the dialog cancelled changes nothing.
    FpPagina->SetPermiteEdicao(true);
    ASSERT_TRUE(Foca(1));
    // The reason starts empty, and cancelling must leave the month at 90.
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_NaoFaturar>(
        [&](TFCTCL_Planilhas_NaoFaturar &F) {
            EXPECT_EQ(F.edMotivo->toPlainText(), "");
            F.ActionCancelar->trigger();
        },
        [&] { FpPagina->NaoFaturar(); });
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.ctcl_planilharef" + Onde(1)), "90");
    // Focuses the month again, so the second attempt does not depend on where the cancelled dialog
    // left the cursor.
    ASSERT_TRUE(Foca(1));
    TPessoaTeste::NaJanela<TFCTCL_Planilhas_NaoFaturar>(
        [&](TFCTCL_Planilhas_NaoFaturar &F) {
            F.edMotivo->setPlainText(QStringLiteral("obra parada"));
            F.ActionGravar->trigger();
            EXPECT_FALSE(F.isVisible());
        },
        [&] { FpPagina->NaoFaturar(); });
    EXPECT_EQ(Banco("SELECT conssituacao || ' ' || textonota FROM gxr.ctcl_planilharef" + Onde(1)), "95 obra parada");
    ASSERT_TRUE(Foca(1));
    EXPECT_EQ(FpPagina->QReferencias->FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("NÃO SERÁ FATURADO"));
    // The month is now at 95, past the limit of 93, so it cannot be marked twice.
    EXPECT_FALSE(FpPagina->acNaoFaturar->isEnabled());
    // Reactivated after the question.
    Roteiro.Responde(mrYes);
    // The Yes was queued just above, because the question is asked inside this call. The month
    // returns to 90, the situation it had before being marked.
    FpPagina->ReativaFaturamento();
    EXPECT_EQ(Roteiro.Ultima().sTituloJanela, "Reativar faturamento");
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma reativação do faturamento selecionado?")));
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.ctcl_planilharef" + Onde(1)), "90");
}

// Copy and paste of a split along a sequence: copy, another sheet, a month already split,
// paste (refused once, then accepted), copy again.
TEST_F(TReferencias, CopiaEColaRateio)
{
    // Splits the month two back into 600 for idccusto 1 and 400 for idccusto 4. The other months
    // have no split, which gives the test both a source and an empty target.
    Banco("INSERT INTO gxr.ctcl_planilharefrateio (idplanilharef, idccusto, descricao, valor)"
          " SELECT idplanilharef, c, 'parte', v FROM gxr.ctcl_planilharef, (VALUES (1, 600), (4, 400)) x(c, v)" + Onde(2));
    // The page read its list in SetUp, before the split existed, so the sheet is loaded again.
    FpPagina->DefinePlanilha(1, 900);
    ASSERT_TRUE(Foca(2));
    EXPECT_TRUE(FpPagina->acCopiarRateio->isEnabled());
    EXPECT_FALSE(FpPagina->acColarRateio->isEnabled());
    ASSERT_TRUE(Foca(1));
    EXPECT_FALSE(FpPagina->acCopiarRateio->isEnabled()) << "no split to copy";
    EXPECT_FALSE(FpPagina->acColarRateio->isEnabled()) << "nothing copied";
    ASSERT_TRUE(Foca(2));
    FpPagina->acCopiarRateio->trigger();
    // The month that has just been copied no longer offers the copy.
    EXPECT_FALSE(FpPagina->acCopiarRateio->isEnabled());

    // The copy survives a change of sheet.
    FpPagina->DefinePlanilha(1, 901);
    // A valid period here means a copy is pending. It belongs to the page and not to the sheet,
    // which is why it outlives the move to 901 and back.
    EXPECT_TRUE(FpPagina->DtPeriodoCopia().isValid());
    FpPagina->DefinePlanilha(1, 900);
    ASSERT_TRUE(Foca(2));
    EXPECT_FALSE(FpPagina->acColarRateio->isEnabled()) << "a month already split";
    // Same pending copy, but a month without a split: pasting needs both conditions.
    ASSERT_TRUE(Foca(1));
    EXPECT_TRUE(FpPagina->acColarRateio->isEnabled());

    // No: the copy stays. Yes: the split copied, the copy cleared.
    Roteiro.Responde(mrNo);
    // The answer No was queued before the trigger. The question must name the month being copied
    // from, two months back, and not the one pasted into.
    FpPagina->acColarRateio->trigger();
    EXPECT_EQ(Roteiro.Ultima().sTituloJanela, "Planilhas do Contrato");
    EXPECT_TRUE(Roteiro.Ultima().sTexto.startsWith(QStringLiteral("Cópia de rateio de faturamento")));
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma a cópia do rateio de faturamento do período ")
                                                 + QDate::currentDate().addMonths(-2).toString(QStringLiteral("MM/yyyy"))));
    // After the refusal the target month has no split rows, and the period below is still valid,
    // so the user can try again without copying anew.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.ctcl_planilharefrateio q JOIN gxr.ctcl_planilharef r USING (idplanilharef)"
                    " WHERE r.codproposta = 900 AND r.dtperiodo = " + Mes(1)),
              "0");
    EXPECT_TRUE(FpPagina->DtPeriodoCopia().isValid());
    Roteiro.Responde(mrYes);
    ASSERT_TRUE(Foca(1));
    FpPagina->acColarRateio->trigger();
    // Both parts arrive with their own amounts, in idccusto order. The pending copy is then
    // dropped, so one copy serves one accepted paste.
    EXPECT_EQ(Banco("SELECT string_agg(q.idccusto || '=' || q.valor, ' ' ORDER BY q.idccusto) FROM gxr.ctcl_planilharefrateio q"
                    " JOIN gxr.ctcl_planilharef r USING (idplanilharef) WHERE r.codproposta = 900 AND r.dtperiodo = " + Mes(1)),
              "1=600 4=400");
    EXPECT_FALSE(FpPagina->DtPeriodoCopia().isValid());
    ASSERT_TRUE(Foca(1));
    // The count comes from the page's list, so this also shows that the list was read again after
    // the paste. With a split of its own, the month can now be copied but not pasted into.
    EXPECT_EQ(FpPagina->QReferencias->FieldByName(QStringLiteral("QTDERATEIO")).AsInteger(), 2);
    EXPECT_TRUE(FpPagina->acCopiarRateio->isEnabled()) << "copying again";
    EXPECT_FALSE(FpPagina->acColarRateio->isEnabled());
}

// The month's dialog: changing only amounts sends a Null period (a text changed meanwhile in
// the database stays), changing "Referência:" sends it; gross value, discount and release
// time survive; extra values take the next item (1, 2, 3 → 4; 1, 3 → 4); a percentage kind
// shows as one.
TEST_F(TReferencias, EdicaoDaReferencia)
{
    // Gives the month cents, a discount and a release time, values that a careless save would
    // round or clear. The three extra values are 10 times their item number: 10, 20 and 30.
    Banco("UPDATE gxr.ctcl_planilharef SET valorbruto = 12345.67, valordesconto = 45.6, dhliberacao = '2026-03-01 10:00',"
          " periodo = '10/2026'" + Onde(1) + ";"
          "INSERT INTO gxr.ctcl_planilharefoutros (idplanilharef, item, codoutros, valor, observacao, consrepetir)"
          " SELECT idplanilharef, i, 1140, 10 * i, 'hora', 0 FROM gxr.ctcl_planilharef, unnest(ARRAY[1, 2, 3]) i" + Onde(1));
    FpPagina->DefinePlanilha(1, 900);
    ASSERT_TRUE(Foca(1));
    // In SQL, || gives null as soon as one part is null. Comparing the joined text therefore also
    // catches a save that empties one of the six columns.
    const QString LsLinha = "SELECT valorbruto || ' ' || valordesconto || ' ' || dhliberacao || ' ' || periodo || ' ' || valorbeneficios"
                            " || ' ' || conscommaterial FROM gxr.ctcl_planilharef" + Onde(1);
    NaReferencia([&](TFCTCL_Planilhas_EditaReferencia &F) {
        EXPECT_FALSE(F.SomenteLeitura());
        EXPECT_EQ(F.edReferencia->text(), "10/2026");
        EXPECT_EQ(F.edSituacao->text(), QStringLiteral("AGUARDANDO LIBERAÇÃO"));
        EXPECT_EQ(F.grAcDc->model()->rowCount(), 3);
        bool LbPercentual = false;
        IncluiValorExtra(F, 1142, 2.5, &LbPercentual);
        EXPECT_TRUE(LbPercentual) << "kind 1142 behaves as 163";
        F.edBeneficios->setValue(321.5);
        F.ckMateriais->setChecked(true);
        TPessoaTeste::Foto(F, "referencia-edicao");
        // Changed in the database meanwhile: a save that sends no period keeps it.
        Banco("UPDATE gxr.ctcl_planilharef SET periodo = '09/2026'" + Onde(1));
        // The editor still shows 10/2026, untouched, while the database now holds 09/2026. Sending
        // the old text would undo the other change.
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << (Roteiro.Mensagens().isEmpty() ? std::string() : Roteiro.Ultima().sTexto.toStdString());
    });
    // The first three values are as seeded, the period is the one written behind the dialog's
    // back, and the last two are what the user changed: 321.5 and the ticked box.
    EXPECT_EQ(Banco(LsLinha), "12345.67 45.6 2026-03-01 10:00:00 09/2026 321.5 1");
    // The new value follows the three seeded ones as item 4, keeping its kind 1142 and its amount
    // of 2.5.
    EXPECT_EQ(Banco("SELECT string_agg(item || ':' || codoutros || '=' || valor, ' ' ORDER BY item) FROM gxr.ctcl_planilharefoutros"
                    " WHERE idplanilharef = (SELECT idplanilharef FROM gxr.ctcl_planilharef" + Onde(1) + ")"),
              "1:1140=10.00 2:1140=20.00 3:1140=30.00 4:1142=2.50");

    // Item 2 gone: the editor proposes 3, the server gives 5 (the next free one).
    Banco("DELETE FROM gxr.ctcl_planilharefoutros WHERE item IN (2, 4)");
    ASSERT_TRUE(Foca(1));
    NaReferencia([&](TFCTCL_Planilhas_EditaReferencia &F) {
        // Two extra values are left, items 1 and 3, so the list shows three rows with the new one.
        IncluiValorExtra(F, 1140, 7);
        EXPECT_EQ(F.grAcDc->model()->rowCount(), 3);
        // This time the text is edited, so the save has to send it: the row ends with 02/2026 and
        // the other columns as they were.
        F.edReferencia->setText(QStringLiteral("02/2026"));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible());
    });
    // With 1 and 3 left, the new value is stored as 4, one past the highest. The gap at 2 is not
    // filled.
    EXPECT_EQ(Banco("SELECT string_agg(item::text, ' ' ORDER BY item) FROM gxr.ctcl_planilharefoutros"
                    " WHERE idplanilharef = (SELECT idplanilharef FROM gxr.ctcl_planilharef" + Onde(1) + ")"),
              "1 3 4");
    EXPECT_EQ(Banco(LsLinha), "12345.67 45.6 2026-03-01 10:00:00 02/2026 321.5 1");

    // A cancelled dialog writes nothing, not even its extra values.
    ASSERT_TRUE(Foca(1));
    NaReferencia([&](TFCTCL_Planilhas_EditaReferencia &F) {
        // The editor of the extra value is saved and the month's dialog is then cancelled, so the
        // value 99 must vanish along with the dialog.
        IncluiValorExtra(F, 1140, 99);
        F.ActionCancelar->trigger();
    });
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.ctcl_planilharefoutros WHERE valor = 99"), "0");

    // A billed month opens read-only and is not put in edit.
    Banco("INSERT INTO gxr.sfct_nota (codempresa, codproposta, dtref, notafiscal) VALUES (1, 900, " + Mes(1) + ", 77)");
    // The invoice was inserted straight into the database, so the page has to read again before it
    // knows that the month is billed.
    FpPagina->Atualiza();
    ASSERT_TRUE(Foca(1));
    NaReferencia([&](TFCTCL_Planilhas_EditaReferencia &F) {
        EXPECT_TRUE(F.SomenteLeitura());
        // The data set must stay in browse state: opening a billed month may not start an edit
        // that someone would have to cancel.
        EXPECT_EQ(FpPagina->QReferencias->State(), dsBrowse);
        EXPECT_FALSE(F.btnIncluirAcDc->isEnabled());
        // The test changed no situation in the reference; FATURADO appears once the month has an
        // invoice.
        EXPECT_EQ(F.edSituacao->text(), "FATURADO");
    });

    // The summary row has no month to edit.
    FpPagina->DefinePlanilha(1, CiResumoGeral);
    // Called directly, without NaReferencia, because no dialog is expected here, just the message.
    FpPagina->EditaReferencia();
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains(QStringLiteral("Não há referência para ser editada.")));
}

// The extra-value editor as the user sees it (a screenshot), and the split written at once.
TEST_F(TReferencias, ValorExtraERateio)
{
    ASSERT_TRUE(Foca(1));
    NaReferencia([&](TFCTCL_Planilhas_EditaReferencia &F) {
        TPessoaTeste::NaJanela<TFCTCL_Planilhas_EditaReferenciaAcDc>(
            [&](TFCTCL_Planilhas_EditaReferenciaAcDc &A) {
                // Sets a percentage kind, then an amount kind, then the first again, to show that
                // the display follows the kind both ways and not just on the first choice.
                A.edTipo->SetEditValue(1143);
                A.edValor->setValue(3.5);
                A.edObservacao->setText(QStringLiteral("desconto contratual"));
                A.edRepetir->SetValor(1);
                EXPECT_TRUE(A.ValorPercentual());
                EXPECT_TRUE(A.edValor->text().endsWith(QStringLiteral(" %")));
                A.edTipo->SetEditValue(1140);
                EXPECT_FALSE(A.ValorPercentual());
                A.edTipo->SetEditValue(1143);
                TPessoaTeste::Foto(A, "referencia-valorextra");
                A.ActionGravar->trigger();
            },
            [&] { F.btnIncluirAcDc->click(); });
        // Deleting asks first.
        Roteiro.Responde(mrNo);
        // The answer No is queued before the click. The row just added must remain, so the list
        // still counts one.
        F.btnExcluirAcDc->click();
        EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("Confirma exclusão de valor extra?"));
        EXPECT_EQ(F.grAcDc->model()->rowCount(), 1);
        F.ActionCancelar->trigger();
    });
    // Counts the whole table: the value added in the editor was never written, as the month's
    // dialog ended in a cancel.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.ctcl_planilharefoutros"), "0");
}

// The interruption: temporary for 12 months passes (0, 12), definitive passes 1 and the months
// shown; a cancel calls nothing.
TEST_F(TReferencias, Interrupcao)
{
    // Opens the dialog through the page's own method, so the checks cover what the page does with
    // the answer as well as the dialog itself.
    const auto Interrompe = [&](const std::function<void(TFCTCL_Planilhas_Interromper &)> &pNoDialogo) {
        TPessoaTeste::NaJanela<TFCTCL_Planilhas_Interromper>(pNoDialogo, [&] { FpPagina->Interromper(); });
    };
    // Nulls become '-', so a sheet without interruption reads "141 - -". The length is years times
    // 12 plus months: for one year age() gives 1 year and 0 months, hence 12, where the month part
    // alone would give 0.
    const QString LsPlanilha = "SELECT conssituacao || ' ' || coalesce(consinterrupcao::text, '-') || ' ' ||"
                               " coalesce((extract(year FROM age(dtinterrupcaofim, dtinterrupcaoinicio)) * 12"
                               " + extract(month FROM age(dtinterrupcaofim, dtinterrupcaoinicio)))::text, '-')"
                               " FROM gxr.ctcl_planilha WHERE codproposta = 900";
    // Checks the defaults, definitive and one month, and that the explanation changes with the
    // option. Everything is filled in before the cancel, so the unchanged sheet proves the cancel
    // and not a missing field.
    Interrompe([&](TFCTCL_Planilhas_Interromper &D) {
        EXPECT_TRUE(D.rbDefinitiva->isChecked());
        EXPECT_EQ(D.edMeses->value(), 1);
        EXPECT_TRUE(D.lbExplicacao->text().startsWith(QStringLiteral("Interrompe o faturamento do serviço")));
        D.rbTemporaria->setChecked(true);
        EXPECT_TRUE(D.lbExplicacao->text().startsWith(QStringLiteral("Interrompe o serviço por alguns meses")));
        D.edMeses->setValue(12);
        D.edJustificativa->setPlainText(QStringLiteral("reforma"));
        D.btnCancelar->click();
    });
    EXPECT_EQ(Banco(LsPlanilha), "141 - -");

    Interrompe([&](TFCTCL_Planilhas_Interromper &D) {
        D.rbTemporaria->setChecked(true);
        D.edMeses->setValue(12);
        D.btnGravar->click();  // no justification: stays open
        EXPECT_TRUE(D.isVisible());
        EXPECT_EQ(Roteiro.Ultima().sTexto.trimmed(), QStringLiteral("Informe a justificativa da interrupção."));
        D.edJustificativa->setPlainText(QStringLiteral("reforma do prédio"));
        D.btnGravar->click();
    });
    // The sheet keeps situation 141, with 0 for a temporary interruption and a span of 12 months.
    EXPECT_EQ(Banco(LsPlanilha), "141 0 12");
    ASSERT_TRUE(Foca(0));
    EXPECT_EQ(FpPagina->QReferencias->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger(), 94) << "the list read again";

    // The sheet is still under the temporary interruption when the definitive one is asked for.
    // The months typed, 5, are passed on even though the option is definitive.
    Interrompe([&](TFCTCL_Planilhas_Interromper &D) {
        D.edMeses->setValue(5);
        EXPECT_TRUE(D.Definitiva());
        EXPECT_EQ(D.Meses(), 5);
        D.edJustificativa->setPlainText(QStringLiteral("contrato encerrado"));
        D.btnGravar->click();
    });
    // A definitive interruption moves the sheet from 141 to 142, stores 1 as its kind and replaces
    // the earlier justification.
    EXPECT_EQ(Banco("SELECT conssituacao || ' ' || consinterrupcao || ' ' || motivointerrupcao FROM gxr.ctcl_planilha"
                    " WHERE codproposta = 900"),
              "142 1 contrato encerrado");
}

// "Detalhar NF": a billed month opens its invoice; on the summary row, the contract-wide
// month focused; a month without invoice opens nothing.
TEST_F(TReferencias, DetalharNF)
{
    // Psql returns text that may hold more than the returned id, so section() keeps just the first
    // line before the conversion to a number.
    const int LiNota = Banco("INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref, notafiscal)"
                             " VALUES (1, 1, 900, " + Mes(2) + ", 4711) RETURNING codnota")
                           .section(QLatin1Char('\n'), 0, 0)
                           .toInt();
    // Billed on the other sheet of the same contract. The summary row must be able to reach this
    // invoice, which the list of sheet 900 does not contain.
    const int LiOutra = Banco("INSERT INTO gxr.sfct_nota (codempresa, codcontrato, codproposta, dtref, notafiscal)"
                              " VALUES (1, 1, 901, " + Mes(0) + ", 4712) RETURNING codnota")
                            .section(QLatin1Char('\n'), 0, 0)
                            .toInt();
    FpPagina->DefinePlanilha(1, 900);
    ASSERT_TRUE(Foca(2));
    EXPECT_EQ(FpPagina->CodNotaAtual(), LiNota);
    TPessoaTeste::NaJanela<TFGXRFichaLancamento_NotaFiscal>(
        [&](TFGXRFichaLancamento_NotaFiscal &F) {
            // Compares the id the window was opened with, then closes it so that the trigger below
            // can return.
            EXPECT_EQ(F.ID(), LiNota);
            F.close();
        },
        [&] { FpPagina->acDetalharNF->trigger(); });

    ASSERT_TRUE(Foca(1));
    // Zero stands for a month without invoice.
    EXPECT_EQ(FpPagina->CodNotaAtual(), 0);
    FpPagina->DetalharNF();  // opens nothing (a window would block here)

    // The summary row: every month of the contract's current sheets, newest first.
    FpPagina->DefinePlanilha(1, CiResumoGeral);
    TkvOracleDataSet &LContrato = *FpPagina->QReferenciasContrato;
    // Four rows: the three months of sheet 900 and the single month of sheet 901.
    EXPECT_EQ(LContrato.RecordCount(), 4);
    EXPECT_EQ(FpPagina->grReferencias->DataSet(), &LContrato);
    // Looks for the invoice number and not the month, because both sheets have a row for this
    // month. The break leaves the cursor on the match.
    for (LContrato.First(); !LContrato.Eof(); LContrato.Next())
        if (LContrato.FieldByName(QStringLiteral("NOTAFISCAL")).AsInteger() == 4712)
            break;
    // On the summary row the current invoice comes from the contract-wide list, so the result is
    // the invoice of sheet 901.
    EXPECT_EQ(FpPagina->CodNotaAtual(), LiOutra);
    TPessoaTeste::NaJanela<TFGXRFichaLancamento_NotaFiscal>(
        [&](TFGXRFichaLancamento_NotaFiscal &F) {
            EXPECT_EQ(F.ID(), LiOutra);
            F.close();
        },
        [&] { FpPagina->DetalharNF(); });
}

// Release and block go through the server; a refusal is shown in Portuguese and the month
// stays as it was.
TEST_F(TReferencias, LiberaEBloqueia)
{
    ASSERT_TRUE(Foca(1));
    // Releasing takes the month from 90 to 91.
    FpPagina->acLiberar->trigger();
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.ctcl_planilharef" + Onde(1)), "91");
    ASSERT_TRUE(Foca(1));
    EXPECT_EQ(FpPagina->QReferencias->FieldByName(QStringLiteral("SITUACAO")).AsString(), "LIBERADO");
    // Releases a month that is already released. A disabled QAction ignores trigger(), so the
    // message shown also proves that the action was still enabled and the refusal came after it
    // ran.
    FpPagina->acLiberar->trigger();
    EXPECT_TRUE(Roteiro.Ultima().sTexto.contains(QStringLiteral("Liberar faturamento: a referência ")))
        << Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.ctcl_planilharef" + Onde(1)), "91");
    ASSERT_TRUE(Foca(1));
    // Blocking is the way back from 91 to 90, and it works after the refused release, so that
    // failure left the session usable.
    FpPagina->acBloquear->trigger();
    EXPECT_EQ(Banco("SELECT conssituacao FROM gxr.ctcl_planilharef" + Onde(1)), "90");
}

}  // namespace
