#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

// A filter text that cannot become a condition; the text is for the user, in Portuguese.
class EkvFiltroInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// SQL condition text of the filter controls. Every value a user typed or picked enters the
// text as a literal (numbers as digits, texts quoted with apostrophes doubled), never as
// SQL syntax.
namespace kvFiltroSQL {

// psValor, one term of a filter; pbFimIntervalo for an upper end, of a range or given alone.
using TValorSQL = std::function<QString(const QString &psValor, bool pbFimIntervalo)>;

// Text enclosed in apostrophes, inner apostrophes doubled.
QString LiteralTexto(const QString &psTexto);
// A number as its digits (integers without decimals, others with "."), any other value as a
// quoted text; empty for a null value.
QString Literal(const QVariant &pvValor);

// The three kinds of filter edit.
QString ValorInteiro(const QString &psValor, bool pbFimIntervalo);
QString ValorTexto(const QString &psValor, bool pbFimIntervalo);
QString ValorData(const QString &psValor, bool pbFimIntervalo);

// The filter language: terms separated by ";" (any may match), each a value, "a:b", ":b",
// "a:", a pattern with "%" or "_", or a list "a,b,c". Empty when the text is blank. Throws
// EkvFiltroInvalido for a text holding a control character (NUL, line break, tab…).
QString MontaFiltro(const QString &psValor, const QString &psFiltroBase, const TValorSQL &pValorSQL);
// The same for the date filter, whose text is "start:end"; ":" alone imposes nothing.
QString MontaFiltroData(const QString &psValor, const QString &psFiltroBase);
// Text of the date filter for two dates (an invalid date leaves its side empty).
QString TextoPeriodo(const QDate &pdIni, const QDate &pdFim);

// The check-box combo: nothing, the list alone (no field), "F = c" or "F in ( a, b )".
QString FiltroCodigos(const QString &psCampoFiltro, const QList<qint64> &paCodigos);

// "F not in (...)" for each 1000 values, joined with " and "; empty values skipped.
QString FiltroRepeticao(const QString &psCampo, const QVariantList &paValores);

}  // namespace kvFiltroSQL
