/*
 * Runs the main window from logon to shutdown. The constructor builds the widgets with both menus
 * hidden, and the first showEvent posts FormActivate, which runs the start step, checks for an
 * update and then calls MontaMenu. Menu items and ribbon buttons work through actions, and
 * AbreTela turns a screen name into a tab, from the registered openers or from the class registry.
 * Function objects set through the static Define methods replace or extend single steps, and they
 * must be in place before the step they serve. closeEvent stops the timers, closes the screens,
 * stores the preferences and runs the shutdown step last.
 */
#include "GXRMain.h"
#include "kvRegistroClasses.h"

#include "kvRelatorioTela.h"

#include "Aux_IniciaAplicacao.h"
#include "GXRFaixa.h"
#include "GXRPerfil.h"
#include "GXR_Atualizacao.h"
#include "GXR_AWSS3.h"
#include "KOVAAplicacao.h"
#include "KOVADataModule.h"
#include "KOVAMensagem.h"
#include "KOVAOracle.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvBlob.h"
#include "kvConfiguracaoInstalacao.h"
#include "kvControleAplicacao.h"
#include "kvCorretorOrtografico.h"
#include "kvJanelaPrincipal.h"
#include "KOVAControleAcesso.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// Points to the first window built and is null before that and after its destruction, so test it
// before use.
TFGXRMain *FGXRMain = nullptr;

namespace {

constexpr int CiUmaHora = 3600000;
constexpr int CiMinuto = 60000;

// A static inside a function is built on first use, so a value can be registered from another
// file's static initialiser whatever the order of start-up. The other accessors here work the same
// way, and an empty function means that nothing was registered.
std::function<bool()> &Inicio()
{
    static std::function<bool()> LfInicio;
    return LfInicio;
}

std::function<void()> &Encerramento()
{
    static std::function<void()> LfEncerramento;
    return LfEncerramento;
}

// Either member may be empty, and FormActivate then uses the matching TdmGXR_Atualizacao method
// for that step alone.
struct TAtualizacao {
    std::function<TGXRSituacaoAtualizacao()> fVerifica;
    std::function<bool()> fIniciaAtualizador;
};

TAtualizacao &Atualizacao()
{
    static TAtualizacao LAtualizacao;
    return LAtualizacao;
}

std::function<void(TFGXRMain &)> &AoMontarMenu()
{
    static std::function<void(TFGXRMain &)> LfAoMontar;
    return LfAoMontar;
}

std::function<void(TGXRPerfil &)> &PerfilAberto()
{
    static std::function<void(TGXRPerfil &)> LfPerfil;
    return LfPerfil;
}

// Keys are in upper case. RegistraTela, TelaRegistrada and AbreTela each convert the name, and a
// new access must do so too.
QHash<QString, TFGXRMain::TAbreTela> &Telas()
{
    static QHash<QString, TFGXRMain::TAbreTela> LTelas;
    return LTelas;
}

QLabel *PainelStatus(QStatusBar *poBarra, const QString &psNome, const QString &psTexto, int piLargura)
{
    auto *LpPainel = new QLabel(psTexto, poBarra);
    LpPainel->setObjectName(psNome);
    LpPainel->setMinimumWidth(piLargura);
    LpPainel->setContentsMargins(6, 0, 6, 0);
    poBarra->addWidget(LpPainel);
    return LpPainel;
}

}  // namespace

TFGXRMain::TFGXRMain(QWidget *poPai) : T_FFORMMain(poPai)
{
    setObjectName(QStringLiteral("FGXRMain"));
    setWindowTitle(QStringLiteral("GXR - KOVA Painel de Controle"));
    setMinimumSize(766, 579);
    // Must come before the rest of the constructor, which already uses the ribbon and the status
    // panels.
    CriaComponentes();
    // A docked screen's reports open as tabs of this window.
    kvRelatorioTela::DefineAbreAba([this](int piCodRelatorio, std::shared_ptr<IFuncRelParametros> poParametros,
                                          const QString &psSQL, const QString &psFiltro) {
        CriaRelatorio(piCodRelatorio, std::move(poParametros), psSQL, psFiltro);
    });
    if (!FGXRMain)
        FGXRMain = this;
    kvJanelaPrincipal::Define(this);
    // FormCreate: the ribbon's tabs stay hidden until the menu is built.
    FribbonGXR->MostraAbas(false);
    // While this is false GravaPreferencias writes nothing, so a window closed before its menu is
    // ready doesn't replace the stored preferences with start values.
    FbGravarPadroes = false;
    AtualizaStatus();
}

