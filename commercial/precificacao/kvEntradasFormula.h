#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The input tokens of a pricing formula: "[Title=value;min;max]", each part an expression the
// database evaluates, a "*" in a bound making the bounds blocking. Reading them for the input
// list, checking a typed value against its bounds and writing it back into the formula.
namespace kvEntradasFormula {

// A missing bound (nine and ten digits: the two differ).
inline constexpr double cMinimoAusente = -99999999.0;
inline constexpr double cMaximoAusente = 9999999999.0;
inline const QString csMinimoAusente = QStringLiteral("-99999999");
inline const QString csMaximoAusente = QStringLiteral("9999999999");

// One token as written: the three expressions (the star removed) and whether it blocks.
struct TkvEntrada {
    QString sTitulo;
    QString sValor;
    QString sMinimo;
    QString sMaximo;
    bool bBloqueia = false;
};

// The tokens of a formula, in order; none without "[".
QList<TkvEntrada> LeEntradas(const QString &psFormula);

// A bound a typed value passes: the text to show, and whether the user may confirm it.
struct TkvForaDoLimite {
    bool bBloqueia = false;
    QString sTexto;     // "Valor informado para <b>…</b> é inferior ao mínimo (…) permitido."
    QString sPergunta;  // the blocking question's text (the same, plus what confirming does)
};

// The bounds the value breaks, the minimum first; empty when it is within them. A null value
// counts as 0.
QList<TkvForaDoLimite> VerificaLimites(const QString &psTitulo, const QVariant &pvValor, double pnMinimo,
                                       double pnMaximo, bool pbBloqueia);

// A number as a formula takes it: "." as decimal point, no grouping, no exponent, the shortest
// form up to 15 significant digits.
QString TextoNumero(double pnValor);

// The formula with the value part of its piOrdem-th token (0-based, counting every token)
// replaced by the typed value and the evaluated bounds. The formula unchanged when it has no
// such token.
QString Reescreve(const QString &psFormula, int piOrdem, const QVariant &pvValor, double pnMinimo,
                  double pnMaximo, bool pbBloqueia);

}  // namespace kvEntradasFormula
