/*
 * Shows the billing months of a sheet, or of the whole contract on the summary row, and runs the
 * actions on them. DefineSessao must come first; DefinePlanilha then opens the lists and chooses
 * the one for the grid. Edits pass through forms shown by Mostra and reach the server through the
 * datasets' apply handlers, while release, block, reactivation, interruption and split copying
 * call the package inside Executa, which commits or rolls back. Nearly all handlers end by
 * refreshing the lists, and AtualizaAcoes derives the menu's enabling from the focused month, the
 * edit permission and the remembered copy month.
 */
#include "Planilhas_Referencias.h"

#include "Planilhas_EditaReferencia.h"
#include "Planilhas_EditaReferenciaAcDc.h"
#include "Planilhas_EditaReferenciaRateio.h"
#include "Planilhas_Interromper.h"
#include "Planilhas_NaoFaturar.h"

#include "GXRFichaLancamento.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgctcl.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using namespace kvReferenciasRegras;

// The columns both lists read: the references with their sheet's name.
const QString CsCampos = QStringLiteral(
    "SELECT r.IDPLANILHAREF, r.CODPROPOSTA, r.DTPERIODO, r.PERIODO, r.VALORBRUTO, r.VALORDESCONTO, r.VALORDEDUCOES,"
    " r.NOTAFISCAL, r.DTEMISSAO, r.CODNOTA, r.CODNOTASIMULADA, r.SITUACAO, r.CONSSITUACAO, r.DHSITUACAO, r.USUARIO,"
    " r.CODUSUARIO, r.DHLIBERACAO, r.CONSCOMMATERIAL, r.VALORBENEFICIOS, r.DTVENCIMENTO, r.DTVENCIMENTONOVO,"
    " r.V_DTVENC_USUARIO, r.DTVENC_DHLIB, r.DTVENC_CODUSUARIO, r.CONSPODEEDITAR, r.TEXTONOTA, r.QTDERATEIO,"
    " p.NOMEPLANILHA, r.ROWID FROM vw_ctcl_planilharef r JOIN vw_ctcl_planilha p ON p.CodProposta = r.CodProposta ");

// Makes a closed list with one bind variable, whose name must match the placeholder in the SQL.
// The session is given later by DefineSessao and the value just before opening.
TkvOracleDataSet *NovaLista(QObject *poDono, const char *psNome, const QString &psSQL, const char *psVariavel)
{
    auto *LpLista = new TkvOracleDataSet(poDono);
    LpLista->setObjectName(QLatin1String(psNome));
    LpLista->SetSQL(psSQL);
    LpLista->DeclareVariable(QLatin1String(psVariavel));
    return LpLista;
}

QAction *NovaAcao(QObject *poDono, const char *psNome, const QString &psTexto, const QString &psDica = QString())
{
    auto *LpAcao = new QAction(psTexto, poDono);
    LpAcao->setObjectName(QLatin1String(psNome));
    if (!psDica.isEmpty())
        LpAcao->setStatusTip(psDica);
    LpAcao->setToolTip(psDica.isEmpty() ? psTexto : psDica);
    return LpAcao;
}

// Shows an edit form of the page on a list, frees it afterwards; whether it saved.
bool Mostra(T_FormCadastro *poForm, IkvControladorPesquisa *poControlador, TkvOracleDataSet *poDados,
            TkvTipoAcaoCadastro peAcao, const QString &psNome, bool pbSomenteLeitura = false)
{
    // The form may be destroyed while it is being shown. The guarded pointer then turns null, the
    // result is false and the delete does nothing.
    QPointer<T_FormCadastro> LpForm(poForm);
    LpForm->CriaCadastro(poControlador, poDados, peAcao, psNome);
    LpForm->SetSomenteLeitura(pbSomenteLeitura);
    LpForm->Apresenta();
    const bool LbGravou = LpForm && LpForm->Gravou();
    delete LpForm.data();
    // If the form closed with the row still in edit or insert, the change is dropped here. This is
    // what removes a row appended by InsereAcDc or rateioAcao when the user gives up.
    if (poDados->State() == dsEdit || poDados->State() == dsInsert)
        poDados->Cancel();
    return LbGravou;
}

}  // namespace

