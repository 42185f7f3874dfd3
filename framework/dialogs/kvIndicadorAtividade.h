#pragma once

#include <QWidget>

class QTimer;

// A row of ten dots with one lit that moves along: shows that work goes on.
class TkvIndicadorAtividade : public QWidget {
    Q_OBJECT
public:
    explicit TkvIndicadorAtividade(QWidget *poPai = nullptr);

    void Inicia();
    void Avanca();
    int Posicao() const { return FiPosicao; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *poEvento) override;

private:
    QTimer *FoTimer;
    int FiPosicao = 0;
};
