/*
 * Draws a dialog picture from its SVG resource, sharp on high-density screens.
 */
#include "kvImagensDialogo.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

QPixmap ImagemDialogo(const QString &psNome, int piTamanho)
{
    const qreal LnEscala = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap LImagem(QSize(piTamanho, piTamanho) * LnEscala);
    LImagem.fill(Qt::transparent);
    QSvgRenderer LSvg(QStringLiteral(":/dialogos/%1.svg").arg(psNome));
    QPainter LPintor(&LImagem);
    LSvg.render(&LPintor);
    LPintor.end();
    // At ratio 2, a size of 128 has 256 pixels but still lays out as 128.
    LImagem.setDevicePixelRatio(LnEscala);
    return LImagem;
}
