#pragma once

#include "kvPacote.h"

#include <span>
#include <stdexcept>
#include <string>

#include <QByteArray>

// The member named psNome of a package's list; a name the list lacks is a programming error.
inline const TkvMembroPacote &MembroPacote(std::span<const TkvMembroPacote> paMembros, const char *psNome)
{
    for (const TkvMembroPacote &LMembro : paMembros)
        if (qstrcmp(LMembro.sNome, psNome) == 0)
            return LMembro;
    throw std::logic_error(std::string("membro não declarado: ") + psNome);
}
