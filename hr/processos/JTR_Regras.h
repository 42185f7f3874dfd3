#pragma once

#include <QList>

// The rules of the labour lawsuits that need no screen.
namespace kvJtrRegras {

// The value types of a lawsuit's value table.
constexpr int CiOnusEstimado = 11;
constexpr int CiValorFinal = 12;
constexpr int CiLimiteComposicao = 16;
// The co-liable cost centres entered on the lawsuit.
constexpr int CiLitisconsorcio = 8;
// What a new settlement asks: one instalment, 30 days apart when there are more.
constexpr int CiParcelasPadrao = 1;
constexpr int CiIntervaloPadrao = 30;

// The sign a value type counts with in the table's footer: the estimate adds, the final value
// subtracts, the limit for an agreement does not count.
int Sinal(int piTipoValor);

// A row of the value table, amounts in cents.
struct TValor {
    int iTipo;
    qint64 nTrabalhista;
    qint64 nRescisorio;
};
// The footer: per column, the signed sum (estimate minus final value), in cents.
struct TRodapeValores {
    qint64 nTrabalhista = 0;
    qint64 nRescisorio = 0;
    qint64 nTotal = 0;
};
TRodapeValores Rodape(const QList<TValor> &paValores);

// The interval field of a settlement is typed only when there is more than one instalment.
inline bool IntervaloHabilitado(int piParcelas) { return piParcelas > 1; }

}  // namespace kvJtrRegras
