#pragma once

#include <QStringList>

// The updater's command line, as the update check builds it: the launch arguments of the
// program (the one-time logon token and its file), handed back unchanged and in their order
// when the program is restarted, and "pid=" with the process id of the program to wait for.
struct TkvChamadaAtualizador {
    qint64 iPid = 0;  // 0: nothing to wait for
    QStringList slRepassar;

    static TkvChamadaAtualizador Le(const QStringList &pslArgumentos);
};

// True while the process runs (a process that ended but was not yet collected counts as ended).
bool kvProcessoAtivo(qint64 piPid);
