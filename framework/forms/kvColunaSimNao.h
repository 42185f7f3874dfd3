#pragma once

#include <QStyledItemDelegate>

// A grid column of 1/0 values shown as "Sim" and "Não" with their pictures, left-aligned.
class TkvColunaSimNao : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TkvColunaSimNao(QObject *pPai = nullptr);
    QString displayText(const QVariant &pvValor, const QLocale &pLocal) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const override;
};
