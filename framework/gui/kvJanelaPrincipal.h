#pragma once

class QMainWindow;

// The program's main window while it exists. The window registers itself; the start-up,
// the logon and the exception handler below it caption, close and free it through this.
namespace kvJanelaPrincipal {
QMainWindow *Atual();
void Define(QMainWindow *poJanela);
// Started for one module ("md=" on the command line): closing a form closes the program,
// unless the window is already closing (its tag is 9999).
void DefineModuloPorParametro(bool pbSim);
bool FormFechaPrograma();
void Fecha();
void DefineTag(int piTag);
}  // namespace kvJanelaPrincipal
