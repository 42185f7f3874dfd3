/*
 * Shows a dataset as a tree view with a filter header, a footer, a find panel and a navigator bar.
 * SetDataSet puts a TkvModeloGrade between the two, and the current row then travels both ways:
 * RegistroAtualMudou moves the view, currentChanged moves the dataset, and FbSincronizando keeps
 * one from setting off the other. The model holds filters, grouping and find text, so an index has
 * to go through LinhaDataSet before it can address the dataset; a negative result means a row
 * without a record. Layouts, masks and bands go by field name, because column numbers depend on
 * the query.
 */
#include "KOVADBGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "DataModuloBasico.h"
#include "KOVAExportar.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"
#include "KOVAMensagem.h"
#include "kvCabecalhoBandas.h"
#include "kvModeloGrade.h"
#include "kvPainelProcura.h"
#include "kvPopupFiltro.h"
#include "kvRodapeGrade.h"
#include "kvOracleDataSet.h"

namespace {

struct TBotao {
    int iIndice;
    const char *sTexto;
};

// The order here is the order of the buttons on the bar, and iIndice is both the slot in FaBotoes
// and the number handed to CliqueNavegador. AtualizaControles uses the slots of all entries but
// Atualizar and Exportar without a null test, so those entries have to stay.
const TBotao CBotoes[] = {
    {TkvGridDBTableView::CiAtualizar, "Atualizar"},
    {TkvGridDBTableView::CiIncluir, "Incluir"},
    {TkvGridDBTableView::CiAlterar, "Alterar"},
    {TkvGridDBTableView::CiExcluir, "Excluir"},
    {TkvGridDBTableView::CiConsultar, "Detalhar registro selecionado"},
    {TkvGridDBTableView::CiExportar, "Exportar dados"},
    {TkvGridDBTableView::CiLog, "Histórico de alterações (LOG)"},
    {TkvGridDBTableView::CiAnexos, "Anexos"},
    {TkvGridDBTableView::CiFollowup, "Followup"},
};

// Group footer cells too narrow for "caption: value" show the value alone. With a preview
// field every row is one line taller, for the line drawRow paints under the cells.
class TDelegadoGrade : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override
    {
        QSize LTamanho = QStyledItemDelegate::sizeHint(pOpcao, pIndice);
        // The delegate's parent is the grid, which is how it learns of the preview field. drawRow
        // takes the same font height plus 4 off the row again, so both sums have to change
        // together: a font 13 pixels high adds 17.
        if (auto *LpGrade = qobject_cast<const TkvGridDBTableView *>(parent()); LpGrade && !LpGrade->CampoPrevia().isEmpty())
            LTamanho.rheight() += pOpcao.fontMetrics.height() + 4;
        return LTamanho;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const override
    {
        QStyledItemDelegate::initStyleOption(pOpcao, pIndice);
        // Cells without a value in this role keep the text the base class chose.
        const QVariant LvValor = pIndice.data(CkvPapelValorResumo);
        if (LvValor.isValid())
            pOpcao->text = kvTextoResumoQueCabe(pOpcao->text, LvValor.toString(), pOpcao->fontMetrics, pOpcao->rect.width() - 8);
    }
};

}  // namespace

TkvGridDBTableView::TkvGridDBTableView(QWidget *pPai)
    : TkvGridDBTableView(pPai, nullptr)
{
}

