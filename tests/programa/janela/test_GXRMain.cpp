// The main window logged on to a copy of the demo database: the menu each user sees, the
// dispatcher and its tabs, the preferences kept across a logoff, the alerts, the profile
// and the web portal link; pictures of the window with the ribbon and the side bar.
#include "JanelaTeste.h"

#include "Aux_IniciaAplicacao.h"
#include "Exemplo.h"
#include "FORMBasePesquisa.h"
#include "FORMBaseSemPesquisa.h"
#include "GXRAlerta.h"
#include "GXRFaixa.h"
#include "GXRMain.h"
#include "kvRelDialogo.h"
#include "GXRPerfil.h"
#include "InstalacaoTeste.h"
#include "KOVADMBase.h"
#include "KOVADMMemoria.h"
#include "KOVADataModule.h"
#include "KOVAGlobal.h"
#include "dmPrincipal.h"
#include "kvOracleSession.h"
#include "kvBilheteLogon.h"
#include "kvRoteiroMensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include "GXR_dbmQuery.h"
#include "GXR_dbmanager.h"
#include "kvOracleSession.h"
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>

namespace {

// adm (60) holds the whole menu; ana (61) the administration group with its two table
// entries, part of the operations group, and "Trocar senha" without its folder.
class TPrincipalGXR : public TJanelaTeste {
protected:
    // A fatal assertion in the base SetUp returns only from that function. Without the check after
    // it, the statements below would run against a database that may not be there.
    void SetUp() override
    {
        TJanelaTeste::SetUp();
        if (HasFatalFailure())
            return;
        // Eight rows are granted to ana, but her menu shows seven titles: 10 is "Trocar senha",
        // whose folder is not among the rows. The grants are made before a logon because the menu
        // is built when the window starts.
        Psql("UPDATE gxr.glb_usuario SET conssituacao = 31 WHERE codusuario = 61;"
             "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) SELECT codmenu, 60 FROM gxr.glb_menu;"
             "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) SELECT codmenu, 61 FROM gxr.glb_menu"
             " WHERE codmenu IN (1, 2, 7, 8, 10, 20, 21, 22);");
    }

    using TJanelaTeste::Entra;
    using TJanelaTeste::Inicia;
    // The program's start as one of the fixture's users.
    TFGXRMain *Inicia(const char *psPapel) { return TJanelaTeste::Inicia(Dados(Papel(psPapel), Senha(psPapel))); }
    // Takes a role of the fixture instead of logon data. Papel and Senha turn it into the login
    // and password of this run, so tests compare with Papel("adm") and not with a fixed name.
    TFGXRMain *Entra(const char *psPapel) { return TJanelaTeste::Entra(Dados(Papel(psPapel), Senha(psPapel))); }

