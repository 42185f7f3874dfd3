/*
 * Gives its forms a common font and finds the first control inside a group that can take the
 * focus.
 */
#include "FORMBase.h"

#include <QLayout>

T_FormBasico::T_FormBasico(QWidget *pPai)
    : T__FormPrimario(pPai)
{
    QFont LFonte(QStringLiteral("Verdana"));
    LFonte.setPointSize(8);
    setFont(LFonte);
}

bool T_FormBasico::FocaPrimeiroControle(QWidget *poGrupo)
{
    if (!poGrupo)
        return false;
    // Children in the order their layouts show them; a group recurses.
    const QList<QWidget *> LaFilhos = poGrupo->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *LpFilho : LaFilhos) {
        // isVisibleTo(this) asks whether the control would show once the form does, so the search
        // also works before the form is shown.
        if (!LpFilho->isVisibleTo(this) || !LpFilho->isEnabled())
            continue;
        if (LpFilho->focusPolicy() != Qt::NoFocus && !LpFilho->isWindow()) {
            LpFilho->setFocus();
            return true;
        }
        if (FocaPrimeiroControle(LpFilho))
            return true;
    }
    return false;
}