TFGXRMain::~TFGXRMain()
{
    // A second window must not clear the pointer to the first.
    if (FGXRMain == this)
        FGXRMain = nullptr;
    // Without this a report requested later would call into a destroyed window.
    kvRelatorioTela::DefineAbreAba({});
}

void TFGXRMain::CriaComponentes()
{
    FacoesPrincipal = new QObject(this);
    FacoesPrincipal->setObjectName(QStringLiteral("acoesPrincipal"));

    auto *LpCentro = new QWidget(this);
    auto *LpLayout = new QVBoxLayout(LpCentro);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);
    FribbonGXR = new TGXRFaixa(LpCentro);
    connect(FribbonGXR, &TGXRFaixa::AplicacaoClicada, this, &TFGXRMain::MostraPerfil);
    connect(FribbonGXR, &TGXRFaixa::TemaEscolhido, this, &TFGXRMain::AplicaTema);
    LpLayout->addWidget(FribbonGXR);

    FdivisorLateral = new QSplitter(Qt::Horizontal, LpCentro);
    FdivisorLateral->setObjectName(QStringLiteral("splitterLateral"));
    // The side bar: a hamburger button that folds it to a narrow strip, and the tree.
    FpnLateral = new QWidget(FdivisorLateral);
    FpnLateral->setObjectName(QStringLiteral("pnMenuLateral"));
    // Neither menu shows at the start. MostraRibbon later picks one of the two.
    FpnLateral->setHidden(true);
    auto *LpLateral = new QVBoxLayout(FpnLateral);
    LpLateral->setContentsMargins(0, 0, 0, 0);
    LpLateral->setSpacing(0);
    auto *LpRecolhe = new QToolButton(FpnLateral);
    LpRecolhe->setObjectName(QStringLiteral("btRecolheMenu"));
    LpRecolhe->setText(QStringLiteral("☰"));
    LpRecolhe->setToolTip(QStringLiteral("Recolher o menu"));
    LpRecolhe->setAutoRaise(true);
    LpRecolhe->setStyleSheet(QStringLiteral("QToolButton { font-size: 16px; padding: 2px 8px; }"));
    LpLateral->addWidget(LpRecolhe, 0, Qt::AlignLeft | Qt::AlignTop);
    FnbMenuPrincipal = new QTreeWidget(FpnLateral);
    FnbMenuPrincipal->setObjectName(QStringLiteral("nbMenuPrincipal"));
    FnbMenuPrincipal->setHeaderHidden(true);
    FnbMenuPrincipal->setIconSize(QSize(20, 20));
    FnbMenuPrincipal->setIndentation(14);
    FnbMenuPrincipal->setAnimated(true);
    FnbMenuPrincipal->setMinimumWidth(180);
    LpLateral->addWidget(FnbMenuPrincipal, 1);
    LpLateral->addStretch(0);
    connect(LpRecolhe, &QToolButton::clicked, this, [this, LpRecolhe] {
        const bool LbRecolher = !FnbMenuPrincipal->isHidden();
        FnbMenuPrincipal->setHidden(LbRecolher);
        // Hiding the tree alone would leave the panel at its splitter width. The maximum forces it
        // down to the button, and QWIDGETSIZE_MAX lifts the limit again.
        FpnLateral->setMaximumWidth(LbRecolher ? LpRecolhe->sizeHint().width() : QWIDGETSIZE_MAX);
        LpRecolhe->setToolTip(LbRecolher ? QStringLiteral("Expandir o menu") : QStringLiteral("Recolher o menu"));
    });
    // One click runs an item or opens/closes a group.
    connect(FnbMenuPrincipal, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *poItem) {
        if (poItem->childCount() > 0) {
            poItem->setExpanded(!poItem->isExpanded());
            return;
        }
        // Leaf items carry their position in FoListaMenu, not the menu code. The range is checked
        // before the list is read, and an entry without an action or with a disabled one does
        // nothing.
        const int LiIndice = poItem->data(0, Qt::UserRole).toInt();
        if (LiIndice >= 0 && LiIndice < int(FoListaMenu.size()) && FoListaMenu[LiIndice]->FoAcao
            && FoListaMenu[LiIndice]->FoAcao->isEnabled())
            FoListaMenu[LiIndice]->FoAcao->trigger();
    });

    dockSitePrincipal()->setParent(FdivisorLateral);
    // The order fixes the indexes, side panel 0 and dock site 1, on which the stretch factor and
    // the sizes below depend. With the stretch on 1, extra window width goes to the screens and
    // not to the menu.
    FdivisorLateral->addWidget(FpnLateral);
    FdivisorLateral->addWidget(dockSitePrincipal());
    FdivisorLateral->setStretchFactor(1, 1);
    FdivisorLateral->setSizes({220, 800});
    LpLayout->addWidget(FdivisorLateral, 1);

    auto *LpPrincipal = new QVBoxLayout(dockPanelPrincipal());
    FcxLogotipo = new QLabel(dockPanelPrincipal());
    FcxLogotipo->setObjectName(QStringLiteral("cxLogotipo"));
    FcxLogotipo->setAlignment(Qt::AlignCenter);
    FcxLogotipo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FcxLogotipo, &QLabel::customContextMenuRequested, this, [this](const QPoint &pPonto) {
        if (FcxLogotipo->pixmap().isNull())
            return;
        QMenu LMenu;
        LMenu.addAction(QStringLiteral("Copiar"), this, [this] { QApplication::clipboard()->setPixmap(FcxLogotipo->pixmap()); });
        LMenu.addAction(QStringLiteral("Salvar como..."), this, [this] {
            const QString LsArquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar logotipo"), QString(),
                                                                   QStringLiteral("Imagem PNG (*.png)"));
            // An empty name means that the user cancelled the dialog.
            if (!LsArquivo.isEmpty())
                FcxLogotipo->pixmap().save(LsArquivo, "PNG");
        });
        LMenu.exec(FcxLogotipo->mapToGlobal(pPonto));
    });
    FEdgeBrowser1 = new QLabel(dockPanelPrincipal());
    FEdgeBrowser1->setObjectName(QStringLiteral("EdgeBrowser1"));
    FEdgeBrowser1->setAlignment(Qt::AlignCenter);
    FEdgeBrowser1->setTextFormat(Qt::RichText);
    FEdgeBrowser1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    FEdgeBrowser1->setHidden(true);
    connect(FEdgeBrowser1, &QLabel::linkActivated, this, [](const QString &psEndereco) {
        // The address is already percent-encoded by MostraPortal, so it is parsed as encoded text
        // and its escapes are kept.
        QDesktopServices::openUrl(QUrl::fromEncoded(psEndereco.toUtf8()));
    });
    // The equal stretches above and below keep logo and link in the middle of the panel.
    LpPrincipal->addStretch(1);
    LpPrincipal->addWidget(FcxLogotipo);
    LpPrincipal->addWidget(FEdgeBrowser1);
    LpPrincipal->addStretch(1);

    // Beside the tab list: "Refazer relatório" (report tabs only).
    FbtRefazRelatorio = new QToolButton(dockSitePrincipal()->cornerWidget());
    FbtRefazRelatorio->setObjectName(QStringLiteral("btRefazerRelatorio"));
    FbtRefazRelatorio->setText(QStringLiteral("⟳"));
    FbtRefazRelatorio->setToolTip(QStringLiteral("Refazer relatório"));
    FbtRefazRelatorio->setAutoRaise(true);
    FbtRefazRelatorio->setHidden(true);
    connect(FbtRefazRelatorio, &QToolButton::clicked, this, &TFGXRMain::RefazRelatorio);
    CantoAbas()->insertWidget(0, FbtRefazRelatorio);
    setCentralWidget(LpCentro);

    QStatusBar *LpBarra = statusBar();
    LpBarra->setObjectName(QStringLiteral("sbGXR"));
    // Empty until the logon gives them something to show.
    FsbServidor = PainelStatus(LpBarra, QStringLiteral("sbServidor"), QString(), 260);
    FsbUsuario = PainelStatus(LpBarra, QStringLiteral("sbUsuario"), QString(), 160);
    FsbHoras = PainelStatus(LpBarra, QStringLiteral("sbHoras"), QString(), 130);
    auto *LpMarca = new QLabel(QStringLiteral("<b>GXR</b> · KOVA"), LpBarra);
    LpMarca->setObjectName(QStringLiteral("sbMarca"));
    LpMarca->setContentsMargins(6, 0, 6, 0);
    LpBarra->addPermanentWidget(LpMarca);

    // The timers are prepared here but not started. AtualizaStatus starts the clock, and
    // DefineAlertas starts or stops the one for pending issues.
    FtmAtualiza = new QTimer(this);
    FtmAtualiza->setObjectName(QStringLiteral("tmAtualiza"));
    FtmAtualiza->setInterval(300000);
    connect(FtmAtualiza, &QTimer::timeout, this, &TFGXRMain::tmAtualizaTimer);
    FtmRelogio = new QTimer(this);
    FtmRelogio->setObjectName(QStringLiteral("tmRelogio"));
    FtmRelogio->setInterval(1000);
    // An empty panel means that AtualizaStatus has not yet found a logged-on user, so the time
    // stays out until then.
    connect(FtmRelogio, &QTimer::timeout, this, [this] {
        if (!FsbHoras->text().isEmpty())
            FsbHoras->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    });
    FtmPendencias = new QTimer(this);
    FtmPendencias->setObjectName(QStringLiteral("tmPendencias"));
    FtmPendencias->setInterval(300000);
    connect(FtmPendencias, &QTimer::timeout, this, &TFGXRMain::VerificaPendencias);
}

