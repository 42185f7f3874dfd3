#pragma once

#include "FORMBaseCadastro.h"

class TkvDateEdit;
class TkvSimNaoComboBoxDB;
class TkvTextEdit;

// A stored report's header: code (from the database), name, active flag, revision date.
class TFCSIS_relatorio_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCSIS_relatorio_Cadastro(QObject *poDono);

    TkvTextEdit *edCodRelatorio;
    TkvTextEdit *edDescrRelatorio;
    TkvSimNaoComboBoxDB *edBoolAtivo;
    TkvDateEdit *edDtRevisao;
};
