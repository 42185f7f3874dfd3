/*
 * Draws a pannable, zoomable tile map with pins and circles. The view is held as a centre in world
 * pixels at the current zoom, and Origem derives from it the offset used to place tiles and pins
 * and to find what is under the mouse. When the view changes, PedeTilesVisiveis queues the tiles
 * it lacks, Proximo starts a limited number of requests, and Recebeu stores each image and starts
 * the next. Tiles, requests and pins are kept in members without locking, so everything runs on
 * the widget's thread.
 */
#include "kvMapa.h"

#include "kvConfiguracaoInstalacao.h"

#include <QDir>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Further tiles wait in FFila until a reply frees a slot.
constexpr int CiEmVooMaximo = 4;
constexpr int CiZoomMinimo = 2;
constexpr int CiZoomMaximo = 19;
// Radius of the drop's head. The head's centre lies two radii above the tip, so the shape is 18
// pixels wide and 27 high; paintEvent and PinoEm must agree on this.
constexpr int CiRaioPino = 9;
// The circles' border: normal, under the mouse, selected; the fill is transparent.
const QColor CCorCirculo(186, 77, 81, 255);
const QColor CCorCirculoQuente(229, 168, 77, 255);
const QColor CCorCirculoSelecionado(95, 139, 149, 255);
const QColor CCorCirculoFundo(255, 0, 0, 0);
constexpr int CiBordaCirculo = 3;
}  // namespace

TkvMapa::TkvMapa(QWidget *poPai)
    : QWidget(poPai), FpRede(new QNetworkAccessManager(this)), FpMais(new QToolButton(this)), FpMenos(new QToolButton(this))
{
    setObjectName(QStringLiteral("kvMapa"));
    setMinimumSize(200, 160);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // highlight the circle under the mouse.
    setMouseTracking(true);
    auto *LpCache = new QNetworkDiskCache(FpRede);
    LpCache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                               + QStringLiteral("/KOVA/tiles"));
    LpCache->setMaximumCacheSize(100LL * 1024 * 1024);
    FpRede->setCache(LpCache);
    FpMais->setObjectName(QStringLiteral("btMapaMais"));
    FpMenos->setObjectName(QStringLiteral("btMapaMenos"));
    FpMais->setText(QStringLiteral("+"));
    FpMenos->setText(QStringLiteral("−"));
    FpMais->setToolTip(QStringLiteral("Aproximar"));
    FpMenos->setToolTip(QStringLiteral("Afastar"));
    FpMais->setGeometry(8, 8, 26, 26);
    FpMenos->setGeometry(8, 36, 26, 26);
    connect(FpMais, &QToolButton::clicked, this, [this] { SetZoom(FiZoom + 1); });
    connect(FpMenos, &QToolButton::clicked, this, [this] { SetZoom(FiZoom - 1); });
    FCentro = kvMapaTiles::PixelDe(-15.78, -47.93, FiZoom);    // Brasília until a pin says otherwise
}

void TkvMapa::ConfiguraDaInstalacao()
{
    SetServidor(TkvConfiguracaoInstalacao::Valor(QStringLiteral("Mapa"), QStringLiteral("Servidor")).trimmed());
    SetAtribuicao(TkvConfiguracaoInstalacao::Valor(QStringLiteral("Mapa"), QStringLiteral("Atribuicao")));
}

void TkvMapa::SetPastaCache(const QString &psPasta)
{
    // The cast holds because the constructor installs a QNetworkDiskCache; another cache class
    // there would break it.
    static_cast<QNetworkDiskCache *>(FpRede->cache())->setCacheDirectory(psPasta);
}

void TkvMapa::SetServidor(const QString &psModelo)
{
    FsServidor = psModelo;
    // Keys carry z/x/y but no server, so tiles and request marks kept so far would make
    // PedeTilesVisiveis treat the new server's tiles as already asked for.
    FTiles.clear();
    FPedidos.clear();
    FFila.clear();
    PedeTilesVisiveis();
    update();
}

void TkvMapa::SetAtribuicao(const QString &psTexto)
{
    FsAtribuicao = psTexto;
    update();
}

void TkvMapa::SetZoom(int piZoom)
{
    piZoom = std::clamp(piZoom, CiZoomMinimo, CiZoomMaximo);
    if (piZoom == FiZoom)
        return;
    // FCentro is in pixels of the current zoom, so the place must be read before FiZoom changes.
    // Centraliza then converts it back at the new zoom, latitude first, while the point holds
    // longitude in x().
    const QPointF LPonto = Centro();
    FiZoom = piZoom;
    Centraliza(LPonto.y(), LPonto.x());
}

