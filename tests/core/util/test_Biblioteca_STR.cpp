/*
 * Feeds tables of inputs and expected answers to the text helpers: padding, replacement,
 * positions, number fields, splitting and the cleaning of fiscal texts. Where two helpers share a
 * contract, one row drives both, so a change in either shows as a difference. The loops print the
 * row's inputs on failure, since the row would otherwise be unknown. The tests share no state of
 * their own and can run in any order.
 */
#include "Biblioteca_STR.h"
#include "ImprimeQt.h"
#include "kvErros.h"

#include <gtest/gtest.h>

namespace {

// ---- Padding and replacement --------------------------------------------------------------

TEST(tkvString, PreencheCortaECompletaNuncaCorta)
{
    // The two answers part where the text is wider than the field. With width 0 or -2 there is no
    // room: Preenche gives an empty text, Completa the whole "abc". A text of exactly the right
    // width comes back unchanged from both.
    const struct {
        QString FsTexto;
        QString FsCaracter;
        int FiTamanho;
        bool FbDireita;
        QString FsPreenche;
        QString FsCompleta;
    } CCasos[] = {
        // Direita pads in front: numbers aligned right in fixed-width fields.
        {"123", "0", 6, true, "000123", "000123"},
        {"123", " ", 6, false, "123   ", "123   "},
        // Too long: Preenche keeps the left part in both directions, Completa keeps all.
        {"1234567", "0", 6, true, "123456", "1234567"},
        {"1234567", "0", 6, false, "123456", "1234567"},
        {"123456", "0", 6, true, "123456", "123456"},
        {"abc", "0", 0, true, "", "abc"},
        {"abc", "0", -2, false, "", "abc"},
        {"", "*", 3, false, "***", "***"},
        // A filler longer than one code unit overshoots and is cut from the left.
        {"1", "ab", 4, true, "abab", "abab"},
        {"1", "ab", 4, false, "1aba", "1aba"},
        // An empty filler cannot pad; the text comes back instead of the call hanging.
        {"12", "", 5, true, "12", "12"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(QStringLiteral("'%1' com '%2' para %3, direita %4")
                         .arg(lCaso.FsTexto, lCaso.FsCaracter)
                         .arg(lCaso.FiTamanho)
                         .arg(lCaso.FbDireita)
                         .toStdString());
        // With filler "ab" and width 4, "1" grows to "ab1" and "abab1", and the first four units
        // are "abab". Completa cuts this overshoot too, although it spares a text that arrives too
        // long.
        EXPECT_EQ(tkvString::Preenche(lCaso.FsTexto, lCaso.FsCaracter, lCaso.FiTamanho,
                                      lCaso.FbDireita),
                  lCaso.FsPreenche);
        EXPECT_EQ(tkvString::Completa(lCaso.FsTexto, lCaso.FsCaracter, lCaso.FiTamanho,
                                      lCaso.FbDireita),
                  lCaso.FsCompleta);
    }
}

TEST(tkvString, TrocaStrESubstituiTodosNaoDeixamOcorrencia)
{
    // Unless the replacement holds the searched text, both functions repeat until none is left:
    // "aXXbb" without "Xb" becomes "aXb" and then "a". Case counts, so searching "a" leaves "Abc"
    // alone, and an empty search text changes nothing.
    const struct {
        QString FsTexto;
        QString FsErrado;
        QString FsCerto;
        QString FsEsperado;
    } CCasos[] = {
        {"1.234,56", ".", "", "1234,56"},
        {"1234,56", ",", ".", "1234.56"},
        {"1.234.567", ".", "", "1234567"},
        {"CAMPO = NULL AND X = NULL", "= NULL", "IS NULL", "CAMPO IS NULL AND X IS NULL"},
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
        {"", "a", "b", ""},
        {"Abc", "a", "x", "Abc"},
        // Occurrences a replacement forms with its neighbours go too, on either side.
        {"aaa", "aa", "a", "a"},
        {"a    b", "  ", " ", "a b"},
        {"xaab", "ab", "b", "xb"},
        {"abb", "ab", "a", "a"},
        {"aXXbb", "Xb", "", "a"},
        // A replacement holding the searched text is replaced once instead of forever.
        {"a.b.c", ".", "..", "a..b..c"},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(QStringLiteral("'%1': '%2' por '%3'")
                         .arg(lCaso.FsTexto, lCaso.FsErrado, lCaso.FsCerto)
                         .toStdString());
        EXPECT_EQ(tkvString::TrocaStr(lCaso.FsTexto, lCaso.FsErrado, lCaso.FsCerto),
                  lCaso.FsEsperado);
        EXPECT_EQ(Biblioteca_STR::SubstituiTodos(lCaso.FsTexto, lCaso.FsErrado, lCaso.FsCerto),
                  lCaso.FsEsperado);
    }
}

// ---- Small text operations -----------------------------------------------------------------

TEST(tkvString, ConcatenarSoPoeSeparadorDepoisDoPrimeiroTexto)
{
    QString lsLista;
    tkvString::Concatenar(lsLista, "a", ", ");
    EXPECT_EQ(lsLista, "a");
    tkvString::Concatenar(lsLista, "", ", ");
    // The separator depends on the list being non-empty, not on the text added: an empty text
    // still brings one, and the next call then yields two in a row.
    EXPECT_EQ(lsLista, "a, ");
    tkvString::Concatenar(lsLista, "b", ", ");
    EXPECT_EQ(lsLista, "a, , b");

    QString lsVazio;
    tkvString::Concatenar(lsVazio, "", ";");
    EXPECT_EQ(lsVazio, "");
}

TEST(tkvString, Repete)
{
    EXPECT_EQ(tkvString::Repete("ab", 3), "ababab");
    EXPECT_EQ(tkvString::Repete("ab", 1), "ab");
    EXPECT_EQ(tkvString::Repete("ab", 0), "");
    EXPECT_EQ(tkvString::Repete("ab", -1), "");
}

TEST(tkvString, UltimaPos)
{
    // Positions count from 1, which leaves 0 free for "not found"; an empty search text also gives
    // 0. In "01/02/2024" the slashes stand at 3 and 6, so the answer is 6.
    const struct {
        QString FsBusca;
        QString FsTexto;
        int FiPosicao;
    } CCasos[] = {
        {"aa", "aaa", 2}, // overlapping occurrences: the last one starts at 2
        {"/", "01/02/2024", 6},
        {"abc", "abc", 1},
        {"x", "abc", 0},
        {"", "abc", 0},
        {"abcd", "abc", 0},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(tkvString::UltimaPos(lCaso.FsBusca, lCaso.FsTexto), lCaso.FiPosicao)
            << lCaso.FsBusca.toStdString() << " em " << lCaso.FsTexto.toStdString();
}

// ---- Digits of fixed-width fields ----------------------------------------------------------

TEST(tkvString, LimpaNumeroGuardaSoDigitosEVirgula)
{
    EXPECT_EQ(tkvString::LimpaNumero("R$ -1.234,50"), "1234,50");
    EXPECT_EQ(tkvString::LimpaNumero(" +12a3 "), "123");
    // A Unicode digit test would let this character through, so the filter has to compare with the
    // ASCII digits.
    EXPECT_EQ(tkvString::LimpaNumero("٣"), ""); // Arabic-Indic digit: not "0"-"9"
    EXPECT_EQ(tkvString::LimpaNumero(""), "");
}

TEST(tkvString, CopyToIntLeCampoDeLarguraFixa)
{
    // The start counts from 1. Position 4 with length 5 in "ABC00123XYZ" cuts out "00123" and
    // gives 123; from 7 the rest is "23XYZ", whose letters are filtered out. A slice without
    // digits, be it blank, empty or past the end, counts as 0.
    const struct {
        QString FsTexto;
        int FiInicio;
        int FiTamanho;
        int FiValor;
    } CCasos[] = {
        {"00012", 1, 5, 12},
        {"   ", 1, 3, 0},
        {"", 1, 5, 0},
        {"ABC00123XYZ", 4, 5, 123},
        {"ABC00123XYZ", 4, 3, 1},
        {"ABC00123XYZ", 7, 50, 23}, // a field running past the end is just shorter
        {"ABC00123XYZ", 20, 3, 0},
        {"-1.234", 1, 6, 1234}, // sign and grouping are dropped, not interpreted
        {"2147483647", 1, 10, 2147483647},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(tkvString::CopyToInt(lCaso.FsTexto, lCaso.FiInicio, lCaso.FiTamanho),
                  lCaso.FiValor)
            << lCaso.FsTexto.toStdString() << " de " << lCaso.FiInicio;
}

TEST(tkvString, CopyToIntDeixaPassarOErroDeConversao)
{
    // The comma passes the digit filter, so "1,5" reaches the integer conversion as it stands and
    // fails there; "x,x" shrinks to a lone comma and fails too.
    EXPECT_THROW(tkvString::CopyToInt("1,5", 1, 3), EConvertError);
    EXPECT_THROW(tkvString::CopyToInt("x,x", 1, 3), EConvertError);
    EXPECT_THROW(tkvString::CopyToInt("2147483648", 1, 10), EConvertError);
}

TEST(Biblioteca_STR, StrParaInteiro)
{
    EXPECT_EQ(Biblioteca_STR::StrParaInteiro("42"), 42);
    EXPECT_EQ(Biblioteca_STR::StrParaInteiro("  -7"), -7);
    EXPECT_EQ(Biblioteca_STR::StrParaInteiro("+007"), 7);
    EXPECT_EQ(Biblioteca_STR::StrParaInteiro("-2147483648"), -2147483647 - 1);
    // Blanks are accepted in front, as in "  -7", but not behind, as in "12 ". An empty text is an
    // error here, while CopyToInt takes an empty field for 0.
    for (const char *lsTexto : {"", " ", "-", "12 ", "1.0", "0x1F", "2147483648", "1e3"})
        EXPECT_THROW(Biblioteca_STR::StrParaInteiro(lsTexto), EConvertError) << lsTexto;
}

// ---- Splitting -----------------------------------------------------------------------------

TEST(tkvStringList, ExplodirAcrescentaAsPartesDepoisDoQueAListaJaTem)
{
    // A separator closes a piece, and text left after the last one makes a further piece, so ";;"
    // gives two empty pieces. In "2<<>3>" the first "<>" begins at the second "<", hence "2<" and
    // "3>". An empty separator cannot split, and an empty text adds nothing.
    const struct {
        QString FsSeparador;
        QString FsTexto;
        QStringList FPartes;
    } CCasos[] = {
        {";", "a;;b", {"a", "", "b"}},
        {";", ";a", {"", "a"}},
        {";", "a;b;", {"a", "b"}}, // no empty last piece
        {"|", "a||b|", {"a", "", "b"}},
        {";", ";;", {"", ""}},
        {";", "", {}},
        {";", "abc", {"abc"}},
        {"", "a;b", {"a;b"}},
        {"<>", "1<>2<<>3>", {"1", "2<", "3>"}},
    };
    for (const auto &lCaso : CCasos) {
        QStringList lLista{"existente"};
        tkvStringList::Explodir(lCaso.FsSeparador, lCaso.FsTexto, lLista);
        EXPECT_EQ(lLista, QStringList{"existente"} + lCaso.FPartes)
            << lCaso.FsTexto.toStdString() << " em " << lCaso.FsSeparador.toStdString();
    }
}

TEST(tkvStringList, ElementoContaDeUm)
{
    EXPECT_EQ(tkvStringList::Elemento(";", "x;y", 1), "x");
    EXPECT_EQ(tkvStringList::Elemento(";", "x;y", 2), "y");
    // Past the last piece the answer is empty, just as for a piece that is really empty, so the
    // result alone cannot tell them apart.
    EXPECT_EQ(tkvStringList::Elemento(";", "x;y", 3), "");
    EXPECT_EQ(tkvStringList::Elemento(";", ";y", 1), "");
    EXPECT_EQ(tkvStringList::Elemento(";", "", 1), "");
    EXPECT_THROW(tkvStringList::Elemento(";", "x;y", 0), EListError);
    EXPECT_THROW(tkvStringList::Elemento(";", "x;y", -1), EListError);
}

TEST(tkvStringList, ColarExcelAchataLinhasECelulas)
{
    QStringList lCelulas{"antes"};
    tkvStringList::ColarExcel("a\tb\r\nc\td\r\n", lCelulas);
    // The extra parentheses keep the preprocessor from taking the commas between the braces for
    // macro argument separators.
    EXPECT_EQ(lCelulas, (QStringList{"antes", "a", "b", "c", "d"}));

    QStringList lComVazias;
    // The empty cell between two tabs is kept, so both rows yield three entries and columns can
    // still be found by counting.
    tkvStringList::ColarExcel("a\t\tc\r\nd\te\tf", lComVazias);
    EXPECT_EQ(lComVazias, (QStringList{"a", "", "c", "d", "e", "f"}));

    // A bare LF is no row break.
    QStringList lSoLf;
    tkvStringList::ColarExcel("a\nb\tc", lSoLf);
    EXPECT_EQ(lSoLf, (QStringList{"a\nb", "c"}));
}

TEST(Biblioteca_STR, ExtraiParte)
{
    // A part ends at the next separator: part 2 of "a=b=c" is "b", not "b=c". Part 0 and parts
    // past the end give an empty text, where Elemento throws for 0.
    const struct {
        QString FsTexto;
        int FiParte;
        QString FsSeparador;
        QString FsEsperado;
    } CCasos[] = {
        {"EMPRESA=12", 1, "=", "EMPRESA"},
        {"EMPRESA=12", 2, "=", "12"},
        {"EMPRESA=12", 3, "=", ""},
        {"EMPRESA=12", 0, "=", ""},
        {"a=b=c", 2, "=", "b"},
        {"a=b=c", 3, "=", "c"},
        {"a==c", 2, "=", ""},
        {"a==c", 3, "=", "c"},
        {"a=", 2, "=", ""},
        {"semseparador", 1, "=", "semseparador"},
        {"semseparador", 2, "=", ""},
        {"a::b::c", 3, "::", "c"},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(Biblioteca_STR::ExtraiParte(lCaso.FsTexto, lCaso.FiParte, lCaso.FsSeparador),
                  lCaso.FsEsperado)
            << lCaso.FsTexto.toStdString() << " parte " << lCaso.FiParte;
}

// ---- Letters and fiscal texts --------------------------------------------------------------

TEST(Biblioteca_STR, SomenteAlfanumericosDescartaAcentuadas)
{
    EXPECT_EQ(Biblioteca_STR::SomenteAlfanumericos("Ação-12_b Zz"), "Ao12bZz");
    EXPECT_EQ(Biblioteca_STR::SomenteAlfanumericos("12.345.678/0001-90"), "12345678000190");
}

TEST(Biblioteca_STR, RemoveAcentosSoDaTabela)
{
    EXPECT_EQ(Biblioteca_STR::RemoveAcentos("ÁáÃãÀàÂâÉéÊêÍíÓóÕõÔôÚúÇç"),
              "AaAaAaAaEeEeIiOoOoOoUuCc");
    EXPECT_EQ(Biblioteca_STR::RemoveAcentos("ÈèÌìÒòÙùÜüÑñ"), "ÈèÌìÒòÙùÜüÑñ");
    EXPECT_EQ(Biblioteca_STR::RemoveAcentos("São João, Paraná"), "Sao Joao, Parana");
}

TEST(Biblioteca_STR, TextoParaXMLFiscal)
{
    // The results depend on the order of steps: accents are replaced, forbidden characters
    // dropped, and runs of blanks shrunk last. "a & b" loses its sign and is left with two blanks,
    // which become one; shrinking first would leave both.
    const struct {
        QString FsTexto;
        QString FsEsperado;
    } CCasos[] = {
        {"Ação  nº 5 & cia", "Acao n 5 cia"},
        {" a ", " a "},          // single blanks at both ends stay
        {"a & b", "a b"},        // a dropped character does not keep the blanks apart
        {"a \t b", "a b"},
        {"(A),-./_z", "(A),-./_z"},
        {"x<y>\"z'&;:", "xyz"},
        {"Müller €5", "Mller 5"}, // ü is outside the table, € above code 255
        {"Praça São Tomé", "Praca Sao Tome"},
    };
    for (const auto &lCaso : CCasos)
        EXPECT_EQ(Biblioteca_STR::TextoParaXMLFiscal(lCaso.FsTexto), lCaso.FsEsperado)
            << lCaso.FsTexto.toStdString();
}

TEST(TituloPortugues, ConectivosEmMinusculas)
{
    // The case of the input does not matter. A connective is lowered except as the first word,
    // hence "Do" but "ao" in the same title. A slash also starts a word, and its first letter is
    // raised even when accented, as in "Custo/Área".
    const struct {
        const char *sTexto;
        const char *sEsperado;
    } CCasos[] = {
        {"POSTO DE TRABALHO", "Posto de Trabalho"},
        {"posto de trabalho", "Posto de Trabalho"},
        {"contas a pagar", "Contas a Pagar"},
        {"DO PRESTADOR AO TOMADOR", "Do Prestador ao Tomador"},    // the first word is capitalised
        {"centro de custo/área", "Centro de Custo/Área"},
        {"notas E recibos DOS clientes", "Notas e Recibos dos Clientes"},
        {"tipo de cobrança/pagamento", "Tipo de Cobrança/Pagamento"},
        {"", ""},
    };
    for (const auto &c : CCasos)
        EXPECT_EQ(Biblioteca_STR::TituloPortugues(QString::fromUtf8(c.sTexto)), QString::fromUtf8(c.sEsperado)) << c.sTexto;
}

} // namespace
