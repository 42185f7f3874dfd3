#pragma once

#include <QHeaderView>

// A column header with a filter button at the right end of every section: the button of a
// filtered column is drawn highlighted; a click on it asks for the column's filter instead
// of sorting.
class TkvCabecalhoFiltro : public QHeaderView {
    Q_OBJECT
public:
    explicit TkvCabecalhoFiltro(QWidget *pPai = nullptr);

    // Where a column's filter button is, in viewport coordinates; empty when it is hidden.
    QRect RetanguloBotao(int piColuna) const;

signals:
    void FiltroPedido(int piColuna);

protected:
    void paintSection(QPainter *pPintor, const QRect &pRet, int piColuna) const override;
    QSize sectionSizeFromContents(int piColuna) const override;
    void mousePressEvent(QMouseEvent *pEvento) override;
    void mouseReleaseEvent(QMouseEvent *pEvento) override;
    // Top of the captions' row (a banded header paints its bands above it).
    virtual int TopoSecoes() const { return 0; }

private:
    QRect BotaoNaSecao(const QRect &pSecao) const;
    int ColunaDoBotao(const QPoint &pPonto) const;

    bool FbPressionado = false;
};
