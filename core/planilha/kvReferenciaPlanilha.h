#pragma once

#include "kvPlanilha.h"

// What a pricing cell that takes its total from the attached workbook reads: its formula is a
// reference of one column letter (A to Z, any case) and a row number, on the active sheet.
struct TkvLeituraA1 {
    enum TTipo {
        tlValor,      // the cell's number
        tlNada,       // the row or the cell is empty: the total stays
        tlIlegivel,   // no such reference ("AA3", "=B2", "B0") or a cell that holds no number
    };
    TTipo eTipo = tlNada;
    double nValor = 0;
};

namespace kvReferenciaPlanilha {

// Never throws for a formula; a workbook that cannot be read throws EkvErroPlanilha.
TkvLeituraA1 LeA1(const TkvPlanilha &pPlanilha, const QString &psFormula);

// Whether bytes are an XLSX workbook the reader accepts, as a template of staffing rows or a
// standard template fetched from storage; throws EkvErroPlanilha with the refusal for the user.
void VerificaModelo(const QByteArray &psDados);

}  // namespace kvReferenciaPlanilha
