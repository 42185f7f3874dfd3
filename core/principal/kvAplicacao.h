#pragma once

#include "KOVATipos.h"

#include <exception>
#include <functional>

class QObject;

// What the main data module and the access control need of the application controller,
// which sits above them: the logon data and re-registering the session context after a
// reconnection. The controller installs itself at start-up; with none installed the user
// counts as logged off (code -1, no administrator flags) and nothing is re-registered.
class IkvAplicacao {
public:
    virtual ~IkvAplicacao() = default;
    virtual const TDadosLogon &DadosLogon() const = 0;
    virtual void RegistraSessaoOrcl() = 0;
    // Logs the program's session on again as the logged-on user, after a lost connection;
    // false when that failed (and was told).
    virtual bool Reconecta() { return false; }

    static void Instala(IkvAplicacao *pAplicacao);
    static IkvAplicacao *Instalada();
    // The installed controller's logon data, or empty data with code -1.
    static TDadosLogon DadosLogonAtuais();

    // The application title: the program's name and version that titles its messages and the
    // support report ("GXR (Versão 1.0.0.0)"). Kept here, not as Qt's display name, which
    // the window system would append to every window title. Until set: the program's name.
    static QString Titulo();
    static void DefineTitulo(const QString &psTitulo);

    // The application-wide exception handler, which the controller installs while it exists.
    using TTratadorExcecao = std::function<void(QObject *Sender, const std::exception &E)>;
    static void InstalaTratadorExcecao(TTratadorExcecao pfTratador);
    // Hands E to the installed handler; false when there is none.
    static bool TrataExcecao(QObject *Sender, const std::exception &E);
};
