#pragma once

#include "FORMBaseCadastro.h"

class TkvDateEdit;
class TkvTextEdit;

// A hierarchy: description and start date required, end date optional.
class TFCTCL_Hierarquia_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Hierarquia_Cadastro(QObject *poDono);
    TkvTextEdit *edIDHierarquia;
    TkvTextEdit *edDescricao;
    TkvDateEdit *edDtInicio;
    TkvDateEdit *edDtTermino;
};