void TkvMapa::Centraliza(double pdLatitude, double pdLongitude)
{
    FCentro = kvMapaTiles::PixelDe(pdLatitude, pdLongitude, FiZoom);
    // Tiles still waiting belong to the previous view. They carry no mark in FPedidos yet, so they
    // can be queued again if needed; requests in flight continue.
    FFila.clear();
    PedeTilesVisiveis();
    update();
}

QPointF TkvMapa::Centro() const
{
    return kvMapaTiles::PontoDe(FCentro, FiZoom);
}

int TkvMapa::AdicionaPino(double pdLatitude, double pdLongitude, const QString &psDica)
{
    // Numbers start at 1 and are not reused, which leaves 0 free to mean no pin in FiSelecionado,
    // FiQuente and PinoEm.
    FaPinos.append({FiProximoPino, pdLatitude, pdLongitude, psDica});
    update();
    return FiProximoPino++;
}

int TkvMapa::AdicionaCirculo(double pdLatitude, double pdLongitude, int piTamanho, const QString &psDica)
{
    // The size is at least 1 because 0 marks a drop pin.
    FaPinos.append({FiProximoPino, pdLatitude, pdLongitude, psDica, std::max(piTamanho, 1), true});
    update();
    return FiProximoPino++;
}

// The pointer leads into FaPinos, so it holds only until the list changes.
const TkvMapa::TkvPino *TkvMapa::Pino(int piPino) const
{
    for (const TkvPino &LPino : FaPinos)
        if (LPino.iNumero == piPino)
            return &LPino;
    return nullptr;
}

void TkvMapa::SetPinoVisivel(int piPino, bool pbVisivel)
{
    for (TkvPino &LPino : FaPinos)
        if (LPino.iNumero == piPino && LPino.bVisivel != pbVisivel) {
            LPino.bVisivel = pbVisivel;
            // PinoEm skips hidden pins, so the highlight is dropped at once; a selection is kept
            // while the pin is hidden.
            if (!pbVisivel && FiQuente == piPino)
                FiQuente = 0;
            update();
        }
}

bool TkvMapa::PinoVisivel(int piPino) const
{
    const TkvPino *LpPino = Pino(piPino);
    return LpPino && LpPino->bVisivel;
}

int TkvMapa::TamanhoDoPino(int piPino) const
{
    const TkvPino *LpPino = Pino(piPino);
    return LpPino ? LpPino->iTamanho : 0;
}

QPoint TkvMapa::PontoDoPino(int piPino) const
{
    const TkvPino *LpPino = Pino(piPino);
    // An unknown number gives (-1, -1). A known pin outside the view also gives coordinates
    // outside the widget.
    if (!LpPino)
        return QPoint(-1, -1);
    return (kvMapaTiles::PixelDe(LpPino->dLatitude, LpPino->dLongitude, FiZoom) - Origem()).toPoint();
}

void TkvMapa::RemovePino(int piPino)
{
    FaPinos.removeIf([piPino](const TkvPino &p) { return p.iNumero == piPino; });
    if (FiSelecionado == piPino)
        FiSelecionado = 0;
    if (FiQuente == piPino)
        FiQuente = 0;
    update();
}

QString TkvMapa::DicaDoPino(int piPino) const
{
    const TkvPino *LpPino = Pino(piPino);
    return LpPino ? LpPino->sDica : QString();
}

QPointF TkvMapa::Origem() const
{
    // With the centre at x 1000 and a width of 400, the left edge is world pixel 800.
    return FCentro - QPointF(width() / 2.0, height() / 2.0);
}

QString TkvMapa::Chave(const kvMapaTiles::TkvTile &pTile)
{
    // paintEvent splits this text at the slashes to get the position back, so order and separator
    // must match there.
    return QStringLiteral("%1/%2/%3").arg(pTile.z).arg(pTile.x).arg(pTile.y);
}

