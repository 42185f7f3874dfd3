#include "WQMLookups.h"

#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvOracleDataSet.h"

namespace WQMLookups {

void Prepara(TkvComboBoxLookupComum *poLookup, QObject *poDonoForm)
{
    if (auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDonoForm); LpDados && LpDados->DataSetEdit())
        poLookup->SetSessaoORCL(LpDados->DataSetEdit()->Session());
    poLookup->Abrir(kvfaAbrir);
}

TkvComboBoxLookup *Gestores()
{
    return PorSQL(QStringLiteral("SELECT g.CodGestor AS Codigo, upper(g.NomeGestor || ' (' || coalesce(g.Cargo, '') || ')') "
                                 "AS \"DESC_Gestor\" FROM vw_wqm_bsc_gestor g WHERE g.consAtivo = 1 ORDER BY 2"));
}

TkvComboBoxLookupConstante *Constante(int piGrupo)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->SetConstanteView(QStringLiteral("vw_wqm_constante"));
    LpLookup->SetConstanteGrupo(piGrupo);
    return LpLookup;
}

TkvComboBoxLookup *PorSQL(const QString &psSQL)
{
    auto *LpLookup = new TkvComboBoxLookup;
    LpLookup->SetSQLText(psSQL);
    return LpLookup;
}

}  // namespace WQMLookups
