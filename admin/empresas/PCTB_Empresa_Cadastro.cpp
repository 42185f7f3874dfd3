/*
 * Builds the company edit form and carries one edit through preparation, document check, saving
 * and release. The constructor creates the controls and detail grids once and ties them to the
 * module's datasets. PreparaCampos adds the person's sub-editors and sets the locks for the
 * current action, while _preparaTela opens or closes the data group. For a new company that group
 * stays closed until ValidarDocumento has dealt with the CNPJ. GravaDados commits and has the
 * module confirm the details; LiberaDados takes the sub-editors away from the module before
 * deleting them. The module pointer, the tab pages and the list of grids are the state these steps
 * share.
 */
#include "PCTB_Empresa_Cadastro.h"

#include "PCTB_Empresa.h"
#include "kvEditorLogo.h"
#include "kvEmpresaControles.h"
#include "kvEmpresaTextos.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_internet.h"
#include "gxr_observacao.h"
#include "gxr_telefone.h"
#include "kvAplicacao.h"
#include "kvConsultaCNPJ.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using kvEmpresaControles::Texto;

namespace {

// The situations as a lookup list (fixed texts).
QString SQLSituacoes()
{
    // Each situation becomes one row literal: code 1 with text X gives (1, 'X'), and the rows are
    // joined by commas into the VALUES list. The texts go between the quotes unchanged, so a text
    // must not contain an apostrophe, and an empty list would leave VALUES without a row.
    QStringList LslLinhas;
    for (const auto &[LiCodigo, LsTexto] : kvEmpresaTextos::Situacoes())
        LslLinhas.append(QStringLiteral("(%1, '%2')").arg(LiCodigo).arg(LsTexto));
    return QStringLiteral("SELECT v.Codigo, v.Descricao AS \"DESC_Situação\" FROM (VALUES %1) v(Codigo, Descricao) "
                          "ORDER BY v.Codigo")
        .arg(LslLinhas.join(QStringLiteral(", ")));
}

}  // namespace

