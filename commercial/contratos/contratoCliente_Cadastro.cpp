/*
 * Builds the edit form for a customer contract and keeps its controls in step with the current
 * action. The constructor creates and lays out the controls, binds them to columns through
 * dsEdicao and sends the button clicks to the contracts module. PreparaCampos then settles what
 * depends on the row and action: what is enabled, which company the lists use and which division
 * rows are open. GravaDados commits the contract and division and confirms the rows, and
 * LiberaDados closes the division. The division rows live in the module's QDivisaoVerba, not in
 * the form, so each step that touches them first checks that the module exists.
 */
#include "contratoCliente_Cadastro.h"

#include "contratoCliente.h"

#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvRodapeGrade.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using kvEmpresaControles::Data;
using kvEmpresaControles::Lookup;
using kvEmpresaControles::Opcao;
using kvEmpresaControles::Texto;

namespace {

// The constant group alone decides which entries of the shared view the list offers. The list gets
// no session here; the constructor passes each of these lookups to AbreLookup afterwards.
TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetConstanteView(QStringLiteral("vw_ctcl_constante"));
    LpLookup->SetConstanteGrupo(piGrupo);
    return LpLookup;
}

// The range starts at 0, so a day field made with a maximum of 31 takes 0 as well as 1 to 31, and
// the spin box holds typed values inside those limits. The decimals are set before the range
// because Qt rounds the limits to the current precision.
QDoubleSpinBox *Numero(const char *psNome, int piDecimais, double prMaximo)
{
    auto *LpNumero = new TkvCurrencyEditDB;
    LpNumero->setObjectName(QLatin1String(psNome));
    LpNumero->setDecimals(piDecimais);
    LpNumero->setRange(0, prMaximo);
    LpNumero->setMaximumWidth(120);
    return LpNumero;
}

// Memos made here may be left empty, so an observation never blocks the save by itself. The fixed
// height keeps them from taking the space of the grid below.
TkvMemo *Memo(const char *psNome, int piAltura)
{
    auto *LpMemo = new TkvMemo;
    LpMemo->setObjectName(QLatin1String(psNome));
    LpMemo->Validador().SetPodeVazio(true);
    LpMemo->setFixedHeight(piAltura);
    return LpMemo;
}

// The button is created without a parent; the layout it is added to later gives it one, and with
// it an owner.
QPushButton *Botao(const char *psNome, const QString &psTexto)
{
    auto *LpBotao = new QPushButton(psTexto);
    LpBotao->setObjectName(QLatin1String(psNome));
    return LpBotao;
}

// Ties the visibility of a control to the user's access to a menu code. Loaded is called by hand
// and comes last, once the code, the operation and the component are set. The result is the access
// status, which the calls in the constructor do not need.
bool Guarda(QObject *poDono, QWidget *poControle, int piCodMenu)
{
    auto *LpAcesso = new TkvControleAcessoTela(poDono);
    LpAcesso->AccessControl().SetIDMenu(piCodMenu);
    LpAcesso->AccessControl().SetOperations({hoVisible});
    LpAcesso->SetComponent(poControle);
    LpAcesso->Loaded();
    return LpAcesso->Status();
}

}  // namespace

