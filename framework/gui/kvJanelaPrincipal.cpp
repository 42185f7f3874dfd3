/*
 * Remembers the main window through a QPointer, which turns null by itself when the window is
 * destroyed, along with a closing flag that counts only while a window exists.
 */
#include "kvJanelaPrincipal.h"

#include <QMainWindow>
#include <QPointer>

namespace {
QPointer<QMainWindow> &Janela()
{
    static QPointer<QMainWindow> LpJanela;
    return LpJanela;
}
bool GbEncerrando = false;
}  // namespace

QMainWindow *kvJanelaPrincipal::Atual() { return Janela().data(); }

void kvJanelaPrincipal::Define(QMainWindow *poJanela)
{
    Janela() = poJanela;
    // A newly registered window must not inherit the closing state of the previous one.
    GbEncerrando = false;
}

bool kvJanelaPrincipal::Encerrando() { return GbEncerrando && Janela(); }

void kvJanelaPrincipal::DefineEncerrando(bool pb) { GbEncerrando = pb; }
