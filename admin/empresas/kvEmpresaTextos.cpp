/*
 * Holds the fixed list of company situations as pairs of code and label, built on the first call
 * and returned by reference, which stays valid until the program ends.
 */
#include "kvEmpresaTextos.h"

namespace kvEmpresaTextos {

const QList<QPair<int, QString>> &Situacoes()
{
    static const QList<QPair<int, QString>> LaSituacoes{{51, QStringLiteral("Ativa")},
                                                        {52, QStringLiteral("Inativa")},
                                                        {53, QStringLiteral("Em encerramento")},
                                                        {54, QStringLiteral("Bloqueada")},
                                                        {55, QStringLiteral("Em formação")}};
    return LaSituacoes;
}

}  // namespace kvEmpresaTextos
