/*
 * Draws a list of labelled values as a funnel or a pyramid and reports which segment was clicked.
 * Segmento alone computes the geometry, afresh from the points and the widget's size on each call;
 * painting and hit testing both use it, so a click matches what is drawn.
 */
#include "kvFunil.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Points take the colours in turn and start over after the eighth.
const QColor CaCores[] = {QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b), QColor(0x59, 0xa1, 0x4f),
                          QColor(0xe1, 0x57, 0x59), QColor(0x76, 0xb7, 0xb2), QColor(0xed, 0xc9, 0x48),
                          QColor(0xb0, 0x7a, 0xa1), QColor(0x9c, 0x75, 0x5f)};

}  // namespace

TkvFunil::TkvFunil(TForma peForma, QWidget *poPai) : QWidget(poPai), FeForma(peForma)
{
    setObjectName(peForma == Funil ? QStringLiteral("Funil") : QStringLiteral("Piramide"));
    setMinimumSize(240, 160);
}

void TkvFunil::DefinePontos(const QList<TPonto> &paPontos)
{
    FaPontos = paPontos;
    update();
}

// A widget 400 wide and 300 high gives an area of 160 by 280 starting at (10, 10); the lower limit
// of 40 keeps the shape from collapsing.
QRectF TkvFunil::AreaDesenho() const
{
    // The shape on the left 45 %, the labels beside it.
    return QRectF(10, 10, std::max(40.0, width() * 0.45 - 20), std::max(40, height() - 20));
}

QPolygonF TkvFunil::Segmento(int piPonto) const
{
    if (piPonto < 0 || piPonto >= FaPontos.size())
        return {};
    double LnTotal = 0;
    for (const TPonto &LPonto : FaPontos)
        LnTotal += std::max(0.0, LPonto.nValor);
    const QRectF LArea = AreaDesenho();
    // Every point gets a minimum share, so that a zero value still shows its label.
    const int LiQtde = int(FaPontos.size());
    const double LnMinimo = 0.06;
    // The shares add up to 1: values 3 and 1 give (0.06 + 0.75) / 1.12 = 0.723 and (0.06 + 0.25) /
    // 1.12 = 0.277. Negative values count as 0, and when the total is 0 all points get equal
    // shares.
    const auto LParte = [&](int i) {
        const double LnFracao = LnTotal > 0 ? std::max(0.0, FaPontos[i].nValor) / LnTotal : 1.0 / LiQtde;
        return (LnMinimo + LnFracao) / (1 + LnMinimo * LiQtde);
    };
    double LnInicio = 0;
    // The volume pipe stacks from the top, the pyramid from the base.
    for (int i = 0; i < piPonto; ++i)
        LnInicio += LParte(i);
    const double LnFim = LnInicio + LParte(piPonto);
    // The funnel narrows from full width at the top to 30 % at the bottom; the pyramid widens from
    // 0 to full width.
    const auto LLargura = [&](double pnFracaoDoTopo) {
        return FeForma == Funil ? LArea.width() * (1 - 0.7 * pnFracaoDoTopo) : LArea.width() * pnFracaoDoTopo;
    };
    double LnTopo = LnInicio, LnBase = LnFim;
    // Mirrors the fractions: with the values 3 and 1, the first point then reaches from 0.277 down
    // to 1, the base.
    if (FeForma == Piramide) {
        LnTopo = 1 - LnFim;
        LnBase = 1 - LnInicio;
    }
    const double LnY1 = LArea.top() + LnTopo * LArea.height(), LnY2 = LArea.top() + LnBase * LArea.height();
    const double LnMeio = LArea.center().x();
    const double LnL1 = LLargura(LnTopo) / 2, LnL2 = LLargura(LnBase) / 2;
    QPolygonF LForma;
    LForma << QPointF(LnMeio - LnL1, LnY1) << QPointF(LnMeio + LnL1, LnY1) << QPointF(LnMeio + LnL2, LnY2)
           << QPointF(LnMeio - LnL2, LnY2);
    return LForma;
}

// Returns the lowest index whose segment holds the position, or -1 beside the shape, on a label
// for instance; mousePressEvent then emits nothing.
int TkvFunil::PontoEm(const QPointF &pPosicao) const
{
    for (int i = 0; i < FaPontos.size(); ++i)
        if (Segmento(i).containsPoint(pPosicao, Qt::OddEvenFill))
            return i;
    return -1;
}

void TkvFunil::paintEvent(QPaintEvent *)
{
    QPainter LPintor(this);
    LPintor.setRenderHint(QPainter::Antialiasing);
    LPintor.fillRect(rect(), palette().base());
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    const double LnTexto = AreaDesenho().right() + 16;
    for (int i = 0; i < FaPontos.size(); ++i) {
        const QPolygonF LForma = Segmento(i);
        LPintor.setPen(QPen(palette().base().color(), 1.5));
        LPintor.setBrush(CaCores[i % std::size(CaCores)]);
        LPintor.drawPolygon(LForma);
        const double LnY = LForma.boundingRect().center().y();
        LPintor.setPen(palette().mid().color());
        LPintor.drawLine(QPointF(LForma.boundingRect().center().x() + 4, LnY), QPointF(LnTexto - 4, LnY));
        LPintor.setPen(palette().text().color());
        // The Brazilian locale is fixed, so 1234.5 appears as 1.234,50 whatever the system's
        // settings.
        LPintor.drawText(QRectF(LnTexto, LnY - 10, width() - LnTexto, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         FaPontos[i].sRotulo + QStringLiteral(": ") + LLocal.toString(FaPontos[i].nValor, 'f', 2));
    }
}

void TkvFunil::mousePressEvent(QMouseEvent *pEvento)
{
    const int LiPonto = PontoEm(pEvento->position());
    if (LiPonto >= 0)
        emit PontoClicado(FaPontos[LiPonto].sRotulo);
}
