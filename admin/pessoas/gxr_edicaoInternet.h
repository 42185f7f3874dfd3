#pragma once

#include "gxr_edicaoItem.h"

class TkvComboBoxLookupConstante;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// One e-mail or web address of the caller's dataset (the internet addresses of a contact).
class TFgxr_edicaoInternet : public TFgxr_edicaoItem {
    Q_OBJECT
public:
    explicit TFgxr_edicaoInternet(QWidget *poPai, TkvOracleDataSet *poDataSet);
    // Whether the row was saved or deleted.
    static bool Execute(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet);
    bool Executa(TkvTipoAcaoCadastro AAcao, TkvOracleDataSet *ADataSet) { return TFgxr_edicaoItem::Executa(AAcao, ADataSet); }

    TkvComboBoxLookupConstante *edConsTpInternet;
    TkvTextEdit *edDescInternet;
    TkvSimNaoComboBoxDB *edPadrao;

protected:
    QWidget *PrimeiroControle() const override;
    void PreparaGravacao() override;
};
