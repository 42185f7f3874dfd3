/*
 * Runs a fixed query for the accounts payable report and shows it in a list with two date periods
 * as its filter. The data module's constructor sets the query text and declares its four
 * variables. Before an open, memDadosBeforeOpenQuery reads the two filter controls of the search
 * form, turns them into dates through Periodo and binds them. Once the rows are loaded,
 * ExecutaAtualizacao lays out the grid and its footer. An open end of a period travels as null
 * from the control to the query, whose conditions let it through.
 */
#include "geralCP.h"

#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "kvMemDataOracle.h"
#include "kvRegistroClasses.h"
#include "kvRodapeGrade.h"

#include <QAction>
#include <QHeaderView>

#include <stdexcept>
#include <utility>

// Nothing else here refers to this object: its construction at program start is its whole purpose.
static TkvRegistraClasse<TdmSPAG_GeralCP> GRegistro;

namespace {
const QString CsDinheiro = QStringLiteral(",0.00;-,0.00");

// A period's ends as bound values, from the filter's text "start:end" (either side may be
// empty; a single date is that day): null for an open end.
std::pair<QVariant, QVariant> Periodo(const TkvFiltroDataEdit *poPeriodo)
{
    // A null control counts as empty text, so the query can be opened without the form and both
    // ends stay open.
    const QString LsTexto = poPeriodo ? poPeriodo->text().trimmed() : QString();
    // A text without a colon is doubled: "05/03/2024" becomes both start and end, and an empty
    // text gives two empty parts. With a colon the sides are independent, so ":31/03/2024" has an
    // open start.
    const QStringList LaPartes = LsTexto.contains(QLatin1Char(':')) ? LsTexto.split(QLatin1Char(':'))
                                                                     : QStringList{LsTexto, LsTexto};
    // A second colon makes three parts, which raises here before any date is read.
    if (LaPartes.size() != 2)
        throw std::runtime_error(QStringLiteral("Período inválido: %1").arg(LsTexto).toStdString());
    QVariant LaDatas[2];
    for (int i = 0; i < 2; ++i) {
        const QString LsData = LaPartes[i].trimmed();
        // The end keeps its default QVariant, which is null, and so imposes nothing.
        if (LsData.isEmpty())
            continue;
        // The date must exist and match this pattern: "31/02/2024" raises. Treating it as empty
        // would quietly widen the report to all dates on that side.
        const QDate LdData = QDate::fromString(LsData, QStringLiteral("dd/MM/yyyy"));
        if (!LdData.isValid())
            throw std::runtime_error(QStringLiteral("Data inválida no período: %1").arg(LsData).toStdString());
        LaDatas[i] = LdData;
    }
    return {LaDatas[0], LaDatas[1]};
}
}  // namespace

