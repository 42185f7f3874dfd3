/*
 * Paints a row of dots with one brighter than the rest. Inicia starts a timer whose ticks call
 * Avanca, which moves the bright dot and asks for a repaint.
 */
#include "kvIndicadorAtividade.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int CiPontos = 10;
constexpr int CiTamanho = 8;
constexpr int CiEspaco = 6;
}  // namespace

TkvIndicadorAtividade::TkvIndicadorAtividade(QWidget *poPai) : QWidget(poPai), FoTimer(new QTimer(this))
{
    FoTimer->setInterval(120);
    connect(FoTimer, &QTimer::timeout, this, &TkvIndicadorAtividade::Avanca);
}

void TkvIndicadorAtividade::Inicia() { FoTimer->start(); }

void TkvIndicadorAtividade::Avanca()
{
    // Wraps from 9 back to 0, so FiPosicao stays a valid dot index.
    FiPosicao = (FiPosicao + 1) % CiPontos;
    update();
}

QSize TkvIndicadorAtividade::sizeHint() const
{
    return {CiPontos * (CiTamanho + CiEspaco), CiTamanho + 4};
}

void TkvIndicadorAtividade::paintEvent(QPaintEvent *)
{
    QPainter LPintor(this);
    LPintor.setRenderHint(QPainter::Antialiasing);
    LPintor.setPen(Qt::NoPen);
    // Centres the row: ten dots of 14 pixels take 140, so a width of 200 starts at 30.
    const int LiInicio = (width() - CiPontos * (CiTamanho + CiEspaco)) / 2;
    const QColor LCor = palette().color(QPalette::Highlight);
    for (int LiPonto = 0; LiPonto < CiPontos; ++LiPonto) {
        QColor LCorPonto = LCor;
        LCorPonto.setAlpha(LiPonto == FiPosicao ? 255 : 70);
        LPintor.setBrush(LCorPonto);
        LPintor.drawEllipse(LiInicio + LiPonto * (CiTamanho + CiEspaco), 2, CiTamanho, CiTamanho);
    }
}
