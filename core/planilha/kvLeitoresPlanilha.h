#pragma once

#include "kvPlanilha.h"

#include <QHash>

// The two readers behind TkvPlanilha::Abre; the file was checked to exist and to fit the limits.
std::unique_ptr<TkvPlanilha> kvAbreXlsx(const QString &psArquivo, const TkvLimitesPlanilha &pLimites);
std::unique_ptr<TkvPlanilha> kvAbreXls(const QString &psArquivo, const TkvLimitesPlanilha &pLimites);
// An XLSX archive in memory, kept alive by the reader.
std::unique_ptr<TkvPlanilha> kvAbreXlsxDados(const QByteArray &psDados, const TkvLimitesPlanilha &pLimites);

// What the XLSX writer takes from the reader: the archive paths of the workbook part and of
// each sheet (by name), and the workbook's date system.
struct TkvPartesXlsx {
    QString sWorkbook;
    QHash<QString, QString> aAbas;
    bool b1904 = false;
};
// Throws EkvErroPlanilha for a workbook that is not XLSX.
TkvPartesXlsx kvPartesXlsx(const TkvPlanilha &pPlanilha);
