// Opening a 100,000-row, 12-column result into a dataset against fetching the same rows with
// bare libpq, and reading every cell as text (AsString) against libpq turning every cell into
// a QString, in the same run. Each measurement runs in a child process of its own, so that its
// peak memory (maxrss) is its own; the variants take turns, in an order that alternates from
// one round to the next, so that neither gets the warmer machine. A child that only logs on
// gives the memory baseline.
//
//   bench_dataset "host=/path/to/socket port=5432 dbname=gxr_modelo user=postgres" [rounds]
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
    double nMilissegundos = 0;
    long iMaxRssKb = 0;
    long iLinhas = 0;
    long iCaracteres = 0;    // text read, so that the reading cannot be left out
};

double Agora()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs pVariante in a child; it sends its measure back through a pipe.
TMedida NoFilho(const std::function<TMedida()> &pVariante)
{
    int LaCano[2];
    if (pipe(LaCano) != 0) {
        perror("pipe");
        std::exit(1);
    }
    const pid_t LiFilho = fork();
    if (LiFilho == 0) {
        close(LaCano[0]);
        const TMedida LMedida = pVariante();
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

double Mediana(std::vector<double> paValores)
{
    std::sort(paValores.begin(), paValores.end());
    return paValores[paValores.size() / 2];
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

// Bare libpq; with pbLer every cell also becomes a QString, as any Qt program would need.
TMedida Libpq(const char *psConexao, bool pbLer)
{
    PGconn *LpConexao = PQconnectdb(psConexao);
    TMedida LMedida;
    const double LnInicio = Agora();
    PGresult *LpResultado = PQexec(LpConexao, CsConsulta);
    const int LiLinhas = PQntuples(LpResultado), LiColunas = PQnfields(LpResultado);
    if (pbLer)
        for (int LiLinha = 0; LiLinha < LiLinhas; ++LiLinha)
            for (int LiColuna = 0; LiColuna < LiColunas; ++LiColuna)
                LMedida.iCaracteres += QString::fromUtf8(PQgetvalue(LpResultado, LiLinha, LiColuna),
                                                         PQgetlength(LpResultado, LiLinha, LiColuna)).size();
    LMedida.nMilissegundos = Agora() - LnInicio;
    LMedida.iLinhas = LiLinhas;
    PQclear(LpResultado);
    PQfinish(LpConexao);
    return LMedida;
}

// The dataset; with pbLer every field of every row is read with AsString, row by row.
TMedida DataSet(const QString &psConexao, bool pbLer)
{
    TkvOracleSession LSessao;
    LSessao.SetLogonDatabase(psConexao);
    LSessao.LogOn();
    TkvOracleDataSet LDados;
    LDados.SetSession(&LSessao);
    LDados.SetSQL(QString::fromLatin1(CsConsulta));
    TMedida LMedida;
    const double LnInicio = Agora();
    LDados.Open();
    if (pbLer)
        for (LDados.First(); !LDados.Eof(); LDados.Next())
            for (int LiColuna = 0; LiColuna < LDados.FieldCount(); ++LiColuna)
                LMedida.iCaracteres += LDados.Field(LiColuna).AsString().size();
    LMedida.nMilissegundos = Agora() - LnInicio;
    LMedida.iLinhas = LDados.RecordCount();
    return LMedida;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNECTION-STRING [ROUNDS]\n", argv[0]);
        return 2;
    }
    const QString LsConexao = QString::fromLocal8Bit(argv[1]);
    const int LiRodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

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
        return TMedida();
    });

    struct TVariante {
        const char *sNome;
        std::function<TMedida()> pExecuta;
        std::vector<double> aTempos;
        TMedida oUltima;
    };
    std::vector<TVariante> LaVariantes{
        {"libpq open", [&] { return Libpq(argv[1], false); }, {}, {}},
        {"dataset Open", [&] { return DataSet(LsConexao, false); }, {}, {}},
        {"libpq+QString read", [&] { return Libpq(argv[1], true); }, {}, {}},
        {"dataset AsString", [&] { return DataSet(LsConexao, true); }, {}, {}},
    };
    // one warm-up round whose times are not kept, then the rounds, forwards and backwards in turn
    for (int LiRodada = -1; LiRodada < LiRodadas; ++LiRodada) {
        for (size_t LiI = 0; LiI < LaVariantes.size(); ++LiI) {
            TVariante &LVariante = LaVariantes[LiRodada % 2 ? LaVariantes.size() - 1 - LiI : LiI];
            LVariante.oUltima = NoFilho(LVariante.pExecuta);
            if (LiRodada >= 0)
                LVariante.aTempos.push_back(LVariante.oUltima.nMilissegundos);
        }
    }

    Psql(LpPreparo, "drop table bench_dataset_linhas");
    PQfinish(LpPreparo);

    std::printf("%ld rows, 12 columns; median of %d alternated rounds, each in a new process\n",
                LaVariantes[0].oUltima.iLinhas, LiRodadas);
    std::printf("%-20s %10s %14s %16s %12s\n", "variant", "time ms", "maxrss KiB", "over base KiB", "characters");
    std::printf("%-20s %10s %14ld %16s %12s\n", "baseline (logon)", "-", LBase.iMaxRssKb, "-", "-");
    for (const TVariante &LVariante : LaVariantes)
        std::printf("%-20s %10.1f %14ld %16ld %12ld\n", LVariante.sNome, Mediana(LVariante.aTempos),
                    LVariante.oUltima.iMaxRssKb, LVariante.oUltima.iMaxRssKb - LBase.iMaxRssKb,
                    LVariante.oUltima.iCaracteres);
    auto LRazao = [&](size_t piA, size_t piB) { return Mediana(LaVariantes[piA].aTempos) / Mediana(LaVariantes[piB].aTempos); };
    const long LiLiquidoLibpq = LaVariantes[0].oUltima.iMaxRssKb - LBase.iMaxRssKb;
    const long LiLiquidoDataSet = LaVariantes[1].oUltima.iMaxRssKb - LBase.iMaxRssKb;
    std::printf("open: time ratio dataset/libpq %.2f, memory ratio (over base) %.2f\n", LRazao(1, 0),
                LiLiquidoLibpq > 0 ? double(LiLiquidoDataSet) / double(LiLiquidoLibpq) : 0.0);
    std::printf("every cell as text: time ratio dataset AsString / libpq+QString %.2f\n", LRazao(3, 2));
    bool LbIguais = true;
    for (const TVariante &LVariante : LaVariantes)
        LbIguais = LbIguais && LVariante.oUltima.iLinhas == LaVariantes[0].oUltima.iLinhas;
    return LbIguais ? 0 : 1;
}
