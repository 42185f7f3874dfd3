/*
 * Builds the employee's edit form in code and drives it from the CPF to the save. PreparaCampos
 * creates the person's lists, opens the details and, for a new employee, leaves only the CPF
 * usable; ValidarCPF then looks the person up and releases the rest. PodeGravar stops a save made
 * before that step or without a company. GravaDados commits and only then confirms the lists, and
 * LiberaDados closes them. FpModulo, the owning data module, holds the datasets and may be null,
 * so its uses are guarded.
 */
#include "FUNC_Funcionario_Cadastro.h"

#include "FUNC_Funcionario.h"
#include "FUNC_FuncionarioRegras.h"

#include "KOVAControleAcessoTela.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "RHU_Controles.h"
#include "gxr_SubEditorPessoa.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_internet.h"
#include "gxr_telefone.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using kvEmpresaControles::Data;
using kvEmpresaControles::Texto;

namespace {

// The registration number, always six digits.
class TEditRE : public QSpinBox {
public:
    TEditRE()
    {
        // The upper limit is what keeps the number within six digits, because the padding below
        // only fills and never cuts.
        setRange(0, 999999);
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setFixedWidth(90);
    }

protected:
    // Only the text is padded: the value 42 is shown as 000042, while the field still receives 42.
    QString textFromValue(int piValor) const override { return QStringLiteral("%1").arg(piValor, 6, 10, QLatin1Char('0')); }
};

// Makes an empty place that PreparaCampos later fills with one of the person's lists. It is
// created without a parent; the tab or layout it is added to takes ownership. The minimum height
// keeps the place visible before it has content.
QWidget *Local(const char *psNome)
{
    auto *LpLocal = new QWidget;
    LpLocal->setObjectName(QLatin1String(psNome));
    LpLocal->setMinimumHeight(150);
    return LpLocal;
}

}  // namespace

