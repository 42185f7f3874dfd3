#pragma once
// "Edição de Contrato com Fornecedor" and the editors of its rows: the cost distribution, the
// special values and the mandatory documents.
#include "FORMBaseCadastro.h"
#include "kvFormCadastro.h"

#include <QVariant>

#include <array>

class QGroupBox;
class QTabWidget;
class TdmSPAG_Contrato;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvGradeDetalhe;
class TkvMemo;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// The ledger-account kinds offered for a cost centre's kind (constpccusto): 39 the balance
// and financial kinds, 30 the revenue and cost kinds, any other the administrative expenses.
QString SPAGContasDoCCusto(int piTpCCusto);

class TFCTFO_Contrato_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTFO_Contrato_Cadastro(QObject *poDono);

    TkvTextEdit *edCodContrato;
    TkvTextEdit *edSituacao;
    TkvTextEdit *edLiberadoPor;
    TkvDateEdit *edDhLiberacao;
    TkvDateEdit *edDtAvisoPrevio;
    TkvComboBoxLookup *edCodFornecedor;
    TkvComboBoxLookup *edCodLCP116;
    TkvTextEdit *edNumeroContrato;
    TkvTextEdit *edDescricao;
    TkvDateEdit *edDtInicio;
    TkvDateEdit *edDtBase;
    TkvDateEdit *edDtRenovacao;
    TkvComboBoxLookup *edConsIndiceRenov;
    TkvSimNaoComboBoxDB *edBoolComporOrcamento;
    TkvComboBoxLookup *edConsTpValor;
    TkvCurrencyEditDB *edValor;
    TkvCurrencyEditDB *edValorLimite;
    TkvComboBoxLookup *edConsFormaRef;
    TkvComboBoxLookup *edConsPeriodicidade;
    TkvCurrencyEditDB *edIntervalo;
    TkvComboBoxLookup *edCodTipoDocumento;
    TkvComboBoxLookup *edCodClassificacao;
    TkvSimNaoComboBoxDB *edConsPagamentoFerias;
    TkvSimNaoComboBoxDB *edConsPagamento13;
    TkvComboBoxLookup *edCodUsuarioResp;
    QTabWidget *pcAbas;
    TkvCurrencyEditDB *edDiaFechamento;
    TkvCurrencyEditDB *edDiaVencimento;
    TkvComboBoxLookup *edConsTpDiaVencto;
    TkvSimNaoComboBoxDB *edConsParcelaPagamento;
    QGroupBox *grDebito;
    TkvSimNaoComboBoxDB *edConsDebitoAutomatico;
    TkvComboBoxLookup *edCodConta;
    TkvSimNaoComboBoxDB *edConsRetencaoFixo;
    // IRRF, INSS, ISS, PIS, COFINS, CSLL.
    std::array<TkvCurrencyEditDB *, 6> edRetencao;
    TkvComboBoxLookup *edConsFormaRateio;
    TkvMemo *edObservacao;
    TkvGradeDetalhe *grDistribuicao;
    TkvGradeDetalhe *grValEspecial;
    TkvGradeDetalhe *grDocObrig;

    // The screen rules: the automatic-debit account only with automatic debit, the debit
    // group only without instalment due, the retentions as amounts or percentages.
    void AplicaRegras();

protected:
    void PreparaCampos() override;
    void GravaDados() override;

private:
    TdmSPAG_Contrato *Modulo() const;
};

// The context the row editors read: the contract's supplier and company.
struct TSPAGContextoContrato {
    QVariant vCodFornecedor;
    QVariant vCodEmpresa;
};

// "Edição de Rateio de Contrato com Fornecedor".
class TFCTFO_Contrato_Cadastro_Rateio : public TFkvFormCadastro {
    Q_OBJECT
public:
    static void DefineContexto(const TSPAGContextoContrato &pContexto) { SContexto = pContexto; }
    explicit TFCTFO_Contrato_Cadastro_Rateio(QWidget *pPai = nullptr);
    TkvCurrencyEditDB *edPercentual;
    TkvComboBoxLookup *edCodCCusto;
    TkvComboBoxLookup *edCodPlanoConta;

protected:
    void showEvent(QShowEvent *pEvento) override;
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;

private:
    static inline TSPAGContextoContrato SContexto;
};

// "Edição de valores especiais".
class TFCTFO_Contrato_Cadastro_ValEspecial : public TFkvFormCadastro {
    Q_OBJECT
public:
    static void DefineContexto(const TSPAGContextoContrato &pContexto) { SContexto = pContexto; }
    explicit TFCTFO_Contrato_Cadastro_ValEspecial(QWidget *pPai = nullptr);
    TkvTextEdit *edCodItem;
    TkvTextEdit *edDescricao;
    TkvCurrencyEditDB *edValor;
    TkvDateEdit *edReferenciaIni;
    TkvDateEdit *edReferenciaFim;
    TkvComboBoxLookup *edCodCCusto;
    TkvComboBoxLookup *edCodPlanoConta;

protected:
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;

private:
    static inline TSPAGContextoContrato SContexto;
};

// "Edição de documentação obrigatória".
class TFCTFO_Contrato_Cadastro_DocObrig : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFCTFO_Contrato_Cadastro_DocObrig(QWidget *pPai = nullptr);
    TkvTextEdit *edCodItem;
    TkvTextEdit *edDescricao;
    TkvComboBoxLookup *edConsTpDocto;

protected:
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;
};
