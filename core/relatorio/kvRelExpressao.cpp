/*
 * Turns the text of a report expression into a tree once and evaluates that tree as often as
 * needed against a context. TkvRelExpressao hands its text to TAnalisador, a recursive-descent
 * parser, and keeps the root node; evaluation then walks the nodes, asking the IkvRelContexto for
 * named values and for aggregates over rows. kvRelAgrega folds the values of such rows, using the
 * same conversions and comparisons as the operators. TkvRelTexto builds on this for texts that mix
 * literal pieces with expressions in square brackets. Problems in syntax or values are reported by
 * throwing EkvRelExpressao.
 */
#include "kvRelExpressao.h"

#include "kvRelFormato.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

// One node of the tree, owning its children. A literal or a name has none, a unary node one, a
// binary node two, an aggregate at most one, and a function as many as were written; evaluation
// indexes the children relying on this.
struct TkvRelNo {
    enum TTipo { Literal, Nome, Unario, Binario, Funcao, Agregado } eTipo = Literal;
    QVariant vValor;
    // A value's name keeps the case it was written in and reaches the context that way. Functions,
    // MOD and DIV are raised to upper case while parsing, because evaluation compares them
    // exactly.
    QString sNome;    // name, operator or function (upper case)
    TkvRelAgregado eAgregado = TkvRelAgregado::Soma;
    std::vector<std::unique_ptr<TkvRelNo>> aFilhos;
    int iAltura = 1;    // levels of the tree from this node down
};

namespace {

using TNo = std::unique_ptr<TkvRelNo>;

// Deeper expressions are refused: parsing, evaluating and freeing them recurse.
constexpr int CiAlturaMaxima = 200;

[[noreturn]] void Erro(const QString &psTexto) { throw EkvRelExpressao(psTexto.toStdString()); }

// The node's height from its children; too deep a tree is refused.
TNo Confere(TNo pNo)
{
    // A leaf has height 1, so 1+2+3, parsed as (1+2)+3, has height 3. Children were already
    // checked when they were built, so looking one level down is enough.
    for (const TNo &LFilho : pNo->aFilhos)
        pNo->iAltura = std::max(pNo->iAltura, LFilho->iAltura + 1);
    // Long chains such as 1+1+1... are built by a loop and never raise the parser's nesting count,
    // so this is where they are stopped: 200 terms pass, 201 are refused.
    if (pNo->iAltura > CiAlturaMaxima)
        Erro(QStringLiteral("a expressão passa de %1 níveis").arg(CiAlturaMaxima));
    return pNo;
}

// The parser's single token of lookahead. vValor is filled only for numbers and texts; sTexto
// holds a text without its quotes.
struct TToken {
    enum TTipo { Fim, Numero, Texto, Nome, Operador } eTipo = Fim;
    QString sTexto;
    QVariant vValor;
};

// Every grammar method starts with FToken on the first token of its piece and leaves it on the
// first token after it. From loosest to tightest the binding is OR, AND, NOT, comparisons, + and
// -, then * / MOD DIV, then signs; each method calls the next tighter one for its operands.
class TAnalisador {
public:
    // Reads the first token at once, so a bad first character already throws here.
    explicit TAnalisador(const QString &psTexto) : FsTexto(psTexto) { Avanca(); }

