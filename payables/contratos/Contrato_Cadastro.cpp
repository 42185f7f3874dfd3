/*
 * Builds the edit form of a supplier contract and the three small editors for its detail rows:
 * cost distribution, special values and mandatory documents. The main form binds its controls to
 * the contract's row through dsEdicao, while each grid works directly on a dataset of the contract
 * module. A grid action passes through a check of the form's mode; the distribution and
 * special-value editors also need the supplier and company handed to them before they are created,
 * because their constructors read them. Saving goes to the module, which stores contract and
 * details together, and a failure puts the contract back into edit.
 */
#include "Contrato_Cadastro.h"

#include "Contrato.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FINContrato;

namespace {

// Returns the control in its own type, so that a control can be created, named and stored in one
// expression, as the constructors' initialiser lists need.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

// The flag is turned round on the way: callers say whether the field is required, while the shared
// factory asks whether it may be empty.
TkvTextEdit *Texto(const char *psNome, int piTamanho, int piLargura, bool pbObrigatorio)
{
    TkvTextEdit *LpEdit = kvEmpresaControles::Texto(psNome, piTamanho, !pbObrigatorio);
    // Width 0 leaves the size to the layout, as the contract's own description does; a positive
    // number fixes it.
    if (piLargura > 0)
        LpEdit->setFixedWidth(piLargura);
    return LpEdit;
}

// Display-only text. It is never required, since the user has no way to fill it, and it takes no
// focus, so the Tab key passes over it.
TkvTextEdit *Leitura(const char *psNome, int piLargura)
{
    TkvTextEdit *LpEdit = Texto(psNome, 200, piLargura, false);
    LpEdit->setReadOnly(true);
    LpEdit->setFocusPolicy(Qt::NoFocus);
    return LpEdit;
}

// An optional date accepts empty; a required one has its validator refuse it.
TkvDateEdit *Data(const char *psNome, bool pbObrigatorio)
{
    auto *LpData = Nomeia(new TkvDateEdit, psNome);
    LpData->setFixedWidth(130);
    LpData->Validador().SetPodeVazio(!pbObrigatorio);
    return LpData;
}

// Sets only the upper limit. An editor that accepts negative numbers has to lower the minimum
// itself, as the special values do.
TkvCurrencyEditDB *Numero(const char *psNome, int piDecimais, double pnMaximo, bool pbObrigatorio)
{
    auto *LpValor = Nomeia(new TkvCurrencyEditDB, psNome);
    LpValor->setDecimals(piDecimais);
    LpValor->setMaximum(pnMaximo);
    LpValor->setFixedWidth(130);
    LpValor->Validador().SetPodeVazio(!pbObrigatorio);
    return LpValor;
}

TkvSimNaoComboBoxDB *SimNao(const char *psNome)
{
    auto *LpCombo = Nomeia(new TkvSimNaoComboBoxDB, psNome);
    LpCombo->setFixedWidth(90);
    return LpCombo;
}

// Creates the lookup on the session obtained from the owner; the row editors pass a null owner. An
// empty query is allowed here when the real one depends on a value known later, in which case
// Vincula supplies it.
TkvComboBoxLookup *Lookup(const char *psNome, const QString &psSQL, QObject *poDono, bool pbObrigatorio, int piLargura = 320)
{
    auto *LpLookup = Nomeia(kvNovoLookup(psSQL, kvSessaoDoDono(poDono)), psNome);
    LpLookup->setMinimumWidth(piLargura);
    LpLookup->Validador().SetPodeVazio(!pbObrigatorio);
    return LpLookup;
}

// The constants of a finance group.
QString Constantes(int piGrupo)
{
    return QStringLiteral("SELECT CodConstante AS Codigo, Descricao AS \"MOST_Descrição\" FROM vw_fin_constante "
                          "WHERE CodGrupo = %1 ORDER BY CodConstante")
        .arg(piGrupo);
}

// A lookup over one group of constants. It is always required, so a field that may stay empty must
// call Lookup directly.
TkvComboBoxLookup *LookupConstante(const char *psNome, int piGrupo, QObject *poDono, int piLargura = 220)
{
    TkvComboBoxLookup *LpLookup = Lookup(psNome, Constantes(piGrupo), poDono, true, piLargura);
    LpLookup->EditTexto()->setPlaceholderText(QStringLiteral("Buscando constantes disponíveis..."));
    return LpLookup;
}

// A lookup whose query takes a value bound before the list is read.
void Vincula(TkvComboBoxLookup *poLookup, const char *psVariavel, const QVariant &pvValor, const QString &psSQL)
{
    // The variable is set before the text and the reopening, so no reading of the list can run
    // with the new query and the old value. Calling this again on the same lookup replaces both,
    // which is how the account list follows the cost centre.
    poLookup->DataSetPesquisa()->SetVariable(QLatin1String(psVariavel), pvValor);
    poLookup->SetSQLText(psSQL);
    poLookup->ReabrirAoUsar();
}

// The cost centres of a company, with their kind.
QString CCustosDaEmpresa()
{
    return QStringLiteral("SELECT c.CodCCusto AS Codigo, c.v_Apelido || ' (' || c.CodCC || ')' AS \"MOST_Centro de custo\", "
                          "c.ConsTpCCusto FROM vw_cct_ccusto c WHERE c.CodEmpresa = :CodEmpresa ORDER BY 2");
}

// Takes the list items made by Falta and shows them together in one message. An empty list passes
// silently; otherwise the answer is false and the caller must not save.
bool Confere(QWidget *poJanela, const QStringList &paFaltas)
{
    if (paFaltas.isEmpty())
        return true;
    TFkvMensagem::Validacao(poJanela->windowTitle(), QStringLiteral("Verifique os dados informados"),
                            QStringLiteral("<ul>") + paFaltas.join(QString()) + QStringLiteral("</ul>"));
    return false;
}

// One item of the HTML list that Confere wraps; the caption goes in as given, so it should match
// the one shown beside the field.
QString Falta(const QString &psCampo)
{
    return QStringLiteral("<li><b>%1</b> é obrigatório.</li>").arg(psCampo);
}

// The cost centre's kind as its lookup read it.
int TipoCCusto(TkvComboBoxLookup *poCCusto)
{
    TkvOracleDataSet *LpLista = poCCusto->DataSetPesquisa();
    // With no list read or no cost centre chosen the kind is 0, which SPAGContasDoCCusto treats
    // like any kind other than 39 and 30.
    if (!LpLista || !LpLista->Active() || poCCusto->EditValue().isNull())
        return 0;
    // The column positions are looked up once, outside the loop, because the loop reads cells by
    // row and column without moving the dataset's current record.
    const int LiCodigo = LpLista->FieldByName(QStringLiteral("CODIGO")).Index();
    const int LiTipo = LpLista->FieldByName(QStringLiteral("CONSTPCCUSTO")).Index();
    // Codes are compared as whole numbers, so the two variants may hold different types. A code
    // that is not among the rows read also ends in 0.
    for (int i = 0; i < LpLista->RecordCount(); ++i)
        if (LpLista->ValorCelula(i, LiCodigo).toLongLong() == poCCusto->EditValue().toLongLong())
            return LpLista->ValorCelula(i, LiTipo).toInt();
    return 0;
}

// The cost centre and ledger account pair of the distribution and special-value editors: the
// accounts follow the chosen cost centre's kind and the contract's supplier.
void LigaCCustoConta(QObject *poDono, TkvComboBoxLookup *poCCusto, TkvComboBoxLookup *poConta,
                     const TSPAGContextoContrato &pContexto)
{
    // The company does not change while the editor is open, so the cost centre list is set once;
    // only the accounts are set again later. A missing company becomes 0 in the conversion.
    Vincula(poCCusto, "CodEmpresa", pContexto.vCodEmpresa.toLongLong(), CCustosDaEmpresa());
    // The context is captured by value because this function runs again on later signals, after
    // the caller's reference may be gone.
    const auto LContas = [poCCusto, poConta, pContexto] {
        // A missing supplier must be sent as null and not as 0. In the account query a comparison
        // with null matches no link, so the supplier restricts nothing and all accounts of the
        // fitting kinds are listed.
        Vincula(poConta, "CodFornecedor", pContexto.vCodFornecedor.isNull() ? QVariant() : QVariant(pContexto.vCodFornecedor.toLongLong()),
                SPAGContasDoCCusto(TipoCCusto(poCCusto)));
    };
    // Run once by hand, since the signal comes only with a change and the account lookup has no
    // query until then.
    LContas();
    // The editor is the context object of the connection, so Qt drops it when the editor is
    // destroyed and the captured lookups are not used afterwards.
    QObject::connect(poCCusto, &TkvComboBoxLookupComum::ValorMudou, poDono, LContas);
}

}  // namespace

