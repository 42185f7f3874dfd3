/*
 * Shows the rows of a model it is given in a read-only grid; the model stays with the caller and
 * must outlive the window.
 */
#include "KOVA_Monitor.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

TFKOVA_Monitor::TFKOVA_Monitor(QAbstractItemModel *poMonitor, QWidget *poPai)
    : QDialog(poPai)
    , grdMonitor(new QTableView(this))
{
    setObjectName(QStringLiteral("FKOVA_Monitor"));
    // The window must therefore be created with new, never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Monitor de ações"));
    grdMonitor->setObjectName(QStringLiteral("grdMonitor"));
    grdMonitor->setModel(poMonitor);
    grdMonitor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMonitor->horizontalHeader()->setStretchLastSection(true);
    auto *LLayout = new QVBoxLayout(this);
    LLayout->addWidget(grdMonitor);
    resize(720, 400);
}
