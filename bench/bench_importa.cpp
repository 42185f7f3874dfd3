// The import wizard on 10,000 spreadsheet rows against, in the same run, bare libpq calling the
// same procedure once per row with binds in one transaction (the reference), and COPY of the
// same rows (the floor). The wizard's time runs from Conectar to the end of Processar: the
// file read, the mapping, one call per row under its savepoint, the commit. Offscreen.
//
//   bench_importa "host=/path/to/socket port=5432 dbname=copy_of_gxr_modelo user=postgres" [repetitions]
//
// It writes demo_exemplo rows named "Bench …" and deletes them after each variant: use a copy
// of the demo database.
#include "FORMBaseImporta.h"
#include "KOVAOracle.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Times three ways of loading the same generated rows and prints the median of each. The rows are
// built once in memory and also written to a temporary workbook, so the wizard reads from disk
// what the two libpq variants take from the vector. Each round runs the wizard, the per-row calls
// and COPY in that order. Contagem must follow each of them, since it both confirms the row count
// and empties the table for the next. The wizard works through its own session, so its rows are
// counted from another connection and show up only once committed.
constexpr int CiLinhas = 10000;

// Fields are kept as text because libpq sends them as they are; only the workbook writer turns
// them back into numbers and dates.
struct TLinha {
    std::string sNome, sValor, sData, sAtivo;
};

std::vector<TLinha> Linhas()
{
    std::vector<TLinha> LaLinhas;
    // Row 5003 becomes "Bench 5003", "3.63", "2024-12-20", "1". Adding 10 keeps two decimal
    // digits, and days stop at 28 so that every month accepts them.
    for (int LiI = 0; LiI < CiLinhas; ++LiI)
        LaLinhas.push_back({"Bench " + std::to_string(LiI), std::to_string(LiI % 5000) + "." + std::to_string(10 + LiI % 90),
                            "2024-" + std::to_string(1 + LiI % 12) + "-" + std::to_string(1 + LiI % 28), std::to_string(LiI % 2)});
    return LaLinhas;
}

void GravaPlanilha(const char *psArquivo, const std::vector<TLinha> &paLinhas)
{
    lxw_workbook *LpLivro = workbook_new(psArquivo);
    lxw_worksheet *LpAba = workbook_add_worksheet(LpLivro, "Exemplos");
    lxw_format *LpData = workbook_add_format(LpLivro);
    format_set_num_format(LpData, "dd/mm/yyyy");
    const char *LaTitulos[] = {"Nome", "Valor", "Data", "Ativo"};
    for (int LiC = 0; LiC < 4; ++LiC)
        worksheet_write_string(LpAba, 0, lxw_col_t(LiC), LaTitulos[LiC], nullptr);
    for (size_t LiI = 0; LiI < paLinhas.size(); ++LiI) {
        const TLinha &L = paLinhas[LiI];
        // Sheet row 0 holds the titles, so vector item 0 goes to row 1.
        const lxw_row_t LiLinha = lxw_row_t(LiI + 1);
        worksheet_write_string(LpAba, LiLinha, 0, L.sNome.c_str(), nullptr);
        worksheet_write_number(LpAba, LiLinha, 1, std::stod(L.sValor), nullptr);
        int LiAno = 0, LiMes = 0, LiDia = 0;
        std::sscanf(L.sData.c_str(), "%d-%d-%d", &LiAno, &LiMes, &LiDia);
        lxw_datetime LData{LiAno, LiMes, LiDia, 0, 0, 0};
        // A spreadsheet date is stored as a number; the cell format is what marks it as a date for
        // a reader.
        worksheet_write_datetime(LpAba, LiLinha, 2, &LData, LpData);
        worksheet_write_number(LpAba, LiLinha, 3, std::stod(L.sAtivo), nullptr);
    }
    // Closing writes the file to disk and frees the workbook with its sheet and format.
    workbook_close(LpLivro);
}

