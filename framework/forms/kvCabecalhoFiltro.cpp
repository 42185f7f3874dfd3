/*
 * Draws a funnel button in the header sections and turns a click on it into FiltroPedido.
 * BotaoNaSecao is the one source of the button's place: paintSection draws there, and
 * RetanguloBotao and ColunaDoBotao use it to test the mouse. A press on a button sets
 * FbPressionado and is kept from QHeaderView, and the release that follows emits the signal.
 * Whether a column is filtered comes from the model's header data.
 */
#include "kvCabecalhoFiltro.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

#include "kvFiltroGrade.h"

namespace {

const int CiLarguraBotao = 16;

}  // namespace

TkvCabecalhoFiltro::TkvCabecalhoFiltro(QWidget *pPai)
    : QHeaderView(Qt::Horizontal, pPai)
{
}

QRect TkvCabecalhoFiltro::BotaoNaSecao(const QRect &pSecao) const
{
    // QRect::right() is the last pixel inside, hence the + 1: a section at x 100, 80 wide, has
    // right() 179 and its button covers 164 to 179.
    return QRect(pSecao.right() - CiLarguraBotao + 1, pSecao.top(), CiLarguraBotao, pSecao.height());
}

QRect TkvCabecalhoFiltro::RetanguloBotao(int piColuna) const
{
    // Also takes the -1 that logicalIndexAt returns outside the sections; the empty rectangle
    // contains no point, so ColunaDoBotao answers -1.
    if (piColuna < 0 || piColuna >= count() || isSectionHidden(piColuna) || !model())
        return QRect();
    return BotaoNaSecao(QRect(sectionViewportPosition(piColuna), TopoSecoes(), sectionSize(piColuna),
                              height() - TopoSecoes()));
}

int TkvCabecalhoFiltro::ColunaDoBotao(const QPoint &pPonto) const
{
    const int LiColuna = logicalIndexAt(pPonto);
    return RetanguloBotao(LiColuna).contains(pPonto) ? LiColuna : -1;
}

void TkvCabecalhoFiltro::paintSection(QPainter *pPintor, const QRect &pRet, int piColuna) const
{
    // A section under 32 pixels is left whole to the base class: the button would take more than
    // half of it.
    if (!model() || pRet.width() < 2 * CiLarguraBotao) {
        QHeaderView::paintSection(pPintor, pRet, piColuna);
        return;
    }
    // Caption and sort arrow keep to the left of the button, which has a section of its own.
    const QRect LBotao = BotaoNaSecao(pRet);
    pPintor->save();
    QHeaderView::paintSection(pPintor, pRet.adjusted(0, 0, -CiLarguraBotao, 0), piColuna);
    pPintor->restore();
    pPintor->save();
    // The header clips each section's painting to the rectangle it was given.
    pPintor->setClipRect(LBotao);
    QStyleOptionHeader LOpcao;
    initStyleOption(&LOpcao);
    LOpcao.rect = LBotao;
    style()->drawControl(QStyle::CE_HeaderSection, &LOpcao, pPintor, this);
    const bool LbFiltrada = model()->headerData(piColuna, orientation(), CkvPapelColunaFiltrada).toBool();
    // A funnel: hollow and grey when the column is not filtered, filled in the highlight colour when it is.
    const QPointF LCentro = QRectF(LBotao).center();
    QPainterPath LFunil;
    LFunil.moveTo(LCentro + QPointF(-5, -4));
    LFunil.lineTo(LCentro + QPointF(5, -4));
    LFunil.lineTo(LCentro + QPointF(1, 1));
    LFunil.lineTo(LCentro + QPointF(1, 5));
    LFunil.lineTo(LCentro + QPointF(-1, 4));
    LFunil.lineTo(LCentro + QPointF(-1, 1));
    LFunil.closeSubpath();
    pPintor->setRenderHint(QPainter::Antialiasing);
    const QColor LCor = LbFiltrada ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    pPintor->setPen(QPen(LCor, 1));
    pPintor->setBrush(LbFiltrada ? QBrush(LCor) : Qt::NoBrush);
    pPintor->drawPath(LFunil);
    pPintor->restore();
}

QSize TkvCabecalhoFiltro::sectionSizeFromContents(int piColuna) const
{
    // Room for the button beside the caption.
    return QHeaderView::sectionSizeFromContents(piColuna) + QSize(CiLarguraBotao, 0);
}

void TkvCabecalhoFiltro::mousePressEvent(QMouseEvent *pEvento)
{
    // The base class never sees this press, so it starts no sort, move or resize.
    if (pEvento->button() == Qt::LeftButton && ColunaDoBotao(pEvento->position().toPoint()) >= 0) {
        FbPressionado = true;
        pEvento->accept();
        return;
    }
    QHeaderView::mousePressEvent(pEvento);
}

void TkvCabecalhoFiltro::mouseReleaseEvent(QMouseEvent *pEvento)
{
    if (!FbPressionado) {
        QHeaderView::mouseReleaseEvent(pEvento);
        return;
    }
    // Cleared before the emit, so a slot that runs its own event loop does not find the press
    // still pending. A release off the buttons emits nothing.
    FbPressionado = false;
    pEvento->accept();
    const int LiColuna = ColunaDoBotao(pEvento->position().toPoint());
    if (LiColuna >= 0)
        emit FiltroPedido(LiColuna);
}
