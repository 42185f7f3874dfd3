/*
 * Builds the ribbon of the main window and lets a typed search run its options. The caller makes a
 * tab with NovaAba, then groups with NovoGrupo, which go on the last tab, and then the buttons of
 * each group. Action buttons, quick-access toolbar and search results share the caller's QAction
 * objects, so a click on one of them ends in trigger() on the same action. Typed text goes through
 * PesquisaAlterada and Localiza into FoResultados, which the completer shows as a popup. Limpa
 * drops those shared pointers and has to run before the menu is rebuilt.
 */
#include "GXRFaixa.h"

#include "KOVADataModule.h"
#include "TraducaoDevExpress.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the cut in Localiza and as the popup's row count, so a full result list fits
// without scrolling.
constexpr int CiMaximoResultados = 10;
constexpr int CiIconeGrande = 32;

// Form D splits an accented letter into base letter and combining mark, and dropping the marks
// leaves the base: "Relatório" becomes "relatorio". Both sides of a comparison must pass through
// here, or an accent on one side prevents the match.
QString SemAcentos(const QString &psTexto)
{
    QString LsSaida;
    for (const QChar LcLetra : psTexto.normalized(QString::NormalizationForm_D))
        if (LcLetra.category() != QChar::Mark_NonSpacing)
            LsSaida += LcLetra;
    return LsSaida.toCaseFolded();
}

// A caption of a large button: two lines, split at the space nearest the middle, when long.
QString LegendaEmDuasLinhas(const QString &psTexto)
{
    if (psTexto.size() <= 12)
        return psTexto;
    // The distance to the middle decides, and on a tie the earlier space wins because the
    // comparison is strict. "Contas a pagar" has 14 characters and spaces at 6 and 8, both 1 away
    // from 7, so it becomes "Contas" over "a pagar".
    qsizetype LiMelhor = -1;
    for (qsizetype LiPos = psTexto.indexOf(QLatin1Char(' ')); LiPos >= 0; LiPos = psTexto.indexOf(QLatin1Char(' '), LiPos + 1))
        if (LiMelhor < 0 || qAbs(LiPos - psTexto.size() / 2) < qAbs(LiMelhor - psTexto.size() / 2))
            LiMelhor = LiPos;
    // A long caption without a space has nowhere to break and stays on one line.
    if (LiMelhor < 0)
        return psTexto;
    return psTexto.left(LiMelhor) + QLatin1Char('\n') + psTexto.mid(LiMelhor + 1);
}

// A swatch of the skin's window and highlight colours for the gallery.
QIcon AmostraTema(const QString &psTema)
{
    const QPalette LPaleta = TdmKOVA::PaletaSkin(psTema);
    QPixmap LImagem(24, 16);
    LImagem.fill(LPaleta.color(QPalette::Window));
    QPainter LPintor(&LImagem);
    LPintor.fillRect(12, 0, 12, 16, LPaleta.color(QPalette::Highlight));
    LPintor.setPen(LPaleta.color(QPalette::WindowText));
    // The outline is drawn one pixel beyond the given width and height, so 23 by 15 frames the 24
    // by 16 picture exactly.
    LPintor.drawRect(0, 0, 23, 15);
    return QIcon(LImagem);
}

}  // namespace

// The button row takes the spare height through its stretch of 1, which keeps the title at the
// bottom. The title is disabled so that it is drawn in the greyed text colour.
TGXRGrupoFaixa::TGXRGrupoFaixa(const QString &psTitulo, QWidget *poPai) : QFrame(poPai)
{
    setObjectName(QStringLiteral("grupoFaixa"));
    setFrameShape(QFrame::NoFrame);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(4, 2, 4, 0);
    LpLayout->setSpacing(0);
    FlyBotoes = new QHBoxLayout;
    FlyBotoes->setSpacing(2);
    LpLayout->addLayout(FlyBotoes, 1);
    auto *LpTitulo = new QLabel(psTitulo, this);
    LpTitulo->setObjectName(QStringLiteral("lbGrupoFaixa"));
    LpTitulo->setAlignment(Qt::AlignCenter);
    LpTitulo->setEnabled(false);
    LpLayout->addWidget(LpTitulo);
}

// A group never starts with a line. Forgetting the current small-button column makes the next
// small button open a new one to the right of the line instead of filling the column on its left.
void TGXRGrupoFaixa::Separador()
{
    if (FlyBotoes->count() == 0)
        return;
    auto *LpLinha = new QFrame(this);
    LpLinha->setFrameShape(QFrame::VLine);
    LpLinha->setFrameShadow(QFrame::Sunken);
    FlyBotoes->addWidget(LpLinha);
    FlyPequenos = nullptr;
}

