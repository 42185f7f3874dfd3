// Which holidays the holiday register lists on a given day: the window ends on 1 January of
// the year of today + 380 days, so next year's movable holidays appear from mid-December on
// (a day later when next year is a leap year).
#include "SRO_JanelaFeriados.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

QDateTime Dh(const char *ps) { return QDateTime::fromString(QLatin1String(ps), QStringLiteral("dd/MM/yyyy HH:mm")); }
QDate D(const char *ps) { return QDate::fromString(QLatin1String(ps), QStringLiteral("dd/MM/yyyy")); }

TEST(JanelaFeriados, ProximoAnoEntraEmMeadosDeDezembro)
{
    const struct {
        const char *sHoje, *sFeriado;
        bool bFixo, bListado;
    } LaCasos[] = {
        {"16/12/2024", "04/03/2025 00:00", false, false},    // next year's carnival: not yet
        {"16/12/2024", "30/05/2024 00:00", false, true},     // this year's
        {"16/12/2024", "01/01/2025 00:00", false, true},     // the window's last instant
        {"16/12/2024", "01/01/2025 10:00", false, false},
        {"20/12/2024", "04/03/2025 00:00", false, true},
        {"20/12/2024", "31/12/2023 00:00", false, false},    // last year's
        {"17/12/2023", "13/02/2024 00:00", false, false},    // 2024 is leap: one day later
        {"17/12/2023", "07/04/2023 00:00", false, true},
        {"18/12/2023", "13/02/2024 00:00", false, true},
        {"16/12/2024", "25/12/2000 00:00", true, true},      // a fixed holiday always
        {"01/01/2024", "01/01/2024 00:00", false, true},     // the first day itself
    };
    for (const auto &LCaso : LaCasos)
        EXPECT_EQ(kvJanelaFeriados::Listado(LCaso.bFixo, Dh(LCaso.sFeriado), D(LCaso.sHoje)), LCaso.bListado)
            << LCaso.sHoje << " " << LCaso.sFeriado;
}

TEST(JanelaFeriados, FiltroLevaAJanelaDoRelogio)
{
    const kvJanelaFeriados::TRelogio LRelogio = [] { return QDate(2024, 12, 20); };
    EXPECT_EQ(kvJanelaFeriados::Hoje(LRelogio), QDate(2024, 12, 20));
    EXPECT_EQ(kvJanelaFeriados::Hoje({}), QDate::currentDate());
    EXPECT_EQ(kvJanelaFeriados::Filtro(kvJanelaFeriados::Hoje(LRelogio)),
              QStringLiteral("c.v_consFeriadoFixo = 1 OR c.DHFeriado BETWEEN TIMESTAMP '2024-01-01 00:00:00' AND "
                             "TIMESTAMP '2026-01-01 00:00:00'"));
}

}    // namespace
