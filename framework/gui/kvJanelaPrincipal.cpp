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

void kvJanelaPrincipal::DefineModuloPorParametro(bool pbSim)
{
    if (Janela())
        Janela()->setProperty("ModuloPorParametro", pbSim);
}

void kvJanelaPrincipal::DefineTag(int piTag)
{
    if (Janela())
        Janela()->setProperty("Tag", piTag);
}

bool kvJanelaPrincipal::FormFechaPrograma()
{
    return Janela() && Janela()->property("ModuloPorParametro").toBool() && Janela()->property("Tag").toInt() != 9999;
}

void kvJanelaPrincipal::Fecha()
{
    if (Janela())
        Janela()->close();
}
