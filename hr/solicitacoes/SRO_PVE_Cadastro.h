#pragma once

#include "SRO_Solicitacao_Cadastro.h"

class QGroupBox;
class TkvComboBoxLookup;
class TkvCurrencyEditDB;
class TkvTextEdit;

// The vacancy request: its header, the reason and the replaced employee, the cost centre (a
// lookup, or read-only text for a replacement, which takes the employee's post), the
// vacancy (function and scale; times, salary and additions read-only), the person hired
// (only when the hire is recorded) and the analysis.
class TFSRO_PVE_Cadastro : public TFSRO_Solicitacao_Cadastro {
    Q_OBJECT
public:
    explicit TFSRO_PVE_Cadastro(QObject *poDono);

    QGroupBox *grCabecalho;
    TkvTextEdit *edIDPVE;
    TkvTextEdit *edDHPVE;
    TkvTextEdit *edStatus;
    TkvTextEdit *edDHStatus;
    QGroupBox *grMotivo;
    TkvComboBoxLookup *edMotivo;
    TkvComboBoxLookup *edFuncionarioSub;
    QGroupBox *grCCusto;
    TkvComboBoxLookup *edCCusto;
    TkvTextEdit *edCCustoTexto;
    TkvTextEdit *edLocalizacao;
    QGroupBox *grVaga;
    TkvComboBoxLookup *edFuncao;
    TkvComboBoxLookup *edEscala;
    TkvTextEdit *edHoraIni;
    TkvTextEdit *edHoraFim;
    TkvCurrencyEditDB *edSalario;
    TkvCurrencyEditDB *edPericul;
    TkvCurrencyEditDB *edInsalub;
    TkvCurrencyEditDB *edGratificacao;
    TkvCurrencyEditDB *edAjudaCusto;
    QGroupBox *grContratado;
    TkvComboBoxLookup *edFuncionario;

    // Whether the chosen reason replaces an employee.
    bool Substituicao() const;

protected:
    QList<QWidget *> DadosOcultosNaAnalise() const override;
    void AjustaModo() override;
    bool ValidaCampos() override;

private:
    void MotivoMudou();
};
