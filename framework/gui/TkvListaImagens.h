#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSize>

// A list of pictures of one size that screens name by index, like the image lists of the
// screen designs. An index without a picture gives a null icon.
class TkvListaImagens : public QObject {
    Q_OBJECT
public:
    TkvListaImagens(const QString &psNome, int piLado, QObject *paDono = nullptr);

    QSize Tamanho() const { return FTamanho; }
    int Quantidade() const { return int(FIcones.size()); }
    QIcon Icone(int piIndice) const;
    QPixmap Pixmap(int piIndice) const;
    // Puts the picture at the index, growing the list with empty places as needed.
    void Define(int piIndice, const QIcon &pIcone);

private:
    QSize FTamanho;
    QList<QIcon> FIcones;
};
