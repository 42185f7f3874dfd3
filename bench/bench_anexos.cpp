// The attachments manager on 100,000 attachments used by 150,000 records (menu open, Filtrar,
// grid filled with the records that use each one, where it is kept and its size) against the
// bare select of glb_documento into a dataset, in the same run.
//
//   bench_anexos "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The manager's time runs until the filled grid has been painted.
//
// The program adds the attachments (codes from 1,000,001; one in ten kept in the database
// with a small content) and their relations, and removes them at the end; use a copy of the
// demo database.
#include <QElapsedTimer>

#include "BenchModulo.h"

#include "GXR_gerenciaAnexos.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"

#include <cstdio>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmGXR_gerenciaAnexos::Transferir;
    return ExecutaBench(argc, argv, 7, [](TkvOracleSession &LSessao, int LiRepeticoes) {
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.glb_documento (coddocumento, descrdocumento, arquivoorigem, dhcadastro, "
                             "conslocalgravacao, conteudo, tamanhobytes) "
                             "SELECT 1000000 + g, 'Anexo número ' || g, 'C:\\docs\\anexo' || g || '.pdf', "
                             "timestamp '2024-01-01' + g * interval '1 minute', CASE WHEN g % 10 = 0 THEN 65 ELSE 66 END, "
                             "CASE WHEN g % 10 = 0 THEN convert_to(repeat('conteúdo ', 20), 'UTF8') END, 1000 + g "
                             "FROM generate_series(1, 100000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.glb_documentorel (coddocumento, codtabelasistema, codpk) "
                             "SELECT 1000000 + g, 900001, g FROM generate_series(1, 100000) g "
                             "UNION ALL SELECT 1000000 + g, 900002, g FROM generate_series(1, 100000, 2) g"));
        Executa(LSessao, QStringLiteral("ANALYZE gxr.glb_documento"));
        Executa(LSessao, QStringLiteral("ANALYZE gxr.glb_documentorel"));

        std::vector<double> LaDataSet, LaModulo;
        int LiLinhasDataSet = 0, LiLinhasGrade = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            {
                TkvOracleDataSet LDados;
                LDados.SetSession(&LSessao);
                LDados.SetSQL(QStringLiteral("SELECT d.* FROM glb_documento d ORDER BY d.coddocumento"));
                LaDataSet.push_back(AbreMedindo(LDados, LiLinhasDataSet));
            }
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmGXR_gerenciaAnexos"), LiLinhasGrade));
        }
        Executa(LSessao, QStringLiteral("DELETE FROM gxr.glb_documento WHERE coddocumento > 1000000"));

        const double LnDataSet = Mediana(LaDataSet), LnModulo = Mediana(LaModulo);
        std::printf("rows: glb_documento %d, grid %d; repetitions %d (medians)\n", LiLinhasDataSet, LiLinhasGrade,
                    LiRepeticoes);
        std::printf("bare select          %8.1f ms\n", LnDataSet);
        std::printf("manager open+list    %8.1f ms  (%.2fx the bare select)\n", LnModulo, LnModulo / LnDataSet);
    });
}
