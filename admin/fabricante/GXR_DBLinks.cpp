/*
 * Lists the current user's database links and creates, replaces, drops and tests them through
 * server functions. What is typed in TFGXR_DBLinks_Cadastro reaches QPesquisa through dsEdicao,
 * and the dataset's apply handler turns the record's action into one call. TFGXR_DBLinks adds the
 * action that starts TestarConexao for the link in focus. Editing is open only to users with the
 * AdminKOVA flag.
 */
#include "GXR_DBLinks.h"

#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

// Nothing refers to this object by name; its effect lies in being constructed at program start.
static TkvRegistraClasse<TdmGXR_DBLinks> GRegistro;

TdmGXR_DBLinks::TdmGXR_DBLinks(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_DBLinks"));
    // The password column only carries what is typed in the edit form.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT l.db_link, l.username, l.host, l.created, CAST(NULL AS varchar(128)) AS senha, l.rowid, "
        "0 AS Editando FROM user_db_links l WHERE 1 = 1 :FiltroBase ORDER BY l.db_link"));
    // A substitution variable is put into the statement as text, not bound as a value. The "1 = 1"
    // before it keeps the WHERE clause valid when the filter is empty.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("USER_DB_LINKS"));
    // A change replaces the link in one statement, so a refused one keeps the old link.
    QPesquisa->SetOnApplyRecord([](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        // Set before the action is looked at, so an action other than insert, update or delete
        // also counts as handled and returns without a server call.
        Applied = true;
        if (Action != u'I' && Action != u'U' && Action != u'D')
            return;
        TkvOracleQuery LLink;
        LLink.SetSession(Sender->Session());
        LLink.SetSQL(Action == u'D' ? QStringLiteral("SELECT compat.dblink_apaga(:DB_LINK)")
                                    : QStringLiteral("SELECT compat.dblink_cria(:DB_LINK, :USERNAME, :SENHA, :HOST, "
                                                     "CAST(:SUBSTITUI AS boolean))"));
        // Both statements take the link's name. The remaining variables exist only in the create
        // call, so a delete must not set them.
        LLink.SetVariable(QStringLiteral("DB_LINK"), Sender->FieldByName(QStringLiteral("DB_LINK")).AsVariant());
        if (Action != u'D') {
            for (const char *LsCampo : {"USERNAME", "SENHA", "HOST"})
                LLink.SetVariable(QLatin1String(LsCampo), Sender->FieldByName(QLatin1String(LsCampo)).AsVariant());
            // Insert and update share one function, and this flag tells them apart: 'I' sends
            // false, 'U' sends true.
            LLink.SetVariable(QStringLiteral("SUBSTITUI"), Action == u'U');
        }
        // No exception is caught here, so a refusal by the server reaches the code that is
        // applying the record.
        LLink.Execute();
    });
}

void TdmGXR_DBLinks::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_DBLinks>());
    SetClasseFormCadastro(ClasseForm<TFGXR_DBLinks_Cadastro>());
    SetNomeObjeto(QStringLiteral("DBLinks"));
    SetTituloMensagem(QStringLiteral("DBLinks"));
    FbPodeIncluirSemEmpresa = true;
}

// Calls T_DMBase and passes over the direct parent T_dmGeral; calling the parent would bring back
// the rule set aside below. The base answer and AdminKOVA must both be true.
bool TdmGXR_DBLinks::PermiteEdicao()
{
    // A link is named, not numbered: the list's rule for read-only numbered rows does not apply.
    return T_DMBase::PermiteEdicao() && IkvAplicacao::DadosLogonAtuais().AdminKOVA;
}

