/*
 * Maintains the rows of the system menu: a controller loads and saves them, a search window shows
 * them as a tree or a grid, and an edit form changes one row. Tree, grid and form share the
 * controller's dataset QPesquisa, and MudaAba binds it to one of the two views at a time. Inserir
 * must note the current row's code before the base class starts the new record, because the
 * new-record handler takes it as the parent. After each refresh the controller reopens memLup and
 * binds the visible view again. In the form, the kind decides whether the command or the report is
 * shown and required.
 */
#include "GXRMenuManutencao.h"

#include "KOVAGlobal.h"
#include "KOVALookupComboBox.h"
#include "Pkgglb.h"
#include "TkvListaImagens.h"
#include "kvArvoreDados.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

// No code here reads GRegistro; it exists for the effect of its construction, so don't remove it
// as unused.
static TkvRegistraClasse<TdmGXRMenu> GRegistro;

namespace {

// NVL gives top rows the parent -1, the root value the tree model is built with; the apply handler
// turns it back into null. The condition 1=1 keeps the statement valid when :FiltroBase is
// replaced by nothing.
const QString CsLista = QStringLiteral(
    "SELECT c.codmenu, NVL(c.codmenupai, -1) AS codmenupai,\n"
    "  (SELECT w.DescrMenu FROM vw_glb_menu w WHERE w.CodMenu = c.CodMenuPai) AS NomeMenuPai,\n"
    "  c.descrmenu, c.boolAcessoRestrito, c.boolSemprePequeno, c.boolIniciaGrupo, c.Ordem, c.consTipo, c.Tipo,\n"
    "  c.consativo, c.v_classificacao, c.CodRelatorio, c.Relatorio, c.COMANDO, c.v_apelidocompleto, c.IDImagemInterna,\n"
    "  c.boolPodeRepetir, c.ROWID, 0 AS Editando\n"
    "FROM vw_glb_menu c WHERE 1=1 :FiltroBase\n"
    "ORDER BY c.v_classificacao");

// Kinds whose command the row needs (a module, a table, a built-in command); 56 a report.
constexpr int CaTiposComando[] = {55, 70, 74, 75};
constexpr int CiTipoRelatorio = 56;

// Uses the existing global module and calls Cria only when there is none yet, so the pictures can
// be asked for at any point.
TkvListaImagens *Icones(bool pbGrandes)
{
    TdmKOVAGlobal *LpGlobal = dmKOVAGlobal ? dmKOVAGlobal : TdmKOVAGlobal::Cria();
    return pbGrandes ? LpGlobal->iconesGrandes() : LpGlobal->iconesPequenos();
}

// The grid's picture column: the small picture of the index, no text.
class TDelegadoIcone : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override
    {
        QStyleOptionViewItem LOpcao(pOpcao);
        // initStyleOption fills the copy with the cell's text, which is the picture's number.
        // Clearing it before drawControl leaves background, selection and focus drawn by the
        // style, without the digits.
        initStyleOption(&LOpcao, pIndice);
        const QVariant LvIndice = pIndice.data(Qt::DisplayRole);
        LOpcao.text.clear();
        LOpcao.widget->style()->drawControl(QStyle::CE_ItemViewItem, &LOpcao, pPintor, LOpcao.widget);
        // The test is on the text because an empty value would convert to 0 and draw picture 0.
        // The margins turn a 40 x 20 cell into a 36 x 18 area for the picture.
        if (!LvIndice.toString().isEmpty())
            Icones(false)->Icone(LvIndice.toInt()).paint(pPintor, pOpcao.rect.adjusted(2, 1, -2, -1), Qt::AlignCenter);
    }
};

}  // namespace

