/*
 * Turns what the user typed or picked in a filter control into the text of an SQL condition.
 * MontaFiltro checks the whole text, splits it at ";" and lets Condicao choose the operator of
 * each term, while the TValorSQL function passed in decides how a value is written: as a number,
 * an upper-case text or a date. Field expressions go into the SQL as they are, so they must come
 * from the program and not from the user. An empty result means no condition.
 */
#include "kvFiltroSQL.h"

#include <QRegularExpression>

namespace kvFiltroSQL {

namespace {

// A term's condition, in parentheses.
QString Condicao(const QString &psTermo, const QString &F, const TValorSQL &pValorSQL)
{
    QString LsCondicao;
    // The order of the tests decides for mixed terms: ":" wins over "%" and "_", and these win
    // over ",". So "A%,B" is one LIKE pattern, not a list, and "1:2:3" is a range from "1" to
    // "2:3".
    const qsizetype LiDoisPontos = psTermo.indexOf(QLatin1Char(':'));
    if (LiDoisPontos >= 0) {
        const QString a = psTermo.left(LiDoisPontos);
        const QString b = psTermo.mid(LiDoisPontos + 1);
        // An end given alone is an upper end as much as a range's: a date takes its whole day.
        if (a.isEmpty())
            LsCondicao = F + QLatin1String("<=") + pValorSQL(b, true);
        else if (!b.isEmpty())
            LsCondicao = F + QLatin1String(" BETWEEN ") + pValorSQL(a, false) + QLatin1String(" AND ") + pValorSQL(b, true);
        else
            LsCondicao = F + QLatin1String(">=") + pValorSQL(a, false);
    } else if (psTermo.contains(QLatin1Char('%')) || psTermo.contains(QLatin1Char('_'))) {
        LsCondicao = F + QLatin1String(" LIKE ") + pValorSQL(psTermo, false);
    } else if (psTermo.contains(QLatin1Char(','))) {
        QStringList LslValores;
        for (const QString &LsValor : psTermo.split(QLatin1Char(',')))
            LslValores << pValorSQL(LsValor, false);
        LsCondicao = F + QLatin1String(" in (") + LslValores.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        LsCondicao = F + QLatin1Char('=') + pValorSQL(psTermo, false);
    }
    return QLatin1Char('(') + LsCondicao + QLatin1Char(')');
}

// Control characters never belong in a filter; a NUL would even cut the statement short.
void ConfereTexto(const QString &psValor)
{
    for (const QChar c : psValor)
        if (c.category() == QChar::Other_Control)
            throw EkvFiltroInvalido(QStringLiteral("O filtro tem um caractere de controle (código %1), que não é aceito.")
                                        .arg(c.unicode())
                                        .toStdString());
}

}  // namespace

QString LiteralTexto(const QString &psTexto)
{
    QString LsTexto = psTexto;
    LsTexto.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + LsTexto + QLatin1Char('\'');
}

QString Literal(const QVariant &pvValor)
{
    if (pvValor.isNull() || !pvValor.isValid())
        return QString();
    switch (pvValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(pvValor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits bring a double back to the same value when it is read again; very
        // large ones come out with an exponent.
        return QString::number(pvValor.toDouble(), 'g', 17);
    default:
        return LiteralTexto(pvValor.toString());
    }
}

QString ValorInteiro(const QString &psValor, bool)
{
    // Anchored to the whole text: "$" alone would let "150\n" through.
    static const QRegularExpression CInteiro(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
    // Digits go bare; anything else, such as "12a" or the pattern "12%", is quoted and stays a
    // value.
    if (CInteiro.match(psValor).hasMatch())
        return psValor;
    return LiteralTexto(psValor);
}

QString ValorTexto(const QString &psValor, bool)
{
    // Only the value is upper-cased, so the field expression must itself yield upper-case text to
    // match.
    return LiteralTexto(psValor.toUpper());
}

QString ValorData(const QString &psValor, bool pbFimIntervalo)
{
    QString LsValor = QLatin1String("To_Date(") + LiteralTexto(psValor) + QLatin1String(", 'dd/mm/yyyy')");
    // In Oracle date arithmetic 1 is a day: 0.9999 of it reaches 23:59:51, so rows that carry a
    // time on the last day are inside the range.
    if (pbFimIntervalo)
        LsValor += QLatin1String("+0.9999");
    return LsValor;
}

QString MontaFiltro(const QString &psValor, const QString &psFiltroBase, const TValorSQL &pValorSQL)
{
    // Blank text returns before the check for control characters, so a lone tab means no filter
    // and throws nothing.
    if (psValor.trimmed().isEmpty())
        return QString();
    ConfereTexto(psValor);
    QStringList LslCondicoes;
    for (const QString &LsTermo : psValor.split(QLatin1Char(';')))
        LslCondicoes << Condicao(LsTermo, psFiltroBase, pValorSQL);
    // The outer parentheses keep the OR from mixing with conditions joined by AND. "1;3:5" on
    // c.Cod with ValorInteiro gives ((c.Cod=1) OR (c.Cod BETWEEN 3 AND 5)).
    return QLatin1Char('(') + LslCondicoes.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

QString MontaFiltroData(const QString &psValor, const QString &psFiltroBase)
{
    // Both dates empty: the text is ":" and means "no period", not a comparison with nothing.
    if (psValor.trimmed() == QLatin1String(":"))
        return QString();
    return MontaFiltro(psValor, psFiltroBase, ValorData);
}

QString TextoPeriodo(const QDate &pdIni, const QDate &pdFim)
{
    // Must agree with the 'dd/mm/yyyy' in ValorData, which has the database read these dates back.
    const QString CFormato = QStringLiteral("dd/MM/yyyy");
    return (pdIni.isValid() ? pdIni.toString(CFormato) : QString()) + QLatin1Char(':')
           + (pdFim.isValid() ? pdFim.toString(CFormato) : QString());
}

QString FiltroCodigos(const QString &psCampoFiltro, const QList<qint64> &paCodigos)
{
    if (paCodigos.isEmpty())
        return QString();
    QStringList LslCodigos;
    for (qint64 LiCodigo : paCodigos)
        LslCodigos << QString::number(LiCodigo);
    const QString LsLista = LslCodigos.join(QLatin1String(", "));
    if (psCampoFiltro.isEmpty())
        return LsLista;
    if (paCodigos.size() == 1)
        return psCampoFiltro + QLatin1String(" = ") + LsLista;
    return psCampoFiltro + QLatin1String(" in ( ") + LsLista + QLatin1String(" )");
}

QString FiltroRepeticao(const QString &psCampo, const QVariantList &paValores)
{
    // The database takes at most 1000 values in one IN list.
    constexpr int CMaximo = 1000;
    QStringList LslCondicoes;
    QStringList LslValores;
    auto LFecha = [&] {
        if (!LslValores.isEmpty())
            LslCondicoes << psCampo + QLatin1String(" not in (") + LslValores.join(QLatin1Char(',')) + QLatin1Char(')');
        LslValores.clear();
    };
    for (const QVariant &LvValor : paValores) {
        // A null in a NOT IN list keeps the condition from being true for any row, so empty values
        // stay out.
        if (LvValor.isNull() || LvValor.toString().isEmpty())
            continue;
        LslValores << Literal(LvValor);
        if (LslValores.size() == CMaximo)
            LFecha();
    }
    // Closes the last, partly filled list: 2500 values give lists of 1000, 1000 and 500.
    LFecha();
    return LslCondicoes.join(QLatin1String(" and "));
}

}  // namespace kvFiltroSQL
