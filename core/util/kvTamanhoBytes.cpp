/*
 * Picks the unit by powers of 1024 and writes the scaled number with the current regional
 * separators. Formata() chooses the unit before any rounding takes place.
 */
#include "kvTamanhoBytes.h"

#include "kvConfiguracaoRegional.h"

#include <cmath>

namespace {

// The mask "#,##0.0": thousands grouped, one decimal.
QString ComUmaDecimal(double pnValor)
{
    const TkvConfiguracaoRegional LRegional = TkvConfiguracaoRegional::Atual();
    // Rounding to whole tenths first lets the carry reach the integer part: 1.96 becomes 20
    // tenths, "2,0". 1536 bytes arrive as 1.5, 15 tenths, "1,5".
    const qint64 LiDecimos = qint64(std::llround(std::fabs(pnValor) * 10));
    QString LsInteiro = QString::number(LiDecimos / 10);
    for (qsizetype i = LsInteiro.size() - 3; i > 0; i -= 3)
        LsInteiro.insert(i, LRegional.FsSeparadorMilhar);
    return (pnValor < 0 && LiDecimos ? QStringLiteral("-") : QString()) + LsInteiro + LRegional.FsSeparadorDecimal
           + QString::number(LiDecimos % 10);
}

}  // namespace

QString kvTamanhoBytes::Formata(double pnBytes)
{
    constexpr double CKilo = 1024.0;
    if (pnBytes < CKilo)
        return QString::number(qint64(std::llround(pnBytes))) + QStringLiteral(" bytes");
    if (pnBytes < CKilo * CKilo)
        return ComUmaDecimal(pnBytes / CKilo) + QStringLiteral(" Kbytes");
    if (pnBytes < CKilo * CKilo * CKilo)
        return ComUmaDecimal(pnBytes / (CKilo * CKilo)) + QStringLiteral(" Mbytes");
    return ComUmaDecimal(pnBytes / (CKilo * CKilo * CKilo)) + QStringLiteral(" Gbytes");
}
