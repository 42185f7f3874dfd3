/*
 * Shows a small frameless alert at the lower right of the main window that fades out by itself
 * unless it is pinned. The constructor builds the widgets, wires them, places the window and
 * starts the timer, but leaves showing it to the caller. The timer leads to Oculta, whose
 * animation ends in close(); the close and resolve buttons call close() directly, and closing
 * deletes the object.
 */
#include "GXRAlerta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared by the alerts and read once in the constructor: DefineTempoExibicao affects those created
// afterwards, not those already open.
int GiTempoExibicao = 60000;
constexpr int CiTempoOcultar = 500;
}  // namespace

void TGXRAlerta::DefineTempoExibicao(int piMilissegundos) { GiTempoExibicao = piMilissegundos; }

int TGXRAlerta::TempoExibicao() { return GiTempoExibicao; }

TGXRAlerta::TGXRAlerta(QWidget *poPrincipal, const QString &psTitulo, const QString &psTexto, const QIcon &pImagem,
                       int piTag)
    : QFrame(poPrincipal, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FiTag(piTag)
{
    setObjectName(QStringLiteral("alertaCDP"));
    // The object must come from new, and a pointer kept to it is no longer valid once the alert
    // has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setFixedWidth(340);
    auto *LpLayout = new QVBoxLayout(this);
    auto *LpTopo = new QHBoxLayout;
    // The title is escaped because its label holds markup; the message label is set to plain text
    // instead, so tags in it appear as typed.
    auto *LpTitulo = new QLabel(QStringLiteral("<b>") + psTitulo.toHtmlEscaped() + QStringLiteral("</b>"), this);
    LpTitulo->setObjectName(QStringLiteral("lbTitulo"));
    FbtFixar = new QToolButton(this);
    FbtFixar->setObjectName(QStringLiteral("btFixar"));
    FbtFixar->setText(QStringLiteral("Fixar"));
    FbtFixar->setToolTip(QStringLiteral("Manter o alerta aberto"));
    FbtFixar->setCheckable(true);
    FbtFixar->setAutoRaise(true);
    auto *LpFechar = new QToolButton(this);
    LpFechar->setObjectName(QStringLiteral("btFechar"));
    LpFechar->setText(QStringLiteral("✕"));
    LpFechar->setToolTip(QStringLiteral("Fechar"));
    LpFechar->setAutoRaise(true);
    LpTopo->addWidget(LpTitulo, 1);
    LpTopo->addWidget(FbtFixar);
    LpTopo->addWidget(LpFechar);
    LpLayout->addLayout(LpTopo);

    auto *LpCorpo = new QHBoxLayout;
    auto *LpImagem = new QLabel(this);
    LpImagem->setPixmap(pImagem.pixmap(32, 32));
    auto *LpTexto = new QLabel(psTexto, this);
    LpTexto->setObjectName(QStringLiteral("lbTexto"));
    LpTexto->setWordWrap(true);
    LpTexto->setTextFormat(Qt::PlainText);
    LpCorpo->addWidget(LpImagem, 0, Qt::AlignTop);
    LpCorpo->addWidget(LpTexto, 1);
    LpLayout->addLayout(LpCorpo);
    FbtResolver = new QPushButton(QStringLiteral("Resolver"), this);
    FbtResolver->setObjectName(QStringLiteral("btResolver"));
    FbtResolver->setToolTip(QStringLiteral("Resolver a pendência"));
    // Hidden explicitly, so that showing the alert does not bring the button up with it;
    // MostraBotao does that.
    FbtResolver->setHidden(true);
    LpLayout->addWidget(FbtResolver, 0, Qt::AlignRight);

    FtmExibicao = new QTimer(this);
    FtmExibicao->setSingleShot(true);
    FtmExibicao->setInterval(GiTempoExibicao);
    connect(FtmExibicao, &QTimer::timeout, this, &TGXRAlerta::Oculta);
    // A pinned alert stays until it is closed.
    connect(FbtFixar, &QToolButton::toggled, this, [this](bool pbFixo) {
        if (pbFixo)
            FtmExibicao->stop();
        else
            FtmExibicao->start();
    });
    connect(LpFechar, &QToolButton::clicked, this, &QWidget::close);
    connect(FbtResolver, &QPushButton::clicked, this, [this] {
        // Emitted before close(), while the alert still exists; the tag tells the receiver which
        // alert was answered.
        emit Resolver(FiTag);
        close();
    });

    adjustSize();
    // The lower right corner of the main window's screen area, above earlier alerts.
    const QRect LArea = poPrincipal ? QRect(poPrincipal->mapToGlobal(QPoint(0, 0)), poPrincipal->size())
                                    : screen()->availableGeometry();
    // Earlier alerts of 100 and 120 pixels give 106 + 126 = 232. Only visible ones count, so show
    // an alert before building the next, or both take the same place.
    int LiAcima = 0;
    if (poPrincipal)
        for (TGXRAlerta *LpOutro : poPrincipal->findChildren<TGXRAlerta *>())
            if (LpOutro != this && LpOutro->isVisible())
                LiAcima += LpOutro->height() + 6;
    // In a 1280 x 800 area at the origin, right() is 1279 and bottom() 799: an alert 100 high with
    // none below it goes to x = 1279 - 340 - 12 = 927, y = 799 - 100 - 40 = 659.
    move(LArea.right() - width() - 12, LArea.bottom() - height() - 40 - LiAcima);
    FtmExibicao->start();
}

bool TGXRAlerta::Fixo() const { return FbtFixar->isChecked(); }

void TGXRAlerta::MostraBotao(bool pbVisivel) { FbtResolver->setVisible(pbVisivel); }

void TGXRAlerta::Oculta()
{
    auto *LpAnimacao = new QPropertyAnimation(this, "windowOpacity", this);
    LpAnimacao->setDuration(CiTempoOcultar);
    LpAnimacao->setStartValue(1.0);
    LpAnimacao->setEndValue(0.0);
    // Closing waits for the end of the fade. The animation is a child of the alert and is deleted
    // along with it.
    connect(LpAnimacao, &QPropertyAnimation::finished, this, &QWidget::close);
    LpAnimacao->start();
}
