#pragma once

#include <QIcon>
#include <QString>

// The pictures of the image lists that the menu and the screens name by index, taken from
// the desktop's icon theme (Adwaita, installed by the bootstrap; docs/icones.md says why).
// One table maps each index to a freedesktop icon name; an index without a name, or a name
// the theme lacks, keeps the picture drawn by code.
namespace kvIconesTema {

// The theme every screen uses, whatever the desktop's own is: its name and the folders it is
// searched in (the system's icon folders first). Idempotent.
void Instala();
// The theme's name ("Adwaita").
QString NomeTema();

// Pictures of the menu and program lists (iconesPequenos, iconesGrandes): menu entries,
// program numbers, system categories and kinds of change share these indices.
QString NomeMenu(int piIndice);
// Pictures of the grid navigator list (siGrid): 0 refresh, 1-8 the record, export, log,
// attachment and follow-up buttons, 9 the incremental-search column's mark.
QString NomeGrade(int piIndice);

// The theme's icon of a name as a picture of piLado pixels (and twice that for dense
// screens), so that every picture of a list fills the same square whatever sizes the theme
// draws it in; null when the name is empty or the theme lacks it.
QIcon Icone(const QString &psNome, int piLado);

}  // namespace kvIconesTema
