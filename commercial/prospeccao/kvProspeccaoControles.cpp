#include "kvProspeccaoControles.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"

namespace kvProspeccaoControles {

TkvComboBoxLookup *Lista(const char *psNome, const QString &psSQL, bool pbPodeVazio, int piLargura)
{
    TkvComboBoxLookup *LpLookup = kvEmpresaControles::Lookup(psNome, psSQL);
    LpLookup->setMinimumWidth(piLargura);
    LpLookup->Validador().SetPodeVazio(pbPodeVazio);
    return LpLookup;
}

TkvCurrencyEditDB *Valor(const char *psNome)
{
    auto *LpValor = new TkvCurrencyEditDB;
    LpValor->setObjectName(QLatin1String(psNome));
    LpValor->setRange(0, 999999999.99);
    LpValor->Validador().SetPodeVazio(true);
    return LpValor;
}

}  // namespace kvProspeccaoControles
