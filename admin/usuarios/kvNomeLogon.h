#pragma once

#include <QString>

// The logon name proposed for a new user from his full name: the first word, ".", the last
// word ("JOSE PEREIRA LIMA" gives "JOSE.LIMA"; one word gives it twice around the point).
// A logon name is a database role, which takes only ASCII letters, digits and "_": accents
// are taken off and other characters dropped. An empty name proposes nothing.
class TkvNomeLogon {
public:
    static QString Propoe(const QString &psNomeCompleto);
};