// The controls are created first, then arranged into the header and the tabs, and last tied to the
// datasets. The constant lookups already need a session in the initialiser list, before FpModulo
// is set, so they take it from poDono.
TFFUNC_Funcionario_Cadastro::TFFUNC_Funcionario_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , imFoto(new QLabel)
    , edCodFuncionario(Texto("edCodFuncionario", 10, true))
    , edCPF(new TkvEditCPF_CNPJDB)
    , btnValidarCPF(new QPushButton(QStringLiteral("Validar CPF")))
    , edNome(Texto("edNome", 200, false))
    , pnDados(new QWidget)
    , edApelido(Texto("edApelido", 100, false))
    , edRegistro(new TEditRE)
    , edDtAdmissao(Data("edDtAdmissao", false))
    , edDtNascimento(Data("edDtNascimento", false))
    , edIdFolha(Texto("edIdFolha", 20, true))
    , edFuncao(kvEmpresaControles::Lookup("edFuncao", QStringLiteral("SELECT c.CodFuncao AS Codigo, c.DescFuncao AS \"MOST_Função\" "
                                                                      "FROM vw_rhu_funcao c WHERE c.ConsAtivo = 1 "
                                                                      "ORDER BY c.DescFuncao")))
    , edSalario(new QDoubleSpinBox)
    , edEmpresa(kvEmpresaControles::Lookup("edEmpresa", QStringLiteral("SELECT c.CodEmpresa AS Codigo, c.v_Apelido AS \"MOST_Empresa\" "
                                                                        "FROM vw_glb_empresa c ORDER BY c.v_Apelido")))
    , edTpSalario(kvRhuConstante(4, kvSessaoDoDono(poDono)))
    , edRegime(kvNovoLookupConstante(49, kvSessaoDoDono(poDono)))
    , pcAbas(new QTabWidget)
    , pnDocumentos(Local("pnDocumentos"))
    , edBanco(kvEmpresaControles::Lookup("edBanco", QStringLiteral("SELECT c.CodBanco AS Codigo, c.v_ApelidoCompleto AS \"MOST_Banco\" "
                                                                    "FROM vw_fin_banco c WHERE c.consAtivo = 1 "
                                                                    "ORDER BY c.v_ApelidoCompleto")))
    , edAgencia(Texto("edAgencia", 10, false))
    , edAgenciaDigito(Texto("edAgenciaDigito", 2, true))
    , edConta(Texto("edConta", 20, false))
    , edContaDigito(Texto("edContaDigito", 2, false))
    , edTipoConta(kvNovoLookupConstante(19, kvSessaoDoDono(poDono)))
    , edTipoChavePix(kvNovoLookupConstante(77, kvSessaoDoDono(poDono)))
    , edChavePix(Texto("edChavePix", 100, false))
    , edNomePai(Texto("edNomePai", 200, true))
    , edNomeMae(Texto("edNomeMae", 200, false))
    , edFeriasInicio(Data("edFeriasInicio", true))
    , edFeriasTermino(Data("edFeriasTermino", true))
    , edAfastInicio(Data("edAfastInicio", true))
    , edAfastTermino(Data("edAfastTermino", true))
    , edAvisoPrevio(Data("edAvisoPrevio", true))
    , edDtDemissao(Data("edDtDemissao", true))
    , pnTelefones(Local("pnTelefones"))
    , pnInternet(Local("pnInternet"))
    , pnEnderecos(Local("pnEnderecos"))
    , acExcluirAfastamento(new TkvControleAcessoTela(this))
{
    setObjectName(QStringLiteral("FFUNC_Funcionario_Cadastro"));
    setWindowTitle(QStringLiteral("Edição do Cadastro de Funcionários"));
    // Null when the owner is another kind of object. The form can still be built then, but without
    // details, person lookup or commit.
    FpModulo = qobject_cast<TdmFUNC_Funcionario *>(poDono);
    TkvOracleSession *LpSessao = kvSessaoDoDono(poDono);
    // The session has to be given before the lookups are opened in the next loop, since opening
    // runs their queries.
    for (TkvComboBoxLookup *LpLookup : {edFuncao, edEmpresa, edBanco})
        LpLookup->SetSessaoORCL(LpSessao);
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edFuncao),
                                             static_cast<TkvComboBoxLookupComum *>(edEmpresa),
                                             static_cast<TkvComboBoxLookupComum *>(edBanco)})
        LpLookup->Abrir(kvfaAbrir);
    // The PIX key type is optional, so an empty choice must pass validation.
    edTipoChavePix->Validador().SetPodeVazio(true);
    edTpSalario->setObjectName(QStringLiteral("edTpSalario"));
    edRegime->setObjectName(QStringLiteral("edRegime"));
    edTipoConta->setObjectName(QStringLiteral("edTipoConta"));
    edTipoChavePix->setObjectName(QStringLiteral("edTipoChavePix"));
    edRegistro->setObjectName(QStringLiteral("edRegistro"));
    edSalario->setObjectName(QStringLiteral("edSalario"));
    edSalario->setDecimals(2);
    // A spin box stops at 99.99 by default and would clamp a larger salary, so the range is
    // widened before a value arrives.
    edSalario->setRange(0, 9999999.99);
    edSalario->setGroupSeparatorShown(true);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    edCPF->SetTipoEdicao(eteCPF);
    btnValidarCPF->setObjectName(QStringLiteral("btnValidarCPF"));
    // The code comes from the database. The field can be read, but neither typing nor the Tab key
    // reaches it.
    edCodFuncionario->setReadOnly(true);
    edCodFuncionario->setFocusPolicy(Qt::NoFocus);
    edCodFuncionario->setFixedWidth(90);
    for (QLineEdit *LpEdit : {static_cast<QLineEdit *>(edNome), static_cast<QLineEdit *>(edApelido),
                              static_cast<QLineEdit *>(edNomePai), static_cast<QLineEdit *>(edNomeMae)})
        kvControlesPessoa::Maiusculas(LpEdit);
    // The last leave is recorded elsewhere: shown only.
    for (TkvDateEdit *LpData : {edAfastInicio, edAfastTermino})
        LpData->setEnabled(false);
    imFoto->setObjectName(QStringLiteral("imFoto"));
    // MostraFoto scales the picture to this size, so changing it here changes the photo as well.
    imFoto->setFixedSize(120, 160);
    imFoto->setAlignment(Qt::AlignCenter);
    imFoto->setFrameShape(QFrame::StyledPanel);

    // Header: the photo beside the CPF, the name and the employment data.
    auto *LpCabecalho = new QWidget;
    auto *LpLinha = new QHBoxLayout(LpCabecalho);
    LpLinha->setContentsMargins(0, 0, 0, 0);
    LpLinha->addWidget(imFoto, 0, Qt::AlignTop);
    auto *LpColuna = new QWidget;
    auto *LpColunaLayout = new QVBoxLayout(LpColuna);
    LpColunaLayout->setContentsMargins(0, 0, 0, 0);
    LpLinha->addWidget(LpColuna, 1);
    auto *LpIdentidade = new QWidget;
    QFormLayout *LpItensId = NovoLayoutItens(LpIdentidade);
    // An item ties a caption and a control to a column of the record. The lookups further down
    // name two columns: the code that is stored and the text that goes with it.
    kvAdicionaItensCadastro(this, LpItensId,
                            {{QStringLiteral("ID:"), edCodFuncionario, "edCodFuncionario", "CODFUNCIONARIO"},
                             {QStringLiteral("CPF:"), edCPF, "edCPF", "V_CPFCOMPLETO"}});
    // The identity items are added in two calls so that this button falls between the CPF and the
    // name.
    LpItensId->addRow(QString(), btnValidarCPF);
    kvAdicionaItensCadastro(this, LpItensId,
                            {{QStringLiteral("Nome Completo do Funcionário:"), edNome, "edNome", "V_NOME"}});
    LpColunaLayout->addWidget(LpIdentidade);
    // Groups the employment fields in one panel, so that PreparaCampos and ValidarCPF can disable
    // and enable them together.
    pnDados->setObjectName(QStringLiteral("pnDados"));
    auto *LpDadosLinha = new QHBoxLayout(pnDados);
    LpDadosLinha->setContentsMargins(0, 0, 0, 0);
    auto *LpDados1 = new QWidget;
    auto *LpDados2 = new QWidget;
    LpDadosLinha->addWidget(LpDados1, 1);
    LpDadosLinha->addWidget(LpDados2, 1);
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpDados1),
                            {{QStringLiteral("Apelido do Funcionário:"), edApelido, "edApelido", "V_APELIDO"},
                             {QStringLiteral("RE:"), edRegistro, "edRegistro", "REGISTRO"},
                             {QStringLiteral("Dt.Admissão:"), edDtAdmissao, "edDtAdmissao", "DTADMISSAO"},
                             {QStringLiteral("Dt.Nascimento:"), edDtNascimento, "edDtNascimento", "V_DTNASCIMENTO"},
                             {QStringLiteral("ID Folha:"), edIdFolha, "edIdFolha", "IDFOLHA"}});
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpDados2),
                            {{QStringLiteral("Função:"), edFuncao, "edFuncao", "CODFUNCAO", "V_FUNCAO"},
                             {QStringLiteral("Salário:"), edSalario, "edSalario", "SALARIO"},
                             {QStringLiteral("Empresa:"), edEmpresa, "edEmpresa", "CODEMPRESA", "EMPRESA"},
                             {QStringLiteral("Tipo do salário:"), edTpSalario, "edTpSalario", "CONSTPSALARIO", "V_TPSALARIO"},
                             {QStringLiteral("Regime de contratação:"), edRegime, "edRegime", "CONSREGIMECONTRATACAO",
                              "REGIMECONTRATACAO"}});
    LpColunaLayout->addWidget(pnDados);
    LayoutCadastro()->addWidget(LpCabecalho);

    // Tabs.
    pcAbas->setObjectName(QStringLiteral("pcAbas"));
    pcAbas->addTab(pnDocumentos, QStringLiteral("Documentos"));
    auto *LpBancarios = new QWidget;
    auto *LpBancariosLayout = new QHBoxLayout(LpBancarios);
    auto *LpBanco = new QGroupBox(QStringLiteral("Dados Bancários"));
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpBanco),
                            {{QStringLiteral("Banco:"), edBanco, "edBanco", "CODBANCO", "V_BANCO"},
                             {QStringLiteral("Agência:"), edAgencia, "edAgencia", "AGENCIANUMERO"},
                             {QStringLiteral("Dig.:"), edAgenciaDigito, "edAgenciaDigito", "AGENCIADIGITO"},
                             {QStringLiteral("Conta:"), edConta, "edConta", "CONTANUMERO"},
                             {QStringLiteral("Dig.:"), edContaDigito, "edContaDigito", "CONTADIGITO"},
                             {QStringLiteral("Tipo da Conta:"), edTipoConta, "edTipoConta", "CONSTPCONTA", "V_TIPOCONTA"},
                             {QStringLiteral("Tipo da Chave PIX:"), edTipoChavePix, "edTipoChavePix", "CONSTIPOCHAVEPIX",
                              "TIPOCHAVEPIX"},
                             {QStringLiteral("Chave PIX:"), edChavePix, "edChavePix", "CHAVEPIX"}});
    LpBancariosLayout->addWidget(LpBanco, 1);
    auto *LpOutros = new QWidget;
    auto *LpOutrosLayout = new QVBoxLayout(LpOutros);
    LpOutrosLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpPais = new QWidget;
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpPais),
                            {{QStringLiteral("Nome do Pai:"), edNomePai, "edNomePai", "NOMEPAI"},
                             {QStringLiteral("Nome da Mãe:"), edNomeMae, "edNomeMae", "NOMEMAE"}});
    LpOutrosLayout->addWidget(LpPais);
    // One row for each pair of dates, so that the three groups are built by the same loop. The
    // columns hold the controls, their names, their database fields and the caption of the second
    // date.
    const struct {
        const char *sTitulo;
        TkvDateEdit *pInicio, *pFim;
        const char *sNomeInicio, *sCampoInicio, *sNomeFim, *sCampoFim, *sTituloFim;
    } LaPeriodos[] = {
        {"Últimas férias", edFeriasInicio, edFeriasTermino, "edFeriasInicio", "FERIAS_DTINICIO", "edFeriasTermino",
         "FERIAS_DTTERMINO", "Dt.Término:"},
        {"Último afastamento", edAfastInicio, edAfastTermino, "edAfastInicio", "AFAST_DTINICIO", "edAfastTermino",
         "AFAST_DTTERMINO", "Dt.Término:"},
        {"Rescisão", edAvisoPrevio, edDtDemissao, "edAvisoPrevio", "DTAVISOPREVIO", "edDtDemissao", "DTDEMISSAO",
         "Dt.Demissão:"}};
    for (const auto &P : LaPeriodos) {
        auto *LpGrupo = new QGroupBox(QString::fromUtf8(P.sTitulo));
        // The termination group is recognised by its first control. Its first date is the notice
        // and not the start of a period, so it needs a caption of its own.
        const bool LbRescisao = P.pInicio == edAvisoPrevio;
        kvAdicionaItensCadastro(this, NovoLayoutItens(LpGrupo),
                                {{LbRescisao ? QStringLiteral("Aviso prévio:") : QStringLiteral("Dt.Início:"), P.pInicio,
                                  P.sNomeInicio, P.sCampoInicio},
                                 {QString::fromUtf8(P.sTituloFim), P.pFim, P.sNomeFim, P.sCampoFim}});
        LpOutrosLayout->addWidget(LpGrupo);
    }
    LpOutrosLayout->addStretch(1);
    LpBancariosLayout->addWidget(LpOutros, 1);
    pcAbas->addTab(LpBancarios, QStringLiteral("Dados Bancários"));

    // Phones and internet addresses side by side, the residential addresses below.
    auto *LpOutrosDados = new QWidget;
    auto *LpOutrosDadosLayout = new QGridLayout(LpOutrosDados);
    // The numbers are row, column and columns spanned. The addresses, at 1, 0, 2, take the whole
    // second row, below the phones at 0, 0 and the internet list at 0, 1.
    const struct {
        const char *sTitulo;
        QWidget *pLocal;
        int iLinha, iColuna, iColunas;
    } LaListas[] = {{"Telefones de contato:", pnTelefones, 0, 0, 1},
                    {"Internet:", pnInternet, 0, 1, 1},
                    {"Endereço Residencial — Endereços:", pnEnderecos, 1, 0, 2}};
    for (const auto &L : LaListas) {
        // The titles are plain char literals with accents and a dash, so they are decoded as
        // UTF-8; read as Latin-1 they would show wrong characters.
        auto *LpGrupo = new QGroupBox(QString::fromUtf8(L.sTitulo));
        auto *LpGrupoLayout = new QVBoxLayout(LpGrupo);
        LpGrupoLayout->setContentsMargins(4, 4, 4, 4);
        LpGrupoLayout->addWidget(L.pLocal);
        LpOutrosDadosLayout->addWidget(LpGrupo, L.iLinha, L.iColuna, 1, L.iColunas);
    }
    // Gives the spare height to the addresses row.
    LpOutrosDadosLayout->setRowStretch(1, 1);
    pcAbas->addTab(LpOutrosDados, QStringLiteral("Outros Dados"));

    // Turns a method of the data module into a grid handler that acts only while the employee is
    // being included or edited. The method pointer is copied into the inner function because that
    // one is kept by the grid after this call has ended. The mode is tested at each click, since
    // it is not settled while the constructor runs.
    auto LAcaoDetalhe = [this](void (TdmFUNC_Funcionario::*pMetodo)(TkvTipoAcaoCadastro)) {
        return [this, pMetodo](TkvTipoAcaoCadastro peAcao) {
            if (FpModulo && !SomenteLeitura() && (TipoAcao() == tacIncluir || TipoAcao() == tacEditar))
                (FpModulo->*pMetodo)(peAcao);
        };
    };
    // The dependants' changes stay in the module's cache, so this grid may be used for an employee
    // who has no code yet.
    grDependentes = new TkvGradeDetalhe(QString(), "grDependentes",
                                        {{QStringLiteral("V_NOME"), QStringLiteral("Nome do Dependente"), 220},
                                         {QStringLiteral("V_CPFCOMPLETO"), QStringLiteral("CPF"), 105},
                                         {QStringLiteral("V_SEXO"), QStringLiteral("Sexo"), 75},
                                         {QStringLiteral("V_DTNASCIMENTO"), QStringLiteral("Dt.Nascimento"), 85},
                                         {QStringLiteral("V_PARENTESCO"), QStringLiteral("Parentesco"), 90},
                                         {QStringLiteral("V_BANCO"), QStringLiteral("Banco"), 80},
                                         {QStringLiteral("AGENCIANUMERO"), QStringLiteral("Agência"), 60},
                                         {QStringLiteral("AGENCIADIGITO"), QStringLiteral("Dígito"), 40},
                                         {QStringLiteral("CONTANUMERO"), QStringLiteral("Conta"), 80},
                                         {QStringLiteral("CONTADIGITO"), QStringLiteral("Dígito"), 40},
                                         {QStringLiteral("V_TIPOCONTA"), QStringLiteral("Tipo da Conta"), 90}},
                                        LAcaoDetalhe(&TdmFUNC_Funcionario::DependenteAcao),
                                        {QStringLiteral("Incluir Dependente"), QStringLiteral("Alterar Dependente"),
                                         QStringLiteral("Excluir Dependente")});
    pcAbas->addTab(grDependentes, QStringLiteral("Dependentes"));
    grAfastamentos = new TkvGradeDetalhe(QString(), "grAfastamentos",
                                         {{QStringLiteral("DTINICIO"), QStringLiteral("Início"), 90},
                                          {QStringLiteral("DTTERMINO"), QStringLiteral("Término"), 90},
                                          {QStringLiteral("DHINCLUSAO"), QStringLiteral("Cadastrado em"), 130}},
                                         [this](TkvTipoAcaoCadastro peAcao) {
                                             // Only the delete is answered, and the permission is
                                             // tested again at the click, so the handler does not
                                             // depend on the button being disabled.
                                             if (!FpModulo || peAcao != tacExcluir || !acExcluirAfastamento->Status())
                                                 return;
                                             FpModulo->ExcluirAfastamento();
                                             // Read again: the grid lays its columns out again.
                                             grAfastamentos->SetDataSet(FpModulo->QAfastamento);
                                         });
    // Leaves are not entered or changed in this form, so the grid keeps only its delete action.
    grAfastamentos->acIncluir->setVisible(false);
    grAfastamentos->acAlterar->setVisible(false);
    acExcluirAfastamento->setObjectName(QStringLiteral("acExcluirAfastamento"));
    // Ties the grid's delete action to the user's grant. The menu number has to be set before
    // PreparaCampos calls MudaStatus, which works from it.
    acExcluirAfastamento->AccessControl().SetIDMenu(kvFuncionarioRegras::CiMenuExcluirAfastamento);
    acExcluirAfastamento->SetComponent(grAfastamentos->acExcluir);
    pcAbas->addTab(grAfastamentos, QStringLiteral("Histórico de afastamento"));
    grBeneficios = new TkvGradeDetalhe(QString(), "grBeneficios",
                                       {{QStringLiteral("CODINTERNO"), QStringLiteral("Código"), 70},
                                        {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 220},
                                        {QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 60},
                                        {QStringLiteral("CUSTOUNITARIO"), QStringLiteral("Custo unitário"), 90, true,
                                         QStringLiteral("#,##0.00")},
                                        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80},
                                        {QStringLiteral("CUSTOTOTAL"), QStringLiteral("Custo total"), 90, true,
                                         QStringLiteral("#,##0.00")}},
                                       [this](TkvTipoAcaoCadastro peAcao) {
                                           // Stricter than the dependants: a benefit goes to the
                                           // database at once and needs an employee already
                                           // stored, so including one is refused while the
                                           // employee himself is new.
                                           if (!FpModulo || SomenteLeitura() || TipoAcao() != tacEditar)
                                               return;
                                           FpModulo->BeneficioAcao(peAcao);
                                           // BeneficioAcao has just reopened the dataset, so the
                                           // grid takes it again.
                                           grBeneficios->SetDataSet(FpModulo->QBeneficios);
                                       });
    // A benefit can be included or deleted but not altered, so a wrong one is deleted and included
    // again.
    grBeneficios->acAlterar->setVisible(false);
    pcAbas->addTab(grBeneficios, QStringLiteral("Benefícios"));
    pcAbas->setMinimumHeight(300);
    LayoutCadastro()->addWidget(pcAbas, 1);

    connect(btnValidarCPF, &QPushButton::clicked, this, [this] { ValidarCPF(); });
    // Lets the grids know their datasets from the start; PreparaCampos hands them over again once
    // the details are open.
    if (FpModulo) {
        grDependentes->SetDataSet(FpModulo->QDependente);
        grAfastamentos->SetDataSet(FpModulo->QAfastamento);
        grBeneficios->SetDataSet(FpModulo->QBeneficios);
    }
}