double Agora()
{
    // The steady clock does not jump when the system time is adjusted; only differences between
    // two readings mean anything.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes ownership of the result and clears it on success. Any other status ends the whole process,
// and the server then rolls back a transaction still open.
void Exige(PGresult *pResultado, PGconn *pConexao)
{
    const ExecStatusType LeEstado = PQresultStatus(pResultado);
    // PGRES_COPY_IN is the normal answer to COPY FROM STDIN, before any data is sent.
    if (LeEstado != PGRES_COMMAND_OK && LeEstado != PGRES_TUPLES_OK && LeEstado != PGRES_COPY_IN) {
        std::fprintf(stderr, "%s", PQerrorMessage(pConexao));
        std::exit(1);
    }
    PQclear(pResultado);
}

int Contagem(PGconn *pConexao)
{
    PGresult *LpResultado = PQexec(pConexao, "select count(*) from gxr.demo_exemplo where nome like 'Bench %'");
    const int LiTotal = std::atoi(PQgetvalue(LpResultado, 0, 0));
    PQclear(LpResultado);
    // Deleting after the count lets the next variant start with no "Bench" rows, so its own count
    // must again be exactly CiLinhas.
    Exige(PQexec(pConexao, "delete from gxr.demo_exemplo where nome like 'Bench %'"), pConexao);
    return LiTotal;
}

double PorLinha(PGconn *pConexao, const std::vector<TLinha> &paLinhas)
{
    const double LnInicio = Agora();
    Exige(PQexec(pConexao, "BEGIN"), pConexao);
    for (const TLinha &L : paLinhas) {
        const char *LaValores[] = {L.sNome.c_str(), L.sValor.c_str(), L.sData.c_str(), L.sAtivo.c_str()};
        // No parameter types are passed: the values travel as text and the casts in the statement
        // settle their types.
        Exige(PQexecParams(pConexao,
                           "CALL pkgdemo.exemploimporta(psnome => $1, pnvalor => $2::numeric, "
                           "pddatacadastro => $3::timestamp(0), piboolativo => $4::numeric)",
                           4, nullptr, LaValores, nullptr, nullptr, 0),
              pConexao);
    }
    Exige(PQexec(pConexao, "COMMIT"), pConexao);
    return Agora() - LnInicio;
}

double Copia(PGconn *pConexao, const std::vector<TLinha> &paLinhas)
{
    const double LnInicio = Agora();
    Exige(PQexec(pConexao, "BEGIN"), pConexao);
    Exige(PQexec(pConexao, "COPY gxr.demo_exemplo (nome, valor, datacadastro, boolativo) FROM STDIN"), pConexao);
    std::string LsDados;
    for (const TLinha &L : paLinhas)
        LsDados += L.sNome + '\t' + L.sValor + '\t' + L.sData + '\t' + L.sAtivo + '\n';
    PQputCopyData(pConexao, LsDados.data(), int(LsDados.size()));
    PQputCopyEnd(pConexao, nullptr);
    // The outcome of the COPY itself arrives only here, after the end of data has been sent.
    Exige(PQgetResult(pConexao), pConexao);
    Exige(PQexec(pConexao, "COMMIT"), pConexao);
    return Agora() - LnInicio;
}

double Assistente(TkvOracleSession &pSessao, const QString &psArquivo)
{
    TkvRoteiroMensagens LRoteiro;    // "Dados importados com sucesso." answered without a window
    T_FormImporta *LpForm = T_FormImporta::Executar(QStringLiteral("PKGDEMO"), QStringLiteral("EXEMPLOIMPORTA"), &pSessao);
    LpForm->edCaminho->setText(psArquivo);
    // Handles events already pending before the clock starts, so they are not charged to the
    // import.
    QCoreApplication::processEvents();
    const double LnInicio = Agora();
    LpForm->btConectar->click();
    LpForm->btMostrar->click();
    LpForm->btProcessar->click();
    const double LnTempo = Agora() - LnInicio;
    // A run with errors or missing rows would give a meaningless time, so it stops the benchmark.
    if (LpForm->Erros() != 0 || LpForm->Processados() != CiLinhas) {
        std::fprintf(stderr, "assistente: %d processados, %d erros\n", LpForm->Processados(), LpForm->Erros());
        std::exit(1);
    }
    LpForm->close();
    QCoreApplication::processEvents();
    return LnTempo;
}

double Mediana(std::vector<double> paValores)
{
    std::sort(paValores.begin(), paValores.end());
    // With an even count this takes the upper of the two middle values: of 4, the third smallest.
    // The list must not be empty.
    return paValores[paValores.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s \"<conexão libpq>\" [repetições]\n", argv[0]);
        return 2;
    }
    // Must be set before QApplication is constructed, which is when Qt picks its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication LAplicacao(argc, argv);
    // Text that is not a number gives 0 and is raised to 1, so the medians always have a value.
    const int LiRepeticoes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::vector<TLinha> LaLinhas = Linhas();
    // The folder and its workbook are removed when this object goes out of scope, so it must
    // outlive all rounds.
    QTemporaryDir LPasta;
    const QString LsArquivo = LPasta.filePath(QStringLiteral("bench.xlsx"));
    GravaPlanilha(QFile::encodeName(LsArquivo).constData(), LaLinhas);

    PGconn *LpConexao = PQconnectdb(argv[1]);
    if (PQstatus(LpConexao) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(LpConexao));
        return 1;
    }
    TkvOracleSession LSessao;
    LSessao.SetLogonDatabase(QString::fromLocal8Bit(argv[1]));
    LSessao.LogOn();
    // Clears rows left by an interrupted run; the count itself is not needed here.
    Contagem(LpConexao);

    std::vector<double> LaAssistente, LaPorLinha, LaCopia;
    for (int LiVez = 0; LiVez < LiRepeticoes; ++LiVez) {
        // in turns, so that each meets the server in the same state
        LaAssistente.push_back(Assistente(LSessao, LsArquivo));
        if (Contagem(LpConexao) != CiLinhas)
            return 1;
        LaPorLinha.push_back(PorLinha(LpConexao, LaLinhas));
        if (Contagem(LpConexao) != CiLinhas)
            return 1;
        LaCopia.push_back(Copia(LpConexao, LaLinhas));
        if (Contagem(LpConexao) != CiLinhas)
            return 1;
    }
    const double LnAssistente = Mediana(LaAssistente), LnPorLinha = Mediana(LaPorLinha), LnCopia = Mediana(LaCopia);
    std::printf("%d rows, median of %d\n", CiLinhas, LiRepeticoes);
    std::printf("COPY (floor)                     %9.1f ms\n", LnCopia);
    std::printf("libpq, one CALL per row          %9.1f ms\n", LnPorLinha);
    std::printf("import wizard (read, map, call)  %9.1f ms   %.2fx the per-row reference\n", LnAssistente,
                LnAssistente / LnPorLinha);
    PQfinish(LpConexao);
    return 0;
}
