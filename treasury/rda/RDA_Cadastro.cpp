/*
 * Builds the windows for an expense or advance request: the edit form, the form for one expense
 * item and the financial release dialog. The edit form takes the request's state and type from its
 * edit dataset, passes them through kvRDARegras and opens, locks or hides its fields accordingly.
 * It keeps no pointer to the data module but asks TdmSPAG_RDA::Atual() when needed, and shows that
 * module's QItens and QLib in its two grids. The release dialog reads the focused request through
 * Campo and only hands the answers back to its caller; it runs no step itself.
 */
#include "RDA_Cadastro.h"

#include "RDA.h"
#include "RDA_Regras.h"

#include "FIN_Controles.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "KOVALookupNegocio.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Formats with the Brazilian separators whatever the machine's locale, so 1234.5 gives "1.234,50".
// A null or non-numeric value converts to 0 and shows as "0,00".
QString Moeda(const QVariant &pvValor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pvValor.toDouble(), 'f', 2);
}

}  // namespace

TFSPAG_RDA_Cadastro::TFSPAG_RDA_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodRDA(new TkvTextEdit)
    , edConsTipo(kvFinConstante(30, poDono))
    , edIdFuncionario(kvNovoLookup(QStringLiteral("SELECT f.CodFuncionario AS Codigo, f.v_Nome AS \"MOST_Funcionário\", "
                                                  "f.v_RE AS \"MOST_RE\", f.v_Situacao AS \"MOST_Situação\" "
                                                  "FROM vwu_rhu_funcionario f WHERE f.ConsSituacao BETWEEN 90 AND 94 ORDER BY 2"),
                                   kvSessaoDoDono(poDono)))
    , edReferenteA(new TkvTextEdit)
    , edValorAdiantamento(new TkvCurrencyEditDB)
    , edDtVencimento(new TkvDateEdit)
    , edObservacao(new TkvMemo)
    , grItens(new TkvGradeDetalhe(QStringLiteral("Prestação de contas"), "grItens",
                                  {{"IDITEM", "Item", 45},
                                   {"DTGASTO", "Data do gasto", 90},
                                   {"DESCRICAO", "Descrição", 200},
                                   {"VALOR", "Valor", 90},
                                   {"DESCCCUSTO", "Centro de custo", 140},
                                   {"NOMECONTA", "Conta contábil", 160},
                                   {"CLASSIFICACAO", "Classificação", 160}},
                                  [](TkvTipoAcaoCadastro peAcao) {
                                      // The module is looked up when the action fires, not when
                                      // the form is built, so the grid never holds a stale
                                      // pointer; with no current module the action does nothing.
                                      if (TdmSPAG_RDA *LpModulo = TdmSPAG_RDA::Atual())
                                          LpModulo->ItemAcao(peAcao);
                                  },
                                  {QStringLiteral("Incluir Gasto"), QStringLiteral("Alterar Gasto"), QStringLiteral("Excluir Gasto")}))
    , grLiberacoes(new TkvGradeDetalhe(QStringLiteral("Histórico de liberações"), "grLiberacoes",
                                       {{"DHLIBERACAO", "Data", 120},
                                        {"TPLIB", "Liberação", 150},
                                        {"TITULO", "Título", 190},
                                        {"CONTA", "Conta", 130},
                                        {"NOMEUSUARIO", "Usuário", 110},
                                        {"OBSERVACAO", "Observação", 200}},
                                       [](TkvTipoAcaoCadastro) {
                                           // The action kind is ignored: whatever this grid asks
                                           // for, it can only open the title of the focused
                                           // release.
                                           if (TdmSPAG_RDA *LpModulo = TdmSPAG_RDA::Atual())
                                               LpModulo->ConsultaTitulo();
                                       },
                                       {QString(), QStringLiteral("Consultar"), QString()}))
{
    setObjectName(QStringLiteral("FSPAG_RDA_Cadastro"));
    edCodRDA->setReadOnly(true);
    edCodRDA->setFocusPolicy(Qt::NoFocus);
    // The request's number cannot be typed here, so validation has to accept it empty; otherwise a
    // new request without a number would be refused for a field the user cannot reach.
    edCodRDA->Validador().SetPodeVazio(true);
    edCodRDA->setFixedWidth(100);
    edIdFuncionario->setMinimumWidth(360);
    edReferenteA->setMaxLength(200);
    edReferenteA->setMinimumWidth(360);
    edValorAdiantamento->setMaximum(9999999999999.99);
    edValorAdiantamento->setFixedWidth(140);
    edDtVencimento->setFixedWidth(130);
    edObservacao->setFixedHeight(80);
    QFormLayout *LpItens = NovoLayoutItens();
    // Each entry ties a caption and a control to its object name and dataset column, so a column
    // renamed in the query has to be renamed here too.
    kvAdicionaItensCadastro(this, LpItens,
                            {{QStringLiteral("RDA:"), edCodRDA, "edCodRDA", "CODRDA"},
                             {QStringLiteral("Tipo da RDA:"), edConsTipo, "edConsTipo", "CONSTIPO", "TIPO"},
                             {QStringLiteral("Funcionário:"), edIdFuncionario, "edIdFuncionario", "IDFUNCIONARIO", "FUNCIONARIO"},
                             {QStringLiteral("Referente a:"), edReferenteA, "edReferenteA", "REFERENTEA"},
                             {QStringLiteral("Valor:"), edValorAdiantamento, "edValorAdiantamento", "VALORADIANTAMENTO"},
                             {QStringLiteral("Data de vencimento:"), edDtVencimento, "edDtVencimento", "DTVENCIMENTO"},
                             {QStringLiteral("Observação:"), edObservacao, "edObservacao", "OBSERVACAO"}});
    grItens->setMinimumHeight(150);
    grItens->setMinimumWidth(620);
    // The history is only read, so the include and delete actions disappear. The middle action
    // stays, because it carries the caption "Consultar".
    grLiberacoes->acIncluir->setVisible(false);
    grLiberacoes->acExcluir->setVisible(false);
    grLiberacoes->setMinimumHeight(120);
    // The grid's own change action is removed and its consult action is pointed at acAlterar, so
    // consulting a row runs the handler that opens the title. AtualizaConsultar then needs to
    // enable or disable just that one action.
    grLiberacoes->Grade()->AcaoAlterar = nullptr;
    grLiberacoes->Grade()->AcaoConsultar = grLiberacoes->acAlterar;
    LpItens->addRow(QStringLiteral("Prestação de contas:"), grItens);
    LpItens->addRow(QString(), grLiberacoes);
    // Whether a title exists differs from release to release, so the action is judged again on
    // each change of the focused row; likewise the advance fields follow each change of type.
    connect(grLiberacoes->Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFSPAG_RDA_Cadastro::AtualizaConsultar);
    connect(edConsTipo, &TkvComboBoxLookupComum::ValorMudou, this, &TFSPAG_RDA_Cadastro::AplicaTipo);
}

