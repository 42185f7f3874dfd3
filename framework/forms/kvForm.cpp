/*
 * Runs a modal list form with a filter panel at the left and action buttons over a grid at the
 * right. Execute takes a factory, attaches the dataset to the grid, runs the form until it closes
 * and deletes it. The dataset is opened only after the form is shown, by a zero timer that leads
 * to PrepararTelaInicial, which also triggers acFiltroOn. That action and acFiltroOff take turns:
 * one is enabled and sits on buFiltroOn while the other is disabled, and the filter fields are
 * locked or unlocked to match.
 */
#include "kvForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "KOVAAguarde.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvOracleDataSet.h"
#include "kvTypes.h"
#include "kvJanelaPrincipal.h"

namespace {

// The action belongs to poDono. A tag of 0 or more is kept as the action's data; with the default
// -1 the data stays unset, as for the two filter actions.
QAction *Acao(QObject *poDono, const char *psNome, const QString &psCaption, const QString &psDica, int piTag = -1)
{
    auto *LpAcao = new QAction(psCaption, poDono);
    LpAcao->setObjectName(QLatin1String(psNome));
    LpAcao->setToolTip(psDica);
    if (piTag >= 0)
        LpAcao->setData(piTag);
    return LpAcao;
}

QToolButton *Botao(QAction *poAcao)
{
    auto *LpBotao = new QToolButton;
    // Swaps the two-letter prefix, so acIncluir gives buIncluir. The action needs its name before
    // this call.
    LpBotao->setObjectName(QStringLiteral("bu") + poAcao->objectName().mid(2));
    LpBotao->setDefaultAction(poAcao);
    LpBotao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return LpBotao;
}

}  // namespace

bool kvEnterComoTab(QWidget *poJanela, QKeyEvent *pEvento)
{
    // A true result means the key was used up as a Tab and the caller must not handle it further.
    // When the focus does not move, the synthetic Tab can come back through keyPressEvent, but it
    // is not Enter and so ends here.
    if (pEvento->key() != Qt::Key_Return && pEvento->key() != Qt::Key_Enter)
        return false;
    QWidget *LpFoco = QApplication::focusWidget();
    // Item views keep their Enter, as do the editable text boxes below, where it starts a new
    // line. In read-only ones it moves on.
    if (!LpFoco || LpFoco->inherits("QAbstractItemView"))
        return false;
    if (auto *LpTexto = qobject_cast<QTextEdit *>(LpFoco); LpTexto && !LpTexto->isReadOnly())
        return false;
    if (auto *LpTexto = qobject_cast<QPlainTextEdit *>(LpFoco); LpTexto && !LpTexto->isReadOnly())
        return false;
    // As a Tab typed there: the window's focus chain decides where it goes.
    const bool LbVolta = pEvento->modifiers() & Qt::ShiftModifier;
    QKeyEvent LTab(QEvent::KeyPress, LbVolta ? Qt::Key_Backtab : Qt::Key_Tab, pEvento->modifiers());
    QCoreApplication::sendEvent(poJanela, &LTab);
    return true;
}

