#pragma once

#include <QList>
#include <QPolygonF>
#include <QWidget>

// A funnel chart painted without gradient: the volume pipe (first point on top, narrowing
// downwards) or the pyramid (first point at the base). Each segment's height follows its
// value; its label and value ("#,##0.00") stand beside it. A click on a segment tells its
// label.
class TkvFunil : public QWidget {
    Q_OBJECT
public:
    enum TForma { Funil, Piramide };
    struct TPonto {
        QString sRotulo;
        double nValor = 0;
    };

    explicit TkvFunil(TForma peForma, QWidget *poPai = nullptr);

    void DefinePontos(const QList<TPonto> &paPontos);
    const QList<TPonto> &Pontos() const { return FaPontos; }
    // The painted shape of a point (empty when none).
    QPolygonF Segmento(int piPonto) const;
    // The point under a position, or -1.
    int PontoEm(const QPointF &pPosicao) const;
    QSize sizeHint() const override { return QSize(420, 260); }

signals:
    void PontoClicado(const QString &psRotulo);

protected:
    void paintEvent(QPaintEvent *pEvento) override;
    void mousePressEvent(QMouseEvent *pEvento) override;

private:
    QRectF AreaDesenho() const;

    TForma FeForma;
    QList<TPonto> FaPontos;
};