// Without an open edit dataset the form behaves as in state 480: employee and advance open, both
// grids hidden. A null CONSSTATUS converts to 0, which lies below the same limits and gives the
// same result.
int TFSPAG_RDA_Cadastro::Estado() const
{
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    return LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CONSSTATUS")).AsVariant().toInt() : 480;
}

// Runs both from PreparaCampos and on each change of the type, so it must give the same result
// when repeated.
void TFSPAG_RDA_Cadastro::AplicaTipo()
{
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    // The combo's value wins, since it is what the user has just chosen; the stored CONSTIPO only
    // stands in while the combo is empty. If both are null the type becomes 0, which is not 470,
    // and the advance stays hidden.
    const QVariant LvTipo = edConsTipo->EditValue().isNull() && LpDados && LpDados->Active()
                                ? LpDados->FieldByName(QStringLiteral("CONSTIPO")).AsVariant()
                                : edConsTipo->EditValue();
    const bool LbAdiantamento = LvTipo.toInt() == kvRDARegras::TipoAdiantamento;
    for (QWidget *LpCampo : std::initializer_list<QWidget *>{edValorAdiantamento, edDtVencimento})
        kvMostraItem(LpCampo, LbAdiantamento);
    // Requiredness moves together with visibility: a hidden field that was still required would
    // block saving with an error the user could not correct.
    edValorAdiantamento->Validador().SetPodeVazio(!LbAdiantamento);
    edDtVencimento->Validador().SetPodeVazio(!LbAdiantamento);
    // Hiding the controls does not empty their columns. If the user enters 500,00 under type 470
    // and then switches to 471, both columns are set to null so that the amount and date are not
    // saved with a reimbursement. The dsBrowse test keeps a request that is merely being viewed
    // from being written to.
    if (!LbAdiantamento && Dados() && Dados()->DataSetEdit() && Dados()->DataSetEdit()->State() != dsBrowse) {
        Dados()->DataSetEdit()->FieldByName(QStringLiteral("VALORADIANTAMENTO")).SetValue(QVariant());
        Dados()->DataSetEdit()->FieldByName(QStringLiteral("DTVENCIMENTO")).SetValue(QVariant());
    }
}

