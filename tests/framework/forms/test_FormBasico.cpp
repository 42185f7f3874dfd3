// The import and record-sheet bases: what they inherit from the basic form, and who shows them.
#include "FORMBaseFicha.h"
#include "FORMBaseImporta.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Two edits in a group, the first one disabled: the form of a small import or sheet screen.
struct TTelaBasica {
    explicit TTelaBasica(T_FormBasico *poForm)
        : pForm(poForm)
    {
        pGrupo = new QWidget;
        auto *LpGrupo = new QVBoxLayout(pGrupo);
        pDesligado = new QLineEdit;
        pDesligado->setEnabled(false);
        pPrimeiro = new QLineEdit;
        pSegundo = new QLineEdit;
        LpGrupo->addWidget(pDesligado);
        LpGrupo->addWidget(pPrimeiro);
        LpGrupo->addWidget(pSegundo);
        // A sheet has its own layout: its content goes in its group.
        if (auto *LpFicha = qobject_cast<T_FormFicha *>(poForm))
            LpFicha->LayoutCadastro()->addWidget(pGrupo);
        else
            (new QVBoxLayout(pForm.get()))->addWidget(pGrupo);
    }
    std::unique_ptr<T_FormBasico> pForm;
    QWidget *pGrupo;
    QLineEdit *pDesligado;
    QLineEdit *pPrimeiro;
    QLineEdit *pSegundo;
};

// Enter moves on, and the first usable control of a group is found, in both bases.
void ConfereComportamentoBasico(TTelaBasica &pTela)
{
    pTela.pForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pTela.pForm.get()));
    pTela.pForm->activateWindow();
    ASSERT_TRUE(pTela.pForm->FocaPrimeiroControle(pTela.pGrupo));
    QTRY_COMPARE(QApplication::focusWidget(), pTela.pPrimeiro);
    QTest::keyClick(pTela.pPrimeiro, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), pTela.pSegundo);
    EXPECT_TRUE(pTela.pForm->PodeFechar());
    EXPECT_EQ(pTela.pForm->font().family(), QStringLiteral("Verdana"));
}

}  // namespace

TEST(FormImporta, ApresentaDadosMostraAFormaPelaClasseRaiz)
{
    auto LpForm = std::make_unique<T_FormImporta>();
    T__FormPrimario *LpRaiz = LpForm.get();
    ASSERT_FALSE(LpRaiz->isVisible());
    // The caller knows the screen only as a form of the tree.
    LpRaiz->ApresentaDados();
    EXPECT_TRUE(LpRaiz->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(LpForm.get()));
    LpForm->activateWindow();
    LpForm->edCaminho->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), LpForm->edCaminho);
    QTest::keyClick(LpForm->edCaminho, Qt::Key_Return);    // Enter moves on
    QTRY_VERIFY(QApplication::focusWidget() != LpForm->edCaminho);
    EXPECT_TRUE(LpForm->PodeFechar());
    EXPECT_EQ(LpForm->font().family(), QStringLiteral("Verdana"));
}

TEST(FormFicha, ApresentaDadosNaoMostraAFichaSozinha)
{
    TTelaBasica LTela(new T_FormFicha);
    T__FormPrimario *LpRaiz = LTela.pForm.get();
    LpRaiz->ApresentaDados();
    QApplication::processEvents();
    EXPECT_FALSE(LpRaiz->isVisible());
    ConfereComportamentoBasico(LTela);
}

// Every show asks by the form's own class name; a removal by someone else leaves the check
// in place, and a failing check does not keep the form from showing.
TEST(FormPrimario, VerificaMensagensAoMostrar)
{
    QStringList LaClasses;
    int LiDono = 0, LiOutro = 0;
    T__FormPrimario::DefineVerificaMensagem(&LiDono, [&LaClasses](const QString &psNomeClasse) {
        LaClasses << psNomeClasse;
        if (LaClasses.size() == 2)
            throw std::runtime_error("sem conexão");
    });
    T_FormImporta LTela;
    LTela.show();
    LTela.hide();
    LTela.show();
    EXPECT_TRUE(LTela.isVisible());
    T__FormPrimario::RemoveVerificaMensagem(&LiOutro);
    T_FormFicha LFicha;
    LFicha.show();
    EXPECT_EQ(LaClasses, QStringList({"T_FormImporta", "T_FormImporta", "T_FormFicha"}));
    T__FormPrimario::RemoveVerificaMensagem(&LiDono);
    LFicha.hide();
    LFicha.show();
    EXPECT_EQ(LaClasses.size(), 3);
}
