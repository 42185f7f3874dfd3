/*
 * Lists expense reimbursement and advance requests, edits them with their items, and moves them
 * from state to state through server package calls. The data module owns the search query and two
 * detail sets keyed by IDRDA; the details are open only while the edit form is presented, and
 * items stay cached until the request itself is written. The search form turns each step into an
 * action, asks the rules whether the focused request allows it, and hands the chosen step back to
 * the module, which confirms with the user before calling the server.
 */
#include "RDA.h"

#include "RDA_Cadastro.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "KOVAControleAcessoTela.h"
#include "FORMBaseFicha.h"
#include "kvEmpresaControles.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvRegistroSistema.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

// Registers the module's class during static initialization, so no call elsewhere in this code has
// to do it.
static TkvRegistraClasse<TdmSPAG_RDA> GRegistro;

// A QPointer, so it turns null by itself when the module is destroyed, and Atual() then returns
// null instead of a dangling address.
QPointer<TdmSPAG_RDA> TdmSPAG_RDA::FoAtual;

namespace {

// Tells whether the user holds a menu access code. A code of zero or less means no restriction and
// gives true without asking the access control.
bool TemAcesso(int piCodMenu)
{
    if (piCodMenu <= 0)
        return true;
    TkvControleAcessoTela LAcesso;
    LAcesso.AccessControl().SetIDMenu(piCodMenu);
    return LAcesso.Status();
}

}  // namespace

TdmSPAG_RDA::TdmSPAG_RDA(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QItens(kvNovoDetalhe(this, "QItens", QStringLiteral("SELECT i.* FROM vw_fin_rdaitem i WHERE i.IDRDA = :IDRDA ORDER BY i.IDITEM"),
                           QStringLiteral("IDRDA")))
    , QLib(kvNovoDetalhe(this, "QLib",
                         QStringLiteral("SELECT l.DHLIBERACAO, l.TPLIB, l.TITULO, l.CONTA, l.NOMEUSUARIO, l.OBSERVACAO, l.CODTITULO, "
                                        "l.CODCONTA, l.CONSTPLIB, l.IDRDALIB, l.IDRDA FROM vw_fin_rdalib l WHERE l.IDRDA = :IDRDA "
                                        "ORDER BY l.DHLIBERACAO DESC, l.IDRDALIB DESC"),
                         QStringLiteral("IDRDA")))
{
    setObjectName(QStringLiteral("dmSPAG_RDA"));
    // Two switches live in the WHERE clause: a company of zero or less lets every company through,
    // and PodeTudo = 1 lifts the limit to the user's own requests. With company 3 and PodeTudo 0,
    // only the user's own requests in company 3 are listed.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_fin_rda c WHERE (c.idempresa = :pCodEmpresa OR :pCodEmpresa <= 0) "
                                     "AND (c.idusuario = pkgkova.kvgetuser() OR :PodeTudo = 1) :FiltroBase "
                                     "ORDER BY c.idrda DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("pCodEmpresa"));
    QPesquisa->DeclareVariable(QStringLiteral("PodeTudo"));
    // Declared as a substitution because it carries a piece of SQL text, not a value; it must
    // therefore start with its own AND, which PreencheParametros sets.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_RDABASE"));
    QPesquisa->SetCampoChave(QStringLiteral("IDRDA"));
    // A new request takes the filtered company, or the current one when the filter has none. IDRDA
    // holds -1 only until Aplica replaces it with the key returned by the server.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("IDEMPRESA")).SetValue(CodEmpresa() > 0 ? CodEmpresa() : EmpresaAtual());
        poDados->FieldByName(QStringLiteral("IDRDA")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("CONSSTATUS")).SetValue(480);
    });
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pcAcao, bool &pbAplicado, QString &psRowid) {
        Aplica(pcAcao, pbAplicado, psRowid);
    });
    // Item edits must wait in the cache, because a new request has no real key for them to refer
    // to until its own record has been written.
    QItens->SetCachedUpdates(true);
    // Copies the key of the request being edited, which is still -1 when that request is new; the
    // apply handler below puts the real one in its place.
    QItens->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("IDRDA")).SetValue(Campo("IDRDA"));
    });
    // Each cached item is written with the key held in FvIdGravando instead of the one in its row,
    // so that member must be filled before QItens->ApplyUpdates() runs.
    QItens->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "RDAITEMCAD"), [this](TkvLinhaSubstituida &pLinha) {
        pLinha.Substitui(QStringLiteral("IDRDA"), FvIdGravando);
    }));
}

