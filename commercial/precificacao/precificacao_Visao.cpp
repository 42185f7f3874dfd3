/*
 * Builds the tabbed screen of a pricing sheet over its module's datasets and keeps the tree of
 * cells, the two grids and the attached workbook in step with them. Editing actions are handed to
 * the module; the one place where this code fills in a field itself is the copying of workbook
 * results into cell totals. The tree's current cell and the dataset's current record follow each
 * other, and each side checks first whether there is anything to move. Visible tabs and enabled
 * actions are derived afresh from the module's state. The workbook has to be loaded before totals
 * can be pulled from it.
 */
#include "precificacao_Visao.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvArvoreDados.h"
#include "kvOracleDataSet.h"
#include "kvPlanilhaCalculo.h"
#include "kvPlanilhaVisual.h"
#include "kvReferenciaPlanilha.h"
#include "kvTypes.h"
#include "precificacao.h"
#include "precificacao_ModeloCelulas.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Gives an invalid QVariant when there is no module, no open row or no such field. Callers compare
// toInt() with 1 or 47, and an invalid value converts to 0, so a missing flag hides its tab.
QVariant CampoPlanilha(const TdmGXR_Precificacao *poModulo, const char *psCampo)
{
    const TkvOracleDataSet *Q = poModulo ? poModulo->QPesquisa : nullptr;
    const TkvCampo *LpCampo = Q && Q->Active() && !Q->IsEmpty() ? Q->FindField(QLatin1String(psCampo)) : nullptr;
    return LpCampo ? LpCampo->Value() : QVariant();
}

// The pointer must not be null, so callers test FoModulo first. A closed dataset counts as having
// no rows.
bool TemLinhas(const TkvOracleDataSet *poDados) { return poDados->Active() && !poDados->IsEmpty(); }

// The button mirrors its default action, so enabling or disabling that action is enough to update
// the button too.
QToolButton *NovoBotao(QAction *poAcao, QWidget *poPai)
{
    auto *LpBotao = new QToolButton(poPai);
    LpBotao->setDefaultAction(poAcao);
    LpBotao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return LpBotao;
}

// The tree of cells, which tells whether a total is being typed (its editor passes Enter on).
class TkvArvoreCelulas : public QTreeView {
public:
    // state() is protected in QAbstractItemView, so it takes a subclass to let the form's event
    // filter ask for it.
    bool Editando() const { return state() == EditingState; }
};

}  // namespace

