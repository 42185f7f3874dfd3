/*
 * Turns the parts that TrechosHTML finds in a line into character formats. Qt calls highlightBlock
 * for one line at a time, and the block state carries an open comment or tag from one line to the
 * next.
 */
#include "kvRealceHTML.h"

#include "kvTrechosHTML.h"

#include <QTextCharFormat>

namespace {

QTextCharFormat Formato(TkvTipoTrechoHTML peTipo)
{
    QTextCharFormat LFormato;
    switch (peTipo) {
    case TkvTipoTrechoHTML::Tag:
        LFormato.setForeground(QColor(0x1f, 0x4e, 0x9d));
        LFormato.setFontWeight(QFont::Bold);
        break;
    case TkvTipoTrechoHTML::Atributo: LFormato.setForeground(QColor(0xa3, 0x15, 0x15)); break;
    case TkvTipoTrechoHTML::Valor: LFormato.setForeground(QColor(0x0b, 0x7a, 0x3e)); break;
    case TkvTipoTrechoHTML::Comentario:
        LFormato.setForeground(QColor(0x80, 0x80, 0x80));
        LFormato.setFontItalic(true);
        break;
    case TkvTipoTrechoHTML::Entidade: LFormato.setForeground(QColor(0xb3, 0x5c, 0x00)); break;
    case TkvTipoTrechoHTML::Variavel:
        LFormato.setForeground(QColor(0x6a, 0x1b, 0x9a));
        LFormato.setBackground(QColor(0xf1, 0xe4, 0xf7));
        LFormato.setFontWeight(QFont::Bold);
        break;
    }
    return LFormato;
}

}  // namespace

TkvRealceHTML::TkvRealceHTML(QTextDocument *poDocumento) : QSyntaxHighlighter(poDocumento) {}

void TkvRealceHTML::highlightBlock(const QString &psTexto)
{
    // Qt gives -1 for the line before the first one; qMax turns it into kehTexto (0).
    int LiEstado = qMax(previousBlockState(), int(kehTexto));
    for (const TkvTrechoHTML &LTrecho : TrechosHTML(psTexto, LiEstado))
        setFormat(LTrecho.iInicio, LTrecho.iTamanho, Formato(LTrecho.eTipo));
    // When this value differs from the stored one, Qt recolours the next line too, so opening a
    // comment reaches the lines below.
    setCurrentBlockState(LiEstado);
}
