/*
 * Runs the work posts screen: it lists the cost centres and, when one is opened, keeps its code in
 * FvCCusto and loads posts, postings and contracted staffing for it. Edits to the first two go
 * through apply handlers that turn each row into a package call, while the batch operations call
 * the package directly. Everything uses the session of QPesquisa, which is why commits and
 * rollbacks are made there. FvCCusto must be set by Consultar before the other operations have a
 * cost centre to work on.
 */
#include "postos.h"

#include "kvPostosRegras.h"
#include "postos_Pesquisa.h"
#include "postos_cadastro.h"
#include "postos_cadastro_Escala.h"
#include "postos_cadastro_Posto.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgctcl.h"
#include "gxr_SubEditorPessoa.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include <QPointer>

static TkvRegistraClasse<TdmCTCL_Postos> GRegistro;

namespace {

// A QPointer turns null when the module is destroyed, so Atual() can return null and does not
// dangle.
QPointer<TdmCTCL_Postos> GPostos;

bool AcaoDeEscrita(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

}  // namespace

TdmCTCL_Postos::TdmCTCL_Postos(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QPostos(new TkvOracleDataSet(this))
    , QEscala(new TkvOracleDataSet(this))
    , QQuadroPAC(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmCTCL_Postos"));
    // The query has no WHERE of its own: the substituted filter has to bring the word, which is
    // why FsInicioFiltroBase is set to it in PreencheParametros. IDCCusto repeats CodCCusto under
    // the variable name that the detail queries use.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, c.CodCCusto as IDCCusto FROM VW_CTCL_POSTO_CC c :FiltroBase ORDER BY TPCCusto, CodCC"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_CTCL_POSTO_CC"));

    QPostos->setObjectName(QStringLiteral("QPostos"));
    QPostos->SetSQL(QStringLiteral("SELECT p.* FROM VW_CTCL_POSTO p WHERE p.IDCCusto = :IDCCUSTO ORDER BY p.CODPOSTO"));
    QPostos->DeclareVariable(QStringLiteral("IDCCUSTO"));
    QPostos->SetTabelaBase(QStringLiteral("CTCL_POSTO"));
    QEscala->setObjectName(QStringLiteral("QEscala"));
    // This query binds the same IDCCUSTO variable as the other two lists, which lets Reabre treat
    // all three alike.
    QEscala->SetSQL(kvPostosRegras::SQLEscalas());
    QEscala->DeclareVariable(QStringLiteral("IDCCUSTO"));
    QEscala->SetTabelaBase(QStringLiteral("CTCL_POSTOESCALA"));
    QQuadroPAC->setObjectName(QStringLiteral("QQuadroPAC"));
    QQuadroPAC->SetSQL(QStringLiteral("SELECT q.* FROM vw_ctcl_planilhaquadro q WHERE q.IDCCusto = :IDCCUSTO "
                                      "ORDER BY q.CodPlanilha, q.CodItem"));
    QQuadroPAC->DeclareVariable(QStringLiteral("IDCCUSTO"));

    // A post under the current cost centre; its key and item come back.
    const TkvMembroPacote *LpPosto = &TkvChamadaPacote::Membro(TPkgctcl::Membros(), "POSTOCAD");
    // The package member is looked up once and captured by pointer, so the table returned by
    // Membros() must outlive this data set.
    QPostos->SetOnApplyRecord([this, LpPosto](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        // Set before the filter, so an action other than insert, update or delete leaves with true
        // and without a package call.
        Applied = true;
        if (!AcaoDeEscrita(Action))
            return;
        // The cost centre is supplied from FvCCusto for every write, not taken from what the row
        // holds.
        TkvLinhaComOrigens LLinha(*Sender, {{"IDCCUSTO", nullptr, FvCCusto}});
        Applied = TkvGravacaoPacote(*LpPosto).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });
    QPostos->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("IDCCUSTO")).SetValue(FvCCusto);
        // 210 differs from CiSituacaoAutomatico (212), so under kvPostosRegras a post created here
        // can be deleted and its schedule fields stay editable.
        poDados->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(210);
        poDados->FieldByName(QStringLiteral("INTALMOCO")).SetValue(1);
        poDados->FieldByName(QStringLiteral("INTREMUNERADO")).SetValue(0);
        poDados->FieldByName(QStringLiteral("CONSCOBREFERIAS")).SetValue(631);
    });
    // A posting under the post focused when "Incluir escala" was pressed (its own post otherwise).
    const TkvMembroPacote *LpEscala = &TkvChamadaPacote::Membro(TPkgctcl::Membros(), "POSTOESCALACAD");
    QEscala->SetOnApplyRecord([this, LpEscala](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = true;
        if (!AcaoDeEscrita(Action))
            return;
        // An insert uses the post stored by EscalaAcao before the form opened, so a later move of
        // the focus cannot change the owner of the new posting.
        const QVariant LvPosto = Action == QLatin1Char('I') ? FvPostoInclusao : Sender->FieldByName(QStringLiteral("IDPOSTO")).AsVariant();
        TkvLinhaComOrigens LLinha(*Sender, {{"IDPOSTO", nullptr, LvPosto}});
        Applied = TkvGravacaoPacote(*LpEscala).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });
    QEscala->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("IDPOSTO")).SetValue(FvPostoInclusao);
        // 220 is below CiTipoEscalaTravada (222), so a posting created with this default can still
        // be changed and deleted in the editor.
        poDados->FieldByName(QStringLiteral("CONSTIPOESCALA")).SetValue(220);
        poDados->FieldByName(QStringLiteral("V_ATIVO")).SetValue(QStringLiteral("Sim"));
    });
}

