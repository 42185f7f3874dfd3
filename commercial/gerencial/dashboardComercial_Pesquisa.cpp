/*
 * Lays out the dashboard and draws its charts from the module's three datasets. The constructor
 * builds the filters and empty charts; from then on the module's GraficosMudaram signal runs
 * MontaGraficos, which redraws all parts. Each part throws its old chart away, reads dataset
 * columns into parallel lists and builds new series, so a closed dataset leaves an empty chart.
 * Clicks go back to the module's Detalha with a month or status name, which must be exactly the
 * text held in the dataset, as the row is searched by it.
 */
#include "dashboardComercial_Pesquisa.h"

#include "dashboardComercial.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvFunil.h"
#include "kvOracleDataSet.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPieSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// Fixed to Brazilian format whatever the system's language: 1234.5 becomes "1.234,50".
QString Valor(double pnValor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pnValor, 'f', 2); }

// The queries passed in name their columns Codigo and Descricao. The chosen code is later written
// into the module's filter as a whole number.
TkvComboBoxLookup *Filtro(const char *psNome, const char *psSQL)
{
    auto *LpFiltro = new TkvComboBoxLookup;
    LpFiltro->setObjectName(QLatin1String(psNome));
    LpFiltro->SetSQLText(QString::fromUtf8(psSQL));
    LpFiltro->setMinimumWidth(200);
    // Empty must be accepted, as it is how the user asks for no restriction.
    LpFiltro->Validador().SetPodeVazio(true);
    return LpFiltro;
}

// A new chart in the view, with the last one's title; the last one goes with everything on its
// scene (its axes' items would otherwise stay painted).
QChart *NovoGrafico(QChartView *poVista, const QString &psTitulo)
{
    auto *LpGrafico = new QChart;
    LpGrafico->setTitle(psTitulo);
    LpGrafico->setAnimationOptions(QChart::NoAnimation);
    LpGrafico->legend()->setAlignment(Qt::AlignBottom);
    // Axis numbers grouped the Brazilian way.
    LpGrafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The locale set above reaches the axis labels only with this switched on.
    LpGrafico->setLocalizeNumbers(true);
    // setChart hands the previous chart back to the caller, so it is fetched first and deleted
    // after the change. A new view already holds an empty chart, so this also works on the first
    // call.
    QChart *LpAnterior = poVista->chart();
    poVista->setChart(LpGrafico);
    delete LpAnterior;
    return LpGrafico;
}

QChartView *Vista(const char *psNome, const QString &psTitulo)
{
    auto *LpVista = new QChartView;
    LpVista->setObjectName(QLatin1String(psNome));
    LpVista->setRenderHint(QPainter::Antialiasing);
    LpVista->setMinimumSize(300, 220);
    // The first chart is made the same way as its successors, so both have the same settings.
    NovoGrafico(LpVista, psTitulo);
    return LpVista;
}

QGroupBox *Grupo(const QString &psTitulo, QWidget *poConteudo)
{
    auto *LpGrupo = new QGroupBox(psTitulo);
    auto *LpLayout = new QVBoxLayout(LpGrupo);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    // The layout makes the content a child of the group, which then owns it.
    LpLayout->addWidget(poConteudo);
    return LpGrupo;
}

// The title is copied before the call, so it survives the deletion of the chart it came from.
QChart *Recria(QChartView *poVista) { return NovoGrafico(poVista, poVista->chart()->title()); }

// A column of every row of a dataset.
QList<QVariant> Coluna(const TkvOracleDataSet *poDados, const char *psCampo)
{
    QList<QVariant> LaValores;
    // A closed dataset gives an empty list, without looking for the field. For an open one the
    // list has one entry per row in row order, so lists of different columns can be read with the
    // same index.
    if (!poDados->Active())
        return LaValores;
    const int LiCampo = poDados->FieldByName(QLatin1String(psCampo)).Index();
    for (int i = 0; i < poDados->RecordCount(); ++i)
        LaValores << poDados->ValorCelula(i, LiCampo);
    return LaValores;
}

