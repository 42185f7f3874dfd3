#include "kvOrganograma.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <functional>

namespace {
constexpr int CiLargura = 150;
constexpr int CiAltura = 44;
constexpr int CiEspaco = 18;
constexpr int CiNivel = 40;
constexpr int CiMargem = 12;
}  // namespace

TkvOrganograma::TkvOrganograma(QWidget *pPai) : QWidget(pPai)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMinimumHeight(160);
}

void TkvOrganograma::DefineNos(const QList<TNo> &paNos)
{
    FaNos = paNos;
    FaIndice.clear();
    FaRecolhido.clear();
    for (int i = 0; i < FaNos.size(); ++i)
        FaIndice.insert(FaNos[i].vChave.toString(), i);
    if (!FaIndice.contains(FvSelecionado.toString()))
        FvSelecionado = FaNos.isEmpty() ? QVariant() : FaNos.first().vChave;
    Calcula();
}

QList<int> TkvOrganograma::Filhos(int piNo) const
{
    QList<int> LaFilhos;
    const QString LsChave = piNo < 0 ? QString() : FaNos[piNo].vChave.toString();
    for (int i = 0; i < FaNos.size(); ++i) {
        const QVariant &LvPai = FaNos[i].vPai;
        // A parent that is not in the chart makes a root.
        const bool LbRaiz = LvPai.isNull() || !FaIndice.contains(LvPai.toString());
        if (piNo < 0 ? LbRaiz : (!LbRaiz && LvPai.toString() == LsChave))
            LaFilhos << i;
    }
    return LaFilhos;
}

void TkvOrganograma::Calcula()
{
    FaCaixas.clear();
    // Leaves take the next slot along the breadth; a parent sits centred over its children.
    int LiProximo = 0;
    int LiProfundidade = 0;
    std::function<double(int, int)> Posiciona = [&](int piNo, int piNivel) -> double {
        LiProfundidade = qMax(LiProfundidade, piNivel + 1);
        const QList<int> LaFilhos = FaRecolhido.value(piNo) ? QList<int>() : Filhos(piNo);
        double LfCentro;
        if (LaFilhos.isEmpty()) {
            LfCentro = LiProximo++;
        } else {
            double LfPrimeiro = 0, LfUltimo = 0;
            for (int i = 0; i < LaFilhos.size(); ++i) {
                const double LfPos = Posiciona(LaFilhos[i], piNivel + 1);
                if (i == 0)
                    LfPrimeiro = LfPos;
                LfUltimo = LfPos;
            }
            LfCentro = (LfPrimeiro + LfUltimo) / 2;
        }
        const int LiAmplo = FbHorizontal ? CiAltura : CiLargura;
        const int LiFundo = FbHorizontal ? CiLargura : CiAltura;
        const int LiAlong = CiMargem + int(LfCentro * (LiAmplo + CiEspaco));
        const int LiDesce = CiMargem + piNivel * (LiFundo + CiNivel);
        FaCaixas.insert(piNo, FbHorizontal ? QRect(LiDesce, LiAlong, CiLargura, CiAltura)
                                           : QRect(LiAlong, LiDesce, CiLargura, CiAltura));
        return LfCentro;
    };
    for (int LiRaiz : Filhos(-1))
        Posiciona(LiRaiz, 0);
    QRect LTudo;
    for (const QRect &LCaixa : std::as_const(FaCaixas))
        LTudo = LTudo.united(LCaixa);
    FTamanho = FaCaixas.isEmpty() ? QSize(2 * CiMargem, 2 * CiMargem)
                                  : QSize(LTudo.right() + 1 + CiMargem, LTudo.bottom() + 1 + CiMargem);
    if (!FbZoom)
        setMinimumSize(FTamanho);
    else
        setMinimumSize(0, 160);
    updateGeometry();
    update();
}

void TkvOrganograma::Girar()
{
    FbHorizontal = !FbHorizontal;
    Calcula();
}

void TkvOrganograma::AlternaZoom()
{
    FbZoom = !FbZoom;
    Calcula();
}

void TkvOrganograma::DefineRecolhido(const QVariant &pvChave, bool pbRecolhido)
{
    const int LiNo = FaIndice.value(pvChave.toString(), -1);
    if (LiNo < 0)
        return;
    std::function<void(int)> Marca = [&](int piNo) {
        FaRecolhido.insert(piNo, pbRecolhido);
        for (int LiFilho : Filhos(piNo))
            Marca(LiFilho);
    };
    Marca(LiNo);
    Calcula();
}

void TkvOrganograma::Expandir()
{
    DefineRecolhido(FvSelecionado, false);
}

