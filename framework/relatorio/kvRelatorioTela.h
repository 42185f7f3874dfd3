#pragma once

#include <QString>

#include <functional>
#include <memory>

class IFuncRelParametros;
class QWidget;

// How a screen shows a stored report: as a tab of the main window when the screen is docked
// there (the main window installs the tab opener), otherwise in a preview window of the main
// data module.
namespace kvRelatorioTela {

using TAbreAba = std::function<void(int piCodRelatorio, std::shared_ptr<IFuncRelParametros> poParametros,
                                    const QString &psSQL, const QString &psFiltro)>;
void DefineAbreAba(TAbreAba pfAbre);
// A docked screen's report opens as a tab when an opener is installed.
void Mostra(int piCodRelatorio, bool pbEmAba);
// Installs the program's report engine into the main data module and the report viewer of
// the report tabs (the function that makes a tab's preview).
void InstalaMotor();

}  // namespace kvRelatorioTela
