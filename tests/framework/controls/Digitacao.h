#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Types each character as a key press and release, as a keyboard would (QTest::keyClicks
// refuses accented letters and some punctuation).
inline void Digita(QWidget *pControle, const QString &psTexto)
{
    for (QChar C : psTexto) {
        const int LiTecla = C.unicode() < 128 && C.isLetterOrNumber() ? C.toUpper().unicode() : 0;
        QKeyEvent LPressiona(QEvent::KeyPress, LiTecla, Qt::NoModifier, QString(C));
        QApplication::sendEvent(pControle, &LPressiona);
        QKeyEvent LSolta(QEvent::KeyRelease, LiTecla, Qt::NoModifier, QString(C));
        QApplication::sendEvent(pControle, &LSolta);
    }
}