// Applies the rules for the request's state, from the fields to the grids. For example, in state
// 481 a reimbursement (471) already has its employee locked while an advance (470) does not; from
// 483 on both are locked. The type is read from the dataset here, and counts as 0 when none is
// open.
void TFSPAG_RDA_Cadastro::PreparaCampos()
{
    const int LiEstado = Estado();
    TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr;
    const int LiTipo = LpDados && LpDados->Active() ? LpDados->FieldByName(QStringLiteral("CONSTIPO")).AsVariant().toInt() : 0;
    // The type decides which fields exist and which steps apply later, so it can be chosen only
    // while the request is being included.
    edConsTipo->setEnabled(TipoAcao() == tacIncluir);
    const bool LbFuncionario = kvRDARegras::FuncionarioSomenteLeitura(LiEstado, LiTipo);
    edIdFuncionario->setEnabled(!LbFuncionario);
    edReferenteA->setReadOnly(LbFuncionario);
    const bool LbAdiantamento = kvRDARegras::AdiantamentoSomenteLeitura(LiEstado);
    edValorAdiantamento->setReadOnly(LbAdiantamento);
    edDtVencimento->setReadOnly(LbAdiantamento);
    kvMostraItem(grItens, kvRDARegras::ItensVisiveis(LiEstado));
    kvMostraItem(grLiberacoes, kvRDARegras::ItensVisiveis(LiEstado));
    // In state 482 the item actions are enabled, unless the form was opened just to view; from 483
    // on they are disabled in either case.
    const bool LbItensLeitura = kvRDARegras::ItensSomenteLeitura(LiEstado, SomenteLeitura());
    for (QAction *LpAcao : {grItens->acIncluir, grItens->acAlterar, grItens->acExcluir})
        LpAcao->setEnabled(!LbItensLeitura);
    // The grids must receive their datasets before AtualizaConsultar runs below, because it reads
    // the focused release through the grid. The datasets belong to the module; the form only
    // displays them.
    if (TdmSPAG_RDA *LpModulo = TdmSPAG_RDA::Atual()) {
        grItens->SetDataSet(LpModulo->QItens);
        grLiberacoes->SetDataSet(LpModulo->QLib);
    }
    AtualizaConsultar();
    AplicaTipo();
}

void TFSPAG_RDA_Cadastro::AtualizaConsultar()
{
    TkvOracleDataSet *LpLib = grLiberacoes->Grade()->DataSet();
    // The order of the tests matters: the field is read only once the dataset is known to exist,
    // to be open and to have a row. A null CODTITULO means the release created no title, so there
    // is nothing to consult.
    grLiberacoes->acAlterar->setEnabled(LpLib && LpLib->Active() && !LpLib->IsEmpty()
                                        && !LpLib->FieldByName(QStringLiteral("CODTITULO")).AsVariant().isNull());
    grLiberacoes->Grade()->AtualizaControles();
}

