#pragma once

#include <QString>

class QLocale;

// Separators of the user's regional settings, used when dates, times and numbers become text
// and back. One value is current for the whole process.
struct TkvConfiguracaoRegional {
    QString FsSeparadorData;
    QString FsSeparadorHora;
    QString FsSeparadorMilhar;
    QString FsSeparadorDecimal;

    bool operator==(const TkvConfiguracaoRegional &) const = default;

    // "/", ":", "." and ",".
    static TkvConfiguracaoRegional Brasileira();
    // Separators of pLocale; the C/POSIX locale, which stands for "not configured", gives the
    // Brazilian ones, as does any separator the locale leaves undefined.
    static TkvConfiguracaoRegional DoLocale(const QLocale &pLocale);

    // Taken from QLocale::system() on first use until DefineAtual() replaces it.
    static TkvConfiguracaoRegional Atual();
    static void DefineAtual(const TkvConfiguracaoRegional &pConfiguracao);
    // Changes with each DefineAtual: code that converts many values keeps its own copy of
    // Atual() and takes it again only when this number moved.
    static unsigned Geracao();
};
