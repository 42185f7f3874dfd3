#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

// An organisation chart of our own: one box per node, children under (or, rotated, beside)
// their parent, lines between them. A node is collapsed or expanded with all below it; the
// chart may fit the widget ("Zoom") or keep its natural size; the whole chart paints into an
// image at its natural size, whatever is scrolled or zoomed.
class TkvOrganograma : public QWidget {
    Q_OBJECT
public:
    struct TNo {
        QVariant vChave;
        QVariant vPai;     // null for a root
        QString sTexto;
    };
    explicit TkvOrganograma(QWidget *pPai = nullptr);

    // The nodes in their order (siblings keep it); every node expanded.
    void DefineNos(const QList<TNo> &paNos);
    int Quantidade() const { return int(FaNos.size()); }
    bool Horizontal() const { return FbHorizontal; }
    void Girar();
    bool ZoomAutomatico() const { return FbZoom; }
    void AlternaZoom();
    // The selected node and everything below it.
    void Expandir();
    void Recolher();
    QVariant Selecionado() const { return FvSelecionado; }
    void Seleciona(const QVariant &pvChave);
    // Keys of the boxes shown (collapsed subtrees hidden).
    QList<QVariant> Visiveis() const;
    // The chart at its natural size, with a margin.
    QSize TamanhoNatural() const;
    QImage Imagem() const;
    // Where the box of a shown node sits at the natural size (for tests).
    QRect Caixa(const QVariant &pvChave) const;

signals:
    void NoSelecionado(const QVariant &pvChave);

protected:
    void paintEvent(QPaintEvent *pEvento) override;
    void mousePressEvent(QMouseEvent *pEvento) override;
    QSize sizeHint() const override;

private:
    void Calcula();
    double Escala() const;
    void Pinta(QPainter &pPintor) const;
    void DefineRecolhido(const QVariant &pvChave, bool pbRecolhido);
    QList<int> Filhos(int piNo) const;

    QList<TNo> FaNos;
    QHash<QString, int> FaIndice;
    QHash<int, bool> FaRecolhido;
    QHash<int, QRect> FaCaixas;
    QSize FTamanho;
    QVariant FvSelecionado;
    bool FbHorizontal = false;
    bool FbZoom = false;
};
