#pragma once

#include <QStyledItemDelegate>

// A grid column of pictures (a binary column holding a JPEG or PNG): each cell shows its
// picture scaled into the cell, keeping its proportions; a cell without one, or with bytes
// that are no picture, stays empty. Decoded pictures are kept in Qt's pixmap cache.
class TkvColunaImagem : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The height rows need to show the pictures.
    static constexpr int CiAltura = 48;

    explicit TkvColunaImagem(QObject *pPai = nullptr);
    void paint(QPainter *pPintor, const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override;
    QSize sizeHint(const QStyleOptionViewItem &pOpcao, const QModelIndex &pIndice) const override;
    // The picture of a cell at the size given; null when the bytes hold none.
    static QPixmap Miniatura(const QByteArray &paBytes, const QSize &pTamanho);
};
