/*
 * Turns report values into Brazilian text and translates the users' masks into spreadsheet number
 * formats. Texto is the general entry: it looks at the value's type, checks whether the mask suits
 * it, and hands over to Numero or DataHora, or falls back to a default form. Numero and
 * FormatoPlanilha both read number masks through Analisa, so the page and the spreadsheet agree on
 * which separator is the decimal one. Apart from a few constants built on first use, the functions
 * share no state.
 */
#include "kvRelFormato.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kvRelFormato {

namespace {

// DataHora takes month and day names from this locale, and Texto takes the separators of unmasked
// decimals.
const QLocale &Brasil()
{
    static const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    return LLocal;
}

// The parts of a number mask: literal text before and after, the digits wanted.
struct TMascaraNumero {
    QString sPrefixo, sSufixo;
    bool bMilhar = false;
    // Minimums count the '0's and the decimal maximum is the whole length of the fraction: "0,0##"
    // gives at least 1 decimal and at most 3. Analisa overwrites these defaults.
    int iMinDecimais = 0, iMaxDecimais = 0, iMinInteiros = 1;
};

// Splits the mask around its first unbroken run of '#', '0', '.' and ','. What comes before and
// after is kept as literal text, so "R$ #.##0,00" yields the prefix "R$ ", grouping, one
// compulsory integer digit and two decimals.
TMascaraNumero Analisa(const QString &psMascara)
{
    TMascaraNumero LM;
    int LiInicio = 0;
    while (LiInicio < psMascara.size() && !QStringLiteral("#0.,").contains(psMascara[LiInicio]))
        ++LiInicio;
    int LiFim = LiInicio;
    while (LiFim < psMascara.size() && QStringLiteral("#0.,").contains(psMascara[LiFim]))
        ++LiFim;
    LM.sPrefixo = psMascara.left(LiInicio);
    LM.sSufixo = psMascara.mid(LiFim);
    const QString LsCorpo = psMascara.mid(LiInicio, LiFim - LiInicio);
    // The decimal separator is the last separator, unless it is the only kind and groups
    // three places after a '#' ("#,##0" or "#.##0"): then it separates thousands.
    const int LiUltimo = int(std::max(LsCorpo.lastIndexOf(u','), LsCorpo.lastIndexOf(u'.')));
    int LiDecimal = LiUltimo;
    // Take "#.##0,00": both separators occur, so the last one, the comma, is decimal. In "#,##0"
    // the lone comma has a '#' before it and three places after, so it groups. In "0,000" no '#'
    // comes before it, so it stays decimal with three places.
    if (LiUltimo >= 0) {
        const QChar LcSep = LsCorpo[LiUltimo];
        const bool LbSoUmTipo = !LsCorpo.contains(LcSep == u',' ? u'.' : u',');
        const int LiDepois = int(LsCorpo.size()) - LiUltimo - 1;
        if (LbSoUmTipo && LiDepois == 3 && LsCorpo.left(LiUltimo).contains(u'#') && LsCorpo.count(LcSep) >= 1
            && LsCorpo.indexOf(LcSep) == LiUltimo)
            LiDecimal = -1;
    }
    const QString LsInteira = LiDecimal >= 0 ? LsCorpo.left(LiDecimal) : LsCorpo;
    const QString LsFracao = LiDecimal >= 0 ? LsCorpo.mid(LiDecimal + 1) : QString();
    LM.bMilhar = LsInteira.contains(u',') || LsInteira.contains(u'.');
    LM.iMinInteiros = int(LsInteira.count(u'0'));
    LM.iMinDecimais = int(LsFracao.count(u'0'));
    LM.iMaxDecimais = int(LsFracao.size());
    return LM;
}

// Expects bare digits, without sign or decimals. A point goes in wherever the digits left are a
// multiple of three: "1234567" has 6 left at i = 1 and 3 at i = 4, giving "1.234.567".
QString AgrupaMilhar(const QString &psDigitos)
{
    QString LsSaida;
    const int LiTam = int(psDigitos.size());
    for (int i = 0; i < LiTam; ++i) {
        if (i > 0 && (LiTam - i) % 3 == 0)
            LsSaida += u'.';
        LsSaida += psDigitos[i];
    }
    return LsSaida;
}

}  // namespace

