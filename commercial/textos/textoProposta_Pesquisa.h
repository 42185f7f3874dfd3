#pragma once

#include "FORMBasePesquisa.h"

// The proposal texts, one line each (the main text as its plain text).
class TFCRMP_TextoProp : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFCRMP_TextoProp(QObject *poDono);
};