    TNo Expressao()
    {
        TNo LRaiz = Ou();
        // Anything left over means the text was not one whole expression: in "1 2" the second
        // number is reported.
        if (FToken.eTipo != TToken::Fim)
            Erro(QStringLiteral("\"%1\" inesperado").arg(FToken.sTexto));
        return LRaiz;
    }

private:
    void Avanca()
    {
        while (FiPos < FsTexto.size() && FsTexto[FiPos].isSpace())
            ++FiPos;
        // Starting from a blank token makes the end of the text come out as Fim.
        FToken = TToken();
        if (FiPos >= FsTexto.size())
            return;
        const QChar c = FsTexto[FiPos];
        if (c.isDigit()) {
            const int LiInicio = FiPos;
            // Takes digits and points together, so 1.2.3 is read whole and refused as one invalid
            // number rather than split. A sign is not part of the number; Unario handles it.
            while (FiPos < FsTexto.size() && (FsTexto[FiPos].isDigit() || FsTexto[FiPos] == u'.'))
                ++FiPos;
            FToken.eTipo = TToken::Numero;
            FToken.sTexto = FsTexto.mid(LiInicio, FiPos - LiInicio);
            bool LbOk = false;
            // The point alone decides the type: 10 becomes a 64-bit integer and 10.0 a real, which
            // later selects exact or floating arithmetic. An integer above 9223372036854775807
            // fails the conversion and is refused.
            if (FToken.sTexto.contains(u'.'))
                FToken.vValor = FToken.sTexto.toDouble(&LbOk);
            else
                FToken.vValor = FToken.sTexto.toLongLong(&LbOk);
            if (!LbOk)
                Erro(QStringLiteral("número inválido %1").arg(FToken.sTexto));
        } else if (c == u'\'' || c == u'"') {
            QString LsValor;
            ++FiPos;
            for (;;) {
                if (FiPos >= FsTexto.size())
                    Erro(QStringLiteral("texto sem fim"));
                // A doubled quote stands for one quote character, so 'a''b' gives a'b. The other
                // kind of quote is ordinary text inside.
                if (FsTexto[FiPos] == c) {
                    if (FiPos + 1 < FsTexto.size() && FsTexto[FiPos + 1] == c) {
                        LsValor += c;
                        FiPos += 2;
                        continue;
                    }
                    ++FiPos;
                    break;
                }
                LsValor += FsTexto[FiPos++];
            }
            FToken.eTipo = TToken::Texto;
            FToken.sTexto = LsValor;
            FToken.vValor = LsValor;
        } else if (c.isLetter() || c == u'_') {
            const int LiInicio = FiPos;
            // Points and # belong to the name, so edData.KOVADate is a single token and not a
            // member access.
            while (FiPos < FsTexto.size()
                   && (FsTexto[FiPos].isLetterOrNumber() || FsTexto[FiPos] == u'_' || FsTexto[FiPos] == u'.'
                       || FsTexto[FiPos] == u'#'))
                ++FiPos;
            FToken.eTipo = TToken::Nome;
            FToken.sTexto = FsTexto.mid(LiInicio, FiPos - LiInicio);
        } else {
            static const QString CaDuplos[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                               QStringLiteral("!=")};
            FToken.eTipo = TToken::Operador;
            // Two-character operators must be tried first, or <= would be read as < followed by =.
            // The spelling != is stored as <>, leaving one form for the parser and the evaluation.
            for (const QString &LsOp : CaDuplos)
                if (QStringView(FsTexto).mid(FiPos, 2) == LsOp) {
                    FToken.sTexto = LsOp == QLatin1String("!=") ? QStringLiteral("<>") : LsOp;
                    FiPos += 2;
                    return;
                }
            if (!QStringLiteral("+-*/=<>(),").contains(c))
                Erro(QStringLiteral("caractere inesperado '%1'").arg(c));
            FToken.sTexto = c;
            ++FiPos;
        }
    }

    bool EhOperador(const char *psOp) const
    {
        return FToken.eTipo == TToken::Operador && FToken.sTexto == QLatin1String(psOp);
    }
    // Word operators arrive as name tokens and are matched in any case; a quoted 'and' has another
    // token type and never matches.
    bool EhPalavra(const char *psPalavra) const
    {
        return FToken.eTipo == TToken::Nome && FToken.sTexto.compare(QLatin1String(psPalavra), Qt::CaseInsensitive) == 0;
    }

    static TNo Binario(const QString &psOp, TNo pEsq, TNo pDir)
    {
        auto LNo = std::make_unique<TkvRelNo>();
        LNo->eTipo = TkvRelNo::Binario;
        LNo->sNome = psOp;
        LNo->aFilhos.push_back(std::move(pEsq));
        LNo->aFilhos.push_back(std::move(pDir));
        return Confere(std::move(LNo));
    }

    // Counts the parser's nesting (parentheses, NOT and signs), refused past the limit.
    struct TNivel {
        explicit TNivel(int &piNivel) : FiNivel(piNivel)
        {
            // If this throws, the destructor does not run and the count stays raised; that does no
            // harm because the exception also ends the parse.
            if (++FiNivel > CiAlturaMaxima)
                Erro(QStringLiteral("a expressão passa de %1 níveis").arg(CiAlturaMaxima));
        }
        ~TNivel() { --FiNivel; }
        int &FiNivel;
    };

