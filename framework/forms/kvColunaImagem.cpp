/*
 * Draws a binary cell as a picture. After the style has drawn the cell with its text blanked,
 * paint asks Miniatura for a thumbnail that fits the inner area and centres it there. Miniatura
 * decodes and scales only when the pixmap cache lacks that content at that size. sizeHint raises
 * low rows so that the picture has room.
 */
#include "kvColunaImagem.h"

#include "kvOracleDataSet.h"
#include "kvModeloGrade.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPainter>
#include <QPixmapCache>

TkvColunaImagem::TkvColunaImagem(QObject *pPai) : QStyledItemDelegate(pPai) {}

QPixmap TkvColunaImagem::Miniatura(const QByteArray &paBytes, const QSize &pTamanho)
{
    if (paBytes.isEmpty() || pTamanho.isEmpty())
        return QPixmap();
    // The key comes from the content and the size, not from the row, so equal pictures share one
    // entry and changed bytes or a resized column get a new one.
    const QString LsChave = QStringLiteral("kvColunaImagem:%1:%2x%3")
                                .arg(QString::fromLatin1(QCryptographicHash::hash(paBytes, QCryptographicHash::Md5).toHex()))
                                .arg(pTamanho.width())
                                .arg(pTamanho.height());
    QPixmap LMiniatura;
    if (QPixmapCache::find(LsChave, &LMiniatura))
        return LMiniatura;
    QPixmap LOriginal;
    if (!LOriginal.loadFromData(paBytes))
        return QPixmap();
    LMiniatura = LOriginal.scaled(pTamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(LsChave, LMiniatura);
    return LMiniatura;
}

void TkvColunaImagem::paint(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const
{
    // The cell's background and selection as the style draws them, without the bytes as text.
    QStyleOptionViewItem LOpcao(pOpcao);
    initStyleOption(&LOpcao, pIndice);
    LOpcao.text.clear();
    const QWidget *LpWidget = pOpcao.widget;
    (LpWidget ? LpWidget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &LOpcao, pPintor, LpWidget);
    // A margin of 2 pixels on each side: a 100x48 cell leaves 96x44, into which an 800x400 picture
    // scales to 88x44.
    const QRect LArea = pOpcao.rect.adjusted(2, 2, -2, -2);
    const QPixmap LMiniatura = Miniatura(pIndice.data(TkvModeloGrade::CiPapelValor).toByteArray(), LArea.size());
    if (LMiniatura.isNull())
        return;
    const QRect LAlvo(QPoint(0, 0), LMiniatura.deviceIndependentSize().toSize());
    pPintor->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, LAlvo.size(), LArea), LMiniatura);
}

QSize TkvColunaImagem::sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const
{
    return QStyledItemDelegate::sizeHint(pOpcao, pIndice).expandedTo(QSize(CiAltura, CiAltura));
}
