/*
 * Writes the grid as a spreadsheet through libxlsxwriter, with typed cells and the groups as an
 * outline. GravaXLSX has TPlanilha build a temporary file beside the target and renames it over
 * the target once it is closed. TPlanilha must be used in order: the constructor makes the
 * workbook and formats, Escreve fills the sheet, Fecha writes it to disk. Unlike the page and the
 * text, rows under a collapsed group are written here too, only hidden.
 */
#include "kvExportacao.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <stdexcept>

namespace {

std::runtime_error Erro(const QString &psTexto)
{
    return std::runtime_error(psTexto.toStdString());
}

// Decimals a number column shows, read from the text the grid shows ("1.234,5678": 4).
int Decimais(const QString &psTexto)
{
    // The last comma is taken as the decimal one, and counting stops at the first character that
    // is not a digit: "12,50 %" gives 2.
    const int LiVirgula = psTexto.lastIndexOf(QLatin1Char(','));
    if (LiVirgula < 0)
        return 0;
    int LiDigitos = 0;
    for (int i = LiVirgula + 1; i < psTexto.size() && psTexto[i].isDigit(); ++i)
        ++LiDigitos;
    return LiDigitos;
}

// Owns the workbook, and through it the sheet and the formats, which are freed when it closes. The
// source and the options are held by reference and must outlive the object.
class TPlanilha {
public:
    TPlanilha(const IkvFonteExportacao &pFonte, const TkvOpcoesExportacao &pOpcoes, const QString &psArquivo)
        : FFonte(pFonte), FOpcoes(pOpcoes)
    {
        lxw_workbook_options LOpcoes{};
        LOpcoes.use_zip64 = LXW_TRUE;
        FpPasta = workbook_new_opt(QFile::encodeName(psArquivo).constData(), &LOpcoes);
        if (!FpPasta)
            throw Erro(QStringLiteral("Não foi possível criar a planilha %1.").arg(psArquivo));
        FsTitulo = pFonte.Titulo().toUtf8();
        lxw_doc_properties LPropriedades{};
        LPropriedades.title = FsTitulo.data();
        workbook_set_properties(FpPasta, &LPropriedades);
        FpFolha = workbook_add_worksheet(FpPasta, nullptr);
        // Without formatting these three stay null, and a null format means a plain cell to the
        // library.
        if (!FOpcoes.bSemFormatacao) {
            FpTitulo = workbook_add_format(FpPasta);
            format_set_bold(FpTitulo);
            format_set_bg_color(FpTitulo, 0xDDE4EE);
            format_set_bottom(FpTitulo, LXW_BORDER_THIN);
            FpGrupo = workbook_add_format(FpPasta);
            format_set_bold(FpGrupo);
            format_set_bg_color(FpGrupo, 0xEFEFEF);
            FpRodape = workbook_add_format(FpPasta);
            format_set_bold(FpRodape);
            format_set_top(FpRodape, LXW_BORDER_THIN);
        }
        // Made even for plain cells: a date is stored as a number and would show as one without a
        // date format.
        FpData = workbook_add_format(FpPasta);
        format_set_num_format(FpData, "dd/mm/yyyy");
        FpDataHora = workbook_add_format(FpPasta);
        format_set_num_format(FpDataHora, "dd/mm/yyyy hh:mm:ss");
        FaFormatosNumero.assign(pFonte.Colunas().size(), nullptr);
        FaDecimaisLidos.assign(pFonte.Colunas().size(), false);
    }
    // Acts only when Fecha did not run, for instance because Escreve threw; closing is also what
    // frees the workbook.
    ~TPlanilha()
    {
        if (FpPasta)
            workbook_close(FpPasta);
    }

