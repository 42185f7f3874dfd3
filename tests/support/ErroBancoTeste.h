#pragma once

#include "kvErroBanco.h"

#include <QString>

// Runs pAcao and returns the Oracle code of the EkvErroBanco it raised (0 when none); the
// error's text goes to psTexto when given.
template <typename T>
int CodigoDoErro(T pAcao, QString *psTexto = nullptr)
{
    try {
        pAcao();
    } catch (const EkvErroBanco &E) {
        if (psTexto)
            *psTexto = E.Texto();
        return E.ErrorCode();
    }
    return 0;
}
