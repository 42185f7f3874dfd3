// The payable titles' list on 100,000 titles: the menu path (open, Filtrar with the four open
// situations ticked, grid filled and painted) against bare libpq running the bare select of
// vw_fin_titulo with the same condition and reading every value, in the same run.
//
//   bench_titulos "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds 100,000 titles of company 1 (one accounting row and two instalments each)
// and removes them at the end; use a copy of the demo database. It logs on as a superuser (an
// administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "FIN_Titulo.h"
#include "KOVALookupComboBox.h"
#include "dmPrincipal.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmFIN_Titulo::CriaSPAs;
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        // The situation filter reads its items as the program does, on its session.
        TkvComboBoxLookupComum::DefineSessaoPadrao([] { return dmPrincipal->SessaoORCL; });
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.fin_titulo (codtitulo, codempresa, codusuario, codtipodocumento, numerodocumento, "
                             "dtemissaodocumento, codpessoa, nominal, conssituacao, consliberacao, observacao) "
                             "SELECT 1000000 + g, 1, 3, 1 + g % 3, (900000 + g)::text, timestamp '2026-01-01' + (g % 300) * interval '1 day', "
                             "2 + g % 2, 'FAVORECIDO ' || g, (ARRAY[10, 11, 12, 13, 15, 16])[1 + g % 6], 42, "
                             "'Título de carga ' || g FROM generate_series(1, 100000) g"));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor) "
                                        "SELECT 1000000 + g, 1 + g % 4, 8 + g % 3, 100 + g % 1000 FROM generate_series(1, 100000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor, "
                             "conssituacao) SELECT 1000000 + g, p, timestamp '2026-02-01' + (g % 300 + 30 * p) * interval '1 day', "
                             "timestamp '2026-02-01' + (g % 300 + 30 * p) * interval '1 day', (100 + g % 1000) / 2.0, CASE WHEN p = 1 AND g % 6 = 1 "
                             "THEN 23 ELSE 20 END FROM generate_series(1, 100000) g, generate_series(1, 2) p"));
        for (const char *LsTabela : {"fin_titulo", "fin_titulovalor", "fin_titulovencimento"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        const char *const CsVisao = "SELECT a.* FROM vw_fin_titulo a WHERE a.conssituacao IN (10, 11, 15, 16)";
        std::vector<double> LaBruto, LaModulo;
        int LiBruto = 0, LiGrade = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaBruto.push_back(Bruto(LpBruta, CsVisao, LiBruto));
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmFIN_Titulo"), LiGrade));
        }
        const double LnBruto = Mediana(LaBruto), LnModulo = Mediana(LaModulo);
        std::printf("rows: view %d, grid %d; repetitions %d (medians)\n", LiBruto, LiGrade, LiRepeticoes);
        std::printf("libpq, vw_fin_titulo %8.1f ms\n", LnBruto);
        std::printf("module open+list     %8.1f ms  (%.2fx the libpq select)\n", LnModulo, LnModulo / LnBruto);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.fin_titulo WHERE codtitulo > 1000000;");
    return LiResultado;
}