// Gives the account query for a kind of cost centre; the caller still has to bind :CodFornecedor.
// Kind 39 lists the account kinds 311, 312, 317 and 318, kind 30 lists 313, 314 and 315, and every
// other kind, including the 0 of an unchosen cost centre, lists only 316.
QString SPAGContasDoCCusto(int piTpCCusto)
{
    // Kinds of the chart of accounts: 311 assets, 312 liabilities, 313 gross revenue, 314
    // additions and discounts, 315 costs, 316 administrative expenses, 317 financial income and
    // expenses, 318 other income and expenses.
    const QString LsTipos = piTpCCusto == 39   ? QStringLiteral("311, 312, 317, 318")
                            : piTpCCusto == 30 ? QStringLiteral("313, 314, 315")
                                               : QStringLiteral("316");
    // Two conditions narrow the accounts. The kind must always fit; then, if the supplier has
    // linked accounts, only those are offered, and if it has none, all of the kind are. A supplier
    // whose links are all to accounts of other kinds therefore gets an empty list, because having
    // any link switches off the second branch.
    return QStringLiteral(
               "SELECT p.CodPlanoConta AS Codigo, p.Estrutura || ' - ' || p.DescrConta AS \"MOST_Conta contábil\" "
               "FROM vw_ctb_planoconta p WHERE p.ConsTipoEstrutura IN (%1) AND (EXISTS (SELECT 1 FROM glb_fornecedorplanoconta w "
               "WHERE w.CodPlanoConta = p.CodPlanoConta AND w.CodFornecedor = :CodFornecedor) OR NOT EXISTS "
               "(SELECT 1 FROM glb_fornecedorplanoconta w WHERE w.CodFornecedor = :CodFornecedor)) ORDER BY p.Estrutura")
        .arg(LsTipos);
}

