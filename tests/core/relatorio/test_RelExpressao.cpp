// Expressions and the Brazilian formats of the report engine.
#include "kvRelExpressao.h"
#include "kvRelFormato.h"

#include <QDate>
#include <QHash>

#include <limits>

#include <gtest/gtest.h>

namespace {

// Names answered from a table; aggregates over a list of rows of one column.
class TContextoTeste : public IkvRelContexto {
public:
    // Keys have to be in upper case, because Valor looks up psNome.toUpper(); an entry stored as
    // "Valor" would not be found.
    QHash<QString, QVariant> aNomes;
    std::vector<QVariant> aLinhas;
    // Row that D.VALOR currently reads. At -1 no aggregate is running, and D.VALOR is then looked
    // up in aNomes like other names.
    int iLinha = -1;
    // The result tells whether the name is known, not whether it has a value: VAZIO is in the
    // table with a null QVariant, so it gives true and a null value, while an absent name gives
    // false.
    bool Valor(const QString &psNome, QVariant &pvValor) override
    {
        if (psNome.compare(QLatin1String("D.VALOR"), Qt::CaseInsensitive) == 0 && iLinha >= 0) {
            pvValor = aLinhas[iLinha];
            return true;
        }
        if (!aNomes.contains(psNome.toUpper()))
            return false;
        pvValor = aNomes.value(psNome.toUpper());
        return true;
    }
    // Evaluates the argument once per row with this same object as context, so the nested Avalia
    // comes back to Valor, which picks the row through iLinha. Without an argument, as in COUNT(),
    // each row adds a 1, so rows holding null are counted too.
    QVariant Agrega(TkvRelAgregado peAgregado, const TkvRelNo *pArgumento) override
    {
        std::vector<QVariant> LaValores;
        // The member itself is the loop counter; a local one would leave Valor unaware of the
        // current row.
        for (iLinha = 0; iLinha < int(aLinhas.size()); ++iLinha)
            LaValores.push_back(pArgumento ? TkvRelExpressao::Avalia(*pArgumento, *this) : QVariant(1));
        // The loop ends with iLinha equal to the number of rows. Left so, the next D.VALOR would
        // pass the iLinha >= 0 check and index one past the end of aLinhas.
        iLinha = -1;
        return kvRelAgrega(peAgregado, LaValores);
    }
};

TEST(RelExpressao, TabelaDeCasos)
{
    TContextoTeste LCtx;
    LCtx.aNomes = {{"NOME", QStringLiteral("ana")}, {"VALOR", 1234.5}, {"QTD", qlonglong(3)},
                   {"DATA", QDate(2026, 3, 31)}, {"VAZIO", QVariant()}, {"EDDATA.KOVADATE", QDate(2026, 1, 2)}};
    // The null row separates the aggregates: 10.25 + 5.5 - 3 = 12.75, and AVG divides by the three
    // rows with a value, giving 4.25, while COUNT() gives 4.
    LCtx.aLinhas = {QVariant(10.25), QVariant(), QVariant(5.5), QVariant(qlonglong(-3))};
    // Expected values are the formatted text, hence "3,5" and "Sim". Some need working out: Data -
    // EdData.KOVADate is 29 + 28 + 31 = 88 days; Round(2.5) must give 3, not the even 2, for 1.23
    // + 3 = 4,23; Length('ação') counts 4 characters, not UTF-8 bytes; and -0.004 rounds to zero,
    // which must not keep its minus sign.
    const struct {
        const char *sExpressao;
        const char *sEsperado;
    } LaCasos[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 / 2", "3,5"},
        {"7 div 2", "3"},
        {"7 mod 2", "1"},
        {"-QTD + 1", "-2"},
        {"'Sr(a). ' + UPPER(Nome)", "Sr(a). ANA"},
        {"'d''água'", "d'água"},
        {"IIF(Valor > 1000, 'alto', 'baixo')", "alto"},
        {"IIF(Vazio = '', 'nulo', 'x')", "nulo"},
        {"Qtd = 3 and not (Valor < 0) or 1 = 0", "Sim"},
        {"FormatFloat('#.##0,00', Valor)", "1.234,50"},
        {"FormatFloat('#,##0.00', 1234567.891)", "1.234.567,89"},
        {"FormatFloat('0,000', 2.5)", "2,500"},
        {"FormatFloat('R$ #.##0,00', -0.004)", "R$ 0,00"},
        {"FormatDateTime('dd/mm/yyyy', Data)", "31/03/2026"},
        {"FormatDateTime('mmmm/yyyy', Data)", "março/2026"},
        {"Data + 1", "01/04/2026"},
        {"Data - EdData.KOVADate", "88"},
        {"Copy('relatório', 1, 3) + Length('ação')", "rel4"},
        {"Pos('a', 'casa')", "2"},
        {"Day(Data) + Month(Data)", "34"},
        {"Round(1.2345, 2) + Round(2.5)", "4,23"},
        {"SUM(D.VALOR)", "12,75"},
        {"COUNT()", "4"},
        {"AVG(D.VALOR)", "4,25"},
        {"MIN(D.VALOR)", "-3"},
        {"MAX(D.VALOR)", "10,25"},
        {"SUM(D.VALOR * 2)", "25,5"},
    };
    for (const auto &LCaso : LaCasos) {
        // Catching inside the loop turns an unexpected error into a failure of that one case, and
        // the remaining cases still run.
        try {
            const QVariant LvValor = TkvRelExpressao(QString::fromUtf8(LCaso.sExpressao)).Avalia(LCtx);
            EXPECT_EQ(kvRelFormato::Texto(LvValor), QString::fromUtf8(LCaso.sEsperado)) << LCaso.sExpressao;
        } catch (const std::exception &E) {
            ADD_FAILURE() << LCaso.sExpressao << ": " << E.what();
        }
    }
}

// The context stays empty here, so Desconhecido cannot be resolved. Only a fragment of each
// message is compared, which leaves the rest of the wording free to change.
TEST(RelExpressao, ErrosDizemOQue)
{
    TContextoTeste LCtx;
    const struct {
        const char *sExpressao;
        const char *sTrecho;
    } LaCasos[] = {
        {"1 +", "termina"},          {"(1 + 2", "falta"},   {"'aberto", "texto sem fim"},
        {"Desconhecido + 1", "nome desconhecido"}, {"1 / 0", "divisão por zero"}, {"FOO(1)", "função desconhecida"},
        {"SUM(1, 2)", "um argumento"}, {"1 ; 2", "caractere"}, {"'x' * 2", "não é um número"},
    };
    for (const auto &LCaso : LaCasos) {
        // Construction and evaluation share the try, so a case may fail at either stage. An
        // exception of another type is not caught here and fails the test.
        try {
            TkvRelExpressao(QString::fromUtf8(LCaso.sExpressao)).Avalia(LCtx);
            ADD_FAILURE() << LCaso.sExpressao << " should fail";
        } catch (const EkvRelExpressao &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QString::fromUtf8(LCaso.sTrecho))) << E.what();
        }
    }
}

