#pragma once

#include <QTime>
#include <QtGlobal>

#include "kvDecimal.h"

// The night hours of one work shift: how much of it falls in the agreement's night period
// (the hours that earn the night premium) and the extra hours the reduced night hour adds (an
// hour of 52.5 minutes). Instants are whole seconds from the midnight that opens day 0; times
// of day without a date are day 0.
class TCALC_AdicNoturno {
public:
    // The shift, the night period and whether the premium extends to the end of the shift.
    // A start at or before 05:00 moves to the next day; an end (of shift or night) earlier
    // than its start moves to the next day; a night start earlier than the shift's becomes it.
    static TCALC_AdicNoturno Calcular(qint64 pHrIni, qint64 pHrFim, qint64 pHrNoiteIni, qint64 pHrNoiteFim,
                                      bool pbExtender);
    static TCALC_AdicNoturno Calcular(QTime pHrIni, QTime pHrFim, QTime pHrNoiteIni, QTime pHrNoiteFim,
                                      bool pbExtender);

    qint64 HrIni() const { return FHrIni; }
    qint64 HrFim() const { return FHrFim; }
    qint64 HrNoiteIni() const { return FHrNoiteIni; }
    qint64 HrNoiteFim() const { return FHrNoiteFim; }

    qint64 Segundos() const;        // night seconds of the shift
    TkvDecimal HorasExatas() const;
    TkvDecimal NonaHoraExata() const;  // Horas × 60 / 52.5 − Horas
    double Horas() const { return HorasExatas().ParaDouble(); }
    double NonaHora() const { return NonaHoraExata().ParaDouble(); }

private:
    qint64 FHrIni = 0;
    qint64 FHrFim = 0;
    qint64 FHrNoiteIni = 0;
    qint64 FHrNoiteFim = 0;
    bool FbExtender = false;
};
