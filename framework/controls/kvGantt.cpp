/*
 * Draws working-day events as rows under their day, with a bar for each visible event placed by
 * the calendar. The setters and the day toggle end in Refaz, which derives the list of days and
 * the list of rows from the events, the calendar and the set of closed days. Painting, bar
 * placement, scroll ranges and click handling then read those two lists, so they must be rebuilt
 * whenever one of their sources changes. Row index times row height, less the vertical scroll, is
 * the one mapping that drawing and clicking share.
 */
#include "kvGantt.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace {
constexpr int CiBotao = 12;
QColor CorDoEstado(int piEstado)
{
    // State 2 and unknown values fall into the default and look like a task not started.
    switch (piEstado) {
    case 1: return QColor(92, 170, 92);      // in progress
    case 3: return QColor(230, 170, 60);     // waiting
    default: return QColor(100, 140, 210);   // not started
    }
}
}  // namespace

TkvGantt::TkvGantt(QWidget *pPai) : QAbstractScrollArea(pPai)
{
    setObjectName(QStringLiteral("kvGantt"));
    viewport()->setBackgroundRole(QPalette::Base);
    // The viewport is filled with the Base colour before each paint, so paintEvent draws only what
    // lies on top of it.
    viewport()->setAutoFillBackground(true);
}

void TkvGantt::SetCalendario(const TkvCalendarioGantt &pCalendario)
{
    // The day list, the bar positions and the scroll range all depend on the calendar, hence the
    // full rebuild.
    FCalendario = pCalendario;
    Refaz();
}

void TkvGantt::SetEventos(const QList<TkvEventoGantt> &paEventos)
{
    // Closed days are remembered by date and not cleared here, so a day the user closed stays
    // closed when new events arrive.
    FaEventos = paEventos;
    Refaz();
}

// Two lines of text plus 10 pixels of margin: with a font 16 pixels high a row is 42 and the
// header below is 40. Painting and hit testing both call these, so they agree for whatever font is
// set.
int TkvGantt::AlturaLinha() const { return fontMetrics().height() * 2 + 10; }
int TkvGantt::AlturaCabecalho() const { return fontMetrics().height() * 2 + 8; }

void TkvGantt::Refaz()
{
    FaDias.clear();
    FaLinhas.clear();
    if (!FaEventos.isEmpty()) {
        QDate LdInicio = FaEventos.first().dInicio.date(), LdFim = LdInicio;
        for (const TkvEventoGantt &LEvento : FaEventos) {
            LdInicio = std::min(LdInicio, LEvento.dInicio.date());
            LdFim = std::max(LdFim, LEvento.dFim.date());
        }
        // Walks back to a working day so that the first column is one, even when the earliest
        // event starts on a day off. A null start date sorts before real ones and would win the
        // minimum; the isValid test ends the walk there.
        while (!FCalendario.DiaUtil(LdInicio) && LdInicio.isValid())
            LdInicio = LdInicio.addDays(-1);
        FaDias = FCalendario.DiasUteis(LdInicio, LdFim.addDays(1));
        // Events under their day, in order of start.
        QList<int> LaOrdem(FaEventos.size());
        // Indexes are sorted, not the events: rows and RetanguloBarra refer to events by their
        // position in FaEventos, which must keep the caller's order. Being stable, the sort leaves
        // events with equal starts in that order.
        std::iota(LaOrdem.begin(), LaOrdem.end(), 0);
        std::stable_sort(LaOrdem.begin(), LaOrdem.end(),
                         [this](int a, int b) { return FaEventos[a].dInicio < FaEventos[b].dInicio; });
        // Starts null, so the first event with a real date opens a day row. Events 0 (Monday
        // 10:00), 1 (Monday 08:00) and 2 (Tuesday) give the rows Monday, 1, 0, Tuesday, 2; with
        // Monday closed they give Monday, Tuesday, 2.
        QDate LdAtual;
        for (int LiEvento : LaOrdem) {
            const QDate LdDia = FaEventos[LiEvento].dInicio.date();
            if (LdDia != LdAtual) {
                FaLinhas.append({LdDia, -1});
                LdAtual = LdDia;
            }
            if (Expandido(LdDia))
                FaLinhas.append({LdDia, LiEvento});
        }
    }
    AjustaBarras();
    viewport()->update();
}

void TkvGantt::Expande(const QDate &pdDia, bool pbAberto)
{
    if (pbAberto)
        FaFechados.remove(pdDia);
    else
        FaFechados.insert(pdDia);
    Refaz();
}

