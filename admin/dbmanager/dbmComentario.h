#pragma once

#include <QString>
#include <QStringList>

class TkvOracleSession;

// Comments of tables, views and columns, and the column lines of the dictionary files.
namespace dbmComentario {

enum TObjeto { Tabela, Visao, Coluna };

// COMMENT ON TABLE/VIEW/COLUMN, committed at once. The name must be one the catalogue holds
// (a plain name of a table or view of the session, and a column of it); the text goes in as a
// literal with its apostrophes doubled; an empty text removes the comment. Throws
// std::runtime_error for a name that is not in the catalogue, EkvErroBanco when the server
// refuses (a table the user does not own, say).
void Grava(TkvOracleSession &poSessao, TObjeto peObjeto, const QString &psTabela, const QString &psColuna,
           const QString &psTexto);

// The statement Grava runs for a table or view ("COMMENT ON TABLE X IS '...'").
QString Comando(TObjeto peObjeto, const QString &psTabela, const QString &psColuna, const QString &psTexto);

// "name|COLUMN_ID|COLUMN_NAME|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|NULLABLE|comment|" per column.
QStringList LinhasColunas(TkvOracleSession &poSessao, const QString &psTabela);

}  // namespace dbmComentario
