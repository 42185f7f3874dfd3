#pragma once

#include "kvEditControls.h"

#include <QSet>
#include <QSyntaxHighlighter>

class QCompleter;
class QStandardItemModel;

// A word a formula may use: as it is inserted ("<NAME>", "{name}"), its group and explanation.
struct TkvTermoFormula {
    QString sTexto;
    QString sGrupo;
    QString sExplicacao;
};

// Highlights the given names (without brackets, any case) wherever they stand in the text.
class TkvRealceFormula : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TkvRealceFormula(QTextDocument *poDocumento);
    void DefinePalavras(const QStringList &pslPalavras);
    bool Realca(const QString &psPalavra) const { return FaPalavras.contains(psPalavra.toUpper()); }

protected:
    void highlightBlock(const QString &psTexto) override;

private:
    QSet<QString> FaPalavras;
};

// The formula field: its words highlighted, and on Ctrl+Space the list of the words a formula may
// use, in three columns (word, group, explanation) in the order given; the chosen word is
// inserted at the cursor.
class TkvEditorFormula : public TkvMemo {
    Q_OBJECT
public:
    explicit TkvEditorFormula(QWidget *poPai = nullptr);

    // Empties the list and the highlighted words, then fills both.
    void DefineTermos(const QList<TkvTermoFormula> &paTermos);
    const QList<TkvTermoFormula> &Termos() const { return FaTermos; }
    QCompleter *Completar() const { return FpCompletar; }
    TkvRealceFormula *Realce() const { return FpRealce; }
    // Opens the list at the cursor.
    void AbreLista();

protected:
    void keyPressEvent(QKeyEvent *pEvento) override;

private:
    void Insere(const QString &psTexto);

    QList<TkvTermoFormula> FaTermos;
    QStandardItemModel *FpModelo;
    QCompleter *FpCompletar;
    TkvRealceFormula *FpRealce;
};
