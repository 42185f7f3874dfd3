/*
 * Adds a batch change of inspector to the search form for cost centres. The action first checks
 * that rows are selected, then opens the inspector dialog, whose confirmation calls
 * ProcessaMudanca with both keys. That method applies the change to each selected centre through
 * the data module and commits once at the end.
 */
#include "postos_Pesquisa.h"

#include "postos.h"
#include "postos_MudaInspetor.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QMenu>

TFCTCL_Postos::TFCTCL_Postos(QObject *poDono)
    : T_FormPesquisa(poDono)
    , ActionMudaInspetor(new QAction(QStringLiteral("Mudar Inspetor"), this))
{
    setObjectName(QStringLiteral("FCTCL_Postos"));
    setWindowTitle(QStringLiteral("Postos de trabalho"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    Grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ActionMudaInspetor->setObjectName(QStringLiteral("ActionMudaInspetor"));
    MenuAcoes()->addAction(ActionMudaInspetor);
    MenuEspeciais()->addAction(ActionMudaInspetor);
    connect(ActionMudaInspetor, &QAction::triggered, this, [this] { MudaInspetor(); });
    AjustaFerramentas();
}

TdmCTCL_Postos *TFCTCL_Postos::Modulo() const
{
    // Null when the form has no data or its object is of another type, so callers must test the
    // result.
    return qobject_cast<TdmCTCL_Postos *>(Dados() ? Dados()->Objeto() : nullptr);
}

void TFCTCL_Postos::MudaInspetor()
{
    if (Grade()->ChavesSelecionadas(QStringLiteral("CODCCUSTO")).isEmpty()) {
        TFkvMensagem::Aviso(windowTitle(), QStringLiteral("Mudança de Inspetores em Lote"),
                            QStringLiteral("É necessário selecionar ou menos um contrato para efetuar esta ação."));
        return;
    }
    TFCTCL_Postos_MudaInspetor::SelecionaMudanca(
        [this](const QVariant &pvAntigo, const QVariant &pvNovo) { ProcessaMudanca(pvAntigo, pvNovo); });
}

bool TFCTCL_Postos::ProcessaMudanca(const QVariant &pvAntigo, const QVariant &pvNovo)
{
    TdmCTCL_Postos *LpModulo = Modulo();
    if (!LpModulo)
        return false;
    // The selection is read again here, so the method also works when called without the menu
    // action; an empty one changes nothing.
    const QStringList LslCentros = Grade()->ChavesSelecionadas(QStringLiteral("CODCCUSTO"));
    try {
        for (const QString &LsCentro : LslCentros)
            LpModulo->MudaInspetorCC(LsCentro.toLongLong(), pvAntigo, pvNovo);
        // Committed only after the loop: if the second of three centres throws, the rollback also
        // undoes the first.
        LpModulo->QPesquisa->Commit();
    } catch (const std::exception &E) {
        LpModulo->QPesquisa->Rollback();
        TFkvMensagem::ErroSistema(windowTitle(), E);
        return false;
    }
    return true;
}