TdmSPAG_RDA::~TdmSPAG_RDA() = default;

// Opens both detail sets before the base class presents the form. An insertion passes a null key,
// so the details don't start from the request that happened to be focused in the list. The scope
// guard closes both sets on every way out, exceptions included.
void TdmSPAG_RDA::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    const QVariant LvId = piTipoAcao == tacIncluir ? QVariant() : Campo("IDRDA");
    kvAbreDetalhe(QItens, QPesquisa, QStringLiteral("IDRDA"), LvId);
    kvAbreDetalhe(QLib, QPesquisa, QStringLiteral("IDRDA"), LvId);
    const auto LFecha = qScopeGuard([this] {
        QItens->Close();
        QLib->Close();
    });
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

// Inserts, edits or deletes an item of the request being edited. Only an insertion is accepted on
// an empty list, since the other actions need a current row. A deletion stays in the cache until
// the request is saved.
void TdmSPAG_RDA::ItemAcao(TkvTipoAcaoCadastro peAcao)
{
    if (!QItens->Active() || (peAcao != tacIncluir && QItens->IsEmpty()))
        return;
    auto *LpForm = qobject_cast<TFSPAG_RDA_Cadastro *>(FoFormEdicao.data());
    if (peAcao == tacExcluir) {
        QItens->Delete();
        return;
    }
    // The grid is passed only when the open edit form is of the expected type; otherwise the item
    // is edited with a null grid.
    kvEditaDetalhe<TFSPAG_RDA_CadItem>(LpForm ? LpForm->grItens : nullptr, peAcao, QItens);
}

// Opens the sheet of the payable title tied to the focused release. Releases without a title are
// ignored, and the open and empty tests come first because the field is read from the current row.
void TdmSPAG_RDA::ConsultaTitulo()
{
    if (!QLib->Active() || QLib->IsEmpty() || QLib->FieldByName(QStringLiteral("CODTITULO")).AsVariant().isNull())
        return;
    // The payable title's sheet lives in payables, a layer above: created by its class name.
    static const QString LsFicha = QStringLiteral("TFGXRFichaLancamento_TituloCP");
    // The class is looked up by name at run time, so a program built without payables gets a
    // message here instead of a failed creation.
    if (!TkvRegistroClasses::Registrada(LsFicha)) {
        TFkvMensagem::Aviso(TituloMensagem(), QStringLiteral("Título a pagar"), QStringLiteral("A ficha do título a pagar não está disponível neste programa."));
        return;
    }
    T_FormFicha::MostraFicha([] { return qobject_cast<T_FormFicha *>(TkvRegistroClasses::Cria(LsFicha)); },
                             QLib->FieldByName(QStringLiteral("CODTITULO")).AsInteger());
}

TdmSPAG_RDA *TdmSPAG_RDA::Atual() { return FoAtual.data(); }

// Runs the base setup first, then sets the forms, the filter prefix and the package object. The
// prefix is AND because the search SQL already has a WHERE before the filter's place.
void TdmSPAG_RDA::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFSPAG_RDA>());
    SetClasseFormCadastro(ClasseForm<TFSPAG_RDA_Cadastro>());
    SetNomeObjeto(QStringLiteral("Reembolso de Despesas / Adiantamento"));
    FsInicioFiltroBase = QStringLiteral("AND");
    FbUsaFiltroEmpresa = true;
    // The package works on the search query's own session, so its calls and the query's writes
    // belong to the same connection.
    oPKG = std::make_unique<TPkgfin>(QPesquisa->Session());
    // Atual() returns the module that last ran this method, not the first one created.
    FoAtual = this;
}

