#include "kvRodapeGrade.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

#include "KOVADBGrid.h"
#include "kvCampo.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"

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
    if (parentWidget())
        setVisible(!FaResumos.isEmpty());
    Invalida();
}

void TkvRodapeGrade::Invalida()
{
    FbSujo = true;
    update();
}

void TkvRodapeGrade::Calcula() const
{
    if (!FbSujo)
        return;
    FaTextos.clear();
    for (const TkvResumoGrade &LResumo : FaResumos)
        FaTextos.append(Calcula(LResumo, FpGrade->Coluna(LResumo.sCampo)));
    FbSujo = false;
}

QString TkvRodapeGrade::Calcula(const TkvResumoGrade &pResumo, int piColuna) const
{
    TkvOracleDataSet *LpDataSet = FpGrade->DataSet();
    if (!LpDataSet || piColuna < 0)
        return QString();
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    const bool LbInteiro = LpDataSet->Field(piColuna).DataType() == ftInteger;
    const int LiLinhas = LpDataSet->RecordCount();
    int LiContagem = 0;
    qlonglong LiSoma = 0;
    double LdSoma = 0;
    int LiExtremo = -1;
    QVariant LvExtremo;
    for (int LiLinha = 0; LiLinha < LiLinhas; ++LiLinha) {
        const QVariant LvValor = LpDataSet->ValorCelula(LiLinha, piColuna);
        if (LvValor.isNull())
            continue;
        ++LiContagem;
        if (pResumo.eTipo == TkvTipoResumo::Soma || pResumo.eTipo == TkvTipoResumo::Media) {
            LiSoma += LbInteiro ? LvValor.toLongLong() : 0;
            LdSoma += LvValor.toDouble();
        } else if (pResumo.eTipo == TkvTipoResumo::Minimo || pResumo.eTipo == TkvTipoResumo::Maximo) {
            const auto LeOrdem = QVariant::compare(LvValor, LvExtremo);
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
    case TkvTipoResumo::Soma:
        // Integer columns sum exactly; the others as money, with two decimals.
        LsValor = LbInteiro ? LLocal.toString(LiSoma) : LLocal.toString(LdSoma, 'f', 2);
        break;
    case TkvTipoResumo::Media:
        LsValor = LiContagem ? LLocal.toString(LdSoma / LiContagem, 'f', 2) : QString();
        break;
    case TkvTipoResumo::Minimo:
    case TkvTipoResumo::Maximo:
        // As the grid shows that cell.
        if (LiExtremo >= 0 && FpGrade->Modelo())
            LsValor = FpGrade->Modelo()->IndiceDaLinha(LiExtremo, piColuna).data().toString();
        break;
    }
    if (LsValor.isEmpty())
        return QString();
    return pResumo.sFormato.isEmpty() ? LsValor : pResumo.sFormato.arg(LsValor);
}

QString TkvRodapeGrade::Texto(const QString &psCampo) const
{
    Calcula();
    for (int LiItem = 0; LiItem < FaResumos.size(); ++LiItem)
        if (FaResumos[LiItem].sCampo.compare(psCampo, Qt::CaseInsensitive) == 0)
            return FaTextos.value(LiItem);
    return QString();
}

QRect TkvRodapeGrade::RetanguloCampo(const QString &psCampo) const
{
    const int LiColuna = FpGrade->Coluna(psCampo);
    if (LiColuna < 0 || FpGrade->isColumnHidden(LiColuna))
        return QRect();
    // The footer sits under the view, which may not start at the same x: align with its viewport.
    const int LiDesloc = FpGrade->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    return QRect(LiDesloc + FpGrade->header()->sectionViewportPosition(LiColuna), 0,
                 FpGrade->header()->sectionSize(LiColuna), height());
}

QSize TkvRodapeGrade::sizeHint() const
{
    return QSize(FpGrade->width(), fontMetrics().height() + 8);
}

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
        // A narrow column keeps the value and loses the caption of the format.
        const QRect LTexto = LRet.adjusted(4, 0, -5, 0);
        LPintor.drawText(LTexto, Qt::AlignVCenter | Qt::AlignRight,
                         fontMetrics().elidedText(FaTextos.value(LiItem), Qt::ElideLeft, LTexto.width()));
    }
}
