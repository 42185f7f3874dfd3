#pragma once

#include <QString>

// The update check's answer to the main window.
enum TGXRSituacaoAtualizacao {
    gxr_tpAtualizado,      // nothing fetched: the program goes on
    gxr_tpAtualizar,       // part of the type; the check never answers it
    gxr_tpAtualizando,     // a new build was fetched and verified: start the updater and close
    gxr_tpNaoAutorizado,   // the installed build is ahead of the database's: refuse to run
};

// Compares the files the database registers for the program with the installed copies,
// fetches what is newer and says whether the program may go on.
class TdmGXR_Atualizacao {
public:
    // Blocks while it works; shows its own wait window and messages and raises nothing.
    static TGXRSituacaoAtualizacao VerificaAtualizacaoApp(const QString &psSigla);
    // Starts the updater of the "Update" folder for the running program, which it waits for;
    // false when it could not be started.
    static bool IniciaAtualizador();
};
