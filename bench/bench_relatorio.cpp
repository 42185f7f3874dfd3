// A grouped report of 10,000 rows (groups, totals, page header and footer "Página N / M") run
// by the report engine and written to PDF, against the same rows drawn as plain text with
// QPainter into a QPdfWriter, in the same run. Prints the medians and their ratio.
#include "kvRelDefinicao.h"
#include "kvRelExecucao.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Rows fall into groups of 50, so this gives 200 groups.
constexpr int CiLinhas = 10000;

// An in-memory source, filled once before any timing starts. Motor queries it and Referencia reads
// oTabela directly, so both sides work on identical rows.
class TFonte : public IkvRelFonteDados {
public:
    TkvRelTabela oTabela;
    TFonte()
    {
        // Referencia picks values by position (0, 1, 2, 3 and 4), while the report definition uses
        // these names. A change of order here must be followed there.
        oTabela.aColunas = {"CODIGO", "CLIENTE", "DESCRICAO", "INICIO", "VALOR"};
        // Integer division keeps each client's rows adjacent, which the group break relies on:
        // rows 0 to 49 are "Cliente 0000", row 50 starts "Cliente 0001". Values run from 1000.00
        // to 2302.72.
        for (int i = 0; i < CiLinhas; ++i)
            oTabela.aLinhas.push_back({qlonglong(i + 1), QStringLiteral("Cliente %1").arg(i / 50, 4, 10, QLatin1Char('0')),
                                       QStringLiteral("Contrato de serviço número %1").arg(i + 1), QDate(2024, 1, 1).addDays(i % 700),
                                       1000.0 + (i % 97) * 13.57});
    }
    // The SQL text and the binds are ignored, so the query in the definition only has to be
    // present.
    TkvRelTabela Consulta(const QString &, const TkvRelBinds &) override { return oTabela; }
};

// The column positions 0, 30, 120 and 150 are those Referencia uses, which adds 10 to each for its
// margin. The same SUM expression appears in the group footer and in the summary, and its band
// decides which rows it covers.
const char CsDefinicao[] = R"(<relatorio nome="Bench">
  <dados nome="D"><sql>SELECT 1</sql></dados>
  <banda tipo="cabecalhoPagina" altura="8"><objeto x="0" y="0" largura="30" altura="6" negrito="1">Código</objeto><objeto x="30" y="0" largura="90" altura="6" negrito="1">Descrição</objeto><objeto x="150" y="0" largura="40" altura="6" negrito="1" alinhamento="direita">Valor</objeto></banda>
  <banda tipo="cabecalhoGrupo" altura="7" condicao="D.CLIENTE"><objeto x="0" y="0" largura="120" altura="6" negrito="1">[D.CLIENTE]</objeto></banda>
  <banda tipo="detalhe" altura="5" dados="D"><objeto tipo="campo" dados="D" campo="CODIGO" x="0" y="0" largura="30" altura="5"/><objeto tipo="campo" dados="D" campo="DESCRICAO" x="30" y="0" largura="90" altura="5"/><objeto tipo="campo" dados="D" campo="INICIO" x="120" y="0" largura="30" altura="5" formato="dd/mm/yyyy"/><objeto tipo="campo" dados="D" campo="VALOR" x="150" y="0" largura="40" altura="5" formato="#.##0,00" alinhamento="direita"/></banda>
  <banda tipo="rodapeGrupo" altura="7"><objeto x="100" y="0" largura="90" altura="6" alinhamento="direita">Total: [FormatFloat('#.##0,00', SUM(D.VALOR))]</objeto></banda>
  <banda tipo="sumario" altura="8"><objeto x="100" y="0" largura="90" altura="6" alinhamento="direita">Total geral: [FormatFloat('#.##0,00', SUM(D.VALOR))]</objeto></banda>
  <banda tipo="rodapePagina" altura="8"><objeto x="0" y="0" largura="190" altura="6" alinhamento="centro">Página [PAGE] / [TOTALPAGES]</objeto></banda>
</relatorio>)";

// Times everything from parsing the XML to the finished PDF bytes, in milliseconds. The size goes
// out through piBytes.
double Motor(TFonte &pFonte, qsizetype &piBytes)
{
    QElapsedTimer LTempo;
    LTempo.start();
    const TkvRelDefinicao LDef = TkvRelDefinicao::Le(QByteArray(CsDefinicao));
    TkvRelExecucao LExecucao(LDef, pFonte);
    const TkvRelDocumento LDoc = LExecucao.Executa();
    piBytes = LDoc.PDF(QStringLiteral("Bench"), QString(), QString()).size();
    return LTempo.nsecsElapsed() / 1e6;
}

