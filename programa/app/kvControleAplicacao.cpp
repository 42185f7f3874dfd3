/*
 * Carries out the logon and turns escaped exceptions into error dialogs. ConectarUsuario leads the
 * way in: Conectar opens the session from FUserData, ValidaUsuario caches the user's row and loads
 * the profile, and then the session context, the logo and the caption are set from them. The
 * session and the logon data must therefore be set first. Identity and options are kept outside
 * the object, and the options must be defined before it is built, since the constructor reads
 * them. HookAppException uses the same Conectar to come back from a lost connection.
 */
#include "kvControleAplicacao.h"

#include "KOVAMensagem.h"
#include "KOVAOracle.h"
#include "kvBlob.h"
#include "Pkgglb.h"
#include "KOVAAplicacao.h"
#include "kvBilheteLogon.h"
#include "kvServidorBanco.h"
#include "kvJanelaPrincipal.h"
#include "kvAplicacao.h"
#include "kvLogAplicacao.h"

#include <QApplication>
#include <QMainWindow>
#include <QRegularExpression>
#include <QWidget>

#include <stdexcept>

TkvControleAplicacao *kvControleAplicacao = nullptr;

namespace {

// Held in a function-local static, created on first use, so a program can define its identity
// before any controller exists.
TkvIdentidadePrograma &Identidade()
{
    static TkvIdentidadePrograma LIdentidade;
    return LIdentidade;
}

TkvOpcoesPrograma &OpcoesPrograma()
{
    static TkvOpcoesPrograma LOpcoes;
    return LOpcoes;
}

// Only the bind is upper-cased; nomelogon is compared as stored. A user in any other conssituacao
// yields no row, which ValidaUsuario answers with the same message as a wrong password.
const QString CsSQLUsuario = QStringLiteral(
    "SELECT * FROM vw_glb_usuario WHERE nomelogon=upper(:PSNOMELOGON) AND conssituacao IN (31,33,34)");

QString TituloAplicacao() { return IkvAplicacao::Titulo(); }

// Null and text that is not a number both become 0, so callers cannot tell a missing value from a
// stored zero.
int Inteiro(const QVariant &pvValor) { return pvValor.isNull() ? 0 : pvValor.toInt(); }

}  // namespace

TkvControleAplicacao::TkvControleAplicacao(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("kvControleAplicacao"));
    // Looks for another controller in two places: the global pointer, and the children of the
    // top-level windows, which also finds one that the pointer does not name. The metaObject
    // comparison counts only objects of exactly this class, not of a derived one.
    bool LbOutro = kvControleAplicacao && kvControleAplicacao != this;
    for (QWidget *LpForm : QApplication::topLevelWidgets())
        for (TkvControleAplicacao *LpOutro : LpForm->findChildren<TkvControleAplicacao *>())
            LbOutro = LbOutro || (LpOutro != this && LpOutro->metaObject() == &staticMetaObject);
    // Throws before the global pointer is touched, so a refused second controller leaves the first
    // one registered.
    if (LbOutro)
        throw std::runtime_error(
            QStringLiteral("Somente pode existir um componente %1!").arg(QLatin1String(staticMetaObject.className()))
                .toStdString());
    kvControleAplicacao = this;
    // -1 stands for nobody logged on, until ConectarUsuario puts the code of the user's row here.
    FUserData.CodUsuario = -1;
    // The option is read once, here: defining it after construction creates no log.
    if (Opcoes().bRegistraErros)
        FLog = std::make_unique<TkvLogAplicacao>();
    // A refused right shows the user Portuguese text; the server's text goes to the error log
    // (a program that keeps none writes it to its standard error).
    EkvErroBanco::DefineRegistroTecnico([this](const QString &psTexto) {
        // FUserData is read when the text arrives, not when the callback is installed, so the
        // entry names whoever is logged on at that moment.
        if (FLog)
            FLog->Registra(FUserData.Nomelogon, FUserData.CodUsuario, FUserData.Servidor, FUserData.UsuarioConexao, psTexto);
        else
            qWarning("%s", qUtf8Printable(psTexto));
    });
    // Exceptions arrive by two routes, Qt event handlers through TkvAplicacao and those reported
    // through IkvAplicacao; both end in the same method.
    TkvAplicacao::SetOnException([this](QObject *Sender, const std::exception &E) { HookAppException(Sender, E); });
    IkvAplicacao::InstalaTratadorExcecao([this](QObject *Sender, const std::exception &E) { HookAppException(Sender, E); });
}

