#pragma once

#include "FORMBaseFicha.h"

class TkvGridDBTableView;
class TkvOracleDataSet;
class QLabel;

// The read-only sheet of one payment lot: its account, kind, situation and total, and its
// instalments by transaction (vw_fin_lotepagto, vw_fin_lotepagtotrans). A lot the reader
// cannot see raises, and no sheet shows.
class TFGXRFichaLancamento_Lote : public T_FormFicha {
    Q_OBJECT
public:
    explicit TFGXRFichaLancamento_Lote(QWidget *pPai = nullptr);

    QLabel *lbLote;
    TkvGridDBTableView *tvTransacoes;

protected:
    void CarregaFicha() override;

private:
    TkvOracleDataSet *QTransacoes;
};
