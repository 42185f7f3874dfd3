#pragma once
// Acts on a window of class T as soon as it shows (a modal one included) and pfPronta says it
// is ready, then lets the caller's call go on. The check runs from a timer, so it never holds
// up the window's own work. FotoJanela saves a window as a PNG when GXR_TEST_FOTOS names a folder.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>

template <class T>
void QuandoAbrir(std::function<void(T &)> pfAcao, std::function<bool(T &)> pfPronta = {})
{
    auto *LpRelogio = new QTimer;
    LpRelogio->setInterval(10);
    QObject::connect(LpRelogio, &QTimer::timeout, [LpRelogio, pfAcao, pfPronta] {
        for (QWidget *LpJanela : QApplication::topLevelWidgets())
            if (auto *LpAlvo = qobject_cast<T *>(LpJanela); LpAlvo && LpAlvo->isVisible() && (!pfPronta || pfPronta(*LpAlvo))) {
                LpRelogio->stop();
                LpRelogio->deleteLater();
                pfAcao(*LpAlvo);
                return;
            }
    });
    LpRelogio->start();
}

inline void FotoJanela(QWidget &pJanela, const char *psNome)
{
    const QString LsPasta = qEnvironmentVariable("GXR_TEST_FOTOS");
    if (LsPasta.isEmpty())
        return;
    QDir().mkpath(LsPasta);
    QApplication::processEvents();
    pJanela.grab().save(LsPasta + QLatin1Char('/') + QLatin1String(psNome) + QStringLiteral(".png"));
}
