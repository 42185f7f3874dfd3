#pragma once

#include "kvPlanilha.h"

// The two readers behind TkvPlanilha::Abre; the file was checked to exist and to fit the limits.
std::unique_ptr<TkvPlanilha> kvAbreXlsx(const QString &psArquivo, const TkvLimitesPlanilha &pLimites);
std::unique_ptr<TkvPlanilha> kvAbreXls(const QString &psArquivo, const TkvLimitesPlanilha &pLimites);
