#pragma once

class QPushButton;
class QString;
class TkvComboBoxLookupConstante;

// The controls the model forms make over and over, named for the tests.
namespace kvControlesModelo {

// A picker of the constants of group piGrupo of the view psView.
TkvComboBoxLookupConstante *Constante(const char *psNome, int piGrupo, const char *psView = "vw_prop_constante");
QPushButton *Botao(const char *psNome, const QString &psTexto);

}  // namespace kvControlesModelo