TkvControleAplicacao::~TkvControleAplicacao()
{
    if (kvControleAplicacao == this) {
        kvControleAplicacao = nullptr;
        IkvAplicacao::InstalaTratadorExcecao({});
    }
    EkvErroBanco::DefineRegistroTecnico({});
}

void TkvControleAplicacao::DefineIdentidade(const TkvIdentidadePrograma &poIdentidade) { Identidade() = poIdentidade; }

void TkvControleAplicacao::DefineOpcoes(const TkvOpcoesPrograma &poOpcoes) { OpcoesPrograma() = poOpcoes; }

const TkvOpcoesPrograma &TkvControleAplicacao::Opcoes() { return OpcoesPrograma(); }

QVariant TkvControleAplicacao::DetalheUsuario(const QString &psCampo, const QVariant &pvPadrao) const
{
    // FCampos and FValores are parallel lists filled by ValidaUsuario with upper-case names, so
    // "codusuario" is sought as "CODUSUARIO". A cached column that is null comes back as null;
    // pvPadrao is only for a column that is not in the list.
    const int LiIndice = FCampos.indexOf(psCampo.toUpper());
    return LiIndice < 0 ? pvPadrao : FValores.value(LiIndice);
}

// Each call asks kvBilheteLogon for a new ticket from the current logon data, so call it only when
// a program is about to be started.
QString TkvControleAplicacao::StringCHamada() const { return kvBilheteLogon::Emite(FUserData).join(QLatin1Char(' ')); }

QString TkvControleAplicacao::TextoServidor(const QString &psServidor)
{
    if (psServidor.startsWith(QLatin1Char('('))) {
        const int LiHost = psServidor.indexOf(QLatin1String("HOST="), 0, Qt::CaseInsensitive);
        if (LiHost < 0)
            return psServidor;
        // Skips the five characters of "HOST=" and reads up to the next parenthesis: in
        // "(HOST=db1)" the match is at 1, the value starts at 6, the parenthesis is at 9, and the
        // three characters "db1" are returned.
        const int LiInicio = LiHost + 5;
        return psServidor.mid(LiInicio, psServidor.indexOf(QLatin1Char(')'), LiInicio) - LiInicio);
    }
    // Outside a descriptor the host is preferred, then the service name, and last the whole text,
    // so the caption shows something for any text that is not empty.
    const QString LsHost = kvServidorBanco::ValorConexao(psServidor, QStringLiteral("host"));
    if (!LsHost.isEmpty())
        return LsHost;
    const QString LsServico = kvServidorBanco::ValorConexao(psServidor, QStringLiteral("service"));
    return LsServico.isEmpty() ? psServidor : LsServico;
}

void TkvControleAplicacao::ChangeMainCaption(QWidget *poForm)
{
    // Any other window is ignored, and so is null, which ConectarUsuario passes when there is no
    // main window yet. The class name is compared in upper case.
    if (!poForm
        || (poForm != kvJanelaPrincipal::Atual()
            && QLatin1String(poForm->metaObject()->className()).toString().toUpper() != QLatin1String("TFGXRMAIN")))
        return;
    // An empty identity field does not erase the value taken over by an earlier call.
    if (!Identidade().sVersao.isEmpty())
        FsVersao = Identidade().sVersao;
    if (!Identidade().sDescricao.isEmpty())
        FsDescricao = Identidade().sDescricao;
    if (!Identidade().sNomeInterno.isEmpty())
        FsNomeInterno = Identidade().sNomeInterno;
    // arg() with two strings fills both markers in one pass, so a "%1" inside a name or version is
    // not expanded again.
    IkvAplicacao::DefineTitulo(QStringLiteral("%1 (Versão %2)").arg(FsNomeInterno, FsVersao));
    poForm->setWindowTitle(QStringLiteral("%1 (Versão: %2) ").arg(FsDescricao, FsVersao)
                           + QStringLiteral("[ Usuário: %1 / Servidor: %2 ]")
                                 .arg(FUserData.Nomelogon,
                                      FUserData.UsuarioConexao + QLatin1Char('@') + TextoServidor(FUserData.Servidor)));
}