TdmGXRMenu::TdmGXRMenu(QObject *AOwner) : T_dmRegistroSistema(AOwner), memLup(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmGXRMenu"));
    memLup->setObjectName(QStringLiteral("memLup"));
    QPesquisa->SetSQL(CsLista);
    // FiltroBase is put into the SQL as text and not bound as a value, since it holds a whole
    // condition. AposAtualizar does the same by hand for memLup.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_MENU"));
    QPesquisa->SetCampoChave(QStringLiteral("CODMENU"));
    // IDIMAGEMINTERNA has to stay first: TFGXRMenu sets the picture delegate on grid column 0.
    SetColunas({{"IDIMAGEMINTERNA", "Ícone", 40},    {"CODMENU", "ID", 55},           {"CODMENUPAI", "ID Pai", 55},
                {"DESCRMENU", "Título", 220},         {"ORDEM", "Ordem", 50},          {"TIPO", "Tipo", 110},
                {"COMANDO", "Comando", 180},          {"CONSATIVO", "Ativo", 50},      {"RELATORIO", "Relatório", 160},
                {"BOOLACESSORESTRITO", "Acesso Restrito", 60}, {"BOOLSEMPREPEQUENO", "Sempre Pequeno", 60},
                {"BOOLINICIAGRUPO", "Inicia grupo", 60}, {"BOOLPODEREPETIR", "Pode repetir", 60},
                {"CONSTIPO", "CONSTIPO", 50, false},  {"V_CLASSIFICACAO", "Classificação", 90, false},
                {"V_APELIDOCOMPLETO", "Path", 200, false}, {"CODRELATORIO", "ID Relatório", 60, false}});
    // A new row: a module, active, under the row that was current.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *Sender) {
        const auto LDefine = [Sender](const char *psCampo, const QVariant &pvValor) {
            Sender->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
        };
        // A placeholder code. The user can't replace it, as edCodMenu is read-only.
        LDefine("CODMENU", -1);
        // With row 120 current, the new row starts inside 120. With an empty list the value is -1,
        // which the parent picker shows as "(Raiz do menu)".
        LDefine("CODMENUPAI", FiCodMenuAtual);
        LDefine("CONSATIVO", 1);
        // 55 is one of CaTiposComando, so the form opens a new row with the command shown and
        // required.
        LDefine("CONSTIPO", 55);
        for (const char *LsCampo : {"BOOLACESSORESTRITO", "BOOLSEMPREPEQUENO", "BOOLINICIAGRUPO", "BOOLPODEREPETIR"})
            LDefine(LsCampo, 0);
    });
    // Rows are saved through the package's MENUCAD routine. The parent is translated on the way:
    // 120 goes as it is, while -1 or an empty value goes as null, undoing the NVL of the list
    // query.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "MENUCAD"), [](TkvLinhaSubstituida &pLinha) {
        QVariant LvPai;
        pLinha.Valor(QStringLiteral("CODMENUPAI"), LvPai);
        if (LvPai.isNull() || LvPai.toLongLong() < 0)
            pLinha.Substitui(QStringLiteral("CODMENUPAI"), QVariant());
    }));
}

void TdmGXRMenu::PreencheParametros()
{
    // The base call comes first so that the settings below have the last word.
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXRMenu>());
    SetClasseFormCadastro(ClasseForm<TFGXRMenu_Cadastro>());
    SetNomeObjeto(QStringLiteral("Menu do Sistema"));
    FsTipoPesquisa.clear();
}

void TdmGXRMenu::AposAtualizar()
{
    // memLup follows the list: a fresh copy after each open.
    try {
        // The copy is closed before its session and SQL change. It takes the session of QPesquisa,
        // so both read through the same connection and see the same data.
        memLup->Close();
        memLup->SetSession(QPesquisa->Session());
        // CsLista is shared and constant, and replace() changes the string it is called on, hence
        // the temporary copy.
        memLup->SetSQL(QString(CsLista).replace(QStringLiteral(":FiltroBase"), FsFiltroBase));
        memLup->Open();
    } catch (const std::exception &E) {
        // A failure to open the copy is handled here and doesn't stop the step below, so the
        // window still gets its rows.
        TrataExcecao(E);
    }
    // Calling MudaAba with the tab unchanged detaches the visible view and attaches it again, now
    // over the refreshed rows. The cast gives null when there is no search window of this type,
    // and nothing is bound.
    if (auto *LpForm = qobject_cast<TFGXRMenu *>(FoFormPesq.data()))
        LpForm->MudaAba(LpForm->tabMenu->currentIndex());
}

// Gives -1 when the dataset is closed, empty or not in browse state. The last case matters while a
// row is being inserted: its own code is still a placeholder and can't serve as a parent.
void TdmGXRMenu::GuardaAtual()
{
    FiCodMenuAtual = QPesquisa->Active() && !QPesquisa->IsEmpty() && QPesquisa->State() == dsBrowse
                         ? int(QPesquisa->FieldByName(QStringLiteral("CODMENU")).AsInteger())
                         : -1;
}

void TdmGXRMenu::Inserir()
{
    VerificaConexao();
    // Has to run before the base call: that one starts the new record, whose handler reads
    // FiCodMenuAtual, and by then the dataset has left browse state.
    GuardaAtual();
    T_dmRegistroSistema::Inserir();
}

