#pragma once

#include <QDialog>
#include <QVariant>

class QPushButton;
class TkvComboBoxLookup;
class TkvOracleSession;

// "Centro de custo da estrutura hierárquica": picks a cost centre that no hierarchy holds, to
// be allocated to the current node (required).
class TFCTCL_Estrutura_CadastroCC : public QDialog {
    Q_OBJECT
public:
    explicit TFCTCL_Estrutura_CadastroCC(TkvOracleSession *poSessao);
    // The cost centre chosen; null when cancelled.
    static QVariant Escolhe(TkvOracleSession *poSessao);

    TkvComboBoxLookup *edCCusto;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};
