/*
 * Crosses the rows of the module's list in a pivot grid, rebuilt each time the controller's
 * dataset signals that it opened, changed or closed. A double-click in the drill-down table is
 * traced back to a row of that dataset, whose kind and id then open a record sheet.
 */
#include "FRGERBase.h"

#include "GXRFichaLancamento.h"
#include "kvControladorPesquisa.h"
#include "kvOracleDataSet.h"

#include <QTableView>
#include <QVBoxLayout>

T_FRGER_Base::T_FRGER_Base(QObject *poDono)
    : T_FormSemPesquisa(poDono)
    , Pivo(new TkvPivoGrade)
    , DBPivotGrid(Pivo->DBPivotGrid)
    , tvDetalhe(Pivo->tvDetalhe)
    , lbCampos(Pivo->lbCampos)
    , acDetalhar(Pivo->acDetalhar)
    , acExportar(Pivo->acExportar)
{
    setObjectName(QStringLiteral("FRGER_Base"));
    LayoutPesquisa()->addWidget(Pivo, 1);
    connect(tvDetalhe, &QTableView::doubleClicked, this, [this] { PreparaDetalhe(); });
    if (oDados && oDados->DataSetEdit()) {
        TkvOracleDataSet *LpDados = oDados->DataSetEdit();
        connect(LpDados, &TkvOracleDataSet::Aberto, this, &T_FRGER_Base::Monta);
        connect(LpDados, &TkvOracleDataSet::DadosMudaram, this, &T_FRGER_Base::Monta);
        connect(LpDados, &TkvOracleDataSet::Fechado, this, &T_FRGER_Base::Monta);
    }
}

void T_FRGER_Base::Monta()
{
    Pivo->Monta(oDados ? oDados->DataSetEdit() : nullptr);
}

void T_FRGER_Base::PreparaDetalhe()
{
    // Cleared first, so that the early returns below leave no kind or id of an earlier row behind.
    FiconsTipo = 0;
    FiIDLanc = 0;
    const TkvOracleDataSet *LpDados = Modelo()->Dados();
    const QList<int> &LaLinhas = Pivo->LinhasDetalhe();
    // A position in the drill-down table, not a dataset row: LaLinhas translates it, and it is -1
    // when no row is current.
    const int LiLinha = tvDetalhe->currentIndex().row();
    if (!LpDados || LiLinha < 0 || LiLinha >= LaLinhas.size())
        return;
    const TkvCampo *LpTipo = LpDados->FindField(QStringLiteral("CONSTIPO"));
    const TkvCampo *LpID = LpDados->FindField(QStringLiteral("IDLANC"));
    if (!LpTipo || !LpID)
        return;
    FiconsTipo = LpDados->ValorCelula(LaLinhas.at(LiLinha), LpTipo->Index()).toInt();
    FiIDLanc = LpDados->ValorCelula(LaLinhas.at(LiLinha), LpID->Index()).toInt();
    TGXRFichaLancamento::MostraFicha(FiconsTipo, FiIDLanc);
}
