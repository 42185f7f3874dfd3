#pragma once

#include "FORMBasePesquisa.h"

// The list of letter templates; its columns come from the data dictionary (no password).
class TFGXR_Cartas : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFGXR_Cartas(QObject *poDono);
};
