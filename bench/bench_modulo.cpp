// Opening the example module on 100,000 rows (menu open, Filtrar, grid filled, statistics,
// layout) against opening the same query into a bare dataset, in the same run.
//
//   bench_modulo "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The module's time runs until the filled grid has been painted.
//
// The program adds 100,000 rows to demo_exemplo (codes from 1,000,001) and removes them at the
// end; use a copy of the demo database.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "BenchModulo.h"
#include "Exemplo.h"
#include "FORMBasePesquisa.h"
#include "KOVADBGrid.h"
#include "KOVAOracle.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    return ExecutaBench(argc, argv, 7, [](TkvOracleSession &LSessao, int LiRepeticoes) {
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.demo_exemplo (codexemplo, codempresa, nome, valor, datacadastro) "
                             "SELECT 1000000 + g, 1 + g % 3, 'Serviço número ' || g, (g * 1.37)::numeric(14,2), "
                             "timestamp '2024-01-01' + g * interval '1 minute' FROM generate_series(1, 100000) g"));
        Executa(LSessao, QStringLiteral("ANALYZE gxr.demo_exemplo"));

        // The reference (the module's own query into a dataset, no screen) and the module as
        // the menu opens it (first Filtrar on a new search form), taken in turns so that both
        // meet the server in the same state.
        TdmExemplo LSonda;
        std::vector<double> LaDataSet, LaModulo;
        int LiLinhasDataSet = 0, LiLinhasGrade = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            {
                TkvOracleDataSet LDados;
                LDados.SetSession(&LSessao);
                LDados.SetSQL(LSonda.QPesquisa->SQL());
                LDados.DeclareVariable(QStringLiteral("PCODEMPRESA"));
                LDados.DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
                LDados.SetVariable(QStringLiteral("PCODEMPRESA"), -1);
                LaDataSet.push_back(AbreMedindo(LDados, LiLinhasDataSet));
            }
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmExemplo"), LiLinhasGrade));
        }
        Executa(LSessao, QStringLiteral("DELETE FROM gxr.demo_exemplo WHERE codexemplo > 1000000"));

        const double LnDataSet = Mediana(LaDataSet), LnModulo = Mediana(LaModulo);
        std::printf("rows: dataset %d, grid %d; repetitions %d (medians)\n", LiLinhasDataSet, LiLinhasGrade,
                    LiRepeticoes);
        std::printf("dataset open      %8.1f ms\n", LnDataSet);
        std::printf("module open+list  %8.1f ms  (%.2fx the dataset)\n", LnModulo, LnModulo / LnDataSet);
    });
}
