#pragma once
// A DDA file as the import sends it: line 1 the file header; line 2 (the lot header) not
// sent; from line 3 the lines in pairs (segment G, then H), one pair per slip, while the
// pair's first line is at most the number of lines minus 2, so that the lot and file
// trailers are never sent. The fields are read by the database.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TDDAArquivo {
    QString sNome;        // the file's name, without its folder
    QByteArray aResumo;   // SHA-256 of the content, in hex
    QString sHeader;
    QList<QPair<QString, QString>> aItens;
};

// The pairs of the lines (without line ends) as described above.
QList<QPair<QString, QString>> DDAItens(const QStringList &paLinhas);
// Reads psCaminho; a missing, unreadable or empty file raises std::runtime_error with the
// text to show.
TDDAArquivo DDALeArquivo(const QString &psCaminho);
