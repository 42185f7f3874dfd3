/*
 * A caption whose marker state drives the rest: SetMarca stores it and adapts indent, cursor and
 * tooltip, a left click toggles it through SetMarca again, and painting reads it to draw the
 * circle over the finished label.
 */
#include "kvRotuloItem.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int CiMarca = 9;
constexpr int CiRecuo = CiMarca + 5;
}  // namespace

TkvRotuloItem::TkvRotuloItem(const QString &psTexto, QWidget *pPai) : QLabel(psTexto, pPai) {}

void TkvRotuloItem::SetMarca(TMarca pe)
{
    FeMarca = pe;
    // -1 lets QLabel work out the indent itself; with a marker the text starts 14 pixels in, 9 for
    // the circle and 5 of gap.
    setIndent(pe == rmNenhuma ? -1 : CiRecuo);
    setCursor(pe == rmNenhuma ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setToolTip(pe == rmNenhuma ? QString()
                               : QStringLiteral("Clique para manter este valor no próximo registro"));
    update();
}

void TkvRotuloItem::mousePressEvent(QMouseEvent *pEvento)
{
    if (FeMarca != rmNenhuma && pEvento->button() == Qt::LeftButton) {
        SetMarca(FeMarca == rmMantido ? rmNaoMantido : rmMantido);
        return;
    }
    // Otherwise a click on the caption focuses its control.
    if (buddy())
        buddy()->setFocus(Qt::MouseFocusReason);
    QLabel::mousePressEvent(pEvento);
}

void TkvRotuloItem::paintEvent(QPaintEvent *pEvento)
{
    QLabel::paintEvent(pEvento);
    if (FeMarca == rmNenhuma)
        return;
    QPainter LPintor(this);
    LPintor.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: in a label 20 high the circle starts at y = 5.5.
    const QRectF LMarca(1, (height() - CiMarca) / 2.0, CiMarca, CiMarca);
    const QColor LCor = palette().color(QPalette::Highlight);
    LPintor.setPen(QPen(LCor, 1.5));
    LPintor.setBrush(FeMarca == rmMantido ? LCor : Qt::transparent);
    LPintor.drawEllipse(LMarca);
}
