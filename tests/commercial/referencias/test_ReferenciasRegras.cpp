// The rules the reference screens apply before the server: the month typed in "Referência:",
// the display of an extra value by its kind's behaviour, the paste's question and the
// interruption's arguments.
#include "kvReferenciasRegras.h"

#include <gtest/gtest.h>

namespace {

using namespace kvReferenciasRegras;

TEST(ReferenciasRegras, PeriodoDigitado)
{
    const std::pair<const char *, bool> LaCasos[] = {
        {"01/2026", true}, {"12/2099", true}, {"13/2026", false}, {"00/2026", false}, {"1/2026", false},
        {"02/1999", false}, {"02/2026 ", false}, {"", false}, {"02-2026", false},
    };
    for (const auto &[LsPeriodo, LbValido] : LaCasos)
        EXPECT_EQ(PeriodoValido(QString::fromLatin1(LsPeriodo)), LbValido) << LsPeriodo;
}

TEST(ReferenciasRegras, ValorPercentualOuQuantia)
{
    for (int LiComportamento : {163, 164})
        EXPECT_EQ(FormatoValor(LiComportamento), ",0.## %;-,0.## %");
    for (int LiComportamento : {0, 161, 162, 165})
        EXPECT_EQ(FormatoValor(LiComportamento), ",0.00;-,0.00");
    EXPECT_EQ(ProximoItem(3), 4);
}

TEST(ReferenciasRegras, PerguntaEInterrupcao)
{
    EXPECT_EQ(PerguntaColar(QDate(2026, 3, 1), QDate(2026, 11, 1)),
              QStringLiteral("Confirma a cópia do rateio de faturamento do período <b>03/2026</b> para o período <b>11/2026</b>?"));
    EXPECT_EQ(Interrupcao(false, 12).iDefinitiva, 0);
    EXPECT_EQ(Interrupcao(false, 12).iMeses, 12);
    EXPECT_EQ(Interrupcao(true, 3).iDefinitiva, 1);
    EXPECT_EQ(Interrupcao(true, 3).iMeses, 3);
}

}  // namespace
