// Access control: the grants of a user and of his groups, read once, and the access
// components that enable, hide or drop the tab of what they guard.
#include "PrincipalTeste.h"

#include "ImprimeQt.h"
#include "KOVAControleAcesso.h"
#include "KOVAControleAcessoTela.h"
#include "KOVAMensagem.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A form with an action, a button and two tabs, each guarded by its own access component.
struct TFormTeste {
    // Tab order matters to the tests: they address the pages by index, so "Geral" must stay 0 and
    // "Salários" 1. Each widget ends up owned by FForm, directly or through the tab control and
    // the layout, so the raw pointers need no delete.
    TFormTeste()
    {
        FForm.setObjectName(QStringLiteral("FTeste"));
        acIncluir = new QAction(QStringLiteral("Incluir"), &FForm);
        acIncluir->setObjectName(QStringLiteral("acIncluir"));
        btExcluir = new QPushButton(QStringLiteral("Excluir"), &FForm);
        btExcluir->setObjectName(QStringLiteral("btExcluir"));
        pcAbas = new QTabWidget(&FForm);
        tsGeral = new QWidget;
        tsSalarios = new QWidget;
        pcAbas->addTab(tsGeral, QStringLiteral("Geral"));
        pcAbas->addTab(tsSalarios, QStringLiteral("Salários"));
        auto *LLayout = new QVBoxLayout(&FForm);
        LLayout->addWidget(btExcluir);
        LLayout->addWidget(pcAbas);
        // Showing the form also shows its children, so a button found hidden later was hidden on
        // purpose and not merely never shown.
        FForm.show();
    }
    // Menu code, operations and levels are set before the target, so by the time the component has
    // something to act on its rule is complete. The component gets the form as its parent and the
    // tests never delete it; the returned pointer is for changing the rule or the hook afterwards.
    TkvControleAcessoTela *Guarda(QObject *poAlvo, int piMenu, TkvControleAcessoOperacoes poOperacoes,
                                  TkvControleAcessoNiveis poNiveis = {})
    {
        auto *LTela = new TkvControleAcessoTela(&FForm);
        LTela->AccessControl().SetIDMenu(piMenu);
        LTela->AccessControl().SetOperations(poOperacoes);
        LTela->AccessControl().SetNiveis(poNiveis);
        LTela->SetComponent(poAlvo);
        return LTela;
    }
    QWidget FForm;
    QAction *acIncluir;
    QPushButton *btExcluir;
    QTabWidget *pcAbas;
    QWidget *tsGeral;
    QWidget *tsSalarios;
};

// maria (2) holds menu 2 herself and menus 1 and 4 through her group; joão (3) holds menu 3.
void PreparaGrants(const TPrincipalTeste &pAmbiente)
{
    // A group is itself a row of glb_usuario, here 90, and glb_relusuariogrupo links maria to it;
    // glb_menuusuario then holds grants for users and groups alike. Maria ends with 1, 2 and 4,
    // while 3 stays refused to her, which is why the tests guard with 3 whatever has to be denied.
    pAmbiente.Psql(QStringLiteral(
        "INSERT INTO gxr.glb_usuario (codusuario, login, nome, consgrupo) VALUES (90, 'grupo.90', 'OPERAÇÕES', 83);"
        "INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (90, 2);"
        "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (4, 90), (1, 90), (2, 2), (3, 3);"));
}

// The first activation reads the grants and later ones reuse them, so the rows must be in the
// database before SetActive(true).
TEST(ControleAcesso, GrantsDoUsuarioEDeSeusGruposLidosUmaVez)
{
    // Without a test server the test returns here and counts as passed, not as skipped.
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente(QStringLiteral("maria"));
    PreparaGrants(LAmbiente);
    TkvControleAcesso &LControle = *LAmbiente.dm->kvControleAcesso;
    EXPECT_EQ(TkvControleAcesso::Instancia(), &LControle);
    LControle.SetActive(true);
    // One sorted list without regard to origin: 2 is her own, 1 and 4 come from group 90.
    EXPECT_EQ(LControle.CodigosLiberados(), (QStringList{"1", "2", "4"}));
    EXPECT_TRUE(LControle.IsGranted(4)) << "granted to her group";
    EXPECT_FALSE(LControle.IsGranted(3)) << "joão's grant is not hers";

    // Rights take effect at the next start.
    LAmbiente.Psql(QStringLiteral("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (3, 2)"));
    // By now the row for menu 3 exists, so a second read would make IsGranted(3) true; switching
    // off and on must not trigger one.
    LControle.SetActive(false);
    LControle.SetActive(true);
    EXPECT_FALSE(LControle.IsGranted(3));
}

