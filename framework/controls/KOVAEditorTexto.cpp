/*
 * Opens a modal rich-text window on an HTML or RTF text and returns the result in the same format.
 * Editar converts RTF to HTML, lets the user work on a QTextEdit, and calls ParaRTF to write the
 * document back, but just when the document was modified. The constructor builds two tool bars
 * whose actions work directly on the editor's cursor or current format. A process-wide observer,
 * if set, receives the window after the text is loaded and before the modal loop starts.
 */
#include "KOVAEditorTexto.h"

#include "kvRTF.h"

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QFontComboBox>
#include <QInputDialog>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The function-local static is created on first use and shared by all editor windows. It stays
// empty until DefineObservador fills it, so callers test it before calling.
std::function<void(TFKOVA_Editor &)> &Observador()
{
    static std::function<void(TFKOVA_Editor &)> LfObservador;
    return LfObservador;
}

// Turns plain text into RTF body text, one UTF-16 unit at a time. The output is pure ASCII, so it
// does not depend on the code page named in the header.
QByteArray TextoRTF(const QString &psTexto)
{
    QByteArray LaSaida;
    for (QChar C : psTexto) {
        const ushort U = C.unicode();
        // These three characters are RTF syntax; unescaped, a brace in the text would open or
        // close a group and damage the rest of the document.
        if (C == QLatin1Char('\\') || C == QLatin1Char('{') || C == QLatin1Char('}')) {
            LaSaida += '\\';
            LaSaida += char(U);
        } else if (U == 0x2028 || U == '\n') {
            // U+2028 is how QTextDocument stores a line break inside a paragraph, so it becomes a
            // line break and not a new paragraph.
            LaSaida += "\\line ";
        } else if (U == '\t') {
            LaSaida += "\\tab ";
        } else if (U < 0x80) {
            LaSaida += char(U);
        } else {
            LaSaida += "\\u" + QByteArray::number(qint16(U)) + '?';
        }
    }
    return LaSaida;
}

}  // namespace

