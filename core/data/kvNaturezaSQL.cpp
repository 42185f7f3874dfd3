#include "kvNaturezaSQL.h"

#include "kvVariaveis.h"

#include <vector>

namespace {

struct TToken {
    QString sTexto;    // unquoted words in lower case; a quoted name as written
    bool bPalavra;     // a word or quoted name; otherwise one character of punctuation
    bool bAspas;
};

bool ParteNome(QChar pC) { return pC.isLetterOrNumber() || pC == QLatin1Char('_') || pC == QLatin1Char('$'); }

// The statements of a text, each a list of tokens outside literals and comments.
std::vector<std::vector<TToken>> Instrucoes(const QString &psSQL)
{
    std::vector<std::vector<TToken>> LaInstrucoes(1);
    const int LiTam = int(psSQL.size());
    int LiI = 0;
    while (LiI < LiTam) {
        const QChar LC = psSQL.at(LiI);
        const int LiDepois = kvSQL::FimDoTrecho(psSQL, LiI);
        if (LiDepois != LiI) {
            if (LC == QLatin1Char('"'))
                LaInstrucoes.back().push_back({psSQL.mid(LiI + 1, LiDepois - LiI - 2), true, true});
            LiI = LiDepois;
        } else if (ParteNome(LC)) {
            int LiFim = LiI + 1;
            while (LiFim < LiTam && ParteNome(psSQL.at(LiFim)))
                ++LiFim;
            LaInstrucoes.back().push_back({psSQL.mid(LiI, LiFim - LiI).toLower(), true, false});
            LiI = LiFim;
        } else {
            if (LC == QLatin1Char(';'))
                LaInstrucoes.emplace_back();
            else if (!LC.isSpace())
                LaInstrucoes.back().push_back({QString(LC), false, false});
            ++LiI;
        }
    }
    return LaInstrucoes;
}

bool Palavra(const std::vector<TToken> &paTokens, size_t piI, const char *psPalavra)
{
    return piI < paTokens.size() && paTokens[piI].bPalavra && !paTokens[piI].bAspas
           && paTokens[piI].sTexto == QLatin1String(psPalavra);
}

bool Sinal(const std::vector<TToken> &paTokens, size_t piI, char pcSinal)
{
    return piI < paTokens.size() && !paTokens[piI].bPalavra && paTokens[piI].sTexto.at(0) == QLatin1Char(pcSinal);
}

// A statement that only reads, apart from the routines it calls (added to paRotinas).
bool SoLe(const std::vector<TToken> &paTokens, QStringList &paRotinas)
{
    size_t LiInicio = 0;
    while (Sinal(paTokens, LiInicio, '('))
        ++LiInicio;
    if (LiInicio >= paTokens.size())
        return true;
    bool LbLeitura = false;
    for (const char *LsComando : {"select", "with", "values", "table", "show", "explain"})
        LbLeitura = LbLeitura || Palavra(paTokens, LiInicio, LsComando);
    if (!LbLeitura)
        return false;
    for (size_t LiI = LiInicio; LiI < paTokens.size(); ++LiI) {
        // a data-modifying WITH, SELECT ... INTO a new table, EXPLAIN ANALYZE of a write
        for (const char *LsEscrita : {"insert", "update", "delete", "merge", "into"})
            if (Palavra(paTokens, LiI, LsEscrita))
                return false;
        // FOR SHARE, FOR KEY SHARE, FOR NO KEY UPDATE
        if (Palavra(paTokens, LiI, "for")
            && (Palavra(paTokens, LiI + 1, "share") || Palavra(paTokens, LiI + 1, "key") || Palavra(paTokens, LiI + 1, "no")))
            return false;
        if (paTokens[LiI].bPalavra && Sinal(paTokens, LiI + 1, '.') && LiI + 2 < paTokens.size()
            && paTokens[LiI + 2].bPalavra && Sinal(paTokens, LiI + 3, '(')
            && !(Palavra(paTokens, LiI, "pg_catalog")))
            paRotinas.append(paTokens[LiI].sTexto + QLatin1Char('.') + paTokens[LiI + 2].sTexto);
    }
    return true;
}

}  // namespace

TkvNaturezaSQL TkvNaturezaSQL::DoTexto(const QString &psSQL)
{
    TkvNaturezaSQL LNatureza;
    LNatureza.bPodeEscrever = false;
    for (const auto &LaTokens : Instrucoes(psSQL))
        if (!SoLe(LaTokens, LNatureza.aRotinas))
            LNatureza.bPodeEscrever = true;
    LNatureza.aRotinas.removeDuplicates();
    return LNatureza;
}
