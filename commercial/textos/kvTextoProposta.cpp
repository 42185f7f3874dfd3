/*
 * Holds the fixed list of complements and a one-pass scan for RTF control words that the text
 * editor cannot keep.
 */
#include "kvTextoProposta.h"

#include <cctype>

namespace kvTextoProposta {

const QStringList &Complementos()
{
    static const QStringList SComplementos = {QString(), QStringLiteral("QUADRO COM VALOR"), QStringLiteral("QUADRO SEM VALOR"),
                                              QStringLiteral("QUADRO EXTRAS"), QStringLiteral("VALORES")};
    return SComplementos;
}

bool TemConteudoNaoEditavel(const QByteArray &paRTF)
{
    static const char *const SPalavras[] = {"pict", "object", "shp", "shpgrp", "trowd"};
    for (qsizetype i = 0; i < paRTF.size(); ++i) {
        if (paRTF.at(i) != '\\')
            continue;
        qsizetype LiFim = i + 1;
        while (LiFim < paRTF.size() && std::isalpha(static_cast<unsigned char>(paRTF.at(LiFim))))
            ++LiFim;
        if (LiFim == i + 1) {
            ++i;  // an escaped character (\\, \{, \'hh): not a control word
            continue;
        }
        // The whole word is compared, so a longer word that merely starts with "pict" does not
        // match.
        const QByteArray LsPalavra = paRTF.mid(i + 1, LiFim - i - 1);
        for (const char *LsNaoEditavel : SPalavras)
            if (LsPalavra == LsNaoEditavel)
                return true;
        // Stops on the word's last letter, so the loop's own step lands on the byte after it: in
        // \pard\trowd that is the backslash of \trowd.
        i = LiFim - 1;
    }
    return false;
}

}  // namespace kvTextoProposta
