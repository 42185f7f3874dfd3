// The edit forms driven as a user would: the example's own form and the form the dictionary
// builds for the work posts; include, change, view, delete, validation, a refusal of the
// package, "Continuar inserindo" and the close question. Screenshots for a look by eye.
#include "ModuloAberto.h"

#include "Digitacao.h"

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvImpressao.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvMontaCadastro.h"
#include "kvPainelProcura.h"
#include "kvRodapeGrade.h"
#include "kvRotuloItem.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FormEdicaoTeste.h"

namespace {

// Events are processed before the grab so that pending layout and repaints reach the widget first.
// The name becomes a PNG file in the folder that CAPTURAS_DIR gives, which must be a string
// literal because it is joined to "/" at compile time.
void Foto(QWidget &poForm, const char *psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QApplication::processEvents();
    poForm.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// Finds a child by type and object name together, so a control of another class under the same
// name counts as missing. It uses EXPECT and not ASSERT because an ASSERT cannot leave a function
// that returns a value; after the recorded failure the caller still receives null.
template <typename T>
T *Controle(QWidget &poForm, const char *psNome)
{
    T *LpControle = poForm.findChild<T *>(QLatin1String(psNome));
    EXPECT_NE(LpControle, nullptr) << psNome;
    return LpControle;
}

// Replaces the control's text by typing.
void Redigita(QWidget *poEdit, const QString &psTexto)
{
    // Focus comes before the selection and the typing, as it would for a user entering the field.
    poEdit->setFocus();
    // Selecting the old text makes the first typed character replace it. A spin box is not a
    // QLineEdit, so it needs the second cast; a control that is neither gets the text typed
    // without a selection.
    if (auto *LpEdit = qobject_cast<QLineEdit *>(poEdit))
        LpEdit->selectAll();
    if (auto *LpNumero = qobject_cast<QAbstractSpinBox *>(poEdit))
        LpNumero->selectAll();
    Digita(poEdit, psTexto);
}

// The button must be visible and enabled before the click, so a button that the form's mode hides
// or disables is reported by name. The ASSERT leaves only this helper: the calling test goes on
// after the failure.
void Clica(QWidget &poForm, const char *psBotao)
{
    auto *LpBotao = Controle<QPushButton>(poForm, psBotao);
    ASSERT_TRUE(LpBotao && LpBotao->isVisible() && LpBotao->isEnabled()) << psBotao;
    QTest::mouseClick(LpBotao, Qt::LeftButton);
}

// The caption of the item that holds the control.
TkvRotuloItem *Rotulo(QWidget *poControle)
{
    // Searches the whole window and not just the control's parent, since caption and control are
    // tied by the buddy link alone. The result is null when no caption has the control as buddy;
    // poControle itself must not be null.
    for (TkvRotuloItem *LpRotulo : poControle->window()->findChildren<TkvRotuloItem *>())
        if (LpRotulo->buddy() == poControle)
            return LpRotulo;
    return nullptr;
}

}  // namespace

// Takes one record through its whole life. The steps depend on each other: the key read after the
// insert, LsNovo, selects the row for the change, the view and the deletion, and the list ends
// with the 5 rows it began with.
TEST(FormCadastro, IncluiAlteraConsultaEExcluiPeloFormularioDoModulo)
{
    // Without a test server the plain return ends the test as passed, with nothing checked. The
    // same guard opens the other tests.
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    TkvOracleDataSet *LpLista = T.pModulo->QPesquisa;
    ASSERT_EQ(LpLista->RecordCount(), 5);

    // The first function opens the form and the second receives it as F and drives it. What was
    // saved is checked in the database after ComForm returns.
    ComForm([&] { T.pForm->ActionNovo->trigger(); },
            [&](T_FormCadastro &F) {
                EXPECT_EQ(F.windowTitle(), QStringLiteral("Incluindo Exemplo..."));
                EXPECT_TRUE(F.cxButtonGravar->isVisible());
                EXPECT_TRUE(F.cxButtonCancelar->isVisible());
                EXPECT_FALSE(F.cxButtonRetornar->isVisible());
                EXPECT_FALSE(F.cxButtonExcluir->isVisible());
                EXPECT_TRUE(F._ckContinuarInserindo->isVisible());
                auto *LpEmpresa = Controle<TkvComboBoxLookupEmpresa>(F, "edCodEmpresa");
                // The company is chosen by its key, and the box must show the matching
                // description: key 1 gives "KOVA". Only the key is stored, as the query after the
                // save shows.
                LpEmpresa->SetEditValue(1);
                EXPECT_EQ(LpEmpresa->EditTexto()->text(), QStringLiteral("KOVA"));
                Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("Vigilância noturna"));
                // Tab goes on to the next control; the read-only ones are passed over.
                QTest::keyClick(Controle<QWidget>(F, "edNome"), Qt::Key_Tab);
                EXPECT_EQ(F.focusWidget(), Controle<QWidget>(F, "edValor"));
                QTest::keyClick(Controle<QWidget>(F, "edValor"), Qt::Key_Tab);
                EXPECT_EQ(F.focusWidget(), Controle<QWidget>(F, "edBoolAtivo"));
                // The decimal mark is typed as a comma. The text "1234,5" must reach the database
                // as the number 1234.50, not as 12345.
                Redigita(Controle<QWidget>(F, "edValor"), QStringLiteral("1234,5"));
                Foto(F, "cadastro_exemplo_incluir");
                Clica(F, "cxButtonGravar");
            });
    // The streamed text is evaluated only when the check fails, so asking for the last message
    // does no harm while the list is empty.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // The key is not known beforehand, as the form leaves it to the save, so the new row is found
    // by its name.
    const QString LsNovo = T.Psql("SELECT codexemplo FROM gxr.demo_exemplo WHERE nome = 'Vigilância noturna'");
    ASSERT_FALSE(LsNovo.isEmpty());
    // New keys start at 1000 or above, which keeps them apart from the low keys, such as 1, 2 and
    // 4, that other tests use for existing rows.
    EXPECT_GE(LsNovo.toInt(), 1000);
    EXPECT_EQ(T.Psql("SELECT valor || '/' || codempresa FROM gxr.demo_exemplo WHERE codexemplo = " + LsNovo),
              QStringLiteral("1234.50/1"));
    // The list was read again: the new key is in the grid.
    ASSERT_EQ(LpLista->RecordCount(), 6);
    // FieldByName reads the dataset's current row, so the row has to be focused first. The change
    // below also acts on this row, which the check of edCodExemplo confirms.
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), LsNovo);
    EXPECT_EQ(LpLista->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Vigilância noturna"));

    ComForm([&] { T.pForm->ActionAlterar->trigger(); },
            [&](T_FormCadastro &F) {
                EXPECT_EQ(F.windowTitle(), QStringLiteral("Editando Exemplo..."));
                EXPECT_FALSE(F._ckContinuarInserindo->isVisible());
                EXPECT_EQ(Controle<QLineEdit>(F, "edCodExemplo")->text(), LsNovo);
                Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("Vigilância diurna"));
                Clica(F, "cxButtonGravar");
            });
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_exemplo WHERE codexemplo = " + LsNovo), QStringLiteral("Vigilância diurna"));
    // The row is focused again by key, so the check does not depend on where the save left the
    // list.
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), LsNovo);
    EXPECT_EQ(LpLista->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Vigilância diurna"));

    ComForm([&] { T.pForm->ActionConsultar->trigger(); },
            [&](T_FormCadastro &F) {
                EXPECT_EQ(F.windowTitle(), QStringLiteral("Consultando Exemplo..."));
                // Disabling the group disables every control inside it in one go, while their
                // texts stay readable for the checks and for the printed sheet.
                EXPECT_FALSE(F.GrupoCadastro()->isEnabled());
                EXPECT_TRUE(F.cxButtonRetornar->isVisible());
                EXPECT_FALSE(F.cxButtonGravar->isVisible());
                EXPECT_FALSE(F.cxButtonCancelar->isVisible());
                EXPECT_EQ(Controle<QLineEdit>(F, "edNome")->text(), QStringLiteral("Vigilância diurna"));
                EXPECT_EQ(Controle<TkvComboBoxLookupEmpresa>(F, "edCodEmpresa")->ValorInteiro(), 1);
                Foto(F, "cadastro_exemplo_consultar");
                // Imprimir: the sheet holds the texts the form shows.
                const TkvRelDocumento LFicha = F.DocumentoFicha(TkvEstiloImpressao::Retrato());
                // This has to stop the function on failure, since the text of page 0 is read next.
                ASSERT_EQ(LFicha.Paginas(), 1);
                const QString LsFicha = LFicha.TextoPagina(0);
                for (const char *LsEsperado : {"Exemplo", "Detalhe do cadastro", "Nome:", "Vigilância diurna", "Página 1 / 1"})
                    EXPECT_TRUE(LsFicha.contains(QString::fromUtf8(LsEsperado))) << LsEsperado << "\n" << LsFicha.toStdString();
                Clica(F, "cxButtonRetornar");
            });
    // Viewing must leave the list out of insert and edit state.
    EXPECT_EQ(LpLista->State(), dsBrowse);

    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), LsNovo);
    // The answer is registered before the form opens because the confirmation appears during the
    // click on cxButtonExcluir, when the test can no longer step in.
    T.Roteiro.Responde(mrYes);
    ComForm([&] { T.pForm->ActionApagar->trigger(); },
            [&](T_FormCadastro &F) {
                EXPECT_EQ(F.windowTitle(), QStringLiteral("Excluir Exemplo..."));
                EXPECT_TRUE(F.cxButtonExcluir->isVisible());
                EXPECT_FALSE(F.cxButtonGravar->isVisible());
                Clica(F, "cxButtonExcluir");
            });
    // Messages add up over the whole test. Insert, change and view produced none, so the only one
    // here is the confirmation of the deletion.
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Confirma exclusão de Exemplo atual?")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo WHERE codexemplo = " + LsNovo), QStringLiteral("0"));
    EXPECT_EQ(LpLista->RecordCount(), 5);
}

