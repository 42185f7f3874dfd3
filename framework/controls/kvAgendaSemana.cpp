/*
 * Draws a calendar week and reports double clicks on its events. TkvAgendaSemana holds the week,
 * row interval, closing hour and event list; each change to one of these ends in Redesenha, which
 * hands the whole state to the grid and the header through their Define methods. The grid turns
 * times into pixels with Topo and LarguraDia, and painting, double clicks and tooltips all go
 * through RetanguloEvento, so what is drawn and what is hit share one geometry. The header repeats
 * the grid's column arithmetic and must change together with it.
 */
#include "kvAgendaSemana.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QVBoxLayout>

namespace {

// Indexed by the offset from Sunday, not by Qt's dayOfWeek(). The literals hold accented letters
// and are read with fromUtf8.
const char *const CaDias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
const char *const CaMeses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

}  // namespace

TkvGradeSemana::TkvGradeSemana(QWidget *poPai) : QWidget(poPai)
{
    setObjectName(QStringLiteral("GradeSemana"));
    // Keeps at least 60 pixels for each day: 52 + 7 * 60 = 472.
    setMinimumWidth(FiMargem + 7 * 60);
}

// piIntervalo must not be zero, because both sizeHint and AlturaMinuto divide by it.
void TkvGradeSemana::Define(const QDate &pdDomingo, int piIntervalo, int piFimExpediente,
                            const QList<TkvEventoAgenda> &paEventos)
{
    FdDomingo = pdDomingo;
    FiIntervalo = piIntervalo;
    FiFimExpediente = piFimExpediente;
    FaEventos = paEventos;
    // Comes after the fields are set, since sizeHint depends on the interval. The minimum height
    // stops the resizable scroll area from squeezing the day into its viewport.
    setMinimumHeight(sizeHint().height());
    updateGeometry();
    update();
}

QSize TkvGradeSemana::sizeHint() const
{
    // With 60-minute rows the height is 24 * 46 + 1 = 1105, with 15-minute rows 96 * 46 + 1 =
    // 4417. The extra pixel holds the closing line.
    return QSize(FiMargem + 7 * 130, 24 * 60 / FiIntervalo * FiAlturaLinha + 1);
}

// Integer division leaves up to six pixels unused at the right edge. The lower limit of 1 keeps a
// very narrow widget from giving zero or negative widths.
int TkvGradeSemana::LarguraDia() const { return std::max(1, (width() - FiMargem) / 7); }

int TkvGradeSemana::Topo(const QTime &ptHora) const
{
    // Rounds down to a whole pixel: 07:45 with 60-minute rows is 465 * 46 / 60 = 356.5, so 356.
    return int((ptHora.hour() * 60 + ptHora.minute()) * AlturaMinuto());
}

// Finds the event by its ID and takes the first match, so IDs must be unique within the list.
QRect TkvGradeSemana::RetanguloEvento(qint64 piID) const
{
    for (const TkvEventoAgenda &LEvento : FaEventos) {
        if (LEvento.iID != piID)
            continue;
        // The start date alone picks the column; an event that began before this Sunday gets no
        // box, even if it runs into the week.
        const qint64 LiDia = FdDomingo.daysTo(LEvento.dInicio.date());
        if (LiDia < 0 || LiDia > 6)
            return QRect();
        const int LiTopo = Topo(LEvento.dInicio.time());
        // An event running past midnight ends at the bottom of its day.
        const int LiFim = LEvento.dFim.date() > LEvento.dInicio.date() ? height() - 1 : Topo(LEvento.dFim.time());
        // The box is inset so that neighbours do not touch, and is at least 12 pixels high so that
        // short events stay visible. With 60-minute rows, 09:15 to 09:25 spans 425 to 433, which
        // leaves 6 and is raised to 12.
        return QRect(FiMargem + int(LiDia) * LarguraDia() + 2, LiTopo + 1, LarguraDia() - 4,
                     std::max(LiFim - LiTopo - 2, 12));
    }
    return QRect();
}

qint64 TkvGradeSemana::EventoEm(const QPoint &pPonto) const
{
    // Where boxes overlap, the first event in list order is returned.
    for (const TkvEventoAgenda &LEvento : FaEventos)
        if (RetanguloEvento(LEvento.iID).contains(pPonto))
            return LEvento.iID;
    return -1;
}

