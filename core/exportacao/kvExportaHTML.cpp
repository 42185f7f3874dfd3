/*
 * Builds the whole page in memory as one string and writes it out in a single step at the end. The
 * rows come from LinhasExportadas, so those under a collapsed group are absent from the page
 * unless the options open every group. Titles, captions and cell texts go through toHtmlEscaped
 * before they join the markup.
 */
#include "kvExportacao.h"

#include <QSaveFile>

#include <stdexcept>

namespace {

// Tests single bits because Qt alignments combine: AlignRight with AlignVCenter still gives right.
// Left needs no style, being what a cell does by default.
const char *Alinhamento(int piAlinhamento)
{
    if (piAlinhamento & Qt::AlignRight)
        return " style=\"text-align:right\"";
    if (piAlinhamento & Qt::AlignHCenter)
        return " style=\"text-align:center\"";
    return "";
}

}  // namespace

namespace kvExportacao {

void GravaHTML(const IkvFonteExportacao &pFonte, const QString &psArquivo, const TkvOpcoesExportacao &pOpcoes)
{
    const auto &LaColunas = pFonte.Colunas();
    QString LsPagina;
    LsPagina += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                + pFonte.Titulo().toHtmlEscaped() + QStringLiteral("</title>\n");
    if (!pOpcoes.bSemFormatacao)
        LsPagina += QStringLiteral(
            "<style>\nbody{font-family:sans-serif;font-size:10pt}\ntable{border-collapse:collapse;border-color:#b8c2d0}\n"
            "th{background:#dde4ee}\ntr.grupo td{background:#efefef;font-weight:bold}\ntr.rodape td{font-weight:bold}\n"
            "</style>\n");
    // Borders as attributes too: simple HTML viewers draw those and not the style's.
    LsPagina += QStringLiteral("</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead>\n<tr>");
    for (const TkvColunaExportacao &LColuna : LaColunas)
        LsPagina += QStringLiteral("<th>") + LColuna.sTitulo.toHtmlEscaped() + QStringLiteral("</th>");
    LsPagina += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (int l : LinhasExportadas(pFonte, pOpcoes)) {
        switch (pFonte.Tipo(l)) {
        case TkvTipoLinhaExportacao::Grupo:
            // The span is at least 1, since a grid without columns would otherwise ask for colspan
            // 0. The caption is added after arg(), so a "%1" in it stays as text.
            LsPagina += QStringLiteral("<tr class=\"grupo\"><td colspan=\"%1\">").arg(std::max<size_t>(1, LaColunas.size()))
                        + pFonte.Texto(l, 0).toHtmlEscaped() + QStringLiteral("</td></tr>\n");
            // Goes on to the next row of the outer loop: the caption cell already fills this one.
            continue;
        case TkvTipoLinhaExportacao::Rodape:
            LsPagina += QStringLiteral("<tr class=\"rodape\">");
            break;
        case TkvTipoLinhaExportacao::Dados:
            LsPagina += QStringLiteral("<tr>");
            break;
        }
        for (size_t c = 0; c < LaColunas.size(); ++c)
            LsPagina += QStringLiteral("<td") + QLatin1String(Alinhamento(LaColunas[c].iAlinhamento)) + QLatin1Char('>')
                        + pFonte.Texto(l, int(c)).toHtmlEscaped() + QStringLiteral("</td>");
        LsPagina += QStringLiteral("</tr>\n");
    }
    LsPagina += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");

    // QSaveFile writes to a temporary file and commit() puts it in the target's place. When a step
    // fails the later ones are not tried, and leaving without a commit discards the temporary
    // file.
    QSaveFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(LsPagina.toUtf8()) < 0 || !LArquivo.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(psArquivo, LArquivo.errorString()).toStdString());
}

}  // namespace kvExportacao