// A save with a required field empty must stop at the form: one message lists the problems, the
// insert stays open for correction, and cancelling leaves both table and list at 5 rows.
TEST(FormCadastro, CampoInvalidoImpedeGravarEMostraOResumo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    ComForm([&] { T.pForm->ActionNovo->trigger(); },
            [&](T_FormCadastro &F) {
                // Only the value is typed. Name stays empty and is required; company also stays
                // empty but is not required, so the message must mention the first and not the
                // second.
                Redigita(Controle<QWidget>(F, "edValor"), QStringLiteral("10"));
                Clica(F, "cxButtonGravar");
                EXPECT_TRUE(F.isVisible());
                ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
                const TkvMensagemRegistrada &LAviso = T.Roteiro.Ultima();
                EXPECT_EQ(LAviso.sTituloJanela, QStringLiteral("Validação de campos para gravação de Incluindo Exemplo..."));
                EXPECT_TRUE(LAviso.sTexto.contains(QStringLiteral("Antes de gravar, corrigir os campos abaixo:")));
                EXPECT_TRUE(LAviso.sTexto.contains(QStringLiteral("Nome: não pode ficar sem preenchimento.")))
                    << LAviso.sTexto.toStdString();
                EXPECT_FALSE(LAviso.sTexto.contains(QStringLiteral("Empresa")));
                // The refused save must not end the insert, or the user could not correct the
                // field and try again.
                EXPECT_EQ(F.Dados()->DataSetEdit()->State(), dsInsert);
                Clica(F, "cxButtonCancelar");
                EXPECT_EQ(F.ResultadoModal(), T_FormCadastro::mrCancelou);
            });
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo"), QStringLiteral("5"));
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 5);
}