    // Clicks the item of the side bar with that caption.
    static void ClicaLateral(TFGXRMain &poJanela, const QString &psTitulo)
    {
        // The search goes through all levels of the tree, and exactly one item has to match. A
        // caption that occurs twice would make it unclear which option was clicked.
        const auto LaItens = poJanela.BarraLateral()->findItems(psTitulo, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(LaItens.size(), 1) << psTitulo.toStdString();
        // A collapsed folder is opened first, as the user does.
        QList<QTreeWidgetItem *> LaCaminho{LaItens.first()};
        // Walks from the item up to its group and puts each collapsed parent in front, so the
        // outermost is clicked first. For "Exemplos" with all closed the path is Administração,
        // Cadastros, Exemplos. Parents already open are left out, since a click would close them.
        for (QTreeWidgetItem *LpPai = LaItens.first()->parent(); LpPai; LpPai = LpPai->parent())
            if (!LpPai->isExpanded())
                LaCaminho.prepend(LpPai);
        for (QTreeWidgetItem *LpItem : LaCaminho) {
            // Clicks apart, not a double click.
            QTest::qWait(QApplication::doubleClickInterval() + 20);
            // The rectangle is asked for only when its turn comes: an item inside a collapsed
            // folder has none until the clicks before it have opened the way.
            const QRect LArea = poJanela.BarraLateral()->visualItemRect(LpItem);
            ASSERT_TRUE(LArea.isValid()) << LpItem->text(0).toStdString();
            QTest::mouseClick(poJanela.BarraLateral()->viewport(), Qt::LeftButton, {}, LArea.center());
        }
    }
};

TEST_F(TPrincipalGXR, CadaUsuarioVeSoOQueLheFoiConcedido)
{
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra("adm");
    ASSERT_TRUE(LpJanela->GravarPadroes());
    const QStringList LslAdm = Titulos(*LpJanela);
    // Titulos counts groups and folders as well as options, so this number changes with any row
    // added to the demo menu.
    EXPECT_EQ(LslAdm.size(), 107) << LslAdm.join('|').toStdString();
    EXPECT_FALSE(LslAdm.contains("Gerenciador do banco")) << "restricted to the maker's administrators";
    EXPECT_TRUE(LslAdm.contains("Exemplos*"));
    // Both bars from the same rows: five groups, five ribbon tabs, the folder's groups.
    EXPECT_EQ(LpJanela->BarraLateral()->topLevelItemCount(), 5);
    ASSERT_EQ(LpJanela->Faixa()->ribbonGXR->count(), 5);
    EXPECT_EQ(LpJanela->Faixa()->ribbonGXR->tabText(1), "Operações");
    EXPECT_TRUE(LpJanela->Faixa()->AbasVisiveis());
    EXPECT_FALSE(LpJanela->LateralVisivel());
    EXPECT_TRUE(LpJanela->statusBar()->findChild<QLabel *>("sbUsuario")->text().startsWith(Papel("adm") + "(60)"));
    // The search finds options by a part of their name, with their path.
    const auto LaAchadas = LpJanela->Faixa()->Localiza("exempl");
    // The four are "Exemplos", "Exemplos*", "Tabela de exemplos" and "Consulta de exemplos". A
    // lower-case part finds the capitalised names too.
    ASSERT_EQ(LaAchadas.size(), 4);
    EXPECT_EQ(LaAchadas[0].first->text(), "Exemplos");
    EXPECT_EQ(LaAchadas[0].second, "Administração › Cadastros");
    const auto LaRelatorios = LpJanela->Faixa()->Localiza("relatorio");
    ASSERT_EQ(LaRelatorios.size(), 3);
    QStringList LslRelatorios;
    for (const auto &LAchada : LaRelatorios)
        LslRelatorios << LAchada.first->text();
    // Sorted because only the set of matches is checked here, not their order.
    LslRelatorios.sort();
    EXPECT_EQ(LslRelatorios, QStringList({"Relatório Geral de Contas a Pagar", "Relatório de custos", "Relatórios do Sistema"})) << "accents ignored";
    // The window is closed and the user logs on again after the change, because the granted
    // options are taken into the menu at the start.
    Sai();

    // A maker's administrator sees the restricted entry too.
    Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE codusuario = 60");
    LpJanela = Entra("adm");
    EXPECT_TRUE(Titulos(*LpJanela).contains("Gerenciador do banco"));
    // ... and the folder of the maker's tools.
    const QStringList LslFabricante = Titulos(*LpJanela);
    // The 107 titles from before plus eight: "Gerenciador do banco" and the seven names in the
    // loop below.
    EXPECT_EQ(LslFabricante.size(), 115);
    for (const char *LsOpcao : {"Fabricante", "Aplicativos", "Histórico de Versões", "Clientes GXR", "DBLinks",
                                "Cópias de segurança", "Jobs"})
        EXPECT_TRUE(LslFabricante.contains(QString::fromUtf8(LsOpcao))) << LsOpcao;
    Sai();

    // An ordinary user: his rows only; "Trocar senha" lost its folder and stays out.
    LpJanela = Entra("ana");
    // Compares the order too: each group is followed by its folder and that folder's options
    // before the next group begins.
    EXPECT_EQ(Titulos(*LpJanela), (QStringList{"Administração", "Cadastros", "Tabela de exemplos", "Consulta de exemplos",
                                               "Operações", "Contratos", "Contratos no mapa"}));
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
}

TEST_F(TPrincipalGXR, ModuloAbreUmaAbaEReusaOuRepete)
{
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra("adm");
    QTabWidget *LpAbas = LpJanela->dockSitePrincipal();
    ASSERT_EQ(LpAbas->count(), 1);
    EXPECT_EQ(LpAbas->tabText(0), "Principal");

    // The window starts with the ribbon, so the side bar has to be switched on before ClicaLateral
    // can click in it.
    Acao(*LpJanela, "Alternar menu lateral")->trigger();
    ClicaLateral(*LpJanela, "Exemplos");
    ASSERT_EQ(LpAbas->count(), 2);
    auto *LpForm = qobject_cast<T_FormSemPesquisa *>(LpAbas->widget(1)->findChild<T_FormSemPesquisa *>());
    ASSERT_NE(LpForm, nullptr);
    EXPECT_FALSE(LpForm->isWindow()) << "docked, borderless";
    EXPECT_EQ(LpAbas->tabText(1), LpForm->windowTitle());
    // Going back to the first tab makes the next click prove two things: no tab is added, and the
    // open one comes to the front.
    LpAbas->setCurrentIndex(0);
    ClicaLateral(*LpJanela, "Exemplos");
    EXPECT_EQ(LpAbas->count(), 2) << "the open tab is reused";
    EXPECT_EQ(LpAbas->currentIndex(), 1);
    Acao(*LpJanela, "Exemplos*")->trigger();
    EXPECT_EQ(LpAbas->count(), 3) << "a repeatable entry opens a second tab";
    EXPECT_EQ(LpAbas->currentIndex(), 2);

    // The hamburger folds the side bar to its button and opens it again.
    auto *LpRecolhe = LpJanela->findChild<QToolButton *>("btRecolheMenu");
    QTest::mouseClick(LpRecolhe, Qt::LeftButton);
    // isVisibleTo asks whether the widget would show if the window did, so the answer does not
    // depend on the state of the window itself.
    EXPECT_FALSE(LpJanela->BarraLateral()->isVisibleTo(LpJanela));
    EXPECT_TRUE(LpRecolhe->isVisibleTo(LpJanela));
    QTest::mouseClick(LpRecolhe, Qt::LeftButton);
    EXPECT_TRUE(LpJanela->BarraLateral()->isVisibleTo(LpJanela));

    // Typing in the search box and Enter runs the first option found.
    ASSERT_TRUE(LpJanela->LateralVisivel());
    // The text finds "Alternar menu lateral". Enter therefore switches the side bar off, which
    // shows that the option ran, and the box is emptied afterwards.
    QTest::keyClicks(LpJanela->Faixa()->bbPesquisa, "alternar");
    QTest::keyClick(LpJanela->Faixa()->bbPesquisa, Qt::Key_Return);
    EXPECT_FALSE(LpJanela->LateralVisivel());
    EXPECT_TRUE(LpJanela->Faixa()->bbPesquisa->text().isEmpty());
    // The table editor on the base table of an open module shows that module's tab.
    LpAbas->setCurrentIndex(0);
    // Two tabs of the example module are open at this point, 1 and 2. The command adds no fourth
    // tab and shows the first of the two.
    Acao(*LpJanela, "Tabela de exemplos")->trigger();
    EXPECT_EQ(LpAbas->count(), 3);
    EXPECT_EQ(LpAbas->currentIndex(), 1);

    // The first tab does not close; closing a module tab closes its form.
    QPointer<T_FormSemPesquisa> LpSegundo = LpAbas->widget(2)->findChild<T_FormSemPesquisa *>();
    LpAbas->setCurrentIndex(0);
    // isHidden reads the button's own flag, so it tells whether the window took the button away
    // for this tab.
    EXPECT_TRUE(LpJanela->findChild<QToolButton *>("btFechaAba")->isHidden());
    LpAbas->setCurrentIndex(2);
    QTest::mouseClick(LpJanela->findChild<QToolButton *>("btFechaAba"), Qt::LeftButton);
    // Objects released with deleteLater go only when their deferred delete event is delivered.
    // Sending it here makes the form disappear now, and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LpAbas->count(), 2);
    EXPECT_TRUE(LpSegundo.isNull());
    // Googletest evaluates the streamed text only when the expectation fails, so Ultima is not
    // called on an empty list of messages.
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
}

TEST_F(TPrincipalGXR, SessaoOciosaSemBloqueiosDepoisDeIniciarEDeListarUmModulo)
{
    // Asks the server anew at each call, so the same lambda serves both after the start and after
    // the listing. PostgreSQL calls a session with an open transaction "idle in transaction", so a
    // plain idle means that none was left open.
    auto LEstado = [this] { return FpBanco->EstadoDoPrograma(); };
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra("adm");
    ASSERT_TRUE(dmPrincipal && dmPrincipal->SessaoORCL->Connected());
    EXPECT_EQ(LEstado(), "idle/0") << "after start-up";

    Acao(*LpJanela, "Exemplos")->trigger();
    auto *LpForm = LpJanela->dockSitePrincipal()->currentWidget()->findChild<T_FormSemPesquisa *>();
    ASSERT_NE(LpForm, nullptr);
    LpForm->ActionFiltrar->trigger();
    // The newest module is expected at the end of the list, and its data set has to be open before
    // its rows are counted.
    const auto LaModulos = T_DMBase::ModulosAbertos();
    ASSERT_FALSE(LaModulos.isEmpty());
    ASSERT_TRUE(LaModulos.constLast()->DataSetEdit() && LaModulos.constLast()->DataSetEdit()->Active());
    EXPECT_GT(LaModulos.constLast()->DataSetEdit()->RecordCount(), 0);
    EXPECT_EQ(LEstado(), "idle/0") << "after the module listed its rows";
    // An open transaction would keep the locks of its reads until it ended. The ALTER TABLE below
    // needs the table to itself and would then give up after its two seconds.
    EXPECT_FALSE(dmPrincipal->SessaoORCL->InTransaction());

    // another session can change a table the program has read without waiting for it
    Psql("SET lock_timeout = '2s'; ALTER TABLE gxr.demo_exemplo ADD COLUMN tst_coluna integer;"
         " ALTER TABLE gxr.demo_exemplo DROP COLUMN tst_coluna");
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
}

TEST_F(TPrincipalGXR, DespachanteAvisaOQueNaoPodeAbrir)
{
    TkvRoteiroMensagens LRoteiro;
    // A class that no module registered.
    Psql("UPDATE gxr.glb_menu SET comando = 'TdmGXR_NaoRegistrada' WHERE codmenu = 4");
    // Logs on after the change, since the window keeps the commands it read when it built the
    // menu.
    TFGXRMain *LpJanela = Entra("adm");
    Acao(*LpJanela, "Constantes")->trigger();
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_EQ(LRoteiro.Ultima().sTexto, "Opção de menu inválida\n\nA opção Constantes não está parametrizada corretamente: "
                                        "classe TdmGXR_NaoRegistrada não inicializada.");
    // A screen of a subsystem not in the program; then the same once it registers.
    Acao(*LpJanela, "Terminal de vendas")->trigger();
    ASSERT_EQ(LRoteiro.Mensagens().size(), 2);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("não está disponível nesta instalação")) << LRoteiro.Ultima().sTexto.toStdString();
    int LiAberturas = 0;
    // The screen is registered under the class name that the menu row holds. On the next trigger
    // the dispatcher calls this function with the window, and AcoplaForm docks the widget as a tab
    // that takes its title from the widget.
    TFGXRMain::RegistraTela("TFCSVB_SAT", [&LiAberturas](TFGXRMain &poJanela, const QIcon &) {
        ++LiAberturas;
        auto *LpTerminal = new QWidget;
        LpTerminal->setWindowTitle("Terminal de vendas");
        poJanela.AcoplaForm(LpTerminal, {});
    });
    Acao(*LpJanela, "Terminal de vendas")->trigger();
    EXPECT_EQ(LiAberturas, 1);
    EXPECT_EQ(LpJanela->dockSitePrincipal()->tabText(LpJanela->dockSitePrincipal()->currentIndex()), "Terminal de vendas");
    // The contract map, a screen registered by its class: one tab, shown again by the command.
    // Every sheet placed already, so that no address is sent to a geocoder from here.
    Psql("UPDATE gxr.prop_planilha SET latitude = -19.93, longitude = -43.94 WHERE latitude IS NULL");
    const int LiAbas = LpJanela->dockSitePrincipal()->count();
    Acao(*LpJanela, "Contratos no mapa")->trigger();
    EXPECT_EQ(LpJanela->dockSitePrincipal()->tabText(LpJanela->dockSitePrincipal()->currentIndex()), "Mapa de contratos ativos");
    // With another tab in front, the second trigger has to bring the map back. The count taken
    // before the first trigger then shows one more tab, not two.
    LpJanela->dockSitePrincipal()->setCurrentIndex(0);
    Acao(*LpJanela, "Contratos no mapa")->trigger();
    EXPECT_EQ(LpJanela->dockSitePrincipal()->count(), LiAbas + 1);
    EXPECT_EQ(LpJanela->dockSitePrincipal()->tabText(LpJanela->dockSitePrincipal()->currentIndex()), "Mapa de contratos ativos");
    // A stored report: its dialog page answered, it opens as a report tab.
    int LiDialogos = 0;
    TFkvRelDialogo::DefineResposta([&LiDialogos](TFkvRelDialogo &) { return ++LiDialogos > 0; });
    Acao(*LpJanela, "Contratos ativos")->trigger();
    TFkvRelDialogo::DefineResposta({});
    EXPECT_EQ(LiDialogos, 1);
    // Still the two refusals from before: neither the map nor the report added a message.
    ASSERT_EQ(LRoteiro.Mensagens().size(), 2) << LRoteiro.Ultima().sTexto.toStdString();
    EXPECT_EQ(LpJanela->dockSitePrincipal()->tabText(LpJanela->dockSitePrincipal()->currentIndex()),
              "Relatório: Contratos ativos");
    // Command 8 switches between ribbon and side bar; 6 builds the menu again.
    Acao(*LpJanela, "Alternar menu lateral")->trigger();
    EXPECT_FALSE(LpJanela->Faixa()->AbasVisiveis());
    EXPECT_TRUE(LpJanela->LateralVisivel());
    Acao(*LpJanela, "Recarregar menu")->trigger();
    // The same 107 titles as after a logon, so the reload replaces the menu and does not append to
    // it.
    EXPECT_EQ(Titulos(*LpJanela).size(), 107);
    EXPECT_EQ(LRoteiro.Mensagens().size(), 2);
    // A table-editor entry whose stored command is no table or view: refused, nothing opened.
    Psql("UPDATE gxr.glb_menu SET comando = 'vw_demo_exemplo, pg_sleep(5) s' WHERE codmenu = 7");
    // The row was changed while the window was open, so the menu is built again for the dispatcher
    // to see the new command.
    Acao(*LpJanela, "Recarregar menu")->trigger();
    const qsizetype LiModulos = T_DMBase::ModulosAbertos().size();
    Acao(*LpJanela, "Tabela de exemplos")->trigger();
    ASSERT_EQ(LRoteiro.Mensagens().size(), 3);
    // The refusal quotes the stored command whole, so the text was judged as one name and not cut
    // at the comma.
    EXPECT_EQ(LRoteiro.Ultima().sTexto, "Opção de menu inválida\n\nA opção Tabela de exemplos não está parametrizada "
                                        "corretamente: vw_demo_exemplo, pg_sleep(5) s não é o nome de uma tabela ou "
                                        "view do banco de dados.");
    // The list of modules has the same length as before the trigger, so the refusal came without
    // leaving a module behind.
    EXPECT_EQ(T_DMBase::ModulosAbertos().size(), LiModulos);
}

TEST_F(TPrincipalGXR, GerenciadorDoBancoUmaVezComOLogonDoUsuario)
{
    Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE codusuario = 60");
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra("adm");
    QTabWidget *LpAbas = LpJanela->dockSitePrincipal();
    Acao(*LpJanela, "Gerenciador do banco")->trigger();
    EXPECT_EQ(LpAbas->tabText(LpAbas->currentIndex()), "Dicionário do banco de dados");
    TFGXR_dbmanager *LpManager = TFGXR_dbmanager::Instancia();
    ASSERT_NE(LpManager, nullptr);
    // Its console logged on by itself, as the user, with the password he typed.
    auto *LpConsole = qobject_cast<TFGXR_dbmQuery *>(LpManager->dockSQL()->widget(0));
    ASSERT_NE(LpConsole, nullptr);
    EXPECT_TRUE(LpConsole->Sessao()->Connected());
    // The console's session belongs to the logged-on user, not to a separate account, and it was
    // opened without another question.
    EXPECT_EQ(LpConsole->Sessao()->LogonUsername(), Papel("adm"));
    EXPECT_TRUE(LpManager->Sessao()->Connected());
    // A second command 3 shows the same manager.
    const int LiAbas = LpAbas->count();
    // Leaves the manager's tab so that the second command has something to do: show it again
    // without adding a tab.
    LpAbas->setCurrentIndex(0);
    Acao(*LpJanela, "Gerenciador do banco")->trigger();
    EXPECT_EQ(LpAbas->count(), LiAbas);
    EXPECT_EQ(TFGXR_dbmanager::Instancia(), LpManager);
    EXPECT_EQ(LpAbas->tabText(LpAbas->currentIndex()), "Dicionário do banco de dados");
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
}

TEST_F(TPrincipalGXR, TabelaSomenteLeituraParaQuemNaoEAdministradorDoFabricante)
{
    TkvRoteiroMensagens LRoteiro;
    // Both cases use the same user and differ only in the flag. The table entry can be edited
    // either way, while the query entry is read-only until the flag is set.
    struct TCaso {
        const char *sPapel;
        bool bAdminKova;
        bool bLeituraTabela, bLeituraConsulta;
    } const CCasos[] = {{"ana", false, false, true}, {"ana", true, false, false}};
    for (const TCaso &LCaso : CCasos) {
        // The flag goes into the statement as 0 or 1 and has to be stored before Entra, because
        // the rights belong to the logon.
        Psql(QStringLiteral("UPDATE gxr.glb_usuario SET consadminkova = %1 WHERE codusuario = 61").arg(LCaso.bAdminKova));
        TFGXRMain *LpJanela = Entra(LCaso.sPapel);
        Acao(*LpJanela, "Tabela de exemplos")->trigger();
        ASSERT_FALSE(T_DMBase::ModulosAbertos().isEmpty());
        T_DMBase *LpEditor = T_DMBase::ModulosAbertos().last();
        EXPECT_EQ(LpEditor->TabelaBase(), "VW_DEMO_EXEMPLO");
        EXPECT_EQ(LpEditor->BloqueiaEdicao(), LCaso.bLeituraTabela);
        // With the list emptied, the last module after the next trigger can only be the one of the
        // query entry.
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        Acao(*LpJanela, "Consulta de exemplos")->trigger();
        ASSERT_FALSE(T_DMBase::ModulosAbertos().isEmpty());
        EXPECT_EQ(T_DMBase::ModulosAbertos().last()->BloqueiaEdicao(), LCaso.bLeituraConsulta) << LCaso.bAdminKova;
        Sai();
        // Sai ends the window and its session. Modules still listed are deleted as well, so the
        // second case starts with none.
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
    }
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
}

TEST_F(TPrincipalGXR, PreferenciasSobrevivemAoLogoff)
{
    TkvRoteiroMensagens LRoteiro;
    // 16 is restricted to the maker's administrators: not built for adm, its mark is kept.
    Psql("UPDATE gxr.glb_usuario SET menuacessorapido = 'tipomenu:ribbon;tema:Lilian;#5##14##16#' WHERE codusuario = 60");
    TFGXRMain *LpJanela = Entra("adm");
    EXPECT_EQ(dmKOVA->NomeSkin(), "Lilian");
    // Three marks are stored but only two buttons appear, for 5 and 14, since 16 is not in this
    // user's menu.
    ASSERT_EQ(LpJanela->Faixa()->menuPrincipalPessoal->actions().size(), 2);
    // The user switches to the side bar, picks another skin and turns the alerts off.
    Acao(*LpJanela, "Alternar menu lateral")->trigger();
    // The skins are the actions of the gallery's menu and are found by their text. Triggering one
    // goes through the same path as a user's choice.
    for (QAction *LpTema : LpJanela->Faixa()->dxSkinChooserGalleryItem1->menu()->actions())
        if (LpTema->text() == "Caramel")
            LpTema->trigger();
    LpJanela->DefineAlertas(false, 3);
    // "Trocar senha" is option 10. It was not marked before, so the switch adds it.
    LpJanela->Faixa()->AlternaAcessoRapido(Acao(*LpJanela, "Trocar senha"));
    Sai();
    // The marks 5 and 14 keep their order, the new 10 follows them, and 16, which has no button,
    // is written back at the end. The other two columns come from DefineAlertas(false, 3).
    EXPECT_EQ(Valor("SELECT menuacessorapido || '|' || boolpendencias || '|' || intervalo FROM gxr.glb_usuario WHERE codusuario = 60"),
              "tipomenu:lateral;tema:Caramel;#5##14##10##16#|0|3");

    LpJanela = Entra("adm");
    EXPECT_FALSE(LpJanela->Faixa()->AbasVisiveis());
    EXPECT_TRUE(LpJanela->LateralVisivel());
    EXPECT_EQ(dmKOVA->NomeSkin(), "Caramel");
    // Three buttons now, for 5, 14 and 10; 16 is still kept without one.
    EXPECT_EQ(LpJanela->Faixa()->menuPrincipalPessoal->actions().size(), 3);
    EXPECT_FALSE(LpJanela->AlertasAtivos());
    EXPECT_EQ(LpJanela->IntervaloAlertas(), 3);

    // Alerts turned on stay on across the next logoff and logon.
    LpJanela->DefineAlertas(true, 4);
    Sai();
    EXPECT_EQ(Valor("SELECT boolpendencias || '|' || intervalo FROM gxr.glb_usuario WHERE codusuario = 60"), "1|4");
    LpJanela = Entra("adm");
    EXPECT_TRUE(LpJanela->AlertasAtivos());
    EXPECT_EQ(LpJanela->IntervaloAlertas(), 4);
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
}

TEST_F(TPrincipalGXR, AlertaDoUsuarioApareceESomeNoTempo)
{
    TkvRoteiroMensagens LRoteiro;
    // Alert 1 goes to adm, and alert 2 is created for ana alone. Its statement would return a row,
    // so it stays away only because of its user.
    Psql("INSERT INTO gxr.cdp_alertausuario (idalerta, codusuario) VALUES (1, 60);"
         "INSERT INTO gxr.cdp_alerta (idalerta, titulo, sqlalerta) VALUES (2, 'De outro usuário', 'SELECT 1 AS mensagem');"
         "INSERT INTO gxr.cdp_alertausuario (idalerta, codusuario) VALUES (2, 61);");
    // Set before the logon and far below the 60 seconds of the fixture, so the test can watch the
    // alert go.
    TGXRAlerta::DefineTempoExibicao(400);
    TFGXRMain *LpJanela = Entra("adm");
    EXPECT_TRUE(LpJanela->AlertasAtivos());
    EXPECT_EQ(LpJanela->IntervaloAlertas(), 15) << "AlertaTempo of the user";
    // Runs a round directly instead of waiting for the timer, whose interval is 15 here.
    LpJanela->VerificaPendencias();
    QList<TGXRAlerta *> LaAlertas = LpJanela->findChildren<TGXRAlerta *>();
    ASSERT_EQ(LaAlertas.size(), 1);
    QPointer<TGXRAlerta> LpAlerta = LaAlertas.first();
    EXPECT_TRUE(LpAlerta->isVisible());
    EXPECT_EQ(LpAlerta->findChild<QLabel *>("lbTexto")->text(), "1 exemplo(s) com valor acima de R$ 5.000,00.");
    EXPECT_TRUE(LpAlerta->findChild<QLabel *>("lbTitulo")->text().contains("Exemplos de valor alto"));
    // The pointer turns null when the alert is destroyed, so this checks that it is gone and not
    // merely hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LpAlerta.isNull(); }, 5000)) << "hidden after its time";

    // A pinned alert stays; its button opens the module the alert names.
    LpJanela->VerificaPendencias();
    LpAlerta = LpJanela->findChild<TGXRAlerta *>();
    ASSERT_FALSE(LpAlerta.isNull());
    QTest::mouseClick(LpAlerta->findChild<QToolButton *>("btFixar"), Qt::LeftButton);
    // Three times the display time of 400 ms: an alert that was not pinned would have gone by now.
    QTest::qWait(1200);
    ASSERT_FALSE(LpAlerta.isNull());
    LpJanela->VerificaPendencias();
    EXPECT_EQ(LpJanela->findChildren<TGXRAlerta *>().size(), 1) << "a pinned alert is not shown twice";
    QTest::mouseClick(LpAlerta->findChild<QPushButton *>("btResolver"), Qt::LeftButton);
    // The "Principal" tab plus the one opened by the alert's button.
    EXPECT_EQ(LpJanela->dockSitePrincipal()->count(), 2);

    // A failing statement ends the round without a message; the timer goes on.
    Psql("UPDATE gxr.cdp_alerta SET sqlalerta = 'SELECT * FROM tabela_que_nao_existe' WHERE idalerta = 1");
    LpJanela->VerificaPendencias();
    EXPECT_TRUE(LpJanela->AlertasAtivos());
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty()) << LRoteiro.Ultima().sTexto.toStdString();
}

