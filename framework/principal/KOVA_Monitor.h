#pragma once

#include <QDialog>

class QAbstractItemModel;
class QTableView;

// The performance monitor's rows in a grid; frees itself when closed.
class TFKOVA_Monitor : public QDialog {
    Q_OBJECT
public:
    explicit TFKOVA_Monitor(QAbstractItemModel *poMonitor, QWidget *poPai = nullptr);

private:
    QTableView *grdMonitor;
};
