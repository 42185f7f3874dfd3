// The employees' register on 20,000 employees: the menu path (open, Filtrar with the start
// filter "Ativo", grid filled and painted) against bare libpq reading every value of the
// company-scoped view the list stands on, in the same run.
//
//   bench_funcionarios "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program adds 20,000 persons (codes from 2,000,001) with a default address each and an
// employee each, and removes them at the end; use a copy of the demo database. It logs on as
// a superuser (an administrator for the server).
#include "BenchLibpq.h"
#include "BenchModulo.h"

#include "FUNC_Funcionario.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The module registers itself from its own object file: name a member so that it is linked.
    [[maybe_unused]] volatile auto LpLiga = &TdmFUNC_Funcionario::Cancelar;
    PGconn *LpBruta = nullptr;
    const int LiResultado = ExecutaBench(argc, argv, 7, [&](TkvOracleSession &LSessao, int LiRepeticoes) {
        LpBruta = ConectaBruta(argv[1]);
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento, dtnascimento) "
                                        "SELECT 2000000 + g, 'FUNCIONÁRIO NÚMERO ' || g, 'FUNC ' || g, "
                                        "lpad(g::text, 9, '0') || '00', date '1980-01-01' + g "
                                        "FROM generate_series(1, 20000) g"));
        Executa(LSessao, QStringLiteral("INSERT INTO gxr.glb_endereco (codendereco, logradouro, bairro, cidade, uf, cep) "
                                        "SELECT 2000000 + g, 'RUA ' || g, 'CENTRO', 'São Paulo', 'SP', '01310100' "
                                        "FROM generate_series(1, 1000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.glb_pessoaendereco (codpessoa, item, conspadrao, codendereco, constpendereco, numero) "
                             "SELECT 2000000 + g, 1, 1, 2000001 + g % 1000, 21, g::text FROM generate_series(1, 20000) g"));
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.rhu_funcionario (codfuncionario, re, registro, nome, cpf, codpessoa, codempresa,"
                             " codccusto, codfuncao, salario, constpsalario, consregimecontratacao, conssituacao, dtadmissao,"
                             " conssexo, codbanco, depagencia, depconta, depcontadig, constpconta) "
                             "SELECT 2000000 + g, lpad(g::text, 6, '0'), g, 'FUNCIONÁRIO NÚMERO ' || g, lpad(g::text, 9, '0') || '00',"
                             " 2000000 + g, 1, 2 + g % 3, 901 + g % 3, 1500 + g % 900, 40, 49, 90, date '2015-01-01' + g % 3000,"
                             " 101 + g % 2, 1 + g % 5, lpad((g % 9000)::text, 4, '0'), g::text, (g % 10)::text, 1901 "
                             "FROM generate_series(1, 20000) g"));
        for (const char *LsTabela : {"glb_pessoa", "glb_endereco", "glb_pessoaendereco", "rhu_funcionario"})
            Executa(LSessao, QStringLiteral("ANALYZE gxr.") + QLatin1String(LsTabela));

        const char *const CsVisao = "SELECT rf.* FROM vw_rhu_funcionario rf";
        const char *const CsModulo = "SELECT rf.*, pp.posto AS Posto, 0 AS Editando FROM vw_rhu_funcionario rf "
                                     "LEFT JOIN vw_rhu_funcionarioposto pp ON pp.codfuncionario = rf.codfuncionario "
                                     "WHERE (rf.conssituacao = 90) ORDER BY rf.v_RE";
        std::vector<double> LaVisao, LaConsulta, LaModulo;
        int LiVisao = 0, LiConsulta = 0, LiGrade = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LaVisao.push_back(Bruto(LpBruta, CsVisao, LiVisao));
            LaConsulta.push_back(Bruto(LpBruta, CsModulo, LiConsulta));
            LaModulo.push_back(AbreModulo(QStringLiteral("TdmFUNC_Funcionario"), LiGrade));
        }
        const double LnVisao = Mediana(LaVisao), LnConsulta = Mediana(LaConsulta), LnModulo = Mediana(LaModulo);
        std::printf("rows: view %d, module query %d, grid %d; repetitions %d (medians)\n", LiVisao, LiConsulta, LiGrade,
                    LiRepeticoes);
        std::printf("libpq, the view          %8.1f ms\n", LnVisao);
        std::printf("libpq, the module query  %8.1f ms  (%.2fx the view)\n", LnConsulta, LnConsulta / LnVisao);
        std::printf("module open+list         %8.1f ms  (%.2fx the view)\n", LnModulo, LnModulo / LnVisao);
    });
    FechaBruta(LpBruta, "DELETE FROM gxr.rhu_funcionario WHERE codfuncionario > 2000000;"
                        "DELETE FROM gxr.glb_pessoaendereco WHERE codpessoa > 2000000;"
                        "DELETE FROM gxr.glb_pessoa WHERE codpessoa > 2000000;"
                        "DELETE FROM gxr.glb_endereco WHERE codendereco > 2000000;");
    return LiResultado;
}
