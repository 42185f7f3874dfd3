/*
 * Builds WQM's main window and decides what happens when a menu entry is chosen. The constructor
 * creates the actions, submenus, toolbar and status bar; work that needs the session or may fail
 * waits for the first showing. From there showEvent queues FormMainActivate, which installs the
 * error handler, activates the access control, fills the help menu and calls AbrirTabelas, in that
 * order. A chosen entry goes to AbreModuloMenu with a class name, and the module opens only if
 * that name is in the class registry. Errors in both paths end in IkvAplicacao::TrataExcecao.
 */
#include "WQMMain.h"

#include "GXR_HistoricoVersao.h"
#include "WQMModulos.h"
#include "KOVAControleAcesso.h"
#include "KOVAControleAcessoTela.h"
#include "KOVADataModule.h"
#include "KOVAGlobal.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "TkvListaImagens.h"
#include "kvRegistroClasses.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// WQM's own history of versions; GXR never links this file.
static TkvRegistraClasse<TdmGXR_HistoricoVersao> GRegistroHistorico;

namespace {

// Holds the one installer shared by DefineInstalaTratador, which writes it, and FormMainActivate,
// which reads it. Being a static inside the function, it exists from the first call, whichever of
// the two comes first. While it is empty, the default installation is used.
std::function<void(IkvAplicacao::TTratadorExcecao)> &InstalaTratador()
{
    static std::function<void(IkvAplicacao::TTratadorExcecao)> LfInstala;
    return LfInstala;
}

// Cuts at the first underscore only: "TdmWQM_gestor" gives "gestor" and "TFWQM_gestor_cadastro"
// gives "gestor_cadastro". A name without an underscore comes back whole.
QString DepoisDoSublinhado(const QString &psClasse)
{
    const qsizetype LiPos = psClasse.indexOf(QLatin1Char('_'));
    return LiPos < 0 ? psClasse : psClasse.mid(LiPos + 1);
}

}  // namespace

// Must run before the window is first shown, because FormMainActivate reads the installer once; a
// later call does not change the handler already installed.
void TFWQMMain::DefineInstalaTratador(std::function<void(IkvAplicacao::TTratadorExcecao)> pfInstala)
{
    InstalaTratador() = std::move(pfInstala);
}