QStringList Textos(const TkvOracleDataSet *poDados, const char *psCampo)
{
    QStringList LslTextos;
    // A null value becomes an empty text and keeps its place, so the positions still match the
    // other columns.
    for (const QVariant &LvValor : Coluna(poDados, psCampo))
        LslTextos << LvValor.toString();
    return LslTextos;
}

}  // namespace

// The charts are created with their titles here, and each later redraw takes the title over from
// the chart it replaces.
TFGXR_dashComercial::TFGXR_dashComercial(QObject *poDono)
    : T_FormSemPesquisa(poDono)
    , edAnoBase(new QSpinBox)
    , cbRepresentante(Filtro("cbRepresentante", "SELECT c.CodRepresentante as Codigo, NomeRepresentante as Descricao "
                                                "FROM vw_dvcl_representante c order by NomeRepresentante"))
    , cbServico(Filtro("cbServico", "SELECT codServico AS Codigo, NomeServico AS Descricao FROM vw_ctcl_servico c "
                                    "ORDER BY NomeServico"))
    , cbEstado(Filtro("cbEstado", "SELECT c.CodEstado AS Codigo, v_SiglaEstado AS Descricao FROM vw_glb_estado c "
                                  "order by Descricao"))
    , cbEmpresa(new TkvComboBoxLookupEmpresa)
    , lbTitulo(new QLabel)
    , chGanhos(Vista("chGanhos", QStringLiteral("Oportunidades ganhas por mês (em R$)")))
    , chAcumulado(Vista("chAcumulado", QStringLiteral("Acréscimo acumulado ao faturamento (em R$)")))
    , chAtingimento(Vista("chAtingimento", QStringLiteral("Atingimento da meta")))
    , lbTextoPropostas(new QLabel)
    , lbTextoValor(new QLabel)
    , pcFunil(new QTabWidget)
    , chFunil(new TkvFunil(TkvFunil::Funil))
    , chPiramide(new TkvFunil(TkvFunil::Piramide))
    , pcPerdas(new QTabWidget)
    , chQtdePerdas(Vista("chQtdePerdas", QStringLiteral("Qtde. Projetos")))
    , chValorPerdas(Vista("chValorPerdas", QStringLiteral("Valores Perdidos")))
{
    setObjectName(QStringLiteral("FGXR_dashComercial"));
    setWindowTitle(QStringLiteral("Dashboard comercial"));
    SetEmpresaFiltroVisivel(false);
    edAnoBase->setObjectName(QStringLiteral("edAnoBase"));
    edAnoBase->setRange(2000, 2100);
    // The same starting year as the module's own FiAnoBase.
    edAnoBase->setValue(QDate::currentDate().year());
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMinimumWidth(200);
    cbEmpresa->Validador().SetPodeVazio(true);
    AdicionaControleFiltro(QStringLiteral("Ano base:"), edAnoBase);
    AdicionaControleFiltro(QStringLiteral("Representante de vendas:"), cbRepresentante);
    AdicionaControleFiltro(QStringLiteral("Serviço Proposto:"), cbServico);
    AdicionaControleFiltro(QStringLiteral("Estado:"), cbEstado);
    AdicionaControleFiltro(QStringLiteral("Empresa:"), cbEmpresa);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    // One font object serves two labels: enlarged by 1.3 and bold for the title (10 points become
    // 13), then set back to normal size, still bold, for the proposals text.
    QFont LFonte = lbTitulo->font();
    LFonte.setPointSizeF(LFonte.pointSizeF() * 1.3);
    LFonte.setBold(true);
    lbTitulo->setFont(LFonte);
    lbTextoPropostas->setObjectName(QStringLiteral("lbTextoPropostas"));
    lbTextoValor->setObjectName(QStringLiteral("lbTextoValor"));
    lbTextoPropostas->setWordWrap(true);
    LFonte.setPointSizeF(lbTextoPropostas->font().pointSizeF());
    lbTextoPropostas->setFont(LFonte);

    auto *LpProjetos = new QWidget;
    auto *LpLayoutProjetos = new QVBoxLayout(LpProjetos);
    LpLayoutProjetos->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the ring chart the spare height, and the two texts below it take what they
    // need.
    LpLayoutProjetos->addWidget(chAtingimento, 1);
    LpLayoutProjetos->addWidget(lbTextoPropostas);
    LpLayoutProjetos->addWidget(lbTextoValor);
    pcFunil->setObjectName(QStringLiteral("pcFunil"));
    pcFunil->addTab(chFunil, QStringLiteral("Funil"));
    pcFunil->addTab(chPiramide, QStringLiteral("Pirâmide"));
    pcPerdas->setObjectName(QStringLiteral("pcPerdas"));
    pcPerdas->addTab(chQtdePerdas, QStringLiteral("Qtde. Projetos"));
    pcPerdas->addTab(chValorPerdas, QStringLiteral("Valores Perdidos"));
    auto *LpPainel = new QWidget;
    // Six columns let two rows of different division share one grid: two groups of three columns
    // above, three groups of two below.
    auto *LpGrade = new QGridLayout(LpPainel);
    LpGrade->setContentsMargins(0, 0, 0, 0);
    LpGrade->addWidget(lbTitulo, 0, 0, 1, 6);
    LpGrade->addWidget(Grupo(QStringLiteral("Oportunidades ganhas"), chGanhos), 1, 0, 1, 3);
    LpGrade->addWidget(Grupo(QStringLiteral("Acréscimo de faturamento"), chAcumulado), 1, 3, 1, 3);
    LpGrade->addWidget(Grupo(QStringLiteral("Projetos"), LpProjetos), 2, 0, 1, 2);
    LpGrade->addWidget(Grupo(QStringLiteral("Funil de vendas"), pcFunil), 2, 2, 1, 2);
    LpGrade->addWidget(Grupo(QStringLiteral("Perdas"), pcPerdas), 2, 4, 1, 2);
    // Equal stretch keeps the groups of a row equally wide. The title's row gets no stretch, so
    // the two chart rows share the height.
    for (int c = 0; c < 6; ++c)
        LpGrade->setColumnStretch(c, 1);
    LpGrade->setRowStretch(1, 1);
    LpGrade->setRowStretch(2, 1);
    LayoutPesquisa()->addWidget(LpPainel, 1);

    // The owner is expected to be the dashboard's module; with any other owner nothing is
    // connected and the charts stay empty.
    auto *LpModulo = qobject_cast<TdmGXR_dashComercial *>(poDono);
    if (LpModulo) {
        connect(LpModulo, &TdmGXR_dashComercial::GraficosMudaram, this, &TFGXR_dashComercial::MontaGraficos);
        // The funnel reports the label of the clicked part, which is the status name given to it
        // in MontaFunil.
        connect(chFunil, &TkvFunil::PontoClicado, LpModulo,
                [LpModulo](const QString &psRotulo) { LpModulo->Detalha(TdmGXR_dashComercial::grFunil, psRotulo); });
    }
}

