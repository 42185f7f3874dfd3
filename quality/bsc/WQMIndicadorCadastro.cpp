/*
 * Builds the edit form of an indicator and the small forms for one scope, one user and one meter.
 * Each constructor creates the controls, lays them out and binds them to fields through dsEdicao.
 * The main form opens the module's details in PreparaCampos, shows them in three grids whose
 * buttons call back into the module, and closes them in LiberaDados. The indicator's orientation
 * code decides which goal columns and fields appear, and its scope code decides which lookup the
 * scope form gets. The scope form reads both codes from the indicator's row through
 * dmWQM_indicador, so that row has to be current when the form is created.
 */
#include "WQMIndicadorCadastro.h"

#include "WQMControles.h"
#include "WQMIndicador.h"
#include "WQMLookups.h"
#include "WQMOrientacao.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvRotuloItem.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared by the indicator's responsible user and the user detail, so both lookups offer the same
// people in logon order.
const QString CsUsuariosAtivos = QStringLiteral(
    "SELECT u.CodUsuario AS Codigo, u.NomeLogon AS \"DESC_Usuário\", u.Nome AS \"MOST_Nome\" "
    "FROM vw_glb_usuario u WHERE u.consSituacao = 31 ORDER BY u.NomeLogon");

// The indicator row the detail forms belong to.
TkvOracleDataSet *Indicador() { return dmWQM_indicador ? dmWQM_indicador->QPesquisa : nullptr; }

// Gives 0 when there is no module or its list is closed. The scope form then takes 0 as a code
// like the others: as a scope type it is below 22, which leads to the company lookup.
int CampoIndicador(const char *psCampo)
{
    TkvOracleDataSet *LpDados = Indicador();
    return LpDados && LpDados->Active() ? int(LpDados->FieldByName(QLatin1String(psCampo)).AsInteger()) : 0;
}

// A width of 0 leaves the size to the layout. A text is required unless pbVazio is true: the
// indicator's name has to be filled, while its code may be empty because a new one gets it only on
// saving.
TkvTextEdit *NovoTexto(const char *psNome, int piLargura = 0, bool pbVazio = false)
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setObjectName(QLatin1String(psNome));
    if (piLargura > 0)
        LpEdit->setFixedWidth(piLargura);
    LpEdit->Validador().SetPodeVazio(pbVazio);
    return LpEdit;
}

// Returns the same pointer with its own type, so a control can be created and named inside a
// constructor's initialiser list.
template <typename T>
T *Nomeia(T *poControle, const char *psNome)
{
    poControle->setObjectName(QLatin1String(psNome));
    return poControle;
}

}  // namespace

