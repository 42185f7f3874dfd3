/*
 * Scans a formula left to right for bracketed tokens, splits them into title, value and bounds,
 * and later splices a typed value back into the same place. LeEntradas yields the tokens in text
 * order, and Reescreve finds its token again by that position, so the two scans must agree on what
 * counts as a token. Between them the caller evaluates the expressions and lets VerificaLimites
 * judge the number. No state is kept: each function works from its arguments alone.
 */
#include "kvEntradasFormula.h"

#include <QLocale>
#include <cmath>

namespace kvEntradasFormula {

namespace {

// Removes the first "*" of a bound; whether there was one.
bool TiraEstrela(QString &psLimite)
{
    const qsizetype LiPos = psLimite.indexOf(QLatin1Char('*'));
    if (LiPos < 0)
        return false;
    psLimite.remove(LiPos, 1);
    return true;
}

// Splits the text between the brackets at the first "=" and then at the first two ";".
// "Horas=220;180*;240" gives title "Horas", value "220", bounds "180" and "240", blocking. Without
// "=" the whole text is the title and the value stays empty.
TkvEntrada LeToken(const QString &psToken)
{
    TkvEntrada LoEntrada;
    const qsizetype LiIgual = psToken.indexOf(QLatin1Char('='));
    LoEntrada.sTitulo = LiIgual < 0 ? psToken : psToken.left(LiIgual);
    const QString LsResto = LiIgual < 0 ? QString() : psToken.mid(LiIgual + 1);
    // The absent bounds go in as text because the caller evaluates bounds as expressions; they
    // remain when the token stops after the value.
    LoEntrada.sMinimo = csMinimoAusente;
    LoEntrada.sMaximo = csMaximoAusente;
    const qsizetype LiPonto = LsResto.indexOf(QLatin1Char(';'));
    if (LiPonto < 0) {
        LoEntrada.sValor = LsResto;
        return LoEntrada;
    }
    LoEntrada.sValor = LsResto.left(LiPonto);
    QString LsMinimo = LsResto.mid(LiPonto + 1);
    const qsizetype LiSegundo = LsMinimo.indexOf(QLatin1Char(';'));
    if (LiSegundo >= 0) {
        // Further semicolons stay inside the maximum, since the text is split no more than twice.
        LoEntrada.sMaximo = LsMinimo.mid(LiSegundo + 1);
        LsMinimo.truncate(LiSegundo);
    }
    LoEntrada.sMinimo = LsMinimo;
    // Both calls run before the "or", so a star is removed from the maximum even when the minimum
    // had one too.
    const bool LbMinimo = TiraEstrela(LoEntrada.sMinimo);
    const bool LbMaximo = TiraEstrela(LoEntrada.sMaximo);
    LoEntrada.bBloqueia = LbMinimo || LbMaximo;
    return LoEntrada;
}

// Where the piOrdem-th token's "[" and "]" are; false when there is no such token.
bool LocalizaToken(const QString &psFormula, int piOrdem, qsizetype &piAbre, qsizetype &piFecha)
{
    qsizetype LiDe = 0;
    for (int LiN = 0;; ++LiN) {
        // Same walk as LeEntradas, resuming after each "]"; change both together or the positions
        // no longer match.
        piAbre = psFormula.indexOf(QLatin1Char('['), LiDe);
        if (piAbre < 0)
            return false;
        piFecha = psFormula.indexOf(QLatin1Char(']'), piAbre);
        if (piFecha < 0)
            return false;
        if (LiN == piOrdem)
            return true;
        LiDe = piFecha + 1;
    }
}

QString TextoLimite(double pnLimite)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pnLimite, 'f', 2);
}

}  // namespace

QList<TkvEntrada> LeEntradas(const QString &psFormula)
{
    QList<TkvEntrada> LaEntradas;
    qsizetype LiDe = 0;
    for (;;) {
        const qsizetype LiAbre = psFormula.indexOf(QLatin1Char('['), LiDe);
        if (LiAbre < 0)
            break;
        // An unclosed "[" ends the reading; the tokens before it are kept.
        const qsizetype LiFecha = psFormula.indexOf(QLatin1Char(']'), LiAbre);
        if (LiFecha < 0)
            break;
        LaEntradas.append(LeToken(psFormula.mid(LiAbre + 1, LiFecha - LiAbre - 1)));
        LiDe = LiFecha + 1;
    }
    return LaEntradas;
}