QString TkvControleAplicacao::CaminhoComponente(const QObject *poObjeto)
{
    if (!poObjeto)
        return {};
    // Climbs to the topmost parent and adds the names on the way back: a query "qryItens" in the
    // window "Principal" gives ".Principal.qryItens".
    if (poObjeto->parent())
        return CaminhoComponente(poObjeto->parent()) + QLatin1Char('.') + poObjeto->objectName();
    // A window without a parent belongs to the application, whose name is empty.
    return poObjeto->isWidgetType() ? QLatin1Char('.') + poObjeto->objectName() : poObjeto->objectName();
}

void TkvControleAplicacao::MostraErro(const QString &psTitulo, const QString &psCabecalho, const QString &psMensagem,
                                      const QString &psOculto)
{
    TFkvMensagem::MensagemErro(psTitulo, psCabecalho, psMensagem, psOculto);
}

// Builds header, body and hidden text in three ways: by error code for a database error, by the
// sender's name for any other exception, and by reconnecting when the connection is lost. Except
// in that last case, all paths meet at RegistraErro and MostraErro at the end.
void TkvControleAplicacao::HookAppException(QObject *Sender, const std::exception &E)
{
    try {
        const QString LsTitulo = TituloAplicacao();
        QString LsCabecalho, LsOculto;
        QString LsCorpo = QString::fromUtf8(E.what());
        if (const auto *LpErro = dynamic_cast<const EkvErroBanco *>(&E)) {
            LsCorpo = LpErro->Mensagem();
            // The statement of the component that raised it: a query's own session, else ours.
            TkvOracleSession *LpSessao = FOracleSession;
            if (const auto *LpQuery = qobject_cast<const TkvOracleQuery *>(Sender); LpQuery && LpQuery->Session())
                LpSessao = LpQuery->Session();
            else if (const auto *LpDataSet = qobject_cast<const TkvOracleDataSet *>(Sender); LpDataSet && LpDataSet->Session())
                LpSessao = LpDataSet->Session();
            // Taken before anything else here uses the session, because a reconnection or another
            // statement could replace the last SQL.
            const QString LsSQL = LpSessao ? LpSessao->LastSQL() : QString();
            const QString LsLinha = QString::number(LpErro->Linha());
            const QString LsPosicao = QString::number(LpErro->Posicao());
            switch (LpErro->ErrorCode()) {
            // The failed statement is not run again. After a successful reconnection the session
            // context is restored and the original error is shown, so the user knows the action
            // has to be repeated.
            case EkvErroBanco::CiNaoConectado:
                // Conectar shows its own error when the server is still out of reach.
                if (Conectar(true)) {
                    RegistraSessaoOrcl();
                    RegistraErro(E);
                    MostraErro(LsTitulo, LsCabecalho, LsCorpo, LsOculto);
                }
                return;
            case EkvErroBanco::CiRegraNegocio: {
                // "ORA-20201: Saldo insuficiente", a line break and "ORA-06512: ..." becomes
                // "Saldo insuficiente": the prefix is removed, the text is cut at the next "ORA-",
                // and the line break left at the end is chopped off.
                LsCorpo.remove(QStringLiteral("ORA-20201: "));
                // What follows is the error stack of the procedures that passed it on.
                const int LiPilha = LsCorpo.indexOf(QLatin1String("ORA-"));
                // A match at position 0 is not cut, since that would leave the user an empty
                // message.
                if (LiPilha > 0)
                    LsCorpo = LsCorpo.left(LiPilha);
                while (!LsCorpo.isEmpty() && LsCorpo.back().isSpace())
                    LsCorpo.chop(1);
                break;
            }
            case 904:
                LsCabecalho = QStringLiteral("Erro na construção da consulta SQL<br><br>Local: <b>") + CaminhoComponente(Sender)
                              + QStringLiteral("</b><br><br>Mensagem:");
                LsCorpo += QStringLiteral("<br><br>Por favor, entre em contrato com o suporte e informe esta mensagem de erro, "
                                          "ou clique no botão  <b>Enviar Email</b> para que a mensagem seja encaminhada "
                                          "para os desenvolvedores.");
                // The statement and its position go into the hidden text, while the visible body
                // keeps to the message and the request to contact support.
                LsOculto = QStringLiteral("<pre>") + LsSQL + QStringLiteral("</pre><br>") + QStringLiteral("Linha: <b>") + LsLinha
                           + QStringLiteral("</b>, posição: <b>") + LsPosicao + QStringLiteral("</b>");
                break;
            default:
                // The class name alone serves senders that are not data components; a query or
                // data set replaces it with its full path and adds its SQL to the body.
                LsCabecalho = Sender ? QString::fromLatin1(Sender->metaObject()->className()) : QString();
                if (qobject_cast<const TkvOracleQuery *>(Sender) || qobject_cast<const TkvOracleDataSet *>(Sender)) {
                    LsCabecalho = QStringLiteral("<b>") + CaminhoComponente(Sender) + QStringLiteral("</b> [")
                                  + QString::fromLatin1(Sender->metaObject()->className()) + QLatin1Char(']');
                    LsCorpo += QStringLiteral("<br><br><b>SQL:</b><br>") + QStringLiteral("<backgroundcolor=\"clWhite\">") + LsSQL
                               + QStringLiteral("</backgroundcolor><br>") + QStringLiteral("Linha:") + LsLinha
                               + QStringLiteral(", posição: ") + LsPosicao;
                }
                break;
            }
        } else {
            // Errors from outside the database show the sender's object name, or its class name
            // when it was given none. Without a sender the header stays blank.
            QString LsNome;
            if (Sender)
                LsNome = Sender->objectName().isEmpty() ? QString::fromLatin1(Sender->metaObject()->className())
                                                         : Sender->objectName();
            LsCabecalho = QStringLiteral("<b>") + LsNome + QStringLiteral("</b>");
        }
        // Logged before the dialog opens, so the entry does not wait for the user to close it.
        RegistraErro(E);
        MostraErro(LsTitulo, LsCabecalho, LsCorpo, LsOculto);
    } catch (const std::exception &E2) {
        // Reporting can fail as well, for example while reconnecting. The fallback is a plain
        // system error dialog and then the error output, so that nothing is thrown back into the
        // event loop that called the handler.
        try {
            TFkvMensagem::ErroSistema(QStringLiteral("Erro do Erro"), E2);
        } catch (...) {
            qCritical("Erro do Erro: %s", E2.what());
        }
    } catch (...) {
        try {
            TFkvMensagem::ErroSistema(QStringLiteral("Erro do Erro"), std::runtime_error("Erro desconhecido."));
        } catch (...) {
        }
    }
}

