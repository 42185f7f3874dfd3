#pragma once

#include <QByteArray>
#include <QDialog>

class QTextDocument;
class QTextEdit;

// The full rich-text editor window opened from the rich edits. The document is HTML inside;
// RTF is converted on the way in and out.
class TFKOVA_Editor : public QDialog {
    Q_OBJECT
public:
    // Edits an RTF document and returns the edited one in RTF. There is no cancel: however
    // the window is closed, the edited document is returned; a document left untouched is
    // returned as it came.
    static QByteArray Editar(const QByteArray &paRTF);
    static QString EditarHtml(const QString &psHtml);

    // RTF of a document: paragraphs with alignment, fonts, sizes, bold, italic, underline
    // and colours.
    static QByteArray ParaRTF(const QTextDocument &pDocumento);

    // Called with each window right before it is shown modally (tests type into it).
    static void DefineObservador(std::function<void(TFKOVA_Editor &)> pObservador);

    QTextEdit *editor;

private:
    explicit TFKOVA_Editor(QWidget *pPai = nullptr);
};
