/*
 * Lists the service types, with no company filter since companies share them.
 */
#include "Servico_Pesquisa.h"

TFCTCL_Servico::TFCTCL_Servico(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FCTCL_Servico"));
    SetGravaLayout(false);
    SetEmpresaFiltroVisivel(false);
    AjustaFerramentas();
}
