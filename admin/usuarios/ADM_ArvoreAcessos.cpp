/*
 * Shows a user's menu rights as a searchable tree and sends changes to the module. Carrega turns
 * the rows of QAcesso into items of FpModelo; FpFiltro sits between that model and the view, so
 * indexes coming from the view must be mapped before an item is touched. A click on the access
 * column goes through Alterna to DefineAcesso, and the box changes after the write succeeded. The
 * two bulk buttons change nothing here: the module writes, reads the rights again and emits
 * AcessoAtualizado, which rebuilds the tree.
 */
#include "ADM_ArvoreAcessos.h"

#include "ADM_Usuario.h"
#include "KOVAGlobal.h"
#include "TkvListaImagens.h"
#include "kvOracleDataSet.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString CsPrevia = QStringLiteral("Acesso definido nos grupos: ");

// "Recurso" with, under an entry that groups give, a second line naming the groups.
class TDelegadoPrevia : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Adds one text line to the height of an entry that has group names. paint takes the same
    // height off again, so the two must change together.
    QSize sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override
    {
        QSize LTamanho = QStyledItemDelegate::sizeHint(pOpcao, pIndice);
        if (!pIndice.data(TADM_ArvoreAcessos::CiPapelGrupos).toString().isEmpty())
            LTamanho.rheight() += pOpcao.fontMetrics.height();
        return LTamanho;
    }

    void paint(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override
    {
        const QString LsGrupos = pIndice.data(TADM_ArvoreAcessos::CiPapelGrupos).toString();
        if (LsGrupos.isEmpty()) {
            QStyledItemDelegate::paint(pPintor, pOpcao, pIndice);
            return;
        }
        // Splits the row: in one 36 pixels high with a 16 pixel font, the normal entry is painted
        // in the upper 20 and the group names in the lower 16.
        const int LiLinha = pOpcao.fontMetrics.height();
        QStyleOptionViewItem LOpcao(pOpcao);
        LOpcao.rect.setHeight(pOpcao.rect.height() - LiLinha);
        QStyledItemDelegate::paint(pPintor, LOpcao, pIndice);
        // Starts to the right of the icon's width plus 8, about where the entry's own text begins;
        // QRect::bottom() is the last row inside, hence the + 1.
        QRect LPrevia(pOpcao.rect.left() + pOpcao.decorationSize.width() + 8, LOpcao.rect.bottom() + 1,
                      pOpcao.rect.width() - pOpcao.decorationSize.width() - 8, LiLinha);
        // The view paints other cells with this same painter, so font and pen must be put back.
        pPintor->save();
        QFont LFonte = pOpcao.font;
        LFonte.setItalic(true);
        pPintor->setFont(LFonte);
        pPintor->setPen(pOpcao.palette.color(QPalette::Disabled, QPalette::Text));
        pPintor->drawText(LPrevia, Qt::AlignLeft | Qt::AlignVCenter,
                          pOpcao.fontMetrics.elidedText(CsPrevia + LsGrupos, Qt::ElideRight, LPrevia.width()));
        pPintor->restore();
    }
};

}  // namespace

