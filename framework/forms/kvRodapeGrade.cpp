/*
 * Computes summaries of grid columns over the rows on view and paints them in a strip aligned with
 * those columns. kvValorResumo works out one summary; Calcula runs it for each entry of FaResumos
 * and keeps the texts at the same positions until Invalida marks them stale. Painting and Texto
 * both go through Calcula, so work is done only when a result is needed. ConectaModelo listens to
 * the model the grid has at that moment and has to be called again after another is set.
 * Scrolling, resizing or moving columns just repaints, as the values do not depend on it.
 */
#include "kvRodapeGrade.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

#include "KOVADBGrid.h"
#include "kvCampo.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

QString kvTextoResumoQueCabe(const QString &psTexto, const QString &psValor, const QFontMetrics &pMetricas, int piLargura)
{
    // A narrow column keeps the value and loses the caption of the format.
    if (pMetricas.horizontalAdvance(psTexto) <= piLargura)
        return psTexto;
    // Elided on the left, so the last digits survive when even the value is too wide: 1.234,56 may
    // show as …34,56.
    return pMetricas.elidedText(psValor, Qt::ElideLeft, piLargura);
}

QString kvValorResumo(const TkvResumoGrade &pResumo, const TkvOracleDataSet *poDataSet, int piColuna,
                      const std::vector<int> &paLinhas)
{
    // Also covers a field the grid does not have, for which the column arrives negative.
    if (!poDataSet || piColuna < 0 || piColuna >= poDataSet->FieldCount())
        return QString();
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    const bool LbInteiro = poDataSet->Field(piColuna).DataType() == ftInteger;
    int LiContagem = 0;
    // Kept beside the double sum because a double stops being exact for integers above 2^53.
    qlonglong LiSoma = 0;
    double LdSoma = 0;
    int LiExtremo = -1;
    QVariant LvExtremo;
    for (int LiLinha : paLinhas) {
        const QVariant LvValor = poDataSet->ValorCelula(LiLinha, piColuna);
        // Nulls take no part at all: for 10, null and 20 the count is 2 and the average 15.
        if (LvValor.isNull())
            continue;
        ++LiContagem;
        if (pResumo.eTipo == TkvTipoResumo::Soma || pResumo.eTipo == TkvTipoResumo::Media) {
            LiSoma += LbInteiro ? LvValor.toLongLong() : 0;
            LdSoma += LvValor.toDouble();
        } else if (pResumo.eTipo == TkvTipoResumo::Minimo || pResumo.eTipo == TkvTipoResumo::Maximo) {
            const auto LeOrdem = QVariant::compare(LvValor, LvExtremo);
            // The first value is accepted whatever the comparison with the still empty LvExtremo
            // says. After that only a strict Less or Greater replaces it, so among equal values
            // the first row is kept.
            if (LiExtremo < 0
                || (pResumo.eTipo == TkvTipoResumo::Minimo ? LeOrdem == QPartialOrdering::Less
                                                           : LeOrdem == QPartialOrdering::Greater)) {
                LiExtremo = LiLinha;
                LvExtremo = LvValor;
            }
        }
    }
    QString LsValor;
    switch (pResumo.eTipo) {
    case TkvTipoResumo::Contagem:
        LsValor = LLocal.toString(LiContagem);
        break;
    // Without values the sum is still shown, as 0 or 0,00, unlike the average, minimum and
    // maximum, which stay empty.
    case TkvTipoResumo::Soma:
        // Integer columns sum exactly; the others as money, with two decimals.
        LsValor = !pResumo.sMascara.isEmpty() ? kvFormataNumero(LbInteiro ? double(LiSoma) : LdSoma, pResumo.sMascara)
                  : LbInteiro                 ? LLocal.toString(LiSoma)
                                              : LLocal.toString(LdSoma, 'f', 2);
        break;
    case TkvTipoResumo::Media:
        // A zero count gives an empty text and avoids the division by zero.
        LsValor = !LiContagem                  ? QString()
                  : !pResumo.sMascara.isEmpty() ? kvFormataNumero(LdSoma / LiContagem, pResumo.sMascara)
                                                : LLocal.toString(LdSoma / LiContagem, 'f', 2);
        break;
    case TkvTipoResumo::Minimo:
    case TkvTipoResumo::Maximo:
        // As the grid shows that cell.
        if (LiExtremo >= 0) {
            LsValor = poDataSet->TextoCelula(LiExtremo, piColuna);
            const TkvTipoCampo LeTipo = poDataSet->Field(piColuna).DataType();
            if (LeTipo == ftFloat || LeTipo == ftDecimal)
                LsValor = kvTextoNumero(LsValor);
        }
        break;
    }
    return LsValor;
}

