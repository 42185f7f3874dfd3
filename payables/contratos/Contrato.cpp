/*
 * Manages supplier contracts: listing and filtering them, editing them with their detail rows,
 * moving them between states and receiving the document of a reference as a payable title. The
 * list form holds no rules of its own beyond enabling actions; its actions call the data module.
 * QPesquisa is the hub, since the details, the history and the receipt take their key from its
 * current row. Saving a contract and recording a receipt each run as one transaction on its
 * session, committed at the end or rolled back whole. For a receipt the working rows live in
 * memory datasets, and FiCodTitulo stays null until the title is committed.
 */
#include "Contrato.h"

#include "Contrato_Cadastro.h"
#include "Contrato_RecebeDocumento.h"
#include "GXRFichaLancamento_TituloCP.h"

#include "GXR_AWSS3.h"
#include "KOVACheckComboBox.h"
#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "dmPrincipal.h"
#include "kvEmpresaControles.h"
#include "kvFormCadastro.h"
#include "kvGravacaoRegistro.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvPlanilha.h"
#include "kvRegistroClasses.h"
#include "kvRegistroSistema.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

// Nothing else here uses this object; its construction at program start is what matters.
static TkvRegistraClasse<TdmSPAG_Contrato> GRegistro;

using namespace FINContrato;

namespace {

// Whether the logged-on user reaches a menu code.
bool Direito(int piMenu)
{
    // The control is created anew for each question, so nothing about the right is cached here.
    TkvControleAcessoTela LControle;
    LControle.AccessControl().SetIDMenu(piMenu);
    return LControle.Status();
}

// Gives a null value when the dataset is null, closed or empty, so callers can chain toInt or
// toString and get 0 or an empty text without testing first.
QVariant Valor(const TkvOracleDataSet *poDados, const char *psCampo)
{
    return poDados && poDados->Active() && !poDados->IsEmpty() ? poDados->FieldByName(QLatin1String(psCampo)).AsVariant()
                                                                : QVariant();
}

TkvCentavos Dinheiro(const QVariant &pvValor) { return FINDinheiro(pvValor); }

// The callers put the row in insert or edit state first, and where they opened it themselves they
// also post it.
void Define(TkvOracleDataSet *poDados, const char *psCampo, const QVariant &pvValor)
{
    poDados->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
}

// A closed dataset or one without changes is passed over. Nothing is committed here; that is left
// to GravaContrato.
void Aplica(TkvOracleDataSet *poDados)
{
    if (poDados && poDados->Active() && poDados->UpdatesPending())
        poDados->ApplyUpdates();
}

// The two arrays run in parallel: position 2 is ISS in one and the ISS rate in the other.
// RecalculaDocumento passes the rates and reads back the amounts by the same positions, so an
// order changed in one place would put a tax in another's field.
const char *const CaRetencoes[] = {"IRRF", "INSS", "ISS", "PIS", "COFINS", "CSLL"};
const char *const CaParametros[] = {"PERCRETEMIRRF", "PERCRETEMINSS", "PERCRETEMISS",
                                    "PERCRETEMPIS",  "PERCRETEMCOFINS", "PERCRETEMCSLL"};

}  // namespace

// The four detail datasets select by the contract's key and are opened on demand by kvAbreDetalhe.
// The last four have no query: ReceberDocumento gives them their columns when a receipt starts.
TdmSPAG_Contrato::TdmSPAG_Contrato(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QDistribuicao(kvNovoDetalhe(this, "QDistribuicao",
                                  QStringLiteral("SELECT * FROM vw_fin_contratodistr WHERE CodContrato = :CODCONTRATO"),
                                  QStringLiteral("CODCONTRATO")))
    , QValEspecial(kvNovoDetalhe(this, "QValEspecial",
                                 QStringLiteral("SELECT a.* FROM vw_fin_contratovalesp a WHERE a.CodContrato = :CODCONTRATO "
                                                "ORDER BY CodItem"),
                                 QStringLiteral("CODCONTRATO")))
    , QDocObrig(kvNovoDetalhe(this, "QDocObrig",
                              QStringLiteral("SELECT a.* FROM vw_fin_contratodocto a WHERE a.CodContrato = :CODCONTRATO "
                                             "ORDER BY CodItem"),
                              QStringLiteral("CODCONTRATO")))
    , QDocumentos(kvNovoDetalhe(this, "QDocumentos",
                                QStringLiteral("SELECT * FROM vw_fin_contratohistorico WHERE CodContrato = :CODCONTRATO "
                                               "ORDER BY DtReferencia DESC"),
                                QStringLiteral("CODCONTRATO")))
    , QRecebeDocumento(new TkvOracleDataSet(this))
    , memVencimentos(new TkvOracleDataSet(this))
    , memDocumentos(new TkvOracleDataSet(this))
    , memRateio(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmSPAG_Contrato"));
    QRecebeDocumento->setObjectName(QStringLiteral("QRecebeDocumento"));
    memVencimentos->setObjectName(QStringLiteral("memVencimentos"));
    memDocumentos->setObjectName(QStringLiteral("memDocumentos"));
    memRateio->setObjectName(QStringLiteral("memRateio"));
    // The view holds the companies released to the user; the filter's company narrows it.
    QPesquisa->SetSQL(QStringLiteral("SELECT fc.*, 0 AS Editando FROM vw_fin_contrato fc :FiltroBase ORDER BY CodContrato"));
    // FiltroBase is text placed in the statement and not a bound value. The query has no WHERE of
    // its own, so the word comes with the filter, as set in PreencheParametros.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_CONTRATO"));
    QPesquisa->SetCampoChave(QStringLiteral("CODCONTRATO"));
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        // The company chosen in the filter comes first; without one, the user's current company is
        // taken.
        Define(poDados, "CODEMPRESA", CodEmpresa() > 0 ? CodEmpresa() : EmpresaAtual());
        // A new contract starts in the one state that Editar and LiberarContrato accept.
        Define(poDados, "CONSSITUACAO", SituacaoAguardando);
        Define(poDados, "DTINICIO", QDate::currentDate());
        for (const char *LsCampo : {"CONSDEBITOAUTOMATICO", "CONSPARCELAPAGAMENTO", "CONSRETENCAOFIXO", "CONSPAGAMENTO13",
                                    "CONSPAGAMENTOFERIAS", "BOOLCOMPORORCAMENTO"})
            Define(poDados, LsCampo, 0);
        for (const char *LsCampo : CaParametros)
            Define(poDados, LsCampo, 0);
        Define(poDados, "INTERVALOPERIODICIDADE", 1);
    });
    // The header's apply works on a copy of the row: the key the package gives back is kept
    // for the detail rows, written under it in the same transaction.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CONTRATOCAD"), {},
                                                 [this](TkvOracleDataSet &pDados, QChar) {
                                                     FvCodContratoGravado = pDados.FieldByName(QStringLiteral("CODCONTRATO")).AsVariant();
                                                 }));
    // The key is read when a detail row is applied, not when this lambda is created. For a new
    // contract the header must therefore be applied first, or the rows would go under an old key.
    const auto LDoContrato = [this](TkvLinhaSubstituida &pLinha) {
        pLinha.Substitui(QStringLiteral("CODCONTRATO"), FvCodContratoGravado);
    };
    QDistribuicao->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CONTRATOCADDISTR"), LDoContrato));
    QValEspecial->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CONTRATOCADVALESP"), LDoContrato));
    QDocObrig->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "CONTRATOCADDOCTO"), LDoContrato));
    // Changes to the detail rows are held back until GravaContrato applies them.
    for (TkvOracleDataSet *LpDados : {QDistribuicao, QValEspecial, QDocObrig})
        LpDados->SetCachedUpdates(true);
    // The receipt's own rows live in memory only.
    for (TkvOracleDataSet *LpDados : {QRecebeDocumento, memVencimentos, memDocumentos, memRateio})
        LpDados->SetOnApplyRecord([](TkvOracleDataSet *, QChar, bool &pbAplicado, QString &) { pbAplicado = true; });
    // The history follows the list, both when it is opened and when the current row moves.
    connect(QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { AbreHistorico(); });
    connect(QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { AbreHistorico(); });
    connect(QPesquisa, &TkvOracleDataSet::Fechado, QDocumentos, &TkvOracleDataSet::Close);
    // Kept in a replaceable function object so that storing a file is separate from recording the
    // title. GravaRecebimento tests that it is set, and without the main module it does nothing.
    GravaAnexo = [](const QString &psDescricao, const QString &psArquivo, qint64 piCodTitulo) {
        if (dmPrincipal)
            dmPrincipal->documentosGravaArquivo(psDescricao, psArquivo, TdmGXR_AWSS3::CPastaAnexos, TabelaAnexoTitulo,
                                                piCodTitulo, QVariant(), QVariant());
    };
}

