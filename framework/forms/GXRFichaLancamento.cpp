/*
 * Keeps one table, shared by the whole program, from a kind of entry to the function that shows
 * it.
 */
#include "GXRFichaLancamento.h"

#include <QHash>

namespace {

QHash<int, TGXRFichaLancamento::TMostra> &Fichas()
{
    // Built on the first call, so a kind can be registered at any moment, even during static
    // initialization.
    static QHash<int, TGXRFichaLancamento::TMostra> LaFichas;
    return LaFichas;
}

}  // namespace

void TGXRFichaLancamento::Registra(int piTipo, TMostra pfMostra)
{
    if (pfMostra)
        Fichas().insert(piTipo, std::move(pfMostra));
    else
        Fichas().remove(piTipo);
}

bool TGXRFichaLancamento::Registrado(int piTipo)
{
    return Fichas().contains(piTipo);
}

bool TGXRFichaLancamento::MostraFicha(int piTipo, int piID)
{
    const auto LpFicha = Fichas().constFind(piTipo);
    if (piID <= 0 || LpFicha == Fichas().constEnd())
        return false;
    // A copy: showing may register or remove kinds.
    const TMostra LfMostra = *LpFicha;
    LfMostra(piID);
    return true;
}
