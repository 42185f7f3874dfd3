/*
 * Runs the register of users and groups: the list, its detail tables, the menu rights and the
 * temporary passwords. The focused row of QPesquisa drives the rest: after a refresh,
 * AposAtualizar opens the details and then the rights for its code, and signals tell the forms to
 * redraw. Details are edited through EditaDetalhe, which the small action methods call with their
 * dataset and dialog. Rights are written at once by DefineAcesso, AcessaTudo and AcessaNada, each
 * in its own transaction. A temporary password travels from the database session to the dialog,
 * through FsSenhaNova for a new user and directly in SenhaPadrao.
 */
#include "ADM_Usuario.h"

#include "ADM_SenhaProvisoria.h"
#include "ADM_Usuario_Pesquisa.h"
#include "ADM_usuario_cadastro.h"
#include "ADM_usuario_cadastroDetalhes.h"
#include "GXR_LogAcoes.h"
#include "KOVACheckComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgctcl.h"
#include "Pkgfin.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvGravacaoPacote.h"
#include "kvMembroPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QPointer>

static TkvRegistraClasse<TdmADM_Usuario> GRegistro;

namespace {

const QString CsTituloAcesso = QStringLiteral("Modificação de direito de acesso");

// A detail dataset of the focused row: its query (bound by :CODUSUARIO), its writer and the
// heading of the warning when it cannot be opened.
TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL, const TkvMembroPacote *poEscritor)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    // The same variable name serves each detail, so AbreDetalhes can bind them in one loop even
    // where the SQL compares it with a group or an IDUsuario.
    LpDados->DeclareVariable(QStringLiteral("CODUSUARIO"));
    if (poEscritor)
        LpDados->SetOnApplyRecord(TkvGravacaoPacote(*poEscritor).Evento());
    // Without the main module the dataset gets no session here.
    if (dmPrincipal)
        LpDados->SetSession(dmPrincipal->SessaoORCL);
    return LpDados;
}

}  // namespace

// What a detail dialog needs: its dataset, its form, its object name and the fields a new row
// takes from the focused row.
struct TdmADM_Usuario::TDetalhe {
    // Not owned: it points to one of the module's datasets, which outlives the dialog.
    TkvOracleDataSet *pDados;
    // Makes a new dialog at each edit; EditaDetalhe deletes it.
    TkvClasseForm fForm;
    // Also used as the window title.
    QString sNomeObjeto;
    // The name differs with the table: IDUSUARIO for the hierarchy, CODGRUPO for a group's
    // members, CODUSUARIO for the others.
    QStringList slCamposFocado;
};

