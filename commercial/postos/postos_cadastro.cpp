/*
 * Builds the posts editor of a cost centre and keeps its grids in step with the data module. The
 * constructor lays out the widgets, binds the grids to the module's datasets and sends the button
 * clicks to the module, which does the actual work. Opening the posts or postings dataset rebuilds
 * the columns through MontaColunas, which ends by refreshing the buttons. Moving the focus to
 * another post makes the module update the postings and then refreshes buttons and highlighting.
 * The postings grid and both simulation grids show the same dataset, so filters and row styles
 * have to be applied to each of them.
 */
#include "postos_cadastro.h"

#include "kvPostosRegras.h"
#include "postos.h"

#include "KOVADBGrid.h"
#include "kvCabecalhoBandas.h"
#include "kvEmpresaControles.h"
#include "kvFiltroGrade.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRodapeGrade.h"

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton *Botao(const char *psNome, const QString &psTexto)
{
    auto *LpBotao = new QPushButton(psTexto);
    LpBotao->setObjectName(QLatin1String(psNome));
    return LpBotao;
}

// A day of the simulation: days off on a tinted background, centred.
class TDelegadoDia : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *poOpcao, const QModelIndex &pIndice) const override
    {
        // The base call comes first because it fills in the text tested below and would overwrite
        // an alignment set before it.
        QStyledItemDelegate::initStyleOption(poOpcao, pIndice);
        poOpcao->displayAlignment = Qt::AlignCenter;
        // Selected cells keep the normal highlight, so a selected row looks the same across its
        // working days and days off.
        if (poOpcao->text == QLatin1String("F") && !(poOpcao->state & QStyle::State_Selected))
            poOpcao->backgroundBrush = QColor(255, 226, 179);
    }
};

// A grid with its footer under it.
QWidget *ComRodape(TkvGridDBTableView *poGrade)
{
    auto *LpCaixa = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpCaixa);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(0);
    LpLayout->addWidget(poGrade, 1);
    // The footer belongs to the grid, which hands it out through Rodape; here it is only placed,
    // without stretch, so that the grid takes the spare height.
    LpLayout->addWidget(poGrade->Rodape());
    return LpCaixa;
}

// A titled block: its caption, its grid and its buttons on the right.
QWidget *Bloco(const QString &psTitulo, QWidget *poGrade, std::initializer_list<QPushButton *> paBotoes)
{
    auto *LpBloco = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpBloco);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    // With an empty title no label is made, as for the block inside a tab, where the tab's own
    // caption serves.
    if (!psTitulo.isEmpty()) {
        auto *LpTitulo = new QLabel(QStringLiteral("<b>") + psTitulo + QStringLiteral("</b>"));
        LpLayout->addWidget(LpTitulo);
    }
    auto *LpLinha = new QHBoxLayout;
    LpLinha->addWidget(poGrade, 1);
    auto *LpBotoes = new QVBoxLayout;
    for (QPushButton *LpBotao : paBotoes)
        LpBotoes->addWidget(LpBotao);
    // The stretch after the last button keeps the buttons together at the top instead of spreading
    // them over the grid's height.
    LpBotoes->addStretch();
    LpLinha->addLayout(LpBotoes);
    LpLayout->addLayout(LpLinha, 1);
    return LpBloco;
}

// The column's filter leaves out the rows showing psTexto.
void Exclui(TkvGridDBTableView *poGrade, const char *psCampo, const QString &psTexto)
{
    // A column that isn't found, or a grid still without a model, leaves the filters as they are,
    // so the call does nothing before the grid is bound.
    const int LiColuna = poGrade->Coluna(QLatin1String(psCampo));
    if (LiColuna < 0 || !poGrade->Modelo())
        return;
    TkvFiltroColuna LFiltro;
    LFiltro.aExcluidos.insert(psTexto);
    poGrade->Modelo()->SetFiltroColuna(LiColuna, LFiltro);
}

}  // namespace

