#pragma once

#include "gxr_edicaoItem.h"

class QLabel;
class TkvComboBoxLookupConstante;
class TkvTextEdit;

// One phone of the caller's dataset (the phones of a contact).
class TFCTFO_fornecedor_edicao_telefone : public TFgxr_edicaoItem {
    Q_OBJECT
public:
    explicit TFCTFO_fornecedor_edicao_telefone(QWidget *poPai, TkvOracleDataSet *poDataSet);
    // Whether the row was saved or deleted.
    static bool Execute(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet);
    // Runs this dialog (tests look at it before it is answered).
    bool Executa(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet) { return TFgxr_edicaoItem::Executa(AAcao, ADataSet); }

    TkvComboBoxLookupConstante *edConsTpTelefone;
    TkvTextEdit *edDDD;
    TkvTextEdit *edTelefone;
    TkvTextEdit *edRamal;
    TkvComboBoxLookupConstante *edPadrao;
    QLabel *lbDDD;
    QLabel *lbTelefone;

protected:
    QWidget *PrimeiroControle() const override;
    void PreparaGravacao() override;

private:
    void TipoMudou();
};
