#pragma once

#include "KOVAControleAcesso.h"
#include "KOVATipos.h"
#include "kvAplicacao.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <exception>

class QWidget;
class TkvOracleSession;

// What the program says of itself (version, description, internal name); the program body
// fills it from what is compiled into it.
struct TkvIdentidadePrograma {
    QString sVersao;
    QString sDescricao;
    QString sNomeInterno;
};

// The one object of a running program that knows who is logged on: the logon data, the
// user's row (DetalheUsuario), the program's identity and the session it logs on with. It
// runs the logon protocol, composes the main window's caption, hands the logon on to the
// next start of the program, and is the application-wide exception handler.
class TkvControleAplicacao : public QObject, public IkvAplicacao {
    Q_OBJECT
public:
    // Throws std::runtime_error when another controller exists.
    explicit TkvControleAplicacao(QObject *AOwner);
    ~TkvControleAplicacao() override;

    const TDadosLogon &DadosLogon() const override { return FUserData; }
    void SetDadosLogon(const TDadosLogon &poDados) { FUserData = poDados; }
    const QString &Sigla() const { return FsSigla; }
    void SetSigla(const QString &psSigla) { FsSigla = psSigla; }
    TkvOracleSession *Session() const { return FOracleSession; }
    void SetSession(TkvOracleSession *poSessao) { FOracleSession = poSessao; }
    // The profile LOGONGXR returned at logon; the access control keeps a copy.
    const TKOVAUsuario &DadosUsuario() const { return FDadosUsuario; }

    // The column of the user's row (name compared without regard to case); pvPadrao when
    // it is not cached.
    QVariant DetalheUsuario(const QString &psCampo, const QVariant &pvPadrao) const;
    // The arguments with which the next start of GXR logs on as this user: the one-time
    // token and its file (see kvBilheteLogon). Throws EInOutError when it cannot be issued.
    QString StringCHamada() const;
    // Title of the application and caption of poForm, when it is the main window.
    void ChangeMainCaption(QWidget *poForm);
    // Shows E as the error dialog, by the data layer's code; never throws.
    void HookAppException(QObject *Sender, const std::exception &E);

    // Logs the session on as the user of the logon data.
    bool Conectar(bool pbMostraErro);
    bool ConectarUsuario(bool ASairSeErroLogon);
    bool ValidaUsuario();
    void RegistraSessaoOrcl() override;

    static void DefineIdentidade(const TkvIdentidadePrograma &poIdentidade);
    // "owner path.name": how the error dialogs name the object that raised an error.
    static QString CaminhoComponente(const QObject *poObjeto);
    // The host of a server text: of a descriptor "(…HOST=x)…)" or a connection string.
    static QString TextoServidor(const QString &psServidor);

private:
    // Keeps the database's logo for the logon dialog's next run (kvServidorBanco).
    void GuardaLogotipo();
    void MostraErro(const QString &psTitulo, const QString &psCabecalho, const QString &psMensagem,
                    const QString &psOculto);

    QStringList FCampos;
    QVariantList FValores;
    TDadosLogon FUserData;
    QString FsVersao;
    QString FsSigla;
    QString FsDescricao;
    QString FsNomeInterno;
    TkvOracleSession *FOracleSession = nullptr;
    TKOVAUsuario FDadosUsuario;
};

// The controller while it exists.
extern TkvControleAplicacao *kvControleAplicacao;