void TFGXR_dashComercial::MontaGraficos()
{
    // Also runs after the datasets were closed, when each part finds no rows and clears itself.
    MontaGanhos();
    MontaAcumulado();
    MontaFunil();
    MontaPerdas();
}

void TFGXR_dashComercial::MontaGanhos()
{
    auto *LpModulo = qobject_cast<TdmGXR_dashComercial *>(FpDono.data());
    // Done before the module is checked, so old bars disappear even when there is no module to
    // read from.
    QChart *LpGrafico = Recria(chGanhos);
    if (!LpModulo)
        return;
    const QStringList LslMeses = Textos(LpModulo->QOportunidades, "NOMEREFERENCIAVENDA");
    auto *LpSerie = new QHorizontalBarSeries;
    // Pairs each legend name with its dataset column; both sets follow the same rows and so share
    // the months.
    const std::pair<const char *, const char *> LaConjuntos[] = {{"Projetos ganhos", "GANHOS"}, {"Meta", "META"}};
    for (const auto &[LpNome, LpCampo] : LaConjuntos) {
        auto *LpConjunto = new QBarSet(QString::fromUtf8(LpNome));
        for (const QVariant &LvValor : Coluna(LpModulo->QOportunidades, LpCampo))
            *LpConjunto << LvValor.toDouble();
        // The bar's index is the dataset's row: index 2 is the third month listed. The month names
        // are copied into the handler, so it answers with the names that were drawn. An index out
        // of range gives an empty text.
        connect(LpConjunto, &QBarSet::clicked, LpModulo, [LpModulo, LslMeses](int piIndice) {
            LpModulo->Detalha(TdmGXR_dashComercial::grGanhosMes, LslMeses.value(piIndice));
        });
        LpSerie->append(LpConjunto);
    }
    // The series joins the chart first, and the axes too, because attachAxis works only between
    // parts of the same chart.
    LpGrafico->addSeries(LpSerie);
    auto *LpMeses = new QBarCategoryAxis;
    LpMeses->append(LslMeses);
    LpMeses->setTruncateLabels(false);
    auto *LpValores = new QValueAxis;
    LpValores->setTitleText(QStringLiteral("Faturamento mensal"));
    LpValores->setLabelFormat(QStringLiteral("%.0f"));
    // The bars lie flat, so months go on the left and values at the bottom.
    LpGrafico->addAxis(LpMeses, Qt::AlignLeft);
    LpGrafico->addAxis(LpValores, Qt::AlignBottom);
    LpSerie->attachAxis(LpMeses);
    LpSerie->attachAxis(LpValores);
    // The largest value of both sets sets the scale, so goals and sales fit on the same axis.
    double LnMaximo = 0;
    for (QBarSet *LpConjunto : LpSerie->barSets())
        for (int i = 0; i < LpConjunto->count(); ++i)
            LnMaximo = std::max(LnMaximo, LpConjunto->at(i));
    // Leaves a tenth of free space: a maximum of 200000 gives 220000. With no positive value the
    // range is 0 to 1, since an axis needs some length. The next call may then round the end to an
    // even step.
    LpValores->setRange(0, LnMaximo > 0 ? LnMaximo * 1.1 : 1);
    LpValores->applyNiceNumbers();
}