void TdmGXRMenu::Editar()
{
    // Read while the dataset is still in browse state; after the base call has begun the edit,
    // GuardaAtual would give -1.
    GuardaAtual();
    T_dmRegistroSistema::Editar();
}

void TdmGXRMenu::Apagar()
{
    GuardaAtual();
    T_dmRegistroSistema::Apagar();
}

TFGXRMenu::TFGXRMenu(QObject *poDono)
    : T_FormPesquisa(poDono)
    , tabMenu(kvListaEmAbas(this, QStringLiteral("Listagem"), 0))
    , tlMenu(new QTreeView)
    , FpArvore(new TkvArvoreDados(QStringLiteral("CODMENU"), QStringLiteral("CODMENUPAI"), -1,
                                  {{"DESCRMENU", "Descrição", 260},
                                   {"IDIMAGEMINTERNA", "Ícone", 40, false, true},
                                   {"CODMENU", "ID", 50},
                                   {"CODMENUPAI", "ID Pai", 50},
                                   {"BOOLACESSORESTRITO", "Acesso Restrito", 60, true},
                                   {"ORDEM", "Ordem", 50},
                                   {"TIPO", "Tipo", 110},
                                   {"CONSATIVO", "Ativo", 45, true},
                                   {"COMANDO", "Comando", 170},
                                   {"RELATORIO", "Relatório", 140},
                                   {"BOOLSEMPREPEQUENO", "Sempre Pequeno", 60, true},
                                   {"BOOLINICIAGRUPO", "Inicia grupo", 60, true},
                                   {"BOOLPODEREPETIR", "Pode repetir", 60, true}},
                                  this))
    , edProcuraArvore(new QLineEdit)
    , lbInfoArvore(new QLabel)
    , acAtualizarArvore(new QAction(QStringLiteral("Atualizar"), this))
    , FpFiltro(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("FGXRMenu"));
    tabMenu->setObjectName(QStringLiteral("tabMenu"));
    SetFiltroVisivel(false);
    FpArvore->SetIcones([](int piIndice) { return Icones(false)->Icone(piIndice); });
    FpFiltro->setSourceModel(FpArvore);
    // A row stays visible when one of its descendants matches, so a match deep in the menu keeps
    // the path that leads to it.
    FpFiltro->setRecursiveFilteringEnabled(true);
    FpFiltro->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter look at all columns, so the find text also matches codes,
    // commands and report names.
    FpFiltro->setFilterKeyColumn(-1);
    tlMenu->setObjectName(QStringLiteral("tlMenu"));
    tlMenu->setModel(FpFiltro);
    tlMenu->setAlternatingRowColors(true);
    // Lets the view measure one row and reuse its height; it holds only while all rows are equally
    // high.
    tlMenu->setUniformRowHeights(true);
    tlMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths can be set only once the view has its model, as the columns come from there.
    for (int i = 0; i < FpArvore->Colunas().size(); ++i)
        tlMenu->setColumnWidth(i, FpArvore->Colunas()[i].iLargura);
    // The view doesn't take ownership of a column delegate, so the grid is passed as its parent to
    // delete it.
    Grade()->setItemDelegateForColumn(0, new TDelegadoIcone(Grade()));

    // The tree's page: the find panel (always shown), the tree and its navigator.
    auto *LpEstrutura = new QWidget;
    LpEstrutura->setObjectName(QStringLiteral("tsEstrutura"));
    auto *LpLayout = new QVBoxLayout(LpEstrutura);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpProcura = new QHBoxLayout;
    LpProcura->addWidget(new QLabel(QStringLiteral("Procurar:")));
    edProcuraArvore->setObjectName(QStringLiteral("edProcuraArvore"));
    edProcuraArvore->setClearButtonEnabled(true);
    LpProcura->addWidget(edProcuraArvore, 1);
    LpLayout->addLayout(LpProcura);
    LpLayout->addWidget(tlMenu, 1);
    auto *LpNavegador = new QHBoxLayout;
    // Creates one navigator button and appends it to the row, so the order of the calls below is
    // the order on screen. Passing this as context ends the connection together with the window.
    const auto LBotao = [this, LpNavegador](const char *psNome, const QString &psDica, QStyle::StandardPixmap peIcone,
                                            const std::function<void()> &pAcao) {
        auto *LpBotao = new QToolButton;
        LpBotao->setObjectName(QLatin1String(psNome));
        LpBotao->setToolTip(psDica);
        LpBotao->setIcon(style()->standardIcon(peIcone));
        LpBotao->setAutoRaise(true);
        connect(LpBotao, &QToolButton::clicked, this, pAcao);
        LpNavegador->addWidget(LpBotao);
    };
    LBotao("btArvoreAtualizar", QStringLiteral("Atualizar"), QStyle::SP_BrowserReload, [this] {
        if (Dados())
            Dados()->Atualizar(true);
    });
    // The list's actions follow the grid's focus; the tree's buttons go to the controller.
    LBotao("btArvore16", QStringLiteral("Incluir"), QStyle::SP_FileDialogNewFolder, [this] { AcaoArvore(tacIncluir); });
    LBotao("btArvore17", QStringLiteral("Alterar"), QStyle::SP_FileDialogDetailedView, [this] { AcaoArvore(tacEditar); });
    LBotao("btArvore18", QStringLiteral("Excluir"), QStyle::SP_TrashIcon, [this] { AcaoArvore(tacExcluir); });
    lbInfoArvore->setObjectName(QStringLiteral("lbInfoArvore"));
    LpNavegador->addWidget(lbInfoArvore);
    LpNavegador->addStretch(1);
    LpLayout->addLayout(LpNavegador);
    // Inserting at 0 pushes the list's page to index 1, the number MudaAba tests for the grid.
    tabMenu->insertTab(0, LpEstrutura, QStringLiteral("Estrutura"));
    tabMenu->setCurrentIndex(0);

    // Matches may lie in collapsed branches, so the tree is opened whenever there is text to find.
    connect(edProcuraArvore, &QLineEdit::textChanged, this, [this](const QString &psTexto) {
        FpFiltro->setFilterFixedString(psTexto);
        if (!psTexto.isEmpty())
            tlMenu->expandAll();
    });
    // The tree's current row is the dataset's.
    connect(tlMenu->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &pAtual) {
        // The view works on the filter's rows, so the index is mapped back to the tree model
        // first, always through column 0 whichever cell was clicked. Dataset rows count from 0 and
        // RecNo from 1: row 4 becomes record 5.
        const int LiLinha = FpArvore->LinhaDataSet(FpFiltro->mapToSource(pAtual.siblingAtColumn(0)));
        // The record moves only in browse state, so an open edit or insert keeps its row.
        if (LiLinha >= 0 && FpArvore->DataSet() && FpArvore->DataSet()->State() == dsBrowse)
            FpArvore->DataSet()->SetRecNo(LiLinha + 1);
        AtualizaInfo();
    });
    connect(tlMenu, &QTreeView::doubleClicked, this, [this] { AcaoArvore(tacEditar); });
    // A reset drops the view's expansion and current row; both are restored here, the row from
    // RecNo (record 5 is row 4). The filter was attached to the model before this connection, so
    // it has already reset itself when mapFromSource is called.
    connect(FpArvore, &QAbstractItemModel::modelReset, this, [this] {
        tlMenu->expandAll();
        if (TkvOracleDataSet *LpDados = FpArvore->DataSet(); LpDados && LpDados->Active() && !LpDados->IsEmpty())
            tlMenu->setCurrentIndex(FpFiltro->mapFromSource(FpArvore->IndiceDaLinha(LpDados->RecNo() - 1)));
        AtualizaInfo();
    });
    // Connected after the tree's page was inserted and selected, so those steps don't call
    // MudaAba. The call below does the first binding.
    connect(tabMenu, &QTabWidget::currentChanged, this, &TFGXRMenu::MudaAba);
    MudaAba(0);
}

