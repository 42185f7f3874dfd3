#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TdmFUNC_Funcionario;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvControleAcessoTela;
class TkvDateEdit;
class TkvEditCPF_CNPJDB;
class TkvGradeDetalhe;
class TkvTextEdit;

// An employee's edit form. A new employee starts from his CPF: "Validar CPF" takes a valid
// (or empty) one, links the person who has it (names, birth date and his own lists) and
// locks it; the rest is enabled only then. A stored employee keeps his CPF. The person's
// addresses, phones, internet addresses and documents, and the dependants, are saved with the
// employee in one transaction; benefits are written at once; leaves are only deleted (with
// their grant).
class TFFUNC_Funcionario_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFUNC_Funcionario_Cadastro(QObject *poDono);

    QLabel *imFoto;
    TkvTextEdit *edCodFuncionario;
    TkvEditCPF_CNPJDB *edCPF;
    QPushButton *btnValidarCPF;
    TkvTextEdit *edNome;
    QWidget *pnDados;
    TkvTextEdit *edApelido;
    QSpinBox *edRegistro;
    TkvDateEdit *edDtAdmissao;
    TkvDateEdit *edDtNascimento;
    TkvTextEdit *edIdFolha;
    TkvComboBoxLookup *edFuncao;
    QDoubleSpinBox *edSalario;
    TkvComboBoxLookup *edEmpresa;
    TkvComboBoxLookupConstante *edTpSalario;
    TkvComboBoxLookupConstante *edRegime;
    QTabWidget *pcAbas;
    QWidget *pnDocumentos;
    TkvComboBoxLookup *edBanco;
    TkvTextEdit *edAgencia;
    TkvTextEdit *edAgenciaDigito;
    TkvTextEdit *edConta;
    TkvTextEdit *edContaDigito;
    TkvComboBoxLookupConstante *edTipoConta;
    TkvComboBoxLookupConstante *edTipoChavePix;
    TkvTextEdit *edChavePix;
    TkvTextEdit *edNomePai;
    TkvTextEdit *edNomeMae;
    TkvDateEdit *edFeriasInicio;
    TkvDateEdit *edFeriasTermino;
    TkvDateEdit *edAfastInicio;
    TkvDateEdit *edAfastTermino;
    TkvDateEdit *edAvisoPrevio;
    TkvDateEdit *edDtDemissao;
    QWidget *pnTelefones;
    QWidget *pnInternet;
    QWidget *pnEnderecos;
    TkvGradeDetalhe *grDependentes;
    TkvGradeDetalhe *grAfastamentos;
    TkvGradeDetalhe *grBeneficios;
    TkvControleAcessoTela *acExcluirAfastamento;

    // "Validar CPF" of a new employee.
    void ValidarCPF();

protected:
    void PreparaCampos() override;
    void LiberaDados() override;
    bool PodeGravar() override;
    // Posts the employee (the module writes him with his lists and dependants), commits and
    // lets the lists take what was written.
    void GravaDados() override;

private:
    void MostraFoto();
    TdmFUNC_Funcionario *FpModulo = nullptr;
};