TkvGridDBTableView::TkvGridDBTableView(QWidget *pPai, TkvCabecalhoFiltro *poCabecalho)
    : QTreeView(pPai)
    , FpNavegador(new QWidget)
    , FpInfo(new QLabel)
    , FaBotoes(size_t(CiFollowup + 1), nullptr)
{
    // A descendant may hand in a header of its own. It is installed first because the connections
    // and the check box below go through header().
    TkvCabecalhoFiltro *LpCabecalho = poCabecalho ? poCabecalho : new TkvCabecalhoFiltro;
    setHeader(LpCabecalho);
    connect(LpCabecalho, &TkvCabecalhoFiltro::FiltroPedido, this, [this](int piColuna) { AbreFiltroColuna(piColuna); });
    FpRodape = new TkvRodapeGrade(this);
    FpPainelProcura = new TkvPainelProcura;
    connect(FpPainelProcura, &TkvPainelProcura::Procura, this, &TkvGridDBTableView::Procura);
    // Closing the panel gives the keyboard back to the grid, unless the grid itself is hidden.
    connect(FpPainelProcura, &TkvPainelProcura::Fechado, this, [this] {
        if (isVisible())
            setFocus();
    });
    FpAcaoProcurar = new QAction(QStringLiteral("Procurar"), this);
    FpAcaoProcurar->setObjectName(QStringLiteral("AcaoProcurar"));
    FpAcaoProcurar->setToolTip(QStringLiteral("Procurar nas linhas da consulta (Ctrl+F)"));
    FpAcaoProcurar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    FpAcaoProcurar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context counts from the widgets an action was added to. Ctrl+F therefore works
    // while the focus is in this grid or a child of it, and two grids on one screen don't compete
    // for the key.
    addAction(FpAcaoProcurar);
    connect(FpAcaoProcurar, &QAction::triggered, this, [this] {
        if (FpPainelProcura)
            FpPainelProcura->Abre();
    });
    // A child of the header's viewport, so that AtualizaMarcacao can place it in the coordinates
    // of the header's sections.
    FpMarcaTodos = new QCheckBox(header()->viewport());
    FpMarcaTodos->setObjectName(QStringLiteral("MarcaTodos"));
    FpMarcaTodos->hide();
    // Listens to clicked because the setCheckState calls elsewhere don't emit it, so a mere
    // refresh of the box marks nothing. The target comes from the model, as the click has already
    // toggled the box: when some or none of the rows are marked, all get marked; when all are, all
    // get cleared.
    connect(FpMarcaTodos, &QCheckBox::clicked, this, [this] {
        if (FpModelo)
            FpModelo->Marca(QModelIndex(), FpModelo->EstadoMarcacao() != Qt::Checked);
    });
    // The two signals share one signature, so one loop connects both. Either can shift the first
    // visible section or put another in its place, and the box has to follow.
    for (auto LSinal : {&QHeaderView::sectionMoved, &QHeaderView::sectionResized})
        connect(header(), LSinal, this, &TkvGridDBTableView::AtualizaMarcacao);
    connect(header(), &QHeaderView::sectionCountChanged, this, &TkvGridDBTableView::AtualizaMarcacao);
    connect(header(), &QHeaderView::geometriesChanged, this, &TkvGridDBTableView::AtualizaMarcacao);
    setItemDelegate(new TDelegadoGrade(this));
    setRootIsDecorated(false);
    // The view takes one row's height for all rows, which spares a size hint per row. The delegate
    // may therefore only add a height that is the same for every row.
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The dataset's own order until the user clicks a header: sorting 100,000 rows on
    // every open would cost more than reading them.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the indicator's section, so the indicator has to be
    // cleared before this line.
    setSortingEnabled(true);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TkvGridDBTableView::CabecalhoClicado);
    // Grouping is chosen on the column header.
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QWidget::customContextMenuRequested, this, &TkvGridDBTableView::MenuCabecalho);

    FpNavegador->setObjectName(QStringLiteral("Navegador"));
    auto *LpLayout = new QHBoxLayout(FpNavegador);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(1);
    for (const TBotao &LBotao : CBotoes) {
        auto *LpBotao = new QToolButton;
        LpBotao->setObjectName(QStringLiteral("BotaoNavegador%1").arg(LBotao.iIndice));
        LpBotao->setText(QString::fromUtf8(LBotao.sTexto));
        LpBotao->setToolTip(LpBotao->text());
        LpBotao->setAutoRaise(true);
        // Refresh shows picture 0 of the grid list, the custom buttons pictures 1 to 8.
        const int LiImagem = LBotao.iIndice == CiAtualizar ? 0 : LBotao.iIndice - CiIncluir + 1;
        // Without the global data module, or with an empty picture, the button shows its text
        // alone.
        if (dmKOVAGlobal && !dmKOVAGlobal->siGrid()->Icone(LiImagem).isNull()) {
            LpBotao->setIcon(dmKOVAGlobal->siGrid()->Icone(LiImagem));
            LpBotao->setIconSize(QSize(16, 16));
            LpBotao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        connect(LpBotao, &QToolButton::clicked, this, [this, LiIndice = LBotao.iIndice] { CliqueNavegador(LiIndice); });
        // FaBotoes was sized to CiFollowup + 1, so each button fits in the slot of its own index
        // and can be found without a search.
        FaBotoes[size_t(LBotao.iIndice)] = LpBotao;
        LpLayout->addWidget(LpBotao);
    }
    auto *LpProcurar = new QToolButton;
    LpProcurar->setObjectName(QStringLiteral("BotaoProcurar"));
    LpProcurar->setAutoRaise(true);
    LpProcurar->setDefaultAction(FpAcaoProcurar);
    LpLayout->addWidget(LpProcurar);
    FpInfo->setObjectName(QStringLiteral("NavegadorInfo"));
    LpLayout->addSpacing(8);
    LpLayout->addWidget(FpInfo);
    LpLayout->addStretch();
}

TkvGridDBTableView::~TkvGridDBTableView()
{
    // The footer and the find panel serve this view; wherever they were placed, they go with it.
    delete FpRodape;
    delete FpPainelProcura;
}

// Null for an index outside the table, and for a slot that no entry of CBotoes filled.
QToolButton *TkvGridDBTableView::BotaoNavegador(int piIndice) const
{
    return piIndice >= 0 && piIndice < int(FaBotoes.size()) ? FaBotoes[size_t(piIndice)] : nullptr;
}

// Puts a new model over poDataSet, or leaves the grid without one when it is null; Coluna then
// answers -1 and Procura does nothing. The footer is connected after setModel, because it works on
// the model the view has by then.
void TkvGridDBTableView::SetDataSet(TkvOracleDataSet *poDataSet)
{
    delete FpModelo;
    FpModelo = poDataSet ? new TkvModeloGrade(poDataSet, this) : nullptr;
    setModel(FpModelo);
    FpRodape->ConectaModelo();
    AtualizaMarcacao();
    if (FpModelo) {
        FpModelo->DefineResumos(FpRodape->Resumos());
        // The find text is applied by the model, so a text still standing in the panel has to be
        // handed to the new one.
        if (FpPainelProcura && !FpPainelProcura->Texto().isEmpty())
            Procura(FpPainelProcura->Texto());
        // After a reload the grid returns to the dataset's current row.
        FaCamposAjustados.clear();
        // The list of adjusted fields was emptied just before, so the minimum widths are applied
        // again even when the new dataset has the same fields as the old one.
        AjustaColunas();
        // setModel connected the view to this signal earlier, so the view has already dropped its
        // current index, spans and expanded groups when this runs. That is why they are set up
        // again here.
        connect(FpModelo, &QAbstractItemModel::modelReset, this, [this] {
            AjustaColunas();
            AjustaGrupos();
            if (DataSet() && DataSet()->Active()) {
                // RecNo counts from 1 and the model's data rows from 0: record 5 is row 4.
                const int LiLinha = DataSet()->RecNo() - 1;
                // A filter that hides the current record moves to the first row shown; a row
                // in insert or edit is always shown, and moving off it would post it.
                if (DataSet()->State() == dsBrowse && FpModelo->PosicaoVisivel(LiLinha) < 0
                    && FpModelo->LinhasDeDados() > 0)
                    setCurrentIndex(FpModelo->IndiceDaLinha(FpModelo->LinhasVisiveis().front(), ColunaFoco()));
                else
                    SincronizaLinhaAtual(LiLinha);
            }
            AtualizaControles();
        });
        // A change of header data is the cue to reread the overall state of the marks.
        connect(FpModelo, &QAbstractItemModel::headerDataChanged, this, [this] {
            if (FpModelo->ColunaMarcacao() >= 0)
                FpMarcaTodos->setCheckState(FpModelo->EstadoMarcacao());
        });
        connect(poDataSet, &TkvOracleDataSet::RegistroAtualMudou, this, [this](int piLinha) {
            SincronizaLinhaAtual(piLinha);
        });
    }
    AtualizaControles();
}