    TNo Ou()
    {
        // Entered once for the whole expression and once more for each open parenthesis or
        // function argument, so 199 nested parentheses are accepted and 200 are not. Parentheses
        // create no node, which is why the tree's height cannot stand in for this count.
        TNivel LNivel(FiNivel);
        TNo LNo = E();
        while (EhPalavra("OR")) {
            Avanca();
            LNo = Binario(QStringLiteral("OR"), std::move(LNo), E());
        }
        return LNo;
    }
    TNo E()
    {
        TNo LNo = Nao();
        while (EhPalavra("AND")) {
            Avanca();
            LNo = Binario(QStringLiteral("AND"), std::move(LNo), Nao());
        }
        return LNo;
    }
    TNo Nao()
    {
        // NOT binds looser than comparisons: NOT a = b means NOT (a = b). The operand is read by
        // Nao itself, so NOT NOT a works, and the level guard bounds that recursion.
        if (EhPalavra("NOT")) {
            TNivel LNivel(FiNivel);
            Avanca();
            auto LNo = std::make_unique<TkvRelNo>();
            LNo->eTipo = TkvRelNo::Unario;
            LNo->sNome = QStringLiteral("NOT");
            LNo->aFilhos.push_back(Nao());
            return Confere(std::move(LNo));
        }
        return Comparacao();
    }
    TNo Comparacao()
    {
        TNo LNo = Soma();
        // Comparisons chain to the left: 3 > 2 > 1 compares the boolean of 3 > 2, counted as 1,
        // with 1 and gives false.
        while (FToken.eTipo == TToken::Operador
               && (EhOperador("=") || EhOperador("<>") || EhOperador("<") || EhOperador(">") || EhOperador("<=")
                   || EhOperador(">="))) {
            const QString LsOp = FToken.sTexto;
            Avanca();
            LNo = Binario(LsOp, std::move(LNo), Soma());
        }
        return LNo;
    }
    TNo Soma()
    {
        TNo LNo = Produto();
        // Looping rather than recursing makes the operators group to the left: 10 - 3 - 2 is (10 -
        // 3) - 2 = 5.
        while (EhOperador("+") || EhOperador("-")) {
            const QString LsOp = FToken.sTexto;
            Avanca();
            LNo = Binario(LsOp, std::move(LNo), Produto());
        }
        return LNo;
    }
    TNo Produto()
    {
        TNo LNo = Unario();
        while (EhOperador("*") || EhOperador("/") || EhPalavra("MOD") || EhPalavra("DIV")) {
            // Raised to upper case because mod and div may be written in any case while Aritmetica
            // looks for the exact names.
            const QString LsOp = FToken.sTexto.toUpper();
            Avanca();
            LNo = Binario(LsOp, std::move(LNo), Unario());
        }
        return LNo;
    }
    TNo Unario()
    {
        // Signs bind tighter than products, and since Produto reads its right side through here, 2
        // * -3 needs no parentheses.
        if (EhOperador("-") || EhOperador("+")) {
            TNivel LNivel(FiNivel);
            const QString LsOp = FToken.sTexto;
            Avanca();
            auto LNo = std::make_unique<TkvRelNo>();
            LNo->eTipo = TkvRelNo::Unario;
            LNo->sNome = LsOp;
            LNo->aFilhos.push_back(Unario());
            return Confere(std::move(LNo));
        }
        return Primario();
    }
    TNo Primario()
    {
        // A new node is a Literal by default, so numbers and texts only need their value set.
        auto LNo = std::make_unique<TkvRelNo>();
        switch (FToken.eTipo) {
        case TToken::Numero:
        case TToken::Texto:
            LNo->vValor = FToken.vValor;
            Avanca();
            return LNo;
        case TToken::Nome: {
            const QString LsNome = FToken.sTexto;
            Avanca();
            // Only a following parenthesis tells a function from a value's name.
            if (!EhOperador("(")) {
                LNo->eTipo = TkvRelNo::Nome;
                LNo->sNome = LsNome;
                return LNo;
            }
            Avanca();
            LNo->sNome = LsNome.toUpper();
            static const std::pair<const char *, TkvRelAgregado> CaAgregados[] = {
                {"SUM", TkvRelAgregado::Soma},   {"COUNT", TkvRelAgregado::Conta}, {"AVG", TkvRelAgregado::Media},
                {"MIN", TkvRelAgregado::Minimo}, {"MAX", TkvRelAgregado::Maximo}};
            // The function's name is not checked here. An unknown one fails when Funcao evaluates
            // it, so it goes unreported in an IIF branch that is not taken.
            LNo->eTipo = TkvRelNo::Funcao;
            for (const auto &[LsAgregado, LeAgregado] : CaAgregados)
                if (LNo->sNome == QLatin1String(LsAgregado)) {
                    LNo->eTipo = TkvRelNo::Agregado;
                    LNo->eAgregado = LeAgregado;
                }
            // An aggregate inside another would run over the rows once per row, and again
            // for each level: refused.
            const bool LbAgregado = LNo->eTipo == TkvRelNo::Agregado;
            // The count covers any depth inside the argument, so SUM(IIF(x, MAX(y), 0)) is refused
            // too, while SUM(a) + SUM(b) passes because the count drops again after each one.
            if (LbAgregado && FiAgregados > 0)
                Erro(QStringLiteral("%1 dentro de outro agregado").arg(LsNome));
            FiAgregados += LbAgregado;
            if (!EhOperador(")")) {
                for (;;) {
                    // Each argument is a full expression starting again at the loosest operator.
                    // After a comma another one must follow, so F(1,) is refused.
                    LNo->aFilhos.push_back(Ou());
                    if (!EhOperador(","))
                        break;
                    Avanca();
                }
            }
            if (!EhOperador(")"))
                Erro(QStringLiteral("falta \")\" em %1").arg(LsNome));
            FiAgregados -= LbAgregado;
            Avanca();
            if (LNo->eTipo == TkvRelNo::Agregado && LNo->aFilhos.size() > 1)
                Erro(QStringLiteral("%1 recebe um argumento").arg(LsNome));
            // COUNT() with no argument is allowed and becomes an aggregate node without children.
            if (LNo->eTipo == TkvRelNo::Agregado && LNo->aFilhos.empty() && LNo->eAgregado != TkvRelAgregado::Conta)
                Erro(QStringLiteral("%1 precisa de um argumento").arg(LsNome));
            return Confere(std::move(LNo));
        }
        case TToken::Operador:
            if (EhOperador("(")) {
                Avanca();
                // The inner tree is returned as it is; the grouping survives only in the tree's
                // shape.
                TNo LInterno = Ou();
                if (!EhOperador(")"))
                    Erro(QStringLiteral("falta \")\""));
                Avanca();
                return LInterno;
            }
            Erro(QStringLiteral("\"%1\" inesperado").arg(FToken.sTexto));
        case TToken::Fim:
            break;
        }
        // Reached when an operand is still expected at the end, as in "1 +".
        Erro(QStringLiteral("a expressão termina antes do fim"));
    }

