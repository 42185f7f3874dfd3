/*
 * Turns text and variants into whole cents and back. The three readers differ in the form they
 * accept, but the two text readers both end in Compoe(), which takes digits already stripped of
 * sign and dots and does the rounding once for both. Texto() and Decimal() go the other way from
 * the same integer, so no floating point is involved in either direction.
 */
#include "kvCentavos.h"

#include <QRegularExpression>

namespace {

// Whole part (digits only) and fraction digits, with the sign: the cents, rounded half away
// from zero on the third decimal. No value past what 64 bits hold.
std::optional<TkvCentavos> Compoe(bool pbNegativo, const QString &psInteiro, const QString &psFracao)
{
    // Sixteen digits times 100 stays under 10^18, well within 64 bits, so neither the product nor
    // the added cents can overflow. Leading zeros count toward the sixteen.
    if (psInteiro.size() > 16)
        return std::nullopt;
    qint64 LiCentavos = psInteiro.isEmpty() ? 0 : psInteiro.toLongLong() * 100;
    // The two zeros make short fractions read as cents: "5" becomes "500" and gives 50, and an
    // empty fraction gives 0.
    const QString LsFracao = psFracao + QStringLiteral("00");
    LiCentavos += LsFracao.left(2).toLongLong();
    // One look at the third digit is enough. "2.345" gives 234 + 1 = 235, "2.3449" stays 234, and
    // "0.999" carries by itself: 99 + 1 = 100 cents. The sign is applied afterwards, so negatives
    // round away from zero too.
    if (psFracao.size() > 2 && psFracao.at(2) >= QLatin1Char('5'))
        ++LiCentavos;
    return TkvCentavos(pbNegativo ? -LiCentavos : LiCentavos);
}

}  // namespace

std::optional<TkvCentavos> TkvCentavos::DeTexto(const QString &psTexto)
{
    static const QRegularExpression CFormato(
        QStringLiteral("^(-)?\\s*(?:R\\$\\s*)?(-)?(\\d{1,3}(?:\\.\\d{3})+|\\d+)?(?:,(\\d*))?$"));
    const QRegularExpressionMatch LAchou = CFormato.match(psTexto.trimmed());
    // Both number groups are optional in the pattern, so "" , "-" and "," match it and are turned
    // away here, while ",5" and "10," pass. The sign may stand before or after R$, but not in both
    // places.
    if (!LAchou.hasMatch() || (LAchou.captured(3).isEmpty() && LAchou.captured(4).isEmpty())
        || (!LAchou.captured(1).isEmpty() && !LAchou.captured(2).isEmpty()))
        return std::nullopt;
    QString LsInteiro = LAchou.captured(3);
    LsInteiro.remove(QLatin1Char('.'));
    return Compoe(!LAchou.captured(1).isEmpty() || !LAchou.captured(2).isEmpty(), LsInteiro, LAchou.captured(4));
}

std::optional<TkvCentavos> TkvCentavos::DeDecimal(const QString &psTexto)
{
    static const QRegularExpression CFormato(QStringLiteral("^([-+])?(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch LAchou = CFormato.match(psTexto.trimmed());
    if (!LAchou.hasMatch() || (LAchou.captured(2).isEmpty() && LAchou.captured(3).isEmpty()))
        return std::nullopt;
    return Compoe(LAchou.captured(1) == QLatin1String("-"), LAchou.captured(2), LAchou.captured(3));
}

std::optional<TkvCentavos> TkvCentavos::DeValor(const QVariant &pvValor)
{
    // A double falls to the default branch and is refused, not rounded.
    if (pvValor.isNull())
        return std::nullopt;
    switch (pvValor.typeId()) {
    case QMetaType::QString: return DeDecimal(pvValor.toString());
    case QMetaType::QByteArray: return DeDecimal(QString::fromLatin1(pvValor.toByteArray()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return TkvCentavos(pvValor.toLongLong() * 100);
    default: return std::nullopt;
    }
}

QString TkvCentavos::Texto() const
{
    // The most negative qint64 has no positive counterpart, so one is added before negating and
    // given back after the cast to unsigned.
    const quint64 LiAbsoluto = FiCentavos < 0 ? quint64(-(FiCentavos + 1)) + 1 : quint64(FiCentavos);
    QString LsInteiro = QString::number(LiAbsoluto / 100);
    // Dots go in from the right, so earlier positions stay valid: "1234567" becomes "1234.567",
    // then "1.234.567". Stopping at i = 0 keeps "123" free of a leading dot.
    for (qsizetype i = LsInteiro.size() - 3; i > 0; i -= 3)
        LsInteiro.insert(i, QLatin1Char('.'));
    // The sign is written apart because the whole part may be zero: -5 cents gives "-0,05".
    return (FiCentavos < 0 ? QStringLiteral("-") : QString()) + LsInteiro + QLatin1Char(',')
           + QStringLiteral("%1").arg(LiAbsoluto % 100, 2, 10, QLatin1Char('0'));
}

QString TkvCentavos::Decimal() const
{
    const quint64 LiAbsoluto = FiCentavos < 0 ? quint64(-(FiCentavos + 1)) + 1 : quint64(FiCentavos);
    return (FiCentavos < 0 ? QStringLiteral("-") : QString()) + QString::number(LiAbsoluto / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(LiAbsoluto % 100, 2, 10, QLatin1Char('0'));
}