// The button copies the state of poAcao, which must not be null, rather than taking it as default
// action, because a large caption differs from the action's own text. The separator comes first
// since it also ends the current small-button column.
QToolButton *TGXRGrupoFaixa::AdicionaBotao(QAction *poAcao, bool pbPequeno, bool pbIniciaGrupo)
{
    if (pbIniciaGrupo)
        Separador();
    auto *LpBotao = new QToolButton(this);
    LpBotao->setAutoRaise(true);
    // Large buttons break a long caption in two lines; the button follows its action.
    auto Sincroniza = [LpBotao, poAcao, pbPequeno] {
        LpBotao->setText(pbPequeno ? poAcao->text() : LegendaEmDuasLinhas(poAcao->text()));
        LpBotao->setIcon(poAcao->icon());
        LpBotao->setToolTip(poAcao->toolTip());
        LpBotao->setEnabled(poAcao->isEnabled());
        LpBotao->setVisible(poAcao->isVisible());
    };
    // The signal below reports later changes, so the first state has to be copied by hand.
    Sincroniza();
    // With the button as context object the connection ends when the button is deleted, as happens
    // in Limpa, while the action may live on.
    connect(poAcao, &QAction::changed, LpBotao, Sincroniza);
    connect(LpBotao, &QToolButton::clicked, poAcao, &QAction::trigger);
    LpBotao->setContextMenuPolicy(Qt::CustomContextMenu);
    // The group doesn't know the toolbar. It emits the request and NovoGrupo's handler passes it
    // on.
    connect(LpBotao, &QWidget::customContextMenuRequested, this, [this, LpBotao, poAcao](const QPoint &pPonto) {
        QMenu LMenu;
        LMenu.addAction(TIdiomaDevExpress::Texto("kvBarras", "Add to Quick Access Toolbar"), this,
                        [this, poAcao] { emit AcessoRapidoPedido(poAcao); });
        LMenu.exec(LpBotao->mapToGlobal(pPonto));
    });
    if (pbPequeno) {
        LpBotao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        LpBotao->setIconSize(QSize(16, 16));
        // Three rows fill a column: of seven small buttons in a row, the first three go in one
        // column, the next three in a second and the last in a third. A large button or a
        // separator between them clears FlyPequenos, so a column can also end early.
        if (!FlyPequenos || FiPequenos == 3) {
            FlyPequenos = new QGridLayout;
            FlyPequenos->setSpacing(0);
            FlyBotoes->addLayout(FlyPequenos);
            FiPequenos = 0;
        }
        FlyPequenos->addWidget(LpBotao, FiPequenos++, 0, Qt::AlignLeft);
    } else {
        PoeGrande(LpBotao);
    }
    return LpBotao;
}

void TGXRGrupoFaixa::PoeGrande(QToolButton *poBotao)
{
    poBotao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    poBotao->setIconSize(QSize(CiIconeGrande, CiIconeGrande));
    // The width is read after style, icon size and caption are set, since the size hint depends on
    // them. Callers must therefore give the button its text before this call.
    poBotao->setMinimumWidth(std::max(64, poBotao->sizeHint().width()));
    poBotao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    FlyBotoes->addWidget(poBotao);
    // A small button added after this one must open a column to its right, not go back to the
    // column before it.
    FlyPequenos = nullptr;
}

// There is no action behind this button, so caption, icon and tooltip stay as given here. The
// button doesn't take ownership of poMenu, which must be kept alive by the caller.
QToolButton *TGXRGrupoFaixa::AdicionaSubMenu(const QString &psTitulo, const QIcon &pIcone, QMenu *poMenu,
                                             bool pbIniciaGrupo)
{
    if (pbIniciaGrupo)
        Separador();
    auto *LpBotao = new QToolButton(this);
    LpBotao->setText(LegendaEmDuasLinhas(psTitulo));
    LpBotao->setToolTip(psTitulo);
    LpBotao->setIcon(pIcone);
    LpBotao->setMenu(poMenu);
    LpBotao->setPopupMode(QToolButton::InstantPopup);
    LpBotao->setAutoRaise(true);
    PoeGrande(LpBotao);
    return LpBotao;
}

