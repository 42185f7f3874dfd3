/*
 * Draws the summary of a pivot model as a chart and keeps it in step with the model. A change of
 * the summary or of the combo's choice leads to Reconstroi, which reads headers and values from
 * the model and builds a whole new chart. The combo is the only place where the kind is stored.
 * Categorias and Series read back from the current chart, not from the model, so they tell what is
 * really drawn.
 */
#include "kvGraficoPivo.h"

#include "kvModeloPivo.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

TkvGraficoPivo::TkvGraficoPivo(TkvModeloPivo *poModelo, QWidget *poPai)
    : QWidget(poPai), cbTipo(new QComboBox), FpModelo(poModelo), FpGrafico(new QChart), FpVista(new QChartView(FpGrafico))
{
    setObjectName(QStringLiteral("GraficoPivo"));
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The order must match TTipo, because Tipo and SetTipo convert between index and enum by a
    // plain cast. Filling the combo before the connect below keeps its first index change from
    // causing a rebuild.
    cbTipo->addItems({QStringLiteral("Colunas"), QStringLiteral("Barras"), QStringLiteral("Colunas empilhadas"),
                      QStringLiteral("Linhas")});
    FpVista->setObjectName(QStringLiteral("vwGrafico"));
    FpVista->setRenderHint(QPainter::Antialiasing);
    auto *LpBarra = new QHBoxLayout;
    LpBarra->addWidget(new QLabel(QStringLiteral("Tipo de gráfico:")));
    LpBarra->addWidget(cbTipo);
    LpBarra->addStretch(1);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addLayout(LpBarra);
    LpLayout->addWidget(FpVista, 1);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TkvGraficoPivo::Reconstroi);
    connect(FpModelo, &TkvModeloPivo::ResumoMudou, this, &TkvGraficoPivo::Reconstroi);
    Reconstroi();
}

TkvGraficoPivo::TTipo TkvGraficoPivo::Tipo() const { return TTipo(cbTipo->currentIndex()); }

// The rebuild comes from the combo's signal, so setting the kind already chosen does nothing.
void TkvGraficoPivo::SetTipo(TTipo peTipo) { cbTipo->setCurrentIndex(int(peTipo)); }

void TkvGraficoPivo::Reconstroi()
{
    ++FiReconstrucoes;
    // Painting stays off until the last line, so the half-built chart is not shown. A return in
    // between would leave the view frozen.
    FpVista->setUpdatesEnabled(false);
    // A new chart each time: nothing of the last one's axes stays on the scene.
    QChart *LpAnterior = FpGrafico;
    FpGrafico = new QChart;
    FpGrafico->legend()->setAlignment(Qt::AlignRight);
    FpGrafico->setAnimationOptions(QChart::NoAnimation);
    // setChart releases the old chart to the caller, so it is deleted here, once the view has let
    // go of it. A pointer taken earlier from Grafico() is invalid from then on.
    FpVista->setChart(FpGrafico);
    delete LpAnterior;
    QStringList LslCategorias;
    for (int r = 0; r < FpModelo->rowCount(); ++r)
        LslCategorias << FpModelo->headerData(r, Qt::Vertical).toString();
    auto *LpCategorias = new QBarCategoryAxis;
    LpCategorias->append(LslCategorias);
    auto *LpValores = new QValueAxis;
    LpValores->setLabelFormat(QStringLiteral("%.0f"));
    // Horizontal bars swap the axes: categories go to the left and values to the bottom.
    const bool LbHorizontal = Tipo() == Barras;
    FpGrafico->addAxis(LpCategorias, LbHorizontal ? Qt::AlignLeft : Qt::AlignBottom);
    FpGrafico->addAxis(LpValores, LbHorizontal ? Qt::AlignBottom : Qt::AlignLeft);
    double LnMaximo = 0;
    QAbstractBarSeries *LpBarras = nullptr;
    if (Tipo() != Linhas) {
        LpBarras = Tipo() == Barras              ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                   : Tipo() == ColunasEmpilhadas ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                                 : static_cast<QAbstractBarSeries *>(new QBarSeries);
        FpGrafico->addSeries(LpBarras);
    }
    // Running total of each row, which sets the axis for stacked columns: values 30 and 50 in one
    // row need 80 when stacked, but only 50 side by side.
    QList<double> LaPilha(LslCategorias.size(), 0);
    for (int c = 0; c < FpModelo->columnCount(); ++c) {
        // A column header may span several lines; the legend gets it on one, so "2020\nTotal"
        // becomes "2020 - Total".
        const QString LsNome = FpModelo->headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QStringLiteral(" - "));
        if (LpBarras) {
            auto *LpConjunto = new QBarSet(LsNome);
            for (int r = 0; r < LslCategorias.size(); ++r) {
                const double LnValor = FpModelo->Valor(r, c);
                *LpConjunto << LnValor;
                LaPilha[r] += LnValor;
                LnMaximo = std::max(LnMaximo, Tipo() == ColunasEmpilhadas ? LaPilha[r] : LnValor);
            }
            LpBarras->append(LpConjunto);
        } else {
            auto *LpLinha = new QLineSeries;
            LpLinha->setName(LsNome);
            for (int r = 0; r < LslCategorias.size(); ++r) {
                LpLinha->append(r, FpModelo->Valor(r, c));
                LnMaximo = std::max(LnMaximo, FpModelo->Valor(r, c));
            }
            FpGrafico->addSeries(LpLinha);
            // An axis can be attached only to a series already in the same chart, so addSeries
            // comes first.
            LpLinha->attachAxis(LpCategorias);
            LpLinha->attachAxis(LpValores);
        }
    }
    if (LpBarras) {
        LpBarras->attachAxis(LpCategorias);
        LpBarras->attachAxis(LpValores);
    }
    // Leaves a tenth of headroom: a maximum of 80 gives 88, which applyNiceNumbers then adjusts to
    // round tick values. With no positive value the range is 0 to 1, as 0 to 0 would be empty.
    LpValores->setRange(0, LnMaximo > 0 ? LnMaximo * 1.1 : 1);
    LpValores->applyNiceNumbers();
    FpVista->setUpdatesEnabled(true);
}

QStringList TkvGraficoPivo::Categorias() const
{
    for (QAbstractAxis *LpEixo : FpGrafico->axes())
        if (auto *LpCategorias = qobject_cast<QBarCategoryAxis *>(LpEixo))
            return LpCategorias->categories();
    return {};
}

QStringList TkvGraficoPivo::Series() const
{
    QStringList LslNomes;
    // The bar kinds hold the columns as sets of a single series, lines as one series per column;
    // either way the names come in column order.
    for (QAbstractSeries *LpSerie : FpGrafico->series())
        if (auto *LpBarras = qobject_cast<QAbstractBarSeries *>(LpSerie)) {
            for (QBarSet *LpConjunto : LpBarras->barSets())
                LslNomes << LpConjunto->label();
        } else {
            LslNomes << LpSerie->name();
        }
    return LslNomes;
}
