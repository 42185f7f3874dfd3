/*
 * Sets up the posts module: its search query, the view behind it, and the event that saves a
 * record through the package.
 */
#include "DemoPosto.h"

#include <algorithm>

#include "Pkgdemo.h"
#include "kvGravacaoPacote.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmDemoPosto> GRegistro;

TdmDemoPosto::TdmDemoPosto(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmDemoPosto"));
    // The 1=1 gives the substituted filter text a condition to follow, so the statement stays
    // valid when there is no filter.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT p.CodPosto, p.CodExemplo, p.V_Exemplo, p.Nome, p.Quantidade, p.DataInicio, p.BoolNoturno, "
        "p.Observacao, p.ROWID FROM vw_demo_posto p WHERE 1=1 :FiltroBase ORDER BY p.CodPosto"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_DEMO_POSTO"));
    QPesquisa->SetOnApplyRecord(EventoGravacao());
}

TkvEventoApplyRecord TdmDemoPosto::EventoGravacao()
{
    return TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgdemo::Membros(), "POSTOCAD")).Evento();
}
