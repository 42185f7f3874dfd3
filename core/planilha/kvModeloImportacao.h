#pragma once

#include <QList>
#include <QString>

// A target field of an import as the model workbook lists it.
struct TkvCampoModelo {
    QString sCampo;
    QString sExplicacao;
};

namespace kvModeloImportacao {

// The model workbook of an import: a sheet "Instruções" with the recommendations and one line
// per field with its explanation, and a sheet "Dados Para Carga" whose first row holds the
// fields as headers. XLSX is the only format written, so the name gets ".xlsx" whatever it
// ended in. The file is written beside the target and then put in its place. Returns the
// name written; throws EkvErroPlanilha.
QString Grava(const QString &psArquivo, const QList<TkvCampoModelo> &paCampos);

}  // namespace kvModeloImportacao
