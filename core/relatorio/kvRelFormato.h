#pragma once

#include <QString>
#include <QVariant>

// Values of a report as text, in the Brazilian forms: numbers "1.234,56", dates
// "dd/mm/yyyy". Masks are written as the users of the system write them: "#.##0,00",
// "0,000", "R$ #.##0,00", "dd/mm/yyyy hh:nn", "mmmm/yyyy" ("#,##0.00" is read the same way).
namespace kvRelFormato {

QString Numero(double pnValor, const QString &psMascara);
QString DataHora(const QDateTime &pdValor, const QString &psMascara);
// Without a mask: numbers with their decimals ("1.234,5"), dates "dd/mm/yyyy" (with the
// time when it is not midnight), booleans "Sim"/"Não".
QString Texto(const QVariant &pvValor, const QString &psMascara = QString());
// The Excel number format of a mask ("#,##0.00"), or of a date mask ("dd/mm/yyyy").
QString FormatoPlanilha(const QString &psMascara, bool pbData);
bool EhNumero(const QVariant &pvValor);
bool EhData(const QVariant &pvValor);

}  // namespace kvRelFormato
