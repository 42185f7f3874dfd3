/*
 * Imports a DDA file as a lot, lists its slips and ties them to open instalments of payable
 * titles. Applying the search filter drives it: the chosen file is read, stored as a new lot or
 * recognised as one already stored, and the lot number kept in FiCodLote becomes the parameter of
 * the list query. The form holds the file and account boxes and the actions, while the data module
 * does the database work and decides which actions suit the current row. The writes made here are
 * committed on success and rolled back on failure.
 */
#include "DDA.h"

#include "DDA_Arquivo.h"
#include "DDA_AtribuiManualmente.h"
#include "GXRFichaLancamento_TituloCP.h"
#include "PAGA_ContaFiltro.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "dmPrincipal.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvPgConexao.h"
#include "kvRegistroClasses.h"
#include "kvVariaveis.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

// A static object, so the class is registered at program start without a call from elsewhere.
static TkvRegistraClasse<TdmPAGA_DDA> GRegistro;

namespace {
// The kind of slip that may be matched by hand: a new slip.
constexpr int CiMovimentoEntrada = 190;

// A double is first written with two decimals, so 19.989999 becomes "19.99" before conversion.
// When no amount can be made of the value the result is TkvCentavos(-1), which cannot be confused
// with a true zero.
TkvCentavos Centavos(const QVariant &pvValor)
{
    QVariant LvValor = pvValor;
    if (LvValor.typeId() == QMetaType::Double)
        LvValor = QString::number(LvValor.toDouble(), 'f', 2);
    return TkvCentavos::DeValor(LvValor).value_or(TkvCentavos(-1));
}
}  // namespace

TdmPAGA_DDA::TdmPAGA_DDA(QObject *AOwner) : T_dmGeral(AOwner), QBuscaTitulo(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmPAGA_DDA"));
    QPesquisa->SetSQL(QStringLiteral("SELECT a.* FROM vw_fin_ddaloteitem a WHERE a.CodLote = :CODLOTE ORDER BY a.CodItem"));
    QPesquisa->DeclareVariable(QStringLiteral("CODLOTE"));
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_DDALOTEITEM"));
    QPesquisa->SetCampoChave(QStringLiteral("CODITEM"));
    QBuscaTitulo->setObjectName(QStringLiteral("QBuscaTitulo"));
    // Candidates for the manual match, earliest due date first. Each row is an instalment, so a
    // title with three open ones appears three times. Both variables are set in
    // AtribuirManualmente just before the query is opened.
    QBuscaTitulo->SetSQL(QStringLiteral(
        "SELECT tt.CodigoDocumento, tt.DHCadastro, tt.Usuario, tt.Documento, tt.NumeroDocumento, tt.DtEmissaoDocumento, "
        "tv.CodTituloVencimento, tv.DTVENCIMENTO, tv.Valor FROM vw_fin_titulo tt "
        "JOIN vw_fin_titulovencimento tv ON (tt.CodTitulo = tv.CodTitulo) "
        "WHERE tv.consSituacao = 20 AND tt.consSituacao = 10 AND tt.CodEmpresa = :viCodEmpresa "
        "AND tt.CodPessoa = :viCodFornecedor ORDER BY tv.DtVencimento"));
    QBuscaTitulo->DeclareVariable(QStringLiteral("viCodEmpresa"));
    QBuscaTitulo->DeclareVariable(QStringLiteral("viCodFornecedor"));
}

TdmPAGA_DDA::~TdmPAGA_DDA() = default;

void TdmPAGA_DDA::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFPAGA_DDA>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("DDA"));
    FbUsaFiltroEmpresa = true;
    // -1 stands for no lot throughout this class: it is the value before a file is named, after a
    // failed import and after a lot has been applied.
    FiCodLote = -1;
    // The title search and the package calls share the list's session, so the Commit and Rollback
    // issued on that session cover their work too.
    QBuscaTitulo->SetSession(QPesquisa->Session());
    oPKG = std::make_unique<TPkgfin>(QPesquisa->Session());
}