TEST_F(TPrincipalGXR, PerfilMarcaOpcaoParaAbrirAoIniciar)
{
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra("adm");
    // This function is called with the profile once it is open and plays the user's part. It must
    // be set before the button is clicked, because the dialog's work is done by the time the click
    // returns.
    TFGXRMain::DefinePerfilAberto([](TGXRPerfil &poPerfil) {
        poPerfil.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&poPerfil));
        EXPECT_EQ(poPerfil.edIDUsuario->text(), "60");
        const auto LaItens = poPerfil.gridMenu->findItems("Exemplos", Qt::MatchExactly | Qt::MatchRecursive);
        // Two rows carry this caption. The first one is marked, which is option 5 in the query
        // further down.
        ASSERT_EQ(LaItens.size(), 2);
        QTreeWidgetItem *LpItem = LaItens.first();
        EXPECT_EQ(LpItem->checkState(0), Qt::Unchecked);
        // The position is taken from the view after the window is exposed, so the clicks land on
        // the row as it is laid out.
        const QRect LArea = poPerfil.gridMenu->visualItemRect(LpItem);
        // The view takes a double click after the press of its first click.
        QTest::mousePress(poPerfil.gridMenu->viewport(), Qt::LeftButton, {}, LArea.center());
        QTest::mouseDClick(poPerfil.gridMenu->viewport(), Qt::LeftButton, {}, LArea.center());
        EXPECT_EQ(LpItem->checkState(0), Qt::Checked);
        // Groups and folders carry no mark.
        EXPECT_EQ(poPerfil.gridMenu->topLevelItem(0)->data(0, Qt::CheckStateRole), QVariant());
        poPerfil.edAlertasTempo->setValue(1);
    });
    QTest::mouseClick(LpJanela->Faixa()->btAplicacao, Qt::LeftButton);
    // The interval typed in the profile already applies to the running window, and the mark below
    // is already stored before the logoff.
    EXPECT_EQ(LpJanela->IntervaloAlertas(), 1);
    EXPECT_EQ(Valor("SELECT booliniciar FROM gxr.glb_usuariomenu WHERE codusuario = 60 AND codmenu = 5"), "1");
    Sai();
    // Next start: the marked option opens by itself.
    LpJanela = Entra("adm");
    // The "Principal" tab plus the marked option, opened without any click.
    EXPECT_EQ(LpJanela->dockSitePrincipal()->count(), 2);
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
}

