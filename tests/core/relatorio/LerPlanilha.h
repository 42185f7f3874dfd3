#pragma once

#include <QMap>
#include <QPair>
#include <QString>

// Reads back the first worksheet of an XLSX file: cell reference ("B3") → (type, text),
// the type being "n" (number), "s" (text) or empty; for tests of what the exports write.
QMap<QString, QPair<QString, QString>> LerPlanilha(const QString &psArquivo, QString *psTitulo = nullptr);

// The row attributes of the first worksheet, by row number (1-based): outline level, hidden,
// collapsed; rows without attributes are left out.
struct TLinhaPlanilha {
    int iNivel = 0;
    bool bOculta = false;
    bool bRecolhida = false;
};
QMap<int, TLinhaPlanilha> LerLinhasPlanilha(const QString &psArquivo);