// Opens the session with what FUserData holds and reports a database refusal as false. It touches
// neither the cached row nor the profile, which is why a reconnection can use it alone and keep
// the user's details.
bool TkvControleAplicacao::Conectar(bool pbMostraErro)
{
    if (!FOracleSession)
        return false;
    // The user is the database role of the logon name; the server checks the password.
    const QString LsPapel = FUserData.Nomelogon.toLower();
    // Ends any session still open first, so the new database, user and password apply to a fresh
    // logon.
    FOracleSession->LogOff();
    FOracleSession->SetLogonDatabase(FUserData.Servidor);
    FOracleSession->SetLogonUsername(LsPapel);
    // After a logon ConectarUsuario leaves the password only in SenhaDigitada; without this choice
    // a later reconnection would have none to send.
    FOracleSession->SetLogonPassword(FUserData.SenhaDigitada.isEmpty() ? FUserData.Senha : FUserData.SenhaDigitada);
    try {
        FOracleSession->LogOn();
    } catch (const EkvErroBanco &E) {
        FOracleSession->SetLogonPassword(QString());
        if (pbMostraErro) {
            // A refused password and an unknown role read the same, as the user check's own.
            if (E.ErrorCode() == 1017)
                TFkvMensagem::MensagemErro(TituloAplicacao(), QStringLiteral("Controle de acesso"),
                                           QStringLiteral("Usuário e/ou senha inválido!<br>Tente novamente."));
            else
                TFkvMensagem::MensagemErro(TituloAplicacao(), QStringLiteral("Conexão com Banco de Dados"),
                                           QStringLiteral("Não foi possível conectar ao banco de dados.<BR>Erro Oracle:")
                                               + E.Texto() + QStringLiteral(" <BR>Conexão:") + LsPapel + QLatin1Char('@')
                                               + FUserData.UsuarioConexao);
        }
        return false;
    }
    // The session keeps no copy of the password once logged on.
    FOracleSession->SetLogonPassword(QString());
    return true;
}

