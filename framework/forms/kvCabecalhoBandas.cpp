/*
 * Adds a row of bands above the column captions. Trechos turns the column-to-band function into
 * runs, which paintEvent draws after the base header and RetanguloBanda joins into one rectangle.
 * Once SetBandas has given that function, sizeHint, TopoSecoes and paintSection leave the upper
 * half of the header to the bands.
 */
#include "kvCabecalhoBandas.h"

#include <QPainter>
#include <QStyleOptionHeader>

TkvCabecalhoBandas::TkvCabecalhoBandas(QWidget *pPai)
    : TkvCabecalhoFiltro(pPai)
{
    setObjectName(QStringLiteral("CabecalhoBandas"));
}

void TkvCabecalhoBandas::SetBandas(std::function<int(int)> pBandaDaColuna, std::function<QString(int)> pTituloBanda)
{
    // An empty function turns the bands off, since TemBandas tests only this member.
    FBandaDaColuna = std::move(pBandaDaColuna);
    FTituloBanda = std::move(pTituloBanda);
    updateGeometry();
    viewport()->update();
}

QSize TkvCabecalhoBandas::sizeHint() const
{
    QSize LTamanho = QHeaderView::sizeHint();
    if (TemBandas())
        LTamanho.setHeight(LTamanho.height() * 2);
    return LTamanho;
}

std::vector<TkvCabecalhoBandas::TTrecho> TkvCabecalhoBandas::Trechos() const
{
    std::vector<TTrecho> LaTrechos;
    if (!TemBandas())
        return LaTrechos;
    const int LiAltura = height() / 2;
    for (int LiVisual = 0; LiVisual < count(); ++LiVisual) {
        const int LiColuna = logicalIndex(LiVisual);
        // A hidden column neither starts nor breaks a run. Visible columns of bands 0, 0, 1, 0
        // give three runs, and columns of band -1 form runs too.
        if (isSectionHidden(LiColuna))
            continue;
        const int LiBanda = FBandaDaColuna(LiColuna);
        const QRect LRet(sectionViewportPosition(LiColuna), 0, sectionSize(LiColuna), LiAltura);
        if (!LaTrechos.empty() && LaTrechos.back().iBanda == LiBanda)
            LaTrechos.back().rRet = LaTrechos.back().rRet.united(LRet);
        else
            LaTrechos.push_back({LiBanda, LRet});
    }
    return LaTrechos;
}

QRect TkvCabecalhoBandas::RetanguloBanda(int piBanda) const
{
    QRect LRet;
    // With the band's runs apart, the rectangle also covers the columns between them.
    for (const TTrecho &LTrecho : Trechos())
        if (LTrecho.iBanda == piBanda)
            LRet = LRet.united(LTrecho.rRet);
    return LRet;
}

void TkvCabecalhoBandas::paintSection(QPainter *pPintor, const QRect &pRet, int piColuna) const
{
    // The column caption takes the lower row; the bands are painted over the upper one.
    TkvCabecalhoFiltro::paintSection(pPintor, TemBandas() ? pRet.adjusted(0, pRet.height() / 2, 0, 0) : pRet, piColuna);
}

void TkvCabecalhoBandas::paintEvent(QPaintEvent *pEvento)
{
    // The sections come first, as the bands are drawn over them; a run without a band gets a
    // header with no text.
    QHeaderView::paintEvent(pEvento);
    if (!TemBandas())
        return;
    QPainter LPintor(viewport());
    for (const TTrecho &LTrecho : Trechos()) {
        QStyleOptionHeader LOpcao;
        initStyleOption(&LOpcao);
        LOpcao.rect = LTrecho.rRet;
        LOpcao.section = 0;
        LOpcao.textAlignment = Qt::AlignCenter;
        LOpcao.text = LTrecho.iBanda >= 0 ? FTituloBanda(LTrecho.iBanda) : QString();
        style()->drawControl(QStyle::CE_Header, &LOpcao, &LPintor, this);
    }
}