TdmADM_Usuario::TdmADM_Usuario(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmADM_Usuario"));
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT c.CodUsuario, c.CONSSENHAPADRAO, "
        "CASE WHEN c.CONSSENHAPADRAO = 1 THEN 'Padrão' ELSE 'Senha definida' END AS V_SENHA, "
        "c.NomeLogon, c.Situacao, c.Apelido, c.Depto, c.Funcao, c.Nome, c.DHCadastro, c.consAdminKOVA, "
        "c.consAdminSistema, c.Email, c.TipoGrupo, c.consSituacao, c.consGrupo, c.CodDepto, c.ConexoesPermitidas, "
        "c.ApelidoCompleto, c.ROWID, 0 AS Editando "
        "FROM vw_glb_usuario c WHERE 1 = 1 :FiltroBase ORDER BY c.TipoGrupo, c.NomeLogon"));
    // Replaced as text, not bound, because AdicionaFiltro supplies a condition and not a value.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_USUARIO"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        // Runs for inserts, changes and deletions alike; the package write comes first, and the
        // password step after it concerns inserts of persons.
        TkvLinhaDataSet LLinha(*Sender);
        Applied = TkvGravacaoPacote(MembroPacote(TPkgglb::Membros(), "USUARIOCAD"))
                      .Aplica(*Sender->Session(), Action, LLinha, NewRowId);
        // A new person gets no password: the server gives a one-time one, shown once the row
        // is committed.
        if (Action == u'I' && Sender->FieldByName(QStringLiteral("CONSGRUPO")).AsInteger() == CiUsuario) {
            // The code is read after the package write, since a new row starts out with -99999.
            TPkgglb(Sender->Session()).Usuariosenhapadrao(Sender->FieldByName(QStringLiteral("CODUSUARIO")).AsVariant());
            // The setting belongs to the database session, so it must be read through the session
            // that made the call. The second argument makes PostgreSQL return null instead of an
            // error when the setting does not exist. ApresentaEdicao picks the value up later.
            FsSenhaNova = Sender->Session()->ExecuteQuery(
                QStringLiteral("SELECT current_setting('kova.senhaprovisoria', true)"), true)->FieldAsString(0);
        }
    });
    // The details follow the list; the hierarchy is left to follow its master.
    connect(QPesquisa, &TkvOracleDataSet::Fechado, this, &TdmADM_Usuario::FechaDetalhes);
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CODUSUARIO")).SetValue(-99999);
        Sender->FieldByName(QStringLiteral("CONSGRUPO")).SetValue(int(CiUsuario));
        // Code and text are separate columns of the view, so a new row needs both; setting one
        // alone would leave the other blank until the list is read again.
        Sender->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(31);
        Sender->FieldByName(QStringLiteral("SITUACAO")).SetValue(QStringLiteral("Ativo"));
        Sender->FieldByName(QStringLiteral("CONEXOESPERMITIDAS")).SetValue(1);
    });

    const auto &G = TPkgglb::Membros();
    QGrupos = NovoDetalhe(this, "QGrupos",
                          QStringLiteral("SELECT r.CodGrupo, r.CodUsuario, r.V_GRUPO AS Descricao, r.V_TIPOGRUPO AS Tipo, "
                                         "r.ROWID FROM vw_glb_relusuariogrupo r WHERE r.CodUsuario = :CODUSUARIO "
                                         "ORDER BY r.V_GRUPO"),
                          &MembroPacote(G, "USUARIOGRUPOCAD"));
    // The same view as QGrupos seen from the other side: the focused code is compared with
    // CodGrupo, so this lists the members of a group. Both write through the same package member.
    QUsuariosGrupo = NovoDetalhe(this, "QUsuariosGrupo",
                                 QStringLiteral("SELECT r.CodGrupo, r.CodUsuario, r.V_USUARIO AS Usuario, r.ROWID "
                                                "FROM vw_glb_relusuariogrupo r WHERE r.CodGrupo = :CODUSUARIO "
                                                "ORDER BY r.V_USUARIO"),
                                 &MembroPacote(G, "USUARIOGRUPOCAD"));
    // EMPRESA, LOCALESTOQUE and OPERACAO carry the lookup's text to the writer.
    QEmpresas = NovoDetalhe(this, "QEmpresas",
                            QStringLiteral("SELECT r.CodUsuario, r.CodEmpresa, r.V_Nome, r.V_Apelido, r.V_Apelido AS Empresa, "
                                           "r.ROWID FROM vw_glb_relusuarioempresa r WHERE r.CodUsuario = :CODUSUARIO "
                                           "ORDER BY r.V_Apelido"),
                            &MembroPacote(G, "CADEMPRESA"));
    QLocais = NovoDetalhe(this, "QLocais",
                          QStringLiteral("SELECT r.CodLocalEstoque, r.CodUsuario, r.V_LOCALESTOQUE, "
                                         "r.V_LOCALESTOQUE AS LocalEstoque, r.ROWID FROM vw_glb_relusuariolocalest r "
                                         "WHERE r.CodUsuario = :CODUSUARIO ORDER BY r.V_LOCALESTOQUE"),
                          &MembroPacote(G, "CADLOCALESTOQUE"));
    QOperacoes = NovoDetalhe(this, "QOperacoes",
                             QStringLiteral("SELECT r.CodOperacao, r.CodUsuario, r.V_OPERACAO, r.V_OPERACAO AS Operacao, "
                                            "r.ROWID FROM vw_glb_relusuariooperacao r WHERE r.CodUsuario = :CODUSUARIO "
                                            "ORDER BY r.V_OPERACAO"),
                             &MembroPacote(G, "CADOPERACAO"));
    // This view names its user column IDUsuario, which is why hierarquiaAcoes fills a different
    // field from the other actions.
    QHierarquia = NovoDetalhe(this, "QHierarquia",
                              QStringLiteral("SELECT h.IDHierarquiaEstrUS, h.IDHierarquiaEstr, h.CodClassificacao, "
                                             "h.DescHierarquiaEstr, h.IDUsuario, h.consFinanceiro, h.CONSFINANCEIROLIB, "
                                             "h.consOperacional, h.CONSOPERACIONALLIB, h.consRelGerencial, h.ROWID "
                                             "FROM vw_cct_hierarquiaestrus h WHERE h.IDUsuario = :CODUSUARIO "
                                             "ORDER BY h.CodClassificacao"),
                              &MembroPacote(TPkgctcl::Membros(), "HIERARQUIAESTRUSCAD"));
    QHierarquia->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        // The flags start at 0 instead of null, so a new row holds a definite "no" in each until
        // the user changes it.
        for (const char *LsCampo : {"CONSFINANCEIRO", "CONSFINANCEIROLIB", "CONSOPERACIONAL", "CONSOPERACIONALLIB",
                                    "CONSRELGERENCIAL"})
            Sender->FieldByName(QLatin1String(LsCampo)).SetValue(0);
    });
    QAlcadas = NovoDetalhe(this, "QAlcadas",
                           QStringLiteral("SELECT p.CodUsuario, p.CodEmpresa, p.CodGrupo, p.PER_PERMITIDO, p.V_Empresa, "
                                          "p.V_GRUPO, p.ROWID FROM vw_FIN_ORCAMENTOPERMISSAO p "
                                          "WHERE p.CodUsuario = :CODUSUARIO ORDER BY p.CodEmpresa, p.CodGrupo"),
                           &MembroPacote(TPkgfin::Membros(), "ORCAMENTOPERMISSAOCAD"));
    // Read from a function that takes the user's code and opened without a writer: changes go
    // through the package calls below, not through this dataset.
    QAcesso = NovoDetalhe(this, "QAcesso",
                          QStringLiteral("SELECT a.CodMenu, a.CodMenuPai, a.DescrMenu, a.Sequencia, a.Icone, a.TemUsuario, "
                                         "a.TemGrupo, a.Situacao FROM glb_direitosacesso(:CODUSUARIO) a"),
                          nullptr);
}

