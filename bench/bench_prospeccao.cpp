// The prospects' list on 20,000 prospects with 200,000 visits: the menu path (open, Filtrar with
// the start filters, grid filled and painted) against bare libpq running the module's query and
// reading every value; and, through libpq, the list view against a plain select of its table,
// in the same run.
//
//   bench_prospeccao "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds the prospects (codes from 1,000,001, status 1) with ten visits, two contacts
// and a service each, and removes them at the end; use a copy of the demo database. It logs on
// as a superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "Prospeccao.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmPRSP_Prospeccao::PreencheDocumento;
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.dvcl_prospeccao (codprospeccao, nomeempresa, apelido, cnpjcompleto, codstatus, idsegmento,"
                             " idorigem, idregiao, constipoorigem, idrepresentante, end_tipo, end_logradouro, end_numero, end_bairro,"
                             " end_cidade, end_estado, end_cep, dhcadastro) "
                             "SELECT 1000000 + g, 'EMPRESA PROSPECTADA ' || g, 'EMPRESA ' || g, NULL, 1, 1 + g % 2, 1 + g % 2, 1 + g % 2,"
                             " 250 + g % 3, 1 + g % 2, 'RUA', 'DAS PALMEIRAS ' || g, g::text, 'CENTRO', 'São Paulo', 'SP', '01010-000',"
                             " timestamp '2025-01-01' + g * interval '10 minutes' FROM generate_series(1, 20000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.dvcl_prospeccaovisita (codprospeccao, dhcontato, idtpatend, idrepresentante, idrepresentantect,"
                             " contatonocliente, descricao, custocontato, consrealizado) "
                             "SELECT 1000000 + 1 + g / 10, timestamp '2025-02-01' + g * interval '7 minutes', 1, 1, 1, 'GERENTE',"
                             " 'Visita ' || g, 50, g % 2 FROM generate_series(0, 199999) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.dvcl_prospeccaofone (codprospeccao, idtpcontato, nomecontato, telefone) "
                             "SELECT 1000000 + 1 + g / 2, 1, 'CONTATO ' || g, '3333-4444' FROM generate_series(0, 39999) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.dvcl_prospeccaoservico (codprospeccao, codservico, consestrutura, consativo, valorpotencial,"
                             " verbaprospeccao) SELECT 1000000 + g, 1, 1, 1, 15000, 500 FROM generate_series(1, 20000) g"));
        for (const char *LsTabela : {"dvcl_prospeccao", "dvcl_prospeccaovisita", "dvcl_prospeccaofone", "dvcl_prospeccaoservico"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        const char *const CsModulo = "SELECT c.*, 0 AS Editando FROM vw_dvcl_prospeccao c WHERE (c.CodStatus = 1) ORDER BY c.NomeEmpresa";
        const char *const CsVisao = "SELECT c.* FROM vw_dvcl_prospeccao c";
        const char *const CsTabela = "SELECT p.* FROM dvcl_prospeccao p";
        std::vector<double> LaBruto, LaModulo, LaVisao, LaTabela;
        int LiBruto = 0, LiGrade = 0, LiVisao = 0, LiTabela = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaBruto.push_back(Bruto(LpBruta, CsModulo, LiBruto));
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmPRSP_Prospeccao"), LiGrade));
            LaVisao.push_back(Bruto(LpBruta, CsVisao, LiVisao));
            LaTabela.push_back(Bruto(LpBruta, CsTabela, LiTabela));
        }
        const double LnBruto = Mediana(LaBruto), LnModulo = Mediana(LaModulo);
        const double LnVisao = Mediana(LaVisao), LnTabela = Mediana(LaTabela);
        std::printf("rows: query %d, grid %d, view %d, table %d; repetitions %d (medians)\n", LiBruto, LiGrade, LiVisao,
                    LiTabela, LiRepeticoes);
        std::printf("libpq, module query  %8.1f ms\n", LnBruto);
        std::printf("module open+list     %8.1f ms  (%.2fx the libpq query)\n", LnModulo, LnModulo / LnBruto);
        std::printf("libpq, the table     %8.1f ms\n", LnTabela);
        std::printf("libpq, the view      %8.1f ms  (%.2fx the table)\n", LnVisao, LnVisao / LnTabela);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.dvcl_prospeccaovisita WHERE codprospeccao > 1000000;"
                        "DELETE FROM gxr.dvcl_prospeccaofone WHERE codprospeccao > 1000000;"
                        "DELETE FROM gxr.dvcl_prospeccaoservico WHERE codprospeccao > 1000000;"
                        "DELETE FROM gxr.dvcl_prospeccao WHERE codprospeccao > 1000000;");
    return LiResultado;
}