TFWQMMain::TFWQMMain(QWidget *poPai)
    : T_FFORMMain(poPai), FlbSistema(new QLabel(this)), FlbUsuario(new QLabel(this))
{
    setObjectName(QStringLiteral("FWQMMain"));
    WQMModulosBSC();
    setWindowTitle(QStringLiteral("WQM"));
    CriaBarraPrincipal();

    // An entry with an empty class name is the head of a submenu: it has its own grant code but no
    // module to open.
    acParam = NovaAcao("acParam", QStringLiteral("Parametrização"), 0, QString());
    acParam_Gestor = NovaAcao("acParam_Gestor", QStringLiteral("Gestores"), 7, QStringLiteral("TdmWQM_gestor"));
    acParam_Processo = NovaAcao("acParam_Processo", QStringLiteral("Processos"), 8, QStringLiteral("TdmWQM_processo"));
    acParam_Pespectiva = NovaAcao("acParam_Pespectiva", QStringLiteral("Perspectivas"), 9, QStringLiteral("TdmWQM_perspectiva"));
    acParam_Indicador = NovaAcao("acParam_Indicador", QStringLiteral("Indicadores"), 10, QStringLiteral("TdmWQM_indicador"));
    acMedicao = NovaAcao("acMedicao", QStringLiteral("Medição"), 1, QString());
    acMedicao_Alimentacao = NovaAcao("acMedicao_Alimentacao", QStringLiteral("Alimentação"), 5, QStringLiteral("TdmWQM_Medicao"));
    acMedicao_Importacao = NovaAcao("acMedicao_Importacao", QStringLiteral("Importação"), 6, QStringLiteral("TdmWQM_importacao"));
    acMedicao_AutomaticoRealOrca = NovaAcao("acMedicao_AutomaticoRealOrca", QStringLiteral("Automático GCO (Real x Previsto)"),
                                            13, QStringLiteral("TdmWQM_automaticoRO"));
    acMedicao_AutomaticoCobr = NovaAcao("acMedicao_AutomaticoCobr", QStringLiteral("Automático Adimplência"), 14,
                                        QStringLiteral("TdmWQM_automaticoCobr"));
    acMedicao_AutomaticoGCO = NovaAcao("acMedicao_AutomaticoGCO", QStringLiteral("Automático GCO"), 15,
                                       QStringLiteral("TdmWQM_automaticoGCO"));
    acMedicao_AutomaticoTrab = NovaAcao("acMedicao_AutomaticoTrab", QStringLiteral("Automático Causa Trabalhista"), 16,
                                        QStringLiteral("TdmWQM_automaticoTrab"));

    // The submenus only list the actions; the window stays their owner, so an action could be
    // placed in a second menu or bar without being copied.
    auto *LpParam = new QMenu(this);
    LpParam->setObjectName(QStringLiteral("mnParam"));
    LpParam->addActions({acParam_Gestor, acParam_Processo, acParam_Pespectiva, acParam_Indicador});
    acParam->setMenu(LpParam);
    auto *LpMedicao = new QMenu(this);
    LpMedicao->setObjectName(QStringLiteral("mnMedicao"));
    LpMedicao->addActions({acMedicao_Alimentacao, acMedicao_Importacao});
    LpMedicao->addSeparator();
    LpMedicao->addActions({acMedicao_AutomaticoRealOrca, acMedicao_AutomaticoCobr, acMedicao_AutomaticoGCO,
                           acMedicao_AutomaticoTrab});
    acMedicao->setMenu(LpMedicao);

    // Created directly and not through NovaAcao, so this entry has no grant code and no access
    // component attached to it here.
    acHistoricoVersoes = new QAction(QStringLiteral("Histórico de versões"), this);
    acHistoricoVersoes->setObjectName(QStringLiteral("acHistoricoVersoes"));
    connect(acHistoricoVersoes, &QAction::triggered, this,
            [this] { AbreModuloMenu(acHistoricoVersoes, QStringLiteral("TdmGXR_HistoricoVersao")); });
    bbAjuda = new QMenu(this);
    bbAjuda->setObjectName(QStringLiteral("bbAjuda"));
    acAjuda = new QAction(QStringLiteral("Ajuda"), this);
    acAjuda->setObjectName(QStringLiteral("acAjuda"));
    acAjuda->setMenu(bbAjuda);

    // The order of these calls is the order of the entries on the bar, with the two inherited
    // Adiciona calls placing theirs in between.
    dxBarManager1Bar1->addAction(acParam);
    dxBarManager1Bar1->addAction(acMedicao);
    AdicionaEmpresa();
    dxBarManager1Bar1->addAction(acHistoricoVersoes);
    AdicionaSair({acAjuda});
    // Has to follow the insertion into the bar, since widgetForAction finds a button only for an
    // action already there. The heads have no triggered handler of their own, so a plain click
    // must open the submenu.
    for (QAction *LpSubmenu : {acParam, acMedicao, acAjuda})
        if (auto *LpBotao = qobject_cast<QToolButton *>(dxBarManager1Bar1->widgetForAction(LpSubmenu)))
            LpBotao->setPopupMode(QToolButton::InstantPopup);

    // "Principal": the program's name over an empty page.
    auto *LpPrincipal = new QVBoxLayout(dockPanelPrincipal());
    auto *LpTitulo = new QLabel(QStringLiteral("Gestão da Qualidade"), dockPanelPrincipal());
    LpTitulo->setObjectName(QStringLiteral("lbTitulo"));
    LpTitulo->setAlignment(Qt::AlignCenter);
    LpTitulo->setStyleSheet(QStringLiteral("QLabel { font-size: 22pt; font-weight: bold; color: palette(mid); }"));
    LpPrincipal->addWidget(LpTitulo);
    setCentralWidget(dockSitePrincipal());

    FlbSistema->setObjectName(QStringLiteral("lbSistema"));
    FlbUsuario->setObjectName(QStringLiteral("lbUsuario"));
    statusBar()->addWidget(FlbSistema);
    statusBar()->addPermanentWidget(FlbUsuario);
    resize(1000, 640);
    FbPodeEmpresaBloqueada = false;
    if (dmKOVA)
        dmKOVA->aplicaSkin(this);
    FbFechando = false;
}

// Pairs the action with an access component that carries its grant code: acParam_Gestor gets a
// companion named acParam_Gestor_Acesso with code 7. Both are children of the window and live as
// long as it does.
QAction *TFWQMMain::NovaAcao(const char *psNome, const QString &psCaption, int piGrant, const QString &psModulo)
{
    auto *LpAcao = new QAction(psCaption, this);
    LpAcao->setObjectName(QLatin1String(psNome));
    auto *LpAcesso = new TkvControleAcessoTela(this);
    LpAcesso->setObjectName(QLatin1String(psNome) + QStringLiteral("_Acesso"));
    LpAcesso->AccessControl().SetIDMenu(piGrant);
    LpAcesso->SetComponent(LpAcao);
    // The lambda copies psModulo, because the caller's string is a temporary that is gone by the
    // time the user clicks.
    if (!psModulo.isEmpty())
        connect(LpAcao, &QAction::triggered, this, [this, LpAcao, psModulo] { AbreModuloMenu(LpAcao, psModulo); });
    return LpAcao;
}