TFSPAG_RDA_CadItem::TFSPAG_RDA_CadItem(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edDtGasto(new TkvDateEdit)
    , edDescricao(new TkvTextEdit)
    , edValor(new TkvCurrencyEditDB)
    , edIdCCusto(kvNovoLookup(QStringLiteral("SELECT c.CodCCusto AS Codigo, c.DescrCCusto || ' (' || c.CodCC || ')' "
                                             "AS \"MOST_Centro de custo\" FROM vw_cct_ccusto c ORDER BY 2")))
    , edIdCContabil(kvFinContaContabil({}, nullptr))
    , edCodClassificacao(kvNovoLookup(QStringLiteral("SELECT c.CodClassificacao AS Codigo, c.Estrutura || ' - ' || "
                                                     "c.DescrClassificacao AS \"MOST_Classificação\" FROM vw_fin_classificacao c "
                                                     "WHERE c.consUso IN (121,122) AND c.BOOLLIVROCAIXA = 1 ORDER BY c.Estrutura")))
    , edIdHistPadrao(kvNovoLookup(QStringLiteral("SELECT h.CodHistorico AS Codigo, h.DescrHistorico AS \"MOST_Histórico\" "
                                                 "FROM vw_fin_historicopadrao h ORDER BY 2")))
{
    setObjectName(QStringLiteral("FSPAG_RDA_CadItem"));
    SetNomeObjeto(QStringLiteral("Item de prestação de conta"));
    edDtGasto->setFixedWidth(130);
    edDescricao->setMaxLength(200);
    edDescricao->setMinimumWidth(320);
    edValor->setMaximum(9999999999999.99);
    edValor->setFixedWidth(140);
    // The standard history is only a shortcut for filling the other fields, so it is the one
    // control here that is allowed to stay empty.
    edIdHistPadrao->Validador().SetPodeVazio(true);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Data do gasto:"), edDtGasto, "edDtGasto", "DTGASTO"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Valor:"), edValor, "edValor", "VALOR"},
                     {QStringLiteral("Centro de custo:"), edIdCCusto, "edIdCCusto", "IDCCUSTO", "DESCCCUSTO"},
                     {QStringLiteral("Conta contábil:"), edIdCContabil, "edIdCContabil", "IDCCONTABIL", "NOMECONTA"},
                     {QStringLiteral("Classificação financeira:"), edCodClassificacao, "edCodClassificacao", "CODCLASSIFICACAO",
                      "CLASSIFICACAO"},
                     {QStringLiteral("Histórico padrão:"), edIdHistPadrao, "edIdHistPadrao", "IDHISTPADRAO", "HISTPADRAO"}});
    connect(edIdHistPadrao, &TkvComboBoxLookupComum::ValorMudou, this, &TFSPAG_RDA_CadItem::AplicaHistorico);
}