// The owner is kept twice: as the base form's owner and, through qobject_cast, as the contracts
// module. With any other kind of owner FpModulo is null and the form still builds, but without
// division rows or button actions. The invoice kind and account queries carry :CodEmpresa, so they
// cannot run until PreparaCampos supplies the company.
TFCTCL_Contratos_Cadastro::TFCTCL_Contratos_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edNumero(Texto("edNumero", 0, true))
    , edNome(Texto("edNome", 100, false))
    , edInicio(Data("edInicio", false))
    , edContratoCli(Texto("edContratoCli", 50, true))
    , edPrevisao(Data("edPrevisao", false))
    , edRenovacao(Data("edRenovacao", false))
    , edCCusto(Lookup("edCCusto", QStringLiteral("SELECT c.CodCCusto AS Codigo, c.CodCC || ' - ' || c.v_Apelido AS Descricao "
                                                 "FROM vw_cct_ccusto c WHERE c.consSituacao = 15 AND c.consTpCCusto IN (30, 38) "
                                                 "ORDER BY c.CodCC")))
    , edTipoNota(Lookup("edTipoNota", QStringLiteral("SELECT n.consTpNF AS Codigo, n.v_TpNF AS Descricao FROM vw_glb_empresanf n "
                                                     "WHERE n.CodEmpresa = :CodEmpresa ORDER BY Descricao")))
    , edFormaFatura(Constante("edFormaFatura", 56))
    , edDiaFaturamento(Numero("edDiaFaturamento", 0, 31))
    , edFormaMesRef(Constante("edFormaMesRef", 47))
    , cbALiberar(Opcao("cbALiberar"))
    , cbValorPorItem(Opcao("cbValorPorItem"))
    , edCondPagto(Constante("edCondPagto", 50))
    , edDiaFixo(Numero("edDiaFixo", 0, 31))
    , edParcelas(Numero("edParcelas", 0, 99))
    , edIntervalo(Numero("edIntervalo", 0, 365))
    , edConta(Lookup("edConta", QStringLiteral("SELECT c.CodConta AS Codigo, c.DescricaoConta AS Descricao FROM VW_FIN_CONTAATIVA c "
                                               "WHERE c.CodEmpresa = :CodEmpresa ORDER BY Descricao")))
    , cbCarteira(Opcao("cbCarteira"))
    , cbBoleto(Opcao("cbBoleto"))
    , cbGPS(Opcao("cbGPS"))
    , cbImprimeVencto(Opcao("cbImprimeVencto"))
    , edObsImposto(Memo("edObsImposto", 48))
    , cbIsentoIR(Opcao("cbIsentoIR"))
    , cbNaoDeduz(Opcao("cbNaoDeduz"))
    , cbCalcSocial(Opcao("cbCalcSocial"))
    , edFormaISS(Constante("edFormaISS", 46))
    , edPiso(Numero("edPiso", 2, 999999999))
    , edObsVerImposto(Memo("edObsVerImposto", 40))
    , btnValidar(Botao("btnValidar", QStringLiteral("Registrar Validação")))
    , grQuadro(new QGroupBox(QStringLiteral("Quadro de funcionários")))
    , grDivisao(new TkvGridDBTableView)
    , btnIncluirDivisao(Botao("btnIncluirDivisao", QStringLiteral("Incluir")))
    , btnAlterarDivisao(Botao("btnAlterarDivisao", QStringLiteral("Alterar")))
    , btnExcluirDivisao(Botao("btnExcluirDivisao", QStringLiteral("Excluir")))
    , btnFiliais(Botao("btnFiliais", QStringLiteral("Adicionar filiais")))
    , btnPlanilhas(Botao("btnPlanilhas", QStringLiteral("Planilhas")))
    , btnExtras(Botao("btnExtras", QStringLiteral("Serviços Extras")))
    , FpModulo(qobject_cast<TdmCTCL_Contratos *>(poDono))
{
    setObjectName(QStringLiteral("FCTCL_Contratos_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Contratos com Clientes"));
    // The number is given when the contract is saved, so the field takes neither typing nor focus
    // and the placeholder tells the user why it is blank.
    edNumero->setReadOnly(true);
    edNumero->setFocusPolicy(Qt::NoFocus);
    edNumero->setPlaceholderText(QStringLiteral("(numerado ao gravar)"));
    edNumero->setFixedWidth(140);
    edObsVerImposto->setReadOnly(true);
    edObsVerImposto->setFocusPolicy(Qt::NoFocus);
    // Only a starting value for the account: AplicaCarteira sets this flag again from the check
    // box each time the fields are prepared. The billing form stays optional throughout.
    edConta->Validador().SetPodeVazio(true);
    edFormaFatura->Validador().SetPodeVazio(true);
    // The casts give the braced list a single element type, since the cost centre and the constant
    // lookups are different classes. These lists can be opened at once, as they do not wait for
    // the company.
    for (TkvComboBoxLookupComum *LpLookup :
         {static_cast<TkvComboBoxLookupComum *>(edCCusto), static_cast<TkvComboBoxLookupComum *>(edFormaFatura),
          static_cast<TkvComboBoxLookupComum *>(edFormaMesRef), static_cast<TkvComboBoxLookupComum *>(edCondPagto),
          static_cast<TkvComboBoxLookupComum *>(edFormaISS)}) {
        AbreLookup(LpLookup, poDono);
        LpLookup->setMinimumWidth(260);
    }
    // The company's invoice kinds and accounts open once the form knows the company.
    for (TkvComboBoxLookup *LpLookup : {edTipoNota, edConta}) {
        // Only the session is handed over here. Opening these lists now would run their queries
        // with :CodEmpresa still unset.
        LpLookup->SetSessaoORCL(kvSessaoDoDono(poDono));
        LpLookup->setMinimumWidth(260);
    }
    grDivisao->setObjectName(QStringLiteral("grDivisao"));
    grDivisao->setMinimumHeight(110);

    // Header: the contract.
    auto *LpCabecalho = new QWidget;
    auto *LpCabecalhoLinha = new QHBoxLayout(LpCabecalho);
    LpCabecalhoLinha->setContentsMargins(0, 0, 0, 0);
    auto *LpCab1 = new QWidget;
    auto *LpCab2 = new QWidget;
    LpCabecalhoLinha->addWidget(LpCab1, 1);
    LpCabecalhoLinha->addWidget(LpCab2, 1);
    LayoutCadastro()->addWidget(LpCabecalho);
    QFormLayout *LpItens = NovoLayoutItens(LpCab1);
    AdicionaItem(LpItens, QStringLiteral("Contrato:"), edNumero);
    AdicionaItem(LpItens, QStringLiteral("Nome do Contrato:"), edNome);
    AdicionaItem(LpItens, QStringLiteral("Centro de Custo:"), edCCusto);
    AdicionaItem(LpItens, QStringLiteral("Contrato no Cliente:"), edContratoCli);
    QFormLayout *LpItens2 = NovoLayoutItens(LpCab2);
    AdicionaItem(LpItens2, QStringLiteral("Data de Início:"), edInicio);
    AdicionaItem(LpItens2, QStringLiteral("Previsão de término:"), edPrevisao);
    AdicionaItem(LpItens2, QStringLiteral("Última renovação:"), edRenovacao);

    // Billing and collection side by side.
    auto *LpGrupos = new QWidget;
    auto *LpGruposLinha = new QHBoxLayout(LpGrupos);
    LpGruposLinha->setContentsMargins(0, 0, 0, 0);
    auto *LpFaturamento = new QGroupBox(QStringLiteral("Dados para Faturamento"));
    auto *LpCobranca = new QGroupBox(QStringLiteral("Dados para cobrança:"));
    LpGruposLinha->addWidget(LpFaturamento, 1);
    LpGruposLinha->addWidget(LpCobranca, 1);
    LayoutCadastro()->addWidget(LpGrupos);
    QFormLayout *LpFat = NovoLayoutItens(LpFaturamento);
    AdicionaItem(LpFat, QStringLiteral("Tipo da Nota Fiscal:"), edTipoNota);
    AdicionaItem(LpFat, QStringLiteral("Forma de Faturamento:"), edFormaFatura);
    AdicionaItem(LpFat, QStringLiteral("Dia a Faturar:"), edDiaFaturamento);
    AdicionaItem(LpFat, QStringLiteral("Forma de Definição do Mês de Referência:"), edFormaMesRef);
    AdicionaItem(LpFat, QStringLiteral("Solicitar liberação:"), cbALiberar);
    AdicionaItem(LpFat, QStringLiteral("Mostra Valor por Item:"), cbValorPorItem);
    QFormLayout *LpCob = NovoLayoutItens(LpCobranca);
    AdicionaItem(LpCob, QStringLiteral("Condição de Pagamento:"), edCondPagto);
    AdicionaItem(LpCob, QStringLiteral("Dia Base:"), edDiaFixo);
    AdicionaItem(LpCob, QStringLiteral("Parcelas:"), edParcelas);
    AdicionaItem(LpCob, QStringLiteral("Dias Entre Parcelas:"), edIntervalo);
    AdicionaItem(LpCob, QStringLiteral("Conta para Cobrança:"), edConta);
    AdicionaItem(LpCob, QStringLiteral("Recebimento em carteira:"), cbCarteira);
    AdicionaItem(LpCob, QStringLiteral("Imprimir boleto:"), cbBoleto);
    AdicionaItem(LpCob, QStringLiteral("Imprimir GPS:"), cbGPS);
    AdicionaItem(LpCob, QStringLiteral("Imprime vencto na NFSe:"), cbImprimeVencto);

    // Taxes, then the division of amounts.
    auto *LpImpostos = new QGroupBox(QStringLiteral("Parametrização para Cálculo de Impostos"));
    auto *LpImpostosLinha = new QHBoxLayout(LpImpostos);
    auto *LpImp1 = new QWidget;
    auto *LpImp2 = new QWidget;
    LpImpostosLinha->addWidget(LpImp1, 1);
    LpImpostosLinha->addWidget(LpImp2, 1);
    LayoutCadastro()->addWidget(LpImpostos);
    QFormLayout *LpImp = NovoLayoutItens(LpImp1);
    AdicionaItem(LpImp, QStringLiteral("Observações:"), edObsImposto);
    AdicionaItem(LpImp, QStringLiteral("Isento IRRF"), cbIsentoIR);
    AdicionaItem(LpImp, QStringLiteral("Não Deduzir Impostos"), cbNaoDeduz);
    AdicionaItem(LpImp, QStringLiteral("Deduzir PIS, CONFINS E CSLL"), cbCalcSocial);
    QFormLayout *LpImpB = NovoLayoutItens(LpImp2);
    AdicionaItem(LpImpB, QStringLiteral("Forma de Cálculo do ISS:"), edFormaISS);
    AdicionaItem(LpImpB, QStringLiteral("Piso da retenção federal:"), edPiso);
    AdicionaItem(LpImpB, QStringLiteral("Validação das Informações:"), edObsVerImposto);
    // The empty label keeps the button in the field column, right under the validation text.
    LpImpB->addRow(QString(), btnValidar);
    grQuadro->setObjectName(QStringLiteral("grQuadro"));
    grQuadro->setVisible(false);
    LayoutCadastro()->addWidget(grQuadro);

    auto *LpDivisao = new QGroupBox(QStringLiteral("Divisão de verbas"));
    auto *LpDivisaoLayout = new QVBoxLayout(LpDivisao);
    LpDivisaoLayout->addWidget(grDivisao);
    // The grid's footer is a separate widget and has to be placed in the layout itself;
    // PreparaCampos later defines the total it shows.
    LpDivisaoLayout->addWidget(grDivisao->Rodape());
    auto *LpBotoes = new QHBoxLayout;
    for (QPushButton *LpBotao : {btnIncluirDivisao, btnAlterarDivisao, btnExcluirDivisao, btnFiliais})
        LpBotoes->addWidget(LpBotao);
    // The stretch parts the buttons that act on the division rows, on the left, from the two that
    // open other screens of the contract, on the right.
    LpBotoes->addStretch();
    LpBotoes->addWidget(btnPlanilhas);
    LpBotoes->addWidget(btnExtras);
    LpDivisaoLayout->addLayout(LpBotoes);
    LayoutCadastro()->addWidget(LpDivisao);

    // Plain controls are bound to one column. Lookups take a pair, a code such as CODCCUSTO and
    // its text such as NOMECCUSTO, so both must exist in the edited dataset. The division rows are
    // not bound here, as they have their own dataset.
    dsEdicao->Liga(edNumero, QStringLiteral("NUMEROCONTRATO"));
    dsEdicao->Liga(edNome, QStringLiteral("NOMECONTRATO"));
    dsEdicao->Liga(edInicio, QStringLiteral("DTINICIOCONTRATO"));
    dsEdicao->Liga(edContratoCli, QStringLiteral("NUMCONTRATOCLI"));
    dsEdicao->Liga(edPrevisao, QStringLiteral("DTPREVISAOTERMINO"));
    dsEdicao->Liga(edRenovacao, QStringLiteral("DTULTIMARENOVACAO"));
    dsEdicao->Liga(edCCusto, QStringLiteral("CODCCUSTO"), QStringLiteral("NOMECCUSTO"));
    dsEdicao->Liga(edTipoNota, QStringLiteral("CONSTIPONOTA"), QStringLiteral("TIPONOTA"));
    dsEdicao->Liga(edFormaFatura, QStringLiteral("CONSFORMAFATURA"), QStringLiteral("FORMAFATURA"));
    dsEdicao->Liga(edDiaFaturamento, QStringLiteral("DIAFATURAMENTO"));
    dsEdicao->Liga(edFormaMesRef, QStringLiteral("CONSFORMAMESREF"), QStringLiteral("FORMAMESREF"));
    dsEdicao->Liga(cbALiberar, QStringLiteral("CONSALIBERAR"));
    dsEdicao->Liga(cbValorPorItem, QStringLiteral("BOOLMOSTRAVALORPORITEM"));
    dsEdicao->Liga(edCondPagto, QStringLiteral("CONSCONDPAGTO"), QStringLiteral("CONDPAGAMENTO"));
    dsEdicao->Liga(edDiaFixo, QStringLiteral("DIAFIXO"));
    dsEdicao->Liga(edParcelas, QStringLiteral("NUMPARCELAS"));
    dsEdicao->Liga(edIntervalo, QStringLiteral("INTERVALOPARCELA"));
    dsEdicao->Liga(edConta, QStringLiteral("CODCONTA"), QStringLiteral("CONTACOBRANCA"));
    dsEdicao->Liga(cbCarteira, QStringLiteral("CONSCARTEIRA"));
    dsEdicao->Liga(cbBoleto, QStringLiteral("BOOLIMPRIMEBOLETO"));
    dsEdicao->Liga(cbGPS, QStringLiteral("BOOLIMPRIMEGPS"));
    dsEdicao->Liga(cbImprimeVencto, QStringLiteral("BOOLCOBR_IMPRIMEVENCTO"));
    dsEdicao->Liga(edObsImposto, QStringLiteral("OBSIMPOSTO"));
    dsEdicao->Liga(cbIsentoIR, QStringLiteral("CONSISENTOIR"));
    dsEdicao->Liga(cbNaoDeduz, QStringLiteral("CONSNAODEDUZ"));
    dsEdicao->Liga(cbCalcSocial, QStringLiteral("CONSCALCSOCIAL"));
    dsEdicao->Liga(edFormaISS, QStringLiteral("CONSFORMAISS"));
    dsEdicao->Liga(edPiso, QStringLiteral("PISORETENCAOFEDERAL"));
    dsEdicao->Liga(edObsVerImposto, QStringLiteral("OBSVERIMPOSTO"));

    // Qt emits toggled for changes made by code as well as by the user, so the account rule also
    // follows a value loaded from the row.
    connect(cbCarteira, &QCheckBox::toggled, this, [this] { AplicaCarteira(); });
    // The access guards come before the module check, so they apply even when the form has no
    // module. The validation button is guarded here too, but AtualizaValidacao decides its
    // visibility again later.
    Guarda(this, btnPlanilhas, TdmCTCL_Contratos::CiMenuPlanilhas);
    Guarda(this, btnExtras, TdmCTCL_Contratos::CiMenuExtras);
    Guarda(this, btnValidar, TdmCTCL_Contratos::CiMenuValidar);
    // The handlers below use FpModulo without testing it, so they may only be connected when it
    // exists.
    if (!FpModulo)
        return;
    // The grid is attached once to the module's dataset. Its columns are defined in PreparaCampos,
    // after the division has been opened.
    grDivisao->SetDataSet(FpModulo->QDivisaoVerba);
    connect(btnIncluirDivisao, &QPushButton::clicked, this, [this] { FpModulo->DivVerbaAcao(0); });
    connect(btnAlterarDivisao, &QPushButton::clicked, this, [this] { FpModulo->DivVerbaAcao(1); });
    connect(btnExcluirDivisao, &QPushButton::clicked, this, [this] { FpModulo->DivVerbaAcao(2); });
    connect(btnFiliais, &QPushButton::clicked, this, [this] { FpModulo->DivVerbaFiliais(); });
    connect(btnPlanilhas, &QPushButton::clicked, this, [this] { FpModulo->Planilhas(); });
    connect(btnExtras, &QPushButton::clicked, this, [this] { FpModulo->ServicosExtras(); });
    // ValidarImposto returns nothing, so the button is worked out again from the CONSVERIFICADO
    // field instead of assuming that the validation was registered.
    connect(btnValidar, &QPushButton::clicked, this, [this] {
        FpModulo->ValidarImposto();
        AtualizaValidacao();
    });
}