// Works on the absolute value and adds the sign last, in front of the prefix: -1234.5 with "R$
// #.##0,00" gives "-R$ 1.234,50". Without a mask it relies on Texto, which does not call back here
// when the mask is empty.
QString Numero(double pnValor, const QString &psMascara)
{
    if (psMascara.isEmpty())
        return Texto(pnValor);
    const TMascaraNumero LM = Analisa(psMascara);
    QString LsNumero = QString::number(std::fabs(pnValor), 'f', LM.iMaxDecimais);
    QString LsInteira = LsNumero.section(u'.', 0, 0);
    QString LsFracao = LsNumero.section(u'.', 1, 1);
    // The number was rounded to the most decimals allowed; zeros beyond the compulsory ones now
    // go. With "0,0##", 2.5 is first "2.500" and ends as "2,5".
    while (LsFracao.size() > LM.iMinDecimais && LsFracao.endsWith(u'0'))
        LsFracao.chop(1);
    // A mask without an integer '0' hides a zero integer part: 0.5 with "#,00" is ",50".
    if (LsInteira == QLatin1String("0") && LM.iMinInteiros == 0)
        LsInteira.clear();
    // Padding comes before grouping, so the added zeros are grouped too: 5 with "0.000,00" gives
    // "0.005,00".
    while (LsInteira.size() < LM.iMinInteiros)
        LsInteira.prepend(u'0');
    if (LM.bMilhar)
        LsInteira = AgrupaMilhar(LsInteira);
    QString LsCorpo = LsFracao.isEmpty() ? LsInteira : LsInteira + u',' + LsFracao;
    static const QRegularExpression CrDigito(QStringLiteral("[1-9]"));
    // The sign depends on the digits left after rounding, so -0.001 with two decimals is "0,00"
    // and not "-0,00".
    const bool LbNegativo = pnValor < 0 && LsCorpo.contains(CrDigito);
    return (LbNegativo ? QStringLiteral("-") : QString()) + LM.sPrefixo + LsCorpo + LM.sSufixo;
}

// Rewrites the mask run by run, ignoring case, into Qt's date format: "dd/mm/yyyy hh:nn" becomes
// "dd/MM/yyyy HH:mm". Letters with no meaning here are quoted, otherwise Qt could read some of
// them as format codes of its own.
QString DataHora(const QDateTime &pdValor, const QString &psMascara)
{
    // Delphi's letters: "mm" after "hh" are minutes, "nn" always minutes.
    QString LsQt;
    bool LbDepoisHora = false;
    for (int i = 0; i < psMascara.size();) {
        const QChar c = psMascara[i].toLower();
        int n = 1;
        while (i + n < psMascara.size() && psMascara[i + n].toLower() == c)
            ++n;
        const QString LsBloco = psMascara.mid(i, n);
        if (c == u'd')
            LsQt += QString(n, u'd');
        else if (c == u'y')
            LsQt += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == u'h') {
            LsQt += QString(std::min(n, 2), u'H');
            LbDepoisHora = true;
        } else if (c == u'n' || (c == u'm' && LbDepoisHora && n <= 2)) {
            // Minutes clear the flag, so in "hh:mm dd/mm" the second "mm" is the month again.
            // Three or more m's are a month even after the hour.
            LsQt += QString(std::min(n, 2), u'm');
            LbDepoisHora = false;
        } else if (c == u'm')
            LsQt += QString(std::min(n, 4), u'M');
        else if (c == u's')
            LsQt += QString(std::min(n, 2), u's');
        else if (c.isLetter())
            LsQt += u'\'' + LsBloco + u'\'';
        else
            LsQt += LsBloco;
        i += n;
    }
    return Brasil().toString(pdValor, LsQt);
}