// The instalments and the accounting rows are both joined to the title, independently of each
// other, so a title with 2 instalments and 3 accounting rows gives 6 lines. These are inner joins:
// a title lacking either kind gives no line. Companies and classification are left joins, so their
// absence leaves blank columns and keeps the line.
QString TdmSPAG_GeralCP::SQLRelatorio()
{
    // The end of a period is compared with "< end + 1", so that a value with a time on the last
    // day still counts: an end of 31/03 takes everything before 01/04. For the share, an
    // instalment of 100.00 on a title of 900.00 with an accounting row of 300.00 gives 33.33. A
    // title whose consSituacao is null is left out too, since null <> 13 is not true in SQL.
    return QStringLiteral(
        "SELECT tit.CodTitulo, tit.CodigoDocumento, emp.Nome AS Empresa, fil.v_Apelido AS Filial, tit.DtEmissaoDocumento, "
        "concat_ws(' ', tit.Documento, tit.NumeroDocumento) AS Documento, tit.Fornecedor, tit.Observacao, tit.v_CNPJCPF, "
        "tit.Situacao AS StatusAtual, tit.ValorTitulo, venc.DtVencimento, venc.DtVencimentoReal, venc.Valor, venc.TotalAPagar, "
        "venc.Situacao, venc.DtPagamento, venc.NomeConta, venc.ObservacaoBaixa, val.CodCCusto, val.CodCC, val.CCusto, "
        "cl.Estrutura AS v_Estrutura, val.ContaContabil, val.v_DescrClassificacao, val.Valor AS ValorContabil, "
        "pkgkova.kvdiv(val.Valor, tit.ValorTitulo) AS FatorRateio, "
        "round(venc.TotalAPagar * pkgkova.kvdiv(val.Valor, tit.ValorTitulo), 2) AS ValorRateio "
        "FROM vw_fin_titulo tit "
        "JOIN vw_fin_titulovencimento venc ON venc.CodTitulo = tit.CodTitulo "
        "JOIN vw_fin_titulovalor val ON val.CodTitulo = tit.CodTitulo "
        "LEFT JOIN vw_glb_empresa emp ON emp.CodEmpresa = tit.CodEmpresa "
        "LEFT JOIN vw_glb_empresa fil ON fil.CodEmpresa = tit.CodFilial "
        "LEFT JOIN vw_fin_classificacao cl ON cl.CodClassificacao = val.CodClassificacao "
        "WHERE tit.consSituacao <> 13 "
        "AND (CAST(:EMISSAOINI AS date) IS NULL OR tit.DtEmissaoDocumento >= CAST(:EMISSAOINI AS date)) "
        "AND (CAST(:EMISSAOFIM AS date) IS NULL OR tit.DtEmissaoDocumento < CAST(:EMISSAOFIM AS date) + 1) "
        "AND (CAST(:VENCINI AS date) IS NULL OR venc.DtVencimento >= CAST(:VENCINI AS date)) "
        "AND (CAST(:VENCFIM AS date) IS NULL OR venc.DtVencimento < CAST(:VENCFIM AS date) + 1) "
        "ORDER BY tit.CodTitulo, venc.Parcela, val.CodCCusto");
}

TdmSPAG_GeralCP::TdmSPAG_GeralCP(QObject *AOwner) : T_DMMemoria(AOwner)
{
    setObjectName(QStringLiteral("dmSPAG_GeralCP"));
    memDados->SetSQL(SQLRelatorio());
    // These names must match the placeholders in SQLRelatorio and the names bound in
    // memDadosBeforeOpenQuery.
    for (const char *LsVariavel : {"EMISSAOINI", "EMISSAOFIM", "VENCINI", "VENCFIM"})
        memDados->DeclareVariable(QLatin1String(LsVariavel));
}

void TdmSPAG_GeralCP::PreencheParametros()
{
    T_DMMemoria::PreencheParametros();
    // memDadosBeforeOpenQuery casts the search form to this same class to reach its date controls;
    // with another class here the cast would give null and the periods would be ignored.
    SetClasseFormPesquisa(ClasseForm<TFSPAG_GeralCP>());
    SetNomeObjeto(QStringLiteral("Relatório Geral de Contas a Pagar"));
    SetTituloMensagem(QStringLiteral("Relatório Geral de Contas a Pagar"));
    SetBloqueiaEdicao(true);
}

void TdmSPAG_GeralCP::memDadosBeforeOpenQuery(TkvOracleDataSet &poDataSet)
{
    T_DMMemoria::memDadosBeforeOpenQuery(poDataSet);
    auto *LpForm = qobject_cast<TFSPAG_GeralCP *>(FoFormPesq.data());
    const TkvFiltroDataEdit *LpEmissao = LpForm ? LpForm->edEmissao : nullptr;
    const TkvFiltroDataEdit *LpVencimento = LpForm ? LpForm->edVencimento : nullptr;
    // Both periods are converted before anything is bound, so an invalid date raises with the
    // earlier bindings untouched.
    const auto [LvEmissaoIni, LvEmissaoFim] = Periodo(LpEmissao);
    const auto [LvVencIni, LvVencFim] = Periodo(LpVencimento);
    // All four are bound on each open, nulls included; otherwise a period the user has cleared
    // would keep its former dates.
    poDataSet.SetVariable(QStringLiteral("EMISSAOINI"), LvEmissaoIni);
    poDataSet.SetVariable(QStringLiteral("EMISSAOFIM"), LvEmissaoFim);
    poDataSet.SetVariable(QStringLiteral("VENCINI"), LvVencIni);
    poDataSet.SetVariable(QStringLiteral("VENCFIM"), LvVencFim);
}

