/*
 * Turns the cell's text into a check state once the base class has filled the option: a trimmed
 * "1" is ticked, other text or none is unticked.
 */
#include "kvColunaMarcada.h"

TkvColunaMarcada::TkvColunaMarcada(QObject *pPai) : QStyledItemDelegate(pPai) {}

void TkvColunaMarcada::initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const
{
    QStyledItemDelegate::initStyleOption(pOpcao, pIndice);
    const QString LsValor = pIndice.data(Qt::DisplayRole).toString().trimmed();
    pOpcao->features |= QStyleOptionViewItem::HasCheckIndicator;
    pOpcao->checkState = LsValor == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    pOpcao->text.clear();
}
