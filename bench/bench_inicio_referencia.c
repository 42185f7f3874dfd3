/* The reference of bench_inicio: a bare C process that connects with libpq, reads the user's
 * menu as GXR does at start-up, reports and ends. Linked with libpq alone.
 *
 *   bench_inicio_referencia "<libpq connection string>"
 */
#include <libpq-fe.h>

#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s CONNECTION-STRING\n", argv[0]);
        return 2;
    }
    PGconn *conexao = PQconnectdb(argv[1]);
    if (PQstatus(conexao) != CONNECTION_OK) {
        fprintf(stderr, "%s", PQerrorMessage(conexao));
        PQfinish(conexao);
        return 1;
    }
    PGresult *resultado = PQexec(conexao, "SELECT * FROM gxr.vw_glb_menu WHERE consativo = 1 ORDER BY v_classificacao");
    const int ok = PQresultStatus(resultado) == PGRES_TUPLES_OK;
    printf("pronto %d\n", ok ? PQntuples(resultado) : -1);
    fflush(stdout);
    PQclear(resultado);
    PQfinish(conexao);
    return ok ? 0 : 1;
}
