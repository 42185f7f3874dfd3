// Start-up of GXR against a bare libpq process, in the same run. GXR is timed from process
// start to the end of the first paint of its main window with the menu built (what the user
// sees), then
// its closing, from the close to the end of the process, and its resident memory at that
// first paint. The reference is bench_inicio_referencia, a C program linked with libpq alone
// that connects as the same user, reads the same menu view and ends. GXR runs twice a round,
// in an empty working folder and in one of 2,000 files, to show that start-up does not read
// the folder it starts in. After a warm-up round that is not counted, the three take turns, in
// an order that rotates from one round to the next.
//
//   GXR_BENCH_SENHA=<password> bench_inicio "host=127.0.0.1 port=54329 dbname=gxr" <logon> [rounds]
//
// The first argument is the server as the logon dialog takes it; the database name is also
// the connection user ("uc"). Runs offscreen unless QT_QPA_PLATFORM says otherwise or a
// display is set (xvfb-run -a bench_inicio ...).
#include "GXRMain.h"
#include "GXRPrograma.h"
#include "kvBilheteLogon.h"
#include "KOVATipos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

double Mediana(std::vector<double> paValores)
{
    std::sort(paValores.begin(), paValores.end());
    return paValores[paValores.size() / 2];
}

QString Banco(const QString &psServidor)
{
    const auto LAchado = QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(psServidor);
    return LAchado.hasMatch() ? LAchado.captured(1) : QString();
}

long RssKb()
{
    long LiTotal = 0, LiResidente = 0;
    if (FILE *LpArquivo = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(LpArquivo, "%ld %ld", &LiTotal, &LiResidente) != 2)
            LiResidente = 0;
        std::fclose(LpArquivo);
    }
    return LiResidente * (sysconf(_SC_PAGESIZE) / 1024);
}

struct TMedida {
    double nPronto = -1;       // ms from process start to "pronto"
    double nFechamento = -1;   // ms from "pronto" to the end of the process
    QString sSaida;
};

