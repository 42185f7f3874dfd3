#pragma once

#include "FORMBase.h"

// Base of the spreadsheet import screens: a dialog-like form that fills itself and shows
// when its caller asks (ApresentaDados), with no controller behind it.
class T_FormImporta : public T_FormBasico {
    Q_OBJECT
public:
    explicit T_FormImporta(QWidget *pPai = nullptr);

    void ApresentaDados() override;
};
