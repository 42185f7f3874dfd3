#pragma once

#include "FORMPrimario.h"

// Base of dialogs, special screens and the edit form: filter groups and the screen printer.
class T_FormBasico : public T__FormPrimario {
    Q_OBJECT
public:
    explicit T_FormBasico(QWidget *pPai = nullptr);

    bool PodeFechar() const { return FbPodeFechar; }
    void SetPodeFechar(bool pb) { FbPodeFechar = pb; }
    // Focuses the first visible, enabled control that takes focus inside poGrupo.
    bool FocaPrimeiroControle(QWidget *poGrupo);

private:
    bool FbPodeFechar = true;
};
