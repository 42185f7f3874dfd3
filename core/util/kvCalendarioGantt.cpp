/*
 * Maps moments to pixels on an axis made of working time only. Posicao scales the hours from
 * HorasUteis, which counts whole working days through DiaUtil and adds the clamped hours of the
 * last day.
 */
#include "kvCalendarioGantt.h"

#include <algorithm>
#include <cmath>

TkvCalendarioGantt::TkvCalendarioGantt(int piHoraInicio, int piHoraFim, int piLarguraDia)
    : FiHoraInicio(piHoraInicio)
    , FiHoraFim(std::max(piHoraFim, piHoraInicio + 1))
    , FiLarguraDia(piLarguraDia)
{
}

bool TkvCalendarioGantt::DiaUtil(const QDate &pdDia) const
{
    return pdDia.isValid() && pdDia.dayOfWeek() <= 5 && !FaFeriados.contains(pdDia);
}

QList<QDate> TkvCalendarioGantt::DiasUteis(const QDate &pdInicio, const QDate &pdFim) const
{
    QList<QDate> LaDias;
    for (QDate LdDia = pdInicio; LdDia.isValid() && LdDia <= pdFim; LdDia = LdDia.addDays(1))
        if (DiaUtil(LdDia))
            LaDias << LdDia;
    return LaDias;
}

double TkvCalendarioGantt::HorasUteis(const QDate &pdOrigem, const QDateTime &pdMomento) const
{
    if (!pdMomento.isValid() || !pdOrigem.isValid())
        return 0;
    const int LiHorasDia = FiHoraFim - FiHoraInicio;
    const QDate LdDia = pdMomento.date();
    const int LiSentido = LdDia >= pdOrigem ? 1 : -1;
    // Whole working days between the origin and the moment's day.
    qint64 LiDias = 0;
    // Going back, the day before d is the one crossed: from Monday to Friday only Friday counts,
    // so Friday 10:00 on an 8-18 day is -10 + 2 = -8 hours.
    for (QDate d = pdOrigem; d != LdDia; d = d.addDays(LiSentido))
        if (DiaUtil(LiSentido > 0 ? d : d.addDays(-1)))
            LiDias += LiSentido;
    if (!DiaUtil(LdDia))
        return double(LiDias) * LiHorasDia;
    const double LnHora = pdMomento.time().msecsSinceStartOfDay() / 3600000.0;
    return double(LiDias) * LiHorasDia + std::clamp(LnHora - FiHoraInicio, 0.0, double(LiHorasDia));
}

int TkvCalendarioGantt::Posicao(const QDate &pdOrigem, const QDateTime &pdMomento) const
{
    return int(std::lround(HorasUteis(pdOrigem, pdMomento) * FiLarguraDia / (FiHoraFim - FiHoraInicio)));
}
