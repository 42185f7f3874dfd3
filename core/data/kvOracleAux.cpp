/*
 * Builds SQL text for date conditions, schema prefixes and growing filters, and writes a dataset
 * to a text file. The helpers hold no state: the date ones end in the overload that takes text,
 * which quotes it through kvSQL::Literal, and the filter one edits the caller's string in place.
 * The export walks the dataset with its own navigation, so it moves the current row.
 */
#include "kvOracleAux.h"

#include "kvArquivoExportacao.h"
#include "kvOracleDataSet.h"
#include "kvVariaveis.h"

#include "kvConfiguracaoRegional.h"

QString TkvOracleAux::ToDate(const QDateTime &pdData)
{
    const TkvConfiguracaoRegional LRegional = TkvConfiguracaoRegional::Atual();
    return ToDate(pdData.toString(QStringLiteral("dd%1MM%1yyyy HH%2mm%2ss")
                                      .arg(LRegional.FsSeparadorData, LRegional.FsSeparadorHora)));
}

QString TkvOracleAux::ToDate(const QString &psTexto)
{
    return QStringLiteral("TO_Date(") + kvSQL::Literal(psTexto) + QLatin1Char(',')
           + kvSQL::Literal(QStringLiteral("dd/mm/yyyy hh24:mi:ss")) + QLatin1Char(')');
}

QString TkvOracleAux::DateBetween(const QDateTime &pdDtIni, const QDateTime &pdDtFim)
{
    // BETWEEN takes in both ends, so a value exactly at pdDtFim matches.
    return QStringLiteral("BETWEEN ") + ToDate(pdDtIni) + QStringLiteral(" AND ") + ToDate(pdDtFim);
}

QString TkvOracleAux::SubstituiSchema(const QString &psSQL, const QString &psSchema)
{
    QString LsSQL = psSQL;
    return LsSQL.replace(QLatin1String("#schema#"), psSchema.isEmpty() ? QString() : psSchema + QLatin1Char('.'));
}

void TkvOracleAux::incrementaFiltro(QString &psFiltroAtual, const QString &psNovaExpressao, const QString &psOperador)
{
    if (psNovaExpressao.isEmpty())
        return;
    if (!psFiltroAtual.isEmpty()) {
        // Filter "(A)" joined by "OR" to "B" becomes "((A)) OR (B)"; an empty filter takes no
        // operator.
        if (psOperador.trimmed() == QLatin1String("OR"))
            psFiltroAtual = QLatin1Char('(') + psFiltroAtual + QLatin1Char(')');
        psFiltroAtual += QLatin1Char(' ') + psOperador + QLatin1Char(' ');
    }
    psFiltroAtual += QLatin1Char('(') + psNovaExpressao + QLatin1Char(')');
}

void TkvOracleAux::ExportaDataSetParaTXT(TkvOracleDataSet &DataSet, const QString &psArquivo,
                                         const TkvEventoNotifica &poAndamento)
{
    TkvArquivoExportacao LArquivo(psArquivo);
    LArquivo.EscreveLinha(DataSet.FieldNames(), {});
    if (poAndamento)
        poAndamento(nullptr);
    std::vector<bool> LabAspas;
    // Quoting is settled once by column type, in the same order as the values below.
    for (int LiColuna = 0; LiColuna < DataSet.FieldCount(); ++LiColuna)
        LabAspas.push_back(DataSet.Field(LiColuna).DataType() == ftString);
    DataSet.DisableControls();
    try {
        // First posts a row still in edit or insert state, so an apply error can surface here.
        DataSet.First();
        QStringList LslValores;
        while (!DataSet.Eof()) {
            LslValores.clear();
            for (int LiColuna = 0; LiColuna < DataSet.FieldCount(); ++LiColuna)
                LslValores.append(DataSet.Field(LiColuna).AsString());
            LArquivo.EscreveLinha(LslValores, LabAspas);
            if (poAndamento)
                poAndamento(nullptr);
            DataSet.Next();
        }
    } catch (...) {
        // DisableControls counts its calls, so without this a failed export would leave the grids
        // frozen.
        DataSet.EnableControls();
        throw;
    }
    DataSet.EnableControls();
    LArquivo.Fecha();
}
