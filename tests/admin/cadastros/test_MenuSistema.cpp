// "Menu do Sistema": one view bound at a time, a new row under the current one with its
// defaults, the kind rules of the edit form, and a parent that would close a cycle refused.
#include "CadastroTeste.h"

#include "GXRMenuManutencao.h"
#include "KOVAGlobal.h"
#include "Pkgglb.h"
#include "TkvListaImagens.h"
#include "kvArvoreDados.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvGradeDetalhe.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The search starts at the first top-level row, descends through the children, compares the
// displayed text exactly and stops at the first hit. With no hit, value(0) on the empty list gives
// an invalid index instead of failing, so isValid() tells whether the title is in the tree.
QModelIndex NaArvore(QTreeView *poArvore, const QString &psTitulo)
{
    const QModelIndexList LaAchados = poArvore->model()->match(poArvore->model()->index(0, 0), Qt::DisplayRole, psTitulo, 1,
                                                               Qt::MatchExactly | Qt::MatchRecursive);
    return LaAchados.value(0);
}

// The steps build on one another: the tab checks leave the tree bound, selecting "Sistema" in the
// tree makes 730 the current row, and the dialog takes that row as the parent of the new one.
// Without a database server the test returns early and counts as passed.
TEST(MenuSistema, AbasUmaVistaDeCadaVezNovaLinhaSobAAtualERegrasDoTipo)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmGXRMenu");
    auto *LpForm = qobject_cast<TFGXRMenu *>(T.pForm);
    ASSERT_NE(LpForm, nullptr);
    TkvOracleDataSet *LpDados = T.pModulo->QPesquisa;
    // "Estrutura" first, bound alone; "Listagem" binds the grid alone; and back.
    EXPECT_EQ(LpForm->tabMenu->tabText(0), QStringLiteral("Estrutura"));
    EXPECT_EQ(LpForm->tabMenu->tabText(1), QStringLiteral("Listagem"));
    EXPECT_EQ(LpForm->FpArvore->DataSet(), LpDados);
    EXPECT_EQ(LpForm->Grade()->DataSet(), nullptr);
    // Each switch is checked on both sides, because a view that kept the dataset after losing its
    // tab would go unnoticed if just the newly shown one were tested.
    LpForm->tabMenu->setCurrentIndex(1);
    EXPECT_EQ(LpForm->FpArvore->DataSet(), nullptr);
    EXPECT_EQ(LpForm->Grade()->DataSet(), LpDados);
    LpForm->tabMenu->setCurrentIndex(0);
    EXPECT_EQ(LpForm->FpArvore->DataSet(), LpDados);
    EXPECT_EQ(LpForm->Grade()->DataSet(), nullptr);

    // The tree: "Usuários" under "Cadastros" under "Administração".
    const QModelIndex LUsuarios = NaArvore(LpForm->tlMenu, QStringLiteral("Usuários"));
    ASSERT_TRUE(LUsuarios.isValid());
    EXPECT_EQ(LUsuarios.parent().data().toString(), QStringLiteral("Cadastros"));
    EXPECT_EQ(LUsuarios.parent().parent().data().toString(), QStringLiteral("Administração"));
    // Selecting a node must also move the dataset to its record. The 730 read here is the value
    // expected as the default parent in the dialog.
    LpForm->tlMenu->setCurrentIndex(NaArvore(LpForm->tlMenu, QStringLiteral("Sistema")));
    EXPECT_EQ(LpDados->FieldByName(QStringLiteral("CODMENU")).AsString(), QStringLiteral("730"));
    Foto(*LpForm, "menu_arvore");

    // Counted before the dialog opens, to check that its image combo offers one entry for each
    // small icon.
    const int LiIcones = dmKOVAGlobal->iconesPequenos()->Quantidade();
    // The first lambda clicks the button that opens the dialog; the second fills in the dialog and
    // saves it.
    EXPECT_TRUE(ComJanela<TFGXRMenu_Cadastro>(
        [&] { LpForm->findChild<QToolButton *>(QStringLiteral("btArvore16"))->click(); },
        [&](TFGXRMenu_Cadastro &F) {
            // Defaults of a new row, under the row that was current.
            EXPECT_EQ(F.edCodMenuPai->EditValue().toInt(), 730);
            EXPECT_EQ(F.edTipo->EditValue().toInt(), 55);
            EXPECT_EQ(F.edConsAtivo->currentText(), QStringLiteral("Sim"));
            for (TkvSimNaoComboBoxDB *LpFlag : {F.edBoolAcessoRestrito, F.edBoolSemprePequeno, F.edBoolIniciaGrupo, F.edBoolPodeRepetir})
                EXPECT_EQ(LpFlag->currentText(), QStringLiteral("Não")) << LpFlag->objectName().toStdString();
            EXPECT_EQ(F.edIDImagemInterna->count(), LiIcones);
            // The kind rules: 56 shows "Relatório:", 58 hides both, 74 requires "Comando:".
            const struct {
                // Each case gives a kind and which of the two fields it shows. The list ends with
                // 55 on purpose: the form goes back to a kind that shows "Comando:", which is
                // filled in below and expected in the stored row.
                int iTipo;
                bool bComando, bRelatorio;
            } CCasos[] = {{56, false, true}, {58, false, false}, {74, true, false}, {55, true, false}};
            for (const auto &C : CCasos) {
                F.edTipo->SetEditValue(C.iTipo);
                // Called directly after the value is set, so the check does not depend on a change
                // signal from the combo.
                F.AplicaTipo();
                EXPECT_EQ(kvItemVisivel(F.edComando), C.bComando) << C.iTipo;
                EXPECT_EQ(kvItemVisivel(F.edCodRelatorio), C.bRelatorio) << C.iTipo;
                EXPECT_EQ(F.edCodRelatorio->isEnabled(), C.bRelatorio) << C.iTipo;
                // The command may be left empty exactly where it is hidden; otherwise a kind such
                // as 58 could not be saved, with an empty field the user cannot see.
                EXPECT_EQ(F.edComando->Validador().PodeVazio(), !C.bComando) << C.iTipo;
            }
            F.edDescrMenu->setText(QStringLiteral("Feriados do ano"));
            F.edOrdem->setText(QStringLiteral("9"));
            F.edComando->setPlainText(QStringLiteral("TdmExemplo"));
            F.edIDImagemInterna->setCurrentIndex(3);
            F.resize(640, 620);
            Foto(F, "menu_cadastro");
            F.ActionGravar->trigger();
        }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // The parts are parent, kind, active flag, image and command. Parent 730, kind 55 and active 1
    // ("Sim") come from the defaults, 3 from the chosen combo index and TdmExemplo from the text
    // typed.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT codmenupai || '/' || constipo || '/' || consativo || '/' || idimageminterna || '/' || comando"
                                    " FROM gxr.glb_menu WHERE descrmenu = 'Feriados do ano'")),
              QStringLiteral("730/55/1/3/TdmExemplo"));
    // The tree is searched again without a refresh by the test, so saving must itself bring the
    // new row into view.
    EXPECT_TRUE(NaArvore(LpForm->tlMenu, QStringLiteral("Feriados do ano")).isValid());

    // A parent inside the row's own subtree is refused by the server.
    TPkgglb LGlb(T.P.dm->SessaoORCL);
    QVariant LvMenu = 1;
    try {
        // Menu 1, "Administração", is asked to move under 730, which lies below it. Accepting this
        // would make each an ancestor of the other, and neither could be reached from the top of
        // the tree.
        LGlb.Menucad("U", LvMenu, 730, 1, 58, 1, "Administração", {}, {}, 0, 0, 0, 41, 0);
        // Reached when no exception came. It records a failure without leaving the test, so the
        // rollback below still runs.
        ADD_FAILURE() << "cycle accepted";
    } catch (const EkvErroBanco &E) {
        EXPECT_TRUE(E.Texto().contains(QStringLiteral("não pode ficar dentro de um de seus próprios itens"))) << E.Texto().toStdString();
    }
    T.P.dm->SessaoORCL->Rollback();
}

}  // namespace