TFKOVA_Editor::TFKOVA_Editor(QWidget *pPai) : QDialog(pPai)
{
    setWindowTitle(QStringLiteral("Editor de texto"));
    resize(1237, 638);
    editor = new QTextEdit(this);
    editor->setObjectName(QStringLiteral("editor"));
    auto *LpFaixa = new QTabWidget(this);
    LpFaixa->setObjectName(QStringLiteral("dxRibbon1"));
    LpFaixa->setMaximumHeight(70);

    auto *LpPrincipal = new QToolBar(LpFaixa);
    LpPrincipal->addAction(QStringLiteral("Recortar"), editor, &QTextEdit::cut);
    LpPrincipal->addAction(QStringLiteral("Copiar"), editor, &QTextEdit::copy);
    LpPrincipal->addAction(QStringLiteral("Colar"), editor, &QTextEdit::paste);
    LpPrincipal->addAction(QStringLiteral("Desfazer"), editor, &QTextEdit::undo);
    LpPrincipal->addAction(QStringLiteral("Refazer"), editor, &QTextEdit::redo);
    LpPrincipal->addSeparator();
    auto *LpFonte = new QFontComboBox(LpPrincipal);
    // As with the other format actions, this changes the selected text, or what is typed next when
    // nothing is selected.
    connect(LpFonte, &QFontComboBox::currentFontChanged, editor, [this](const QFont &F) { editor->setFontFamily(F.family()); });
    LpPrincipal->addWidget(LpFonte);
    auto *LpTamanho = new QSpinBox(LpPrincipal);
    LpTamanho->setRange(6, 72);
    LpTamanho->setValue(10);
    connect(LpTamanho, &QSpinBox::valueChanged, editor, [this](int i) { editor->setFontPointSize(i); });
    LpPrincipal->addWidget(LpTamanho);
    // Adds a checkable action to the main tool bar and hands its new state to pAcao. The reference
    // capture is sound because the lambda is called just inside this constructor, while connect
    // keeps its own copy of pAcao.
    auto LAlterna = [&](const QString &psNome, std::function<void(bool)> pAcao) {
        QAction *LpAcao = LpPrincipal->addAction(psNome);
        LpAcao->setCheckable(true);
        connect(LpAcao, &QAction::toggled, this, pAcao);
    };
    LAlterna(QStringLiteral("Negrito"), [this](bool b) { editor->setFontWeight(b ? QFont::Bold : QFont::Normal); });
    LAlterna(QStringLiteral("Itálico"), [this](bool b) { editor->setFontItalic(b); });
    LAlterna(QStringLiteral("Sublinhado"), [this](bool b) { editor->setFontUnderline(b); });
    LpPrincipal->addAction(QStringLiteral("Cor"), this, [this] {
        const QColor LCor = QColorDialog::getColor(editor->textColor(), this);
        // Cancelling the colour dialog gives an invalid colour, which leaves the text as it was.
        if (LCor.isValid())
            editor->setTextColor(LCor);
    });
    LpPrincipal->addSeparator();
    LpPrincipal->addAction(QStringLiteral("Esquerda"), this, [this] { editor->setAlignment(Qt::AlignLeft); });
    LpPrincipal->addAction(QStringLiteral("Centro"), this, [this] { editor->setAlignment(Qt::AlignHCenter); });
    LpPrincipal->addAction(QStringLiteral("Direita"), this, [this] { editor->setAlignment(Qt::AlignRight); });
    LpPrincipal->addAction(QStringLiteral("Justificar"), this, [this] { editor->setAlignment(Qt::AlignJustify); });
    LpPrincipal->addAction(QStringLiteral("Marcadores"), this,
                           [this] { editor->textCursor().createList(QTextListFormat::ListDisc); });
    LpPrincipal->addAction(QStringLiteral("Numeração"), this,
                           [this] { editor->textCursor().createList(QTextListFormat::ListDecimal); });
    LpFaixa->addTab(LpPrincipal, QStringLiteral("Principal"));

    auto *LpInserir = new QToolBar(LpFaixa);
    LpInserir->addAction(QStringLiteral("Quebra de página"), this, [this] {
        QTextBlockFormat LFormato;
        LFormato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        editor->textCursor().insertBlock(LFormato);
    });
    LpInserir->addAction(QStringLiteral("Tabela"), this, [this] {
        QTextTableFormat LFormato;
        LFormato.setBorder(1);
        LFormato.setCellPadding(2);
        editor->textCursor().insertTable(2, 2, LFormato);
    });
    LpInserir->addAction(QStringLiteral("Link"), this, [this] {
        const QString LsEndereco = QInputDialog::getText(this, QStringLiteral("Link"), QStringLiteral("Endereço:"));
        // Cancelling and confirming an empty address both give an empty string, and neither
        // inserts anything.
        if (!LsEndereco.isEmpty()) {
            QTextCharFormat LFormato;
            LFormato.setAnchor(true);
            LFormato.setAnchorHref(LsEndereco);
            LFormato.setForeground(Qt::blue);
            LFormato.setFontUnderline(true);
            QTextCursor LCursor = editor->textCursor();
            // insertText replaces the selection, so selected words stay as the visible label of
            // the link; without a selection the address itself becomes the label.
            LCursor.insertText(LCursor.hasSelection() ? LCursor.selectedText() : LsEndereco, LFormato);
        }
    });
    LpInserir->addAction(QStringLiteral("Símbolo"), this, [this] {
        const QString LsSimbolo = QInputDialog::getItem(this, QStringLiteral("Símbolo"), QStringLiteral("Símbolo:"),
                                                        {QStringLiteral("©"), QStringLiteral("®"), QStringLiteral("™"),
                                                         QStringLiteral("§"), QStringLiteral("°"), QStringLiteral("€")},
                                                        0, false);
        if (!LsSimbolo.isEmpty())
            editor->insertPlainText(LsSimbolo);
    });
    LpFaixa->addTab(LpInserir, QStringLiteral("Inserir"));

    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addWidget(LpFaixa);
    LpLayout->addWidget(editor);
}

void TFKOVA_Editor::DefineObservador(std::function<void(TFKOVA_Editor &)> pObservador)
{
    Observador() = std::move(pObservador);
}

// Unlike Editar, this returns the editor's own serialisation even when nothing was changed, so the
// result may differ in form from psHtml.
QString TFKOVA_Editor::EditarHtml(const QString &psHtml)
{
    TFKOVA_Editor LJanela(QApplication::activeWindow());
    LJanela.editor->setHtml(psHtml);
    if (Observador())
        Observador()(LJanela);
    LJanela.exec();
    return LJanela.editor->toHtml();
}

QByteArray TFKOVA_Editor::Editar(const QByteArray &paRTF)
{
    TFKOVA_Editor LJanela(QApplication::activeWindow());
    LJanela.editor->setHtml(kvRTF::ParaHtml(paRTF));
    // Cleared after loading and before the observer runs, so the flag reports changes by the
    // observer or the user and not the loading itself.
    LJanela.editor->document()->setModified(false);
    if (Observador())
        Observador()(LJanela);
    LJanela.exec();
    // Untouched, the text goes back as it came, byte for byte.
    if (!LJanela.editor->document()->isModified())
        return paRTF;
    return ParaRTF(*LJanela.editor->document());
}

