#pragma once

#include "kvMapaTiles.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QQueue>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QToolButton;

// A tile map: PNG tiles in the z/x/y scheme from a server (a template with {s}, {z}, {x},
// {y}), fetched a few at a time with a disk cache, pins with hints, zoom buttons, drag to
// pan, wheel to zoom, one selected pin. Without a server it asks nothing; tiles that do not
// come leave the plain background. Besides the drop pins, circles of a given size (a
// transparent ring whose border changes under the mouse and when selected); any pin may be
// hidden, and its hint may be rich text.
class TkvMapa : public QWidget {
    Q_OBJECT
public:
    explicit TkvMapa(QWidget *poPai = nullptr);

    // The installation's tile server (Mapa/Servidor) and attribution (Mapa/Atribuicao).
    void ConfiguraDaInstalacao();
    void SetServidor(const QString &psModelo);
    void SetAtribuicao(const QString &psTexto);
    // The folder of the tile cache (by default under the user's cache folder).
    void SetPastaCache(const QString &psPasta);
    int Zoom() const { return FiZoom; }
    void SetZoom(int piZoom);
    void Centraliza(double pdLatitude, double pdLongitude);
    QPointF Centro() const;    // x() the longitude, y() the latitude

    // Adds a pin and returns its number (the pins are the map's).
    int AdicionaPino(double pdLatitude, double pdLongitude, const QString &psDica);
    // A circle of piTamanho pixels across centred on the place.
    int AdicionaCirculo(double pdLatitude, double pdLongitude, int piTamanho, const QString &psDica);
    void RemovePino(int piPino);
    void SetPinoVisivel(int piPino, bool pbVisivel);
    bool PinoVisivel(int piPino) const;
    int TamanhoDoPino(int piPino) const;    // 0 for a drop pin
    // Where the pin's place is on the widget (its circle's centre, its drop's tip).
    QPoint PontoDoPino(int piPino) const;
    int PinoQuente() const { return FiQuente; }    // under the mouse, 0 for none
    int QuantosPinos() const { return int(FaPinos.size()); }
    int PinoSelecionado() const { return FiSelecionado; }
    QString DicaDoPino(int piPino) const;
    // The tiles received and drawn (for whoever watches the map).
    int TilesRecebidos() const { return FiRecebidos; }

signals:
    void TileRecebido();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    bool event(QEvent *) override;

private:
    struct TkvPino {
        int iNumero;
        double dLatitude, dLongitude;
        QString sDica;
        int iTamanho = 0;
        bool bVisivel = true;
    };
    const TkvPino *Pino(int piPino) const;
    QPointF Origem() const;    // world pixel of the widget's top-left corner
    int PinoEm(const QPoint &pPonto) const;
    void PedeTilesVisiveis();
    void Proximo();
    void Recebeu(QNetworkReply *poResposta, const QString &psChave);
    static QString Chave(const kvMapaTiles::TkvTile &pTile);

    QString FsServidor;
    QString FsAtribuicao;
    int FiZoom = 15;
    QPointF FCentro;    // world pixel at the zoom
    QList<TkvPino> FaPinos;
    int FiProximoPino = 1;
    int FiSelecionado = 0;
    int FiQuente = 0;
    QHash<QString, QPixmap> FTiles;
    QHash<QString, bool> FPedidos;    // asked (true: in flight)
    QQueue<kvMapaTiles::TkvTile> FFila;
    int FiEmVoo = 0;
    int FiRecebidos = 0;
    QPoint FArrasto;
    bool FbArrastando = false;
    QNetworkAccessManager *FpRede;
    QToolButton *FpMais;
    QToolButton *FpMenos;
};