// The initializers create the controls, and the body sets them up, lays them out and binds them.
// NovaAba adds its tabs to pcDetalhes, and the datasets can be attached only once all the grids
// exist.
TFPCTB_empresa_cadastro::TFPCTB_empresa_cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodEmpresa(Texto("edCodEmpresa", 10, true))
    , edCNPJ(new TkvEditCPF_CNPJDB)
    , btnValidarDocumento(new QPushButton(QStringLiteral("Validar documento")))
    , grDadosEmpresa(new QGroupBox(QStringLiteral("Dados da empresa")))
    , edSituacao(new TkvComboBoxLookup)
    , edNome(Texto("edNome", 200, false))
    , edApelido(Texto("edApelido", 100, false))
    , edNomeRelatorio(Texto("edNomeRelatorio", 100, true))
    , edComplementoCCusto(Texto("edComplementoCCusto", 60, true))
    , edCodEmpresaGrupo(new TkvComboBoxLookup)
    , edConsOptanteSimples(kvControlesPessoa::Constante("edConsOptanteSimples", 12, kvControlesPessoa::SessaoDoDono(poDono)))
    , edDHCadastro(Texto("edDHCadastro", 20, true))
    , edLogo(new TkvEditorLogo)
    , pcDetalhes(new QTabWidget)
{
    setObjectName(QStringLiteral("FPCTB_empresa_cadastro"));
    // The cast gives null when the owner is not the company module. The form is then still built,
    // but the grids get no datasets, which is why later steps test FpModulo.
    FpModulo = qobject_cast<TdmPCTB_Empresa *>(poDono);
    TkvOracleSession *LpSessao = kvControlesPessoa::SessaoDoDono(poDono);
    edCNPJ->setObjectName(QStringLiteral("edCNPJ"));
    edCNPJ->SetTipoEdicao(eteCNPJ);
    btnValidarDocumento->setObjectName(QStringLiteral("btnValidarDocumento"));
    grDadosEmpresa->setObjectName(QStringLiteral("grDadosEmpresa"));
    edSituacao->setObjectName(QStringLiteral("edSituacao"));
    edSituacao->SetSQLText(SQLSituacoes());
    edCodEmpresaGrupo->setObjectName(QStringLiteral("edCodEmpresaGrupo"));
    edCodEmpresaGrupo->SetSQLText(QStringLiteral("SELECT g.CodEmpresaGrupo AS Codigo, g.DescrGrupo AS \"DESC_Grupo\" "
                                                 "FROM vw_glb_empresagrupo g ORDER BY g.DescrGrupo"));
    // A company may belong to no group, so an empty choice must pass the validation.
    edCodEmpresaGrupo->Validador().SetPodeVazio(true);
    edLogo->setObjectName(QStringLiteral("edLogo"));
    // The lookups are of two classes; the cast to their common base lets one loop serve them. Each
    // gets its session before it is opened, since opening runs its query.
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edSituacao),
                                             static_cast<TkvComboBoxLookupComum *>(edCodEmpresaGrupo),
                                             static_cast<TkvComboBoxLookupComum *>(edConsOptanteSimples)}) {
        LpLookup->SetSessaoORCL(LpSessao);
        LpLookup->Abrir(kvfaAbrir);
    }
    // These two are only shown. Without a focus policy the Tab key skips them and goes to the
    // fields that can be typed in.
    for (TkvTextEdit *LpEdit : {edCodEmpresa, edDHCadastro}) {
        LpEdit->setReadOnly(true);
        LpEdit->setFocusPolicy(Qt::NoFocus);
        LpEdit->setFixedWidth(140);
    }
    edNome->setMinimumWidth(380);
    kvControlesPessoa::Maiusculas(edApelido);

    // The code and the CNPJ stay outside the company's data: a new company starts there.
    auto *LpTopo = new QWidget;
    auto *LpTopoLayout = new QHBoxLayout(LpTopo);
    LpTopoLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpCodigo = new QWidget;
    AdicionaItem(NovoLayoutItens(LpCodigo), QStringLiteral("Código:"), edCodEmpresa);
    auto *LpDocumento = new QWidget;
    AdicionaItem(NovoLayoutItens(LpDocumento), QStringLiteral("CNPJ:"), edCNPJ);
    LpTopoLayout->addWidget(LpCodigo);
    LpTopoLayout->addWidget(LpDocumento);
    LpTopoLayout->addWidget(btnValidarDocumento);
    LpTopoLayout->addStretch();
    LayoutCadastro()->addWidget(LpTopo);

    // The stretch factors share the width 3 to 2: of 1000 pixels the left column gets about 600
    // and the right one about 400, as far as the minimum widths allow.
    auto *LpColunas = new QHBoxLayout(grDadosEmpresa);
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    LpColunas->addWidget(LpEsquerda, 3);
    LpColunas->addWidget(LpDireita, 2);
    QFormLayout *LpItens = NovoLayoutItens(LpEsquerda);
    AdicionaItem(LpItens, QStringLiteral("Situação:"), edSituacao);
    AdicionaItem(LpItens, QStringLiteral("Razão social:"), edNome);
    AdicionaItem(LpItens, QStringLiteral("Nome fantasia:"), edApelido);
    AdicionaItem(LpItens, QStringLiteral("Nome para seleção e relatórios internos:"), edNomeRelatorio);
    AdicionaItem(LpItens, QStringLiteral("Complemento para centro de custo:"), edComplementoCCusto);
    QFormLayout *LpItensDireita = NovoLayoutItens(LpDireita);
    AdicionaItem(LpItensDireita, QStringLiteral("Grupo econômico:"), edCodEmpresaGrupo);
    AdicionaItem(LpItensDireita, QStringLiteral("Optante simples:"), edConsOptanteSimples);
    AdicionaItem(LpItensDireita, QStringLiteral("Data/hora cadastro:"), edDHCadastro);
    AdicionaItem(LpItensDireita, QStringLiteral("Logo:"), edLogo);
    LayoutCadastro()->addWidget(grDadosEmpresa);

    // The five lists of the person, a tab each.
    auto *LpPessoa = new QTabWidget;
    LpPessoa->setObjectName(QStringLiteral("pcPessoa"));
    LpPessoa->setMinimumHeight(210);
    // Both arrays and FaLocais share one index, 0 for the addresses up to 4 for the documents.
    // PreparaCampos places the sub-editors by these same numbers, so a change of order here must
    // be made there too. The titles have accents and are read as UTF-8; the object names are plain
    // ASCII.
    const char *LaTitulos[] = {"Endereços", "Telefones", "Internet", "Observações", "Documentos"};
    const char *LaNomes[] = {"liEnderecos", "liTelefones", "liInternet", "liObservacoes", "liDocumentos"};
    for (int LiI = 0; LiI < 5; ++LiI) {
        // The pages stay empty here. PreparaCampos fills them for each edit, because the
        // sub-editors depend on the company's code and on the action.
        FaLocais[LiI] = new QWidget;
        FaLocais[LiI]->setObjectName(QLatin1String(LaNomes[LiI]));
        LpPessoa->addTab(FaLocais[LiI], QString::fromUtf8(LaTitulos[LiI]));
    }
    LayoutCadastro()->addWidget(LpPessoa);

    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pcDetalhes->setMinimumHeight(230);
    LayoutCadastro()->addWidget(pcDetalhes);
    TdmPCTB_Empresa *M = FpModulo;
    // Turns a module method and an action into a callback without parameters:
    // LAcao(&TdmPCTB_Empresa::NFEditar, tacExcluir) gives a function that runs
    // M->NFEditar(tacExcluir). Everything is captured by value, as the callbacks run long after
    // the constructor has returned.
    auto LAcao = [M](void (TdmPCTB_Empresa::*pfAcao)(TkvTipoAcaoCadastro), TkvTipoAcaoCadastro peAcao) {
        return [M, pfAcao, peAcao] { (M->*pfAcao)(peAcao); };
    };
    grResponsavel = NovaAba(QStringLiteral("Responsáveis"), "grResponsavel", true,
                            LAcao(&TdmPCTB_Empresa::ResponsavelEditar, tacIncluir),
                            LAcao(&TdmPCTB_Empresa::ResponsavelEditar, tacEditar),
                            LAcao(&TdmPCTB_Empresa::ResponsavelEditar, tacExcluir));
    // The structures and their partners share one page, side by side. Its layout must exist before
    // the two NovaAba calls, which add their panels through poAba->layout().
    auto *LpAbaQuadro = new QWidget;
    auto *LpQuadroLayout = new QHBoxLayout(LpAbaQuadro);
    LpQuadroLayout->setContentsMargins(0, 0, 0, 0);
    grQuadro = NovaAba(QStringLiteral("Quadro societário"), "grQuadro", true, [M] { M->QuadroIncluir(); }, {},
                       [M] { M->QuadroExcluir(); }, LpAbaQuadro);
    // The empty title keeps NovaAba from adding a second tab: the page is already in pcDetalhes
    // from the call for grQuadro.
    grSocio = NovaAba(QString(), "grSocio", true, LAcao(&TdmPCTB_Empresa::SociosAcao, tacIncluir),
                      LAcao(&TdmPCTB_Empresa::SociosAcao, tacEditar), LAcao(&TdmPCTB_Empresa::SociosAcao, tacExcluir),
                      LpAbaQuadro);
    // Index 1 is the partners' panel, the second one added. The structures' panel keeps stretch 0,
    // so the spare width goes to the partners.
    LpQuadroLayout->setStretch(1, 3);
    grNF = NovaAba(QStringLiteral("Documentos de Faturamento"), "grNF", false, LAcao(&TdmPCTB_Empresa::NFEditar, tacIncluir),
                   LAcao(&TdmPCTB_Empresa::NFEditar, tacEditar), LAcao(&TdmPCTB_Empresa::NFEditar, tacExcluir));
    grRegime = NovaAba(QStringLiteral("Regime de tributação"), "grRegime", false,
                       LAcao(&TdmPCTB_Empresa::RegimeEditar, tacIncluir), LAcao(&TdmPCTB_Empresa::RegimeEditar, tacEditar),
                       LAcao(&TdmPCTB_Empresa::RegimeEditar, tacExcluir));
    // Without callbacks for including and excluding, the rows of this grid can only be altered.
    // The same holds for grEvento below, and grHistFiscal gets no action at all.
    grImposto = NovaAba(QStringLiteral("Impostos"), "grImposto", false, {}, [M] { M->ImpostoEditar(); }, {});
    grEvento = NovaAba(QStringLiteral("Eventos contábeis"), "grEvento", true, {}, [M] { M->EventoCtbEditar(); }, {});
    grParametro = NovaAba(QStringLiteral("Parâmetros gerais"), "grParametro", false,
                          LAcao(&TdmPCTB_Empresa::ParametroEditar, tacIncluir),
                          LAcao(&TdmPCTB_Empresa::ParametroEditar, tacEditar),
                          LAcao(&TdmPCTB_Empresa::ParametroEditar, tacExcluir));
    grEmissor = NovaAba(QStringLiteral("Emissor de NFSe"), "grEmissor", false, LAcao(&TdmPCTB_Empresa::EmissorEditar, tacIncluir),
                        LAcao(&TdmPCTB_Empresa::EmissorEditar, tacEditar), LAcao(&TdmPCTB_Empresa::EmissorEditar, tacExcluir));
    grHistFiscal = NovaAba(QStringLiteral("Histório de alterações fiscais"), "grHistFiscal", true, {}, {}, {});
    // Must directly follow the history's NovaAba, as it takes the index of the last tab. The ten
    // grids make nine tabs, because grQuadro and grSocio share one, so the value is 8.
    FiAbaHistorico = pcDetalhes->count() - 1;
    if (M) {
        const QList<QPair<TkvGridDBTableView *, TkvOracleDataSet *>> LaLigacoes{
            {grResponsavel, M->QResponsavel}, {grQuadro, M->QQuadro},       {grSocio, M->QSocio},
            {grNF, M->QNF},                   {grRegime, M->QRegime},       {grImposto, M->QImposto},
            {grEvento, M->QEvento},           {grParametro, M->QParametro}, {grEmissor, M->QEmissor},
            {grHistFiscal, M->QHistFiscal}};
        for (const auto &[LpGradeDetalhe, LpDados] : LaLigacoes)
            LpGradeDetalhe->SetDataSet(LpDados);
        // The partners follow the focused structure.
        connect(grQuadro, &TkvGridDBTableView::RegistroFocadoMudou, this, [this, M] {
            // The partners are reopened for the newly focused structure. A grid takes its
            // dataset's columns when it opens, so the column layout has to be set again
            // afterwards.
            M->AbreSocios();
            DefineColunas();
        });
    }
    // These links carry the values between the dataset and the controls. The logo is not among
    // them; it reaches the module through its own signal below.
    dsEdicao->Liga(edCodEmpresa, QStringLiteral("CODEMPRESA"));
    dsEdicao->Liga(edCNPJ, QStringLiteral("DOCUMENTOCOMPLETO"));
    dsEdicao->Liga(edSituacao, QStringLiteral("CONSSITUACAO"), QStringLiteral("SITUACAO"));
    dsEdicao->Liga(edNome, QStringLiteral("NOME"));
    dsEdicao->Liga(edApelido, QStringLiteral("APELIDO"));
    dsEdicao->Liga(edNomeRelatorio, QStringLiteral("NOMERELATORIO"));
    dsEdicao->Liga(edComplementoCCusto, QStringLiteral("COMPLEMENTOCCUSTO"));
    dsEdicao->Liga(edCodEmpresaGrupo, QStringLiteral("CODEMPRESAGRUPO"), QStringLiteral("V_GRUPO"));
    dsEdicao->Liga(edConsOptanteSimples, QStringLiteral("CONSOPTANTESIMPLES"), QStringLiteral("V_OPTANTESIMPLES"));
    dsEdicao->Liga(edDHCadastro, QStringLiteral("DHCADASTRO"));
    connect(btnValidarDocumento, &QPushButton::clicked, this, &TFPCTB_empresa_cadastro::ValidarDocumento);
    // Each change of the picture is handed on at once, both the content and the file, so the
    // module already has it when the company is saved.
    connect(edLogo, &TkvEditorLogo::Mudou, this, [this] {
        if (FpModulo)
            FpModulo->DefineLogo(edLogo->Conteudo(), edLogo->Arquivo());
    });
    setMinimumSize(1100, 860);
}

