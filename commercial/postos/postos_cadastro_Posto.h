#pragma once

#include "FORMBaseCadastro.h"

class QTimeEdit;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvCurrencyEditDB;
class TkvDateEdit;
class TkvMemo;
class TkvTextEdit;

// "Posto de trabalho": function, frequency, daily times, start and end, meal interval (paid
// or not), vacation coverage, situation and description. A post made from the PAC (212) keeps
// its function, frequency, times, start and intervals read-only, checked at every change.
class TFCTCL_Postos_Cadastro_Posto : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Postos_Cadastro_Posto(QObject *poDono);

    TkvTextEdit *edCodPosto;
    TkvComboBoxLookup *edFuncao;
    TkvComboBoxLookupConstante *edFrequencia;
    QTimeEdit *edHoraInicio;
    QTimeEdit *edHoraFinal;
    TkvDateEdit *edDtInicio;
    TkvDateEdit *edDtFinal;
    TkvCurrencyEditDB *edIntAlmoco;
    TkvCheckBox *cbIntRemunerado;
    TkvComboBoxLookupConstante *edCobreFerias;
    TkvComboBoxLookupConstante *edSituacao;
    TkvMemo *edDescricao;

    // Whether the schedule fields are read-only now.
    bool HorarioTravado() const;

protected:
    void PreparaCampos() override;

private:
    void AtualizaTravas();
    void LeHoras();
    void EscreveHora(const char *psCampo, const QTime &ptHora);
    bool FbLendo = false;
};
