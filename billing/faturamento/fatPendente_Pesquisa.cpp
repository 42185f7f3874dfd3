/*
 * Shows the pending rows in a grid that allows no editing and passes the five billing actions on
 * to the data module. Dataset signals re-evaluate which actions are enabled whenever the focused
 * row or the data changes. PreparaGrade lays out the grid for the open dataset and restarts the
 * selection, which SelecaoMudou then keeps to a single situation. The outcome is FaOrdem, the
 * dataset rows in the order they joined, which LinhasNaOrdem hands out. Its entries are row
 * numbers, meaningful only for the data now open, so it is emptied whenever the dataset opens.
 */
#include "fatPendente_Pesquisa.h"

#include "fatPendente.h"

#include "FaturamentoPendenteRegras.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "kvFROracle.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRodapeGrade.h"

#include <QAction>
#include <QDate>
#include <QItemSelectionModel>
#include <QMenu>

namespace FP = FaturamentoPendente;

TFSFCT_Pendente::TFSFCT_Pendente(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edDataLimite(kvEmpresaControles::Data("edDataLimite", true))
    , cbEmpresas(new TkvCheckBoxCombo)
{
    setObjectName(QStringLiteral("FSFCT_Pendente"));
    setWindowTitle(QStringLiteral("Faturamento Pendente"));
    cbEmpresas->setObjectName(QStringLiteral("cbEmpresas"));
    // The filter names its column through the alias a, so the list's query has to keep that alias
    // for the table holding CodEmpresa.
    cbEmpresas->SetCampoFiltro(QStringLiteral("a.CodEmpresa"));
    cbEmpresas->setMinimumWidth(220);
    edDataLimite->SetData(QDate::currentDate());
    AdicionaControleFiltro(QStringLiteral("Data Limite:"), edDataLimite);
    AdicionaControleFiltro(QStringLiteral("Empresas:"), cbEmpresas);
    SetEmpresaFiltroVisivel(false);

    // The companies, filled when the filter first shows.
    cbEmpresas->SetSQLFixa(QStringLiteral(
        "SELECT CodEmpresa as Codigo, NomeRelatorio AS Descricao, 0 as Selecao FROM vw_glb_empresa where consSituacao=51"));

    ActionLiberar = NovaAcao(this, "ActionLiberar", QStringLiteral("Liberar"), QStringLiteral("Liberar Faturamento"));
    ActionBloquear = NovaAcao(this, "ActionBloquear", QStringLiteral("Bloquear"), QStringLiteral("Bloquear Faturamento"));
    ActionFaturar = NovaAcao(this, "ActionFaturar", QStringLiteral("Faturar"), QStringLiteral("Gerar Nota Fiscal"));
    acMedicao = NovaAcao(this, "acMedicao", QStringLiteral("Lançar medição e faturar"), QString());
    acNaoFaturar = NovaAcao(this, "acNaoFaturar", QStringLiteral("Não faturar referência"),
                            QStringLiteral("Interromper o faturamento do contrato por um mês"));
    // Both menus receive the same QAction objects, so enabling or disabling an action once changes
    // it in both places.
    const QList<QAction *> LaAcoes{ActionLiberar, ActionBloquear, ActionFaturar, acMedicao, acNaoFaturar};
    MenuAcoes()->addActions(LaAcoes);
    MenuEspeciais()->addActions(LaAcoes);
    AjustaFerramentas();

    Grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TdmSFCT_Pendente *LpModulo = Modulo();
    Grade()->SetCampoPrevia(QStringLiteral("TEXTONOTA"));
    // Called before the module is tested, so that a form without a module still gets its five
    // actions disabled rather than left at the default enabled state.
    AtualizaAcoesPendente();
    if (!LpModulo)
        return;
    // The module is the context object of these connections: when it is destroyed they go with it,
    // and the captured pointer is not used afterwards.
    connect(ActionLiberar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->AcaoLiberar(); });
    connect(ActionBloquear, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->AcaoBloquear(); });
    connect(ActionFaturar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->AcaoFaturar(); });
    connect(acMedicao, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->LancarMedicao(); });
    connect(acNaoFaturar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->AcaoNaoFaturar(); });
    // The braced list deduces one type, so a signal can join this loop only if its signature is
    // the same as the others'.
    for (auto LpSinal : {&TkvOracleDataSet::RegistroAtualMudou, &TkvOracleDataSet::LinhaMudou})
        connect(LpModulo->QPesquisa, LpSinal, this, [this] { AtualizaAcoesPendente(); });
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::DadosMudaram, this, [this] { AtualizaAcoesPendente(); });
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { AtualizaAcoesPendente(); });
    connect(LpModulo->QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { FaOrdem.clear(); });
    // The reports print the focused row's simulated invoice.
    cxbbRelatorios->OnGetValue = [this, LfBase = cxbbRelatorios->OnGetValue](const QString &psNome, const QVariant &pvValor) {
        if (TdmSFCT_Pendente *LpDono = Modulo(); LpDono && LpDono->QPesquisa->Active() && !LpDono->QPesquisa->IsEmpty()) {
            auto LCampo = [LpDono](const char *psCampo) { return LpDono->QPesquisa->FieldByName(QLatin1String(psCampo)).AsVariant(); };
            const QVariant LvValor = FP::VariavelRelatorio(psNome, LCampo("CODPROPOSTA"), LCampo("CODNOTASIMULADA"), LCampo("CODEMPRESA"));
            if (LvValor.isValid())
                return LvValor;
        }
        return LfBase ? LfBase(psNome, pvValor) : QVariant();
    };
}

