/*
 * Writes the spreadsheet rows of a report document to an .xlsx file with libxlsxwriter. A first
 * pass over the cells turns their horizontal positions into columns, and a second writes each
 * value by its type, so numbers and dates stay usable in formulas. The workbook is built under a
 * temporary name and takes the requested one only after it closes without error. Failures return
 * false with a message in psErro.
 */
#include "kvRelPlanilha.h"

#include "kvRelDocumento.h"
#include "kvRelFormato.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <map>

bool kvRelExportaPlanilha(const TkvRelDocumento &pDocumento, const QString &psArquivo, const QString &psTitulo,
                          QString &psErro)
{
    // Columns: the objects' x positions, to the millimetre.
    std::map<long, int> LaColunas;
    // Rounding lets objects slightly out of line share a column: x of 39.9 and 40.2 both give key
    // 40. The map keeps its keys sorted, so the indexes given next run from left to right.
    for (const auto &LLinha : pDocumento.aLinhasPlanilha)
        for (const TkvRelCelula &LCelula : LLinha)
            LaColunas.emplace(std::lround(LCelula.nX), 0);
    int LiColuna = 0;
    for (auto &[LiX, LiIndice] : LaColunas)
        LiIndice = LiColuna++;

    // Created in the destination's own folder, so the final rename need not cross file systems. It
    // is closed before use because the library opens the file by name.
    QTemporaryFile LTemporario(QFileInfo(psArquivo).absolutePath() + QStringLiteral("/.gxr-planilha-XXXXXX.xlsx"));
    if (!LTemporario.open()) {
        psErro = QStringLiteral("Não foi possível gravar %1: %2").arg(psArquivo, LTemporario.errorString());
        return false;
    }
    const QByteArray LsTemporario = QFile::encodeName(LTemporario.fileName());
    LTemporario.close();

    lxw_workbook *LpPasta = workbook_new(LsTemporario.constData());
    if (!LpPasta) {
        psErro = QStringLiteral("Não foi possível criar a planilha %1.").arg(psArquivo);
        return false;
    }
    QByteArray LsTitulo = psTitulo.toUtf8();
    lxw_doc_properties LPropriedades{};
    LPropriedades.title = LsTitulo.data();
    workbook_set_properties(LpPasta, &LPropriedades);
    lxw_worksheet *LpFolha = workbook_add_worksheet(LpPasta, nullptr);

    // One format per (number format, bold).
    QMap<QPair<QString, bool>, lxw_format *> LaFormatos;
    // Reuses formats instead of adding one per cell. The workbook owns them, so the pointers are
    // valid only until workbook_close. Null stands for the default format.
    auto Formato = [&](const QString &psFormato, bool pbNegrito) -> lxw_format * {
        const auto LChave = qMakePair(psFormato, pbNegrito);
        if (auto *LpFormato = LaFormatos.value(LChave))
            return LpFormato;
        if (psFormato.isEmpty() && !pbNegrito)
            return nullptr;
        lxw_format *LpFormato = workbook_add_format(LpPasta);
        if (!psFormato.isEmpty())
            format_set_num_format(LpFormato, psFormato.toUtf8().constData());
        if (pbNegrito)
            format_set_bold(LpFormato);
        LaFormatos.insert(LChave, LpFormato);
        return LpFormato;
    };

    lxw_row_t LiLinha = 0;
    for (const auto &LLinha : pDocumento.aLinhasPlanilha) {
        for (const TkvRelCelula &LCelula : LLinha) {
            const lxw_col_t LiCol = lxw_col_t(LaColunas[std::lround(LCelula.nX)]);
            const QVariant &v = LCelula.vValor;
            // An empty value leaves its cell unwritten, but the row still counts.
            if (v.isNull() || !v.isValid())
                continue;
            if (kvRelFormato::EhNumero(v)) {
                worksheet_write_number(LpFolha, LiLinha, LiCol, v.toDouble(),
                                       Formato(kvRelFormato::FormatoPlanilha(LCelula.sFormato, false), LCelula.bNegrito));
            } else if (kvRelFormato::EhData(v)) {
                const QDateTime d = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                lxw_datetime LData{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                                   double(d.time().second())};
                QString LsFormato = kvRelFormato::FormatoPlanilha(LCelula.sFormato, true);
                // The default date format has no time, so an unmasked value of 14:30 would show
                // only its day; midnight keeps the short form.
                if (LCelula.sFormato.isEmpty() && v.typeId() == QMetaType::QDateTime && d.time() != QTime(0, 0))
                    LsFormato = QStringLiteral("dd/mm/yyyy hh:mm:ss");
                worksheet_write_datetime(LpFolha, LiLinha, LiCol, &LData, Formato(LsFormato, LCelula.bNegrito));
            } else {
                // Booleans arrive here too and become "Sim" or "Não". The cell's mask is not
                // applied to text.
                const QString LsTexto = kvRelFormato::Texto(v);
                if (!LsTexto.isEmpty())
                    worksheet_write_string(LpFolha, LiLinha, LiCol, LsTexto.toUtf8().constData(),
                                           Formato(QString(), LCelula.bNegrito));
            }
        }
        ++LiLinha;
    }
    // Widths from the distance to the next column (about 2 mm per character).
    long LiAnterior = -1;
    int LiAnteriorIndice = -1;
    // Each step sizes the previous column, once the next position is known: positions 10 and 50
    // give a width of 20, while 10 and 20 give 5, raised to 8. The last column has no neighbour
    // and gets 16 below.
    for (const auto &[LiX, LiIndice] : LaColunas) {
        if (LiAnteriorIndice >= 0)
            worksheet_set_column(LpFolha, LiAnteriorIndice, LiAnteriorIndice, std::max(8.0, double(LiX - LiAnterior) / 2), nullptr);
        LiAnterior = LiX;
        LiAnteriorIndice = LiIndice;
    }
    if (LiAnteriorIndice >= 0)
        worksheet_set_column(LpFolha, LiAnteriorIndice, LiAnteriorIndice, 16, nullptr);

    // The file is written here, and the workbook is freed even on error, so neither it nor its
    // sheet and formats may be used afterwards.
    const lxw_error LeErro = workbook_close(LpPasta);
    if (LeErro != LXW_NO_ERROR) {
        QFile::remove(LTemporario.fileName());
        psErro = QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(psArquivo, QString::fromUtf8(lxw_strerror(LeErro)));
        return false;
    }
    // QFile::rename does not overwrite, so the old file must go first. This waits for a successful
    // close, so an error in writing the workbook leaves the old file in place.
    QFile::remove(psArquivo);
    if (!QFile::rename(LTemporario.fileName(), psArquivo)) {
        psErro = QStringLiteral("Não foi possível gravar %1.").arg(psArquivo);
        return false;
    }
    return true;
}