// Reads the current row of the search query, so callers that depend on a real request check first
// that the query is open and not empty.
QVariant TdmSPAG_RDA::Campo(const char *psCampo) const
{
    return QPesquisa->FieldByName(QLatin1String(psCampo)).AsVariant();
}

// Holding any one of the four access codes is enough to see other users' requests. The result is
// kept here and bound to the query just before it opens.
void TdmSPAG_RDA::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    viPodeTudo = TemAcesso(242) || TemAcesso(195) || TemAcesso(194) || TemAcesso(193) ? 1 : 0;
}

void TdmSPAG_RDA::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    // The company chosen in the filter; none chosen, every company released to the user.
    QPesquisa->SetVariable(QStringLiteral("pCodEmpresa"), CodEmpresa() > 0 ? CodEmpresa() : -1);
    // With 0 the query keeps only rows whose idusuario is the connected user; with 1 that test is
    // always satisfied.
    QPesquisa->SetVariable(QStringLiteral("PodeTudo"), viPodeTudo);
}

// After the base refresh, sets up the grid's columns and footer totals and brings the actions in
// line with the data. Does nothing more when the search form isn't open or is of another type.
void TdmSPAG_RDA::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFSPAG_RDA *>(FoFormPesq.data());
    if (!LpForm)
        return;
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODRDA", "RDA", 70},
                                                  {"STATUS", "Situação atual", 200},
                                                  {"TIPO", "Tipo da RDA", 150},
                                                  {"DHRDA", "Criada em", 120},
                                                  {"USUARIO", "Cirada por", 130},
                                                  {"FUNCIONARIO", "Funcionário", 200},
                                                  {"REFERENTEA", "Referente a", 220},
                                                  {"BANCO", "Banco", 80},
                                                  {"DEPAGENCIA", "Agência", 60},
                                                  {"DEPCONTA", "Conta", 80},
                                                  {"DEPCONTADIG", "Dígito", 45},
                                                  {"VALORADIANTAMENTO", "Valor do adiantamento", 120, true, QStringLiteral("#,##0.00")},
                                                  {"DTVENCIMENTO", "Vencimento", 90},
                                                  {"TOTAL", "Total de gastos", 110, true, QStringLiteral("#,##0.00")},
                                                  {"OBSERVACAO", "Observação", 240}});
    if (TkvRodapeGrade *LpRodape = LpForm->Grade()->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("CODRDA"), TkvTipoResumo::Contagem, QStringLiteral("%1 RDA(s)")},
                                 {QStringLiteral("TOTAL"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
    LpForm->AtualizaAcoesRDA();
}

// The request through RDACAD (its key written back), then its cached items through
// RDAITEMCAD under that key, in the save's one transaction.
void TdmSPAG_RDA::Aplica(QChar pcAcao, bool &pbAplicado, QString &psRowid)
{
    // Marks the record as handled before the action is examined, so an action other than I, U or D
    // also ends here as applied, with no package call.
    pbAplicado = true;
    if (pcAcao != QLatin1Char('I') && pcAcao != QLatin1Char('U') && pcAcao != QLatin1Char('D'))
        return;
    // An insertion sends null rather than the temporary -1; Rdacad then leaves the generated key
    // in this same variable, which the lines below rely on.
    QVariant LvId = pcAcao == QLatin1Char('I') ? QVariant() : Campo("IDRDA");
    oPKG->Rdacad(QString(pcAcao), LvId, Campo("CONSTIPO"), Campo("IDEMPRESA"), Campo("IDFUNCIONARIO"), Campo("REFERENTEA"),
                 Campo("VALORADIANTAMENTO"), Campo("DTVENCIMENTO"), Campo("OBSERVACAO"));
    if (pcAcao != QLatin1Char('D'))
        QPesquisa->FieldByName(QStringLiteral("IDRDA")).SetValue(LvId);
    psRowid.clear();
    // A deletion sends nothing for the items, and neither does a save made while the detail set is
    // closed.
    if (pcAcao == QLatin1Char('D') || !QItens->Active())
        return;
    // Must come before ApplyUpdates, whose handler reads it for each item. If a new request
    // receives key 57, its two items still holding -1 are both written with 57. The guard clears
    // the key afterwards, even when a write throws.
    FvIdGravando = LvId;
    const auto LLimpa = qScopeGuard([this] { FvIdGravando.clear(); });
    QItens->ApplyUpdates();
    QItens->CommitUpdates();
}

// Runs one step on the focused request: asks the user, then calls the matching package procedure
// through ExecutaNoServidor. A refused question leaves the server untouched. The action's enabled
// state isn't tested again here, only that a request is focused.
void TdmSPAG_RDA::Executa(kvRDARegras::TPasso pPasso)
{
    using kvRDARegras::TPasso;
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // Key and code are copied before any dialog opens, so the question shown and the call made
    // refer to the same request.
    const QVariant LvId = Campo("IDRDA");
    const QString LsCodigo = QStringLiteral("<b>") + Campo("CODRDA").toString() + QStringLiteral("</b>?");
    QString LsComentario;
    // Asks for confirmation with a written reason. LsComentario is captured by reference, so the
    // text typed is there for the package call once this returns true.
    const auto Justifica = [&](const QString &psPergunta, const QString &psPedido) {
        return TFkvMensagem::ConfirmarComJustificativa(TituloMensagem(), psPedido, psPergunta + LsCodigo, LsComentario);
    };
    switch (pPasso) {
    case TPasso::Cancelar:
        if (Justifica(QStringLiteral("Confirma cancelamento da RDA "), QStringLiteral("Justifique o cancelamento.")))
            ExecutaNoServidor([&] { oPKG->Rdacancela(LvId, LsComentario); });
        break;
    case TPasso::LiberarAdiantamento:
        if (Justifica(QStringLiteral("Confirma Liberação de Adiantamento da RDA "), QStringLiteral("Justifique a liberação.")))
            ExecutaNoServidor([&] { oPKG->Rdaliberaadiantamento(LvId, LsComentario); });
        break;
    case TPasso::FinalizarPrestConta:
        if (TFkvMensagem::Confirmar(TituloMensagem(), QString(), QStringLiteral("Confirma Prestação de Contas da RDA ") + LsCodigo))
            ExecutaNoServidor([&] { oPKG->Rdafinalizagastos(LvId); });
        break;
    case TPasso::AprovarGastos:
        if (Justifica(QStringLiteral("Confirma Aprovação dos Gastos da RDA "), QStringLiteral("Registre uma observação para histórico.")))
            ExecutaNoServidor([&] { oPKG->Rdaaprovagastos(LvId, LsComentario); });
        break;
    case TPasso::ReprovarGastos:
        if (Justifica(QStringLiteral("Confirma Reprovação dos Gastos da RDA "),
                      QStringLiteral("A RDA voltará para prestação de contas, informe o motivo da rejeição para ajudar na "
                                     "correção dos dados.")))
            ExecutaNoServidor([&] { oPKG->Rdareprovagastos(LvId, LsComentario); });
        break;
    case TPasso::LiberarFinanceiro: {
        QVariant LvConta, LvData;
        QString LsObservacao;
        // This step needs more than a reason: the dialog fills the account, the date and the
        // remark, and the call is made only when it returns true.
        if (TFSPAG_RDA_LibFin::Pergunta(*this, LvConta, LvData, LsObservacao))
            ExecutaNoServidor([&] { oPKG->Rdalibfinanceiro(LvId, LsObservacao, LvConta, LvData); });
        break;
    }
    }
}

// Creates the six step actions, places them in both menus and ties them to the owning module. When
// the owner isn't this kind of module, the actions remain visible by access but disabled, and
// nothing is connected.
TFSPAG_RDA::TFSPAG_RDA(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acRDACancelar(NovaAcao(this, "acRDACancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancela a RDA selecionada")))
    , acRDALiberarAdiantamento(NovaAcao(this, "acRDALiberarAdiantamento", QStringLiteral("Liberar Adiantamento"),
                                        QStringLiteral("Libera o adiantamento da RDA selecionada")))
    , acFinalizarPrestConta(NovaAcao(this, "acFinalizarPrestConta", QStringLiteral("Finalizar Prestação de Contas"),
                                     QStringLiteral("Finaliza a prestação de contas da RDA selecionada")))
    , acAprovarGastos(NovaAcao(this, "acAprovarGastos", QStringLiteral("Aprovar Gastos"),
                               QStringLiteral("Aprova os gastos da RDA selecionada")))
    , acReprovarGastos(NovaAcao(this, "acReprovarGastos", QStringLiteral("Retornar para prestação de contas"),
                                QStringLiteral("Devolve a RDA selecionada para a prestação de contas")))
    , acLiberarFinanceiro(NovaAcao(this, "acLiberarFinanceiro", QStringLiteral("Liberar Financeiro"),
                                   QStringLiteral("Liquida a RDA selecionada: troco ou reembolso")))
{
    setObjectName(QStringLiteral("FSPAG_RDA"));
    setWindowTitle(QStringLiteral("Reembolso de Despesas / Adiantamento"));
    ActionApagar->setVisible(false);
    for (const auto &LAcao : Acoes()) {
        MenuAcoes()->addAction(LAcao.second);
        MenuEspeciais()->addAction(LAcao.second);
    }
    AjustaFerramentas();
    // Set before the refresh below, which reads it to find the focused request.
    FpModulo = qobject_cast<TdmSPAG_RDA *>(poDono);
    AtualizaAcoesRDA();
    TdmSPAG_RDA *LpModulo = FpModulo.data();
    if (!LpModulo)
        return;
    // The step is captured by value because the loop variable is gone when the action fires. Using
    // the module as context drops the connection if the module is destroyed first.
    for (const auto &LAcao : Acoes())
        connect(LAcao.second, &QAction::triggered, LpModulo, [LpModulo, LPasso = LAcao.first] { LpModulo->Executa(LPasso); });
    // Moving to another row or changing the current one may alter state or type, so both signals
    // recompute the actions; the data and open signals below do the same.
    for (auto LpSinal : {&TkvOracleDataSet::RegistroAtualMudou, &TkvOracleDataSet::LinhaMudou})
        connect(LpModulo->QPesquisa, LpSinal, this, [this] { AtualizaAcoesRDA(); });
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::DadosMudaram, this, [this] { AtualizaAcoesRDA(); });
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { AtualizaAcoesRDA(); });
}

