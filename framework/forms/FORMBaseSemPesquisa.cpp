/*
 * Builds the frame of a search form: a foldable filter panel with the company filter, a filter
 * button and query statistics on the left, and a column on the right where a derived form puts its
 * list. The owner passed to the constructor is cast to the controller oDados, which runs the
 * query. Control goes from the button to ExecutaFiltrar, which validates the controls, calls the
 * controller and locks them, and back through ExecutaRemoverFiltro, which unlocks them. Of the two
 * filter actions one is enabled at a time, and that pair records whether a filter is applied.
 */
#include "FORMBaseSemPesquisa.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "KOVAAguarde.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvControladorPesquisa.h"
#include "kvTypes.h"
#include "kvValidador.h"

namespace {

// Wraps a control and its caption in one widget, so that hiding the wrapper hides both. It has no
// parent until a layout takes it, and the control moves into it.
QWidget *ItemCaptionEmCima(const QString &psCaption, QWidget *poControle)
{
    auto *LpItem = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpItem);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(2);
    auto *LpRotulo = new QLabel(psCaption);
    LpRotulo->setBuddy(poControle);
    LpLayout->addWidget(LpRotulo);
    LpLayout->addWidget(poControle);
    return LpItem;
}

QLineEdit *EditEstatistica(const char *psNome, const QString &psTexto)
{
    auto *LpEdit = new QLineEdit(psTexto);
    LpEdit->setObjectName(QLatin1String(psNome));
    LpEdit->setReadOnly(true);
    return LpEdit;
}

}  // namespace

