#pragma once

#include <QFrame>

class QLineEdit;
class QTimer;

// The find panel over a grid: the rows whose cells hold the typed text stay, the others are
// hidden until the text is cleared or the panel closed. Hidden until opened (Ctrl+F).
class TkvPainelProcura : public QFrame {
    Q_OBJECT
public:
    explicit TkvPainelProcura(QWidget *pPai = nullptr);

    QLineEdit *Campo() const { return edProcura; }
    QString Texto() const;
    // Shows the panel (when it was placed) and puts the cursor in it.
    void Abre();
    // Clears the text and hides the panel.
    void Fecha();

signals:
    // The text to filter by; empty shows every row again.
    void Procura(const QString &psTexto);
    void Fechado();

protected:
    void keyPressEvent(QKeyEvent *pEvento) override;

private:
    QLineEdit *edProcura;
    QTimer *FpEspera;
    QString FsAplicado;
};