TGXRFaixa::TGXRFaixa(QWidget *poPai) : QWidget(poPai)
{
    setObjectName(QStringLiteral("ribbon"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);

    auto *LpTopo = new QHBoxLayout;
    LpTopo->setContentsMargins(2, 2, 6, 2);
    btAplicacao = new QToolButton(this);
    btAplicacao->setObjectName(QStringLiteral("btAplicacao"));
    btAplicacao->setText(QStringLiteral("GXR"));
    btAplicacao->setToolTip(QStringLiteral("Perfil do usuário"));
    // The colours are palette roles rather than fixed values, so the button takes them from the
    // active skin.
    btAplicacao->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; padding: 3px 14px;"
                                              " background: palette(highlight); color: palette(highlighted-text);"
                                              " border-radius: 3px; }"));
    connect(btAplicacao, &QToolButton::clicked, this, &TGXRFaixa::AplicacaoClicada);
    LpTopo->addWidget(btAplicacao);

    menuPrincipalPessoal = new QToolBar(this);
    menuPrincipalPessoal->setObjectName(QStringLiteral("menuPrincipalPessoal"));
    menuPrincipalPessoal->setIconSize(QSize(16, 16));
    menuPrincipalPessoal->setToolButtonStyle(Qt::ToolButtonIconOnly);
    menuPrincipalPessoal->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(menuPrincipalPessoal, &QWidget::customContextMenuRequested, this, [this](const QPoint &pPonto) {
        // Between or beyond the buttons there is no action under the pointer, and no menu is
        // shown.
        QAction *LpAcao = menuPrincipalPessoal->actionAt(pPonto);
        if (!LpAcao)
            return;
        QMenu LMenu;
        LMenu.addAction(TIdiomaDevExpress::Texto("kvBarras", "Remove from Quick Access Toolbar"), this,
                        [this, LpAcao] { AlternaAcessoRapido(LpAcao); });
        LMenu.exec(menuPrincipalPessoal->mapToGlobal(pPonto));
    });
    LpTopo->addWidget(menuPrincipalPessoal);
    LpTopo->addStretch(1);

    bbPesquisa = new QLineEdit(this);
    bbPesquisa->setObjectName(QStringLiteral("bbPesquisa"));
    bbPesquisa->setToolTip(QStringLiteral("Localiza opção do menu pelo nome do botão"));
    bbPesquisa->setPlaceholderText(QStringLiteral("Informe nome da opção a localizar"));
    bbPesquisa->setClearButtonEnabled(true);
    bbPesquisa->setMinimumWidth(260);
    auto *LpRotulo = new QLabel(QStringLiteral("Pesquisar"), this);
    LpRotulo->setBuddy(bbPesquisa);
    LpTopo->addWidget(LpRotulo);
    LpTopo->addWidget(bbPesquisa);
    FoResultados = new QStandardItemModel(this);
    FoCompleter = new QCompleter(FoResultados, this);
    // The model already holds just the matches. Filtering again by prefix would drop "Contas a
    // pagar" when the user types "pagar".
    FoCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FoCompleter->setMaxVisibleItems(CiMaximoResultados);
    // Attached through setWidget and not as the line edit's own completer, so this class decides
    // when the popup opens and a chosen row doesn't write its text into the field.
    FoCompleter->setWidget(bbPesquisa);
    // textEdited comes from the user's editing and not from clear() in code, so emptying the field
    // after a choice starts no new search.
    connect(bbPesquisa, &QLineEdit::textEdited, this, &TGXRFaixa::PesquisaAlterada);
    // The index overload is needed because the action travels in the row's UserRole data, which
    // the text overload doesn't carry.
    connect(FoCompleter, qOverload<const QModelIndex &>(&QCompleter::activated), this, [this](const QModelIndex &poIndice) {
        auto *LpAcao = poIndice.data(Qt::UserRole).value<QAction *>();
        bbPesquisa->clear();
        if (LpAcao)
            LpAcao->trigger();
    });
    connect(bbPesquisa, &QLineEdit::returnPressed, this, [this] {
        // Enter runs the first option found.
        const auto LaAchadas = Localiza(bbPesquisa->text());
        // Blank text or text without a match leaves the field as it was typed.
        if (LaAchadas.isEmpty())
            return;
        FoCompleter->popup()->hide();
        bbPesquisa->clear();
        LaAchadas.first().first->trigger();
    });

    dxSkinChooserGalleryItem1 = new QToolButton(this);
    dxSkinChooserGalleryItem1->setObjectName(QStringLiteral("dxSkinChooserGalleryItem1"));
    dxSkinChooserGalleryItem1->setText(QStringLiteral("Tema"));
    dxSkinChooserGalleryItem1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dxSkinChooserGalleryItem1->setPopupMode(QToolButton::InstantPopup);
    FoTemas = new QMenu(dxSkinChooserGalleryItem1);
    FoTemas->setToolTipsVisible(true);
    // The group is exclusive by default, so checking one skin unchecks the previous one.
    auto *LpGrupoTemas = new QActionGroup(FoTemas);
    for (const QString &LsTema : TdmKOVA::SkinsDisponiveis()) {
        QAction *LpAcao = FoTemas->addAction(AmostraTema(LsTema), LsTema);
        LpAcao->setCheckable(true);
        LpGrupoTemas->addAction(LpAcao);
        connect(LpAcao, &QAction::triggered, this, [this, LsTema] { emit TemaEscolhido(LsTema); });
    }
    dxSkinChooserGalleryItem1->setMenu(FoTemas);
    LpTopo->addWidget(dxSkinChooserGalleryItem1);
    LpLayout->addLayout(LpTopo);

    ribbonGXR = new QTabWidget(this);
    ribbonGXR->setObjectName(QStringLiteral("ribbonGXR"));
    ribbonGXR->setDocumentMode(true);
    // The expand branch of the button below restores this same 112, so the two values must change
    // together.
    ribbonGXR->setFixedHeight(112);
    auto *LpReduz = new QToolButton(ribbonGXR);
    LpReduz->setObjectName(QStringLiteral("btReduzFaixa"));
    LpReduz->setText(QStringLiteral("˄"));
    LpReduz->setAutoRaise(true);
    LpReduz->setToolTip(TIdiomaDevExpress::Texto("kvBarras", "Collapse the Ribbon"));
    connect(LpReduz, &QToolButton::clicked, this, [this, LpReduz] {
        // Collapsed: only the tab captions stay.
        const bool LbReduzir = ribbonGXR->height() > ribbonGXR->tabBar()->sizeHint().height() + 4;
        // The height itself tells the state. With a tab bar hint of 30 the collapsed height is 32
        // and the limit 34: 112 is above it and collapses, 32 is below it and expands. The 2 added
        // here must stay under the 4 added in the test.
        ribbonGXR->setFixedHeight(LbReduzir ? ribbonGXR->tabBar()->sizeHint().height() + 2 : 112);
        LpReduz->setText(LbReduzir ? QStringLiteral("˅") : QStringLiteral("˄"));
        LpReduz->setToolTip(TIdiomaDevExpress::Texto("kvBarras", LbReduzir ? "Expand the Ribbon" : "Collapse the Ribbon"));
    });
    ribbonGXR->setCornerWidget(LpReduz, Qt::TopRightCorner);
    LpLayout->addWidget(ribbonGXR);
}

