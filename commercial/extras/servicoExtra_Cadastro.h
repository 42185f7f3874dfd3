#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class TdmCTCL_ServicoExtra;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvDateEdit;
class TkvMemo;
class TkvTextEdit;

// "Edição de Serviços Extras": the gross value follows quantity × unit price; a type billed at
// the head office collapses the address group, otherwise the address dialog sets where the
// service is rendered. The type and account pickers list the contract company's, the contact
// picker the customer's.
class TFCTCL_ServicoExtra_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_ServicoExtra_Cadastro(QObject *poDono);

    TkvTextEdit *edCodItem;
    TkvComboBoxLookup *edServico;
    TkvMemo *edDescricao;
    TkvMemo *edDescrCompl;
    QDoubleSpinBox *edQuantidade;
    TkvTextEdit *edUnidade;
    QDoubleSpinBox *edValor;
    QDoubleSpinBox *edValorTotal;
    TkvCheckBox *cbMostraUnit;
    QDoubleSpinBox *edValorBeneficios;
    TkvCheckBox *cbForneceMaterial;
    TkvDateEdit *edFaturarEm;
    TkvTextEdit *edReferencia;
    TkvComboBoxLookupConstante *edTipoVenc;
    TkvDateEdit *edDtVencimento;
    TkvComboBoxLookup *edConta;
    QDoubleSpinBox *edValorDesconto;
    TkvTextEdit *edTextoDesconto;
    QDoubleSpinBox *edValorAcrescimo;
    TkvTextEdit *edTextoAcrescimo;
    TkvTextEdit *edSolicitacao;
    TkvDateEdit *edDHSolicitacao;
    TkvTextEdit *edSolicitante;
    TkvDateEdit *edDHInicio;
    TkvDateEdit *edDHFinal;
    TkvMemo *edObservacao;
    TkvComboBoxLookup *edContato;
    QGroupBox *grEndereco;
    TkvMemo *edEndereco;
    QPushButton *btnEndereco;

protected:
    void PreparaCampos() override;
    bool ValidaCampos() override;

private:
    TdmCTCL_ServicoExtra *Modulo() const;
    TkvOracleDataSet *Linha() const;
    void CalculaValorTotal();
    // The address group as the chosen type says.
    void AplicaServico();
};
