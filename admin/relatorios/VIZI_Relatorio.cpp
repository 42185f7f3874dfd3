/*
 * Sets up the list of stored reports and the actions on the focused one. The constructor gives the
 * list its query and its writer, and PreencheParametros names the search and edit forms. The three
 * actions pass through ComRelatorio, which finds the focused code, skips the action when there is
 * none and shows errors; editing and exporting go on to dmPrincipal, while duplicating runs its
 * own transaction.
 */
#include "VIZI_Relatorio.h"

#include "Pkgglb.h"
#include "VIZI_Relatorio_Cadastro.h"
#include "VIZI_Relatorio_Pesquisa.h"
#include "dmPrincipal.h"
#include "kvGravacaoPacote.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmVIZI_Relatorio> GRegistro;

TdmVIZI_Relatorio *TdmVIZI_Relatorio::dmVIZI_Relatorio = nullptr;

TdmVIZI_Relatorio::TdmVIZI_Relatorio(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmVIZI_Relatorio"));
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT r.CodRelatorio, r.DescrRelatorio, r.BoolAtivo, r.V_ConsMenu, r.V_ConsVazio, r.DtRevisao, r.ROWID, "
        "0 AS Editando FROM vw_glb_relatorio r WHERE 1=1 :FiltroBase ORDER BY r.DescrRelatorio, r.CodRelatorio"));
    // A substitution puts text into the SQL instead of binding a value, so the filter can be a
    // whole condition after 1=1.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_GLB_RELATORIO"));
    QPesquisa->SetOnApplyRecord(
        TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgglb::Membros(), "RELATORIOCAD")).Evento());
    dmVIZI_Relatorio = this;
}

TdmVIZI_Relatorio::~TdmVIZI_Relatorio()
{
    // A later instance may have taken the pointer over; only the one it points to may clear it.
    if (dmVIZI_Relatorio == this)
        dmVIZI_Relatorio = nullptr;
}

void TdmVIZI_Relatorio::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFCSIS_Relatorio>());
    SetClasseFormCadastro(ClasseForm<TFCSIS_relatorio_Cadastro>());
    SetNomeObjeto(QStringLiteral("Relatórios do Sistema"));
}

int TdmVIZI_Relatorio::RelatorioFocado() const
{
    // A closed list also gives 0, before any field is touched.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return 0;
    return QPesquisa->FieldByName(QStringLiteral("CODRELATORIO")).AsInteger();
}

void TdmVIZI_Relatorio::ComRelatorio(const std::function<void(int)> &pAcao)
{
    const int LiRelatorio = RelatorioFocado();
    if (LiRelatorio <= 0 || !dmPrincipal)
        return;
    try {
        pAcao(LiRelatorio);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmVIZI_Relatorio::EditarRelatorio()
{
    ComRelatorio([](int piRelatorio) { dmPrincipal->relatorioEditar(piRelatorio); });
}

void TdmVIZI_Relatorio::ExportarFR()
{
    ComRelatorio([](int piRelatorio) { dmPrincipal->relatorioExportar(piRelatorio); });
}

void TdmVIZI_Relatorio::Duplicar()
{
    ComRelatorio([this](int piRelatorio) {
        TkvOracleSession *LpSessao = QPesquisa->Session();
        // The rollback comes first, then the error goes on to ComRelatorio, which shows it.
        try {
            TPkgglb(LpSessao).Relatorioduplica(piRelatorio);
            LpSessao->Commit();
        } catch (...) {
            LpSessao->Rollback();
            throw;
        }
        // Outside the inner try: a failed reload must not roll back a copy already committed.
        Atualizar(true);
    });
}