TFkvForm::TFkvForm(QWidget *pPai)
    : TkvHackForm(pPai)
    , lgFiltro(new QWidget)
    , lgFiltroDados(new QWidget)
    , buFiltroOn(new QToolButton)
    , edFiltroAutoOcultar(new QCheckBox(QStringLiteral("Ocultar filtro automaticamente")))
    , tvCadastro(new TkvGridDBTableView)
    , acIncluir(Acao(this, "acIncluir", QStringLiteral("Incluir"), QStringLiteral("Incluir item"), tacIncluir))
    , acEditar(Acao(this, "acEditar", QStringLiteral("Editar"), QStringLiteral("Editar item selecionado"), tacEditar))
    , acExcluir(Acao(this, "acExcluir", QStringLiteral("Excluir"), QStringLiteral("Excluir item selecionado"), tacExcluir))
    , acConsultar(Acao(this, "acConsultar", QStringLiteral("Consultar"),
                       QStringLiteral("Consultar todas as informações do item selecionado"), tacConsultar))
    , acFiltroOn(Acao(this, "acFiltroOn", QStringLiteral("Filtrar"), QStringLiteral("Filtrar")))
    , acFiltroOff(Acao(this, "acFiltroOff", QStringLiteral("Remover filtro"), QStringLiteral("Remover filtro")))
    , FpCabecalhoFiltro(new QToolButton)
    , FpConteudoFiltro(new QWidget)
{
    setObjectName(QStringLiteral("FkvForm"));
    acFiltroOn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    acFiltroOff->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    acFiltroOff->setEnabled(false);
    connect(acFiltroOn, &QAction::triggered, this, [this] { AcaoFiltroOn(); });
    connect(acFiltroOff, &QAction::triggered, this, [this] { AcaoFiltroOff(); });

    // The filter panel: its caption at the left opens and folds it.
    lgFiltro->setObjectName(QStringLiteral("lgFiltro"));
    lgFiltroDados->setObjectName(QStringLiteral("lgFiltroDados"));
    lgFiltroDados->setLayout(new QVBoxLayout);
    lgFiltroDados->layout()->setContentsMargins(0, 0, 0, 0);
    buFiltroOn->setObjectName(QStringLiteral("buFiltroOn"));
    buFiltroOn->setDefaultAction(acFiltroOn);
    buFiltroOn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    edFiltroAutoOcultar->setObjectName(QStringLiteral("edFiltroAutoOcultar"));
    edFiltroAutoOcultar->setChecked(true);
    edFiltroAutoOcultar->setToolTip(QStringLiteral("Quando marcado, o painel de filtro é recolhido sempre que Filtrar for clicado"));
    FpCabecalhoFiltro->setObjectName(QStringLiteral("lgFiltroCabecalho"));
    FpCabecalhoFiltro->setText(QStringLiteral("Filtro"));
    FpCabecalhoFiltro->setIcon(acFiltroOn->icon());
    FpCabecalhoFiltro->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FpCabecalhoFiltro->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    FpCabecalhoFiltro->setAutoRaise(true);
    connect(FpCabecalhoFiltro, &QToolButton::clicked, this, [this] { SetFiltroExpandido(!FiltroExpandido()); });
    auto *LpConteudo = new QVBoxLayout(FpConteudoFiltro);
    LpConteudo->setContentsMargins(4, 0, 4, 0);
    LpConteudo->addWidget(lgFiltroDados);
    LpConteudo->addWidget(buFiltroOn);
    LpConteudo->addWidget(edFiltroAutoOcultar);
    LpConteudo->addStretch();
    auto *LpFiltro = new QHBoxLayout(lgFiltro);
    LpFiltro->setContentsMargins(0, 0, 0, 0);
    LpFiltro->addWidget(FpCabecalhoFiltro);
    LpFiltro->addWidget(FpConteudoFiltro);
    // Hidden as a whole until pnAcaoCadastroButtonFilterClick shows it; whether its content is
    // folded is a separate state.
    lgFiltro->setVisible(false);

    auto *LpCadastro = new QWidget;
    LpCadastro->setObjectName(QStringLiteral("liCadastro"));
    auto *LpFerramentas = new QHBoxLayout;
    LpFerramentas->setObjectName(QStringLiteral("lcCadastroGroupFerramentas"));
    for (QAction *LpAcao : {acIncluir, acEditar, acExcluir, acConsultar})
        LpFerramentas->addWidget(Botao(LpAcao));
    LpFerramentas->addStretch();
    tvCadastro->setObjectName(QStringLiteral("tvCadastro"));
    tvCadastro->Navegador()->setVisible(false);
    auto *LpLista = new QVBoxLayout(LpCadastro);
    LpLista->setContentsMargins(0, 0, 0, 0);
    LpLista->addLayout(LpFerramentas);
    LpLista->addWidget(tvCadastro->PainelProcura());
    LpLista->addWidget(tvCadastro, 1);

    // Placing the parts in a layout on this form gives the widgets created without a parent their
    // owner.
    auto *LpRaiz = new QHBoxLayout(this);
    LpRaiz->setObjectName(QStringLiteral("lcCadastro"));
    LpRaiz->addWidget(lgFiltro);
    LpRaiz->addWidget(LpCadastro, 1);
    resize(760, 460);
}

