#pragma once

#include "FORMBase.h"

// Base of the read-only record sheets; each sheet is a descendant that loads one record.
// It keeps the empty ApresentaDados of the root: a sheet is shown by whoever opens it.
class T_FormFicha : public T_FormBasico {
    Q_OBJECT
public:
    explicit T_FormFicha(QWidget *pPai = nullptr);
};