TkvRodapeGrade::TkvRodapeGrade(TkvGridDBTableView *poGrade)
    : FpGrade(poGrade)
{
    setObjectName(QStringLiteral("RodapeResumos"));
    // Explicitly hidden, so a layout that receives it does not show an empty row.
    hide();
    const auto LRepinta = [this] { update(); };
    connect(FpGrade->header(), &QHeaderView::sectionResized, this, LRepinta);
    connect(FpGrade->header(), &QHeaderView::sectionMoved, this, LRepinta);
    connect(FpGrade->horizontalScrollBar(), &QScrollBar::valueChanged, this, LRepinta);
}

void TkvRodapeGrade::ConectaModelo()
{
    // With no model there is nothing to listen to, but the values are still marked stale, so those
    // of a former model are not shown.
    if (QAbstractItemModel *LpModelo = FpGrade->model()) {
        connect(LpModelo, &QAbstractItemModel::modelReset, this, &TkvRodapeGrade::Invalida);
        connect(LpModelo, &QAbstractItemModel::layoutChanged, this, &TkvRodapeGrade::Invalida);
        connect(LpModelo, &QAbstractItemModel::dataChanged, this, &TkvRodapeGrade::Invalida);
    }
    Invalida();
}

void TkvRodapeGrade::DefineResumos(const QList<TkvResumoGrade> &paResumos)
{
    FaResumos = paResumos;
    if (FpGrade->Modelo())
        FpGrade->Modelo()->DefineResumos(FaResumos);
    // Without a parent, setVisible(true) would open the footer as a window of its own.
    if (parentWidget())
        setVisible(!FaResumos.isEmpty());
    Invalida();
}

void TkvRodapeGrade::Invalida()
{
    // Only marks the values; several changes in a row cost one calculation, at the next paint or
    // call to Texto.
    FbSujo = true;
    update();
}

void TkvRodapeGrade::Calcula() const
{
    if (!FbSujo)
        return;
    FaValores.clear();
    // Over the rows shown: the column filters and the find text leave the others out.
    const TkvModeloGrade *LpModelo = FpGrade->Modelo();
    // Adds an entry even when there is no model, since readers match values to FaResumos by
    // position.
    for (const TkvResumoGrade &LResumo : FaResumos)
        FaValores.append(LpModelo ? kvValorResumo(LResumo, FpGrade->DataSet(), FpGrade->Coluna(LResumo.sCampo),
                                                  LpModelo->LinhasVisiveis())
                                  : QString());
    FbSujo = false;
}

QString TkvRodapeGrade::Texto(const QString &psCampo) const
{
    Calcula();
    // Field names match without regard to case, and the first summary of a field wins if it has
    // several.
    for (int LiItem = 0; LiItem < FaResumos.size(); ++LiItem)
        if (FaResumos[LiItem].sCampo.compare(psCampo, Qt::CaseInsensitive) == 0)
            return FaResumos[LiItem].Texto(FaValores.value(LiItem));
    return QString();
}

QRect TkvRodapeGrade::RetanguloCampo(const QString &psCampo) const
{
    const int LiColuna = FpGrade->Coluna(psCampo);
    // The empty rectangle tells paintEvent to skip the summary.
    if (LiColuna < 0 || FpGrade->isColumnHidden(LiColuna))
        return QRect();
    // The footer sits under the view, which may not start at the same x: align with its viewport.
    const int LiDesloc = FpGrade->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    // The section position already includes scrolling and may be negative; the painter clips what
    // falls outside.
    return QRect(LiDesloc + FpGrade->header()->sectionViewportPosition(LiColuna), 0,
                 FpGrade->header()->sectionSize(LiColuna), height());
}

QSize TkvRodapeGrade::sizeHint() const
{
    return QSize(FpGrade->width(), fontMetrics().height() + 8);
}

// A width of zero lets the window become narrower than the grid's current width, which sizeHint
// reports.
QSize TkvRodapeGrade::minimumSizeHint() const { return QSize(0, fontMetrics().height() + 8); }

void TkvRodapeGrade::paintEvent(QPaintEvent *)
{
    Calcula();
    QPainter LPintor(this);
    LPintor.fillRect(rect(), palette().window());
    LPintor.setPen(palette().color(QPalette::Mid));
    LPintor.drawLine(rect().topLeft(), rect().topRight());
    for (int LiItem = 0; LiItem < FaResumos.size(); ++LiItem) {
        const QRect LRet = RetanguloCampo(FaResumos[LiItem].sCampo);
        if (LRet.isEmpty())
            continue;
        LPintor.setPen(palette().color(QPalette::Mid));
        LPintor.drawRect(LRet.adjusted(1, 2, -2, -2));
        LPintor.setPen(palette().color(QPalette::WindowText));
        // Insets keep the text off the frame: a column 100 pixels wide leaves 91 for it, the width
        // against which the text is fitted.
        const QRect LTexto = LRet.adjusted(4, 0, -5, 0);
        const QString LsValor = FaValores.value(LiItem);
        LPintor.drawText(LTexto, Qt::AlignVCenter | Qt::AlignRight,
                         kvTextoResumoQueCabe(FaResumos[LiItem].Texto(LsValor), LsValor, fontMetrics(), LTexto.width()));
    }
}