TADM_ArvoreAcessos::TADM_ArvoreAcessos(TdmADM_Usuario *poModulo, QWidget *pPai)
    : QWidget(pPai)
    , tvAcesso(new QTreeView)
    , edProcura(new QLineEdit)
    , btMarcarTodos(new QToolButton)
    , btDesmarcarTodos(new QToolButton)
    , FpModulo(poModulo)
    , FpModelo(new QStandardItemModel(this))
    , FpFiltro(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("ArvoreAcessos"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpProcura = new QHBoxLayout;
    LpProcura->addWidget(new QLabel(QStringLiteral("Procurar:")));
    edProcura->setObjectName(QStringLiteral("edProcura"));
    edProcura->setClearButtonEnabled(true);
    LpProcura->addWidget(edProcura, 1);
    btMarcarTodos->setObjectName(QStringLiteral("btMarcarTodos"));
    btMarcarTodos->setText(QStringLiteral("Marcar todos"));
    btDesmarcarTodos->setObjectName(QStringLiteral("btDesmarcarTodos"));
    btDesmarcarTodos->setText(QStringLiteral("Desmarcar todos"));
    LpProcura->addWidget(btMarcarTodos);
    LpProcura->addWidget(btDesmarcarTodos);
    LpLayout->addLayout(LpProcura);

    FpModelo->setHorizontalHeaderLabels({QStringLiteral("Recurso"), QStringLiteral("Acesso")});
    FpFiltro->setSourceModel(FpModelo);
    // Keeps a parent whose own text does not match when a child does; without it the child would
    // vanish with its parent.
    FpFiltro->setRecursiveFilteringEnabled(true);
    FpFiltro->setFilterCaseSensitivity(Qt::CaseInsensitive);
    FpFiltro->setFilterKeyColumn(CiColunaRecurso);
    tvAcesso->setObjectName(QStringLiteral("tvAcesso"));
    tvAcesso->setModel(FpFiltro);
    // The view does not take ownership of a delegate, so it is given the view as its parent.
    tvAcesso->setItemDelegateForColumn(CiColunaRecurso, new TDelegadoPrevia(tvAcesso));
    tvAcesso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows with group names are taller; uniform heights would apply the first row's height to them
    // too.
    tvAcesso->setUniformRowHeights(false);
    tvAcesso->header()->setStretchLastSection(false);
    tvAcesso->header()->setSectionResizeMode(CiColunaRecurso, QHeaderView::Stretch);
    tvAcesso->header()->resizeSection(CiColunaAcesso, 70);
    LpLayout->addWidget(tvAcesso, 1);

    connect(edProcura, &QLineEdit::textChanged, this, [this](const QString &psTexto) {
        FpFiltro->setFilterFixedString(psTexto);
        // Rows the filter brings back arrive collapsed, which would hide the matches below them.
        tvAcesso->expandAll();
    });
    connect(tvAcesso, &QTreeView::clicked, this, [this](const QModelIndex &pIndice) {
        if (pIndice.column() == CiColunaAcesso)
            Alterna(pIndice);
    });
    connect(btMarcarTodos, &QToolButton::clicked, this, [this] { FpModulo->AcessaTudo(); });
    connect(btDesmarcarTodos, &QToolButton::clicked, this, [this] { FpModulo->AcessaNada(); });
    // Also covers a change of the focused user, as the module emits this after each reading of the
    // rights.
    connect(FpModulo, &TdmADM_Usuario::AcessoAtualizado, this, &TADM_ArvoreAcessos::Carrega);
}

void TADM_ArvoreAcessos::Carrega()
{
    // Holds painting back until the tree is complete; it must be switched on again at the end,
    // also when the dataset is closed and the tree stays empty.
    tvAcesso->setUpdatesEnabled(false);
    FpModelo->removeRows(0, FpModelo->rowCount());
    TkvOracleDataSet *LpDados = FpModulo->QAcesso;
    if (LpDados->Active()) {
        // Finds a column's position once, so the loop reads cells by number without moving the
        // dataset's current record.
        auto Coluna = [LpDados](const char *psCampo) { return LpDados->FieldByName(QLatin1String(psCampo)).Index(); };
        const int LiCodigo = Coluna("CODMENU");
        const int LiPai = Coluna("CODMENUPAI");
        const int LiDescr = Coluna("DESCRMENU");
        const int LiIcone = Coluna("ICONE");
        const int LiGrupo = Coluna("TEMGRUPO");
        const int LiSituacao = Coluna("SITUACAO");
        // Rows come by outline: a parent always precedes its children.
        QHash<qint64, QStandardItem *> LaNos;
        const TkvListaImagens *LpIcones = dmKOVAGlobal ? dmKOVAGlobal->iconesPequenos() : nullptr;
        for (int i = 0; i < LpDados->RecordCount(); ++i) {
            const qint64 LiMenu = LpDados->ValorCelula(i, LiCodigo).toLongLong();
            auto *LpRecurso = new QStandardItem(LpDados->ValorCelula(i, LiDescr).toString());
            LpRecurso->setData(LiMenu, CiPapelCodMenu);
            LpRecurso->setData(LpDados->ValorCelula(i, LiGrupo).toString(), CiPapelGrupos);
            // A negative image number, or no icon list, leaves the entry without an icon.
            if (const int LiImagem = LpDados->ValorCelula(i, LiIcone).toInt(); LpIcones && LiImagem >= 0)
                LpRecurso->setIcon(LpIcones->Icone(LiImagem));
            auto *LpAcesso = new QStandardItem;
            LpAcesso->setCheckable(true);
            // Replaces the flags setCheckable has just set, leaving out the user-checkable one:
            // the box is still drawn, but a click cannot flip it before the right is written.
            LpAcesso->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            LpAcesso->setCheckState(LpDados->ValorCelula(i, LiSituacao).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
            // An entry whose parent is not in the hash goes to the top level. A null parent reads
            // as 0 and ends there as well, unless an entry has code 0.
            QStandardItem *LpPai = LaNos.value(LpDados->ValorCelula(i, LiPai).toLongLong(), FpModelo->invisibleRootItem());
            LpPai->appendRow({LpRecurso, LpAcesso});
            LaNos.insert(LiMenu, LpRecurso);
        }
    }
    tvAcesso->expandAll();
    tvAcesso->setUpdatesEnabled(true);
}

QModelIndex TADM_ArvoreAcessos::Indice(int piCodMenu, int piColuna) const
{
    // Searches the filtered model from its first top-level row down through the children and stops
    // at the first hit, so an entry the search text hides is not found.
    const QModelIndexList LaAchados = FpFiltro->match(FpFiltro->index(0, CiColunaRecurso), CiPapelCodMenu, piCodMenu, 1,
                                                      Qt::MatchExactly | Qt::MatchRecursive);
    return LaAchados.isEmpty() ? QModelIndex() : LaAchados.first().siblingAtColumn(piColuna);
}

void TADM_ArvoreAcessos::Alterna(const QModelIndex &pIndice)
{
    const QModelIndex LRecurso = pIndice.siblingAtColumn(CiColunaRecurso);
    // The items belong to the source model, while the index comes from the filter.
    QStandardItem *LpAcesso = FpModelo->itemFromIndex(FpFiltro->mapToSource(pIndice.siblingAtColumn(CiColunaAcesso)));
    if (!LpAcesso)
        return;
    const bool LbNovo = LpAcesso->checkState() != Qt::Checked;
    // When the module refuses or the write fails, the box keeps its old state.
    if (FpModulo->DefineAcesso(LRecurso.data(CiPapelCodMenu).toInt(), LbNovo))
        LpAcesso->setCheckState(LbNovo ? Qt::Checked : Qt::Unchecked);
}
