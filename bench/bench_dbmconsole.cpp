// The SQL console's grid against the dataset's open, in the same run: 100,000 rows read at
// once (Grid Mode off) from the statement to the painted grid, against TkvOracleDataSet::Open
// of the same query (what bench_dataset measures against bare libpq); and the first screen of
// a 1,000,000-row table in Grid Mode (a server cursor read a block at a time), from the
// statement to the painted grid. After a warm-up round the three take turns, in an order
// that rotates each round; the figures are medians.
//
//   bench_dbmconsole "host=/path/to/socket port=5432 dbname=copy user=postgres" [rounds]
//
// It creates the tables bench_console_linhas and bench_console_milhao in that database and
// drops them at the end (use a copy of the demo database).
#include "BenchModulo.h"
#include "GXR_dbmQuery.h"
#include "KOVAOracle.h"
#include "kvAplicacao.h"
#include "kvEditorSQL.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString CsCem = QStringLiteral(
    "select id, codigo, nome, descricao, valor, quantidade, aliquota, dtcadastro, dtalteracao, situacao, observacao"
    " from bench_console_linhas order by id");
const QString CsMilhao = QStringLiteral("select * from bench_console_milhao order by id");

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_dbmconsole \"<conexão libpq>\" [rodadas]\n");
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication LAplicacao(argc, argv);
    try {
        const QString LsConexao = QString::fromLocal8Bit(argv[1]);
        const int LiRodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

        TkvOracleSession LPreparo;
        LPreparo.SetLogonDatabase(LsConexao);
        LPreparo.LogOn();
        for (const char *LsComando :
             {"drop table if exists bench_console_linhas", "drop table if exists bench_console_milhao",
              "create table bench_console_linhas as select g as id, g % 1000 as codigo,"
              " 'Item número ' || g as nome, repeat('descrição ', 1 + g % 4) as descricao,"
              " (g * 1.37)::numeric(15,2) as valor, (g % 97)::numeric(12,3) as quantidade,"
              " (g % 18)::numeric(5,2) as aliquota,"
              " (timestamp '2024-01-01' + g * interval '1 minute')::timestamp(0) as dtcadastro,"
              " case when g % 5 = 0 then null else (timestamp '2024-06-01' + g * interval '1 second')::timestamp(0) end"
              " as dtalteracao, (array['A','I','B'])[1 + g % 3] as situacao,"
              " case when g % 3 = 0 then null else 'obs ' || g end as observacao from generate_series(1, 100000) g",
              "create table bench_console_milhao as select g as id, 'Linha ' || g as nome, (g * 0.5)::numeric(12,2) as valor,"
              " (timestamp '2024-01-01' + g * interval '1 second')::timestamp(0) as momento from generate_series(1, 1000000) g",
              "alter table bench_console_milhao add primary key (id)", "analyze bench_console_linhas", "analyze bench_console_milhao"})
            LPreparo.Executa(QString::fromUtf8(LsComando), TkvVariaveis());
        LPreparo.Commit();

        TAplicacaoBench LApp;
        LApp.FDados.Servidor = LsConexao;
        IkvAplicacao::Instala(&LApp);
        TFGXR_dbmQuery LConsole;
        LConsole.resize(1280, 800);
        LConsole.show();
        LConsole.Conecta();
        QApplication::processEvents();

        TkvOracleSession LSessaoDados;
        LSessaoDados.SetLogonDatabase(LsConexao);
        LSessaoDados.LogOn();

        auto Console = [&](const QString &psSQL, bool pbGridMode) {
            LConsole.acGridMode->setChecked(pbGridMode);
            LConsole.MemoPesquisa->setPlainText(psSQL);
            QElapsedTimer LRelogio;
            LRelogio.start();
            LConsole.acExecutar->trigger();
            // Until the filled grid is on the screen.
            LConsole.cxGrid1DBTableViewMostra->viewport()->repaint();
            const double LnMs = LRelogio.nsecsElapsed() / 1e6;
            if (LConsole.cxGrid1DBTableViewMostra->model()->rowCount() == 0)
                std::fprintf(stderr, "a consulta não trouxe linhas\n");
            return LnMs;
        };
        auto DataSet = [&] {
            QElapsedTimer LRelogio;
            LRelogio.start();
            TkvOracleDataSet LDados;
            LDados.SetSession(&LSessaoDados);
            LDados.SetSQL(CsCem);
            LDados.Open();
            const double LnMs = LRelogio.nsecsElapsed() / 1e6;
            if (LDados.RecordCount() != 100000)
                std::fprintf(stderr, "o dataset leu %d linhas\n", LDados.RecordCount());
            return LnMs;
        };
        const std::vector<std::function<double()>> LaVariantes = {
            DataSet, [&] { return Console(CsCem, false); }, [&] { return Console(CsMilhao, true); }};
        std::vector<std::vector<double>> LaTempos(LaVariantes.size());
        for (const auto &LVariante : LaVariantes)
            LVariante();    // warm-up
        for (int LiRodada = 0; LiRodada < LiRodadas; ++LiRodada)
            for (size_t i = 0; i < LaVariantes.size(); ++i) {
                const size_t LiVariante = (i + size_t(LiRodada)) % LaVariantes.size();
                LaTempos[LiVariante].push_back(LaVariantes[LiVariante]());
            }
        const double LnDataSet = Mediana(LaTempos[0]), LnConsole = Mediana(LaTempos[1]), LnGridMode = Mediana(LaTempos[2]);
        std::printf("%d rodadas, medianas\n", LiRodadas);
        std::printf("TkvOracleDataSet::Open, 100.000 linhas           %9.1f ms\n", LnDataSet);
        std::printf("console, Grid Mode desligado, grade pintada      %9.1f ms  (%.2fx o Open; meta <= 1.5)\n", LnConsole,
                    LnConsole / LnDataSet);
        std::printf("console, Grid Mode, 1.000.000 linhas, 1a tela    %9.1f ms  (meta <= 500 ms)\n", LnGridMode);

        LConsole.close();
        LPreparo.Executa(QStringLiteral("drop table bench_console_linhas"), TkvVariaveis());
        LPreparo.Executa(QStringLiteral("drop table bench_console_milhao"), TkvVariaveis());
        LPreparo.Commit();
        IkvAplicacao::Instala(nullptr);
    } catch (const std::exception &E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}