// Null when the list is closed or empty. PodeConsultar and PodeAtribuir then both come out false
// with no test of their own.
QVariant TdmPAGA_DDA::Campo(const char *psCampo) const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty() ? QPesquisa->FieldByName(QLatin1String(psCampo)).AsVariant() : QVariant();
}

QString TdmPAGA_DDA::TituloTela() const
{
    return FoFormPesq ? FoFormPesq->windowTitle() : QStringLiteral("Varredura DDA");
}

// Returns the lot of the file, importing it only if this account has not had it before. Applying
// the same filter twice therefore gives the same lot instead of a copy. Failures leave as
// exceptions, which AdicionaFiltro reports.
int TdmPAGA_DDA::ImportaArquivo(const QString &psArquivo, const QVariant &pvConta)
{
    if (pvConta.isNull())
        throw std::runtime_error("Escolha a conta a ser utilizada.");
    // The file is parsed before anything is written, so a failure in reading it leaves nothing to
    // roll back.
    const TDDAArquivo LArquivo = DDALeArquivo(psArquivo);
    TkvOracleSession *LpSessao = QPesquisa->Session();
    // The same file (name and content) already read for the account: its lot.
    TkvVariaveis LBusca;
    LBusca.Define(QStringLiteral("CONTA"), pvConta);
    LBusca.Define(QStringLiteral("NOME"), LArquivo.sNome);
    LBusca.Define(QStringLiteral("RESUMO"), QString::fromLatin1(LArquivo.aResumo));
    const TkvPgResultado LLote = LpSessao->Executa(QStringLiteral("SELECT max(l.CodLote) FROM vw_fin_ddalote l WHERE l.CodConta = :CONTA "
                                                                  "AND l.NomeArquivo = :NOME AND l.HashArquivo = :RESUMO"),
                                                   LBusca);
    // max() without GROUP BY returns one row even when nothing matches, with a null in it, hence
    // the test for null besides the row count. Name and hash must both match: the same name with
    // other content is imported as a new lot.
    if (LLote.Linhas() > 0 && !LLote.Nulo(0, 0))
        return QByteArray(LLote.Valor(0, 0)).toInt();
    // Header, items and file registration form one transaction, committed after the last of them.
    // If the seventh item fails, the first six go too, and the file can be tried again from the
    // start.
    try {
        const int LiLote = oPKG->Dda_Cadlote(pvConta, LArquivo.sHeader).toInt();
        int LiItem = 0;
        // The pre-increment numbers the items from 1 in the order of the file: three entries
        // become items 1, 2 and 3, the order in which the list shows them.
        for (const auto &[LsG, LsH] : LArquivo.aItens)
            oPKG->Dda_Caddetalhe(LiLote, ++LiItem, LsG, LsH);
        TkvVariaveis LRegistro;
        LRegistro.Define(QStringLiteral("LOTE"), LiLote);
        LRegistro.Define(QStringLiteral("NOME"), LArquivo.sNome);
        LRegistro.Define(QStringLiteral("RESUMO"), QString::fromLatin1(LArquivo.aResumo));
        LpSessao->Executa(QStringLiteral("SELECT gxr.fin_ddaregistraarquivo(:LOTE, :NOME, :RESUMO)"), LRegistro);
        LpSessao->Commit();
        return LiLote;
    } catch (...) {
        LpSessao->Rollback();
        // Rethrown as it came, so the caller reports the original cause and not the rollback.
        throw;
    }
}

// Turns the form's filter into a lot number, which QPesquisaBeforeOpen then hands to the query.
// The import is therefore a side effect of applying the filter.
void TdmPAGA_DDA::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    auto *LpForm = qobject_cast<TFPAGA_DDA *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // With no file named the list stays empty; a file that cannot be imported too, once told.
    const QString LsArquivo = LpForm->edArquivo->text().trimmed();
    // Reset before the early return and the import, so that neither an empty box nor a failure
    // leaves the previous lot selected.
    FiCodLote = -1;
    if (LsArquivo.isEmpty())
        return;
    try {
        FiCodLote = ImportaArquivo(LsArquivo, LpForm->edCodConta->EditValue());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmPAGA_DDA::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    // The query text is fixed and only this variable changes, so it has to be set at each opening
    // for the list to follow the latest import.
    QPesquisa->SetVariable(QStringLiteral("CODLOTE"), FiCodLote);
}