// Has to be called before the window is first shown, as FormActivate runs the function once. If it
// returns false the window closes.
void TFGXRMain::DefineInicio(std::function<bool()> pfInicio) { Inicio() = std::move(pfInicio); }

// The function runs at the end of the first closeEvent, after the preferences have been stored, so
// they still find the session as the window left it.
void TFGXRMain::DefineEncerramento(std::function<void()> pfEncerramento)
{
    Encerramento() = std::move(pfEncerramento);
}

// Replaces both functions together. Passing an empty one brings back the standard step for it.
void TFGXRMain::DefineAtualizacao(std::function<TGXRSituacaoAtualizacao()> pfVerifica,
                                  std::function<bool()> pfIniciaAtualizador)
{
    Atualizacao() = {std::move(pfVerifica), std::move(pfIniciaAtualizador)};
}

void TFGXRMain::DefineAoMontarMenu(std::function<void(TFGXRMain &)> pfAoMontar)
{
    AoMontarMenu() = std::move(pfAoMontar);
}

// Hands the window to the registered function, if there is one, so that it can work on the
// finished menu.
void TFGXRMain::MenuMontado()
{
    if (AoMontarMenu())
        AoMontarMenu()(*this);
}

// When set, the function receives the filled dialog in place of exec(), and its changes to the
// alert fields are applied afterwards as if the user had made them.
void TFGXRMain::DefinePerfilAberto(std::function<void(TGXRPerfil &)> pfPerfil) { PerfilAberto() = std::move(pfPerfil); }

