#pragma once

#include <QMap>
#include <QPair>
#include <QString>

// Reads back the first worksheet of an XLSX file: cell reference ("B3") → (type, text),
// the type being "n" (number), "s" (text) or empty; for tests of what the exports write.
QMap<QString, QPair<QString, QString>> LerPlanilha(const QString &psArquivo, QString *psTitulo = nullptr);
