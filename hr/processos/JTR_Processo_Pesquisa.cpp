// "Gerenciamento de Processos Trabalhistas": the filters, the lawsuits and the four tabs read
// once when first shown (agenda, payments, the claims chart, witnesses).
#include "JTR_Processo.h"

#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "kvEmpresaControles.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// Makes a read-only grid for one of the tabs. It has no parent yet; it gets one when ComNavegador
// puts it in a panel.
TkvGridDBTableView *NovaGrade(const char *psNome)
{
    auto *LpGrade = new TkvGridDBTableView;
    LpGrade->setObjectName(QLatin1String(psNome));
    LpGrade->SetSomenteLeitura(true);
    return LpGrade;
}

// Wraps a grid in a panel without margins so that it fills its tab. The layout makes the grid a
// child of the panel, and the tab widget in turn takes the panel, so nobody has to delete them one
// by one.
QWidget *ComNavegador(TkvGridDBTableView *poGrade)
{
    auto *LpPainel = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpPainel);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->addWidget(poGrade, 1);
    return LpPainel;
}

}  // namespace

// Sets up the filters and their starting values, then the tabs, then the columns and the loading
// of each tab. The module is the owner when the owner is one, otherwise the current one; it can be
// null, and the code below allows for that.
TFJTR_Processo::TFJTR_Processo(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edEmpresa(new TkvComboBoxLookupEmpresa)
    , edAtivos(kvNovoLookupConstante(0, kvSessaoDoDono(poDono), QStringLiteral("vw_glb_constante")))
    , edPeriodo(kvNovoFiltro<TkvFiltroDataEdit>("edPeriodo", "jp.DtContraFe"))
    , pgAbas(nullptr)
    , grAgenda(NovaGrade("grAgenda"))
    , grPagamentos(NovaGrade("grPagamentos"))
    , chGrafico(new QChartView)
    , grTestemunhas(NovaGrade("grTestemunhas"))
    , FpModulo(qobject_cast<TdmJTR_Processo *>(poDono) ? qobject_cast<TdmJTR_Processo *>(poDono) : TdmJTR_Processo::Atual())
{
    setObjectName(QStringLiteral("FJTR_Processo"));
    setWindowTitle(QStringLiteral("Gerenciamento de Processos Trabalhistas"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    // Head offices released to the user, active or blocked.
    edEmpresa->SetEscopo({eeMatriz, eeLiberadasUsuario});
    edEmpresa->SetSituacao({esAtivas, esBoqueada});
    edEmpresa->setMinimumWidth(260);
    if (TkvOracleSession *LpSessao = kvSessaoDoDono(poDono))
        edEmpresa->SetSessaoORCL(LpSessao);
    edAtivos->setObjectName(QStringLiteral("edAtivos"));
    // Active lawsuits of the company the main window works in, to begin with.
    edAtivos->SetEditValue(1);
    // A company number of 0 counts as no company, so in that case, as without a module, the first
    // head office is looked up instead.
    if (FpModulo && FpModulo->EmpresaAtual() > 0) {
        edEmpresa->SetEditValue(FpModulo->EmpresaAtual());
    } else if (TkvOracleSession *LpSessao = kvSessaoDoDono(poDono)) {
        // Else the first head office released to the user.
        try {
            // A head office is a company whose codmatriz is its own code. min gives one row even
            // when the user has no such company; its value is then null, which the test below
            // takes as an empty text.
            const QString LsEmpresa =
                LpSessao->ExecuteQuery(QStringLiteral("SELECT min(e.codempresa) FROM vw_glb_empresa e JOIN vw_glb_usuarioempresa u "
                                                      "ON u.v_codempresa = e.codempresa WHERE e.codmatriz = e.codempresa"),
                                       true)
                    ->FieldAsString(0);
            // With nothing found the filter stays blank, and ValidarFiltro asks for the company
            // before a search. A failed query ends the same way, so it does not keep the screen
            // from opening.
            if (!LsEmpresa.isEmpty())
                edEmpresa->SetEditValue(LsEmpresa.toInt());
        } catch (const std::exception &) {
            // Chosen by the user.
        }
    }
    AdicionaControleFiltro(QStringLiteral("Empresa:"), edEmpresa);
    AdicionaControleFiltro(QStringLiteral("Processos Ativos:"), edAtivos);
    AdicionaControleFiltro(QStringLiteral("Período (Demonstrativo):"), edPeriodo);

    // The list of lawsuits becomes the first tab, index 0. The order of the addTab calls below
    // gives the others their numbers: agenda 1, payments 2, chart 3, witnesses 4. The switch
    // further down uses these numbers, so a tab moved or inserted here must be changed there too.
    pgAbas = kvListaEmAbas(this, QStringLiteral("Processos Cadastrados"), 0);
    pgAbas->setObjectName(QStringLiteral("pgAbas"));
    pgAbas->addTab(ComNavegador(grAgenda), QStringLiteral("Agenda"));
    pgAbas->addTab(ComNavegador(grPagamentos), QStringLiteral("Pagamentos"));
    chGrafico->setObjectName(QStringLiteral("chGrafico"));
    chGrafico->setRenderHint(QPainter::Antialiasing);
    pgAbas->addTab(chGrafico, QStringLiteral("Demonstrativo de Pedidos"));
    pgAbas->addTab(ComNavegador(grTestemunhas), QStringLiteral("Testemunhas"));
    AjustaFerramentas();
    // Without the module there are no datasets: the tabs exist, but get neither columns nor
    // loading.
    if (!FpModulo)
        return;
    const QString LsValor = QStringLiteral("#,##0.00");
    // Each entry starts with the dataset field, the caption and the width. The field names must
    // match the columns of the dataset that the tab handler attaches to this grid.
    kvEmpresaControles::Colunas(grAgenda, {{"DHAUDIENCIA", "Data", 115},
                                           {"ASSUNTO", "Assunto", 160},
                                           {"DESCRICAO", "Descrição", 200},
                                           {"STATUSAUDIENCIA", "Status da Audiência", 130},
                                           {"V_RECLAMANTE", "Reclamante", 180},
                                           {"NOMEFORO", "Vara/Comarca", 200},
                                           {"CIDADEFORO", "Cidade", 110},
                                           {"ESTADOFORO", "UF", 35},
                                           {"NUMPROCESSO", "Processo", 170},
                                           {"DTDISTRIBUICAO", "Dt.Distribuição", 90},
                                           {"NOMECCUSTO", "Nome do Centro de Custo", 160},
                                           {"NOMESTATUS", "Status do Processo", 130},
                                           {"NOMEADVOGADO", "Advogado do Reclamante", 170},
                                           {"NOMEEMPADV", "Advogado da Empresa", 170}});
    kvEmpresaControles::Colunas(grPagamentos, {{"DTPAGAMENTO", "Dt.Pagamento", 90},
                                               {"VALORTRABALHISTA", "Valor Trabalhista", 100, true, LsValor},
                                               {"VALORRESCISORIO", "Valor Rescisório", 100, true, LsValor},
                                               {"VALORTOTAL", "Valor Total", 100, true, LsValor},
                                               {"DESCRICAO", "Descrição", 180},
                                               {"CODIGODOCUMENTO", "SPA", 70},
                                               {"STATUSATUAL", "Status da SPA", 120},
                                               {"RECLAMANTE", "Reclamante", 180},
                                               {"NUMPROCESSO", "Processo", 170},
                                               {"NOMEFORO", "Vara/Comarca", 200},
                                               {"NOMINAL", "Nominal", 170},
                                               {"OBSERVACAO", "Observação", 170},
                                               {"NOMEADVOGADO", "Advogado do Reclamante", 170},
                                               {"DHAUDIENCIA", "Dt.Audiência", 115}});
    kvEmpresaControles::Colunas(grTestemunhas, {{"NOME", "Nome da Testemunha", 200},
                                                {"NOMEFORO", "Vara/Comarca", 200},
                                                {"NUMPROCESSO", "Processo", 170},
                                                {"DTDISTRIBUICAO", "Dt.Distribuição", 90},
                                                {"NOMESTATUS", "Status do Processo", 130},
                                                {"FUNCAO", "Função", 140},
                                                {"FORMAFINAL", "Forma Final", 120},
                                                {"RECLAMANTE", "Reclamante", 180, false},
                                                {"OBSERVACAO", "Observação", 200, false}});
    // Loads a tab when the user turns to it, so a search does not pay for tabs that nobody opens.
    // It answers only to a change of tab: a tab already in front while a search runs is not filled
    // from here.
    connect(pgAbas, &QTabWidget::currentChanged, this, [this](int piAba) {
        // The tabs depend on the main search; until that is open there is nothing for them to
        // show.
        if (!FpModulo || !FpModulo->QPesquisa->Active())
            return;
        switch (piAba) {
        case 1:
            // The dataset is opened first and attached to the grid afterwards. Both calls are
            // repeated on each visit, so whether the data are read again is up to AbreAba.
            FpModulo->AbreAba(FpModulo->QAgenda);
            grAgenda->SetDataSet(FpModulo->QAgenda);
            break;
        case 2:
            FpModulo->AbreAba(FpModulo->QPagamentos);
            grPagamentos->SetDataSet(FpModulo->QPagamentos);
            break;
        case 3:
            // The chart is drawn again only if its dataset is closed or no series has been drawn
            // yet; otherwise coming back to the tab keeps the drawing. MontaGrafico adds a series
            // even for an empty result, so that case is not redrawn each time either.
            if (!FpModulo->QGrafico->Active() || chGrafico->chart()->series().isEmpty()) {
                FpModulo->AbreAba(FpModulo->QGrafico);
                MontaGrafico();
            }
            break;
        case 4:
            FpModulo->AbreAba(FpModulo->QPesqTestemunhas);
            grTestemunhas->SetDataSet(FpModulo->QPesqTestemunhas);
            break;
        default:
            break;
        }
    });
}

// Adds its own messages to those of the base class, so the user sees all the gaps at once. Each
// message is a list item in HTML, and an empty result means nothing is missing. The period is not
// checked here.
QString TFJTR_Processo::ValidarFiltro()
{
    QString LsErro = T_FormPesquisa::ValidarFiltro();
    if (edEmpresa->EditValue().isNull())
        LsErro += QStringLiteral("<li><b>Empresa</b>: informe a empresa.</li>");
    if (edAtivos->EditValue().isNull())
        LsErro += QStringLiteral("<li><b>Processos Ativos</b>: informe se lista os ativos.</li>");
    return LsErro;
}

// Builds a whole new chart from QGrafico and swaps it for the one on screen. Without a module or
// with the dataset closed it still draws an empty chart, with axes and no bars.
void TFJTR_Processo::MontaGrafico()
{
    auto *LpGrafico = new QChart;
    LpGrafico->setTitle(QStringLiteral("Demonstrativo de Pedidos"));
    LpGrafico->legend()->setVisible(false);
    auto *LpSerie = new QBarSeries;
    auto *LpQuantidade = new QBarSet(QStringLiteral("Quantidade"));
    QStringList LaCategorias;
    TkvOracleDataSet *LpDados = FpModulo ? FpModulo->QGrafico : nullptr;
    int LiMaximo = 0;
    // Labels and amounts grow together in this pass, so the first bar belongs to the first label
    // and so on. The highest amount is kept for the scale.
    if (LpDados && LpDados->Active())
        for (LpDados->First(); !LpDados->Eof(); LpDados->Next()) {
            // Region, object and cost centre: one bar each.
            LaCategorias.append(QStringLiteral("%1\n%2\n%3")
                                    .arg(LpDados->FieldByName(QStringLiteral("NOMEREGIAO")).AsString(),
                                         LpDados->FieldByName(QStringLiteral("NOMETIPOOBJETO")).AsString(),
                                         LpDados->FieldByName(QStringLiteral("NOMECC")).AsString()));
            const int LiQuantidade = int(LpDados->FieldByName(QStringLiteral("QUANTMOT")).AsInteger());
            LiMaximo = qMax(LiMaximo, LiQuantidade);
            *LpQuantidade << LiQuantidade;
        }
    LpSerie->append(LpQuantidade);
    LpSerie->setLabelsVisible(true);
    LpSerie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    LpGrafico->addSeries(LpSerie);
    auto *LpEixoX = new QBarCategoryAxis;
    // QBarCategoryAxis does not take a label twice. Bars and labels therefore stay in step only
    // while each row has its own combination of region, object and cost centre.
    LpEixoX->append(LaCategorias);
    auto *LpEixoY = new QValueAxis;
    // One unit above the highest bar leaves room for the number written over it, and the tick
    // count puts a mark on each whole number. A maximum of 5 gives a scale from 0 to 6 with 7
    // marks; no data gives 0 to 1 with 2 marks.
    LpEixoY->setRange(0, LiMaximo + 1);
    LpEixoY->setTickCount(LiMaximo + 2);
    LpEixoY->setLabelFormat(QStringLiteral("%d"));
    // The series and both axes must belong to the chart before attachAxis can join them.
    LpGrafico->addAxis(LpEixoX, Qt::AlignBottom);
    LpGrafico->addAxis(LpEixoY, Qt::AlignLeft);
    LpSerie->attachAxis(LpEixoX);
    LpSerie->attachAxis(LpEixoY);
    // setChart hands the previous chart back to the caller, so it is fetched before the swap and
    // deleted after it, when the view no longer uses it.
    QChart *LpAntigo = chGrafico->chart();
    chGrafico->setChart(LpGrafico);
    delete LpAntigo;
}
