// "Postos de trabalho" over 3,000 cost centres with 30,000 posts, 60,000 postings and an
// approved sheet each: the menu path (open, Filtrar, grid filled and painted) against bare
// libpq running the module's query of VW_CTCL_POSTO_CC and reading every value; and, through
// libpq, the view against a plain select of the cost centres, in the same run.
//
//   bench_postos "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds the cost centres (codes from 2,000,001) with their contracts, sheets, posts
// and postings, and removes them at the end; use a copy of the demo database. It logs on as a
// superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "postos.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmCTCL_Postos::CriaPostosPac;
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.cct_ccusto (codccusto, codcc, constpccusto, codempresa, descrccusto) "
                                        "SELECT 2000000 + g, 2000000 + g, 30, 1 + g % 2, 'SITE ' || g FROM generate_series(1, 3000) g"));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.ctcl_contrato (codcontrato, codccusto, nomecontrato) "
                                        "SELECT 2000000 + g, 2000000 + g, 'SITE ' || g FROM generate_series(1, 3000) g"));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.prop_planilha (codplanilha, codempresa) "
                                        "SELECT 2000000 + g, 1 + g % 2 FROM generate_series(1, 3000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.prop_planilhaquadro (codplanilha, coditem, codfuncao, codescala, quantidade, funcionarios, cargahorariames) "
                             "SELECT 2000000 + g, i, 900 + i, 2, 5, 10, 180 FROM generate_series(1, 3000) g, generate_series(1, 2) i"));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, dtinicio) "
                                        "SELECT 2000000 + g, 'SITE ' || g, 2000000 + g, 141, 2000000 + g, '2025-01-01' "
                                        "FROM generate_series(1, 3000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.ctcl_posto (idposto, idccusto, item, idfuncao, consfrequencia, horainicio, horafinal, dtinicio, "
                             "conssituacao, intalmoco, intremunerado) "
                             "SELECT 2000000 + (g - 1) * 10 + i, 2000000 + g, i, 901 + i % 2, 603, '2025-01-01 07:00', '2025-01-01 19:00', "
                             "'2025-01-01', CASE WHEN i = 10 THEN 211 ELSE 210 END, 1, 1 "
                             "FROM generate_series(1, 3000) g, generate_series(1, 10) i"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.ctcl_postoescala (idpostoescala, idposto, item, idescala, dtinicio, dtfolgaini, idpostoinspetor, "
                             "codfuncionario) "
                             "SELECT 2000000 + (p - 2000001) * 2 + j, p, j, 2, '2025-01-01', '2025-01-02', 1, CASE WHEN j = 1 THEN 501 END "
                             "FROM generate_series(2000001, 2030000) p, generate_series(1, 2) j"));
        for (const char *LsTabela : {"cct_ccusto", "ctcl_contrato", "prop_planilha", "prop_planilhaquadro", "ctcl_planilha",
                                     "ctcl_posto", "ctcl_postoescala"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        const char *const CsModulo = "SELECT c.*, c.CodCCusto as IDCCusto FROM VW_CTCL_POSTO_CC c ORDER BY TPCCusto, CodCC";
        const char *const CsVisao = "SELECT c.* FROM vw_ctcl_posto_cc c";
        const char *const CsCentros = "SELECT c.* FROM cct_ccusto c";
        std::vector<double> LaBruto, LaModulo, LaVisao, LaCentros;
        int LiBruto = 0, LiGrade = 0, LiVisao = 0, LiCentros = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaBruto.push_back(Bruto(LpBruta, CsModulo, LiBruto));
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmCTCL_Postos"), LiGrade));
            LaVisao.push_back(Bruto(LpBruta, CsVisao, LiVisao));
            LaCentros.push_back(Bruto(LpBruta, CsCentros, LiCentros));
        }
        const double LnBruto = Mediana(LaBruto), LnModulo = Mediana(LaModulo);
        const double LnVisao = Mediana(LaVisao), LnCentros = Mediana(LaCentros);
        std::printf("rows: query %d, grid %d, view %d, cost centres %d; repetitions %d (medians)\n", LiBruto, LiGrade, LiVisao,
                    LiCentros, LiRepeticoes);
        std::printf("libpq, module query      %8.1f ms\n", LnBruto);
        std::printf("module open+list         %8.1f ms  (%.2fx the libpq query)\n", LnModulo, LnModulo / LnBruto);
        std::printf("libpq, the cost centres  %8.1f ms\n", LnCentros);
        std::printf("libpq, the view          %8.1f ms  (%.2fx the cost centres)\n", LnVisao, LnVisao / LnCentros);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.ctcl_postoescala WHERE idpostoescala > 2000000;"
                        "DELETE FROM gxr.ctcl_posto WHERE idposto > 2000000;"
                        "DELETE FROM gxr.ctcl_planilha WHERE codproposta > 2000000;"
                        "DELETE FROM gxr.prop_planilhaquadro WHERE codplanilha > 2000000;"
                        "DELETE FROM gxr.prop_planilha WHERE codplanilha > 2000000;"
                        "DELETE FROM gxr.ctcl_contrato WHERE codcontrato > 2000000;"
                        "DELETE FROM gxr.cct_ccusto WHERE codccusto > 2000000;");
    return LiResultado;
}