// Registering a name again, in whatever case, replaces the earlier opener.
void TFGXRMain::RegistraTela(const QString &psNome, TAbreTela pfAbre) { Telas().insert(psNome.toUpper(), std::move(pfAbre)); }

bool TFGXRMain::TelaRegistrada(const QString &psNome) { return Telas().contains(psNome.toUpper()); }

// An opener registered by name comes first, and the class registry is tried when there is none.
// Returns false when neither yields a widget, so the caller can tell that nothing was opened.
bool TFGXRMain::AbreTela(const QString &psNome, const QIcon &pImagem)
{
    const auto LTela = Telas().constFind(psNome.toUpper());
    if (LTela != Telas().constEnd()) {
        (*LTela)(*this, pImagem);
        return true;
    }
    // A screen of a library linked into the program that registered its class by name: a
    // new one goes into a tab; one that already sits in a tab (a screen kept once per run)
    // has its tab shown again.
    auto *LpTela = qobject_cast<QWidget *>(TkvRegistroClasses::Cria(psNome));
    // Null also covers a registered class that is not a widget, because of the cast.
    if (!LpTela)
        return false;
    // The screen may sit deeper than the tab's own page, so each page is asked whether it is an
    // ancestor. Docking it a second time would move it out of the tab it is in.
    for (int LiAba = 0; LiAba < dockSitePrincipal()->count(); ++LiAba)
        if (dockSitePrincipal()->widget(LiAba)->isAncestorOf(LpTela)) {
            dockSitePrincipal()->setCurrentIndex(LiAba);
            return true;
        }
    AcoplaForm(LpTela, pImagem);
    return true;
}

