/*
 * Places a shift and a night period on one line of seconds and measures where they overlap.
 * Calcular does the shifting across midnight, and the hour methods derive from Segundos.
 */
#include "TCALC_AdicionalNoturno.h"

#include <algorithm>

namespace {
constexpr qint64 CiDia = 86400;
constexpr qint64 CiCincoHoras = 5 * 3600;

qint64 SegundosDoDia(QTime pHora)
{
    return pHora.isValid() ? pHora.msecsSinceStartOfDay() / 1000 : 0;
}
}  // namespace

TCALC_AdicNoturno TCALC_AdicNoturno::Calcular(qint64 pHrIni, qint64 pHrFim, qint64 pHrNoiteIni,
                                              qint64 pHrNoiteFim, bool pbExtender)
{
    TCALC_AdicNoturno L;
    // The hour of the start counts its minutes only: 05:00:59 still moves.
    const qint64 LiHoraIni = ((pHrIni % CiDia) + CiDia) % CiDia / 60 * 60;
    // A shift 22:00–06:00 with night 22:00–05:00 gives 79200 to 108000 and a night end of 104400.
    L.FHrIni = LiHoraIni <= CiCincoHoras ? pHrIni + CiDia : pHrIni;
    L.FHrFim = pHrFim < L.FHrIni ? pHrFim + CiDia : pHrFim;
    L.FHrNoiteFim = pHrNoiteFim < pHrNoiteIni ? pHrNoiteFim + CiDia : pHrNoiteFim;
    L.FHrNoiteIni = L.FHrIni > pHrNoiteIni ? L.FHrIni : pHrNoiteIni;
    L.FbExtender = pbExtender;
    return L;
}

TCALC_AdicNoturno TCALC_AdicNoturno::Calcular(QTime pHrIni, QTime pHrFim, QTime pHrNoiteIni, QTime pHrNoiteFim,
                                              bool pbExtender)
{
    return Calcular(SegundosDoDia(pHrIni), SegundosDoDia(pHrFim), SegundosDoDia(pHrNoiteIni),
                    SegundosDoDia(pHrNoiteFim), pbExtender);
}

qint64 TCALC_AdicNoturno::Segundos() const
{
    // Extending counts past the night's end: that shift yields 8 hours instead of 7.
    const qint64 e = FbExtender ? FHrFim : std::min(FHrNoiteFim, FHrFim);
    return (FHrFim >= FHrNoiteIni && e > FHrNoiteIni) ? e - FHrNoiteIni : 0;
}

TkvDecimal TCALC_AdicNoturno::HorasExatas() const
{
    return TkvDecimal::Fracao(Segundos(), 3600);
}

// Seven night hours add exactly one, since 25200 / 25200 = 1.
TkvDecimal TCALC_AdicNoturno::NonaHoraExata() const
{
    // 60 / 52.5 − 1 is exactly 1/7.
    return TkvDecimal::Fracao(Segundos(), 3600 * 7);
}
