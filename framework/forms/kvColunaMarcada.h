#pragma once

#include <QStyledItemDelegate>

// A grid column of 1/0 values shown as a check box alone (ticked for 1), read-only.
class TkvColunaMarcada : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TkvColunaMarcada(QObject *pPai = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const override;
};
