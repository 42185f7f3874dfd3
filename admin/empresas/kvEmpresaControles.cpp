#include "kvEmpresaControles.h"

#include "kvEditControls.h"

namespace kvEmpresaControles {

TkvTextEdit *Texto(const char *psNome, int piTamanho, bool pbPodeVazio)
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setObjectName(QLatin1String(psNome));
    if (piTamanho > 0)
        LpEdit->setMaxLength(piTamanho);
    LpEdit->Validador().SetPodeVazio(pbPodeVazio);
    return LpEdit;
}

TkvDateEdit *Data(const char *psNome, bool pbPodeVazio)
{
    auto *LpEdit = new TkvDateEdit;
    LpEdit->setObjectName(QLatin1String(psNome));
    LpEdit->Validador().SetPodeVazio(pbPodeVazio);
    LpEdit->setFixedWidth(130);
    return LpEdit;
}

}  // namespace kvEmpresaControles
