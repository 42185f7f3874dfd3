#pragma once

#include <QString>

// Shows a database error text as kvTypes::ClassificaErroOracle reads it; after a lost
// connection the program's session logs on again first (IkvAplicacao::Reconecta), and an
// error of that logon is shown in its place.
void MostraErroOracle(const QString &psTexto);
