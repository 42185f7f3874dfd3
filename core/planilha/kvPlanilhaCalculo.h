#pragma once

#include "kvEscritaPlanilha.h"
#include "kvRecalculoPlanilha.h"

#include <QPair>

// A calculation workbook in use: the template as the user's values were written into it
// (what is kept), and the engine's recalculated copy, from which values are read. Each
// change is one update of the workbook and one engine run; when either fails nothing changes.
class TkvPlanilhaCalculo {
public:
    using TkvValoresNomeados = QList<QPair<QString, QVariant>>;

    TkvPlanilhaCalculo() = default;
    explicit TkvPlanilhaCalculo(TkvRecalculoPlanilha pRecalculo) : FRecalculo(std::move(pRecalculo)) {}

    // A new template (empty: none); it is read as it is, until the first change. Throws
    // EkvErroPlanilha when the bytes are no workbook the reader accepts.
    void Define(const QByteArray &psModelo);
    bool Vazia() const { return FsPlanilha.isEmpty(); }
    // The template with the values written (never the engine's copy).
    const QByteArray &Planilha() const { return FsPlanilha; }
    // The values as last calculated; null when there is no template.
    const TkvPlanilha *Valores() const { return FpValores.get(); }

    // Named cells (a missing name is skipped) or cells, written and recalculated. Throws.
    void EscreveNomes(const TkvValoresNomeados &paValores);
    void EscreveCelulas(const QList<TkvEscritaCelula> &paCelulas);

    // A named cell's value; invalid when the name is missing or the cell empty.
    QVariant Valor(const QString &psNome) const;
    // A named cell as a number: a missing name, an empty cell, a spreadsheet error ("#…") and a
    // text that is no number read 0.
    double Numero(const QString &psNome) const;

    TkvRecalculoPlanilha &Recalculo() { return FRecalculo; }

private:
    TkvRecalculoPlanilha FRecalculo;
    QByteArray FsPlanilha;
    std::unique_ptr<TkvPlanilha> FpValores;
};
