/*
 * Splits the updater's arguments into a process id to wait for and those to hand back, and asks
 * the system whether a process still runs.
 */
#include "kvChamadaAtualizador.h"

#include <QFile>

#include <cerrno>
#include <csignal>

TkvChamadaAtualizador TkvChamadaAtualizador::Le(const QStringList &pslArgumentos)
{
    TkvChamadaAtualizador LChamada;
    const QString LsPrefixo = QStringLiteral("pid=");
    for (const QString &LsArgumento : pslArgumentos) {
        bool LbOk = false;
        const qint64 LiPid = LsArgumento.startsWith(LsPrefixo) ? LsArgumento.mid(LsPrefixo.size()).toLongLong(&LbOk) : 0;
        // "pid=42" sets 42, but "pid=0" or "pid=x" is passed on like the rest.
        if (LbOk && LiPid > 0)
            LChamada.iPid = LiPid;
        else
            LChamada.slRepassar << LsArgumento;
    }
    return LChamada;
}

bool kvProcessoAtivo(qint64 piPid)
{
    // Signal 0 only tests the id; EPERM means the process exists but may not be signalled.
    if (piPid <= 0 || (::kill(pid_t(piPid), 0) != 0 && errno != EPERM))
        return false;
    // The third field of /proc/<pid>/stat is the state; "Z" is a process that has ended.
    QFile LEstado(QStringLiteral("/proc/%1/stat").arg(piPid));
    if (!LEstado.open(QIODevice::ReadOnly))
        return true;
    const QByteArray LLinha = LEstado.readAll();
    // The name in parentheses may itself contain ')', so the last one counts: in "7 (a)b) Z" the
    // state is two characters after it.
    const qsizetype LiFim = LLinha.lastIndexOf(')');
    return LiFim < 0 || LLinha.mid(LiFim + 2, 1) != "Z";
}
