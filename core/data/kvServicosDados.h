#pragma once

#include <QString>

#include <functional>

// Reasons the wait dialog shows a long operation for; each has its own text and picture.
enum TkvAguardeMotivo {
    kvamNenhum, kvamBancoEspera, kvamBancoLogon, kvamBancoLendo, kvamBancoGravando, kvamGXR, kvamDownLoad, kvamUpLoad
};

// The wait dialog as the data layer sees it. The screens install theirs at start-up; with
// none installed, the operation simply runs.
class IkvAguarde {
public:
    virtual ~IkvAguarde() = default;
    // Runs pOperacao synchronously, inside this call, while the dialog shows psTitulo.
    // An exception of the operation reaches the caller.
    virtual void Aguarde(const QString &psTitulo, const std::function<void()> &pOperacao,
                         TkvAguardeMotivo peMotivo, bool pbMostrar) = 0;

    static void Instala(IkvAguarde *pAguarde);
    static IkvAguarde *Instalado();
    static void Executa(const QString &psTitulo, const std::function<void()> &pOperacao,
                        TkvAguardeMotivo peMotivo, bool pbMostrar);
};

// The error message box as the data layer sees it. With none installed, the message goes to
// the log (qWarning).
class IkvMensagemErro {
public:
    virtual ~IkvMensagemErro() = default;
    virtual void MensagemErro(const QString &psTituloJanela, const QString &psCabecalho, const QString &psTexto,
                              const QString &psComplemento) = 0;

    static void Instala(IkvMensagemErro *pMensagem);
    static IkvMensagemErro *Instalado();
    static void Mostra(const QString &psTituloJanela, const QString &psCabecalho, const QString &psTexto,
                       const QString &psComplemento);
};

class QObject;

// Progress and notification events of the data layer (Delphi's TNotifyEvent).
using TkvEventoNotifica = std::function<void(QObject *Sender)>;