TdmADM_Usuario::~TdmADM_Usuario() = default;

void TdmADM_Usuario::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFADM_Usuario>());
    SetClasseFormCadastro(ClasseForm<TFADM_usuario_cadastro>());
    SetNomeObjeto(QStringLiteral("Usuários do Sistema"));
    FsTipoPesquisa.clear();
}

void TdmADM_Usuario::AdicionaFiltro()
{
    // The base filter is built first, then the situation picked in the search form is added; with
    // no such form, the base filter stands alone.
    T_dmGeral::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFADM_Usuario *>(FoFormPesq.data()))
        MontaFiltroBase(LpForm->cbSituacao->FiltroMontado());
}

// System groups can be viewed but not edited, whatever the base class allows.
bool TdmADM_Usuario::PermiteEdicao() { return T_dmGeral::PermiteEdicao() && TipoFocado() != CiGrupoSistema; }

int TdmADM_Usuario::CodUsuarioFocado() const
{
    // Gives 0 when the list is closed or empty; the methods below take 0 as "no user" and skip
    // their work.
    return QPesquisa->Active() && !QPesquisa->IsEmpty()
               ? int(QPesquisa->FieldByName(QStringLiteral("CODUSUARIO")).AsInteger()) : 0;
}

int TdmADM_Usuario::TipoFocado() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty()
               ? int(QPesquisa->FieldByName(QStringLiteral("CONSGRUPO")).AsInteger()) : 0;
}

void TdmADM_Usuario::AposAtualizar()
{
    // Both readings follow the row focused after the refresh; the rights are kept apart because
    // AcessaAtualiza has its own conditions and signal.
    AbreDetalhes();
    AcessaAtualiza();
}

void TdmADM_Usuario::AbreDetalhes()
{
    // Pairs each dataset with the name used in the warning. QAcesso is not among them, as
    // AcessaAtualiza opens it.
    const struct {
        TkvOracleDataSet *pDados;
        const char *sTabela;
    } CDetalhes[] = {{QGrupos, "grupos"},         {QHierarquia, "hierarquia"},           {QEmpresas, "empresas"},
                     {QOperacoes, "operações"},  {QLocais, "locais de estoque"},        {QUsuariosGrupo, "usuários dos grupos"},
                     {QAlcadas, "alçadas"}};
    const int LiCodigo = CodUsuarioFocado();
    for (const auto &LDetalhe : CDetalhes) {
        // Closed before the code is tested, so an empty list does not leave the previous user's
        // rows on screen.
        LDetalhe.pDados->Close();
        if (!LiCodigo)
            continue;
        LDetalhe.pDados->SetVariable(QStringLiteral("CODUSUARIO"), LiCodigo);
        // The try sits inside the loop: a table that fails gives its own warning and the remaining
        // ones are still opened.
        try {
            LDetalhe.pDados->Open();
        } catch (const std::exception &E) {
            TFkvMensagem::Aviso(FsTituloMensagem, QStringLiteral("Abrindo tabela de ") + QString::fromUtf8(LDetalhe.sTabela),
                                QStringLiteral("Problema para abrir a tabela:<br>") + QString::fromUtf8(E.what()));
        }
    }
    // Sent also when a table failed or no row is focused, so the listeners see the closed state
    // too.
    emit DetalhesAbertos();
}

