// One recalculation of the standard staffing template as the row editor makes it (the inputs
// written into a copy, ssconvert run on it, every result read back) against ssconvert alone
// recalculating the same filled file, in the same run.
//
//   bench_recalculo [repetitions] [template]     (default: db/prop/modelos/PAC_Quadro.xlsx)
#include "kvEscritaPlanilha.h"
#include "kvPlanilhaCalculo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The list is taken by value, so sorting leaves the caller's order alone. It must not be empty.
// With 15 times the result is element 7, the middle one; with 4 it is element 2, the upper of the
// two middle ones.
double Mediana(std::vector<double> paTempos)
{
    std::sort(paTempos.begin(), paTempos.end());
    return paTempos[paTempos.size() / 2];
}

// What a function choice writes on a 5x2 scale, 08:00 to 18:00.
const TkvPlanilhaCalculo::TkvValoresNomeados &Entradas()
{
    // Built once and used for both sides, so the reference file and our own calculation get
    // identical inputs. The two times sit on 1899-12-30, day zero of spreadsheet dates, which
    // leaves only the fraction of a day: 18:00 is 0.75.
    static const TkvPlanilhaCalculo::TkvValoresNomeados CaEntradas = {
        {"Parametro_PisoFuncao", 2380.0}, {"Parametro_PercInsalubridade", 0.0}, {"Parametro_PercPericulosidade", 0.3},
        {"Parametro_PercRiscoVida", 0.0}, {"Parametro_PercGratificacao", 0.0}, {"Parametro_PercHE", 0.5},
        {"Parametro_PercADN", 0.2}, {"Parametro_SalarioMinimo", 1412.0}, {"Escala_HorasMesSindicato", 220.0},
        {"Parametro_BaseInsalubridade", QStringLiteral("Salário Base")}, {"Quadro_SalarioBase", 2200.0},
        {"ESCALA_NOME", QStringLiteral("5x2 (segunda a sexta)")}, {"ESCALA_DIASUTEIS", 5.0}, {"ESCALA_FOLGAS", 2.0},
        {"ESCALA_TEMFOLGUISTA", QStringLiteral("Não")}, {"ESCALA_CALCHE", QStringLiteral("Semana")},
        {"Horario_Entrada", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
        {"Horario_Saida", QDateTime(QDate(1899, 12, 30), QTime(18, 0))}, {"Horario_Noturno", 0.0},
        {"Horario_Intervalo", 1.0}, {"Quadro_Postos", 2.0}, {"Adicionais_Outros", 0.0}, {"Horas_Extras_Feriados", 0.0},
        {"HorasExtras_Outros", 0.0}};
    return CaEntradas;
}

// Names read back in each round; their values feed the check sum.
const char *const CaResultados[] = {
    "Horario_HorasSemana", "Horario_HorasMes", "Quadro_Funcionarios", "Quadro_Gratificacao", "Quadro_SalarioGrat",
    "Adicionais_Insalubridade", "Adicionais_Periculosidade", "Adicionais_RiscoVida", "Adicionais_RiscoVidaFeriados",
    "Adicionais_RiscoVidaReduzida", "Adicionais_Noturno", "HorasExtras_ValorHoraReduzida", "HorasExtras_ValorFeriados",
    "HorasExtras_HorasIntrajornada", "HorasExtras_ValorIntrajornada", "HorasExtras_Horas", "HorasExtras_ValorHE",
    "DSR_Valor", "Total_Salario", "Total_Funcao"};

}  // namespace

// Prepares one filled file for ssconvert alone, then alternates that run with our full path from
// the empty template, so that a change in the machine's load touches both.
int main(int argc, char **argv)
{
    QCoreApplication LAplicacao(argc, argv);
    // Text that is no number gives 0 from atoi and is raised to 1, so the medians have at least
    // one time.
    const int LiRepeticoes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QFile LArquivo(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(GXR_SOURCE_DIR "/db/prop/modelos/PAC_Quadro.xlsx"));
    if (!LArquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(LArquivo.fileName()), qPrintable(LArquivo.errorString()));
        return 1;
    }
    // Held in memory, so reading the template from disk is not part of the measured time.
    const QByteArray LsModelo = LArquivo.readAll();
    // Both sides run this same executable, found through the PATH.
    const QString LsSsconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (LsSsconvert.isEmpty()) {
        std::fprintf(stderr, "ssconvert (package gnumeric) is not installed\n");
        return 1;
    }

    // The reference's input: the template filled as ours fills it, on disk once.
    QTemporaryDir LPasta;
    const QString LsEntrada = LPasta.filePath(QStringLiteral("entrada.xlsx"));
    const QString LsSaida = LPasta.filePath(QStringLiteral("saida.xlsx"));
    {
        const std::unique_ptr<TkvPlanilha> P = TkvPlanilha::AbreDados(LsModelo);
        QList<TkvEscritaCelula> LaCelulas;
        // Each input name is resolved to its cell and dereferenced at once, so a template passed
        // as argument must define all of them.
        for (const auto &[LsNome, LvValor] : Entradas())
            LaCelulas.append({*P->Nome(LsNome), LvValor});
        // Closed by its destructor at the end of this block, which puts the whole content on disk
        // before ssconvert opens it.
        QFile LPreenchida(LsEntrada);
        LPreenchida.open(QIODevice::WriteOnly);
        LPreenchida.write(kvEscritaPlanilha::Escreve(LsModelo, LaCelulas));
    }

    std::vector<double> LaNossos, LaReferencia;
    double LnTotal = 0;
    for (int LiRodada = 0; LiRodada < LiRepeticoes; ++LiRodada) {
        QElapsedTimer LRelogio;
        LRelogio.start();
        QProcess LProcesso;
        LProcesso.start(LsSsconvert, {QStringLiteral("--recalc"), QStringLiteral("--export-type=Gnumeric_Excel:xlsx2"), LsEntrada, LsSaida});
        // -1 waits without limit; the default would give up after 30 seconds and record a cut
        // time.
        LProcesso.waitForFinished(-1);
        LaReferencia.push_back(LRelogio.nsecsElapsed() / 1e6);

        LRelogio.restart();
        // A new object in each round, so no result of the previous one can be reused and the
        // loading of the template is timed too.
        TkvPlanilhaCalculo LCalculo(TkvRecalculoPlanilha(LsSsconvert, 60));
        LCalculo.Define(LsModelo);
        // Inputs go in before any result is read, since the results depend on them.
        LCalculo.EscreveNomes(Entradas());
        for (const char *LsNome : CaResultados)
            LnTotal += LCalculo.Numero(QString::fromLatin1(LsNome));
        // Taken before LCalculo is destroyed, so its clean-up is not counted.
        LaNossos.push_back(LRelogio.nsecsElapsed() / 1e6);
    }
    const double LnNossos = Mediana(LaNossos), LnReferencia = Mediana(LaReferencia);
    // The sum has grown over all rounds; divided by their number, it gives the sum of one round,
    // comparable between runs with different repetitions.
    std::printf("recalculation of PAC_Quadro.xlsx, median of %d (check sum %.2f)\n", LiRepeticoes, LnTotal / LiRepeticoes);
    std::printf("  fill + ssconvert + read  %8.1f ms\n", LnNossos);
    std::printf("  ssconvert alone          %8.1f ms\n", LnReferencia);
    std::printf("  ratio                    %8.2f x\n", LnNossos / LnReferencia);
    return 0;
}
