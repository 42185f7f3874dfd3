/*
 * Keeps the single manager widget of the run, from its creation to the closing of its last tab.
 * The registered class name and Execute both lead to Abre, which builds the widget with its
 * toolbar and first console and then logs on through Conecta. The toolbar actions create a tool
 * and hand it to AbreFerramenta, while FechaAba takes a tab away again, for the tab's close button
 * as well as for closeEvent. The browsers and the loader receive a plain pointer to the session
 * owned here, so they have to be destroyed before it.
 */
#include "GXR_dbmanager.h"

#include "GXR_Invalidos.h"
#include "GXR_PLSQL.h"
#include "GXR_Scripts.h"
#include "GXR_dbmImporta.h"
#include "GXR_dbmQuery.h"
#include "Tabelas.h"
#include "Views.h"
#include "dbmAcao.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The one manager of the run.
QPointer<TFGXR_dbmanager> GInstancia;
// Command 3 of the main window creates it by this name.
const bool GRegistrado = [] {
    // Runs while static objects are initialised, so it only stores the lambda; the widget is built
    // later, when the class is asked for by name.
    TkvRegistroClasses::Registra(QStringLiteral("TFGXR_dbmanager"), [](QObject *) -> QObject * { return TFGXR_dbmanager::Abre(); });
    return true;
}();
}  // namespace

// With a null poPainel the manager keeps no parent, so show() opens it as a window of its own.
bool TFGXR_dbmanager::Execute(QWidget *poPainel)
{
    if (GInstancia)
        return false;
    TFGXR_dbmanager *LpManager = Abre();
    if (poPainel) {
        // A widget holds one layout only, so an existing one is reused, whatever its type, and its
        // margins are cleared.
        if (!poPainel->layout())
            new QVBoxLayout(poPainel);
        poPainel->layout()->setContentsMargins(0, 0, 0, 0);
        poPainel->layout()->addWidget(LpManager);
        poPainel->setWindowTitle(LpManager->windowTitle());
    }
    LpManager->show();
    return true;
}

TFGXR_dbmanager *TFGXR_dbmanager::Abre()
{
    if (GInstancia)
        return GInstancia;
    auto *LpManager = new TFGXR_dbmanager;
    // Set before the logon, so that a call to Abre or Instancia made while connecting finds this
    // object instead of building a second one. The QPointer goes back to null when the widget is
    // destroyed, and Abre can then make a new one.
    GInstancia = LpManager;
    dbmProtege(LpManager, [LpManager] { LpManager->Conecta(); });
    return LpManager;
}

TFGXR_dbmanager *TFGXR_dbmanager::Instancia() { return GInstancia; }

// Builds the screen without logging on: the session object exists from here, but Conecta opens it
// later, along with the first console's own session.
TFGXR_dbmanager::TFGXR_dbmanager(QWidget *pPai) : QWidget(pPai), FpSessao(std::make_unique<TkvOracleSession>())
{
    setObjectName(QStringLiteral("FGXR_dbmanager"));
    setWindowTitle(QStringLiteral("Dicionário do banco de dados"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpBarra = new QToolBar(this);
    LpBarra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    acNovaSQL = dbmAcaoBarra(LpBarra, "acNovaSQL", QStringLiteral("Nova SQL"), QStringLiteral("Nova Pasta de SQL"), QStyle::SP_FileIcon);
    acTabelas = dbmAcaoBarra(LpBarra, "acTabelas", QStringLiteral("Tabelas"), QStringLiteral("Tabelas do sistema"), QStyle::SP_FileDialogListView);
    acViews = dbmAcaoBarra(LpBarra, "acViews", QStringLiteral("Views"), QStringLiteral("Views do sistema"), QStyle::SP_FileDialogContentsView);
    acImportar = dbmAcaoBarra(LpBarra, "acImportar", QStringLiteral("Importar dados"), QStringLiteral("Ferramenta de importação de dados"),
                      QStyle::SP_ArrowDown);
    acPLSQL = dbmAcaoBarra(LpBarra, "acPLSQL", QStringLiteral("PL SQL"), QString(), QStyle::SP_FileDialogInfoView);
    acInvalidos = dbmAcaoBarra(LpBarra, "acInvalidos", QStringLiteral("Inválidos"), QStringLiteral("Objetos inválidos"), QStyle::SP_MessageBoxWarning);
    acScripts = dbmAcaoBarra(LpBarra, "acScripts", QStringLiteral("Scripts"), QString(), QStyle::SP_MediaSeekForward);
    acReconectar = dbmAcaoBarra(LpBarra, "acReconectar", QStringLiteral("Reconectar"), QString(), QStyle::SP_BrowserReload);
    LpLayout->addWidget(LpBarra);

    FpAbas = new QTabWidget(this);
    FpAbas->setObjectName(QStringLiteral("dockSQL"));
    FpAbas->setTabsClosable(true);
    FpAbas->setUsesScrollButtons(true);
    FpAbas->setDocumentMode(true);
    FpAbas->setTabPosition(QTabWidget::North);
    FpAbas->tabBar()->setElideMode(Qt::ElideNone);
    LpLayout->addWidget(FpAbas, 1);
    // Qt only reports the click on a tab's close button; the tab stays until FechaAba removes it.
    connect(FpAbas, &QTabWidget::tabCloseRequested, this, [this](int piIndice) { FechaAba(piIndice); });

    connect(acNovaSQL, &QAction::triggered, this, [this] { NovaSQL(); });
    connect(acTabelas, &QAction::triggered, this, [this] {
        dbmProtege(this, [this] { AbreFerramenta(TFTabelas::Execute(Sessao()), QStringLiteral("Tabelas do Sistema")); });
    });
    connect(acViews, &QAction::triggered, this, [this] {
        dbmProtege(this, [this] { AbreFerramenta(TFViews::Execute(Sessao()), QStringLiteral("Views do Sistema")); });
    });
    connect(acPLSQL, &QAction::triggered, this, [this] {
        dbmProtege(this, [this] { AbreFerramenta(TFGXR_PLSQL::Execute(Sessao()), QStringLiteral("PL-SQL")); });
    });
    connect(acInvalidos, &QAction::triggered, this, [this] {
        dbmProtege(this, [this] { AbreFerramenta(TFGXR_Invalidos::Execute(Sessao()), QStringLiteral("Objetos inválidos")); });
    });
    connect(acScripts, &QAction::triggered, this, [this] { dbmProtege(this, [this] { AbreScript(); }); });
    connect(acImportar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { AbreImportacao(); }); });
    connect(acReconectar, &QAction::triggered, this, [this] { dbmProtege(this, [this] { Reconectar(); }); });

    // The first console, named for the main panel.
    TFGXR_dbmQuery *LpConsole = new TFGXR_dbmQuery;
    AbreFerramenta(LpConsole, QStringLiteral("SQL 1"));
}

