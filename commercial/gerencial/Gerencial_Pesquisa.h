#pragma once

#include "FORMBasePesquisa.h"

class QTabWidget;
class TkvFiltroDataEdit;
class TkvGraficoPivo;
class TkvPivoGrade;

// "Relatório Gerencial de Prospecção": the period's filter and three tabs over the same rows,
// the list ("Relação de Contatos Efetuados"), the pivot ("Relatório Analítico": visits counted
// by who made them and their kind, the other fields in the field list) and its chart
// ("Gráfico"), which follows every change of the pivot.
class TFPRSP_Gerencial : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPRSP_Gerencial(QObject *poDono);

    TkvFiltroDataEdit *edPeriodo;
    QTabWidget *pcPrincipal;
    TkvPivoGrade *Pivo;
    TkvGraficoPivo *Grafico;

    QString ValidarFiltro() override { return QString(); }
};