TkvOracleDataSet *TkvGridDBTableView::DataSet() const
{
    return FpModelo ? FpModelo->DataSet() : nullptr;
}

// With FbLeituraImediata off, as in the banded grid, the buttons keep their look until the next
// AtualizaControles, for instance when the focus moves to another row. The double-click obeys the
// new value at once.
void TkvGridDBTableView::SetSomenteLeitura(bool pb)
{
    FbSomenteLeitura = pb;
    if (FbLeituraImediata)
        AtualizaControles();
}

// The column to stay in when only the row is to change.
int TkvGridDBTableView::ColunaFoco() const
{
    const int LiAtual = currentIndex().column();
    if (LiAtual >= 0 && !isColumnHidden(LiAtual))
        return LiAtual;
    // The first column shown, in the order shown: a hidden one placed after moved columns
    // would scroll the grid to its right end.
    for (int LiVisual = 0; LiVisual < header()->count(); ++LiVisual)
        if (const int LiColuna = header()->logicalIndex(LiVisual); !isColumnHidden(LiColuna))
            return LiColuna;
    // No column is visible: the current one serves, or 0 when there is none and LiAtual is -1.
    return qMax(0, LiAtual);
}

// The way from the dataset to the view. A row without a valid index, or one that is current
// already, changes nothing.
void TkvGridDBTableView::SincronizaLinhaAtual(int piLinha)
{
    if (FbSincronizando || !FpModelo)
        return;
    const QModelIndex LIndice = FpModelo->IndiceDaLinha(piLinha, ColunaFoco());
    if (!LIndice.isValid() || LIndice == currentIndex())
        return;
    // setCurrentIndex runs currentChanged before it returns. The flag tells it that the dataset
    // already stands on this row and must be neither moved nor committed.
    FbSincronizando = true;
    setCurrentIndex(LIndice);
    FbSincronizando = false;
}

// The way from the view to the dataset: a new focused row moves the dataset's cursor. Rows without
// a record (LiLinha is -1) and the record the dataset already stands on are left out. With focus
// on data row 4 and RecNo at 4, the comparison is 5 against 4 and SetRecNo(5) follows.
void TkvGridDBTableView::currentChanged(const QModelIndex &pAtual, const QModelIndex &pAnterior)
{
    QTreeView::currentChanged(pAtual, pAnterior);
    TkvOracleDataSet *LpDataSet = DataSet();
    const int LiLinha = FpModelo ? FpModelo->LinhaDataSet(pAtual) : -1;
    if (!FbSincronizando && LpDataSet && LpDataSet->Active() && LiLinha >= 0 && LiLinha + 1 != LpDataSet->RecNo()) {
        // Leaving a row edited in the grid posts it; a refused row keeps the focus.
        const bool LbEditando = LpDataSet->State() == dsEdit || LpDataSet->State() == dsInsert;
        try {
            // The edit state was read before this call, since moving the cursor can end the edit
            // and State would no longer tell whether there is something to commit.
            LpDataSet->SetRecNo(LiLinha + 1);
            if (LbEditando)
                LpDataSet->Commit();
        } catch (const std::exception &E) {
            TFkvMensagem::ErroSistema(window()->windowTitle(), E);
            // Under the flag, the return to the old row doesn't ask the dataset to move or post a
            // second time. The nested call still refreshes the controls.
            FbSincronizando = true;
            setCurrentIndex(pAnterior);
            FbSincronizando = false;
        }
    }
    ValidaControles();
}

QAbstractItemDelegate *TkvGridDBTableView::itemDelegateForIndex(const QModelIndex &pIndice) const
{
    // A row without a record, such as a group's heading, gets the grid's general delegate even in
    // a column that has one of its own, as that one is meant for the field's values.
    if (FpModelo && pIndice.isValid() && FpModelo->LinhaDataSet(pIndice) < 0)
        return itemDelegate();
    return QTreeView::itemDelegateForIndex(pIndice);
}

void TkvGridDBTableView::doItemsLayout()
{
    // While the counter is above 0, a layout request only schedules another try, so the work is
    // done once the counter is back at 0.
    if (FiAdiaLayout > 0) {
        scheduleDelayedItemsLayout();
        return;
    }
    QTreeView::doItemsLayout();
}

void TkvGridDBTableView::SetCaixasSelecao(bool pb)
{
    FbCaixasSelecao = pb;
    AtualizaMarcacao();
}

// Looks for the first section, in the order shown, that isn't hidden, makes it the model's check
// box column and places the mark-all box over it. With the visual order 3, 0, 1 and column 3
// hidden, that is column 0. It runs again whenever sections move, change size or change in number.
void TkvGridDBTableView::AtualizaMarcacao()
{
    int LiColuna = -1;
    for (int LiVisual = 0; LiVisual < header()->count() && LiColuna < 0; ++LiVisual) {
        if (!header()->isSectionHidden(header()->logicalIndex(LiVisual)))
            LiColuna = header()->logicalIndex(LiVisual);
    }
    const bool LbMostra = FbCaixasSelecao && FpModelo && LiColuna >= 0;
    // The model is told in both cases: a null selection model switches the boxes off.
    if (FpModelo)
        FpModelo->DefineMarcacao(LbMostra ? selectionModel() : nullptr, LiColuna);
    FpMarcaTodos->setVisible(LbMostra);
    if (!LbMostra)
        return;
    FpMarcaTodos->setCheckState(FpModelo->EstadoMarcacao());
    const QSize LTamanho = FpMarcaTodos->sizeHint();
    // Three pixels in from the section's left edge and centred in height: a box 14 high in a
    // header 24 high starts at 5.
    FpMarcaTodos->setGeometry(header()->sectionViewportPosition(LiColuna) + 3,
                              (header()->height() - LTamanho.height()) / 2, LTamanho.width(), LTamanho.height());
}

void TkvGridDBTableView::updateGeometries()
{
    QTreeView::updateGeometries();
    // Hiding a column reaches the header without a signal; the boxes move to the next one.
    AtualizaMarcacao();
}

