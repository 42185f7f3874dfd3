#pragma once

#include "FORMBaseFicha.h"

#include <QHash>

class QLineEdit;
class QTabWidget;
class TkvGridDBTableView;
class TkvOracleDataSet;

// The read-only sheet of one service invoice: its header (vw_sfct_nota), its items, its
// collection instalments with their account and receipt, and the addresses it was e-mailed
// to, read on the application's session. An invoice the reader cannot see raises, and no sheet
// shows. It is the record sheet of the invoice kinds (7, 9) for the screens below billing.
class TFGXRFichaLancamento_NotaFiscal : public T_FormFicha {
    Q_OBJECT
public:
    explicit TFGXRFichaLancamento_NotaFiscal(QWidget *pPai = nullptr);

    // Creates, shows modally and frees the sheet of invoice piCodNota.
    static void MostraNota(int piCodNota);

    // The text of a header field, by column name.
    QString Texto(const QString &psCampo) const;

    QTabWidget *pcDetalhes;
    TkvGridDBTableView *tvItens;
    TkvGridDBTableView *tvCobranca;
    TkvGridDBTableView *tvEmails;
    TkvOracleDataSet *QItens;
    TkvOracleDataSet *QCobranca;
    TkvOracleDataSet *QEmails;

protected:
    void CarregaFicha() override;

private:
    QHash<QString, QLineEdit *> FaCampos;
};