// The initialiser list creates the controls; the body places them, builds the grids, binds the
// columns and connects the rules. The three grids start as null because their handlers need the
// two helper functions defined in the body. The owner may be something other than the contract
// module: the form is still built, but its grids get no data.
TFCTFO_Contrato_Cadastro::TFCTFO_Contrato_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodContrato(Leitura("edCodContrato", 90))
    , edSituacao(Leitura("edSituacao", 200))
    , edLiberadoPor(Leitura("edLiberadoPor", 140))
    , edDhLiberacao(Data("edDhLiberacao", false))
    , edDtAvisoPrevio(Data("edDtAvisoPrevio", false))
    , edCodFornecedor(Lookup("edCodFornecedor",
                             QStringLiteral("SELECT CodFornecedor as Codigo, v_Documento AS \"DESC_Documento\", v_Apelido as "
                                            "\"DESC_Nome Fantasia\", v_Nome as \"DESC_Razão Social\" FROM vw_glb_fornecedor "
                                            "WHERE coalesce(consSituacao, 151) = 151 ORDER BY v_Apelido"),
                             poDono, true, 230))
    , edCodLCP116(Lookup("edCodLCP116",
                         QStringLiteral("SELECT CodLCP116 AS Codigo, CodigoLCP116 || ' - ' || DescrLCP116 AS \"MOST_Serviço\" "
                                        "FROM vw_ctcl_servicolcp116 WHERE consSintetico = 0 ORDER BY CodigoLCP116"),
                         poDono, false, 230))
    , edNumeroContrato(Texto("edNumeroContrato", 60, 180, false))
    , edDescricao(Texto("edDescricao", 200, 0, true))
    , edDtInicio(Data("edDtInicio", true))
    , edDtBase(Data("edDtBase", true))
    , edDtRenovacao(Data("edDtRenovacao", true))
    , edConsIndiceRenov(LookupConstante("edConsIndiceRenov", 15, poDono))
    , edBoolComporOrcamento(SimNao("edBoolComporOrcamento"))
    , edConsTpValor(LookupConstante("edConsTpValor", 16, poDono))
    , edValor(Numero("edValor", 2, 9999999999999.99, true))
    , edValorLimite(Numero("edValorLimite", 2, 9999999999999.99, true))
    , edConsFormaRef(LookupConstante("edConsFormaRef", 17, poDono, 210))
    , edConsPeriodicidade(LookupConstante("edConsPeriodicidade", 25, poDono))
    , edIntervalo(Numero("edIntervalo", 0, 999, true))
    , edCodTipoDocumento(Lookup("edCodTipoDocumento",
                                QStringLiteral("SELECT CodTipoDocumento AS Codigo, NomeTipoDocumento AS \"MOST_Tipo do documento\" "
                                               "FROM vw_fin_tipodocumento WHERE conspermiteRecebimento = 1 ORDER BY 2"),
                                poDono, true, 210))
    , edCodClassificacao(Lookup("edCodClassificacao",
                                QStringLiteral("SELECT CodClassificacao AS Codigo, DescrClassificacao AS \"MOST_Classificação\" "
                                               "FROM vw_fin_classificacao WHERE consUso > 120 AND BOOLCONTASAPAGAR = 1 "
                                               "ORDER BY Estrutura"),
                                poDono, true, 210))
    , edConsPagamentoFerias(SimNao("edConsPagamentoFerias"))
    , edConsPagamento13(SimNao("edConsPagamento13"))
    , edCodUsuarioResp(Lookup("edCodUsuarioResp",
                              QStringLiteral("SELECT CodUsuario AS Codigo, NomeLogon AS \"MOST_Usuário\" FROM vw_glb_usuario "
                                             "WHERE consSituacao = 31 AND consGrupo = 81 ORDER BY NomeLogon"),
                              poDono, true, 200))
    , pcAbas(Nomeia(new QTabWidget, "pcAbas"))
    , edDiaFechamento(Numero("edDiaFechamento", 0, 31, true))
    , edDiaVencimento(Numero("edDiaVencimento", 0, 31, true))
    , edConsTpDiaVencto(LookupConstante("edConsTpDiaVencto", 26, poDono))
    , edConsParcelaPagamento(SimNao("edConsParcelaPagamento"))
    , grDebito(Nomeia(new QGroupBox, "grDebito"))
    , edConsDebitoAutomatico(SimNao("edConsDebitoAutomatico"))
    , edCodConta(Lookup("edCodConta", QString(), poDono, false, 260))
    , edConsRetencaoFixo(SimNao("edConsRetencaoFixo"))
    , edConsFormaRateio(LookupConstante("edConsFormaRateio", 28, poDono))
    , edObservacao(Nomeia(new TkvMemo, "edObservacao"))
    , grDistribuicao(nullptr)
    , grValEspecial(nullptr)
    , grDocObrig(nullptr)
{
    setObjectName(QStringLiteral("FCTFO_Contrato_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Contrato com Fornecedor"));
    // These two dates are shown as part of the contract's state, next to the read-only texts, and
    // are not typed here.
    edDhLiberacao->setReadOnly(true);
    edDtAvisoPrevio->setReadOnly(true);
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(60);
    auto *LpModulo = qobject_cast<TdmSPAG_Contrato *>(poDono);
    // The contract's company is used when it is positive, otherwise the current one. For example,
    // a CodEmpresa of 7 gives 7, while 0 gives the result of EmpresaAtual. Without the module it
    // is 0.
    const int LiEmpresa = LpModulo ? (LpModulo->CodEmpresa() > 0 ? LpModulo->CodEmpresa() : LpModulo->EmpresaAtual()) : 0;
    // The account lookup was created with an empty query because its company is known only here.
    // It offers only accounts of that company marked as allowing automatic debit.
    Vincula(edCodConta, "CodEmpresa", LiEmpresa,
            QStringLiteral("SELECT c.CodConta AS Codigo, c.ApelidoConta AS Descricao FROM vw_fin_contaativa c "
                           "WHERE c.boolPodeDebAuto=1 AND c.CodEmpresa=:CodEmpresa ORDER BY Descricao"));

    // Header: the contract's state on the left, the supplier and dates beside.
    auto *LpCabecalho = new QWidget;
    auto *LpColunas = new QHBoxLayout(LpCabecalho);
    LpColunas->setContentsMargins(0, 0, 0, 0);
    QWidget *LaColunas[3] = {new QWidget, new QWidget, new QWidget};
    // An equal stretch of 1 gives the three columns the same share of the width.
    for (QWidget *LpColuna : LaColunas)
        LpColunas->addWidget(LpColuna, 1);
    LayoutCadastro()->addWidget(LpCabecalho);
    // Captions above the fields: the long captions keep their fields wide enough to read.
    QFormLayout *LpA = NovoLayoutItens(LaColunas[0], true);
    AdicionaItem(LpA, QStringLiteral("Contrato:"), edCodContrato);
    AdicionaItem(LpA, QStringLiteral("Situação:"), edSituacao);
    AdicionaItem(LpA, QStringLiteral("Liberado Por:"), edLiberadoPor);
    AdicionaItem(LpA, QStringLiteral("Liberado em:"), edDhLiberacao);
    AdicionaItem(LpA, QStringLiteral("Aviso prévio em:"), edDtAvisoPrevio);
    AdicionaItem(LpA, QStringLiteral("Fornecedor:"), edCodFornecedor);
    AdicionaItem(LpA, QStringLiteral("Serviço:"), edCodLCP116);
    AdicionaItem(LpA, QStringLiteral("Número contrato:"), edNumeroContrato);
    AdicionaItem(LpA, QStringLiteral("Descrição:"), edDescricao);
    QFormLayout *LpB = NovoLayoutItens(LaColunas[1], true);
    AdicionaItem(LpB, QStringLiteral("Data de início:"), edDtInicio);
    AdicionaItem(LpB, QStringLiteral("Data base:"), edDtBase);
    AdicionaItem(LpB, QStringLiteral("Renovar em:"), edDtRenovacao);
    AdicionaItem(LpB, QStringLiteral("Índice para reajuste do contrato:"), edConsIndiceRenov);
    AdicionaItem(LpB, QStringLiteral("Compor orçamento:"), edBoolComporOrcamento);
    AdicionaItem(LpB, QStringLiteral("Tipo do valor:"), edConsTpValor);
    AdicionaItem(LpB, QStringLiteral("Valor do contrato:"), edValor);
    AdicionaItem(LpB, QStringLiteral("Valor limite:"), edValorLimite);
    QFormLayout *LpC = NovoLayoutItens(LaColunas[2], true);
    AdicionaItem(LpC, QStringLiteral("Forma de definição do mês de referência:"), edConsFormaRef);
    AdicionaItem(LpC, QStringLiteral("Periodicidade:"), edConsPeriodicidade);
    AdicionaItem(LpC, QStringLiteral("Intervalo:"), edIntervalo);
    AdicionaItem(LpC, QStringLiteral("Tipo do documento:"), edCodTipoDocumento);
    AdicionaItem(LpC, QStringLiteral("Classificação financeira:"), edCodClassificacao);
    AdicionaItem(LpC, QStringLiteral("Permite férias:"), edConsPagamentoFerias);
    AdicionaItem(LpC, QStringLiteral("Permite 13º"), edConsPagamento13);
    AdicionaItem(LpC, QStringLiteral("Usuário responsável pelo contrato:"), edCodUsuarioResp);

    // "Detalhes": due dates, automatic debit, retentions, distribution form and notes.
    auto *LpDetalhes = new QWidget;
    LpDetalhes->setObjectName(QStringLiteral("tsDetalhes"));
    auto *LpDetalhesLayout = new QHBoxLayout(LpDetalhes);
    auto *LpVencimento = Nomeia(new QGroupBox(QStringLiteral("Informações sobre vencimento")), "grVencimento");
    QFormLayout *LpV = NovoLayoutItens(LpVencimento);
    AdicionaItem(LpV, QStringLiteral("Fechamento:"), edDiaFechamento);
    AdicionaItem(LpV, QStringLiteral("Dia vencimento:"), edDiaVencimento);
    AdicionaItem(LpV, QStringLiteral("Tipo do vencimento:"), edConsTpDiaVencto);
    AdicionaItem(LpV, QStringLiteral("Parcela vencimento:"), edConsParcelaPagamento);
    QFormLayout *LpD = NovoLayoutItens(grDebito);
    AdicionaItem(LpD, QStringLiteral("Débito automático:"), edConsDebitoAutomatico);
    AdicionaItem(LpD, QStringLiteral("Conta para o débito automático:"), edCodConta);
    // The debit group sits inside the due-date group as a single row, so AplicaRegras can show or
    // hide the switch and its account together.
    LpV->addRow(grDebito);
    auto *LpRetencoes = Nomeia(new QGroupBox(QStringLiteral("Retenções")), "grRetencoes");
    QFormLayout *LpR = NovoLayoutItens(LpRetencoes);
    AdicionaItem(LpR, QStringLiteral("Valor fixo:"), edConsRetencaoFixo);
    // Each row holds caption, object name and column. The loop below runs over edRetencao and
    // indexes this table with the same number, so the array must not have more entries than the
    // table has rows; a new retention needs both.
    const char *const LaRetencoes[][3] = {{"IRRF:", "edPercRetemIRRF", "PERCRETEMIRRF"},
                                          {"INSS:", "edPercRetemINSS", "PERCRETEMINSS"},
                                          {"ISS:", "edPercRetemISS", "PERCRETEMISS"},
                                          {"PIS:", "edPercRetemPIS", "PERCRETEMPIS"},
                                          {"COFINS:", "edPercRetemCOFINS", "PERCRETEMCOFINS"},
                                          {"CSLL:", "edPercRetemCSLL", "PERCRETEMCSLL"}};
    for (size_t i = 0; i < edRetencao.size(); ++i) {
        // The limit is that of a money amount, not 100, because the same field holds either a
        // percentage or a fixed amount depending on edConsRetencaoFixo. It starts with four
        // decimals, the percentage form, until AplicaRegras adjusts it.
        edRetencao[i] = Numero(LaRetencoes[i][1], 4, 9999999999999.99, true);
        AdicionaItem(LpR, QString::fromUtf8(LaRetencoes[i][0]), edRetencao[i]);
        dsEdicao->Liga(edRetencao[i], QLatin1String(LaRetencoes[i][2]));
    }
    auto *LpOutros = new QWidget;
    QFormLayout *LpO = NovoLayoutItens(LpOutros, true);
    AdicionaItem(LpO, QStringLiteral("Forma de distribuição dos custos:"), edConsFormaRateio);
    AdicionaItem(LpO, QStringLiteral("Observações:"), edObservacao);
    LpDetalhesLayout->addWidget(LpVencimento, 1);
    LpDetalhesLayout->addWidget(LpRetencoes, 1);
    LpDetalhesLayout->addWidget(LpOutros, 1);
    pcAbas->addTab(LpDetalhes, QStringLiteral("Detalhes"));

    // Gives back the requested action only while the contract itself can be changed. When the form
    // is read-only, or was opened to delete or consult, every request becomes tacConsultar, so
    // "insert" or "change" on a grid opens its editor for viewing and "delete" does nothing.
    const auto LEdita = [this](TkvTipoAcaoCadastro peAcao) {
        return !SomenteLeitura() && TipoAcao() != tacExcluir && TipoAcao() != tacConsultar ? peAcao : tacConsultar;
    };
    // Reads the supplier from the control and not from the dataset, so a supplier just chosen on
    // the form already counts. It is called each time an editor opens, so that a changed supplier
    // is picked up.
    const auto LContexto = [this] {
        return TSPAGContextoContrato{edCodFornecedor->EditValue(),
                                     Modulo() ? Modulo()->QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsVariant()
                                              : QVariant()};
    };
    // The handler finds the module anew at each click and does nothing when there is none or its
    // dataset is closed. It uses grDistribuicao through the form, so the pointer is read at the
    // click, when the grid has already been assigned.
    grDistribuicao = new TkvGradeDetalhe(
        QStringLiteral("Distribuição dos custos"), "grDistribuicao",
        {{QStringLiteral("V_CCUSTO"), QStringLiteral("Centro de Custo"), 220},
         {QStringLiteral("V_CONTA"), QStringLiteral("Conta Contábil"), 240},
         {QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), 90, true, QStringLiteral("0.####")}},
        [this, LEdita, LContexto](TkvTipoAcaoCadastro peAcao) {
            TdmSPAG_Contrato *LpModulo = Modulo();
            if (!LpModulo || !LpModulo->QDistribuicao->Active())
                return;
            if (peAcao == tacExcluir) {
                // Deleting takes place only if the mode check lets the action through unchanged
                // and there is a current row. This grid removes the row at once; the other two ask
                // first.
                if (LEdita(peAcao) == tacExcluir && !LpModulo->QDistribuicao->IsEmpty())
                    LpModulo->QDistribuicao->Delete();
                return;
            }
            // Must come before the editor is opened: its constructor reads the shared context to
            // set up its lookups, and would otherwise work with the supplier and company of an
            // earlier call.
            TFCTFO_Contrato_Cadastro_Rateio::DefineContexto(LContexto());
            kvEditaDetalhe<TFCTFO_Contrato_Cadastro_Rateio>(grDistribuicao, LEdita(peAcao), LpModulo->QDistribuicao);
        },
        {QStringLiteral("Inserir Rateio"), QStringLiteral("Alterar Rateio"), QStringLiteral("Apagar Rateio")});
    // Works like the distribution grid, with a question before deleting.
    grValEspecial = new TkvGradeDetalhe(
        QStringLiteral("Valores especiais"), "grValEspecial",
        {{QStringLiteral("CODITEM"), QStringLiteral("Item"), 50, true, QStringLiteral("0")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, true, QStringLiteral("#,##0.00")},
         {QStringLiteral("REFERENCIAINI"), QStringLiteral("De"), 90},
         {QStringLiteral("REFERENCIAFIM"), QStringLiteral("até"), 90},
         {QStringLiteral("V_CCUSTO"), QStringLiteral("C.Custo"), 180},
         {QStringLiteral("V_CONTA"), QStringLiteral("Conta contábil"), 200}},
        [this, LEdita, LContexto](TkvTipoAcaoCadastro peAcao) {
            TdmSPAG_Contrato *LpModulo = Modulo();
            if (!LpModulo || !LpModulo->QValEspecial->Active())
                return;
            if (peAcao == tacExcluir) {
                // The tests run from left to right, so the user is asked only when the contract
                // can be changed and there is a row to delete.
                if (LEdita(peAcao) == tacExcluir && !LpModulo->QValEspecial->IsEmpty()
                    && TFkvMensagem::Confirmar(windowTitle(),
                                               QStringLiteral("Confirma eliminar o valor especial <b>")
                                                   + LpModulo->QValEspecial->FieldByName(QStringLiteral("DESCRICAO")).AsString()
                                                   + QStringLiteral("</b> do contrato?"),
                                               QString()))
                    LpModulo->QValEspecial->Delete();
                return;
            }
            // The same order as in the distribution: context first, then the editor that reads it
            // while being constructed.
            TFCTFO_Contrato_Cadastro_ValEspecial::DefineContexto(LContexto());
            kvEditaDetalhe<TFCTFO_Contrato_Cadastro_ValEspecial>(grValEspecial, LEdita(peAcao), LpModulo->QValEspecial);
        });
    // This editor has no cost centre or account, so the handler takes only the mode check and sets
    // no context.
    grDocObrig = new TkvGradeDetalhe(
        QStringLiteral("Documentação obrigatória"), "grDocObrig",
        {{QStringLiteral("CODITEM"), QStringLiteral("Item"), 50, true, QStringLiteral("0")},
         {QStringLiteral("V_TIPODOCUMENTO"), QStringLiteral("Tipo do documento"), 200},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300}},
        [this, LEdita](TkvTipoAcaoCadastro peAcao) {
            TdmSPAG_Contrato *LpModulo = Modulo();
            if (!LpModulo || !LpModulo->QDocObrig->Active())
                return;
            if (peAcao == tacExcluir) {
                if (LEdita(peAcao) == tacExcluir && !LpModulo->QDocObrig->IsEmpty()
                    && TFkvMensagem::Confirmar(windowTitle(),
                                               QStringLiteral("Confirma eliminar o documento obrigatório <b>")
                                                   + LpModulo->QDocObrig->FieldByName(QStringLiteral("DESCRICAO")).AsString()
                                                   + QStringLiteral("</b> do contrato?"),
                                               QString()))
                    LpModulo->QDocObrig->Delete();
                return;
            }
            kvEditaDetalhe<TFCTFO_Contrato_Cadastro_DocObrig>(grDocObrig, LEdita(peAcao), LpModulo->QDocObrig);
        });
    pcAbas->addTab(grDistribuicao, QStringLiteral("Distribuição dos custos"));
    pcAbas->addTab(grValEspecial, QStringLiteral("Valores especiais"));
    pcAbas->addTab(grDocObrig, QStringLiteral("Documentação obrigatória"));
    LayoutCadastro()->addWidget(pcAbas, 1);
    // Without the module the grids stay without a dataset, and their handlers return before
    // touching one.
    if (LpModulo) {
        grDistribuicao->SetDataSet(LpModulo->QDistribuicao);
        grValEspecial->SetDataSet(LpModulo->QValEspecial);
        grDocObrig->SetDataSet(LpModulo->QDocObrig);
    }

    // Ties each control to its column of the contract's row. The retentions were already bound in
    // the loop that created them, so a new one belongs there and not here.
    dsEdicao->Liga(edCodContrato, QStringLiteral("CODCONTRATO"));
    dsEdicao->Liga(edSituacao, QStringLiteral("V_SITUACAO"));
    dsEdicao->Liga(edLiberadoPor, QStringLiteral("V_LIBERADOPOR"));
    dsEdicao->Liga(edDhLiberacao, QStringLiteral("DHLIBERACAO"));
    dsEdicao->Liga(edDtAvisoPrevio, QStringLiteral("DTAVISOPREVIO"));
    dsEdicao->Liga(edCodFornecedor, QStringLiteral("CODFORNECEDOR"), QStringLiteral("V_FORNECEDOR"));
    dsEdicao->Liga(edCodLCP116, QStringLiteral("CODLCP116"));
    dsEdicao->Liga(edNumeroContrato, QStringLiteral("NUMEROCONTRATO"));
    dsEdicao->Liga(edDescricao, QStringLiteral("DESCRICAO"));
    dsEdicao->Liga(edDtInicio, QStringLiteral("DTINICIO"));
    dsEdicao->Liga(edDtBase, QStringLiteral("DTBASE"));
    dsEdicao->Liga(edDtRenovacao, QStringLiteral("DTRENOVACAO"));
    dsEdicao->Liga(edConsIndiceRenov, QStringLiteral("CONSINDICERENOV"));
    dsEdicao->Liga(edBoolComporOrcamento, QStringLiteral("BOOLCOMPORORCAMENTO"));
    dsEdicao->Liga(edConsTpValor, QStringLiteral("CONSTPVALOR"));
    dsEdicao->Liga(edValor, QStringLiteral("VALOR"));
    dsEdicao->Liga(edValorLimite, QStringLiteral("VALORLIMITE"));
    dsEdicao->Liga(edConsFormaRef, QStringLiteral("CONSFORMAREF"));
    dsEdicao->Liga(edConsPeriodicidade, QStringLiteral("CONSPERIODICIDADE"));
    dsEdicao->Liga(edIntervalo, QStringLiteral("INTERVALOPERIODICIDADE"));
    dsEdicao->Liga(edCodTipoDocumento, QStringLiteral("CODTIPODOCUMENTO"));
    dsEdicao->Liga(edCodClassificacao, QStringLiteral("CODCLASSIFICACAO"), QStringLiteral("V_CLASSIFICACAO"));
    dsEdicao->Liga(edConsPagamentoFerias, QStringLiteral("CONSPAGAMENTOFERIAS"));
    dsEdicao->Liga(edConsPagamento13, QStringLiteral("CONSPAGAMENTO13"));
    dsEdicao->Liga(edCodUsuarioResp, QStringLiteral("CODUSUARIORESP"), QStringLiteral("V_USUARIORESP"));
    dsEdicao->Liga(edDiaFechamento, QStringLiteral("DIAFECHAMENTO"));
    dsEdicao->Liga(edDiaVencimento, QStringLiteral("DIAVENCIMENTO"));
    dsEdicao->Liga(edConsTpDiaVencto, QStringLiteral("CONSTPDIAVENCTO"));
    dsEdicao->Liga(edConsParcelaPagamento, QStringLiteral("CONSPARCELAPAGAMENTO"));
    dsEdicao->Liga(edConsDebitoAutomatico, QStringLiteral("CONSDEBITOAUTOMATICO"));
    dsEdicao->Liga(edCodConta, QStringLiteral("CODCONTA"), QStringLiteral("V_CONTA"));
    dsEdicao->Liga(edConsRetencaoFixo, QStringLiteral("CONSRETENCAOFIXO"));
    dsEdicao->Liga(edConsFormaRateio, QStringLiteral("CONSFORMARATEIO"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
    // The casts give the controls one common type, which the braced list needs. Any of the three
    // changing runs all the rules again, so the new index itself is not needed.
    for (QComboBox *LpCombo : {static_cast<QComboBox *>(edConsDebitoAutomatico), static_cast<QComboBox *>(edConsParcelaPagamento),
                               static_cast<QComboBox *>(edConsRetencaoFixo)})
        connect(LpCombo, &QComboBox::currentIndexChanged, this, [this] { AplicaRegras(); });
    setMinimumSize(1180, 760);
}

// Dados() is turned into a QObject by a dynamic cast first, because qobject_cast accepts only
// QObject pointers. The result is null when there is no data object or it is another kind of
// module, so callers test it before use.
TdmSPAG_Contrato *TFCTFO_Contrato_Cadastro::Modulo() const
{
    return qobject_cast<TdmSPAG_Contrato *>(Dados() ? dynamic_cast<QObject *>(Dados()) : nullptr);
}

// Derives what is shown, enabled and required from the current state of the three yes/no fields.
// It keeps no state of its own, so it can be run as often as needed: after each change of those
// fields and at the end of PreparaCampos.
void TFCTFO_Contrato_Cadastro::AplicaRegras()
{
    const bool LbDebito = edConsDebitoAutomatico->Valor().toInt() == 1;
    kvMostraItem(edCodConta, LbDebito);
    // The form's read-only state has to be included here, otherwise turning the rules on would
    // reopen the account in a form that is only being consulted.
    edCodConta->setEnabled(LbDebito && !SomenteLeitura());
    // The account is required only with automatic debit. Without it the field is hidden, and a
    // hidden required field would block saving with nothing for the user to fill in.
    edCodConta->Validador().SetPodeVazio(!LbDebito);
    // The debit group is shown only while the instalment field is 0; hiding it does not clear what
    // it holds.
    grDebito->setVisible(edConsParcelaPagamento->Valor().toInt() == 0);
    const bool LbFixo = edConsRetencaoFixo->Valor().toInt() == 1;
    for (TkvCurrencyEditDB *LpRetencao : edRetencao) {
        // The value is read before the format changes and put back afterwards, because changing
        // the decimals may alter what the control holds. A 1.5 stays 1.5, with four decimals and a
        // percent sign as a rate, or two decimals and no sign as a fixed amount.
        const double LnValor = LpRetencao->value();
        LpRetencao->setDecimals(LbFixo ? 2 : 4);
        LpRetencao->setSuffix(LbFixo ? QString() : QStringLiteral(" %"));
        LpRetencao->setValue(LnValor);
    }
}

// The base class prepares the fields first, so that the settings made here come last and prevail.
// The rules run at the very end because they depend on the read-only state and on the values then
// in the fields.
void TFCTFO_Contrato_Cadastro::PreparaCampos()
{
    T_FormCadastro::PreparaCampos();
    // The description of a stored contract stays as registered.
    edDescricao->setEnabled(!SomenteLeitura());
    // Both the grid and its buttons follow the form's state; the handlers check the mode again on
    // their own.
    for (TkvGradeDetalhe *LpGrade : {grDistribuicao, grValEspecial, grDocObrig}) {
        LpGrade->Grade()->SetSomenteLeitura(SomenteLeitura());
        LpGrade->AtualizaAcoes(!SomenteLeitura());
    }
    AplicaRegras();
}

// Replaces the base class's saving when the contract module is present, since the contract and its
// grids must be stored in one transaction. With any other data object the base class saves as
// usual.
void TFCTFO_Contrato_Cadastro::GravaDados()
{
    TdmSPAG_Contrato *LpModulo = Modulo();
    if (!LpModulo) {
        T_FormCadastro::GravaDados();
        return;
    }
    try {
        LpModulo->GravaContrato();
    } catch (...) {
        // Nothing was stored: the contract goes back to edit, as typed, for the next "Gravar".
        LpModulo->QPesquisa->Edit();
        // The same exception goes on to the caller, with its type and message intact, so the
        // failure is not mistaken for a finished save.
        throw;
    }
}

// ---- The row editors --------------------------------------------------------------------

TFCTFO_Contrato_Cadastro_Rateio::TFCTFO_Contrato_Cadastro_Rateio(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edPercentual(Numero("edPercentual", 4, 100, true))
    , edCodCCusto(Lookup("edCodCCusto", QString(), nullptr, true))
    , edCodPlanoConta(Lookup("edCodPlanoConta", QString(), nullptr, true))
{
    setObjectName(QStringLiteral("FCTFO_Contrato_Cadastro_Rateio"));
    setWindowTitle(QStringLiteral("Edição de Rateio de Contrato com Fornecedor"));
    SetNomeObjeto(QStringLiteral("Rateio de contrato com fornecedor"));
    edPercentual->setSuffix(QStringLiteral(" %"));
    // Needs the context set by DefineContexto before this object is created. It also runs before
    // the controls are bound, so the link between cost centre and account already exists when a
    // row's values arrive.
    LigaCCustoConta(this, edCodCCusto, edCodPlanoConta, SContexto);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Percentual:"), edPercentual, "edPercentual", "PERCENTUAL"},
                     {QStringLiteral("Centro de custo:"), edCodCCusto, "edCodCCusto", "CODCCUSTO", "V_CCUSTO"},
                     {QStringLiteral("Conta contábil:"), edCodPlanoConta, "edCodPlanoConta", "CODPLANOCONTA", "V_CONTA"}});
}

