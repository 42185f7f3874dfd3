// The input tokens of a pricing formula: how they are read, which typed values their bounds
// refuse, and how a typed value goes back into the formula.
#include "kvEntradasFormula.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace kvEntradasFormula;

// Tokens are compared as raw text, so expressions such as 8*20 and references such as {LIMITE}
// must come back unevaluated. A closing asterisk is removed from the bound it follows and becomes
// bBloqueia, even when that bound is the minimum, as in [Desc=5;0*].
TEST(EntradasFormula, LeOsTokens)
{
    // A missing bound takes the text of its default, an unclosed bracket yields no token, and a
    // title used twice yields two entries in the order of the formula.
    const struct {
        const char *sFormula;
        QList<TkvEntrada> aEsperado;
    } LaCasos[] = {
        {"{A} + <B> * 2", {}},
        {"[Horas=8]", {{"Horas", "8", "-99999999", "9999999999", false}}},
        {"[Desc=5;0;10*]", {{"Desc", "5", "0", "10", true}}},
        {"[Desc=5;0*]", {{"Desc", "5", "0", "9999999999", true}}},
        {"[H=220;200;240]", {{"H", "220", "200", "240", false}}},
        {"[Horas=8*20;100+100;{LIMITE}*]", {{"Horas", "8*20", "100+100", "{LIMITE}", true}}},
        {"<X> * [A=1;0;2] + [B=3] - [A=4]",
         {{"A", "1", "0", "2", false}, {"B", "3", "-99999999", "9999999999", false},
          {"A", "4", "-99999999", "9999999999", false}}},
        {"[Sem fim=1", {}},
    };
    for (const auto &C : LaCasos) {
        const QList<TkvEntrada> LaLidas = LeEntradas(QString::fromUtf8(C.sFormula));
        // The sizes must agree before the loop below indexes both lists; stopping here keeps it
        // from reading past the shorter one.
        ASSERT_EQ(LaLidas.size(), C.aEsperado.size()) << C.sFormula;
        for (qsizetype i = 0; i < LaLidas.size(); ++i) {
            EXPECT_EQ(LaLidas[i].sTitulo, C.aEsperado[i].sTitulo) << C.sFormula;
            EXPECT_EQ(LaLidas[i].sValor, C.aEsperado[i].sValor) << C.sFormula;
            EXPECT_EQ(LaLidas[i].sMinimo, C.aEsperado[i].sMinimo) << C.sFormula;
            EXPECT_EQ(LaLidas[i].sMaximo, C.aEsperado[i].sMaximo) << C.sFormula;
            EXPECT_EQ(LaLidas[i].bBloqueia, C.aEsperado[i].bBloqueia) << C.sFormula;
        }
    }
}

// An empty list means the value is accepted. The bounds are inclusive: 240 passes in 200 to 240,
// while 250 returns one entry whose bBloqueia repeats the flag passed in.
TEST(EntradasFormula, LimitesRecusamOuPerguntam)
{
    EXPECT_TRUE(VerificaLimites("Horas", 9, cMinimoAusente, cMaximoAusente, false).isEmpty());
    EXPECT_TRUE(VerificaLimites("H", 240, 200, 240, false).isEmpty());

    auto LaFora = VerificaLimites("H", 250, 200, 240, false);
    ASSERT_EQ(LaFora.size(), 1);
    EXPECT_FALSE(LaFora[0].bBloqueia);
    EXPECT_EQ(LaFora[0].sTexto, "Valor informado para <b>H</b> é superior ao máximo (240,00) permitido.");

    LaFora = VerificaLimites("Piso", 1000, 1234.5, 9999, true);
    ASSERT_EQ(LaFora.size(), 1);
    EXPECT_TRUE(LaFora[0].bBloqueia);
    EXPECT_EQ(LaFora[0].sPergunta,
              "Valor informado para <b>Piso</b> é inferior ao mínimo (1.234,50) permitido. Você pode confirmar essa "
              "ação, mas o sistema bloqueará a proposta para aceite até que um responsável pela informação a libere.");

    // An empty value is 0; a title is text, not markup.
    LaFora = VerificaLimites("<i>x</i>", QVariant(), 1, 2, false);
    ASSERT_EQ(LaFora.size(), 1);
    EXPECT_EQ(LaFora[0].sTexto, "Valor informado para <b>&lt;i&gt;x&lt;/i&gt;</b> é inferior ao mínimo (1,00) permitido.");
}

