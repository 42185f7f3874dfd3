#include "hierarquia_Pesquisa.h"

#include "hierarquia.h"

#include <QAction>
#include <QMenu>

TFCTCL_Hierarquia::TFCTCL_Hierarquia(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FCTCL_Hierarquia"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    acEstrutura = NovaAcao(this, "acEstrutura", QStringLiteral("Estrutura"),
                           QStringLiteral("Mostra a estrutura da hierarquia selecionada"));
    MenuAcoes()->addAction(acEstrutura);
    MenuEspeciais()->addAction(acEstrutura);
    AjustaFerramentas();
    if (auto *LpModulo = qobject_cast<TdmCTCL_Hierarquia *>(FpDono.data()))
        connect(acEstrutura, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->MostraEstrutura(); });
}