// The single table that pairs steps with actions; menus, connections and the refresh all walk it.
// A new step needs an entry here and a case in Executa.
QList<QPair<kvRDARegras::TPasso, QAction *>> TFSPAG_RDA::Acoes() const
{
    using kvRDARegras::TPasso;
    return {{TPasso::Cancelar, acRDACancelar},
            {TPasso::LiberarAdiantamento, acRDALiberarAdiantamento},
            {TPasso::FinalizarPrestConta, acFinalizarPrestConta},
            {TPasso::AprovarGastos, acAprovarGastos},
            {TPasso::ReprovarGastos, acReprovarGastos},
            {TPasso::LiberarFinanceiro, acLiberarFinanceiro}};
}

// Each action shows only to whom holds its access code, and is enabled by the focused
// request's state and type; with none focused, none.
void TFSPAG_RDA::AtualizaAcoesRDA()
{
    TdmSPAG_RDA *LpModulo = FpModulo.data();
    // The order matters: the module pointer is tested before its query is touched, and the query
    // must be open before it is asked whether it is empty.
    const bool LbFocada = LpModulo && LpModulo->QPesquisa->Active() && !LpModulo->QPesquisa->IsEmpty();
    const int LiEstado = LbFocada ? LpModulo->Campo("CONSSTATUS").toInt() : -1;
    const int LiTipo = LbFocada ? LpModulo->Campo("CONSTIPO").toInt() : -1;
    for (const auto &LAcao : Acoes()) {
        // Access is asked again on every refresh. A step whose code is zero or less is visible to
        // everyone, as TemAcesso accepts it outright.
        const bool LbAcesso = TemAcesso(kvRDARegras::Acesso(LAcao.first));
        LAcao.second->setVisible(LbAcesso);
        LAcao.second->setEnabled(LbAcesso && LbFocada && kvRDARegras::Habilitado(LAcao.first, LiEstado, LiTipo));
    }
}