void TFGXRMenu::AcaoArvore(TkvTipoAcaoCadastro peAcao)
{
    // The flag tells whether there is a row to act on: false while the grid holds the data, when
    // the tree has no dataset, or when no tree row is current.
    kvAcaoRegistro(Dados(), FpArvore->DataSet() && tlMenu->currentIndex().isValid(), peAcao);
}

// Detaches both views, then binds the one asked for; every index other than 1 means the tree.
// Without a controller the dataset is null and both views stay empty.
void TFGXRMenu::MudaAba(int piAba)
{
    IkvControladorPesquisa *LpDados = Dados();
    TkvOracleDataSet *LpDataSet = LpDados ? LpDados->DataSetEdit() : nullptr;
    if (LpDados)
        LpDados->SetOcupado(true);
    // Painting stays off during the switch, so the moment with no data bound isn't drawn.
    tlMenu->setUpdatesEnabled(false);
    Grade()->setUpdatesEnabled(false);
    // Only one view is bound at a time.
    FpArvore->SetDataSet(nullptr);
    Grade()->SetDataSet(nullptr);
    if (piAba == 1)
        Grade()->SetDataSet(LpDataSet);
    else
        FpArvore->SetDataSet(LpDataSet);
    tlMenu->setUpdatesEnabled(true);
    Grade()->setUpdatesEnabled(true);
    if (LpDados)
        LpDados->SetOcupado(false);
    AtualizaInfo();
}