// Refuses a new distribution row while the contract has no supplier, since the accounts offered
// depend on it. Only inserting is stopped: an existing row can still be opened. The base class
// handles the event first, and reject() then closes the editor without saving.
void TFCTFO_Contrato_Cadastro_Rateio::showEvent(QShowEvent *pEvento)
{
    TFkvFormCadastro::showEvent(pEvento);
    if (SContexto.vCodFornecedor.isNull() && Acao() == tacIncluir) {
        TFkvMensagem::Aviso(windowTitle(), QString(),
                            QStringLiteral("É necessário informar o fornecedor antes de incluir a distribuição de rateio."));
        reject();
    }
}

// Collects everything that is missing before showing one message, so the user can correct it in
// one go. The row is passed to the base class only when nothing is missing.
bool TFCTFO_Contrato_Cadastro_Rateio::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    QStringList LaFaltas;
    // Zero counts as not filled in. Together with the editor's limit of 100 and its four decimals,
    // the smallest share accepted is 0.0001.
    if (edPercentual->value() <= 0)
        LaFaltas << Falta(QStringLiteral("Percentual:"));
    if (edCodCCusto->EditValue().isNull())
        LaFaltas << Falta(QStringLiteral("Centro de custo:"));
    if (edCodPlanoConta->EditValue().isNull())
        LaFaltas << Falta(QStringLiteral("Conta contábil:"));
    return Confere(this, LaFaltas) && TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}

