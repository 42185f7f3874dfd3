/*
 * Checks how text typed into a filter edit becomes an SQL condition, comparing the composed text
 * exactly. In the typed text ";" separates terms joined by OR, "," makes a list and ":" a range,
 * while "%" or "_" turns equality into LIKE. A table of cases runs through Monta, which picks the
 * integer, text or date composer; the tests after it cover refused characters and the smaller
 * helpers for codes, repetition, literals and periods.
 */
#include "kvFiltroSQL.h"

#include <gtest/gtest.h>

namespace {

struct TCaso {
    const char *sTipo;    // I integer, T text, D date
    const char *sEntrada;
    const char *sEsperado;
};

QString Monta(const TCaso &C)
{
    const QString F = QStringLiteral("F");
    const QString LsEntrada = QString::fromUtf8(C.sEntrada);
    switch (C.sTipo[0]) {
    case 'I':
        return kvFiltroSQL::MontaFiltro(LsEntrada, F, kvFiltroSQL::ValorInteiro);
    case 'T':
        return kvFiltroSQL::MontaFiltro(LsEntrada, F, kvFiltroSQL::ValorTexto);
    default:
        return kvFiltroSQL::MontaFiltroData(LsEntrada, F);
    }
}

class FiltroEdit : public testing::TestWithParam<TCaso> {};

TEST_P(FiltroEdit, ComposeOTextoSQL)
{
    EXPECT_EQ(Monta(GetParam()).toStdString(), GetParam().sEsperado);
}

// For example, "1:100;150,3448" splits at ";" into a range and a list, giving BETWEEN 1 AND 100 OR
// in (150,3448). A term left empty after ";" compares with '', whereas a date range with both
// sides empty gives no condition.
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroEdit,
    testing::Values(
        // integer filter: values, ranges, open ranges, lists, several terms
        TCaso{"I", "", ""}, TCaso{"I", "   ", ""}, TCaso{"I", "15", "((F=15))"}, TCaso{"I", "-3", "((F=-3))"},
        TCaso{"I", "1:100;150,3448", "((F BETWEEN 1 AND 100) OR (F in (150,3448)))"},
        TCaso{"I", ":9", "((F<=9))"}, TCaso{"I", "9:", "((F>=9))"},
        TCaso{"I", "1;", "((F=1) OR (F=''))"},
        // anything but digits becomes one quoted text; a user's syntax stays inside the quotes
        TCaso{"I", "12 a", "((F='12 a'))"}, TCaso{"I", " 12", "((F=' 12'))"},
        TCaso{"I", "1) OR (1=1", "((F='1) OR (1=1'))"},
        TCaso{"I", "0 --", "((F='0 --'))"}, TCaso{"I", "1/*x*/", "((F='1/*x*/'))"},
        TCaso{"I", "5%", "((F LIKE '5%'))"},
        // text filter: upper case, quoted, apostrophes doubled
        TCaso{"T", "carro%", "((F LIKE 'CARRO%'))"}, TCaso{"T", "000150,A3448", "((F in ('000150','A3448')))"},
        TCaso{"T", "a:c", "((F BETWEEN 'A' AND 'C'))"}, TCaso{"T", "d'agua", "((F='D''AGUA'))"},
        TCaso{"T", "x'; drop table t; --", "((F='X''') OR (F=' DROP TABLE T') OR (F=' --'))"},
        TCaso{"T", "'%'", "((F LIKE '''%'''))"}, TCaso{"T", "a_b", "((F LIKE 'A_B'))"},
        // date filter: an end date includes its whole day, in a range or alone
        TCaso{"D", "01/02/2024:29/02/2024",
              "((F BETWEEN To_Date('01/02/2024', 'dd/mm/yyyy') AND To_Date('29/02/2024', 'dd/mm/yyyy')+0.9999))"},
        TCaso{"D", ":29/02/2024", "((F<=To_Date('29/02/2024', 'dd/mm/yyyy')+0.9999))"},
        TCaso{"D", "01/02/2024:", "((F>=To_Date('01/02/2024', 'dd/mm/yyyy')))"},
        TCaso{"D", ":", ""}, TCaso{"D", "", ""},
        TCaso{"D", "1'/2:", "((F>=To_Date('1''/2', 'dd/mm/yyyy')))"}));

