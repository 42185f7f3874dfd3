#pragma once

#include <QDate>
#include <QString>

#include <functional>

// Which holidays the holiday register lists on a given day: the fixed ones always; the others
// dated from 1 January of the current year up to 1 January of the year that today plus 380
// days falls in, both inclusive. From mid-December on that takes in next year's movable
// holidays too (17 December, or 18 when next year is a leap year).
namespace kvJanelaFeriados {

// Today's date by default; tests give their own day.
using TRelogio = std::function<QDate()>;
QDate Hoje(const TRelogio &pRelogio);

struct TJanela {
    QDate dInicio;
    QDate dFim;
};
TJanela Janela(const QDate &pdHoje);
// Whether a holiday (fixed or dated pdhFeriado) is listed on pdHoje.
bool Listado(bool pbFixo, const QDateTime &pdhFeriado, const QDate &pdHoje);
// The list's condition over vw_glb_feriado (alias c); its dates come from the computation only.
QString Filtro(const QDate &pdHoje);

}    // namespace kvJanelaFeriados
