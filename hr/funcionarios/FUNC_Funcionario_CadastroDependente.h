#pragma once

#include "kvFormCadastro.h"

class QGroupBox;
class QPushButton;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvDateEdit;
class TkvEditCPF_CNPJDB;
class TkvTextEdit;
class QDoubleSpinBox;

// A dependant, posted into the employee's cache. Including starts from the CPF as the
// employee does: "Validar CPF" takes a valid or empty one and copies the person who has it;
// the pension account shows only for a dependant with a CPF. Changing leaves the identity as
// it is.
class TFFUNC_Funcionario_CadastroDependente : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Funcionario_CadastroDependente(QWidget *pPai = nullptr);

    QGroupBox *grIdentidade;
    TkvTextEdit *edNome;
    TkvTextEdit *edApelido;
    TkvEditCPF_CNPJDB *edCPF;
    QPushButton *btnValidarCPF;
    QGroupBox *grDados;
    TkvComboBoxLookupConstante *edSexo;
    TkvComboBoxLookup *edUFNascimento;
    TkvDateEdit *edDtNascimento;
    TkvComboBoxLookupConstante *edParentesco;
    QGroupBox *grPensao;
    TkvComboBoxLookup *edBanco;
    TkvTextEdit *edAgencia;
    TkvTextEdit *edAgenciaDigito;
    TkvTextEdit *edConta;
    TkvTextEdit *edContaDigito;
    TkvComboBoxLookupConstante *edTipoConta;

    void ValidarCPF();

protected:
    void ProcedimentosIniciais() override;

private:
    bool FbValidado = false;
};

// A benefit of the employee: a product of the benefits line and a whole quantity.
class TFFUNC_Funcionario_CadastroBeneficios : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Funcionario_CadastroBeneficios(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edProduto;
    QDoubleSpinBox *edQuantidade;
};

// The dismissal date of the employee being dismissed.
class TFFUNC_Funcionario_CadastroDemissao : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Funcionario_CadastroDemissao(QWidget *pPai = nullptr);
    TkvDateEdit *edDtDemissao;
};
