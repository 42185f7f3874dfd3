#pragma once

// The data-access classes of the program: session, dataset, query and the filter helpers.
#include "kvErroBanco.h"
#include "kvGuardaSavepoint.h"
#include "kvOracleAux.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
