#pragma once
// Lines of return files written by position, as the tests need them.
#include <QString>

#include <initializer_list>
#include <utility>

// A line of piTamanho blanks with texts at 1-based positions.
inline QString LinhaRetorno(int piTamanho, std::initializer_list<std::pair<int, QString>> paCampos)
{
    QString LsLinha(piTamanho, QLatin1Char(' '));
    for (const auto &[LiPosicao, LsTexto] : paCampos)
        LsLinha.replace(LiPosicao - 1, LsTexto.size(), LsTexto);
    return LsLinha;
}