TdmSPAG_Contrato::~TdmSPAG_Contrato() = default;

void TdmSPAG_Contrato::PreencheParametros()
{
    // The base goes first, so the values assigned below are the ones that remain.
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFSPAG_Contrato>());
    SetClasseFormCadastro(ClasseForm<TFCTFO_Contrato_Cadastro>());
    SetNomeObjeto(QStringLiteral("Contrato com fornecedor"));
    SetTituloApagar(QStringLiteral("Desativar"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbUsaFiltroEmpresa = true;
    FbMaximizado = true;
    // The package works on the session of QPesquisa, so its calls fall in the transaction that
    // GravaRecebimento commits or rolls back.
    oPKG = std::make_unique<TPkgfin>(QPesquisa->Session());
}

// The messages carry the caption of the open list, with a fixed text for use without a form.
QString TdmSPAG_Contrato::TituloTela() const
{
    return FoFormPesq ? FoFormPesq->windowTitle() : QStringLiteral("Contrato com fornecedor");
}

QVariant TdmSPAG_Contrato::Campo(const char *psCampo) const
{
    return Valor(QPesquisa, psCampo);
}

// Gives 0 when no contract is current, because Campo then returns null.
int TdmSPAG_Contrato::Situacao() const
{
    return Campo("CONSSITUACAO").toInt();
}

// Each call to MontaFiltroBase adds one more condition to the list's filter: company, states and
// responsible user.
void TdmSPAG_Contrato::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // Without a chosen company no condition is added, and the view alone decides which companies
    // show.
    if (CodEmpresa() > 0)
        MontaFiltroBase(QStringLiteral("fc.CodEmpresa=%1").arg(CodEmpresa()));
    if (auto *LpForm = qobject_cast<TFSPAG_Contrato *>(FoFormPesq.data())) {
        // The combo returns its condition ready made; an empty text means no restriction by state.
        const QString LsSituacao = LpForm->cbSituacao->FiltroMontado();
        if (!LsSituacao.trimmed().isEmpty())
            MontaFiltroBase(LsSituacao);
    }
    // Without the right to see them all, the contracts the user is responsible for (the view
    // applies the same rule on the server).
    if (!Direito(CiDireitoVerTodos))
        MontaFiltroBase(QStringLiteral("fc.CodUsuarioResp = pkgkova.kvgetuser()"));
}