T_FormSemPesquisa::T_FormSemPesquisa(QObject *poDono)
    : ActionFiltrar(new QAction(QStringLiteral("Filtrar"), this))
    , ActionRemoverFiltro(new QAction(QStringLiteral("Remover filtro"), this))
    , FpDono(poDono)
{
    // T_FormPesquisa::NomeBaseLayout looks for this name to tell a form that was given none of its
    // own.
    setObjectName(QStringLiteral("_FormPesquisa"));
    setAttribute(Qt::WA_DeleteOnClose);
    ActionFiltrar->setObjectName(QStringLiteral("ActionFiltrar"));
    ActionFiltrar->setToolTip(QStringLiteral("Aplica Filtro à Consulta"));
    ActionRemoverFiltro->setObjectName(QStringLiteral("ActionRemoverFiltro"));
    ActionRemoverFiltro->setToolTip(QStringLiteral("Remove Filtro"));
    // Starts opposite to ActionFiltrar; the button below relies on one of the two being enabled.
    ActionRemoverFiltro->setEnabled(false);
    addAction(ActionFiltrar);
    addAction(ActionRemoverFiltro);

    auto *LpPrincipal = new QHBoxLayout(this);
    LpPrincipal->setObjectName(QStringLiteral("dxLCPrincipalGrupoDeskTop"));
    LpPrincipal->setContentsMargins(4, 4, 4, 4);

    // Filter group: the expand button with the caption "Filtro" at its left side.
    FpGrupoFiltro = new QFrame;
    FpGrupoFiltro->setObjectName(QStringLiteral("dxLCPrincipalGrupoFiltro"));
    static_cast<QFrame *>(FpGrupoFiltro)->setFrameShape(QFrame::StyledPanel);
    auto *LpLayoutGrupo = new QHBoxLayout(FpGrupoFiltro);
    LpLayoutGrupo->setContentsMargins(2, 2, 2, 2);
    FpBotaoExpandir = new QToolButton;
    FpBotaoExpandir->setObjectName(QStringLiteral("btnExpandirFiltro"));
    FpBotaoExpandir->setText(QStringLiteral("Filtro"));
    FpBotaoExpandir->setCheckable(true);
    // Checked before toggled is connected, so SetFiltroRecolhido is not called while the content
    // it hides does not exist yet.
    FpBotaoExpandir->setChecked(true);
    FpBotaoExpandir->setArrowType(Qt::LeftArrow);
    FpBotaoExpandir->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FpBotaoExpandir->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    FpBotaoExpandir->setFixedWidth(40);
    FpGrupoFiltro->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    LpLayoutGrupo->addWidget(FpBotaoExpandir);

    FpConteudoFiltro = new QWidget;
    FpConteudoFiltro->setObjectName(QStringLiteral("dxLCFiltro"));
    FpConteudoFiltro->setFixedWidth(230);
    auto *LpFiltro = new QVBoxLayout(FpConteudoFiltro);
    LpFiltro->setContentsMargins(2, 2, 2, 2);
    // The filter controls sit in a widget of their own so that ExecutaFiltrar can disable them
    // together while the button under them stays usable.
    FpGrupoFiltroControles = new QWidget;
    FpGrupoFiltroControles->setObjectName(QStringLiteral("dxLCFiltroGrupoFiltro"));
    FpLayoutControles = new QVBoxLayout(FpGrupoFiltroControles);
    FpLayoutControles->setContentsMargins(0, 0, 0, 0);
    edGrupoFiltroEmpresa = new TkvComboBoxLookupEmpresa;
    edGrupoFiltroEmpresa->setObjectName(QStringLiteral("edGrupoFiltroEmpresa"));
    // No company means every company.
    edGrupoFiltroEmpresa->Validador().SetPodeVazio(true);
    FpItemEmpresa = ItemCaptionEmCima(QStringLiteral("Empresa:"), edGrupoFiltroEmpresa);
    FpItemEmpresa->setObjectName(QStringLiteral("dxLCFiltroItemEmpresa"));
    FpLayoutControles->addWidget(FpItemEmpresa);
    LpFiltro->addWidget(FpGrupoFiltroControles);

    auto *LpComandos = new QWidget;
    LpComandos->setObjectName(QStringLiteral("dxLCFiltroGrupoComandos"));
    auto *LpLayoutComandos = new QVBoxLayout(LpComandos);
    LpLayoutComandos->setContentsMargins(0, 6, 0, 6);
    cxButtonFiltrar = new QPushButton(ActionFiltrar->text());
    cxButtonFiltrar->setObjectName(QStringLiteral("cxButtonFiltrar"));
    cxButtonFiltrar->setFixedWidth(120);
    ckAutoRetrai = new QCheckBox(QStringLiteral("Esconder filtro ao aplicar"));
    ckAutoRetrai->setObjectName(QStringLiteral("ckAutoRetrai"));
    ckAutoRetrai->setChecked(true);
    LpLayoutComandos->addWidget(cxButtonFiltrar);
    LpLayoutComandos->addWidget(ckAutoRetrai);
    LpFiltro->addWidget(LpComandos);

    auto *LpEstatistica = new QGroupBox(QStringLiteral("Estatísticas da última consulta"));
    LpEstatistica->setObjectName(QStringLiteral("dxLCFiltroGroupEstatistica"));
    auto *LpFormEstat = new QFormLayout(LpEstatistica);
    FpLayoutEstatistica = LpFormEstat;
    // Empty until the first query: "buscando..." would read as a search under way.
    edEstatisticaTempoBD = EditEstatistica("edEstatisticaTempoBD", QString());
    edEstatisticaRegistros = EditEstatistica("edEstatisticaRegistros", QString());
    edEstatisticaTempoCarga = EditEstatistica("edEstatisticaTempoCarga", QString());
    LpFormEstat->addRow(QStringLiteral("Tempo BD:"), edEstatisticaTempoBD);
    LpFormEstat->addRow(QStringLiteral("Registros:"), edEstatisticaRegistros);
    LpFormEstat->addRow(QStringLiteral("Tempo Carga:"), edEstatisticaTempoCarga);
    LpFormEstat->setRowVisible(edEstatisticaTempoCarga, false);
    LpFiltro->addWidget(LpEstatistica);
    LpFiltro->addStretch();
    LpLayoutGrupo->addWidget(FpConteudoFiltro);
    LpPrincipal->addWidget(FpGrupoFiltro);

    auto *LpPesquisa = new QWidget;
    LpPesquisa->setObjectName(QStringLiteral("dxLCPrincipalGrupoPesquisa"));
    FpLayoutPesquisa = new QVBoxLayout(LpPesquisa);
    FpLayoutPesquisa->setContentsMargins(0, 0, 0, 0);
    FpGrupoFerramenta = new QWidget;
    FpGrupoFerramenta->setObjectName(QStringLiteral("dxLCPrincipalGroupFerramenta"));
    auto *LpFerramentas = new QHBoxLayout(FpGrupoFerramenta);
    LpFerramentas->setContentsMargins(0, 0, 0, 0);
    LpFerramentas->addStretch();
    FpLayoutPesquisa->addWidget(FpGrupoFerramenta);
    LpPrincipal->addWidget(LpPesquisa, 1);

    connect(FpBotaoExpandir, &QToolButton::toggled, this, [this](bool pbAberto) { SetFiltroRecolhido(!pbAberto); });
    // One button serves both commands: it fires ActionFiltrar while that is enabled and
    // ActionRemoverFiltro after a filter was applied.
    connect(cxButtonFiltrar, &QPushButton::clicked, this, [this] {
        (ActionFiltrar->isEnabled() ? ActionFiltrar : ActionRemoverFiltro)->trigger();
    });
    connect(ActionFiltrar, &QAction::triggered, this, [this] { ExecutaFiltrar(); });
    connect(ActionRemoverFiltro, &QAction::triggered, this, [this] { ExecutaRemoverFiltro(); });
    connect(edGrupoFiltroEmpresa, &TkvComboBoxLookupComum::ValorMudou, this, [this] { AplicaFiltroEmpresa(); });

    // A cross cast from the owner to the controller interface, null if the owner does not
    // implement it; methods that use oDados therefore test it first. Set here, it is ready for the
    // constructors of derived forms.
    oDados = dynamic_cast<IkvControladorPesquisa *>(poDono);
    if (oDados) {
        setWindowTitle(oDados->TituloMensagem());
    } else {
        // Once construction is over, so that the message names the form's own class.
        QTimer::singleShot(0, this, [this] {
            TFkvMensagem::MensagemErro(QString::fromLatin1(metaObject()->className()), windowTitle(),
                                       QStringLiteral("A criação do formulário de pesquisa está incorreta."));
        });
    }
}

