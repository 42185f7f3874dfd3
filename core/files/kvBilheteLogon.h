#pragma once

#include "KOVATipos.h"

#include <QString>
#include <QStringList>

// The logon that one program of the suite hands to the next start of GXR (the updater
// restarting it, ./run.sh starting it) without putting a secret on a command line: the
// server, database, logon name and password go into a one-time file in the user's runtime
// folder, readable by the user only; the command line carries a random token and the
// file's name ("bl="). The receiver deletes the file as it reads it and refuses a file
// that is stale, not the user's own, readable by others, or issued for another token.
class kvBilheteLogon {
public:
    kvBilheteLogon() = delete;

    static constexpr int CiValidadeSegundos = 120;

    // The user's runtime folder ($XDG_RUNTIME_DIR, else Qt's private fallback).
    static QString Pasta();
    // 32 lower-case hexadecimal digits.
    static bool PareceToken(const QString &psTexto);

    // Writes the file for Servidor, UsuarioConexao, Nomelogon and SenhaDigitada (the
    // password typed) and returns the arguments that name it: the token and "bl=" + path.
    // Throws EInOutError when it cannot be written or a value holds a line break.
    static QStringList Emite(const TDadosLogon &poDados);

    // The data of the file issued for psToken, the file deleted. Throws EInOutError with
    // the reason (in Portuguese) when it is refused; the file is deleted then too, when
    // it is the user's.
    static TDadosLogon Resgata(const QString &psToken, const QString &psArquivo);
};