void TdmSPAG_Contrato::ExecutaAtualizacao()
{
    // The base completes the load before the grid is arranged.
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFSPAG_Contrato *>(FoFormPesq.data());
    if (!LpForm)
        return;
    const QString LsMoeda = QStringLiteral("#,##0.00");
    kvEmpresaControles::Colunas(LpForm->Grade(),
                                {{"CODCONTRATO", "Código", 60, true, QStringLiteral("0")},
                                 {"V_DOCUMENTO", "Documento", 80},
                                 {"V_SITUACAO", "Situação", 150},
                                 {"V_FORNECEDOR", "Fornecedor", 200},
                                 {"V_DOCUMENTOFORNECEDOR", "Documento fornecedor", 130},
                                 {"NUMEROCONTRATO", "Contrato/Código Cliente", 130},
                                 {"DESCRICAO", "Descrição", 200},
                                 {"DTINICIO", "Dt.Início", 85},
                                 {"DTRENOVACAO", "Dt.Renovação", 90},
                                 {"V_TIPOVALOR", "Tipo do Valor", 100},
                                 {"VALOR", "Valor Contrato", 100, true, LsMoeda},
                                 {"VALORLIMITE", "Valor Limite", 100, true, LsMoeda},
                                 {"V_CLASSIFICACAO", "Classificação Financeira", 160},
                                 {"V_LIBERADOPOR", "Liberado Por", 100},
                                 {"V_PROXREF", "Próxima Referência", 110},
                                 {"V_PROXEMISSAO", "Próxima Emissão", 110},
                                 {"V_DEBITOAUTOMATICO", "Débito Automático", 100},
                                 {"V_PERIODICIDADE", "Periodicidade", 100},
                                 {"V_CONTA", "Conta para débito automático", 160},
                                 {"V_USUARIOINCLUIU", "Incluído por", 100},
                                 {"V_DHINCLUIU", "Incluído em", 120},
                                 {"V_PERCENTUAL", "Percentual", 80, true, QStringLiteral("0.####")},
                                 {"V_COMPORORCAMENTO", "Compor orçamento", 100}});
    // Contracts whose parameters are inconsistent are drawn in red.
    TkvOracleDataSet *LpDados = QPesquisa;
    // The colouring is left out if the query does not bring this column.
    if (TkvCampo *LpErro = LpDados->FindField(QStringLiteral("V_ERRO"))) {
        const int LiErro = LpErro->Index();
        // The function receives the row being painted and reads that row by index, so painting
        // does not move the current record. An invalid QColor leaves the default colour.
        LpForm->Grade()->Modelo()->SetCorTexto([LpDados, LiErro](int piLinha) {
            return LpDados->ValorCelula(piLinha, LiErro).toInt() != 0 ? QColor(Qt::red) : QColor();
        });
    }
    LpForm->AtualizaAcoes();
}

// Reopens the history for the current contract. With no row, or with one still being inserted, the
// key is -1, so the grid does not keep showing the previous contract's documents.
void TdmSPAG_Contrato::AbreHistorico()
{
    kvAbreDetalhe(QDocumentos, QPesquisa, QStringLiteral("CODCONTRATO"),
                  QPesquisa->Active() && !QPesquisa->IsEmpty() && QPesquisa->State() != dsInsert
                      ? Campo("CODCONTRATO") : QVariant(-1));
    if (auto *LpForm = qobject_cast<TFSPAG_Contrato *>(FoFormPesq.data())) {
        kvEmpresaControles::Colunas(LpForm->grDocumentos,
                                    {{"REFERENCIA", "Referência", 80},
                                     {"CODIGODOCUMENTO", "Documento Interno", 110, true, QStringLiteral("0")},
                                     {"V_LIBERACAO", "Código Liberação", 160},
                                     {"DHCADASTRO", "Cadastrado em", 120},
                                     {"V_USUARIO", "Cadastrado por", 100},
                                     {"NUMERODOCUMENTO", "Documento", 90},
                                     {"DTEMISSAODOCUMENTO", "Data de Emissão", 100},
                                     {"DTVENCIMENTO", "Dt.Vencimento", 100},
                                     {"VALOR", "Valor", 100, true, QStringLiteral("#,##0.00")},
                                     {"V_SITUACAO", "Situação Atual", 140}});
        // The cancel and view actions depend on the history row, so they are judged again after it
        // is reloaded.
        LpForm->AtualizaAcoes();
    }
}

// Stops the edit of a contract in any state but SituacaoAguardando and tells the user the actual
// state. With an empty list it goes on to the base, as there is no state to judge.
void TdmSPAG_Contrato::Editar()
{
    if (QPesquisa->Active() && !QPesquisa->IsEmpty() && Situacao() != SituacaoAguardando) {
        TFkvMensagem::Aviso(TituloTela(), QString(),
                            QStringLiteral("O contrato selecionado não pode ser alterado por estar <b>")
                                + Campo("V_SITUACAO").toString() + QStringLiteral("</b>."));
        return;
    }
    T_dmGeral::Editar();
}

void TdmSPAG_Contrato::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // While the form shows, the contract and its rows wait for "Gravar", which writes them
    // together; closing drops what was not saved.
    const bool LbRetem = piTipoAcao == tacIncluir || piTipoAcao == tacEditar;
    QPesquisa->SetCachedUpdates(LbRetem);
    // A new contract has no stored details, so the key -1 opens the three datasets empty and ready
    // to take rows.
    const QVariant LvChave = QPesquisa->State() == dsInsert || QPesquisa->IsEmpty() ? QVariant(-1) : Campo("CODCONTRATO");
    for (TkvOracleDataSet *LpDados : {QDistribuicao, QValEspecial, QDocObrig})
        kvAbreDetalhe(LpDados, QPesquisa, QStringLiteral("CODCONTRATO"), LvChave);
    // The guard runs when the base call below returns or raises, so the datasets are restored on
    // both paths. It relies on that call lasting as long as the form is shown.
    const auto LFecha = qScopeGuard([this] {
        for (TkvOracleDataSet *LpDados : {QDistribuicao, QValEspecial, QDocObrig})
            LpDados->Close();
        // GravaContrato ends with CommitUpdates, so changes still pending here belong to a form
        // closed without saving. The question comes before the cache is switched off, and the
        // Refresh then brings back the stored rows.
        const bool LbPendente = QPesquisa->UpdatesPending();
        QPesquisa->SetCachedUpdates(false);
        if (LbPendente)
            QPesquisa->Refresh();
    });
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

