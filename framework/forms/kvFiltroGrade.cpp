#include "kvFiltroGrade.h"

bool TkvFiltroColuna::Aceita(const QString &psChave, const QVariant &pvValor) const
{
    if (aExcluidos.contains(psChave))
        return false;
    if (!dDe && !dAte)
        return true;
    // A range leaves out empty cells: they have no place in it.
    if (pvValor.isNull())
        return false;
    const double LdValor = pvValor.toDouble();
    return (!dDe || LdValor >= *dDe) && (!dAte || LdValor <= *dAte);
}
