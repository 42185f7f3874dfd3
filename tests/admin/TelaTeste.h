#pragma once
// Helpers of the administration screens' tests: screenshots into capturas/ of the build
// folder, and driving a modal window as soon as it shows.
#include "FORMBaseCadastro.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <functional>

inline void Foto(QWidget &poTela, const char *psNome)
{
    QDir().mkpath(QStringLiteral(CAPTURAS_DIR));
    QApplication::processEvents();
    poTela.grab().save(QStringLiteral(CAPTURAS_DIR "/") + QLatin1String(psNome) + QStringLiteral(".png"));
}

// Runs pAcao; as soon as a window of class T shows (a modal one once it is the window in
// front, not while it still reads its lists), pNaJanela drives it and, if it is still open,
// it is closed (an edit form cancelled).
template <typename T>
inline bool ComJanela(const std::function<void()> &pAcao, const std::function<void(T &)> &pNaJanela)
{
    bool LbViu = false;
    QTimer LEspera;
    LEspera.setInterval(10);
    QObject::connect(&LEspera, &QTimer::timeout, [&] {
        for (QWidget *LpJanela : QApplication::topLevelWidgets())
            if (auto *LpForm = qobject_cast<T *>(LpJanela);
                LpForm && LpForm->isVisible() && (!LpForm->isModal() || QApplication::activeModalWidget() == LpForm)) {
                LEspera.stop();
                LbViu = true;
                const QPointer<T> LpGuarda(LpForm);
                pNaJanela(*LpForm);
                if (auto *LpCadastro = qobject_cast<T_FormCadastro *>(LpGuarda.data()); LpCadastro && LpCadastro->isVisible())
                    LpCadastro->ActionCancelar->trigger();
                if (auto *LpCadastro = qobject_cast<T_FormCadastro *>(LpGuarda.data()); LpCadastro && LpCadastro->isVisible())
                    LpCadastro->ActionRetornar->trigger();
                if (LpGuarda && LpGuarda->isVisible())
                    LpGuarda->close();
                return;
            }
    });
    LEspera.start();
    pAcao();
    LEspera.stop();
    return LbViu;
}
