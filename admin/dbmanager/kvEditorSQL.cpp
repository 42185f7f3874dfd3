/*
 * Builds a plain text editor for SQL out of three helpers: a highlighter attached to the document,
 * a narrow child widget that shows line numbers, and a completer popup. The number widget holds no
 * data: it asks the editor for its width and hands its painting back to it, while the editor's
 * signals keep it scrolled and repainted. Key presses pass through keyPressEvent, which decides
 * whether the popup, the completion or the base editor gets them. The word left of the caret links
 * the two halves of completion, as it both filters the list and is what the chosen entry replaces.
 */
#include "kvEditorSQL.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace {

constexpr int CiMargem = 100;

// Colours one line at a time. The block state is the sole memory between lines: 1 means that the
// line ends inside a block comment, 0 that it does not.
class TkvRealceSQL : public QSyntaxHighlighter {
public:
    explicit TkvRealceSQL(QTextDocument *pDocumento) : QSyntaxHighlighter(pDocumento)
    {
        FPalavra.setForeground(QColor(0x00, 0x00, 0x99));
        FPalavra.setFontWeight(QFont::Bold);
        FTexto.setForeground(QColor(0x99, 0x00, 0x00));
        FNumero.setForeground(QColor(0x00, 0x66, 0x66));
        FComentario.setForeground(QColor(0x00, 0x80, 0x00));
        FComentario.setFontItalic(true);
    }

protected:
    // Works in layers, where a later setFormat overrides an earlier one: keywords, then numbers,
    // then a left-to-right scan for comments and literals. That is why SELECT inside a quoted text
    // ends up in the literal's colour.
    void highlightBlock(const QString &psTexto) override
    {
        static const QRegularExpression CPalavras(
            QStringLiteral("\\b(SELECT|FROM|WHERE|AND|OR|NOT|IN|IS|NULL|LIKE|BETWEEN|EXISTS|ORDER|GROUP|BY|HAVING|INSERT|INTO|"
                           "VALUES|UPDATE|SET|DELETE|CREATE|DROP|ALTER|TABLE|VIEW|INDEX|SEQUENCE|FUNCTION|PROCEDURE|PACKAGE|"
                           "BODY|BEGIN|END|DECLARE|IF|THEN|ELSE|ELSIF|CASE|WHEN|LOOP|FOR|WHILE|RETURN|RETURNS|AS|ON|JOIN|"
                           "LEFT|RIGHT|INNER|OUTER|FULL|CROSS|UNION|ALL|DISTINCT|WITH|COMMIT|ROLLBACK|GRANT|REVOKE|"
                           "COMMENT|PRIMARY|KEY|FOREIGN|REFERENCES|CONSTRAINT|DEFAULT|CHECK|UNIQUE|ASC|DESC|LIMIT|"
                           "OFFSET|CALL|DO|LANGUAGE|REPLACE|TRUNCATE|CASCADE)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression CNumeros(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
        for (auto LAchados = CPalavras.globalMatch(psTexto); LAchados.hasNext();) {
            const auto LAchado = LAchados.next();
            setFormat(int(LAchado.capturedStart()), int(LAchado.capturedLength()), FPalavra);
        }
        for (auto LAchados = CNumeros.globalMatch(psTexto); LAchados.hasNext();) {
            const auto LAchado = LAchados.next();
            setFormat(int(LAchado.capturedStart()), int(LAchado.capturedLength()), FNumero);
        }
        // Literals and comments last, over what the words marked inside them; a block
        // comment that goes on carries its state to the next line.
        int i = 0;
        if (previousBlockState() == 1) {
            const int LiFim = int(psTexto.indexOf(QLatin1String("*/")));
            const int LiAte = LiFim < 0 ? int(psTexto.size()) : LiFim + 2;
            setFormat(0, LiAte, FComentario);
            if (LiFim < 0) {
                setCurrentBlockState(1);
                return;
            }
            i = LiAte;
        }
        setCurrentBlockState(0);
        while (i < psTexto.size()) {
            // Tested at the scan position, so a "--" within a literal or a block comment, which
            // the scan has jumped over, starts nothing.
            if (psTexto.mid(i, 2) == QLatin1String("--")) {
                setFormat(i, int(psTexto.size()) - i, FComentario);
                return;
            }
            if (psTexto.mid(i, 2) == QLatin1String("/*")) {
                const int LiFim = int(psTexto.indexOf(QLatin1String("*/"), i + 2));
                const int LiAte = LiFim < 0 ? int(psTexto.size()) : LiFim + 2;
                setFormat(i, LiAte - i, FComentario);
                if (LiFim < 0) {
                    setCurrentBlockState(1);
                    return;
                }
                i = LiAte;
                continue;
            }
            if (psTexto.at(i) == QLatin1Char('\'')) {
                // A doubled quote needs no case of its own: 'it''s' is coloured as two literals
                // that touch. A literal without its closing quote is coloured to the end of the
                // line.
                int LiFim = int(psTexto.indexOf(QLatin1Char('\''), i + 1));
                LiFim = LiFim < 0 ? int(psTexto.size()) : LiFim + 1;
                setFormat(i, LiFim - i, FTexto);
                i = LiFim;
                continue;
            }
            ++i;
        }
    }

private:
    QTextCharFormat FPalavra, FTexto, FNumero, FComentario;
};

}  // namespace

// The strip left of the text. It is a child of the editor itself, not of the viewport, so it can
// sit in the margin that setViewportMargins leaves free.
class TkvNumerosLinha : public QWidget {
public:
    explicit TkvNumerosLinha(TkvEditorSQL *pEditor) : QWidget(pEditor), FpEditor(pEditor) {}
    QSize sizeHint() const override { return {FpEditor->LarguraNumeros(), 0}; }

protected:
    void paintEvent(QPaintEvent *pEvento) override { FpEditor->PintaNumeros(pEvento); }

private:
    TkvEditorSQL *FpEditor;
};

// The font is set before the tab distance and the margin, because both are measured with its
// metrics.
TkvEditorSQL::TkvEditorSQL(QWidget *pPai)
    : QPlainTextEdit(pPai), FpNumeros(new TkvNumerosLinha(this)), FpCompletador(new QCompleter(PalavrasCompletar(), this))
{
    QFont LFonte(QStringLiteral("DejaVu Sans Mono"));
    LFonte.setStyleHint(QFont::Monospace);
    LFonte.setPointSize(10);
    setFont(LFonte);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    new TkvRealceSQL(document());
    FpCompletador->setWidget(this);
    FpCompletador->setCaseSensitivity(Qt::CaseInsensitive);
    FpCompletador->setCompletionMode(QCompleter::PopupCompletion);
    connect(FpCompletador, qOverload<const QString &>(&QCompleter::activated), this, &TkvEditorSQL::Completa);
    // The margin follows the number of lines, since one more digit needs a wider strip.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(LarguraNumeros(), 0, 0, 0); });
    // A nonzero piDy means that the text scrolled, so the strip's pixels move along; otherwise
    // just the band beside the changed area is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &pArea, int piDy) {
        if (piDy)
            FpNumeros->scroll(0, piDy);
        else
            FpNumeros->update(0, pArea.y(), FpNumeros->width(), pArea.height());
    });
    setViewportMargins(LarguraNumeros(), 0, 0, 0);
}

