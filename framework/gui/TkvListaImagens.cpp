/*
 * Keeps icons in a list addressed by index and renders them at the list's one square size, giving
 * a null icon or pixmap for an empty place.
 */
#include "TkvListaImagens.h"

TkvListaImagens::TkvListaImagens(const QString &psNome, int piLado, QObject *paDono)
    : QObject(paDono), FTamanho(piLado, piLado)
{
    setObjectName(psNome);
}

QIcon TkvListaImagens::Icone(int piIndice) const
{
    return FIcones.value(piIndice);
}

QPixmap TkvListaImagens::Pixmap(int piIndice) const
{
    const QIcon LIcone = Icone(piIndice);
    return LIcone.isNull() ? QPixmap() : LIcone.pixmap(FTamanho);
}

void TkvListaImagens::Define(int piIndice, const QIcon &pIcone)
{
    // Index 5 on an empty list makes six places, 0 to 4 null.
    if (piIndice >= FIcones.size())
        FIcones.resize(piIndice + 1);
    FIcones[piIndice] = pIcone;
}
