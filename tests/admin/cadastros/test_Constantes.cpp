// "Constantes": the group counts and the joined list, the constants of the focused group edited
// in their dialog, and the lookup editor that lists only the active ones.
#include "CadastroTeste.h"

#include "GXR_constantes.h"
#include "KOVAEE_Constantes.h"
#include "KOVALOGConsulta.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One scenario in which the steps depend on each other: the constant made inactive in the dialog
// is the one whose log is opened, and the one the lookup editor must leave out at the end.
TEST(Constantes, ContagensListaEConstanteInativaForaDoEditor)
{
    // Without a test server the test ends here and counts as passed.
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmGXR_constantes");
    ASSERT_NE(T.pForm, nullptr);
    // Three of the five constants have an explanation, which gives the 2 expected in
    // FALTAEXPLICACAO. The codes follow the order of insertion, not the alphabet, so the two
    // orders can be told apart below.
    T.Psql(QStringLiteral(
        "INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (777, 'Tipo de uniforme');"
        "INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao, explicacao) VALUES"
        " (77701, 777, 'Camisa', 'Manga curta'), (77702, 777, 'Calça', NULL), (77703, 777, 'Jaleco', 'Branco'),"
        " (77704, 777, 'Botão reserva', ''), (77705, 777, 'Avental', 'Cozinha')"));
    // The rows were inserted by SQL outside the open list, so it has to be read again before group
    // 777 can be focused.
    T.pModulo->Atualizar(true);
    T.Foca(QStringLiteral("CODGRUPO"), QStringLiteral("777"));
    TkvOracleDataSet *LpGrupos = T.pModulo->QPesquisa;
    EXPECT_EQ(LpGrupos->FieldByName(QStringLiteral("CONSTANTES")).AsString(), QStringLiteral("5"));
    EXPECT_EQ(LpGrupos->FieldByName(QStringLiteral("FALTAEXPLICACAO")).AsString(), QStringLiteral("2"));
    // The names are joined in code order: Avental, first in the alphabet, comes last.
    EXPECT_EQ(LpGrupos->FieldByName(QStringLiteral("LISTACONSTANTES")).AsString(),
              QStringLiteral("Camisa;Calça;Jaleco;Botão reserva;Avental"));
    // The footer sums the counts of every group.
    EXPECT_EQ(T.pForm->Grade()->Rodape()->Texto(QStringLiteral("CONSTANTES")),
              T.Psql(QStringLiteral("SELECT count(*) FROM gxr.glb_constante")));

    // The focused group's constants below the groups; one made inactive in its dialog.
    auto *LpModulo = qobject_cast<TdmGXR_constantes *>(T.pModulo);
    auto *LpForm = qobject_cast<TFGXR_constantes *>(T.pForm);
    EXPECT_EQ(T.Coluna(QStringLiteral("DESCRICAO"), LpModulo->QConstante),
              QStringList({QStringLiteral("Camisa"), QStringLiteral("Calça"), QStringLiteral("Jaleco"),
                           QStringLiteral("Botão reserva"), QStringLiteral("Avental")}));
    // Record numbers start at 1, so 3 is Jaleco, code 77703.
    LpModulo->QConstante->SetRecNo(3);
    Foto(*T.pForm, "constantes_lista");
    // The driver runs from a timer while the triggered action keeps the dialog open. ComJanela
    // returns true only if the window showed, so this also proves that the checks inside were
    // reached.
    EXPECT_TRUE(ComJanela<TFGXR_constantes_CadastroConstante>([&] { LpForm->grConstantes->acAlterar->trigger(); },
                                                              [&](TFGXR_constantes_CadastroConstante &D) {
                                                                  EXPECT_EQ(D.edDescricao->text(), QStringLiteral("Jaleco"));
                                                                  D.edBoolAtivo->setCurrentIndex(D.edBoolAtivo->findText(QStringLiteral("Não")));
                                                                  D.acGravar->trigger();
                                                              }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    // The result is checked in the database and then in the dataset already open, which must show
    // the new value without a reload by the test.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT boolativo FROM gxr.glb_constante WHERE codconstante = 77703")), QStringLiteral("0"));
    EXPECT_EQ(T.Coluna(QStringLiteral("BOOLATIVO"), LpModulo->QConstante).count(QStringLiteral("0")), 1);
    // An inactive constant stays in this grid; only the lookup editor drops it.
    EXPECT_EQ(LpModulo->QConstante->RecordCount(), 5);

    // The change is in the constant's log, opened from its grid.
    LpModulo->QConstante->SetRecNo(3);
    QToolButton *LpLog = LpForm->grConstantes->Grade()->BotaoNavegador(TkvGridDBTableView::CiLog);
    // A click on a hidden or disabled button would open nothing, and ComJanela would report only
    // that no window showed. This check gives the cause first.
    ASSERT_TRUE(LpLog->isVisible() && LpLog->isEnabled());
    EXPECT_TRUE(ComJanela<TFKOVA_LogConsulta>([&] { QTest::mouseClick(LpLog, Qt::LeftButton); },
                                              [&](TFKOVA_LogConsulta &D) {
                                                  EXPECT_EQ(D.edID->text(), QStringLiteral("77703"));
                                                  EXPECT_EQ(D.edDescricao->text(), QStringLiteral("Jaleco"));
                                                  // Newest first: the change, then the insert made above.
                                                  ASSERT_EQ(D.QLog->RecordCount(), 2);
                                                  // The fields come from the current record, so
                                                  // finding the change there confirms that it precedes
                                                  // the insert.
                                                  EXPECT_EQ(D.QLog->FieldByName("V_TPACAO").AsString(), QStringLiteral("Alteração"));
                                                  EXPECT_EQ(D.QLog->FieldByName("DESCRACAO").AsString(), QStringLiteral("Ativo: 1 -> 0"));
                                              }));

    // The lookup editor lists the four active ones by description; typing keeps those that
    // hold the text anywhere.
    TKOVAEE_ConstantesDBEdit LEditor;
    // The group is set before the list is shown, so that the list holds only constants of 777.
    LEditor.SetCodGrupo(777);
    LEditor.resize(300, 24);
    LEditor.show();
    LEditor.MostraLista();
    EXPECT_EQ(LEditor.Modulo()->CodGrupo(), 777);
    // Five constants less the inactive Jaleco leave four, now in alphabetical order.
    EXPECT_EQ(LEditor.DescricoesVisiveis(), QStringList({QStringLiteral("Avental"), QStringLiteral("Botão reserva"),
                                                         QStringLiteral("Calça"), QStringLiteral("Camisa")}));
    // "al" ends Avental and stands inside Calça, while Botão reserva and Camisa do not contain it.
    QTest::keyClicks(LEditor.EditTexto(), QStringLiteral("al"));
    EXPECT_EQ(LEditor.DescricoesVisiveis(), QStringList({QStringLiteral("Avental"), QStringLiteral("Calça")}));
    EXPECT_EQ(LEditor.TextoRealcado(), QStringLiteral("al"));
    // The picture is an extra: a list that is not visible skips it without failing the test.
    if (LEditor.Lista()->isVisible())
        Foto(*LEditor.Lista()->window(), "constantes_editor");
}

}  // namespace
