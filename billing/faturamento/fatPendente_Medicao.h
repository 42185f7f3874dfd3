#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class TkvMemo;

// "Lançamento de medição para faturamento": the measured gross value and the invoice text of
// the focused reference, both required; saving posts the row, which registers the measurement.
class TFSFCT_Pendente_Medicao : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFSFCT_Pendente_Medicao(QObject *poDono);

    QDoubleSpinBox *edValorBruto;
    TkvMemo *edTextoNota;

protected:
    bool ValidaCampos() override;
};
