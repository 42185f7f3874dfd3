#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class TkvComboBoxLookup;

// "Divisão de Verbas": one customer's share of the contract's amounts, edited in the
// division's cache (written when the contract is saved).
class TFCTCL_ContratoDivVerba : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_ContratoDivVerba(QObject *poDono);

    TkvComboBoxLookup *edCliente;
    QDoubleSpinBox *edPercentual;

private:
    void ClienteMudou();
};
