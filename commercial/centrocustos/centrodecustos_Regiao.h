#pragma once

#include <QDialog>

class QPushButton;
class TkvComboBoxLookup;
class TkvOracleDataSet;

// A purchase region of the cost centre being edited: "Incluir" (0) picks one not yet linked
// and appends it to the cached rows; "Excluir" (2) shows the focused one and removes it.
class TFCTCL_centrosdeCustos_Regiao : public QDialog {
    Q_OBJECT
public:
    TFCTCL_centrosdeCustos_Regiao(TkvOracleDataSet *poRegioes, int piAcao, const QString &psNomeObjeto);
    // Shows the form modally; whether the rows changed.
    static bool Executa(TkvOracleDataSet *poRegioes, int piAcao, const QString &psNomeObjeto);

    TkvComboBoxLookup *edRegiao;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

private:
    void Confirma();
    TkvOracleDataSet *FpRegioes;
    int FiAcao;
};
