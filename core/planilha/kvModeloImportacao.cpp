/*
 * Builds the model workbook of an import with libxlsxwriter and puts it in place as an .xlsx file.
 * Grava turns the list of fields into rows of an instruction sheet and into the header row of a
 * data sheet, taking its cell styles from Formato. Everything goes to a temporary file in the
 * target's folder, which replaces the target only after the library has closed the workbook
 * without error.
 */
#include "kvModeloImportacao.h"

#include "kvPlanilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace {

// Written one per row from row 1 down, while the next heading sits at the fixed row 6: up to five
// lines fit, and a longer list needs that heading and the start of the field rows moved.
const char *const CaRecomendacoes[] = {
    "1 - Não acrescentar linhas antes do início dos dados",
    "2 - Não deixar linhas em branco entre os dados a serem carregados",
    "3 - Não acrescentar colunas antes do início dos dados",
    "4 - Caso ache necessário criar colunas de controle para alimentação dos dados, não deixar o título da coluna em branco",
};

constexpr lxw_color_t CiCinza = 0xC0C0C0;

// Each call adds a new format to the workbook, which owns it until workbook_close, so callers
// don't free it.
lxw_format *Formato(lxw_workbook *pLivro, double pnTamanho, bool pbNegrito, bool pbCinza, bool pbRecuo,
                    bool pbCentro = false)
{
    lxw_format *LpFormato = workbook_add_format(pLivro);
    format_set_font_size(LpFormato, pnTamanho);
    if (pbNegrito)
        format_set_bold(LpFormato);
    if (pbCinza)
        format_set_bg_color(LpFormato, CiCinza);
    if (pbRecuo)
        format_set_indent(LpFormato, 1);
    if (pbCentro)
        format_set_align(LpFormato, LXW_ALIGN_CENTER);
    return LpFormato;
}

}  // namespace

namespace kvModeloImportacao {

QString Grava(const QString &psArquivo, const QList<TkvCampoModelo> &paCampos)
{
    const QFileInfo LInfo(psArquivo);
    const QString LsDestino = LInfo.dir().filePath(LInfo.completeBaseName() + QStringLiteral(".xlsx"));
    QTemporaryFile LTemporario(LInfo.dir().filePath(QStringLiteral(".modelo-XXXXXX.xlsx")));
    if (!LTemporario.open())
        throw EkvErroPlanilha(QStringLiteral("Não foi possível gravar na pasta %1: %2").arg(LInfo.dir().path(), LTemporario.errorString()));
    // Only the unique name is wanted here, as the library opens the file by itself. While
    // auto-removal stays on, leaving through one of the throws below deletes the temporary file.
    LTemporario.close();

    lxw_workbook *LpLivro = workbook_new(QFile::encodeName(LTemporario.fileName()).constData());
    if (!LpLivro)
        throw EkvErroPlanilha(QStringLiteral("Não foi possível criar o arquivo modelo %1.").arg(LsDestino));
    lxw_worksheet *LpInstrucoes = workbook_add_worksheet(LpLivro, "Instruções");
    lxw_format *LpTitulo = Formato(LpLivro, 16, true, true, false);
    lxw_format *LpRecomendacao = Formato(LpLivro, 14, false, false, true);
    lxw_format *LpDica = Formato(LpLivro, 11, false, false, true);
    worksheet_set_column_pixels(LpInstrucoes, 0, 0, 250, nullptr);
    worksheet_set_column_pixels(LpInstrucoes, 1, 1, 1200, nullptr);
    worksheet_merge_range(LpInstrucoes, 0, 0, 0, 1, "Recomendações", LpTitulo);
    lxw_row_t LiLinha = 1;
    for (const char *LsTexto : CaRecomendacoes)
        worksheet_write_string(LpInstrucoes, LiLinha++, 0, LsTexto, LpRecomendacao);
    worksheet_merge_range(LpInstrucoes, 6, 0, 6, 1, "Dicas para as colunas:", LpTitulo);
    LiLinha = 7;
    for (const TkvCampoModelo &LCampo : paCampos) {
        worksheet_write_string(LpInstrucoes, LiLinha, 0, LCampo.sCampo.toUtf8().constData(), LpDica);
        worksheet_write_string(LpInstrucoes, LiLinha, 1, LCampo.sExplicacao.toUtf8().constData(), LpDica);
        ++LiLinha;
    }

    lxw_worksheet *LpDados = workbook_add_worksheet(LpLivro, "Dados Para Carga");
    lxw_format *LpCabecalho = Formato(LpLivro, 11, true, true, false, true);
    lxw_col_t LiColuna = 0;
    for (const TkvCampoModelo &LCampo : paCampos)
        worksheet_write_string(LpDados, 0, LiColuna++, LCampo.sCampo.toUtf8().constData(), LpCabecalho);

    // Writes the file and frees the workbook with its sheets and formats, even on failure, so none
    // of these pointers may be used afterwards.
    const lxw_error LiErro = workbook_close(LpLivro);
    if (LiErro != LXW_NO_ERROR)
        throw EkvErroPlanilha(QStringLiteral("Não foi possível gravar o arquivo modelo %1: %2")
                                  .arg(LsDestino, QString::fromUtf8(lxw_strerror(LiErro))));
    // QFile::rename doesn't overwrite an existing file, so the old target has to go first.
    QFile::remove(LsDestino);
    if (!QFile::rename(LTemporario.fileName(), LsDestino))
        throw EkvErroPlanilha(QStringLiteral("Não foi possível gravar o arquivo modelo %1.").arg(LsDestino));
    LTemporario.setAutoRemove(false);
    return LsDestino;
}

}  // namespace kvModeloImportacao
