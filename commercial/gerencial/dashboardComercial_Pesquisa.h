#pragma once

#include "FORMBaseSemPesquisa.h"

class QChart;
class QChartView;
class QLabel;
class QSpinBox;
class QTabWidget;
class TkvComboBoxLookup;
class TkvComboBoxLookupEmpresa;
class TkvFunil;

// The dashboard's screen: the filters, the title of the filter in force and the seven charts
// ("Oportunidades ganhas", "Acréscimo de faturamento", "Projetos", the funnel's and the
// losses' tabs), rebuilt whenever the module reads its datasets.
class TFGXR_dashComercial : public T_FormSemPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_dashComercial(QObject *poDono);

    QSpinBox *edAnoBase;
    TkvComboBoxLookup *cbRepresentante;
    TkvComboBoxLookup *cbServico;
    TkvComboBoxLookup *cbEstado;
    TkvComboBoxLookupEmpresa *cbEmpresa;
    QLabel *lbTitulo;

    QChartView *chGanhos;
    QChartView *chAcumulado;
    QChartView *chAtingimento;
    QLabel *lbTextoPropostas;
    QLabel *lbTextoValor;
    QTabWidget *pcFunil;
    TkvFunil *chFunil;
    TkvFunil *chPiramide;
    QTabWidget *pcPerdas;
    QChartView *chQtdePerdas;
    QChartView *chValorPerdas;

    // Draws the charts from the module's datasets.
    void MontaGraficos();

private:
    void MontaGanhos();
    void MontaAcumulado();
    void MontaFunil();
    void MontaPerdas();
    void RotulosAcumulado();
};