TFGXR_dbmanager::~TFGXR_dbmanager()
{
    // The tools read the manager's session: they go before it.
    while (FpAbas->count() > 0)
        delete FpAbas->widget(0);
}

// Logs on the same session object each time instead of replacing it, so the pointers held by open
// tools stay valid. The loop then connects the consoles that have no connection yet, such as the
// first one; consoles already connected are left alone, with their pending changes.
void TFGXR_dbmanager::Conecta()
{
    dbmConectaComoUsuario(FpSessao.get());
    for (int i = 0; i < FpAbas->count(); ++i)
        if (auto *LpConsole = qobject_cast<TFGXR_dbmQuery *>(FpAbas->widget(i)); LpConsole && !LpConsole->Sessao()->Connected())
            LpConsole->Conecta();
}

QWidget *TFGXR_dbmanager::AbreFerramenta(QWidget *poFerramenta, const QString &psTitulo)
{
    // Makes the tool an embedded widget rather than a window. Changing the flags hides a widget,
    // hence the show() below.
    poFerramenta->setWindowFlags(Qt::Widget);
    FpAbas->setCurrentIndex(FpAbas->addTab(poFerramenta, psTitulo));
    poFerramenta->show();
    return poFerramenta;
}

TFGXR_dbmQuery *TFGXR_dbmanager::NovaSQL()
{
    auto *LpConsole = new TFGXR_dbmQuery;
    // The title is formed before the tab is added: with one tab open, count() is 1 and the new
    // console is "SQL 2". Tabs of other tools count too.
    AbreFerramenta(LpConsole, QStringLiteral("SQL %1").arg(FpAbas->count() + 1));
    dbmProtege(LpConsole, [LpConsole] { LpConsole->Conecta(); });
    return LpConsole;
}

QWidget *TFGXR_dbmanager::AbreScript(const QString &psArquivo)
{
    auto *LpScripts = TFGXR_Scripts::Execute();
    AbreFerramenta(LpScripts, QStringLiteral("Scripts"));
    if (!psArquivo.isEmpty())
        LpScripts->AbrirScript(psArquivo);
    // The connections are listed last, once the tab exists and the file is loaded, and they are
    // read through the manager's session.
    dbmProtege(LpScripts, [this, LpScripts] { LpScripts->CarregaConexoes(Sessao()); });
    return LpScripts;
}

QWidget *TFGXR_dbmanager::AbreImportacao()
{
    return AbreFerramenta(TFGXR_dbmImporta::Execute(Sessao()), QStringLiteral("Importação de dados"));
}

// Returns false for an index without a tab or when the tool refuses to close, as a console may do
// over pending changes; the tab then stays as it was.
bool TFGXR_dbmanager::FechaAba(int piIndice)
{
    QWidget *LpFerramenta = FpAbas->widget(piIndice);
    if (!LpFerramenta || !LpFerramenta->close())
        return false;
    // The index is looked up again because close() can run code that moves the tabs. removeTab
    // does not delete the page, so deleteLater does, once control is back in the event loop.
    FpAbas->removeTab(FpAbas->indexOf(LpFerramenta));
    LpFerramenta->deleteLater();
    return true;
}

// Concerns the manager's session only. Yes commits and No rolls back before the new logon; any
// other answer returns with session and transaction untouched.
void TFGXR_dbmanager::Reconectar()
{
    if (FpSessao->Connected() && FpSessao->InTransaction()) {
        switch (TFkvMensagem::Decidir(windowTitle(), QStringLiteral("Há modificações pendentes na sessão do gerenciador."),
                                      QStringLiteral("Deseja gravá-las (commit) antes de reconectar?<br>"
                                                     "<b>Não</b> desfaz as modificações (rollback)."))) {
        case mrYes:
            FpSessao->Commit();
            break;
        case mrNo:
            FpSessao->Rollback();
            break;
        default:
            return;
        }
    }
    Conecta();
}

void TFGXR_dbmanager::closeEvent(QCloseEvent *pEvento)
{
    // Each success removes tab 0, so the next tool moves into its place. If the second of three
    // tools refuses, the first is already gone, the other two stay and the manager remains open.
    while (FpAbas->count() > 0)
        if (!FechaAba(0)) {
            pEvento->ignore();
            return;
        }
    pEvento->accept();
}