// What a first look shows: nothing raw behind the logon, the version once in the title, a
// clock that keeps time, the profile's headings spelt right.
TEST_F(TPrincipalGXR, TextosDaPrimeiraVista)
{
    {
        // A window built without a logon and not shown. The status panels have to be empty at this
        // point, with no placeholder text from the form.
        TFGXRMain LAntesDoLogon;
        for (const char *LsPainel : {"sbServidor", "sbUsuario", "sbHoras"})
            EXPECT_TRUE(LAntesDoLogon.findChild<QLabel *>(LsPainel)->text().isEmpty()) << LsPainel;
    }
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra("adm");
    EXPECT_EQ(LpJanela->windowTitle().count("Versão"), 1) << LpJanela->windowTitle().toStdString();
    // Qt appends the display name to window titles on some platforms, so a version in it would
    // appear in the title a second time.
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains("Versão"));
    auto *LpHoras = LpJanela->findChild<QLabel *>("sbHoras");
    const QString LsAntes = LpHoras->text();
    // Parsing with the exact format fails for a wrong order or a missing part, so this checks the
    // look of the clock as well as its content.
    EXPECT_TRUE(QDateTime::fromString(LsAntes, "dd/MM/yyyy hh:mm:ss").isValid()) << LsAntes.toStdString();
    // Two and a half seconds leave room for at least one change of the seconds, even if the timer
    // is a little late.
    EXPECT_TRUE(QTest::qWaitFor([&] { return LpHoras->text() != LsAntes; }, 2500)) << "the seconds move on";
    EXPECT_TRUE(LpJanela->findChild<QLabel *>("sbUsuario")->text().startsWith(Papel("adm") + "("));

    QStringList LslTitulos;
    // Collects the titles of the group boxes and the captions of the buttons. The list is filled
    // by reference while MostraPerfil runs and read after it returns.
    TFGXRMain::DefinePerfilAberto([&LslTitulos](TGXRPerfil &poPerfil) {
        for (QGroupBox *LpGrupo : poPerfil.findChildren<QGroupBox *>())
            LslTitulos << LpGrupo->title();
        for (QPushButton *LpBotao : poPerfil.findChildren<QPushButton *>())
            LslTitulos << LpBotao->text();
    });
    LpJanela->MostraPerfil();
    const struct {
        const char *sCerto;
        const char *sErrado;
    } CTitulos[] = {{"Opções para serem executadas ao iniciar o GXR", "executas"},
                    {"Alertas de pendências", "Aletas"},
                    {"Fechar", "Close"}};
    // The right text must be a whole entry of the list. The wrong one is searched for in the
    // joined text, so a fragment such as "Aletas" is found inside a longer heading too.
    for (const auto &c : CTitulos) {
        EXPECT_TRUE(LslTitulos.contains(QString::fromUtf8(c.sCerto))) << c.sCerto;
        EXPECT_FALSE(LslTitulos.join('|').contains(QString::fromUtf8(c.sErrado))) << c.sErrado;
    }
}

