#pragma once

#include "kvServicosDados.h"

#include <QDateTime>
#include <QString>

class TkvOracleDataSet;

// SQL fragments for filters and the text export of a dataset; never instantiated.
class TkvOracleAux {
public:
    TkvOracleAux() = delete;

    // TO_Date('dd/mm/yyyy hh:mm:ss','dd/mm/yyyy hh24:mi:ss') of a date the program holds.
    static QString ToDate(const QDateTime &pdData);
    // The same of a text; the text goes in as a quoted literal.
    static QString ToDate(const QString &psTexto);
    static QString DateBetween(const QDateTime &pdDtIni, const QDateTime &pdDtFim);
    // Joins "(psNovaExpressao)" to the filter with psOperador; before an "OR" the filter so
    // far is enclosed in parentheses. An empty expression changes nothing.
    // psSQL with every "#schema#" replaced by psSchema and a point; an empty schema removes
    // the placeholder (the search path then finds the objects).
    static QString SubstituiSchema(const QString &psSQL, const QString &psSchema);
    static void incrementaFiltro(QString &psFiltroAtual, const QString &psNovaExpressao, const QString &psOperador);
    // Header of field names, then every row from the first; plain string fields quoted.
    // ";" after every value, Windows-1252, CR LF. poAndamento once after the header and once
    // per row.
    static void ExportaDataSetParaTXT(TkvOracleDataSet &DataSet, const QString &psArquivo,
                                      const TkvEventoNotifica &poAndamento);
};
