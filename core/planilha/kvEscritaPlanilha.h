#pragma once

#include "kvPlanilha.h"

#include <QList>

// A value to put into a cell: a text, a number, a bool, a date, a time or a date-time; an
// invalid QVariant empties the cell.
struct TkvEscritaCelula {
    TkvCelulaPlanilha Celula;
    QVariant vValor;
};

namespace kvEscritaPlanilha {

// A copy of an XLSX workbook with the cells set, in one pass: a missing row or cell is created
// in its place; a text goes in as an inline string, a date or time as its serial; the cell
// keeps its style and loses any formula. The workbook is flagged for full recalculation when
// opened; every other part is copied unchanged. The reader's limits apply to psPlanilha.
// Throws EkvErroPlanilha.
QByteArray Escreve(const QByteArray &psPlanilha, const QList<TkvEscritaCelula> &paCelulas,
                   const TkvLimitesPlanilha &pLimites = {});

}  // namespace kvEscritaPlanilha