TEST_F(TPrincipalGXR, PerfilListaSoOQueOMenuMonta)
{
    TkvRoteiroMensagens LRoteiro;
    // ana holds "Trocar senha" without its folder: the menu leaves it out, so does the profile.
    TFGXRMain *LpJanela = Entra("ana");
    QStringList LslOpcoes;
    TFGXRMain::DefinePerfilAberto([&LslOpcoes](TGXRPerfil &poPerfil) {
        // The iterator goes through the tree depth first, parent before children. That is the
        // order of Titulos, so the two lists can be compared as they are.
        for (QTreeWidgetItemIterator LItem(poPerfil.gridMenu); *LItem; ++LItem)
            LslOpcoes << (*LItem)->text(0);
    });
    LpJanela->MostraPerfil();
    EXPECT_EQ(LslOpcoes, Titulos(*LpJanela));
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
}

TEST_F(TPrincipalGXR, PortalWebAbreNoNavegadorSemCredencial)
{
    TInstalacaoTeste LInstalacao;
    // The portal's address and the configuration row are set before the logon, since the link is
    // read from the window as soon as it has started.
    LInstalacao.Define("Portal/Endereco", "https://portal.exemplo.com.br");
    Psql("INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('GXR_WEB', 'APTO')");
    TFGXRMain *LpJanela = Entra("adm");
    auto *LpPortal = LpJanela->findChild<QLabel *>("EdgeBrowser1");
    ASSERT_FALSE(LpPortal->isHidden());
    const QString LsLink = LpPortal->text();
    // The address appears twice: plain at the start of the link, and percent-encoded as a
    // parameter, with ':' as %3A and '/' as %2F. The parameters are joined by &amp; because the
    // label's text is HTML.
    EXPECT_TRUE(LsLink.contains("https://portal.exemplo.com.br/desenvolvimento/aplicacao/gxr/index.php?endereco="
                                "https%3A%2F%2Fportal.exemplo.com.br%2Fdesenvolvimento%2Faplicacao%2Fgxr%2F&amp;nmUsuarioLog="
                                + Papel("adm") + "&amp;nomeBanco=aws"))
        << LsLink.toStdString();
    EXPECT_FALSE(LsLink.contains(Senha("adm")));
}

