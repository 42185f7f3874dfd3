#include "kvJanelaPrincipal.h"

#include <QMainWindow>
#include <QPointer>

namespace {
QPointer<QMainWindow> &Janela()
{
    static QPointer<QMainWindow> LpJanela;
    return LpJanela;
}
}  // namespace

QMainWindow *kvJanelaPrincipal::Atual() { return Janela().data(); }

void kvJanelaPrincipal::Define(QMainWindow *poJanela) { Janela() = poJanela; }
