#pragma once
// What the benchmarks that measure a screen against bare libpq share: the reference connection
// on the suite's search path, a query run through it with every value read, and its closing
// after the rows the benchmark added are removed.
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <stdexcept>
#include <string>

// The reference connection to psConexao, on the suite's search path; throws when it fails.
inline PGconn *ConectaBruta(const char *psConexao)
{
    PGconn *LpConexao = PQconnectdb(psConexao);
    if (PQstatus(LpConexao) != CONNECTION_OK) {
        const std::string LsErro = PQerrorMessage(LpConexao);
        PQfinish(LpConexao);
        throw std::runtime_error(LsErro);
    }
    PQclear(PQexec(LpConexao, "SET search_path = gxr, compat, oracle, pg_catalog, public"));
    return LpConexao;
}

// The query through libpq, every value touched: milliseconds, and the rows in piLinhas (0 when
// no value was read). Throws when the query fails.
inline double Bruto(PGconn *pConexao, const char *psSQL, int &piLinhas)
{
    QElapsedTimer LRelogio;
    LRelogio.start();
    PGresult *LpResultado = PQexec(pConexao, psSQL);
    if (PQresultStatus(LpResultado) != PGRES_TUPLES_OK) {
        const std::string LsErro = PQresultErrorMessage(LpResultado);
        PQclear(LpResultado);
        throw std::runtime_error(LsErro);
    }
    piLinhas = PQntuples(LpResultado);
    size_t LiBytes = 0;
    for (int r = 0; r < piLinhas; ++r)
        for (int c = 0; c < PQnfields(LpResultado); ++c)
            LiBytes += size_t(PQgetlength(LpResultado, r, c));
    PQclear(LpResultado);
    const double LnTempo = LRelogio.nsecsElapsed() / 1e6;
    if (LiBytes == 0)
        piLinhas = 0;
    return LnTempo;
}

// Runs psLimpeza on the reference connection, when it is open, and closes it.
inline void FechaBruta(PGconn *pConexao, const char *psLimpeza)
{
    if (pConexao && PQstatus(pConexao) == CONNECTION_OK)
        PQclear(PQexec(pConexao, psLimpeza));
    PQfinish(pConexao);
}