// Here the form's own validation passes and the refusal comes from the database. Row 4 is the
// protected one, and its error text must reach the user while the form keeps what was typed.
TEST(FormCadastro, RecusaDoPacoteMostraOTextoEMantemOQueFoiDigitado)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 4);
    ComForm([&] { T.pForm->ActionAlterar->trigger(); },
            [&](T_FormCadastro &F) {
                Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("PROTEGIDO Recepção central"));
                Clica(F, "cxButtonGravar");
                EXPECT_TRUE(F.isVisible());
                ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
                EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(
                    QStringLiteral("Exemplo 4 é protegido e não pode ser alterado.")))
                    << T.Roteiro.Ultima().sTexto.toStdString();
                // The control keeps the new text and the dataset stays in edit, so the user can
                // correct and save again without retyping.
                EXPECT_EQ(Controle<QLineEdit>(F, "edNome")->text(), QStringLiteral("PROTEGIDO Recepção central"));
                EXPECT_EQ(F.Dados()->DataSetEdit()->State(), dsEdit);
                EXPECT_TRUE(F.cxButtonGravar->isEnabled());
                EXPECT_FALSE(F.Gravou());
            });
    // The stored name is still the old one, without "central". The lambda ended with the form
    // open, yet the list must be back in browse state by the time ComForm returns.
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_exemplo WHERE codexemplo = 4"), QStringLiteral("PROTEGIDO Recepção"));
    EXPECT_EQ(T.pModulo->QPesquisa->State(), dsBrowse);
}

// Two records are saved in one opening of the form. Fields whose caption was clicked keep their
// value for the second, the others start empty, and a third insert is cancelled, so the list grows
// from 5 to 7 rows.
TEST(FormCadastro, ContinuarInserindoLevaOsCamposMarcados)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    ComForm([&] { T.pForm->ActionNovo->trigger(); },
            [&](T_FormCadastro &F) {
                auto *LpNome = Controle<QLineEdit>(F, "edNome");
                auto *LpValor = Controle<QWidget>(F, "edValor");
                auto *LpAtivo = Controle<TkvSimNaoComboBoxDB>(F, "edBoolAtivo");
                // Ticking the box puts the marks on the captions: a field that can be carried over
                // starts as not kept, and the key gets no mark because it cannot be carried.
                F._ckContinuarInserindo->click();
                EXPECT_EQ(Rotulo(LpNome)->Marca(), TkvRotuloItem::rmNaoMantido);
                EXPECT_EQ(Rotulo(Controle<QWidget>(F, "edCodExemplo"))->Marca(), TkvRotuloItem::rmNenhuma);
                // Name and value kept; the active flag not.
                QTest::mouseClick(Rotulo(LpNome), Qt::LeftButton);
                QTest::mouseClick(Rotulo(LpValor), Qt::LeftButton);
                EXPECT_EQ(Rotulo(LpNome)->Marca(), TkvRotuloItem::rmMantido);
                // The semicolon in the name must survive the carry-over; the whole text is
                // compared again after the save.
                Redigita(LpNome, QStringLiteral("Copa; turno B"));
                Redigita(LpValor, QStringLiteral("321,75"));
                // Index 1 is stored as 0 and index 0 as 1. The first record therefore ends with
                // flag 0 and the second, set to index 0 further down, with flag 1, which gives
                // "321.75:0,321.75:1" in key order.
                LpAtivo->setCurrentIndex(1);
                Foto(F, "cadastro_exemplo_continuar");
                Clica(F, "cxButtonGravar");
                // A successful save leaves the form open on a new insert. The checks that follow
                // look at the control and at the dataset field, because a value shown but not set
                // in the field would be lost on the next save.
                ASSERT_TRUE(F.isVisible());
                TkvOracleDataSet *LpDados = F.Dados()->DataSetEdit();
                EXPECT_EQ(LpDados->State(), dsInsert);
                EXPECT_EQ(LpNome->text(), QStringLiteral("Copa; turno B"));
                EXPECT_EQ(LpDados->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Copa; turno B"));
                EXPECT_DOUBLE_EQ(LpDados->FieldByName(QStringLiteral("VALOR")).AsFloat(), 321.75);
                EXPECT_TRUE(LpDados->FieldByName(QStringLiteral("BOOLATIVO")).IsNull());
                EXPECT_TRUE(LpAtivo->Valor().isNull());
                // The key must be empty in the new insert so that the second record gets a key of
                // its own.
                EXPECT_TRUE(LpDados->FieldByName(QStringLiteral("CODEXEMPLO")).IsNull());
                LpAtivo->setCurrentIndex(0);
                // Saves the second record and with it opens a third insert, which the cancel then
                // drops without leaving a row.
                Clica(F, "cxButtonGravar");
                Clica(F, "cxButtonCancelar");
            });
    EXPECT_EQ(T.Psql("SELECT string_agg(valor || ':' || boolativo, ',' ORDER BY codexemplo) FROM gxr.demo_exemplo "
                     "WHERE nome = 'Copa; turno B'"),
              QStringLiteral("321.75:0,321.75:1"));
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 7);
}

