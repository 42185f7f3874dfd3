/*
 * Shows the instalments due up to a limit date and lets the user gather them into open payment
 * lots, close or cancel those lots, or settle an instalment without one. Three datasets on one
 * session feed three grids: the instalments, the lots and the highlighted lot's payments. A
 * refresh runs down the chain ExecutaAtualizacao, AtualizarLote, SelecionaLote, AbreTransacoes,
 * while focusing another lot repeats just the last step. The form builds the grids and connects
 * its actions to the module, whose methods take their arguments from the current rows. Writes
 * through TPkgfin are committed on success and rolled back on an exception, and the screen is then
 * read again.
 */
#include "Pendente.h"

#include "AdicionaLote.h"
#include "EncerraLote.h"
#include "GXRFichaLancamento_TituloCP.h"
#include "fichaLancamento_Pessoa.h"
#include "Pendente_Dialogos.h"

#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "dmPrincipal.h"
#include "kvEmpresaControles.h"
#include "kvFROracle.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"
#include "kvVariaveis.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// No other code here refers to this object: it exists for what its construction does, so it must
// not be removed as an unused variable.
static TkvRegistraClasse<TdmPAGA_Pendente> GRegistro;

namespace {
const QString CsSemLote = QStringLiteral("É necessário criar um lote primeiro.");

// Whether the logged-on user reaches a screen access code.
bool Direito(int piMenu)
{
    // The menu code has to be set before Status is read, since the answer is about that code. A
    // new control object is used for each question.
    TkvControleAcessoTela LControle;
    LControle.AccessControl().SetIDMenu(piMenu);
    return LControle.Status();
}

// Reads a field of the current row, or gives a null value when the dataset is closed or empty.
// Callers rely on this: isNull tells them there is no row, toInt gives 0 and toString an empty
// text, with no check of the dataset first.
QVariant Valor(TkvOracleDataSet *poDados, const char *psCampo)
{
    return poDados->Active() && !poDados->IsEmpty() ? poDados->FieldByName(QLatin1String(psCampo)).AsVariant() : QVariant();
}
}  // namespace

// Sets the queries, their variables and the first limit date; the lots and payments get their
// session later, in PreencheParametros. Both datasets are children of the module, so Qt deletes
// them with it.
TdmPAGA_Pendente::TdmPAGA_Pendente(QObject *AOwner)
    : T_dmGeral(AOwner), QLotes(new TkvOracleDataSet(this)), QTransacao(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmPAGA_Pendente"));
    // The instalments of every company under the selected head company (all the user sees
    // when none is selected).
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT A.* FROM vw_fin_contasapagar A WHERE A.DtVencimentoReal <= :DTLIMITE AND (CAST(:PCODEMPRESA AS integer) <= 0 OR EXISTS "
        "(SELECT * FROM vw_glb_empresa w WHERE w.CodEmpresa = A.CodEmpresa AND w.v_CodMatriz = :PCODEMPRESA)) ORDER BY A.DtVencimentoReal, A.CodigoDocumento"));
    QPesquisa->DeclareVariable(QStringLiteral("DTLIMITE"));
    QPesquisa->DeclareVariable(QStringLiteral("PCODEMPRESA"));
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_CONTASAPAGAR"));
    // A row is identified by its instalment. CODTITULO, used by Consultar and Editar, identifies
    // the title the instalment belongs to, so the two codes must not be exchanged.
    QPesquisa->SetCampoChave(QStringLiteral("CODTITULOVENCIMENTO"));
    QLotes->setObjectName(QStringLiteral("QLotes"));
    QLotes->SetSQL(QStringLiteral("SELECT l.* FROM vw_fin_lotepagto l WHERE l.consSituacao = 90 "
                                  "AND (CAST(:CODEMPRESA AS integer) <= 0 OR l.v_CodEmpresa = :CODEMPRESA) "
                                  "ORDER BY l.CodLote"));
    // Zero or a negative company lifts the filter, but null would match no lot, because both sides
    // of the OR would be unknown. Lots are compared with the company code itself, whereas the
    // instalments are matched through the head company.
    QLotes->DeclareVariable(QStringLiteral("CODEMPRESA"));
    QTransacao->setObjectName(QStringLiteral("QTransacao"));
    QTransacao->SetSQL(QStringLiteral("SELECT t.* FROM vw_fin_lotepagtotrans t WHERE t.CodLote = :CODLOTE "
                                      "ORDER BY t.CodTransacao, t.CodTituloVencimento"));
    QTransacao->DeclareVariable(QStringLiteral("CODLOTE"));
    // Must agree with the first date of edDtLimite in the form's constructor. Opened on 10 March,
    // both start at 25 March; this value is the one used while there is no form to read.
    FaDtLimite = QDate::currentDate().addDays(15);
}