// Integers stay exact and never wrap; whatever leaves the range of a 64-bit integer or a
// calendar is refused; DIV and MOD divide the integer parts.
TEST(RelExpressao, InteirosExatosEFaixasRecusadas)
{
    TContextoTeste LCtx;
    // The lowest qlonglong has no positive counterpart, which is why negating it, ABS and DIV -1
    // all have to be refused, while MOD -1 still has the valid result 0.
    LCtx.aNomes = {{"MENOR", std::numeric_limits<qlonglong>::min()}, {"ENORME", 1e300}, {"DATA", QDate(2026, 3, 31)}};
    // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. Summed as
    // doubles, the rows would give 9007199254740994 instead of the expected value ending in 5.
    LCtx.aLinhas = {QVariant(qlonglong(9007199254740993)), QVariant(qlonglong(2))};
    // 3037000500 squared is 9223372037000250000, just above the limit of 9223372036854775807. With
    // DIV and MOD, 2.9 counts as 2, so 7 DIV 2.9 is 3, and 0.5 counts as 0, so it is a division by
    // zero. COPY with a start of -5 begins at the first character and still takes 2.
    const struct {
        const char *sExpressao;
        const char *sEsperado;    // the value, or "!" and a part of the error
    } LaCasos[] = {
        {"9007199254740993 + 0", "9007199254740993"},
        {"9007199254740993 = 9007199254740992", "Não"},
        {"SUM(D.VALOR)", "9007199254740995"},
        {"9223372036854775807 + 1", "!fora da faixa"},
        {"MENOR - 1", "!fora da faixa"},
        {"3037000500 * 3037000500", "!fora da faixa"},
        {"-MENOR", "!fora da faixa"},
        {"ABS(MENOR)", "!fora da faixa"},
        {"MENOR DIV -1", "!fora da faixa"},
        {"MENOR MOD -1", "0"},
        {"7 DIV 2.9", "3"},
        {"-7 MOD 2", "-1"},
        {"5 MOD 0.5", "!divisão por zero"},
        {"10 DIV 0.5", "!divisão por zero"},
        {"INT(ENORME)", "!fora da faixa"},
        {"INT(2.9) + INT(-2.9)", "0"},
        {"COPY('abc', ENORME)", "!fora da faixa"},
        {"COPY('abcdef', 2, 9223372036854775807)", "bcdef"},
        {"COPY('abc', -5, 2)", "ab"},
        {"DATA + ENORME", "!data fora da faixa"},
        {"'inf' * 1", "!não é um número"},
        {"SUM(SUM(D.VALOR))", "!dentro de outro agregado"},
    };
    for (const auto &LCaso : LaCasos) {
        const QString LsEsperado = QString::fromUtf8(LCaso.sEsperado);
        try {
            const QString LsValor = kvRelFormato::Texto(TkvRelExpressao(QString::fromUtf8(LCaso.sExpressao)).Avalia(LCtx));
            // A case that expects an error but yields a value fails here as well, since the result
            // is compared with the text starting with "!".
            EXPECT_EQ(LsValor, LsEsperado) << LCaso.sExpressao;
        } catch (const EkvRelExpressao &E) {
            // The check for "!" makes an error fail the cases that expect a value; mid(1) drops
            // the marker before the message is searched.
            EXPECT_TRUE(LsEsperado.startsWith(u'!') && QString::fromUtf8(E.what()).contains(LsEsperado.mid(1)))
                << LCaso.sExpressao << ": " << E.what();
        }
    }
}

