#pragma once

#include "FORMBaseCadastro.h"

class QFormLayout;
class QGroupBox;
class QPushButton;
class TdmGXR_Precificacao;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvOracleDataSet;
class TkvTextEdit;

// "Edição de Equipamentos da Planilha": one equipment row of a pricing sheet. The equipment
// offered are the active products of the model's equipment lines configured for the sheet's
// company (its head office); choosing one brings its prices (kvEquipamento), its months of
// depreciation and its maintenance percentage.
class TFPROP_Planilhas_EditaEquip : public T_FormCadastro {
    Q_OBJECT
public:
    TFPROP_Planilhas_EditaEquip(TdmGXR_Precificacao *poModulo, QObject *poDono);
    ~TFPROP_Planilhas_EditaEquip() override;

    // An equipment without a product may be described freely (the pricing sheet says no).
    bool FbPodeEspecial = false;

    TkvComboBoxLookup *edEquipamento;
    TkvTextEdit *edObservacao;
    TkvCurrencyEditDB *edQuantidade;
    TkvCurrencyEditDB *edValor;
    QGroupBox *grValoresProduto;
    TkvCurrencyEditDB *edValorMkUpMi;
    TkvCurrencyEditDB *edValorMkUpIn;
    TkvCurrencyEditDB *edValorMkUpId;
    TkvCurrencyEditDB *edMesesDepreciacao;
    TkvCurrencyEditDB *edAmortizacao;
    TkvCurrencyEditDB *edPercManutencao;
    TkvComboBoxLookup *edAlimentacao;
    TkvCurrencyEditDB *edValorAlimentacao;
    TkvTextEdit *edDescricaoEspecial;
    QPushButton *btnDetalhes;
    // consPreco of the product's line in the sheet's model: 21 prices at ideal markup.
    TkvOracleDataSet *QDefinePreco;

protected:
    void PreparaCampos() override;
    void GravaDados() override;
    // Until shown the row's own values are being loaded: no equipment change is handled.
    void showEvent(QShowEvent *poEvento) override;

private:
    void EquipamentoMudou();
    void MesesMudou();
    bool EmEdicao() const;
    void MostraEspecial();

    TdmGXR_Precificacao *FpModulo;
    QFormLayout *FpItens = nullptr;
    bool FbOcupado = true;
};
