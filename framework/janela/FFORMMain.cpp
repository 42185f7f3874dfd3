/*
 * Keeps a main window's modules as tabs of one QTabWidget, with index 0 reserved for the fixed
 * "Principal" panel, which is why loops over modules start at 1. AbreModulo looks for a tab to
 * reuse, otherwise gets a module from T_DMBase::ExecuteDock and hands its form to AcoplaForm,
 * which wraps it in a panel from NovoPainel. TrocaEmpresa spreads a company change to the open
 * modules. CriaBarraPrincipal has to run before AdicionaEmpresa and AdicionaSair, since both use
 * the toolbar it creates. Closing goes through FechaAba for one tab and FechaTudo for the window.
 */
#include "FFORMMain.h"

#include "FORMBase.h"
#include "FORMBaseSemPesquisa.h"
#include "KOVAControleAcesso.h"
#include "KOVADMBase.h"
#include "KOVAEmpresa.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvControladorPesquisa.h"
#include "kvJanelaPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


T_FFORMMain::T_FFORMMain(QWidget *poPai)
    : QMainWindow(poPai), ActionSair(new QAction(QStringLiteral("Sair"), this))
{
    ActionSair->setObjectName(QStringLiteral("ActionSair"));
    // FbFechando is set before close() so that FechaAba skips the PodeFechar question; closing the
    // window by its frame leaves the flag false and the question is asked.
    connect(ActionSair, &QAction::triggered, this, [this] {
        FbFechando = true;
        close();
    });

    FdockSitePrincipal = new QTabWidget(this);
    FdockSitePrincipal->setObjectName(QStringLiteral("dockSitePrincipal"));
    FdockSitePrincipal->setDocumentMode(true);
    FdockSitePrincipal->setUsesScrollButtons(true);
    FdockSitePrincipal->tabBar()->setElideMode(Qt::ElideRight);
    FdockSitePrincipal->tabBar()->setExpanding(false);
    FdockPanelPrincipal = new QWidget;
    FdockPanelPrincipal->setObjectName(QStringLiteral("dockPanelPrincipal"));
    FdockSitePrincipal->addTab(FdockPanelPrincipal, QStringLiteral("Principal"));

    // Beside the tabs: the list of open tabs and the close button of the active one.
    auto *LpCanto = new QWidget(FdockSitePrincipal);
    FpCanto = new QHBoxLayout(LpCanto);
    FpCanto->setContentsMargins(0, 0, 4, 0);
    FpCanto->setSpacing(2);
    FbtListaAbas = new QToolButton(LpCanto);
    FbtListaAbas->setObjectName(QStringLiteral("btListaAbas"));
    FbtListaAbas->setText(QStringLiteral("▾"));
    FbtListaAbas->setToolTip(QStringLiteral("Abas abertas"));
    FbtListaAbas->setAutoRaise(true);
    FbtListaAbas->setPopupMode(QToolButton::InstantPopup);
    auto *LpListaAbas = new QMenu(FbtListaAbas);
    // The menu is rebuilt each time it is about to show, so the index an entry captures is still
    // right when it is clicked, even after tabs were closed or renamed.
    connect(LpListaAbas, &QMenu::aboutToShow, this, [this, LpListaAbas] {
        LpListaAbas->clear();
        for (int LiAba = 0; LiAba < FdockSitePrincipal->count(); ++LiAba) {
            QAction *LpAcao = LpListaAbas->addAction(FdockSitePrincipal->tabIcon(LiAba), FdockSitePrincipal->tabText(LiAba));
            LpAcao->setCheckable(true);
            LpAcao->setChecked(LiAba == FdockSitePrincipal->currentIndex());
            connect(LpAcao, &QAction::triggered, this, [this, LiAba] { FdockSitePrincipal->setCurrentIndex(LiAba); });
        }
    });
    FbtListaAbas->setMenu(LpListaAbas);
    FbtFechaAba = new QToolButton(LpCanto);
    FbtFechaAba->setObjectName(QStringLiteral("btFechaAba"));
    FbtFechaAba->setText(QStringLiteral("✕"));
    FbtFechaAba->setToolTip(QStringLiteral("Fechar a aba"));
    FbtFechaAba->setAutoRaise(true);
    // Hidden by hand because "Principal" was added before currentChanged is connected below, so
    // AbaAtivada does not run for it.
    FbtFechaAba->setHidden(true);
    connect(FbtFechaAba, &QToolButton::clicked, this, [this] { FechaAba(FdockSitePrincipal->currentIndex()); });
    FpCanto->addWidget(FbtListaAbas);
    FpCanto->addWidget(FbtFechaAba);
    FdockSitePrincipal->setCornerWidget(LpCanto, Qt::TopRightCorner);
    connect(FdockSitePrincipal, &QTabWidget::currentChanged, this, [this](int piIndice) { AbaAtivada(piIndice); });
}

