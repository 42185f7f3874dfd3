#pragma once

#include <QPixmap>
#include <QString>

// Pictures of the dialogs, drawn from the SVG files of the resource ":/dialogos".
QPixmap ImagemDialogo(const QString &psNome, int piTamanho);