void TFGXR_dashComercial::MontaAcumulado()
{
    auto *LpModulo = qobject_cast<TdmGXR_dashComercial *>(FpDono.data());
    QChart *LpGrafico = Recria(chAcumulado);
    // Labels are placed in pixels, so they must be moved whenever the plot area changes, as on a
    // resize. The connection belongs to this chart and goes when the chart is replaced.
    connect(LpGrafico, &QChart::plotAreaChanged, this, &TFGXR_dashComercial::RotulosAcumulado);
    if (!LpModulo)
        return;
    const QStringList LslMeses = Textos(LpModulo->QOportunidades, "NOMEREFERENCIAVENDA");
    auto *LpMeses = new QBarCategoryAxis;
    LpMeses->append(LslMeses);
    LpMeses->setTruncateLabels(false);
    auto *LpValores = new QValueAxis;
    LpValores->setLabelFormat(QStringLiteral("%.0f"));
    LpGrafico->addAxis(LpMeses, Qt::AlignBottom);
    LpGrafico->addAxis(LpValores, Qt::AlignLeft);
    double LnMaximo = 0;
    // Sales must stay first: RotulosAcumulado labels the first series of the chart.
    const std::pair<const char *, const char *> LaLinhas[] = {{"Vendas acumuladas", "GANHOSACUMULADOS"},
                                                              {"Meta acumulada", "METAACUMULADA"}};
    for (const auto &[LpNome, LpCampo] : LaLinhas) {
        auto *LpLinha = new QLineSeries;
        LpLinha->setName(QString::fromUtf8(LpNome));
        LpLinha->setPointsVisible(true);
        const QList<QVariant> LaValores = Coluna(LpModulo->QOportunidades, LpCampo);
        // A category axis centres its entry i at x = i, so the row number serves as the x value.
        for (int i = 0; i < LaValores.size(); ++i) {
            LpLinha->append(i, LaValores[i].toDouble());
            LnMaximo = std::max(LnMaximo, LaValores[i].toDouble());
        }
        LpGrafico->addSeries(LpLinha);
        LpLinha->attachAxis(LpMeses);
        LpLinha->attachAxis(LpValores);
        // A click may land between two points, so x is rounded to the nearest month: 2.4 leads to
        // index 2, the third month.
        connect(LpLinha, &QLineSeries::clicked, LpModulo, [LpModulo, LslMeses](const QPointF &pPonto) {
            LpModulo->Detalha(TdmGXR_dashComercial::grAcumulado, LslMeses.value(qRound(pPonto.x())));
        });
    }
    // The extra 15 % leaves room above the highest point, where its label is drawn.
    LpValores->setRange(0, LnMaximo > 0 ? LnMaximo * 1.15 : 1);
    LpValores->applyNiceNumbers();
    // The labels depend on the points as well as on the plot area, so they are drawn now and not
    // left to the next plotAreaChanged.
    RotulosAcumulado();
}