bool TkvControleAplicacao::ValidaUsuario()
{
    // Emptied first, so after a refused check DetalheUsuario answers with the defaults and not
    // with the previous user's row.
    FCampos.clear();
    FValores.clear();
    TkvOracleQuery LQuery;
    LQuery.SetSession(FOracleSession);
    LQuery.SetSQL(CsSQLUsuario);
    LQuery.SetVariable(QStringLiteral("PSNOMELOGON"), FUserData.Nomelogon);
    LQuery.Execute();
    if (LQuery.Eof()) {
        TFkvMensagem::MensagemErro(TituloAplicacao(), QStringLiteral("Controle de acesso"),
                                   QStringLiteral("Usuário e/ou senha inválido!<br>Tente novamente."));
        return false;
    }
    // The password was checked by the server when the role logged on.
    if (!CarregaPerfilUsuario(FUserData.Nomelogon, LQuery.Field(QStringLiteral("CODUSUARIO")).toInt(), FOracleSession,
                              FDadosUsuario))
        return false;
    // The row is cached only after the profile has loaded. ConectarUsuario relies on this when it
    // tests FCampos.
    for (int LiColuna = 0; LiColuna < LQuery.FieldCount(); ++LiColuna) {
        FCampos << LQuery.FieldName(LiColuna).toUpper();
        FValores << LQuery.Field(LiColuna);
    }
    return true;
}

// The package call takes the code and name and returns its results through the same variants.
// pUsuario is changed only on success, so a caller keeps its earlier profile when false is
// returned.
bool TkvControleAplicacao::CarregaPerfilUsuario(const QString &psNomeLogon, int piCodigo, TkvOracleSession *poSessao,
                                                TKOVAUsuario &pUsuario)
{
    TPkgglb LPacote(poSessao);
    QVariant LvCodigo = piCodigo, LvNome = psNomeLogon.toUpper();
    QVariant LvTelefone, LvEmail, LvEmailSenha, LvSetor, LvPlanAdm, LvEquivalente, LvMostraPend, LvLimitaFilial,
        LvEmpresaPadrao, LvSiglaSPA, LvCodSol, LvEmailHost, LvSuporte, LvEmailPorta;
    LPacote.Logongxr(LvCodigo, LvNome, LvTelefone, LvEmail, LvEmailSenha, LvSetor, LvPlanAdm, LvEquivalente, LvMostraPend,
                     LvLimitaFilial, LvEmpresaPadrao, LvSiglaSPA, LvCodSol, LvEmailHost, LvSuporte, LvEmailPorta);
    // The code comes back in the variant that carried piCodigo in; null or a negative number means
    // that the package did not accept the user.
    if (LvCodigo.isNull() || LvCodigo.toInt() <= -1)
        return false;
    // Starts from an empty profile so that no field of an earlier user survives. The package's
    // flags are the text "T"; anything else, null included, reads as false. The mail password it
    // returns is not copied.
    pUsuario = TKOVAUsuario();
    pUsuario.Codigo = LvCodigo.toInt();
    pUsuario.Nome = LvNome.toString();
    pUsuario.EMail = LvEmail.toString();
    pUsuario.Telefone = LvTelefone.toString();
    pUsuario.Setor = LvSetor.toString();
    pUsuario.FAT_Mostra = LvMostraPend.toString() == QLatin1String("T");
    pUsuario.EmpresaPadrao = Inteiro(LvEmpresaPadrao);
    pUsuario.Equivalente = Inteiro(LvEquivalente);
    pUsuario.PlanAdm = LvPlanAdm.toString() == QLatin1String("T");
    pUsuario.CodSol = Inteiro(LvCodSol);
    pUsuario.SiglaSPA = LvSiglaSPA.toString();
    pUsuario.EMailHost = LvEmailHost.toString();
    pUsuario.EMailPortaSMTP = Inteiro(LvEmailPorta);
    pUsuario.FIN_Controle = QStringLiteral("N");
    pUsuario.Suporte = Inteiro(LvSuporte) > 0;
    pUsuario.LimitaFilial = LvLimitaFilial.toString();
    return true;
}

