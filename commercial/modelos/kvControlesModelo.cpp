/*
 * Makes the picker and the button used across the model forms, each given an object name; neither
 * gets a parent here, so whoever calls must put them in a layout or delete them.
 */
#include "kvControlesModelo.h"

#include "KOVALookupComboBox.h"

#include <QPushButton>

namespace kvControlesModelo {

TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo, const char *psView)
{
    auto *LpLookup = new TkvComboBoxLookupConstante;
    LpLookup->setObjectName(QLatin1String(psNome));
    LpLookup->SetConstanteGrupo(piGrupo);
    LpLookup->SetConstanteView(QLatin1String(psView));
    return LpLookup;
}

QPushButton *Botao(const char *psNome, const QString &psTexto)
{
    auto *LpBotao = new QPushButton(psTexto);
    LpBotao->setObjectName(QLatin1String(psNome));
    return LpBotao;
}

}  // namespace kvControlesModelo