// Shows for example "3 de 120", or "0 de 0" for an open list without rows, and nothing while the
// tree is unbound. The total counts the dataset's records, not only those the find text leaves
// visible.
void TFGXRMenu::AtualizaInfo()
{
    TkvOracleDataSet *LpDados = FpArvore->DataSet();
    lbInfoArvore->setText(LpDados && LpDados->Active()
                              ? QStringLiteral("%1 de %2").arg(LpDados->IsEmpty() ? 0 : LpDados->RecNo()).arg(LpDados->RecordCount())
                              : QString());
}

// In the parent picker the classification gives depth and order: each four characters add four
// spaces, so a length of 8 indents by eight, and sorting by it keeps the rows in menu order.
TFGXRMenu_Cadastro::TFGXRMenu_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodMenu(new TkvTextEdit)
    , edDescrMenu(new TkvTextEdit)
    // The rows of the menu as a tree, indented by depth, under the root.
    , edCodMenuPai(kvNovoLookup(QStringLiteral(
          "SELECT -1 AS Codigo, '(Raiz do menu)' AS \"MOST_Dentro de\", '' AS v_classificacao FROM DUAL UNION ALL "
          "SELECT m.CodMenu, repeat('    ', length(m.v_classificacao) / 4) || m.DescrMenu, m.v_classificacao "
          "FROM vw_glb_menu m ORDER BY 3"),
                                kvSessaoDoDono(poDono)))
    , edIDImagemInterna(new QComboBox)
    , edOrdem(new TkvTextEdit)
    , edBoolAcessoRestrito(new TkvSimNaoComboBoxDB)
    , edBoolSemprePequeno(new TkvSimNaoComboBoxDB)
    , edBoolIniciaGrupo(new TkvSimNaoComboBoxDB)
    , edTipo(kvNovoLookupConstante(65, kvSessaoDoDono(poDono)))
    , edBoolPodeRepetir(new TkvSimNaoComboBoxDB)
    , edConsAtivo(new TkvSimNaoComboBoxDB)
    , edCodRelatorio(kvNovoLookup(QStringLiteral("SELECT CodRelatorio AS Codigo, DescrRelatorio AS \"MOST_Relatório\" "
                                                 "FROM GLB_RELATORIO order by 2"),
                                  kvSessaoDoDono(poDono)))
    , edComando(new TkvMemo)
{
    setObjectName(QStringLiteral("FGXRMenu_Cadastro"));
    edCodMenu->setReadOnly(true);
    edCodMenu->setFocusPolicy(Qt::NoFocus);
    // The user can't type here, so validation must not ask for a value.
    edCodMenu->Validador().SetPodeVazio(true);
    edCodMenu->setFixedWidth(100);
    edDescrMenu->setMaxLength(100);
    edDescrMenu->setMinimumWidth(300);
    edCodMenuPai->setMinimumWidth(300);
    // An empty parent is valid: it is saved as null, which puts the row at the top of the menu.
    edCodMenuPai->Validador().SetPodeVazio(true);
    edOrdem->setFixedWidth(70);
    edBoolSemprePequeno->Validador().SetPodeVazio(true);
    edBoolIniciaGrupo->Validador().SetPodeVazio(true);
    edTipo->SetMensagemEspera(QStringLiteral("Buscando constantes disponíveis..."));
    edComando->setFixedHeight(60);
    // One picture per picture of the small list, shown from the large one, each by its number.
    const int LiQuantidade = Icones(false)->Quantidade();
    edIDImagemInterna->setIconSize(QSize(24, 24));
    // The number is stored as item data, which _preparaTela searches and GravaDados writes. The
    // count comes from the small list and the picture from the large one, so both lists must keep
    // the same order.
    for (int i = 0; i < LiQuantidade; ++i)
        edIDImagemInterna->addItem(Icones(true)->Icone(i), QString::number(i), i);
    // The picture has an empty field name because it isn't bound to the record: _preparaTela loads
    // it and GravaDados stores it. Where a second field is named, it holds the text for the code,
    // as NOMEMENUPAI does for CODMENUPAI.
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Código:"), edCodMenu, "edCodMenu", "CODMENU"},
                             {QStringLiteral("Descrição:"), edDescrMenu, "edDescrMenu", "DESCRMENU"},
                             {QStringLiteral("Dentro de:"), edCodMenuPai, "edCodMenuPai", "CODMENUPAI", "NOMEMENUPAI"},
                             {QStringLiteral("Ícone:"), edIDImagemInterna, "edIDImagemInterna", ""},
                             {QStringLiteral("Ordem:"), edOrdem, "edOrdem", "ORDEM"},
                             {QStringLiteral("Acesso Restrito:"), edBoolAcessoRestrito, "edBoolAcessoRestrito", "BOOLACESSORESTRITO"},
                             {QStringLiteral("Sempre Pequeno:"), edBoolSemprePequeno, "edBoolSemprePequeno", "BOOLSEMPREPEQUENO"},
                             {QStringLiteral("Inicia um grupo:"), edBoolIniciaGrupo, "edBoolIniciaGrupo", "BOOLINICIAGRUPO"},
                             {QStringLiteral("Tipo do menu:"), edTipo, "edTipo", "CONSTIPO", "TIPO"},
                             {QStringLiteral("Pode repetir:"), edBoolPodeRepetir, "edBoolPodeRepetir", "BOOLPODEREPETIR"},
                             {QStringLiteral("Ativo:"), edConsAtivo, "edConsAtivo", "CONSATIVO"},
                             {QStringLiteral("Relatório:"), edCodRelatorio, "edCodRelatorio", "CODRELATORIO", "RELATORIO"},
                             {QStringLiteral("Comando:"), edComando, "edComando", "COMANDO"}});
    connect(edTipo, &TkvComboBoxLookupComum::ValorMudou, this, &TFGXRMenu_Cadastro::AplicaTipo);
}

