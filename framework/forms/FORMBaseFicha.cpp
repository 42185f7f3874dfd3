#include "FORMBaseFicha.h"

T_FormFicha::T_FormFicha(QWidget *pPai)
    : T_FormBasico(pPai)
{
}
