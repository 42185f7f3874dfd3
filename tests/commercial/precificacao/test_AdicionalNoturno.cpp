// Night hours of a shift against the night period 22:00 to 05:00, in whole seconds, and the
// exact decimal the pay rules compute in.
#include "TCALC_AdicionalNoturno.h"

#include <gtest/gtest.h>

namespace {

QTime H(const char *psHora) { return QTime::fromString(QString::fromLatin1(psHora), "HH:mm"); }

TEST(AdicionalNoturno, TabelaDeTurnos)
{
    const struct {
        const char *sIni, *sFim;
        bool bExtender;
        qint64 iSegundos;      // night seconds
        qint64 iNonaSegundos;  // reduced-hour extra, in seconds × 7
    } LaCasos[] = {
        {"22:00", "06:00", false, 7 * 3600, 7 * 3600},
        {"22:00", "06:00", true, 8 * 3600, 8 * 3600},
        {"08:00", "17:00", false, 0, 0},
        {"08:00", "17:00", true, 0, 0},
        {"18:00", "23:00", false, 3600, 3600},
        {"23:00", "07:00", false, 6 * 3600, 6 * 3600},
        {"04:00", "12:00", false, 3600, 3600},
        {"05:00", "13:00", false, 0, 0},
        {"22:30", "04:45", false, 6 * 3600 + 15 * 60, 6 * 3600 + 15 * 60},
        {"08:00", "08:00", false, 0, 0},  // equal times: an empty shift here
    };
    for (const auto &C : LaCasos) {
        const auto L = TCALC_AdicNoturno::Calcular(H(C.sIni), H(C.sFim), H("22:00"), H("05:00"), C.bExtender);
        EXPECT_EQ(L.Segundos(), C.iSegundos) << C.sIni << "-" << C.sFim << " ext " << C.bExtender;
        EXPECT_EQ(L.HorasExatas(), TkvDecimal::Fracao(C.iSegundos, 3600)) << C.sIni;
        EXPECT_EQ(L.NonaHoraExata(), TkvDecimal::Fracao(C.iNonaSegundos, 3600 * 7)) << C.sIni;
    }
    // Seven night hours are exactly 7 (no day-fraction drift) and add exactly one hour.
    const auto L = TCALC_AdicNoturno::Calcular(H("22:00"), H("06:00"), H("22:00"), H("05:00"), false);
    EXPECT_EQ(L.Horas(), 7.0);
    EXPECT_EQ(L.NonaHora(), 1.0);
    EXPECT_EQ(L.NonaHoraExata(), TkvDecimal(1));
}

TEST(AdicionalNoturno, NormalizaOInicioEOFim)
{
    constexpr qint64 d = 86400;
    // 04:00 moves to the next day and 12:00 with it; the night start becomes the shift's.
    auto L = TCALC_AdicNoturno::Calcular(4 * 3600, 12 * 3600, 22 * 3600, 5 * 3600, false);
    EXPECT_EQ(L.HrIni(), d + 4 * 3600);
    EXPECT_EQ(L.HrFim(), d + 12 * 3600);
    EXPECT_EQ(L.HrNoiteIni(), d + 4 * 3600);
    EXPECT_EQ(L.HrNoiteFim(), d + 5 * 3600);
    // 05:00 still moves (at or before five), 05:01 does not.
    EXPECT_EQ(TCALC_AdicNoturno::Calcular(5 * 3600 + 30, 6 * 3600, 22 * 3600, 5 * 3600, false).HrIni(),
              d + 5 * 3600 + 30);
    EXPECT_EQ(TCALC_AdicNoturno::Calcular(5 * 3600 + 60, 6 * 3600, 22 * 3600, 5 * 3600, false).HrIni(),
              5 * 3600 + 60);
}

TEST(Decimal, ArredondaMetadesParaCimaSemErroBinario)
{
    const struct {
        const char *sValor;
        int iCasas;
        const char *sEsperado;
    } LaCasos[] = {
        {"10.005", 2, "10.01"}, {"-10.005", 2, "-10.01"}, {"10.0049999", 2, "10"},
        {"11.5", 0, "12"},      {"11.49", 0, "11"},        {"2.675", 2, "2.68"},
        {"1.0000000005", 9, "1.000000001"},
    };
    for (const auto &C : LaCasos) {
        bool bOk = false;
        const TkvDecimal L = TkvDecimal::DeTexto(C.sValor, &bOk);
        ASSERT_TRUE(bOk) << C.sValor;
        EXPECT_EQ(L.Arredonda(C.iCasas).Texto(), QString::fromLatin1(C.sEsperado)) << C.sValor;
    }
    // 1500 / 220 × 11 × 1.5 is 112.5 exactly after rounding, where doubles give 112.49999…
    EXPECT_EQ((TkvDecimal(1500) / TkvDecimal(220) * TkvDecimal(11) * TkvDecimal::DeTexto("1.5")).Arredonda(2).Texto(),
              "112.5");
    EXPECT_EQ(TkvDecimal::DeValor(QVariant(0.1)).Texto(), "0.1");
    EXPECT_EQ(TkvDecimal::DeValor(QVariant("12a")).Texto(), "0");
    EXPECT_EQ(TkvDecimal(7) / TkvDecimal(0), TkvDecimal());
}

}  // namespace