TEST_F(TPrincipalGXR, AtualizacaoDecideSeOProgramaSegue)
{
    // Each case gives the situation reported, whether the updater starts, how many starts are
    // expected and the start of the message. A refusal expects no start of the updater at all.
    struct TCaso {
        TGXRSituacaoAtualizacao iSituacao;
        bool bAtualizadorInicia;
        int iAtualizadores;
        const char *sMensagem;  // start of the message shown, empty for none
    } const CCasos[] = {
        {gxr_tpAtualizando, true, 1, ""},
        {gxr_tpAtualizando, false, 1, "Atualização do GXR\n\nNão foi possível iniciar o atualizador."},
        {gxr_tpNaoAutorizado, true, 0, "Executável não compatível, acesso não autorizado.\n\nA base de dados "},
    };
    for (const TCaso &LCaso : CCasos) {
        // Declared inside the loop, so the count of messages begins at zero in each case.
        TkvRoteiroMensagens LRoteiro;
        int LiAtualizadores = 0;
        // The first function replaces the version check and the second the start of the updater,
        // which is only counted here. No process is started by this test.
        TFGXRMain::DefineAtualizacao([&LCaso] { return LCaso.iSituacao; }, [&] {
            ++LiAtualizadores;
            return LCaso.bAtualizadorInicia;
        });
        // Inicia returns what its QPointer still holds. A null result means that the window closed
        // and was destroyed before any menu was built.
        EXPECT_EQ(Inicia("adm"), nullptr) << "the window closes";
        EXPECT_FALSE(FbMontado);
        EXPECT_EQ(LiAtualizadores, LCaso.iAtualizadores);
        if (*LCaso.sMensagem) {
            ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
            EXPECT_TRUE(LRoteiro.Ultima().sTexto.startsWith(QString::fromUtf8(LCaso.sMensagem))) << LRoteiro.Ultima().sTexto.toStdString();
        } else {
            EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
        }
    }
    // The refusal names the database.
    TkvRoteiroMensagens LRoteiro;
    // No function for the updater is given: a refusal ends the start before one is needed.
    TFGXRMain::DefineAtualizacao([] { return gxr_tpNaoAutorizado; }, {});
    Inicia("adm");
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("A base de dados " + FpBanco->Nome() + " ainda não foi atualizada"));
}