TFCTCL_Planilhas_Referencias::TFCTCL_Planilhas_Referencias(QWidget *pPai)
    : QWidget(pPai)
    , grReferencias(new TkvGridDBTableView)
    , QReferencias(NovaLista(this, "QReferencias", CsCampos + QStringLiteral("WHERE r.CodProposta = :CODPROPOSTA ORDER BY r.DtPeriodo DESC"),
                             "CODPROPOSTA"))
    , QReferenciasContrato(NovaLista(this, "QReferenciasContrato",
                                     CsCampos + QStringLiteral("JOIN vw_ctcl_versaoatual v ON v.CodProposta = p.CodProposta"
                                                               " WHERE p.CodContrato = :CODCONTRATO ORDER BY r.DtPeriodo DESC, p.NomePlanilha"),
                                     "CODCONTRATO"))
    , QRefOutros(NovaLista(this, "QRefOutros",
                           QStringLiteral("SELECT o.IDPLANILHAREF, o.ITEM, o.CODOUTROS, o.V_OUTROS, o.CONSCOMPORTAMENTO, o.VALOR,"
                                          " o.OBSERVACAO, o.CONSREPETIR, o.ROWID FROM vw_ctcl_planilharefoutros o"
                                          " WHERE o.IdPlanilhaRef = :IDPLANILHAREF ORDER BY o.Item"),
                           "IDPLANILHAREF"))
    , QRefRateio(NovaLista(this, "QRefRateio",
                           QStringLiteral("SELECT q.IDPLANILHAREFRATEIO, q.IDPLANILHAREF, q.CODPROPOSTA, q.DTPERIODO, q.IDCCUSTO,"
                                          " q.CODCC, q.CCUSTO, q.DESCRICAO, q.VALOR, q.NOTAFISCAL, q.DTEMISSAO, q.ROWID"
                                          " FROM vw_ctcl_planilharefrateio q WHERE q.IdPlanilhaRef = :IDPLANILHAREF"
                                          " ORDER BY q.CodCC, q.IdPlanilhaRefRateio"),
                           "IDPLANILHAREF"))
    , pmReferencias(new QMenu(this))
    , acLiberar(NovaAcao(this, "acLiberar", QStringLiteral("Liberar Faturamento")))
    , acBloquear(NovaAcao(this, "acBloquear", QStringLiteral("Bloquear Faturamento")))
    , acNaoFaturar(NovaAcao(this, "acNaoFaturar", QStringLiteral("Não será faturado"),
                            QStringLiteral("Indica que a referência selecionada não será faturada")))
    , acInterromper(NovaAcao(this, "acInterromper", QStringLiteral("Interromper Serviço")))
    , acAlterar(NovaAcao(this, "acAlterar", QStringLiteral("Alterar Referência")))
    , acDetalharNF(NovaAcao(this, "acDetalharNF", QStringLiteral("Detalhar NF")))
    , acReativar(NovaAcao(this, "acReativar", QStringLiteral("Reativar Faturamento")))
    , acCopiarRateio(NovaAcao(this, "acCopiarRateio", QStringLiteral("Copiar Rateio")))
    , acColarRateio(NovaAcao(this, "acColarRateio", QStringLiteral("Colar Rateio")))
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_Referencias"));
    grReferencias->setObjectName(QStringLiteral("grReferencias"));
    grReferencias->SetSomenteLeitura(true);
    grReferencias->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(grReferencias, 1);
    pmReferencias->setObjectName(QStringLiteral("pmReferencias"));
    pmReferencias->addActions({acLiberar, acBloquear, acNaoFaturar, acInterromper});
    pmReferencias->addSeparator();
    pmReferencias->addActions({acAlterar, acDetalharNF});
    pmReferencias->addSeparator();
    pmReferencias->addAction(acReativar);
    pmReferencias->addSeparator();
    pmReferencias->addActions({acCopiarRateio, acColarRateio});
    // The page gets the same actions, separators included, so a host can reach them through
    // QWidget::actions() without the menu.
    addActions(pmReferencias->actions());
    connect(grReferencias, &QWidget::customContextMenuRequested, this, [this](const QPoint &pPonto) {
        // Worked out again just before showing, so the menu matches the present row. The point is
        // mapped from the viewport because Qt reports it in viewport coordinates for a scroll
        // area.
        AtualizaAcoes();
        pmReferencias->popup(grReferencias->viewport()->mapToGlobal(pPonto));
    });

    connect(acLiberar, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::FaturamentoLibera);
    connect(acBloquear, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::FaturamentoBloqueia);
    connect(acNaoFaturar, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::NaoFaturar);
    connect(acInterromper, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::Interromper);
    connect(acAlterar, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::EditaReferencia);
    connect(acDetalharNF, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::DetalharNF);
    connect(acReativar, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::ReativaFaturamento);
    connect(acCopiarRateio, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::CopiaRateio);
    connect(acColarRateio, &QAction::triggered, this, &TFCTCL_Planilhas_Referencias::ColaRateio);
    // The enabling follows the focused month.
    for (TkvOracleDataSet *LpLista : {QReferencias, QReferenciasContrato}) {
        // Opening and closing are followed as well as moving, since the rules also depend on
        // whether a list is active and has rows.
        connect(LpLista, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { AtualizaAcoes(); });
        connect(LpLista, &TkvOracleDataSet::Aberto, this, [this] { AtualizaAcoes(); });
        connect(LpLista, &TkvOracleDataSet::Fechado, this, [this] { AtualizaAcoes(); });
    }

    // Only the sheet's list gets a handler for saving. The contract's list is used here for
    // showing, for reactivating and for finding the invoice.
    QReferencias->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        GravaReferencia(Sender, Action, Applied);
    });
    // Extra values wait in the cache for the month's save; split rows are written at once.
    QRefOutros->SetCachedUpdates(true);
    QRefOutros->SetOnApplyRecord(TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgctcl::Membros(), "CADREFERENCIAOUTROS")).Evento());
    QRefRateio->SetOnApplyRecord(TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgctcl::Membros(), "CADREFERENCIARATEIO")).Evento());
    AtualizaAcoes();
}