// Makes a panel with a grid and its navigator, puts it in a tab or in the given page, and creates
// an action for each callback that is not empty. It also records the grid in FaGrades, through
// which PreparaCampos locks it.
TkvGridDBTableView *TFPCTB_empresa_cadastro::NovaAba(const QString &psTitulo, const char *psNome, bool pbSoGravada,
                                                     const std::function<void()> &pIncluir,
                                                     const std::function<void()> &pAlterar,
                                                     const std::function<void()> &pExcluir, QWidget *poAba)
{
    auto *LpPainel = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpPainel);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    auto *LpGrade = new TkvGridDBTableView(LpPainel);
    LpGrade->setObjectName(QLatin1String(psNome));
    LpLayout->addWidget(LpGrade);
    LpLayout->addWidget(LpGrade->Navegador());
    // A given page receives the panel in its layout, and the page rather than the panel becomes
    // the tab. Without a page the panel is the tab itself, so a call needs a title or a page for
    // the panel to be placed.
    if (poAba)
        poAba->layout()->addWidget(LpPainel);
    if (!psTitulo.isEmpty())
        pcDetalhes->addTab(poAba ? poAba : LpPainel, psTitulo);
    // An empty callback gives a null action, which the buttons and the double click below take as
    // "not offered". The action belongs to the grid and is destroyed with it.
    auto LNova = [this, LpGrade](const std::function<void()> &pfAcao, const QString &psTexto) -> QAction * {
        if (!pfAcao)
            return nullptr;
        auto *LpAcao = new QAction(psTexto, LpGrade);
        // The lock is tested when the action is triggered, because PreparaCampos changes it after
        // the grid is built. The callback is copied: the parameter refers to a temporary that is
        // gone once NovaAba has returned.
        connect(LpAcao, &QAction::triggered, this, [LpGrade, pfAcao] {
            if (!LpGrade->SomenteLeitura())
                pfAcao();
        });
        return LpAcao;
    };
    LpGrade->AcaoIncluir = LNova(pIncluir, QStringLiteral("Incluir"));
    LpGrade->AcaoAlterar = LNova(pAlterar, QStringLiteral("Alterar"));
    LpGrade->AcaoExcluir = LNova(pExcluir, QStringLiteral("Excluir"));
    // Of the navigator's buttons up to CiFollowup, only those with an action behind them stay
    // visible. For grImposto that leaves just the one for altering. An index without a button is
    // skipped.
    for (int LiBotao = 0; LiBotao <= TkvGridDBTableView::CiFollowup; ++LiBotao)
        if (QToolButton *LpBotao = LpGrade->BotaoNavegador(LiBotao))
            LpBotao->setVisible((LiBotao == TkvGridDBTableView::CiIncluir && LpGrade->AcaoIncluir)
                                || (LiBotao == TkvGridDBTableView::CiAlterar && LpGrade->AcaoAlterar)
                                || (LiBotao == TkvGridDBTableView::CiExcluir && LpGrade->AcaoExcluir));
    // The double click goes through the action instead of calling the callback, so the read-only
    // test applies to it as well.
    connect(LpGrade, &TkvGridDBTableView::doubleClicked, this, [LpGrade] {
        if (LpGrade->AcaoAlterar)
            LpGrade->AcaoAlterar->trigger();
    });
    // The flag tells whether the grid needs a stored company. While a company is being included,
    // grResponsavel (true) is locked and grNF (false) can be used; while one is being edited, both
    // are open.
    FaGrades.append({LpGrade, pbSoGravada});
    return LpGrade;
}

