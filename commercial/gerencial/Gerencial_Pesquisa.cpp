/*
 * Builds the whole report screen in the constructor: the period filter, then a list, a pivot and a
 * chart in three tabs. The base form's grid is moved into the first tab, the pivot is filled from
 * the module's dataset, and the chart reads the pivot's model. Afterwards the dataset's open,
 * change and close signals are what rebuild the pivot.
 */
#include "Gerencial_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVAFiltros.h"
#include "kvControladorPesquisa.h"
#include "kvGraficoPivo.h"
#include "kvOracleDataSet.h"
#include "kvPivoGrade.h"

#include <QBoxLayout>
#include <QTabWidget>

TFPRSP_Gerencial::TFPRSP_Gerencial(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edPeriodo(kvNovoFiltro<TkvFiltroDataEdit>("edPeriodo", "pc.DHCONTATO"))
    , pcPrincipal(new QTabWidget)
    , Pivo(new TkvPivoGrade)
{
    setObjectName(QStringLiteral("FPRSP_Gerencial"));
    setWindowTitle(QStringLiteral("Relatório Gerencial de Prospecção"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    AdicionaControleFiltro(QStringLiteral("Contatos realizados no período:"), edPeriodo);
    // Starts with the current year up to today: on 20 May 2024 the period is 1 January to 20 May
    // 2024.
    edPeriodo->DefineFiltroInicial(QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate());
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar, ActionConsultar}) {
        LpAcao->setEnabled(false);
        LpAcao->setVisible(false);
    }
    // Field names are plain ASCII, but titles such as "Região" hold accents and must be read as
    // UTF-8.
    const auto LCampo = [](const char *psCampo, const char *psTitulo, TkvCampoPivo::TArea peArea) {
        return TkvCampoPivo{QLatin1String(psCampo), QString::fromUtf8(psTitulo), peArea};
    };
    // The order counts: the two lines after this list reach the ID by index 2 and the date by
    // index 3.
    QList<TkvCampoPivo> LaCampos{LCampo("CONTATOPOR", "Efetuado por", TkvCampoPivo::Linha),
                                 LCampo("V_TIPO", "Tipo do atendimento", TkvCampoPivo::Coluna),
                                 LCampo("CODPROSPECCAO", "ID", TkvCampoPivo::Dado),
                                 LCampo("V_DTCONTATO", "Dt.Contato", TkvCampoPivo::Lista)};
    // The ID is counted, not added up: contacts of prospects 12 and 15 give 2, not 27.
    LaCampos[2].eResumo = TkvCampoPivo::Contagem;
    // Dates are grouped by month, so 3 March and 28 March of one year fall together.
    LaCampos[3].eAgrupamento = TkvCampoPivo::PorMes;
    const std::pair<const char *, const char *> LaEspera[] = {
        {"CONTATONOCLIENTE", "Contato no cliente"}, {"DESCRICAO", "Descrição do contato"}, {"CUSTOCONTATO", "Custo"},
        {"NOMESTATUS", "Status da prospecção"}, {"DHCADASTRO", "Cadastrado em"}, {"NOMEEMPRESA", "Empresa"},
        {"APELIDO", "Apelido empresa"}, {"CNPJ", "CNPJ"}, {"NOMESEGMENTO", "Segmento"}, {"PRIMEIROCONTATO", "Origem"},
        {"NOMEREGIAO", "Região"}, {"END_BAIRRO", "Bairro"}, {"END_CEP", "CEP"}, {"END_CIDADE", "Cidade"},
        {"END_ESTADO", "Estado"}, {"V_REPRESENTANTE", "Representante Responsável"}};
    // Appended after the first four, which keeps the indexes used above valid.
    for (const auto &[LpCampo, LpTitulo] : LaEspera)
        LaCampos << LCampo(LpCampo, LpTitulo, TkvCampoPivo::Lista);
    Pivo->DefineCampos(LaCampos);
    // Created here and not in the initialiser list, since it needs the model of the finished
    // pivot.
    Grafico = new TkvGraficoPivo(Pivo->Modelo());
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    // The list moves into the first tab.
    if (QWidget *LpPai = Grade()->parentWidget())
        if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpPai->layout())) {
            // The position is read while the grid is still in the layout. Adding the grid to a tab
            // gives it a new parent and takes it out of there, and the tabs keep its old place.
            const int LiPosicao = LpCaixa->indexOf(Grade());
            LpCaixa->insertWidget(LiPosicao, pcPrincipal, 1);
            pcPrincipal->addTab(Grade(), QStringLiteral("Relação de Contatos Efetuados"));
        }
    pcPrincipal->addTab(Pivo, QStringLiteral("Relatório Analítico"));
    pcPrincipal->addTab(Grafico, QStringLiteral("Gráfico"));
    if (oDados && oDados->DataSetEdit()) {
        TkvOracleDataSet *LpDados = oDados->DataSetEdit();
        // One handler serves all three signals, so closing the dataset also rebuilds the pivot.
        // With the form as context, the connections end when the form is destroyed, even if the
        // dataset lives on.
        const auto LMonta = [this, LpDados] { Pivo->Monta(LpDados); };
        connect(LpDados, &TkvOracleDataSet::Aberto, this, LMonta);
        connect(LpDados, &TkvOracleDataSet::DadosMudaram, this, LMonta);
        connect(LpDados, &TkvOracleDataSet::Fechado, this, LMonta);
    }
    AjustaFerramentas();
}