// Closing a changed form asks whether to save. Cancel keeps the form open, Yes saves and closes,
// No closes without saving; each answer is registered just before the close that brings up the
// question.
TEST(FormCadastro, FecharComAlteracoesPergunta)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 1);
    ComForm([&] { T.pForm->ActionAlterar->trigger(); },
            [&](T_FormCadastro &F) {
                Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("Limpeza geral"));
                T.Roteiro.Responde(mrCancel);
                F.close();
                ASSERT_TRUE(F.isVisible());
                EXPECT_EQ(T.Roteiro.Ultima().sTituloJanela, QStringLiteral("Editando Exemplo..."));
                EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Deseja gravar os dados antes de sair?")));
                EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(
                    QStringLiteral("Os dados da tela atual foram alterados e ainda não foram gravados.")));
                // Cancel must leave the typed text in place, because the next close saves exactly
                // this text.
                EXPECT_EQ(Controle<QLineEdit>(F, "edNome")->text(), QStringLiteral("Limpeza geral"));
                T.Roteiro.Responde(mrYes);
                F.close();
            });
    // Two closes were tried in this form, and each asked once.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 2);
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_exemplo WHERE codexemplo = 1"), QStringLiteral("Limpeza geral"));

    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 2);
    ComForm([&] { T.pForm->ActionAlterar->trigger(); },
            [&](T_FormCadastro &F) {
                Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("Não gravar"));
                T.Roteiro.Responde(mrNo);
                F.close();
                // Answering No gives the same result as the cancel button, and row 2 keeps its
                // stored name.
                EXPECT_EQ(F.ResultadoModal(), T_FormCadastro::mrCancelou);
            });
    EXPECT_EQ(T.Psql("SELECT nome FROM gxr.demo_exemplo WHERE codexemplo = 2"), QStringLiteral("Portaria 24 horas"));
    EXPECT_EQ(T.pModulo->QPesquisa->State(), dsBrowse);

    // Sim saves and closes, even with "Continuar inserindo" ticked.
    ComForm([&] { T.pForm->ActionNovo->trigger(); },
            [&](T_FormCadastro &F) {
                F._ckContinuarInserindo->click();
                Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("Gravado ao fechar"));
                T.Roteiro.Responde(mrYes);
                F.close();
                EXPECT_FALSE(F.isVisible());
                EXPECT_EQ(F.ResultadoModal(), T_FormCadastro::mrGravou);
            });
    // Two questions from the first form and one from each of the two later forms.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 4);
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo WHERE nome = 'Gravado ao fechar'"), QStringLiteral("1"));
    EXPECT_EQ(T.pModulo->QPesquisa->State(), dsBrowse);
    // Five rows plus the one saved while closing. A seventh would mean that the ticked box had
    // started another insert and left it behind.
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 6);
}

// A filter hides rows that do not match, and a row just being inserted matches nothing yet. The
// test makes sure that the grid still keeps it as the current row, so that the typed values go
// into it and no empty row is saved.
TEST(FormCadastro, IncluirComAGradeFiltradaNaoGravaALinhaVazia)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    TkvGridDBTableView *LpGrade = T.pForm->Grade();
    TkvModeloGrade *LpModelo = LpGrade->Modelo();
    // Filters are set by column number, so the field name is first turned into the grid's column.
    const auto LFiltro = [&](const char *psCampo, TkvFiltroColuna pFiltro) {
        LpModelo->SetFiltroColuna(LpGrade->Coluna(QLatin1String(psCampo)), pFiltro);
    };
    // Each leaves the empty new row out.
    const struct {
        // sCaso names the case in the failure trace and fFiltra applies its filter: a searched
        // text, a bound on VALOR, or the empty value of NOME unticked.
        const char *sCaso;
        std::function<void()> fFiltra;
    } LaCasos[] = {
        {"texto procurado",
         [&] {
             TkvPainelProcura *LpPainel = LpGrade->PainelProcura();
             LpPainel->Abre();
             LpPainel->Campo()->setText(QStringLiteral("porta"));
             // The text is set in one step, and the Return key then confirms the search as a user
             // would.
             QTest::keyClick(LpPainel->Campo(), Qt::Key_Return);
         }},
        {"faixa de valores", [&] { LFiltro("VALOR", TkvFiltroColuna{{}, 1000.0, {}}); }},
        {"(Vazios) desmarcado", [&] { LFiltro("NOME", TkvFiltroColuna{{QString()}, {}, {}}); }},
    };
    int LiIncluidos = 0;
    for (const auto &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.sCaso);
        LCaso.fFiltra();
        // Makes sure that the filter took hold, or the case would prove nothing. The searched text
        // is kept apart from the column filters, so either one is enough.
        ASSERT_TRUE(LpModelo->TemFiltros() || !LpModelo->TextoProcura().isEmpty());
        ASSERT_GT(LpModelo->LinhasDeDados(), 0);
        // The row being inserted stays the grid's current row, the first time and after
        // "Continuar inserindo" appends the next one.
        const auto LNaLinhaNova = [&](TkvOracleDataSet *poDados) {
            // With a filter on, grid rows and dataset rows have different numbers, so LinhaDataSet
            // converts the grid's row first. RecNo counts from 1 and the result from 0: record 6
            // corresponds to row 5.
            EXPECT_EQ(poDados->State(), dsInsert);
            EXPECT_EQ(LpModelo->LinhaDataSet(LpGrade->currentIndex()), poDados->RecNo() - 1);
        };
        ComForm([&] { T.pForm->ActionNovo->trigger(); },
                [&](T_FormCadastro &F) {
                    LNaLinhaNova(F.Dados()->DataSetEdit());
                    F._ckContinuarInserindo->click();
                    Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("Incluído com filtro"));
                    Clica(F, "cxButtonGravar");
                    // The save has already opened the next insert because the box is ticked. That
                    // second row stays empty and is abandoned when the lambda ends.
                    LNaLinhaNova(F.Dados()->DataSetEdit());
                });
        ++LiIncluidos;
        EXPECT_TRUE(T.Roteiro.Mensagens().isEmpty()) << T.Roteiro.Ultima().sTexto.toStdString();
        // The rows of earlier cases stay, so the total goes 6, 7, 8. One more than that would mean
        // that the abandoned empty row had been written.
        EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo"), QString::number(5 + LiIncluidos));
        // Clears the filters so that the next case runs with its own filter alone.
        LpGrade->LimpaFiltros();
    }
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo WHERE nome = 'Incluído com filtro'"), QStringLiteral("3"));
}