// Writes the contract and its three sets of detail rows in one transaction, the header first
// because its key is used by the rest.
void TdmSPAG_Contrato::GravaContrato()
{
    // A row still being typed has to be posted before it can count among the pending updates; this
    // holds for the detail rows below as well.
    if (QPesquisa->State() == dsEdit || QPesquisa->State() == dsInsert)
        QPesquisa->Post();
    for (TkvOracleDataSet *LpDados : {QDistribuicao, QValEspecial, QDocObrig})
        if (LpDados->Active() && (LpDados->State() == dsEdit || LpDados->State() == dsInsert))
            LpDados->Post();
    TkvOracleSession &LSessao = *QPesquisa->Session();
    // Starts from the key in the row; when the header is applied, its event overwrites this with
    // the key given back by the package.
    FvCodContratoGravado = QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsVariant();
    try {
        // The header always reaches the package: its key is what the rows are written under.
        if (!QPesquisa->UpdatesPending()) {
            // An edit and post without any change is enough to mark the row as pending, so that
            // the next call sends it.
            QPesquisa->Edit();
            QPesquisa->Post();
        }
        // The order matters: this call fills FvCodContratoGravado, which the three calls after it
        // write into their rows.
        QPesquisa->ApplyUpdates();
        Aplica(QDistribuicao);
        Aplica(QValEspecial);
        Aplica(QDocObrig);
        LSessao.Commit();
    } catch (...) {
        // The database goes back to where it was while the cached changes stay pending, since
        // CommitUpdates is not reached. The error goes on to the caller, and the typed data can be
        // saved again.
        LSessao.Rollback();
        throw;
    }
    // The caches are cleared only after the commit; done earlier, a failure would lose what the
    // user typed.
    for (TkvOracleDataSet *LpDados : {QPesquisa, QDistribuicao, QValEspecial, QDocObrig})
        if (LpDados->Active())
            LpDados->CommitUpdates();
}

void TdmSPAG_Contrato::LiberarContrato()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // AtualizaAcoes already disables the action in other states; this test repeats the rule for
    // calls that come another way and gives the reason.
    if (Situacao() != SituacaoAguardando) {
        TFkvMensagem::Aviso(TituloTela(), QString(),
                            QStringLiteral("O contrato selecionado não pode ser liberado por estar <b>")
                                + Campo("V_SITUACAO").toString() + QStringLiteral("</b>."));
        return;
    }
    // The server is called only after the user confirms, and the contract is identified by its
    // ROWID.
    if (TFkvMensagem::Confirmar(TituloTela(), QStringLiteral("Confirma liberação do contrato selecionado?"), QString()))
        ExecutaNoServidor([this] { oPKG->Contratoliberar(Campo("ROWID")); });
}

// Blocks the contract so that its terms can be changed. The state is not tested here:
// AtualizaAcoes enables the action for SituacaoAtivo only.
void TdmSPAG_Contrato::Renegociar()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    if (TFkvMensagem::Confirmar(TituloTela(),
                                QStringLiteral("Confirma bloqueio do contrato <B>") + Campo("CODCONTRATO").toString()
                                    + QStringLiteral("</b> para renegociação?"),
                                QStringLiteral("Obs.: Enquanto o contrato estiver bloqueado não é possível receber novos "
                                               "documentos.")))
        ExecutaNoServidor([this] { oPKG->Contratobloquear(Campo("ROWID")); });
}

// Unlike releasing and blocking, this call takes the contract's code and not its ROWID. The state
// is judged in AtualizaAcoes, which enables it for SituacaoEncerrado.
void TdmSPAG_Contrato::ReativarContrato()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    if (TFkvMensagem::Confirmar(TituloTela(),
                                QStringLiteral("Confirmar reativação do contrato <b>") + Campo("CODCONTRATO").toString()
                                    + QStringLiteral("</b>?"),
                                QString()))
        ExecutaNoServidor([this] { oPKG->Contratoreativar(Campo("CODCONTRATO")); });
}

void TdmSPAG_Contrato::CancelaRecebimento()
{
    if (!QDocumentos->Active() || QDocumentos->IsEmpty())
        return;
    if (TFkvMensagem::Confirmar(TituloTela(),
                                QStringLiteral("Confirma cancalamento do recebimento do documento <b>")
                                    + Valor(QDocumentos, "NUMERODOCUMENTO").toString()
                                    + QStringLiteral("</b> para o contrato <b>") + Campo("CODCONTRATO").toString()
                                    + QStringLiteral("</b>?"),
                                QString()))
        ExecutaNoServidor([this] {
            // The receipt is identified by contract and reference date, not by the title, so the
            // current rows of both the list and the history matter.
            QPesquisa->Session()->CallProcedure(QStringLiteral("PKGFIN"), QStringLiteral("CONTRATOCANCELAREF"),
                                                {Campo("CODCONTRATO"), Valor(QDocumentos, "DTREFERENCIA")});
        });
}

void TdmSPAG_Contrato::VerDocumento()
{
    if (!QDocumentos->Active() || QDocumentos->IsEmpty())
        return;
    const QVariant LvTitulo = Valor(QDocumentos, "CODTITULO");
    // A history row may have no title behind it, and then there is no sheet to open.
    if (LvTitulo.isNull()) {
        TFkvMensagem::Aviso(TituloTela(), QString(), QStringLiteral("Não há documento lançado para o contrato selecionado!"));
        return;
    }
    T_FormFicha::MostraFicha<TFGXRFichaLancamento_TituloCP>(LvTitulo.toInt());
}

// ---- Receiving a reference's document ---------------------------------------------------

