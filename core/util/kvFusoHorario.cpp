/*
 * Checks a zone name for its shape and against the zones Qt knows, then puts it in TZ and has the
 * C library reread it with tzset().
 */
#include "kvFusoHorario.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <ctime>

bool kvFusoHorario::Adota(const QByteArray &psZona)
{
    static const QRegularExpression CNome(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    if (psZona.isEmpty() || !CNome.match(QString::fromLatin1(psZona)).hasMatch() || !QTimeZone::isTimeZoneIdAvailable(psZona))
        return false;
    if (qgetenv("TZ") == psZona)
        return false;
    qputenv("TZ", psZona);
    tzset();
    return true;
}
