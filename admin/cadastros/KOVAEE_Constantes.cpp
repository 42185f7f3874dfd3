/*
 * Feeds a drop-down with the active constants of one group and narrows it while the user types.
 * Setting a group rewrites the module's query text and then calls back into the editor, which
 * marks its list for reopening and, if a session is in use, opens it right away. Typing runs no
 * query: it hides rows of the loaded list and stores the text that the row painter reads to place
 * its highlight.
 */
#include "KOVAEE_Constantes.h"

#include "kvOracleDataSet.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Column order matters: the filter reads the description as column 1 and the painter takes the
// explanation from column 2.
const QString CsConsulta = QStringLiteral(
    "SELECT c.CodConstante AS Codigo, c.Descricao AS \"MOST_Descrição\", c.Explicacao\n"
    "FROM vw_glb_constante c\n"
    "WHERE c.BoolAtivo = 1\n"
    "AND c.CodGrupo = %1\n"
    "ORDER BY c.Descricao");

// The description in bold, the typed text highlighted in it, and the explanation below.
class TDelegadoConstante : public QStyledItemDelegate {
public:
    TDelegadoConstante(const QString &psFiltro, QObject *poPai) : QStyledItemDelegate(poPai), FsFiltro(psFiltro) {}

    QSize sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &) const override
    {
        // Two lines plus 6 pixels: a font 16 high gives 38, while painting uses 2 + 16 + 1 + 16 =
        // 35 if the bold font is equally high.
        return {200, pOpcao.fontMetrics.height() * 2 + 6};
    }
    void paint(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override
    {
        QStyleOptionViewItem LOpcao(pOpcao);
        initStyleOption(&LOpcao, pIndice);
        // With the text cleared the style draws just background and selection; otherwise its own
        // text would show under the two lines drawn below.
        LOpcao.text.clear();
        LOpcao.widget->style()->drawControl(QStyle::CE_ItemViewItem, &LOpcao, pPintor, LOpcao.widget);
        const QString LsDescricao = pIndice.data().toString();
        const QString LsExplicacao = pIndice.siblingAtColumn(2).data().toString();
        const bool LbSelecionada = pOpcao.state & QStyle::State_Selected;
        pPintor->save();
        pPintor->setPen(pOpcao.palette.color(LbSelecionada ? QPalette::HighlightedText : QPalette::Text));
        QFont LNegrito = pOpcao.font;
        LNegrito.setBold(true);
        const QFontMetrics LMetricas(LNegrito);
        QRect LLinha = pOpcao.rect.adjusted(4, 2, -4, 0);
        LLinha.setHeight(LMetricas.height());
        // An empty filter must give -1 here, since indexOf finds an empty text at position 0. Only
        // the first match is marked: "de" in "Nota de débito" gives 5, so the highlight starts
        // after the bold width of "Nota ".
        const int LiPosicao = FsFiltro.isEmpty() ? -1 : int(LsDescricao.indexOf(FsFiltro));
        if (LiPosicao >= 0) {
            const int LiX = LLinha.left() + LMetricas.horizontalAdvance(LsDescricao.left(LiPosicao));
            pPintor->fillRect(QRect(LiX, LLinha.top(), LMetricas.horizontalAdvance(FsFiltro), LLinha.height()),
                              QColor(255, 230, 120));
        }
        pPintor->setFont(LNegrito);
        pPintor->drawText(LLinha, Qt::AlignLeft | Qt::AlignVCenter, LsDescricao);
        pPintor->setFont(pOpcao.font);
        LLinha.translate(0, LLinha.height() + 1);
        pPintor->drawText(LLinha, Qt::AlignLeft | Qt::AlignVCenter,
                          pOpcao.fontMetrics.elidedText(LsExplicacao, Qt::ElideRight, LLinha.width()));
        pPintor->restore();
    }

private:
    // A reference to the editor's text, so each keystroke reaches the painter without a call; a
    // temporary passed to the constructor would dangle.
    const QString &FsFiltro;
};

}  // namespace

TdmKOVAEE_Constantes::TdmKOVAEE_Constantes(QObject *poDono) : QObject(poDono)
{
    setObjectName(QStringLiteral("dmKOVAEE_Constantes"));
    FsSQL = CsConsulta.arg(0);
}

void TdmKOVAEE_Constantes::AtivarGrupo(int piCodGrupo)
{
    FiCodGrupo = piCodGrupo;
    // Only the group's decimal digits go into the text.
    FsSQL = CsConsulta.arg(QString::number(piCodGrupo));
    if (FpCarrega)
        FpCarrega();
}

TKOVAEE_ConstantesDBEdit::TKOVAEE_ConstantesDBEdit(QWidget *pPai)
    : TkvComboBoxLookupComum(pPai)
    , FpModulo(new TdmKOVAEE_Constantes(this))
{
    SetMensagemEspera(QStringLiteral("Buscando constantes disponíveis..."));
    SetLarguraLista(420);
    Lista()->setItemDelegate(new TDelegadoConstante(FsFiltro, Lista()));
    Lista()->horizontalHeader()->setVisible(false);
    Lista()->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Lista()->setWordWrap(false);
    FpModulo->SetCarrega([this] {
        ReabrirAoUsar();
        if (SessaoEmUso())
            Abrir(kvfaAbrir);
    });
    // textEdited fires for typing but not for setText, so text set by code leaves the filter
    // alone.
    connect(EditTexto(), &QLineEdit::textEdited, this, &TKOVAEE_ConstantesDBEdit::Filtra);
}

TKOVAEE_ConstantesDBEdit::~TKOVAEE_ConstantesDBEdit()
{
    if (DataSetPesquisa())
        DataSetPesquisa()->Close();
}

void TKOVAEE_ConstantesDBEdit::SetCodGrupo(int piCodGrupo)
{
    FiCodGrupo = piCodGrupo;
    if (!SessaoORCL())
        SetSessaoORCL(SessaoAplicacao());
    // The session is set before this call because activating the group may open the list at once.
    FpModulo->AtivarGrupo(piCodGrupo);
}

void TKOVAEE_ConstantesDBEdit::Filtra(const QString &psTexto)
{
    FsFiltro = psTexto;
    TkvOracleDataSet *LpDados = DataSetPesquisa();
    if (!LpDados || !LpDados->Active())
        return;
    int LiPrimeira = -1;
    for (int i = 0; i < LpDados->RecordCount(); ++i) {
        // Row i of the view is taken to be record i of the dataset, so the list must keep the
        // dataset's order.
        const bool LbMostra = psTexto.isEmpty() || LpDados->TextoCelula(i, 1).contains(psTexto);
        Lista()->setRowHidden(i, !LbMostra);
        if (LbMostra && LiPrimeira < 0)
            LiPrimeira = i;
    }
    if (LiPrimeira >= 0)
        Lista()->setCurrentIndex(Lista()->model()->index(LiPrimeira, 1));
    // Rows that stay visible need repainting too, as their highlight may have moved.
    Lista()->viewport()->update();
}

QStringList TKOVAEE_ConstantesDBEdit::DescricoesVisiveis() const
{
    QStringList LslTextos;
    TkvOracleDataSet *LpDados = DataSetPesquisa();
    for (int i = 0; LpDados && LpDados->Active() && i < LpDados->RecordCount(); ++i)
        if (!Lista()->isRowHidden(i))
            LslTextos << LpDados->TextoCelula(i, 1);
    return LslTextos;
}