void TdmSPAG_Contrato::ReceberDocumento()
{
    // Prepares a receipt in memory and shows its form. It opens four local datasets, fills them
    // from the current contract, lets RecalculaDocumento work out the taxes and the instalment,
    // and runs the form. The title is written by GravaRecebimento, whose success is seen here
    // through FiCodTitulo.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // While the flag is set RecalculaDocumento returns at once, so nothing is calculated from a
    // half-filled row.
    FbCalculando = true;
    // Clears the flag if anything below raises; otherwise it would stay set and block later
    // calculations.
    auto LFimCalculo = qScopeGuard([this] { FbCalculando = false; });
    QRecebeDocumento->AbreLocal({{QStringLiteral("V_ROWID"), ftString},
                                 {QStringLiteral("DTEMISSAO"), ftDate},
                                 {QStringLiteral("NUMERODOCUMENTO"), ftInteger},
                                 {QStringLiteral("SERIEDOCUMENTO"), ftString},
                                 {QStringLiteral("CODFILIAL"), ftInteger},
                                 {QStringLiteral("REFERENCIA"), ftString},
                                 {QStringLiteral("DTREFERENCIA"), ftDate},
                                 {QStringLiteral("VALOR"), ftDecimal},
                                 {QStringLiteral("IRRF"), ftDecimal},
                                 {QStringLiteral("INSS"), ftDecimal},
                                 {QStringLiteral("ISS"), ftDecimal},
                                 {QStringLiteral("PIS"), ftDecimal},
                                 {QStringLiteral("COFINS"), ftDecimal},
                                 {QStringLiteral("CSLL"), ftDecimal},
                                 {QStringLiteral("V_VLESP"), ftDecimal},
                                 {QStringLiteral("VALORLIQUIDO"), ftDecimal},
                                 {QStringLiteral("CONSFERIAS"), ftInteger},
                                 {QStringLiteral("CONS13"), ftInteger},
                                 {QStringLiteral("V_FERIAS"), ftString},
                                 {QStringLiteral("V_13"), ftString}},
                                {});
    QRecebeDocumento->Append();
    // The next reference is kept twice, as text to show and as a date to calculate with:
    // 01/03/2024 gives "03/2024". If it is null, both are empty and RecalculaDocumento does
    // nothing.
    const QDate LdProxRef = Campo("V_PROXREF").toDate();
    Define(QRecebeDocumento, "V_ROWID", Campo("ROWID"));
    Define(QRecebeDocumento, "DTEMISSAO", QDate::currentDate());
    Define(QRecebeDocumento, "CODFILIAL", Campo("CODEMPRESA"));
    // The contract's value is only the starting point; CarregaRateio replaces it with the total of
    // an imported file.
    Define(QRecebeDocumento, "VALOR", Dinheiro(Campo("VALOR")).Decimal());
    Define(QRecebeDocumento, "REFERENCIA", LdProxRef.toString(QStringLiteral("MM/yyyy")));
    Define(QRecebeDocumento, "DTREFERENCIA", LdProxRef);
    Define(QRecebeDocumento, "V_VLESP", Dinheiro(Campo("V_VALORESPECIAL")).Decimal());
    Define(QRecebeDocumento, "VALORLIQUIDO", QStringLiteral("0"));
    Define(QRecebeDocumento, "CONSFERIAS", 0);
    Define(QRecebeDocumento, "CONS13", 0);
    Define(QRecebeDocumento, "V_FERIAS", QStringLiteral("NÃO"));
    Define(QRecebeDocumento, "V_13", QStringLiteral("NÃO"));
    QRecebeDocumento->Post();

    // Left empty here, as RefazVencimentos creates the first instalment once the net value is
    // known.
    memVencimentos->AbreLocal({{QStringLiteral("DTVENCIMENTO"), ftDate}, {QStringLiteral("VALOR"), ftDecimal}}, {});
    memRateio->AbreLocal({{QStringLiteral("CODCC"), ftInteger},
                          {QStringLiteral("CONTA"), ftInteger},
                          {QStringLiteral("VALOR"), ftDecimal},
                          {QStringLiteral("NOMECC"), ftString},
                          {QStringLiteral("NOMECONTA"), ftString},
                          {QStringLiteral("VALIDACAO"), ftString}},
                         {});
    // The count belongs to the rows of memRateio, so it goes back to zero with them.
    FiErrosRateio = 0;
    memDocumentos->AbreLocal({{QStringLiteral("ITEM"), ftInteger},
                              {QStringLiteral("CONSTPDOCUMENTO"), ftInteger},
                              {QStringLiteral("NOMETIPO"), ftString},
                              {QStringLiteral("DESCRICAO"), ftString},
                              {QStringLiteral("CAMINHOARQUIVO"), ftString},
                              {QStringLiteral("CONSOBRIGATORIO"), ftInteger}},
                             {});
    // ApresentaEdicao closes this dataset with the contract's form, so it is opened again here,
    // just long enough to be copied.
    kvAbreDetalhe(QDocObrig, QPesquisa, QStringLiteral("CODCONTRATO"), Campo("CODCONTRATO"));
    int LiItem = 0;
    for (QDocObrig->First(); !QDocObrig->Eof(); QDocObrig->Next()) {
        // Each required document becomes a line without a file path. Lines whose path is still
        // empty are skipped by GravaRecebimento, and the description is what the attachment is
        // stored under.
        memDocumentos->Append();
        Define(memDocumentos, "ITEM", ++LiItem);
        Define(memDocumentos, "CONSTPDOCUMENTO", Valor(QDocObrig, "CONSTPDOCTO"));
        Define(memDocumentos, "NOMETIPO", Valor(QDocObrig, "V_TIPODOCUMENTO"));
        Define(memDocumentos, "DESCRICAO", Valor(QDocObrig, "DESCRICAO"));
        Define(memDocumentos, "CONSOBRIGATORIO", 1);
        memDocumentos->Post();
    }
    QDocObrig->Close();
    memDocumentos->First();
    // Null means that the title is not recorded yet. It must be cleared before the calculation
    // below, which refuses to run once a title exists.
    FiCodTitulo = QVariant();
    // The guard is released and the flag cleared by hand, because the next call needs it to be
    // false already.
    LFimCalculo.dismiss();
    FbCalculando = false;
    RecalculaDocumento();

    // Set up before the form runs, so the four local datasets are closed however it ends.
    const auto LFecha = qScopeGuard([this] {
        QRecebeDocumento->Close();
        memVencimentos->Close();
        memDocumentos->Close();
        memRateio->Close();
    });
    QRecebeDocumento->First();
    // The form edits the row appended above, hence the edit mode although the document is new.
    const bool LbGravou = TFkvFormCadastro::Execute<TFFIN_Contrato_RecebeDocumento>(tacEditar, QRecebeDocumento);
    // The list is reloaded only if a title was really created, since only then have the contract
    // and its history changed.
    if (LbGravou && !FiCodTitulo.isNull())
        Atualizar(true);
}

