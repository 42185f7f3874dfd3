// Start-up of GXR to the built menu, from process start, against a bare libpq process that
// connects as the same user and reads the same menu view, in the same run. Both are started
// as new processes of this program, in turns; the time runs from the start of the process
// until it reports that it is done (the menu built, or the rows read).
//
//   GXR_BENCH_SENHA=<password> bench_inicio "host=127.0.0.1 port=54329 dbname=gxr" <logon> [repetitions]
//
// The first argument is the server as the logon dialog takes it; the database name is also
// the connection user ("uc"). Runs offscreen.
#include "GXRMain.h"
#include "GXRPrograma.h"
#include "kvBilheteLogon.h"
#include "KOVATipos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Mediana(std::vector<double> paTempos)
{
    std::sort(paTempos.begin(), paTempos.end());
    return paTempos[paTempos.size() / 2];
}

QString Banco(const QString &psServidor)
{
    const auto LAchado = QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(psServidor);
    return LAchado.hasMatch() ? LAchado.captured(1) : QString();
}

// The reference: connect, read the user's menu rows, done.
int Referencia(const char *psConexao)
{
    PGconn *LpConexao = PQconnectdb(psConexao);
    if (PQstatus(LpConexao) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(LpConexao));
        PQfinish(LpConexao);
        return 1;
    }
    PGresult *LpResultado = PQexec(LpConexao, "SELECT * FROM gxr.vw_glb_menu WHERE consativo = 1 ORDER BY v_classificacao");
    const bool LbOk = PQresultStatus(LpResultado) == PGRES_TUPLES_OK;
    std::printf("pronto %d\n", LbOk ? PQntuples(LpResultado) : -1);
    std::fflush(stdout);
    PQclear(LpResultado);
    PQfinish(LpConexao);
    return LbOk ? 0 : 1;
}

// Runs a child process of this program and times it until it prints "pronto".
double Cronometra(const QStringList &pslArgumentos, const QProcessEnvironment &pAmbiente, QString &psSaida)
{
    QProcess LFilho;
    LFilho.setProcessEnvironment(pAmbiente);
    LFilho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer LRelogio;
    LRelogio.start();
    LFilho.start(QCoreApplication::applicationFilePath(), pslArgumentos);
    double LdTempo = -1;
    while (LFilho.waitForReadyRead(30000)) {
        psSaida += QString::fromUtf8(LFilho.readAll());
        if (psSaida.contains(QStringLiteral("pronto"))) {
            LdTempo = LRelogio.nsecsElapsed() / 1e6;
            break;
        }
    }
    LFilho.waitForFinished(30000);
    if (LFilho.state() != QProcess::NotRunning)
        LFilho.kill();
    return LdTempo;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--referencia") == 0)
        return argc >= 3 ? Referencia(argv[2]) : 2;
    if (argc >= 2 && qstrcmp(argv[1], "--gxr") == 0) {
        // GXR itself, which reports and closes once the menu is built.
        return ExecutaGXR(argc - 1, argv + 1, [](TFGXRMain &poJanela) {
            std::printf("pronto %zu\n", poJanela.ListaMenu().size());
            std::fflush(stdout);
            poJanela.close();
        });
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: GXR_BENCH_SENHA=... %s SERVER LOGON [REPETITIONS]\n", argv[0]);
        return 2;
    }
    QCoreApplication LApp(argc, argv);
    const QString LsServidor = QString::fromLocal8Bit(argv[1]);
    const QString LsLogon = QString::fromLocal8Bit(argv[2]);
    const int LiRepeticoes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    const QString LsSenha = qEnvironmentVariable("GXR_BENCH_SENHA");

    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    LAmbiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    LAmbiente.insert(QStringLiteral("PGPASSWORD"), LsSenha);
    LAmbiente.remove(QStringLiteral("GXR_BENCH_SENHA"));
    const QString LsReferencia = LsServidor + QStringLiteral(" user=") + LsLogon;

    std::vector<double> LaGXR, LaReferencia;
    QString LsItens, LsLinhas;
    for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
        QString LsSaida;
        LaReferencia.push_back(Cronometra({QStringLiteral("--referencia"), LsReferencia}, LAmbiente, LsSaida));
        LsLinhas = LsSaida.trimmed();

        TDadosLogon LDados;
        LDados.Servidor = LsServidor;
        LDados.UsuarioConexao = Banco(LsServidor);
        LDados.Nomelogon = LsLogon;
        LDados.SenhaDigitada = LsSenha;
        LDados.Senha = LsSenha;
        LDados.CodUsuario = -1;
        const QStringList LaChamada = kvBilheteLogon::Emite(LDados);
        LsSaida.clear();
        LaGXR.push_back(Cronometra(QStringList{QStringLiteral("--gxr")} + LaChamada, LAmbiente, LsSaida));
        LsItens = LsSaida.trimmed();
    }
    if (*std::min_element(LaGXR.begin(), LaGXR.end()) < 0 || *std::min_element(LaReferencia.begin(), LaReferencia.end()) < 0) {
        std::fprintf(stderr, "a run did not finish (GXR: %s; reference: %s)\n", qPrintable(LsItens), qPrintable(LsLinhas));
        return 1;
    }
    std::printf("start-up to the built menu (%s entries), median of %d: %.1f ms\n", qPrintable(LsItens.section(' ', 1)),
                LiRepeticoes, Mediana(LaGXR));
    std::printf("reference: process with libpq connect + menu query (%s rows):  %.1f ms\n",
                qPrintable(LsLinhas.section(' ', 1)), Mediana(LaReferencia));
    std::printf("ratio: %.1fx\n", Mediana(LaGXR) / Mediana(LaReferencia));
    return 0;
}