// The same refused menu 3 has three different effects, depending on the operations asked for and
// on the kind of target. LForm is declared after LAmbiente and so is destroyed first, which takes
// the access components away while the data module still exists.
TEST(ControleAcesso, ComponentesHabilitamEscondemOuTiramAAba)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente(QStringLiteral("maria"));
    PreparaGrants(LAmbiente);
    TFormTeste LForm;
    TkvControleAcessoTela *LAcao = LForm.Guarda(LForm.acIncluir, 3, {hoEnabled});
    TkvControleAcessoTela *LBotao = LForm.Guarda(LForm.btExcluir, 3, {hoVisible});
    LForm.Guarda(LForm.tsSalarios, 3, {hoVisible});
    LForm.Guarda(LForm.tsGeral, 4, {hoEnabled, hoVisible});
    // The components were created while the control was still inactive; activating it applies the
    // grants to those already there.
    LAmbiente.dm->kvControleAcesso->SetActive(true);
    EXPECT_FALSE(LForm.acIncluir->isEnabled());
    EXPECT_TRUE(LForm.acIncluir->isVisible()) << "disabled but visible";
    EXPECT_TRUE(LForm.btExcluir->isEnabled());
    // isHidden looks at the button's own state; isVisible would also be false if only a parent
    // were hidden.
    EXPECT_TRUE(LForm.btExcluir->isHidden());
    // A page that is not the current one is hidden by the tab control anyway, so the test looks at
    // the tab itself and not at the page.
    EXPECT_FALSE(LForm.pcAbas->isTabVisible(1));
    EXPECT_TRUE(LForm.pcAbas->isTabVisible(0)) << "granted through the group";
    EXPECT_TRUE(LForm.tsGeral->isEnabled());

    // Changing the code of one component re-evaluates it at once.
    LAcao->AccessControl().SetIDMenu(2);
    // Menu 2 is granted to maria directly. No call to MudaStatus is needed after SetIDMenu.
    EXPECT_TRUE(LForm.acIncluir->isEnabled());
    EXPECT_TRUE(LAcao->Status());

    // The form may overrule the decision either way.
    LBotao->SetOnOperation([](TkvControleAcessoTela *, QObject *, bool &pbLiberado, const TkvControleAcessoOperacoes &) {
        // Menu 3 is refused, so the flag arrives false and leaves true. Setting the hook is
        // followed by MudaStatus, which evaluates the component again and consults it; the button
        // then reappears.
        pbLiberado = !pbLiberado;
    });
    LBotao->MudaStatus();
    EXPECT_FALSE(LForm.btExcluir->isHidden());
    // The opposite direction: menu 2 is granted and the hook refuses it. The hook receives the
    // guarded object and the operations of its component, so one handler could serve several
    // targets.
    LAcao->SetOnOperation([](TkvControleAcessoTela *, QObject *poComponente, bool &pbLiberado,
                             const TkvControleAcessoOperacoes &poOperacoes) {
        EXPECT_EQ(poComponente->objectName(), "acIncluir");
        EXPECT_TRUE(poOperacoes.Contem(hoEnabled));
        pbLiberado = false;
    });
    LAcao->MudaStatus();
    EXPECT_FALSE(LForm.acIncluir->isEnabled());
}

