#pragma once

#include <QString>

// The SQL console's rules for the text it runs: what part of the editor runs, whether it is a
// query, the times of the status bar and the error area under the statement.
namespace dbmTexto {

struct TTextoPreparado {
    QString sTexto;             // what goes to the server
    int iLinhasRemovidas = 0;   // leading comment lines taken off (the error line counts from after them)
    bool bConsulta = false;     // SELECT or WITH: opened as a query, else executed as a command
};

// The selection when there is one, else the whole text; leading lines that begin with "--"
// are dropped, and so is a ";" that ends the text. The first remaining line, upper-cased
// without its leading non-letters, tells a query (SELECT, WITH) from a command.
TTextoPreparado Prepara(const QString &psEditor, const QString &psSelecao);

// "0 h 0 min 2 seg 140  milessegundos  " for 2,140 ms.
QString Tempo(qint64 piMilissegundos);

// "Erro : message"; when the statement has the error's line: that line and under it
// (column - 1) blanks and "^".
QString AreaErro(const QString &psMensagem, const QString &psTexto, int piLinha, int piColuna);

}  // namespace dbmTexto