T_FormSemPesquisa::~T_FormSemPesquisa() = default;

// The item goes below those already there. It becomes part of the group widget, which lets
// ValidarFiltro find the control and ExecutaFiltrar lock it.
void T_FormSemPesquisa::AdicionaControleFiltro(const QString &psCaption, QWidget *poControle)
{
    FpLayoutControles->addWidget(ItemCaptionEmCima(psCaption, poControle));
}

int T_FormSemPesquisa::EmpresaFiltro() const
{
    // isHidden looks at the item's own flag, so a folded panel or a form not yet shown does not
    // count as no company.
    if (FpItemEmpresa->isHidden() || edGrupoFiltroEmpresa->EditValue().isNull())
        return -1;
    return int(edGrupoFiltroEmpresa->ValorInteiro());
}

void T_FormSemPesquisa::SetEmpresaFiltro(int piCodEmpresa)
{
    // Zero or a negative code clears the editor, which EmpresaFiltro then reports as -1.
    edGrupoFiltroEmpresa->SetEditValue(piCodEmpresa > 0 ? QVariant(piCodEmpresa) : QVariant());
}

void T_FormSemPesquisa::SetEmpresaFiltroVisivel(bool pbVisivel)
{
    FpItemEmpresa->setVisible(pbVisivel);
}