TEST(RelExpressao, AninhamentoProfundoERecusado)
{
    TContextoTeste LCtx;
    // Four ways to get deep: brackets, a long chain of additions, repeated minus signs and
    // repeated NOT. The chain has no brackets at all and must still be refused for its levels.
    const QString LaTextos[] = {QString(8000, u'(') + u'1' + QString(8000, u')'), u'1' + QStringLiteral("+1").repeated(40000),
                                QStringLiteral("-").repeated(5000) + u'1', QStringLiteral("NOT ").repeated(5000) + u'1'};
    for (const QString &LsTexto : LaTextos) {
        try {
            TkvRelExpressao(LsTexto).Avalia(LCtx);
            ADD_FAILURE() << LsTexto.left(20).toStdString() << " should fail";
        } catch (const EkvRelExpressao &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QString::fromUtf8("níveis"))) << E.what();
        }
    }
    // Together with the 8000 brackets above, this places the limit for brackets somewhere from 150
    // up to 8000; lowering it below 150 breaks this check.
    EXPECT_EQ(kvRelFormato::Texto(TkvRelExpressao(QString(150, u'(') + u'1' + QString(150, u')')).Avalia(LCtx)), "1")
        << "a deep but sensible expression still works";
}

TEST(RelExpressao, TextoComExpressoesEntreColchetes)
{
    TContextoTeste LCtx;
    LCtx.aNomes = {{"VALOR", 1234.5}, {"DATA", QDate(2026, 3, 31)}};
    // The mask is handed over for the whole text, but only the number follows it; the date keeps
    // its own form.
    EXPECT_EQ(TkvRelTexto(QStringLiteral("Total: [Valor] em [Data]")).Avalia(LCtx, QStringLiteral("#.##0,00")),
              QStringLiteral("Total: 1.234,50 em 31/03/2026"));
    // Brackets inside a quoted string belong to the string, so the "]" of '[a]' must not end the
    // expression.
    EXPECT_EQ(TkvRelTexto(QStringLiteral("[IIF(Valor > 0, '[a]', 'b')]")).Avalia(LCtx, QString()), QStringLiteral("[a]"));
    // When the whole text is a single expression, AvaliaValor hands back the value with its type,
    // here a double, rather than formatted text.
    const TkvRelTexto LUnica(QStringLiteral("[Valor]"));
    EXPECT_TRUE(LUnica.ExpressaoUnica());
    EXPECT_EQ(LUnica.AvaliaValor(LCtx, QString()).typeId(), QMetaType::Double) << "typed for the spreadsheet";
    // The unclosed bracket is reported by the constructor, before any evaluation.
    EXPECT_THROW(TkvRelTexto(QStringLiteral("aberto [Valor")), EkvRelExpressao);
}