// The collection account is required unless the contract is received "em carteira": ticked,
// edConta may stay empty; unticked, it must be filled.
void TFCTCL_Contratos_Cadastro::AplicaCarteira()
{
    edConta->Validador().SetPodeVazio(cbCarteira->isChecked());
}

// Visibility and enabling answer different questions. The button is shown while the contract is
// not verified and the user has access to the validation menu; it is enabled only when the form is
// including or editing and is not read-only.
void TFCTCL_Contratos_Cadastro::AtualizaValidacao()
{
    // The dataset may be missing or closed, so both are tested before the field is read; in those
    // cases the contract counts as not verified.
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    const bool LbVerificado = LpDados && LpDados->Active()
                              && LpDados->FieldByName(QStringLiteral("CONSVERIFICADO")).AsInteger() == 1;
    // Access is asked again here because setVisible(true) on an unverified contract would
    // otherwise bring back a button that the constructor's guard had hidden. This local object has
    // no component attached and serves only for the question.
    TkvControleAcessoTela LAcesso;
    LAcesso.AccessControl().SetIDMenu(TdmCTCL_Contratos::CiMenuValidar);
    btnValidar->setVisible(!LbVerificado && LAcesso.Status());
    btnValidar->setEnabled(!SomenteLeitura() && (TipoAcao() == tacIncluir || TipoAcao() == tacEditar));
}

