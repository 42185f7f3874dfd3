// The CNAB 240 payment file: 100,000 payments (credits, DOCs, TEDs and boletos, 25,000 of each)
// added, written to bytes and read back from disk, against the same file formatted by a bare
// snprintf loop into one buffer, in the same run. Prints the medians and their ratios; the two
// files must be equal byte for byte.
#include "uTBANCO_SISPAG240.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A multiple of four, so the i % 4 split gives each kind exactly 25,000 payments.
constexpr int CiPagamentos = 100000;
// Referencia carries this date as the literal 12032025, so the two must change together.
const QDate CdPagamento(2025, 3, 12);
const char CsCampoLivre[] = "3381260007827139500006330";

// Ranges from 1000 to 369964, repeating every 9973 payments. Both sides call it, so the amounts
// can't drift apart.
qint64 Valor(int i) { return 1000 + (i % 9973) * 37; }
qint64 ValorTED(int i) { return 100000 + i; }

// Every input is fixed, including the generation time, so the bytes are the same in each round.
// Referencia repeats the company, bank and payee data as literals; a change here needs the same
// change there.
void Preenche(TSISPAG240_Arquivo &a) {
    a.SetGeracao(QDateTime(QDate(2025, 3, 10), QTime(14, 30, 5)));
    a.NumeroArquivo = 77;
    TSISPAG240_Empresa &e = a.Empresa();
    e.TipoInscricao = 2;
    e.NumInscricao = QStringLiteral("11222333000181");
    e.Agencia = 1500;
    e.Conta = 12345;
    e.ContaDig = e.Digito = QStringLiteral("6");
    e.NomeEmpresa = QStringLiteral("LIMPEZA EXEMPLO LTDA");
    for (int i = 0; i < CiPagamentos; ++i) {
        const QString LNome = QStringLiteral("FAVORECIDO %1").arg(i);
        const QString LSeu = QStringLiteral("GXR%1").arg(i);
        // The kinds are added interleaved, although the file expected by Referencia groups them
        // into four lots.
        switch (i % 4) {
        case 0:
            a.AddCreditoConta(1, QStringLiteral("12345678909"), LNome, 1500, {}, 10000 + i,
                              QStringLiteral("1"), QStringLiteral("1"), LSeu, CdPagamento, Valor(i));
            break;
        case 1:
            // The remainder keeps these amounts at 99,998 or less, while ValorTED starts at
            // 100,000.
            a.AddDOCTED(2, QStringLiteral("44555666000172"), LNome, 237, 321, QStringLiteral("5"), 4455,
                        QStringLiteral("1"), {}, LSeu, CdPagamento, Valor(i) % 99999, 1);
            break;
        case 2:
            a.AddDOCTED(2, QStringLiteral("44555666000172"), LNome, 1, 4567, QStringLiteral("X"), 778899,
                        QStringLiteral("0"), {}, LSeu, CdPagamento, ValorTED(i), 5);
            break;
        default:
            a.AddBoleto(2, QStringLiteral("44555666000172"), LNome, LSeu, QStringLiteral("237"),
                        QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("1002"),
                        QStringLiteral("0000025000"), QLatin1String(CsCampoLivre),
                        QStringLiteral("23793381286000782713695000063305810020000025000"), CdPagamento,
                        Valor(i));
            break;
        }
    }
}

