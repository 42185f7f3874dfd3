/*
 * Implements decimal arithmetic on integers scaled by 10^9, so 1.5 is held as 1500000000. Parsing
 * and conversion produce that raw form, and products, quotients, fractions and Arredonda share one
 * rounding helper.
 */
#include "kvDecimal.h"

namespace {

// q = n / d rounded half away from zero.
__int128 DivideArredondando(__int128 n, __int128 d)
{
    // This is what makes a decimal division by zero yield 0.
    if (d == 0)
        return 0;
    const bool bNegativo = (n < 0) != (d < 0);
    const __int128 an = n < 0 ? -n : n;
    const __int128 ad = d < 0 ? -d : d;
    __int128 q = an / ad;
    // Works on magnitudes so both signs round alike: 5 / 2 gives 3 and −5 / 2 gives −3.
    if ((an % ad) * 2 >= ad)
        ++q;
    return bNegativo ? -q : q;
}

}  // namespace

// Accepts a sign, digits and one point; a comma, an exponent or a second point makes the whole
// text invalid and the result 0.
TkvDecimal TkvDecimal::DeTexto(const QString &psTexto, bool *pbOk)
{
    const QString LsTexto = psTexto.trimmed();
    qsizetype i = 0;
    bool bNegativo = false;
    if (i < LsTexto.size() && (LsTexto[i] == '-' || LsTexto[i] == '+'))
        bNegativo = LsTexto[i++] == '-';
    __int128 LiInteiro = 0, LiFracao = 0;
    int LiCasas = 0, LiDigitos = 0;
    bool bPonto = false, bOk = true;
    int LiExcedente = -1;  // the first digit past the ninth decimal, for rounding
    for (; i < LsTexto.size(); ++i) {
        const QChar c = LsTexto[i];
        if (c == '.' && !bPonto) {
            bPonto = true;
        } else if (c.isDigit()) {
            ++LiDigitos;
            if (!bPonto) {
                LiInteiro = LiInteiro * 10 + c.digitValue();
                if (LiInteiro > static_cast<__int128>(1e20))
                    bOk = false;
            } else if (LiCasas < CiCasas) {
                LiFracao = LiFracao * 10 + c.digitValue();
                ++LiCasas;
            } else if (LiExcedente < 0) {
                // Rounding half away from zero needs only this digit, so later ones are ignored.
                LiExcedente = c.digitValue();
            }
        } else {
            bOk = false;
        }
    }
    bOk = bOk && LiDigitos > 0;
    if (pbOk)
        *pbOk = bOk;
    if (!bOk)
        return {};
    // Pads the fraction to nine places: the 5 of "12.5" becomes 500000000.
    for (int k = LiCasas; k < CiCasas; ++k)
        LiFracao *= 10;
    __int128 LiBruto = LiInteiro * CiEscala + LiFracao + (LiExcedente >= 5 ? 1 : 0);
    return DeBruto(bNegativo ? -LiBruto : LiBruto);
}

TkvDecimal TkvDecimal::DeValor(const QVariant &pvValor)
{
    if (!pvValor.isValid() || pvValor.isNull())
        return {};
    switch (pvValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return DeBruto(static_cast<__int128>(pvValor.toLongLong()) * CiEscala);
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits bring a double such as 0.1 back as "0.1", without its binary
        // tail.
        return DeTexto(QString::number(pvValor.toDouble(), 'g', 15));
    case QMetaType::Bool:
        return pvValor.toBool() ? TkvDecimal(1) : TkvDecimal();
    default:
        return DeTexto(pvValor.toString());
    }
}

TkvDecimal TkvDecimal::Fracao(qint64 piNumerador, qint64 piDenominador)
{
    return DeBruto(DivideArredondando(static_cast<__int128>(piNumerador) * CiEscala, piDenominador));
}

TkvDecimal operator*(TkvDecimal a, TkvDecimal b)
{
    // The raw product has 18 decimals, and dividing by the scale returns it to nine. It must fit
    // in 128 bits before that division.
    return TkvDecimal::DeBruto(DivideArredondando(a.FiBruto * b.FiBruto, TkvDecimal::CiEscala));
}

TkvDecimal operator/(TkvDecimal a, TkvDecimal b)
{
    // Scaling the dividend first keeps nine decimals in the quotient.
    return TkvDecimal::DeBruto(DivideArredondando(a.FiBruto * TkvDecimal::CiEscala, b.FiBruto));
}

TkvDecimal TkvDecimal::Arredonda(int piCasas) const
{
    // For two decimals the step is 10^7: 1234.5678 is 123456.78 steps, rounded to 123457, which is
    // 1234.57. With nine or more the value is unchanged.
    __int128 LiPasso = 1;
    for (int k = piCasas; k < CiCasas; ++k)
        LiPasso *= 10;
    return DeBruto(DivideArredondando(FiBruto, LiPasso) * LiPasso);
}

QString TkvDecimal::Texto() const
{
    const bool bNegativo = FiBruto < 0;
    const __int128 a = bNegativo ? -FiBruto : FiBruto;
    auto Digitos = [](__int128 v) {
        QString s;
        do {
            s.prepend(QChar('0' + int(v % 10)));
            v /= 10;
        } while (v > 0);
        return s;
    };
    QString LsTexto = Digitos(a / CiEscala);
    // Leading zeros must be restored, or 0.05 would print as 0.5.
    QString LsFracao = Digitos(a % CiEscala).rightJustified(CiCasas, '0');
    while (LsFracao.endsWith('0'))
        LsFracao.chop(1);
    if (!LsFracao.isEmpty())
        LsTexto += '.' + LsFracao;
    return (bNegativo && a != 0 ? QStringLiteral("-") : QString()) + LsTexto;
}

double TkvDecimal::ParaDouble() const
{
    return Texto().toDouble();
}

qint64 TkvDecimal::Inteiro() const
{
    // Integer division drops the fraction toward zero: −1.5 gives −1.
    return static_cast<qint64>(FiBruto / CiEscala);
}
