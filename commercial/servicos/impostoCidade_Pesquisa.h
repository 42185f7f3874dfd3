#pragma once

#include "FORMBasePesquisa.h"

class QComboBox;
class TkvGridDBTableView;

// The cities, chosen by "Dados a mostrar:", and under them the focused city's rates
// ("Impostos por Serviço").
class TFCTCL_ImpostoCidade : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_ImpostoCidade(QObject *poDono);

    // Cities are changed only, never deleted here.
    bool PermiteApagar(const QModelIndex &) override { return false; }
    bool PermiteAlterar(const QModelIndex &pRegistro) override;

    QComboBox *cbDadosMostrar;
    TkvGridDBTableView *grImpostos;
};

// Columns of a rates grid: item, its description and the city's rate.
void kvColunasImpostosCidade(TkvGridDBTableView *poGrade);