// Succeeds only when the server accepted the role and the user's row and profile were found.
// Nothing in FUserData changes before that, so a failed attempt leaves the logon data as they were
// given.
bool TkvControleAplicacao::ConectarUsuario(bool ASairSeErroLogon)
{
    bool LbOk = Conectar(true);
    if (LbOk && FOracleSession->Connected())
        LbOk = ValidaUsuario() && !FCampos.isEmpty();
    // The role may already be logged on when the user check fails, so the session is closed here
    // before returning.
    if (!LbOk) {
        if (FOracleSession)
            FOracleSession->LogOff();
        if (ASairSeErroLogon && kvJanelaPrincipal::Atual())
            kvJanelaPrincipal::Atual()->close();
        return false;
    }
    FUserData.CodUsuario = DetalheUsuario(QStringLiteral("codusuario"), -1).toInt();
    // Must come before Senha is cleared: this copy is what Conectar sends when the connection has
    // to be opened again.
    FUserData.SenhaDigitada = FUserData.Senha;
    // No stored password or digest exists to keep here.
    FUserData.Senha.clear();
    FUserData.AdminKOVA = Inteiro(DetalheUsuario(QStringLiteral("consadminkova"), 0)) == 1;
    FUserData.AdminSistema = Inteiro(DetalheUsuario(QStringLiteral("consadminsistema"), 0)) == 1;
    // A program of its own system binds the user to its access control (his name looked up).
    if (Opcoes().bSistemaProprio && TkvControleAcesso::Instancia())
        TkvControleAcesso::Instancia()->KOVAOptions().SetCodigoUsuario(FUserData.CodUsuario);
    // These steps read the user data filled in above, so they come last.
    RegistraSessaoOrcl();
    GuardaLogotipo();
    ChangeMainCaption(kvJanelaPrincipal::Atual());
    return true;
}

void TkvControleAplicacao::GuardaLogotipo()
{
    QByteArray LsImagem;
    try {
        const QString LsCodigo = FOracleSession->GetDBConfig(QStringLiteral("ABERTURA"), QStringLiteral("LOGOTIPO.BLOB"), QString());
        // With no logo configured the image stays empty and is still handed on below, whereas a
        // code that is not a number returns early and hands on nothing. " 42 " is accepted as 42.
        if (!LsCodigo.isEmpty()) {
            bool LbNumero = false;
            const qint64 LiCodigo = LsCodigo.trimmed().toLongLong(&LbNumero);
            if (!LbNumero)
                return;
            LsImagem = ConteudoBlob(FOracleSession, LiCodigo);
        }
    } catch (const EkvErroBanco &) {
        // A missing logo is no reason to refuse the logon.
        return;
    }
    kvServidorBanco::GuardaLogo(FUserData.Servidor, LsImagem);
}

// Needed after every new logon, because the context belongs to the server session that Conectar
// has just replaced. ConectarUsuario, Reconecta and HookAppException each call it for that reason.
void TkvControleAplicacao::RegistraSessaoOrcl()
{
    if (!FOracleSession)
        return;
    // The user code is derived by the server from the logged-on role and cannot be set
    // from here; the logon name is kept for the views and logs that show it.
    FOracleSession->SetSessionContext(QStringLiteral("usuario"), FUserData.Nomelogon);
    // Comes from the cached row, which survives a reconnection; without a company the setting is
    // left out.
    const QString LsEmpresa = DetalheUsuario(QStringLiteral("codempresa"), QVariant()).toString();
    if (!LsEmpresa.isEmpty())
        FOracleSession->SetSessionContext(QStringLiteral("codempresa"), LsEmpresa);
    FOracleSession->Commit();
}
