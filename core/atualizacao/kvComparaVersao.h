#pragma once

#include <QString>

// What the update check does with one file after comparing its versions.
enum class TkvDecisaoVersao {
    Manter,     // the installed copy stays
    Atualizar,  // the published build is newer (or the installed copy has no version)
    Recusar,    // the installed copy is ahead in its major or minor number: refuse to run
};

// Compares the installed copy's version psLocal with the published psPublicada, part by part
// (major.minor.release.build; missing parts count as 0, parts after the fourth are ignored).
// An empty local version is always updated; an empty published one never. Throws
// EConvertError when a part is empty or not a whole number.
TkvDecisaoVersao kvComparaVersao(const QString &psLocal, const QString &psPublicada);