// The trigger is a deferred constraint, so the INSERT itself succeeds and the error is raised only
// at commit, which undoes the row. By then the list may already hold the new record, so it has to
// be read again.
TEST(FormCadastro, CommitRecusadoDepoisDeGravarRelALista)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    // The row is written; the commit refuses it.
    T.Psql("CREATE FUNCTION gxr.recusa_no_commit() RETURNS trigger LANGUAGE plpgsql AS "
           "$$ BEGIN RAISE EXCEPTION 'Recusado no commit.'; END $$; "
           "CREATE CONSTRAINT TRIGGER recusa_no_commit AFTER INSERT ON gxr.demo_exemplo DEFERRABLE INITIALLY DEFERRED "
           "FOR EACH ROW WHEN (NEW.nome = 'Falha no commit') EXECUTE FUNCTION gxr.recusa_no_commit()");
    ComForm([&] { T.pForm->ActionNovo->trigger(); },
            [&](T_FormCadastro &F) {
                // The name must equal the one in the trigger's WHEN condition, or the commit would
                // go through.
                Redigita(Controle<QWidget>(F, "edNome"), QStringLiteral("Falha no commit"));
                Clica(F, "cxButtonGravar");
                EXPECT_TRUE(F.isVisible());
                EXPECT_FALSE(F.Gravou());
            });
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Recusado no commit."))) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_exemplo"), QStringLiteral("5"));
    // The list no longer shows the row the rollback undid.
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 5);
}

// Text that cannot be turned into the field's type has to be reported and not dropped in silence:
// "12x" is no whole number, and "15/3/2024" lacks the two-digit month that "15/03/2024" has.
TEST(FormCadastro, TextoQueOCampoNaoAceitaImpedeGravar)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmDemoPosto");
    ASSERT_NE(T.pForm, nullptr);
    FocaLinha(T.pForm, QStringLiteral("CODPOSTO"), 1);
    const struct {
        const char *sControle;
        QString sInvalido;
        QString sMensagem;
        QString sValido;
    } LaCasos[] = {{"edQUANTIDADE", QStringLiteral("12x"), QStringLiteral("Vagas: valor inválido."), QStringLiteral("12")},
                   {"edDATAINICIO", QStringLiteral("15/3/2024"), QStringLiteral("Início: valor inválido."),
                    QStringLiteral("15/03/2024")}};
    ComForm([&] { T.pForm->ActionAlterar->trigger(); },
            [&](T_FormCadastro &F) {
                // Both wrong texts are typed before the one save, because a single message has to
                // list both fields.
                for (const auto &LCaso : LaCasos)
                    Redigita(Controle<QWidget>(F, LCaso.sControle), LCaso.sInvalido);
                Clica(F, "cxButtonGravar");
                ASSERT_TRUE(F.isVisible());
                ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
                for (const auto &LCaso : LaCasos)
                    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(LCaso.sMensagem)) << T.Roteiro.Ultima().sTexto.toStdString();
                // Corrected, the texts are saved.
                for (const auto &LCaso : LaCasos)
                    Redigita(Controle<QWidget>(F, LCaso.sControle), LCaso.sValido);
                Clica(F, "cxButtonGravar");
                EXPECT_FALSE(F.isVisible());
            });
    // The count is still 1, so the corrected save raised no further message. The query then shows
    // that 15/03/2024 was read as day, month, year.
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_EQ(T.Psql("SELECT quantidade || ' ' || to_char(datainicio, 'YYYY-MM-DD') FROM gxr.demo_posto WHERE codposto = 1"),
              QStringLiteral("12 2024-03-15"));
}