// Works out the withheld taxes and the net value from the document's value and the contract's
// parameters, then rebuilds the instalment.
void TdmSPAG_Contrato::RecalculaDocumento()
{
    // Stops a nested call, a call with no receipt open or without a reference, and a call after
    // the title is recorded, when the figures must stay as they were sent.
    if (FbCalculando || !QRecebeDocumento->Active() || !FiCodTitulo.isNull()
        || Valor(QRecebeDocumento, "DTREFERENCIA").isNull())
        return;
    // Writing the fields below could lead back into this method; the flag cuts that short, and the
    // guard clears it even after an error.
    FbCalculando = true;
    const auto LFim = qScopeGuard([this] { FbCalculando = false; });
    std::array<QVariant, 6> LaParametros;
    // The rates come from the contract and not from the receipt, in the order of CaParametros.
    for (size_t i = 0; i < LaParametros.size(); ++i)
        LaParametros[i] = Campo(CaParametros[i]);
    const TFINValoresDocumento LValores =
        FINValoresDocumento(Dinheiro(Valor(QRecebeDocumento, "VALOR")), LaParametros, Campo("CONSRETENCAOFIXO").toInt() != 0,
                            Dinheiro(Valor(QRecebeDocumento, "V_VLESP")));
    // The row is left in the state it was found in. If the form is in the middle of an edit,
    // posting here would end that edit under the user's hands.
    const bool LbEditando = QRecebeDocumento->State() == dsEdit || QRecebeDocumento->State() == dsInsert;
    if (!LbEditando)
        QRecebeDocumento->Edit();
    for (size_t i = 0; i < LValores.aRetencoes.size(); ++i)
        Define(QRecebeDocumento, CaRetencoes[i], LValores.aRetencoes[i].Decimal());
    Define(QRecebeDocumento, "VALORLIQUIDO", LValores.Liquido.Decimal());
    if (!LbEditando)
        QRecebeDocumento->Post();
    // Cleared before the instalments are rebuilt; the guard only repeats this on the way out.
    FbCalculando = false;
    // The net value may have changed, so the instalments typed so far are replaced by a single new
    // one.
    RefazVencimentos();
}

// Leaves one instalment with the whole net value, due on the date the server gives for the
// reference. Once the title is recorded it does nothing.
void TdmSPAG_Contrato::RefazVencimentos()
{
    if (!memVencimentos->Active() || !FiCodTitulo.isNull())
        return;
    // Always removes the first row until none is left, as each deletion shifts the others.
    while (!memVencimentos->IsEmpty()) {
        memVencimentos->First();
        memVencimentos->Delete();
    }
    const QVariant LvReferencia = Valor(QRecebeDocumento, "DTREFERENCIA");
    if (LvReferencia.isNull())
        return;
    QVariant LvVencimento;
    try {
        LvVencimento = oPKG->Contratodtvencimentoref(Campo("CODCONTRATO"), LvReferencia);
    } catch (const std::exception &E) {
        // The failed call's transaction is ended before the error is shown. The instalments stay
        // empty, so the user can type them.
        QPesquisa->Session()->Rollback();
        TrataExcecao(E);
        return;
    }
    memVencimentos->Append();
    Define(memVencimentos, "DTVENCIMENTO", LvVencimento.toDate());
    // Takes the net value just calculated, so the sum of the instalments starts out equal to it.
    Define(memVencimentos, "VALOR", Dinheiro(Valor(QRecebeDocumento, "VALORLIQUIDO")).Decimal());
    memVencimentos->Post();
}

// An empty result means that no instalment has a value, which is not the same as a sum of zero.
// Rows of 100.00, null and 50.00 give 150.00; rows that are all null give an empty result.
std::optional<TkvCentavos> TdmSPAG_Contrato::SomaVencimentos() const
{
    if (!memVencimentos->Active())
        return std::nullopt;
    // Posts the row being typed, so that its value enters the sum. The method is const, yet it
    // changes the dataset's state.
    if (memVencimentos->State() == dsEdit || memVencimentos->State() == dsInsert)
        memVencimentos->Post();
    std::optional<TkvCentavos> LSoma;
    const int LiValor = memVencimentos->FieldByName(QStringLiteral("VALOR")).Index();
    // Reads the cells by position and leaves the current row where it is, so the user's grid does
    // not jump.
    for (int i = 0; i < memVencimentos->RecordCount(); ++i) {
        const QVariant LvValor = memVencimentos->ValorCelula(i, LiValor);
        if (LvValor.isNull())
            continue;
        // The first value found turns the empty result into a sum starting from zero.
        LSoma = LSoma.value_or(TkvCentavos()) + Dinheiro(LvValor);
    }
    return LSoma;
}

// Replaces the apportionment rows with those of a spreadsheet and, if it was read without error,
// takes its total as the value of the document.
void TdmSPAG_Contrato::CarregaRateio(const QString &psArquivo)
{
    const QString LsTitulo = TituloTela();
    // This comes before the old rows are removed, so a wrong path leaves the previous import in
    // place.
    if (!QFileInfo::exists(psArquivo)) {
        TFkvMensagem::Aviso(LsTitulo, QString(),
                            QStringLiteral("Arquivo informado (<b>") + psArquivo + QStringLiteral("</b> não existe!"));
        return;
    }
    while (!memRateio->IsEmpty()) {
        memRateio->First();
        memRateio->Delete();
    }
    FiErrosRateio = 0;
    // The reader gets the name lookups as functions, so it does not depend on the main module.
    // Without that module each name is a "not found" text.
    const auto LNomeCC = [](int piCodigo) {
        return dmPrincipal ? dmPrincipal->GetNomeCCusto(piCodigo) : QStringLiteral("CENTRO DE CUSTO NÃO ENCONTRADO");
    };
    const auto LNomeConta = [](int piCodigo) {
        return dmPrincipal ? dmPrincipal->GetNomeConta(piCodigo) : QStringLiteral("CONTA CONTÁBIL NÃO ENCONTRADA");
    };
    TFINRateioLido LLido;
    QString LsErro;
    try {
        // The result is filled through a pointer and not returned, so whatever it holds when the
        // reader raises is still shown in the loop below.
        FINLeRateio(psArquivo, LNomeCC, LNomeConta, &LLido);
    } catch (const std::exception &E) {
        LsErro = QString::fromUtf8(E.what());
    }
    for (const TFINLinhaRateio &LLinha : LLido.aLinhas) {
        memRateio->Append();
        Define(memRateio, "CODCC", LLinha.CodCC);
        Define(memRateio, "CONTA", LLinha.Conta);
        Define(memRateio, "VALOR", LLinha.Valor.Decimal());
        Define(memRateio, "NOMECC", LLinha.NomeCC);
        Define(memRateio, "NOMECONTA", LLinha.NomeConta);
        Define(memRateio, "VALIDACAO", LLinha.Validacao);
        memRateio->Post();
    }
    // Kept apart from the rows, which carry their own message in VALIDACAO.
    FiErrosRateio = LLido.iErros;
    memRateio->First();
    if (!LsErro.isEmpty()) {
        // Returns before the document's value is touched: after a reading error the rows can be
        // looked at, but the total is not used.
        TFkvMensagem::MensagemErro(LsTitulo,
                                   QStringLiteral("Não foi possível importar o arquivo <b>") + psArquivo
                                       + QStringLiteral("</b>.<br>Verifique se o arquivo está no formato padrão."),
                                   LsErro);
        return;
    }
    // Same care as in RecalculaDocumento: an edit already open is neither started again nor
    // posted.
    const bool LbEditando = QRecebeDocumento->State() == dsEdit || QRecebeDocumento->State() == dsInsert;
    if (!LbEditando)
        QRecebeDocumento->Edit();
    Define(QRecebeDocumento, "VALOR", LLido.Total.Decimal());
    if (!LbEditando)
        QRecebeDocumento->Post();
    // The new value changes the taxes, the net value and the instalment.
    RecalculaDocumento();
}