T_FFORMMain::~T_FFORMMain() = default;

void T_FFORMMain::CriaBarraPrincipal()
{
    dxBarManager1Bar1 = new QToolBar(QStringLiteral("Main Menu"), this);
    dxBarManager1Bar1->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    dxBarManager1Bar1->setMovable(false);
    dxBarManager1Bar1->setFloatable(false);
    dxBarManager1Bar1->toggleViewAction()->setEnabled(false);
    dxBarManager1Bar1->setContextMenuPolicy(Qt::PreventContextMenu);
    dxBarManager1Bar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, dxBarManager1Bar1);
    _MenuParametros = new QMenu(QStringLiteral("Parâmetros"), this);
    _MenuParametros->setObjectName(QStringLiteral("_MenuParametros"));
}

void T_FFORMMain::AdicionaEmpresa()
{
    auto *LpRotulo = new QLabel(QStringLiteral("Empresa:"), dxBarManager1Bar1);
    LpRotulo->setObjectName(QStringLiteral("cxBarEditItem2"));
    LpRotulo->setContentsMargins(12, 0, 4, 0);
    // QToolBar shows and hides an embedded widget through the action addWidget returns, so
    // AbrirTabelas needs this action and FacEmpresa rather than the widgets.
    FacEmpresaRotulo = dxBarManager1Bar1->addWidget(LpRotulo);
    edEmpresaEscolhe = new TkvComboBoxLookupEmpresa(dxBarManager1Bar1);
    edEmpresaEscolhe->setObjectName(QStringLiteral("edEmpresaEscolhe"));
    edEmpresaEscolhe->setToolTip(QStringLiteral("Escolha a empresa que deseja trabalhar"));
    edEmpresaEscolhe->SetEscopo({eeMatriz, eeLiberadasUsuario});
    edEmpresaEscolhe->SetSituacao({esAtivas});
    edEmpresaEscolhe->setFixedWidth(450);
    edEmpresaEscolhe->SetLarguraLista(450);
    FacEmpresa = dxBarManager1Bar1->addWidget(edEmpresaEscolhe);
    FacEmpresa->setObjectName(QStringLiteral("dxBarControlContainerItemEmpresaFiltro"));
    connect(edEmpresaEscolhe, &TkvComboBoxLookupComum::ValorMudou, this, &T_FFORMMain::EmpresaEscolhida);
}

void T_FFORMMain::AdicionaSair(const QList<QAction *> &paAntes)
{
    auto *LpEspaco = new QWidget(dxBarManager1Bar1);
    LpEspaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    dxBarManager1Bar1->addWidget(LpEspaco);
    dxBarManager1Bar1->addActions(paAntes);
    dxBarManager1Bar1->addAction(ActionSair);
    dxBarManager1Bar1->widgetForAction(ActionSair)->setObjectName(QStringLiteral("dxBarButtonSair"));
}

