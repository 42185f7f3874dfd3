#pragma once

#include <QString>
#include <QStringList>

// The statements of the database manager's spreadsheet loader. Values always travel as bound
// parameters; only names the catalogue gave (tables, columns) or that the program made go into
// the text.
namespace dbmImporta {

// "INSERT INTO T (A, B) VALUES (:P1, :P2)". Throws std::invalid_argument for a name that is
// not a plain identifier.
QString ComandoInsert(const QString &psTabela, const QStringList &paColunas);

// The administrator's block with each ":NAME" (outside literals, quoted names and comments)
// reading the value the row set for it (NULLIF(current_setting('kova_imp.name'), '')), and the
// closing "end;" the block leaves out; run as a DO block. paNomes: the names, upper case, in
// order of first appearance.
QString BlocoScript(const QString &psScript, QStringList &paNomes);
// The session setting that carries a name's value to the block.
QString Parametro(const QString &psNome);

// "CREATE TABLE PROV_TAB1 (...)": one varchar(100) column per sheet column, named after it
// (letters, digits and "_", unique); paNomes receives the names in order.
QString ComandoTabelaProvisoria(const QStringList &paColunasPlanilha, QStringList &paNomes);

}  // namespace dbmImporta