bool T_FormSemPesquisa::GrupoFiltroTemItemVisivel() const
{
    for (int LiItem = 0; LiItem < FpLayoutControles->count(); ++LiItem)
        if (QWidget *LpItem = FpLayoutControles->itemAt(LiItem)->widget(); LpItem && !LpItem->isHidden())
            return true;
    return false;
}

bool T_FormSemPesquisa::FiltroRecolhido() const
{
    return FpConteudoFiltro->isHidden();
}

void T_FormSemPesquisa::SetFiltroRecolhido(bool pbRecolhido)
{
    // With its button 40 wide, the folded group is held to a width of 48.
    FpConteudoFiltro->setHidden(pbRecolhido);
    // Collapsed, the group is just its button and the list takes the width.
    FpGrupoFiltro->setMaximumWidth(pbRecolhido ? FpBotaoExpandir->width() + 8 : QWIDGETSIZE_MAX);
    // setChecked would emit toggled, which calls this method again, so the button is muted while
    // it is brought in line.
    FpBotaoExpandir->blockSignals(true);
    FpBotaoExpandir->setChecked(!pbRecolhido);
    FpBotaoExpandir->setArrowType(pbRecolhido ? Qt::RightArrow : Qt::LeftArrow);
    FpBotaoExpandir->blockSignals(false);
}

void T_FormSemPesquisa::SetFiltroVisivel(bool pbVisivel)
{
    FpGrupoFiltro->setVisible(pbVisivel);
}

void T_FormSemPesquisa::IniciaEstatistica()
{
    edEstatisticaTempoBD->setText(QStringLiteral("buscando..."));
    edEstatisticaRegistros->setText(QStringLiteral("buscando..."));
    edEstatisticaTempoCarga->setText(QStringLiteral("carregando..."));
    FpLayoutEstatistica->setRowVisible(edEstatisticaTempoCarga, false);
}

void T_FormSemPesquisa::MostraEstatistica(const QString &psTempoBD, const QString &psRegistros,
                                          const QString &psTempoCarga)
{
    edEstatisticaTempoBD->setText(psTempoBD);
    edEstatisticaRegistros->setText(psRegistros);
    edEstatisticaTempoCarga->setText(psTempoCarga);
    FpLayoutEstatistica->setRowVisible(edEstatisticaTempoCarga, !psTempoCarga.isEmpty());
}

void T_FormSemPesquisa::ApresentaDados()
{
    TFkvAguarde::Aguarde(QStringLiteral("Aguarde, preparando módulo."), [this](QObject *) { MostraTela(); },
                         kvamNenhum, false);
}

void T_FormSemPesquisa::MostraTela()
{
    if (!oDados)
        return;
    // The current company is offered only where the controller filters by company and the item is
    // not hidden; a code of zero or less leaves the editor as it was.
    if (oDados->FiltraEmpresa() && !FpItemEmpresa->isHidden()) {
        if (const int LiEmpresa = oDados->EmpresaAtual(); LiEmpresa > 0)
            SetEmpresaFiltro(LiEmpresa);
    }
    // A modal form is prepared up to here and not shown by this method.
    if (oDados->Modal())
        return;
    // A failure while showing is reported here under the form's class name and goes no further,
    // though only for exceptions derived from std::exception.
    try {
        show();
    } catch (const std::exception &E) {
        TFkvMensagem::MensagemErro(QString::fromLatin1(metaObject()->className()), windowTitle(),
                                   QString::fromUtf8(E.what()));
    }
}

QString T_FormSemPesquisa::ValidarFiltro()
{
    QStringList LaErros;
    const QList<QWidget *> LaControles = FpGrupoFiltroControles->findChildren<QWidget *>();
    for (QWidget *LpControle : LaControles) {
        // isVisibleTo asks whether the control would show if the group did: a control the module
        // hid is not validated, but folding the panel does not switch validation off.
        if (!LpControle->isVisibleTo(FpGrupoFiltroControles))
            continue;
        // Controls that do not implement IkvValidaEditor are accepted as they are; an empty result
        // means that the filter may run.
        if (auto *LpValidacao = dynamic_cast<IkvValidaEditor *>(LpControle); LpValidacao && !LpValidacao->Valido())
            LaErros.append(LpValidacao->MensagemErro());
    }
    return LaErros.join(QStringLiteral("<br>"));
}