// Painted from back to front: shading, row lines and hours, column lines, then events, so that the
// events cover the grid.
void TkvGradeSemana::paintEvent(QPaintEvent *)
{
    QPainter LPintor(this);
    const QPalette &LPaleta = palette();
    LPintor.fillRect(rect(), LPaleta.base());
    const int LiDia = LarguraDia();
    // Outside the working day (and on Sundays and Saturdays) the hours are shaded.
    const QColor LCorFora = LPaleta.alternateBase().color().darker(104);
    for (int d = 0; d < 7; ++d) {
        const QRect LDia(FiMargem + d * LiDia, 0, LiDia, height());
        if (d == 0 || d == 6) {
            LPintor.fillRect(LDia, LCorFora);
            continue;
        }
        LPintor.fillRect(QRect(LDia.left(), 0, LiDia, Topo(QTime(FiInicioExpediente, 0))), LCorFora);
        // The height reaches past the bottom of the widget; the painter clips the excess.
        LPintor.fillRect(QRect(LDia.left(), Topo(QTime(FiFimExpediente, 0)), LiDia, height()), LCorFora);
    }
    // Rows and the hours beside them.
    LPintor.setPen(LPaleta.mid().color());
    const int LiLinhas = 24 * 60 / FiIntervalo;
    // Runs one step past the last row to draw the closing line. That step gets no label, because
    // 24:00 is not a valid QTime.
    for (int l = 0; l <= LiLinhas; ++l) {
        const int LiY = l * FiAlturaLinha;
        LPintor.drawLine(FiMargem, LiY, FiMargem + 7 * LiDia, LiY);
        // Row 5 of a 30-minute grid is minute 150, labelled 02:30.
        const int LiMinutos = l * FiIntervalo;
        if (l < LiLinhas && (LiMinutos % 60 == 0 || FiIntervalo < 60))
            LPintor.drawText(QRect(0, LiY, FiMargem - 6, FiAlturaLinha), Qt::AlignRight | Qt::AlignTop,
                             QTime(LiMinutos / 60, LiMinutos % 60).toString(QStringLiteral("HH:mm")));
    }
    // The days' columns.
    for (int d = 0; d <= 7; ++d)
        LPintor.drawLine(FiMargem + d * LiDia, 0, FiMargem + d * LiDia, height());
    QFont LFonte = font();
    LFonte.setPointSizeF(LFonte.pointSizeF() * 0.9);
    LPintor.setFont(LFonte);
    // The events: caption, then location.
    for (const TkvEventoAgenda &LEvento : FaEventos) {
        const QRect LArea = RetanguloEvento(LEvento.iID);
        if (LArea.isEmpty())
            continue;
        LPintor.setPen(QColor(0x2a, 0x6f, 0xb0));
        LPintor.setBrush(QColor(0xd6, 0xe8, 0xfa));
        LPintor.drawRoundedRect(LArea, 3, 3);
        // The darker stripe takes the left 4 pixels; the text below starts at 7 to stay clear of
        // it.
        LPintor.fillRect(QRect(LArea.left(), LArea.top(), 4, LArea.height()), QColor(0x2a, 0x6f, 0xb0));
        LPintor.setPen(LPaleta.text().color());
        const QString LsTexto = LEvento.dInicio.time().toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + LEvento.sTitulo
                                + (LEvento.sLocal.isEmpty() ? QString() : QLatin1Char('\n') + LEvento.sLocal);
        LPintor.drawText(LArea.adjusted(7, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, LsTexto);
    }
}

void TkvGradeSemana::mouseDoubleClickEvent(QMouseEvent *pEvento)
{
    const qint64 LiID = EventoEm(pEvento->position().toPoint());
    // -1 means that no event was hit, so it cannot serve as the ID of a real event.
    if (LiID != -1)
        emit EventoDuploClique(LiID);
}

TkvCabecalhoSemana::TkvCabecalhoSemana(QWidget *poPai) : QWidget(poPai)
{
    setObjectName(QStringLiteral("CabecalhoSemana"));
    setFixedHeight(36);
}

// piMargemDireita is the width taken by the grid's scroll bar, which the header does not have
// itself.
void TkvCabecalhoSemana::Define(const QDate &pdDomingo, int piMargemDireita)
{
    FdDomingo = pdDomingo;
    FiMargemDireita = piMargemDireita;
    update();
}

// The same columns as the grid below: its margin, then seven equal days; today in bold.
void TkvCabecalhoSemana::paintEvent(QPaintEvent *)
{
    QPainter LPintor(this);
    LPintor.fillRect(rect(), palette().button());
    const int LiMargem = TkvGradeSemana::FiMargem;
    // Must match LarguraDia. A header 972 wide with a 17-pixel bar gives (972 - 17 - 52) / 7 =
    // 129, the same as a grid 955 wide.
    const int LiDia = std::max(1, (width() - FiMargemDireita - LiMargem) / 7);
    QFont LFonte = font();
    for (int d = 0; d < 7; ++d) {
        const QDate LdDia = FdDomingo.addDays(d);
        LFonte.setBold(LdDia == QDate::currentDate());
        LPintor.setFont(LFonte);
        LPintor.setPen(palette().mid().color());
        LPintor.drawLine(LiMargem + d * LiDia, 0, LiMargem + d * LiDia, height());
        LPintor.setPen(palette().buttonText().color());
        LPintor.drawText(QRect(LiMargem + d * LiDia, 0, LiDia, height()), Qt::AlignCenter,
                         QStringLiteral("%1\n%2").arg(QString::fromUtf8(CaDias[d]), LdDia.toString(QStringLiteral("dd/MM"))));
    }
}

// The tooltip depends on the event under the mouse, so it is built here on request. Over an empty
// area the previous tooltip is hidden, and the request still counts as handled.
bool TkvGradeSemana::event(QEvent *pEvento)
{
    if (pEvento->type() != QEvent::ToolTip)
        return QWidget::event(pEvento);
    const QPoint LPonto = static_cast<QHelpEvent *>(pEvento)->pos();
    const qint64 LiID = EventoEm(LPonto);
    for (const TkvEventoAgenda &LEvento : FaEventos)
        if (LEvento.iID == LiID && LiID != -1) {
            QToolTip::showText(static_cast<QHelpEvent *>(pEvento)->globalPos(),
                               LEvento.dInicio.toString(QStringLiteral("dd/MM HH:mm")) + QLatin1Char(' ') + LEvento.sTitulo
                                   + (LEvento.sLocal.isEmpty() ? QString() : QLatin1Char('\n') + LEvento.sLocal),
                               this);
            return true;
        }
    QToolTip::hideText();
    return true;
}

TkvAgendaSemana::TkvAgendaSemana(QWidget *poPai)
    : QWidget(poPai), FpGrade(new TkvGradeSemana), FpCabecalho(new TkvCabecalhoSemana), FpRolagem(new QScrollArea),
      FpTitulo(new QLabel)
{
    setObjectName(QStringLiteral("AgendaSemana"));
    FpTitulo->setObjectName(QStringLiteral("lbSemana"));
    auto *LpBarra = new QHBoxLayout;
    // piDias of 0 means the current week; other values are added to FdDomingo as it stands when
    // the button is clicked. The inner lambda copies piDias, which no longer exists once LBotao
    // returns.
    const auto LBotao = [&](const char *psNome, const QString &psTexto, int piDias) {
        auto *LpBotao = new QToolButton;
        LpBotao->setObjectName(QLatin1String(psNome));
        LpBotao->setText(psTexto);
        connect(LpBotao, &QToolButton::clicked, this,
                [this, piDias] { MostraSemana(piDias == 0 ? QDate::currentDate() : FdDomingo.addDays(piDias)); });
        LpBarra->addWidget(LpBotao);
    };
    LBotao("btAnterior", QStringLiteral("◀"), -7);
    LBotao("btHoje", QStringLiteral("Hoje"), 0);
    LBotao("btProxima", QStringLiteral("▶"), 7);
    LpBarra->addWidget(FpTitulo, 1);
    FpRolagem->setWidget(FpGrade);
    FpRolagem->setWidgetResizable(true);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(2);
    LpLayout->addLayout(LpBarra);
    LpLayout->addWidget(FpCabecalho);
    LpLayout->addWidget(FpRolagem, 1);
    FpRolagem->setFrameShape(QFrame::NoFrame);
    // A permanently visible bar keeps the width that Redesenha reserves in the header correct.
    FpRolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(FpGrade, &TkvGradeSemana::EventoDuploClique, this, &TkvAgendaSemana::EventoDuploClique);
    // Must stay after the children are created and the grid is in the scroll area, because it
    // updates all of them.
    MostraSemana(QDate::currentDate());
}

// Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0. A Wednesday (3) goes
// back three days, a Sunday stays put.
QDate TkvAgendaSemana::Domingo(const QDate &pdData) { return pdData.addDays(-(pdData.dayOfWeek() % 7)); }

// Accepts any valid date of the week; an invalid one has month 0 and no entry in CaMeses. The
// event list is left as it is, so the owner supplies the new week's events through DefineEventos.
void TkvAgendaSemana::MostraSemana(const QDate &pdData)
{
    FdDomingo = Domingo(pdData);
    const QDate LdSabado = FdDomingo.addDays(6);
    FpTitulo->setText(QStringLiteral("<b>%1 de %2 a %3 de %4 de %5</b>")
                          .arg(FdDomingo.day())
                          .arg(QString::fromUtf8(CaMeses[FdDomingo.month() - 1]))
                          .arg(LdSabado.day())
                          .arg(QString::fromUtf8(CaMeses[LdSabado.month() - 1]))
                          .arg(LdSabado.year()));
    Redesenha();
}

void TkvAgendaSemana::SetIntervalo(int piMinutos)
{
    // Any other value becomes 60, which also keeps a zero away from the grid's divisions.
    FiIntervalo = piMinutos == 15 || piMinutos == 30 ? piMinutos : 60;
    Redesenha();
}

void TkvAgendaSemana::SetFimExpediente(int piHora)
{
    FiFimExpediente = piHora;
    Redesenha();
}

void TkvAgendaSemana::DefineEventos(const QList<TkvEventoAgenda> &paEventos)
{
    FaEventos = paEventos;
    Redesenha();
}

void TkvAgendaSemana::Redesenha()
{
    // The grid comes first because Topo below depends on the interval it receives here.
    FpGrade->Define(FdDomingo, FiIntervalo, FiFimExpediente, FaEventos);
    FpCabecalho->Define(FdDomingo, FpRolagem->verticalScrollBar()->sizeHint().width());
    // The working day in view.
    FpRolagem->verticalScrollBar()->setValue(FpGrade->Topo(QTime(7, 30)));
}
