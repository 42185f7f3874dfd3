#include "FRGERBase.h"

#include "kvControladorPesquisa.h"
#include "kvOracleDataSet.h"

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