TEST_F(TPrincipalGXR, FalhaAoMontarOMenuFechaAJanela)
{
    TkvRoteiroMensagens LRoteiro;
    // Without the right to read this view, the logon itself succeeds and the start fails when the
    // menu is loaded.
    Psql("REVOKE SELECT ON gxr.vw_glb_menu FROM gxr_usuario");
    EXPECT_EQ(Inicia("adm"), nullptr);
    EXPECT_FALSE(FbMontado);
    ASSERT_EQ(LRoteiro.Mensagens().size(), 1);
    EXPECT_TRUE(LRoteiro.Ultima().sTexto.contains("vw_glb_menu")) << LRoteiro.Ultima().sTexto.toStdString();
    // Nothing was stored at close: the menu never existed.
    EXPECT_EQ(Valor("SELECT coalesce(menuacessorapido, '-') FROM gxr.glb_usuario WHERE codusuario = 60"), "-");
}

TEST_F(TPrincipalGXR, RelatorioEmAbaQueSeRefaz)
{
    TkvRoteiroMensagens LRoteiro;
    int LiExecucoes = 0;
    // Replaces the report viewer. It returns the widget for the tab and gives the report's name
    // through psNome, from which the title "Relatório: Contratos ativos" is made. The label holds
    // a running number, so each execution can be told apart.
    TFGXRMain::DefineVisualizadorRelatorio([&LiExecucoes](int piCodigo, std::shared_ptr<IFuncRelParametros>, const QString &,
                                                          const QString &, QString &psNome) -> QWidget * {
        psNome = "Contratos ativos";
        return new QLabel(QStringLiteral("relatório %1, execução %2").arg(piCodigo).arg(++LiExecucoes));
    });
    TFGXRMain *LpJanela = Entra("adm");
    QTabWidget *LpAbas = LpJanela->dockSitePrincipal();
    auto *LpRefazer = LpJanela->findChild<QToolButton *>("btRefazerRelatorio");
    LpJanela->CriaRelatorio(900, nullptr, QString(), QString());
    ASSERT_EQ(LpAbas->count(), 2);
    EXPECT_EQ(LpAbas->tabText(1), "Relatório: Contratos ativos");
    EXPECT_FALSE(LpRefazer->isHidden());
    QTest::mouseClick(LpRefazer, Qt::LeftButton);
    // Lets the widgets of the first execution go before the tab is searched, so that the label
    // found below is the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LiExecucoes, 2);
    ASSERT_EQ(LpAbas->count(), 2) << "prepared again in the same tab";
    EXPECT_EQ(LpAbas->widget(1)->findChild<QLabel *>()->text(), "relatório 900, execução 2");
    // Only report tabs carry the button.
    LpAbas->setCurrentIndex(0);
    EXPECT_TRUE(LpRefazer->isHidden());
    Acao(*LpJanela, "Exemplos")->trigger();
    // The button depends on the tab in front, so opening a module tab leaves it hidden.
    EXPECT_TRUE(LpRefazer->isHidden());
    EXPECT_TRUE(LRoteiro.Mensagens().isEmpty());
}

