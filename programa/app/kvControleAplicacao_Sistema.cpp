// The controller's checks of the application being run: whether the user may run the
// system, another session of the same program, the error log, reconnecting.
#include "kvControleAplicacao.h"

#include "KOVAMensagem.h"
#include "KOVAOracle.h"
#include "kvAplicacao.h"
#include "kvLogAplicacao.h"


namespace {

QString TituloAplicacao() { return IkvAplicacao::Titulo(); }

void MensagemAcesso(const QString &psTexto)
{
    TFkvMensagem::MensagemErro(TituloAplicacao(), QStringLiteral("Controle de acesso"), psTexto);
}

// The oldest other session of this role in this database, from the same program and the
// same machine (the client address; none on the local socket). The serial is its start in
// seconds, so that a process id reused meanwhile is not taken for it.
const QString CsSQLOutraSessao = QStringLiteral(
    "SELECT a.pid AS sid, floor(extract(epoch FROM a.backend_start))::bigint AS serial "
    "  FROM pg_catalog.pg_stat_activity a "
    " WHERE a.usename = session_user AND a.datname = current_database() "
    "   AND a.application_name = current_setting('application_name') "
    "   AND a.client_addr IS NOT DISTINCT FROM inet_client_addr() "
    "   AND a.backend_type = 'client backend' AND a.pid <> pg_backend_pid() "
    " ORDER BY a.backend_start, a.pid LIMIT 1");

}  // namespace

// Runs one statement and returns the query positioned on its result. With pbRaise a failure is
// thrown and the result is never null; without it a failure gives nullptr, so those callers must
// test the pointer before reading Eof or a field.
std::unique_ptr<TkvOracleQuery> TkvControleAplicacao::Consulta(const QString &psSQL, const TkvVariaveis &pVariaveis,
                                                               bool pbRaise)
{
    auto LQuery = std::make_unique<TkvOracleQuery>();
    LQuery->SetSession(FOracleSession);
    LQuery->SetSQL(TkvOracleAux::SubstituiSchema(psSQL, FOracleSession ? FOracleSession->SchemaKOVA() : QString()));
    // Replaces the whole set of binds, so pVariaveis has to name every one that the statement
    // uses.
    LQuery->Variables() = pVariaveis;
    try {
        LQuery->Execute();
    } catch (const std::exception &) {
        if (pbRaise)
            throw;
        return nullptr;
    }
    return LQuery;
}

bool TkvControleAplicacao::ConectarUsuarioPrograma(bool ASairSeErroLogon)
{
    return Opcoes().bSistemaProprio ? ConectarUsuario(FsSigla, ASairSeErroLogon) : ConectarUsuario(ASairSeErroLogon);
}

bool TkvControleAplicacao::ConectarUsuario(const QString &ASigla, bool ASairSeErroLogon)
{
    // The general logon comes first because it sets FUserData.CodUsuario, which SistemaLiberado
    // binds in its query.
    if (!ConectarUsuario(ASairSeErroLogon))
        return false;
    // The short name is upper-cased for both routes: "gxr" takes the session check, while "wqm" is
    // passed on as "WQM", since SistemaExiste compares it exactly with the stored sigla.
    const bool LbOk = ASigla.toUpper() == QLatin1String("GXR") ? DescartaOutraSessao() : SistemaLiberado(ASigla.toUpper());
    // Refused after all: the session does not stay logged on.
    if (!LbOk && FOracleSession)
        FOracleSession->LogOff();
    return LbOk;
}

// Returns true when there is no other session or when the user agreed to end it. The query yields
// one row at most, so a single call ends one session, the oldest, even if several are open.
bool TkvControleAplicacao::DescartaOutraSessao()
{
    // Asked to raise, so the result can be used without a null test.
    const auto LQuery = Consulta(CsSQLOutraSessao, TkvVariaveis(), true);
    if (LQuery->Eof())
        return true;
    const QString LsSid = LQuery->FieldAsString(0);
    const QString LsSerial = LQuery->FieldAsString(1);
    if (!TFkvMensagem::Confirmar(QStringLiteral("Logon do sistema"),
                                 QStringLiteral("A aplicação já está aberta neste computador para o mesmo banco de dados. "
                                                "(SID: ")
                                     + LsSid + QStringLiteral(", Serial: ") + LsSerial + QLatin1Char(')'),
                                 QStringLiteral("Deseja descartar o acesso anterior e conectar novamente? ")))
        return false;
    // The server ends only a session of the caller's own role.
    TkvVariaveis LVariaveis;
    // Process id and start time together identify the session. The serial counts seconds since
    // 1970, with fractions dropped by floor (1700000000.8 becomes 1700000000); it is read as 64
    // bits to match the bigint of the query and of the call.
    LVariaveis.Define(QStringLiteral("PISID"), LsSid.toInt());
    LVariaveis.Define(QStringLiteral("PISERIAL"), LsSerial.toLongLong());
    Consulta(QStringLiteral("SELECT pkgkova.kvencerrasessao(CAST(:PISID AS integer), CAST(:PISERIAL AS bigint))"),
             LVariaveis, true);
    return true;
}

