#pragma once

#include "FORMBaseCadastro.h"

class TkvComboBoxLookup;
class TkvDateEdit;
class TkvTextEdit;

// "Escala de Posto de trabalho": the work scale, start, first day off and inspector of a
// posting (its employee is shown; the rosters allocate him).
class TFCTCL_Postos_Cadastro_Escala : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Postos_Cadastro_Escala(QObject *poDono);

    TkvTextEdit *edFuncionario;
    TkvComboBoxLookup *edEscala;
    TkvDateEdit *edDtInicio;
    TkvDateEdit *edDtFolgaIni;
    TkvComboBoxLookup *edInspetor;

protected:
    void PreparaCampos() override;
};