void TdmPAGA_Pendente::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFPAGA_Pendente>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Títulos a pagar"));
    FbUsaFiltroEmpresa = true;
    FbMaximizado = true;
    // The session is taken as it stands now, so a later change of QPesquisa's session would not
    // reach these two datasets. Sharing it lets the lots and payments be read on the session where
    // the actions write.
    QLotes->SetSession(QPesquisa->Session());
    QTransacao->SetSession(QPesquisa->Session());
}

// Title for the messages: the form's current window title while the form exists, otherwise the
// same words the form starts with.
QString TdmPAGA_Pendente::TituloTela() const
{
    return FoFormPesq ? FoFormPesq->windowTitle() : QStringLiteral("Títulos a pagar");
}

// Field of the highlighted lot, null when there is none; the actions use a null CODLOTE as their
// test for a missing lot.
QVariant TdmPAGA_Pendente::Lote(const char *psCampo) const { return Valor(QLotes, psCampo); }

// Takes the date from the form into FaDtLimite, which reaches the query in QPesquisaBeforeOpen.
// Without a form of this type the last date is kept.
void TdmPAGA_Pendente::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFPAGA_Pendente *>(FoFormPesq.data()))
        FaDtLimite = LpForm->edDtLimite->date();
}

void TdmPAGA_Pendente::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    // Bound just before the query opens, so a reopening uses the date last stored by
    // AdicionaFiltro.
    QPesquisa->SetVariable(QStringLiteral("DTLIMITE"), FaDtLimite);
}

