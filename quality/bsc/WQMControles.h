#pragma once

#include "kvEditControls.h"

#include <QByteArray>
#include <QColor>
#include <QLineEdit>
#include <QWidget>

class QLabel;
class QPushButton;
class TkvFonteDados;

// A new row (insert state) whose field psCampo is empty gets pvValor, shown at once.
void WQMSugereNaInclusao(TkvFonteDados *poFonte, const QString &psCampo, const QVariant &pvValor);

// A JPEG picture: shown scaled, loaded from a file (any picture is stored as JPEG) or removed.
class TWQMEditorFoto : public QWidget {
    Q_OBJECT
public:
    explicit TWQMEditorFoto(QWidget *poPai = nullptr);
    const QByteArray &Conteudo() const { return FConteudo; }
    // Shows the bytes without telling anyone (the row being shown).
    void Mostra(const QByteArray &pConteudo);
    // Replaces the picture as the user does; false (and nothing changed) when the bytes are
    // no picture.
    bool DefineImagem(const QByteArray &pDados);
    void SetSomenteLeitura(bool pb);

signals:
    void Mudou();

private:
    void Atualiza();
    QByteArray FConteudo;
    QLabel *FlbImagem;
    QPushButton *FbtCarregar;
    QPushButton *FbtRemover;
};

// A colour kept as a number with red in the low byte (blue * 65536 + green * 256 + red): the
// edit holds the number (so a data source binds it) and is painted in the colour; the button
// beside it opens the colour dialog.
class TWQMEditorCor : public QLineEdit {
    Q_OBJECT
public:
    explicit TWQMEditorCor(QWidget *poPai = nullptr);
    static QColor CorDoNumero(qint64 piNumero);
    static qint64 NumeroDaCor(const QColor &pCor);
    void DefineCor(const QColor &pCor);
    QColor Cor() const;
    void EscolheCor();

private:
    void Pinta();
};

// The indicator's formula: fixed-width text with a margin line at column 110, meters (M1, M2…)
// and numbers highlighted.
class TWQMEditorFormula : public TkvMemo {
    Q_OBJECT
public:
    static constexpr int CiMargem = 110;
    explicit TWQMEditorFormula(QWidget *poPai = nullptr);

protected:
    void paintEvent(QPaintEvent *pEvento) override;
};
