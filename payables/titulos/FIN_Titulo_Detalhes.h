#pragma once
// The editors of a title's rows: an accounting row, an instalment (with the slip's line,
// checked against its due date and value) and an instalment's extra value.
#include "kvFormCadastro.h"

class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvTextEdit;

class TFFIN_Titulo_CadastroValores : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Titulo_CadastroValores(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodClassificacao;
    TkvComboBoxLookup *edCodCCusto;
    TkvComboBoxLookup *edCodPlanoConta;
    TkvCurrencyEditDB *edValor;
};

class TFFIN_Titulo_CadastroVencimento : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Titulo_CadastroVencimento(QWidget *pPai = nullptr);
    TkvDateEdit *edDtVencimento;
    TkvCurrencyEditDB *edValor;
    TkvTextEdit *edCodBarras;
    // The payment type of the title being edited (400 slip, 401 utility bill), which the
    // line is checked for; the edit form sets it before it opens the editor.
    static void DefineTipoPagamento(int piTipo) { SiTipoPagamento = piTipo; }

protected:
    bool GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit) override;

private:
    static inline int SiTipoPagamento = 0;
};

class TFFIN_Titulo_CadastroVencimentoExtra : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFFIN_Titulo_CadastroVencimentoExtra(QWidget *pPai = nullptr);
    TkvComboBoxLookup *edCodTipoValor;
    TkvTextEdit *edDescricao;
    TkvCurrencyEditDB *edValor;
};

