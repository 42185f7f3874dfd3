/*
 * Turns a memo into a formula field in which one list of terms feeds both a popup and a
 * highlighter. DefineTermos puts the terms, as they are to be inserted, in the popup's model and
 * hands the bare names to the highlighter. From then on edits are painted through highlightBlock,
 * while Ctrl+Space runs from keyPressEvent to AbreLista and the completer's choice comes back to
 * Insere.
 */
#include "kvEditorFormula.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

TkvRealceFormula::TkvRealceFormula(QTextDocument *poDocumento) : QSyntaxHighlighter(poDocumento) {}

void TkvRealceFormula::DefinePalavras(const QStringList &pslPalavras)
{
    FaPalavras.clear();
    for (const QString &LsPalavra : pslPalavras)
        FaPalavras.insert(LsPalavra.toUpper());
    // Text already in the document was painted with the former words, so it is all painted again.
    rehighlight();
}

void TkvRealceFormula::highlightBlock(const QString &psTexto)
{
    // A dot belongs to the word, so "A.B+2" gives the single candidate "A.B"; brackets stay
    // outside the match.
    static const QRegularExpression CPalavra(QStringLiteral("[A-Za-z_][A-Za-z_0-9.]*"));
    QTextCharFormat LFormato;
    LFormato.setForeground(QColor(0, 0, 128));
    LFormato.setFontWeight(QFont::Bold);
    for (auto LIt = CPalavra.globalMatch(psTexto); LIt.hasNext();) {
        const QRegularExpressionMatch LAchado = LIt.next();
        if (Realca(LAchado.captured()))
            setFormat(int(LAchado.capturedStart()), int(LAchado.capturedLength()), LFormato);
    }
}

TkvEditorFormula::TkvEditorFormula(QWidget *poPai)
    : TkvMemo(poPai)
    , FpModelo(new QStandardItemModel(0, 3, this))
    , FpCompletar(new QCompleter(this))
    , FpRealce(new TkvRealceFormula(document()))
{
    FpModelo->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Grupo"), QStringLiteral("Explicação")});
    FpCompletar->setModel(FpModelo);
    FpCompletar->setCompletionColumn(0);
    FpCompletar->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FpCompletar->setCaseSensitivity(Qt::CaseInsensitive);
    FpCompletar->setWidget(this);
    auto *LpLista = new QTreeView;
    LpLista->setObjectName(QStringLiteral("lvTermos"));
    LpLista->setRootIsDecorated(false);
    LpLista->setUniformRowHeights(true);
    LpLista->header()->setStretchLastSection(true);
    // The view has no columns until the completer gives it a model here, so the widths are set
    // after this call.
    FpCompletar->setPopup(LpLista);
    LpLista->setColumnWidth(0, 180);
    LpLista->setColumnWidth(1, 110);
    connect(FpCompletar, qOverload<const QString &>(&QCompleter::activated), this, &TkvEditorFormula::Insere);
}

void TkvEditorFormula::DefineTermos(const QList<TkvTermoFormula> &paTermos)
{
    FaTermos = paTermos;
    FpModelo->removeRows(0, FpModelo->rowCount());
    QStringList LslPalavras;
    for (const TkvTermoFormula &LTermo : paTermos) {
        FpModelo->appendRow({new QStandardItem(LTermo.sTexto), new QStandardItem(LTermo.sGrupo), new QStandardItem(LTermo.sExplicacao)});
        QString LsPalavra = LTermo.sTexto;
        // Drops the outer pair: "<AB>" has size 4, so mid(1, 2) leaves "AB". A text of two
        // characters or fewer stays whole.
        if (LsPalavra.size() > 2 && (LsPalavra.front() == u'<' || LsPalavra.front() == u'{'))
            LsPalavra = LsPalavra.mid(1, LsPalavra.size() - 2);
        LslPalavras << LsPalavra;
    }
    FpRealce->DefinePalavras(LslPalavras);
}

void TkvEditorFormula::AbreLista()
{
    if (isReadOnly() || FpModelo->rowCount() == 0)
        return;
    FpCompletar->setCompletionPrefix(QString());
    // The popup takes its width from this rectangle, which is only as wide as the caret; 560
    // leaves about 270 for the explanation after 180 and 110.
    QRect LArea = cursorRect();
    LArea.setWidth(560);
    FpCompletar->complete(LArea);
    FpCompletar->popup()->setCurrentIndex(FpCompletar->completionModel()->index(0, 0));
}

void TkvEditorFormula::keyPressEvent(QKeyEvent *pEvento)
{
    if (pEvento->key() == Qt::Key_Space && (pEvento->modifiers() & Qt::ControlModifier)) {
        AbreLista();
        return;
    }
    TkvMemo::keyPressEvent(pEvento);
}

void TkvEditorFormula::Insere(const QString &psTexto)
{
    textCursor().insertText(psTexto);
    setFocus();
}