// The order matters: widgets are created and laid out first, then bound to the datasets, and the
// signals are connected last, so binding the grids can't reach the handlers of this form. poDono
// serves both as owner and as data module; when it isn't a TdmCTCL_Postos, FpModulo is null and
// the methods that use it return early or fall back.
TFCTCL_Postos_Cadastro::TFCTCL_Postos_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , lbCCusto(new QLabel)
    , grPostos(new TkvGridDBTableView)
    , btnIncluirPosto(Botao("btnIncluirPosto", QStringLiteral("Incluir posto")))
    , btnAlterarPosto(Botao("btnAlterarPosto", QStringLiteral("Alterar posto")))
    , btnExcluirPosto(Botao("btnExcluirPosto", QStringLiteral("Excluir posto")))
    , pcEscala(new QTabWidget)
    , grEscalas(new TkvGridDBTableView)
    , grSimulacaoFixa(new TkvGridDBBandedTableView)
    , grSimulacao(new TkvGridDBBandedTableView)
    , btnIncluirEscala(Botao("btnIncluirEscala", QStringLiteral("Incluir escala")))
    , btnAlterarEscala(Botao("btnAlterarEscala", QStringLiteral("Alterar escala")))
    , btnExcluirEscala(Botao("btnExcluirEscala", QStringLiteral("Excluir escala")))
    , grPAC(new TkvGridDBTableView)
    , btnRemoverFuncionario(Botao("btnRemoverFuncionario", QStringLiteral("Remover funcionário")))
    , btnCriarPostosPac(Botao("btnCriarPostosPac", QStringLiteral("Criar Postos da PAC")))
    , FpModulo(qobject_cast<TdmCTCL_Postos *>(poDono))
    , FpDelegadoDia(new TDelegadoDia(this))
{
    setObjectName(QStringLiteral("FCTCL_Postos_Cadastro"));
    setWindowTitle(QStringLiteral("Postos de trabalho"));
    lbCCusto->setObjectName(QStringLiteral("lbCCusto"));
    grPostos->setObjectName(QStringLiteral("grPostos"));
    grEscalas->setObjectName(QStringLiteral("grEscalas"));
    grSimulacao->setObjectName(QStringLiteral("grSimulacao"));
    grSimulacaoFixa->setObjectName(QStringLiteral("grSimulacaoFixa"));
    grPAC->setObjectName(QStringLiteral("grPAC"));
    pcEscala->setObjectName(QStringLiteral("pcEscala"));
    // "Funcionário" stays on the left while the days scroll: a grid of its own, scrolled with them.
    for (TkvGridDBBandedTableView *LpGrade : {grSimulacaoFixa, grSimulacao}) {
        // Interactive sections keep the pixel widths that MontaColunas sets, which the fixed
        // grid's total width relies on.
        LpGrade->header()->setSectionResizeMode(QHeaderView::Interactive);
        // The horizontal bar is shown on both grids even where nothing scrolls: a bar on one side
        // only would make the viewports differ in height, and the rows would stop lining up near
        // the end.
        LpGrade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // Hidden but still working: the bar's value goes on driving the fixed grid, while the user
    // sees a single vertical bar, on the days' side.
    grSimulacaoFixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Linked in both directions, so the wheel or the keyboard in either grid moves the other. The
    // exchange ends by itself because setValue emits nothing when the value is already the current
    // one.
    connect(grSimulacao->verticalScrollBar(), &QScrollBar::valueChanged, grSimulacaoFixa->verticalScrollBar(), &QScrollBar::setValue);
    connect(grSimulacaoFixa->verticalScrollBar(), &QScrollBar::valueChanged, grSimulacao->verticalScrollBar(), &QScrollBar::setValue);
    auto *LpSimulacao = new QWidget;
    auto *LpSimulacaoLayout = new QHBoxLayout(LpSimulacao);
    LpSimulacaoLayout->setContentsMargins(0, 0, 0, 0);
    LpSimulacaoLayout->setSpacing(0);
    LpSimulacaoLayout->addWidget(grSimulacaoFixa);
    LpSimulacaoLayout->addWidget(grSimulacao, 1);
    AdicionaItem(NovoLayoutItens(), QStringLiteral("Centro de custos:"), lbCCusto);

    pcEscala->addTab(Bloco(QString(), ComRodape(grEscalas), {btnIncluirEscala, btnAlterarEscala, btnExcluirEscala}),
                     QStringLiteral("Escalas implantadas"));
    pcEscala->addTab(LpSimulacao, QStringLiteral("Simulação"));
    auto *LpDivisao = new QSplitter(Qt::Vertical);
    LpDivisao->setObjectName(QStringLiteral("spPostos"));
    LpDivisao->addWidget(Bloco(QStringLiteral("Postos de trabalho implantados"), ComRodape(grPostos),
                               {btnIncluirPosto, btnAlterarPosto, btnExcluirPosto}));
    auto *LpEscala = new QWidget;
    auto *LpEscalaLayout = new QVBoxLayout(LpEscala);
    LpEscalaLayout->setContentsMargins(0, 0, 0, 0);
    LpEscalaLayout->addWidget(new QLabel(QStringLiteral("<b>Escala</b>")));
    LpEscalaLayout->addWidget(pcEscala, 1);
    LpDivisao->addWidget(LpEscala);
    LpDivisao->addWidget(Bloco(QStringLiteral("Postos de trabalho contratados (PAC)"), grPAC,
                               {btnRemoverFuncionario, btnCriarPostosPac}));
    LpDivisao->setStretchFactor(0, 3);
    LpDivisao->setStretchFactor(1, 4);
    LpDivisao->setStretchFactor(2, 2);
    // When the form's root is a vertical box, the splitter goes in at index 1 with all the
    // stretch, and the group with the cost centre keeps its natural height. With another kind of
    // root it is added to the editor's own layout instead.
    if (auto *LpRaiz = qobject_cast<QVBoxLayout *>(layout())) {
        LpRaiz->setStretchFactor(GrupoCadastro(), 0);
        LpRaiz->insertWidget(1, LpDivisao, 1);
    } else {
        LayoutCadastro()->addWidget(LpDivisao, 1);
    }
    // Without a module the window is still laid out, but its grids stay unbound and its buttons
    // unconnected.
    if (!FpModulo)
        return;
    grPostos->SetDataSet(FpModulo->QPostos);
    grEscalas->SetDataSet(FpModulo->QEscala);
    // Both simulation grids read the dataset of grEscalas, so row N is the same posting on either
    // side; the scroll link depends on that.
    grSimulacao->SetDataSet(FpModulo->QEscala);
    grSimulacaoFixa->SetDataSet(FpModulo->QEscala);
    grPAC->SetDataSet(FpModulo->QQuadroPAC);
    // The casts give the list a single element type, since the banded grids are declared as a
    // derived class. The grids only display: changes go through the module's actions.
    for (TkvGridDBTableView *LpGrade : {grPostos, grEscalas, static_cast<TkvGridDBTableView *>(grSimulacao),
                                        static_cast<TkvGridDBTableView *>(grSimulacaoFixa), grPAC})
        LpGrade->SetSomenteLeitura(true);
    // The number tells the module what to do: 0 includes, 1 alters and 2 excludes. EscalaAcao
    // below takes the same codes.
    connect(btnIncluirPosto, &QPushButton::clicked, this, [this] { FpModulo->PostoAcao(0); });
    connect(btnAlterarPosto, &QPushButton::clicked, this, [this] { FpModulo->PostoAcao(1); });
    connect(btnExcluirPosto, &QPushButton::clicked, this, [this] { FpModulo->PostoAcao(2); });
    connect(btnIncluirEscala, &QPushButton::clicked, this, [this] { FpModulo->EscalaAcao(0); });
    connect(btnAlterarEscala, &QPushButton::clicked, this, [this] { FpModulo->EscalaAcao(1); });
    connect(btnExcluirEscala, &QPushButton::clicked, this, [this] { FpModulo->EscalaAcao(2); });
    connect(btnRemoverFuncionario, &QPushButton::clicked, this, [this] { FpModulo->RetirarPosto(); });
    connect(btnCriarPostosPac, &QPushButton::clicked, this, [this] { FpModulo->CriaPostosPac(); });
    // A new focused post affects the postings and so goes through PostoMudou; a new focused
    // posting only affects what the buttons allow.
    connect(grPostos, &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { PostoMudou(); });
    connect(grEscalas, &TkvGridDBTableView::RegistroFocadoMudou, this, [this] { AtualizaBotoes(); });
    // Columns can be built only while a dataset is active, so each opening builds them again. This
    // also covers datasets that open after PreparaCampos has run.
    connect(FpModulo->QPostos, &TkvOracleDataSet::Aberto, this, [this] { MontaColunas(); });
    connect(FpModulo->QEscala, &TkvOracleDataSet::Aberto, this, [this] { MontaColunas(); });
}

void TFCTCL_Postos_Cadastro::PreparaCampos()
{
    // Adds the maximized flag to the current state and leaves the other window flags as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Nothing of the cost centre is saved or deleted here: the editor only closes.
    cxButtonExcluir->hide();
    _ckContinuarInserindo->hide();
    if (!FpModulo)
        return;
    TkvOracleDataSet *LpCentro = FpModulo->QPesquisa;
    // With the search dataset closed or empty the label keeps its text; otherwise it shows code,
    // description and type, in the form "12 - Description   (type)".
    if (LpCentro->Active() && !LpCentro->IsEmpty())
        lbCCusto->setText(LpCentro->FieldByName(QStringLiteral("CODCC")).AsString() + QStringLiteral(" - ")
                          + LpCentro->FieldByName(QStringLiteral("DESCRCCUSTO")).AsString() + QStringLiteral("   (")
                          + LpCentro->FieldByName(QStringLiteral("TPCCUSTO")).AsString() + QLatin1Char(')'));
    // Asked once here and kept, because AtualizaBotoes runs at every change of focus and needs the
    // answer each time.
    FbPodeRemover = FpModulo->PodeRemoverFuncionario();
    // Needed for datasets that were already open before the form connected to their Aberto signal;
    // closed ones are skipped.
    MontaColunas();
    // Red: the employee's function is not the post's; bold: a posting of the focused post.
    TkvOracleDataSet *LpEscala = FpModulo->QEscala;
    // Holds the dataset pointer and looks the fields up on each call, so it goes on working after
    // the dataset is reopened with new field objects. An invalid QColor means the row keeps the
    // default text colour, which is also the result when either field is absent.
    const auto LCor = [LpEscala](int piLinha) {
        const TkvCampo *LpFuncao = LpEscala->FindField(QStringLiteral("CODFUNCAO"));
        const TkvCampo *LpFuncaoPosto = LpEscala->FindField(QStringLiteral("IDFUNCAOPOSTO"));
        if (!LpFuncao || !LpFuncaoPosto)
            return QColor();
        return kvPostosRegras::FuncaoDiferente(LpEscala->ValorCelula(piLinha, LpFuncao->Index()),
                                               LpEscala->ValorCelula(piLinha, LpFuncaoPosto->Index()))
                   ? QColor(Qt::red)
                   : QColor();
    };
    TdmCTCL_Postos *LpModulo = FpModulo;
    // The focused post is asked for at each call, not captured, so the bold rows follow the focus
    // without setting the function again. Keys are compared as text, so 15 and "15" match; with no
    // focused post, no row is bold.
    const auto LNegrito = [LpEscala, LpModulo](int piLinha) {
        const TkvCampo *LpPosto = LpEscala->FindField(QStringLiteral("IDPOSTO"));
        const QVariant LvFocado = LpModulo->PostoFocado();
        return LpPosto && !LvFocado.isNull() && LpEscala->ValorCelula(piLinha, LpPosto->Index()).toString() == LvFocado.toString();
    };
    // All three grids over QEscala get the same rules, so a posting looks alike in the list and on
    // both sides of the simulation.
    for (TkvGridDBTableView *LpGrade : {grEscalas, static_cast<TkvGridDBTableView *>(grSimulacao),
                                        static_cast<TkvGridDBTableView *>(grSimulacaoFixa)})
        if (LpGrade->Modelo()) {
            LpGrade->Modelo()->SetCorTexto(LCor);
            LpGrade->Modelo()->SetNegrito(LNegrito);
        }
    AtualizaBotoes();
}

// Rebuilds the columns of each grid whose dataset is active and skips the others, so it can run
// after any one of them opens. Within a grid the order is fixed: columns first, then filters,
// widths, delegates, footers and bands, which refer to those columns by name or index.
void TFCTCL_Postos_Cadastro::MontaColunas()
{
    if (!FpModulo)
        return;
    const QString LsHoras = QStringLiteral("#,##0.0");
    if (FpModulo->QPostos->Active()) {
        kvEmpresaControles::Colunas(grPostos, {{"CODPOSTO", "Posto", 70, true, {}},
                                               {"NOMEFUNCAO", "Função", 150, true, {}},
                                               {"NOMEFREQUENCIA", "Frequência", 130, true, {}},
                                               {"HORARIO", "Horário", 100, true, {}},
                                               {"HORAS", "Horas/dia", 65, true, LsHoras},
                                               {"DTINICIO", "Iniciado em", 80, true, {}},
                                               {"DTFINAL", "Finalizado em", 85, true, {}},
                                               {"SITUACAO", "Situação", 110, true, {}},
                                               {"COBREFERIAS", "Férias", 110, true, {}},
                                               {"DIASCOBERTOS", "Dias cobertos", 85, true, {}},
                                               {"CARGAHORARIA", "Horas Mês", 75, true, LsHoras},
                                               {"CARGAHORATRABALHADA", "Horas Alocadas", 90, true, LsHoras},
                                               {"DESCRICAOCOMPLEMENTAR", "Descrição", 200, true, {}}});
        // Applied again after each rebuild, which also brings back the default view without
        // inactive posts if the user had changed this filter.
        Exclui(grPostos, "SITUACAO", QStringLiteral("Inativo"));
        // The count uses its own text, so 12 rows read "12 posto(s)", while the two sums use the
        // hours format with one decimal.
        if (TkvRodapeGrade *LpRodape = grPostos->Rodape())
            LpRodape->DefineResumos({{QStringLiteral("CODPOSTO"), TkvTipoResumo::Contagem, QStringLiteral("%1 posto(s)")},
                                     {QStringLiteral("CARGAHORARIA"), TkvTipoResumo::Soma, QString(), LsHoras},
                                     {QStringLiteral("CARGAHORATRABALHADA"), TkvTipoResumo::Soma, QString(), LsHoras}});
    }
    if (FpModulo->QEscala->Active()) {
        kvEmpresaControles::Colunas(grEscalas, {{"CODPOSTOESCALA", "Posto/escala", 85, true, {}},
                                                {"FUNCAOPOSTO", "Função do posto", 140, true, {}},
                                                {"TIPOESCALA", "Tipo", 110, true, {}},
                                                {"V_ESCALA", "Escala", 130, true, {}},
                                                {"HORARIO", "Horário", 100, true, {}},
                                                {"RE", "RE", 50, true, {}},
                                                {"NOMEFUNCIONARIO", "Funcionário", 180, true, {}},
                                                {"FUNCAO", "Função do funcionário", 140, true, {}},
                                                {"DTALOCACAO", "Alocado em", 80, true, {}},
                                                {"DTINICIO", "Iniciando em", 80, true, {}},
                                                {"DTFOLGAINI", "Primeira folga em", 105, true, {}},
                                                {"V_INSPETOR", "Inspetor", 100, true, {}},
                                                {"DIAS", "Dias", 45, true, {}},
                                                {"HORASMES", "Horas Mês", 75, true, LsHoras},
                                                {"V_ATIVO", "Ativo", 45, true, {}}});
        Exclui(grEscalas, "V_ATIVO", QStringLiteral("Não"));
        if (TkvRodapeGrade *LpRodape = grEscalas->Rodape())
            LpRodape->DefineResumos({{QStringLiteral("HORASMES"), TkvTipoResumo::Soma, QString(), LsHoras}});
        // Kept as a list because it is used three times: to create the fixed columns, to set and
        // add up their widths, and to name the fields of the band.
        const QList<TkvColunaGrade> LaFuncionario{{"CODPOSTOESCALA", "Posto", 80, true, {}},
                                                  {"NOMEFUNCIONARIO", "Funcionário", 170, true, {}},
                                                  {"FUNCAO", "Função", 120, true, {}},
                                                  {"DTALOCACAO", "Alocação", 82, true, {}},
                                                  {"HORARIO", "Horário", 105, true, {}}};
        QList<TkvColunaGrade> LaDias;
        QStringList LslFuncionario, LslDias;
        // One column for each day, from 1 to CiDiasSimulacao, with the field name supplied by the
        // rules and a two-digit caption: day 7 shows as "07". The same names go into LslDias,
        // which later gives the delegate, the widths and the band.
        for (int LiDia = 1; LiDia <= kvPostosRegras::CiDiasSimulacao; ++LiDia) {
            LslDias << kvPostosRegras::ColunaDia(LiDia);
            LaDias.append({kvPostosRegras::ColunaDia(LiDia), QStringLiteral("%1").arg(LiDia, 2, 10, QLatin1Char('0')), 28, true, {}});
        }
        kvEmpresaControles::Colunas(grSimulacaoFixa, LaFuncionario);
        kvEmpresaControles::Colunas(grSimulacao, LaDias);
        // The fixed grid must be exactly as wide as its columns plus the frame on both sides. The
        // columns add up to 80 + 170 + 120 + 82 + 105 = 557, so a 1-pixel frame gives 559. Change
        // a width in LaFuncionario and the total follows.
        int LiLargura = 2 * grSimulacaoFixa->frameWidth();
        for (const TkvColunaGrade &LColuna : LaFuncionario) {
            LslFuncionario << LColuna.sCampo;
            grSimulacaoFixa->setColumnWidth(grSimulacaoFixa->Coluna(LColuna.sCampo), LColuna.iLargura);
            LiLargura += LColuna.iLargura;
        }
        grSimulacaoFixa->setFixedWidth(LiLargura);
        for (const QString &LsDia : std::as_const(LslDias)) {
            const int LiColuna = grSimulacao->Coluna(LsDia);
            // Set for each column by index, so it has to be repeated after a rebuild. The single
            // delegate is shared by all the days and belongs to the form, as the view doesn't take
            // ownership.
            grSimulacao->setItemDelegateForColumn(LiColuna, FpDelegadoDia);
            grSimulacao->setColumnWidth(LiColuna, 28);
        }
        // The filter must be the same on both halves: hiding a posting on one side only would
        // shift the rows against each other.
        Exclui(grSimulacao, "V_ATIVO", QStringLiteral("Não"));
        Exclui(grSimulacaoFixa, "V_ATIVO", QStringLiteral("Não"));
        grSimulacaoFixa->DefineBandas({{QStringLiteral("Funcionário"), LslFuncionario}});
        // The band takes its caption from the first data available; AtualizaBotoes corrects it
        // later if the month changes.
        grSimulacao->DefineBandas({{TituloMes(), LslDias}});
    }
    if (FpModulo->QQuadroPAC->Active())
        kvEmpresaControles::Colunas(grPAC, {{"NOMEPLANILHA", "Planilha", 150, true, {}},
                                            {"CODITEM", "Item", 40, true, {}},
                                            {"DTINICIOPLANILHA", "Início", 80, true, {}},
                                            {"NOMEFUNCAO", "Função", 140, true, {}},
                                            {"NOMEESCALA", "Escala", 130, true, {}},
                                            {"HORARIO", "Horário", 100, true, {}},
                                            {"NOTURNO", "Noturno", 55, true, {}},
                                            {"INTERVALO", "Intervalo", 60, true, {}},
                                            {"CARGAHORARIA", "Carga horária", 80, true, {}},
                                            {"DIASTRABALHADOS", "Dias trab.", 65, true, {}},
                                            {"QUANTIDADE", "Postos", 50, true, {}},
                                            {"FOLGUISTAS", "% Folguistas", 80, true, {}},
                                            {"FUNCTOTAL", "Funcionários", 80, true, {}},
                                            {"SALARIOBASE", "Salário base", 85, true, QStringLiteral("#,##0.00")},
                                            {"ADICIONALNOTURNO", "Adic. noturno", 85, true, QStringLiteral("#,##0.00")},
                                            {"SALARIOTOTAL", "Salário total", 85, true, QStringLiteral("#,##0.00")},
                                            {"OBSERVACAO", "Observação", 160, true, {}}});
    // The datasets may just have gone from closed to open or from empty to filled, so the buttons
    // are evaluated again.
    AtualizaBotoes();
}

QString TFCTCL_Postos_Cadastro::TituloMes() const
{
    // Without a posting to read the start date from, a neutral caption is used; the test also
    // keeps FieldByName away from a closed dataset.
    if (!FpModulo || !FpModulo->QEscala->Active() || FpModulo->QEscala->IsEmpty())
        return QStringLiteral("Mês atual");
    return kvPostosRegras::TituloMes(FpModulo->QEscala->FieldByName(QStringLiteral("DTINICIOESCALA")).AsDateTime().date());
}

// Runs on each change of the focused post. The module updates the postings first, because the
// buttons depend on whether any are left.
void TFCTCL_Postos_Cadastro::PostoMudou()
{
    // Outside browse state the post is being inserted or edited, and the postings are left alone
    // until it is over.
    if (!FpModulo || FpModulo->QPostos->State() != dsBrowse)
        return;
    FpModulo->AtualizaEscalas();
    AtualizaBotoes();
}

// Derives the buttons from the current rows alone, so it can be called at any time and as often as
// needed. It also refreshes the month caption and the row highlighting, which depend on the same
// focus.
void TFCTCL_Postos_Cadastro::AtualizaBotoes()
{
    if (!FpModulo)
        return;
    TkvOracleDataSet *LpPostos = FpModulo->QPostos;
    TkvOracleDataSet *LpEscala = FpModulo->QEscala;
    // True only with the dataset open and at least one row; the field reads below rely on it and
    // pass a null value to the rules otherwise.
    const bool LbPosto = LpPostos->Active() && !LpPostos->IsEmpty();
    const bool LbEscala = LpEscala->Active() && !LpEscala->IsEmpty();
    btnAlterarPosto->setEnabled(LbPosto);
    // Altering needs only a focused post, but excluding also depends on its CONSSITUACAO, which
    // kvPostosRegras judges.
    btnExcluirPosto->setEnabled(
        kvPostosRegras::PostoExcluivel(LbPosto, LbPosto ? LpPostos->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant() : QVariant()));
    // A posting is included under a post, so this depends on the posts and not on existing
    // postings: the first one can be added to an empty list.
    btnIncluirEscala->setEnabled(LbPosto);
    // One rule governs both altering and excluding, and it looks at the type of the focused
    // posting.
    const bool LbEscalaEditavel =
        kvPostosRegras::EscalaEditavel(LbEscala, LbEscala ? LpEscala->FieldByName(QStringLiteral("CONSTIPOESCALA")).AsVariant() : QVariant());
    btnAlterarEscala->setEnabled(LbEscalaEditavel);
    btnExcluirEscala->setEnabled(LbEscalaEditavel);
    // Needs both the permission read in PreparaCampos and a posting to act on; before
    // PreparaCampos the flag is false and the button stays disabled.
    btnRemoverFuncionario->setEnabled(FbPodeRemover && LbEscala);
    // Before the first build there is no month band to change. Afterwards the bands are defined
    // again only when the caption differs, say from "abr/2025" to "mai/2025", so an ordinary
    // change of focus doesn't rebuild the header.
    if (grSimulacao->Bandas().size() == 1 && grSimulacao->Bandas()[0].sTitulo != TituloMes()) {
        QList<TkvBandaGrade> LaBandas = grSimulacao->Bandas();
        LaBandas[0].sTitulo = TituloMes();
        grSimulacao->DefineBandas(LaBandas);
    }
    // Bold depends on the focused post, which can change without any change in the postings' own
    // data; without this repaint the old rows could stay bold on screen.
    for (TkvGridDBTableView *LpGrade : {grEscalas, static_cast<TkvGridDBTableView *>(grSimulacao),
                                        static_cast<TkvGridDBTableView *>(grSimulacaoFixa)})
        LpGrade->viewport()->update();
}
