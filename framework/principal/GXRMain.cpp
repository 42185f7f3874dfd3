/*
 * Shows the program's picture and name and runs two installed callbacks around the life of the
 * window. showEvent queues PrimeiraAtivacao on the event loop; a start-up callback that returns
 * false closes the window, which leads through closeEvent to the shutdown callback. Both callbacks
 * are held outside the window object, so they can be installed before it is created.
 */
#include "GXRMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TFGXRMain *FGXRMain = nullptr;

namespace {

std::function<bool()> &Inicio()
{
    static std::function<bool()> LfInicio;
    return LfInicio;
}

std::function<void()> &Encerramento()
{
    static std::function<void()> LfEncerramento;
    return LfEncerramento;
}

}  // namespace

TFGXRMain::TFGXRMain(QWidget *poPai) : QMainWindow(poPai)
{
    setObjectName(QStringLiteral("FGXRMain"));
    setWindowTitle(QStringLiteral("GXR"));
    auto *LpCentro = new QWidget(this);
    auto *LpLayout = new QVBoxLayout(LpCentro);
    FlbLogo = new QLabel(LpCentro);
    FlbLogo->setObjectName(QStringLiteral("lbLogo"));
    FlbLogo->setAlignment(Qt::AlignCenter);
    FlbLogo->setPixmap(QPixmap(QStringLiteral(":/dialogos/aguarde-gxr.svg")).scaledToHeight(96, Qt::SmoothTransformation));
    auto *LpNome = new QLabel(QStringLiteral("<h2>GXR</h2>Painel de Controle KOVA"), LpCentro);
    LpNome->setObjectName(QStringLiteral("lbPrograma"));
    LpNome->setAlignment(Qt::AlignCenter);
    LpLayout->addStretch();
    LpLayout->addWidget(FlbLogo);
    LpLayout->addWidget(LpNome);
    LpLayout->addStretch();
    setCentralWidget(LpCentro);
    resize(1024, 640);
    // The first window built takes the global pointer; the destructor clears it just for that one.
    if (!FGXRMain)
        FGXRMain = this;
}

TFGXRMain::~TFGXRMain()
{
    if (FGXRMain == this)
        FGXRMain = nullptr;
}

void TFGXRMain::DefineInicio(std::function<bool()> pfInicio) { Inicio() = std::move(pfInicio); }

void TFGXRMain::DefineEncerramento(std::function<void()> pfEncerramento)
{
    Encerramento() = std::move(pfEncerramento);
}

void TFGXRMain::showEvent(QShowEvent *poEvento)
{
    QMainWindow::showEvent(poEvento);
    if (FbAtivado)
        return;
    // Raised before the timer is queued, because showEvent comes again when a hidden window is
    // shown.
    FbAtivado = true;
    // After the window is on the screen, so that the logon dialog has it as its parent.
    QTimer::singleShot(0, this, &TFGXRMain::PrimeiraAtivacao);
}

void TFGXRMain::PrimeiraAtivacao()
{
    // With no callback installed nothing runs and the window stays open.
    if (Inicio() && !Inicio()())
        close();
}

void TFGXRMain::closeEvent(QCloseEvent *poEvento)
{
    poEvento->accept();
    if (FbEncerrado)
        return;
    // Set before the callback runs, so a nested close cannot start the shutdown twice.
    FbEncerrado = true;
    if (Encerramento())
        Encerramento()();
}