// Runs a program and times it until it prints "pronto", then until it ends.
TMedida Cronometra(const QString &psPrograma, const QStringList &pslArgumentos, const QProcessEnvironment &pAmbiente,
                   const QString &psPasta)
{
    QProcess LFilho;
    LFilho.setProcessEnvironment(pAmbiente);
    LFilho.setWorkingDirectory(psPasta);
    LFilho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    TMedida LMedida;
    QElapsedTimer LRelogio;
    LRelogio.start();
    LFilho.start(psPrograma, pslArgumentos);
    while (LFilho.waitForReadyRead(30000)) {
        LMedida.sSaida += QString::fromUtf8(LFilho.readAll());
        if (LMedida.sSaida.contains(QLatin1Char('\n'))) {
            LMedida.nPronto = LRelogio.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (LFilho.waitForFinished(30000) && LMedida.nPronto >= 0)
        LMedida.nFechamento = LRelogio.nsecsElapsed() / 1e6 - LMedida.nPronto;
    if (LFilho.state() != QProcess::NotRunning)
        LFilho.kill();
    LFilho.waitForFinished();
    LMedida.sSaida = LMedida.sSaida.trimmed();
    if (!LMedida.sSaida.startsWith(QLatin1String("pronto")))
        LMedida.nPronto = -1;
    return LMedida;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--gxr") == 0) {
        // GXR itself. Once the menu is built the window paints (synchronously: the offscreen
        // platform leaves a pending update unpainted), reports "pronto <entries> <RSS KiB>"
        // and closes.
        bool LbPronto = false;
        return ExecutaGXR(argc - 1, argv + 1, [&LbPronto](TFGXRMain &poJanela) {
            if (std::exchange(LbPronto, true))
                return;
            poJanela.repaint();
            std::printf("pronto %zu %ld\n", poJanela.ListaMenu().size(), RssKb());
            std::fflush(stdout);
            poJanela.close();
        });
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: GXR_BENCH_SENHA=... %s SERVER LOGON [ROUNDS]\n", argv[0]);
        return 2;
    }
    QCoreApplication LApp(argc, argv);
    const QString LsServidor = QString::fromLocal8Bit(argv[1]);
    const QString LsLogon = QString::fromLocal8Bit(argv[2]);
    const int LiRodadas = argc > 3 ? std::max(1, std::atoi(argv[3])) : 12;
    const QString LsSenha = qEnvironmentVariable("GXR_BENCH_SENHA");

    QProcessEnvironment LAmbiente = QProcessEnvironment::systemEnvironment();
    if (!LAmbiente.contains(QStringLiteral("QT_QPA_PLATFORM")) && LAmbiente.value(QStringLiteral("DISPLAY")).isEmpty())
        LAmbiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    LAmbiente.insert(QStringLiteral("PGPASSWORD"), LsSenha);
    LAmbiente.remove(QStringLiteral("GXR_BENCH_SENHA"));
    const QString LsPlataforma = LAmbiente.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString LsReferencia = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_inicio_referencia");

    QTemporaryDir LVazia, LCheia;
    for (int LiI = 0; LiI < 2000; ++LiI) {
        QFile LArquivo(LCheia.filePath(QStringLiteral("arquivo-%1.txt").arg(LiI, 4, 10, QLatin1Char('0'))));
        if (!LArquivo.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(LArquivo.fileName()));
            return 1;
        }
    }

    struct TVariante {
        const char *sNome;
        bool bGXR;
        QString sPasta;
        std::vector<double> aPronto, aFechamento, aRss;
        QString sSaida;
    };
    std::vector<TVariante> LaVariantes{{"bare libpq process", false, LVazia.path(), {}, {}, {}, {}},
                                       {"GXR, empty folder", true, LVazia.path(), {}, {}, {}, {}},
                                       {"GXR, 2000 files", true, LCheia.path(), {}, {}, {}, {}}};
    for (int LiRodada = -1; LiRodada < LiRodadas; ++LiRodada) {
        for (size_t LiI = 0; LiI < LaVariantes.size(); ++LiI) {
            // each round starts one further along: every variant runs after every other
            TVariante &LVariante = LaVariantes[(LiI + size_t(LiRodada + 1)) % LaVariantes.size()];
            TMedida LMedida;
            if (LVariante.bGXR) {
                TDadosLogon LDados;
                LDados.Servidor = LsServidor;
                LDados.UsuarioConexao = Banco(LsServidor);
                LDados.Nomelogon = LsLogon;
                LDados.SenhaDigitada = LsSenha;
                LDados.Senha = LsSenha;
                LDados.CodUsuario = -1;
                LMedida = Cronometra(QCoreApplication::applicationFilePath(),
                                     QStringList{QStringLiteral("--gxr")} + kvBilheteLogon::Emite(LDados), LAmbiente,
                                     LVariante.sPasta);
            } else {
                LMedida = Cronometra(LsReferencia, {LsServidor + QStringLiteral(" user=") + LsLogon}, LAmbiente,
                                     LVariante.sPasta);
            }
            if (LMedida.nPronto < 0) {
                std::fprintf(stderr, "%s did not finish: %s\n", LVariante.sNome, qPrintable(LMedida.sSaida));
                return 1;
            }
            LVariante.sSaida = LMedida.sSaida;
            if (LiRodada < 0)
                continue;
            LVariante.aPronto.push_back(LMedida.nPronto);
            LVariante.aFechamento.push_back(LMedida.nFechamento);
            LVariante.aRss.push_back(LMedida.sSaida.section(QLatin1Char(' '), 2, 2).toDouble());
        }
    }

    const TVariante &LRef = LaVariantes[0], &LGXR = LaVariantes[1], &LCheio = LaVariantes[2];
    std::printf("platform %s; median of %d rotated rounds after a warm-up; menu: %s entries (GXR), %s rows (reference)\n",
                qPrintable(LsPlataforma), LiRodadas, qPrintable(LGXR.sSaida.section(QLatin1Char(' '), 1, 1)),
                qPrintable(LRef.sSaida.section(QLatin1Char(' '), 1, 1)));
    std::printf("%-20s %16s %12s %16s\n", "variant", "ready/paint ms", "closing ms", "RSS at paint MiB");
    std::printf("%-20s %16.1f %12s %16s\n", LRef.sNome, Mediana(LRef.aPronto), "-", "-");
    for (const TVariante *LpVariante : {&LGXR, &LCheio})
        std::printf("%-20s %16.1f %12.1f %16.1f\n", LpVariante->sNome, Mediana(LpVariante->aPronto),
                    Mediana(LpVariante->aFechamento), Mediana(LpVariante->aRss) / 1024);
    std::printf("first paint / bare libpq process: %.1fx\n", Mediana(LGXR.aPronto) / Mediana(LRef.aPronto));
    std::printf("2000-file folder / empty folder:  %.2fx\n", Mediana(LCheio.aPronto) / Mediana(LGXR.aPronto));
    return 0;
}