void TdmPAGA_DDA::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPAGA_DDA *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    kvEmpresaControles::Colunas(LpGrade, {{"V_TIPOMOVIMENTO", "Tipo do Movimento", 140},
                                          {"CODLOTE", "Lote", 50, true, QStringLiteral("0")},
                                          {"CODITEM", "Item", 45, true, QStringLiteral("0")},
                                          {"CONSPODEAPLICAR", "X", 30},
                                          {"V_SITUACAOITEM", "Situação", 170},
                                          {"CB_CODBANCO", "Banco", 50},
                                          {"V_FOR_CNPJCPF", "CNPJ Fornecedor", 140},
                                          {"FOR_NOME", "Nome do Fornecedor", 220},
                                          {"DTVENCIMENTO", "Dt.Vencimento", 95},
                                          {"VALORTITULO", "Valor", 100, true, QStringLiteral("#,##0.00")},
                                          {"NUMERODOCUMENTO", "Documento", 110},
                                          {"DTEMISSAO", "Dt.Emissão", 95},
                                          {"COB_DTLIMITE", "Dt.Limite Pagto.", 110},
                                          {"JUROS_VALOR", "Juros", 80, true, QStringLiteral("#,##0.00")},
                                          {"MULTA_VALOR", "Multa", 80, true, QStringLiteral("#,##0.00")},
                                          {"PROST_DIAS", "Protesto", 70, true, QStringLiteral("0")}},
                                {"CONSPODEAPLICAR"});
    // Grouped only when no grouping is in place, so one chosen by the user survives a refresh.
    if (LpGrade->CampoAgrupado().isEmpty())
        LpGrade->AgrupaPor(QStringLiteral("V_TIPOMOVIMENTO"));
    // After a refresh the current row may be another one, or there may be none, so the actions
    // have to be judged again.
    LpForm->AtualizaAcoesDDA();
}

bool TdmPAGA_DDA::PodeConsultar() const
{
    return !Campo("CODTITULOVENCIMENTO").isNull();
}

// All the conditions must hold: the slip is of the kind that can be matched, has no instalment
// yet, has a known supplier and has not been applied. The supplier is needed because the title
// search filters by it.
bool TdmPAGA_DDA::PodeAtribuir() const
{
    return Campo("CONSCODMOVIMENTO").toInt() == CiMovimentoEntrada && Campo("CODTITULOVENCIMENTO").isNull()
           && !Campo("CODFORNECEDOR").isNull() && Campo("DHAPLICACAO").isNull();
}

void TdmPAGA_DDA::Consultar()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // PodeConsultar looks at the instalment, but the sheet is opened by the title's code, so that
    // code is tested here on its own.
    if (Campo("V_CODTITULO").isNull()) {
        TFkvMensagem::Aviso(TituloTela(), QString(), QStringLiteral("Não há título a pagar selecionado!"));
        return;
    }
    T_FormFicha::MostraFicha<TFGXRFichaLancamento_TituloCP>(Campo("V_CODTITULO").toInt());
}

