#pragma once

#include <QGraphicsRectItem>

#include <functional>

// A box on one of the designer's pages (a band object, a dialog-page control): selected by a
// click, moved by dragging, resized by its lower right corner. Its area is given and handed
// back in the definition's units: millimetres or pixels times the page's scale, from an origin
// in the parent's coordinates (a band's top, a dialog page's client area, a group box).
class TkvRelItemDesenho : public QGraphicsRectItem {
public:
    TkvRelItemDesenho(const QRectF &pArea, double pnEscala, QPointF pOrigem, std::function<void()> pfSeleciona,
                      std::function<void(const QRectF &)> pfGrava, QGraphicsItem *pPai = nullptr);

    // The area in the definition's units as the item stands now.
    QRectF Area() const;
    // Where children placed inside this item start, in its own coordinates.
    QPointF OrigemFilhos() const { return rect().topLeft(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *pEvento) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *pEvento) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *pEvento) override;

private:
    double FnEscala;
    QPointF FOrigem;
    std::function<void()> FfSeleciona;
    std::function<void(const QRectF &)> FfGrava;
    bool FbRedimensiona = false;
};