// Sets the columns of all ten grids again. It runs at each preparation of the form and whenever
// the focused structure changes, as a grid that opens falls back to the columns of its dataset.
void TFPCTB_empresa_cadastro::DefineColunas()
{
    kvEmpresaControles::Colunas(grResponsavel, {{"V_TPRESPONSABILIDADE", "Tipo", 150}, {"V_NOME", "Nome", 220},
                                  {"V_CPFCOMPLETO", "CPF", 110}, {"EMAIL", "E-mail", 180},
                                  {"DTINICIO", "Início", 80}, {"DTTERMINO", "Término", 80}});
    kvEmpresaControles::Colunas(grQuadro, {{"DTALTERACAO", "Data da alteração", 120}});
    kvEmpresaControles::Colunas(grSocio, {{"NOME", "Nome", 220}, {"IND", "Tipo", 40}, {"CPF", "CPF/CNPJ", 120}, {"DTSAIDA", "Saída", 80},
                            {"V_PAIS", "País", 80}, {"QUALIFECF", "Qualificação ECF", 100},
                            {"PERCCAPITAL", "% Capital", 80, true, QStringLiteral("0.0000")}});
    kvEmpresaControles::Colunas(grNF, {{"V_TPNF", "Tipo do documento de faturamento", 200}, {"V_TPEMISSAO", "Tipo da emissão", 120},
                         {"MODELO", "Modelo", 70}, {"SERIE", "Série", 70}, {"DTIMPLANTACAO", "Dt.Implantação", 100}});
    kvEmpresaControles::Colunas(grRegime, {{"ANOREFERENCIA", "Ano", 60, true, QStringLiteral("0")}, {"V_REGIME", "Regime", 180},
                             {"V_INCIDTRIB", "Incide Tributação", 180}});
    kvEmpresaControles::Colunas(grImposto, {{"IMPOSTO", "Imposto", 160}, {"ALIQUOTARET", "Alíquota Retenção", 120, true, QStringLiteral("0.####")},
                              {"ALIQUOTAPAG", "Alíquota Pagamento", 120, true, QStringLiteral("0.####")}});
    kvEmpresaControles::Colunas(grEvento, {{"EVENTO", "Evento", 200}, {"ESTRUTURA", "Estrutura", 100}, {"CONTACONTABIL", "Conta contábil", 180},
                             {"NOMEFORNECEDOR", "Fornecedor", 160}, {"TIPODOCUMENTO", "Tipo do documento", 130},
                             {"DIAVENCIMENTO", "Dia Vecto.", 70}});
    kvEmpresaControles::Colunas(grParametro, {{"CONSPUBLICO", "Público", 60}, {"PARAMNOME", "Parâmetro", 180}, {"PARAMVALOR", "Valor", 260}},
                                {"CONSPUBLICO"});
    kvEmpresaControles::Colunas(grEmissor, {{"MUNICIPIO", "Município", 200}, {"INSCRICAOMUNICIPAL", "Incrição Municipal", 130},
                              {"VERSAOENVIO", "Versão biblioteca", 110}});
    kvEmpresaControles::Colunas(grHistFiscal, {{"DHALTERACAO", "Alteração", 120}, {"NOME", "Razão social", 200}, {"DOCUMENTO", "CNPJ", 120},
                                 {"INCESTADUAL", "Inscr. estadual", 100}, {"INCMUNICIPAL", "Inscr. municipal", 100},
                                 {"ENDERECO", "Endereço", 300}});

}