// Lets the user pick an open instalment for the current slip and records the link. The condition
// is tested again here, so the method does not depend on the action having been disabled in time.
void TdmPAGA_DDA::AtribuirManualmente()
{
    if (!PodeAtribuir())
        return;
    // Copied before the dialog opens, because exec() runs its own event loop. The link is then
    // written for the slip the user started from, even if the current row changes meanwhile.
    const QVariant LvLote = Campo("CODLOTE"), LvItem = Campo("CODITEM");
    QBuscaTitulo->Close();
    QBuscaTitulo->SetVariable(QStringLiteral("viCodEmpresa"), Campo("CODEMPRESA"));
    QBuscaTitulo->SetVariable(QStringLiteral("viCodFornecedor"), Campo("CODFORNECEDOR"));
    try {
        QBuscaTitulo->Open();
        TFPAGA_DDA_AtribuiManualmente LDialogo(QBuscaTitulo, Centavos(Campo("VALORTITULO")), FoFormPesq);
        if (LDialogo.exec() == QDialog::Accepted) {
            // The chosen instalment is the current row of QBuscaTitulo when the dialog is
            // accepted. It must be read before Close, after which there is no row to read.
            const QVariant LvVencimento = QBuscaTitulo->FieldByName(QStringLiteral("CODTITULOVENCIMENTO")).AsVariant();
            QBuscaTitulo->Close();
            // The inner block covers just the write, the one step here that needs a rollback. The
            // exception then goes on to the outer block, which reports it as it does a failed
            // search.
            try {
                oPKG->Dda_Atribuititulo(LvLote, LvItem, LvVencimento);
                QPesquisa->Session()->Commit();
            } catch (...) {
                QPesquisa->Session()->Rollback();
                throw;
            }
            Atualizar(true);
        }
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // Also reached after a cancelled dialog or a reported failure, where the query may still be
    // open.
    QBuscaTitulo->Close();
}

void TdmPAGA_DDA::AplicarLote()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    if (!TFkvMensagem::Confirmar(TituloTela(), QStringLiteral("<B>Confirma aplicação de lote DDA?</b>"),
                                 QStringLiteral("Obs.: após aplicação não será possível reprocessar o mesmo lote. Os itens não "
                                                "marcados na coluna X não poderão ser aplicados por estarem inconsistentes.")))
        return;
    try {
        // The list holds a single lot, so the current row gives the right number whichever it is.
        oPKG->Dda_Aplicarlote(Campo("CODLOTE"));
        QPesquisa->Session()->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Session()->Rollback();
        TrataExcecao(E);
        // Leaves the lot on screen after a failure, so the user can look at it or try again.
        return;
    }
    // The applied lot is finished with, so the number is dropped before the filter is removed. The
    // form's own action is preferred when it is enabled; otherwise the module removes the filter
    // directly.
    FiCodLote = -1;
    if (auto *LpForm = qobject_cast<T_FormSemPesquisa *>(FoFormPesq.data()); LpForm && LpForm->ActionRemoverFiltro->isEnabled())
        LpForm->ActionRemoverFiltro->trigger();
    else
        RemoverFiltro();
}