void TdmADM_Usuario::FechaDetalhes()
{
    // QAcesso is left out as well; it keeps its rows until the next AcessaAtualiza.
    for (TkvOracleDataSet *LpDados : {QGrupos, QEmpresas, QOperacoes, QLocais, QAlcadas, QUsuariosGrupo})
        LpDados->Close();
}

void TdmADM_Usuario::AcessaAtualiza()
{
    // A "tag" other than 0 on the list suspends the reading of rights. A property that was never
    // set reads as 0 and does not block.
    if (!QPesquisa->Active() || QPesquisa->property("tag").toInt() != 0)
        return;
    // Remembers whose rights are loaded. DefineAcesso writes for this code and not for the focused
    // row, so a click on the tree changes the user the tree shows.
    FiCodUsuarioAcesso = CodUsuarioFocado();
    QAcesso->Close();
    if (FiCodUsuarioAcesso) {
        QAcesso->SetVariable(QStringLiteral("CODUSUARIO"), FiCodUsuarioAcesso);
        try {
            QAcesso->Open();
        } catch (const std::exception &E) {
            TrataExcecao(E);
        }
    }
    // Sent after a failed opening too; QAcesso is closed then, and the tree empties instead of
    // showing another user's rights.
    emit AcessoAtualizado();
}

bool TdmADM_Usuario::DefineAcesso(int piCodMenu, bool pbAcesso)
{
    if (!QAcesso->Active() || !FiCodUsuarioAcesso)
        return false;
    // Record numbers start at 1. The loop leaves the dataset on the entry looked for, whose fields
    // are read further down.
    for (int i = 1; i <= QAcesso->RecordCount(); ++i) {
        QAcesso->SetRecNo(i);
        if (QAcesso->FieldByName(QStringLiteral("CODMENU")).AsInteger() == piCodMenu)
            break;
    }
    // When nothing matched, the loop ends on the last record: with codes 10, 20, 30 and 25 asked
    // for, it stands on 30, and this second test tells that apart from a hit.
    if (QAcesso->FieldByName(QStringLiteral("CODMENU")).AsInteger() != piCodMenu)
        return false;
    // A right that comes from a group cannot be changed for one user, so this returns before the
    // database is touched.
    const QString LsGrupos = QAcesso->FieldByName(QStringLiteral("TEMGRUPO")).AsString();
    if (!LsGrupos.isEmpty()) {
        TFkvMensagem::Aviso(CsTituloAcesso, QStringLiteral("Ação não permitida"),
                            QStringLiteral("O recurso <b>") + QAcesso->FieldByName(QStringLiteral("DESCRMENU")).AsString()
                                + QStringLiteral("</b> está definido ao usuário através do(s) grupo(s) <b>") + LsGrupos
                                + QStringLiteral("</b> e não pode ser modificado diretamente.<br>"
                                                 "Para remover o acesso deste usuário, retire o usuário dos grupos indicados "
                                                 "ou remova o direito dos grupos."));
        return false;
    }
    TkvOracleSession *LpSessao = QAcesso->Session();
    try {
        // The right is sent as 1 to grant and 0 to take away.
        TPkgglb(LpSessao).Menuusuariodef(FiCodUsuarioAcesso, piCodMenu, pbAcesso ? 1 : 0);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TrataExcecao(E);
        return false;
    }
    // True means committed. QAcesso is not read again here; the caller updates its own box.
    return true;
}

void TdmADM_Usuario::AcessaTudo()
{
    if (!TFkvMensagem::Confirmar(CsTituloAcesso, QString(),
                                 QStringLiteral("Confirma liberar todos os itens para o usuário?")))
        return;
    // Confirmed by the user; the grant for the whole menu is one package call, so it is committed
    // or rolled back as a unit.
    TkvOracleSession *LpSessao = QAcesso->Session();
    try {
        TPkgglb(LpSessao).Menuusuariotudo(CodUsuarioFocado());
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TrataExcecao(E);
    }
    // Read again after success and failure alike, so the tree shows what the database really
    // holds. A refused confirmation returns earlier and leaves the tree untouched.
    AcessaAtualiza();
}

