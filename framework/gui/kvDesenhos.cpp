/*
 * Paints small pictures with QPainter on a grid of 16 by 16 logical units, whatever the pixel size
 * asked for. The public function has each picture painted twice, at the requested side and at
 * double it, and joins both in one icon. For each pass a transparent pixmap is made, the painter
 * is scaled to the grid, and one switch draws the shape. The painter's pen, brush and font stay
 * set between calls, so within a shape the order of setting and drawing decides the colours, and
 * later pieces cover earlier ones.
 */
#include "kvDesenhos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

const QColor CVerde(0x2E, 0x9E, 0x3E);
const QColor CVermelho(0xD0, 0x3B, 0x2F);
const QColor CCinza(0x8C, 0x8C, 0x8C);
const QColor CAzul(0x2F, 0x6F, 0xC0);
const QColor CAmarelo(0xF2, 0xB8, 0x1C);
const QColor CMarrom(0xB0, 0x7A, 0x40);
const QColor CEscuro(0x33, 0x33, 0x33);

QPen Traco(const QColor &pCor, qreal pLargura)
{
    // Round caps reach half the pen width beyond the end points, so strokes keep some distance
    // from the edge of the grid.
    return QPen(pCor, pLargura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Seta(QPainter &p, bool pbDireita, qreal pX)
{
    // A triangle 5 units wide pointing left or right, its base at pX.
    const qreal d = pbDireita ? 5 : -5;
    // Uses the pen and brush the caller has set. A base at 6 pointing right puts the tip at 11.
    p.drawPolygon(QPolygonF({QPointF(pX, 3), QPointF(pX + d, 8), QPointF(pX, 13)}));
}

void Interruptor(QPainter &p, bool pbLigado)
{
    p.setPen(Qt::NoPen);
    p.setBrush(pbLigado ? CVerde : CCinza);
    // The radius is half the height, so the ends are semicircles centred at x 4.5 and 11.5. The
    // knob sits on one of those centres, and its radius of 2.5 leaves a rim of one unit.
    p.drawRoundedRect(QRectF(1, 4.5, 14, 7), 3.5, 3.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(pbLigado ? 11.5 : 4.5, 8), 2.5, 2.5);
}

void DesenhaEm(QPainter &p, TkvDesenho pDesenho, const QColor &pCor, int piNumero)
{
    switch (pDesenho) {
    case TkvDesenho::Sim:
        p.setPen(Traco(CVerde, 2.4));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case TkvDesenho::Nao:
        p.setPen(Traco(CVermelho, 2.4));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TkvDesenho::Ligado:
    case TkvDesenho::Desligado:
        Interruptor(p, pDesenho == TkvDesenho::Ligado);
        break;
    case TkvDesenho::Primeiro:
    case TkvDesenho::Ultimo: {
        const bool LbDireita = pDesenho == TkvDesenho::Ultimo;
        p.setPen(Qt::NoPen);
        p.setBrush(CAzul);
        // The two pictures mirror each other around x 8. For the last one the arrow runs from 6 to
        // 11 and the bar from 11.5 to 13; for the first, the arrow runs from 10 to 5 and the bar
        // from 4.5 to 3.
        p.drawRect(QRectF(LbDireita ? 11.5 : 3, 3, 1.5, 10));
        Seta(p, LbDireita, LbDireita ? 6 : 10);
        break;
    }
    case TkvDesenho::Anterior:
    case TkvDesenho::Proximo:
        p.setPen(Qt::NoPen);
        p.setBrush(CAzul);
        // Either way the triangle covers x 5.5 to 10.5, so it stays centred on 8.
        Seta(p, pDesenho == TkvDesenho::Proximo, pDesenho == TkvDesenho::Proximo ? 5.5 : 10.5);
        break;
    case TkvDesenho::Ponto:
        p.setPen(QPen(pCor.darker(130), 1));
        p.setBrush(pCor);
        p.drawEllipse(QPointF(8, 8), 5, 5);
        break;
    case TkvDesenho::Menos:
        p.setPen(Qt::NoPen);
        p.setBrush(CVermelho);
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 7, 7, 2));
        break;
    case TkvDesenho::Cadeado:
        p.setPen(Traco(CEscuro, 1.6));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this is
        // the upper half of the ellipse. It ends at y 6, where the two lines carry it down to 8.
        p.drawArc(QRectF(5, 2, 6, 8), 0, 180 * 16);
        p.drawLine(QPointF(5, 6), QPointF(5, 8));
        p.drawLine(QPointF(11, 6), QPointF(11, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(CAmarelo);
        // Drawn after the shackle to hide the ends of its lines, which pass the body's top edge at
        // 7.5.
        p.drawRoundedRect(QRectF(3, 7.5, 10, 7), 1, 1);
        break;
    case TkvDesenho::Ampulheta:
        p.setPen(Traco(CAzul, 1.4));
        p.setBrush(CAzul.lighter(170));
        // The outline passes through (8, 8) twice, which makes two triangles touching at their
        // tips.
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(12, 2), QPointF(8, 8), QPointF(12, 14), QPointF(4, 14), QPointF(8, 8)}));
        break;
    case TkvDesenho::Lapis:
        p.setPen(Qt::NoPen);
        p.setBrush(CAmarelo);
        p.drawPolygon(QPolygonF({QPointF(11, 2), QPointF(14, 5), QPointF(6, 13), QPointF(3, 10)}));
        p.setBrush(CEscuro);
        // Shares the edge from (3, 10) to (6, 13) with the body, so no gap shows between them.
        p.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(6, 13), QPointF(2, 14)}));
        break;
    case TkvDesenho::Validado:
        p.setPen(Qt::NoPen);
        p.setBrush(CVerde);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(Traco(Qt::white, 1.8));
        p.drawPolyline(QPolygonF({QPointF(4.8, 8.2), QPointF(7.2, 10.6), QPointF(11.3, 5.6)}));
        break;
    case TkvDesenho::Estrela: {
        QPolygonF LEstrela;
        // Ten corners 36 degrees apart alternate between the outer radius 6.8 and the inner 2.8.
        // As y grows downwards, -90 degrees is the top: corner 0 lies at (8, 1.7). The centre is
        // at y 8.5 because the lower points reach only about 5.5 below it, so the star looks
        // centred.
        for (int i = 0; i < 10; ++i) {
            const qreal LRaio = i % 2 ? 2.8 : 6.8;
            const qreal LAngulo = qDegreesToRadians(-90.0 + i * 36.0);
            LEstrela << QPointF(8 + LRaio * qCos(LAngulo), 8.5 + LRaio * qSin(LAngulo));
        }
        p.setPen(QPen(CAmarelo.darker(140), 0.8));
        p.setBrush(CAmarelo);
        p.drawPolygon(LEstrela);
        break;
    }
    case TkvDesenho::Defeito:
        p.setPen(Traco(CEscuro, 1.1));
        // Each pass crosses two lines at x 8, giving a leg on either side; the body painted
        // afterwards covers the crossings.
        for (qreal y : {6.0, 9.0, 12.0}) {
            p.drawLine(QPointF(2.5, y - 1), QPointF(13.5, y + 1));
            p.drawLine(QPointF(13.5, y - 1), QPointF(2.5, y + 1));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(CVermelho);
        p.drawEllipse(QRectF(5, 4, 6, 10));
        p.setBrush(CEscuro);
        p.drawEllipse(QPointF(8, 3.5), 2, 2);
        break;
    case TkvDesenho::Pessoas:
        p.setPen(Qt::NoPen);
        p.setBrush(CAzul.lighter(140));
        p.drawEllipse(QPointF(11, 5), 2.2, 2.2);
        // A chord closes the half ellipse with a straight line, giving filled shoulders. The paler
        // figure comes first so that the front one overlaps it.
        p.drawChord(QRectF(7, 8, 8, 8), 0, 180 * 16);
        p.setBrush(CAzul);
        p.drawEllipse(QPointF(6, 6), 2.5, 2.5);
        p.drawChord(QRectF(1.5, 9, 9, 9), 0, 180 * 16);
        break;
    case TkvDesenho::Moeda:
        p.setPen(QPen(CAmarelo.darker(150), 1));
        p.setBrush(CAmarelo);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(Traco(CAmarelo.darker(200), 1.4));
        // The upper arc ends and the lower one begins at (8, 8), so together they form an S, which
        // the vertical line then crosses.
        p.drawArc(QRectF(5.5, 4, 5, 4), 30 * 16, 240 * 16);
        p.drawArc(QRectF(5.5, 8, 5, 4), 210 * 16, 240 * 16);
        p.drawLine(QPointF(8, 2.8), QPointF(8, 13.2));
        break;
    case TkvDesenho::Caixa:
        p.setPen(QPen(CMarrom.darker(150), 0.8));
        p.setBrush(CMarrom.lighter(120));
        // The three faces share the corner (8, 8); the lighter, plain and darker browns give the
        // depth.
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(8, 2), QPointF(14, 5), QPointF(8, 8)}));
        p.setBrush(CMarrom);
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(8, 8), QPointF(8, 14.5), QPointF(2, 11.5)}));
        p.setBrush(CMarrom.darker(120));
        p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(8, 8), QPointF(8, 14.5), QPointF(14, 11.5)}));
        break;
    case TkvDesenho::Engrenagem: {
        QPainterPath LRoda;
        // The teeth overlap the wheel by one unit, and the default odd-even rule would leave those
        // overlaps as holes.
        LRoda.setFillRule(Qt::WindingFill);
        LRoda.addEllipse(QPointF(8, 8), 5, 5);
        for (int i = 0; i < 8; ++i) {
            QTransform LGiro;
            // Points are transformed in the reverse of the call order: the tooth turns around the
            // origin first and only then moves to the centre of the picture.
            LGiro.translate(8, 8).rotate(i * 45.0);
            LRoda.addPolygon(LGiro.map(QPolygonF(QRectF(-1.3, -7, 2.6, 3))));
        }
        QPainterPath LFuro;
        LFuro.addEllipse(QPointF(8, 8), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(CCinza.darker(130));
        // The wheel and its teeth are merged into one outline before the centre hole is cut out.
        p.drawPath(LRoda.simplified().subtracted(LFuro));
        break;
    }
    case TkvDesenho::Grafico:
        p.setPen(Traco(CEscuro, 1));
        p.drawLine(QPointF(2, 14), QPointF(14.5, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(CAzul);
        // Top plus height is 14 for the three bars, so they stand on the base line.
        p.drawRect(QRectF(3, 9, 2.5, 5));
        p.setBrush(CVerde);
        p.drawRect(QRectF(6.8, 5, 2.5, 9));
        p.setBrush(CAmarelo);
        p.drawRect(QRectF(10.6, 2, 2.5, 12));
        break;
    case TkvDesenho::Programa: {
        QColor LCor;
        // Neighbouring numbers get hues 47 degrees apart, wrapping at 360: number 8 gives 376, so
        // hue 16. As 47 and 360 share no factor, numbers 0 to 359 all get different hues.
        LCor.setHsv((piNumero * 47) % 360, 150, 190);
        p.setPen(Qt::NoPen);
        p.setBrush(LCor);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        QFont LFonte;
        LFonte.setBold(true);
        // The size is in grid units because the painter is scaled: 7 becomes 14 pixels in a
        // picture of 32. Number 0 shows three letters, which need the smaller size.
        LFonte.setPixelSize(piNumero == 0 ? 5 : 7);
        p.setFont(LFonte);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter,
                   piNumero == 0 ? QStringLiteral("GXR") : QString::number(piNumero));
        break;
    }
    }
}

QPixmap Pintura(TkvDesenho pDesenho, int piLado, const QColor &pCor, int piNumero)
{
    QPixmap LImagem(piLado, piLado);
    // A new pixmap holds undefined pixels, so it must be cleared before painting.
    LImagem.fill(Qt::transparent);
    QPainter p(&LImagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on coordinates are grid units: with a side of 24 the factor is 1.5, and a length
    // of 5 covers 7.5 pixels.
    p.scale(piLado / 16.0, piLado / 16.0);
    DesenhaEm(p, pDesenho, pCor, piNumero);
    return LImagem;
}

}  // namespace

QIcon kvDesenha(TkvDesenho pDesenho, int piLado, const QColor &pCor, int piNumero)
{
    QIcon LIcone;
    LIcone.addPixmap(Pintura(pDesenho, piLado, pCor, piNumero));
    // Painted anew at double size rather than enlarged, so that dense screens get sharp edges.
    LIcone.addPixmap(Pintura(pDesenho, piLado * 2, pCor, piNumero));
    return LIcone;
}
