#pragma once

#include "FORMBaseCadastro.h"

class QComboBox;
class QGroupBox;
class QToolButton;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupCContabil;
class TkvComboBoxLookupConstante;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvGradeDetalhe;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The edit form of a financial account: bank, branch and account, the collection settings
// (shown while the account may be used for collection), the payment settings (while it may
// pay payables), the card's holder, last digits and expiry, and the users who may see it in
// the cash book. The card's security code and usage password are not asked: they are never
// stored.
class TFLVCX_Contas_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFLVCX_Contas_Cadastro(QObject *poDono);

    TkvTextEdit *edCodConta;
    TkvComboBoxLookup *edCodBanco;
    TkvSimNaoComboBoxDB *edConsAtiva;
    TkvComboBoxLookupConstante *edConsTipoConta;
    TkvComboBoxLookupCContabil *edCodPlanoConta;
    TkvTextEdit *edAgencia;
    TkvTextEdit *edAgenciaDig;
    TkvTextEdit *edAgenciaNome;
    TkvTextEdit *edContaNumero;
    TkvTextEdit *edContaDigito;
    TkvTextEdit *edDescricaoConta;
    TkvCurrencyEditDB *edLimiteCredito;
    TkvDateEdit *edDtAbertura;
    TkvTextEdit *edChavePix;
    TkvDateEdit *edDtInicioConciliacaoArq;
    TkvCheckBox *edBoolPodeCobranca;
    TkvCheckBox *edBoolPodePagar;
    TkvCheckBox *edBoolPodeDebAuto;

    QGroupBox *grCobranca;
    TkvTextEdit *edLocalPagamento;
    TkvTextEdit *edCarteira;
    TkvTextEdit *edCedente;
    QComboBox *edCobrancaTipo;
    TkvTextEdit *edCobrModalidade;
    TkvTextEdit *edCobrConvenio;
    TkvTextEdit *edCobrOperacao;
    TkvTextEdit *edProximoBoleto;
    TkvSimNaoComboBoxDB *edBoolCobCnab400;
    TkvCurrencyEditDB *edPercJurosMes;
    TkvCurrencyEditDB *edPercMultaMes;
    TkvTextEdit *edCobrInstrucao01;
    TkvTextEdit *edCobrInstrucao02;
    TkvTextEdit *edCobrDiasBaixa;
    TkvTextEdit *edCobrMascaraArqBol;
    TkvMemo *edInstrucoes;

    QGroupBox *grPagamento;
    TkvTextEdit *edPagaPastaRemessa;
    TkvTextEdit *edPagaPastaRetorno;
    TkvTextEdit *edPagaPastaDda;
    QToolButton *btPastaRemessa;
    QToolButton *btPastaRetorno;
    QToolButton *btPastaDda;
    TkvTextEdit *edPagaNumeroArquivo;
    TkvTextEdit *edPagaCodigoConvenio;

    QGroupBox *grCartao;
    TkvTextEdit *edCartCredNumeroCartao;
    TkvDateEdit *edCartCredValidade;
    TkvTextEdit *edCartCredTitular;

    TkvMemo *edObservacoes;
    TkvGradeDetalhe *grUsuarios;

protected:
    void _preparaTela() override;
    void PreparaCampos() override;
    bool ValidaCampos() override;

private:
    // Shows the stored kind (a name outside the table too) and writes a chosen one.
    void MostraTipoCobranca();
    void EscreveTipoCobranca();
    // While inserting, the wallet sets the kind of the chosen bank.
    void CarteiraMudou();
    void AtualizaGrupos();
    QString NumeroBanco();
    QWidget *ComPasta(TkvTextEdit *poEdit, QToolButton *&poBotao, const char *psNome);
    bool FbMostrandoTipo = false;
};

// Adds one user to the account's list: "Usuário a ser Liberado:".
class TFFIN_LVCX_CadastroUsuario : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_LVCX_CadastroUsuario(QObject *poDono);
    TkvComboBoxLookup *edCodUsuario;
};