bool TFkvForm::FiltroExpandido() const
{
    // isHidden reads the widget's own flag. isVisible would also be false while the form or
    // lgFiltro is not shown, and would then report an open panel as folded.
    return !FpConteudoFiltro->isHidden();
}

void TFkvForm::SetFiltroExpandido(bool pb)
{
    FpConteudoFiltro->setVisible(pb);
}

void TFkvForm::pnAcaoCadastroButtonFilterClick()
{
    lgFiltro->setVisible(lgFiltro->isHidden());
}

bool TFkvForm::Execute(const std::function<TFkvForm *()> &pfCria)
{
    TFkvForm *LpForm = pfCria();
    // setParent resets the window flags unless they are passed, so they are handed over together
    // with Qt::Dialog, which keeps the form a window of its own.
    if (!LpForm->parentWidget() && kvJanelaPrincipal::Atual())
        LpForm->setParent(kvJanelaPrincipal::Atual(), LpForm->windowFlags() | Qt::Dialog);
    LpForm->SetFiltroExpandido(true);
    // Has to run before FDataSet is tested; a form left without a dataset still runs.
    LpForm->AtribuirDataSet();
    if (LpForm->FDataSet)
        LpForm->tvCadastro->SetDataSet(LpForm->FDataSet);
    LpForm->exec();
    const bool LbAlterado = LpForm->FAlterado;
    if (LpForm->FDataSet)
        LpForm->FDataSet->DSClearVariables();
    delete LpForm;
    return LbAlterado;
}

void TFkvForm::showEvent(QShowEvent *pEvento)
{
    TkvHackForm::showEvent(pEvento);
    // Later shows do not read the list again unless ForcarOnActivate is set.
    if (FbAtivado && !ForcarOnActivate)
        return;
    FbAtivado = true;
    // After the window painted: the list is read under the wait dialog.
    QTimer::singleShot(0, this, [this] {
        QApplication::processEvents();
        TFkvAguarde::Aguarde(QStringLiteral("Obtendo registros! Aguarde..."), [this](QObject *) { PrepararTelaInicial(); },
                             kvamNenhum, true);
    });
}

void TFkvForm::PrepararTelaInicial()
{
    if (!FDataSet)
        return;
    try {
        FDataSet->Open();
        // Going through the action rather than calling AcaoFiltroOn means that nothing happens
        // when the filter is already on, since a disabled action does not fire. It comes after
        // Open, so a failed read leaves the filter state as it was.
        acFiltroOn->trigger();
    } catch (const std::exception &E) {
        TFkvMensagem::ErroSistema(QString::fromLatin1(metaObject()->className()), E);
        FDataSet->Close();
    }
}

void TFkvForm::AcaoFiltroOn()
{
    // While the filter is on its fields are locked, so they keep showing the values it was
    // switched on with; AcaoFiltroOff unlocks them.
    lgFiltroDados->setEnabled(false);
    FpCabecalhoFiltro->setIcon(acFiltroOff->icon());
    acFiltroOn->setEnabled(false);
    acFiltroOff->setEnabled(true);
    // The button takes its text, icon and enabled state from its default action, so one button
    // serves both ways.
    buFiltroOn->setDefaultAction(acFiltroOff);
    if (edFiltroAutoOcultar->isChecked())
        SetFiltroExpandido(false);
}

void TFkvForm::AcaoFiltroOff()
{
    // Undoes AcaoFiltroOn except for the folding: a panel folded by edFiltroAutoOcultar is not
    // opened again here.
    acFiltroOn->setEnabled(true);
    acFiltroOff->setEnabled(false);
    buFiltroOn->setDefaultAction(acFiltroOn);
    FpCabecalhoFiltro->setIcon(acFiltroOn->icon());
    lgFiltroDados->setEnabled(true);
}

void TFkvForm::keyPressEvent(QKeyEvent *pEvento)
{
    if (!kvEnterComoTab(this, pEvento))
        TkvHackForm::keyPressEvent(pEvento);
}
