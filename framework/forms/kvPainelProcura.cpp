/*
 * Turns typing into a filter text that is sent out after a pause or on Enter, and only if it
 * differs from the last one sent. FsAplicado remembers that text, so closing the panel knows
 * whether there is a filter to remove.
 */
#include "kvPainelProcura.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

TkvPainelProcura::TkvPainelProcura(QWidget *pPai)
    : QFrame(pPai)
    , edProcura(new QLineEdit)
    , FpEspera(new QTimer(this))
{
    setObjectName(QStringLiteral("PainelProcura"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    // An explicit hide keeps the panel from appearing together with its parent.
    hide();
    auto *LpLayout = new QHBoxLayout(this);
    LpLayout->setContentsMargins(6, 3, 3, 3);
    auto *LpFechar = new QToolButton;
    LpFechar->setObjectName(QStringLiteral("btFecharProcura"));
    LpFechar->setText(QStringLiteral("✕"));
    LpFechar->setToolTip(QStringLiteral("Fechar a procura e mostrar todas as linhas (Esc)"));
    LpFechar->setAutoRaise(true);
    edProcura->setObjectName(QStringLiteral("edProcura"));
    edProcura->setPlaceholderText(QStringLiteral("Digite o texto a procurar nas colunas visíveis"));
    edProcura->setClearButtonEnabled(true);
    auto *LpRotulo = new QLabel(QStringLiteral("Procurar:"));
    LpRotulo->setBuddy(edProcura);
    LpLayout->addWidget(LpFechar);
    LpLayout->addWidget(LpRotulo);
    LpLayout->addWidget(edProcura, 1);
    // Each key would filter every row again: wait for a pause in the typing.
    FpEspera->setSingleShot(true);
    FpEspera->setInterval(300);
    const auto LAplica = [this] {
        // Enter may come before the pause ends; stopping the timer avoids a second run.
        FpEspera->stop();
        if (Texto() == FsAplicado)
            return;
        FsAplicado = Texto();
        emit Procura(FsAplicado);
    };
    connect(FpEspera, &QTimer::timeout, this, LAplica);
    // Each change restarts the wait: keys at 0, 200 and 400 ms filter once, at 700 ms.
    connect(edProcura, &QLineEdit::textChanged, FpEspera, qOverload<>(&QTimer::start));
    connect(edProcura, &QLineEdit::returnPressed, this, LAplica);
    connect(LpFechar, &QToolButton::clicked, this, &TkvPainelProcura::Fecha);
}

QString TkvPainelProcura::Texto() const
{
    return edProcura->text().trimmed();
}

void TkvPainelProcura::Abre()
{
    // Without a parent, show would open the panel as a separate window.
    if (parentWidget())
        show();
    edProcura->setFocus();
    edProcura->selectAll();
}

void TkvPainelProcura::Fecha()
{
    edProcura->clear();
    // Must follow clear, whose textChanged starts the timer again.
    FpEspera->stop();
    if (!FsAplicado.isEmpty()) {
        FsAplicado.clear();
        emit Procura(QString());
    }
    hide();
    emit Fechado();
}

void TkvPainelProcura::keyPressEvent(QKeyEvent *pEvento)
{
    if (pEvento->key() == Qt::Key_Escape) {
        // Returning without the base call leaves the event accepted, so Esc does not travel on to
        // the parent.
        Fecha();
        return;
    }
    QFrame::keyPressEvent(pEvento);
}
