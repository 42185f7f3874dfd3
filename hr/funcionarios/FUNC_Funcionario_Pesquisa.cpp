/*
 * Builds the employee search form with its two tick-list filters and its dismiss, reactivate and
 * import actions, and decides which actions suit the focused employee. The work itself is left to
 * the owning module, which also supplies the session for the filter lists and the current
 * situation. When the base form asks whether the row may be deleted, the answer also refreshes the
 * dismiss and reactivate actions, so they keep up with the focus.
 */
#include "FUNC_Funcionario_Pesquisa.h"

#include "FUNC_Funcionario.h"
#include "FUNC_FuncionarioRegras.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>

using namespace kvFuncionarioRegras;

TFFUNC_Funcionario::TFFUNC_Funcionario(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbSituacao(new TkvCheckBoxCombo)
    , cbEmpresa(new TkvCheckBoxCombo)
{
    setObjectName(QStringLiteral("FFUNC_Funcionario"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    SetGravaLayout(false);
    TdmFUNC_Funcionario *LpModulo = Modulo();
    // Each row describes one filter: control, object name, column it restricts, caption and the
    // query that fills it. A query must return code, text and a 0 or 1 tick flag, in that order.
    const struct {
        TkvCheckBoxCombo *pFiltro;
        const char *sNome, *sCampo, *sTitulo;
        QString sSQL;
    } LaFiltros[] = {
        {cbSituacao, "cbSituacao", "rf.conssituacao", "Situação atual do Funcionário:",
         QStringLiteral("SELECT codconstante, descricao, CASE codconstante WHEN %1 THEN 1 ELSE 0 END "
                        "FROM vw_rhu_constante WHERE codgrupo = 9 ORDER BY 1")
             .arg(CiAtivo)},
        {cbEmpresa, "cbEmpresa", "rf.CodEmpresa", "Empresa:",
         QStringLiteral("SELECT c.CodEmpresa, c.v_Apelido, 0 FROM vw_glb_empresa c ORDER BY 2")}};
    for (const auto &LFiltro : LaFiltros) {
        LFiltro.pFiltro->setObjectName(QLatin1String(LFiltro.sNome));
        LFiltro.pFiltro->SetCampoFiltro(QLatin1String(LFiltro.sCampo));
        LFiltro.pFiltro->setMinimumWidth(160);
        // Read on the module's session: code, text and whether it starts ticked.
        if (LpModulo && LpModulo->QPesquisa->Session()) {
            // The try is inside the loop, so a failure in one list does not keep the other from
            // loading, and the filter control is still added below.
            try {
                const auto LpItens = LpModulo->QPesquisa->Session()->ExecuteQuery(LFiltro.sSQL, true);
                for (; !LpItens->Eof(); LpItens->Next())
                    LFiltro.pFiltro->AdicionaItem(LpItens->Field(0).toLongLong(), LpItens->FieldAsString(1),
                                                  LpItens->Field(2).toInt() == 1);
            } catch (const std::exception &) {
                // Without the list the filter offers nothing and lists everything.
            }
        }
        AdicionaControleFiltro(QString::fromUtf8(LFiltro.sTitulo), LFiltro.pFiltro);
    }
    // The form brings its own company filter, cbEmpresa, so the base's is hidden.
    SetEmpresaFiltroVisivel(false);

    acDemitir = NovaAcao(this, "acDemitir", QStringLiteral("Demitir"), QStringLiteral("Registrar demissão do funcionário destacado"));
    acReativar = NovaAcao(this, "acReativar", QStringLiteral("Reativar funcionário"),
                          QStringLiteral("Reativa o registro do funcionário destacado"));
    acImportar = NovaAcao(this, "acImportar", QStringLiteral("Importar Dados"),
                          QStringLiteral("Inclui ou atualiza funcionários a partir de uma planilha"));
    MenuAcoes()->addSeparator();
    MenuAcoes()->addAction(acDemitir);
    // The same dismiss action sits in both menus, so enabling or disabling it once covers both.
    MenuEspeciais()->addActions({acDemitir, acReativar, acImportar});
    AjustaFerramentas();
    if (!LpModulo)
        return;
    // The module is the context object, so these connections end when it is destroyed and the
    // captured pointer is not used after that.
    connect(acDemitir, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Demitir(); });
    connect(acReativar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Reativar(); });
    connect(acImportar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->Importar(); });
    // Gives the actions a correct first state, before any focus move asks for one.
    AtualizaAcoesFuncionario();
}

// Null when the owner is gone or is of another type; callers must test for it.
TdmFUNC_Funcionario *TFFUNC_Funcionario::Modulo() const
{
    return qobject_cast<TdmFUNC_Funcionario *>(FpDono.data());
}

// The refresh comes first because the && chain may stop early, and the actions must follow the row
// even when deletion is refused. The situation comes from the module, not from pRegistro, so the
// module has to be on the focused row.
bool TFFUNC_Funcionario::PermiteApagar(const QModelIndex &pRegistro)
{
    // Asked whenever the focus moves: the situation's actions follow it.
    AtualizaAcoesFuncionario();
    TdmFUNC_Funcionario *LpModulo = Modulo();
    return T_FormPesquisa::PermiteApagar(pRegistro) && LpModulo && PodeCancelar(LpModulo->SituacaoAtual());
}

// Names the base's PermiteApagar on purpose: this class's own override would also apply
// PodeCancelar and refuse by situation. One selected row passes, two do not.
bool TFFUNC_Funcionario::PermiteAlterar(const QModelIndex &pRegistro)
{
    // Any situation may be changed: only the cancel follows it.
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2;
}

// A missing module counts as situation -1, and the >= 0 test then disables both actions without
// asking the rules about a code that does not exist. Both actions must have been created before
// this runs. Import does not depend on a row, so it is left alone.
void TFFUNC_Funcionario::AtualizaAcoesFuncionario()
{
    TdmFUNC_Funcionario *LpModulo = Modulo();
    const int LiSituacao = LpModulo ? LpModulo->SituacaoAtual() : -1;
    acDemitir->setEnabled(LiSituacao >= 0 && PodeDemitir(LiSituacao));
    acReativar->setEnabled(LiSituacao >= 0 && PodeReativar(LiSituacao));
}