// An owner that is not a TdmGXR_Precificacao leaves FoModulo null; the screen is still built, but
// with no data and its module actions disabled. FpArvore must stay declared before FpModelo in the
// class, because members are initialised in declaration order and the model receives the tree
// data. Pages and widgets created here without a parent get one when they are added to a layout or
// to the tab widget.
TFGXR_Precificacao::TFGXR_Precificacao(QObject *poDono)
    : T__FormPrimario(nullptr)
    , lgPrecificacao(new QTabWidget(this))
    , tabCalculo(new QWidget)
    , tabPlanilha(new QWidget)
    , tabQuadro(nullptr)
    , tabEquipamento(nullptr)
    , tlCelulas(new TkvArvoreCelulas)
    , ssPlanilhaProposta(new TkvPlanilhaVisual)
    , grQuadro(nullptr)
    , grEqpto(nullptr)
    , lbContador(new QLabel)
    , FoModulo(qobject_cast<TdmGXR_Precificacao *>(poDono))
    , FpArvore(new TkvArvoreDados(QStringLiteral("CODCELULA"), QStringLiteral("CODCELULAPAI"), -1, TkvModeloCelulas::Colunas(), this))
    , FpModelo(new TkvModeloCelulas(FpArvore, this))
{
    setObjectName(QStringLiteral("FGXR_Precificacao"));
    setWindowTitle(QStringLiteral("Precificação"));
    lgPrecificacao->setObjectName(QStringLiteral("lgPrecificacao"));
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(lgPrecificacao);

    // Makes an action that calls the module with the action's "tag". The tag is read when the
    // action fires, not when it is created, so a later change of the property takes effect.
    const auto LAcao = [this](const QString &psTexto, const char *psNome, int piTag, auto pfAcao) {
        auto *LpAcao = new QAction(psTexto, this);
        LpAcao->setObjectName(QLatin1String(psNome));
        LpAcao->setProperty("tag", piTag);
        // FoModulo is a QPointer and turns null if the module is destroyed first, so it is tested
        // at each trigger rather than once here.
        connect(LpAcao, &QAction::triggered, this, [this, LpAcao, pfAcao] {
            if (FoModulo)
                pfAcao(*FoModulo, LpAcao->property("tag").toInt());
        });
        return LpAcao;
    };
    actEditarCelula = LAcao(QStringLiteral("Editar Célula"), "actEditarCelula", 0,
                            [](TdmGXR_Precificacao &M, int) { M.celulaEditar(); });
    // Connected by hand because it changes only the model of the tree and works without a module.
    actMostrarFormulas = new QAction(QStringLiteral("Mostrar/Ocultar Fórmulas"), this);
    actMostrarFormulas->setObjectName(QStringLiteral("actMostrarFormulas"));
    connect(actMostrarFormulas, &QAction::triggered, this, [this] { FpModelo->SetMostraFormulas(!FpModelo->MostraFormulas()); });
    actForcarTotal = LAcao(QStringLiteral("Forçar total"), "actForcarTotal", 0, [](TdmGXR_Precificacao &M, int) { M.celulaForcar(); });
    actAjustarModelo = LAcao(QStringLiteral("Ajustar Modelo"), "actAjustarModelo", 0,
                             [](TdmGXR_Precificacao &M, int) { M.celulaAjustar(); });
    const auto LQuadro = [](TdmGXR_Precificacao &M, int piAcao) { M.quadroAcao(piAcao); };
    const auto LEqpto = [](TdmGXR_Precificacao &M, int piAcao) { M.eqptoAcao(piAcao); };
    actQuadroIncluir = LAcao(QStringLiteral("Incluir"), "actQuadroIncluir", tacIncluir, LQuadro);
    actQuadroAlterar = LAcao(QStringLiteral("Alterar"), "actQuadroAlterar", tacEditar, LQuadro);
    actQuadroExcluir = LAcao(QStringLiteral("Excluir"), "actQuadroExcluir", tacExcluir, LQuadro);
    actQuadroConsultar = LAcao(QStringLiteral("Consultar"), "actQuadroConsultar", tacConsultar, LQuadro);
    actEqptoIncluir = LAcao(QStringLiteral("Incluir"), "actEqptoIncluir", tacIncluir, LEqpto);
    actEqptoAlterar = LAcao(QStringLiteral("Alterar"), "actEqptoAlterar", tacEditar, LEqpto);
    actEqptoExcluir = LAcao(QStringLiteral("Excluir"), "actEqptoExcluir", tacExcluir, LEqpto);
    actEqptoConsultar = LAcao(QStringLiteral("Consultar"), "actEqptoConsultar", tacConsultar, LEqpto);

    // "Cálculo": the tree of cells with its navigator.
    tlCelulas->setObjectName(QStringLiteral("tlCelulas"));
    // The model goes in first: the column settings below need its columns, and setModel replaces
    // the selection model that is connected further down.
    tlCelulas->setModel(FpModelo);
    tlCelulas->setItemDelegate(new TkvDelegadoCelulas(FpModelo, tlCelulas));
    tlCelulas->setHeaderHidden(true);
    tlCelulas->setSortingEnabled(false);
    // With uniform heights the tree would measure one row and use that height for all, ignoring
    // what the delegate's sizeHint says of the others.
    tlCelulas->setUniformRowHeights(false);
    tlCelulas->setAlternatingRowColors(true);
    // Double click is left out of the triggers because it runs actEditarCelula below; typing, the
    // edit key or a click on the selected cell opens the editor in place.
    tlCelulas->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    // Emphasis and formula reach the user through the way the cells are drawn, so their columns
    // stay in the model but out of sight.
    tlCelulas->setColumnHidden(TkvModeloCelulas::ciDestaque, true);
    tlCelulas->setColumnHidden(TkvModeloCelulas::ciFormula, true);
    // The composition column takes the spare width; otherwise the last section would stretch as
    // well and the total would lose its fixed place at the right.
    tlCelulas->header()->setStretchLastSection(false);
    tlCelulas->header()->setSectionResizeMode(TkvModeloCelulas::ciIndice, QHeaderView::Interactive);
    tlCelulas->header()->setSectionResizeMode(TkvModeloCelulas::ciComposicao, QHeaderView::Stretch);
    tlCelulas->setColumnWidth(TkvModeloCelulas::ciIndice, 300);
    tlCelulas->setColumnWidth(TkvModeloCelulas::ciTotal, 140);
    tlCelulas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tlCelulas->installEventFilter(this);
    connect(tlCelulas, &QTreeView::doubleClicked, actEditarCelula, &QAction::trigger);
    // Both handlers test FoModulo at call time: without a module no total can be edited and a save
    // counts as refused.
    FpModelo->SetPodeEditar([this] { return FoModulo && FoModulo->PermiteEdicao(); });
    FpModelo->SetGrava([this](int piLinha, double pnTotal) { return FoModulo && FoModulo->GravaTotal(piLinha, pnTotal); });
    // A reset discards the tree's expansion and current index, so the branches are opened again
    // and the cell of the dataset's current record is selected again.
    connect(FpModelo, &QAbstractItemModel::modelReset, this, [this] {
        tlCelulas->expandAll();
        SincronizaCelula();
    });
    // Moves the dataset to the row of the cell the user went to. Tree rows count from 0 and
    // records from 1, so row 4 is record 5. Nothing moves when the record is already right, which
    // ends the round trip with SincronizaCelula, nor while the dataset is out of browse state, so
    // a pending edit keeps its record.
    connect(tlCelulas->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &pAtual) {
        TkvOracleDataSet *Q = FpArvore->DataSet();
        const int LiLinha = FpArvore->LinhaDataSet(FpModelo->mapToSource(pAtual));
        if (Q && Q->Active() && LiLinha >= 0 && Q->RecNo() != LiLinha + 1 && Q->State() == dsBrowse)
            Q->SetRecNo(LiLinha + 1);
        AtualizaControles();
    });

    auto *LpNavegador = new QWidget;
    auto *LpBarra = new QHBoxLayout(LpNavegador);
    LpBarra->setContentsMargins(2, 2, 2, 2);
    // A separate action for the navigator, which only passes the click on to actEditarCelula. Its
    // button therefore does not follow that action's enabled state and is set on its own in
    // AtualizaControles.
    auto *LpAlterar = new QAction(QStringLiteral("Alterar"), this);
    connect(LpAlterar, &QAction::triggered, actEditarCelula, &QAction::trigger);
    auto *LpAtualizar = new QAction(QStringLiteral("Atualizar"), this);
    connect(LpAtualizar, &QAction::triggered, this, [this] {
        if (FoModulo)
            FoModulo->Atualizar(false);
    });
    btnAlterar = NovoBotao(LpAlterar, LpNavegador);
    btnAtualizar = NovoBotao(LpAtualizar, LpNavegador);
    btnFormulas = NovoBotao(actMostrarFormulas, LpNavegador);
    btnForcarTotal = NovoBotao(actForcarTotal, LpNavegador);
    btnForcarTotal->setText(QStringLiteral("Forçar Total"));
    btnAjustarModelo = NovoBotao(actAjustarModelo, LpNavegador);
    btnAjustarModelo->setText(QStringLiteral("Ajustar modelo"));
    for (QWidget *LpItem : {static_cast<QWidget *>(btnAlterar), static_cast<QWidget *>(btnAtualizar),
                            static_cast<QWidget *>(lbContador)})
        LpBarra->addWidget(LpItem);
    LpBarra->addStretch();
    for (QToolButton *LpBotao : {btnFormulas, btnForcarTotal, btnAjustarModelo})
        LpBarra->addWidget(LpBotao);
    auto *LpCalculo = new QVBoxLayout(tabCalculo);
    LpCalculo->setContentsMargins(2, 2, 2, 2);
    LpCalculo->addWidget(tlCelulas);
    LpCalculo->addWidget(LpNavegador);
    lgPrecificacao->addTab(tabCalculo, QStringLiteral("Cálculo"));

    // "Planilha da proposta": the attached workbook, read only.
    ssPlanilhaProposta->setObjectName(QStringLiteral("ssPlanilhaProposta"));
    ssPlanilhaProposta->SetSomenteLeitura(true);
    auto *LpPlanilha = new QVBoxLayout(tabPlanilha);
    LpPlanilha->setContentsMargins(2, 2, 2, 2);
    LpPlanilha->addWidget(ssPlanilhaProposta);
    lgPrecificacao->addTab(tabPlanilha, QStringLiteral("Planilha da proposta"));

    // NovaGrade assigns grQuadro through its reference parameter and takes the actions by
    // position: include, alter, exclude, consult.
    tabQuadro = NovaGrade(grQuadro, "grQuadro", {actQuadroIncluir, actQuadroAlterar, actQuadroExcluir, actQuadroConsultar});
    lgPrecificacao->addTab(tabQuadro, QStringLiteral("Postos de Trabalho (Quadro)"));
    tabEquipamento = NovaGrade(grEqpto, "grEqpto", {actEqptoIncluir, actEqptoAlterar, actEqptoExcluir, actEqptoConsultar});
    lgPrecificacao->addTab(tabEquipamento, QStringLiteral("Equipamentos"));
    // Connected only after the tabs are added: the first addTab already emits currentChanged, and
    // AtualizaControles uses both grids, which would still be null at that moment.
    connect(lgPrecificacao, &QTabWidget::currentChanged, this, &TFGXR_Precificacao::AtualizaControles);

    // The datasets are attached once both grids exist, since a change of current cell in the tree
    // runs AtualizaControles, which uses them.
    if (FoModulo) {
        FpArvore->SetDataSet(FoModulo->QVersaoCelulas);
        grQuadro->SetDataSet(FoModulo->QVersaoQuadro);
        grEqpto->SetDataSet(FoModulo->QVersaoEquip);
        connect(FoModulo->QVersaoCelulas, &TkvOracleDataSet::RegistroAtualMudou, this, &TFGXR_Precificacao::SincronizaCelula);
    }
    const auto LColunas = [](TkvGridDBTableView *poGrade, const QList<TkvColunaGrade> &paVisiveis) {
        // Every field of the row may be shown; those of the list show by default.
        QList<TkvColunaGrade> LaColunas = paVisiveis;
        if (TkvOracleDataSet *Q = poGrade->DataSet(); Q && Q->Active())
            for (const QString &LsCampo : Q->FieldNames())
                if (std::none_of(paVisiveis.begin(), paVisiveis.end(),
                                 [&](const TkvColunaGrade &C) { return C.sCampo.compare(LsCampo, Qt::CaseInsensitive) == 0; }))
                    LaColunas.append({LsCampo, LsCampo, 0, false, QString()});
        DefineColunas(poGrade, LaColunas);
    };
    // The rest of the constructor dereferences the module, so without one the screen is set to its
    // disabled state and left there.
    if (!FoModulo) {
        AtualizaControles();
        return;
    }
    // The columns once the rows are read (their fields known): now, or when first opened.
    const auto LQuando = [this](TkvOracleDataSet *poDados, const std::function<void()> &pfDefine) {
        if (poDados->Active())
            pfDefine();
        else
            connect(poDados, &TkvOracleDataSet::Aberto, this, pfDefine, Qt::SingleShotConnection);
    };
    LQuando(FoModulo->QVersaoQuadro, [this, LColunas] {
        LColunas(grQuadro, {{QStringLiteral("NOMEFUNCAO"), QStringLiteral("Nome da Função"), 180},
                            {QStringLiteral("NOMEESCALA"), QStringLiteral("Escala"), 120},
                            {QStringLiteral("FOLGUISTAS"), QStringLiteral("Folguistas"), 80, true, QStringLiteral(",0.## %")},
                            {QStringLiteral("V_HORARIO"), QStringLiteral("Horário"), 110},
                            {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80},
                            {QStringLiteral("FUNCTOTAL"), QStringLiteral("Funcionários"), 90, true, QStringLiteral(",0.#")},
                            {QStringLiteral("SALARIO"), QStringLiteral("Salário Base"), 100, true, QStringLiteral("#,##0.00")},
                            {QStringLiteral("TOTALSALARIO"), QStringLiteral("Salário Total"), 100, true, QStringLiteral("#,##0.00")},
                            {QStringLiteral("TOTALFUNCAO"), QStringLiteral("Total da Função"), 110, true, QStringLiteral("#,##0.00")},
                            {QStringLiteral("OBSERVACAO"), QStringLiteral("Observações"), 200}});
    });
    LQuando(FoModulo->QVersaoEquip, [this, LColunas] {
        LColunas(grEqpto, {{QStringLiteral("CODPRODUTO"), QStringLiteral("Código"), 70},
                           {QStringLiteral("NOMEEQUIPAMENTO"), QStringLiteral("Descrição"), 220},
                           {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 160},
                           {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor Equipamento"), 110, true, QStringLiteral("#,##0.00")},
                           {QStringLiteral("PERCAMORTIZACAO"), QStringLiteral("Amortização"), 90, true, QStringLiteral(",0.00 %")},
                           {QStringLiteral("VALORAMORTIZACAO"), QStringLiteral("Amortização Mensal"), 120, true, QStringLiteral("#,##0.00")},
                           {QStringLiteral("ALIMENTACAO"), QStringLiteral("Alimentação"), 130},
                           {QStringLiteral("VALORALIMENTACAO"), QStringLiteral("Valor Alimentação"), 110, true, QStringLiteral("#,##0.00")}});
    });
    grQuadro->Rodape()->DefineResumos(
        {{QStringLiteral("TOTALFUNCAO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")},
         {QStringLiteral("FUNCTOTAL"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.#")}});
    grEqpto->Rodape()->DefineResumos(
        {{QStringLiteral("VALORAMORTIZACAO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")},
         {QStringLiteral("VALORALIMENTACAO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")}});
    AtualizaControles();
}

// Defined here, where TkvPlanilhaCalculo is a complete type: the header only forward-declares it,
// and the unique_ptr needs the full type to delete it.
TFGXR_Precificacao::~TFGXR_Precificacao() = default;

// Builds a tab page with search panel, grid, footer and navigator from top to bottom, and returns
// the page for the caller to add. paAcoes must hold four actions in the order read below: value()
// gives null for a missing one, and the double click dereferences two of them.
QWidget *TFGXR_Precificacao::NovaGrade(TkvGridDBTableView *&poGrade, const char *psNome, const QList<QAction *> &paAcoes)
{
    auto *LpAba = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpAba);
    LpLayout->setContentsMargins(2, 2, 2, 2);
    poGrade = new TkvGridDBTableView(LpAba);
    poGrade->setObjectName(QLatin1String(psNome));
    poGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    poGrade->AcaoIncluir = paAcoes.value(0);
    poGrade->AcaoAlterar = paAcoes.value(1);
    poGrade->AcaoExcluir = paAcoes.value(2);
    poGrade->AcaoConsultar = paAcoes.value(3);
    LpLayout->addWidget(poGrade->PainelProcura());
    LpLayout->addWidget(poGrade);
    LpLayout->addWidget(poGrade->Rodape());
    LpLayout->addWidget(poGrade->Navegador());
    TkvGridDBTableView *LpGrade = poGrade;
    // A double click alters the row when that is allowed and otherwise opens it for consultation,
    // so rows stay readable on a sheet that may not be edited.
    connect(poGrade, &QAbstractItemView::doubleClicked, this, [LpGrade] {
        if (LpGrade->AcaoAlterar->isEnabled())
            LpGrade->AcaoAlterar->trigger();
        else
            LpGrade->AcaoConsultar->trigger();
    });
    return LpAba;
}

void TFGXR_Precificacao::DefineColunas(TkvGridDBTableView *poGrade, const QList<TkvColunaGrade> &paColunas)
{
    // Only visible columns are placed; hidden ones end up behind them.
    QStringList LaOrdem;
    for (const TkvColunaGrade &LColuna : paColunas)
        if (LColuna.bVisivel)
            LaOrdem << LColuna.sCampo;
    // Captures by value because it runs again long after this call has returned.
    const auto LOrdena = [poGrade, LaOrdem, paColunas] {
        // A reopened query's header shows every field again, under its name.
        poGrade->DefineColunas(paColunas);
        // The position advances only for columns that exist, so a missing field leaves no gap:
        // with A, B and C listed and B absent, A goes to 0 and C to 1. Each move shifts the
        // sections after it, hence the visual index is asked anew every time.
        int LiPosicao = 0;
        for (const QString &LsCampo : LaOrdem)
            if (const int LiColuna = poGrade->Coluna(LsCampo); LiColuna >= 0)
                poGrade->header()->moveSection(poGrade->header()->visualIndex(LiColuna), LiPosicao++);
    };
    LOrdena();
    // The grid is the context object, so the connection ends with it. Each call of DefineColunas
    // adds another connection, so it is meant to run once per grid.
    QObject::connect(poGrade->model(), &QAbstractItemModel::modelReset, poGrade, LOrdena);
}

bool TFGXR_Precificacao::MostraFormulas() const { return FpModelo->MostraFormulas(); }

QString TFGXR_Precificacao::TextoTotal(const QVariant &pvTotal)
{
    if (pvTotal.isNull() || !pvTotal.isValid())
        return QString();
    const double LnTotal = pvTotal.toDouble();
    // A fixed locale keeps the comma and the thousands point whatever the machine's settings are.
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    // The absolute value is formatted first and the sign put back afterwards, so the zero test
    // works on the rounded text: -0.004 becomes "0,00" and shows as blank instead of "-0,00",
    // while -3 becomes "-3,00".
    const QString LsTexto = LLocal.toString(std::abs(LnTotal), 'f', 2);
    if (LsTexto == LLocal.toString(0.0, 'f', 2))
        return QString();
    return LnTotal < 0 ? QLatin1Char('-') + LsTexto : LsTexto;
}

bool TFGXR_Precificacao::eventFilter(QObject *poObjeto, QEvent *poEvento)
{
    // Enter on a cell edits it (while a total is typed the keys go to its editor).
    if (poObjeto == tlCelulas && poEvento->type() == QEvent::KeyPress
        && !static_cast<TkvArvoreCelulas *>(tlCelulas)->Editando()) {
        const int LiTecla = static_cast<QKeyEvent *>(poEvento)->key();
        if (LiTecla == Qt::Key_Return || LiTecla == Qt::Key_Enter) {
            // Returning true consumes the key, so the tree does not handle the same Enter as well.
            // The numeric keypad sends Key_Enter and the main keyboard Key_Return.
            actEditarCelula->trigger();
            return true;
        }
    }
    return T__FormPrimario::eventFilter(poObjeto, poEvento);
}

void TFGXR_Precificacao::SincronizaCelula()
{
    TkvOracleDataSet *Q = FpArvore->DataSet();
    if (!Q || !Q->Active() || Q->IsEmpty())
        return;
    // RecNo counts from 1 and the tree's rows from 0, so record 1 is row 0.
    const QModelIndex LIndice = FpModelo->mapFromSource(FpArvore->IndiceDaLinha(Q->RecNo() - 1));
    // Compared at column 0 so that a user standing on the total of the right row is not thrown
    // back to the first column. The selection change this causes finds the record already in place
    // and moves nothing.
    if (LIndice.isValid() && tlCelulas->currentIndex().siblingAtColumn(0) != LIndice)
        tlCelulas->setCurrentIndex(LIndice);
    lbContador->setText(QStringLiteral("%1 de %2").arg(Q->RecNo()).arg(Q->RecordCount()));
}

// Works from the current state alone, so it can be called at any time once the grids exist.
// Without a module every flag below is false and the optional tabs are hidden.
void TFGXR_Precificacao::AtualizaControles()
{
    const bool LbEdita = FoModulo && FoModulo->PermiteEdicao();
    for (QAction *LpAcao : {actForcarTotal, actAjustarModelo, actQuadroIncluir, actEqptoIncluir})
        LpAcao->setEnabled(LbEdita);
    const bool LbCelulas = FoModulo && TemLinhas(FoModulo->QVersaoCelulas);
    // Depends on there being cells, not on LbEdita, so the action also reaches the module on a
    // sheet that may not be edited.
    actEditarCelula->setEnabled(LbCelulas);
    btnAlterar->setEnabled(LbCelulas);
    const bool LbQuadro = FoModulo && TemLinhas(FoModulo->QVersaoQuadro);
    actQuadroAlterar->setEnabled(LbEdita && LbQuadro);
    actQuadroExcluir->setEnabled(LbEdita && LbQuadro);
    actQuadroConsultar->setEnabled(LbQuadro);
    const bool LbEqpto = FoModulo && TemLinhas(FoModulo->QVersaoEquip);
    actEqptoAlterar->setEnabled(LbEdita && LbEqpto);
    actEqptoExcluir->setEnabled(LbEdita && LbEqpto);
    actEqptoConsultar->setEnabled(LbEqpto);
    // Hiding the current tab can select another one and so enter this method again through
    // currentChanged; the nested run computes the same values, so it settles at once.
    lgPrecificacao->setTabVisible(lgPrecificacao->indexOf(tabQuadro), CampoPlanilha(FoModulo, "CONSPERMITEQUADRO").toInt() == 1);
    lgPrecificacao->setTabVisible(lgPrecificacao->indexOf(tabEquipamento),
                                  CampoPlanilha(FoModulo, "CONSPERMITEEQUIPTO").toInt() == 1);
    lgPrecificacao->setTabVisible(lgPrecificacao->indexOf(tabPlanilha), CampoPlanilha(FoModulo, "CONSTPFORMULA").toInt() == 47);
    grQuadro->AtualizaControles();
    grEqpto->AtualizaControles();
    if (FoModulo && FoModulo->QVersaoCelulas->Active())
        lbContador->setText(QStringLiteral("%1 de %2").arg(FoModulo->QVersaoCelulas->RecNo()).arg(FoModulo->QVersaoCelulas->RecordCount()));
}

void TFGXR_Precificacao::AtualizaPlanilhaExcel()
{
    AtualizaControles();
    CarregaPlanilha();
    // FpPlanilha is null for a sheet of another formula kind, without an attachment or with an
    // unreadable one. When it is set the module was present too, which PuxaTotais relies on.
    if (FpPlanilha && !FpPlanilha->Vazia())
        PuxaTotais();
}

void TFGXR_Precificacao::CarregaPlanilha()
{
    if (!FoModulo || CampoPlanilha(FoModulo, "CONSTPFORMULA").toInt() != 47) {
        // The viewer was given a plain pointer to the workbook, so it has to let go before the
        // workbook is destroyed. The same order is kept further down.
        ssPlanilhaProposta->Define(nullptr);
        FpPlanilha.reset();
        return;
    }
    TkvOracleDataSet *Q = FoModulo->QPlanilhaExcel;
    // Closed first so that Open runs the query again for the current sheet's code.
    Q->Close();
    Q->SetVariable(QStringLiteral("CODPLANILHA"), FoModulo->FiCodPlanilha);
    Q->Open();
    // Closes the query on every way out, including the early returns; by then the bytes are held
    // in LsDados.
    const auto LFecha = qScopeGuard([Q] { Q->Close(); });
    const QByteArray LsDados = Q->IsEmpty() ? QByteArray() : Q->FieldByName(QStringLiteral("PLANILHAANEXA")).AsBytes();
    ssPlanilhaProposta->Define(nullptr);
    FpPlanilha.reset();
    if (LsDados.isEmpty())
        return;
    // Read into a local object and moved to FpPlanilha only on success. If Define throws, the user
    // is warned and FpPlanilha stays null, so no totals are pulled from a half-read workbook.
    auto LpPlanilha = std::make_unique<TkvPlanilhaCalculo>();
    try {
        LpPlanilha->Define(LsDados);
    } catch (const std::exception &E) {
        TFkvMensagem::Aviso(FoModulo->TituloMensagem(), QStringLiteral("A planilha anexa não pôde ser lida."),
                            QString::fromUtf8(E.what()));
        return;
    }
    FpPlanilha = std::move(LpPlanilha);
    ssPlanilhaProposta->Define(FpPlanilha.get());
}

// Copies into the cells of formula kind 12 the values that their formulas point to in the
// workbook. Needs FoModulo and FpPlanilha set, as its caller ensures.
void TFGXR_Precificacao::PuxaTotais()
{
    TkvOracleDataSet *Q = FoModulo->QVersaoCelulas;
    const TkvPlanilha *LpValores = FpPlanilha->Valores();
    if (!Q->Active() || !LpValores)
        return;
    // Busy: the saves below do not refresh the sheet each.
    Q->setProperty("tag", 999);
    // Declared right after the mark is set, so every exit clears it, and only after the Refresh
    // and the return to the old record below.
    const auto LFim = qScopeGuard([Q] { Q->setProperty("tag", 0); });
    const int LiFormula = Q->FieldByName(QStringLiteral("CONSFORMULA")).Index();
    const int LiAtual = Q->FieldByName(QStringLiteral("FORMULAATUAL")).Index();
    const int LiTotal = Q->FieldByName(QStringLiteral("TOTAL")).Index();
    const int LiVolta = Q->RecNo();
    bool LbGravou = false;
    for (int LiLinha = 0; LiLinha < Q->RecordCount(); ++LiLinha) {
        // Cells are read by row and column index without moving the current record; it moves only
        // for rows that need a save.
        const QString LsFormula = Q->TextoCelula(LiLinha, LiAtual).trimmed();
        if (Q->ValorCelula(LiLinha, LiFormula).toInt() != 12 || LsFormula.isEmpty())
            continue;
        const TkvLeituraA1 LLeitura = kvReferenciaPlanilha::LeA1(*LpValores, LsFormula);
        // A formula that does not yield a value leaves the stored total as it is.
        if (LLeitura.eTipo != TkvLeituraA1::tlValor)
            continue;
        // An unchanged total needs no save.
        const QVariant LvAtual = Q->ValorCelula(LiLinha, LiTotal);
        // The margin is half a unit of the fourth decimal. A stored 10.5 against 10.50003 differs
        // by 0.00003 and is skipped; against 10.5001 it differs by 0.0001 and is saved. A null
        // total is written even when the workbook says 0.
        if (!LvAtual.isNull() && std::abs(LvAtual.toDouble() - LLeitura.nValor) < 0.00005)
            continue;
        // Edit acts on the current record, so the move comes first; row 0 is record 1.
        Q->SetRecNo(LiLinha + 1);
        Q->Edit();
        Q->FieldByName(QStringLiteral("TOTAL")).SetValue(LLeitura.nValor);
        // A refused save drops the pending edit and ends the loop, so the remaining rows are not
        // tried. Rows saved before it still lead to the Refresh.
        if (!FoModulo->GravaCelula()) {
            Q->Cancel();
            break;
        }
        LbGravou = true;
    }
    // The cells the pulled totals feed were recomputed by the database: read them once.
    if (LbGravou)
        Q->Refresh();
    // The refreshed rows may be fewer than before: old position 12 is not restored when only 10
    // remain. A position of 0 meant there was no current record.
    if (LiVolta > 0 && LiVolta <= Q->RecordCount())
        Q->SetRecNo(LiVolta);
}