// Tells whether the point lies on a row's check box. *pIndice is written as soon as the point is
// in the check box column, even when the answer is false, so it counts only together with true.
bool TkvGridDBTableView::NaCaixaSelecao(const QPoint &pPonto, QModelIndex *pIndice) const
{
    if (!FpModelo || FpModelo->ColunaMarcacao() < 0)
        return false;
    const QModelIndex LIndice = indexAt(pPonto);
    if (!LIndice.isValid() || LIndice.column() != FpModelo->ColunaMarcacao())
        return false;
    // Builds the option a cell is painted with and asks the style where its box lies. Without
    // HasCheckIndicator the style would lay the cell out as if it had none.
    QStyleOptionViewItem LOpcao;
    initViewItemOption(&LOpcao);
    LOpcao.rect = visualRect(LIndice);
    LOpcao.features |= QStyleOptionViewItem::HasCheckIndicator;
    LOpcao.index = LIndice;
    const QRect LCaixa = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &LOpcao, this);
    *pIndice = LIndice;
    // A little slack around the box: a click just beside it still means the box.
    return LCaixa.adjusted(-2, -2, 2, 2).contains(pPonto);
}

// A press on a box is kept from the base class, which in single selection would select this row
// alone and lose the other marks. Any state but Checked becomes checked.
void TkvGridDBTableView::mousePressEvent(QMouseEvent *pEvento)
{
    QModelIndex LIndice;
    if (pEvento->button() == Qt::LeftButton && NaCaixaSelecao(pEvento->position().toPoint(), &LIndice)) {
        FbMarcando = true;
        FpModelo->Marca(LIndice, LIndice.data(Qt::CheckStateRole).toInt() != Qt::Checked);
        pEvento->accept();
        return;
    }
    QTreeView::mousePressEvent(pEvento);
}

