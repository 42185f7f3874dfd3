#pragma once

#include "FRGERBase.h"
#include "KOVADMMemoria.h"

// "Acessos": who holds which menu entry, directly or through groups, as a pivot of menu
// entries by users (glb_acessos(), administrators only).
class TdmGXRAcessos : public T_DMMemoria {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmGXRAcessos(QObject *AOwner = nullptr);
    ~TdmGXRAcessos() override;

    // The module now open, if any.
    static TdmGXRAcessos *dmGXRAcessos;

    bool PermiteEdicao() override { return false; }

protected:
    void PreencheParametros() override;
};

class TFGXRAcessos : public T_FRGER_Base {
    Q_OBJECT
public:
    explicit TFGXRAcessos(QObject *poDono);
};
