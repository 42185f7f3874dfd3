/*
 * Opens a stored report through the installed tab opener for a docked screen, and otherwise
 * through the main data module; with neither available nothing happens.
 */
#include "kvRelatorioTela.h"

#include "dmPrincipal.h"
#include "kvRelMotor.h"

namespace kvRelatorioTela {

namespace {
TAbreAba &AbreAba()
{
    static TAbreAba LfAbre;
    return LfAbre;
}
}  // namespace

void DefineAbreAba(TAbreAba pfAbre) { AbreAba() = std::move(pfAbre); }

void Mostra(int piCodRelatorio, bool pbEmAba)
{
    if (pbEmAba && AbreAba()) {
        AbreAba()(piCodRelatorio, nullptr, QString(), QString());
        return;
    }
    if (dmPrincipal)
        dmPrincipal->VisualizaRelKOVA(piCodRelatorio, nullptr, QString(), QString());
}

void InstalaMotor()
{
    // An engine already installed is kept, so a second call changes nothing.
    if (dmPrincipal && !dmPrincipal->Relatorio())
        dmPrincipal->DefineMotorRelatorio(std::make_unique<TkvRelMotor>(dmPrincipal->SessaoORCL));
}

}  // namespace kvRelatorioTela