void TdmADM_Usuario::AcessaNada()
{
    if (!TFkvMensagem::Confirmar(CsTituloAcesso, QString(),
                                 QStringLiteral("Confirma bloquear todos os itens para o usuário?<br>"
                                                "Obs.: Os itens liberados através do grupo não serão modificados.")))
        return;
    // The same course as AcessaTudo with the opposite package call; entries a group gives remain
    // checked after the reload, as the question announces.
    TkvOracleSession *LpSessao = QAcesso->Session();
    try {
        TPkgglb(LpSessao).Menuusuarionada(CodUsuarioFocado());
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TrataExcecao(E);
    }
    AcessaAtualiza();
}

void TdmADM_Usuario::EditaDetalhe(const TDetalhe &pDetalhe, int piTipo)
{
    const int LiCodigo = CodUsuarioFocado();
    TkvOracleDataSet *LpDados = pDetalhe.pDados;
    // Editing and deleting need an open table with a row; inserting does not, so the first row of
    // an empty table can be added. FbOcupado blocks a second dialog while the module is busy.
    if (!LiCodigo || FbOcupado || (piTipo > 0 && (!LpDados->Active() || LpDados->IsEmpty())))
        return;
    // Reached only when inserting, for instance after AbreDetalhes could not open this table.
    if (!LpDados->Active()) {
        LpDados->SetVariable(QStringLiteral("CODUSUARIO"), LiCodigo);
        T_dmGeral::AbreSemErro(LpDados);
    }
    // piTipo is 0 to insert and 1 to edit; other values delete.
    const TkvTipoAcaoCadastro LeAcao = piTipo == 0 ? tacIncluir : piTipo == 1 ? tacEditar : tacExcluir;
    if (piTipo == 0) {
        LpDados->Insert();
        // Ties the new row to the focused one. For user 12, a new hierarchy row gets IDUSUARIO =
        // 12; for group 7, a new member row gets CODGRUPO = 7.
        for (const QString &LsCampo : pDetalhe.slCamposFocado)
            LpDados->FieldByName(LsCampo).SetValue(LiCodigo);
    } else if (piTipo == 1) {
        T_FormCadastro::EditaRegistro(*LpDados);
    }
    // The dialog must be a T_FormCadastro: the result of the cast is used directly.
    auto *LpForm = qobject_cast<T_FormCadastro *>(pDetalhe.fForm(this));
    LpForm->CriaCadastro(this, LpDados, LeAcao, pDetalhe.sNomeObjeto);
    LpForm->setWindowTitle(pDetalhe.sNomeObjeto);
    // The dialog may be destroyed while it is shown. The QPointer then turns null and the delete
    // does nothing; a plain pointer would be deleted twice.
    const QPointer<T_FormCadastro> LpGuarda(LpForm);
    LpForm->Apresenta();
    delete LpGuarda.data();
    // A dialog closed without saving leaves the row in insert or edit state, which must be dropped
    // before the table is closed.
    if (LpDados->State() != dsBrowse)
        LpDados->Cancel();
    // Opened anew because the views supply texts, such as names, that the edited row does not
    // hold, and so that the order is right again.
    LpDados->Close();
    T_dmGeral::AbreSemErro(LpDados);
    emit DetalhesAbertos();
}

void TdmADM_Usuario::grupoAcao(int piTipo)
{
    EditaDetalhe({QGrupos, ClasseForm<TFADM_usuario_cadastroGrupo>(), QStringLiteral("Grupo de participação do usuário"),
                  {QStringLiteral("CODUSUARIO")}}, piTipo);
}

void TdmADM_Usuario::empresaAcao(int piTipo)
{
    EditaDetalhe({QEmpresas, ClasseForm<TFADM_usuario_cadastroEmpresa>(), QStringLiteral("Empresa relacionada ao usuário"),
                  {QStringLiteral("CODUSUARIO")}}, piTipo);
}

void TdmADM_Usuario::localEstoqueAcao(int piTipo)
{
    EditaDetalhe({QLocais, ClasseForm<TFADM_usuario_cadastroLocal>(), QStringLiteral("Locais de estoque liberados ao usuário"),
                  {QStringLiteral("CODUSUARIO")}}, piTipo);
}

