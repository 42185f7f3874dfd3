/*
 * Builds the screen that lists the cities, with a box that chooses which ones appear and a
 * read-only grid of rates below. Moving the focus in the list makes the module read that city's
 * rates, and the lower grid shows them because it is linked to the module's QPesqImpostos.
 */
#include "impostoCidade_Pesquisa.h"

#include "impostoCidade.h"

#include "KOVADBGrid.h"
#include "kvOracleDataSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

void kvColunasImpostosCidade(TkvGridDBTableView *poGrade)
{
    // Two decimals are for display only: a stored rate of 2.0125 appears as 2.01.
    poGrade->DefineColunas({{QStringLiteral("CODIGOLCP116"), QStringLiteral("Item LC 116"), 80, true, {}},
                            {QStringLiteral("DESCRLCP116"), QStringLiteral("Descrição"), 360, true, {}},
                            {QStringLiteral("ALIQUOTAISS"), QStringLiteral("% ISS"), 70, true, QStringLiteral("#,##0.00")}});
}

TFCTCL_ImpostoCidade::TFCTCL_ImpostoCidade(QObject *poDono)
    : T_FormPesquisa(poDono)
    , cbDadosMostrar(new QComboBox)
    , grImpostos(new TkvGridDBTableView)
{
    setObjectName(QStringLiteral("FCTCL_ImpostoCidade"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    cbDadosMostrar->setObjectName(QStringLiteral("cbDadosMostrar"));
    // The order matters: an item's index is the choice number of CondicaoCidades, and index 0
    // matches the filter the module starts with.
    cbDadosMostrar->addItems({QStringLiteral("CIDADES PARAMETRIZADAS"), QStringLiteral("CIDADES COM CLIENTES"),
                              QStringLiteral("TODAS AS CIDADES")});
    cbDadosMostrar->setCurrentIndex(0);
    AdicionaControleFiltro(QStringLiteral("Dados a mostrar:"), cbDadosMostrar);
    ActionApagar->setVisible(false);

    auto *LpGrupo = new QGroupBox(QStringLiteral("Impostos por Serviço"));
    LpGrupo->setObjectName(QStringLiteral("grpImpostos"));
    auto *LpLayout = new QVBoxLayout(LpGrupo);
    grImpostos->setObjectName(QStringLiteral("grImpostos"));
    grImpostos->SetSomenteLeitura(true);
    grImpostos->Navegador()->hide();
    LpLayout->addWidget(grImpostos);
    LayoutPesquisa()->addWidget(LpGrupo, 1);
    auto *LpModulo = qobject_cast<TdmCTCL_ImpostoCidade *>(poDono);
    if (LpModulo)
        grImpostos->SetDataSet(LpModulo->QPesqImpostos);
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [LpModulo] {
        // Outside browse the city is being changed, and a new read would replace the rates being
        // typed for it.
        if (LpModulo && LpModulo->QPesquisa->State() == dsBrowse)
            LpModulo->AbreImpostos();
    });
    AjustaFerramentas();
}

bool TFCTCL_ImpostoCidade::PermiteAlterar(const QModelIndex &pRegistro)
{
    return T_FormPesquisa::PermiteApagar(pRegistro) && Grade()->LinhasSelecionadas() < 2;
}