// Writes the body first and the header last. The font and colour tables must come first in RTF,
// but their entries are known just after every fragment has been visited, so the two lambdas
// collect them while the body grows in its own buffer.
QByteArray TFKOVA_Editor::ParaRTF(const QTextDocument &pDocumento)
{
    QStringList LslFontes;
    QList<QColor> LaCores;
    // Returns the font's position in the table, adding it on first use: Arial, Courier, Arial
    // gives 0, 1, 0. A fragment without a family counts as Arial.
    auto LFonte = [&](const QString &psFamilia) {
        const QString LsFamilia = psFamilia.isEmpty() ? QStringLiteral("Arial") : psFamilia;
        qsizetype i = LslFontes.indexOf(LsFamilia);
        if (i < 0) {
            LslFontes << LsFamilia;
            i = LslFontes.size() - 1;
        }
        return int(i);
    };
    auto LCor = [&](const QColor &pCor) {
        qsizetype i = LaCores.indexOf(pCor);
        if (i < 0) {
            LaCores << pCor;
            i = LaCores.size() - 1;
        }
        return int(i) + 1;    // colour 0 is the default
    };
    QByteArray LaCorpo;
    for (QTextBlock LBloco = pDocumento.begin(); LBloco.isValid(); LBloco = LBloco.next()) {
        // Resets the paragraph properties, otherwise a centred paragraph would pass its alignment
        // to the next one. Left alignment is the default after the reset and needs no word of its
        // own.
        LaCorpo += "\\pard";
        const Qt::Alignment LAlinha = LBloco.blockFormat().alignment();
        if (LAlinha & Qt::AlignHCenter)
            LaCorpo += "\\qc";
        else if (LAlinha & Qt::AlignRight)
            LaCorpo += "\\qr";
        else if (LAlinha & Qt::AlignJustify)
            LaCorpo += "\\qj";
        LaCorpo += ' ';
        if (LBloco.textList())
            LaCorpo += "\\bullet\\tab ";
        // A fragment is a run of text with one character format. Its own brace group ends the
        // format with the run, so bold needs no explicit switching off.
        for (auto LIt = LBloco.begin(); !LIt.atEnd(); ++LIt) {
            const QTextFragment LFragmento = LIt.fragment();
            const QTextCharFormat F = LFragmento.charFormat();
            QByteArray LaFormato = "{\\f" + QByteArray::number(LFonte(F.fontFamilies().toStringList().value(0)));
            // A fragment without an explicit size reports 0 and takes the document's default. RTF
            // counts in half points, so 10.5 points is written as 21.
            const double LnTamanho = F.fontPointSize() > 0 ? F.fontPointSize() : pDocumento.defaultFont().pointSizeF();
            LaFormato += "\\fs" + QByteArray::number(qRound(LnTamanho * 2));
            if (F.fontWeight() >= QFont::Bold)
                LaFormato += "\\b";
            if (F.fontItalic())
                LaFormato += "\\i";
            if (F.fontUnderline())
                LaFormato += "\\ul";
            // No brush means no explicit colour, and the reader's default colour applies.
            if (F.foreground().style() != Qt::NoBrush)
                LaFormato += "\\cf" + QByteArray::number(LCor(F.foreground().color()));
            // The space ends the last control word and is not part of the text; without it, bold
            // followed by "ar" would read as one unknown word.
            LaCorpo += LaFormato + ' ' + TextoRTF(LFragmento.text()) + '}';
        }
        LaCorpo += "\\par\n";
    }
    QByteArray LaRTF = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < LslFontes.size(); ++i)
        LaRTF += "{\\f" + QByteArray::number(i) + ' ' + TextoRTF(LslFontes[i]) + ";}";
    // The header names font 0 as the default, so a document without any text still needs that
    // entry.
    if (LslFontes.isEmpty())
        LaRTF += "{\\f0 Arial;}";
    // The lone semicolon is the empty entry 0, the default colour; this is why LCor counts from 1.
    LaRTF += "}{\\colortbl ;";
    for (const QColor &C : LaCores)
        LaRTF += "\\red" + QByteArray::number(C.red()) + "\\green" + QByteArray::number(C.green()) + "\\blue"
                 + QByteArray::number(C.blue()) + ';';
    LaRTF += "}\n" + LaCorpo + '}';
    return LaRTF;
}
