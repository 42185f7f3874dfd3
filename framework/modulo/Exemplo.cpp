/*
 * Defines a search-list module and its search form: TdmExemplo sets up the query and names the
 * form class, TFExemplo_Pesquisa supplies two filter controls. AdicionaFiltro passes the filter
 * each control builds to MontaFiltroBase after the base class has run. The controls' filter
 * columns use the query's alias e, so the two have to change together.
 */
#include "Exemplo.h"

#include "KOVAFiltros.h"
#include "Pkgdemo.h"
#include "kvGravacaoPacote.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmExemplo> GRegistro;

TdmExemplo::TdmExemplo(QObject *AOwner)
    : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmExemplo"));
    // A PCODEMPRESA of -1 makes the company condition true for each row, so no company is left
    // out; with 3, only rows whose CodEmpresa is 3 pass.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT e.CodExemplo, e.CodEmpresa, e.Nome, e.Valor, e.DataCadastro, e.BoolAtivo, e.ROWID, 0 AS Editando "
        "FROM vw_demo_exemplo e WHERE (:PCODEMPRESA = -1 OR e.CodEmpresa = :PCODEMPRESA) :FiltroBase "
        "ORDER BY e.CodExemplo"));
    QPesquisa->DeclareVariable(QStringLiteral("PCODEMPRESA"));
    // FiltroBase stands where SQL text goes, not a value, so it is declared as a substitution.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_DEMO_EXEMPLO"));
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(TPkgdemo::Membros()[0]).Evento());
}

void TdmExemplo::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFExemplo_Pesquisa>());
    FbUsaFiltroEmpresa = true;
}

void TdmExemplo::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFExemplo_Pesquisa *>(FoFormPesq.data())) {
        MontaFiltroBase(LpForm->edFiltroCodigo->FiltroMontado());
        MontaFiltroBase(LpForm->edFiltroNome->FiltroMontado());
    }
}

TFExemplo_Pesquisa::TFExemplo_Pesquisa(QObject *poDono)
    : T_FormPesquisa(poDono)
    , edFiltroCodigo(new TkvFiltroInteiroEdit)
    , edFiltroNome(new TkvFiltroTextoEdit)
{
    setObjectName(QStringLiteral("FExemplo_Pesquisa"));
    edFiltroCodigo->setObjectName(QStringLiteral("edFiltroCodigo"));
    edFiltroCodigo->SetFiltroBase(QStringLiteral("e.CodExemplo"));
    edFiltroNome->setObjectName(QStringLiteral("edFiltroNome"));
    edFiltroNome->SetFiltroBase(QStringLiteral("Upper(e.Nome)"));
    AdicionaControleFiltro(QStringLiteral("Código:"), edFiltroCodigo);
    AdicionaControleFiltro(QStringLiteral("Nome:"), edFiltroNome);
}