void TkvMapa::PedeTilesVisiveis()
{
    if (FsServidor.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const QPointF LOrigem = Origem();
    const int LiMaximo = (1 << FiZoom) - 1;
    // floor, not truncation, keeps pixels left of the world at negative columns: -10 / 256 gives
    // -1 rather than 0. With a left edge of 800 and a width of 400, the columns are 3 (800 / 256)
    // to 4 (1199 / 256); the -1 below leaves out the pixel just past the edge.
    const int LiX0 = int(std::floor(LOrigem.x() / kvMapaTiles::CiTamanhoTile));
    const int LiY0 = int(std::floor(LOrigem.y() / kvMapaTiles::CiTamanhoTile));
    const int LiX1 = int(std::floor((LOrigem.x() + width() - 1) / kvMapaTiles::CiTamanhoTile));
    const int LiY1 = int(std::floor((LOrigem.y() + height() - 1) / kvMapaTiles::CiTamanhoTile));
    // Limited to tiles that exist, at zoom 2 numbers 0 to 3; the map does not repeat sideways.
    for (int y = std::max(LiY0, 0); y <= std::min(LiY1, LiMaximo); ++y)
        for (int x = std::max(LiX0, 0); x <= std::min(LiX1, LiMaximo); ++x) {
            const kvMapaTiles::TkvTile LTile{FiZoom, x, y};
            // A key stays in FPedidos after its reply, even a failed one, so a tile is not asked
            // for again until SetServidor clears the marks.
            if (!FPedidos.contains(Chave(LTile)) && !FFila.contains(LTile))
                FFila.enqueue(LTile);
        }
    Proximo();
}

void TkvMapa::Proximo()
{
    while (FiEmVoo < CiEmVooMaximo && !FFila.isEmpty()) {
        const kvMapaTiles::TkvTile LTile = FFila.dequeue();
        const QString LsChave = Chave(LTile);
        // Marked on leaving the queue, so a pan during the download does not queue the tile again.
        FPedidos.insert(LsChave, true);
        QNetworkRequest LPedido{QUrl(kvMapaTiles::Endereco(FsServidor, LTile))};
        LPedido.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("GXR/1.0 (mapa de endereços)"));
        LPedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        // In milliseconds. A stalled request ends with an error and still reaches Recebeu, which
        // frees its slot.
        LPedido.setTransferTimeout(15000);
        QNetworkReply *LpResposta = FpRede->get(LPedido);
        ++FiEmVoo;
        connect(LpResposta, &QNetworkReply::finished, this, [this, LpResposta, LsChave] { Recebeu(LpResposta, LsChave); });
    }
}

void TkvMapa::Recebeu(QNetworkReply *poResposta, const QString &psChave)
{
    poResposta->deleteLater();
    // Counted down on failure too; together with the call to Proximo at the end, this keeps the
    // queue moving when tiles fail.
    --FiEmVoo;
    FPedidos.insert(psChave, false);
    QPixmap LImagem;
    // The second test rejects replies that arrive without error but are not an image, such as an
    // HTML page.
    if (poResposta->error() == QNetworkReply::NoError && LImagem.loadFromData(poResposta->readAll())) {
        FTiles.insert(psChave, LImagem);
        ++FiRecebidos;
        update();
        emit TileRecebido();
    }
    Proximo();
}

void TkvMapa::paintEvent(QPaintEvent *)
{
    QPainter LPintor(this);
    LPintor.fillRect(rect(), QColor(0xe8, 0xe4, 0xdc));
    const QPointF LOrigem = Origem();
    const int T = kvMapaTiles::CiTamanhoTile;
    for (auto i = FTiles.cbegin(); i != FTiles.cend(); ++i) {
        const QStringList LaPartes = i.key().split(QLatin1Char('/'));
        // Tiles of other zooms stay in memory, ready for a return to that zoom, but must not be
        // drawn at this one.
        if (LaPartes.value(0).toInt() != FiZoom)
            continue;
        // Column 3 with the left edge at 800 is drawn at 768 - 800 = -32, partly outside the
        // widget.
        const QPointF LCanto(LaPartes.value(1).toInt() * T - LOrigem.x(), LaPartes.value(2).toInt() * T - LOrigem.y());
        LPintor.drawPixmap(LCanto, i.value());
    }
    LPintor.setRenderHint(QPainter::Antialiasing);
    // Drawn in list order, so later pins cover earlier ones; PinoEm searches backwards to match.
    for (const TkvPino &LPino : FaPinos) {
        if (!LPino.bVisivel)
            continue;
        const QPointF P = kvMapaTiles::PixelDe(LPino.dLatitude, LPino.dLongitude, FiZoom) - LOrigem;
        if (LPino.iTamanho > 0) {
            // Selection wins over the mouse highlight when a circle has both.
            const QColor LBorda = LPino.iNumero == FiSelecionado ? CCorCirculoSelecionado
                                  : LPino.iNumero == FiQuente    ? CCorCirculoQuente
                                                                 : CCorCirculo;
            LPintor.setPen(QPen(LBorda, CiBordaCirculo));
            LPintor.setBrush(CCorCirculoFundo);
            LPintor.drawEllipse(P, LPino.iTamanho / 2.0, LPino.iTamanho / 2.0);
            continue;
        }
        QPainterPath LForma;
        LForma.moveTo(P);
        // Angles run counter-clockwise from three o'clock: the arc starts at the lower left and
        // sweeps 270 degrees clockwise over the top to the lower right. The lines from and to the
        // tip complete the drop.
        LForma.arcTo(QRectF(P.x() - CiRaioPino, P.y() - 3 * CiRaioPino, 2 * CiRaioPino, 2 * CiRaioPino), 225, -270);
        LForma.closeSubpath();
        LPintor.setPen(QPen(Qt::white, 2));
        LPintor.setBrush(LPino.iNumero == FiSelecionado ? QColor(0x1e, 0x5a, 0xc8) : QColor(0xd2, 0x32, 0x28));
        LPintor.drawPath(LForma);
        LPintor.setBrush(Qt::white);
        LPintor.drawEllipse(QPointF(P.x(), P.y() - 2 * CiRaioPino), 3, 3);
    }
    // Painted last so that tiles and pins do not cover the attribution.
    if (!FsAtribuicao.isEmpty()) {
        const QRect LTexto = fontMetrics().boundingRect(FsAtribuicao).adjusted(-4, -2, 4, 2);
        const QRect LCaixa(width() - LTexto.width(), height() - LTexto.height(), LTexto.width(), LTexto.height());
        LPintor.fillRect(LCaixa, QColor(255, 255, 255, 200));
        LPintor.setPen(Qt::black);
        LPintor.drawText(LCaixa, Qt::AlignCenter, FsAtribuicao);
    }
}