// removeTab takes a page out without deleting it, so each page is deleted here, and its groups and
// buttons go with it as children. The actions themselves are not deleted.
void TGXRFaixa::Limpa()
{
    while (ribbonGXR->count() > 0) {
        QWidget *LpAba = ribbonGXR->widget(0);
        ribbonGXR->removeTab(0);
        delete LpAba;
    }
    menuPrincipalPessoal->clear();
    // Both lists hold plain QAction pointers. Left filled, they could trigger actions of a menu
    // that no longer exists.
    FaOpcoes.clear();
    FoResultados->clear();
}

void TGXRFaixa::NovaAba(const QString &psTitulo)
{
    // A narrow window scrolls the tab's groups instead of squeezing their captions.
    auto *LpRolagem = new QScrollArea;
    LpRolagem->setFrameShape(QFrame::NoFrame);
    LpRolagem->setWidgetResizable(true);
    LpRolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LpRolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *LpAba = new QWidget;
    LpAba->setObjectName(QStringLiteral("abaFaixa"));
    auto *LpLayout = new QHBoxLayout(LpAba);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    LpLayout->setSpacing(0);
    // This stretch keeps the groups to the left and must remain the last item, as NovoGrupo
    // inserts just before it.
    LpLayout->addStretch(1);
    LpRolagem->setWidget(LpAba);
    ribbonGXR->addTab(LpRolagem, psTitulo);
}