// Runs as a slot, and an exception must not leave a slot and pass through Qt's event loop, so
// whatever derives from std::exception is caught here and handed to the application's handler.
void TFWQMMain::AbreModuloMenu(QAction *poAcao, const QString &psClasse)
{
    try {
        // Asking the registry first turns a module that was not registered into a plain notice
        // naming the entry, instead of an attempt to open it.
        if (!TkvRegistroClasses::Registrada(psClasse)) {
            TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Opção não disponível"),
                                QStringLiteral("A opção <b>") + poAcao->text()
                                    + QStringLiteral("</b> não está disponível nesta instalação."));
            return;
        }
        AbreModulo(psClasse, QString(), QString());
    } catch (const std::exception &E) {
        IkvAplicacao::TrataExcecao(this, E);
    }
}

// Lets a form and its data module count as the same module although their prefixes differ:
// "TFWQM_gestor" and "TdmWQM_gestor" both reduce to "gestor". The part after the underscore must
// therefore be unique among the modules, even when only upper and lower case differ.
bool TFWQMMain::MesmoModulo(const QString &psClasseForm, const QString &psClasse) const
{
    return DepoisDoSublinhado(psClasseForm).compare(DepoisDoSublinhado(psClasse), Qt::CaseInsensitive) == 0;
}

// Qt sends this event again whenever the window is shown after being hidden, so the flag limits
// the activation to the first time. It is set before the timer starts, so a second showing cannot
// queue another one. The zero delay lets the showing finish and runs the activation from the event
// loop.
void TFWQMMain::showEvent(QShowEvent *poEvento)
{
    T_FFORMMain::showEvent(poEvento);
    if (FbAtivado)
        return;
    FbAtivado = true;
    QTimer::singleShot(0, this, &TFWQMMain::FormMainActivate);
}

void TFWQMMain::FormMainActivate()
{
    // From here on errors are shown by this window, titled with the application's title.
    IkvAplicacao::TTratadorExcecao LfTratador = [](QObject *, const std::exception &E) {
        TFkvMensagem::ErroSistema(IkvAplicacao::Titulo(), E);
    };
    // Comes before the access control and the help query, so that a failure in either is already
    // reported by the new handler. The handler captures nothing and so does not depend on this
    // window staying alive.
    if (InstalaTratador())
        InstalaTratador()(LfTratador);
    else
        IkvAplicacao::InstalaTratadorExcecao(LfTratador);
    // The first exception skips the remaining steps of this block, but the window is still sized
    // and maximised below.
    try {
        TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
        if (LpAcesso) {
            LpAcesso->SetActive(true);
            FlbSistema->setText(LpAcesso->KOVAOptions().Sistema());
            FlbUsuario->setText(LpAcesso->DadosUsuario().Nome);
        }
        // Follows the activation above because the help query takes its system code from the same
        // access control.
        MontaAjuda();
        AbrirTabelas();
    } catch (const std::exception &E) {
        IkvAplicacao::TrataExcecao(this, E);
    }
    // Replaces the 1000 by 640 set in the constructor as the normal geometry; the maximised flag
    // is then added to whatever state the window already has.
    if (screen())
        setGeometry(screen()->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Can be run again, since the menu is emptied first. Without a data module or a connected session
// it stays empty.
void TFWQMMain::MontaAjuda()
{
    bbAjuda->clear();
    if (dmPrincipal && dmPrincipal->SessaoORCL->Connected()) {
        const TkvControleAcesso *LpAcesso = TkvControleAcesso::Instancia();
        TkvOracleDataSet *LpAjuda = dmPrincipal->QAjuda;
        LpAjuda->Close();
        // Without an access control the query runs with system code -1. The data set is closed
        // beforehand so that Open runs it with the new value.
        LpAjuda->SetVariable(QStringLiteral("CODSISTEMA"), LpAcesso ? LpAcesso->KOVAOptions().CodigoSistema() : -1);
        LpAjuda->Open();
        for (LpAjuda->First(); !LpAjuda->Eof(); LpAjuda->Next()) {
            const int LiCodigo = int(LpAjuda->FieldByName(QStringLiteral("CODAJUDA")).AsInteger());
            QAction *LpItem = bbAjuda->addAction(LpAjuda->FieldByName(QStringLiteral("DESCRAJUDA")).AsString());
            LpItem->setObjectName(QStringLiteral("ajuda%1").arg(LiCodigo));
            LpItem->setToolTip(LpAjuda->FieldByName(QStringLiteral("V_HINT")).AsString());
            LpItem->setStatusTip(LpItem->toolTip());
            LpItem->setData(LiCodigo);
            if (dmKOVAGlobal)
                LpItem->setIcon(dmKOVAGlobal->iconesGrandes()->Icone(90));
            // Captures the code by value: the data set moves on with the loop and is closed below,
            // so the click cannot read it from there.
            connect(LpItem, &QAction::triggered, this, [LiCodigo] { dmPrincipal->MostraAjuda(LiCodigo); });
        }
        LpAjuda->Close();
    }
    // A QMenu does not show its actions' tool tips unless told to, and the hints set above would
    // stay unseen.
    bbAjuda->setToolTipsVisible(true);
    // An empty help menu hides its entry on the bar altogether.
    acAjuda->setVisible(!bbAjuda->isEmpty());
}