// Covers the form built from dictionary rows, and first the grid columns that come from the same
// source. The record is refused once by the package and saved after a correction, and the list
// must then show the description read through the view.
TEST(FormCadastro, FormularioDoDicionarioIncluiPeloPacote)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmDemoPosto");
    ASSERT_NE(T.pForm, nullptr);
    TkvGridDBTableView *LpGrade = T.pForm->Grade();
    ASSERT_EQ(T.pModulo->QPesquisa->RecordCount(), 3);
    // Grid columns from the dictionary: width 0 gives no column, hidden rows stay hidden.
    EXPECT_TRUE(LpGrade->isColumnHidden(LpGrade->Coluna(QStringLiteral("ROWID"))));
    EXPECT_TRUE(LpGrade->isColumnHidden(LpGrade->Coluna(QStringLiteral("CODEXEMPLO"))));
    EXPECT_FALSE(LpGrade->isColumnHidden(LpGrade->Coluna(QStringLiteral("V_EXEMPLO"))));
    // The cell holds the raw flag of the second data row, and the column's delegate turns it into
    // "Sim". Calling displayText on the delegate checks the shown text without painting.
    const QModelIndex LNoturno = LpGrade->Modelo()->IndiceDaLinha(1, LpGrade->Coluna(QStringLiteral("BOOLNOTURNO")));
    EXPECT_EQ(static_cast<QStyledItemDelegate *>(LpGrade->itemDelegateForIndex(LNoturno))
                  ->displayText(LNoturno.data(), QLocale()),
              QStringLiteral("Sim"));
    // A group footer under the column is no yes/no: the grid's own delegate paints it.
    QAbstractItemDelegate *LpSimNao = LpGrade->itemDelegateForIndex(LNoturno);
    LpGrade->Rodape()->DefineResumos({{QStringLiteral("BOOLNOTURNO"), TkvTipoResumo::Contagem, {}}});
    LpGrade->AgrupaPor(QStringLiteral("NOME"));
    // The first group holds a single post, so its child row 0 is the data row and its child row 1
    // the footer. The footer must use the grid's delegate, and the data row the yes/no one kept
    // above.
    const QModelIndex LRodape = LpGrade->Modelo()->index(1, LNoturno.column(), LpGrade->Modelo()->index(0, 0));
    ASSERT_TRUE(LpGrade->Modelo()->LinhaDeRodape(LRodape));
    EXPECT_EQ(LpGrade->itemDelegateForIndex(LRodape), LpGrade->itemDelegate());
    EXPECT_EQ(LpGrade->itemDelegateForIndex(LpGrade->Modelo()->index(0, LNoturno.column(), LpGrade->Modelo()->index(0, 0))),
              LpSimNao);
    // Removes grouping and summaries so that the insert below starts from a plain grid.
    LpGrade->AgrupaPor(QString());
    LpGrade->Rodape()->DefineResumos({});

    ComForm([&] { T.pForm->ActionNovo->trigger(); },
            [&](T_FormCadastro &F) {
                EXPECT_EQ(F.windowTitle(), QStringLiteral("Incluindo Posto de Trabalho..."));
                EXPECT_GE(F.width(), 800);
                auto *LpServico = Controle<TkvComboBoxLookup>(F, "edCODEXEMPLO");
                ASSERT_NE(LpServico, nullptr);
                // The query is built from the editor's arguments: the view, the key column and the
                // description column, sorted by description.
                EXPECT_EQ(LpServico->SQLText(), QStringLiteral("SELECT codexemplo AS Codigo, nome AS Descricao FROM "
                                                               "vw_demo_exemplo ORDER BY Descricao"));
                // The control exists but is hidden. isVisibleTo tells whether it would show along
                // with the form.
                EXPECT_FALSE(Controle<QWidget>(F, "edV_EXEMPLO")->isVisibleTo(&F));
                // Searched directly, because Controle would record a failure for a control that is
                // meant to be missing.
                EXPECT_EQ(F.findChild<QWidget *>(QStringLiteral("edROWID")), nullptr);
                auto *LpGrupo = Controle<QWidget>(F, "grupoQUANTIDADE");
                EXPECT_EQ(LpGrupo->parentWidget(), F.GrupoCadastro());
                for (const char *LsItem : {"itemQUANTIDADE", "itemDATAINICIO", "itemBOOLNOTURNO"})
                    EXPECT_EQ(Controle<QWidget>(F, LsItem)->parentWidget(), LpGrupo) << LsItem;
                EXPECT_TRUE(Controle<QLineEdit>(F, "edCODPOSTO")->isReadOnly());
                Foto(F, "cadastro_dicionario_posto");

                LpServico->SetEditValue(2);
                Redigita(Controle<QWidget>(F, "edNOME"), QStringLiteral("guarita leste"));
                EXPECT_EQ(Controle<QLineEdit>(F, "edNOME")->text(), QStringLiteral("GUARITA LESTE"));
                // Zero is a valid number for the form, so the save reaches the package, which
                // refuses it. Afterwards only this field is retyped; the other values must have
                // survived the refusal to be saved.
                Redigita(Controle<QWidget>(F, "edQUANTIDADE"), QStringLiteral("0"));
                Redigita(Controle<QWidget>(F, "edDATAINICIO"), QStringLiteral("01/06/2025"));
                Controle<TkvSimNaoComboBoxDB>(F, "edBOOLNOTURNO")->setCurrentIndex(0);
                Clica(F, "cxButtonGravar");
                ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
                EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("O posto precisa de pelo menos uma vaga.")))
                    << T.Roteiro.Ultima().sTexto.toStdString();
                ASSERT_TRUE(F.isVisible());
                Redigita(Controle<QWidget>(F, "edQUANTIDADE"), QStringLiteral("3"));
                Clica(F, "cxButtonGravar");
            });
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 1) << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(T.Psql("SELECT codexemplo || '/' || quantidade || '/' || boolnoturno || '/' || "
                     "to_char(datainicio, 'YYYY-MM-DD') FROM gxr.demo_posto WHERE nome = 'GUARITA LESTE'"),
              QStringLiteral("2/3/1/2025-06-01"));
    ASSERT_EQ(T.pModulo->QPesquisa->RecordCount(), 4);
    FocaLinha(T.pForm, QStringLiteral("NOME"), QStringLiteral("GUARITA LESTE"));
    // The service was saved as key 2, and the list read after the save brings the name that
    // belongs to it.
    EXPECT_EQ(T.pModulo->QPesquisa->FieldByName(QStringLiteral("V_EXEMPLO")).AsString(), QStringLiteral("Portaria 24 horas"));
    EXPECT_GE(T.pModulo->QPesquisa->FieldByName(QStringLiteral("CODPOSTO")).AsInteger(), 1000);
}

