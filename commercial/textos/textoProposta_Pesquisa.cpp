/*
 * Names the search form, hides its company filter and adjusts its tools.
 */
#include "textoProposta_Pesquisa.h"

TFCRMP_TextoProp::TFCRMP_TextoProp(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FCRMP_TextoProp"));
    SetEmpresaFiltroVisivel(false);
    AjustaFerramentas();
}