// Copies the chosen standard history into the item. The variants start null and stay so when the
// history is cleared, when there is no session or when the query finds no row, so those three
// cases end alike: value and description are emptied, the rest is kept.
void TFSPAG_RDA_CadItem::AplicaHistorico()
{
    const QVariant LvHistorico = edIdHistPadrao->EditValue();
    QVariant LvValor, LvTexto, LvCCusto, LvConta, LvClassificacao;
    if (!LvHistorico.isNull() && TkvComboBoxLookupComum::SessaoAplicacao()) {
        TkvOracleDataSet LHistorico;
        LHistorico.SetSession(TkvComboBoxLookupComum::SessaoAplicacao());
        LHistorico.SetSQL(QStringLiteral("SELECT h.ValorPadrao, h.HistoricoPadrao, h.CodCCusto, h.CodPlanoConta, h.CodClassificacao "
                                         "FROM vw_fin_historicopadrao h WHERE h.CodHistorico = :CODIGO"));
        // The code travels as a bound variable, not as part of the SQL text, and has to be set
        // before Open runs the query.
        LHistorico.DeclareVariable(QStringLiteral("CODIGO"));
        LHistorico.SetVariable(QStringLiteral("CODIGO"), LvHistorico);
        LHistorico.Open();
        if (!LHistorico.IsEmpty()) {
            LvValor = LHistorico.FieldByName(QStringLiteral("VALORPADRAO")).AsVariant();
            LvTexto = LHistorico.FieldByName(QStringLiteral("HISTORICOPADRAO")).AsVariant();
            LvCCusto = LHistorico.FieldByName(QStringLiteral("CODCCUSTO")).AsVariant();
            LvConta = LHistorico.FieldByName(QStringLiteral("CODPLANOCONTA")).AsVariant();
            LvClassificacao = LHistorico.FieldByName(QStringLiteral("CODCLASSIFICACAO")).AsVariant();
        }
    }
    // Cost centre, account and classification are replaced only by something the history really
    // has. One with VALORPADRAO 50 and no CODCCUSTO puts 50 in the value and leaves the cost
    // centre already chosen.
    if (!LvCCusto.isNull())
        edIdCCusto->SetEditValue(LvCCusto);
    if (!LvConta.isNull())
        edIdCContabil->SetEditValue(LvConta);
    if (!LvClassificacao.isNull())
        edCodClassificacao->SetEditValue(LvClassificacao);
    // A null default empties the value instead of showing 0, so the user still has to enter one.
    // Value and description typed earlier are overwritten in either case.
    if (LvValor.isNull())
        edValor->clear();
    else
        edValor->setValue(LvValor.toDouble());
    edDescricao->setText(LvTexto.toString());
}