// The values of "Vendas acumuladas" above its points, written "#,##0.00".
void TFGXR_dashComercial::RotulosAcumulado()
{
    QChart *LpGrafico = chAcumulado->chart();
    // Removes the labels of the last call, or they would pile up. The tag tells them from the
    // chart's own child items, which must stay. The loop runs over a copy of the list, so deleting
    // within it does not disturb it.
    for (QGraphicsItem *LpItem : LpGrafico->childItems())
        if (LpItem->data(0).toString() == QLatin1String("rotulo"))
            delete LpItem;
    const QList<QAbstractSeries *> LaSeries = LpGrafico->series();
    // The plot area can change before a series is added, and then there is nothing to label.
    if (LaSeries.isEmpty())
        return;
    auto *LpVendas = qobject_cast<QLineSeries *>(LaSeries.constFirst());
    // A month before any sale ends adds nothing: no label.
    for (const QPointF &LPonto : LpVendas->points()) {
        if (LPonto.y() == 0)
            continue;
        // The chart is the label's parent, so the label is deleted with it and uses its
        // coordinates, the same that mapToPosition returns.
        auto *LpTexto = new QGraphicsSimpleTextItem(Valor(LPonto.y()), LpGrafico);
        LpTexto->setData(0, QStringLiteral("rotulo"));
        const QPointF LPosicao = LpGrafico->mapToPosition(LPonto, LpVendas);
        // Centred over the point with a gap of 4: a text of 40 by 14 for a point at (100, 80) goes
        // to (80, 62).
        LpTexto->setPos(LPosicao.x() - LpTexto->boundingRect().width() / 2, LPosicao.y() - LpTexto->boundingRect().height() - 4);
    }
}

void TFGXR_dashComercial::MontaFunil()
{
    auto *LpModulo = qobject_cast<TdmGXR_dashComercial *>(FpDono.data());
    QChart *LpGrafico = Recria(chAtingimento);
    QList<TkvFunil::TPonto> LaPontos;
    // Cleared first, so that no old totals remain when the dataset is closed or empty.
    lbTextoPropostas->clear();
    lbTextoValor->clear();
    if (LpModulo && LpModulo->QFunil->Active()) {
        const QStringList LslStatus = Textos(LpModulo->QFunil, "NOMESTATUSPROJ");
        const QList<QVariant> LaPropostas = Coluna(LpModulo->QFunil, "PROPOSTAS");
        const QList<QVariant> LaTotais = Coluna(LpModulo->QFunil, "TOTAL");
        auto *LpRosca = new QPieSeries;
        LpRosca->setHoleSize(0.45);
        // The same rows feed two kinds of figure: the funnel and pyramid get the money total of
        // each status, the ring its number of projects.
        for (int i = 0; i < LslStatus.size(); ++i) {
            LaPontos << TkvFunil::TPonto{LslStatus[i], LaTotais[i].toDouble()};
            LpRosca->append(LslStatus[i], LaPropostas[i].toDouble());
        }
        LpGrafico->addSeries(LpRosca);
        // The status in the legend, its share and count on the slice.
        const QList<QPieSlice *> LaFatias = LpRosca->slices();
        // Waits until every slice is in, because a share depends on the sum of all. A status with
        // 3 of 8 projects has percentage() 0.375 and is written "37,5% (3)".
        for (QPieSlice *LpFatia : LaFatias) {
            LpFatia->setLabel(QStringLiteral("%1% (%2)")
                                  .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LpFatia->percentage() * 100, 'f', 1))
                                  .arg(qint64(LpFatia->value())));
            LpFatia->setLabelVisible(true);
        }
        // Markers exist only once the series is in the chart. They would show the slice labels,
        // which now hold numbers, so the status names are set here by position.
        const QList<QLegendMarker *> LaMarcas = LpGrafico->legend()->markers(LpRosca);
        for (int i = 0; i < LaMarcas.size() && i < LslStatus.size(); ++i)
            LaMarcas[i]->setLabel(LslStatus[i]);
        // The totals are the same on every row, so the current row will do, provided there is one.
        if (!LpModulo->QFunil->IsEmpty()) {
            lbTextoPropostas->setText(LpModulo->QFunil->FieldByName(QStringLiteral("TEXTOPROPOSTAS")).AsString());
            lbTextoValor->setText(QStringLiteral("R$ ") + LpModulo->QFunil->FieldByName(QStringLiteral("TEXTOVALOR")).AsString());
        }
    }
    // Outside the check, so an empty list clears both drawings when there is no data.
    chFunil->DefinePontos(LaPontos);
    chPiramide->DefinePontos(LaPontos);
}