// Defined here, where Pkgctcl.h is included, so that FpPKG is destroyed with TPkgctcl fully known.
TFCTCL_Planilhas_Referencias::~TFCTCL_Planilhas_Referencias() = default;

// Has to run before DefinePlanilha, which opens nothing without a session. Calling it again moves
// the four lists to the new session and replaces the package object. An empty title falls back to
// the default one, which is used in the page's messages.
void TFCTCL_Planilhas_Referencias::DefineSessao(TkvOracleSession *poSessao, IkvControladorPesquisa *poControlador,
                                                const QString &psTitulo)
{
    FpSessao = poSessao;
    FpControlador = poControlador;
    FsTitulo = psTitulo.isEmpty() ? QStringLiteral("Histórico de Faturamento") : psTitulo;
    for (TkvOracleDataSet *LpLista : {QReferencias, QReferenciasContrato, QRefOutros, QRefRateio})
        LpLista->SetSession(poSessao);
    FpPKG = std::make_unique<TPkgctcl>(poSessao);
}

void TFCTCL_Planilhas_Referencias::SetPermiteEdicao(bool pbPermite)
{
    FbPermiteEdicao = pbPermite;
    AtualizaAcoes();
}

// Closes what belonged to the previous sheet before opening the new one. A proposal of zero or
// less, or a missing session, leaves the lists closed, and Fecha relies on that.
void TFCTCL_Planilhas_Referencias::DefinePlanilha(int piCodContrato, qint64 piCodProposta)
{
    FiCodContrato = piCodContrato;
    FiCodProposta = piCodProposta;
    FechaDetalhes();
    QReferenciasContrato->Close();
    QReferencias->Close();
    if (FpSessao && piCodProposta > 0) {
        QReferencias->SetVariable(QStringLiteral("CODPROPOSTA"), piCodProposta);
        QReferencias->Open();
        // On the summary row both lists end up open, and ListaAtual picks the contract's for the
        // grid. On an ordinary sheet the contract's list stays closed, which CodNotaAtual uses to
        // tell which one to read.
        if (Resumo()) {
            QReferenciasContrato->SetVariable(QStringLiteral("CODCONTRATO"), piCodContrato);
            QReferenciasContrato->Open();
        }
    }
    // The grid receives its list before the columns are defined, and this is repeated for each
    // sheet because the summary has one column more.
    grReferencias->SetDataSet(ListaAtual());
    DefineColunas();
    AtualizaAcoes();
}

