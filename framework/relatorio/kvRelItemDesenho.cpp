/*
 * Draws a movable, resizable box and converts between its scene rectangle and the definition's
 * units. A press decides between dragging and resizing, the moves follow that choice, and the
 * release hands the snapped area to the save callback.
 */
#include "kvRelItemDesenho.h"

#include <QGraphicsSceneMouseEvent>
#include <QPen>

#include <cmath>

namespace {

// Areas snap to half units (half a millimetre, half a pixel times the scale).
double Meio(double pnValor) { return std::round(pnValor * 2) / 2.0; }

}  // namespace

// With scale 4 and origin 20, an x of 10 is drawn at 60; Area reverses this.
TkvRelItemDesenho::TkvRelItemDesenho(const QRectF &pArea, double pnEscala, QPointF pOrigem, std::function<void()> pfSeleciona,
                                     std::function<void(const QRectF &)> pfGrava, QGraphicsItem *pPai)
    : QGraphicsRectItem(pOrigem.x() + pArea.x() * pnEscala, pOrigem.y() + pArea.y() * pnEscala, pArea.width() * pnEscala,
                        pArea.height() * pnEscala, pPai),
      FnEscala(pnEscala), FOrigem(pOrigem), FfSeleciona(std::move(pfSeleciona)), FfGrava(std::move(pfGrava))
{
    setFlags(ItemIsSelectable | ItemIsMovable);
    setPen(QPen(QColor(90, 120, 200), 1, Qt::DashLine));
    setBrush(QColor(220, 230, 255, 120));
}

QRectF TkvRelItemDesenho::Area() const
{
    // Dragging changes the item's position and not its rect, so the mapping is needed to include
    // the move. An x of 61 then gives 41 / 4 = 10.25, snapped to 10.5; negative positions become
    // 0.
    const QRectF LArea = mapRectToParent(rect());
    return QRectF(std::max(0.0, Meio((LArea.x() - FOrigem.x()) / FnEscala)), std::max(0.0, Meio((LArea.y() - FOrigem.y()) / FnEscala)),
                  Meio(LArea.width() / FnEscala), Meio(LArea.height() / FnEscala));
}

void TkvRelItemDesenho::mousePressEvent(QGraphicsSceneMouseEvent *pEvento)
{
    const QRectF LArea = mapRectToScene(rect());
    // Decided afresh on each press, within 10 scene units of the corner, horizontal plus vertical.
    FbRedimensiona = (LArea.bottomRight() - pEvento->scenePos()).manhattanLength() < 10;
    FfSeleciona();
    QGraphicsRectItem::mousePressEvent(pEvento);
}

void TkvRelItemDesenho::mouseMoveEvent(QGraphicsSceneMouseEvent *pEvento)
{
    if (!FbRedimensiona)
        return QGraphicsRectItem::mouseMoveEvent(pEvento);
    const QPointF LCanto = mapFromScene(pEvento->scenePos());
    // At least 8 units remain each way, so the rectangle can't turn inside out.
    setRect(QRectF(rect().topLeft(), QPointF(std::max(LCanto.x(), rect().left() + 8), std::max(LCanto.y(), rect().top() + 8))));
}

void TkvRelItemDesenho::mouseReleaseEvent(QGraphicsSceneMouseEvent *pEvento)
{
    QGraphicsRectItem::mouseReleaseEvent(pEvento);
    FfGrava(Area());
    FfSeleciona();
}
