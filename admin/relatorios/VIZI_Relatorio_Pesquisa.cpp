/*
 * Adds the report actions to the search form: three actions are created, placed in the menus and
 * on a button, and forwarded to the module that owns the form. The form does no work on reports
 * itself; a trigger finds the module and calls the matching method there.
 */
#include "VIZI_Relatorio_Pesquisa.h"

#include "VIZI_Relatorio.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

TFCSIS_Relatorio::TFCSIS_Relatorio(QObject *poDono)
    : T_FormPesquisa(poDono)
    , acEditarRelatorio(NovaAcao(this, "acEditarRelatorio", QStringLiteral("Editar o relatório"),
                                 QStringLiteral("Abre o relatório no editor de relatórios")))
    , acExportarFR3(NovaAcao(this, "acExportarFR3", QStringLiteral("Exportar FR3"),
                             QStringLiteral("Grava a definição do relatório em um arquivo")))
    , acDuplicarRelatorio(NovaAcao(this, "acDuplicarRelatorio", QStringLiteral("Duplicar relatório"),
                                   QStringLiteral("Cria uma cópia do relatório com a sua definição")))
{
    setObjectName(QStringLiteral("FCSIS_Relatorio"));
    SetGravaLayout(false);
    // One action object serves both menus and the button, so a change to its text or enabled state
    // shows in each place.
    MenuAcoes()->addAction(acEditarRelatorio);
    MenuAcoes()->addAction(acExportarFR3);
    MenuEspeciais()->addAction(acEditarRelatorio);
    MenuEspeciais()->addAction(acExportarFR3);
    MenuEspeciais()->addAction(acDuplicarRelatorio);

    auto *LpBotao = new QToolButton;
    LpBotao->setObjectName(QStringLiteral("cxbbEditarRelatorio"));
    LpBotao->setDefaultAction(acEditarRelatorio);
    LpBotao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Position 0 puts the button first; the cast requires the group's layout to be a QHBoxLayout.
    static_cast<QHBoxLayout *>(GrupoFerramenta()->layout())->insertWidget(0, LpBotao);

    // The owner is looked up at each trigger, not captured; if it is no TdmVIZI_Relatorio, the
    // trigger does nothing.
    auto Modulo = [this] { return qobject_cast<TdmVIZI_Relatorio *>(FpDono.data()); };
    connect(acEditarRelatorio, &QAction::triggered, this, [Modulo] {
        if (TdmVIZI_Relatorio *LpModulo = Modulo())
            LpModulo->EditarRelatorio();
    });
    connect(acExportarFR3, &QAction::triggered, this, [Modulo] {
        if (TdmVIZI_Relatorio *LpModulo = Modulo())
            LpModulo->ExportarFR();
    });
    connect(acDuplicarRelatorio, &QAction::triggered, this, [Modulo] {
        if (TdmVIZI_Relatorio *LpModulo = Modulo())
            LpModulo->Duplicar();
    });
}