void TFGXRMain::showEvent(QShowEvent *poEvento)
{
    QMainWindow::showEvent(poEvento);
    // The show event comes again whenever the window is hidden and shown, but the start sequence
    // must run once.
    if (FbAtivado)
        return;
    FbAtivado = true;
    // After the window is on the screen, so that the logon dialog has it as its parent.
    QTimer::singleShot(0, this, &TFGXRMain::FormActivate);
}

// Each stage can end the start: a refused start step, a running update, a missing authorisation or
// a failed menu closes the window. The menu comes last because it needs the logon made before it.
void TFGXRMain::FormActivate()
{
    // Without a window manager the state alone does not resize the window.
    if (screen())
        setGeometry(screen()->availableGeometry());
    // Adds the maximized flag and keeps the other state flags as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Without a registered function the start goes on. The return matters, since close() doesn't
    // leave this method.
    if (Inicio() && !Inicio()()) {
        close();
        return;
    }
    // Accessory packages come from the maker's bucket; an installation without one has none.
    if (!TkvConfiguracaoInstalacao::BucketFabricante().isEmpty()) {
        // A failure here is shown and the start continues, unlike a failure of MontaMenu below,
        // which closes the window.
        try {
            TdmGXR_AWSS3::parametrizarDLLs(false);
        } catch (const std::exception &E) {
            TkvAplicacao::TrataExcecao(this, E);
        }
    }
    const TGXRSituacaoAtualizacao LiSituacao = Atualizacao().fVerifica
                                                   ? Atualizacao().fVerifica()
                                                   : TdmGXR_Atualizacao::VerificaAtualizacaoApp(QStringLiteral("GXR"));
    switch (LiSituacao) {
    case gxr_tpAtualizando:
        // The window closes whether or not the updater starts. The message just tells the user why
        // no update follows.
        if (!(Atualizacao().fIniciaAtualizador ? Atualizacao().fIniciaAtualizador() : TdmGXR_Atualizacao::IniciaAtualizador()))
            TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Atualização do GXR"),
                                       QStringLiteral("Não foi possível iniciar o atualizador."));
        close();
        return;
    case gxr_tpNaoAutorizado:
        TdmGXR_Atualizacao::AvisaNaoAutorizado(IkvAplicacao::DadosLogonAtuais().UsuarioConexao);
        close();
        return;
    // Both values let the program go on, so an update that is merely available doesn't stop the
    // start.
    case gxr_tpAtualizado:
    case gxr_tpAtualizar:
        break;
    }
    // Lets the window paint and handle waiting events before the menu is built, which can take a
    // while.
    QCoreApplication::processEvents();
    try {
        MontaMenu();
    } catch (const std::exception &E) {
        TkvAplicacao::TrataExcecao(this, E);
        // Without a menu the window offers no way to a screen, so it closes after the error is
        // shown.
        close();
    }
}

