#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class QLineEdit;
class TdmGXR_Precificacao;
class TkvCartoes;
class TkvCheckBox;
class TkvCurrencyEditDB;
class TkvGridDBTableView;
class TkvMemo;
class TkvOracleDataSet;

// "Edição de Célula de Planilha": one cell of a pricing sheet with its formulas, the values of
// its input tokens as cards, its typed value (kinds 10 and 11), a note, whether the customer
// sees it, and its product list. Nothing reaches the database until "Gravar": the input rows
// write back into the cell's formula, the materials stay in memory, and the cell's save takes
// them all (the pricing module's write path). Leaving without it discards them.
class TFPROP_Planilhas_EditaCelula : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Planilhas_EditaCelula(QObject *poDono = nullptr);

    // Shows the editor modally on the current cell of DatasetCelula, whose input lists and
    // materials the module has read; afterwards the lists and materials are closed and the
    // cells read again, back on the same cell.
    static void Execute(TdmGXR_Precificacao *poDados, TkvOracleDataSet *DataSetPlanilha, TkvOracleDataSet *DatasetCelula,
                        TkvOracleDataSet *DataSetCampos, TkvOracleDataSet *DataSetCamposOper,
                        TkvOracleDataSet *DataSetProdutos, bool pbPodeEditar, bool pbOperacional);

    QLineEdit *edDescricao;
    TkvMemo *edFormulaOriginal, *edFormulaAtual, *edFormulaAtualOper;
    QGroupBox *grValor;
    TkvCurrencyEditDB *edTotal, *edValorCalcOper;
    TkvMemo *edObservacao;
    TkvCheckBox *edMostraCli;
    QGroupBox *grParametros;
    TkvCartoes *crEntradas, *crEntradasOper;
    QGroupBox *grProdutos;
    TkvGridDBTableView *grMateriais;
    QAction *actIncluirProduto, *actAlterarProduto, *actExcluirProduto;

    TkvOracleDataSet *DataSetPlanilha() const { return FpPlanilha; }
    // An input's value as its card shows it: "220,00", "0,125", "1.234,5678".
    static QString TextoEntrada(double pnValor);

protected:
    void GravaDados() override;
    void PreparaCampos() override;

private:
    void Liga(TkvOracleDataSet *poCelula, TkvOracleDataSet *poCampos, TkvOracleDataSet *poCamposOper,
              TkvOracleDataSet *poProdutos, TkvOracleDataSet *poPlanilha);
    void AcaoProduto(int piAcao);
    void MostraOperacional(bool pb);

    TdmGXR_Precificacao *FpModulo = nullptr;
    TkvOracleDataSet *FpPlanilha = nullptr;
    TkvOracleDataSet *FpProdutos = nullptr;
    bool FbPodeEditar = true;
    QWidget *FpItemOper = nullptr;
    QWidget *FpRotuloOper = nullptr;
    QWidget *FpRotuloFormulaOper = nullptr;
    QWidget *FpRotuloValorOper = nullptr;
};
