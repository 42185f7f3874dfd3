// The example module's grid of 100,000 rows written to XLSX by the export (the grid's rows and
// columns as shown, typed cells, formats) against libxlsxwriter writing the same cells straight
// from the dataset, in the same run, taken in turns.
//
//   bench_exporta "host=/path/to/socket port=5432 dbname=copy_of_demo user=postgres" [repetitions]
//
// The program adds 100,000 rows to demo_exemplo (codes from 1,000,001) and removes them at the
// end; use a copy of the demo database.
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>

#include "BenchModulo.h"
#include "FORMBasePesquisa.h"
#include "KOVADMBase.h"
#include "KOVADBGrid.h"
#include "KOVAOracle.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvExportacao.h"
#include "kvGradeExportacao.h"
#include "kvModeloGrade.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The reference: the visible columns of the grid's dataset, row by row, straight into
// libxlsxwriter with the same kinds of cells and formats.
void Referencia(const TkvGridDBTableView &pGrade, const QString &psArquivo)
{
    const TkvOracleDataSet &LDados = *pGrade.DataSet();
    // Walks the header by visual position and keeps the logical index, so columns dragged
    // elsewhere come out in screen order and hidden ones drop out. With logical column 2 dragged
    // to the front and column 1 hidden, a four-column grid gives 2, 0, 3.
    std::vector<int> LaColunas;
    for (int v = 0; v < pGrade.header()->count(); ++v)
        if (const int c = pGrade.header()->logicalIndex(v); !pGrade.header()->isSectionHidden(c))
            LaColunas.push_back(c);
    lxw_workbook *LpPasta = workbook_new(QFile::encodeName(psArquivo).constData());
    lxw_worksheet *LpFolha = workbook_add_worksheet(LpPasta, nullptr);
    // Formats belong to the workbook, which frees them on close. They are made once and shared by
    // the cells, not created per cell.
    lxw_format *LpData = workbook_add_format(LpPasta);
    format_set_num_format(LpData, "dd/mm/yyyy hh:mm:ss");
    lxw_format *LpValor = workbook_add_format(LpPasta);
    format_set_num_format(LpValor, "#,##0.00");
    for (size_t c = 0; c < LaColunas.size(); ++c)
        worksheet_write_string(LpFolha, 0, lxw_col_t(c),
                               pGrade.model()->headerData(LaColunas[c], Qt::Horizontal).toString().toUtf8().constData(), nullptr);
    for (int r = 0; r < LDados.RecordCount(); ++r)
        for (size_t c = 0; c < LaColunas.size(); ++c) {
            // The same index serves as header section and dataset column, so the two numberings
            // must stay aligned.
            const QVariant v = LDados.ValorCelula(r, LaColunas[c]);
            // Row 0 holds the titles, so record 0 goes to row 1 and record 99,999 to row 100,000,
            // within the 1,048,576 rows of an XLSX sheet.
            const lxw_row_t l = lxw_row_t(r + 1);
            switch (v.typeId()) {
            case QMetaType::LongLong:
                worksheet_write_number(LpFolha, l, lxw_col_t(c), v.toDouble(), nullptr);
                break;
            case QMetaType::Double:
                worksheet_write_number(LpFolha, l, lxw_col_t(c), v.toDouble(), LpValor);
                break;
            case QMetaType::QDateTime: {
                const QDateTime d = v.toDateTime();
                // The seconds field is a double and braces refuse an implicit narrowing from int,
                // hence the cast. Milliseconds are dropped.
                lxw_datetime LData{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                                   double(d.time().second())};
                worksheet_write_datetime(LpFolha, l, lxw_col_t(c), &LData, LpData);
                break;
            }
            default:
                // A null that reaches this branch leaves its cell unwritten; other types go out as
                // UTF-8 text.
                if (!v.isNull())
                    worksheet_write_string(LpFolha, l, lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
            }
        }
    // Closing assembles and writes the file and frees the workbook, so it has to stay inside the
    // measured time.
    workbook_close(LpPasta);
}

}  // namespace

int main(int argc, char **argv)
{
    return ExecutaBench(argc, argv, 5, [](TkvOracleSession &LSessao, int LiRepeticoes) {
        // Must run before the list is filtered, so that the grid can load these rows. Codes run
        // from 1,000,001 to 1,100,000, and the DELETE below finds them by that range: change both
        // together. For g = 2 the row gets company 3 and value 2.74.
        Executa(LSessao, QStringLiteral(
                             "INSERT INTO gxr.demo_exemplo (codexemplo, codempresa, nome, valor, datacadastro) "
                             "SELECT 1000000 + g, 1 + g % 3, 'Serviço número ' || g, (g * 1.37)::numeric(14,2), "
                             "timestamp '2024-01-01' + g * interval '1 minute' FROM generate_series(1, 100000) g"));
        T_DMBase *LpModulo = T_DMBase::ExecuteDock(QStringLiteral("TdmExemplo"), 1, QString(), QString(), false, true);
        LpModulo->FinalizaApresentacao(true);
        auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq());
        LpForm->ActionFiltrar->trigger();
        TkvGridDBTableView &LGrade = *LpForm->Grade();
        // Copied now because the report is printed after the module, and the grid with it, is
        // gone.
        const int LiLinhas = LGrade.DataSet()->RecordCount();

        // The directory and both files vanish when this object goes out of scope, so the sizes
        // must be read before the lambda ends.
        QTemporaryDir LPasta;
        const QString LsExporta = LPasta.filePath(QStringLiteral("exporta.xlsx"));
        const QString LsReferencia = LPasta.filePath(QStringLiteral("referencia.xlsx"));
        std::vector<double> LaExporta, LaReferencia;
        for (int LiI = 0; LiI < LiRepeticoes; ++LiI) {
            const bool LbReferenciaPrimeiro = LiI % 2 == 1;
            for (int LiVez = 0; LiVez < 2; ++LiVez) {
                QElapsedTimer LRelogio;
                LRelogio.start();
                // Even rounds run the export first, odd rounds the reference. In round 0 the flag
                // is false, so turn 0 compares true with false and exports, and turn 1 writes the
                // reference; round 1 reverses this.
                if ((LiVez == 0) == LbReferenciaPrimeiro) {
                    Referencia(LGrade, LsReferencia);
                    LaReferencia.push_back(LRelogio.nsecsElapsed() / 1e6);
                } else {
                    // The grid source is built inside the timed span, so its construction counts
                    // as export time.
                    kvExportacao::GravaXLSX(TkvFonteGrade(LGrade, LpForm->windowTitle()), LsExporta, TkvOpcoesExportacao());
                    LaExporta.push_back(LRelogio.nsecsElapsed() / 1e6);
                }
            }
        }
        delete LpModulo;
        Executa(LSessao, QStringLiteral("DELETE FROM gxr.demo_exemplo WHERE codexemplo > 1000000"));

        // Medians keep one slow round, such as a cold first one, from shifting the ratio.
        const double LnReferencia = Mediana(LaReferencia), LnExporta = Mediana(LaExporta);
        std::printf("rows %d; repetitions %d (medians); files %lld and %lld bytes\n", LiLinhas, LiRepeticoes,
                    QFileInfo(LsReferencia).size(), QFileInfo(LsExporta).size());
        std::printf("libxlsxwriter directly  %8.1f ms\n", LnReferencia);
        // The factor is export time over reference time: 1200 ms against 800 ms prints 1.50x.
        std::printf("grid export             %8.1f ms  (%.2fx)\n", LnExporta, LnExporta / LnReferencia);
    });
}