// The reference: each row's four texts and the group lines drawn directly, same pages.
double Referencia(TFonte &pFonte, qsizetype &piBytes)
{
    QElapsedTimer LTempo;
    LTempo.start();
    QBuffer LBuffer;
    LBuffer.open(QIODevice::WriteOnly);
    {
        // The inner scope matters: the painter, declared last, is destroyed first and ends the
        // painting, then the writer goes. Only after that does the buffer hold the complete PDF
        // whose size is read below.
        QPdfWriter LPdf(&LBuffer);
        LPdf.setResolution(600);
        LPdf.setPageSize(QPageSize(QPageSize::A4));
        // With no page margins the origin is the paper's corner, so the 10 mm offsets below act as
        // the margin.
        LPdf.setPageMargins(QMarginsF());
        QPainter LPintor(&LPdf);
        QFont LFonte(QStringLiteral("DejaVu Sans"));
        LFonte.setPointSizeF(9);
        LPintor.setFont(LFonte);
        // Device units per millimetre at the resolution set above, about 23.62. It must change
        // together with setResolution.
        const double f = 600 / 25.4;
        double y = 10;
        QString LsGrupo;
        for (const QVariantList &LLinha : pFonte.oTabela.aLinhas) {
            // Tested once per row, before a possible group line. In the worst case y is 270, the
            // group line takes 7 and the row 5, ending at 282 mm of A4's 297.
            if (y > 270) {
                LPdf.newPage();
                y = 10;
            }
            // The empty initial name makes the first row draw its group line. The name survives a
            // page break, so a group that continues on the next page isn't titled again.
            if (LLinha[1].toString() != LsGrupo) {
                LsGrupo = LLinha[1].toString();
                LPintor.drawText(QRectF(10 * f, y * f, 120 * f, 6 * f), Qt::AlignVCenter, LsGrupo);
                y += 7;
            }
            LPintor.drawText(QRectF(10 * f, y * f, 30 * f, 5 * f), Qt::AlignVCenter, LLinha[0].toString());
            LPintor.drawText(QRectF(40 * f, y * f, 90 * f, 5 * f), Qt::AlignVCenter, LLinha[2].toString());
            LPintor.drawText(QRectF(130 * f, y * f, 30 * f, 5 * f), Qt::AlignVCenter, LLinha[3].toDate().toString(QStringLiteral("dd/MM/yyyy")));
            LPintor.drawText(QRectF(160 * f, y * f, 40 * f, 5 * f), Qt::AlignVCenter | Qt::AlignRight, QString::number(LLinha[4].toDouble(), 'f', 2));
            y += 5;
        }
    }
    piBytes = LBuffer.size();
    return LTempo.nsecsElapsed() / 1e6;
}

// Works on its own copy, so the caller's order is kept. With an even count it takes the upper
// middle value: of four times, the third smallest. The list must not be empty.
double Mediana(std::vector<double> pa)
{
    std::sort(pa.begin(), pa.end());
    return pa[pa.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin on construction;
    // offscreen lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication LApp(argc, argv);
    // A non-numeric argument becomes 0 in atoi and is raised to 1, so the medians always have a
    // value.
    const int LiVezes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    TFonte LFonte;
    std::vector<double> LaMotor, LaReferencia;
    qsizetype LiBytesMotor = 0, LiBytesReferencia = 0;
    // The time returned here is dropped, and the byte count is overwritten by the first measured
    // round.
    Motor(LFonte, LiBytesMotor);    // warm-up: fonts
    for (int i = 0; i < LiVezes; ++i) {
        // Both sides run in every round, so a slow spell of the machine tends to affect both
        // medians.
        LaReferencia.push_back(Referencia(LFonte, LiBytesReferencia));
        LaMotor.push_back(Motor(LFonte, LiBytesMotor));
    }
    const double LnMotor = Mediana(LaMotor), LnReferencia = Mediana(LaReferencia);
    std::printf("rows %d, repetitions %d\n", CiLinhas, LiVezes);
    std::printf("QPainter text into QPdfWriter: %8.1f ms  (%lld bytes)\n", LnReferencia, (long long)LiBytesReferencia);
    std::printf("report engine to PDF:          %8.1f ms  (%lld bytes)\n", LnMotor, (long long)LiBytesMotor);
    // The target is only printed; the exit code is 0 whatever the ratio.
    std::printf("ratio engine/reference: %.2f (target <= 2)\n", LnMotor / LnReferencia);
    return 0;
}