bool TFSFCT_Pendente::PermiteAlterar(const QModelIndex &)
{
    return false;
}

bool TFSFCT_Pendente::PermiteApagar(const QModelIndex &)
{
    return false;
}

bool TFSFCT_Pendente::PermiteIncluir()
{
    return false;
}

// Null when the owner is gone or is not a TdmSFCT_Pendente, so callers test the result before
// using it.
TdmSFCT_Pendente *TFSFCT_Pendente::Modulo() const
{
    return qobject_cast<TdmSFCT_Pendente *>(FpDono.data());
}

void TFSFCT_Pendente::showEvent(QShowEvent *pEvento)
{
    T_FormPesquisa::showEvent(pEvento);
    // Runs after the base handler, so today's date is what the filter holds when the form first
    // appears. The flag keeps later shows from overwriting a date the user has chosen.
    if (!FbMostrado) {
        FbMostrado = true;
        edDataLimite->SetData(QDate::currentDate());
    }
}

// Returns -1 without a module or for a negative row, the same value PodeSelecionar takes as "no
// first row yet".
int TFSFCT_Pendente::Situacao(int piLinha) const
{
    TdmSFCT_Pendente *LpModulo = Modulo();
    if (!LpModulo || piLinha < 0)
        return -1;
    return LpModulo->QPesquisa->ValorCelula(piLinha, LpModulo->QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).Index()).toInt();
}

void TFSFCT_Pendente::PreparaGrade()
{
    kvEmpresaControles::Colunas(
        Grade(), {{"V_VERIFICACAO", "Verificação dos dados", 120, true, {}},
                  {"V_MENSAGEMERRO", "Alerta: possível problema para faturar", 220, true, {}},
                  {"EMPRESA", "Empresa NF", 110, true, {}},
                  {"NUMEROCONTRATO", "Contrato", 70, true, {}},
                  {"NOMECONTRATO", "Nome do Contrato", 160, true, {}},
                  {"NOMEPLANILHA", "Planilha", 110, true, {}},
                  {"PERIODO", "Referência", 70, true, {}},
                  {"FATURAREM", "Faturar em", 85, true, {}},
                  {"VALORBRUTO", "Valor Bruto", 95, true, QStringLiteral("#,##0.00")},
                  {"VALORLIQUIDO", "Valor Líquido", 95, true, QStringLiteral("#,##0.00")},
                  {"DTVENCIMENTO", "Vencimento", 85, true, {}},
                  {"DEDUCAOINSS", "INSS", 75, true, QStringLiteral("#,##0.00")},
                  {"DEDUCAOIRRF", "IRRF", 75, true, QStringLiteral("#,##0.00")},
                  {"RETENCAOPCCCALC", "Retenção PCC", 85, true, QStringLiteral("#,##0.00")},
                  {"PERCISS", "% ISS", 55, true, QStringLiteral("#,##0.00")},
                  {"VALORISS", "ISS", 75, true, QStringLiteral("#,##0.00")},
                  {"DEDUCAOISS", "ISS Retido", 75, true, QStringLiteral("#,##0.00")},
                  {"MUNICIPIO", "Local do Serviço", 120, true, {}},
                  {"NOMECLIENTE", "Cliente", 180, true, {}},
                  {"CODCONTRATO", "ID Contrato", 70, true, {}},
                  {"VERSAOATUAL", "Versão", 50, true, {}},
                  {"NOMESERVICO", "Serviço", 140, true, {}},
                  {"SITUACAO", "Situação", 140, true, {}},
                  {"USUARIO", "Liberado Por", 100, true, {}},
                  {"DHLIBERACAO", "Liberado em", 110, true, {}},
                  {"NOMECC", "Centro de Custo", 150, true, {}},
                  {"TEXTONOTA", "Texto da Nota", 100, false, {}}});
    // Rows with a problem in red, those waiting for release in yellow.
    if (TdmSFCT_Pendente *LpModulo = Modulo(); LpModulo && LpModulo->QPesquisa->Active()) {
        TkvOracleDataSet *LpDados = LpModulo->QPesquisa;
        const int LiProblema = LpDados->FieldByName(QStringLiteral("V_CONSPROBLEMA")).Index();
        // The field index is resolved once and captured, so each colour request reads a single
        // cell. Active() is tested inside as well, because the function stays installed after the
        // dataset closes. An empty QColor leaves the row's normal background.
        Grade()->Modelo()->SetCorFundo([LpDados, LiProblema](int piLinha) {
            if (LiProblema < 0 || !LpDados->Active())
                return QColor();
            const int LiValor = LpDados->ValorCelula(piLinha, LiProblema).toInt();
            return LiValor == 1 ? QColor(255, 215, 215) : LiValor == 2 ? QColor(255, 245, 200) : QColor();
        });
    }
    Grade()->Rodape()->DefineResumos({{QStringLiteral("VALORBRUTO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")},
                                      {QStringLiteral("VALORLIQUIDO"), TkvTipoResumo::Soma, QString(), QStringLiteral("#,##0.00")},
                                      {QStringLiteral("NOMECONTRATO"), TkvTipoResumo::Contagem, QStringLiteral("%1 linha(s)"), QString()}});
    if (QItemSelectionModel *LpSelecao = Grade()->selectionModel()) {
        // PreparaGrade runs after every refresh; without this disconnect the connections would
        // pile up and one click would run SelecaoMudou several times.
        disconnect(LpSelecao, nullptr, this, nullptr);
        connect(LpSelecao, &QItemSelectionModel::selectionChanged, this, [this] { SelecaoMudou(); });
    }
    // The old row numbers are dropped first, then the order is rebuilt from whatever the grid
    // still has selected.
    FaOrdem.clear();
    SelecaoMudou();
}

