/*
 * Shows a dataset-backed tree as formatted cells and lets some totals be typed over. The proxy
 * takes structure and plain text from the source tree, but reads totals, highlight codes and
 * formula codes straight from the dataset row behind each index. An edit goes through setData,
 * which parses the text and hands the dataset row and number to the FpGrava callback; the proxy
 * keeps no copy of the value. The delegate shares the proxy's formula switch: when it is on, rows
 * grow by one line and the composition text is drawn there.
 */
#include "precificacao_ModeloCelulas.h"

#include "kvOracleDataSet.h"
#include "precificacao_Visao.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QTreeView>

TkvModeloCelulas::TkvModeloCelulas(TkvArvoreDados *poArvore, QObject *poPai)
    : QIdentityProxyModel(poPai), FpArvore(poArvore)
{
    // The source must be the same object as FpArvore, because mapped indexes are passed to its
    // LinhaDataSet.
    setSourceModel(poArvore);
}

QList<TkvColunaArvore> TkvModeloCelulas::Colunas()
{
    // Campo indexes this list with the ci constants, so its order must match them.
    return {{QStringLiteral("V_DESCRICAO"), QStringLiteral("Índice"), 260},
            {QStringLiteral("FORMULAMOSTRA"), QStringLiteral("Composição"), 300},
            {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), 140},
            {QStringLiteral("CONSDESTAQUE"), QString(), 0},
            {QStringLiteral("CONSFORMULA"), QString(), 0}};
}

void TkvModeloCelulas::SetMostraFormulas(bool pb)
{
    if (FbFormulas == pb)
        return;
    FbFormulas = pb;
    // Rows change height: the views lay them out again.
    emit layoutChanged();
}

QVariant TkvModeloCelulas::Campo(const QModelIndex &pIndice, int piColuna) const
{
    // A missing dataset, field or row gives an invalid QVariant, whose toInt() is 0, so such a
    // cell is neither editable nor highlighted.
    TkvOracleDataSet *LpDados = FpArvore->DataSet();
    const int LiLinha = FpArvore->LinhaDataSet(mapToSource(pIndice));
    const TkvCampo *LpCampo = LpDados ? LpDados->FindField(Colunas()[piColuna].sCampo) : nullptr;
    return LiLinha < 0 || !LpCampo ? QVariant() : LpDados->ValorCelula(LiLinha, LpCampo->Index());
}

Qt::ItemFlags TkvModeloCelulas::flags(const QModelIndex &pIndice) const
{
    // Editability inherited from the source is dropped first; without an FpPodeEditar callback
    // that agrees, the whole tree is read-only.
    Qt::ItemFlags LFlags = QIdentityProxyModel::flags(pIndice) & ~Qt::ItemIsEditable;
    if (pIndice.column() == ciTotal && Campo(pIndice, ciFormula).toInt() == 11 && FpPodeEditar && FpPodeEditar())
        LFlags |= Qt::ItemIsEditable;
    return LFlags;
}

QVariant TkvModeloCelulas::data(const QModelIndex &pIndice, int piPapel) const
{
    if (!pIndice.isValid())
        return {};
    const int LiColuna = pIndice.column();
    const int LiDestaque = Campo(pIndice, ciDestaque).toInt();
    // Depends on the row alone, not on FpPodeEditar, so these totals keep their look while editing
    // is refused.
    const bool LbEditavel = LiColuna == ciTotal && Campo(pIndice, ciFormula).toInt() == 11;
    switch (piPapel) {
    case Qt::DisplayRole:
        return LiColuna == ciTotal ? QVariant(TFGXR_Precificacao::TextoTotal(Campo(pIndice, ciTotal)))
                                   : QIdentityProxyModel::data(pIndice, piPapel);
    case Qt::EditRole:
        return LiColuna == ciTotal ? QVariant(TFGXR_Precificacao::TextoTotal(Campo(pIndice, ciTotal))) : QVariant();
    case Qt::TextAlignmentRole:
        return LiColuna == ciTotal ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::FontRole: {
        QFont LFonte = QApplication::font();
        // Tested before the highlight code: in a row with code 43, an editable total is bold at
        // normal size, while its other cells gain one point.
        if (LbEditavel) {
            LFonte.setBold(true);
            return LFonte;
        }
        if (LiDestaque == 41)
            LFonte.setItalic(true);
        else if (LiDestaque == 42 || LiDestaque == 43)
            LFonte.setBold(true);
        else
            return {};
        if (LiDestaque == 43)
            LFonte.setPointSizeF(LFonte.pointSizeF() + 1);
        return LFonte;
    }
    case Qt::ForegroundRole:
        if (LbEditavel)
            return QBrush(QColor(0, 0, 128));
        return LiDestaque == 43 ? QVariant(QBrush(Qt::white)) : QVariant();
    case Qt::BackgroundRole:
        if (LbEditavel)
            return QBrush(QColor(250, 250, 250));
        if (LiDestaque == 42)
            return QBrush(QColor(235, 235, 235));
        return LiDestaque == 43 ? QVariant(QBrush(QColor(128, 128, 128))) : QVariant();
    default:
        return QIdentityProxyModel::data(pIndice, piPapel);
    }
}

