#pragma once

#include "FORMBasePesquisa.h"

// The service types' list.
class TFCTCL_Servico : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_Servico(QObject *poDono);
};
