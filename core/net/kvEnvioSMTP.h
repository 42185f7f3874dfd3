#pragma once

#include "kvConfiguracaoInstalacao.h"
#include "kvEmail.h"

#include <QString>

#include <functional>

// Stages of one send, in the order they happen; the sending window logs and shows them.
enum TkvEstagioEnvio {
    keeInicio = 0,
    keeCabecalho = 1,
    keePartes = 2,
    keeLogin = 3,
    keeInicioEnvios = 4,
    keeDestinatarios = 5,
    keeCC = 6,
    keeCCO = 7,
    keeResponderPara = 8,
    keeDados = 9,
    keeLogout = 10,
    keeFim = 11,
};

// Sends one message over SMTP with libcurl. The password goes only over TLS: implicit on
// port 465, otherwise STARTTLS is required before authentication, so a server without TLS
// never sees it. The server's certificate is verified (system authorities plus the
// installation's file). A failed send reports the server's own reply; nothing here ever
// names the password.
class TkvEnvioSMTP {
public:
    explicit TkvEnvioSMTP(TkvContaEmail paConta);

    // Called at each stage, on the calling thread, while the send runs.
    void DefineObservador(std::function<void(TkvEstagioEnvio)> pfObservador);

    // Empty on success, else what went wrong (Portuguese, with the server's reply when it
    // gave one). Every attachment is checked before the server is contacted.
    QString Envia(const TkvMensagemEmail &paMensagem);

    // 0 means 587.
    static int Porta(int piPorta) { return piPorta == 0 ? 587 : piPorta; }

    // The logged-on user's account comes from the user's profile; the main data module
    // installs the function that gives it.
    static void DefineFonteContaUsuario(std::function<TkvContaEmail()> pfFonte);
    static TkvContaEmail ContaUsuario();

private:
    QString Tentativa(const TkvMensagemEmail &paMensagem, const QByteArray &paTexto, bool &pbRepetir);
    void Estagio(TkvEstagioEnvio piEstagio);

    TkvContaEmail FConta;
    std::function<void(TkvEstagioEnvio)> FfObservador;
    int FiUltimoEstagio = -1;
};
