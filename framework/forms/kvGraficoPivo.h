#pragma once

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class TkvModeloPivo;

// The chart of a pivot's summary: its rows are the categories, each of its columns (a value of
// the column fields for a data field) a series. Rebuilt, in one update, whenever the summary
// changes; the kind (columns, bars, stacked columns, lines) is switched in the combo above it.
class TkvGraficoPivo : public QWidget {
    Q_OBJECT
public:
    enum TTipo { Colunas, Barras, ColunasEmpilhadas, Linhas };

    explicit TkvGraficoPivo(TkvModeloPivo *poModelo, QWidget *poPai = nullptr);

    QChart *Grafico() const { return FpGrafico; }
    QChartView *Vista() const { return FpVista; }
    QComboBox *cbTipo;
    TTipo Tipo() const;
    void SetTipo(TTipo peTipo);
    // The categories and the series' names as the chart shows them now.
    QStringList Categorias() const;
    QStringList Series() const;
    // How many times the chart was rebuilt.
    int Reconstrucoes() const { return FiReconstrucoes; }
    void Reconstroi();

private:
    TkvModeloPivo *FpModelo;
    QChart *FpGrafico;
    QChartView *FpVista;
    int FiReconstrucoes = 0;
};