// Builds the search form and ties its actions to the module that owns it. The account box receives
// the module's session when the module has a dataset, and null otherwise.
TFPAGA_DDA::TFPAGA_DDA(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edArquivo(new QLineEdit)
    , btArquivo(new QToolButton)
    , edCodConta(PAGANovaContaFiltro("edCodConta", Dados() && Dados()->DataSetEdit() ? Dados()->DataSetEdit()->Session() : nullptr))
    , acAtribuirManualmente(NovaAcao(this, "acAtribuirManualmente", QStringLiteral("Atribuir Manualmente"),
                                     QStringLiteral("Atribui um vencimento em aberto ao boleto selecionado")))
    , acAplicarLote(NovaAcao(this, "acAplicarLote", QStringLiteral("Aplicar Lote"),
                             QStringLiteral("Grava os códigos de barras dos boletos marcados nos seus vencimentos")))
{
    setObjectName(QStringLiteral("FPAGA_DDA"));
    setWindowTitle(QStringLiteral("Varredura DDA"));
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    edArquivo->setMinimumWidth(360);
    btArquivo->setObjectName(QStringLiteral("btArquivo"));
    btArquivo->setText(QStringLiteral("..."));
    btArquivo->setToolTip(QStringLiteral("Procurar o arquivo DDA na pasta da conta"));
    auto *LpArquivo = new QWidget;
    auto *LpLinha = new QHBoxLayout(LpArquivo);
    LpLinha->setContentsMargins(0, 0, 0, 0);
    LpLinha->addWidget(edArquivo, 1);
    LpLinha->addWidget(btArquivo);
    AdicionaControleFiltro(QStringLiteral("Conta a ser utilizada:"), edCodConta);
    AdicionaControleFiltro(QStringLiteral("Arquivo:"), LpArquivo);
    // Slips come from imported files and are not typed, so the actions to create, change and
    // delete are hidden.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar})
        LpAcao->setVisible(false);
    MenuAcoes()->addAction(acAtribuirManualmente);
    MenuAcoes()->addAction(acAplicarLote);
    connect(btArquivo, &QToolButton::clicked, this, &TFPAGA_DDA::BuscaArquivo);
    if (auto *LpModulo = qobject_cast<TdmPAGA_DDA *>(poDono)) {
        connect(acAtribuirManualmente, &QAction::triggered, LpModulo, &TdmPAGA_DDA::AtribuirManualmente);
        connect(acAplicarLote, &QAction::triggered, LpModulo, &TdmPAGA_DDA::AplicarLote);
    }
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFPAGA_DDA::AtualizaAcoesDDA);
    // Reading the accounts needs a session, either the box's own or the application's. With
    // neither, the list is not filled now, and ValidarFiltro tries again later.
    if (edCodConta->SessaoORCL() || TkvComboBoxLookupComum::SessaoAplicacao())
        PAGAFiltraContas(edCodConta, EmpresaFiltro(), false);
    AtualizaAcoesDDA();
}

// The accounts on offer depend on the company, so the box is filtered again whenever the company
// filter is applied.
void TFPAGA_DDA::AplicaFiltroEmpresa()
{
    T_FormPesquisa::AplicaFiltroEmpresa();
    if (edCodConta->SessaoORCL() || TkvComboBoxLookupComum::SessaoAplicacao())
        PAGAFiltraContas(edCodConta, EmpresaFiltro(), false);
}

// Called on building the form, on each change of current row and after each refresh. LbItem is
// false when there is no module, and the && then stops before LpModulo is used. Applying concerns
// the whole lot, so it needs only a list with rows.
void TFPAGA_DDA::AtualizaAcoesDDA()
{
    auto *LpModulo = qobject_cast<TdmPAGA_DDA *>(FpDono.data());
    const bool LbItem = LpModulo && LpModulo->QPesquisa->Active() && !LpModulo->QPesquisa->IsEmpty();
    ActionConsultar->setEnabled(LbItem && LpModulo->PodeConsultar());
    acAtribuirManualmente->setEnabled(LbItem && LpModulo->PodeAtribuir());
    acAplicarLote->setEnabled(LbItem);
}

// The account's DDA folder is where the dialog starts.
void TFPAGA_DDA::BuscaArquivo()
{
    if (!dmPrincipal)
        return;
    const QString LsPasta = edCodConta->EditValue().isNull() ? QString() : edCodConta->ConteudoString(QStringLiteral("PAGA_PASTADDA"));
    const QString LsArquivo = dmPrincipal->BuscaArquivo(QStringLiteral("Arquivo DDA"), QString(), LsPasta);
    // An empty result keeps the path already in the box.
    if (!LsArquivo.isEmpty())
        edArquivo->setText(LsArquivo);
}

// The account list follows the company chosen last (or none yet): read again when empty.
QString TFPAGA_DDA::ValidarFiltro()
{
    // Filtered again only while no account is chosen, so a choice already made is not disturbed.
    // This comes before the base class validates, so that the check runs with the accounts loaded.
    if (edCodConta->EditValue().isNull() && (edCodConta->SessaoORCL() || TkvComboBoxLookupComum::SessaoAplicacao()))
        PAGAFiltraContas(edCodConta, EmpresaFiltro(), false);
    return T_FormPesquisa::ValidarFiltro();
}