// Records the received document as a title, with its instalments, apportionment and attachments,
// all before a single commit.
void TdmSPAG_Contrato::GravaRecebimento()
{
    TkvOracleSession &LSessao = *QPesquisa->Session();
    const QVariant LvContrato = Campo("CODCONTRATO");
    const auto LCampo = [this](const char *psCampo) { return Valor(QRecebeDocumento, psCampo); };
    // Amounts pass through TkvCentavos and leave in the form the package expects, so the calls
    // below do not convert money on their own.
    const auto LDinheiro = [&LCampo](const char *psCampo) { return Dinheiro(LCampo(psCampo)).ParaPacote(); };
    QVariant LvTitulo;
    try {
        // The title's own instalment falls on the first typed due date.
        memVencimentos->First();
        // The package creates the title and returns its key, which all the later calls need.
        LvTitulo = oPKG->Contratocadref(LvContrato, LCampo("NUMERODOCUMENTO"), LCampo("SERIEDOCUMENTO"), LCampo("CODFILIAL"),
                                        LCampo("DTEMISSAO"), LDinheiro("VALOR"), LDinheiro("IRRF"), LDinheiro("INSS"),
                                        LDinheiro("ISS"), LDinheiro("PIS"), LDinheiro("COFINS"), LDinheiro("CSLL"),
                                        LCampo("DTREFERENCIA"), LCampo("CONSFERIAS"), LCampo("CONS13"),
                                        Valor(memVencimentos, "DTVENCIMENTO"));
        // The first instalment made by the package is cleared and the typed ones are created: a
        // net value of 1000.00 typed as two of 500.00 ends as two instalments. With automatic
        // debit, or with nothing typed, the package's own instalment stays.
        if (!memVencimentos->IsEmpty() && Campo("CONSDEBITOAUTOMATICO").toInt() == 0) {
            oPKG->Contratocadreflimpavenc(LvTitulo);
            for (memVencimentos->First(); !memVencimentos->Eof(); memVencimentos->Next())
                oPKG->Contratocadrefcriavenc(LvTitulo, Valor(memVencimentos, "DTVENCIMENTO"),
                                             Dinheiro(Valor(memVencimentos, "VALOR")).ParaPacote());
        }
        // An empty memRateio makes no call.
        for (memRateio->First(); !memRateio->Eof(); memRateio->Next())
            oPKG->Contratocadrateioexcel(LvContrato, LvTitulo, Valor(memRateio, "CODCC"), Valor(memRateio, "CONTA"),
                                         Dinheiro(Valor(memRateio, "VALOR")).ParaPacote());
        for (memDocumentos->First(); !memDocumentos->Eof(); memDocumentos->Next()) {
            const QString LsArquivo = Valor(memDocumentos, "CAMINHOARQUIVO").toString();
            // Lines without a chosen file are skipped. Storing happens before the commit, so an
            // error raised here also undoes the title.
            if (!LsArquivo.isEmpty() && GravaAnexo)
                GravaAnexo(Valor(memDocumentos, "DESCRICAO").toString(), LsArquivo, LvTitulo.toLongLong());
        }
        LSessao.Commit();
    } catch (...) {
        LSessao.Rollback();
        // The error goes on to the caller with FiCodTitulo still null, so the receipt can be
        // corrected and sent again.
        throw;
    }
    // Set only after the commit. From here on the calculations stop, and ReceberDocumento knows it
    // has to reload the list.
    FiCodTitulo = LvTitulo;
}

// ---- The list ---------------------------------------------------------------------------