// Adapts the form, which is built once, to the current action: creates the sub-editors, hands them
// to the module, and sets the locks, the visible tabs and the logo.
void TFPCTB_empresa_cadastro::PreparaCampos()
{
    const TkvTipoAcaoCadastro LeAcao = TipoAcao();
    // Only including and editing allow changes, and only if the form itself is not read-only. With
    // tacExcluir, for instance, everything is shown locked.
    const bool LbSomenteLeitura = SomenteLeitura() || (LeAcao != tacIncluir && LeAcao != tacEditar);
    const bool LbAdminKOVA = IkvAplicacao::DadosLogonAtuais().AdminKOVA;
    // The code is 0 for a new company and when there is no module, so the sub-editors do not start
    // with the code of the company that was focused before.
    const int LiCodigo = LeAcao == tacIncluir || !FpModulo ? 0 : FpModulo->CodEmpresaAtual().toInt();
    FpEndereco = TdmGXR_Endereco::CriaEndereco(FaLocais[0], LiCodigo, LbSomenteLeitura);
    FpTelefone = TdmGXR_telefone::CriaTelefone(FaLocais[1], LiCodigo, LbSomenteLeitura);
    FpInternet = TdmGXR_Internet::CriaInternet(FaLocais[2], LiCodigo, LbSomenteLeitura);
    FpObservacao = TdmGXR_Observacao::CriaObservacao(FaLocais[3], LiCodigo, LbSomenteLeitura);
    FpDocumentos = TdmGXR_Documentos::CriaDocumentos(FaLocais[4], LiCodigo, true, false, false, false, true, false,
                                                     LbSomenteLeitura);
    // The module gets plain pointers and does not see when a sub-editor is destroyed. LiberaDados
    // therefore has to clear this list before it deletes them.
    if (FpModulo)
        FpModulo->FaSubEditores = {FpEndereco.data(), FpTelefone.data(), FpInternet.data(), FpObservacao.data(),
                                   FpDocumentos.data()};

    // A new company is saved and closed: its lists and details do not carry to the next one.
    _ckContinuarInserindo->hide();
    // The CNPJ can be typed only for a new company, and ValidarDocumento locks it again once it
    // has been dealt with.
    edCNPJ->setReadOnly(LeAcao != tacIncluir);
    btnValidarDocumento->setVisible(LeAcao == tacIncluir);
    // The situation is changed only while editing and only with the AdminKOVA flag; during an
    // inclusion even that flag leaves it disabled.
    edSituacao->setEnabled(LeAcao == tacEditar && LbAdminKOVA);
    edNome->setEnabled(LbAdminKOVA);
    edLogo->SetSomenteLeitura(LbSomenteLeitura);
    // The history appears when a company is excluded, consulted or printed, and is hidden while
    // one is included or edited.
    pcDetalhes->setTabVisible(FiAbaHistorico, LeAcao == tacExcluir || LeAcao == tacConsultar || LeAcao == tacImprimir);
    // The details written at once need a stored company.
    for (const auto &[LpGrade, LbSoGravada] : std::as_const(FaGrades))
        LpGrade->SetSomenteLeitura(LbSomenteLeitura || (LbSoGravada && LeAcao == tacIncluir));
    DefineColunas();
    // The logo is read only when its query is open. A query without a row hands the editor empty
    // content instead of reading a field that has no record.
    if (FpModulo && FpModulo->QLogo->Active())
        edLogo->Mostra(FpModulo->QLogo->IsEmpty() ? QByteArray() : FpModulo->QLogo->FieldByName(QStringLiteral("LOGO")).AsBytes());
}

