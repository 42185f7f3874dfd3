#pragma once

#include "KOVAControleAcessoOptions.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>

class IkvMotorRelatorio;
class TkvOracleSession;

// The logged-on user's profile, filled by the logon check.
struct TKOVAUsuario {
    int Codigo = 0;
    QString Nome;
    QString EMail;
    QString EMailSenha;    // never filled from the database: the server keeps it
    QString Telefone;
    QString Setor;
    bool FAT_Mostra = false;
    int EmpresaPadrao = 0;
    int Equivalente = 0;
    QString LimitaFilial;
    int CodSol = 0;
    QString SiglaSPA;
    QString EMailHost;
    int EMailPortaSMTP = 0;
    QString FIN_Controle;
    QString Senha;
    bool PlanAdm = false;
    bool Suporte = false;
};

// How a screen answers the variables of a stored report by name.
class IFuncRelParametros {
public:
    virtual ~IFuncRelParametros() = default;
    // A null QVariant when the name is not known.
    virtual QVariant ValorParametro(const QString &psNome) = 0;
};

// A report button's answer to a variable while its report runs: the name and the value the
// report has; a null answer leaves the report's value.
using TkvEventoValorRelatorio = std::function<QVariant(const QString &psNome, const QVariant &pvValor)>;

// The user's granted menu codes, read once after the logon, and what the running report
// needs to know (its parameters, SQL and filter). The first instance is the program-wide one
// that access components and the report operations use. Bound to a system (KOVAOptions,
// as WQM is), the grants are the sequence codes of that system's menu entries; unbound
// (GXR), the menu codes of the program's own menu.
class TkvControleAcesso : public QObject {
    Q_OBJECT
public:
    // Raises when its owner already has one.
    explicit TkvControleAcesso(QObject *AOwner = nullptr);
    ~TkvControleAcesso() override;

    static TkvControleAcesso *Instancia();

    // The session the grants are read from (the application's).
    void SetSession(TkvOracleSession *poSessao) { FpSessao = poSessao; }
    TkvOracleSession *Session() const { return FpSessao; }

    bool Active() const { return FActive; }
    // Activating reads the grants (once per run) and then re-applies every access component.
    void SetActive(bool pbAtivo);
    bool IsGranted(int ASeqCode) const;
    TkvControleAcessoOptions &KOVAOptions() { return FOptions; }
    const TkvControleAcessoOptions &KOVAOptions() const { return FOptions; }
    // Code of the system of that short name (compared in capitals), or -1.
    int BuscaCodSistema(const QString &ASiglaSistema) const { return BuscaCodSistema(FpSessao, ASiglaSistema); }
    static int BuscaCodSistema(TkvOracleSession *poSessao, const QString &ASiglaSistema);
    // A setting of glb_config through the program-wide instance's session.
    static QString Config_pegaValor(const QString &ASessao, const QString &AChave, const QString &AValorPadrao);
    const QStringList &CodigosLiberados() const { return FSeq; }

    const TKOVAUsuario &DadosUsuario() const { return FaDadosUsuario; }
    void SetDadosUsuario(const TKOVAUsuario &pDados) { FaDadosUsuario = pDados; }

    // Parameters, SQL and filter of the stored report being run.
    IFuncRelParametros *RelFuncParametros = nullptr;
    QString RelSQL;
    QString RelFiltro;
    void SetOnGetValueParam(TkvEventoValorRelatorio pEvento) { FOnGetValueParam = std::move(pEvento); }
    const TkvEventoValorRelatorio &OnGetValueParam() const { return FOnGetValueParam; }
    // The main data module's report engine, into which a report button loads its reports.
    void SetMotorRelatorio(IkvMotorRelatorio *poMotor) { FpMotorRelatorio = poMotor; }
    IkvMotorRelatorio *MotorRelatorio() const { return FpMotorRelatorio; }

    // Installed by the screen part: re-applies every access component of every open form,
    // and shows a failure to read the grants (window title, heading, body).
    static void DefineReaplicacao(std::function<void()> pfReaplica);
    static void DefineAvisoErro(std::function<void(const QString &, const QString &, const QString &)> pfAviso);
    // Installed by the screen part: the error box of the options' lookups.
    static void DefineMensagemErro(std::function<void(const QString &, const QString &, const QString &)> pfMensagem);
    static void MostraErro(const QString &psTitulo, const QString &psCabecalho, const QString &psTexto);
    static void ReaplicaTodos();

private:
    void ReadGrantedAccess();

    TKOVAUsuario FaDadosUsuario;
    TkvControleAcessoOptions FOptions{this};
    QStringList FSeq;
    bool FActive = false;
    TkvEventoValorRelatorio FOnGetValueParam;
    TkvOracleSession *FpSessao = nullptr;
    IkvMotorRelatorio *FpMotorRelatorio = nullptr;
};