void T_FormSemPesquisa::AplicaFiltroEmpresa()
{
    if (!oDados)
        return;
    // Company 3 is selected in the controller and set as its filter; an empty editor gives -1,
    // which sets the filter to -1 without calling SelecionaEmpresa.
    const int LiEmpresa = EmpresaFiltro();
    if (LiEmpresa > 0)
        oDados->SelecionaEmpresa(LiEmpresa);
    oDados->SetCodEmpresa(LiEmpresa > 0 ? LiEmpresa : -1);
}

void T_FormSemPesquisa::ExecutaFiltrar()
{
    // ActionFiltrar is disabled while a filter is applied, so a second call returns here until the
    // filter is removed.
    if (!oDados || !ActionFiltrar->isEnabled())
        return;
    const QString LsErros = fbDeveValidarFiltro ? ValidarFiltro() : QString();
    if (!LsErros.isEmpty()) {
        TFkvMensagem::Validacao(windowTitle(),
                                QStringLiteral("Problema com o filtro informado, favor corrigir e tentar novamente."),
                                LsErros);
    } else {
        // The screen is painted once, with the list read and the filter panel in its new
        // place: not before the query (its rows are about to change) nor between the query
        // and the panel folding away (the list would be painted at two sizes).
        setUpdatesEnabled(false);
        // The guard turns painting back on even if Filtrar throws. The lines after the query are
        // then not reached, so the form still offers to filter.
        const auto LRepinta = qScopeGuard([this] { setUpdatesEnabled(true); });
        oDados->Filtrar();
        ActionFiltrar->setEnabled(false);
        ActionRemoverFiltro->setEnabled(true);
        cxButtonFiltrar->setText(ActionRemoverFiltro->text());
        // Locked until the filter is removed, so that the user cannot change the values under a
        // list already read with them.
        FpGrupoFiltroControles->setEnabled(false);
        if (ckAutoRetrai->isChecked())
            SetFiltroRecolhido(true);
        AtualizaAcoesFiltro();
    }
    AjustaCaptionEmpresa();
}

void T_FormSemPesquisa::AjustaCaptionEmpresa()
{
    // Relies on ExecutaFiltrar having tested oDados. With the title Clientes and a company shown
    // as Matriz, the caption reads Clientes: Matriz.
    if (FpItemEmpresa->isHidden() || EmpresaFiltro() <= 0)
        return;
    const QString LsCaption = oDados->TituloMensagem() + QStringLiteral(": ") + edGrupoFiltroEmpresa->Texto();
    setWindowTitle(LsCaption);
    // A dock widget has a title of its own, which does not follow that of the widget inside.
    if (parentWidget() && parentWidget()->inherits("QDockWidget"))
        parentWidget()->setWindowTitle(LsCaption);
}

void T_FormSemPesquisa::ExecutaRemoverFiltro()
{
    if (!oDados)
        return;
    // The controller goes first, so an exception from it leaves the form in its filtered state.
    // The steps below reverse those of ExecutaFiltrar, and the panel opens again whether or not
    // ckAutoRetrai is checked.
    oDados->RemoverFiltro();
    ActionFiltrar->setEnabled(true);
    ActionRemoverFiltro->setEnabled(false);
    cxButtonFiltrar->setText(ActionFiltrar->text());
    FpGrupoFiltroControles->setEnabled(true);
    SetFiltroRecolhido(false);
    AtualizaAcoesFiltro();
}

void T_FormSemPesquisa::closeEvent(QCloseEvent *pEvento)
{
    if (oDados && FpDono)
        oDados->AoFecharPesquisa();
    QWidget::closeEvent(pEvento);
}
