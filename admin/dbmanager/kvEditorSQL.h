#pragma once

#include <QPlainTextEdit>

class QCompleter;
class QStringListModel;

// The SQL editor of the database tools: line numbers, a margin line at column 100, SQL
// highlighting, tabs kept, and the keyword list on Ctrl+Space or after ".".
class TkvEditorSQL : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TkvEditorSQL(QWidget *pPai = nullptr);

    static const QStringList &PalavrasCompletar();
    QCompleter *Completador() const { return FpCompletador; }
    // Puts the caret at a 1-based line and column of the text.
    void PosicionaCursor(int piLinha, int piColuna);
    int LarguraNumeros() const;

protected:
    void keyPressEvent(QKeyEvent *pEvento) override;
    void resizeEvent(QResizeEvent *pEvento) override;
    void paintEvent(QPaintEvent *pEvento) override;

private:
    friend class TkvNumerosLinha;
    void PintaNumeros(QPaintEvent *pEvento);
    void AbreCompletar();
    void Completa(const QString &psPalavra);
    QString PalavraAtual() const;

    QWidget *FpNumeros;
    QCompleter *FpCompletador;
};
