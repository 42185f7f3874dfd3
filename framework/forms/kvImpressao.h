#pragma once

#include "kvRelEstiloImpressao.h"

#include <functional>

class QWidget;
class TFkvRelPrevia;

// The printouts of the framework (a search grid, an edit form's sheet) in the main data
// module's print styles, laid out by the report engine and shown in its preview.
namespace kvImpressao {

// Builds the printout for a style; called again when the page setup changes.
using TMontaDocumento = std::function<TkvRelDocumento(const TkvEstiloImpressao &)>;

// Opens the preview (application-modal, freed when closed) with the style "Padrão Retrato";
// its PDF carries psTitulo, psAssunto and the logged-on user's name as author.
TFkvRelPrevia *Visualiza(const TMontaDocumento &pfMonta, const QString &psTitulo, const QString &psAssunto,
                         QWidget *poPai = nullptr);
// The logged-on user's name (empty before logon).
QString NomeUsuario();
// The sections of a sheet: the controls of poRaiz with their captions, a section for the root
// (psTitulo) and one for every tab page and group box inside it, texts as the controls show them.
std::vector<TkvSecaoFicha> SecoesFicha(QWidget *poRaiz, const QString &psTitulo);
// The text a control shows: an edit's text, a list's choice, "Sim"/"Não" for a check box.
QString TextoControle(QWidget *poControle);

}  // namespace kvImpressao
