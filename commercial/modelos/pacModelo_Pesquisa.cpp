/*
 * Builds the search window for models, with the details of the focused model in two tabs below the
 * list: its scope and its cells. The window holds no data of its own: grids show the module's
 * datasets, and each button passes an action to a method of the module. Moving the focus in the
 * list makes the module open the details, while the cells are requested when their tab is chosen.
 * MostraDetalhes then fits groups and columns to the datasets that are open, so it has to run
 * after they have been opened. Without a module the window is still built, but its buttons do
 * nothing.
 */
#include "pacModelo_Pesquisa.h"

#include "pacModelo.h"

#include "KOVADBGrid.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A titled level of the scope with its read-only grid and the buttons of its actions.
using TAcaoNivel = void (TdmPROP_Modelo::*)(TkvTipoAcaoCadastro);
// One button of a level: its object name, its caption and the action handed to the level's method
// when it is clicked.
struct TBotaoNivel {
    const char *sNome;
    QString sTexto;
    TkvTipoAcaoCadastro eAcao;
};

// Builds one level in the same shape for services, lines, regions and indicators. What differs
// comes in as arguments, above all pAcao, the module method that each button calls with its own
// action. The group is returned without a parent; the layout it is added to takes it over, and the
// grid goes with it.
QGroupBox *Nivel(const char *psNome, const QString &psTitulo, TkvGridDBTableView *poGrade, TkvOracleDataSet *poDados,
                 TdmPROP_Modelo *poModulo, TAcaoNivel pAcao, std::initializer_list<TBotaoNivel> paBotoes)
{
    auto *LpGrupo = new QGroupBox(psTitulo);
    LpGrupo->setObjectName(QLatin1String(psNome));
    auto *LpLayout = new QVBoxLayout(LpGrupo);
    // The grid's name is derived from the group's: "grpServicos" loses its first three characters
    // and becomes "grServicos". Names passed in therefore have to start with a three-letter
    // prefix.
    poGrade->setObjectName(QStringLiteral("gr") + QLatin1String(psNome).mid(3));
    poGrade->SetSomenteLeitura(true);
    poGrade->Navegador()->hide();
    // Without a dataset the grid stays empty, which is the case when the form has no module.
    if (poDados)
        poGrade->SetDataSet(poDados);
    LpLayout->addWidget(poGrade);
    auto *LpBotoes = new QHBoxLayout;
    for (const TBotaoNivel &LBotao : paBotoes) {
        auto *LpBotao = new QPushButton(LBotao.sTexto);
        LpBotao->setObjectName(QLatin1String(LBotao.sNome));
        LpBotoes->addWidget(LpBotao);
        // The action is copied into the lambda because LBotao belongs to a temporary list that is
        // gone after the constructor's call; a reference would dangle by the first click. LpGrupo
        // as context ends the connection when the group is destroyed.
        QObject::connect(LpBotao, &QPushButton::clicked, LpGrupo, [poModulo, pAcao, eAcao = LBotao.eAcao] {
            if (poModulo)
                (poModulo->*pAcao)(eAcao);
        });
    }
    LpBotoes->addStretch();
    LpLayout->addLayout(LpBotoes);
    return LpGrupo;
}

}  // namespace