TdmCTCL_Postos::~TdmCTCL_Postos() = default;

TdmCTCL_Postos *TdmCTCL_Postos::Atual()
{
    return GPostos.data();
}

void TdmCTCL_Postos::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODCCUSTO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_Postos>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_Postos_Cadastro>());
    SetNomeObjeto(QStringLiteral("Postos de trabalho"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbMaximizado = true;
    FbPodeIncluirSemEmpresa = true;
    // Set on preparation and not in the constructor, so a module that was only constructed does
    // not replace the current one.
    GPostos = this;
}

void TdmCTCL_Postos::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // The cast gives null when there is no search form or it is of another class; the columns are
    // then left as they are.
    auto *LpForm = qobject_cast<TFCTCL_Postos *>(FoFormPesq.data());
    if (!LpForm)
        return;
    const QString LsHoras = QStringLiteral("#,##0.0");
    // Each entry gives field, caption, width, visibility and number format. CODCCUSTO is hidden,
    // but the query must keep returning it because Consultar reads the current cost centre from
    // it.
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"IDCCUSTO", "ID CCusto", 70, true, {}},
                                                  {"EMPRESA", "Empresa", 110, true, {}},
                                                  {"CODCC", "Código", 60, true, {}},
                                                  {"DESCRCCUSTO", "Nome", 200, true, {}},
                                                  {"TPCCUSTO", "Tipo", 150, true, {}},
                                                  {"DTINICIO", "Início", 80, true, {}},
                                                  {"POSTOS", "Postos", 55, true, {}},
                                                  {"HORASMESPOSTO", "Horas mês Posto", 95, true, LsHoras},
                                                  {"FUNCIONARIOS", "Funcionários", 80, true, {}},
                                                  {"HORASMESESCALAS", "Horas mês Escalas", 105, true, LsHoras},
                                                  {"DIFERENCAHORAS", "Diferença horas", 95, true, LsHoras},
                                                  {"POSTOSVENDIDOS", "Postos vendidos", 95, true, {}},
                                                  {"FUNCVENDIDOS", "Func. vendidos", 90, true, {}},
                                                  {"HORASMESVENDIDAS", "Horas mês vendidas", 110, true, LsHoras},
                                                  {"DIFERENCAPOSTOS", "Diferença postos", 95, true, {}},
                                                  {"DIFERENCAFUNCIONARIOS", "Diferença funcionários", 125, true, {}},
                                                  {"DIFERENCAHORASVENDIDAS", "Diferença Horas", 95, true, LsHoras},
                                                  {"CODCCUSTO", "CodCCusto", 0, false, {}},
                                                  {"CODEMPRESA", "CodEmpresa", 0, false, {}}});
}