void TFSFCT_Pendente::SelecaoMudou()
{
    // The deselections at the end emit selectionChanged again before they return; the flag stops
    // that nested call from changing FaOrdem halfway through.
    if (FbAjustandoSelecao)
        return;
    QItemSelectionModel *LpSelecao = Grade()->selectionModel();
    TkvModeloGrade *LpModelo = Grade()->Modelo();
    if (!LpSelecao || !LpModelo)
        return;
    FbAjustandoSelecao = true;
    QList<int> LaAtuais;
    QList<QModelIndex> LaRecusadas;
    for (const QModelIndex &LIndice : LpSelecao->selectedRows()) {
        const int LiLinha = LpModelo->LinhaDataSet(LIndice);
        if (LiLinha < 0)
            LaRecusadas << LIndice;
        else
            LaAtuais << LiLinha;
    }
    // Rows that left the selection leave the order; new ones join it when their situation is
    // the first row's.
    FaOrdem.erase(std::remove_if(FaOrdem.begin(), FaOrdem.end(), [&](int piLinha) { return !LaAtuais.contains(piLinha); }),
                  FaOrdem.end());
    // With FaOrdem at row 4 (situation 91), adding rows 7 (91) and 9 (90) gives 4, 7 and puts row
    // 9 among the refused. A plain click on row 9 instead removes row 4 first, so row 9 meets an
    // empty order and is accepted. When several rows arrive at once on an empty order, the first
    // one in selectedRows sets the situation for the rest.
    for (const QModelIndex &LIndice : LpSelecao->selectedRows()) {
        const int LiLinha = LpModelo->LinhaDataSet(LIndice);
        if (LiLinha < 0 || FaOrdem.contains(LiLinha))
            continue;
        if (FP::PodeSelecionar(FaOrdem.isEmpty() ? -1 : Situacao(FaOrdem.first()), Situacao(LiLinha)))
            FaOrdem << LiLinha;
        else
            LaRecusadas << LIndice;
    }
    // Deselects whole rows, so that the highlighted rows and FaOrdem end up the same.
    for (const QModelIndex &LIndice : LaRecusadas)
        LpSelecao->select(LIndice, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    FbAjustandoSelecao = false;
}

QList<int> TFSFCT_Pendente::LinhasNaOrdem() const
{
    return FaOrdem;
}

void TFSFCT_Pendente::AtualizaAcoesPendente()
{
    TdmSFCT_Pendente *LpModulo = Modulo();
    const bool LbLinha = LpModulo && LpModulo->QPesquisa->Active() && !LpModulo->QPesquisa->IsEmpty();
    // Without a current row no field is read and the measuring right is not queried; the zeros
    // passed instead have no effect, since LbLinha false turns everything off.
    const FP::TAcoes LAcoes = FP::AcoesHabilitadas(
        LbLinha, LbLinha ? LpModulo->QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsInteger() : 0,
        LbLinha ? LpModulo->QPesquisa->FieldByName(QStringLiteral("CONSCONTRATO")).AsInteger() : 0,
        LbLinha && TdmSFCT_Pendente::DireitoMedicao());
    ActionLiberar->setEnabled(LAcoes.bLiberar);
    ActionBloquear->setEnabled(LAcoes.bBloquear);
    ActionFaturar->setEnabled(LAcoes.bFaturar);
    acMedicao->setEnabled(LAcoes.bMedicao);
    acNaoFaturar->setEnabled(LAcoes.bNaoFaturar);
}
