/*
 * Signs each value row by its type and sums the rows into the footer in whole cents, with zeros
 * for an empty list.
 */
#include "JTR_Regras.h"

namespace kvJtrRegras {

int Sinal(int piTipoValor)
{
    switch (piTipoValor) {
    case CiValorFinal:
        return -1;
    case CiLimiteComposicao:
        return 0;
    default:
        return 1;
    }
}

// An estimate of 1000 and a final value of 400 give 600; a limit row changes nothing.
TRodapeValores Rodape(const QList<TValor> &paValores)
{
    TRodapeValores LRodape;
    for (const TValor &LValor : paValores) {
        const int LiSinal = Sinal(LValor.iTipo);
        LRodape.nTrabalhista += LiSinal * LValor.nTrabalhista;
        LRodape.nRescisorio += LiSinal * LValor.nRescisorio;
    }
    LRodape.nTotal = LRodape.nTrabalhista + LRodape.nRescisorio;
    return LRodape;
}

}  // namespace kvJtrRegras
