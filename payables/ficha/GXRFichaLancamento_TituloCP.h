#pragma once

#include "FORMBaseFicha.h"

#include <QHash>

class QLineEdit;
class TkvGridDBTableView;
class TkvOracleDataSet;

// The read-only sheet of one payable title: its header (vw_fin_titulo) and its instalments,
// shown by T_FormFicha::MostraFicha with the title's code, read on the application's session. A code the reader cannot see
// raises, and no sheet shows.
class TFGXRFichaLancamento_TituloCP : public T_FormFicha {
    Q_OBJECT
public:
    explicit TFGXRFichaLancamento_TituloCP(QWidget *pPai = nullptr);

    // The text of a header field, by column name.
    QString Texto(const QString &psCampo) const;
    TkvGridDBTableView *tvVencimentos;

protected:
    void CarregaFicha() override;

private:
    QHash<QString, QLineEdit *> FaCampos;
    TkvOracleDataSet *QVencimentos;
};