// Static, so the constructor can call it in its initializer list. Entries may hold a blank, as
// "ORDER BY" does, yet they are matched by their beginning.
const QStringList &TkvEditorSQL::PalavrasCompletar()
{
    static const QStringList CPalavras = {"SELECT",      "FROM",       "WHERE",        "ORDER BY",   "GROUP BY",
                                          "HAVING",      "INSERT INTO", "UPDATE",      "SET",        "DELETE FROM",
                                          "CREATE TABLE", "DROP TABLE", "CREATE INDEX", "DROP INDEX"};
    return CPalavras;
}

int TkvEditorSQL::LarguraNumeros() const
{
    const int LiDigitos = qMax(3, int(QString::number(qMax(1, blockCount())).size()));
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * LiDigitos;
}

void TkvEditorSQL::resizeEvent(QResizeEvent *pEvento)
{
    QPlainTextEdit::resizeEvent(pEvento);
    const QRect LArea = contentsRect();
    FpNumeros->setGeometry(LArea.left(), LArea.top(), LarguraNumeros(), LArea.height());
}

void TkvEditorSQL::paintEvent(QPaintEvent *pEvento)
{
    QPlainTextEdit::paintEvent(pEvento);
    // The right margin: a thin line after column 100.
    QPainter LPintor(viewport());
    // The width of 100 digits equals 100 columns because the font is monospaced. contentOffset
    // makes the line move with horizontal scrolling.
    const int LiX = int(contentOffset().x() + document()->documentMargin()
                        + fontMetrics().horizontalAdvance(QString(CiMargem, QLatin1Char('9'))));
    LPintor.setPen(QColor(0xc0, 0xc0, 0xc0));
    LPintor.drawLine(LiX, 0, LiX, viewport()->height());
}

