/*
 * Classifies a cell's value with the same helper for its text and for its icon, so that the two
 * agree. 1 and 0 get a word and a picture, and other values keep the base class's text.
 */
#include "kvColunaSimNao.h"

#include "KOVAGlobal.h"
#include "TkvListaImagens.h"

namespace {

// 1, 0, or -1 for anything else.
int SimNao(const QVariant &pvValor)
{
    const QString LsValor = pvValor.toString().trimmed();
    return LsValor == QLatin1String("1") ? 1 : LsValor == QLatin1String("0") ? 0 : -1;
}

}  // namespace

TkvColunaSimNao::TkvColunaSimNao(QObject *pPai) : QStyledItemDelegate(pPai) {}

QString TkvColunaSimNao::displayText(const QVariant &pvValor, const QLocale &pLocal) const
{
    switch (SimNao(pvValor)) {
    case 1: return QStringLiteral("Sim");
    case 0: return QStringLiteral("Não");
    default: return QStyledItemDelegate::displayText(pvValor, pLocal);
    }
}

void TkvColunaSimNao::initStyleOption(QStyleOptionViewItem *pOpcao, const QModelIndex &pIndice) const
{
    QStyledItemDelegate::initStyleOption(pOpcao, pIndice);
    const int LiValor = SimNao(pIndice.data(Qt::DisplayRole));
    pOpcao->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Other values, or a missing global module, leave the option as the base class filled it,
    // apart from the alignment just set.
    if (LiValor < 0 || !dmKOVAGlobal)
        return;
    pOpcao->features |= QStyleOptionViewItem::HasDecoration;
    pOpcao->icon = dmKOVAGlobal->siGrid16()->Icone(LiValor == 1 ? 4 : 5);
    pOpcao->decorationSize = QSize(16, 16);
}
