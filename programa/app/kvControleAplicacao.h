#pragma once

#include "KOVAControleAcesso.h"
#include "KOVATipos.h"
#include "kvAplicacao.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <memory>

class QWidget;
class TkvLogAplicacao;
class TkvOracleQuery;
class TkvOracleSession;
class TkvVariaveis;

// What the program says of itself (version, description, internal name); the program body
// fills it from what is compiled into it.
struct TkvIdentidadePrograma {
    QString sVersao;
    QString sDescricao;
    QString sNomeInterno;
};

// Where the programs of the suite differ; all off for GXR, on for WQM.
struct TkvOpcoesPrograma {
    // The program is one application of the suite (its short name, Sigla): the logon checks
    // that the user may run it (ConectarUsuario(Sigla, ...)), the access control binds that
    // system and reads its sequence codes, and "#schema#" stands for the system's schema.
    bool bSistemaProprio = false;
    // Errors shown by the controller's handler also go to the yearly error log.
    bool bRegistraErros = false;
    // The logon dialog offers the skin ("Estilo de visualização:"), remembered per database.
    bool bEstiloNoLogon = false;
    // The logon names the listener by its port ("… na porta [B]5432[/B]…", failures
    // "<br>Porta 5432: …", the warning "… banco de dados de <b>connection</b>"), and a host that
    // answers on none of the ports "foi localizado, mas não está respondendo".
    bool bListenerPorPorta = false;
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

    static void DefineOpcoes(const TkvOpcoesPrograma &poOpcoes);
    static const TkvOpcoesPrograma &Opcoes();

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
    // The logon for the program of short name ASigla: for "GXR", with the prompt to end
    // another session of the same program of this user on this machine; for any other,
    // only when the user may run that system (SistemaLiberado).
    bool ConectarUsuario(const QString &ASigla, bool ASairSeErroLogon);
    // The logon the program's options ask for: ConectarUsuario(Sigla(), ...) when it is a
    // system of its own, else ConectarUsuario(...).
    bool ConectarUsuarioPrograma(bool ASairSeErroLogon);
    bool ValidaUsuario();
    void RegistraSessaoOrcl() override;
    bool Reconecta() override;

    // Whether the system of that short name is registered (not for an empty one).
    bool SistemaExiste(const QString &ASigla);
    // Whether the logged-on user may run the system: a maker's administrator any registered
    // one, anyone else through one of his groups; tells why not.
    bool SistemaLiberado(const QString &ASigla);
    // The system code found by the last SistemaLiberado; -1 before.
    int GetCodigoSistema() const { return FCodigoSistema; }
    // The yearly error log, when the program keeps one (bRegistraErros).
    TkvLogAplicacao *Log() const { return FLog.get(); }

    // Fills the profile of the logged-on user from the global package; false when the
    // package returns no code.
    static bool CarregaPerfilUsuario(const QString &psNomeLogon, int piCodigo, TkvOracleSession *poSessao,
                                     TKOVAUsuario &pUsuario);

    static void DefineIdentidade(const TkvIdentidadePrograma &poIdentidade);
    // "owner path.name": how the error dialogs name the object that raised an error.
    static QString CaminhoComponente(const QObject *poObjeto);
    // The host of a server text: of a descriptor "(…HOST=x)…)" or a connection string.
    static QString TextoServidor(const QString &psServidor);

private:
    // Keeps the database's logo for the logon dialog's next run (kvServidorBanco).
    void GuardaLogotipo();
    // Another session of this program, role and machine in the database: ended when the user
    // says so. False when the user keeps it.
    bool DescartaOutraSessao();
    // A statement with its binds, "#schema#" replaced as the session's ad hoc statements do.
    std::unique_ptr<TkvOracleQuery> Consulta(const QString &psSQL, const TkvVariaveis &pVariaveis, bool pbRaise);
    void RegistraErro(const std::exception &E);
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
    int FCodigoSistema = -1;
    std::unique_ptr<TkvLogAplicacao> FLog;
};

// The controller while it exists.
extern TkvControleAplicacao *kvControleAplicacao;
