#pragma once

#include "kvCalculoQuadro.h"
#include "kvPlanilhaCalculo.h"

// A staffing row priced by its model's calculation template ("Memória de Cálculo"): the named
// cells the row's inputs go into, and the named cells its results come from.
namespace kvQuadroModelo {

// Every input of the row in the order the form sets them: the chosen function's defaults
// (pmFuncao, a row of the function list; none when empty), the chosen scale's (pmEscala),
// the hours and the pay step. A name given twice takes its last value.
TkvPlanilhaCalculo::TkvValoresNomeados Entradas(const TkvQuadro &pQuadro, const QVariantMap &pmFuncao,
                                                const QVariantMap &pmEscala, const TkvQuadroPlanilha &pPlanilha);

// The row's columns from the template's results (upper case), numbers to four decimals: a
// missing name, a spreadsheet error or a text reads 0. The shift's start and end are
// date-times of day 30/12/1899; a template without them leaves the row's times alone.
QVariantMap Resultados(const TkvPlanilhaCalculo &pCalculo);

}  // namespace kvQuadroModelo
