#pragma once

#include "kvCentavos.h"

#include <QDialog>

class QPushButton;
class TkvGridDBTableView;
class TkvOracleDataSet;

// "Atribui Título Manualmente à Varredura DDA": the candidate instalments of the slip's
// supplier; "Gravar" only while the focused one has the slip's value.
class TFPAGA_DDA_AtribuiManualmente : public QDialog {
    Q_OBJECT
public:
    TFPAGA_DDA_AtribuiManualmente(TkvOracleDataSet *poCandidatos, const TkvCentavos &pValorItem, QWidget *pPai = nullptr);

    TkvGridDBTableView *tvTitulos;
    QPushButton *btGravar;
    QPushButton *btCancelar;

private:
    void AtualizaGravar();
    TkvOracleDataSet *FpCandidatos;
    TkvCentavos FValorItem;
};
