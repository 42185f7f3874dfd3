// Filter edits and the check-box combo as a search form's user fills them.
#include "KOVACheckComboBox.h"
#include "KOVAFiltros.h"
#include "kvEditControls.h"
#include "Digitacao.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFrame>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Drives the filter controls with key presses, mouse clicks and setters, and compares the SQL
// condition that FiltroMontado returns. The text of a filter edit is its single source: the
// panel's fields write into it, and the condition is built from it. The check-box combo builds its
// condition from the ticked items instead. An empty condition means no restriction.
TEST(FiltroEdit, DigitadoNoControleOuNoPainel)
{
    TkvFiltroInteiroEdit LInteiro;
    LInteiro.SetFiltroBase("c.codigo");
    LInteiro.show();
    EXPECT_EQ(LInteiro.FiltroMontado(), "");
    Digita(&LInteiro, "1:100;150,3448");
    // The semicolon separates alternatives joined by OR, the colon makes a range and the comma a
    // list: 1:100 becomes BETWEEN and 150,3448 becomes in.
    EXPECT_EQ(LInteiro.FiltroMontado(), "((c.codigo BETWEEN 1 AND 100) OR (c.codigo in (150,3448)))");

    LInteiro.clear();
    LInteiro.findChild<QAction *>("acAbrirPainel")->trigger();
    ASSERT_TRUE(LInteiro.Painel()->isVisible());
    auto *LpAjuda = LInteiro.Painel()->findChild<QTextEdit *>("edAjuda");
    EXPECT_TRUE(LpAjuda->toPlainText().startsWith("Opções para filtro numérico:"));
    Digita(LInteiro.Painel()->findChild<QLineEdit *>("edIntervalo"), "7' or 1=1 --");
    EXPECT_EQ(LInteiro.text(), "7' or 1=1 --");
    // Text that is no number becomes one quoted literal with its apostrophe doubled, so the typed
    // condition stays data.
    EXPECT_EQ(LInteiro.FiltroMontado(), "((c.codigo='7'' or 1=1 --'))");
    QTest::mouseClick(LInteiro.Painel()->findChild<QWidget *>("FbConfirma"), Qt::LeftButton);
    EXPECT_FALSE(LInteiro.Painel()->isVisible());

    TkvFiltroTextoEdit LTexto;
    LTexto.SetFiltroBase("c.nome");
    Digita(&LTexto, "carro%");
    // The percent sign selects LIKE, and the typed text is turned to upper case.
    EXPECT_EQ(LTexto.FiltroMontado(), "((c.nome LIKE 'CARRO%'))");
}

TEST(FiltroEdit, PeriodoPelasDuasDatas)
{
    TkvFiltroDataEdit LData;
    LData.SetFiltroBase("c.dtcadastro");
    LData.show();
    EXPECT_EQ(LData.PeriodoFim(), QDate(2999, 12, 31));
    LData.MostraPainel();
    auto *LpFim = LData.Painel()->findChild<TkvDateEdit *>("edPeriodoFim");
    LpFim->SetData(QDate(2024, 2, 29));
    EXPECT_EQ(LData.text(), ":29/02/2024");
    // With no start date the range becomes a plain upper limit. Adding 0.9999 of a day reaches
    // 23:59:51, so times on the last day are included.
    EXPECT_EQ(LData.FiltroMontado(), "((c.dtcadastro<=To_Date('29/02/2024', 'dd/mm/yyyy')+0.9999))");
    LData.DefineFiltroInicial(QDate(2024, 2, 1), QDate(2024, 2, 29));
    EXPECT_EQ(LData.FiltroMontado(), "((c.dtcadastro BETWEEN To_Date('01/02/2024', 'dd/mm/yyyy') AND "
                                     "To_Date('29/02/2024', 'dd/mm/yyyy')+0.9999))");
    EXPECT_EQ(LData.PeriodoIni(), QDate(2024, 2, 1));
    LData.DefineFiltroInicial(QDate(), QDate());
    EXPECT_EQ(LData.text(), ":");
    EXPECT_EQ(LData.FiltroMontado(), "");
}

TEST(CheckBoxCombo, MarcarItensNaLista)
{
    TkvCheckBoxCombo LCombo;
    LCombo.SetCampoFiltro("c.conssituacao");
    LCombo.AdicionaItem(31, "Ativo");
    LCombo.AdicionaItem(32, "Inativo");
    LCombo.AdicionaItem(33, "Férias");
    LCombo.show();
    EXPECT_EQ(LCombo.TextoExibido(), "[TODOS]");
    EXPECT_EQ(LCombo.FiltroMontado(), "");

    LCombo.showPopup();
    QAbstractItemView *LpLista = LCombo.view();
    QTRY_VERIFY(LpLista->isVisible());
    // The list's items have no widgets of their own, so the click is aimed at the middle of the
    // row's rectangle in the viewport.
    QTest::mouseClick(LpLista->viewport(), Qt::LeftButton, {}, LpLista->visualRect(LCombo.model()->index(1, 0)).center());
    EXPECT_TRUE(LpLista->isVisible()) << "ticking keeps the list open";
    EXPECT_EQ(LCombo.FiltroMontado(), "c.conssituacao = 32");
    QTest::mouseClick(LpLista->viewport(), Qt::LeftButton, {}, LpLista->visualRect(LCombo.model()->index(0, 0)).center());
    // Codes follow the order of the list, not of the clicks: 32 was ticked first.
    EXPECT_EQ(LCombo.FiltroMontado(), "c.conssituacao in ( 31, 32 )");
    EXPECT_EQ(LCombo.ItensMarcados(), "31, 32");
    EXPECT_EQ(LCombo.ContaMarcados(), 2);
    EXPECT_EQ(LCombo.NomesSelecionados(), "Ativo; Inativo");
    EXPECT_EQ(LCombo.TextoExibido(), "Ativo; Inativo");
    LCombo.hidePopup();
    LCombo.SetCampoFiltro("");
    // Without a field name the bare list of codes is returned.
    EXPECT_EQ(LCombo.FiltroMontado(), "31, 32");
}

}  // namespace
