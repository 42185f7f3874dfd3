#pragma once

#include <QString>
#include <QStringList>

// What a statement may do to the database, read from its text: whether the session has to
// open a transaction before running it. Only statements that can do nothing but read run
// outside one; whatever is not known to read counts as a possible write.
struct TkvNaturezaSQL {
    // DML, DDL, CALL, DO, a row lock (FOR UPDATE/SHARE), SELECT ... INTO, SET, or an unknown
    // command.
    bool bPodeEscrever = true;
    // Schema-qualified routines a read calls ("pkgkova.kvgetuser"), unquoted names in lower
    // case: a package function may write, so the caller asks the catalogue about each one.
    QStringList aRotinas;

    static TkvNaturezaSQL DoTexto(const QString &psSQL);
};