void TFGXRMain::AtualizaStatus()
{
    // The tests run from left to right, so the access control is asked only when the objects
    // before it exist. Until the logon is active the panels stay empty, which also keeps the clock
    // still.
    if (!dmPrincipal || !dmPrincipal->kvControleAcesso || !dmPrincipal->kvControleAcesso->Active())
        return;
    const TDadosLogon &LLogon = IkvAplicacao::DadosLogonAtuais();
    FsbServidor->setText(dmPrincipal->NomeConexao());
    // The code follows the name without a space, as in "USUARIO(12)".
    FsbUsuario->setText(LLogon.Nomelogon + QLatin1Char('(') + QString::number(LLogon.CodUsuario) + QLatin1Char(')'));
    FsbHoras->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    statusBar()->repaint();
    // start() on a running timer would begin its second anew, so it is called just the first time.
    if (!FtmRelogio->isActive())
        FtmRelogio->start();
}

void TFGXRMain::tmAtualizaTimer()
{
    // Stopped during the check so that a slow connection or a message box can't let the timer fire
    // again inside it. The next five minutes count from the end of the check.
    FtmAtualiza->stop();
    if (dmPrincipal)
        dmPrincipal->VerificaConexao();
    AtualizaStatus();
    FtmAtualiza->start();
}

void TFGXRMain::AplicaTema(const QString &psSkin)
{
    // The skin changes first, because the loop below reads the application palette and would
    // otherwise paint the headers in the old colour. Without dmKOVA the ribbon is still marked.
    if (dmKOVA)
        dmKOVA->MudaSkin(psSkin, this);
    FribbonGXR->MarcaTema(psSkin);
    // The side bar's group headers take the new skin's button colour.
    for (int LiGrupo = 0; LiGrupo < FnbMenuPrincipal->topLevelItemCount(); ++LiGrupo)
        FnbMenuPrincipal->topLevelItem(LiGrupo)->setBackground(0, QApplication::palette().brush(QPalette::Button));
}