void TkvGridDBTableView::mouseReleaseEvent(QMouseEvent *pEvento)
{
    // Reads and clears the flag in one step, so only the release that follows a press on a box is
    // withheld from the base class.
    if (std::exchange(FbMarcando, false)) {
        pEvento->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(pEvento);
}

// The field's column is hidden because its text moves to the line under the cells; with the
// dataset closed or the field missing there is no column to hide. The layout is redone as the row
// height depends on whether there is a preview field.
void TkvGridDBTableView::SetCampoPrevia(const QString &psCampo)
{
    FsCampoPrevia = psCampo;
    if (const int LiColuna = Coluna(psCampo); LiColuna >= 0)
        setColumnHidden(LiColuna, true);
    scheduleDelayedItemsLayout();
}

void TkvGridDBTableView::drawRow(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const
{
    // Rows without a record are drawn by the base class at full height, as there is no field value
    // to preview.
    const int LiLinha = FpModelo ? FpModelo->LinhaDataSet(pIndice) : -1;
    if (FsCampoPrevia.isEmpty() || LiLinha < 0 || !DataSet()) {
        QTreeView::drawRow(pPintor, pOpcao, pIndice);
        return;
    }
    // The cells take the upper part of the row, the preview the line under them.
    const int LiPrevia = pOpcao.fontMetrics.height() + 4;
    QStyleOptionViewItem LCelulas = pOpcao;
    LCelulas.rect.setHeight(pOpcao.rect.height() - LiPrevia);
    QTreeView::drawRow(pPintor, LCelulas, pIndice);
    // The strip begins right below the cells and spans the viewport, not just the columns. In a
    // row from 100 to 136 with a font 13 high, the cells take 100 to 119 and the strip 120 to 136.
    // The 28 taken off the text's width below are its margins of 24 and 4.
    const QRect LFaixa(pOpcao.rect.left(), pOpcao.rect.bottom() - LiPrevia + 1, viewport()->width(), LiPrevia);
    const QString LsTexto = DataSet()->TextoCelula(LiLinha, Coluna(FsCampoPrevia));
    pPintor->save();
    pPintor->fillRect(LFaixa, pOpcao.palette.base());
    pPintor->setPen(QColor(0x99, 0x00, 0x00));
    pPintor->drawText(LFaixa.adjusted(24, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      pOpcao.fontMetrics.elidedText(LsTexto, Qt::ElideRight, LFaixa.width() - 28));
    pPintor->restore();
}

void TkvGridDBTableView::ValidaControles()
{
    // Emitted before the refresh, so that actions a screen enables or hides in answer to the
    // signal are already in their new state when the buttons copy them.
    emit RegistroFocadoMudou();
    AtualizaControles();
}

// Brings the bar in line with the dataset and the actions. The four record buttons mirror their
// action, and are hidden when there is none or the grid is read-only. The log, attachment and
// follow-up buttons are shown as the dataset says, independent of read-only.
void TkvGridDBTableView::AtualizaControles()
{
    TkvOracleDataSet *LpDataSet = DataSet();
    FsTabelaBase = LpDataSet ? LpDataSet->TabelaBase() : QString();
    FsCampoChave = LpDataSet ? LpDataSet->CampoChave() : QString();
    FbMostraLog = LpDataSet && LpDataSet->MostraLog();
    FbMostraDoc = LpDataSet && LpDataSet->MostraDoc();
    FbMostraFup = LpDataSet && LpDataSet->MostraFup();
    const std::pair<int, QAction *> LaAcoes[] = {
        {CiIncluir, AcaoIncluir}, {CiAlterar, AcaoAlterar}, {CiExcluir, AcaoExcluir}, {CiConsultar, AcaoConsultar}};
    for (const auto &[LiIndice, LpAcao] : LaAcoes) {
        QToolButton *LpBotao = FaBotoes[size_t(LiIndice)];
        LpBotao->setVisible(LpAcao && LpAcao->isVisible() && !FbSomenteLeitura);
        LpBotao->setEnabled(LpAcao && LpAcao->isEnabled() && !FbSomenteLeitura);
        if (LpAcao)
            LpBotao->setToolTip(LpAcao->toolTip());
    }
    const bool LbTemLinhas = LpDataSet && LpDataSet->Active() && !LpDataSet->IsEmpty();
    const std::pair<int, bool> LaDicionario[] = {{CiLog, FbMostraLog}, {CiAnexos, FbMostraDoc}, {CiFollowup, FbMostraFup}};
    for (const auto &[LiIndice, LbMostra] : LaDicionario) {
        FaBotoes[size_t(LiIndice)]->setVisible(LbMostra);
        // Needs rows in an open dataset, unless the grid cleared FbDicionarioSoComLinhas, as the
        // banded one does.
        FaBotoes[size_t(LiIndice)]->setEnabled(LbTemLinhas || !FbDicionarioSoComLinhas);
    }
    // Position and count among the rows shown: filters and the find text leave rows out.
    FpInfo->setText(LpDataSet && LpDataSet->Active() && FpModelo
                        ? QStringLiteral("%1 de %2")
                              .arg(FpModelo->PosicaoVisivel(LpDataSet->RecNo() - 1) + 1)
                              .arg(FpModelo->LinhasDeDados())
                        : QString());
}

// Carries out the click and emits BotaoNavegadorClicado last, so that listeners run after the
// action or dialog was called. The signal goes out even when nothing could be done.
void TkvGridDBTableView::CliqueNavegador(int piIndice)
{
    TkvOracleDataSet *LpDataSet = DataSet();
    switch (piIndice) {
    case CiAtualizar: {
        // A module's list refreshes through its controller (statistics, filter, layout).
        auto *LpModulo = LpDataSet ? qobject_cast<T__dmBaseGeral *>(LpDataSet->parent()) : nullptr;
        // These two names mark a module's list. Another dataset of the same data module is
        // refreshed on its own, and only while it is open.
        if (LpModulo && (LpDataSet->objectName() == QLatin1String("QPesquisa")
                         || LpDataSet->objectName() == QLatin1String("memDados")))
            LpModulo->Atualizar(true);
        else if (LpDataSet && LpDataSet->Active())
            LpDataSet->DSRefresh();
        break;
    }
    case CiIncluir:
    case CiAlterar:
    case CiExcluir:
    case CiConsultar: {
        QAction *LpAcao = piIndice == CiIncluir ? AcaoIncluir
                          : piIndice == CiAlterar ? AcaoAlterar
                          : piIndice == CiExcluir ? AcaoExcluir
                                                  : AcaoConsultar;
        if (LpAcao)
            LpAcao->trigger();
        break;
    }
    case CiExportar:
        // A screen's own export action takes precedence; without one, the case falls through to
        // the dialog table.
        if (AcaoExportar) {
            AcaoExportar->trigger();
            break;
        }
        [[fallthrough]];
    case CiLog:
    case CiAnexos:
    case CiFollowup:
        // The subscript adds an empty function for an index nobody installed. It tests false and
        // leads to the notice.
        if (const TDialogoGrade &LfDialogo = Dialogos()[piIndice])
            LfDialogo(*this);
        else
            TFkvMensagem::Aviso(window()->windowTitle(), QStringLiteral("Opção não disponível"),
                                QStringLiteral("A opção <b>") + FaBotoes[size_t(piIndice)]->text()
                                    + QStringLiteral("</b> não está disponível nesta instalação."));
        break;
    default:
        break;
    }
    emit BotaoNavegadorClicado(piIndice);
}

// One table for all grids, built on the first call, so a dialog can be installed before a grid
// exists.
std::map<int, TkvGridDBTableView::TDialogoGrade> &TkvGridDBTableView::Dialogos()
{
    // The export dialog lives in this library; the others install themselves from above.
    static std::map<int, TDialogoGrade> LaDialogos{
        {CiExportar, [](TkvGridDBTableView &poGrade) { TFkovaExportar::Exportar(&poGrade); }}};
    return LaDialogos;
}

// Takes effect in every grid from the next click on. An empty function brings the notice back.
void TkvGridDBTableView::DefineDialogo(int piIndice, TDialogoGrade pfDialogo) { Dialogos()[piIndice] = std::move(pfDialogo); }

// A row without a record keeps the tree's own behaviour, an editable model opens the cell's
// editor, and otherwise the double-click stands for Alterar or, when that is missing, disabled or
// barred by read-only, for Consultar.
void TkvGridDBTableView::mouseDoubleClickEvent(QMouseEvent *pEvento)
{
    const QModelIndex LIndice = indexAt(pEvento->position().toPoint());
    if (!FpModelo || !LIndice.isValid() || FpModelo->LinhaDataSet(LIndice) < 0) {
        QTreeView::mouseDoubleClickEvent(pEvento);
        return;
    }
    if (FpModelo->Editavel()) {
        QTreeView::mouseDoubleClickEvent(pEvento);
        // The constructor switched the edit triggers off, so the base class opens no editor and it
        // has to be asked for here.
        edit(LIndice);
        return;
    }
    if (AcaoAlterar && AcaoAlterar->isEnabled() && !FbSomenteLeitura)
        AcaoAlterar->trigger();
    else if (AcaoConsultar)
        AcaoConsultar->trigger();
}

void TkvGridDBTableView::CabecalhoClicado(int piColuna)
{
    SetColunaProcura(piColuna);
}

void TkvGridDBTableView::SetColunaProcura(int piColuna)
{
    FiColunaProcura = piColuna;
    if (FpModelo)
        FpModelo->SetColunaProcura(piColuna);
}

// Picks the first visible column in the order shown, but only while no search column is set, so a
// column the user clicked is kept.
void TkvGridDBTableView::defineColunaProcuraPadrao()
{
    if (FiColunaProcura >= 0 || !FpModelo)
        return;
    for (int LiVisual = 0; LiVisual < header()->count(); ++LiVisual) {
        const int LiColuna = header()->logicalIndex(LiVisual);
        if (!isColumnHidden(LiColuna)) {
            SetColunaProcura(LiColuna);
            return;
        }
    }
}

void TkvGridDBTableView::keyboardSearch(const QString &psTexto)
{
    // The tree searches in the column of the current index, so that index first moves to the
    // search column. It stays on the same row, and the dataset's cursor doesn't move.
    if (FiColunaProcura >= 0 && currentIndex().isValid() && currentIndex().column() != FiColunaProcura)
        setCurrentIndex(currentIndex().siblingAtColumn(FiColunaProcura));
    QTreeView::keyboardSearch(psTexto);
}

// A field's index in the dataset doubles as the model's column number. The answer is -1 while the
// dataset is closed or lacks the field; callers use that to skip columns a query no longer has.
int TkvGridDBTableView::Coluna(const QString &psCampo) const
{
    TkvOracleDataSet *LpDataSet = DataSet();
    if (!LpDataSet || !LpDataSet->Active())
        return -1;
    const TkvCampo *LpCampo = LpDataSet->FindField(psCampo);
    return LpCampo ? LpCampo->Index() : -1;
}

// The reverse of Coluna, with an empty name for a column number out of range, such as the -1 that
// stands for no column.
QString TkvGridDBTableView::CampoDaColuna(int piColuna) const
{
    TkvOracleDataSet *LpDataSet = DataSet();
    if (!LpDataSet || !LpDataSet->Active() || piColuna < 0 || piColuna >= LpDataSet->FieldCount())
        return QString();
    return LpDataSet->Field(piColuna).FieldName();
}

// An empty name, or one the query lacks, gives column -1 and so removes the grouping. The tree's
// branch marks are shown only while there is a group to open or close.
void TkvGridDBTableView::AgrupaPor(const QString &psCampo)
{
    if (!FpModelo)
        return;
    const int LiColuna = psCampo.isEmpty() ? -1 : Coluna(psCampo);
    FpModelo->Agrupa(LiColuna);
    setRootIsDecorated(LiColuna >= 0);
    AjustaGrupos();
}

// Lets each group's heading run across all columns and opens the groups. Both settings belong to
// the view and are lost when the model is reset, so the reset handler calls this again.
void TkvGridDBTableView::AjustaGrupos()
{
    if (!FpModelo || FpModelo->ColunaAgrupada() < 0)
        return;
    for (int LiGrupo = 0; LiGrupo < FpModelo->Grupos(); ++LiGrupo)
        setFirstColumnSpanned(LiGrupo, QModelIndex(), true);
    expandAll();
}

void TkvGridDBTableView::MenuCabecalho(const QPoint &pPonto)
{
    // A click beside the last section gives -1. The field name is then empty, which disables
    // grouping and filtering by column.
    const int LiColuna = header()->logicalIndexAt(pPonto);
    const QString LsCampo = CampoDaColuna(LiColuna);
    QMenu LMenu;
    QAction *LpAgrupar = LMenu.addAction(QStringLiteral("Agrupar por esta coluna"));
    LpAgrupar->setEnabled(!LsCampo.isEmpty());
    QAction *LpDesagrupar = LMenu.addAction(QStringLiteral("Remover agrupamento"));
    LpDesagrupar->setEnabled(!CampoAgrupado().isEmpty());
    LMenu.addSeparator();
    QAction *LpFiltrar = LMenu.addAction(QStringLiteral("Filtrar esta coluna..."));
    LpFiltrar->setEnabled(!LsCampo.isEmpty());
    QAction *LpLimpar = LMenu.addAction(QStringLiteral("Remover filtro desta coluna"));
    LpLimpar->setEnabled(FpModelo && FpModelo->ColunaFiltrada(LiColuna));
    QAction *LpLimparTodos = LMenu.addAction(QStringLiteral("Remover todos os filtros"));
    LpLimparTodos->setEnabled(FpModelo && (FpModelo->TemFiltros() || !FpModelo->TextoProcura().isEmpty()));
    LMenu.addAction(FpAcaoProcurar);
    // Blocks until the menu closes. Without a choice the result is null and matches none of the
    // entries below. The find action needs no branch, since the menu triggers it and its own
    // connection opens the panel.
    QAction *LpEscolhida = LMenu.exec(header()->mapToGlobal(pPonto));
    if (LpEscolhida == LpAgrupar)
        AgrupaPor(LsCampo);
    else if (LpEscolhida == LpDesagrupar)
        AgrupaPor(QString());
    else if (LpEscolhida == LpFiltrar)
        AbreFiltroColuna(LiColuna);
    else if (LpEscolhida == LpLimpar)
        FpModelo->SetFiltroColuna(LiColuna, TkvFiltroColuna());
    else if (LpEscolhida == LpLimparTodos)
        LimpaFiltros();
}

// Opens the filter popup of a column and returns it, or null when there is no model or no such
// field. Nothing is filtered until the popup emits Aplicado; the model is tested again at that
// point because it may be gone by then.
TkvPopupFiltro *TkvGridDBTableView::AbreFiltroColuna(int piColuna)
{
    if (!FpModelo || CampoDaColuna(piColuna).isEmpty())
        return nullptr;
    auto *LpPopup = new TkvPopupFiltro(FpModelo, piColuna, this);
    connect(LpPopup, &TkvPopupFiltro::Aplicado, this, [this, piColuna](const TkvFiltroColuna &pFiltro) {
        if (FpModelo)
            FpModelo->SetFiltroColuna(piColuna, pFiltro);
    });
    // Under the column, from its left edge; moved left when it would pass the grid's right edge.
    const int LiLargura = header()->viewport()->width();
    // In a header 500 wide, a popup of 220 for a column at 400 moves left to 280, and a column
    // scrolled to -30 gives 0. The inner qMax keeps the upper limit from going below 0 when the
    // popup is wider than the grid.
    const int LiX = qBound(0, header()->sectionViewportPosition(piColuna), qMax(0, LiLargura - LpPopup->width()));
    LpPopup->move(header()->viewport()->mapToGlobal(QPoint(LiX, header()->height())));
    LpPopup->show();
    return LpPopup;
}

void TkvGridDBTableView::LimpaFiltros()
{
    if (FpPainelProcura && !FpPainelProcura->isHidden())
        FpPainelProcura->Fecha();
    if (FpModelo) {
        // The find text and the column filters are separate in the model, so each is cleared by
        // its own call.
        Procura(QString());
        FpModelo->LimpaFiltros();
    }
}

// Searches the columns visible at this moment. One shown or hidden later counts from the next call
// on.
void TkvGridDBTableView::Procura(const QString &psTexto)
{
    if (!FpModelo)
        return;
    std::vector<int> LaColunas;
    for (int LiColuna = 0; LiColuna < FpModelo->Colunas(); ++LiColuna)
        if (!isColumnHidden(LiColuna))
            LaColunas.push_back(LiColuna);
    FpModelo->SetProcura(psTexto, LaColunas);
}

QString TkvGridDBTableView::CampoAgrupado() const
{
    return FpModelo ? CampoDaColuna(FpModelo->ColunaAgrupada()) : QString();
}

void TkvGridDBTableView::GravaLayout(const QString &psArquivo) const
{
    // Removed first, so that no entry of an earlier layout with more columns remains in the file.
    QFile::remove(psArquivo);
    QSettings LArquivo(psArquivo, QSettings::IniFormat);
    LArquivo.beginWriteArray(QStringLiteral("Colunas"));
    for (int LiColuna = 0; LiColuna < header()->count(); ++LiColuna) {
        LArquivo.setArrayIndex(LiColuna);
        LArquivo.setValue(QStringLiteral("Campo"), CampoDaColuna(LiColuna));
        LArquivo.setValue(QStringLiteral("Posicao"), header()->visualIndex(LiColuna));
        LArquivo.setValue(QStringLiteral("Largura"), columnWidth(LiColuna));
        LArquivo.setValue(QStringLiteral("Visivel"), !isColumnHidden(LiColuna));
    }
    LArquivo.endArray();
    // Without a sorted column the section is -1 and the name is empty, and RestauraLayout then
    // leaves the order as it is.
    LArquivo.setValue(QStringLiteral("Ordem/Campo"), CampoDaColuna(header()->sortIndicatorSection()));
    LArquivo.setValue(QStringLiteral("Ordem/Decrescente"), header()->sortIndicatorOrder() == Qt::DescendingOrder);
    LArquivo.setValue(QStringLiteral("Grupo/Campo"), CampoAgrupado());
    LArquivo.sync();
}

// Applies a file written by GravaLayout, matching columns by field name. Fields the query no
// longer has are skipped, and columns the file doesn't know keep their width and visibility. False
// means that there was no file or no model, not that nothing matched.
bool TkvGridDBTableView::RestauraLayout(const QString &psArquivo)
{
    if (!QFileInfo::exists(psArquivo) || !FpModelo)
        return false;
    QSettings LArquivo(psArquivo, QSettings::IniFormat);
    struct TColuna {
        int iColuna;
        int iPosicao;
    };
    std::vector<TColuna> LaPosicoes;
    const int LiQuantas = LArquivo.beginReadArray(QStringLiteral("Colunas"));
    for (int LiItem = 0; LiItem < LiQuantas; ++LiItem) {
        LArquivo.setArrayIndex(LiItem);
        const int LiColuna = Coluna(LArquivo.value(QStringLiteral("Campo")).toString());
        if (LiColuna < 0)
            continue;
        setColumnWidth(LiColuna, LArquivo.value(QStringLiteral("Largura")).toInt());
        setColumnHidden(LiColuna, !LArquivo.value(QStringLiteral("Visivel")).toBool());
        LaPosicoes.push_back({LiColuna, LArquivo.value(QStringLiteral("Posicao")).toInt()});
    }
    LArquivo.endArray();
    // Sections are placed from left to right, so each move leaves those already placed where they
    // are. Ranks are used instead of the saved positions, which closes the gaps of skipped fields:
    // saved positions 0, 2 and 5 become 0, 1 and 2.
    std::sort(LaPosicoes.begin(), LaPosicoes.end(), [](const TColuna &pA, const TColuna &pB) { return pA.iPosicao < pB.iPosicao; });
    for (size_t LiItem = 0; LiItem < LaPosicoes.size(); ++LiItem)
        header()->moveSection(header()->visualIndex(LaPosicoes[LiItem].iColuna), int(LiItem));
    const int LiOrdem = Coluna(LArquivo.value(QStringLiteral("Ordem/Campo")).toString());
    if (LiOrdem >= 0)
        sortByColumn(LiOrdem, LArquivo.value(QStringLiteral("Ordem/Decrescente")).toBool() ? Qt::DescendingOrder
                                                                                           : Qt::AscendingOrder);
    // An empty name removes the present grouping, so a layout saved without a group is restored as
    // such.
    AgrupaPor(LArquivo.value(QStringLiteral("Grupo/Campo")).toString());
    bool LbAlgumaVisivel = false;
    for (int LiColuna = 0; LiColuna < header()->count(); ++LiColuna)
        LbAlgumaVisivel = LbAlgumaVisivel || !isColumnHidden(LiColuna);
    // A file can hide every column of the present query; all are shown then, as the grid would
    // otherwise appear empty.
    if (!LbAlgumaVisivel)
        MostraTodasColunas();
    return true;
}

void TkvGridDBTableView::MostraTodasColunas()
{
    for (int LiColuna = 0; LiColuna < header()->count(); ++LiColuna)
        setColumnHidden(LiColuna, false);
}

// Needs the dataset open, as columns are found by field name. The first pass hides everything, or
// just ROWID and EDITANDO when the list is empty; the second gives the listed fields their title,
// mask, visibility and width. The order of the columns isn't touched.
void TkvGridDBTableView::DefineColunas(const QList<TkvColunaGrade> &paColunas)
{
    if (!FpModelo)
        return;
    for (int LiColuna = 0; LiColuna < FpModelo->Colunas(); ++LiColuna) {
        const QString LsCampo = CampoDaColuna(LiColuna);
        setColumnHidden(LiColuna, !paColunas.isEmpty() || LsCampo == QLatin1String("ROWID")
                                      || LsCampo == QLatin1String("EDITANDO"));
    }
    for (const TkvColunaGrade &LColuna : paColunas) {
        const int LiColuna = Coluna(LColuna.sCampo);
        if (LiColuna < 0)
            continue;
        FpModelo->SetTitulo(LiColuna, LColuna.sTitulo);
        if (!LColuna.sMascara.isEmpty())
            DefineMascara(LColuna.sCampo, LColuna.sMascara);
        setColumnHidden(LiColuna, !LColuna.bVisivel);
        // Zero or less keeps the present width. Otherwise the largest value wins: 60 asked for, a
        // header hint of 85 and a date minimum of 78 give 85.
        if (LColuna.iLargura > 0)
            setColumnWidth(LiColuna, std::max({LColuna.iLargura, header()->sectionSizeHint(LiColuna), LarguraMinima(LiColuna)}));
    }
}

// The mask is remembered even while there is no model or no such field, and AjustaColunas applies
// it after the next reset. That lookup takes the dataset's names unchanged, so it relies on them
// being upper case.
void TkvGridDBTableView::DefineMascara(const QString &psCampo, const QString &psMascara)
{
    FaMascaras.insert(psCampo.toUpper(), psMascara);
    if (FpModelo && Coluna(psCampo) >= 0)
        FpModelo->SetMascara(Coluna(psCampo), psMascara);
}

void TkvGridDBTableView::AjustaColunas()
{
    TkvOracleDataSet *LpDataSet = DataSet();
    if (!FpModelo || !LpDataSet || !LpDataSet->Active())
        return;
    QStringList LaCampos;
    for (int LiColuna = 0; LiColuna < FpModelo->Colunas(); ++LiColuna)
        LaCampos.append(CampoDaColuna(LiColuna));
    // Done on every call, with an empty mask for fields that have none, because after a reset the
    // same column number can belong to another field.
    for (int LiColuna = 0; LiColuna < LaCampos.size(); ++LiColuna)
        FpModelo->SetMascara(LiColuna, FaMascaras.value(LaCampos[LiColuna]));
    // Once per set of columns: a width the user chose afterwards stays.
    if (LaCampos == FaCamposAjustados)
        return;
    FaCamposAjustados = LaCampos;
    // Only widens: a column that is already wide enough keeps its width.
    for (int LiColuna = 0; LiColuna < LaCampos.size(); ++LiColuna)
        if (columnWidth(LiColuna) < LarguraMinima(LiColuna))
            setColumnWidth(LiColuna, LarguraMinima(LiColuna));
}

// Only date columns have a minimum; 0 means none. It measures a sample text in the present font
// and adds the margins: a text of 60 pixels with a focus margin of 3 gives 60 + 6 + 12 = 78.
int TkvGridDBTableView::LarguraMinima(int piColuna) const
{
    TkvOracleDataSet *LpDataSet = DataSet();
    if (!LpDataSet || piColuna < 0 || piColuna >= LpDataSet->FieldCount())
        return 0;
    const TkvTipoCampo LeTipo = LpDataSet->Field(piColuna).DataType();
    if (LeTipo != ftDate && LeTipo != ftDateTime)
        return 0;
    const QString LsModelo = LeTipo == ftDate ? QStringLiteral("00/00/0000") : QStringLiteral("00/00/0000 00:00:00");
    return fontMetrics().horizontalAdvance(LsModelo) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
}

// The field's values in the selected rows, in the order the grid shows them. Empty when the field
// isn't in the open query.
QStringList TkvGridDBTableView::ChavesSelecionadas(const QString &psCampo) const
{
    QStringList LaChaves;
    const int LiColuna = Coluna(psCampo);
    if (!FpModelo || LiColuna < 0 || !selectionModel())
        return LaChaves;
    QModelIndexList LaLinhas = selectionModel()->selectedRows();
    // selectedRows promises no order. Rows compare by their group first and then by their place in
    // it, so row 5 of group 0 comes before row 2 of group 1; top-level rows count as group -1.
    std::sort(LaLinhas.begin(), LaLinhas.end(), [](const QModelIndex &pA, const QModelIndex &pB) {
        const int LiPaiA = pA.parent().isValid() ? pA.parent().row() : -1;
        const int LiPaiB = pB.parent().isValid() ? pB.parent().row() : -1;
        return LiPaiA != LiPaiB ? LiPaiA < LiPaiB : pA.row() < pB.row();
    });
    for (const QModelIndex &LIndice : LaLinhas) {
        const int LiLinha = FpModelo->LinhaDataSet(LIndice);
        if (LiLinha >= 0)
            LaChaves.append(DataSet()->ValorCelula(LiLinha, LiColuna).toString());
    }
    return LaChaves;
}

// Leaves out rows without a record, as ChavesSelecionadas does, so for a field of the query the
// count equals the length of that list.
int TkvGridDBTableView::LinhasSelecionadas() const
{
    if (!FpModelo || !selectionModel())
        return 0;
    int LiQuantas = 0;
    for (const QModelIndex &LIndice : selectionModel()->selectedRows())
        LiQuantas += FpModelo->LinhaDataSet(LIndice) >= 0 ? 1 : 0;
    return LiQuantas;
}

// The base constructor installs the header it is given, so header() already returns the banded one
// when the cast runs.
TkvGridDBBandedTableView::TkvGridDBBandedTableView(QWidget *pPai)
    : TkvGridDBTableView(pPai, new TkvCabecalhoBandas)
    , FpCabecalho(static_cast<TkvCabecalhoBandas *>(header()))
{
    FbLeituraImediata = false;
    FbDicionarioSoComLinhas = false;
    // Stretched sections share the grid's width. Neither the user nor setColumnWidth can change
    // them, so widths from DefineColunas or a saved layout have no effect here.
    header()->setSectionResizeMode(QHeaderView::Stretch);
}

void TkvGridDBBandedTableView::DefineBandas(const QList<TkvBandaGrade> &paBandas)
{
    FaBandas = paBandas;
    if (FaBandas.isEmpty()) {
        FpCabecalho->SetBandas({}, {});
    } else {
        // Resolved by field name at every paint: a reopened query may order its columns anew.
        FpCabecalho->SetBandas([this](int piColuna) { return BandaDoCampo(CampoDaColuna(piColuna)); },
                               [this](int piBanda) { return FaBandas.value(piBanda).sTitulo; });
    }
    // The header's height can change with the bands, so the view has to make room for it anew.
    updateGeometries();
}

// Ignores case, and the first band that lists the field wins. The answer is -1 for a field in no
// band and for the empty name of an unknown column.
int TkvGridDBBandedTableView::BandaDoCampo(const QString &psCampo) const
{
    if (psCampo.isEmpty())
        return -1;
    for (int LiBanda = 0; LiBanda < FaBandas.size(); ++LiBanda)
        if (FaBandas[LiBanda].aCampos.contains(psCampo, Qt::CaseInsensitive))
            return LiBanda;
    return -1;
}