// Runs after the action is known and the record is in place. The person's lists, the details and
// the photo are loaded for that record, and then the controls are enabled to suit the action.
void TFFUNC_Funcionario_Cadastro::PreparaCampos()
{
    T_FormCadastro::PreparaCampos();
    const TkvTipoAcaoCadastro LeAcao = TipoAcao();
    // Deleting, consulting and printing also count as read-only for the person's lists, even when
    // the form itself is not marked so.
    const bool LbSomenteLeitura = SomenteLeitura() || LeAcao == tacExcluir || LeAcao == tacConsultar || LeAcao == tacImprimir;
    if (FpModulo) {
        // A new employee has no person yet, so his lists start with -1. ValidarCPF moves them to
        // the person found, or the save gives them the code the package created.
        const int LiPessoa = LeAcao == tacIncluir ? -1 : int(FpModulo->QPesquisa->FieldByName(QStringLiteral("CODPESSOA")).AsInteger());
        // The module's pointers are filled here because its save, confirm and close steps reach
        // the lists through them. A list not assigned would be shown but not written.
        FpModulo->FoEndereco = TdmGXR_Endereco::CriaEndereco(pnEnderecos, LiPessoa, LbSomenteLeitura);
        FpModulo->FoTelefone = TdmGXR_telefone::CriaTelefone(pnTelefones, LiPessoa, LbSomenteLeitura);
        FpModulo->FoInternet = TdmGXR_Internet::CriaInternet(pnInternet, LiPessoa, LbSomenteLeitura);
        FpModulo->FoDocumento = TdmGXR_Documentos::CriaDocumentos(pnDocumentos, LiPessoa, false, false, false, true, false,
                                                                  true, LbSomenteLeitura);
        // The grids receive their datasets after this, when the columns and rows of the employee
        // are available.
        FpModulo->AbreDetalhes();
        grDependentes->SetDataSet(FpModulo->QDependente);
        grAfastamentos->SetDataSet(FpModulo->QAfastamento);
        grBeneficios->SetDataSet(FpModulo->QBeneficios);
    }
    _ckContinuarInserindo->hide();
    // A new employee starts from his CPF; a stored one keeps it.
    const bool LbIncluindo = LeAcao == tacIncluir;
    // While including, the name, the employment panel and the tabs are disabled until the CPF step
    // is done. In the other modes they are enabled and the CPF is locked, so a stored employee
    // cannot be moved to another person.
    edCPF->setEnabled(LbIncluindo);
    btnValidarCPF->setVisible(LbIncluindo);
    edNome->setEnabled(!LbIncluindo);
    pnDados->setEnabled(!LbIncluindo);
    pcAbas->setEnabled(!LbIncluindo);
    acExcluirAfastamento->MudaStatus();
    // Comes after AbreDetalhes, which opens the dataset the photo is read from.
    MostraFoto();
}

