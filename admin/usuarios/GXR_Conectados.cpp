/*
 * Lists the open database sessions and ends the focused one on request. The module owns the query
 * and the command; the form only adds the action and connects it to DerrubaConexao, which
 * confirms, calls the server, commits and reads the list again.
 */
#include "GXR_Conectados.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvVariaveis.h"

#include <QAction>
#include <QMenu>

static TkvRegistraClasse<TdmGXR_Conectados> GRegistro;

// The column serial# needs its quotes because of the "#", and leaves the query as serial_id, the
// name DerrubaConexao reads. A status other than ACTIVE, null included, shows as CONSULTANDO.
TdmGXR_Conectados::TdmGXR_Conectados(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_Conectados"));
    // Each system user logs on as a role of his own: the server lists the system users'
    // sessions of this database, never a superuser's.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT s.SID, s.\"serial#\" AS serial_id, "
        "CASE WHEN s.status = 'ACTIVE' THEN 'EM OPERAÇÃO' ELSE 'CONSULTANDO' END AS session_status, "
        "s.username AS oracle_username, s.osuser AS os_username, s.program AS session_program, "
        "s.machine AS session_machine FROM \"v$session\" s WHERE 1 = 1 :FiltroBase"));
    // Replaced in the statement's text, not bound. WHERE 1 = 1 stands before it so that a filter
    // can follow as one more condition, and an empty one still leaves valid SQL.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("V$SESSION"));
}

void TdmGXR_Conectados::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Conectados>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Usuários conectados"));
}

void TdmGXR_Conectados::DerrubaConexao()
{
    // With the list closed or empty there is no focused row to read.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // Reads from the current row at the time of each call, not from a copy taken at the start.
    auto Campo = [this](const char *psNome) { return QPesquisa->FieldByName(QLatin1String(psNome)).AsVariant(); };
    const QString LsTitulo = FoFormPesq ? FoFormPesq->windowTitle() : FsNomeObjeto;
    if (!TFkvMensagem::Confirmar(LsTitulo, QString(),
                                 QStringLiteral("Confirma desconexão do usuário <b>") + Campo("OS_USERNAME").toString()
                                     + QStringLiteral("</b> do terminal ") + Campo("SESSION_MACHINE").toString()
                                     + QLatin1Char('?')))
        return;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    try {
        // Both numbers go as binds; the server ends the session only while its serial matches.
        TkvVariaveis LVariaveis;
        LVariaveis.Define(QStringLiteral("SID"), Campo("SID"));
        LVariaveis.Define(QStringLiteral("SERIAL"), Campo("SERIAL_ID"));
        LpSessao->Executa(QStringLiteral("CALL disconnect_session(:SID, :SERIAL)"), LVariaveis);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        // The transaction is undone before the error is handled, and the return skips the reading
        // of the list below.
        LpSessao->Rollback();
        TrataExcecao(E);
        return;
    }
    // Reached only after the commit, so the list is read with the call already in effect.
    Atualizar(true);
}

TFGXR_Conectados::TFGXR_Conectados(QObject *poDono)
    : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXR_Conectados"));
    SetFiltroVisivel(false);
    acDerrubarConexao = NovaAcao(this, "acDerrubarConexao", QStringLiteral("Derrubar conexão"),
                                 QStringLiteral("Encerra a sessão selecionada no servidor"));
    MenuAcoes()->addAction(acDerrubarConexao);
    // Sessions are listed, not edited: ending one is the only action on them.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar, ActionConsultar})
        LpAcao->setVisible(false);
    // With an owner of another class the action stays in the menu but unconnected.
    if (auto *LpModulo = qobject_cast<TdmGXR_Conectados *>(poDono))
        connect(acDerrubarConexao, &QAction::triggered, LpModulo, &TdmGXR_Conectados::DerrubaConexao);
}