void TkvMapa::resizeEvent(QResizeEvent *)
{
    // The centre stays put on resizing, so a larger widget uncovers new tiles on every side.
    PedeTilesVisiveis();
}

int TkvMapa::PinoEm(const QPoint &pPonto) const
{
    const QPointF LOrigem = Origem();
    for (qsizetype i = FaPinos.size() - 1; i >= 0; --i) {
        if (!FaPinos[i].bVisivel)
            continue;
        const QPointF P = kvMapaTiles::PixelDe(FaPinos[i].dLatitude, FaPinos[i].dLongitude, FiZoom) - LOrigem;
        if (FaPinos[i].iTamanho > 0) {
            // The border width is added as tolerance: a circle of 20 pixels reacts up to 13 from
            // its centre. The whole disc counts, not just the ring.
            const double LdRaio = FaPinos[i].iTamanho / 2.0 + CiBordaCirculo;
            if (std::hypot(P.x() - pPonto.x(), P.y() - pPonto.y()) <= LdRaio)
                return FaPinos[i].iNumero;
            continue;
        }
        // A drop is tested by its bounding box, which ends at the tip.
        if (QRectF(P.x() - CiRaioPino, P.y() - 3 * CiRaioPino, 2 * CiRaioPino, 3 * CiRaioPino).contains(pPonto))
            return FaPinos[i].iNumero;
    }
    return 0;
}

void TkvMapa::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int LiPino = PinoEm(e->position().toPoint());
    // A press on a pin selects it and starts no drag; a press elsewhere starts a drag and leaves
    // the selection alone.
    if (LiPino) {
        FiSelecionado = LiPino;
        update();
        return;
    }
    FArrasto = e->position().toPoint();
    FbArrastando = true;
}

void TkvMapa::mouseMoveEvent(QMouseEvent *e)
{
    if (!FbArrastando) {
        const int LiQuente = PinoEm(e->position().toPoint());
        if (LiQuente != FiQuente) {
            FiQuente = LiQuente;
            update();
        }
        return;
    }
    // The centre moves against the mouse: dragging 10 pixels right lowers its x by 10. FArrasto is
    // then moved up, so the next event adds only its own step.
    FCentro -= QPointF(e->position().toPoint() - FArrasto);
    FArrasto = e->position().toPoint();
    PedeTilesVisiveis();
    update();
}

void TkvMapa::mouseReleaseEvent(QMouseEvent *)
{
    FbArrastando = false;
}

void TkvMapa::wheelEvent(QWheelEvent *e)
{
    // One level per event, however far the wheel turned; SetZoom ignores steps past the limits.
    SetZoom(FiZoom + (e->angleDelta().y() > 0 ? 1 : -1));
    e->accept();
}

bool TkvMapa::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *LpAjuda = static_cast<QHelpEvent *>(e);
        // The hint is looked up at each request because pins are painted shapes, not child widgets
        // with tooltips of their own.
        const int LiPino = PinoEm(LpAjuda->pos());
        if (LiPino)
            QToolTip::showText(LpAjuda->globalPos(), DicaDoPino(LiPino), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}
