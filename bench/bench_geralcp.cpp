// The general payables report on 200,000 instalment lines (50,000 titles, two instalments and
// two accounting rows each): the menu path (open, Filtrar with no period, the memory table
// loaded, grid filled and painted) against bare libpq running the bare select of the same
// query (its periods null) and reading every value, in the same run.
//
//   bench_geralcp "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds the titles (none cancelled) to company 1 and removes them at the end; use a
// copy of the demo database. It logs on as a superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "geralCP.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmSPAG_GeralCP::SQLRelatorio;
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 5, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.fin_titulo (codtitulo, codempresa, codusuario, codtipodocumento, numerodocumento, "
                             "dtemissaodocumento, codpessoa, nominal, conssituacao, consliberacao, observacao) "
                             "SELECT 2000000 + g, 1, 3, 1 + g % 3, (800000 + g)::text, timestamp '2026-01-01' + (g % 300) * interval '1 day', "
                             "2 + g % 2, 'FAVORECIDO ' || g, (ARRAY[10, 11, 12, 15, 16])[1 + g % 5], 41, "
                             "'Título de carga ' || g FROM generate_series(1, 50000) g"));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor) "
                                        "SELECT 2000000 + g, l, 8 + g % 3, (100 + g % 1000) * l / 3.0 "
                                        "FROM generate_series(1, 50000) g, generate_series(1, 2) l"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor, "
                             "conssituacao) SELECT 2000000 + g, p, timestamp '2026-02-01' + (g % 300 + 30 * p) * interval '1 day', "
                             "timestamp '2026-02-01' + (g % 300 + 30 * p) * interval '1 day', (100 + g % 1000) / 2.0, "
                             "CASE WHEN p = 1 AND g % 6 = 1 THEN 23 ELSE 20 END FROM generate_series(1, 50000) g, generate_series(1, 2) p"));
        for (const char *LsTabela : {"fin_titulo", "fin_titulovalor", "fin_titulovencimento"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        QString LsBruta = TdmSPAG_GeralCP::SQLRelatorio();
        for (const char *LsVariavel : {":EMISSAOINI", ":EMISSAOFIM", ":VENCINI", ":VENCFIM"})
            LsBruta.replace(QLatin1String(LsVariavel), QStringLiteral("NULL"));
        const QByteArray LsSQL = LsBruta.toUtf8();
        std::vector<double> LaBruto, LaModulo;
        int LiBruto = 0, LiGrade = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaBruto.push_back(Bruto(LpBruta, LsSQL.constData(), LiBruto));
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmSPAG_GeralCP"), LiGrade));
        }
        const double LnBruto = Mediana(LaBruto), LnModulo = Mediana(LaModulo);
        std::printf("rows: select %d, grid %d; repetitions %d (medians)\n", LiBruto, LiGrade, LiRepeticoes);
        std::printf("libpq, report select %8.1f ms\n", LnBruto);
        std::printf("module open+list     %8.1f ms  (%.2fx the libpq select)\n", LnModulo, LnModulo / LnBruto);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.fin_titulo WHERE codtitulo > 2000000;");
    return LiResultado;
}