void TkvEditorSQL::PintaNumeros(QPaintEvent *pEvento)
{
    QPainter LPintor(FpNumeros);
    LPintor.fillRect(pEvento->rect(), palette().color(QPalette::Window));
    LPintor.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock LBloco = firstVisibleBlock();
    // The block's top in viewport coordinates, which serve for the strip too as both begin at the
    // same height. From here each block's height is added, until the area to repaint is passed.
    int LiTopo = qRound(blockBoundingGeometry(LBloco).translated(contentOffset()).top());
    while (LBloco.isValid() && LiTopo <= pEvento->rect().bottom()) {
        const int LiAltura = qRound(blockBoundingRect(LBloco).height());
        if (LBloco.isVisible())
            LPintor.drawText(0, LiTopo, FpNumeros->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(LBloco.blockNumber() + 1));
        LiTopo += LiAltura;
        LBloco = LBloco.next();
    }
}

// Looks only to the left of the caret: "t.no" gives "no", and right after "t." the word is empty,
// which lets the completer offer its whole list.
QString TkvEditorSQL::PalavraAtual() const
{
    // A word ends at "(", ")", "[", "]", ".", or a blank.
    QTextCursor LCursor = textCursor();
    const QString LsLinha = LCursor.block().text().left(LCursor.positionInBlock());
    qsizetype LiInicio = LsLinha.size();
    while (LiInicio > 0 && !QStringLiteral("()[]. \t").contains(LsLinha.at(LiInicio - 1)))
        --LiInicio;
    return LsLinha.mid(LiInicio);
}

void TkvEditorSQL::AbreCompletar()
{
    FpCompletador->setCompletionPrefix(PalavraAtual());
    QRect LRetangulo = cursorRect();
    // cursorRect is about as wide as the caret, so the popup's width has to be set from its widest
    // entry plus the scroll bar.
    LRetangulo.setWidth(FpCompletador->popup()->sizeHintForColumn(0) + FpCompletador->popup()->verticalScrollBar()->sizeHint().width());
    FpCompletador->complete(LRetangulo);
}

void TkvEditorSQL::Completa(const QString &psPalavra)
{
    QTextCursor LCursor = textCursor();
    // Selects the typed part so that insertText replaces it: "sel" becomes "SELECT", not
    // "selSELECT". The typed letters take the case of the list too.
    LCursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(PalavraAtual().size()));
    LCursor.insertText(psPalavra);
    setTextCursor(LCursor);
}

void TkvEditorSQL::keyPressEvent(QKeyEvent *pEvento)
{
    // While the popup is open these keys belong to the completer. Ignoring them lets it accept or
    // close; handled here, Enter would also break the line.
    if (FpCompletador->popup()->isVisible()) {
        switch (pEvento->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
            pEvento->ignore();
            return;
        default:
            break;
        }
    }
    if (pEvento->key() == Qt::Key_Space && (pEvento->modifiers() & Qt::ControlModifier)) {
        AbreCompletar();
        return;
    }
    // The base class goes first: PalavraAtual reads the document, which must already hold the
    // typed character when the list is opened or filtered.
    QPlainTextEdit::keyPressEvent(pEvento);
    if (pEvento->text() == QLatin1String("."))
        AbreCompletar();
    else if (FpCompletador->popup()->isVisible())
        FpCompletador->setCompletionPrefix(PalavraAtual());
}

void TkvEditorSQL::PosicionaCursor(int piLinha, int piColuna)
{
    QTextBlock LBloco = document()->findBlockByNumber(qMax(0, piLinha - 1));
    if (!LBloco.isValid())
        return;
    QTextCursor LCursor(LBloco);
    // length() counts the block separator, so length() - 1 is the end of the line: in "SELECT 1"
    // (length 9) column 20 stops after the "1", not on the next line.
    LCursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, qBound(0, piColuna - 1, LBloco.length() - 1));
    setTextCursor(LCursor);
    ensureCursorVisible();
}