// Offers only the active accounts of the request's own company; toLongLong ensures that nothing
// but a number enters the SQL text. FbTemTroco is fixed here once, and the layout, Erros and
// Pergunta all rely on it, so they agree on whether an account is needed. A null TROCO counts as
// 0, meaning no change.
TFSPAG_RDA_LibFin::TFSPAG_RDA_LibFin(TdmSPAG_RDA &pModulo, QWidget *pPai)
    : QDialog(pPai)
    , edCodConta(kvNovoLookup(QStringLiteral("SELECT c.CodConta AS Codigo, c.DescricaoConta AS \"MOST_Conta\" FROM vw_fin_conta c "
                                             "WHERE c.consAtiva = 1 AND c.CodEmpresa = %1 ORDER BY 2")
                                  .arg(pModulo.Campo("IDEMPRESA").toLongLong()),
                              pModulo.QPesquisa->Session()))
    , edDtVencimento(new TkvDateEdit)
    , edObservacao(new TkvMemo)
    , lbTroco(new QLabel(Moeda(pModulo.Campo("TROCO"))))
    , lbReembolso(new QLabel(Moeda(pModulo.Campo("REEMBOLSO"))))
    , gbTroco(new QGroupBox(QStringLiteral("Acerto")))
    , FbTemTroco(pModulo.Campo("TROCO").toDouble() > 0)
{
    setObjectName(QStringLiteral("FSPAG_RDA_LibFin"));
    setWindowTitle(QStringLiteral("Liberação financeira de RDA"));
    edCodConta->setObjectName(QStringLiteral("edCodConta"));
    edCodConta->setMinimumWidth(300);
    edDtVencimento->setObjectName(QStringLiteral("edDtVencimento"));
    edDtVencimento->setDate(QDate::currentDate());
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setFixedHeight(70);
    auto *LpForma = new QFormLayout;
    LpForma->addRow(QStringLiteral("RDA:"), new QLabel(pModulo.Campo("CODRDA").toString()));
    LpForma->addRow(QStringLiteral("Valor do adiantamento:"), new QLabel(Moeda(pModulo.Campo("VALORADIANTAMENTO"))));
    LpForma->addRow(QStringLiteral("Valor da prestação de contas:"), new QLabel(Moeda(pModulo.Campo("TOTAL"))));
    auto *LpAcerto = new QFormLayout(gbTroco);
    LpAcerto->addRow(QStringLiteral("Valor do troco:"), lbTroco);
    LpAcerto->addRow(QStringLiteral("Valor do Reembolso:"), lbReembolso);
    LpAcerto->addRow(QStringLiteral("Conta para depósito do troco:"), edCodConta);
    // With TROCO 50 and REEMBOLSO 0, the change and its deposit account are shown and the
    // reimbursement is hidden; with both at 0 or null the whole group goes. setRowVisible finds a
    // row by its control, so the rows must have been added first, and it hides the caption as
    // well.
    const bool LbReembolso = pModulo.Campo("REEMBOLSO").toDouble() > 0;
    LpAcerto->setRowVisible(lbTroco, FbTemTroco);
    LpAcerto->setRowVisible(edCodConta, FbTemTroco);
    LpAcerto->setRowVisible(lbReembolso, LbReembolso);
    gbTroco->setVisible(FbTemTroco || LbReembolso);
    auto *LpFim = new QFormLayout;
    LpFim->addRow(QStringLiteral("Dt.Vencimento:"), edDtVencimento);
    LpFim->addRow(QStringLiteral("Observações:"), edObservacao);
    auto *LpBotoes = new QDialogButtonBox;
    QPushButton *LpGravar = LpBotoes->addButton(QStringLiteral("Gravar"), QDialogButtonBox::AcceptRole);
    LpGravar->setObjectName(QStringLiteral("cxButtonGravar"));
    QPushButton *LpCancelar = LpBotoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    LpCancelar->setObjectName(QStringLiteral("cxButtonCancelar"));
    // The button leads to Gravar, not straight to accept, so the dialog cannot close as confirmed
    // while a field is wrong.
    connect(LpGravar, &QPushButton::clicked, this, &TFSPAG_RDA_LibFin::Gravar);
    connect(LpCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The controls were created without a parent; adding the layouts here makes them children of
    // the dialog, which then deletes them.
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addLayout(LpForma);
    LpLayout->addWidget(gbTroco);
    LpLayout->addLayout(LpFim);
    LpLayout->addWidget(LpBotoes);
}

// The account is checked only when there is change, since otherwise its row is hidden and the user
// could not fill it.
QStringList TFSPAG_RDA_LibFin::Erros() const
{
    QStringList LslErros;
    if (FbTemTroco && edCodConta->EditValue().isNull())
        LslErros << QStringLiteral("Conta para depósito do troco: informe um valor.");
    if (!edDtVencimento->date().isValid())
        LslErros << QStringLiteral("Dt.Vencimento: informe um valor.");
    return LslErros;
}

void TFSPAG_RDA_LibFin::Gravar()
{
    const QStringList LslErros = Erros();
    if (LslErros.isEmpty()) {
        accept();
        return;
    }
    // The dialog stays open after the message with everything typed still in place, so the user
    // can correct it and press Gravar again.
    TFkvMensagem::Validacao(QStringLiteral("Validação de campos para gravação de ") + windowTitle(),
                            QStringLiteral("Antes de gravar, corrigir os campos abaixo:"), LslErros.join(QStringLiteral("<br>")));
}

// Runs the dialog modally and copies the answers out before it is destroyed on return. When the
// user cancels, the three output arguments are left untouched, so the caller must look at the
// result before using them.
bool TFSPAG_RDA_LibFin::Pergunta(TdmSPAG_RDA &pModulo, QVariant &pvConta, QVariant &pvData, QString &psObservacao)
{
    TFSPAG_RDA_LibFin LForm(pModulo, QApplication::activeWindow());
    if (LForm.exec() != QDialog::Accepted)
        return false;
    // Without change the account goes out as null, whatever the hidden combo holds.
    pvConta = LForm.FbTemTroco ? LForm.edCodConta->EditValue() : QVariant();
    pvData = LForm.edDtVencimento->date();
    psObservacao = LForm.edObservacao->toPlainText();
    return true;
}