// The test passes when the statement runs without an exception; the value it returns is not read.
void TdmGXR_DBLinks::TestarConexao()
{
    // A closed or empty list has no link in focus to test.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    const QString LsLink = QPesquisa->FieldByName(QStringLiteral("DB_LINK")).AsString();
    QString LsTexto;
    try {
        TkvOracleQuery LTeste;
        LTeste.SetSession(QPesquisa->Session());
        LTeste.SetSQL(QStringLiteral("SELECT compat.dblink_testa(:DB_LINK)"));
        LTeste.SetVariable(QStringLiteral("DB_LINK"), LsLink);
        LTeste.Execute();
        LsTexto = QStringLiteral("A conexão está funcionando corretamente");
    } catch (const std::exception &E) {
        // After a failed statement PostgreSQL refuses further ones until the transaction is rolled
        // back, and the list works on this same session.
        QPesquisa->Session()->Rollback();
        // The message is shown as HTML, so a "<" in the server's text must be escaped or it would
        // be read as a tag.
        LsTexto = QStringLiteral("A conexão não está funcionando:<br>") + QString::fromUtf8(E.what()).toHtmlEscaped();
    }
    TFkvMensagem::Mensagem(TituloMensagem(), QStringLiteral("Teste de conexão de <b>%1</b>").arg(LsLink.toHtmlEscaped()),
                           LsTexto);
}

TFGXR_DBLinks::TFGXR_DBLinks(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acTestarConexao(new QAction(QStringLiteral("Testar conexão"), this))
{
    setObjectName(QStringLiteral("FGXR_DBLinks"));
    acTestarConexao->setObjectName(QStringLiteral("acTestarConexao"));
    MenuEspeciais()->addAction(acTestarConexao);
    AjustaFerramentas();
    auto *LpBotao = new QToolButton;
    // The button takes its text and enabled state from the action, which keeps it in step with the
    // menu entry.
    LpBotao->setDefaultAction(acTestarConexao);
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->addWidget(LpBotao);
    // With an owner of another type the action is still shown, but is connected to nothing.
    if (auto *LpModulo = qobject_cast<TdmGXR_DBLinks *>(FpDono.data()))
        connect(acTestarConexao, &QAction::triggered, LpModulo, &TdmGXR_DBLinks::TestarConexao);
}

TFGXR_DBLinks_Cadastro::TFGXR_DBLinks_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDBLink(new TkvTextEdit)
    , edUsername(new TkvTextEdit)
    , edSenha(new TkvTextEdit)
    , edHost(new TkvMemo)
{
    setObjectName(QStringLiteral("FGXR_DBLinks_Cadastro"));
    edDBLink->setObjectName(QStringLiteral("edDBLink"));
    edUsername->setObjectName(QStringLiteral("edUsername"));
    edSenha->setObjectName(QStringLiteral("edSenha"));
    // The list selects SENHA as null, so this box opens empty for an existing link too, and the
    // apply handler sends only what is typed now.
    edSenha->setEchoMode(QLineEdit::Password);
    edHost->setObjectName(QStringLiteral("edHost"));
    edHost->setMinimumSize(380, 60);
    edHost->setMaximumHeight(90);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Nome da conexão:"), edDBLink);
    AdicionaItem(LpItens, QStringLiteral("Usuário remoto:"), edUsername);
    AdicionaItem(LpItens, QStringLiteral("Senha:"), edSenha);
    AdicionaItem(LpItens, QStringLiteral("String de conexão:"), edHost);
    // These names must match the query's columns; the apply handler reads the same fields.
    dsEdicao->Liga(edDBLink, QStringLiteral("DB_LINK"));
    dsEdicao->Liga(edUsername, QStringLiteral("USERNAME"));
    dsEdicao->Liga(edSenha, QStringLiteral("SENHA"));
    dsEdicao->Liga(edHost, QStringLiteral("HOST"));
}

// The name is what the apply handler sends to say which link to replace, so a changed one would
// address another link rather than rename this one.
void TFGXR_DBLinks_Cadastro::PreparaCampos()
{
    // A link keeps its name; only a new one is named here.
    edDBLink->setReadOnly(TipoAcao() != tacIncluir);
}