// Judges the stored type, not the content: a string "12" or a boolean is not a number and is
// written as text.
bool EhNumero(const QVariant &pvValor)
{
    switch (pvValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool EhData(const QVariant &pvValor)
{
    return pvValor.typeId() == QMetaType::QDate || pvValor.typeId() == QMetaType::QDateTime;
}

QString Texto(const QVariant &pvValor, const QString &psMascara)
{
    if (pvValor.isNull() || !pvValor.isValid())
        return QString();
    // A mask serves the values it fits: digits for numbers, date letters for dates.
    const bool LbMascaraNumero = psMascara.contains(u'0') || psMascara.contains(u'#');
    // Two date letters in a row are needed, so a mask like "d/m/y" is not taken as a date mask and
    // the default form is used.
    static const QRegularExpression CrData(QStringLiteral("[dDmMyYhHnNsS]{2}"));
    const bool LbMascaraData = !psMascara.isEmpty() && psMascara.contains(CrData);
    if (EhNumero(pvValor)) {
        if (LbMascaraNumero)
            return Numero(pvValor.toDouble(), psMascara);
        if (pvValor.typeId() == QMetaType::Double || pvValor.typeId() == QMetaType::Float) {
            // The fixed 10 decimals guarantee a comma that stops the trimming: 100 is
            // "100,0000000000", then "100," and finally "100", keeping its integer zeros.
            QString LsTexto = Brasil().toString(pvValor.toDouble(), 'f', 10);
            while (LsTexto.endsWith(u'0'))
                LsTexto.chop(1);
            if (LsTexto.endsWith(u','))
                LsTexto.chop(1);
            return LsTexto == QLatin1String("-0") ? QStringLiteral("0") : LsTexto;
        }
        return QString::number(pvValor.toLongLong());
    }
    // A pure date is widened to the start of its day so that DataHora can serve both types.
    if (pvValor.typeId() == QMetaType::QDate)
        return !LbMascaraData ? pvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                   : DataHora(pvValor.toDate().startOfDay(), psMascara);
    if (pvValor.typeId() == QMetaType::QDateTime) {
        const QDateTime LdValor = pvValor.toDateTime();
        if (LbMascaraData)
            return DataHora(LdValor, psMascara);
        return LdValor.time() == QTime(0, 0) ? LdValor.toString(QStringLiteral("dd/MM/yyyy"))
                                             : LdValor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (pvValor.typeId() == QMetaType::Bool)
        return pvValor.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    return pvValor.toString();
}

QString FormatoPlanilha(const QString &psMascara, bool pbData)
{
    // Excel uses 'm' for minutes as well as months and tells them apart by the neighbouring hours
    // or seconds, so "hh:nn" becomes "hh:mm".
    if (pbData)
        return psMascara.isEmpty() ? QStringLiteral("dd/mm/yyyy") : QString(psMascara).replace(u'n', u'm');
    if (psMascara.isEmpty())
        return QString();
    const TMascaraNumero LM = Analisa(psMascara);
    // Format codes are stored with ',' for thousands and '.' for decimals whatever the mask used:
    // "R$ #.##0,00" becomes "R$ " in quotes followed by #,##0.00.
    QString LsFormato = LM.bMilhar ? QStringLiteral("#,##") : QString();
    LsFormato += QString(std::max(LM.iMinInteiros, 1), u'0');
    if (LM.iMaxDecimais > 0)
        LsFormato += u'.' + QString(LM.iMinDecimais, u'0') + QString(LM.iMaxDecimais - LM.iMinDecimais, u'#');
    auto Literal = [](const QString &psTexto) {
        return psTexto.isEmpty() ? QString() : u'"' + QString(psTexto).replace(u'"', QLatin1String("\"\"")) + u'"';
    };
    return Literal(LM.sPrefixo) + LsFormato + Literal(LM.sSufixo);
}

}  // namespace kvRelFormato