void TdmCTCL_Postos::Reabre(TkvOracleDataSet *poDados)
{
    // The session is taken from QPesquisa at each reading, so the lists work in the same
    // transaction as the package calls and their commit.
    poDados->SetSession(QPesquisa->Session());
    // FvCCusto is null until Consultar has run; -1 is bound in its place, so the variable carries
    // a number.
    poDados->SetVariable(QStringLiteral("IDCCUSTO"), FvCCusto.isNull() ? QVariant(-1) : FvCCusto);
    // Closed first so that Open runs the query again with the variable just set. If Open throws,
    // the list stays closed, and the exception goes to the caller.
    poDados->Close();
    poDados->Open();
}

void TdmCTCL_Postos::Consultar()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // The value remains after the editor closes, so CCustoAtual() still returns the last cost
    // centre opened.
    FvCCusto = QPesquisa->FieldByName(QStringLiteral("CODCCUSTO")).AsVariant();
    try {
        // The lists are opened before the editor is shown; if one fails, the error is reported and
        // the editor does not appear.
        for (TkvOracleDataSet *LpDados : {QPostos, QEscala, QQuadroPAC})
            Reabre(LpDados);
    } catch (const std::exception &E) {
        TrataExcecao(E);
        return;
    }
    // The steps below take the editing as finished, since they clear the form pointer and close
    // the lists it shows. This call therefore has to return only when the editor is done.
    ApresentaEdicao(tacOutros);
    Atualizar(true);
    FoFormEdicao = nullptr;
    for (TkvOracleDataSet *LpDados : {QPostos, QEscala, QQuadroPAC})
        LpDados->Close();
}

TkvTipoAcaoCadastro TdmCTCL_Postos::Acao(int piAcao)
{
    // Any value other than 0 or 1 means deletion, so a new action code must be given its own case
    // here before a caller uses it.
    return piAcao == 0 ? tacIncluir : piAcao == 1 ? tacEditar : tacExcluir;
}

QVariant TdmCTCL_Postos::PostoFocado() const
{
    // A closed or empty list gives an invalid QVariant, whose isNull() is true; EscalaAcao relies
    // on that to refuse an inclusion.
    return QPostos->Active() && !QPostos->IsEmpty() ? QPostos->FieldByName(QStringLiteral("IDPOSTO")).AsVariant() : QVariant();
}