// The last argument of the editor holds more than a column name, so the form cannot be built. The
// user gets one message naming the column, no form opens, and the started insert leaves nothing in
// list or table.
TEST(FormCadastro, EditorMalFormadoNomeiaAColunaENaoAbreOFormulario)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    // The dictionary row is changed before the module is created, so the module works with the
    // changed editor from the start. The condition limits the change to this column of this one
    // dictionary.
    T.Psql("UPDATE gxr.glb_dicionariocampo SET editor = E'Tipo: cmb(vw_demo_exemplo, codexemplo, nome; drop table x)' "
           "WHERE nomecoluna = 'CODEXEMPLO' AND coddicionario = (SELECT coddicionario FROM gxr.glb_dicionario "
           "WHERE nometabela = 'VW_DEMO_POSTO')");
    auto *LpModulo = T_DMBase::Executar<TdmDemoPosto>(true, QString(), QString());
    ASSERT_NE(LpModulo, nullptr);
    LpModulo->Filtrar();
    // Called without ComForm, since no form is expected to open and the call has to return by
    // itself.
    LpModulo->Inserir();
    ASSERT_EQ(T.Roteiro.Mensagens().size(), 1);
    EXPECT_TRUE(T.Roteiro.Ultima().sTexto.contains(QStringLiteral("Editor da coluna CODEXEMPLO")))
        << T.Roteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(FormAberto(), nullptr);
    EXPECT_EQ(LpModulo->QPesquisa->State(), dsBrowse);
    EXPECT_EQ(LpModulo->QPesquisa->RecordCount(), 3);
    EXPECT_EQ(T.Psql("SELECT count(*) FROM gxr.demo_posto"), QStringLiteral("3"));
}

