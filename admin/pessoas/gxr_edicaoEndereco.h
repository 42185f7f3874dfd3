#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class TkvComboBoxLookup;
class TkvFonteDados;
class TkvMapa;
class TkvNucleoEndereco;
class TkvOracleDataSet;
class TkvTextEdit;

// The address dialog: edits the address columns of the current row of any dataset that has
// them (Latitude and Longitude optional), with the postcode lookup and the map.
class TFgxr_edicao_endereco : public QDialog {
    Q_OBJECT
public:
    // Appends a row (AIncluindo) or edits the current one; with AGravar the dialog posts or
    // cancels the row itself, else the typed values stay in the caller's row. AUnico has no
    // effect. Whether the user saved.
    static bool Execute(TkvOracleDataSet *ADataSet, bool AIncluindo, bool AUnico, bool AGravar);
    // Shows the current row without putting it in edit (typing does).
    static bool ExecuteUnico(TkvOracleDataSet *ADataSet);

    explicit TFgxr_edicao_endereco(QWidget *poPai, TkvOracleDataSet *poDataSet, bool pbGravar);
    // The display columns from the texts of the controls (the row must be in edit).
    void PreencheCamposCompostos();
    TkvNucleoEndereco *Nucleo() const { return FpNucleo; }
    bool Alterado() const { return FAlterado; }

    TkvTextEdit *edCEP;
    TkvComboBoxLookup *edLogradouroTipo;
    TkvTextEdit *edLogradouro;
    TkvTextEdit *edNumero;
    TkvTextEdit *edComplemento;
    TkvTextEdit *edBairro;
    TkvComboBoxLookup *edUF;
    TkvComboBoxLookup *edCidade;
    TkvMapa *mapa;
    QGroupBox *grpDados;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

protected:
    void showEvent(QShowEvent *poEvento) override;
    void keyPressEvent(QKeyEvent *poEvento) override;

private:
    void PrimeiraAtivacao();
    void Gravar();
    void Cancelar();

    TkvFonteDados *dsEdicao;
    TkvNucleoEndereco *FpNucleo;
    bool FGravar;
    bool FAlterado = false;
    bool FbAtivado = false;
};