    void Escreve()
    {
        const auto &LaColunas = FFonte.Colunas();
        for (size_t c = 0; c < LaColunas.size(); ++c) {
            // Column widths are in characters, the grid's in pixels: 100 pixels give about 14.3,
            // while 35 would give 5 and are raised to 6.
            worksheet_set_column(FpFolha, lxw_col_t(c), lxw_col_t(c), std::max(6.0, LaColunas[c].iLargura / 7.0), nullptr);
            Texto(0, c, LaColunas[c].sTitulo, FpTitulo);
        }
        worksheet_freeze_panes(FpFolha, 1, 0);
        // The open/close button on the group row, above its rows.
        worksheet_outline_settings(FpFolha, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);

        // Row 0 holds the titles, so source row l goes to sheet row l + 1.
        lxw_row_t LiLinha = 1;
        // Level of the collapsed group now open, or -1. With levels 0 (collapsed), 1, 1, 0 the
        // first row sets it to 0, the next two are hidden and the last one resets it.
        int LiRecolhidoAte = -1;
        for (int l = 0; l < FFonte.Linhas(); ++l, ++LiLinha) {
            const int LiNivel = FFonte.Nivel(l);
            const TkvTipoLinhaExportacao LeTipo = FFonte.Tipo(l);
            if (LiRecolhidoAte >= 0 && LiNivel <= LiRecolhidoAte)
                LiRecolhidoAte = -1;
            const bool LbOculta = LiRecolhidoAte >= 0;
            const bool LbRecolhe = !FOpcoes.bExpandir && LeTipo == TkvTipoLinhaExportacao::Grupo && FFonte.Recolhida(l);
            if (LiNivel > 0 || LbOculta || LbRecolhe) {
                lxw_row_col_options LOpcoes{};
                LOpcoes.hidden = LbOculta;
                // Seven is the deepest outline level a sheet takes; deeper groups share it.
                LOpcoes.level = uint8_t(std::min(LiNivel, 7));
                LOpcoes.collapsed = LbRecolhe;
                worksheet_set_row_opt(FpFolha, LiLinha, LXW_DEF_ROW_HEIGHT, nullptr, &LOpcoes);
            }
            // A collapsed group inside another must not replace the outer level, or the rows that
            // follow it at its own level would show.
            if (LbRecolhe && LiRecolhidoAte < 0)
                LiRecolhidoAte = LiNivel;
            if (LeTipo == TkvTipoLinhaExportacao::Grupo) {
                Texto(LiLinha, 0, FFonte.Texto(l, 0), FpGrupo);
                continue;
            }
            lxw_format *LpFormatoLinha = LeTipo == TkvTipoLinhaExportacao::Rodape ? FpRodape : nullptr;
            for (size_t c = 0; c < LaColunas.size(); ++c)
                Celula(l, LiLinha, c, LpFormatoLinha);
        }
    }

    void Fecha(const QString &psArquivo)
    {
        const lxw_error LeErro = workbook_close(FpPasta);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // the throw to keep the destructor from closing it again.
        FpPasta = nullptr;
        if (LeErro != LXW_NO_ERROR)
            throw Erro(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(psArquivo, QString::fromUtf8(lxw_strerror(LeErro))));
    }

private:
    void Texto(lxw_row_t piLinha, size_t piColuna, const QString &psTexto, lxw_format *poFormato)
    {
        // An empty text with a format is still written, so that the shading or border runs on
        // across the row.
        if (psTexto.isEmpty() && !poFormato)
            return;
        const QByteArray LsTexto = psTexto.toUtf8();
        worksheet_write_string(FpFolha, piLinha, lxw_col_t(piColuna), LsTexto.constData(), poFormato);
    }

    // The column's first decimal value to arrive here without a row format settles the format for
    // the whole column: "1.234,50" has two decimals and gives "#,##0.00".
    lxw_format *FormatoNumero(int piLinha, size_t piColuna)
    {
        if (!FaDecimaisLidos[piColuna]) {
            FaDecimaisLidos[piColuna] = true;
            const int LiDecimais = Decimais(FFonte.Texto(piLinha, int(piColuna)));
            if (LiDecimais > 0) {
                lxw_format *LpFormato = workbook_add_format(FpPasta);
                const QByteArray LsMascara = (QStringLiteral("#,##0.") + QString(LiDecimais, QLatin1Char('0'))).toLatin1();
                format_set_num_format(LpFormato, LsMascara.constData());
                FaFormatosNumero[piColuna] = LpFormato;
            }
        }
        return FaFormatosNumero[piColuna];
    }