TFCTFO_Contrato_Cadastro_ValEspecial::TFCTFO_Contrato_Cadastro_ValEspecial(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodItem(Leitura("edCodItem", 60))
    , edDescricao(Texto("edDescricao", 200, 320, true))
    , edValor(Numero("edValor", 2, 9999999999999.99, true))
    , edReferenciaIni(Data("edReferenciaIni", true))
    , edReferenciaFim(Data("edReferenciaFim", true))
    , edCodCCusto(Lookup("edCodCCusto", QString(), nullptr, true))
    , edCodPlanoConta(Lookup("edCodPlanoConta", QString(), nullptr, true))
{
    setObjectName(QStringLiteral("FCTFO_Contrato_Cadastro_ValEspecial"));
    setWindowTitle(QStringLiteral("Edição de valores especiais"));
    SetNomeObjeto(QStringLiteral("Valores especiais"));
    // Special values may reduce as well as increase, so the range is made symmetrical; the shared
    // factory sets only the maximum.
    edValor->setMinimum(-9999999999999.99);
    // Uses the same shared context as the distribution editor. There is no check of the supplier
    // on opening here: without one, the accounts are limited only by the cost centre's kind.
    LigaCCustoConta(this, edCodCCusto, edCodPlanoConta, SContexto);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Item:"), edCodItem, "edCodItem", "CODITEM"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"},
                     {QStringLiteral("Início:"), edReferenciaIni, "edReferenciaIni", "REFERENCIAINI"},
                     {QStringLiteral("Término:"), edReferenciaFim, "edReferenciaFim", "REFERENCIAFIM"},
                     {QStringLiteral("Centro de Custo:"), edCodCCusto, "edCodCCusto", "CODCCUSTO", "V_CCUSTO"},
                     {QStringLiteral("Conta contábil:"), edCodPlanoConta, "edCodPlanoConta", "CODPLANOCONTA", "V_CONTA"}});
}

