#pragma once

#include <QByteArray>

// The installation's time zone: the one the database reports for its sessions. The program
// adopts it as its own, so that "now" on the screens (the status-bar clock, default dates) and
// the times the server stamps (localtimestamp) are the same wall clock.
namespace kvFusoHorario {

// Makes psZona (an IANA name, "America/Sao_Paulo") the process's local time zone; a name this
// machine does not know, or one that is already current, changes nothing. Whether it changed.
bool Adota(const QByteArray &psZona);

}  // namespace kvFusoHorario
