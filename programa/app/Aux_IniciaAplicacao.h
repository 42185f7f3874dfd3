#pragma once

#include <QString>

class TkvControleAplicacao;
class TkvOracleSession;

// The start-up and shutdown of a program (GXR, WQM). GXR's main window runs IniciaAplicacao
// on its first activation and EncerraAplicacao when it closes; WQM's program body runs them
// before and after its main window. One start-up object lives from the start to the shutdown
// and holds the application controller.
class TFAux_IniciaAplicacao {
public:
    // Creates the controller (owned by the main window) and captions the program.
    TFAux_IniciaAplicacao();
    ~TFAux_IniciaAplicacao();
    TFAux_IniciaAplicacao(const TFAux_IniciaAplicacao &) = delete;
    TFAux_IniciaAplicacao &operator=(const TFAux_IniciaAplicacao &) = delete;

    // True when a user logged on and the session is connected.
    static bool IniciaAplicacao();
    static void EncerraAplicacao();

    // The logon handed over on the command line (a one-time token and its file); false
    // when there is none or it fails, and the dialog follows.
    bool ChamadoDURNGXR();

    // The program's database session while the program runs (nullptr before the start).
    static TkvOracleSession *SessaoORCL();

    TkvControleAplicacao *Aplicacao() const { return FaAplicacao; }
    const QString &Versao() const { return FsVersao; }

private:
    // A program of its own system (TkvOpcoesPrograma::bSistemaProprio): the session's
    // schema and the access control's system; false when the system is not found.
    static bool VinculaSistema();

    TkvControleAplicacao *FaAplicacao;
    QString FsVersao;
};

extern TFAux_IniciaAplicacao *FAux_IniciaAplicacao;