TFWQM_indicador_Cadastro::TFWQM_indicador_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodIndicador(NovoTexto("edCodIndicador", 100, true))
    , edNomeIndicador(NovoTexto("edNomeIndicador"))
    , edDescricaoFormula(Nomeia(new TkvMemo, "edDescricaoFormula"))
    , edObservacao(Nomeia(new TkvMemo, "edObservacao"))
    , edCodPerspectiva(Nomeia(WQMLookups::PorSQL(QStringLiteral(
                                  "SELECT p.Codperspectiva AS Codigo, p.NomePerspectiva AS \"MOST_Perspectiva\" "
                                  "FROM vw_wqm_bsc_perspectiva p ORDER BY p.NomePerspectiva")),
                              "edCodPerspectiva"))
    , edCodProcesso(Nomeia(WQMLookups::PorSQL(QStringLiteral(
                               "SELECT p.CodProcesso AS Codigo, p.NomeProcesso AS \"MOST_Processo\", "
                               "p.ApelidoProcesso AS \"DESC_Apelido\" FROM vw_wqm_bsc_processo p WHERE p.consAtivo = 1 "
                               "ORDER BY p.NomeProcesso")),
                           "edCodProcesso"))
    , edConsAtivo(Nomeia(new TkvSimNaoComboBoxDB, "edConsAtivo"))
    , edCodUsuario(Nomeia(WQMLookups::PorSQL(CsUsuariosAtivos), "edCodUsuario"))
    , edConsFormaAcuml(Nomeia(WQMLookups::Constante(0), "edConsFormaAcuml"))
    , edConsFormaMedida(Nomeia(WQMLookups::Constante(1), "edConsFormaMedida"))
    , edConsAbrangencia(Nomeia(WQMLookups::Constante(2), "edConsAbrangencia"))
    , edNumRealizacaoAno(NovoTexto("edNumRealizacaoAno", 60, true))
    , edConsOrientacao(Nomeia(WQMLookups::Constante(3), "edConsOrientacao"))
    , edConsMedicao(Nomeia(WQMLookups::Constante(4), "edConsMedicao"))
    , edFormula(Nomeia(new TWQMEditorFormula, "edFormula"))
{
    setObjectName(QStringLiteral("FWQM_indicador_Cadastro"));
    FpModulo = qobject_cast<TdmWQM_indicador *>(poDono);
    // The code comes from the database, so the field only displays it and the tab order passes it
    // by.
    edCodIndicador->setReadOnly(true);
    edCodIndicador->setFocusPolicy(Qt::NoFocus);
    edNomeIndicador->setMaxLength(150);
    edNomeIndicador->setMinimumWidth(420);
    for (TkvMemo *LpMemo : {edDescricaoFormula, edObservacao}) {
        LpMemo->Validador().SetPodeVazio(true);
        LpMemo->setFixedHeight(48);
    }
    edFormula->Validador().SetPodeVazio(true);
    edFormula->setFixedHeight(60);
    // A responsible user, a way of accumulating and a unit are optional; these calls let the form
    // save with them empty.
    edCodUsuario->Validador().SetPodeVazio(true);
    edConsFormaAcuml->Validador().SetPodeVazio(true);
    edConsFormaMedida->Validador().SetPodeVazio(true);
    edConsAtivo->setFixedWidth(90);
    edConsAtivo->Validador().SetPodeVazio(true);  // the package makes a new one active
    // The element type is written out because a braced list of pointers to different classes has
    // no type the compiler could deduce. With the common base named, one loop prepares all the
    // lookups.
    for (TkvComboBoxLookupComum *LpLookup : std::initializer_list<TkvComboBoxLookupComum *>{
             edCodPerspectiva, edCodProcesso, edCodUsuario, edConsFormaAcuml, edConsFormaMedida, edConsAbrangencia,
             edConsOrientacao, edConsMedicao})
        WQMLookups::Prepara(LpLookup, poDono);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código interno:"), edCodIndicador);
    AdicionaItem(LpItens, QStringLiteral("Nome do indicador:"), edNomeIndicador);
    AdicionaItem(LpItens, QStringLiteral("Descrição da fórmula:"), edDescricaoFormula);
    AdicionaItem(LpItens, QStringLiteral("Observações:"), edObservacao);
    AdicionaItem(LpItens, QStringLiteral("Perspectiva:"), edCodPerspectiva, true);
    AdicionaItem(LpItens, QStringLiteral("Processo:"), edCodProcesso, true);
    AdicionaItem(LpItens, QStringLiteral("Ativo:"), edConsAtivo, true);
    AdicionaItem(LpItens, QStringLiteral("Usuário responsável pelo preenchimento:"), edCodUsuario, true);

    auto *LpParametros = new QGroupBox(QStringLiteral("Parametrizações do indicador"));
    LpParametros->setObjectName(QStringLiteral("grParametrizacoes"));
    LayoutCadastro()->addWidget(LpParametros);
    // The outer vertical box takes the two columns first and the formula after them, so the
    // formula spans the full width of the group.
    auto *LpParametrosTudo = new QVBoxLayout(LpParametros);
    auto *LpColunas = new QHBoxLayout;
    LpParametrosTudo->addLayout(LpColunas);
    auto *LpEsquerda = new QWidget;
    auto *LpDireita = new QWidget;
    LpColunas->addWidget(LpEsquerda);
    LpColunas->addWidget(LpDireita);
    QFormLayout *LpItensEsquerda = NovoLayoutItens(LpEsquerda);
    QFormLayout *LpItensDireita = NovoLayoutItens(LpDireita);
    AdicionaItem(LpItensEsquerda, QStringLiteral("Forma de acumular:"), edConsFormaAcuml, true);
    AdicionaItem(LpItensEsquerda, QStringLiteral("Unidade do Indicador:"), edConsFormaMedida, true);
    AdicionaItem(LpItensEsquerda, QStringLiteral("Abrangência:"), edConsAbrangencia, true);
    AdicionaItem(LpItensDireita, QStringLiteral("Número realizações:"), edNumRealizacaoAno, true);
    AdicionaItem(LpItensDireita, QStringLiteral("Orientação da meta:"), edConsOrientacao, true);
    AdicionaItem(LpItensDireita, QStringLiteral("Forma de medição:"), edConsMedicao, true);
    auto *LpFormula = new QWidget;
    QFormLayout *LpItensFormula = NovoLayoutItens(LpFormula);
    AdicionaItem(LpItensFormula, QStringLiteral("Fórmula:"), edFormula);
    LpParametrosTudo->addWidget(LpFormula);

    TdmWQM_indicador *LpModulo = Modulo();
    // The grid's buttons do not edit in place. Each one calls the module, which opens the detail's
    // own form on the dataset the grid shows.
    grAbrangencia = NovaGrade(QStringLiteral("Abrangência"), "grAbrangencia", true, [LpModulo] { LpModulo->abrangIncluir(); },
                              [LpModulo] { LpModulo->abrangEditar(); }, [LpModulo] { LpModulo->abrangExluir(); });
    auto *LpDetalhes = new QHBoxLayout;
    grUsuario = NovaGrade(QStringLiteral("Usuários"), "grUsuario", true, [LpModulo] { LpModulo->usuarioIncluir(); },
                          [LpModulo] { LpModulo->usuarioEditar(); }, [LpModulo] { LpModulo->usuarioExcluir(); });
    // Meters can be edited but neither added nor removed here: with false and empty callbacks
    // those two actions stay null and NovaGrade hides their buttons.
    grMedidor = NovaGrade(QStringLiteral("Medidores"), "grMedidor", false, {}, [LpModulo] { LpModulo->medidorEditar(); }, {});
    // The users and meters side by side under the scopes.
    for (TkvGridDBTableView *LpGrade : {grUsuario, grMedidor}) {
        // NovaGrade has already put each group box into the form's layout. The grid was created as
        // a child of that box, so its parent is the widget to move, and it leaves the first layout
        // before joining the row, since a widget belongs to one layout at a time.
        QWidget *LpGrupo = LpGrade->parentWidget();
        LayoutCadastro()->removeWidget(LpGrupo);
        LpDetalhes->addWidget(LpGrupo);
    }
    LayoutCadastro()->addLayout(LpDetalhes);
    if (LpModulo) {
        // The grids are tied to datasets that are normally still closed; rows appear when
        // PreparaCampos has the module open them.
        grAbrangencia->SetDataSet(LpModulo->QAbrangencia);
        grUsuario->SetDataSet(LpModulo->QUsuario);
        grMedidor->SetDataSet(LpModulo->QMedidor);
    }
    // Gives the scope grid a first set of columns while there is no row to ask. It has to follow
    // the creation of grAbrangencia; PreparaCampos repeats it with the row's own code.
    AplicaOrientacao(0);

    dsEdicao->Liga(edCodIndicador, QStringLiteral("CODINDICADOR"));
    dsEdicao->Liga(edNomeIndicador, QStringLiteral("NOMEINDICADOR"));
    dsEdicao->Liga(edDescricaoFormula, QStringLiteral("DESCRICAOFORMULA"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
    // Where a third name is given, it is the row's field for the text of the chosen item. The
    // lookup keeps it in step with the code, so text taken from the row matches the choice before
    // anything is saved.
    dsEdicao->Liga(edCodPerspectiva, QStringLiteral("CODPERSPECTIVA"), QStringLiteral("V_NOMEPERSPECTIVA"));
    dsEdicao->Liga(edCodProcesso, QStringLiteral("CODPROCESSO"), QStringLiteral("V_NOMEPROCESSO"));
    dsEdicao->Liga(edConsAtivo, QStringLiteral("CONSATIVO"));
    dsEdicao->Liga(edCodUsuario, QStringLiteral("CODUSUARIO"), QStringLiteral("V_USUARIO"));
    dsEdicao->Liga(edConsFormaAcuml, QStringLiteral("CONSFORMAACUML"), QStringLiteral("V_FORMAACUML"));
    dsEdicao->Liga(edConsFormaMedida, QStringLiteral("CONSFORMAMEDIDA"), QStringLiteral("V_FORMAMEDIDA"));
    dsEdicao->Liga(edConsAbrangencia, QStringLiteral("CONSABRANGENCIA"), QStringLiteral("V_ABRANGENCIA"));
    dsEdicao->Liga(edNumRealizacaoAno, QStringLiteral("NUMREALIZACAOANO"));
    dsEdicao->Liga(edConsOrientacao, QStringLiteral("CONSORIENTACAO"), QStringLiteral("V_ORIENTACAO"));
    dsEdicao->Liga(edConsMedicao, QStringLiteral("CONSMEDICAO"), QStringLiteral("V_MEDICAO"));
    dsEdicao->Liga(edFormula, QStringLiteral("FORMULA"));
    // The goal columns follow the orientation as soon as it is chosen in the form, without waiting
    // for a save.
    connect(edConsOrientacao, &TkvComboBoxLookupComum::ValorMudou, this,
            [this] { AplicaOrientacao(TkvFonteDados::ValorDoControle(edConsOrientacao).toInt()); });
}

// Builds a titled box with a grid and its navigator, adds it to the form's layout and returns the
// grid; the box can be reached as the grid's parent. The callbacks decide which buttons exist: an
// empty one gives no action, and a button without an action is hidden. The box is named after the
// grid, so "grUsuario" stands in "grUsuarioGrupo".
TkvGridDBTableView *TFWQM_indicador_Cadastro::NovaGrade(const QString &psTitulo, const char *psNome, bool pbIncluirExcluir,
                                                        const std::function<void()> &pIncluir,
                                                        const std::function<void()> &pEditar,
                                                        const std::function<void()> &pExcluir)
{
    auto *LpGrupo = new QGroupBox(psTitulo);
    LpGrupo->setObjectName(QLatin1String(psNome) + QStringLiteral("Grupo"));
    auto *LpLayout = new QVBoxLayout(LpGrupo);
    auto *LpGrade = new TkvGridDBTableView(LpGrupo);
    LpGrade->setObjectName(QLatin1String(psNome));
    LpGrade->setMinimumHeight(110);
    LpLayout->addWidget(LpGrade);
    // The navigator shows the position ("3 de 7") itself.
    LpLayout->addWidget(LpGrade->Navegador());
    LayoutCadastro()->addWidget(LpGrupo);

    auto LAcao = [this, LpGrade](const std::function<void()> &pfAcao, const QString &psTexto) -> QAction * {
        // An empty std::function tests false. Returning null here is what the button loop below
        // relies on to tell which buttons to hide.
        if (!pfAcao)
            return nullptr;
        auto *LpAcao = new QAction(psTexto, LpGrade);
        connect(LpAcao, &QAction::triggered, this, [this, pfAcao] {
            // The mode is asked at each click, not when the grid is built, as it can differ from
            // one use of the form to the next. While the form is read-only or confirms a deletion,
            // the details can be looked at but not changed.
            if (!SomenteLeitura() && TipoAcao() != tacExcluir)
                pfAcao();
        });
        return LpAcao;
    };
    // pbIncluirExcluir outranks the callbacks: when it is false, insert and delete get no action
    // even if functions were passed for them.
    LpGrade->AcaoIncluir = LAcao(pbIncluirExcluir ? pIncluir : std::function<void()>(), QStringLiteral("Incluir"));
    LpGrade->AcaoAlterar = LAcao(pEditar, pbIncluirExcluir ? QStringLiteral("Alterar") : QStringLiteral("Editar Medidor"));
    LpGrade->AcaoExcluir = LAcao(pbIncluirExcluir ? pExcluir : std::function<void()>(), QStringLiteral("Excluir"));
    // Only refresh and the bound buttons.
    for (int LiBotao = 0; LiBotao <= TkvGridDBTableView::CiFollowup; ++LiBotao)
        if (QToolButton *LpBotao = LpGrade->BotaoNavegador(LiBotao))
            LpBotao->setVisible(LiBotao == TkvGridDBTableView::CiAtualizar
                                || (LiBotao == TkvGridDBTableView::CiIncluir && LpGrade->AcaoIncluir)
                                || (LiBotao == TkvGridDBTableView::CiAlterar && LpGrade->AcaoAlterar)
                                || (LiBotao == TkvGridDBTableView::CiExcluir && LpGrade->AcaoExcluir));
    // A double click goes through the action instead of calling pEditar, so the check on the
    // form's mode holds for it too.
    connect(LpGrade, &TkvGridDBTableView::doubleClicked, this, [LpGrade] {
        if (LpGrade->AcaoAlterar)
            LpGrade->AcaoAlterar->trigger();
    });
    return LpGrade;
}

// OrientacaoMeta turns the code into a heading and a visibility for each of the two goals. The
// whole column set is defined again because both can change. A goal that does not apply keeps its
// column, only hidden, so the order of the columns stays the same for every orientation.
void TFWQM_indicador_Cadastro::AplicaOrientacao(int piConsOrientacao)
{
    const TWQMOrientacao LOrientacao = OrientacaoMeta(piConsOrientacao);
    grAbrangencia->DefineColunas({{QStringLiteral("CODINTERNO"), QStringLiteral("Código"), 70, true, {}},
                                  {QStringLiteral("V_NOMEABRANGENCIA"), QStringLiteral("Descrição"), 260, true, {}},
                                  {QStringLiteral("ANOREFERENCIA"), QStringLiteral("Ano"), 60, true, QStringLiteral("0")},
                                  {QStringLiteral("METAPISO"), LOrientacao.sPiso, 110, LOrientacao.bPiso, QStringLiteral("#,##0.00")},
                                  {QStringLiteral("METATETO"), LOrientacao.sTeto, 110, LOrientacao.bTeto, QStringLiteral("#,##0.00")}});
}

// Opens the details of the indicator being edited and then sets up what depends on its row. The
// module closes them before opening, so calling this again starts from the stored rows and drops
// cached ones.
void TFWQM_indicador_Cadastro::PreparaCampos()
{
    if (TdmWQM_indicador *LpModulo = Modulo())
        LpModulo->AbreDetalhes();
    grUsuario->DefineColunas({{QStringLiteral("V_NOMEUSUARIO"), QStringLiteral("Nome do usuário"), 220, true, {}},
                              {QStringLiteral("V_PODELANCAR"), QStringLiteral("Pode lançar"), 90, true, {}}});
    grMedidor->DefineColunas({{QStringLiteral("TITULOMEDIDOR"), QStringLiteral("Título"), 180, true, {}},
                              {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 220, true, {}}});
    // The package would make a new indicator active anyway; suggesting 1 lets the user see that
    // value and change it before saving.
    WQMSugereNaInclusao(dsEdicao, QStringLiteral("CONSATIVO"), 1);
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // Taken from the row, not from the control, so the columns are right even if the lookup has
    // not reported a change. Without an open dataset the code is 0, as in the constructor.
    AplicaOrientacao(LpDados && LpDados->Active() ? int(LpDados->FieldByName(QStringLiteral("CONSORIENTACAO")).AsInteger()) : 0);
}

// The details are closed after the base has let go of the indicator's row. Closing also empties
// their caches, so scopes and users entered in an abandoned edit are not carried over to another
// indicator.
void TFWQM_indicador_Cadastro::LiberaDados()
{
    T_FormCadastro::LiberaDados();
    if (TdmWQM_indicador *LpModulo = Modulo())
        LpModulo->FechaDetalhes();
}

// The lookup and the visible goals are chosen once, while the form is built. An instance therefore
// fits only the scope type and orientation the indicator had at that moment; after a change to
// either, a new form is needed.
TFWQM_indicador_CadastroAbrangencia::TFWQM_indicador_CadastroAbrangencia(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodInterno(NovoTexto("edCodInterno", 100, true))
    , edNomeAbrangencia(NovoTexto("edNomeAbrangencia", 0, true))
    , edAnoReferencia(NovoTexto("edAnoReferencia", 70))
    , edMetaPiso(Nomeia(new TkvCurrencyEditDB, "edMetaPiso"))
    , edMetaTeto(Nomeia(new TkvCurrencyEditDB, "edMetaTeto"))
{
    setObjectName(QStringLiteral("FWQM_indicador_CadastroAbrangencia"));
    // The description follows from the element chosen in the lookup, so it is shown here but
    // cannot be typed.
    edNomeAbrangencia->setReadOnly(true);
    edNomeAbrangencia->setFocusPolicy(Qt::NoFocus);
    edNomeAbrangencia->setMinimumWidth(320);
    const int LiTipo = CampoIndicador("CONSABRANGENCIA");
    QString LsCaption;
    // Types below 22 choose a company, and 20 narrows the choice to eeMatriz. For example, 21 gets
    // the same lookup without that limit, while 22 skips it and lists regions. Each branch leaves
    // its lookup in edElemento, so the code after it works the same way for all of them.
    if (LiTipo < 22) {
        auto *LpEmpresa = new TkvComboBoxLookupEmpresa;
        LpEmpresa->SetSituacao({esAtivas, esBoqueada});
        if (LiTipo == 20)
            LpEmpresa->SetEscopo({eeMatriz});
        edElemento = LpEmpresa;
        LsCaption = QStringLiteral("Empresa:");
    } else if (LiTipo == 22) {
        edElemento = WQMLookups::PorSQL(QStringLiteral(
            "SELECT g.CodRegiao AS Codigo, g.CodRegiao AS \"DESC_Código\", g.v_Nome AS \"DESC_Nome\", "
            "g.v_Gerencia AS \"MOST_Gerência\" FROM durn.vw_CTR_AUXI_GERENTES g ORDER BY g.CodRegiao"));
        LsCaption = QStringLiteral("Gerência:");
    } else if (LiTipo == 23) {
        edElemento = WQMLookups::PorSQL(QStringLiteral(
            "SELECT c.CodCC AS Codigo, c.CodCC AS \"DESC_Código\", c.NomeCC AS \"MOST_Centro de Custo\" "
            "FROM durn.vw_ctr_cont_ccustoativos c ORDER BY c.CodCC"));
        LsCaption = QStringLiteral("Centro de Custo:");
    } else if (LiTipo == 25) {
        // The condition on CodDiretoria keeps rows with a code of zero or less out of the choice.
        edElemento = WQMLookups::PorSQL(QStringLiteral(
            "SELECT d.CodDiretoria AS Codigo, d.CodDiretoria AS \"DESC_Código\", d.NomeDiretoria AS \"MOST_Diretoria\" "
            "FROM durn.ctr_auxi_diretorias d WHERE d.CodDiretoria > 0 ORDER BY d.NomeDiretoria"));
        LsCaption = QStringLiteral("Diretorias:");
    }

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Código:"), edCodInterno);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edNomeAbrangencia);
    // A type that matches no branch, such as 24, creates no lookup here, so everything that
    // touches edElemento is behind this test.
    if (edElemento) {
        edElemento->setObjectName(QStringLiteral("edElemento"));
        WQMLookups::Prepara(edElemento, poDono);
        if (LiTipo == 22) {
            // A region is chosen by its manager: the lookup stands in a group of its own.
            auto *LpGestor = new QGroupBox(QStringLiteral("Gestor:"));
            LpGestor->setObjectName(QStringLiteral("grGestor"));
            LayoutCadastro()->addWidget(LpGestor);
            AdicionaItem(NovoLayoutItens(LpGestor), LsCaption, edElemento);
        } else
            AdicionaItem(LpItens, LsCaption, edElemento);
    }
    auto *LpMeta = new QGroupBox(QStringLiteral("Meta"));
    LpMeta->setObjectName(QStringLiteral("grMeta"));
    LayoutCadastro()->addWidget(LpMeta);
    QFormLayout *LpItensMeta = NovoLayoutItens(LpMeta);
    AdicionaItem(LpItensMeta, QStringLiteral("Ano:"), edAnoReferencia, true);
    // Only the goals the orientation shows are bound: a hidden one stays empty.
    const TWQMOrientacao LOrientacao = OrientacaoMeta(CampoIndicador("CONSORIENTACAO"));
    // A goal that does not apply still gets a row with a plain caption, because both the control
    // and its label must exist for the calls below. Where it applies, the caption is the
    // orientation's own text with a colon, the same text that heads the grid's column.
    lbMetaPiso = AdicionaItem(LpItensMeta, LOrientacao.bPiso ? LOrientacao.sPiso + QLatin1Char(':') : QStringLiteral("Piso:"),
                              edMetaPiso);
    lbMetaTeto = AdicionaItem(LpItensMeta, LOrientacao.bTeto ? LOrientacao.sTeto + QLatin1Char(':') : QStringLiteral("Teto:"),
                              edMetaTeto);
    edMetaPiso->setFixedWidth(140);
    edMetaTeto->setFixedWidth(140);
    // The label is hidden along with its field; hiding the field alone would leave a caption with
    // nothing beside it.
    edMetaPiso->setVisible(LOrientacao.bPiso);
    lbMetaPiso->setVisible(LOrientacao.bPiso);
    edMetaTeto->setVisible(LOrientacao.bTeto);
    lbMetaTeto->setVisible(LOrientacao.bTeto);

    // The code and the description are each bound twice, to a text field and to the lookup.
    // Choosing an element fills the row's CODINTERNO and V_NOMEABRANGENCIA, and the module later
    // sends that description to the package as NOMEABRANGENCIA.
    dsEdicao->Liga(edCodInterno, QStringLiteral("CODINTERNO"));
    dsEdicao->Liga(edNomeAbrangencia, QStringLiteral("V_NOMEABRANGENCIA"));
    if (edElemento)
        dsEdicao->Liga(edElemento, QStringLiteral("CODINTERNO"), QStringLiteral("V_NOMEABRANGENCIA"));
    dsEdicao->Liga(edAnoReferencia, QStringLiteral("ANOREFERENCIA"));
    if (LOrientacao.bPiso)
        dsEdicao->Liga(edMetaPiso, QStringLiteral("METAPISO"));
    if (LOrientacao.bTeto)
        dsEdicao->Liga(edMetaTeto, QStringLiteral("METATETO"));
}

TFWQM_indicador_CadastroUsuario::TFWQM_indicador_CadastroUsuario(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodUsuario(Nomeia(WQMLookups::PorSQL(CsUsuariosAtivos), "edCodUsuario"))
    , edConsPodeLancar(Nomeia(new TkvSimNaoComboBoxDB, "edConsPodeLancar"))
{
    setObjectName(QStringLiteral("FWQM_indicador_CadastroUsuario"));
    WQMLookups::Prepara(edCodUsuario, poDono);
    edConsPodeLancar->setFixedWidth(90);
    // The flag may be left empty; PreparaCampos suggests a value for a new row.
    edConsPodeLancar->Validador().SetPodeVazio(true);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Usuário:"), edCodUsuario, true);
    AdicionaItem(LpItens, QStringLiteral("Pode lançar:"), edConsPodeLancar, true);
    // The indicator's code is not among the bound fields. The module's apply handler adds it when
    // the row is written, because a new indicator has no code while its users are being entered.
    dsEdicao->Liga(edCodUsuario, QStringLiteral("CODUSUARIO"), QStringLiteral("V_NOMEUSUARIO"));
    dsEdicao->Liga(edConsPodeLancar, QStringLiteral("CONSPODELANCAR"));
    // The grid shows the flag's text of the row, which no lookup fills.
    connect(edConsPodeLancar, &QComboBox::currentIndexChanged, this, [this] {
        TkvOracleDataSet *LpDados = dsEdicao->DataSet();
        // The index also changes when the control is loaded from a row. Only a row in edit or
        // insert can take a value, so the text is copied in those two states and the change is
        // ignored otherwise.
        if (LpDados && (LpDados->State() == dsEdit || LpDados->State() == dsInsert))
            LpDados->FieldByName(QStringLiteral("V_PODELANCAR")).SetValue(edConsPodeLancar->currentText());
    });
}

// A newly added user starts with 1 in the flag; rows being edited keep the value they have.
void TFWQM_indicador_CadastroUsuario::PreparaCampos() { WQMSugereNaInclusao(dsEdicao, QStringLiteral("CONSPODELANCAR"), 1); }

// Unlike a scope or a user, a meter is not held back until the indicator is saved: its dataset has
// no cache, so saving this form writes it. The title is required and the observation may stay
// empty.
TFWQM_indicador_CadastroMedidor::TFWQM_indicador_CadastroMedidor(QObject *poDono)
    : T_FormCadastro(poDono)
    , edTituloMedidor(NovoTexto("edTituloMedidor"))
    , edObservacao(Nomeia(new TkvMemo, "edObservacao"))
{
    setObjectName(QStringLiteral("FWQM_indicador_CadastroMedidor"));
    edTituloMedidor->setMaxLength(100);
    edTituloMedidor->setMinimumWidth(320);
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(60);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Título:"), edTituloMedidor);
    AdicionaItem(LpItens, QStringLiteral("Observação:"), edObservacao);
    // Only these two fields can be changed here; the indicator's code is again supplied by the
    // module, from the current row of the list.
    dsEdicao->Liga(edTituloMedidor, QStringLiteral("TITULOMEDIDOR"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
}
