#pragma once

#include <QDate>

#include <optional>

// The due-date factor of a bank slip: days since 07/10/1997, restarting at 1000 every 9 000
// days (1000 was 03/07/2000 and again 22/02/2025). A factor therefore names one date in each
// 9 000-day cycle; the reader takes the one that falls in the window from 3 000 days before
// to 5 999 days after a reference date (today unless the caller gives one). Factor 0 is "no
// due date". Used by the bar-code reader and the bank payment files alike.
namespace FIN_FatorVencimento {

QDate DataBase();

// The due date of piFator (1 to 9999) near pdReferencia (today when null); a null date for
// factor 0. Factors below 1000 belong to the first cycle only (before 03/07/2000).
QDate Vencimento(int piFator, const QDate &pdReferencia = {});
// 1000 to 9999 for a date from 03/07/2000 on, the days since the base date before it; 0 for a null date or one not after it.
int Fator(const QDate &pdVencimento);

// Today's date for the window; tests pin it with DefineHoje and release it with nullopt.
QDate Hoje();
void DefineHoje(const std::optional<QDate> &pdHoje);

} // namespace FIN_FatorVencimento