// Kind 70 shows and requires the command and hides the report; 56 does the reverse. An empty kind
// counts as 0, which matches neither, so both are hidden and optional.
void TFGXRMenu_Cadastro::AplicaTipo()
{
    const QVariant LvTipo = edTipo->EditValue();
    const int LiTipo = LvTipo.isNull() || LvTipo.toString().isEmpty() ? 0 : LvTipo.toInt();
    const bool LbComando = std::find(std::begin(CaTiposComando), std::end(CaTiposComando), LiTipo) != std::end(CaTiposComando);
    const bool LbRelatorio = LiTipo == CiTipoRelatorio;
    kvMostraItem(edComando, LbComando);
    kvMostraItem(edCodRelatorio, LbRelatorio);
    // A hidden field has to accept empty, or validation would stop the save over something the
    // user can't see.
    edComando->Validador().SetPodeVazio(!LbComando);
    edCodRelatorio->setEnabled(LbRelatorio && !SomenteLeitura());
    edCodRelatorio->Validador().SetPodeVazio(!LbRelatorio);
}

void TFGXRMenu_Cadastro::_preparaTela()
{
    // The base prepares the bound controls first; AplicaTipo at the end depends on edTipo already
    // holding the record's kind.
    T_FormCadastro::_preparaTela();
    if (TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr; LpDados && LpDados->Active()) {
        const QVariant LvImagem = LpDados->FieldByName(QStringLiteral("IDIMAGEMINTERNA")).AsVariant();
        // Null selects no picture; converted to a number it would select picture 0.
        edIDImagemInterna->setCurrentIndex(LvImagem.isNull() ? -1 : edIDImagemInterna->findData(LvImagem.toInt()));
        edIDImagemInterna->setEnabled(!SomenteLeitura());
    }
    // Called outright, so the rules hold even if loading the record didn't signal a change of
    // kind.
    AplicaTipo();
}

void TFGXRMenu_Cadastro::GravaDados()
{
    // The picture goes into the record before the base call, so that it is part of what gets
    // saved. No selection is stored as null.
    if (TkvOracleDataSet *LpDados = Dados() ? Dados()->DataSetEdit() : nullptr)
        LpDados->FieldByName(QStringLiteral("IDIMAGEMINTERNA"))
            .SetValue(edIDImagemInterna->currentIndex() < 0 ? QVariant() : edIDImagemInterna->currentData());
    T_FormCadastro::GravaDados();
}