void T_FFORMMain::AbrirTabelas()
{
    const bool LbComModulo = dmPrincipal && dmPrincipal->ExecutandoComParametro();
    if (dxBarManager1Bar1)
        dxBarManager1Bar1->setVisible(!LbComModulo);
    if (FacEmpresa) {
        FacEmpresa->setVisible(!LbComModulo);
        FacEmpresaRotulo->setVisible(!LbComModulo);
    }
    TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
    const int LiEmpresa = LpAcesso ? LpAcesso->KOVAOptions().CodigoEmpresa() : -1;
    if (edEmpresaEscolhe && !LbComModulo) {
        if (dmPrincipal)
            edEmpresaEscolhe->SetSessaoORCL(dmPrincipal->SessaoORCL);
        // Never empty: the company given on the command line, else the first one.
        if (edEmpresaEscolhe->Abrir(kvfaAbrir)) {
            TkvOracleDataSet *LpLista = edEmpresaEscolhe->DataSetPesquisa();
            QVariant LvEscolha;
            if (LiEmpresa > 0)
                LvEscolha = edEmpresaEscolhe->BuscaChave(QStringLiteral("CODIGO"), LiEmpresa);
            // With company 7 asked for and BuscaChave giving null, the first row is taken, say
            // CODIGO 2; with no rows LvEscolha stays null and the selector is left unset.
            if (LvEscolha.isNull() && LpLista && LpLista->RecordCount() > 0) {
                LpLista->First();
                LvEscolha = LpLista->FieldByName(QStringLiteral("CODIGO")).AsVariant();
            }
            if (!LvEscolha.isNull())
                edEmpresaEscolhe->SetEditValue(LvEscolha);
        }
    } else if (LiEmpresa > 0) {
        // Reached with a module on the command line or in a window without the selector, so the
        // company has to be applied here directly instead of through ValorMudou.
        TrocaEmpresa(LiEmpresa);
    }
    if (_MenuParametros && dmPrincipal && dmPrincipal->QMenuParam) {
        _MenuParametros->clear();
        TkvOracleDataSet *LpQuery = dmPrincipal->QMenuParam;
        LpQuery->Close();
        LpQuery->SetVariable(QStringLiteral("IDSISTEMA"), LpAcesso ? LpAcesso->KOVAOptions().CodigoSistema() : -1);
        LpQuery->Open();
        for (LpQuery->First(); !LpQuery->Eof(); LpQuery->Next()) {
            if (LpQuery->FieldByName(QStringLiteral("BOOLBEGINGROUP")).AsInteger() == 1)
                _MenuParametros->addSeparator();
            // The table name is copied into the lambda because the query has moved on and been
            // closed by the time the entry is clicked.
            const QString LsTabela = LpQuery->FieldByName(QStringLiteral("NOMETABELA")).AsString();
            QAction *LpItem = _MenuParametros->addAction(LpQuery->FieldByName(QStringLiteral("DESCRICAO")).AsString());
            LpItem->setToolTip(LsTabela);
            LpItem->setStatusTip(LsTabela);
            connect(LpItem, &QAction::triggered, this,
                    [this, LsTabela] { AbreModulo(QStringLiteral("T_DMMemoria"), LsTabela, QString()); });
        }
        LpQuery->Close();
    }
    if (LbComModulo)
        ModuloPorParametro(dmPrincipal->ModuloPorParametro());
}

void T_FFORMMain::EmpresaEscolhida()
{
    if (edEmpresaEscolhe && edEmpresaEscolhe->ValorInteiro() > 0)
        TrocaEmpresa(int(edEmpresaEscolhe->ValorInteiro()));
}

void T_FFORMMain::TrocaEmpresa(int piCodEmpresa)
{
    if (TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia()) {
        // The option is changed with the access control switched off, then the earlier state is
        // restored, so a control that was inactive stays inactive.
        const bool LbAtivo = LpAcesso->Active();
        LpAcesso->SetActive(false);
        LpAcesso->KOVAOptions().SetCodigo(TkvControleAcessoOptions::CiEmpresa, piCodEmpresa);
        LpAcesso->SetActive(LbAtivo);
    }
    if (dmPrincipal) {
        // The selection has to come first, because Empresa() is read right after it to fill the
        // session context; without a company of positive code both context values stay as they
        // were.
        dmPrincipal->SetEmpresaSelecionada(piCodEmpresa);
        if (const TkovaEmpresa *LpEmpresa = dmPrincipal->Empresa(); LpEmpresa && LpEmpresa->CodEmpresa() > 0) {
            dmPrincipal->SessaoORCL->SetSessionContext(QStringLiteral("codempresa"), QString::number(LpEmpresa->CodEmpresa()));
            dmPrincipal->SessaoORCL->SetSessionContext(QStringLiteral("empresa"), LpEmpresa->Nome());
        }
    }
    for (int LiAba = 1; LiAba < FdockSitePrincipal->count(); ++LiAba) {
        auto *LpForm = qobject_cast<T_FormSemPesquisa *>(FormDaAba(LiAba));
        if (!LpForm || !LpForm->Dados())
            continue;
        if (auto *LpModulo = qobject_cast<T_DMBase *>(LpForm->Dados()->Objeto()))
            LpModulo->TrocaEmpresa(piCodEmpresa);
    }
}

QWidget *T_FFORMMain::FormDoPainel(QWidget *poPainel)
{
    if (!poPainel)
        return nullptr;
    // children() also returns the panel's layout, so the cast to QWidget is what picks out the
    // form; the first widget child wins.
    for (QObject *LpFilho : poPainel->children())
        if (auto *LpWidget = qobject_cast<QWidget *>(LpFilho))
            return LpWidget;
    return nullptr;
}

QWidget *T_FFORMMain::FormDaAba(int piIndice) const
{
    if (piIndice < 1)
        return nullptr;
    return FormDoPainel(FdockSitePrincipal->widget(piIndice));
}