void TdmSPAG_GeralCP::ExecutaAtualizacao()
{
    T_DMMemoria::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    // Without a form or an open dataset there is no grid to lay out.
    if (!LpForm || !memDados->Active())
        return;
    // The names are the query's column aliases in capitals; a renamed alias must be changed here
    // as well.
    LpForm->Grade()->DefineColunas({{"CODIGODOCUMENTO", "Título", 65, true, QStringLiteral("0")},
                                    {"EMPRESA", "Empresa", 170},
                                    {"FILIAL", "Filial", 110},
                                    {"DTEMISSAODOCUMENTO", "Emissão", 85},
                                    {"DOCUMENTO", "Documento", 150},
                                    {"FORNECEDOR", "Fornecedor", 200},
                                    {"V_CNPJCPF", "CNPJ / CPF", 130},
                                    {"STATUSATUAL", "Situação do título", 120},
                                    {"VALORTITULO", "Valor do título", 100, true, CsDinheiro},
                                    {"DTVENCIMENTO", "Vencimento", 85},
                                    {"DTVENCIMENTOREAL", "Venc. real", 85},
                                    {"VALOR", "Valor da parcela", 100, true, CsDinheiro},
                                    {"TOTALAPAGAR", "Total a pagar", 100, true, CsDinheiro},
                                    {"SITUACAO", "Situação da parcela", 120},
                                    {"DTPAGAMENTO", "Pagamento", 85},
                                    {"NOMECONTA", "Conta", 140},
                                    {"CODCC", "C.Custo", 60, true, QStringLiteral("0")},
                                    {"CCUSTO", "Centro de custo", 170},
                                    {"V_ESTRUTURA", "Estrutura", 80},
                                    {"V_DESCRCLASSIFICACAO", "Classificação", 150},
                                    {"CONTACONTABIL", "Conta contábil", 200},
                                    {"VALORCONTABIL", "Valor contábil", 100, true, CsDinheiro},
                                    {"FATORRATEIO", "Fator de rateio", 90, true, QStringLiteral("0.000000")},
                                    {"VALORRATEIO", "Valor rateado", 100, true, CsDinheiro},
                                    {"OBSERVACAO", "Observação", 200},
                                    {"OBSERVACAOBAIXA", "Observação da baixa", 200}});
    // Of the amounts only VALORRATEIO is summed. The title's and the instalment's values repeat on
    // each line the joins produce, so adding them up would count them several times.
    LpForm->Grade()->Rodape()->DefineResumos(
        {{QStringLiteral("CODIGODOCUMENTO"), TkvTipoResumo::Contagem, QStringLiteral("%1 linha(s)")},
         {QStringLiteral("VALORRATEIO"), TkvTipoResumo::Soma, QString(), CsDinheiro}});
}

// The filter columns carry the aliases tit and venc, which are those of the tables in
// SQLRelatorio.
TFSPAG_GeralCP::TFSPAG_GeralCP(QObject *poDono)
    : T_FormPesquisa(poDono), edEmissao(kvNovoFiltro<TkvFiltroDataEdit>("edEmissao", "tit.DtEmissaoDocumento")),
      edVencimento(kvNovoFiltro<TkvFiltroDataEdit>("edVencimento", "venc.DtVencimento"))
{
    setObjectName(QStringLiteral("FSPAG_GeralCP"));
    setWindowTitle(QStringLiteral("Relatório Geral de Contas a Pagar"));
    AdicionaControleFiltro(QStringLiteral("Período de emissão do documento:"), edEmissao);
    AdicionaControleFiltro(QStringLiteral("Período de vencimento:"), edVencimento);
    // A report: nothing to add, change, delete or open.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar, ActionConsultar})
        LpAcao->setVisible(false);
    // Many columns: each keeps its width, the list scrolls sideways.
    Grade()->header()->setSectionResizeMode(QHeaderView::Interactive);
}