    void Celula(int piFonte, lxw_row_t piLinha, size_t piColuna, lxw_format *poFormatoLinha)
    {
        const QVariant LvValor = FFonte.Valor(piFonte, int(piColuna));
        const lxw_col_t LiColuna = lxw_col_t(piColuna);
        switch (LvValor.typeId()) {
        case QMetaType::UnknownType:
            // A cell without a value is written only to carry the footer's border.
            if (poFormatoLinha)
                worksheet_write_blank(FpFolha, piLinha, LiColuna, poFormatoLinha);
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            worksheet_write_number(FpFolha, piLinha, LiColuna, LvValor.toDouble(), poFormatoLinha);
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            worksheet_write_number(FpFolha, piLinha, LiColuna, LvValor.toDouble(),
                                   poFormatoLinha ? poFormatoLinha : FormatoNumero(piFonte, piColuna));
            return;
        case QMetaType::Bool:
            worksheet_write_boolean(FpFolha, piLinha, LiColuna, LvValor.toBool(), poFormatoLinha);
            return;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // A plain date becomes midnight of that day, so both types share the steps below.
            const QDateTime d = LvValor.typeId() == QMetaType::QDate ? LvValor.toDate().startOfDay() : LvValor.toDateTime();
            if (!d.isValid())
                return;
            lxw_datetime LData{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                               d.time().second() + d.time().msec() / 1000.0};
            // Midnight is shown as a date alone, even when the value came as a QDateTime.
            worksheet_write_datetime(FpFolha, piLinha, LiColuna, &LData, d.time() == QTime(0, 0) ? FpData : FpDataHora);
            return;
        }
        default:
            if (LvValor.isNull())
                return;
            Texto(piLinha, piColuna, LvValor.toString(), poFormatoLinha);
        }
    }

    const IkvFonteExportacao &FFonte;
    const TkvOpcoesExportacao &FOpcoes;
    QByteArray FsTitulo;
    lxw_workbook *FpPasta = nullptr;
    lxw_worksheet *FpFolha = nullptr;
    lxw_format *FpTitulo = nullptr;
    lxw_format *FpGrupo = nullptr;
    lxw_format *FpRodape = nullptr;
    lxw_format *FpData = nullptr;
    lxw_format *FpDataHora = nullptr;
    // Null stands both for a column not read yet and for one without decimals; FaDecimaisLidos
    // tells them apart.
    std::vector<lxw_format *> FaFormatosNumero;
    std::vector<bool> FaDecimaisLidos;
};

}  // namespace

namespace kvExportacao {

void GravaXLSX(const IkvFonteExportacao &pFonte, const QString &psArquivo, const TkvOpcoesExportacao &pOpcoes)
{
    // In the target's own folder, because rename() cannot cross file systems.
    QTemporaryFile LTemporario(QFileInfo(psArquivo).absolutePath() + QStringLiteral("/.gxr-exporta-XXXXXX.xlsx"));
    if (!LTemporario.open())
        throw Erro(QStringLiteral("Não foi possível gravar %1: %2").arg(psArquivo, LTemporario.errorString()));
    LTemporario.close();
    // libxlsxwriter creates the file itself, with the user's usual permissions.
    QFile::remove(LTemporario.fileName());
    {
        TPlanilha LPlanilha(pFonte, pOpcoes, LTemporario.fileName());
        LPlanilha.Escreve();
        LPlanilha.Fecha(psArquivo);
    }
    // rename() replaces the old file in one step; until then it stays as it was.
    if (std::rename(QFile::encodeName(LTemporario.fileName()).constData(), QFile::encodeName(psArquivo).constData()) != 0)
        throw Erro(QStringLiteral("Não foi possível gravar %1.").arg(psArquivo));
    // The file now bears the target's name and there is nothing left to remove. Until this point
    // each throw leaves the removal to LTemporario's destructor.
    LTemporario.setAutoRemove(false);
}

}  // namespace kvExportacao
