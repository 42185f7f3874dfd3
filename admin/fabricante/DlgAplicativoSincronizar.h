#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TdmVIZI_aplicativo;

// "Sincronização de aplicativos": the active customer connections, ticked ones merged with
// the maker's data of the chosen kind, one after the other on the module's own session.
class TFDlgAplicativoSincronizar : public QDialog {
    Q_OBJECT
public:
    TFDlgAplicativoSincronizar(TdmVIZI_aplicativo *poModulo, QWidget *poPai = nullptr);

    QTableWidget *grConexoes;
    QComboBox *cbTipo;
    QPushButton *btSincronizar;
    QGroupBox *grAndamento;
    QLabel *lbAndamento;
    QProgressBar *pbAndamento;

    void Sincronizar();

private:
    TdmVIZI_aplicativo *FpModulo;
};
