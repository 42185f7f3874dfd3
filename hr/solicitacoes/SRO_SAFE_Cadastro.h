#pragma once

#include "SRO_Solicitacao_Cadastro.h"

class QGroupBox;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvMemo;
class TkvTextEdit;

// The employee-change request: the employee, the date it applies from and the reason; the
// current situation (read-only) beside the proposed one; the substitution (hidden: the screen
// never fills it), the notes and the analysis. Opening for inclusion drops the proposed cost
// centres' list down at once.
class TFSRO_SAFE_Cadastro : public TFSRO_Solicitacao_Cadastro {
    Q_OBJECT
public:
    explicit TFSRO_SAFE_Cadastro(QObject *poDono);

    QGroupBox *grDados;
    TkvComboBoxLookup *edFuncionario;
    TkvDateEdit *edVigencia;
    TkvComboBoxLookup *edMotivo;
    QGroupBox *grAtual;
    TkvTextEdit *edAtualCCusto;
    TkvTextEdit *edAtualFuncao;
    TkvCurrencyEditDB *edAtualSalario;
    TkvTextEdit *edAtualEscala;
    TkvTextEdit *edAtualHoraIni;
    TkvTextEdit *edAtualHoraFim;
    TkvCurrencyEditDB *edAtualPericul;
    TkvCurrencyEditDB *edAtualInsalub;
    QGroupBox *grProposta;
    TkvComboBoxLookup *edPropCCusto;
    TkvComboBoxLookup *edPropFuncao;
    TkvComboBoxLookup *edPropEscala;
    TkvTextEdit *edPropHoraIni;
    TkvTextEdit *edPropHoraFim;
    TkvCurrencyEditDB *edPropSalario;
    TkvCurrencyEditDB *edPropReajuste;
    TkvCurrencyEditDB *edPropPericul;
    TkvCurrencyEditDB *edPropInsalub;
    QGroupBox *grSubstituicao;
    TkvMemo *edObservacao;

protected:
    QList<QWidget *> DadosOcultosNaAnalise() const override;
    void AjustaModo() override;
    bool ValidaCampos() override;

private:
    void FuncionarioMudou();
};