    QString FsTexto;
    int FiPos = 0;
    int FiNivel = 0;
    int FiAgregados = 0;    // aggregates whose argument is being read
    TToken FToken;
};

bool Verdadeiro(const QVariant &pv)
{
    if (pv.isNull() || !pv.isValid())
        return false;
    // Any text that is not empty counts as true, including '0' and 'False'.
    if (pv.typeId() == QMetaType::QString)
        return !pv.toString().isEmpty();
    return pv.toBool();
}

bool EhTexto(const QVariant &pv) { return pv.typeId() == QMetaType::QString; }

double Numero(const QVariant &pv)
{
    // A null takes part in arithmetic as 0.
    if (pv.isNull() || !pv.isValid())
        return 0;
    if (EhTexto(pv)) {
        bool LbOk = false;
        const QString LsTexto = pv.toString().trimmed();
        // The Brazilian form is tried first, so "1.234,56" is 1234.56 and "1.234" is 1234. A text
        // it rejects, such as "12.5", is then read with the point as decimal separator.
        double LnValor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(LsTexto, &LbOk);
        if (!LbOk)
            LnValor = LsTexto.toDouble(&LbOk);
        // The finite check refuses texts such as "inf" or "nan", which would otherwise spread
        // through later sums.
        if (!LbOk || !std::isfinite(LnValor))
            Erro(QStringLiteral("\"%1\" não é um número").arg(LsTexto));
        return LnValor;
    }
    if (kvRelFormato::EhData(pv))
        Erro(QStringLiteral("uma data não é um número"));
    return pv.toDouble();
}

bool Inteiro(const QVariant &pv)
{
    // Booleans and nulls count as integers, so null + 2 stays in exact integer arithmetic; other
    // numeric types go through doubles.
    return pv.typeId() == QMetaType::LongLong || pv.typeId() == QMetaType::Int || pv.typeId() == QMetaType::Bool
           || pv.isNull();
}

// The exact value of an integer (Inteiro true), never through a double.
qlonglong ValorInteiro(const QVariant &pv)
{
    return pv.isNull() || !pv.isValid() ? 0 : pv.toLongLong();
}

[[noreturn]] void ForaDaFaixa() { Erro(QStringLiteral("resultado fora da faixa dos inteiros")); }

// A real truncated to an integer; one that does not fit is refused.
qlonglong Trunca(double pnValor)
{
    // 2^63 is exact as a double; every finite double below it in magnitude fits.
    constexpr double CnLimite = 9223372036854775808.0;
    // The bounds are uneven because -2^63 itself fits and 2^63 does not. NaN needs the separate
    // finite test, as it would pass both comparisons.
    if (!std::isfinite(pnValor) || pnValor >= CnLimite || pnValor < -CnLimite)
        ForaDaFaixa();
    return qlonglong(pnValor);
}

// The integer part of any number: exact for integers.
qlonglong ParteInteira(const QVariant &pv)
{
    // Cuts toward zero: 7.9 gives 7 and -7.9 gives -7. Texts are accepted through Numero.
    return Inteiro(pv) ? ValorInteiro(pv) : Trunca(std::trunc(Numero(pv)));
}

qlonglong SomaInteira(qlonglong a, qlonglong b)
{
    qlonglong r;
    if (__builtin_add_overflow(a, b, &r))
        ForaDaFaixa();
    return r;
}

qlonglong Nega(qlonglong a)
{
    // The smallest 64-bit integer has no positive counterpart, so negating it would overflow.
    if (a == std::numeric_limits<qlonglong>::min())
        ForaDaFaixa();
    return -a;
}

// Days added to a date, as seconds; far beyond any calendar is refused.
qint64 SegundosDosDias(double pnDias)
{
    if (!std::isfinite(pnDias) || std::fabs(pnDias) > 3650000)
        Erro(QStringLiteral("data fora da faixa"));
    // Fractions of a day are kept to the second: 0.5 becomes 43200.
    return qint64(std::llround(pnDias * 86400));
}

QDateTime ComoDataHora(const QVariant &pv)
{
    return pv.typeId() == QMetaType::QDate ? pv.toDate().startOfDay() : pv.toDateTime();
}

QVariant MesmoTipoData(const QVariant &pOriginal, const QDateTime &pdValor)
{
    // A plain date stays a plain date after arithmetic, so a fraction of a day added to it does
    // not show in the result.
    return pOriginal.typeId() == QMetaType::QDate ? QVariant(pdValor.date()) : QVariant(pdValor);
}

int Compara(const QVariant &a, const QVariant &b)
{
    // Returns negative, zero or positive. The order of the tests matters: dates first, then exact
    // integers, then reals, and finally the text forms for whatever is left, case sensitive.
    if (kvRelFormato::EhData(a) && kvRelFormato::EhData(b)) {
        const QDateTime x = ComoDataHora(a), y = ComoDataHora(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Kept apart from the reals because doubles cannot tell 9007199254740993 from
    // 9007199254740992. A null compares here as 0.
    if (Inteiro(a) && Inteiro(b)) {
        const qlonglong x = ValorInteiro(a), y = ValorInteiro(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((kvRelFormato::EhNumero(a) || a.isNull()) && (kvRelFormato::EhNumero(b) || b.isNull())) {
        const double x = Numero(a), y = Numero(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return kvRelFormato::Texto(a).compare(kvRelFormato::Texto(b));
}

QVariant Aritmetica(const QString &psOp, const QVariant &a, const QVariant &b)
{
    if (psOp == QLatin1String("+")) {
        // One text operand is enough to make + join, even when both look like numbers. The other
        // operators convert texts instead: '10' - '3' gives 7.
        if (EhTexto(a) || EhTexto(b))
            return kvRelFormato::Texto(a) + kvRelFormato::Texto(b);
        // The date must be on the left. A number plus a date, or two dates added, falls through to
        // Numero, which refuses dates.
        if (kvRelFormato::EhData(a) && !kvRelFormato::EhData(b))
            return MesmoTipoData(a, ComoDataHora(a).addSecs(SegundosDosDias(Numero(b))));
    }
    if (psOp == QLatin1String("-") && kvRelFormato::EhData(a)) {
        // The difference is in days as a real: from midnight on one day to noon on the next is
        // 1.5.
        if (kvRelFormato::EhData(b))
            return double(ComoDataHora(b).secsTo(ComoDataHora(a))) / 86400;
        return MesmoTipoData(a, ComoDataHora(a).addSecs(-SegundosDosDias(Numero(b))));
    }
    if (psOp == QLatin1String("DIV") || psOp == QLatin1String("MOD")) {
        // Both sides as integers first: 5 MOD 0.5 divides by 0.
        const qlonglong x = ParteInteira(a), y = ParteInteira(b);
        if (y == 0)
            Erro(QStringLiteral("divisão por zero"));
        // Dividing the smallest integer by -1 overflows in C++, for the remainder as well, so this
        // divisor never reaches the operators below: Nega refuses that one value, and the
        // remainder is 0 for every x.
        if (y == -1)
            return psOp == QLatin1String("DIV") ? Nega(x) : 0;
        // The quotient cuts toward zero and the remainder takes the sign of the left side: -7 DIV
        // 2 is -3 and -7 MOD 2 is -1.
        return psOp == QLatin1String("DIV") ? x / y : x % y;
    }
    if (Inteiro(a) && Inteiro(b)) {
        const qlonglong x = ValorInteiro(a), y = ValorInteiro(b);
        qlonglong r = 0;
        bool LbEstouro = false;
        if (psOp == QLatin1String("+"))
            LbEstouro = __builtin_add_overflow(x, y, &r);
        else if (psOp == QLatin1String("-"))
            LbEstouro = __builtin_sub_overflow(x, y, &r);
        else if (psOp == QLatin1String("*"))
            LbEstouro = __builtin_mul_overflow(x, y, &r);
        else {
            if (y == 0)
                Erro(QStringLiteral("divisão por zero"));
            // The slash gives a real even between integers: 7 / 2 is 3.5.
            return double(x) / double(y);
        }
        // An overflow is refused rather than continued as a double, which would silently lose
        // digits.
        if (LbEstouro)
            ForaDaFaixa();
        return r;
    }
    const double x = Numero(a), y = Numero(b);
    if (psOp == QLatin1String("+"))
        return x + y;
    if (psOp == QLatin1String("-"))
        return x - y;
    if (psOp == QLatin1String("*"))
        return x * y;
    // Without this test a floating division by zero would yield infinity or NaN instead of an
    // error.
    if (y == 0)
        Erro(QStringLiteral("divisão por zero"));
    return x / y;
}

void ConfereArgumentos(const TkvRelNo &pNo, std::size_t piMin, std::size_t piMax)
{
    if (pNo.aFilhos.size() < piMin || pNo.aFilhos.size() > piMax)
        Erro(QStringLiteral("número de argumentos errado em %1").arg(pNo.sNome));
}

QVariant Funcao(const TkvRelNo &pNo, IkvRelContexto &pContexto)
{
    const QString &f = pNo.sNome;
    if (f == QLatin1String("IIF")) {
        ConfereArgumentos(pNo, 3, 3);
        // Must come before the loop that evaluates all arguments: only the chosen branch is
        // evaluated, so IIF(q = 0, 0, v / q) never divides by zero.
        return TkvRelExpressao::Avalia(*pNo.aFilhos[Verdadeiro(TkvRelExpressao::Avalia(*pNo.aFilhos[0], pContexto)) ? 1 : 2],
                                       pContexto);
    }
    std::vector<QVariant> a;
    for (const auto &LFilho : pNo.aFilhos)
        a.push_back(TkvRelExpressao::Avalia(*LFilho, pContexto));
    auto Txt = [&](std::size_t i) { return kvRelFormato::Texto(a[i]); };
    // The clock is read at each evaluation. DATE or NOW written with arguments matches neither
    // test and ends as an unknown function.
    if (f == QLatin1String("DATE") && a.empty())
        return QDate::currentDate();
    if (f == QLatin1String("NOW") && a.empty())
        return QDateTime::currentDateTime();
    if (f == QLatin1String("UPPER") || f == QLatin1String("UPPERCASE")) {
        ConfereArgumentos(pNo, 1, 1);
        return Txt(0).toUpper();
    }
    if (f == QLatin1String("LOWER") || f == QLatin1String("LOWERCASE")) {
        ConfereArgumentos(pNo, 1, 1);
        return Txt(0).toLower();
    }
    if (f == QLatin1String("TRIM")) {
        ConfereArgumentos(pNo, 1, 1);
        return Txt(0).trimmed();
    }
    if (f == QLatin1String("LENGTH")) {
        ConfereArgumentos(pNo, 1, 1);
        return qlonglong(Txt(0).size());
    }
    if (f == QLatin1String("COPY") || f == QLatin1String("SUBSTR")) {
        ConfereArgumentos(pNo, 2, 3);
        const QString LsTexto = Txt(0);
        // Positions count from 1. A start below 1 becomes 1, and one past the end becomes size +
        // 1, which yields an empty text. COPY('relatorio', 3, 4) takes 4 characters from index 2:
        // "lato".
        const qlonglong LiInicio = std::clamp<qlonglong>(ParteInteira(a[1]), 1, LsTexto.size() + 1);
        if (a.size() == 2)
            return LsTexto.mid(LiInicio - 1);
        // The length is limited to the text's size, and a negative one becomes 0, because a
        // negative length in mid would mean everything to the end.
        return LsTexto.mid(LiInicio - 1, std::clamp<qlonglong>(ParteInteira(a[2]), 0, LsTexto.size()));
    }
    if (f == QLatin1String("POS")) {
        ConfereArgumentos(pNo, 2, 2);
        // The text sought comes first. The result counts from 1, and the -1 of a failed search
        // becomes 0.
        return qlonglong(Txt(1).indexOf(Txt(0)) + 1);
    }
    if (f == QLatin1String("FORMATFLOAT")) {
        ConfereArgumentos(pNo, 2, 2);
        return kvRelFormato::Numero(Numero(a[1]), Txt(0));
    }
    if (f == QLatin1String("FORMATDATETIME")) {
        ConfereArgumentos(pNo, 2, 2);
        // A value that is not a date, a null included, gives an empty text instead of an error.
        if (!kvRelFormato::EhData(a[1]))
            return QString();
        return kvRelFormato::DataHora(ComoDataHora(a[1]), Txt(0));
    }
    if (f == QLatin1String("STR") || f == QLatin1String("INTTOSTR") || f == QLatin1String("DATETOSTR")) {
        ConfereArgumentos(pNo, 1, 1);
        return Txt(0);
    }
    if (f == QLatin1String("INT") || f == QLatin1String("TRUNC")) {
        ConfereArgumentos(pNo, 1, 1);
        return ParteInteira(a[0]);
    }
    if (f == QLatin1String("ROUND")) {
        ConfereArgumentos(pNo, 1, 2);
        // The second argument is the number of decimals and may be negative: ROUND(1234.56, -2)
        // scales by 0.01, rounds 12.3456 to 12 and returns 1200. Halves go away from zero, and the
        // result is a real even for an integer.
        const double LnEscala = std::pow(10.0, a.size() == 2 ? Numero(a[1]) : 0.0);
        return std::round(Numero(a[0]) * LnEscala) / LnEscala;
    }
    if (f == QLatin1String("ABS")) {
        ConfereArgumentos(pNo, 1, 1);
        // Integers keep their type and exact value; a null gives 0.
        if (!Inteiro(a[0]))
            return std::fabs(Numero(a[0]));
        const qlonglong LiValor = ValorInteiro(a[0]);
        return LiValor < 0 ? Nega(LiValor) : LiValor;
    }
    if (f == QLatin1String("DAY") || f == QLatin1String("MONTH") || f == QLatin1String("YEAR")) {
        ConfereArgumentos(pNo, 1, 1);
        // Gives a null rather than an error, so later arithmetic on it counts as 0.
        if (!kvRelFormato::EhData(a[0]))
            return QVariant();
        const QDate d = ComoDataHora(a[0]).date();
        return qlonglong(f == QLatin1String("DAY") ? d.day() : f == QLatin1String("MONTH") ? d.month() : d.year());
    }
    // The arguments have been evaluated by now, so an error in one of them is reported before the
    // unknown name.
    Erro(QStringLiteral("função desconhecida %1").arg(f));
}

}  // namespace

TkvRelExpressao::TkvRelExpressao(const QString &psTexto) : FsTexto(psTexto.trimmed())
{
    // A blank text leaves no root, and evaluating it gives an invalid QVariant instead of an
    // error.
    if (!FsTexto.isEmpty())
        FpRaiz = TAnalisador(FsTexto).Expressao();
}

QVariant TkvRelExpressao::Avalia(IkvRelContexto &pContexto) const
{
    return FpRaiz ? Avalia(*FpRaiz, pContexto) : QVariant();
}

QVariant TkvRelExpressao::Avalia(const TkvRelNo &pNo, IkvRelContexto &pContexto)
{
    // Recurses once per level of the tree, which Confere has limited to 200.
    switch (pNo.eTipo) {
    case TkvRelNo::Literal:
        return pNo.vValor;
    case TkvRelNo::Nome: {
        QVariant LvValor;
        if (!pContexto.Valor(pNo.sNome, LvValor))
            Erro(QStringLiteral("nome desconhecido %1").arg(pNo.sNome));
        return LvValor;
    }
    case TkvRelNo::Unario: {
        const QVariant LvValor = Avalia(*pNo.aFilhos[0], pContexto);
        if (pNo.sNome == QLatin1String("NOT"))
            return !Verdadeiro(LvValor);
        if (pNo.sNome == QLatin1String("+"))
            return LvValor;
        // An integer stays exact and the smallest one is refused; texts are converted to reals,
        // and dates are refused by Numero.
        return Inteiro(LvValor) ? QVariant(Nega(ValorInteiro(LvValor))) : QVariant(-Numero(LvValor));
    }
    case TkvRelNo::Binario: {
        const QString &LsOp = pNo.sNome;
        // AND and OR stop at the left side when it settles the result, so the right side may rely
        // on it, as in q <> 0 AND v / q > 1. The result is a boolean, not one of the operands.
        if (LsOp == QLatin1String("AND"))
            return Verdadeiro(Avalia(*pNo.aFilhos[0], pContexto)) && Verdadeiro(Avalia(*pNo.aFilhos[1], pContexto));
        if (LsOp == QLatin1String("OR"))
            return Verdadeiro(Avalia(*pNo.aFilhos[0], pContexto)) || Verdadeiro(Avalia(*pNo.aFilhos[1], pContexto));
        const QVariant a = Avalia(*pNo.aFilhos[0], pContexto);
        const QVariant b = Avalia(*pNo.aFilhos[1], pContexto);
        if (LsOp == QLatin1String("="))
            return Compara(a, b) == 0;
        if (LsOp == QLatin1String("<>"))
            return Compara(a, b) != 0;
        if (LsOp == QLatin1String("<"))
            return Compara(a, b) < 0;
        if (LsOp == QLatin1String(">"))
            return Compara(a, b) > 0;
        if (LsOp == QLatin1String("<="))
            return Compara(a, b) <= 0;
        if (LsOp == QLatin1String(">="))
            return Compara(a, b) >= 0;
        return Aritmetica(LsOp, a, b);
    }
    case TkvRelNo::Funcao:
        return Funcao(pNo, pContexto);
    case TkvRelNo::Agregado:
        // The argument is passed unevaluated, since its value differs from row to row; the context
        // gets a null pointer for COUNT().
        return pContexto.Agrega(pNo.eAgregado, pNo.aFilhos.empty() ? nullptr : pNo.aFilhos[0].get());
    }
    return {};
}

// Aggregation helper used by the contexts: folds the values of the rows in scope.
QVariant kvRelAgrega(TkvRelAgregado peAgregado, const std::vector<QVariant> &paValores)
{
    // Counts every entry of the list, nulls included, unlike the other aggregates below.
    if (peAgregado == TkvRelAgregado::Conta)
        return qlonglong(paValores.size());
    QVariant LvResultado;
    double LnSoma = 0;
    qlonglong LiSoma = 0;    // exact while every value is an integer
    bool LbInteiro = true;
    qlonglong LiContados = 0;
    for (const QVariant &LvValor : paValores) {
        // Nulls do not weigh on an average: 10, null and 20 give 15, not 10.
        if (LvValor.isNull() || !LvValor.isValid())
            continue;
        ++LiContados;
        switch (peAgregado) {
        case TkvRelAgregado::Soma:
        case TkvRelAgregado::Media:
            // The real sum always runs, so it is complete if a non-integer turns up late: 1, 2 and
            // 0.5 leave LiSoma at 3 and return LnSoma, 3.5. While all values are integers, an
            // overflow of the exact sum is refused.
            LnSoma += Numero(LvValor);
            LbInteiro = LbInteiro && Inteiro(LvValor);
            if (LbInteiro && peAgregado == TkvRelAgregado::Soma)
                LiSoma = SomaInteira(LiSoma, ValorInteiro(LvValor));
            break;
        case TkvRelAgregado::Minimo:
            // The strict comparison keeps the first of equal values, with its original type.
            if (!LvResultado.isValid() || Compara(LvValor, LvResultado) < 0)
                LvResultado = LvValor;
            break;
        case TkvRelAgregado::Maximo:
            if (!LvResultado.isValid() || Compara(LvValor, LvResultado) > 0)
                LvResultado = LvValor;
            break;
        case TkvRelAgregado::Conta:
            break;
        }
    }
    // With nothing to add, the sum is integer 0, while average, minimum and maximum give an
    // invalid value.
    if (peAgregado == TkvRelAgregado::Soma)
        return LbInteiro ? QVariant(LiSoma) : QVariant(LnSoma);
    if (peAgregado == TkvRelAgregado::Media)
        return LiContados ? QVariant(LnSoma / double(LiContados)) : QVariant();
    return LvResultado;
}

TkvRelTexto::TkvRelTexto(const QString &psTexto)
{
    int i = 0;
    QString LsLiteral;
    while (i < psTexto.size()) {
        if (psTexto[i] != u'[') {
            LsLiteral += psTexto[i++];
            continue;
        }
        // The closing bracket, quotes skipped.
        int j = i + 1;
        // Holds the quote that is open, null when none. It keeps a bracket inside a quoted text
        // from ending the expression, as in [IIF(a, ']', 'b')]. A doubled quote closes and
        // reopens, which comes to the same.
        QChar LcAspas;
        while (j < psTexto.size()) {
            const QChar c = psTexto[j];
            if (!LcAspas.isNull()) {
                if (c == LcAspas)
                    LcAspas = QChar();
            } else if (c == u'\'' || c == u'"')
                LcAspas = c;
            else if (c == u']')
                break;
            ++j;
        }
        // An opening bracket must be closed; a closing one outside an expression is ordinary text.
        if (j >= psTexto.size())
            Erro(QStringLiteral("falta \"]\" em %1").arg(psTexto));
        if (!LsLiteral.isEmpty())
            FaPartes.push_back({false, LsLiteral, {}});
        LsLiteral.clear();
        const QString LsExpressao = psTexto.mid(i + 1, j - i - 1);
        // The expression is parsed here, so syntax errors appear when the text is built and not at
        // each evaluation. Its source is kept beside it for Menciona.
        FaPartes.push_back({true, LsExpressao, TkvRelExpressao(LsExpressao)});
        i = j + 1;
    }
    if (!LsLiteral.isEmpty())
        FaPartes.push_back({false, LsLiteral, {}});
}

QString TkvRelTexto::Avalia(IkvRelContexto &pContexto, const QString &psMascara) const
{
    if (FaPartes.size() == 1 && !FaPartes[0].bExpressao)
        return FaPartes[0].sTexto;
    QString LsTexto;
    // The mask applies to each expression's value separately; literal pieces are copied untouched.
    for (const TParte &LParte : FaPartes)
        LsTexto += LParte.bExpressao ? kvRelFormato::Texto(LParte.oExpressao.Avalia(pContexto), psMascara) : LParte.sTexto;
    return LsTexto;
}

QVariant TkvRelTexto::AvaliaValor(IkvRelContexto &pContexto, const QString &psMascara) const
{
    // Here the value keeps its own type, so a number or date can still be calculated with or
    // compared, and the mask is not used.
    if (ExpressaoUnica())
        return FaPartes[0].oExpressao.Avalia(pContexto);
    return Avalia(pContexto, psMascara);
}

bool TkvRelTexto::Menciona(const QString &psNome) const
{
    for (const TParte &LParte : FaPartes)
        if (LParte.bExpressao && LParte.sTexto.contains(psNome, Qt::CaseInsensitive))
            return true;
    return false;
}
