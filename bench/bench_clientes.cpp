// The customers' register on 100,000 customers: the menu path (open, Filtrar with the start
// filter "Ativo", grid filled and painted) against bare libpq running the module's query and
// reading every value; and, through libpq, the list view against the bare join of the two
// tables it stands on (glb_cliente ⋈ glb_pessoa), in the same run.
//
//   bench_clientes "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds 100,000 persons (codes from 1,000,001) with a default address each and a
// customer row, and removes them at the end; use a copy of the demo database. It logs on as a
// superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "gxrcliente.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmCTCL_Cliente::BuscaOuInclui;
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento, consoptantesimples) "
                             "SELECT 1000000 + g, 'CLIENTE NÚMERO ' || g, 'CLIENTE ' || g, "
                             "lpad(g::text, 2, '0') || '.' || lpad((g % 1000)::text, 3, '0') || '.000/0001-' || lpad((g % 100)::text, 2, '0'), "
                             "190 FROM generate_series(1, 100000) g"));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.glb_endereco (codendereco, logradouro, bairro, cidade, uf, cep) "
                                        "SELECT 1000000 + g, 'AVENIDA ' || g, 'CENTRO', 'São Paulo', 'SP', '01310100' "
                                        "FROM generate_series(1, 1000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.glb_pessoaendereco (codpessoa, item, conspadrao, codendereco, constpendereco, numero) "
                             "SELECT 1000000 + g, 1, 1, 1000001 + g % 1000, 21, g::text FROM generate_series(1, 100000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.glb_cliente (codcliente, conssituacao, consmarketing, dtrevisao, conscorrecao) "
                             "SELECT 1000000 + g, 131, g % 2, timestamp '2026-01-01' + g * interval '1 minute', 1 "
                             "FROM generate_series(1, 100000) g"));
        for (const char *LsTabela : {"glb_pessoa", "glb_endereco", "glb_pessoaendereco", "glb_cliente"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        const char *const CsModulo = "SELECT c.*, 1 AS v_consCorrecao, 0 AS Editando FROM vw_glb_cliente c "
                                     "WHERE (c.conssituacao = 131) ORDER BY c.v_nome";
        const char *const CsVisao = "SELECT c.* FROM vw_glb_cliente c";
        const char *const CsJuncao = "SELECT c.*, p.nome, p.apelido, p.documento, p.dtnascimento, p.consoptantesimples "
                                     "FROM glb_cliente c JOIN glb_pessoa p ON p.codpessoa = c.codcliente";
        std::vector<double> LaBruto, LaModulo, LaVisao, LaJuncao;
        int LiBruto = 0, LiGrade = 0, LiVisao = 0, LiJuncao = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaBruto.push_back(Bruto(LpBruta, CsModulo, LiBruto));
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmCTCL_Cliente"), LiGrade));
            LaVisao.push_back(Bruto(LpBruta, CsVisao, LiVisao));
            LaJuncao.push_back(Bruto(LpBruta, CsJuncao, LiJuncao));
        }
        const double LnBruto = Mediana(LaBruto), LnModulo = Mediana(LaModulo);
        const double LnVisao = Mediana(LaVisao), LnJuncao = Mediana(LaJuncao);
        std::printf("rows: query %d, grid %d, view %d, join %d; repetitions %d (medians)\n", LiBruto, LiGrade, LiVisao,
                    LiJuncao, LiRepeticoes);
        std::printf("libpq, module query  %8.1f ms\n", LnBruto);
        std::printf("module open+list     %8.1f ms  (%.2fx the libpq query)\n", LnModulo, LnModulo / LnBruto);
        std::printf("libpq, the join      %8.1f ms\n", LnJuncao);
        std::printf("libpq, the view      %8.1f ms  (%.2fx the join)\n", LnVisao, LnVisao / LnJuncao);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.glb_cliente WHERE codcliente > 1000000;"
                        "DELETE FROM gxr.glb_pessoaendereco WHERE codpessoa > 1000000;"
                        "DELETE FROM gxr.glb_pessoa WHERE codpessoa > 1000000;"
                        "DELETE FROM gxr.glb_endereco WHERE codendereco > 1000000;");
    return LiResultado;
}
