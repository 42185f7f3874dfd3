#pragma once

#include "FORMBasePesquisa.h"

// The hierarchies' list with "Estrutura".
class TFCTCL_Hierarquia : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCTCL_Hierarquia(QObject *poDono);
    QAction *acEstrutura;
};