void TkvGantt::AjustaBarras()
{
    const int LiLargura = FiLarguraArvore + int(FaDias.size()) * FCalendario.LarguraDia();
    const int LiAltura = AlturaCabecalho() + int(FaLinhas.size()) * AlturaLinha();
    // The range is what does not fit. With a tree of 400, five days of 160 and a viewport of 900,
    // the content is 1200 wide and the bar runs from 0 to 300; when everything fits it is 0.
    horizontalScrollBar()->setRange(0, std::max(0, LiLargura - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, LiAltura - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TkvGantt::resizeEvent(QResizeEvent *pEvento)
{
    QAbstractScrollArea::resizeEvent(pEvento);
    AjustaBarras();
}

// Replaces the base behaviour with a full repaint, because the parts do not move together: the
// tree ignores horizontal scrolling and the header ignores vertical scrolling.
void TkvGantt::scrollContentsBy(int, int) { viewport()->update(); }

QRect TkvGantt::RetanguloBarra(int piEvento) const
{
    // piEvento must be a real event index, since -1 marks day rows. An event under a closed day
    // has no row, so the search fails and the rectangle is empty.
    const auto LIt = std::find_if(FaLinhas.cbegin(), FaLinhas.cend(), [piEvento](const TLinha &l) { return l.iEvento == piEvento; });
    if (LIt == FaLinhas.cend() || FaDias.isEmpty())
        return {};
    const TkvEventoGantt &LEvento = FaEventos[piEvento];
    const int LiLinha = int(LIt - FaLinhas.cbegin());
    const int LiX0 = FiLarguraArvore - horizontalScrollBar()->value();
    const int LiInicio = LiX0 + FCalendario.Posicao(FaDias.first(), LEvento.dInicio);
    const int LiFim = LiX0 + FCalendario.Posicao(FaDias.first(), LEvento.dFim);
    const int LiY = AlturaCabecalho() + LiLinha * AlturaLinha() - verticalScrollBar()->value();
    // The bar leaves 3 pixels free above and below within its row. Its width is at least 2, so an
    // event that ends when it starts can still be seen.
    return QRect(LiInicio, LiY + 3, std::max(2, LiFim - LiInicio), AlturaLinha() - 6);
}

void TkvGantt::paintEvent(QPaintEvent *)
{
    QPainter LPintor(viewport());
    const QLocale LLocal(QLocale::Portuguese, QLocale::Brazil);
    const int LiDx = horizontalScrollBar()->value(), LiDy = verticalScrollBar()->value();
    const int LiLinha = AlturaLinha(), LiCab = AlturaCabecalho(), LiDia = FCalendario.LarguraDia();
    const int LiHoras = FCalendario.HoraFim() - FCalendario.HoraInicio();
    const QPalette &LPaleta = palette();
    // The days' columns with their hours, under a two-line header.
    LPintor.save();
    // Keeps columns and bars that are scrolled to the left from painting over the tree.
    LPintor.setClipRect(FiLarguraArvore, 0, viewport()->width(), viewport()->height());
    for (int i = 0; i < FaDias.size(); ++i) {
        const int LiX = FiLarguraArvore + i * LiDia - LiDx;
        LPintor.fillRect(LiX, 0, LiDia, LiCab, LPaleta.color(QPalette::Button));
        LPintor.setPen(LPaleta.color(QPalette::Mid));
        LPintor.drawLine(LiX, 0, LiX, viewport()->height());
        LPintor.setPen(LPaleta.color(QPalette::ButtonText));
        LPintor.drawText(QRect(LiX, 2, LiDia, LiCab / 2), Qt::AlignCenter,
                         LLocal.toString(FaDias[i], QStringLiteral("ddd dd/MM/yyyy")));
        // One label every two hours, centred in a box two hours wide. For a day from 8 to 18 drawn
        // 200 wide, h = 2 puts "10h" in a box at 40 that is 40 wide. Multiplying before dividing
        // keeps the integer rounding small.
        for (int h = 0; h < LiHoras; h += 2)
            LPintor.drawText(QRect(LiX + h * LiDia / LiHoras, LiCab / 2, 2 * LiDia / LiHoras, LiCab / 2), Qt::AlignCenter,
                             QString::number(FCalendario.HoraInicio() + h) + QStringLiteral("h"));
    }
    for (int i = 0; i < FaLinhas.size(); ++i) {
        if (FaLinhas[i].iEvento < 0)
            continue;
        const TkvEventoGantt &LEvento = FaEventos[FaLinhas[i].iEvento];
        const QRect LBarra = RetanguloBarra(FaLinhas[i].iEvento);
        LPintor.setPen(CorDoEstado(LEvento.iEstado).darker(130));
        LPintor.setBrush(CorDoEstado(LEvento.iEstado));
        LPintor.drawRoundedRect(LBarra, 3, 3);
        // Two lines: the title, then the message; wider than the bar, they run on after it.
        LPintor.setPen(LPaleta.color(QPalette::Text));
        // Both texts start 6 pixels after the bar's right edge, however wide the bar is.
        const int LiTexto = LBarra.right() + 6;
        LPintor.drawText(QRect(LiTexto, LBarra.top(), 600, LBarra.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                         LEvento.sTitulo);
        LPintor.drawText(QRect(LiTexto, LBarra.top() + LBarra.height() / 2, 600, LBarra.height() / 2),
                         Qt::AlignLeft | Qt::AlignVCenter, LEvento.sMensagem);
    }
    // Drops the chart's clip, which would otherwise hide the whole tree.
    LPintor.restore();
    // The tree browser.
    LPintor.fillRect(0, 0, FiLarguraArvore, viewport()->height(), LPaleta.color(QPalette::Base));
    LPintor.fillRect(0, 0, FiLarguraArvore, LiCab, LPaleta.color(QPalette::Button));
    LPintor.setPen(LPaleta.color(QPalette::ButtonText));
    LPintor.drawText(QRect(8, 0, FiLarguraArvore - 8, LiCab), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Programação"));
    // Rows scrolled upwards are cut at the header's lower edge, and the separator lines at the
    // tree's right edge.
    LPintor.setClipRect(0, LiCab, FiLarguraArvore, viewport()->height());
    for (int i = 0; i < FaLinhas.size(); ++i) {
        const int LiY = LiCab + i * LiLinha - LiDy;
        const TLinha &L = FaLinhas[i];
        LPintor.setPen(LPaleta.color(QPalette::Midlight));
        LPintor.drawLine(0, LiY + LiLinha - 1, viewport()->width(), LiY + LiLinha - 1);
        LPintor.setPen(LPaleta.color(QPalette::Text));
        if (L.iEvento < 0) {
            const QRect LBotao(6, LiY + (LiLinha - CiBotao) / 2, CiBotao, CiBotao);
            LPintor.drawRect(LBotao);
            LPintor.drawLine(LBotao.left() + 3, LBotao.center().y(), LBotao.right() - 3, LBotao.center().y());
            // The horizontal stroke alone reads as minus (open); the vertical one added for a
            // closed day turns it into plus.
            if (!Expandido(L.dDia))
                LPintor.drawLine(LBotao.center().x(), LBotao.top() + 3, LBotao.center().x(), LBotao.bottom() - 3);
            QFont LNegrito = font();
            LNegrito.setBold(true);
            LPintor.setFont(LNegrito);
            LPintor.drawText(QRect(26, LiY, FiLarguraArvore - 30, LiLinha), Qt::AlignLeft | Qt::AlignVCenter,
                             LLocal.toString(L.dDia, QStringLiteral("dddd, dd/MM/yyyy")));
            // Back to the normal font, or the event rows that follow would be bold too.
            LPintor.setFont(font());
        } else {
            const TkvEventoGantt &LEvento = FaEventos[L.iEvento];
            LPintor.drawText(QRect(34, LiY + 2, FiLarguraArvore - 38, LiLinha / 2), Qt::AlignLeft | Qt::AlignVCenter,
                             LEvento.sTitulo);
            LPintor.setPen(LPaleta.color(QPalette::PlaceholderText));
            LPintor.drawText(QRect(34, LiY + LiLinha / 2, FiLarguraArvore - 38, LiLinha / 2 - 2), Qt::AlignLeft | Qt::AlignVCenter,
                             LLocal.toString(LEvento.dInicio, QStringLiteral("HH:mm")) + QStringLiteral(" – ")
                                 + LLocal.toString(LEvento.dFim, QStringLiteral("HH:mm")) + QStringLiteral(" · ") + LEvento.sLocal);
        }
    }
    LPintor.setClipping(false);
    LPintor.setPen(LPaleta.color(QPalette::Mid));
    LPintor.drawLine(FiLarguraArvore - 1, 0, FiLarguraArvore - 1, viewport()->height());
}

void TkvGantt::mousePressEvent(QMouseEvent *pEvento)
{
    const QPoint LPonto = pEvento->position().toPoint();
    // Only the tree below its header reacts here; other clicks go to the base class.
    if (LPonto.x() >= FiLarguraArvore || LPonto.y() < AlturaCabecalho())
        return QAbstractScrollArea::mousePressEvent(pEvento);
    // Inverse of the row position used in painting. With a header of 40, rows of 42 and a scroll
    // of 50, a click at y = 100 gives 110 / 42 = row 2.
    const int LiLinha = (LPonto.y() - AlturaCabecalho() + verticalScrollBar()->value()) / AlturaLinha();
    // The whole day row toggles, not just its button. Event rows and the space below the last row
    // do nothing.
    if (LiLinha >= 0 && LiLinha < FaLinhas.size() && FaLinhas[LiLinha].iEvento < 0)
        Expande(FaLinhas[LiLinha].dDia, !Expandido(FaLinhas[LiLinha].dDia));
}