// The text is set first and stays when the dataset is closed, there is no row or the bytes are not
// a readable image. Clearing also removes the picture of the employee shown before.
void TFFUNC_Funcionario_Cadastro::MostraFoto()
{
    imFoto->clear();
    imFoto->setText(QStringLiteral("Sem foto"));
    if (!FpModulo || !FpModulo->QFoto->Active() || FpModulo->QFoto->IsEmpty())
        return;
    QPixmap LFoto;
    // The proportions are kept inside 120 by 160: a photo of 300 by 600 is limited by its height
    // and becomes 80 by 160. Setting the pixmap replaces the text.
    if (LFoto.loadFromData(FpModulo->QFoto->FieldByName(QStringLiteral("FOTO")).AsBytes()))
        imFoto->setPixmap(LFoto.scaled(imFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Ends the first step of including an employee. An invalid CPF shows a warning and leaves
// everything locked; a valid or empty one releases the form, and a person already known fills in
// the name, nickname and birth date.
void TFFUNC_Funcionario_Cadastro::ValidarCPF()
{
    // The CPF is disabled once accepted, so a second call changes nothing.
    if (!edCPF->isEnabled())
        return;
    // Only digits count, so a field holding nothing but mask characters is empty. An empty CPF is
    // accepted without a search, and the employee is then entered as a new person.
    const bool LbVazio = edCPF->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty();
    if (!LbVazio && !edCPF->DocumentoValido()) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Informar um CPF válido para o funcionário."), QString());
        return;
    }
    // Enabled before the focus is moved, because a disabled control cannot receive it.
    edNome->setEnabled(true);
    pnDados->setEnabled(true);
    pcAbas->setEnabled(true);
    edNome->setFocus();
    if (FpModulo) {
        TkvOracleDataSet &LRegistro = *FpModulo->QPesquisa;
        // Written to the record directly, so the CPF is there before the search adds the person's
        // other data to the same record.
        LRegistro.FieldByName(QStringLiteral("V_CPFCOMPLETO")).SetValue(edCPF->text());
        const int LiPessoa = LbVazio ? -1 : FpModulo->BuscaPessoa(LRegistro, edCPF->text());
        // The person's own lists are shown (and added to) once he is known.
        if (LiPessoa > 0)
            for (TdmGXR_SubEditorPessoa *LpSub : FpModulo->SubEditores())
                LpSub->AtualizaPessoa(LiPessoa);
    }
    // Locks the CPF that the search was made with. Hiding the button is also the mark PodeGravar
    // looks for, so both must happen on the path that accepts the CPF.
    edCPF->setEnabled(false);
    btnValidarCPF->hide();
}

// Leaves the reason in FsErroConsistencia before refusing. These checks come before those of the
// base class, so the user is told first about the CPF, then about the company.
bool TFFUNC_Funcionario_Cadastro::PodeGravar()
{
    // A visible button means the CPF step is still pending. It sits in the header and not in a
    // tab, so changing tabs does not affect the test.
    if (TipoAcao() == tacIncluir && btnValidarCPF->isVisible()) {
        FsErroConsistencia = QStringLiteral("Valide o CPF do funcionário antes de gravar.");
        return false;
    }
    // Catches the 0 that a new record receives when the module has no default company. A delete is
    // exempt, since the company no longer matters.
    if (FpModulo && TipoAcao() != tacExcluir
        && FpModulo->QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger() <= 0) {
        FsErroConsistencia = QStringLiteral("Informe a empresa do funcionário.");
        return false;
    }
    return T_FormCadastro::PodeGravar();
}

// The base class writes the record, which sets off GravaFuncionario and all that it saves. An
// exception there skips both the commit and the confirmation, so the lists keep their pending
// changes for another attempt.
void TFFUNC_Funcionario_Cadastro::GravaDados()
{
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The employee, his person's lists and his dependants went through together; after the
    // commit the lists take the written rows as theirs.
    FpModulo->QPesquisa->Commit();
    // After the commit on purpose: if the commit itself fails, the lists still hold their changes
    // as unsaved.
    FpModulo->ConfirmaDetalhes();
}

// The base class releases the record first; then the details are closed and the person's lists
// deleted, so the next opening creates new ones in PreparaCampos.
void TFFUNC_Funcionario_Cadastro::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    if (!FpModulo)
        return;
    FpModulo->FechaDetalhes();
}
