#pragma once

#include <functional>

#include "kvCabecalhoFiltro.h"

// A column header in two rows: bands on top, each over the columns it groups (a band whose
// columns were moved apart shows over each run of them), column captions beneath.
class TkvCabecalhoBandas : public TkvCabecalhoFiltro {
    Q_OBJECT
public:
    explicit TkvCabecalhoBandas(QWidget *pPai = nullptr);

    // Band of a logical column (-1: none) and the caption of a band.
    void SetBandas(std::function<int(int)> pBandaDaColuna, std::function<QString(int)> pTituloBanda);
    // Where a band is painted, in header coordinates: the union of its runs; empty when
    // none of its columns shows.
    QRect RetanguloBanda(int piBanda) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *pEvento) override;
    void paintSection(QPainter *pPintor, const QRect &pRet, int piColuna) const override;
    int TopoSecoes() const override { return TemBandas() ? height() / 2 : 0; }

private:
    struct TTrecho {
        int iBanda;
        QRect rRet;
    };
    bool TemBandas() const { return bool(FBandaDaColuna); }
    // Runs of neighbouring visible columns of the same band, left to right.
    std::vector<TTrecho> Trechos() const;

    std::function<int(int)> FBandaDaColuna;
    std::function<QString(int)> FTituloBanda;
};