TEST(EntradasFormula, NumeroComPontoQualquerQueSejaALingua)
{
    // With a Brazilian default locale, a conversion that followed the locale would give 9,5 and
    // fail the first case.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The sum 0.1 + 0.2 is slightly above 0.3 as a double, so the noise must be rounded away. Very
    // large and very small numbers are written without an exponent, and negative zero loses its
    // sign.
    const struct {
        double nValor;
        const char *sTexto;
    } LaCasos[] = {
        {9.5, "9.5"}, {12, "12"}, {-3.25, "-3.25"}, {0.1 + 0.2, "0.3"}, {1234567.891, "1234567.891"},
        {9999999999, "9999999999"}, {-99999999, "-99999999"}, {1e20, "100000000000000000000"},
        {0.00001234, "0.00001234"}, {-0.0, "0"},
    };
    for (const auto &C : LaCasos)
        EXPECT_EQ(TextoNumero(C.nValor), C.sTexto) << C.sTexto;
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

TEST(EntradasFormula, ReescreveOValorDigitado)
{
    // Bounds are written back as the numbers passed in, so 100+100 becomes 200, and the asterisk
    // ends up after the minimum. An absent maximum is left out; an absent minimum is spelled out
    // as -99999999 when a maximum follows, to keep the positions. An iOrdem past the last token
    // leaves the formula as it was.
    const struct {
        const char *sFormula;
        int iOrdem;
        QVariant vValor;
        double nMinimo, nMaximo;
        bool bBloqueia;
        const char *sEsperado;
    } LaCasos[] = {
        {"[Horas=8] * 2", 0, 9, cMinimoAusente, cMaximoAusente, false, "[Horas=9] * 2"},
        {"[Desc=5;0;10*]", 0, 12, 0, 10, true, "[Desc=12;0*;10]"},
        {"[Desc=12;0*;10]", 0, 7, 0, 10, true, "[Desc=7;0*;10]"},
        {"[M=5;;100]", 0, 50, cMinimoAusente, 100, false, "[M=50;-99999999;100]"},
        {"[Z=5;1]", 0, QVariant(), 1, cMaximoAusente, false, "[Z=0;1]"},
        {"[Z=5;1]", 0, QString(""), 1, cMaximoAusente, false, "[Z=0;1]"},
        {"[Horas=8*20;100+100;{LIMITE}*] + 1", 0, 160, 200, 240, true, "[Horas=160;200*;240] + 1"},
        {"[T=9,5]", 0, 9.5, cMinimoAusente, cMaximoAusente, false, "[T=9.5]"},
        // Two tokens of one title: each row rewrites its own.
        {"[A=1] + [A=2]", 1, 5, cMinimoAusente, cMaximoAusente, false, "[A=1] + [A=5]"},
        {"[A=1] + [A=2]", 0, 5, cMinimoAusente, cMaximoAusente, false, "[A=5] + [A=2]"},
        {"[A=1]", 3, 5, cMinimoAusente, cMaximoAusente, false, "[A=1]"},
    };
    // The formula needs a decimal point even where the user's language writes a comma: 9.5 must
    // replace 9,5 as 9.5.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const auto &C : LaCasos)
        EXPECT_EQ(Reescreve(QString::fromUtf8(C.sFormula), C.iOrdem, C.vValor, C.nMinimo, C.nMaximo, C.bBloqueia),
                  QString::fromUtf8(C.sEsperado))
            << C.sFormula;
    QLocale::setDefault(QLocale::c());
}

}  // namespace