void TdmPAGA_Pendente::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // The lots are reloaded even when there is no form; the rest of the method concerns the grid
    // alone.
    AtualizarLote();
    auto *LpForm = qobject_cast<TFPAGA_Pendente *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // The user's grants are known once the list is open.
    LpForm->ActionAlterar->setVisible(Direito(CiAcessoAlterar));
    TkvGridDBTableView *LpGrade = LpForm->Grade();
    // The column titles and widths are set here, after the base refresh, and not in the form's
    // constructor. The flag and the format are given together, for the numeric columns.
    kvEmpresaControles::Colunas(LpGrade, {{"CODIGODOCUMENTO", "Título", 65, true, QStringLiteral("0")},
                                          {"PARCELA", "Parcela", 55, true, QStringLiteral("0")},
                                          {"DTVENCIMENTOREAL", "Dt.Vencimento", 95},
                                          {"FORNECEDOR", "Favorecido", 220},
                                          {"DOCUMENTO", "Documento", 140},
                                          {"NUMERODOCUMENTO", "Número", 90},
                                          {"VALOR", "Valor do Título", 105, true, QStringLiteral("#,##0.00")},
                                          {"TOTALEXTRA", "Acresc./Deduções", 110, true, QStringLiteral("#,##0.00")},
                                          {"TOTALAPAGAR", "Total a Pagar", 105, true, QStringLiteral("#,##0.00")},
                                          {"NOMINAL", "Nominal", 160},
                                          {"V_APELIDOCOMPLETO", "Banco", 140},
                                          {"V_AGENCIA", "Agência", 60},
                                          {"V_CONTANUMERO", "Conta", 80}});
    // The grid may have no footer. The count is placed under the payee, a text column, leaving the
    // amount columns to their sums.
    if (TkvRodapeGrade *LpRodape = LpGrade->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("FORNECEDOR"), TkvTipoResumo::Contagem, QStringLiteral("%1 título(s)")},
                                 {QStringLiteral("VALOR"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")},
                                 {QStringLiteral("TOTALEXTRA"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")},
                                 {QStringLiteral("TOTALAPAGAR"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
}

void TdmPAGA_Pendente::AtualizarLote()
{
    // The lot must be read before Close, because Lote gives null on a closed dataset and the
    // highlight would be lost.
    const QVariant LvLote = Lote("CODLOTE");
    QLotes->Close();
    QLotes->SetVariable(QStringLiteral("CODEMPRESA"), CodEmpresa());
    try {
        QLotes->Open();
    } catch (const std::exception &E) {
        // A failed opening is reported and the method goes on: if QLotes is left closed,
        // SelecionaLote skips its search and AbreTransacoes empties the payments.
        TrataExcecao(E);
    }
    if (auto *LpForm = qobject_cast<TFPAGA_Pendente *>(FoFormPesq.data()))
        kvEmpresaControles::Colunas(LpForm->grLotes, {{"CODLOTE", "Lote", 50, true, QStringLiteral("0")},
                                                      {"V_EMPRESA", "Empresa", 150},
                                                      {"V_NOMECONTA", "Conta", 150},
                                                      {"V_TIPOBAIXA", "Tipo", 120},
                                                      {"DHCADASTRO", "Criado em", 130}});
    SelecionaLote(LvLote);
}

// Moves the dataset to the given lot, brings the grid's highlight to the same row and reloads the
// payments. A null lot leaves the dataset where it is.
void TdmPAGA_Pendente::SelecionaLote(const QVariant &pvLote)
{
    if (QLotes->Active() && !pvLote.isNull())
        for (QLotes->First(); !QLotes->Eof(); QLotes->Next())
            if (QLotes->FieldByName(QStringLiteral("CODLOTE")).AsVariant().toLongLong() == pvLote.toLongLong())
                break;
    // The search ran past the end, so the lot is no longer listed and the first takes its place.
    // With lots 7, 9 and 12, looking for 9 stops there, while looking for 10 ends on 7.
    if (QLotes->Active() && QLotes->Eof() && !QLotes->IsEmpty())
        QLotes->First();
    auto *LpForm = qobject_cast<TFPAGA_Pendente *>(FoFormPesq.data());
    // RecNo counts from 1 and the model's rows from 0, so record 3 is row 2. The model is tested
    // because there may be none yet.
    if (LpForm && LpForm->grLotes->Modelo() && QLotes->Active() && !QLotes->IsEmpty())
        LpForm->grLotes->setCurrentIndex(LpForm->grLotes->Modelo()->IndiceDaLinha(QLotes->RecNo() - 1, 0));
    // Brings the view back to its left edge, where the lot number is the first column.
    if (LpForm)
        LpForm->grLotes->horizontalScrollBar()->setValue(0);
    // Called directly and not left to the grid's focus signal, so that the payments also follow
    // when there is no form or no lot to focus.
    AbreTransacoes();
}

void TdmPAGA_Pendente::AbreTransacoes()
{
    QTransacao->Close();
    // With no lot highlighted the query runs for -1, so it still opens and the former lot's
    // payments do not stay in the grid.
    QTransacao->SetVariable(QStringLiteral("CODLOTE"), Lote("CODLOTE").isNull() ? QVariant(-1) : Lote("CODLOTE"));
    try {
        QTransacao->Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    auto *LpForm = qobject_cast<TFPAGA_Pendente *>(FoFormPesq.data());
    if (!LpForm)
        return;
    TkvGridDBTableView *LpGrade = LpForm->grTransacao;
    kvEmpresaControles::Colunas(LpGrade, {{"V_NOMETRANSACAO", "Transação", 160},
                                          {"DTPAGAMENTO", "Dt.Pagamento", 95},
                                          {"DTVENCIMENTOREAL", "Dt.Venc.Original", 105},
                                          {"TOTALAPAGAR", "Valor", 95, true, QStringLiteral("#,##0.00")},
                                          {"CODIGODOCUMENTO", "Título", 65, true, QStringLiteral("0")},
                                          {"NOMINAL", "Nominal", 160},
                                          {"DOCUMENTO", "Documento", 120},
                                          {"V_SITUACAO", "Situação", 90},
                                          {"V_TPPAGAMENTO", "Tipo de pagamento", 120}});
    // This method runs at every change of lot, so the grouping by transaction is set only when the
    // grid has none and does not replace another one already in use.
    if (LpGrade->CampoAgrupado().isEmpty())
        LpGrade->AgrupaPor(QStringLiteral("V_NOMETRANSACAO"));
    if (TkvRodapeGrade *LpRodape = LpGrade->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("CODIGODOCUMENTO"), TkvTipoResumo::Contagem, QStringLiteral("%1 Título(s)")},
                                 {QStringLiteral("TOTALAPAGAR"), TkvTipoResumo::Soma, QString(), QStringLiteral(",0.00")}});
}

void TdmPAGA_Pendente::LoteNovo()
{
    TFPAGA_Pendente_Lote LDialogo(QPesquisa->Session(), CodEmpresa(), FoFormPesq);
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    QVariant LvRowid, LvLote;
    try {
        // LvLote goes in empty and is the number SelecionaLote looks for below, so it has to stay
        // the same variable through both calls.
        TPkgfin(QPesquisa->Session())
            .Cadlote("I", LvRowid, LvLote, LDialogo.edCodConta->currentData(), LDialogo.edTipoBaixa->currentData(), QVariant(),
                     LDialogo.edObservacao->text());
        QPesquisa->Session()->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Session()->Rollback();
        TrataExcecao(E);
        return;
    }
    // The order matters: the new lot is found only after the lots are reopened. This first call
    // highlights the former lot again and the next one moves to the new lot, or to the first if
    // the company filter leaves the new one out.
    AtualizarLote();
    SelecionaLote(LvLote);
}

// The selected instalments (the focused one when none is) are added by the lot's kind as one
// unit; the lot stays highlighted.
void TdmPAGA_Pendente::AdicionaAoLote()
{
    auto *LpForm = qobject_cast<TFPAGA_Pendente *>(FoFormPesq.data());
    if (!LpForm || !QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    // Kept from the start because the refresh at the end reopens the lots, and the dialogs below
    // must work for this same lot.
    const QVariant LvLote = Lote("CODLOTE");
    if (LvLote.isNull()) {
        TFkvMensagem::Aviso(TituloTela(), QString(), CsSemLote);
        return;
    }
    const int LiTipo = Lote("CONSTIPOBAIXA").toInt();
    // Three parallel lists, matched by position in the loop below, so they must be taken from the
    // same selection and in the same order.
    QStringList LaChaves = LpForm->Grade()->ChavesSelecionadas(QStringLiteral("CODTITULOVENCIMENTO"));
    QStringList LaTitulos = LpForm->Grade()->ChavesSelecionadas(QStringLiteral("CODIGODOCUMENTO"));
    QStringList LaParcelas = LpForm->Grade()->ChavesSelecionadas(QStringLiteral("PARCELA"));
    if (LaChaves.isEmpty()) {
        LaChaves = {Valor(QPesquisa, "CODTITULOVENCIMENTO").toString()};
        LaTitulos = {Valor(QPesquisa, "CODIGODOCUMENTO").toString()};
        LaParcelas = {Valor(QPesquisa, "PARCELA").toString()};
    }
    QList<TSPAG_ParcelaLote> LaParcelasLote;
    // The label identifies the instalment to the user: key 5012 of title 340, instalment 2,
    // becomes "Título 340, parcela 2". A missing title or instalment number gives an empty text,
    // as value does not fail on a position outside the list.
    for (qsizetype i = 0; i < LaChaves.size(); ++i)
        LaParcelasLote.append({LaChaves[i].toLongLong(),
                               QStringLiteral("Título %1, parcela %2").arg(LaTitulos.value(i), LaParcelas.value(i))});
    TSPAG_ParametrosLote LParametros;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    // The lot's kind decides what has to be asked. Leaving a dialog without accepting returns
    // before anything is added.
    switch (LiTipo) {
    case 123:
    case 126: {
        // The focused payment of the lot. When there is one, the dialog is told so and the
        // instalments may join it; a null value means the lot has none to join.
        const QVariant LvTransacao = Valor(QTransacao, "CODTRANSACAO");
        TFPAGA_Pendente_LoteCheque LDialogo(LpSessao, LiTipo, Lote("CODCONTA").toInt(), !LvTransacao.isNull(), FoFormPesq);
        if (LDialogo.exec() != QDialog::Accepted)
            return;
        LParametros.dPagamento = LDialogo.edDtPagamento->date();
        // Joining the highlighted payment takes its transaction and cheque. For kind 123 its own
        // payment date also replaces the one from the dialog, while kind 126 keeps the dialog's
        // date.
        if (LDialogo.rbDestacado->isChecked()) {
            LParametros.vTransacao = LvTransacao;
            LParametros.vCheque = Valor(QTransacao, "CODCHEQUE");
            if (LiTipo == 123)
                LParametros.dPagamento = Valor(QTransacao, "DTPAGAMENTO").toDate();
        } else {
            // A new payment has no transaction code. Only kind 126 is marked individual here, and
            // the cheque is the one chosen in the dialog.
            LParametros.bIndividual = LiTipo == 126;
            LParametros.vCheque = LDialogo.edCodCheque->currentData();
        }
        break;
    }
    case 127: {
        // The focused instalment's payee; the purpose by what the whole payment adds up to.
        TPAGA_Favorecido LFavorecido;
        // Even with several instalments selected, the bank details come from the focused row; just
        // the total further down covers the whole selection.
        LFavorecido.bTemConta = !Valor(QPesquisa, "V_CONTANUMERO").toString().trimmed().isEmpty();
        LFavorecido.bPagCarteira = Valor(QPesquisa, "V_CONSPAGCARTEIRA").toInt() == 1;
        LFavorecido.bDDA = Valor(QPesquisa, "V_POSSUIDDA").toInt() == 1;
        LFavorecido.bConcessionaria = Valor(QPesquisa, "V_CONSTIPOPAGAMENTO").toInt() == 401;
        LFavorecido.vCodBanco = Valor(QPesquisa, "V_CODBANCO");
        LFavorecido.sBanco = Valor(QPesquisa, "V_APELIDOCOMPLETO").toString();
        LFavorecido.sNumeroBanco = Valor(QPesquisa, "V_BANCO").toString();
        LFavorecido.sAgencia = Valor(QPesquisa, "V_AGENCIA").toString();
        LFavorecido.sAgenciaDig = Valor(QPesquisa, "V_AGENCIADIG").toString();
        LFavorecido.sConta = Valor(QPesquisa, "V_CONTANUMERO").toString();
        LFavorecido.sContaDig = Valor(QPesquisa, "V_CONTADIGITO").toString();
        LFavorecido.sLinha = Valor(QPesquisa, "CB_CODIGO").toString();
        LFavorecido.dVencimento = Valor(QPesquisa, "DTVENCIMENTOREAL").toDate();
        TkvVariaveis LSoma;
        // The keys travel as one array value, however many there are: 101 and 102 become
        // "{101,102}", which the query casts to numeric[].
        LSoma.Define(QStringLiteral("PARCELAS"), QStringLiteral("{%1}").arg(LaChaves.join(QLatin1Char(','))));
        const TkvPgResultado LTotal = LpSessao->Executa(
            QStringLiteral("SELECT coalesce(sum(a.TotalAPagar), 0)::text FROM vw_fin_contasapagar a "
                           "WHERE a.CodTituloVencimento = ANY (CAST(:PARCELAS AS numeric[]))"),
            LSoma);
        // The sum comes as text and is turned straight into TkvCentavos, with no floating-point
        // step: 1500.50 and 200.25 arrive as "1700.75". A text that cannot be converted counts as
        // zero.
        LFavorecido.Total = TkvCentavos::DeDecimal(QString::fromUtf8(LTotal.Valor(0, 0))).value_or(TkvCentavos(0));
        TFPAGA_Pendente_LoteEletronico LDialogo(LFavorecido, Lote("V_BANCO").toString(), FoFormPesq);
        if (LDialogo.exec() != QDialog::Accepted)
            return;
        LParametros = LDialogo.Parametros();
        break;
    }
    // This kind asks nothing, so LParametros goes on with its default values.
    case 129:
        break;
    // A lot of another kind receives nothing, and the method ends without a message or a refresh.
    default:
        return;
    }
    try {
        TSPAG_AdicionaLote::Adiciona(*LpSessao, LvLote.toInt(), LiTipo, LaParcelasLote, LParametros);
    } catch (const ESPAG_AdicionaLote &E) {
        // This handler comes before the general one so that the error's own message is shown under
        // the statement that no title was added.
        TFkvMensagem::MensagemErro(TituloTela(), QStringLiteral("Nenhum título foi adicionado ao lote."), E.Mensagem());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // Done after a failure as well, so the grids show what the database holds; the lot saved at
    // the start is then highlighted again.
    Atualizar(true);
    SelecionaLote(LvLote);
}

void TdmPAGA_Pendente::retiraItemLote()
{
    // Null when there is no lot or the lot has no payments. One instalment is removed at a time,
    // the focused one, whatever else is selected.
    if (Valor(QTransacao, "CODTITULOVENCIMENTO").isNull())
        return;
    const QVariant LvLote = Lote("CODLOTE");
    try {
        TPkgfin(QPesquisa->Session())
            .Retiraitemtransacaocheque(Valor(QTransacao, "CODTRANSACAO"), Valor(QTransacao, "CODTITULOVENCIMENTO"));
        QPesquisa->Session()->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Session()->Rollback();
        TrataExcecao(E);
    }
    Atualizar(true);
    SelecionaLote(LvLote);
}

// A bank-file lot asks the folder of its remittance (the account's folder offered); the
// closing writes it with the approval or leaves the lot as it was.
void TdmPAGA_Pendente::EncerraLote()
{
    const QVariant LvLote = Lote("CODLOTE");
    if (LvLote.isNull()) {
        TFkvMensagem::Aviso(TituloTela(), QString(), CsSemLote);
        return;
    }
    QString LsPasta;
    // Only kind 127 needs a folder; for the others LsPasta goes on empty. Giving up the choice of
    // folder returns here, before the lot is touched.
    if (Lote("CONSTIPOBAIXA").toInt() == 127) {
        if (!dmPrincipal)
            return;
        LsPasta = dmPrincipal->BuscaPasta(QStringLiteral("Pasta do arquivo de remessa"), Lote("V_PASTAREMESSA").toString());
        if (LsPasta.isEmpty())
            return;
    }
    SetMostrarAguarde(true);
    try {
        const QString LsArquivo = TSPAG_EncerraLote::Encerra(*QPesquisa->Session(), LvLote.toInt(), LsPasta);
        // An empty name means there is no file to report, and the closing then ends without a
        // message.
        if (!LsArquivo.isEmpty())
            TFkvMensagem::Aviso(TituloTela(), QStringLiteral("Encerrando lote %1").arg(LvLote.toString()),
                                     QStringLiteral("Arquivo gravado: %1").arg(LsArquivo));
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // No lot is passed on here: AtualizarLote looks for the same one by itself. If it is still in
    // situation 90 it stays highlighted, otherwise the first lot takes its place.
    Atualizar(true);
}

void TdmPAGA_Pendente::CancelaLote()
{
    const QVariant LvLote = Lote("CODLOTE");
    if (LvLote.isNull())
        return;
    // The user is asked before anything is written; refusing leaves the lot and the screen as they
    // were.
    if (!TFkvMensagem::Confirmar(TituloTela(), QStringLiteral("Confirma cancelamento do lote selecionado?"), QString()))
        return;
    try {
        TPkgfin(QPesquisa->Session()).Cancelarlote(LvLote);
        QPesquisa->Session()->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Session()->Rollback();
        TrataExcecao(E);
    }
    Atualizar(true);
}

// Settles the focused instalment without a lot, ignoring any multiple selection. The dialog
// receives the instalment's details as ready texts and supplies the date, account, kind, document
// and note of the payment.
void TdmPAGA_Pendente::BaixaManual()
{
    if (Valor(QPesquisa, "CODTITULOVENCIMENTO").isNull())
        return;
    auto Texto = [this](const char *psCampo) { return Valor(QPesquisa, psCampo).toString(); };
    const QList<std::pair<QString, QString>> LaDados = {
        {QStringLiteral("Empresa:"), Texto("CODEMPRESA")},
        {QStringLiteral("Título:"), Texto("CODIGODOCUMENTO")},
        {QStringLiteral("Favorecido:"), Texto("FORNECEDOR")},
        {QStringLiteral("Documento:"), Texto("DOCUMENTO")},
        {QStringLiteral("Número:"), Texto("NUMERODOCUMENTO")},
        {QStringLiteral("Nominal:"), Texto("NOMINAL")},
        {QStringLiteral("Vencimento:"), Valor(QPesquisa, "DTVENCIMENTOREAL").toDate().toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Total a Pagar:"),
         TkvCentavos::DeDecimal(Texto("TOTALAPAGAR")).value_or(TkvCentavos(0)).Texto()}};
    // The company passed is the instalment's own, not the one selected on the screen, which may be
    // a head company or none.
    TFPAGA_Pendente_BaixaManual LDialogo(QPesquisa->Session(), Valor(QPesquisa, "CODEMPRESA").toInt(), LaDados, FoFormPesq);
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    try {
        // The key is read from the current row again after the dialog closes, so nothing may move
        // QPesquisa while the dialog is open.
        TPkgfin(QPesquisa->Session())
            .Pagamanual(Valor(QPesquisa, "CODTITULOVENCIMENTO"), LDialogo.edDtPagamento->date(), LDialogo.edCodConta->currentData(),
                        LDialogo.edTipoBaixa->currentData(), LDialogo.edDocumento->text().trimmed(), LDialogo.edObservacao->text());
        QPesquisa->Session()->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Session()->Rollback();
        TrataExcecao(E);
    }
    Atualizar(true);
}

void TdmPAGA_Pendente::Fornecedor()
{
    // Payees of kind 63 get no sheet. A null kind converts to 0 and therefore still opens it.
    if (!Valor(QPesquisa, "CODPESSOA").isNull() && Valor(QPesquisa, "CONSTPFAVORECIDO").toInt() != 63)
        T_FormFicha::MostraFicha<TFGXRFichaLancamento_Pessoa>(Valor(QPesquisa, "CODPESSOA").toInt());
}

void TdmPAGA_Pendente::Consultar()
{
    if (Valor(QPesquisa, "CODTITULO").isNull()) {
        TFkvMensagem::Aviso(TituloTela(), QString(), QStringLiteral("Não há título a pagar selecionado!"));
        return;
    }
    T_FormFicha::MostraFicha<TFGXRFichaLancamento_TituloCP>(Valor(QPesquisa, "CODTITULO").toInt());
}

// Works in three steps: the title is put into renegotiation and committed, its form is opened, and
// it is then released. The order must be kept, as the form depends on the first commit.
void TdmPAGA_Pendente::Editar()
{
    const QVariant LvTitulo = Valor(QPesquisa, "CODTITULO");
    if (LvTitulo.isNull())
        return;
    if (!TFkvMensagem::Confirmar(TituloTela(),
                                 QStringLiteral("Confirma edição do título <b>") + Valor(QPesquisa, "CODIGODOCUMENTO").toString()
                                     + QStringLiteral("</b>"),
                                 QStringLiteral("Ao confirmar a edição o título será colocado na situação <b>Renegociação</b>.<br>"
                                                "Após realizar as alterações o título será liberado novamente, deixando o seu "
                                                "usuário como responsável pela liberação.")))
        return;
    // The renegotiation is committed before the title's form opens on its own session.
    TkvOracleSession *LpSessao = QPesquisa->Session();
    try {
        TkvVariaveis LTitulo;
        LTitulo.Define(QStringLiteral("PICODTITULO"), LvTitulo);
        LpSessao->Executa(QStringLiteral("CALL gxr.fin_pendenterenegocia(:PICODTITULO)"), LTitulo);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        // Without the renegotiation the form is not opened and no release is attempted.
        TrataExcecao(E);
        return;
    }
    // No result is checked, so the release below follows once this call returns, even if nothing
    // was changed in the form.
    T_dmGeral::EditaRegistro(QStringLiteral("TdmFIN_Titulo"), LvTitulo.toLongLong());
    try {
        TPkgfin(LpSessao).Tituloliberar(LvTitulo);
        LpSessao->Commit();
    } catch (const std::exception &E) {
        // This undoes the release alone. The renegotiation was committed earlier and stays in
        // force if the release fails.
        LpSessao->Rollback();
        TrataExcecao(E);
    }
    Atualizar(true);
}

// Gives reports the highlighted lot or the focused title, comparing names without regard to case.
// Another name, or a known one with no current row, gives an invalid value, which sends the
// request on to the handler that was there before.
QVariant TdmPAGA_Pendente::ValorRelatorio(const QString &psNome) const
{
    if (psNome.compare(QLatin1String("CODLOTE"), Qt::CaseInsensitive) == 0)
        return Lote("CODLOTE");
    if (psNome.compare(QLatin1String("viCodTitulo"), Qt::CaseInsensitive) == 0)
        return Valor(QPesquisa, "CODTITULO");
    return QVariant();
}

namespace {
// Builds a titled panel with a row of buttons above the grid. The caller receives it without a
// parent and has to place it, as the form does by adding it to a splitter.
QWidget *Painel(const QString &psTitulo, TkvGridDBTableView *poGrade, const QList<QAction *> &paAcoes)
{
    auto *LpPainel = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpPainel);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpBotoes = new QHBoxLayout;
    LpBotoes->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(psTitulo)));
    for (QAction *LpAcao : paAcoes) {
        auto *LpBotao = new QToolButton;
        // The name is derived from the action's by exchanging its first two letters: acEncerrar
        // gives btEncerrar. Action names must therefore keep a two-letter prefix.
        LpBotao->setObjectName(QStringLiteral("bt") + LpAcao->objectName().mid(2));
        LpBotao->setDefaultAction(LpAcao);
        LpBotao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        LpBotoes->addWidget(LpBotao);
    }
    LpBotoes->addStretch();
    // The same actions on the grid's context menu.
    poGrade->setContextMenuPolicy(Qt::ActionsContextMenu);
    poGrade->addActions(paAcoes);
    // Adding the row to the panel's layout also makes its label and buttons children of the panel,
    // so they are deleted with it.
    LpLayout->addLayout(LpBotoes);
    LpLayout->addWidget(poGrade, 1);
    return LpPainel;
}
}  // namespace

TFPAGA_Pendente::TFPAGA_Pendente(QObject *poDono)
    : T_FormPesquisa(poDono), edDtLimite(new QDateEdit(QDate::currentDate().addDays(15))), grLotes(new TkvGridDBTableView),
      grTransacao(new TkvGridDBTableView),
      acAdicionar(NovaAcao(this, "acAdicionar", QStringLiteral("Adicionar Titulo(s) ao Lote"),
                           QStringLiteral("Adiciona os títulos selecionados ao lote destacado"))),
      acRetirar(NovaAcao(this, "acRetirar", QStringLiteral("Retirar Título(s) do Lote"),
                         QStringLiteral("Retira do lote o título destacado"))),
      acEncerrar(NovaAcao(this, "acEncerrar", QStringLiteral("Encerrar Lote"), QStringLiteral("Aprova o lote destacado"))),
      acBaixaManual(NovaAcao(this, "acBaixaManual", QStringLiteral("Baixa Manual"),
                             QStringLiteral("Baixa o título destacado sem lote"))),
      acNovoLote(NovaAcao(this, "acNovoLote", QStringLiteral("Novo Lote"), QStringLiteral("Cria um lote de pagamento"))),
      acCancelarLote(NovaAcao(this, "acCancelarLote", QStringLiteral("Cancelar Lote"),
                              QStringLiteral("Cancela o lote destacado, liberando os seus títulos")))
{
    setObjectName(QStringLiteral("FPAGA_Pendente"));
    setWindowTitle(QStringLiteral("Títulos a pagar"));
    edDtLimite->setObjectName(QStringLiteral("edDtLimite"));
    edDtLimite->setCalendarPopup(true);
    edDtLimite->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdicionaControleFiltro(QStringLiteral("Data Limite:"), edDtLimite);
    // Multiple selection is on from the start, as AdicionaAoLote takes all the selected
    // instalments at once.
    ActionSelecaoMultipla->setChecked(true);
    for (QAction *LpAcao : {ActionNovo, ActionApagar})
        LpAcao->setVisible(false);
    // Hidden until ExecutaAtualizacao has checked the user's access and decides whether to show
    // it.
    ActionAlterar->setVisible(false);
    // Creating and cancelling a lot are left out of this menu; they are reached from the lots
    // panel, by its buttons or the grid's context menu.
    for (QAction *LpAcao : {acAdicionar, acRetirar, acEncerrar, acBaixaManual})
        MenuAcoes()->addAction(LpAcao);
    grLotes->setObjectName(QStringLiteral("grLotes"));
    grTransacao->setObjectName(QStringLiteral("grTransacao"));
    grLotes->SetSomenteLeitura(true);
    grTransacao->SetSomenteLeitura(true);

    // The instalments due on the left, the lots and the highlighted lot's payments on the right.
    auto *LpLotes = new QSplitter(Qt::Vertical);
    LpLotes->addWidget(Painel(QStringLiteral("Lotes de Baixa"), grLotes, {acNovoLote, acCancelarLote, acEncerrar}));
    LpLotes->addWidget(Painel(QStringLiteral("Títulos a Baixar"), grTransacao, {acRetirar}));
    auto *LpDivisor = new QSplitter(Qt::Horizontal);
    LpDivisor->setObjectName(QStringLiteral("spLotes"));
    LpDivisor->setChildrenCollapsible(false);
    // The instalment list is built by the base form and found by its object name, which must
    // match. It leaves the base layout before entering the splitter, and the splitter then takes
    // its place there.
    if (auto *LpLista = findChild<QWidget *>(QStringLiteral("cxGPesq"))) {
        LayoutPesquisa()->removeWidget(LpLista);
        LpDivisor->addWidget(LpLista);
    }
    LpDivisor->addWidget(LpLotes);
    // The positions follow the order of the addWidget calls: 0 is the list, which gets the greater
    // weight when the width grows, and 1 the lots.
    LpDivisor->setStretchFactor(0, 3);
    LpDivisor->setStretchFactor(1, 2);
    LayoutPesquisa()->addWidget(LpDivisor, 1);

    // Datasets and actions are connected only when the owner is this module; with another owner
    // the form opens with these two grids empty and its own actions idle.
    if (auto *LpModulo = qobject_cast<TdmPAGA_Pendente *>(poDono)) {
        grLotes->SetDataSet(LpModulo->QLotes);
        grTransacao->SetDataSet(LpModulo->QTransacao);
        connect(acAdicionar, &QAction::triggered, LpModulo, &TdmPAGA_Pendente::AdicionaAoLote);
        connect(acRetirar, &QAction::triggered, LpModulo, &TdmPAGA_Pendente::retiraItemLote);
        connect(acEncerrar, &QAction::triggered, LpModulo, &TdmPAGA_Pendente::EncerraLote);
        connect(acNovoLote, &QAction::triggered, LpModulo, &TdmPAGA_Pendente::LoteNovo);
        connect(acCancelarLote, &QAction::triggered, LpModulo, &TdmPAGA_Pendente::CancelaLote);
        connect(acBaixaManual, &QAction::triggered, LpModulo, &TdmPAGA_Pendente::BaixaManual);
        // A click in the payee's column opens his sheet.
        connect(Grade(), &QAbstractItemView::clicked, LpModulo, [this, LpModulo](const QModelIndex &pIndice) {
            // The column is looked up at each click because the columns are set by the module's
            // refresh, after this connection is made.
            if (pIndice.column() == Grade()->Coluna(QStringLiteral("FORNECEDOR")))
                LpModulo->Fornecedor();
        });
        connect(grLotes, &TkvGridDBTableView::RegistroFocadoMudou, LpModulo, &TdmPAGA_Pendente::AbreTransacoes);
        // Reports get the highlighted lot and the focused title as values they bind.
        cxbbRelatorios->OnGetValue = [LpModulo, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome,
                                                                                    const QVariant &pvValor) {
            const QVariant LvValor = LpModulo->ValorRelatorio(psNome);
            // The former handler was copied into LfBase before being replaced, so names this
            // screen does not answer still reach it. CODLOTE with a lot highlighted is answered
            // here; with no former handler the invalid value is returned as it is.
            return LvValor.isValid() || !LfBase ? LvValor : LfBase(psNome, pvValor);
        };
    }
}
