#pragma once

#include "FORMBaseCadastro.h"

class QPushButton;
class TdmGXR_Precificacao;
class TkvComboBoxLookupProduto;
class TkvCurrencyEditDB;
class TkvGridDBTableView;
class TkvOracleDataSet;

// "Edição de Produto da Lista": one product of a cell's list. The products offered are those
// of the lines the model cell lists, configured for the sheet's company (its head office); a
// product chosen brings its unit, its price (at ideal markup where the cell prices its line by
// markup, else its unit cost) and the markup floors the price is checked against. The change
// stays in memory until the cell is saved.
class TFPROP_Planilhas_EditaCelulaMat : public T_FormCadastro {
    Q_OBJECT
public:
    TFPROP_Planilhas_EditaCelulaMat(TdmGXR_Precificacao *poModulo, QObject *poDono);
    ~TFPROP_Planilhas_EditaCelulaMat() override;

    void DefineDados(TkvOracleDataSet *pdsPlanilha, TkvOracleDataSet *pdsCelula, TkvGridDBTableView *poGrid);

    TkvComboBoxLookupProduto *edProduto;
    TkvCurrencyEditDB *edQuantidade;
    TkvCurrencyEditDB *edValorUnit;
    QPushButton *btnDetalhes;
    // consPreco of the model cell's line: 21 prices by markup.
    TkvOracleDataSet *QDefinePreco;

protected:
    void PreparaCampos() override;
    void GravaDados() override;
    // Until shown the row's own values are being loaded: no product change is handled.
    void showEvent(QShowEvent *poEvento) override;

private:
    void ProdutoMudou();

    TdmGXR_Precificacao *FpModulo;
    TkvOracleDataSet *FdsPlanilha = nullptr;
    TkvOracleDataSet *FdsCelula = nullptr;
    TkvGridDBTableView *FoGrid = nullptr;
    bool FbOcupado = true;
};