// The reference: the same lines, formatted field by field with snprintf into one buffer.
std::string Referencia() {
    std::string b;
    // Four payments take five lines, as a boleto needs two, hence 1.25. A line is 240 characters
    // plus CR LF. The ten extra lines are the file header and trailer and a header and trailer for
    // each of the four lots.
    b.reserve(std::size_t(CiPagamentos) * 1.25 * 242 + 10 * 242);
    char l[300];
    const char *empresa = "211222333000181                    01500 000000012345" "6" "6"
                          "LIMPEZA EXEMPLO LTDA          ";
    // Puts CR LF over the terminator snprintf left at position n, then appends n + 2 bytes. The
    // formatted text must be exactly n long: a shorter one would carry its terminator and old
    // bytes of the buffer into the file.
    auto fecha = [&](int n) { std::memcpy(l + n, "\r\n", 2); b.append(l, n + 2); };
    std::snprintf(l, sizeof l, "34100000%6s000%s%-30s%10s11003202514300500000007700000%69s", "", empresa,
                  "ITAU", "", "");
    fecha(240);
    // The last number is the i % 4 case of Preenche that feeds the lot, and the order of the
    // entries is the order of the lots in the file.
    struct { const char *forma, *versao; int resto; } lotes[] = {
        {"01", "040", 0}, {"03", "040", 1}, {"41", "040", 2}, {"31", "030", 3}};
    // Starts at 2 for the file's own header and trailer; each lot adds its lines below.
    int registros = 2;
    for (int lote = 1; lote <= 4; ++lote) {
        const auto &d = lotes[lote - 1];
        std::snprintf(l, sizeof l, "341%04d1C98%s%s %s  %38s%30s00000%15s%20s00000000  %8s%10s", lote,
                      d.forma, d.versao, empresa, "", "", "", "", "", "");
        fecha(240);
        long long total = 0;
        int reg = 0;
        // Visits only this lot's payments: for resto 2 these are i = 2, 6, 10 and so on, in the
        // order they were added.
        for (int i = d.resto; i < CiPagamentos; i += 4) {
            char nome[32], seu[32];
            std::snprintf(nome, sizeof nome, "FAVORECIDO %d", i);
            std::snprintf(seu, sizeof seu, "GXR%d", i);
            // A boleto writes two records, so reg advances twice while the amount enters the total
            // once. The continue skips the single record the other kinds use.
            if (d.resto == 3) {
                const long long v = Valor(i);
                total += v;
                std::snprintf(l, sizeof l,
                              "341%04d3%05dJ0002379810020000025000%s%-30.30s24022025%015lld%015d%015d12032025"
                              "%015lld%015d%-20.20s%13s%7s09%6s%10s",
                              lote, ++reg, CsCampoLivre, nome, v, 0, 0, v, 0, seu, "", "", "", "");
                fecha(240);
                std::snprintf(l, sizeof l, "341%04d3%05dJ 00522011222333000181%-40s2044555666000172%-40.40s"
                              "0%015d%40s%53s",
                              lote, ++reg, "LIMPEZA EXEMPLO LTDA", nome, 0, "", "");
                fecha(240);
                continue;
            }
            // doc and ted stay empty unless a branch sets them, and the padded format then leaves
            // those columns blank.
            const char *conta; long long v; const char *doc = "", *ted = "", *insc;
            char contab[32];
            if (d.resto == 0) {
                // Each of the three branches builds exactly 23 characters, which keeps the later
                // columns in place. For i = 4 this one gives "34101500 00000001000411".
                std::snprintf(contab, sizeof contab, "34101500 %012d11", 10000 + i);
                v = Valor(i);
                insc = "12345678909";
            } else if (d.resto == 1) {
                std::snprintf(contab, sizeof contab, "237003215%012d1 ", 4455);
                v = Valor(i) % 99999;
                doc = "1";
                insc = "44555666000172";
            } else {
                std::snprintf(contab, sizeof contab, "00104567X%012d0 ", 778899);
                v = ValorTED(i);
                ted = "5";
                insc = "44555666000172";
            }
            conta = contab;
            total += v;
            std::snprintf(l, sizeof l,
                          "341%04d3%05dA000000%s%-30.30s%-20.20s12032025009%015d%015lld%20s%08d%015d%20s%6s"
                          "%-14.14s%-2s%-5s%5s0%10s",
                          lote, ++reg, conta, nome, seu, 0, v, "", 0, 0, "", "", insc, doc, ted, "", "");
            fecha(240);
        }
        // The lot's detail records plus its header and trailer: 25,002 for a one-record kind,
        // 50,002 for boletos. With the initial 2, the file trailer reports 125,010.
        registros += reg + 2;
        std::snprintf(l, sizeof l, "341%04d5%9s%06d%018lld%018d000000%165s%10s", lote, "", reg + 2, total, 0,
                      "", "");
        fecha(240);
    }
    std::snprintf(l, sizeof l, "34199999%9s%06d%06d000000%205s", "", 4, registros, "");
    fecha(240);
    return b;
}

// Sorts a copy and takes the middle value, the upper one of the two when the count is even. It
// needs at least one value.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    const int LRodadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir LPasta;
    const QString LCaminho = LPasta.filePath(QStringLiteral("bench.rem"));
    std::vector<double> LGrava, LLe, LRef, LMonta;
    QByteArray LNosso;
    std::string LReferencia;
    for (int r = 0; r < LRodadas; ++r) {
        QElapsedTimer t;
        t.start();
        {
            // The block ends before LGrava is taken, so that time also includes destroying the
            // object. LMonta is read earlier on the same clock and is therefore a part of LGrava,
            // not an addition to it.
            TSISPAG240_Arquivo LArquivo(341);
            Preenche(LArquivo);
            LMonta.push_back(t.nsecsElapsed() / 1e6);
            LNosso = LArquivo.Conteudo();
        }
        LGrava.push_back(t.nsecsElapsed() / 1e6);
        QFile f(LCaminho);
        // Writing to disk happens between two timings and counts in neither. A short write ends
        // the run as a failure.
        if (!f.open(QIODevice::WriteOnly) || f.write(LNosso) != LNosso.size())
            return 1;
        f.close();
        t.restart();
        const TSISPAG240_Arquivo LLido(LCaminho);
        LLe.push_back(t.nsecsElapsed() / 1e6);
        // The file read back must have the four lots and no warnings, otherwise its time would
        // mean nothing. The comma expression prints the message and returns 1.
        if (LLido.Lotes().size() != 4 || !LLido.Avisos().isEmpty())
            return std::fprintf(stderr, "leitura errada\n"), 1;
        t.restart();
        LReferencia = Referencia();
        LRef.push_back(t.nsecsElapsed() / 1e6);
    }
    // Comparing the last round is enough because the input never varies. The sizes are passed
    // explicitly, so a zero byte wouldn't cut the comparison short.
    if (LReferencia != std::string(LNosso.constData(), std::size_t(LNosso.size()))) {
        std::size_t i = 0;
        while (i < LReferencia.size() && i < std::size_t(LNosso.size()) && LReferencia[i] == LNosso[i])
            ++i;
        std::fprintf(stderr, "os arquivos diferem na linha %zu, posicao %zu\n%.242s\n%.242s\n", i / 242 + 1,
                     i % 242 + 1, LReferencia.c_str() + i / 242 * 242, LNosso.constData() + i / 242 * 242);
        return 1;
    }
    const double g = Mediana(LGrava), l = Mediana(LLe), ref = Mediana(LRef);
    std::printf("%d pagamentos, %lld bytes, %d rodadas (medianas)\n", CiPagamentos, (long long)LNosso.size(), LRodadas);
    std::printf("  montagem e gravacao:  %8.1f ms (pagamentos acrescentados em %.1f ms)\n", g, Mediana(LMonta));
    std::printf("  leitura de volta:     %8.1f ms\n", l);
    std::printf("  snprintf (referencia): %7.1f ms\n", ref);
    std::printf("  gravacao / referencia: %.2fx; gravacao + leitura / referencia: %.2fx\n", g / ref, (g + l) / ref);
    return 0;
}
