#pragma once

#include "FORMBaseFicha.h"

class TkvGridDBTableView;
class TkvOracleDataSet;
class QLabel;

// The read-only sheet of an accounting entry's origin, by its origin type (the entry's
// consLanca) and id (its CodModulo): 4 a payment lot, 8 a payable title. Other origins belong
// to areas not built here and show nothing.
class TGXRFichaLancamento {
public:
    enum { CiLotePagamento = 4, CiTituloPagar = 8 };
    // Whether a sheet was shown for the origin.
    static bool MostraFicha(int piTipoOrigem, int piID);
};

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
