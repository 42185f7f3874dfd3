// Recomputing a generated 1,000-cell pricing sheet (PKGPROP.PLANILHAREFAZ: dependency order,
// expansion, evaluation, storage) against one plain SELECT of the same expanded expressions,
// in the same run.
//
//   bench_planilha "host=/path/to/socket port=5432 dbname=<copy of gxr_modelo> user=postgres" [repetitions]
//
// The model (ten layers of a hundred cells, each reading two cells of the layer above, a
// pricing variable and an input token) and its sheet are written in a transaction that is
// rolled back at the end.
#include <libpq-fe.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Executa(PGconn *pConexao, const std::string &psSQL, std::string *psResultado = nullptr)
{
    PGresult *LpResultado = PQexec(pConexao, psSQL.c_str());
    const ExecStatusType LStatus = PQresultStatus(LpResultado);
    const bool LbOk = LStatus == PGRES_COMMAND_OK || LStatus == PGRES_TUPLES_OK;
    if (!LbOk)
        std::fprintf(stderr, "%s\n%s\n", psSQL.substr(0, 200).c_str(), PQerrorMessage(pConexao));
    else if (psResultado && PQntuples(LpResultado) > 0)
        *psResultado = PQgetvalue(LpResultado, 0, 0);
    PQclear(LpResultado);
    return LbOk;
}

double Mediana(std::vector<double> paTempos)
{
    std::sort(paTempos.begin(), paTempos.end());
    return paTempos[paTempos.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_planilha \"<libpq connection string>\" [repetitions]\n");
        return 64;
    }
    const int LiRepeticoes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    PGconn *LpConexao = PQconnectdb(argv[1]);
    if (PQstatus(LpConexao) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(LpConexao));
        return 1;
    }
    const char *const CPreparo[] = {
        "BEGIN",
        "INSERT INTO gxr.prop_variavel (nomevariavel, valor) VALUES ('BENCH_TAXA', 1.0375)",
        "INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo) VALUES (900000, 'Bench')",
        // Layer 0: inputs; layers 1-9: two cells of the layer above, the variable and a token.
        "INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, nomevariavel, formula)"
        " SELECT 900000 + i, NULL, 900000, i, 'Célula ' || i, 12, 'C' || i,"
        "        CASE WHEN i < 100 THEN '[Valor=' || (i + 1) || '.25;0;100000]'"
        "             ELSE '({C' || (i - 100) || '} * <BENCH_TAXA> + {C' || ((i - 100) / 100 * 100 + (i + 37) % 100) || '} / 3'"
        "                  || ' - [Desconto=1.5;0;10*]) * 1.01' END"
        "   FROM generate_series(0, 999) i",
        "INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, constpformula) VALUES (900000, 1, 900000, 46)",
    };
    for (const char *LsComando : CPreparo)
        if (!Executa(LpConexao, LsComando))
            return 1;
    std::string LsReferencia;
    if (!Executa(LpConexao, "SELECT 'SELECT ' || string_agg(formulacalc, ', ' ORDER BY codcelula)"
                            " FROM gxr.prop_planilhacelula WHERE codplanilha = 900000", &LsReferencia))
        return 1;

    std::vector<double> LaRefaz, LaSelect, LaAvalia;
    for (int r = 0; r < LiRepeticoes; ++r) {
        QElapsedTimer LRelogio;
        LRelogio.start();
        if (!Executa(LpConexao, "CALL pkgprop.planilharefaz(900000)"))
            return 1;
        LaRefaz.push_back(LRelogio.nsecsElapsed() / 1e6);
        LRelogio.restart();
        if (!Executa(LpConexao, LsReferencia))
            return 1;
        LaSelect.push_back(LRelogio.nsecsElapsed() / 1e6);
        // The evaluator alone over the same expressions, in one statement.
        LRelogio.restart();
        if (!Executa(LpConexao, "SELECT count(pkgprop.resolveformula(formulacalc)) FROM gxr.prop_planilhacelula"
                                " WHERE codplanilha = 900000"))
            return 1;
        LaAvalia.push_back(LRelogio.nsecsElapsed() / 1e6);
    }
    std::string LsCelulas;
    Executa(LpConexao, "SELECT count(*) FILTER (WHERE valorcalc IS NOT NULL) FROM gxr.prop_planilhacelula WHERE codplanilha = 900000",
            &LsCelulas);
    Executa(LpConexao, "ROLLBACK");
    PQfinish(LpConexao);
    const double LnRefaz = Mediana(LaRefaz), LnSelect = Mediana(LaSelect), LnAvalia = Mediana(LaAvalia);
    std::printf("cells computed: %s\nPLANILHAREFAZ (1,000 cells): %.1f ms (median of %d)\n"
                "plain SELECT of the 1,000 expanded expressions: %.1f ms\nratio: %.1fx\n"
                "RESOLVEFORMULA of the same 1,000 expressions, one SELECT: %.1f ms (%.1fx)\n",
                LsCelulas.c_str(), LnRefaz, LiRepeticoes, LnSelect, LnRefaz / LnSelect, LnAvalia, LnAvalia / LnSelect);
    return 0;
}
