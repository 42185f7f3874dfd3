#pragma once

#include "FORMBaseCadastro.h"

class QPushButton;
class TFCTCL_Planilhas_Referencias;
class TkvCheckBox;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvGridDBTableView;
class TkvMemo;
class TkvTextEdit;

// "Edição de Referência para Faturamento Especial": one month of a contract sheet — its
// situation (read only), the text of its month, benefits, materials, extra values (kept in a
// cache and written with the month), the invoice text, the due date set by hand and its revenue
// split (each row written at once). Read only when the month may no longer be edited.
class TFCTCL_Planilhas_EditaReferencia : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_EditaReferencia(QObject *poDono);

    TkvTextEdit *edSituacao;
    TkvTextEdit *edModificado;
    TkvTextEdit *edLiberado;
    TkvTextEdit *edLiberadoPor;
    TkvTextEdit *edReferencia;
    TkvCurrencyEditDB *edValorBruto;
    TkvCurrencyEditDB *edBeneficios;
    TkvCheckBox *ckMateriais;
    TkvGridDBTableView *grAcDc;
    QPushButton *btnIncluirAcDc;
    QPushButton *btnAlterarAcDc;
    QPushButton *btnExcluirAcDc;
    TkvCurrencyEditDB *edDesconto;
    TkvMemo *edTextoNota;
    TkvDateEdit *edVencimento;
    TkvGridDBTableView *grRateio;
    QPushButton *btnIncluirRateio;
    QPushButton *btnAlterarRateio;
    QPushButton *btnExcluirRateio;

protected:
    void PreparaCampos() override;
    bool ValidaCampos() override;

private:
    TFCTCL_Planilhas_Referencias *FpPagina;
};
