#pragma once

#include "FORMBaseCadastro.h"

class QGroupBox;
class QPushButton;
class QSpinBox;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupCContabil;
class TkvComboBoxLookupConstante;
class TkvEditorFormula;
class TkvGridDBTableView;
class TkvRotuloItem;
class TkvTextEdit;

// "Edição de célula de modelo": a cell's place in its model's tree (never under itself), its
// name, how it is calculated, shown and treated by other modules. The formula field highlights
// the words a formula may use and lists them on Ctrl+Space (global variables, the collective
// agreement's, the model's named cells); the cell's product lines are shown exactly while the
// formula holds "<TOTALLISTA>". "Gravar" asks the database to check the formula first: a
// refusal is shown and nothing is stored.
class TFPROP_Modelo_CadastroCelula : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFPROP_Modelo_CadastroCelula(QObject *poDono);

    // The INSS item, shown when the model allows staffing rows.
    void MostraINSS(bool pbMostra);
    // Reads the words a formula may use: global, agreement, model.
    void CarregaTermos();

    TkvTextEdit *edCodCelula;
    TkvComboBoxLookup *edCelulaPai;
    QSpinBox *edOrdem;
    TkvTextEdit *edNomeCelula;
    TkvCheckBox *cbImprimir;
    TkvCheckBox *cbMostraInvertido;
    TkvComboBoxLookupConstante *edDeduzINSS;
    TkvComboBoxLookupConstante *edFormaReajuste;
    TkvComboBoxLookupConstante *edDestaque;
    TkvComboBoxLookupConstante *edFormaCalculo;
    TkvEditorFormula *edFormula;
    TkvTextEdit *edNomeVariavel;
    TkvComboBoxLookupCContabil *edPlanoConta;
    QGroupBox *grpLinhas;
    TkvGridDBTableView *grLinhas;
    QPushButton *btIncluirLinha;
    QPushButton *btAlterarLinha;
    QPushButton *btExcluirLinha;

protected:
    void PreparaCampos() override;
    bool ValidaCampos() override;

private:
    void MostraLinhas();
    QVariant CodModelo() const;

    TkvRotuloItem *FpRotuloINSS = nullptr;
};
