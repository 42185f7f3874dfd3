#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvDateEdit;
class TkvGridDBTableView;
class TkvMemo;
class TkvTextEdit;
class TdmCTCL_Contratos;

// "Edição de Contratos com Clientes": the contract, its billing and collection data, its tax
// parameters with the validation, and the division of amounts among the customer's
// branches (cached, written after the contract in the same transaction). The collection
// account may stay empty only while the payment is received directly ("carteira").
class TFCTCL_Contratos_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Contratos_Cadastro(QObject *poDono);

    TkvTextEdit *edNumero;
    TkvTextEdit *edNome;
    TkvDateEdit *edInicio;
    TkvTextEdit *edContratoCli;
    TkvDateEdit *edPrevisao;
    TkvDateEdit *edRenovacao;
    TkvComboBoxLookup *edCCusto;
    TkvComboBoxLookup *edTipoNota;
    TkvComboBoxLookupConstante *edFormaFatura;
    QDoubleSpinBox *edDiaFaturamento;
    TkvComboBoxLookupConstante *edFormaMesRef;
    TkvCheckBox *cbALiberar;
    TkvCheckBox *cbValorPorItem;
    TkvComboBoxLookupConstante *edCondPagto;
    QDoubleSpinBox *edDiaFixo;
    QDoubleSpinBox *edParcelas;
    QDoubleSpinBox *edIntervalo;
    TkvComboBoxLookup *edConta;
    TkvCheckBox *cbCarteira;
    TkvCheckBox *cbBoleto;
    TkvCheckBox *cbGPS;
    TkvCheckBox *cbImprimeVencto;
    TkvMemo *edObsImposto;
    TkvCheckBox *cbIsentoIR;
    TkvCheckBox *cbNaoDeduz;
    TkvCheckBox *cbCalcSocial;
    TkvComboBoxLookupConstante *edFormaISS;
    QDoubleSpinBox *edPiso;
    TkvMemo *edObsVerImposto;
    QPushButton *btnValidar;
    QGroupBox *grQuadro;
    TkvGridDBTableView *grDivisao;
    QPushButton *btnIncluirDivisao;
    QPushButton *btnAlterarDivisao;
    QPushButton *btnExcluirDivisao;
    QPushButton *btnFiliais;
    QPushButton *btnPlanilhas;
    QPushButton *btnExtras;

protected:
    void PreparaCampos() override;
    void LiberaDados() override;
    void GravaDados() override;

private:
    // The account is required unless paid in "carteira".
    void AplicaCarteira();
    void AtualizaValidacao();
    TdmCTCL_Contratos *FpModulo;
};
