// Opening a 100,000-row, 12-column result into a dataset against fetching the same rows with
// bare libpq, in the same run. Each variant runs in a child process of its own, so that its
// peak memory (maxrss) is its own; a third child that only logs on gives the baseline.
//
//   bench_dataset "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [repetitions]
//
// The program creates the table bench_dataset_linhas in that database and drops it at the end.
#include "KOVAOracle.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const CsConsulta =
    "select id, codigo, nome, descricao, valor, quantidade, aliquota, dtcadastro, dtalteracao, "
    "situacao, observacao, rowid from bench_dataset_linhas order by id";

struct TMedida {
    double nMilissegundos = 0;    // median of the repetitions
    long iMaxRssKb = 0;
    int iLinhas = 0;
};

double Agora()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs pVariante(repetitions) in a child; it writes the median time and row count to a pipe.
TMedida NoFilho(const std::function<std::pair<double, int>()> &pVariante)
{
    int LaCano[2];
    if (pipe(LaCano) != 0) {
        perror("pipe");
        std::exit(1);
    }
    const pid_t LiFilho = fork();
    if (LiFilho == 0) {
        close(LaCano[0]);
        const auto [LnMs, LiLinhas] = pVariante();
        const TMedida LMedida{LnMs, 0, LiLinhas};
        if (write(LaCano[1], &LMedida, sizeof LMedida) != sizeof LMedida)
            _exit(2);
        _exit(0);
    }
    close(LaCano[1]);
    TMedida LMedida;
    const bool LbLido = read(LaCano[0], &LMedida, sizeof LMedida) == sizeof LMedida;
    close(LaCano[0]);
    int LiStatus = 0;
    rusage LUso{};
    wait4(LiFilho, &LiStatus, 0, &LUso);
    if (!LbLido || !WIFEXITED(LiStatus) || WEXITSTATUS(LiStatus) != 0) {
        std::fprintf(stderr, "a variant failed\n");
        std::exit(1);
    }
    LMedida.iMaxRssKb = LUso.ru_maxrss;
    return LMedida;
}

double Mediana(std::vector<double> paTempos)
{
    std::sort(paTempos.begin(), paTempos.end());
    return paTempos[paTempos.size() / 2];
}

void Psql(PGconn *pConexao, const char *psSQL)
{
    PGresult *LpResultado = PQexec(pConexao, psSQL);
    if (PQresultStatus(LpResultado) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(pConexao));
        std::exit(1);
    }
    PQclear(LpResultado);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNECTION-STRING [REPETITIONS]\n", argv[0]);
        return 2;
    }
    const QString LsConexao = QString::fromLocal8Bit(argv[1]);
    const int LiRepeticoes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    PGconn *LpPreparo = PQconnectdb(argv[1]);
    if (PQstatus(LpPreparo) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(LpPreparo));
        return 1;
    }
    Psql(LpPreparo, "set client_min_messages = warning; drop table if exists bench_dataset_linhas;"
                    "create table bench_dataset_linhas as select g as id, g % 1000 as codigo,"
                    " 'Item número ' || g as nome, repeat('descrição ', 1 + g % 4) as descricao,"
                    " (g * 1.37)::numeric(15,2) as valor, (g % 97)::numeric(12,3) as quantidade,"
                    " (g % 18)::numeric(5,2) as aliquota,"
                    " (timestamp '2024-01-01' + g * interval '1 minute')::timestamp(0) as dtcadastro,"
                    " case when g % 5 = 0 then null else (timestamp '2024-06-01' + g * interval '1 second')::timestamp(0) end"
                    " as dtalteracao, (array['A','I','B'])[1 + g % 3] as situacao,"
                    " case when g % 3 = 0 then null else 'obs ' || g end as observacao,"
                    " md5(g::text) as rowid from generate_series(1, 100000) g;"
                    "analyze bench_dataset_linhas");

    const TMedida LBase = NoFilho([&] {
        TkvOracleSession LSessao;
        LSessao.SetLogonDatabase(LsConexao);
        LSessao.LogOn();
        PGconn *LpConexao = PQconnectdb(argv[1]);
        PQfinish(LpConexao);
        return std::pair<double, int>(0, 0);
    });

    const TMedida LLibpq = NoFilho([&] {
        PGconn *LpConexao = PQconnectdb(argv[1]);
        std::vector<double> LaTempos;
        int LiLinhas = 0;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            const double LnInicio = Agora();
            PGresult *LpResultado = PQexec(LpConexao, CsConsulta);
            LaTempos.push_back(Agora() - LnInicio);
            LiLinhas = PQntuples(LpResultado);
            PQclear(LpResultado);
        }
        PQfinish(LpConexao);
        return std::pair<double, int>(Mediana(LaTempos), LiLinhas);
    });

    const TMedida LDataSet = NoFilho([&] {
        TkvOracleSession LSessao;
        LSessao.SetLogonDatabase(LsConexao);
        LSessao.LogOn();
        TkvOracleDataSet LDados;
        LDados.SetSession(&LSessao);
        LDados.SetSQL(QString::fromLatin1(CsConsulta));
        std::vector<double> LaTempos;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            LDados.Close();
            const double LnInicio = Agora();
            LDados.Open();
            LaTempos.push_back(Agora() - LnInicio);
        }
        return std::pair<double, int>(Mediana(LaTempos), LDados.RecordCount());
    });

    Psql(LpPreparo, "drop table bench_dataset_linhas");
    PQfinish(LpPreparo);

    const long LiLiquidoLibpq = LLibpq.iMaxRssKb - LBase.iMaxRssKb;
    const long LiLiquidoDataSet = LDataSet.iMaxRssKb - LBase.iMaxRssKb;
    std::printf("rows: %d (libpq) / %d (dataset), 12 columns, median of %d runs\n", LLibpq.iLinhas, LDataSet.iLinhas,
                LiRepeticoes);
    std::printf("%-10s %10s %14s %16s\n", "variant", "time ms", "maxrss KiB", "over base KiB");
    std::printf("%-10s %10s %14ld %16s\n", "baseline", "-", LBase.iMaxRssKb, "-");
    std::printf("%-10s %10.1f %14ld %16ld\n", "libpq", LLibpq.nMilissegundos, LLibpq.iMaxRssKb, LiLiquidoLibpq);
    std::printf("%-10s %10.1f %14ld %16ld\n", "dataset", LDataSet.nMilissegundos, LDataSet.iMaxRssKb, LiLiquidoDataSet);
    std::printf("time ratio dataset/libpq: %.2f\n", LDataSet.nMilissegundos / LLibpq.nMilissegundos);
    std::printf("memory ratio dataset/libpq (over base): %.2f\n",
                LiLiquidoLibpq > 0 ? double(LiLiquidoDataSet) / double(LiLiquidoLibpq) : 0.0);
    return LLibpq.iLinhas == LDataSet.iLinhas ? 0 : 1;
}
