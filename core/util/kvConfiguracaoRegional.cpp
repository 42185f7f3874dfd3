/*
 * Keeps one process-wide set of separators behind a mutex, with an atomic counter that tells
 * readers when it was replaced. The set is built lazily from the system locale, with gaps filled
 * from the Brazilian one. A caller that caches should read Geracao() before Atual(): the other way
 * round, a change between the two calls would leave an old copy under the new number.
 */
#include "kvConfiguracaoRegional.h"

#include <QLocale>

#include <atomic>
#include <mutex>

namespace {

// The separator of a Qt date or time pattern ("dd/MM/yyyy", "HH:mm") is its first character
// that is neither a field letter nor part of a quoted literal.
QString SeparadorDoFormato(const QString &psFormato)
{
    // A pattern made of letters and quotes alone, such as "H'h'mm", yields an empty string, which
    // DoLocale() replaces.
    for (const QChar lcChar : psFormato) {
        if (!lcChar.isLetter() && lcChar != u'\'' && !lcChar.isSpace())
            return QString(lcChar);
    }
    return {};
}

std::atomic<unsigned> GGeracao{1};

std::mutex &Trava()
{
    static std::mutex lTrava;
    return lTrava;
}

// Callers must hold Trava(): the reference leads to the shared value itself.
TkvConfiguracaoRegional &Corrente()
{
    static TkvConfiguracaoRegional lConfiguracao =
        TkvConfiguracaoRegional::DoLocale(QLocale::system());
    return lConfiguracao;
}

} // namespace

TkvConfiguracaoRegional TkvConfiguracaoRegional::Brasileira()
{
    return {QStringLiteral("/"), QStringLiteral(":"), QStringLiteral("."), QStringLiteral(",")};
}

TkvConfiguracaoRegional TkvConfiguracaoRegional::DoLocale(const QLocale &pLocale)
{
    const TkvConfiguracaoRegional lBrasileira = Brasileira();
    if (pLocale.language() == QLocale::C)
        return lBrasileira;

    TkvConfiguracaoRegional lResultado{
        SeparadorDoFormato(pLocale.dateFormat(QLocale::ShortFormat)),
        SeparadorDoFormato(pLocale.timeFormat(QLocale::ShortFormat)),
        pLocale.groupSeparator(),
        pLocale.decimalPoint(),
    };
    if (lResultado.FsSeparadorData.isEmpty())
        lResultado.FsSeparadorData = lBrasileira.FsSeparadorData;
    if (lResultado.FsSeparadorHora.isEmpty())
        lResultado.FsSeparadorHora = lBrasileira.FsSeparadorHora;
    if (lResultado.FsSeparadorMilhar.isEmpty())
        lResultado.FsSeparadorMilhar = lBrasileira.FsSeparadorMilhar;
    if (lResultado.FsSeparadorDecimal.isEmpty())
        lResultado.FsSeparadorDecimal = lBrasileira.FsSeparadorDecimal;
    return lResultado;
}

TkvConfiguracaoRegional TkvConfiguracaoRegional::Atual()
{
    // The copy for the caller is made before the guard is released, so it cannot mix old and new
    // separators.
    std::lock_guard lGuarda(Trava());
    return Corrente();
}

void TkvConfiguracaoRegional::DefineAtual(const TkvConfiguracaoRegional &pConfiguracao)
{
    std::lock_guard lGuarda(Trava());
    Corrente() = pConfiguracao;
    // Counted while the lock is still held: whoever sees the new number and then calls Atual()
    // gets this value or a later one.
    GGeracao.fetch_add(1, std::memory_order_release);
}

unsigned TkvConfiguracaoRegional::Geracao() { return GGeracao.load(std::memory_order_acquire); }
