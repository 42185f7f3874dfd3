#pragma once

#include <QString>
#include <QTextCharFormat>

class QColor;
class QTextEdit;

// Renders the system's small tag language (bold, italic, underline, colour, size, background,
// lists, line breaks, "parar") into a rich-text edit, appending to what it already holds.
// Not an HTML renderer: each tag switches one attribute of the insertion point on or off.
class TkvHtmlToRichText {
public:
    // Appends psTexto to poRE with the insertion formatting poRE has now, and leaves the
    // formatting the text ends with for the next call. pbInicio is kept for callers; only
    // appending (false) is done. Raises EConvertError for an unreadable colour or size; what
    // was inserted before stays.
    static void PreencheTexto(QTextEdit *poRE, const QString &psTexto, bool pbInicio = false);

    // A colour value of the tag language: a colour name ("clRed", case-blind) or an integer,
    // decimal or hexadecimal after "$", with red in the low byte. Raises EConvertError.
    static QColor CorDoTexto(const QString &psValor);

    // Caption of a layout item: the bracket tags ([B], [I], [U], [COLOR=#RRGGBB] and their
    // closing forms) as the rich text of a label; everything else shown literally.
    static QString ColchetesParaHtml(const QString &psLegenda);

private:
    TkvHtmlToRichText(QTextEdit *poRE, const QString &psTexto, bool pbInicio);
    void Processa();
    void InsereTexto(const QString &psTexto);
    void AplicaComando(const QString &psComando);
    void AjustaLista(bool pbAbre, bool pbNumerada);

    bool FbInicio;
    int FiSizePadrao = 0;
    QTextEdit *FoRichEdit;
    QString FsTextoOriginal;
    bool FbAnalisarComandos = true;
    QTextCharFormat FoFormato;
};
