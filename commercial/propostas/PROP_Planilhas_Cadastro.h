#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class QPushButton;
class TkvComboBoxLookup;
class TkvComboBoxLookupEmpresa;
class TkvDateEdit;
class TkvMemo;
class TkvTextEdit;

// "Edição de Planilha de Projeto": the header of a proposal sheet. Company, model and service
// are chosen only while it is new; the services follow the company, the models and unions the
// service; a service rendered at the provider's head office collapses the address group, a
// model without staffing hides the union, and only a model of attached workbook (47) shows
// the workbook's file.
class TFPROP_Planilhas_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Planilhas_Cadastro(QObject *poDono);

    static constexpr int CiFormulaPastaAnexa = 47;

    TkvTextEdit *edNome;
    TkvComboBoxLookupEmpresa *edEmpresa;
    TkvComboBoxLookup *edServico;
    TkvComboBoxLookup *edModelo;
    TkvComboBoxLookup *edSindicato;
    QGroupBox *grEndereco;
    TkvMemo *edEndereco;
    TkvDateEdit *edDtInicio;
    TkvTextEdit *edDiaMedicao;
    TkvTextEdit *edDiasAteVencimento;
    TkvTextEdit *edMesesDuracao;
    // The attached workbook's file, typed or chosen with btnArquivo.
    QWidget *pnArquivo;
    TkvTextEdit *edArquivo;
    QPushButton *btnArquivo;
    // Opens the address dialog on the edited row (hidden when the service is at the head office).
    QPushButton *btnEndereco;
    TkvMemo *edObservacoes;

protected:
    void PreparaCampos() override;

private:
    // The lookups' parameters from the edited row (null without a module).
    void ParametrosServico();
    void ParametrosModeloESindicato();
    // The service's place and the model's staffing and formula kind shown in the form.
    void AplicaServico();
    void AplicaModelo();
    TkvOracleDataSet *Linha() const;
};
