/*
 * Shows one line of progress in a small fixed-size window, centred on the primary screen, that is
 * painted as soon as it is created and frees itself when closed.
 */
#include "FORMBasePesquisa_andamento.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

T_FormPesquisa_Andamento::T_FormPesquisa_Andamento(const QString &psTitulo)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , lbAndamento(new QLabel(psTitulo))
{
    setObjectName(QStringLiteral("FormPesquisa_Andamento"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aguarde..."));
    setFixedSize(630, 102);
    lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
    lbAndamento->setAlignment(Qt::AlignCenter);
    lbAndamento->setWordWrap(true);
    auto *LpLayout = new QVBoxLayout(this);
    LpLayout->addWidget(lbAndamento);
    if (const QScreen *LpTela = QGuiApplication::primaryScreen())
        move(LpTela->availableGeometry().center() - rect().center());
}

T_FormPesquisa_Andamento *T_FormPesquisa_Andamento::MostraAndamento(const QString &psTitulo)
{
    auto *LpJanela = new T_FormPesquisa_Andamento(psTitulo);
    LpJanela->show();
    // The caller's loop gives the event loop no turn, so the window is painted from here; user
    // input is held back so that no click starts another command meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return LpJanela;
}