bool T_FFORMMain::MesmoModulo(const QString &psClasseForm, const QString &psClasse) const
{
    // Cuts two characters off the form class and three off the module class, without checking what
    // they are. TFPedido and TdmPedido both leave Pedido and match; TFExemplo_Pesquisa leaves
    // Exemplo_Pesquisa against Exemplo and does not, so AbreModulo goes on to ExecuteDock unless a
    // descendant overrides this.
    return psClasseForm.mid(2).compare(psClasse.mid(3), Qt::CaseInsensitive) == 0;
}

void T_FFORMMain::AbreModulo(const QString &psClasse, const QString &psTabelaBase, const QString &psVariante)
{
    AbreModulo(-1, psClasse, false, false, psVariante, psTabelaBase, QIcon());
}

bool T_FFORMMain::ModuloLiberado(const QString &psClasse)
{
    if (!dmPrincipal || !dmPrincipal->SessaoORCL->Connected() || IkvAplicacao::DadosLogonAtuais().AdminSistema)
        return true;
    // A module of the menu opens only for a holder of one of its entries; one the menu does not
    // name is reached from a command the user holds.
    TkvOracleDataSet LEntrada;
    LEntrada.SetSession(dmPrincipal->SessaoORCL);
    // Several entries may carry the same command. ORDER BY 2 DESC puts a held entry first, so with
    // entries marked 0 and 1 the single row returned is 1 and the module opens. When none is held,
    // the lowest codmenu supplies the name shown in the refusal.
    LEntrada.SetSQL(QStringLiteral(
        "SELECT m.descrmenu, CASE WHEN EXISTS (SELECT 1 FROM vw_glb_menuusuarioatual a WHERE a.codmenu = m.codmenu) "
        "THEN 1 ELSE 0 END AS liberado FROM glb_menu m WHERE m.codsistema IS NULL AND m.constipo = 55 "
        "AND upper(m.comando) = upper(:CLASSE) "
        "ORDER BY 2 DESC, m.codmenu LIMIT 1"));
    LEntrada.SetVariable(QStringLiteral("CLASSE"), psClasse);
    LEntrada.Open();
    if (LEntrada.Eof() || LEntrada.FieldByName(QStringLiteral("LIBERADO")).AsInteger() == 1)
        return true;
    TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Acesso negado"),
                        QStringLiteral("Você não tem permissão para acessar o módulo <b>")
                            + LEntrada.FieldByName(QStringLiteral("DESCRMENU")).AsString().toHtmlEscaped()
                            + QStringLiteral("</b>."));
    return false;
}

void T_FFORMMain::AbreModulo(int piCodMenu, const QString &psClasse, bool pbPodeRepetir, bool pbSomenteLeitura,
                             const QString &psVariante, const QString &psTabelaBase, const QIcon &pImagem)
{
    if (!pbPodeRepetir) {
        for (int LiAba = 1; LiAba < FdockSitePrincipal->count(); ++LiAba) {
            QWidget *LpControle = FormDaAba(LiAba);
            if (!LpControle)
                continue;
            bool LbMesmo;
            // The menu of parameter tables opens them all with the class T_DMMemoria, so with a
            // base table given it is the table name that tells one tab from another, compared
            // case-sensitively; the class is ignored.
            if (!psTabelaBase.isEmpty()) {
                auto *LpForm = qobject_cast<T_FormSemPesquisa *>(LpControle);
                LbMesmo = LpForm && LpForm->Dados() && LpForm->Dados()->TabelaBase() == psTabelaBase;
            } else {
                LbMesmo = MesmoModulo(QString::fromLatin1(LpControle->metaObject()->className()), psClasse);
            }
            if (LbMesmo) {
                FdockSitePrincipal->setTabVisible(LiAba, true);
                FdockSitePrincipal->setCurrentIndex(LiAba);
                return;
            }
        }
    }
    T_DMBase *LpModulo = T_DMBase::ExecuteDock(psClasse, piCodMenu, psTabelaBase, psVariante, pbSomenteLeitura, pbPodeRepetir);
    if (!LpModulo || !LpModulo->FormPesq())
        return;
    QWidget *LpForm = LpModulo->FormPesq();
    // The controller reused an open module whose form already sits in a tab.
    for (int LiAba = 1; LiAba < FdockSitePrincipal->count(); ++LiAba)
        if (LpForm->parentWidget() == FdockSitePrincipal->widget(LiAba)) {
            FdockSitePrincipal->setCurrentIndex(LiAba);
            return;
        }
    AcoplaForm(LpForm, pImagem);
    LpModulo->FinalizaApresentacao(true);
}