// Runs the form builder directly on rows made here, without a module or a save, to check which
// control, group and rule each editor text produces.
TEST(FormCadastro, LinhasDoDicionarioViramControlesGruposERegras)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloTeste T;
    TkvOracleDataSet LDados;
    LDados.SetSession(T.P.dm->SessaoORCL);
    // The query adds the company and user columns as constants so that the emp and usr rows have
    // fields to bind to.
    LDados.SetSQL(QStringLiteral("SELECT p.*, 1 AS CodEmpresa, 7 AS CodUsuario FROM vw_demo_posto p"));
    LDados.Open();
    auto *LpForm = new T_FormCadastro;
    // Owns the form and deletes it at the end of the test, also when an ASSERT returns early. The
    // plain pointer is just for shorter calls.
    const std::unique_ptr<T_FormCadastro> LGuarda(LpForm);
    // Builds one dictionary row. The caption is the column name in lower case, which is why the
    // tab texts and section titles below read "nome" or "codexemplo".
    const auto C = [](const char *psColuna, int piLargura, const char *psEditor) {
        return TkvCampoDicionario{QLatin1String(psColuna), QString(QLatin1String(psColuna)).toLower(), piLargura, true,
                                  QString::fromUtf8(psEditor)};
    };
    // CODPOSTO goes straight into the main group. CODEXEMPLO, CODEMPRESA and CODUSUARIO each start
    // a tabbed group; NOME then joins the first and BOOLNOTURNO the third, which gives 2, 1 and 2
    // pages. OBSERVACAO and QUANTIDADE add none.
    TkvMontaCadastro(*LpForm, &LDados, T.P.dm->SessaoORCL)
        .Monta({C("CODPOSTO", 100, "Tipo: int\nSomenteLeitura: sim"),
                C("CODEXEMPLO", 300, "Tipo: cmb(vw_demo_exemplo,codexemplo,nome,v_exemplo)\nNovoGrupo: abas"),
                C("NOME", 200, "Obrigatório: sim"),
                C("CODEMPRESA", 200, "Tipo: emp\nNovoGrupo: abas"),
                C("CODUSUARIO", 200, "Tipo: usr\nNovoGrupo: abas"),
                C("BOOLNOTURNO", 80, "Tipo: bool"),
                C("OBSERVACAO", 0, "Tipo: obs"),
                C("QUANTIDADE", 120, "Tipo: xyz")});
    QGroupBox *LpGrupo = LpForm->GrupoCadastro();
    // Searching by class as well as by name shows that each kind of editor made the right control.
    EXPECT_TRUE(LpGrupo->findChild<TkvTextEditDB *>(QStringLiteral("edCODPOSTO"))->isReadOnly());
    EXPECT_NE(LpGrupo->findChild<TkvComboBoxLookup *>(QStringLiteral("edCODEXEMPLO")), nullptr);
    EXPECT_NE(LpGrupo->findChild<TkvComboBoxLookupEmpresa *>(QStringLiteral("edCODEMPRESA")), nullptr);
    EXPECT_NE(LpGrupo->findChild<TkvComboBoxLookupUsuario *>(QStringLiteral("edCODUSUARIO")), nullptr);
    EXPECT_NE(LpGrupo->findChild<TkvSimNaoComboBoxDB *>(QStringLiteral("edBOOLNOTURNO")), nullptr);
    // Width 0 and an unknown kind make no control.
    EXPECT_EQ(LpGrupo->findChild<QWidget *>(QStringLiteral("edOBSERVACAO")), nullptr);
    EXPECT_EQ(LpGrupo->findChild<QWidget *>(QStringLiteral("edQUANTIDADE")), nullptr);
    // Three tabbed groups, each directly in the group; the rows between go into the latest.
    const QList<QTabWidget *> LaAbas = LpGrupo->findChildren<QTabWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(LaAbas.size(), 3);
    EXPECT_EQ(LaAbas.at(0)->count(), 2);
    EXPECT_EQ(LaAbas.at(0)->tabText(1), QStringLiteral("nome"));
    EXPECT_EQ(LaAbas.at(2)->count(), 2);
    // Only the current page of each shows.
    for (QTabWidget *LpAbas : LaAbas)
        for (int LiAba = 0; LiAba < LpAbas->count(); ++LiAba)
            EXPECT_EQ(LpAbas->widget(LiAba)->isVisibleTo(LpAbas), LiAba == LpAbas->currentIndex())
                << LpAbas->objectName().toStdString() << " " << LiAba;
    // The sheet prints every tab page, the hidden ones too, each as a section of its own.
    QStringList LaSecoes;
    // Each section is reduced to "title=number of fields", so one comparison covers titles, order
    // and counts.
    for (const TkvSecaoFicha &LSecao : kvImpressao::SecoesFicha(LpGrupo, LpGrupo->title()))
        LaSecoes << LSecao.sTitulo + QLatin1Char('=') + QString::number(LSecao.aCampos.size());
    EXPECT_EQ(LaSecoes, QStringList({"Detalhe do cadastro=1", "codexemplo=1", "nome=1", "codempresa=1", "codusuario=1", "boolnoturno=1"}));
    // The widest control is 300: the form is 800 wide.
    EXPECT_EQ(LpForm->minimumWidth(), 800);
    // Only the row marked "Obrigatório: sim" refuses an empty value; a row without that mark
    // accepts it.
    EXPECT_FALSE(LpGrupo->findChild<TkvTextEditDB *>(QStringLiteral("edNOME"))->Validador().PodeVazio());
    EXPECT_TRUE(LpGrupo->findChild<TkvComboBoxLookup *>(QStringLiteral("edCODEXEMPLO"))->Validador().PodeVazio());

    // Each of these texts has to be refused while the form is being built, with an error that
    // names the column.
    for (const char *LsEditor : {"Tipo: cmb(vw_nao_existe,codexemplo,nome)", "Tipo: cmb(vw_demo_exemplo,codexemplo,nao_existe)",
                                 "Tipo: cmb(vw_demo_exemplo,codexemplo,nome from vw_demo_posto --)",
                                 "Tipo: cst(glb_nada,3,v_x)"}) {
        // A new form for each text, so the final check speaks of that text alone.
        T_FormCadastro LOutro;
        try {
            TkvMontaCadastro(LOutro, &LDados, T.P.dm->SessaoORCL).Monta({C("CODEXEMPLO", 100, LsEditor)});
            // Reached only when the builder accepted the text. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "aceitou: " << LsEditor;
        } catch (const EkvEditorDicionario &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).startsWith(QStringLiteral("Editor da coluna CODEXEMPLO"))) << E.what();
        }
        // Checked after the try block: a refused editor must not leave a partly built form behind.
        EXPECT_TRUE(LOutro.GrupoCadastroVazio()) << LsEditor;
    }
}

// With editing blocked on the module, the edit call still opens the form, but only for reading:
// the controls are disabled, Retornar is the one button left, and the dataset never enters edit
// state.
TEST(FormCadastro, EdicaoSomenteLeituraMostraSoRetornar)
{
    if (!TServidorTeste::Disponivel())
        return;
    TModuloAberto T("TdmExemplo");
    ASSERT_NE(T.pForm, nullptr);
    // Set before the form opens, since the form takes its read-only mode from the module on
    // opening.
    T.pModulo->SetBloqueiaEdicao(true);
    FocaLinha(T.pForm, QStringLiteral("CODEXEMPLO"), 2);
    ComForm([&] { T.pModulo->Editar(); },
            [&](T_FormCadastro &F) {
                EXPECT_TRUE(F.SomenteLeitura());
                EXPECT_FALSE(F.GrupoCadastro()->isEnabled());
                EXPECT_TRUE(F.cxButtonRetornar->isVisible());
                for (QPushButton *LpBotao : {F.cxButtonGravar, F.cxButtonCancelar, F.cxButtonExcluir})
                    EXPECT_FALSE(LpBotao->isVisible()) << LpBotao->objectName().toStdString();
                EXPECT_EQ(F.Dados()->DataSetEdit()->State(), dsBrowse);
                Clica(F, "cxButtonRetornar");
                // Retornar has a result of its own, distinct from saving and cancelling.
                EXPECT_EQ(F.ResultadoModal(), T_FormCadastro::mrRetornou);
            });
    EXPECT_TRUE(T.Roteiro.Mensagens().isEmpty());
    EXPECT_EQ(T.pModulo->QPesquisa->State(), dsBrowse);
}