TEST_F(TPrincipalGXR, Capturas)
{
    TkvRoteiroMensagens LRoteiro;
    TFGXRMain *LpJanela = Entra("adm");
    LpJanela->showNormal();
    // A fixed size keeps the pictures comparable from run to run.
    LpJanela->resize(1200, 720);
    Acao(*LpJanela, "Exemplos")->trigger();
    struct TCaptura {
        const char *sTema;
        bool bRibbon;
        const char *sNome;
    } const CCapturas[] = {{"MoneyTwins", true, "principal-faixa-moneytwins"},
                           {"MoneyTwins", false, "principal-lateral-moneytwins"},
                           {"Caramel", true, "principal-faixa-caramel"},
                           {"Caramel", false, "principal-lateral-caramel"}};
    for (const TCaptura &LCaptura : CCapturas) {
        LpJanela->AplicaTema(LCaptura.sTema);
        // The command is a switch between the two menus, so it is triggered only when the window
        // is not yet in the mode wanted.
        if (LpJanela->Faixa()->AbasVisiveis() != LCaptura.bRibbon)
            Acao(*LpJanela, "Alternar menu lateral")->trigger();
        // The ribbon pictures show the module's tab, the side bar pictures the "Principal" tab.
        LpJanela->dockSitePrincipal()->setCurrentIndex(LCaptura.bRibbon ? 1 : 0);
        // Gives the window time to lay itself out and paint with the new skin before the picture
        // is taken.
        QTest::qWait(50);
        Captura(LpJanela, LCaptura.sNome);
    }
    TFGXRMain::DefinePerfilAberto([](TGXRPerfil &poPerfil) {
        poPerfil.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&poPerfil));
        Captura(&poPerfil, "perfil");
    });
    LpJanela->MostraPerfil();
    Psql("INSERT INTO gxr.cdp_alertausuario (idalerta, codusuario) VALUES (1, 60)");
    // The alert was granted after the logon. A round started by hand finds it, since the alerts
    // are read from the database at each round.
    LpJanela->VerificaPendencias();
    auto *LpAlerta = LpJanela->findChild<TGXRAlerta *>();
    ASSERT_NE(LpAlerta, nullptr);
    Captura(LpAlerta, "alerta");
    // The last picture of the loop stands for the set: if it exists, the pictures were written to
    // the expected folder.
    EXPECT_TRUE(QFile::exists(QStringLiteral(CAPTURAS_DIR "/principal-lateral-caramel.png")));
}

}  // namespace