TFSPAG_Contrato::TFSPAG_Contrato(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
    , grHistorico(new QGroupBox(QStringLiteral("Histórico do Contrato")))
    , grDocumentos(new TkvGridDBTableView)
    , acLiberar(NovaAcao(this, "acLiberar", QStringLiteral("Liberar Contrato"), QStringLiteral("Libera contrato selecionado")))
    , acRenegociar(NovaAcao(this, "acRenegociar", QStringLiteral("Renegociar"),
                            QStringLiteral("Cancela liberação e permite alteração no contrato")))
    , acReativar(NovaAcao(this, "acReativar", QStringLiteral("Reativar contrato"), QString()))
    , acReceber(NovaAcao(this, "acReceber", QStringLiteral("Receber Documento"),
                         QStringLiteral("Registrar Documento de uma Referência")))
    , acCancelaRecebimento(NovaAcao(this, "acCancelaRecebimento", QStringLiteral("Cancela Recebimento"),
                                    QStringLiteral("Cancela Recebimento do Documento Selecionado")))
    , acVerDocumento(NovaAcao(this, "acVerDocumento", QStringLiteral("Ver Documento"),
                              QStringLiteral("Visualizar Detalhes do Documento")))
{
    setObjectName(QStringLiteral("FSPAG_Contrato"));
    setWindowTitle(QStringLiteral("Contratos com Fornecedores"));
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    // The field carries the alias fc, because AdicionaFiltro puts the combo's condition into the
    // query of QPesquisa as it is.
    cbSituacao->SetCampoFiltro(QStringLiteral("fc.consSituacao"));
    cbSituacao->SetTextoNenhum(QStringLiteral("[TODOS]"));
    cbSituacao->setMinimumWidth(260);
    AdicionaControleFiltro(QStringLiteral("Situação do Contrato:"), cbSituacao);
    auto *LpModulo = qobject_cast<TdmSPAG_Contrato *>(poDono);
    // The states are read from the database, so they are loaded only when the owner is this module
    // and already has a session.
    if (LpModulo && LpModulo->QPesquisa->Session()) {
        try {
            cbSituacao->PreencheCombo(QStringLiteral(
                "SELECT CodConstante AS Codigo, Descricao, CASE WHEN CodConstante in (140,141) THEN 1 ELSE 0 END AS Selecao "
                "FROM vw_fin_constante WHERE CodGrupo=14 ORDER BY 2"));
        } catch (const std::exception &) {
            // Without the states the filter offers none; every contract shows.
        }
    }
    for (QAction *LpAcao : {acLiberar, acRenegociar, acReativar, acReceber, acCancelaRecebimento, acVerDocumento})
        MenuAcoes()->addAction(LpAcao);

    // The history of the focused contract under the list.
    grDocumentos->setObjectName(QStringLiteral("grDocumentos"));
    grHistorico->setObjectName(QStringLiteral("grHistorico"));
    auto *LpHistorico = new QVBoxLayout(grHistorico);
    LpHistorico->setContentsMargins(4, 4, 4, 4);
    LpHistorico->addWidget(grDocumentos);
    // The layout is taken before the grid moves into the splitter, since afterwards the grid's
    // parent is the splitter itself.
    QLayout *LpLayout = Grade()->parentWidget() ? Grade()->parentWidget()->layout() : nullptr;
    auto *LpDivisao = new QSplitter(Qt::Vertical);
    LpDivisao->setObjectName(QStringLiteral("spHistorico"));
    // replaceWidget hands back the layout item of the replaced widget, and the caller must delete
    // it. The grid itself lives on and is added to the splitter next.
    if (LpLayout)
        delete LpLayout->replaceWidget(Grade(), LpDivisao);
    LpDivisao->addWidget(Grade());
    LpDivisao->addWidget(grHistorico);
    // Extra height is shared 3 to 2 between the list and the history.
    LpDivisao->setStretchFactor(0, 3);
    LpDivisao->setStretchFactor(1, 2);
    if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpLayout))
        LpCaixa->setStretchFactor(LpDivisao, 1);

    if (LpModulo) {
        grDocumentos->SetDataSet(LpModulo->QDocumentos);
        connect(acLiberar, &QAction::triggered, LpModulo, &TdmSPAG_Contrato::LiberarContrato);
        connect(acRenegociar, &QAction::triggered, LpModulo, &TdmSPAG_Contrato::Renegociar);
        connect(acReativar, &QAction::triggered, LpModulo, &TdmSPAG_Contrato::ReativarContrato);
        connect(acReceber, &QAction::triggered, LpModulo, &TdmSPAG_Contrato::ReceberDocumento);
        connect(acCancelaRecebimento, &QAction::triggered, LpModulo, &TdmSPAG_Contrato::CancelaRecebimento);
        connect(acVerDocumento, &QAction::triggered, LpModulo, &TdmSPAG_Contrato::VerDocumento);
        // The receiver is this form, so the connection ends with it even if the module lives
        // longer.
        connect(LpModulo->QDocumentos, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { AtualizaAcoes(); });
    }
    // Both grids are watched because the actions depend on the contract's state as well as on the
    // history row.
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { AtualizaAcoes(); });
    connect(grDocumentos, &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { AtualizaAcoes(); });
    // Sets the actions at the start, when no row has been focused yet.
    AtualizaAcoes();
}

// Adds the contract's state to the base rule, matching the test in TdmSPAG_Contrato::Editar. The
// state comes from the module's current row; the index is used only by the base.
bool TFSPAG_Contrato::PermiteAlterar(const QModelIndex &pRegistro)
{
    auto *LpModulo = qobject_cast<TdmSPAG_Contrato *>(FpDono.data());
    return T_FormPesquisa::PermiteAlterar(pRegistro) && LpModulo && LpModulo->Situacao() == SituacaoAguardando;
}

// Enables each action from the current contract and history row. It is called often, on each
// change of row, and every value has a fallback for an empty list or an owner of another class.
void TFSPAG_Contrato::AtualizaAcoes()
{
    auto *LpModulo = qobject_cast<TdmSPAG_Contrato *>(FpDono.data());
    const bool LbContrato = LpModulo && LpModulo->QPesquisa->Active() && !LpModulo->QPesquisa->IsEmpty();
    const int LiSituacao = LbContrato ? LpModulo->Situacao() : 0;
    // A null V_ERRO counts as 0, that is, as a contract without error. Contracts drawn in red
    // cannot receive documents.
    const bool LbSemErro = LbContrato && LpModulo->Campo("V_ERRO").toInt() == 0;
    const bool LbHistorico = LpModulo && LpModulo->QDocumentos->Active() && !LpModulo->QDocumentos->IsEmpty();
    // This is the state of the title in the history row, not that of the contract.
    const int LiSituacaoTitulo = LbHistorico ? LpModulo->QDocumentos->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() : 0;
    // The state is tested first, so the right is looked up only when the state already allows the
    // action; the other lines that ask for a right follow the same order.
    acLiberar->setEnabled(LiSituacao == SituacaoAguardando && Direito(TdmSPAG_Contrato::CiDireitoLiberar));
    acRenegociar->setEnabled(LiSituacao == SituacaoAtivo && Direito(TdmSPAG_Contrato::CiDireitoRenegociar));
    acReativar->setEnabled(LiSituacao == SituacaoEncerrado);
    acReceber->setEnabled(LiSituacao == SituacaoAtivo && LbSemErro && Direito(TdmSPAG_Contrato::CiDireitoReceber));
    acCancelaRecebimento->setEnabled(LiSituacaoTitulo == HistoricoTituloAberto
                                     && Direito(TdmSPAG_Contrato::CiDireitoCancelarRecebimento));
    // Any history row is enough here; VerDocumento itself warns when the row has no title.
    acVerDocumento->setEnabled(LbHistorico);
}
