#pragma once

#include "FORMBasePesquisa.h"

class QGroupBox;
class QTabWidget;
class TdmPROP_Modelo;
class TkvGridDBBandedTableView;
class TkvGridDBTableView;

// The models' list; under it "Abrangência do modelo" (services, equipment lines while the model
// allows equipment, purchase regions while a cell lists materials, indicators) and
// "Composição da proposta" (the cell tree, read when the tab is first shown). "Ações" holds
// "Duplicar Modelo Selecionado".
class TFPROP_Modelo : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFPROP_Modelo(QObject *poDono);

    // Shows the focused model's levels by its rules and declares the detail grids' columns.
    void MostraDetalhes();

    QTabWidget *pcDetalhes;
    QGroupBox *grpServicos;
    QGroupBox *grpLinhas;
    QGroupBox *grpRegioes;
    QGroupBox *grpIndicadores;
    TkvGridDBTableView *grServicos;
    TkvGridDBTableView *grLinhas;
    TkvGridDBTableView *grRegioes;
    TkvGridDBTableView *grIndicadores;
    TkvGridDBBandedTableView *grCelulas;
    QAction *ActionDuplicar;

private:
    TdmPROP_Modelo *FpModulo = nullptr;
};