bool TkvModeloCelulas::LeTotal(const QString &psTexto, double &pnValor)
{
    QString LsTexto = psTexto.trimmed();
    if (LsTexto.isEmpty())
        return false;
    // With a comma the Brazilian form (dots group thousands); without one, a dot is decimal.
    if (LsTexto.contains(QLatin1Char(','))) {
        // Once dots appear they must separate groups of three: "1.234,56" is accepted as 1234.56,
        // but "12.34,5" is refused instead of becoming 1234.5.
        if (!QRegularExpression(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+),\\d*$")).match(LsTexto).hasMatch())
            return false;
        // The dots must go before the comma is turned into one, or the decimal point would be
        // removed too.
        LsTexto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool LbOk = false;
    pnValor = LsTexto.toDouble(&LbOk);
    return LbOk;
}

bool TkvModeloCelulas::setData(const QModelIndex &pIndice, const QVariant &pvValor, int piPapel)
{
    // Checks flags() again so that calls not coming from an editor obey the same rule.
    if (piPapel != Qt::EditRole || !(flags(pIndice) & Qt::ItemIsEditable) || !FpGrava)
        return false;
    double LnValor = 0;
    if (!LeTotal(pvValor.toString(), LnValor))
        return false;
    return FpGrava(FpArvore->LinhaDataSet(mapToSource(pIndice)), LnValor);
}

// ---- Formula lines -----------------------------------------------------------------------

TkvDelegadoCelulas::TkvDelegadoCelulas(TkvModeloCelulas *poModelo, QObject *poPai)
    : QStyledItemDelegate(poPai), FpModelo(poModelo)
{
}

QSize TkvDelegadoCelulas::sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const
{
    QSize LTamanho = QStyledItemDelegate::sizeHint(pOpcao, pIndice);
    // The extra height must equal LiLinha in paint, which takes the same amount off the cell.
    if (FpModelo->MostraFormulas())
        LTamanho.rheight() += pOpcao.fontMetrics.height() + 2;
    return LTamanho;
}

void TkvDelegadoCelulas::paint(QPainter *poPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const
{
    if (!FpModelo->MostraFormulas()) {
        QStyledItemDelegate::paint(poPintor, pOpcao, pIndice);
        return;
    }
    const int LiLinha = pOpcao.fontMetrics.height() + 2;
    QStyleOptionViewItem LOpcao(pOpcao);
    LOpcao.rect.setHeight(pOpcao.rect.height() - LiLinha);
    QStyledItemDelegate::paint(poPintor, LOpcao, pIndice);
    // The formula across the whole row, under the cell's own line: drawn with the last column,
    // after every cell of the row has painted its background.
    const auto *LpArvore = qobject_cast<const QTreeView *>(pOpcao.widget);
    if (pIndice.column() != TkvModeloCelulas::ciTotal || !LpArvore)
        return;
    const QString LsFormula = pIndice.siblingAtColumn(TkvModeloCelulas::ciComposicao).data().toString();
    const int LiEsquerda = LpArvore->visualRect(pIndice.siblingAtColumn(TkvModeloCelulas::ciIndice)).left();
    // With a row bottom of 75 and LiLinha 18, the strip covers 58 to 75; bottom() is inclusive,
    // hence the + 1.
    const QRect LArea(LiEsquerda + 4, pOpcao.rect.bottom() - LiLinha + 1, pOpcao.rect.right() - LiEsquerda - 8, LiLinha);
    // The painter is shared with the cells drawn next, so the clip and pen are restored
    // afterwards.
    poPintor->save();
    poPintor->setClipRect(LArea.adjusted(-4, 0, 8, 0));
    poPintor->setPen(QColor(0, 0, 160));
    poPintor->drawText(LArea, Qt::AlignLeft | Qt::AlignVCenter,
                       pOpcao.fontMetrics.elidedText(LsFormula, Qt::ElideRight, LArea.width()));
    poPintor->restore();
}
