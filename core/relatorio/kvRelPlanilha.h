#pragma once

#include <QString>

class TkvRelDocumento;

// The report's band lines as an XLSX worksheet: one row per printed band (the page header
// once, page footers left out), one column per horizontal position of the objects, cells
// typed as numbers, dates or texts with the objects' formats. Written to a temporary file
// beside the target and renamed, so a failure keeps the old file. False with the reason.
bool kvRelExportaPlanilha(const TkvRelDocumento &pDocumento, const QString &psArquivo, const QString &psTitulo,
                          QString &psErro);
