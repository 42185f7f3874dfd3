/*
 * Adds a caller's filter to the SQL of a stored report without a full parser. Tokens splits the
 * text into words, literals, comments, blanks and symbols, each with its parenthesis depth, so
 * that keywords inside strings, comments or subqueries are not mistaken for those of the main
 * statement. InsereFiltro first passes the filter through TrocaNulos, then finds the WHERE and the
 * end of the conditions in the outermost level's last branch and splices the filter in there.
 */
#include "kvRelatorioFiltro.h"

#include <QList>

namespace {

enum class TTipo { Palavra, Literal, Comentario, Espaco, Simbolo };

// Positions index the original text, and the tokens cover it without gaps.
struct TToken {
    int iInicio;
    int iFim;          // one past the last character
    TTipo eTipo;
    int iNivel;        // parentheses open before it
};

// The statement as tokens, enough to tell keywords of each nesting level from everything
// that only looks like one.
QList<TToken> Tokens(const QString &psSQL)
{
    QList<TToken> LTokens;
    const int LiTamanho = int(psSQL.size());
    int LiNivel = 0;
    int i = 0;
    while (i < LiTamanho) {
        const QChar c = psSQL[i];
        const QChar LProximo = i + 1 < LiTamanho ? psSQL[i + 1] : QChar();
        const int LiInicio = i;
        TTipo LeTipo;
        if (c.isSpace()) {
            while (i < LiTamanho && psSQL[i].isSpace())
                ++i;
            LeTipo = TTipo::Espaco;
        } else if (c == u'-' && LProximo == u'-') {
            while (i < LiTamanho && psSQL[i] != u'\n')
                ++i;
            LeTipo = TTipo::Comentario;
        } else if (c == u'/' && LProximo == u'*') {
            const int LiFim = int(psSQL.indexOf(QLatin1String("*/"), i + 2));
            // An unclosed comment runs to the end of the text.
            i = LiFim < 0 ? LiTamanho : LiFim + 2;
            LeTipo = TTipo::Comentario;
        } else if (c == u'\'' || c == u'"') {
            // '' (or "") inside stays inside
            ++i;
            while (i < LiTamanho) {
                if (psSQL[i] == c) {
                    // A doubled quote is skipped as a pair: 'a''b' is one literal, not two.
                    if (i + 1 < LiTamanho && psSQL[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            LeTipo = TTipo::Literal;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#') {
            // The dot belongs to the word, so "t.order" is a single word and does not match the
            // keyword ORDER.
            while (i < LiTamanho && (psSQL[i].isLetterOrNumber() || psSQL[i] == u'_' || psSQL[i] == u'$'
                                     || psSQL[i] == u'#' || psSQL[i] == u'.'))
                ++i;
            LeTipo = TTipo::Palavra;
        } else {
            ++i;
            LeTipo = TTipo::Simbolo;
            // Lowered before the token is stored, while "(" raises the level after: in "a(b)" both
            // parentheses have level 0 and b has level 1. qMax keeps an unmatched ")" from going
            // below 0.
            if (c == u')')
                LiNivel = qMax(0, LiNivel - 1);
        }
        LTokens.append({LiInicio, i, LeTipo, LiNivel});
        if (LeTipo == TTipo::Simbolo && c == u'(')
            ++LiNivel;
    }
    return LTokens;
}

// Compares the whole word without regard to case; a quoted "WHERE" is a Literal and does not
// match.
bool EPalavra(const QString &psSQL, const TToken &pToken, const char *psPalavra)
{
    return pToken.eTipo == TTipo::Palavra
           && QStringView(psSQL).mid(pToken.iInicio, pToken.iFim - pToken.iInicio)
                      .compare(QLatin1String(psPalavra), Qt::CaseInsensitive) == 0;
}

// Words that end the conditions of a WHERE at the same level.
bool EClausula(const QString &psSQL, const TToken &pToken)
{
    for (const char *LsPalavra : {"GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "FETCH", "FOR", "WINDOW",
                                  "CONNECT", "START"})
        if (EPalavra(psSQL, pToken, LsPalavra))
            return true;
    return false;
}

bool EOperacaoConjunto(const QString &psSQL, const TToken &pToken)
{
    return EPalavra(psSQL, pToken, "UNION") || EPalavra(psSQL, pToken, "INTERSECT")
           || EPalavra(psSQL, pToken, "EXCEPT") || EPalavra(psSQL, pToken, "MINUS");
}

// The next token that is neither blank nor comment, from piIndice on; -1 when none.
int ProximoSignificativo(const QList<TToken> &paTokens, int piIndice)
{
    for (int i = piIndice; i < paTokens.size(); ++i)
        if (paTokens[i].eTipo != TTipo::Espaco && paTokens[i].eTipo != TTipo::Comentario)
            return i;
    return -1;
}

}  // namespace

namespace kvRelatorioFiltro {

// Rewrites comparisons with NULL, which SQL never evaluates as true, into IS and IS NOT. Text
// between replacements is copied unchanged; LiCopiado marks how far the copy has got. For example,
// "a<>NULL" becomes "a IS NOT NULL".
QString TrocaNulos(const QString &psFiltro)
{
    const QList<TToken> LTokens = Tokens(psFiltro);
    QString LsResultado;
    int LiCopiado = 0;
    for (int i = 0; i < LTokens.size(); ++i) {
        const TToken &LToken = LTokens[i];
        if (LToken.eTipo != TTipo::Simbolo)
            continue;
        const QChar c = psFiltro[LToken.iInicio];
        // "=" alone, or the pair "<>" / "!=", written as one or two symbol tokens
        int LiUltimo = i;
        bool LbNegado = false;
        if (c == u'=') {
            // This "=" is the tail of a longer operator such as "<=", ">=", "!=" or ":=", so it is
            // not an equality by itself.
            const QChar LAntes = i > 0 && LTokens[i - 1].eTipo == TTipo::Simbolo ? psFiltro[LTokens[i - 1].iInicio] : QChar();
            if (LAntes == u'<' || LAntes == u'>' || LAntes == u'!' || LAntes == u':' || LAntes == u'=')
                continue;
        } else if ((c == u'<' || c == u'!') && i + 1 < LTokens.size() && LTokens[i + 1].eTipo == TTipo::Simbolo
                   && psFiltro[LTokens[i + 1].iInicio] == (c == u'<' ? u'>' : u'=')) {
            // Only touching symbols form the pair, as a blank between them would be a token of its
            // own.
            LiUltimo = i + 1;
            LbNegado = true;
        } else {
            continue;
        }
        if (LiUltimo + 1 < LTokens.size() && LTokens[LiUltimo + 1].eTipo == TTipo::Simbolo) {
            const QChar LDepois = psFiltro[LTokens[LiUltimo + 1].iInicio];
            if (LDepois == u'>' || LDepois == u'=')
                continue;    // "=>", "==": not a comparison with NULL
        }
        // Blanks and comments may stand between the operator and NULL.
        const int LiNulo = ProximoSignificativo(LTokens, LiUltimo + 1);
        if (LiNulo < 0 || !EPalavra(psFiltro, LTokens[LiNulo], "NULL"))
            continue;
        LsResultado += psFiltro.mid(LiCopiado, LToken.iInicio - LiCopiado);
        // "a=NULL" needs the blanks that "a = NULL" already has
        if (LToken.iInicio > 0 && !psFiltro[LToken.iInicio - 1].isSpace())
            LsResultado += QLatin1Char(' ');
        LsResultado += LbNegado ? QStringLiteral("IS NOT") : QStringLiteral("IS");
        // Copying resumes after the operator, so NULL and whatever precedes it are kept as
        // written.
        LiCopiado = LTokens[LiUltimo].iFim;
        if (LiCopiado < psFiltro.size() && !psFiltro[LiCopiado].isSpace())
            LsResultado += QLatin1Char(' ');
        i = LiUltimo;
    }
    LsResultado += psFiltro.mid(LiCopiado);
    return LsResultado;
}

QString InsereFiltro(const QString &psSQL, const QString &psFiltro)
{
    const QString LsFiltro = TrocaNulos(psFiltro).trimmed();
    // Without a filter the statement is returned untouched, rather than with an empty condition.
    if (LsFiltro.isEmpty())
        return psSQL;
    const QList<TToken> LTokens = Tokens(psSQL);

    // The outermost level's last branch: after its last UNION / INTERSECT / EXCEPT.
    int LiInicioRamo = 0;
    int LiWhere = -1;
    for (int i = 0; i < LTokens.size(); ++i) {
        // Skips subqueries, whose WHERE and UNION lie at level 1 or deeper.
        if (LTokens[i].iNivel != 0)
            continue;
        if (EOperacaoConjunto(psSQL, LTokens[i]))
            LiInicioRamo = i + 1;
        else if (EPalavra(psSQL, LTokens[i], "WHERE"))
            LiWhere = i;
    }
    // The WHERE found belongs to an earlier branch. In "SELECT a FROM t WHERE b=1 UNION SELECT a
    // FROM u" the second SELECT has none, so it gets its own.
    if (LiWhere < LiInicioRamo)
        LiWhere = -1;

    // Where the conditions of that level end: its next clause, a final ";" or the end.
    int LiFim = int(psSQL.size());
    // Starts after the WHERE, or at the branch when there is none, so that clauses of earlier
    // branches are not taken as the end.
    for (int i = LiWhere >= 0 ? LiWhere + 1 : LiInicioRamo; i < LTokens.size(); ++i) {
        const TToken &LToken = LTokens[i];
        if (LToken.iNivel != 0)
            continue;
        if (EClausula(psSQL, LToken) || (LToken.eTipo == TTipo::Simbolo && psSQL[LToken.iInicio] == u';')) {
            LiFim = LToken.iInicio;
            break;
        }
    }
    // Blanks before that point stay after what is inserted.
    int LiFimTexto = LiFim;
    while (LiFimTexto > 0 && psSQL[LiFimTexto - 1].isSpace())
        --LiFimTexto;
    const QString LsDepois = psSQL.mid(LiFimTexto);
    // A line comment at the end of the conditions would swallow what follows on its line.
    const QString LsUltimaLinha = psSQL.left(LiFimTexto).section(QLatin1Char('\n'), -1);
    // A "--" inside a string counts as well, which costs no more than an extra line break.
    const bool LbComentarioNoFim = LsUltimaLinha.contains(QLatin1String("--"));

    // The new line also ends a line comment that may close the text before it. Filter "x = NULL"
    // on "SELECT a FROM t ORDER BY a" gives WHERE x IS NULL on a line of its own, followed by
    // ORDER BY a.
    if (LiWhere < 0) {
        return psSQL.left(LiFimTexto) + QStringLiteral("\nWHERE ") + LsFiltro + LsDepois;
    }
    int LiCondicoes = LTokens[LiWhere].iFim;
    while (LiCondicoes < LiFimTexto && psSQL[LiCondicoes].isSpace())
        ++LiCondicoes;
    if (LiCondicoes >= LiFimTexto)    // "WHERE" with nothing after it
        return psSQL.left(LTokens[LiWhere].iFim) + QLatin1Char(' ') + LsFiltro + LsDepois;
    // Both sides need parentheses because AND binds tighter than OR: "WHERE b=1 OR c=2" with the
    // filter "d=3" becomes "WHERE (d=3) AND (b=1 OR c=2)".
    return psSQL.left(LiCondicoes) + QLatin1Char('(') + LsFiltro + QStringLiteral(") AND (")
           + psSQL.mid(LiCondicoes, LiFimTexto - LiCondicoes) + (LbComentarioNoFim ? QStringLiteral("\n)") : QStringLiteral(")"))
           + LsDepois;
}

}  // namespace kvRelatorioFiltro
