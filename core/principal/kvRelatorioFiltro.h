#pragma once

#include <QString>

// The filter that a screen hands to a stored report, put into the report's queries. The
// filter is SQL the program composed (values as literals); nothing here makes typed text SQL.
namespace kvRelatorioFiltro {

// "x = NULL" → "x IS NULL" and "x <> NULL" (or "!=") → "x IS NOT NULL", outside literals,
// quoted names and comments; ">= NULL", "=> NULL" and the like are left alone.
QString TrocaNulos(const QString &psFiltro);

// psSQL with psFiltro (after TrocaNulos) as a condition of its outermost query. With a WHERE
// at the outermost level (the last one, which is the last branch of a UNION), it becomes
// "WHERE (filter) AND (the conditions that were there)", so that an OR in either keeps its
// meaning. Without one, a line "WHERE filter" goes before the first GROUP BY, HAVING,
// ORDER BY, LIMIT, OFFSET, FETCH, FOR, WINDOW, CONNECT BY or START WITH of that level, or at
// the end (before a final ";"). WHEREs of sub-queries, words inside literals, quoted names
// and comments do not count. An empty filter leaves the text unchanged.
QString InsereFiltro(const QString &psSQL, const QString &psFiltro);

}  // namespace kvRelatorioFiltro
