#pragma once

#include "kvEnvioSMTP.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The window through which every e-mail of the system leaves: it sends one HTML message
// and shows the log of the exchange. It owns itself: it closes and frees itself after a
// successful send, and stays open with the log after a failure until "Fechar".
class TFKOVA_EnviaEmail : public QDialog {
    Q_OBJECT
public:
    // The address arguments may each hold several addresses (kvEmail::SeparaEnderecos);
    // sAnexo holds paths separated by ";". iPortaSMTP 0 means 587. True when sent; psErro
    // gets what went wrong (empty on success). pbMostrar has no effect: the window is shown
    // during every send.
    static bool Execute(const QString &sHost, const QString &sUsuario, const QString &sSenha, const QString &Titulo,
                        const QString &EndFrom, const QString &EndTo, const QString &EndCC, const QString &EndBCC,
                        const QString &EndReply, const QString &Texto, const QString &sAnexo, QString &psErro,
                        int iPortaSMTP = 0, bool pbMostrar = true);
    // Execute with the system's account (installation settings).
    static bool ExecuteSistema(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                               const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                               bool pbMostrar = true);
    // Execute with the logged-on user's account (TkvEnvioSMTP::ContaUsuario).
    static bool ExecuteUsuario(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                               const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                               bool pbMostrar = true);
    // The same without copies; psErro gets what went wrong (empty on success).
    static bool ExecuteUsuario(const QString &Titulo, const QString &EndTo, const QString &Texto,
                               const QString &sAnexo, QString &psErro);
    // The confirmation dialog first (subject, recipients and text editable), then the send
    // with what the user left there; false without sending on "Cancelar".
    static bool MensagemSistema(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                                const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                                bool pbMostrar = true);
    static bool MensagemUsuario(const QString &Titulo, const QString &EndTo, const QString &EndCC,
                                const QString &EndBCC, const QString &Texto, const QString &sAnexo,
                                bool pbMostrar = true);

    // Called with each window right after it is shown: a seam for tests that watch it.
    static void DefineObservador(std::function<void(TFKOVA_EnviaEmail &)> pfObservador);

protected:
    void closeEvent(QCloseEvent *poEvento) override;

private:
    TFKOVA_EnviaEmail();
    bool Envia(const QString &psTexto, const QString &psAnexo, QString &psErro);
    void Registra(const QString &psLinha);
    void Estagio(TkvEstagioEnvio piEstagio);

    QPlainTextEdit *DisplayMemo;
    QProgressBar *progresso;
    QPushButton *cxButton1;

    QString FsHost;
    QString FsUsuario;
    QString FsSenha;
    QString FsPorta;
    QString FsFrom;
    QString FsFromName;
    QString FsDestino;
    QString FsComCopia;
    QString FsCopiaOculta;
    QString FsReplyTo;
    QString FsAssunto;
    QString FsErro;
    bool FbEnviando = false;
};

// Makes "Enviar email" of the message dialogs send the support report to the support
// address of the installation, through the confirmation dialog and the system's account.
void InstalaEmailSuporte();