QList<TkvForaDoLimite> VerificaLimites(const QString &psTitulo, const QVariant &pvValor, double pnMinimo,
                                       double pnMaximo, bool pbBloqueia)
{
    const double LnValor = pvValor.isNull() ? 0.0 : pvValor.toDouble();
    QList<TkvForaDoLimite> LaFora;
    const auto Adiciona = [&](const char *psLado, double pnLimite) {
        TkvForaDoLimite LoFora;
        LoFora.bBloqueia = pbBloqueia;
        LoFora.sTexto = QStringLiteral("Valor informado para <b>%1</b> é %2 (%3) permitido.")
                            .arg(psTitulo.toHtmlEscaped(), QString::fromUtf8(psLado), TextoLimite(pnLimite));
        LoFora.sPergunta = LoFora.sTexto
                           + QStringLiteral(" Você pode confirmar essa ação, mas o sistema bloqueará a proposta para "
                                            "aceite até que um responsável pela informação a libere.");
        LaFora.append(LoFora);
    };
    // Both comparisons are strict: a value equal to a bound passes. Two entries can come out only
    // when the minimum lies above the maximum.
    if (LnValor < pnMinimo)
        Adiciona("inferior ao mínimo", pnMinimo);
    if (LnValor > pnMaximo)
        Adiciona("superior ao máximo", pnMaximo);
    return LaFora;
}

QString TextoNumero(double pnValor)
{
    if (!std::isfinite(pnValor))
        return QStringLiteral("0");
    QString LsTexto = QString::number(pnValor, 'g', 15);
    if (!LsTexto.contains(QLatin1Char('e')))
        return LsTexto;
    // Beyond the general form's range: fixed notation with the same 15 significant digits.
    const int LiExpoente = pnValor == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(pnValor))));
    // One digit before the point plus 14 after make 15, shifted by the exponent. For 0.000025 the
    // exponent is -5, so 19 decimals are written and the trimming below leaves "0.000025". For
    // 1e15 the count would be -1 and is held at 0.
    LsTexto = QString::number(pnValor, 'f', std::max(0, 14 - LiExpoente));
    // Zeros are trimmed only behind a decimal point; those of a whole number are part of its
    // value.
    if (LsTexto.contains(QLatin1Char('.'))) {
        while (LsTexto.endsWith(QLatin1Char('0')))
            LsTexto.chop(1);
        if (LsTexto.endsWith(QLatin1Char('.')))
            LsTexto.chop(1);
    }
    return LsTexto == QStringLiteral("-0") ? QStringLiteral("0") : LsTexto;
}

QString Reescreve(const QString &psFormula, int piOrdem, const QVariant &pvValor, double pnMinimo,
                  double pnMaximo, bool pbBloqueia)
{
    qsizetype LiAbre = 0, LiFecha = 0;
    if (!LocalizaToken(psFormula, piOrdem, LiAbre, LiFecha))
        return psFormula;
    const qsizetype LiIgual = psFormula.indexOf(QLatin1Char('='), LiAbre);
    // An "=" beyond the "]" belongs to a later token: this one has no value part to replace.
    if (LiIgual < 0 || LiIgual > LiFecha)
        return psFormula;
    QString LsParte = pvValor.isNull() || pvValor.toString().trimmed().isEmpty() ? QStringLiteral("0")
                                                                                  : TextoNumero(pvValor.toDouble());
    const bool LbTemMaximo = pnMaximo < cMaximoAusente;
    // Bounds are told apart by position, so a maximum alone still writes the absent minimum before
    // it: value 5 with maximum 10 becomes "5;-99999999;10". The star goes on the minimum, and
    // LeToken accepts it on either bound.
    if (pnMinimo > cMinimoAusente || LbTemMaximo) {
        LsParte += QLatin1Char(';') + TextoNumero(pnMinimo);
        if (pbBloqueia)
            LsParte += QLatin1Char('*');
    }
    if (LbTemMaximo)
        LsParte += QLatin1Char(';') + TextoNumero(pnMaximo);
    QString LsFormula = psFormula;
    LsFormula.replace(LiIgual + 1, LiFecha - LiIgual - 1, LsParte);
    return LsFormula;
}

}  // namespace kvEntradasFormula