void TdmADM_Usuario::operacaoAcao(int piTipo)
{
    EditaDetalhe({QOperacoes, ClasseForm<TFADM_usuario_cadastroOperacao>(), QStringLiteral("Operações liberadas ao usuário"),
                  {QStringLiteral("CODUSUARIO")}}, piTipo);
}

void TdmADM_Usuario::hierarquiaAcoes(int piTipo)
{
    // The view calls the user's column IDUSUARIO.
    EditaDetalhe({QHierarquia, ClasseForm<TFADM_usuario_cadastroHierarquia>(), QStringLiteral("Hierarquia do usuário"),
                  {QStringLiteral("IDUSUARIO")}}, piTipo);
}

void TdmADM_Usuario::alcadaAcao(int piTipo)
{
    EditaDetalhe({QAlcadas, ClasseForm<TFADM_usuario_cadastroAlcadas>(), QStringLiteral("Alçadas de aprovações do usuário"),
                  {QStringLiteral("CODUSUARIO")}}, piTipo);
}

void TdmADM_Usuario::UsuariosGrupoAcao(int piTipo)
{
    // The focused row is the group here, so its code goes to CODGRUPO and the user's code stays
    // open for the dialog.
    EditaDetalhe({QUsuariosGrupo, ClasseForm<TFADM_usuario_cadastroUsuarioGrupo>(), QStringLiteral("Usuário do grupo"),
                  {QStringLiteral("CODGRUPO")}}, piTipo);
}

void TdmADM_Usuario::LogAcoes()
{
    // With no focused user the log is not opened.
    if (const int LiCodigo = CodUsuarioFocado())
        TdmGXR_logAcoes::ExecuteUsuario(LiCodigo);
}

void TdmADM_Usuario::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // Cleared first, so a password left from an earlier insert cannot appear after this edit.
    FsSenhaNova.clear();
    // The list's write handler may fill FsSenhaNova during this call; the lines below rely on the
    // edit having ended when it returns.
    T_dmGeral::ApresentaEdicao(piTipoAcao);
    // Shown only once the new user's row is committed; forgotten either way.
    const QString LsSenha = FsSenhaNova;
    FsSenhaNova.clear();
    // A new group leaves the text empty, and a row that was not saved leaves FbEdicaoGravou false;
    // neither shows a dialog.
    if (piTipoAcao == tacIncluir && FbEdicaoGravou && !LsSenha.isEmpty())
        MostraSenhaProvisoria(LsSenha);
}

void TdmADM_Usuario::SenhaPadrao()
{
    // Groups have no password to reset.
    if (TipoFocado() != CiUsuario)
        return;
    if (!TFkvMensagem::Confirmar(FsTituloMensagem,
                                 QStringLiteral("Confirma retorno da senha do usuário para o padrão do sistema?"),
                                 QStringLiteral("Após essa operação avise ao usuário que deverá efetuar o próximo acesso "
                                                "utilizando a senha provisória mostrada a seguir e que deverá definir "
                                                "uma nova senha de acesso.")))
        return;
    // One session must serve the reset, the reading of the setting and the commit, because the
    // setting is visible only in the session that set it.
    TkvOracleSession *LpSessao = dmPrincipal ? dmPrincipal->SessaoORCL : QPesquisa->Session();
    QString LsSenha;
    try {
        TPkgglb(LpSessao).Usuariosenhapadrao(CodUsuarioFocado());
        // Read before the commit: PostgreSQL drops a setting made for the transaction alone when
        // the transaction ends.
        LsSenha = LpSessao->ExecuteQuery(QStringLiteral("SELECT current_setting('kova.senhaprovisoria', true)"), true)
                      ->FieldAsString(0);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TrataExcecao(E);
        // Leaves before the dialog: after a rollback the new password is not valid and must not be
        // handed out.
        return;
    }
    // Shown before the list is refreshed, since the dialog takes the logon name from the focused
    // row and a reload could move the focus.
    MostraSenhaProvisoria(LsSenha);
    Atualizar(true);
}

void TdmADM_Usuario::MostraSenhaProvisoria(const QString &psSenha)
{
    // A closed list gives an empty name, and the password is still shown.
    const QString LsLogon = QPesquisa->Active() ? QPesquisa->FieldByName(QStringLiteral("NOMELOGON")).AsString() : QString();
    TFADM_SenhaProvisoria::Mostra(LsLogon, psSenha);
}