void TdmCTCL_Postos::PostoAcao(int piAcao)
{
    // Read before the form opens, because Reabre closes the list and loses the position.
    const QVariant LvPosto = PostoFocado();
    EditaDetalhe(QPostos, Acao(piAcao), ClasseForm<TFCTCL_Postos_Cadastro_Posto>(), QStringLiteral("Posto de trabalho"));
    try {
        // Read again whatever the outcome of the form, so the list is also refreshed after a
        // cancelled edit. After an inclusion the focus returns to the earlier post, not to the new
        // one.
        Reabre(QPostos);
        // Back on the post that was focused (a deleted one leaves the first).
        for (QPostos->First(); !QPostos->Eof(); QPostos->Next())
            if (QPostos->FieldByName(QStringLiteral("IDPOSTO")).AsVariant() == LvPosto)
                break;
        // Reaching the end means the key was not found, so the cursor would otherwise be left past
        // the last row.
        if (QPostos->Eof())
            QPostos->First();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmCTCL_Postos::EscalaAcao(int piAcao)
{
    // Stored for every action, but the apply handler reads it only for inserts; a change or
    // deletion keeps the row's own IDPOSTO. That is why a missing post stops only action 0.
    FvPostoInclusao = PostoFocado();
    if (piAcao == 0 && FvPostoInclusao.isNull())
        return;
    EditaDetalhe(QEscala, Acao(piAcao), ClasseForm<TFCTCL_Postos_Cadastro_Escala>(), QStringLiteral("Escala de Posto de trabalho"));
    AtualizaEscalas();
}

void TdmCTCL_Postos::AtualizaEscalas()
{
    // Errors are handled here and not passed on, so callers can refresh after a committed
    // operation without affecting its result.
    try {
        Reabre(QEscala);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

bool TdmCTCL_Postos::PodeRemoverFuncionario()
{
    if (FvCCusto.isNull())
        return false;
    // A local data set, so the check leaves the screen's lists and their positions untouched.
    TkvOracleDataSet LAcesso;
    LAcesso.SetSession(QPesquisa->Session());
    LAcesso.SetSQL(QStringLiteral("SELECT pkgfuncoesdados.kvacessomenu(c.CodEmpresa, 311, pkgkova.kvgetuser()) AS Pode "
                                  "FROM vw_cct_ccusto c WHERE c.CodCCusto = :IDCCUSTO"));
    LAcesso.DeclareVariable(QStringLiteral("IDCCUSTO"));
    LAcesso.SetVariable(QStringLiteral("IDCCUSTO"), FvCCusto);
    try {
        LAcesso.Open();
        // No row for the cost centre, or any value other than 1, means no permission.
        return !LAcesso.IsEmpty() && LAcesso.FieldByName(QStringLiteral("PODE")).AsInteger() == 1;
    } catch (const std::exception &) {
        // A failed query also answers no, without a message to the user.
        return false;
    }
}

bool TdmCTCL_Postos::RetirarPosto()
{
    if (!QEscala->Active() || QEscala->IsEmpty())
        return false;
    const QString LsTitulo = QStringLiteral("Confirma a remoção do funcionário <b>")
                             + QEscala->FieldByName(QStringLiteral("CODFUNCIONARIO")).AsString() + QStringLiteral("</b> do posto <b>")
                             + QEscala->FieldByName(QStringLiteral("CODPOSTOESCALA")).AsString() + QStringLiteral("</b>?");
    // Declining the question returns before any server call, and the result is the same false as
    // for an empty list or an error.
    if (!TFkvMensagem::Confirmar(TituloMensagem(), LsTitulo,
                                 QStringLiteral("Ao remover o funcionário, o posto ficará disponível para nova alocação e o "
                                                "funcionário ficará na lista de removidos do posto. Obs.: apesar do funcionário "
                                                "ser removido, sua folha de ponto continuará constando que trabalha nesse posto "
                                                "até ser realocado.")))
        return false;
    const QVariant LvEscala = QEscala->FieldByName(QStringLiteral("IDPOSTOESCALA")).AsVariant();
    try {
        TPkgctcl(QPesquisa->Session()).Postoremovefuncionario(LvEscala);
        // The package call ran on the session of QPesquisa, so committing there makes the removal
        // permanent. The list is read only afterwards.
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        // Rolled back before the error is handled, so the failed transaction is not left open
        // meanwhile.
        QPesquisa->Rollback();
        TrataExcecao(E);
        return false;
    }
    // The removal is already committed, so the result is true even if this reading fails.
    AtualizaEscalas();
    return true;
}

bool TdmCTCL_Postos::CriaPostosPac()
{
    // The null test comes first, so without a cost centre the question is not even asked.
    if (FvCCusto.isNull()
        || !TFkvMensagem::Confirmar(
            QStringLiteral("Postos de trabalho"),
            QStringLiteral("Confirma criação dos postos de trabalho de acordo com as PACs ativas do contrato?"),
            QStringLiteral("Observações: <br><ul> <li>Nenhum posto criado manualmente será desativado</li><br> <li>Serão criados "
                           "postos para que a quantidade por função/escala fique de acordo com a PAC</li><br> <li>Postos "
                           "automáticos podem ser desativados para ajustar à quantidade da PAC, deixando os funcionários sem "
                           "alocação</li>")))
        return false;
    try {
        TPkgctcl(QPesquisa->Session()).Postoautomatico(FvCCusto);
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Rollback();
        TrataExcecao(E);
        return false;
    }
    // A separate try, because the creation is already committed: a failed reading must not reach
    // the rollback above or turn the result into false. Both lists are read, as the operation can
    // deactivate posts and leave employees unallocated.
    try {
        Reabre(QPostos);
        Reabre(QEscala);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    return true;
}

void TdmCTCL_Postos::MudaInspetorCC(const QVariant &piIDCCUSTO, const QVariant &piIDInspetorAntigo,
                                    const QVariant &piIDInspetorNovo)
{
    // Unlike RetirarPosto and CriaPostosPac, this neither commits nor catches: ending the
    // transaction and handling an exception are left to the caller, who can group several calls
    // into one transaction.
    TPkgctcl(QPesquisa->Session()).Postomudainspetor(piIDCCUSTO, piIDInspetorAntigo, piIDInspetorNovo);
}