// Both components guard menu 3, which maria does not hold, so only the administrator level can
// open them.
TEST(ControleAcesso, NiveisDeAdministrador)
{
    if (!TServidorTeste::Disponivel())
        return;
    TPrincipalTeste LAmbiente(QStringLiteral("maria"));
    PreparaGrants(LAmbiente);
    LAmbiente.dm->kvControleAcesso->SetActive(true);
    TFormTeste LForm;
    TkvControleAcessoTela *LKova = LForm.Guarda(LForm.acIncluir, 3, {hoEnabled}, {hoKOVA});
    TkvControleAcessoTela *LTI = LForm.Guarda(LForm.btExcluir, 3, {hoEnabled}, {hoTI});

    // The two levels are independent: AdminKOVA opens hoKOVA alone and AdminSistema opens hoTI
    // alone. The row {true, false, true, false} therefore expects the action enabled and the
    // button disabled.
    struct TCaso {
        bool bAdminKOVA, bAdminSistema, bKova, bTI;
    };
    for (const TCaso &LCaso : {TCaso{false, false, false, false}, TCaso{true, false, true, false},
                               TCaso{false, true, false, true}, TCaso{true, true, true, true}}) {
        LAmbiente.Aplicacao.FDados.AdminKOVA = LCaso.bAdminKOVA;
        LAmbiente.Aplicacao.FDados.AdminSistema = LCaso.bAdminSistema;
        // FDados is a plain field and its change notifies nobody; the static call makes the
        // existing components evaluate again.
        TkvControleAcessoTela::MudaStatusTodos();
        EXPECT_EQ(LKova->Status(), LCaso.bKova) << LCaso.bAdminKOVA << LCaso.bAdminSistema;
        EXPECT_EQ(LForm.acIncluir->isEnabled(), LCaso.bKova);
        EXPECT_EQ(LTI->Status(), LCaso.bTI) << LCaso.bAdminKOVA << LCaso.bAdminSistema;
        EXPECT_EQ(LForm.btExcluir->isEnabled(), LCaso.bTI);
    }
}

// A failed read of the grants must leave the user with no menu rights, yet not shut out an
// administrator whose level comes from the logon data.
TEST(ControleAcesso, FalhaAoLerGrantsENomesInvalidos)
{
    if (!TServidorTeste::Disponivel())
        return;
    // False leaves the session without a logon, so the read started by SetActive has no connection
    // and fails.
    TPrincipalTeste LAmbiente(QStringLiteral("maria"), false);
    // Has to exist before SetActive, whose error message it captures.
    TkvRoteiroMensagens LRoteiro;
    LAmbiente.Aplicacao.FDados.AdminSistema = true;
    LAmbiente.dm->kvControleAcesso->SetActive(true);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTituloJanela, "TkvControleAcessoOptions");
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith("Método ReadGrantedAccess"));

    TFormTeste LForm;
    TkvControleAcessoTela *LTela = LForm.Guarda(LForm.acIncluir, 1, {hoEnabled});
    EXPECT_FALSE(LTela->Status()) << "no code is granted";
    // Menu 1 is still not granted; the level is enough because AdminSistema was set above.
    LTela->AccessControl().SetNiveis({hoTI});
    EXPECT_TRUE(LTela->Status()) << "the administrator level still works";

    // A component may guard neither itself nor another access component. The one created on the
    // next line has the form as parent, so it is freed with the form although the call throws.
    EXPECT_THROW(LTela->SetComponent(LTela), std::runtime_error);
    EXPECT_THROW(LTela->SetComponent(new TkvControleAcessoTela(&LForm.FForm)), std::runtime_error);
    // The data module already holds the one access control of the program, and a second is refused
    // while that exists.
    EXPECT_THROW(TkvControleAcesso LSegundo(LAmbiente.dm.get()), std::runtime_error);

    // The target may die before its component: Component() then returns null, and MudaStatus must
    // cope with having nothing to change.
    delete LForm.acIncluir;
    EXPECT_EQ(LTela->Component(), nullptr);
    LTela->MudaStatus();
}

// No data module is created here, so nobody has registered an access control. Status answers
// false, but MudaStatus must not act on that answer: the target stays enabled and visible.
TEST(ControleAcesso, SemControleProgramaDeixaOComponente)
{
    if (!TServidorTeste::Disponivel())
        return;
    // Holds only if the earlier tests destroyed their data modules and so gave up the instance.
    ASSERT_EQ(TkvControleAcesso::Instancia(), nullptr);
    TFormTeste LForm;
    TkvControleAcessoTela *LTela = LForm.Guarda(LForm.btExcluir, 1, {hoEnabled, hoVisible}, {hoTI});
    EXPECT_FALSE(LTela->Status());
    LTela->MudaStatus();
    EXPECT_TRUE(LForm.btExcluir->isEnabled());
    EXPECT_FALSE(LForm.btExcluir->isHidden());
}

}  // namespace