bool TkvControleAplicacao::SistemaExiste(const QString &ASigla)
{
    if (ASigla.isEmpty())
        return false;
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("PSSIGLA"), ASigla);
    const auto LQuery = Consulta(QStringLiteral("SELECT codsistema FROM #schema#vw_glb_sistema WHERE sigla = :PSSIGLA"),
                                 LVariaveis, false);
    // A failed query and a missing row give the same answer, so SistemaLiberado reports either as
    // a system that is not installed.
    return LQuery && !LQuery->Eof();
}

// Checks existence before permission so that the user gets a message that fits the case. Expects
// the short name in upper case and FUserData.CodUsuario already set by the logon.
bool TkvControleAplicacao::SistemaLiberado(const QString &ASigla)
{
    if (ASigla.isEmpty())
        return false;
    if (!SistemaExiste(ASigla)) {
        MensagemAcesso(QStringLiteral("O aplicativo <b>") + ASigla
                       + QStringLiteral("</b> não está instalado para o <b>GXR</b>!<br>Entre em contato com o "
                                        "<u>Depto. de Suporte</u>."));
        return false;
    }
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("PSSIGLA"), ASigla);
    LVariaveis.Define(QStringLiteral("PICODUSUARIO"), FUserData.CodUsuario);
    // An administrator, with consadminkova = 1, gets 1 directly; for anyone else the group
    // function decides, and any value above 0 grants access. The second column fetches the
    // system's code in the same round trip.
    const auto LQuery = Consulta(
        QStringLiteral("SELECT CASE WHEN c.consadminkova = 1 THEN 1 "
                       "            ELSE pkgfuncoesdados.kvusuariogruposistema(:PSSIGLA, c.codusuario) END v_liberado, "
                       "       (SELECT w.codsistema FROM #schema#vw_glb_sistema w WHERE w.sigla = upper(:PSSIGLA)) v_codsistema "
                       "  FROM #schema#vw_glb_usuario c WHERE c.codusuario = :PICODUSUARIO"),
        LVariaveis, false);
    // Refused without a dialog here: either the query failed or the user's code has no row in the
    // view.
    if (!LQuery || LQuery->Eof())
        return false;
    // Stored before the permission is tested, so GetCodigoSistema also gives the code of a system
    // that was refused. A null code becomes 0.
    FCodigoSistema = LQuery->Field(1).toInt();
    if (LQuery->Field(0).toInt() > 0)
        return true;
    MensagemAcesso(QStringLiteral("Você não tem permissão para usar este aplicativo!<br>Entre em contato com o "
                                  "<u>Depto. de Suporte</u>."));
    return false;
}

// Repeats only the logon and the session context. The user's row and profile are not read again,
// so changes made to them since the logon do not show.
bool TkvControleAplicacao::Reconecta()
{
    if (!Conectar(true))
        return false;
    RegistraSessaoOrcl();
    return true;
}

void TkvControleAplicacao::RegistraErro(const std::exception &E)
{
    // A refused right was logged with the server's text when it was raised.
    if (const auto *LpErro = dynamic_cast<const EkvErroBanco *>(&E); LpErro && LpErro->PermissaoNegada())
        return;
    // The log exists only when bRegistraErros was on as the controller was built; otherwise
    // nothing is recorded here and the dialog is the only trace. The user fields are those of
    // FUserData at this moment, with code -1 before a logon.
    if (FLog)
        FLog->Registra(FUserData.Nomelogon, FUserData.CodUsuario, FUserData.Servidor, FUserData.UsuarioConexao,
                       QString::fromUtf8(E.what()));
}