void TFGXR_dashComercial::MontaPerdas()
{
    auto *LpModulo = qobject_cast<TdmGXR_dashComercial *>(FpDono.data());
    // Both charts are emptied before the check below can leave the method.
    for (QChartView *LpVista : {chQtdePerdas, chValorPerdas})
        Recria(LpVista);
    if (!LpModulo || !LpModulo->QPerdas->Active())
        return;
    const QStringList LslStatus = Textos(LpModulo->QPerdas, "NOMESTATUSPROJ");
    // Two pies over the same rows: one sized by number of projects, the other by value.
    const std::pair<QChartView *, const char *> LaPizzas[] = {{chQtdePerdas, "PROPOSTAS"}, {chValorPerdas, "TOTAL"}};
    for (const auto &[LpVista, LpCampo] : LaPizzas) {
        const bool LbValor = LpVista == chValorPerdas;
        auto *LpPizza = new QPieSeries;
        LpPizza->setPieSize(0.55);
        const QList<QVariant> LaValores = Coluna(LpModulo->QPerdas, LpCampo);
        for (int i = 0; i < LslStatus.size(); ++i)
            LpPizza->append(LslStatus[i], LaValores[i].toDouble());
        // Labels are written after all slices are added, as each share needs the full sum. The
        // value pie shows amount and share, such as "1.234,50 (37,5%)", the other the share alone.
        for (QPieSlice *LpFatia : LpPizza->slices()) {
            const QString LsPercentual =
                QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LpFatia->percentage() * 100, 'f', 1) + QLatin1Char('%');
            LpFatia->setLabel(LbValor ? QStringLiteral("%1 (%2)").arg(Valor(LpFatia->value()), LsPercentual) : LsPercentual);
            LpFatia->setLabelVisible(true);
        }
        // The slice's label now holds a percentage, so the status is found by the slice's position
        // in the pie. A slice not found gives index -1 and, through value(), an empty text.
        if (!LbValor)
            connect(LpPizza, &QPieSeries::clicked, LpModulo, [LpModulo, LslStatus, LpPizza](QPieSlice *poFatia) {
                LpModulo->Detalha(TdmGXR_dashComercial::grPerdas, LslStatus.value(int(LpPizza->slices().indexOf(poFatia))));
            });
        // The series has to be in the chart before its legend markers can be asked for.
        LpVista->chart()->addSeries(LpPizza);
        const QList<QLegendMarker *> LaMarcas = LpVista->chart()->legend()->markers(LpPizza);
        // The legend gets the status names, in the order the slices were added.
        for (int i = 0; i < LaMarcas.size() && i < LslStatus.size(); ++i)
            LaMarcas[i]->setLabel(LslStatus[i]);
    }
}