// Same pattern as in the distribution editor: one message with all that is missing, and no call to
// the base class until the list is empty.
bool TFCTFO_Contrato_Cadastro_ValEspecial::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    QStringList LaFaltas;
    // Trimmed for the test, so a description made only of spaces counts as missing.
    if (edDescricao->text().trimmed().isEmpty())
        LaFaltas << Falta(QStringLiteral("Descrição:"));
    // Only zero is refused: -150.00 passes as a valid reduction, in line with the lowered minimum.
    if (edValor->value() == 0)
        LaFaltas << Falta(QStringLiteral("Valor:"));
    if (edReferenciaIni->Valor().isNull())
        LaFaltas << Falta(QStringLiteral("Início:"));
    if (edReferenciaFim->Valor().isNull())
        LaFaltas << Falta(QStringLiteral("Término:"));
    if (edCodCCusto->EditValue().isNull())
        LaFaltas << Falta(QStringLiteral("Centro de Custo:"));
    if (edCodPlanoConta->EditValue().isNull())
        LaFaltas << Falta(QStringLiteral("Conta contábil:"));
    return Confere(this, LaFaltas) && TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}

// The simplest of the three editors. Its only lookup reads a fixed group of constants, so it
// depends neither on the supplier nor on the company and can be created without a context.
TFCTFO_Contrato_Cadastro_DocObrig::TFCTFO_Contrato_Cadastro_DocObrig(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodItem(Leitura("edCodItem", 60))
    , edDescricao(Texto("edDescricao", 200, 320, true))
    , edConsTpDocto(Lookup("edConsTpDocto", Constantes(27), nullptr, true, 260))
{
    setObjectName(QStringLiteral("FCTFO_Contrato_Cadastro_DocObrig"));
    setWindowTitle(QStringLiteral("Edição de documentação obrigatória"));
    SetNomeObjeto(QStringLiteral("Documentos obrigatórios"));
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Item:"), edCodItem, "edCodItem", "CODITEM"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Tipo do documento:"), edConsTpDocto, "edConsTpDocto", "CONSTPDOCTO", "V_TIPODOCUMENTO"}});
}

// Requires the description and the document type. The item number is not tested because the user
// cannot type it.
bool TFCTFO_Contrato_Cadastro_DocObrig::GravaDataSet(bool AOnlyPost, bool ARefresh, bool ACommit)
{
    QStringList LaFaltas;
    if (edDescricao->text().trimmed().isEmpty())
        LaFaltas << Falta(QStringLiteral("Descrição:"));
    if (edConsTpDocto->EditValue().isNull())
        LaFaltas << Falta(QStringLiteral("Tipo do documento:"));
    // Confere stands first on purpose: when it answers false, the base class is not called and the
    // row is not saved.
    return Confere(this, LaFaltas) && TFkvFormCadastro::GravaDataSet(AOnlyPost, ARefresh, ACommit);
}