TGXRGrupoFaixa *TGXRFaixa::NovoGrupo(const QString &psTitulo)
{
    if (ribbonGXR->count() == 0)
        return nullptr;
    // The casts count on the page structure made by NovaAba: a scroll area holding a widget with a
    // horizontal layout.
    QWidget *LpAba = static_cast<QScrollArea *>(ribbonGXR->widget(ribbonGXR->count() - 1))->widget();
    auto *LpLayout = static_cast<QHBoxLayout *>(LpAba->layout());
    auto *LpGrupo = new TGXRGrupoFaixa(psTitulo, LpAba);
    // Before the closing stretch; a line between groups.
    if (LpLayout->count() > 1) {
        // A count of 1 means just the stretch, so the first group gets no line. For the second,
        // the line goes in at 1 and the group at 2, giving group, line, group, stretch.
        auto *LpLinha = new QFrame(LpAba);
        LpLinha->setFrameShape(QFrame::VLine);
        LpLinha->setFrameShadow(QFrame::Sunken);
        LpLayout->insertWidget(LpLayout->count() - 1, LpLinha);
    }
    LpLayout->insertWidget(LpLayout->count() - 1, LpGrupo);
    // AlternaAcessoRapido toggles, so without the check a second request for the same action would
    // take it off again.
    connect(LpGrupo, &TGXRGrupoFaixa::AcessoRapidoPedido, this, [this](QAction *poAcao) {
        if (!menuPrincipalPessoal->actions().contains(poAcao))
            AlternaAcessoRapido(poAcao);
    });
    return LpGrupo;
}

// Replaces the whole list. Its order matters, because Localiza returns matches in this order and
// Enter runs the first.
void TGXRFaixa::DefineOpcoes(const QList<QPair<QAction *, QString>> &paOpcoes) { FaOpcoes = paOpcoes; }

QList<QPair<QAction *, QString>> TGXRFaixa::Localiza(const QString &psTexto) const
{
    QList<QPair<QAction *, QString>> LaAchadas;
    const QString LsProcura = SemAcentos(psTexto.trimmed());
    // Every caption contains the empty text, so without this exit a blank search would list the
    // first ten options.
    if (LsProcura.isEmpty())
        return LaAchadas;
    for (const auto &LOpcao : FaOpcoes) {
        if (!SemAcentos(LOpcao.first->text()).contains(LsProcura))
            continue;
        LaAchadas << LOpcao;
        if (LaAchadas.size() == CiMaximoResultados)
            break;
    }
    return LaAchadas;
}

void TGXRFaixa::PesquisaAlterada(const QString &psTexto)
{
    FoResultados->clear();
    for (const auto &[LpAcao, LsCaminho] : Localiza(psTexto)) {
        auto *LpItem = new QStandardItem(LpAcao->icon(), LpAcao->text() + QStringLiteral("   —   ") + LsCaminho);
        // The same role is read back when a row is chosen, so the two must agree.
        LpItem->setData(QVariant::fromValue(LpAcao), Qt::UserRole);
        LpItem->setEditable(false);
        FoResultados->appendRow(LpItem);
    }
    if (FoResultados->rowCount() > 0) {
        FoCompleter->complete();
        // Enter takes the first option unless the user picks another.
        FoCompleter->popup()->setCurrentIndex(FoResultados->index(0, 0));
    }
    else
        FoCompleter->popup()->hide();
}

// Presence is judged by the action's address, not its caption. The actions left on this toolbar
// are what TFGXRMain::GravaPreferencias reads when the window closes.
void TGXRFaixa::AlternaAcessoRapido(QAction *poAcao)
{
    if (menuPrincipalPessoal->actions().contains(poAcao))
        menuPrincipalPessoal->removeAction(poAcao);
    else
        menuPrincipalPessoal->addAction(poAcao);
}

void TGXRFaixa::MostraAbas(bool pbMostrar) { ribbonGXR->setVisible(pbMostrar); }

// isHidden reports what MostraAbas last set, even while the window itself is not on the screen,
// where isVisible would be false.
bool TGXRFaixa::AbasVisiveis() const { return !ribbonGXR->isHidden(); }

// setChecked doesn't emit triggered, so marking the skin raises no new TemaEscolhido. The name has
// to equal an entry's text exactly, otherwise no entry stays checked.
void TGXRFaixa::MarcaTema(const QString &psTema)
{
    for (QAction *LpAcao : FoTemas->actions())
        LpAcao->setChecked(LpAcao->text() == psTema);
    dxSkinChooserGalleryItem1->setIcon(AmostraTema(psTema));
    dxSkinChooserGalleryItem1->setToolTip(QStringLiteral("Tema: ") + psTema);
}
