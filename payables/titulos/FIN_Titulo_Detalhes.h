#pragma once
// The editors of a title's rows: an accounting row, an instalment (with the slip's line,
// checked against its due date and value, and the split into several instalments) and an
// instalment's extra value (also typed once for several instalments).
#include "FIN_TituloLinhas.h"

#include "kvCentavos.h"

#include "kvFormCadastro.h"

#include <QVariant>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvTextEdit;

// What the title being edited decides of its rows; the edit form sets it before it opens
// an editor.
struct TFINContextoValores {
    bool bContabiliza = false;   // cost centre and ledger account required
    int iTpFavorecido = 0;
    QVariant vCodPessoa;
    QVariant vCodEmpresa;
};
struct TFINContextoVencimento {
    int iTipoPagamento = 0;    // 400 slip, 401 utility bill
    QVariant vSituacaoTitulo;
    bool bTituloNovo = false;  // "Parcelar" is offered
    TkvCentavos ValorTitulo;   // what the accounting rows add up to
};

class TFFIN_Titulo_CadastroValores : public TFkvFormCadastro {
    Q_OBJECT
public:
    using TContexto = TFINContextoValores;
    static void DefineContexto(const TContexto &pContexto) { SContexto = pContexto; }

    explicit TFFIN_Titulo_CadastroValores(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodClassificacao;
    TkvComboBoxLookup *edCodCCusto;
    TkvComboBoxLookup *edCodPlanoConta;
    TkvCurrencyEditDB *edValor;

protected:
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;

private:
    static inline TContexto SContexto;
};

class TFFIN_Titulo_CadastroVencimento : public TFkvFormCadastro {
    Q_OBJECT
public:
    using TContexto = TFINContextoVencimento;
    static void DefineContexto(const TContexto &pContexto) { SContexto = pContexto; }

    explicit TFFIN_Titulo_CadastroVencimento(QWidget *pPai = nullptr);
    QGroupBox *grVencimento;
    TkvDateEdit *edDtVencimento;
    TkvDateEdit *edPagarEm;
    TkvCurrencyEditDB *edValor;
    QLabel *lbTotalExtra;
    QLabel *lbValorPagar;
    QGroupBox *grBoleto;
    TkvTextEdit *edCodBarras;
    TkvTextEdit *edCBBarra;
    QGroupBox *grPagamento;
    // "Parcelar" (a new instalment only): the typed value split into several.
    QGroupBox *grParcelar;
    QSpinBox *edParcelas;
    QComboBox *edIntervaloEm;
    QSpinBox *edIntervalo;

protected:
    void ProcedimentosIniciais() override;
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;
    void showEvent(QShowEvent *pEvento) override;

private:
    void AtualizaPagarEm();
    // The values of the title's other instalments, and how many instalments it has.
    TkvCentavos OutrasParcelas(int &piParcelas) const;
    bool FbMostrado = false;
    static inline TContexto SContexto;
};

class TFFIN_Titulo_CadastroVencimentoExtra : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Titulo_CadastroVencimentoExtra(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodTipoValor;
    TkvTextEdit *edDescricao;
    TkvCurrencyEditDB *edValor;

    // In lot: "Gravar" keeps the value typed instead of saving it, and the row is dropped.
    static void IniciaLote();
    // The value kept (none when the editor was cancelled); the lot ends.
    static std::optional<TFINExtraLote> TerminaLote();

protected:
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;

private:
    static inline bool SbLote = false;
    static inline std::optional<TFINExtraLote> SValorLote;
};
