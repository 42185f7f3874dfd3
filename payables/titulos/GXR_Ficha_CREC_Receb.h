#pragma once

#include "FORMBaseFicha.h"

#include <QPointer>

class QDialog;
class TFKOVA_Documento_Mostra;
class TkvGridDBTableView;
class TkvOracleDataSet;

// The received invoice a purchase title came from: its header, its items with their purchase
// orders, and its PDF and XML, shown inside the program (never written to a shared folder nor
// opened by the system). An id that is no invoice the user may read raises, and no sheet shows.
class TTFicha_CREC_Receb : public T_FormFicha {
    Q_OBJECT
public:
    explicit TTFicha_CREC_Receb(QWidget *pPai = nullptr);
    ~TTFicha_CREC_Receb() override;

    TkvGridDBTableView *tvNota;
    TkvGridDBTableView *tvItens;

    // The invoice's PDF in the document viewer; its XML as text. Null when it has none.
    TFKOVA_Documento_Mostra *MostraPDF();
    QDialog *MostraXML();

protected:
    void CarregaFicha() override;
    void closeEvent(QCloseEvent *pEvento) override;

private:
    void CelulaClicada(const QModelIndex &pIndice);

    TkvOracleDataSet *QNota;
    TkvOracleDataSet *QItens;
    QPointer<TFKOVA_Documento_Mostra> FpPDF;
    QPointer<QDialog> FpXML;
};
