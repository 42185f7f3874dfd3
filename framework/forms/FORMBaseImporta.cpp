#include "FORMBaseImporta.h"

T_FormImporta::T_FormImporta(QWidget *pPai)
    : T_FormBasico(pPai)
{
}

void T_FormImporta::ApresentaDados()
{
    show();
    raise();
    activateWindow();
}
