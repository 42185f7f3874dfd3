/*
 * Streams QString, QStringList, QDate and QDateTime values as UTF-8 text; quotes and braces mark
 * the bounds, so an empty string prints as "" and an empty list as {}.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable GoogleTest failure messages for Qt values (found by argument-dependent lookup).
inline void PrintTo(const QString &psTexto, std::ostream *pSaida)
{
    *pSaida << '"' << psTexto.toStdString() << '"';
}

inline void PrintTo(const QStringList &pLista, std::ostream *pSaida)
{
    *pSaida << '{';
    for (qsizetype liItem = 0; liItem < pLista.size(); ++liItem)
        *pSaida << (liItem ? ", \"" : "\"") << pLista.at(liItem).toStdString() << '"';
    *pSaida << '}';
}

// An invalid date has no ISO form and prints as nothing.
inline void PrintTo(const QDate &pData, std::ostream *pSaida)
{
    *pSaida << pData.toString(Qt::ISODate).toStdString();
}

// Milliseconds are kept so that times within the same second still print differently.
inline void PrintTo(const QDateTime &pDataHora, std::ostream *pSaida)
{
    *pSaida << pDataHora.toString(Qt::ISODateWithMs).toStdString();
}
