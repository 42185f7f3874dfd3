#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvTextEdit;

// "Rateio de receita": one row of a month's revenue split — an active cost centre of the
// operational or administrative kinds, its value and a description — written at once.
class TFCTCL_Planilhas_EditaReferenciaRateio : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_EditaReferenciaRateio(QObject *poDono);

    TkvComboBoxLookup *edCCusto;
    TkvCurrencyEditDB *edValor;
    TkvTextEdit *edDescricao;

private:
    void CCustoMudou();
};
