/*
 * Declares the list module, the search form and the edit form of the standard histories. The
 * module names both form classes in PreencheParametros, and the edit form exposes its controls as
 * public pointers that its constructor fills and binds.
 */
#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "FIN_Controles.h"

// Forward declarations are enough because the controls appear here only as pointers; the source
// file includes their full types.
class TkvComboBoxLookup;
class TkvComboBoxLookupCCusto;
class TkvComboBoxLookupCContabil;
class TkvComboBoxLookupConstante;
class TkvCurrencyEditDB;
class TkvMemo;
class TkvTextEdit;

// "Histórico Padrão": ready-made texts and defaults of cash-book entries, written by
// PKGFIN.CADHISTORICOPADRAO; a new history gets its code from the database at once.
class TdmLVCX_HistoricoPadrao : public T_dmRegistroFinanceiro {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmLVCX_HistoricoPadrao(QObject *AOwner = nullptr);

protected:
    void PreencheParametros() override;
};

class TFLVCX_HistoricoPadrao : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFLVCX_HistoricoPadrao(QObject *poDono);
};

class TFLVCX_HistoricoPadrao_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFLVCX_HistoricoPadrao_Cadastro(QObject *poDono);

    // Shown but not editable, since the code comes from the procedure.
    TkvTextEdit *edCodHistorico;
    TkvTextEdit *edDescrHistorico;
    TkvComboBoxLookupConstante *edConsCompensaPadrao;
    TkvTextEdit *edDocumentoPadrao;
    TkvMemo *edHistoricoPadrao;
    TkvCurrencyEditDB *edValorPadrao;
    TkvComboBoxLookup *edCodClassificacao;
    TkvComboBoxLookupCCusto *edCodCCusto;
    TkvComboBoxLookupCContabil *edCodPlanoConta;
};