TEST(RelFormato, NumerosEDatasNaFormaBrasileira)
{
    EXPECT_EQ(kvRelFormato::Numero(1234.56, QStringLiteral("#.##0,00")), "1.234,56");
    EXPECT_EQ(kvRelFormato::Numero(-1234567.5, QStringLiteral("#.##0,00")), "-1.234.567,50");
    // The lone comma groups thousands in this mask, whereas in "0,##" below it is the decimal
    // mark. A change to how separators are told apart must keep both readings.
    EXPECT_EQ(kvRelFormato::Numero(1234, QStringLiteral("#,##0")), "1.234");
    // "#" decimals appear only when needed, so 0.5 gives "0,5" and not "0,50".
    EXPECT_EQ(kvRelFormato::Numero(0.5, QStringLiteral("0,##")), "0,5");
    EXPECT_EQ(kvRelFormato::Numero(7, QStringLiteral("000")), "007");
    // Without a mask the thousands are still grouped, and only the decimals the value has are
    // shown.
    EXPECT_EQ(kvRelFormato::Texto(QVariant(1234.5)), "1.234,5");
    EXPECT_EQ(kvRelFormato::Texto(QDate(2026, 3, 1), QStringLiteral("#.##0,00")), "01/03/2026") << "a number mask leaves dates alone";
    EXPECT_EQ(kvRelFormato::Texto(QDateTime(QDate(2026, 3, 1), QTime(8, 5, 0))), "01/03/2026 08:05:00");
    // Here mm follows dd and means the month, with nn for the minutes; the next check has mm after
    // hh.
    EXPECT_EQ(kvRelFormato::DataHora(QDateTime(QDate(2026, 3, 1), QTime(8, 5, 0)), QStringLiteral("dd/mm/yy hh:nn")),
              "01/03/26 08:05");
    EXPECT_EQ(kvRelFormato::DataHora(QDateTime(QDate(2026, 3, 1), QTime(8, 5, 0)), QStringLiteral("hh:mm")), "08:05")
        << "mm after hh are minutes";
    // The spreadsheet form swaps the separators, with a comma for thousands and a point for
    // decimals, and puts literal text in quotes.
    EXPECT_EQ(kvRelFormato::FormatoPlanilha(QStringLiteral("R$ #.##0,00"), false), "\"R$ \"#,##0.00");
    EXPECT_EQ(kvRelFormato::FormatoPlanilha(QStringLiteral("0,0##"), false), "0.0##");
}

}  // namespace