// A control character is refused before any SQL is composed (a NUL cut the statement, a
// line break passed as an integer); the integer test matches the whole text.
TEST(FiltroEdit, CaracteresDeControleRecusados)
{
    const TCaso LaCasos[] = {{"I", "150\n", ""}, {"I", "1;2\t", ""}, {"T", "AB\x01", ""}, {"D", "01/01/2026\r:", ""}};
    for (const TCaso &LCaso : LaCasos)
        EXPECT_THROW(Monta(LCaso), EkvFiltroInvalido) << LCaso.sEntrada;
    // Built from pieces because the table holds C strings, which would end at the NUL and never
    // pass it on.
    EXPECT_THROW(kvFiltroSQL::MontaFiltro(QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"), QStringLiteral("F"),
                                          kvFiltroSQL::ValorTexto),
                 EkvFiltroInvalido);
    // A pattern ending in "$" would also match just before a final line break, and the value would
    // then go out unquoted.
    EXPECT_EQ(kvFiltroSQL::ValorInteiro(QStringLiteral("150\n"), false), "'150\n'") << "no integer: a quoted text";
    EXPECT_EQ(kvFiltroSQL::ValorInteiro(QStringLiteral("-150"), false), "-150");
}

TEST(FiltroCodigos, NadaUmOuVarios)
{
    // No code gives no condition, one gives an equality and several a list. Without a field name
    // only the bare list returns, for the caller to place.
    EXPECT_EQ(kvFiltroSQL::FiltroCodigos("c.cod", {}), "");
    EXPECT_EQ(kvFiltroSQL::FiltroCodigos("c.cod", {7}), "c.cod = 7");
    EXPECT_EQ(kvFiltroSQL::FiltroCodigos("c.cod", {7, 9, 11}), "c.cod in ( 7, 9, 11 )");
    EXPECT_EQ(kvFiltroSQL::FiltroCodigos("", {7, 9}), "7, 9");
}

TEST(FiltroRepeticao, ListasDeMilValoresNoMaximo)
{
    QVariantList LaValores;
    for (int i = 1; i <= 2500; ++i)
        LaValores << QVariant(qlonglong(i));
    // The two empty cells make 2502 entries, of which 2500 count: hence parts of 1000, 1000 and
    // 500.
    LaValores.insert(10, QVariant());    // empty cells are skipped
    LaValores.insert(20, QString());
    const QString LsFiltro = kvFiltroSQL::FiltroRepeticao("CODPRODUTO", LaValores);
    // The parts must be joined by "and": with "or", a value excluded by the first list would still
    // pass the second.
    const QStringList LslPartes = LsFiltro.split(" and ");
    ASSERT_EQ(LslPartes.size(), 3);
    const int LaTamanhos[] = {1000, 1000, 500};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(LslPartes[i].startsWith("CODPRODUTO not in (")) << LslPartes[i].left(40).toStdString();
        ASSERT_TRUE(LslPartes[i].endsWith(")"));
        // "CODPRODUTO not in (" is 19 characters long; chopped removes the closing parenthesis,
        // leaving just the values.
        const QString LsLista = LslPartes[i].mid(19).chopped(1);
        EXPECT_EQ(LsLista.split(',').size(), LaTamanhos[i]);
    }
    EXPECT_TRUE(LslPartes[0].startsWith("CODPRODUTO not in (1,2,3,"));
    EXPECT_TRUE(LslPartes[2].endsWith(",2500)"));
    // texts are quoted
    EXPECT_EQ(kvFiltroSQL::FiltroRepeticao("UF", {QString("SP"), QString("O'H")}), "UF not in ('SP','O''H')");
    EXPECT_EQ(kvFiltroSQL::FiltroRepeticao("UF", {}), "");
}

TEST(Literal, NumerosComoDigitosTextosEntreApostrofos)
{
    // The type of the variant decides, not its content: the number 42 stays bare while the text
    // "42" is quoted. A null gives empty text, not the word NULL.
    EXPECT_EQ(kvFiltroSQL::Literal(QVariant(qlonglong(42))), "42");
    EXPECT_EQ(kvFiltroSQL::Literal(QVariant(2.5)), "2.5");
    EXPECT_EQ(kvFiltroSQL::Literal(QVariant(QString("42"))), "'42'");
    EXPECT_EQ(kvFiltroSQL::Literal(QVariant(QString("a'b"))), "'a''b'");
    EXPECT_EQ(kvFiltroSQL::Literal(QVariant()), "");
}

TEST(TextoPeriodo, LadosVaziosQuandoSemData)
{
    // The result uses the same syntax that MontaFiltroData reads: "01/02/2024:" becomes an open
    // range there, and ":" becomes no condition at all.
    EXPECT_EQ(kvFiltroSQL::TextoPeriodo(QDate(2024, 2, 1), QDate()), "01/02/2024:");
    EXPECT_EQ(kvFiltroSQL::TextoPeriodo(QDate(), QDate()), ":");
}

}  // namespace