void TFGXRMain::CarregaLogotipo()
{
    // Clearing first means that each early return below leaves no logo rather than an outdated
    // one. The method needs dmPrincipal and its session.
    FcxLogotipo->clear();
    const QString LsCodigo = dmPrincipal->SessaoORCL->GetDBConfig(QStringLiteral("ABERTURA"), QStringLiteral("LOGOTIPO.BLOB"), QString());
    bool LbNumero = false;
    // The setting holds the number of a blob, not the picture. Text that is not a number counts as
    // no logo.
    const qint64 LiCodigo = LsCodigo.toLongLong(&LbNumero);
    if (!LbNumero)
        return;
    const QByteArray LaConteudo = ConteudoBlob(dmPrincipal->SessaoORCL, LiCodigo);
    QImage LImagem;
    if (!LImagem.loadFromData(LaConteudo)) {
        // Pictures drawn as SVG are rendered at twice their size for a sharp logo.
        QSvgRenderer LDesenho(LaConteudo);
        if (!LDesenho.isValid())
            return;
        // A drawing of 200 by 100 gives an image of 400 by 200, and render() scales the drawing to
        // fill it.
        LImagem = QImage(LDesenho.defaultSize() * 2, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, which would show through wherever the drawing is
        // transparent.
        LImagem.fill(Qt::transparent);
        QPainter LPintor(&LImagem);
        LDesenho.render(&LPintor);
    }
    FcxLogotipo->setPixmap(QPixmap::fromImage(LImagem));
}

void TFGXRMain::MostraPortal()
{
    // The value must be exactly "APTO". With another value, or without a base address in the
    // installation settings, the link is hidden.
    const bool LbPortal = dmPrincipal->SessaoORCL->GetDBConfig(QStringLiteral("GXR"), QStringLiteral("WEB"), QStringLiteral("0"))
                          == QStringLiteral("APTO");
    const QString LsBase = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Portal"), QStringLiteral("Endereco"));
    if (!LbPortal || LsBase.isEmpty()) {
        FEdgeBrowser1->setHidden(true);
        return;
    }
    // Every value goes percent-encoded; the portal authenticates the user itself.
    const QString LsAplicacao = LsBase + QStringLiteral("/desenvolvimento/aplicacao/gxr/");
    // Encoding keeps a user name with special characters inside its own parameter: an "&" in it
    // goes out as "%26" instead of starting the next one.
    const QByteArray LaEndereco = LsAplicacao.toUtf8() + "index.php?endereco=" + QUrl::toPercentEncoding(LsAplicacao)
                                  + "&nmUsuarioLog=" + QUrl::toPercentEncoding(IkvAplicacao::DadosLogonAtuais().Nomelogon)
                                  + "&nomeBanco=aws";
    // Escaped once more for the HTML attribute, where the "&" between parameters is written as an
    // entity. The label turns it back before linkActivated passes the address on.
    FEdgeBrowser1->setText(QStringLiteral("<a href=\"%1\">Abrir o portal do GXR no navegador</a>")
                               .arg(QString::fromLatin1(LaEndereco).toHtmlEscaped()));
    FEdgeBrowser1->setHidden(false);
}

// Ribbon tabs and side bar exclude each other, so one argument sets both.
void TFGXRMain::MostraRibbon(bool pbRibbon)
{
    FribbonGXR->MostraAbas(pbRibbon);
    FpnLateral->setHidden(pbRibbon);
}

bool TFGXRMain::LateralVisivel() const { return !FpnLateral->isHidden(); }

// The ribbon alone decides. While both menus are still hidden, as after construction, the first
// call shows the ribbon.
void TFGXRMain::AlternaMenu() { MostraRibbon(!FribbonGXR->AbasVisiveis()); }

bool TFGXRMain::AlertasAtivos() const { return FbAlertas; }

// The timer's interval is the single place where the choice is kept: 300000 ms gives 5 minutes.
int TFGXRMain::IntervaloAlertas() const { return FtmPendencias->interval() / CiMinuto; }

void TFGXRMain::DefineAlertas(bool pbAtivos, int piMinutos)
{
    // Zero or a negative number becomes one minute, since an interval of 0 would fire without
    // pause. The interval is set even with the alerts off, so the chosen minutes are still there
    // to be stored.
    FtmPendencias->setInterval(std::max(1, piMinutos) * CiMinuto);
    FbAlertas = pbAtivos;
    if (pbAtivos)
        FtmPendencias->start();
    else
        FtmPendencias->stop();
}

void TFGXRMain::GravaPreferencias()
{
    // Stores nothing unless saving was enabled, the session is still connected and the default
    // menu is known. Stored values are read first because some of them are carried over.
    if (!FbGravarPadroes || !dmPrincipal || !dmPrincipal->SessaoORCL->Connected() || FsMenuPadrao.isEmpty())
        return;
    const TGXRPreferenciasMenu LGuardadas = TGXRPreferenciasMenu::Le(FsMenuPadrao);
    TGXRPreferenciasMenu LPreferencias;
    LPreferencias.bRibbon = FribbonGXR->AbasVisiveis();
    // Without dmKOVA there is no current skin to ask, so the stored one is kept.
    LPreferencias.sTema = dmKOVA ? dmKOVA->NomeSkin() : LGuardadas.sTema;
    // Takes the buttons in toolbar order, skipping actions without a menu code. If 10, 20 and 30
    // were stored, 20 was not built and the toolbar now shows 30, the result is 30, 20: 10 was
    // built and taken off, so it goes, while 20 is kept.
    for (QAction *LpAcao : FribbonGXR->menuPrincipalPessoal->actions())
        if (LpAcao->property("CodMenu").isValid())
            LPreferencias.aRapidos << LpAcao->property("CodMenu").toInt();
    // Marks of entries not built in this session (not granted now) wait for a later one.
    for (int LiCodigo : LGuardadas.aRapidos)
        if (std::none_of(FoListaMenu.cbegin(), FoListaMenu.cend(),
                         [LiCodigo](const std::unique_ptr<TGXRMenu> &LpMenu) { return LpMenu->FiCodMenu == LiCodigo; }))
            LPreferencias.aRapidos << LiCodigo;
    try {
        dmPrincipal->oPKGGLB->Logoffgxr(LPreferencias.Texto(), AlertasAtivos() ? 1 : 0, IntervaloAlertas(),
                                        FbCorretor ? 1 : 0, FbAutoCorrecao ? 1 : 0);
        // Without the commit the values would remain in an open transaction.
        dmPrincipal->SessaoORCL->Commit();
    } catch (const std::exception &) {
        // The window closes all the same.
    }
}

// The close is always accepted. The sequence runs once, and a later close event ends at the flag.
void TFGXRMain::closeEvent(QCloseEvent *poEvento)
{
    poEvento->accept();
    if (FbEncerrado)
        return;
    FbEncerrado = true;
    // Set before the screens close, so that code run by their closing can already see that the
    // program is ending.
    kvJanelaPrincipal::DefineEncerrando(true);
    // Timers stop before the screens close, so none of them fires into a half-closed window or a
    // session that is going away.
    FtmAtualiza->stop();
    FtmRelogio->stop();
    FtmPendencias->stop();
    FechaTudo();
    GravaPreferencias();
    // The preferences have had their one chance, and a later call must not write them again.
    FbGravarPadroes = false;
    if (Encerramento())
        Encerramento()();
}

// The spelling options take effect as they are toggled, while the alert options are applied when
// the dialog is done, whichever way it was closed.
void TFGXRMain::MostraPerfil()
{
    TGXRPerfil LPerfil(this);
    const TDadosLogon &LLogon = IkvAplicacao::DadosLogonAtuais();
    // The fields are filled before the signals are connected, so setting the initial checks
    // doesn't switch the spell checker on or off.
    LPerfil.edIDUsuario->setText(QString::number(LLogon.CodUsuario));
    LPerfil.edNomeLogon->setText(LLogon.Nomelogon);
    LPerfil.ckAlertasPendencias->setChecked(AlertasAtivos());
    LPerfil.edAlertasTempo->setValue(IntervaloAlertas());
    LPerfil.ckCorretorOrtografico->setChecked(FbCorretor);
    LPerfil.ckAutoCorrecao->setChecked(FbAutoCorrecao);
    LPerfil.ckAutoCorrecao->setEnabled(FbCorretor);
    connect(LPerfil.ckCorretorOrtografico, &QCheckBox::toggled, this, [this](bool pbLigado) {
        // The flag is kept even without dmPrincipal, because GravaPreferencias and the next
        // opening of the dialog read it.
        FbCorretor = pbLigado;
        if (!dmPrincipal)
            return;
        if (pbLigado)
            dmPrincipal->AtivaVerificacaoOrtogratica();
        else
            dmPrincipal->DesativaVerificacaoOrtografica();
    });
    connect(LPerfil.ckAutoCorrecao, &QCheckBox::toggled, this, [this](bool pbLigado) {
        FbAutoCorrecao = pbLigado;
        if (dmPrincipal)
            dmPrincipal->dxSpellChecker1->AutoCorrecao = pbLigado;
    });
    if (dmPrincipal) {
        dmPrincipal->VerificaConexao();
        // If the options can't be loaded the error is shown and the dialog still opens with the
        // fields filled above.
        try {
            LPerfil.CarregaOpcoes();
        } catch (const std::exception &E) {
            TkvAplicacao::TrataExcecao(this, E);
        }
    }
    if (PerfilAberto())
        PerfilAberto()(LPerfil);
    else
        LPerfil.exec();
    // Read from the dialog while it still exists on the stack. This also restarts the waiting time
    // when the alerts stay on.
    DefineAlertas(LPerfil.ckAlertasPendencias->isChecked(), LPerfil.edAlertasTempo->value());
}