QWidget *T_FFORMMain::NovoPainel(const QIcon &pImagem)
{
    auto *LpPainel = new QWidget;
    // The count is taken before the tab is added, so the first module panel is dockPanel1. Names
    // can repeat: with dockPanel1 and dockPanel2 open, closing the first and opening another gives
    // a second dockPanel2.
    LpPainel->setObjectName(QStringLiteral("dockPanel%1").arg(FdockSitePrincipal->count()));
    auto *LpLayout = new QVBoxLayout(LpPainel);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    // Selecting the tab emits currentChanged, so AbaAtivada runs while the panel is still empty
    // and FormDaAba gives nullptr for it.
    FdockSitePrincipal->setCurrentIndex(FdockSitePrincipal->addTab(LpPainel, pImagem, QString()));
    return LpPainel;
}

QWidget *T_FFORMMain::AcoplaForm(QWidget *poForm, const QIcon &pImagem)
{
    QWidget *LpPainel = NovoPainel(pImagem);
    // The Qt::Widget flag turns a form that was a window of its own into a plain child, and the
    // panel now owns it. setParent leaves the form hidden, hence the show() at the end.
    poForm->setParent(LpPainel, Qt::Widget);
    LpPainel->layout()->addWidget(poForm);
    const int LiAba = FdockSitePrincipal->indexOf(LpPainel);
    FdockSitePrincipal->setTabText(LiAba, poForm->windowTitle());
    FdockSitePrincipal->setTabToolTip(LiAba, poForm->windowTitle());
    // The index is looked up at each title change because closing an earlier tab shifts it. The
    // panel is the connection's context, so the lambda is not called once the panel is gone.
    connect(poForm, &QWidget::windowTitleChanged, LpPainel, [this, LpPainel](const QString &psTitulo) {
        const int LiIndice = FdockSitePrincipal->indexOf(LpPainel);
        FdockSitePrincipal->setTabText(LiIndice, psTitulo);
        FdockSitePrincipal->setTabToolTip(LiIndice, psTitulo);
    });
    // A form that closes itself takes its tab along.
    connect(poForm, &QObject::destroyed, LpPainel, [LpPainel] { LpPainel->deleteLater(); });
    poForm->show();
    return LpPainel;
}

bool T_FFORMMain::FechaAba(int piIndice)
{
    // "Principal" never closes.
    if (piIndice < 1 || piIndice >= FdockSitePrincipal->count())
        return false;
    // close() may delete the form, and through the destroyed connection of AcoplaForm the panel
    // too; QPointer then reads null and the removal below is skipped.
    QPointer<QWidget> LpPainel = FdockSitePrincipal->widget(piIndice);
    QWidget *LpControle = FormDoPainel(LpPainel);
    if (auto *LpBasico = qobject_cast<T_FormBasico *>(LpControle); LpBasico && !FbFechando && !LpBasico->PodeFechar())
        return false;
    if (LpControle && !LpControle->close())
        return false;
    if (LpPainel) {
        // The index is looked up again since closing the form may have changed the tabs. removeTab
        // does not delete the page, so the panel is deleted separately, and the form with it if it
        // still exists.
        FdockSitePrincipal->removeTab(FdockSitePrincipal->indexOf(LpPainel));
        LpPainel->deleteLater();
    }
    return true;
}

void T_FFORMMain::AbaAtivada(int piIndice)
{
    // A descendant that overrides this has to call it, or the close button no longer follows the
    // active tab.
    FbtFechaAba->setVisible(piIndice >= 1);
}

void T_FFORMMain::FechaTudo()
{
    // Set before anything closes: forms can read the tag while they close, and a further close
    // event finds it and does not start this work again. Nothing sets it back.
    FiTag = CiTagFechando;
    kvJanelaPrincipal::DefineEncerrando(true);
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (LpJanela != this && LpJanela->isVisible() && LpJanela->parentWidget() == this)
            LpJanela->close();
    // Works from the last tab down to index 1; with four tabs it closes 3, 2 and 1 and leaves
    // "Principal". A refusal still ends with the tab removed, so the loop comes to an end.
    while (FdockSitePrincipal->count() > 1) {
        const int LiUltima = FdockSitePrincipal->count() - 1;
        if (!FechaAba(LiUltima)) {
            QWidget *LpPainel = FdockSitePrincipal->widget(LiUltima);
            FdockSitePrincipal->removeTab(LiUltima);
            delete LpPainel;
        }
    }
}

void T_FFORMMain::closeEvent(QCloseEvent *poEvento)
{
    // Accepted whatever the forms answer: a refusal in PodeFechar does not keep the window open.
    poEvento->accept();
    if (FiTag == CiTagFechando)
        return;
    FechaTudo();
}