void TkvOrganograma::Recolher()
{
    DefineRecolhido(FvSelecionado, true);
}

void TkvOrganograma::Seleciona(const QVariant &pvChave)
{
    if (!FaIndice.contains(pvChave.toString()) || pvChave.toString() == FvSelecionado.toString())
        return;
    FvSelecionado = pvChave;
    update();
}

QList<QVariant> TkvOrganograma::Visiveis() const
{
    QList<QVariant> LaChaves;
    for (int i = 0; i < FaNos.size(); ++i)
        if (FaCaixas.contains(i))
            LaChaves << FaNos[i].vChave;
    return LaChaves;
}

QSize TkvOrganograma::TamanhoNatural() const
{
    return FTamanho;
}

QRect TkvOrganograma::Caixa(const QVariant &pvChave) const
{
    return FaCaixas.value(FaIndice.value(pvChave.toString(), -1));
}

QSize TkvOrganograma::sizeHint() const
{
    return FTamanho;
}

double TkvOrganograma::Escala() const
{
    if (!FbZoom || FTamanho.isEmpty())
        return 1.0;
    return qMin(1.0, qMin(double(width()) / FTamanho.width(), double(height()) / FTamanho.height()));
}

void TkvOrganograma::Pinta(QPainter &pPintor) const
{
    pPintor.setRenderHint(QPainter::Antialiasing);
    pPintor.setPen(QPen(QColor(120, 120, 120), 1.2));
    for (auto LItem = FaCaixas.cbegin(); LItem != FaCaixas.cend(); ++LItem) {
        const int LiPai = FaIndice.value(FaNos[LItem.key()].vPai.toString(), -1);
        if (LiPai < 0 || !FaCaixas.contains(LiPai))
            continue;
        const QRect LPai = FaCaixas.value(LiPai);
        const QRect LFilho = LItem.value();
        if (FbHorizontal) {
            const int LiMeio = (LPai.right() + LFilho.left()) / 2;
            pPintor.drawPolyline(QPolygon({QPoint(LPai.right(), LPai.center().y()), QPoint(LiMeio, LPai.center().y()),
                                           QPoint(LiMeio, LFilho.center().y()), QPoint(LFilho.left(), LFilho.center().y())}));
        } else {
            const int LiMeio = (LPai.bottom() + LFilho.top()) / 2;
            pPintor.drawPolyline(QPolygon({QPoint(LPai.center().x(), LPai.bottom()), QPoint(LPai.center().x(), LiMeio),
                                           QPoint(LFilho.center().x(), LiMeio), QPoint(LFilho.center().x(), LFilho.top())}));
        }
    }
    for (auto LItem = FaCaixas.cbegin(); LItem != FaCaixas.cend(); ++LItem) {
        const TNo &LNo = FaNos[LItem.key()];
        const bool LbSelecionado = LNo.vChave.toString() == FvSelecionado.toString();
        const bool LbRecolhido = FaRecolhido.value(LItem.key()) && !Filhos(LItem.key()).isEmpty();
        pPintor.setPen(QPen(LbSelecionado ? QColor(0, 90, 170) : QColor(90, 90, 90), LbSelecionado ? 2.5 : 1.2));
        pPintor.setBrush(LbSelecionado ? QColor(214, 232, 250) : QColor(246, 246, 240));
        pPintor.drawRoundedRect(LItem.value(), 6, 6);
        pPintor.setPen(Qt::black);
        const QString LsTexto = LNo.sTexto + (LbRecolhido ? QStringLiteral(" (+)") : QString());
        pPintor.drawText(LItem.value().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, LsTexto);
    }
}

QImage TkvOrganograma::Imagem() const
{
    QImage LImagem(FTamanho, QImage::Format_ARGB32);
    LImagem.fill(Qt::white);
    QPainter LPintor(&LImagem);
    LPintor.setFont(font());
    Pinta(LPintor);
    return LImagem;
}

void TkvOrganograma::paintEvent(QPaintEvent *)
{
    QPainter LPintor(this);
    const double LfEscala = Escala();
    LPintor.scale(LfEscala, LfEscala);
    Pinta(LPintor);
}

void TkvOrganograma::mousePressEvent(QMouseEvent *pEvento)
{
    const double LfEscala = Escala();
    const QPoint LPonto = (pEvento->position() / LfEscala).toPoint();
    for (auto LItem = FaCaixas.cbegin(); LItem != FaCaixas.cend(); ++LItem)
        if (LItem.value().contains(LPonto)) {
            FvSelecionado = FaNos[LItem.key()].vChave;
            update();
            emit NoSelecionado(FvSelecionado);
            return;
        }
}
