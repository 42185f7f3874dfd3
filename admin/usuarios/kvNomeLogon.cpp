/*
 * Cleans each word of a full name down to ASCII and joins the first and last that remain.
 */
#include "kvNomeLogon.h"

#include <QStringList>

namespace {

// "JOÃO" -> "JOAO", "D'ÁVILA" -> "DAVILA".
QString ParaLogon(const QString &psPalavra)
{
    QString LsSaida;
    // Form D splits "Ã" into "A" and a combining tilde; the tilde then fails the test and drops
    // out.
    for (const QChar LcLetra : psPalavra.normalized(QString::NormalizationForm_D))
        if ((LcLetra >= u'A' && LcLetra <= u'Z') || (LcLetra >= u'a' && LcLetra <= u'z')
            || (LcLetra >= u'0' && LcLetra <= u'9') || LcLetra == u'_')
            LsSaida += LcLetra;
    return LsSaida;
}

}  // namespace

QString TkvNomeLogon::Propoe(const QString &psNomeCompleto)
{
    QStringList LslPalavras;
    for (const QString &LsPalavra : psNomeCompleto.split(u' ', Qt::SkipEmptyParts))
        if (const QString LsLimpa = ParaLogon(LsPalavra); !LsLimpa.isEmpty())
            LslPalavras << LsLimpa;
    // Also reached when no word kept a character, as with "- -".
    if (LslPalavras.isEmpty())
        return QString();
    return LslPalavras.first() + u'.' + LslPalavras.last();
}
