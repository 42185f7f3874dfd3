/*
 * Keeps one small top-most window that reports progress while other code holds the GUI thread.
 * Both Mostra and Esconde run pending events at once, so the screen changes without a return to
 * the main event loop; slots of other widgets can therefore run inside those calls.
 */
#include "NFSE_Envio_Status.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

TfrmStatus &TfrmStatus::Instancia()
{
    // QPointer turns null when the widget is destroyed, so a later call builds a new window
    // instead of returning a dangling reference.
    static QPointer<TfrmStatus> SInstancia;
    if (!SInstancia) {
        SInstancia = new TfrmStatus;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, SInstancia.data(), &QObject::deleteLater);
    }
    return *SInstancia;
}

TfrmStatus::TfrmStatus()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmStatus"));
    setAutoFillBackground(true);
    QPalette lPaleta = palette();
    lPaleta.setColor(QPalette::Window, Qt::white);
    setPalette(lPaleta);
    pnStatus = new QLabel(this);
    pnStatus->setObjectName(QStringLiteral("pnStatus"));
    pnStatus->setAlignment(Qt::AlignCenter);
    QFont lFonte = pnStatus->font();
    lFonte.setPointSize(lFonte.pointSize() + 3);
    lFonte.setBold(true);
    pnStatus->setFont(lFonte);
    pnStatus->setFrameShape(QFrame::Box);
    auto *loLayout = new QVBoxLayout(this);
    loLayout->setContentsMargins(0, 0, 0, 0);
    loLayout->addWidget(pnStatus);
    resize(360, 80);
}

void TfrmStatus::Mostra(const QString &psTexto)
{
    pnStatus->setText(psTexto);
    const QWidget *loPrincipal = QApplication::activeWindow();
    const QRect lArea = loPrincipal && loPrincipal != this ? loPrincipal->frameGeometry()
                        : screen()                         ? screen()->availableGeometry()
                                                           : QRect(0, 0, 800, 600);
    // With the 800 by 600 fallback and a 360 by 80 window, (399,299) minus (179,39) puts the
    // corner at (220,260).
    move(lArea.center() - rect().center());
    show();
    raise();
    QCoreApplication::processEvents();
}

void TfrmStatus::Esconde()
{
    hide();
    QCoreApplication::processEvents();
}
