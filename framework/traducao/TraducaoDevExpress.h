#pragma once

#include <QString>

// The Portuguese texts of the screen components. TraduzParaPortugues runs once at start,
// before any window exists: it loads Qt's own Brazilian Portuguese translations (standard
// dialogs, buttons, context menus) and, over them, the program's fixed table of component
// texts (its own widgets' contexts and the Qt texts it words differently), so that every
// control created afterwards shows them. Nothing is read from settings or the database.
class TIdiomaDevExpress {
public:
    TIdiomaDevExpress() = delete;

    static void TraduzParaPortugues();
    // The table's text for an English text of a context; psIngles itself when the table has
    // none (what a component shows after the translation, without the Qt part).
    static QString Texto(const char *psContexto, const char *psIngles);
};