// The order of the steps matters in places: the tabs are added before their change signal is
// connected, and the duplicate action is in the menu before the tools are adjusted at the end.
TFPROP_Modelo::TFPROP_Modelo(QObject *poDono)
    : T_FormPesquisa(poDono)
    , pcDetalhes(new QTabWidget)
    , grServicos(new TkvGridDBTableView)
    , grLinhas(new TkvGridDBTableView)
    , grRegioes(new TkvGridDBTableView)
    , grIndicadores(new TkvGridDBTableView)
    , grCelulas(new TkvGridDBBandedTableView)
    , ActionDuplicar(new QAction(QStringLiteral("Duplicar Modelo Selecionado"), this))
{
    setObjectName(QStringLiteral("FPROP_Modelo"));
    setWindowTitle(QStringLiteral("Modelos de Planilha"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    // Null when the owner is not the model module. The code below tests for it before using a
    // dataset, and the lambdas test it before calling a method.
    auto *LpModulo = qobject_cast<TdmPROP_Modelo *>(poDono);
    FpModulo = LpModulo;

    // Services and regions can only be added or removed, since such a row is just the chosen item.
    // Lines and indicators have further fields, so they also get a button to change them.
    grpServicos = Nivel("grpServicos", QStringLiteral("Serviços autorizados"), grServicos, LpModulo ? LpModulo->QServicos : nullptr,
                        LpModulo, &TdmPROP_Modelo::ServicoAcao,
                        {{"btIncluirServico", QStringLiteral("Incluir Serviço"), tacIncluir},
                         {"btExcluirServico", QStringLiteral("Excluir Serviço"), tacExcluir}});
    grpLinhas = Nivel("grpLinhas", QStringLiteral("Linhas de produtos para utilizar como equipamentos"), grLinhas,
                      LpModulo ? LpModulo->QLinhas : nullptr, LpModulo, &TdmPROP_Modelo::LinhaAcao,
                      {{"btIncluirLinha", QStringLiteral("Incluir Linha"), tacIncluir},
                       {"btAlterarLinha", QStringLiteral("Alterar Linha"), tacEditar},
                       {"btExcluirLinha", QStringLiteral("Excluir Linha"), tacExcluir}});
    grpRegioes = Nivel("grpRegioes", QStringLiteral("Região de compra para tabela de preços de produtos"), grRegioes,
                       LpModulo ? LpModulo->QRegiaoCompra : nullptr, LpModulo, &TdmPROP_Modelo::RegiaoAcao,
                       {{"btIncluirRegiao", QStringLiteral("Incluir Região"), tacIncluir},
                        {"btExcluirRegiao", QStringLiteral("Excluir Região"), tacExcluir}});
    grpIndicadores = Nivel("grpIndicadores", QStringLiteral("Indicadores"), grIndicadores,
                           LpModulo ? LpModulo->QIndicadores : nullptr, LpModulo, &TdmPROP_Modelo::IndicadorAcao,
                           {{"btIncluirIndicador", QStringLiteral("Incluir"), tacIncluir},
                            {"btAlterarIndicador", QStringLiteral("Alterar"), tacEditar},
                            {"btExcluirIndicador", QStringLiteral("Excluir"), tacExcluir}});
    auto *LpAbrangencia = new QWidget;
    LpAbrangencia->setObjectName(QStringLiteral("tsAbrangencia"));
    auto *LpNiveis = new QHBoxLayout(LpAbrangencia);
    // The order of this list is the order of the groups from left to right. MostraDetalhes may
    // hide two of them, and the layout then gives their space to the others.
    for (QGroupBox *LpGrupo : {grpServicos, grpLinhas, grpRegioes, grpIndicadores})
        LpNiveis->addWidget(LpGrupo);
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pcDetalhes->addTab(LpAbrangencia, QStringLiteral("Abrangência do modelo"));

    grCelulas->setObjectName(QStringLiteral("grCelulas"));
    grCelulas->SetSomenteLeitura(true);
    if (LpModulo)
        grCelulas->SetDataSet(LpModulo->QCelula);
    auto *LpComposicao = new QWidget;
    LpComposicao->setObjectName(QStringLiteral("tsComposicao"));
    auto *LpLayoutComposicao = new QVBoxLayout(LpComposicao);
    LpLayoutComposicao->addWidget(grCelulas, 1);
    auto *LpBotoesCelula = new QHBoxLayout;
    // The captions and names of the cell buttons, each with the action passed to AcaoCelula. The
    // table is local, so the lambda below copies the action out of it.
    const struct {
        const char *sNome;
        const char *sTexto;
        TkvTipoAcaoCadastro eAcao;
    } LaBotoesCelula[] = {{"btIncluirCelula", "Incluir", tacIncluir},
                          {"btAlterarCelula", "Alterar", tacEditar},
                          {"btExcluirCelula", "Excluir", tacExcluir}};
    for (const auto &LBotao : LaBotoesCelula) {
        auto *LpBotao = new QPushButton(QString::fromUtf8(LBotao.sTexto));
        LpBotao->setObjectName(QLatin1String(LBotao.sNome));
        LpBotoesCelula->addWidget(LpBotao);
        connect(LpBotao, &QPushButton::clicked, this, [LpModulo, eAcao = LBotao.eAcao] {
            if (LpModulo)
                LpModulo->AcaoCelula(eAcao);
        });
    }
    LpBotoesCelula->addStretch();
    LpLayoutComposicao->addLayout(LpBotoesCelula);
    // A double click on a cell does the same as the "Alterar" button.
    connect(grCelulas, &TkvGridDBTableView::doubleClicked, this, [LpModulo] {
        if (LpModulo)
            LpModulo->AcaoCelula(tacEditar);
    });
    pcDetalhes->addTab(LpComposicao, QStringLiteral("Composição da proposta"));
    // Cells are requested each time their tab is shown, so a user who only looks at the scope does
    // not wait for them. The page is compared as a widget and not by its index, so the test holds
    // if tabs are reordered. Connecting after both addTab calls also keeps the signal sent when
    // the first tab becomes current from reaching this lambda.
    connect(pcDetalhes, &QTabWidget::currentChanged, this, [this, LpModulo, LpComposicao](int piAba) {
        if (LpModulo && pcDetalhes->widget(piAba) == LpComposicao)
            LpModulo->AbreCelulas();
    });
    LayoutPesquisa()->addWidget(pcDetalhes, 1);

    ActionDuplicar->setObjectName(QStringLiteral("ActionDuplicar"));
    ActionDuplicar->setToolTip(QStringLiteral("Cria novo modelo, idêntico ao modelo selecionado"));
    MenuAcoes()->addAction(ActionDuplicar);
    connect(ActionDuplicar, &QAction::triggered, this, [LpModulo] {
        if (LpModulo)
            LpModulo->Duplicar();
    });
    // Details follow the focus only while the list is being browsed. During an insertion or an
    // edit the focus may move as well, and opening the details then would work on a row that is
    // not yet stored.
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [LpModulo] {
        if (LpModulo && LpModulo->QPesquisa->State() == dsBrowse)
            LpModulo->AbreDetalhes();
    });
    AjustaFerramentas();
}

// Adjusts the window to the focused model and to whichever details are open. It opens nothing
// itself, so it can be called again after any dataset has been reopened.
void TFPROP_Modelo::MostraDetalhes()
{
    TdmPROP_Modelo *LpModulo = FpModulo;
    if (!LpModulo)
        return;
    TkvOracleDataSet &LModelos = *LpModulo->QPesquisa;
    // False for a closed or empty list. It comes first in the conditions below, so that no field
    // is read when there is no row.
    const bool LbModelo = LModelos.Active() && !LModelos.IsEmpty();
    // Equipment lines matter only to a model that permits equipment, marked by the value 1; any
    // other value hides the group.
    grpLinhas->setVisible(LbModelo && LModelos.FieldByName(QStringLiteral("CONSPERMITEEQUIPTO")).AsInteger() == 1);
    // Price regions are shown only when the model's count in QTDECELULAMAT is above zero: 0 hides
    // the group, 2 shows it.
    grpRegioes->setVisible(LbModelo && LModelos.FieldByName(QStringLiteral("QTDECELULAMAT")).AsInteger() > 0);
    ActionDuplicar->setEnabled(LbModelo);
    // Each grid gets its columns only once its dataset is active, so a detail that has not been
    // opened keeps its grid as it was. The same test guards each of the grids below.
    if (LpModulo->QServicos->Active())
        grServicos->DefineColunas({{QStringLiteral("V_NOMESERVICO"), QStringLiteral("Serviço"), 220, true, {}}});
    if (LpModulo->QLinhas->Active())
        grLinhas->DefineColunas({{QStringLiteral("V_NOMELINHA"), QStringLiteral("Linha de produto"), 180, true, {}},
                                 {QStringLiteral("V_TPUSO"), QStringLiteral("Uso na proposta"), 140, true, {}},
                                 {QStringLiteral("V_PRECO"), QStringLiteral("Formação de preço"), 120, true, {}}});
    if (LpModulo->QRegiaoCompra->Active())
        grRegioes->DefineColunas({{QStringLiteral("V_DESCRREGIAOCOMPRA"), QStringLiteral("Região de compra"), 220, true, {}}});
    if (LpModulo->QIndicadores->Active())
        grIndicadores->DefineColunas({{QStringLiteral("TITULO"), QStringLiteral("Título do indicador"), 160, true, {}},
                                      {QStringLiteral("V_NOMECELULA"), QStringLiteral("Célula a utilizar"), 160, true, {}}});
    // Usually false until the composition tab has been chosen, because the cells are opened from
    // there.
    if (LpModulo->QCelula->Active()) {
        kvEmpresaControles::Colunas(grCelulas, {{"V_ARVORE", "Descrição", 260, true, {}},
                                  {"FORMULA", "Fórmula", 320, true, {}},
                                  {"NOMEVARIAVEL", "Variável", 110, true, {}},
                                  {"V_FORMACALCULO", "Forma de cálculo", 150, true, {}},
                                  {"V_DEDUZINSS", "Deduz Base de cálculo do INSS", 150, true, {}},
                                  {"V_DESTAQUE", "Destaque", 110, true, {}},
                                  {"CONSIMPRIMIR", "Imprimir", 60, true, {}},
                                  {"CODPLANOCONTA", "Conta contábil para orçamento", 110, true, {}},
                                  {"V_FORMAREAJUSTE", "Forma de aplicação do reajuste", 160, true, {}}},
                                    {"CONSIMPRIMIR"});
        // Bands name their columns by field, so they are defined after the columns. Each of the
        // nine columns above belongs to exactly one band, split 1, 4, 2 and 2 in the same order; a
        // column added above needs a place in a band here too.
        grCelulas->DefineBandas({{QStringLiteral("Célula"), {QStringLiteral("V_ARVORE")}},
                                 {QStringLiteral("Parametrização dos cálculos"),
                                  {QStringLiteral("FORMULA"), QStringLiteral("NOMEVARIAVEL"), QStringLiteral("V_FORMACALCULO"),
                                   QStringLiteral("V_DEDUZINSS")}},
                                 {QStringLiteral("Visualização"), {QStringLiteral("V_DESTAQUE"), QStringLiteral("CONSIMPRIMIR")}},
                                 {QStringLiteral("Comportamento em outros módulos"),
                                  {QStringLiteral("CODPLANOCONTA"), QStringLiteral("V_FORMAREAJUSTE")}}});
    }
}
