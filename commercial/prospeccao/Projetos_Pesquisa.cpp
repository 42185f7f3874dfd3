/*
 * Builds the list window of the projects, with a filter by status and an action that opens the
 * proposal sheets of the focused project. The action, both menus and the button lead to
 * PlanilhasDoProjeto of the owning module. PreparaFiltros refreshes the user's access each time it
 * is called, but loads the statuses only once.
 */
#include "Projetos_Pesquisa.h"

#include "Projetos.h"

#include "KOVACheckComboBox.h"
#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>

const QString TFPROP_Projetos::CsMsgSemAcesso =
    QStringLiteral("Você não tem acesso para consultar as propostas do projeto, entre em contato com o suporte.");

TFPROP_Projetos::TFPROP_Projetos(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbStatus(new TkvCheckBoxCombo)
    , acPlanilhas(NovaAcao(this, "acPlanilhas", QStringLiteral("Planilhas do projeto"),
                           QStringLiteral("Exibe planilhas criadas para o projeto")))
    , btnPlanilhas(new QToolButton)
    , acAcessoPlanilhas(new TkvControleAcessoTela(this))
{
    setObjectName(QStringLiteral("FPROP_Projetos"));
    setWindowTitle(QStringLiteral("Projetos de Propostas para Clientes"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->SetCampoFiltro(QStringLiteral("c.CodStatusProj"));
    cbStatus->setMinimumWidth(220);
    AdicionaControleFiltro(QStringLiteral("Status do projeto:"), cbStatus);
    MenuAcoes()->addSeparator();
    MenuAcoes()->addAction(acPlanilhas);
    // The same action goes into both menus, so one access check on it covers both.
    MenuEspeciais()->addAction(acPlanilhas);
    acAcessoPlanilhas->setObjectName(QStringLiteral("acAcessoPlanilhas"));
    acAcessoPlanilhas->AccessControl().SetIDMenu(TdmPROP_Projetos::CiCodMenuPlanilhas);
    // Only the action is under access control. The button stays clickable, so that its click can
    // explain the refusal.
    acAcessoPlanilhas->SetComponent(acPlanilhas);
    connect(acPlanilhas, &QAction::triggered, this, [this] {
        // With an owner of another class, or one already gone, the click does nothing.
        if (auto *LpModulo = qobject_cast<TdmPROP_Projetos *>(FpDono.data()))
            LpModulo->PlanilhasDoProjeto();
    });
    // The button beside the list: the action when the user may, else why not.
    btnPlanilhas->setObjectName(QStringLiteral("btnPlanilhas"));
    btnPlanilhas->setText(QStringLiteral("Planilhas do projeto"));
    btnPlanilhas->setToolTip(QStringLiteral("Exibe planilhas criadas para o projeto"));
    connect(btnPlanilhas, &QToolButton::clicked, this, [this] {
        if (acPlanilhas->isEnabled())
            acPlanilhas->trigger();
        else
            TFkvMensagem::Aviso(windowTitle(), CsMsgSemAcesso, QString());
    });
    // Puts the button right after the grid, which works only when the grid's parent has a box
    // layout.
    if (QWidget *LpPai = Grade()->parentWidget())
        if (auto *LpCaixa = qobject_cast<QBoxLayout *>(LpPai->layout()))
            LpCaixa->insertWidget(LpCaixa->indexOf(Grade()) + 1, btnPlanilhas, 0, Qt::AlignLeft);
    AjustaFerramentas();
}

void TFPROP_Projetos::PreparaFiltros()
{
    // The user's grants are known once he is logged on.
    acAcessoPlanilhas->MudaStatus();
    auto *LpModulo = qobject_cast<TdmPROP_Projetos *>(FpDono.data());
    // Leaving before the flag is set lets a later call try again once there is a session.
    if (FbFiltrosProntos || !LpModulo || !LpModulo->QPesquisa->Session())
        return;
    // Set before the query, so a query that fails is not repeated at each refresh.
    FbFiltrosProntos = true;
    try {
        // The third column says whether the item starts ticked: kind 10 gives 1, other kinds and
        // null give 0.
        const auto LpDados = LpModulo->QPesquisa->Session()->ExecuteQuery(
            QStringLiteral("SELECT sp.CodStatusProj AS Codigo, sp.NomeStatusProj AS Descricao,"
                           " CASE WHEN sp.consTipoStatus = 10 THEN 1 ELSE 0 END AS Selecao FROM vw_dvcl_statusprojeto sp ORDER BY 2"),
            true);
        for (; !LpDados->Eof(); LpDados->Next())
            cbStatus->AdicionaItem(LpDados->Field(0).toLongLong(), LpDados->FieldAsString(1), LpDados->Field(2).toInt() == 1);
    } catch (const std::exception &) {
        // Without the statuses the filter offers nothing and adds no condition.
    }
}