void TFCTCL_Planilhas_Referencias::DefineColunas()
{
    const QString LsValor = QStringLiteral("#,##0.00");
    QList<TkvColunaGrade> LaColunas = {{QStringLiteral("PERIODO"), QStringLiteral("Período"), 70},
                                       {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 175},
                                       {QStringLiteral("VALORBRUTO"), QStringLiteral("Valor Bruto"), 100, true, LsValor},
                                       {QStringLiteral("VALORDESCONTO"), QStringLiteral("Desconto Comercial"), 100, true, LsValor},
                                       {QStringLiteral("VALORDEDUCOES"), QStringLiteral("Deduções"), 90, true, LsValor},
                                       {QStringLiteral("NOTAFISCAL"), QStringLiteral("NFSe"), 70, true, QStringLiteral("0")},
                                       {QStringLiteral("DTEMISSAO"), QStringLiteral("Dt.Emissão"), 85},
                                       {QStringLiteral("DHSITUACAO"), QStringLiteral("Data e Hora da Situação"), 130},
                                       {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 120},
                                       {QStringLiteral("DHLIBERACAO"), QStringLiteral("Data e Hora Liberação"), 130},
                                       {QStringLiteral("CONSCOMMATERIAL"), QStringLiteral("Com Materiais"), 80},
                                       {QStringLiteral("VALORBENEFICIOS"), QStringLiteral("Fornece Benefícios"), 100, true, LsValor},
                                       {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Dt.Vencimento"), 90},
                                       {QStringLiteral("V_DTVENC_USUARIO"), QStringLiteral("Vencimento Liberado Por"), 120},
                                       {QStringLiteral("DTVENC_DHLIB"), QStringLiteral("Vencimento Liberado em"), 130},
                                       {QStringLiteral("QTDERATEIO"), QStringLiteral("Rateio"), 55, true, QStringLiteral("0")}};
    // On the summary row the months of every sheet: the sheet's name first.
    if (Resumo())
        LaColunas.prepend({QStringLiteral("NOMEPLANILHA"), QStringLiteral("Planilha"), 160});
    // A closed list gets no columns here; they are set by the next DefinePlanilha that opens it.
    if (ListaAtual()->Active())
        kvEmpresaControles::Colunas(grReferencias, LaColunas, {"CONSCOMMATERIAL"});
}

// The list behind the grid. Code that must also work on the summary row goes through here; code
// that reads QReferencias directly has to refuse the summary first.
TkvOracleDataSet *TFCTCL_Planilhas_Referencias::ListaAtual() const
{
    return Resumo() ? QReferenciasContrato : QReferencias;
}

// Called after server actions whether they worked or failed, so the grid shows the server's state.
// Closed lists are skipped, so it can be called with no sheet open.
void TFCTCL_Planilhas_Referencias::Atualiza()
{
    for (TkvOracleDataSet *LpLista : {QReferencias, QReferenciasContrato})
        if (LpLista->Active())
            LpLista->Refresh();
    AtualizaAcoes();
}

// Proposal 0 takes the closing path of DefinePlanilha, which also disables the actions that need a
// sheet.
void TFCTCL_Planilhas_Referencias::Fecha()
{
    DefinePlanilha(FiCodContrato, 0);
}

// A null date means that nothing is copied; ColaRateio passes one after a successful paste.
void TFCTCL_Planilhas_Referencias::SetDtPeriodoCopia(const QDate &pdPeriodo)
{
    FdDtPeriodoCopia = pdPeriodo;
    AtualizaAcoes();
}

// Gathers what the rules need about the focused month. On the summary row, or with no months,
// bDados is never set here, and the handlers that test it do nothing.
TLinha TFCTCL_Planilhas_Referencias::LinhaAtual() const
{
    TLinha LLinha;
    if (Resumo() || !QReferencias->Active() || QReferencias->IsEmpty())
        return LLinha;
    LLinha.bDados = true;
    LLinha.iSituacao = QReferencias->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger();
    LLinha.dPeriodo = QReferencias->FieldByName(QStringLiteral("DTPERIODO")).AsVariant().toDate();
    LLinha.iQtdeRateio = QReferencias->FieldByName(QStringLiteral("QTDERATEIO")).AsInteger();
    return LLinha;
}

// Depends on QReferencias being ordered by DtPeriodo DESC: with January, February and March
// listed, row 0 is March. It reads that row whichever one is focused; changing the ORDER BY would
// change the answer.
QDate TFCTCL_Planilhas_Referencias::UltimaReferencia() const
{
    if (!QReferencias->Active() || QReferencias->IsEmpty())
        return QDate();
    // Newest first.
    return QReferencias->ValorCelula(0, QReferencias->FieldByName(QStringLiteral("DTPERIODO")).Index()).toDate();
}

// The contract's list wins when open, since it is then the one in the grid. Returns 0 when there
// is no row, which DetalharNF treats as nothing to show.
int TFCTCL_Planilhas_Referencias::CodNotaAtual() const
{
    const TkvOracleDataSet *LpLista = QReferenciasContrato->Active() ? QReferenciasContrato : QReferencias;
    if (!LpLista->Active() || LpLista->IsEmpty())
        return 0;
    return LpLista->FieldByName(QStringLiteral("CODNOTA")).AsInteger();
}

// The first group depends only on the permission and an ordinary sheet, not on there being a
// month, so the handlers that need a month check for one themselves. Reactivation stays available
// on the summary because it reads ListaAtual, and the invoice action is always enabled because it
// does nothing without an invoice.
void TFCTCL_Planilhas_Referencias::AtualizaAcoes()
{
    const TLinha LLinha = LinhaAtual();
    const bool LbPlanilha = FiCodProposta > 0 && !Resumo();
    for (QAction *LpAcao : {acAlterar, acLiberar, acBloquear, acInterromper})
        LpAcao->setEnabled(FbPermiteEdicao && LbPlanilha);
    // The server checks the reactivation; here it asks editing as the others.
    acReativar->setEnabled(FbPermiteEdicao);
    acDetalharNF->setEnabled(true);
    acNaoFaturar->setEnabled(PodeNaoFaturar(FbPermiteEdicao, QReferencias->Active(), FiCodProposta, LLinha, UltimaReferencia()));
    acCopiarRateio->setEnabled(PodeCopiarRateio(FdDtPeriodoCopia, LLinha));
    acColarRateio->setEnabled(PodeColarRateio(FdDtPeriodoCopia, LLinha));
}

// Runs one package action as a transaction: commit when it returns, rollback and an error message
// when it throws. The result is true only after the commit, so callers can tie follow-up steps to
// it. Without a session it returns false with no message.
bool TFCTCL_Planilhas_Referencias::Executa(const std::function<void()> &pAcao)
{
    if (!FpSessao || !FpPKG)
        return false;
    try {
        // GravaReferencia points this same package object at its dataset's session, so the page's
        // own is set again before each action.
        FpPKG->SetSession(FpSessao);
        pAcao();
        FpSessao->Commit();
        return true;
    } catch (const std::exception &E) {
        try {
            FpSessao->Rollback();
        } catch (const std::exception &) {
            // The first error is the one to show.
        }
        TFkvMensagem::ErroSistema(FsTitulo, E);
        return false;
    }
}

// Called by QReferencias to save a record. Applied is set at once, so the record is reported as
// handled here. Inserts and deletes are refused with an exception, updates go to the package, and
// other actions are ignored.
void TFCTCL_Planilhas_Referencias::GravaReferencia(TkvOracleDataSet *Sender, QChar Action, bool &Applied)
{
    Applied = true;
    if (Action == QLatin1Char('I') || Action == QLatin1Char('D'))
        throw std::runtime_error("As referências de faturamento são criadas e removidas somente pelo sistema.");
    if (Action != QLatin1Char('U'))
        return;
    if (!FpPKG)
        throw std::runtime_error("Histórico de faturamento sem sessão.");
    const auto LCampo = [Sender](const char *psCampo) { return Sender->FieldByName(QLatin1String(psCampo)).AsVariant(); };
    // FsPeriodoLido must hold the text as it was before the edit, which EditaReferencia and
    // NaoFaturar see to. If 03/2024 was read and is unchanged, a null goes to the server; if it
    // became 03/2024 A, the new text goes.
    const QString LsPeriodo = Sender->FieldByName(QStringLiteral("PERIODO")).AsString();
    QVariant LvId = LCampo("IDPLANILHAREF");
    FpPKG->SetSession(Sender->Session());
    // The gross value, the discount and the release time are the billing run's: the server
    // keeps its own; the period text goes only when the user changed it.
    FpPKG->Referenciacad(QStringLiteral("U"), LvId, LCampo("CODPROPOSTA"), LCampo("DTPERIODO"), LCampo("CONSCOMMATERIAL"),
                         LCampo("VALORBENEFICIOS"), LCampo("DTVENCIMENTONOVO"), LCampo("TEXTONOTA"), QVariant(), 0, 0,
                         LCampo("CONSSITUACAO"), LsPeriodo != FsPeriodoLido ? QVariant(LsPeriodo) : QVariant());
    // The extra values follow the month, so a failure in the month's update leaves them unsent.
    // NaoFaturar does not open this list, so nothing is applied from there.
    if (QRefOutros->Active() && QRefOutros->UpdatesPending())
        QRefOutros->ApplyUpdates();
}

// Closes first so that both lists are queried again with the focused month's id. The caller must
// have checked that there is a focused month.
void TFCTCL_Planilhas_Referencias::AbreDetalhes()
{
    FechaDetalhes();
    const QVariant LvId = QReferencias->FieldByName(QStringLiteral("IDPLANILHAREF")).AsVariant();
    for (TkvOracleDataSet *LpLista : {QRefOutros, QRefRateio}) {
        LpLista->SetVariable(QStringLiteral("IDPLANILHAREF"), LvId);
        LpLista->Open();
    }
}

void TFCTCL_Planilhas_Referencias::FechaDetalhes()
{
    for (TkvOracleDataSet *LpLista : {QRefOutros, QRefRateio})
        if (LpLista->Active())
            LpLista->Close();
}

// Opens the month with its extra values and split rows. Unless CONSPODEEDITAR is 1 the row is not
// put in edit and the form is read-only, so a locked month can still be consulted.
void TFCTCL_Planilhas_Referencias::EditaReferencia()
{
    if (Resumo() || !QReferencias->Active() || QReferencias->IsEmpty()) {
        TFkvMensagem::Aviso(FsTitulo, QString(), QStringLiteral("Não há referência para ser editada."));
        return;
    }
    const bool LbPodeEditar = QReferencias->FieldByName(QStringLiteral("CONSPODEEDITAR")).AsInteger() == 1;
    // Read before the form can change it, because GravaReferencia compares against it when saving.
    FsPeriodoLido = QReferencias->FieldByName(QStringLiteral("PERIODO")).AsString();
    try {
        AbreDetalhes();
        if (LbPodeEditar)
            T_FormCadastro::EditaRegistro(*QReferencias);
        Mostra(new TFCTCL_Planilhas_EditaReferencia(this), FpControlador, QReferencias, tacEditar,
               QStringLiteral("Referência de faturamento"), !LbPodeEditar);
    } catch (const std::exception &E) {
        // An exception skips the cancel at the end of Mostra, so the row is released from edit
        // here before the error is shown.
        if (QReferencias->State() == dsEdit)
            QReferencias->Cancel();
        TFkvMensagem::ErroSistema(FsTitulo, E);
    }
    // Reached after success and after a handled error alike, so the detail lists do not stay open
    // on a month that is no longer being edited.
    FechaDetalhes();
    Atualiza();
}

void TFCTCL_Planilhas_Referencias::InsereAcDc()
{
    if (!QRefOutros->Active())
        return;
    // Counted before the Append, so the new row cannot enter its own numbering.
    const int LiItem = ProximoItem(QRefOutros->RecordCount());
    QRefOutros->Append();
    // The form binds neither the month's id nor the item number, so both are filled in before it
    // is shown.
    QRefOutros->FieldByName(QStringLiteral("IDPLANILHAREF")).SetValue(QReferencias->FieldByName(QStringLiteral("IDPLANILHAREF")).AsVariant());
    QRefOutros->FieldByName(QStringLiteral("ITEM")).SetValue(LiItem);
    Mostra(new TFCTCL_Planilhas_EditaReferenciaAcDc(this), FpControlador, QRefOutros, tacIncluir, QStringLiteral("Adicionais"));
}

void TFCTCL_Planilhas_Referencias::EditaAcDc()
{
    if (!QRefOutros->Active() || QRefOutros->IsEmpty())
        return;
    // The change stays in the cache, so no refresh follows: the server does not have it until the
    // month is saved.
    T_FormCadastro::EditaRegistro(*QRefOutros);
    Mostra(new TFCTCL_Planilhas_EditaReferenciaAcDc(this), FpControlador, QRefOutros, tacEditar,
           QStringLiteral("Referências de faturamento"));
}

void TFCTCL_Planilhas_Referencias::ExcluiAcDc()
{
    if (!QRefOutros->Active() || QRefOutros->IsEmpty())
        return;
    // The row leaves the cached list now, and the server learns of it when GravaReferencia applies
    // the pending changes.
    if (TFkvMensagem::Confirmar(FsTitulo, QString(), QStringLiteral("Confirma exclusão de valor extra?")))
        QRefOutros->Delete();
}

// piAcao is 0 to insert, 1 to edit and any other number to delete. Inserting needs only an open
// list, while the other two need a row. A deletion is not made here: the row goes to the form with
// tacExcluir.
void TFCTCL_Planilhas_Referencias::rateioAcao(int piAcao)
{
    if (!QRefRateio->Active() || (piAcao != 0 && QRefRateio->IsEmpty()))
        return;
    const TkvTipoAcaoCadastro LeAcao = piAcao == 0 ? tacIncluir : piAcao == 1 ? tacEditar : tacExcluir;
    if (LeAcao == tacIncluir) {
        QRefRateio->Append();
        // The new row takes its month, proposal and period from the focused reference, because the
        // form asks for none of them.
        for (const char *LsCampo : {"IDPLANILHAREF", "CODPROPOSTA", "DTPERIODO"})
            QRefRateio->FieldByName(QLatin1String(LsCampo)).SetValue(QReferencias->FieldByName(QLatin1String(LsCampo)).AsVariant());
    } else if (LeAcao == tacEditar) {
        T_FormCadastro::EditaRegistro(*QRefRateio);
    }
    // A saved row is already on the server, so the list is read again, which also puts it in its
    // CodCC order. Giving up needs no reading, as Mostra has cancelled the row.
    if (Mostra(new TFCTCL_Planilhas_EditaReferenciaRateio(this), FpControlador, QRefRateio, LeAcao,
               QStringLiteral("Rateio de receita")))
        QRefRateio->Refresh();
}

// Only the month's date is remembered, not its rows. The server reads them at paste time, so
// changes made to the source in between are copied too.
void TFCTCL_Planilhas_Referencias::CopiaRateio()
{
    if (!PodeCopiarRateio(FdDtPeriodoCopia, LinhaAtual()))
        return;
    SetDtPeriodoCopia(LinhaAtual().dPeriodo);
}

// Copies the split of the remembered month to the focused one, within the proposal of the focused
// row. The rule is tested again here, so the handler does not depend on the menu's enabling being
// current.
void TFCTCL_Planilhas_Referencias::ColaRateio()
{
    const TLinha LLinha = LinhaAtual();
    if (!PodeColarRateio(FdDtPeriodoCopia, LLinha))
        return;
    if (!TFkvMensagem::Confirmar(FsTitulo, QStringLiteral("Cópia de rateio de faturamento"),
                                 PerguntaColar(FdDtPeriodoCopia, LLinha.dPeriodo)))
        return;
    const QVariant LvProposta = QReferencias->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant();
    const QDate LdOrigem = FdDtPeriodoCopia;
    // An invalid QTime beside a valid date makes Qt use midnight, so a month kept as 1 March goes
    // as 1 March 00:00.
    if (!Executa([&] { FpPKG->Referenciarateiocopia(LvProposta, QDateTime(LdOrigem, QTime()), QDateTime(LLinha.dPeriodo, QTime())); }))
        return;
    Atualiza();
    // Forgotten only after a successful paste. After an error the month stays remembered and the
    // paste can be tried again.
    SetDtPeriodoCopia(QDate());
}

// The action is enabled even when the sheet has no months, so the row is checked here. The lists
// are refreshed whatever the result, since Executa has already shown any error.
void TFCTCL_Planilhas_Referencias::FaturamentoLibera()
{
    if (!LinhaAtual().bDados)
        return;
    const QVariant LvProposta = QReferencias->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant();
    const QVariant LvPeriodo = QReferencias->FieldByName(QStringLiteral("DTPERIODO")).AsVariant();
    Executa([&] { FpPKG->Liberafaturamento(LvProposta, LvPeriodo); });
    Atualiza();
}

void TFCTCL_Planilhas_Referencias::FaturamentoBloqueia()
{
    if (!LinhaAtual().bDados)
        return;
    // Taken from the row before the call, so the action works on the month that was focused when
    // it was chosen.
    const QVariant LvProposta = QReferencias->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant();
    const QVariant LvPeriodo = QReferencias->FieldByName(QStringLiteral("DTPERIODO")).AsVariant();
    Executa([&] { FpPKG->Bloqueiafaturamento(LvProposta, LvPeriodo); });
    Atualiza();
}

// Works on the summary row too, so proposal and period come from the listed month and not from
// FiCodProposta: the contract's list mixes months of several sheets.
void TFCTCL_Planilhas_Referencias::ReativaFaturamento()
{
    TkvOracleDataSet *LpLista = ListaAtual();
    if (!LpLista->Active() || LpLista->IsEmpty())
        return;
    if (!TFkvMensagem::Confirmar(QStringLiteral("Reativar faturamento"), QStringLiteral("Confirma reativação do faturamento selecionado?"),
                                 QString()))
        return;
    const QVariant LvProposta = LpLista->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant();
    const QVariant LvPeriodo = LpLista->FieldByName(QStringLiteral("DTPERIODO")).AsVariant();
    // Listeners are told only after the commit. If one of them changes the sheet in response, the
    // refresh that follows still works, as it touches only the lists that are open.
    if (Executa([&] { FpPKG->Reativafaturamento(LvProposta, LvPeriodo); }))
        emit PlanilhasMudaram();
    Atualiza();
}

// Marks the month as not to be billed and asks for the reason in one edit. The situation is set
// before the form appears, so giving up makes Mostra cancel the situation and the text together.
void TFCTCL_Planilhas_Referencias::NaoFaturar()
{
    if (!PodeNaoFaturar(FbPermiteEdicao, QReferencias->Active(), FiCodProposta, LinhaAtual(), UltimaReferencia()))
        return;
    FsPeriodoLido = QReferencias->FieldByName(QStringLiteral("PERIODO")).AsString();
    try {
        T_FormCadastro::EditaRegistro(*QReferencias);
        QReferencias->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(CiNaoSeraFaturado);
        // This is only the description the grid shows; GravaReferencia sends the code in
        // CONSSITUACAO.
        QReferencias->FieldByName(QStringLiteral("SITUACAO")).SetValue(QString::fromUtf8(CsNaoSeraFaturado));
        // Emptied so the user types a new reason instead of saving the month's earlier text as
        // one.
        QReferencias->FieldByName(QStringLiteral("TEXTONOTA")).SetValue(QString());
        Mostra(new TFCTCL_Planilhas_NaoFaturar(this), FpControlador, QReferencias, tacEditar,
               QStringLiteral("Referência de faturamento"));
    } catch (const std::exception &E) {
        if (QReferencias->State() == dsEdit)
            QReferencias->Cancel();
        TFkvMensagem::ErroSistema(FsTitulo, E);
    }
    Atualiza();
}

// Acts on the whole sheet, not on the focused month, so it needs a proposal but no row.
void TFCTCL_Planilhas_Referencias::Interromper()
{
    if (FiCodProposta <= 0 || Resumo())
        return;
    TFCTCL_Planilhas_Interromper LDialogo(this);
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    // The rule turns the dialog's two answers into the pair of arguments the package takes, since
    // the month count is filled in even for a definitive interruption.
    const TInterrupcao LArgs = kvReferenciasRegras::Interrupcao(LDialogo.Definitiva(), LDialogo.Meses());
    const QString LsJustificativa = LDialogo.Justificativa();
    if (Executa([&] { FpPKG->Interromper(FiCodProposta, LArgs.iDefinitiva, LArgs.iMeses, LsJustificativa); }))
        emit PlanilhasMudaram();
    Atualiza();
}

void TFCTCL_Planilhas_Referencias::DetalharNF()
{
    // A month without an invoice gives 0 and the click has no effect, which is why the action can
    // stay enabled.
    if (const int LiNota = CodNotaAtual(); LiNota > 0)
        TGXRFichaLancamento::MostraFicha(TGXRFichaLancamento::CiNotaFiscal, LiNota);
}
