#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rules of an import that need no screen: which sheet column feeds which target field,
// and what a cell becomes for a target of each kind.
namespace kvImportacao {

// The choice of "Campos da Planilha" that stands for a fixed value.
inline const QString CsValorFixo = QStringLiteral("Valor Fixo");

// A target field as the mapping table holds it.
struct TCampo {
    QString sCampo;         // target (an argument name in the generic use)
    QString sNomes;         // alternative column names, each between "#"
    QString sTipo;          // "DATE", "NUMBER", anything else is text
    QString sExplicacao;
    QString sPlanilha;      // sheet column, CsValorFixo, or empty (NULL)
    QString sValorFixo;
};

// Whether the field already takes a sheet column (not empty, not a fixed value).
bool Mapeado(const TCampo &pCampo);
// Maps each column, in order, to the first field not yet mapped whose upper-case name
// begins with the column's upper-case name, or whose alternative names hold "#" + that
// name + "#". A column maps once. Headers arrive as written, so a dot stays a dot.
void MapeiaColunas(const QStringList &paColunas, QList<TCampo> &paCampos);

// A value (a cell, a fixed text, or null) as a target of the kind expects it, for a typed
// bind: DATE gives a QDateTime (from a date cell, or a text "dd/mm/yyyy" with or without
// "hh:mm:ss"); NUMBER a double from a number cell, or the exact digits ("1234.5678") of a
// text in the regional or the plain form; text the cell's text (numbers in the shortest
// form that reads back, dates as "dd/mm/yyyy", booleans as 1 and 0). An empty value is null.
// Throws EkvErroPlanilha with the row's message for a value the kind cannot take.
QVariant ValorParaTipo(const QVariant &pvValor, const QString &psTipo);

}  // namespace kvImportacao
