#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace kvTypes {

// The validation summary over a screen's widgets. Edit controls are the validating ones
// (IkvValidaEditor) and Qt's plain edits; other widgets are skipped. A control counts when it
// is enabled and visible on the screen. In a form layout it takes its caption from the row's
// label; elsewhere it is named by its objectName. A control of paTextosInvalidos holds a text
// its field could not take: it is in error ("valor inválido") wherever it is.
QString MontaResumoValidacao(const QList<QWidget *> &paControles, const QList<QWidget *> &paTextosInvalidos = {});

}  // namespace kvTypes
