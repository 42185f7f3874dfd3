#pragma once

class QMainWindow;

// The program's main window while it exists. The window registers itself; the start-up,
// the logon and the exception handler below it caption, close and free it through this.
namespace kvJanelaPrincipal {
QMainWindow *Atual();
void Define(QMainWindow *poJanela);
// True while the main window closes (the screens of module mode read it).
bool Encerrando();
void DefineEncerrando(bool pb);
}  // namespace kvJanelaPrincipal
