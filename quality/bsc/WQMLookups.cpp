/*
 * Builds the lookup editors that the scorecard forms use. Each builder only configures a new,
 * still unopened editor; the form must then pass it to Prepara to get a session and a list.
 */
#include "WQMLookups.h"

#include "FORMBaseCadastro.h"
#include "KOVALookupComboBox.h"

namespace WQMLookups {

void Prepara(TkvComboBoxLookupComum *poLookup, QObject *poDonoForm) { T_FormCadastro::AbreLookup(poLookup, poDonoForm); }

TkvComboBoxLookup *Gestores()
{
    // Name and position become one upper-case text, so Ana with a null Cargo shows as ANA (), and
    // ORDER BY 2 sorts by that text.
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