void TFPCTB_empresa_cadastro::_preparaTela()
{
    // The base prepares the screen first, so that the states set below are the ones that remain.
    T_FormCadastro::_preparaTela();
    // The group stays usable (lists and tabs can be browsed); what may not change is locked
    // control by control. A new company's data waits for its document.
    GrupoCadastro()->setEnabled(true);
    // Open at once when editing. When including, it is closed here and opened by ValidarDocumento;
    // for the other actions it stays closed.
    grDadosEmpresa->setEnabled(TipoAcao() == tacEditar && !SomenteLeitura());
    if (TipoAcao() == tacIncluir)
        edCNPJ->setFocus();
}

// Leads a new company from its document to its data. An invalid or already registered CNPJ leaves
// the form as it was; otherwise the module reads what it can find, the controls are reloaded, the
// CNPJ is locked and the data group opens.
void TFPCTB_empresa_cadastro::ValidarDocumento()
{
    if (!edCNPJ->DocumentoValido() || !FpModulo)
        return;
    const QString LsDocumento = edCNPJ->text();
    if (FpModulo->EmpresaExiste(LsDocumento)) {
        TFkvMensagem::Aviso(windowTitle(), LsDocumento + QStringLiteral(" já está cadastrado como empresa!"), QString());
        edCNPJ->setFocus();
        return;
    }
    // Only a failure of the CNPJ lookup is caught here, and the steps after the catch still run,
    // so the user can go on by hand. Any other exception leaves the method with the CNPJ still
    // editable and the data closed.
    try {
        FpModulo->LerDadosOutraPessoa(LsDocumento);
    } catch (const EkvConsultaCNPJ &E) {
        // Without the lookup the user types the company's data.
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Consulta do CNPJ"), QString::fromUtf8(E.what()));
    }
    dsEdicao->Carrega();
    // From here on the data belongs to the checked document. If the CNPJ could still be changed, a
    // number that was never tested could be saved with it.
    edCNPJ->setReadOnly(true);
    btnValidarDocumento->hide();
    grDadosEmpresa->setEnabled(true);
    edNome->setFocus();
}

void TFPCTB_empresa_cadastro::GravaDados()
{
    // Posts the data before the commit. If it throws, neither the commit nor ConfirmaDetalhes is
    // reached, so the details are not confirmed for a company that was not saved.
    T_FormCadastro::GravaDados();
    if (!FpModulo)
        return;
    // The company, its lists and its cached details went through together; after the commit
    // the lists take the written rows as theirs.
    FpModulo->QPesquisa->Commit();
    FpModulo->ConfirmaDetalhes();
}

void TFPCTB_empresa_cadastro::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    if (FpModulo) {
        // The list is emptied before the sub-editors are deleted below; otherwise the module would
        // keep pointers to destroyed objects.
        FpModulo->FaSubEditores.clear();
        FpModulo->FechaDetalhes();
    }
    // The QPointers turn null when their object is destroyed elsewhere, for example with its page,
    // and deleting null does nothing. After this loop they are all null, ready for the next
    // preparation.
    for (TdmGXR_SubEditorPessoa *LpSub : {static_cast<TdmGXR_SubEditorPessoa *>(FpEndereco.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FpTelefone.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FpInternet.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FpObservacao.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FpDocumentos.data())})
        delete LpSub;
}
