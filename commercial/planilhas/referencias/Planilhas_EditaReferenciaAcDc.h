#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// "Edição de Acréscimo/Desconto de uma Referência": one extra value of a month, kept in the
// month's cache until the month is saved. A kind whose behaviour is 163 or 164 is a percentage.
class TFCTCL_Planilhas_EditaReferenciaAcDc : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_EditaReferenciaAcDc(QObject *poDono);

    TkvComboBoxLookup *edTipo;
    TkvCurrencyEditDB *edValor;
    TkvTextEdit *edObservacao;
    TkvSimNaoComboBoxDB *edRepetir;

    // Whether the value shows as a percentage (the chosen kind's behaviour).
    bool ValorPercentual() const;

protected:
    void PreparaCampos() override;

private:
    // The value's display for the kind's behaviour.
    void AplicaFormato(int piComportamento);
    void TipoMudou();
};
