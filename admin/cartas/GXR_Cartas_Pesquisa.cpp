/*
 * Names the template list form; T_FormPesquisa supplies its behaviour.
 */
#include "GXR_Cartas_Pesquisa.h"

TFGXR_Cartas::TFGXR_Cartas(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FGXR_Cartas"));
}
