// The vacancy (PVE) and employee-change (SAFE) lists driven offscreen as joão (company 1, both
// modules through his group) holding the stage rights each test grants him before the list
// opens. Demo PVEs 1, 2 (status 1), 3 (2), 4 (5, no hire) and 5 (company 2); SAFEs 1 to 4 in
// statuses 1 to 4.
#include "RegistroTeste.h"

#include "SRO_PVE.h"
#include "SRO_PVE_Cadastro.h"
#include "SRO_SAFE.h"
#include "SRO_SAFE_Cadastro.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvModeloGrade.h"
#include "kvFROracle.h"
#include "kvRelPrevia.h"

#include <QGroupBox>
#include <QItemSelectionModel>

namespace {

// What both screens share. The base depends on the template parameters, so its members need the
// Base:: prefix to be found. The derived classes add the module's name, its menu entry and a
// one-line view of the statuses.
template <typename TModulo, typename TLista>
class TSolicitacaoTeste : public TRegistroTeste<TModulo, TLista> {
protected:
    using Base = TRegistroTeste<TModulo, TLista>;
    // joão with the menu rights paDireitos, on the list of the module psClasse (entry piMenu).
    void AbreComo(const char *psClasse, int piMenu, std::initializer_list<int> paDireitos)
    {
        // User 3 is joão. The rights go in before AbreLista because the list is to open with them
        // already granted.
        for (const int LiMenu : paDireitos)
            Banco(QStringLiteral("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (%1, 3)").arg(LiMenu));
        // With an empty paDireitos the loop above runs nothing; this harmless query still goes
        // through Banco, so FpP exists before AbreLista.
        Banco(QStringLiteral("SELECT 1"));
        Base::AbreLista(QStringLiteral("joao"), psClasse, piMenu, QSize(1300, 420));
    }
    // The fixture's database as the superuser (joão's program made at the first use).
    QString Banco(const QString &psSQL)
    {
        // Made on demand so that a test can change the database before it opens the list, as
        // AnaliseSemRelatorio and NovaSAFESemPosto do.
        if (!Base::FpP)
            Base::FpP = std::make_unique<TPrincipalTeste>(QStringLiteral("joao"), false);
        return Base::Banco(psSQL);
    }
    // Selects the rows of the keys paIds, in that order, the first focused.
    void Seleciona(std::initializer_list<qint64> paIds)
    {
        TkvGridDBTableView *LpGrade = Base::Lista->Grade();
        // Selecting below only adds rows, so the old selection has to go first.
        LpGrade->clearSelection();
        TkvOracleDataSet *LpDados = Base::Modulo->QPesquisa;
        const int LiColuna = LpDados->FieldByName(Base::Modulo->CampoChave()).Index();
        // The keys are the outer loop, so rows are selected in the order of paIds and not in the
        // grid's. A key that is not in the list is passed over without a failure.
        for (const qint64 LiId : paIds)
            for (int LiLinha = 0; LiLinha < LpDados->RecordCount(); ++LiLinha) {
                if (LpDados->ValorCelula(LiLinha, LiColuna).toLongLong() != LiId)
                    continue;
                const QModelIndex LIndice = LpGrade->Modelo()->IndiceDaLinha(LiLinha, 0);
                // NoUpdate moves the focus and leaves the selection alone; the line after this
                // block does the selecting.
                if (LiId == *paIds.begin())
                    LpGrade->selectionModel()->setCurrentIndex(LIndice, QItemSelectionModel::NoUpdate);
                LpGrade->selectionModel()->select(LIndice, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        // Lets pending events run before the test looks at the actions.
        QApplication::processEvents();
    }
    // The captions of the stage actions shown, and whether "Analisar" is enabled.
    QString Visiveis()
    {
        QStringList LaTitulos;
        // Hidden actions stay in AcoesEtapa, so an index there is the stage's position, not its
        // place among the captions returned here.
        for (QAction *LpAcao : Base::Lista->AcoesEtapa())
            if (LpAcao->isVisible())
                LaTitulos << LpAcao->text();
        return LaTitulos.join(QLatin1Char('|'));
    }
    // "Analisar" on the focused request: pNaForma in the analysis form.
    template <typename TForm>
    void Analisa(qint64 piId, const std::function<void(TForm &)> &pNaForma)
    {
        Base::Foca(Base::Modulo->CampoChave().toLatin1().constData(), piId);
        QApplication::processEvents();
        // A failed ASSERT returns from this method only: the calling test goes on, without the
        // form having been opened.
        ASSERT_TRUE(Base::Lista->acAnalisar->isEnabled()) << piId;
        // The second lambda opens the form and the first works inside it. The word template is
        // required because NaForma is a member template of a dependent base.
        Base::template NaForma<TForm>(pNaForma, [&] { Base::Lista->acAnalisar->trigger(); });
    }
    // The last message shown, or an empty string when there was none, so a comparison fails
    // instead of reading past an empty list.
    QString Texto() const { return Base::Roteiro.Mensagens().isEmpty() ? QString() : Base::Roteiro.Ultima().sTexto.trimmed(); }
};

class TPVETela : public TSolicitacaoTeste<TdmSRO_PVE, TFSRO_PVE> {
protected:
    void Abre(std::initializer_list<int> paDireitos) { AbreComo("TdmSRO_PVE", 1321, paDireitos); }
    // One id:status pair per PVE, such as "1:1 2:1 3:2 4:5 5:1". It reads as the superuser, so
    // company 2's PVE 5 appears too; the limit of 100 leaves out requests a test has inserted.
    QString Status() { return Banco("SELECT string_agg(idpve || ':' || idpvestatus, ' ' ORDER BY idpve) FROM gxr.rhu_pve WHERE idpve < 100"); }
};
class TSAFETela : public TSolicitacaoTeste<TdmSRO_SAFE, TFSRO_SAFE> {
protected:
    // Same steps as for the PVE, with the SAFE module and its own menu entry.
    void Abre(std::initializer_list<int> paDireitos) { AbreComo("TdmSRO_SAFE", 1322, paDireitos); }
    QString Status() { return Banco("SELECT string_agg(idsafe || ':' || idsafestatus, ' ' ORDER BY idsafe) FROM gxr.rhu_safe WHERE idsafe < 100"); }
};

// "Controle de Postos" on PVEs 1, 1 and 2 moves the two in status 1 and silently leaves the
// third; with nothing selected it warns and sends nothing. joão sees no request of company 2.
TEST_F(TPVETela, ControleDePostosMoveOsDoStatus)
{
    // Right 324 belongs to the first stage, which takes a PVE from status 1 to 2.
    Abre({324});
    EXPECT_EQ(Modulo->QPesquisa->RecordCount(), 4) << "PVE 5 is company 2's";
    EXPECT_EQ(Visiveis(), "Controle de Postos");
    QAction *LpAcao = Lista->AcoesEtapa()[0];
    Seleciona({1});
    // Clearing the selection keeps the focused row, so focus and selection now differ: the action
    // is enabled by the focus, yet finds nothing selected to release.
    Lista->Grade()->clearSelection();
    ASSERT_TRUE(LpAcao->isEnabled()) << "PVE 1 focused";
    LpAcao->trigger();
    EXPECT_EQ(Texto(), "É necessário selecionar ao menos um lançamento para a liberação do controle de postos.");
    Seleciona({2});
    // The answer is set up before the trigger, because the question comes up while the trigger is
    // still running.
    Roteiro.Responde(mrNo);
    LpAcao->trigger();
    EXPECT_EQ(Texto(), "Liberar PVE 2 ?");
    EXPECT_EQ(Status(), "1:1 2:1 3:2 4:5 5:1") << "answered no";
    // PVE 3 is already in status 2. It is counted in the question, which says 3, but is not moved.
    Seleciona({1, 2, 3});
    // Taken before the trigger so that the check below can prove the question was the sole new
    // message.
    const qsizetype LiMensagens = Roteiro.Mensagens().size();
    Roteiro.Responde(mrYes);
    LpAcao->trigger();
    EXPECT_EQ(Texto(), "Liberar os 3 PVEs selecionados?");
    EXPECT_EQ(Roteiro.Mensagens().size(), LiMensagens + 1) << "no message about the skipped row";
    EXPECT_EQ(Status(), "1:2 2:2 3:2 4:5 5:1");
    // A move would have added a history row; the skipped PVE still has a single one.
    EXPECT_EQ(Banco("SELECT count(*) FROM gxr.rhu_solicitacaohist WHERE tipo = 'PVE' AND idsolicitacao = 3"), "1");
    Foca("IDPVE", 1);
    // Read from the list's own dataset, not the database: the old value 1 here would mean the list
    // was not refreshed.
    EXPECT_EQ(Modulo->QPesquisa->FieldByName("IDPVESTATUS").AsInteger(), 2) << "the list read again";
}

// The screens' stage table is the server's, row for row.
TEST_F(TPVETela, EtapasDaTelaSaoAsDoServidor)
{
    QStringList LaTela;
    // Each stage becomes a line of kind, status, right, next status and rejected status, the same
    // columns and order that concat_ws joins on the server.
    for (const auto LeTipo : {SRO_Etapas::TTipo::PVE, SRO_Etapas::TTipo::SAFE})
        for (const SRO_Etapas::TEtapa &E : SRO_Etapas::Etapas(LeTipo))
            LaTela << QStringLiteral("%1 %2 %3 %4 %5").arg(SRO_Etapas::Sigla(LeTipo)).arg(E.iStatus).arg(E.iMenu).arg(E.iProximo).arg(E.iReprovado);
    // Sorting as text matches the server's order by kind and status while statuses have one digit;
    // as text, 10 would come before 2.
    LaTela.sort();
    EXPECT_EQ(Banco("SELECT string_agg(concat_ws(' ', tipo, idstatus, codmenu, idproximo, idreprovado), '|' ORDER BY tipo, idstatus)"
                    " FROM gxr.rhu_solicitacaoetapa"),
              LaTela.join(QLatin1Char('|')));
}

// A refusal during a release stops there: the rows moved before it stay moved, the error shows.
TEST_F(TPVETela, RecusaInterrompeALiberacao)
{
    Abre({324});
    // Done after the list was read, so the screen still holds status 1 for PVE 1 and tries the
    // move; the refusal comes from the server.
    Banco("UPDATE gxr.rhu_pve SET idpvestatus = 3 WHERE idpve = 1");  // behind the list's back
    // PVE 2 is named first so that one release succeeds before the refusal. If PVE 1 were tried
    // first, the expected 2:2 could not come about.
    Seleciona({2, 1});
    Roteiro.Responde(mrYes);
    Lista->AcoesEtapa()[0]->trigger();
    EXPECT_TRUE(Texto().endsWith("PVE 1: não é possível passar do status 3 para o status 2.")) << Texto().toStdString();
    EXPECT_EQ(Status(), "1:3 2:2 3:2 4:5 5:1");
}

// Holding only 323 joão sees "Libera Gerente" alone, and "Analisar" is enabled only on a
// request waiting for the manager.
TEST_F(TPVETela, SoOGerenteVeSuaEtapa)
{
    // Right 323 belongs to the second stage, from status 2 to 3.
    Abre({323});
    EXPECT_EQ(Visiveis(), "Libera Gerente");
    EXPECT_FALSE(Lista->acInformarContratacao->isVisible());
    // The report button lists report 92 and hands it the focused request.
    EXPECT_GT(Lista->cxbbRelatorios->NumRelatorios(), 0);
    Foca("IDPVE", 2);
    // Calls the report button's value callback directly, with the parameter name the report asks
    // for; the answer must be the key of the row focused just before.
    EXPECT_EQ(Lista->cxbbRelatorios->OnGetValue(QStringLiteral("viIDPVE"), QVariant()).toInt(), 2);
    Lista->show();
    TPessoaTeste::Foto(*Lista, "solicitacoes-pve-lista");
    // PVE 1 waits in status 1 for another right, PVE 3 in status 2 for this one, and PVE 4 is
    // ended in status 5. The stage action at index 1 must agree with "Analisar" on all three.
    for (const auto &[LiId, LbAnalisa] : {std::pair<qint64, bool>{1, false}, {3, true}, {4, false}}) {
        Foca("IDPVE", LiId);
        QApplication::processEvents();
        EXPECT_EQ(Lista->acAnalisar->isEnabled(), LbAnalisa) << LiId;
        EXPECT_EQ(Lista->AcoesEtapa()[1]->isEnabled(), LbAnalisa) << LiId;
    }
}

// The analysis: the request's report previewed for its key, the data hidden; no answer and a
// rejection without a text are warned; the rejection of a PVE in status 1 gives 7, in status 2
// gives 8, a release moves it on.
TEST_F(TPVETela, AnaliseLiberaEReprova)
{
    // Both rights are needed: 324 to analyse PVEs 1 and 2 in status 1, 323 for PVE 3 in status 2.
    Abre({324, 323});
    Analisa<TFSRO_PVE_Cadastro>(1, [&](TFSRO_PVE_Cadastro &F) {
        EXPECT_TRUE(F.grAprovacao->isVisible());
        EXPECT_FALSE(F.grMotivo->isVisible());
        EXPECT_FALSE(F.grVaga->isVisible());
        EXPECT_TRUE(F.btnConfirmar->isVisible());
        // The maximized state is checked only after pending events have run.
        QApplication::processEvents();
        EXPECT_TRUE(F.isMaximized());
        // Stops this lambda if there is no preview, since the lines below dereference it.
        ASSERT_NE(F.Previa(), nullptr);
        QString LsTexto;
        // Joins the text of all pages, so the checks do not depend on where the report breaks.
        for (int p = 0; p < F.Previa()->Documento().Paginas(); ++p)
            LsTexto += F.Previa()->Documento().TextoPagina(p);
        EXPECT_TRUE(LsTexto.contains("PVE 1 - Aumento de quadro")) << LsTexto.toStdString();
        EXPECT_TRUE(LsTexto.contains("Centro de custo: 1 - PORTARIA")) << LsTexto.toStdString();
        // PVE 2 exists and is visible to joão, so its absence shows that the report was limited to
        // the key.
        EXPECT_FALSE(LsTexto.contains("PVE 2 -"));
        F.resize(1000, 900);
        TPessoaTeste::Foto(F, "solicitacoes-pve-analise");
        // First click: nothing chosen yet, so the form asks for a decision and stays open.
        F.btnConfirmar->click();
        EXPECT_EQ(Texto(), "É necessário indicar se libera ou não a PVE");
        // 0 rejects and 1 releases, as the cases further down show. Without a text the rejection
        // is stopped before the confirmation question, and no status changes.
        F.edLiberado->SetEditValue(0);
        F.btnConfirmar->click();
        EXPECT_EQ(Texto(), "É necessário justificar a reprovação de uma PVE");
        EXPECT_EQ(Status(), "1:1 2:1 3:2 4:5 5:1");
        F.edJustificativa->setPlainText("Posto será extinto");
        Roteiro.Responde(mrYes);
        F.btnConfirmar->click();
        EXPECT_EQ(Texto(), "Confirma reprovação do PVE 1?");
    });
    EXPECT_EQ(Status(), "1:7 2:1 3:2 4:5 5:1");
    // The history keeps the text typed in the form and user 3, joão, as the one who rejected.
    EXPECT_EQ(Banco("SELECT observacao || ' ' || codusuario FROM gxr.rhu_solicitacaohist WHERE tipo = 'PVE' AND idsolicitacao = 1 AND idstatus = 7"),
              "Posto será extinto 3");
    Foca("IDPVE", 1);
    QApplication::processEvents();
    EXPECT_FALSE(Lista->acAnalisar->isEnabled()) << "a rejected request is ended";
    // The cases run in order on the same database, so each expected status line includes what came
    // before: PVE 1 stays at 7, then PVE 3 goes from 2 to 8, then PVE 2 from 1 to 2.
    const struct {
        qint64 iId;
        int iResposta;
        const char *sPergunta, *sStatus;
    } LaCasos[] = {{3, 0, "Confirma reprovação do PVE 3?", "1:7 2:1 3:8 4:5 5:1"},
                   {2, 1, "Confirma liberação do PVE 2?", "1:7 2:2 3:8 4:5 5:1"}};
    for (const auto &C : LaCasos) {
        Analisa<TFSRO_PVE_Cadastro>(C.iId, [&](TFSRO_PVE_Cadastro &F) {
            F.edLiberado->SetEditValue(C.iResposta);
            // A release is given a text here as well; the confirmation question then depends on
            // edLiberado alone.
            F.edJustificativa->setPlainText("Conforme análise");
            Roteiro.Responde(mrYes);
            F.btnConfirmar->click();
            EXPECT_EQ(Texto(), C.sPergunta);
        });
        EXPECT_EQ(Status(), C.sStatus);
    }
}

// Without stored report 92 the analysis says so and opens without a preview.
TEST_F(TPVETela, AnaliseSemRelatorio)
{
    // Runs before Abre, so the list and the analysis start without the report. The menu entries
    // that point to the report are removed ahead of it.
    Banco("DELETE FROM gxr.glb_menu WHERE codrelatorio = 92; DELETE FROM gxr.glb_relatorio WHERE codrelatorio = 92");
    Abre({324});
    Analisa<TFSRO_PVE_Cadastro>(1, [&](TFSRO_PVE_Cadastro &F) {
        EXPECT_EQ(F.Previa(), nullptr);
        EXPECT_TRUE(F.grAprovacao->isVisible());
    });
    // The first message is examined, not the last as in Texto, because the failure to produce the
    // report must be the first thing joão is told.
    const auto LaMensagens = Roteiro.Mensagens();
    ASSERT_FALSE(LaMensagens.isEmpty());
    EXPECT_EQ(LaMensagens.first().sTituloJanela, "Geração de relatório");
    EXPECT_TRUE(LaMensagens.first().sTexto.contains("Não foi possível gerar o relatório solicitado.")) << LaMensagens.first().sTexto.toStdString();
    EXPECT_TRUE(LaMensagens.first().sTexto.contains("Relatório da PVE não foi localizado no banco de dados."));
}

// A replacement copies the active replaced employee's post; an inactive one leaves the post
// data empty and the required fields stop the save.
TEST_F(TPVETela, NovaPVEDeSubstituicao)
{
    // No stage right is granted: access to the module is enough to add a request.
    Abre({});
    NaForma<TFSRO_PVE_Cadastro>(
        [&](TFSRO_PVE_Cadastro &F) {
            // Reason 1 is the replacement. It shows the replaced employee's field, swaps the cost
            // centre's lookup for a plain text and locks the post's group, as the post is to come
            // from that employee.
            F.edMotivo->SetEditValue(1);
            EXPECT_TRUE(F.edFuncionarioSub->isVisible());
            EXPECT_TRUE(F.edFuncionarioSub->isEnabled());
            EXPECT_TRUE(F.edCCustoTexto->isVisible());
            EXPECT_FALSE(F.edCCusto->isVisible());
            EXPECT_FALSE(F.grVaga->isEnabled());
            // Employee 503 is not active, so nothing is copied and the post's fields stay null.
            F.edFuncionarioSub->SetEditValue(503);
            EXPECT_TRUE(Modulo->QPesquisa->FieldByName("IDFUNCAO").IsNull()) << "Jorge is on leave";
            const qsizetype LiMensagens = Roteiro.Mensagens().size();
            F.ActionGravar->trigger();
            // All missing fields are reported in one message, not in one message per field.
            ASSERT_EQ(Roteiro.Mensagens().size(), LiMensagens + 1);
            EXPECT_TRUE(Texto().contains("Centro de custo") && Texto().contains("Função") && Texto().contains("Escala"))
                << Texto().toStdString();
            // New requests get keys above 100, so a count of zero proves the stopped save wrote
            // nothing.
            EXPECT_EQ(Banco("SELECT count(*) FROM gxr.rhu_pve WHERE idpve > 100"), "0");

            // The same form is still open after the refused save; choosing an active employee now
            // fills what was missing.
            F.edFuncionarioSub->SetEditValue(1160);
            // The form edits the list's own dataset, so the copied values can be read there before
            // they are saved.
            TkvOracleDataSet &D = *Modulo->QPesquisa;
            EXPECT_EQ(D.FieldByName("IDCCUSTO").AsInteger(), 1);
            EXPECT_EQ(D.FieldByName("IDFUNCAO").AsInteger(), 902);
            EXPECT_EQ(D.FieldByName("IDESCALA").AsInteger(), 2);
            EXPECT_EQ(D.FieldByName("V_HORAINI").AsString(), "19:00");
            EXPECT_EQ(F.edCCustoTexto->text(), "PORTARIA");
            EXPECT_EQ(F.edSalario->value(), 2100.0);
            TPessoaTeste::Foto(F, "solicitacoes-pve-nova");
            F.ActionGravar->trigger();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // Reads the stored row back: status 1, included by user 3, then the replaced employee and the
    // post copied from that employee.
    EXPECT_EQ(Banco("SELECT idpvestatus || ' ' || codusuarioinc || ' ' || idfuncionariosub || ' ' || idccusto || ' ' || idfuncao"
                    " || ' ' || idescala || ' ' || to_char(horaini, 'HH24:MI') || ' ' || salario FROM gxr.rhu_pve WHERE idpve > 100"),
              "1 3 1160 1 902 2 19:00 2100.00");
}

// "Informar Contratação" on a finished vacancy records the hire once; then it is disabled.
TEST_F(TPVETela, InformarContratacao)
{
    // Right 320 allows the hire to be recorded and is separate from the stage rights.
    Abre({320});
    Foca("IDPVE", 3);
    QApplication::processEvents();
    EXPECT_FALSE(Lista->acInformarContratacao->isEnabled()) << "not finished";
    // PVE 4 is in status 5 with no hire recorded, the combination that enables the action.
    Foca("IDPVE", 4);
    QApplication::processEvents();
    ASSERT_TRUE(Lista->acInformarContratacao->isEnabled());
    NaForma<TFSRO_PVE_Cadastro>(
        [&](TFSRO_PVE_Cadastro &F) {
            EXPECT_EQ(F.windowTitle(), "Informação de contratação");
            EXPECT_TRUE(F.grContratado->isVisible());
            // The vacancy itself stays locked; only the hired employee is entered.
            EXPECT_FALSE(F.grVaga->isEnabled());
            F.edFuncionario->SetEditValue(1161);
            F.ActionGravar->trigger();
        },
        [&] { Lista->acInformarContratacao->trigger(); });
    EXPECT_EQ(Banco("SELECT idfuncionario FROM gxr.rhu_pve WHERE idpve = 4"), "1161");
    // Focused again after the save, so the action's state is judged on the row that now has an
    // employee.
    Foca("IDPVE", 4);
    QApplication::processEvents();
    EXPECT_FALSE(Lista->acInformarContratacao->isEnabled()) << "hired already";
}

// "Gerente" on SAFEs 2 and 3 moves only the first; rejecting SAFE 1 gives 9, SAFE 4 gives 6.
TEST_F(TSAFETela, EtapasEReprovacoes)
{
    // Three of the four SAFE stages are granted; the one at index 2 stays hidden.
    Abre({318, 317, 315});
    EXPECT_EQ(Visiveis(), "Controle de Postos|Gerente|Finalizar RH");
    // SAFE 2 is in status 2, the manager's, and moves to 3. SAFE 3 is already there and is left
    // alone, though the question counts both.
    Seleciona({2, 3});
    Roteiro.Responde(mrYes);
    Lista->AcoesEtapa()[1]->trigger();
    EXPECT_EQ(Texto(), "Liberar as 2 SAFEs selecionadas?");
    EXPECT_EQ(Status(), "1:1 2:3 3:3 4:4");
    Seleciona({4});
    // Answering no keeps SAFE 4 in status 4, which the rejection below needs as its starting
    // point.
    Roteiro.Responde(mrNo);
    // Index 3 although three captions are visible, because the hidden stage still takes its place
    // in AcoesEtapa.
    Lista->AcoesEtapa()[3]->trigger();
    EXPECT_EQ(Texto(), "Finalizar SAFE 4 ?");
    // The rejected status depends on the stage: from 1 it is 9, from 4 it is 6. The second line
    // keeps the 1:9 left by the first pass.
    for (const auto &[LiId, LsStatus] : {std::pair<qint64, const char *>{1, "1:9 2:3 3:3 4:4"}, {4, "1:9 2:3 3:3 4:6"}}) {
        Analisa<TFSRO_SAFE_Cadastro>(LiId, [&](TFSRO_SAFE_Cadastro &F) {
            EXPECT_FALSE(F.grDados->isVisible());
            ASSERT_NE(F.Previa(), nullptr);
            EXPECT_TRUE(F.Previa()->Documento().TextoPagina(0).contains(QStringLiteral("SAFE %1 -").arg(LiId)));
            if (LiId == 4)
                TPessoaTeste::Foto(F, "solicitacoes-safe-analise");
            F.edLiberado->SetEditValue(0);
            F.btnConfirmar->click();
            EXPECT_EQ(Texto(), "É necessário justificar a reprovação de uma SAFE");
            F.edJustificativa->setPlainText("Sem orçamento");
            Roteiro.Responde(mrYes);
            F.btnConfirmar->click();
            EXPECT_EQ(Texto(), QStringLiteral("Confirma reprovação da SAFE %1?").arg(LiId));
        });
        EXPECT_EQ(Status(), LsStatus);
    }
}

// A new SAFE: choosing an employee without a post fills company, cost centre, function and
// salary on both sides, no scale; the proposed scale is then required.
TEST_F(TSAFETela, NovaSAFESemPosto)
{
    // An employee of company 1 with a cost centre, a function and a salary but no scale. Inserted
    // before the list opens, so the form can offer him.
    Banco("INSERT INTO gxr.rhu_funcionario (codfuncionario, re, nome, codempresa, codccusto, codfuncao, salario)"
          " VALUES (1170, '1170', 'SEM POSTO', 1, 3, 903, 1500)");
    Abre({});
    NaForma<TFSRO_SAFE_Cadastro>(
        [&](TFSRO_SAFE_Cadastro &F) {
            QApplication::processEvents();
            EXPECT_TRUE(F.edPropCCusto->ListaAberta()) << "the proposed cost centres open at once";
            // The list that opened by itself is closed before the other fields are filled.
            F.edPropCCusto->FechaLista();
            F.edFuncionario->SetEditValue(1170);
            TkvOracleDataSet &D = *Modulo->QPesquisa;
            // The current and the proposed side use the same field names with a different prefix,
            // so one loop checks that both got the employee's data.
            for (const char *LsLado : {"ATUAL_", "PROPO_"}) {
                const QString LsP = QLatin1String(LsLado);
                EXPECT_EQ(D.FieldByName(LsP + "IDCCUSTO").AsInteger(), 3) << LsLado;
                EXPECT_EQ(D.FieldByName(LsP + "IDFUNCAO").AsInteger(), 903) << LsLado;
                EXPECT_EQ(D.FieldByName(LsP + "SALARIO").AsFloat(), 1500.0) << LsLado;
                EXPECT_TRUE(D.FieldByName(LsP + "IDESCALA").IsNull()) << LsLado;
            }
            EXPECT_EQ(D.FieldByName("ATUAL_EMPRESA").AsString(), D.FieldByName("PROPO_EMPRESA").AsString());
            // Two null names would also compare equal above, so this makes sure the company was
            // really filled in.
            EXPECT_FALSE(D.FieldByName("ATUAL_EMPRESA").IsNull());
            EXPECT_EQ(F.edAtualCCusto->text(), "LOJA 2");
            // Date and reason are filled in so that the missing scale is what stops the save.
            F.edVigencia->setDate(QDate(2027, 3, 1));
            F.edMotivo->SetEditValue(1);
            const qsizetype LiMensagens = Roteiro.Mensagens().size();
            F.ActionGravar->trigger();
            ASSERT_EQ(Roteiro.Mensagens().size(), LiMensagens + 1);
            EXPECT_TRUE(Texto().contains("Escala")) << Texto().toStdString();
            EXPECT_EQ(Banco("SELECT count(*) FROM gxr.rhu_safe WHERE idsafe > 100"), "0");
            F.edPropEscala->SetEditValue(3);
            // Differs from the copied 1500, so the stored row shows that the proposed salary is
            // kept apart from the current one.
            F.edPropSalario->setValue(1650);
            TPessoaTeste::Foto(F, "solicitacoes-safe-nova");
            // A good save shows no message, so the count must not change; if it does, the form's
            // consistency error is printed.
            const qsizetype LiAntes = Roteiro.Mensagens().size();
            F.ActionGravar->trigger();
            EXPECT_EQ(Roteiro.Mensagens().size(), LiAntes) << F.ErroConsistencia().toStdString();
        },
        [&] { Lista->ActionNovo->trigger(); });
    // The current scale is null, and joining null with || would make the whole text null; coalesce
    // turns it into the final "-".
    EXPECT_EQ(Banco("SELECT idsafestatus || ' ' || idusuario || ' ' || idempresa || ' ' || atual_idccusto || ' ' || propo_idescala"
                    " || ' ' || propo_salario || ' ' || coalesce(atual_idescala::text, '-') FROM gxr.rhu_safe WHERE idsafe > 100"),
              "1 3 1 3 3 1650.00 -");
}

}  // namespace