// Fits the form to the current action and row. The part after the module check has an order to
// keep: the company goes into the lookups before their lists are used, and the division is opened
// before its columns and total are defined.
void TFCTCL_Contratos_Cadastro::PreparaCampos()
{
    const TkvTipoAcaoCadastro LeAcao = TipoAcao();
    const bool LbEdita = !SomenteLeitura() && (LeAcao == tacIncluir || LeAcao == tacEditar);
    // The cost centre can be chosen only while the contract is being included; for an existing
    // contract it is fixed.
    edCCusto->setEnabled(LeAcao == tacIncluir);
    for (QPushButton *LpBotao : {btnIncluirDivisao, btnAlterarDivisao, btnExcluirDivisao})
        LpBotao->setEnabled(LbEdita);
    // Adding the branches works on the server and reads the rows again, so it needs a contract
    // already saved. A contract being included has no key yet, hence the extra condition compared
    // with the other three buttons.
    btnFiliais->setEnabled(LbEdita && LeAcao != tacIncluir);
    // Called directly because toggled is not emitted when the loaded value equals the state the
    // box already had, and the account rule would then stay at its old setting.
    AplicaCarteira();
    AtualizaValidacao();
    if (!FpModulo)
        return;
    TkvOracleDataSet &LDados = *FpModulo->QPesquisa;
    // The row's own company wins over the one in use. A contract with CODEMPRESA 7 lists the
    // invoice kinds and accounts of company 7; a null one, as on a row not yet filled, falls back
    // to the module's CodEmpresa().
    const QVariant LvEmpresa = LDados.FieldByName(QStringLiteral("CODEMPRESA")).AsVariant();
    const QVariant LvEmpresaUso = LvEmpresa.isNull() ? QVariant(FpModulo->CodEmpresa()) : LvEmpresa;
    edTipoNota->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), LvEmpresaUso);
    edConta->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), LvEmpresaUso);
    // GPS is offered only to a contract that prints it already.
    cbGPS->setVisible(LDados.FieldByName(QStringLiteral("BOOLIMPRIMEGPS")).AsInteger() == 1);
    // While including, the row does not count even if the dataset has records. AbreDivisao then
    // gets -1 in place of a contract key, so the new contract does not start with the division of
    // another one.
    const bool LbTemLinha = LDados.Active() && !LDados.IsEmpty() && LeAcao != tacIncluir;
    FpModulo->AbreDivisao(LbTemLinha ? LDados.FieldByName(QStringLiteral("CODCONTRATO")).AsVariant() : QVariant(-1));
    kvEmpresaControles::Colunas(grDivisao, {{"CNPJCLIENTE", "CNPJ", 130, true, {}},
                                            {"NOMECLIENTE", "Cliente", 240, true, {}},
                                            {"ENDERECO", "Endereço", 240, true, {}},
                                            {"PERCDIVISAO", "% Divisão", 90, true, QStringLiteral("#,##0.0000")}});
    // The footer adds up the percentages with the same four decimals as the column, so rounding
    // stays visible: three rows of 33.3333 show 99.9999.
    grDivisao->Rodape()->DefineResumos({{QStringLiteral("PERCDIVISAO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.0000")}});
    setMinimumSize(1100, 860);
}

// The base class saves first. If it throws, neither the commit nor the confirmation runs and the
// division rows stay pending in the cache for another try.
void TFCTCL_Contratos_Cadastro::GravaDados()
{
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The contract and its division went through together.
    FpModulo->QPesquisa->Commit();
    // Comes after Commit, so that a commit that throws leaves the cached rows unconfirmed.
    FpModulo->ConfirmaDivisao();
}

// The division dataset belongs to the module and would stay open after the form lets its data go,
// so it is closed here. The next PreparaCampos opens it again for its own contract.
void TFCTCL_Contratos_Cadastro::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    if (FpModulo)
        FpModulo->FechaDivisao();
}
