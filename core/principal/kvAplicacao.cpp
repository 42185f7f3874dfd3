/*
 * Keeps the installed controller, the exception handler and the title in process-wide variables,
 * so that code below the controller can reach them through static functions.
 */
#include "kvAplicacao.h"

#include <QCoreApplication>

namespace {
IkvAplicacao *GAplicacao = nullptr;
IkvAplicacao::TTratadorExcecao GfTratadorExcecao;
QString GsTitulo;
}

QString IkvAplicacao::Titulo() { return GsTitulo.isEmpty() ? QCoreApplication::applicationName() : GsTitulo; }

void IkvAplicacao::DefineTitulo(const QString &psTitulo) { GsTitulo = psTitulo; }

// Only the pointer is kept, without ownership; nullptr uninstalls.
void IkvAplicacao::Instala(IkvAplicacao *pAplicacao) { GAplicacao = pAplicacao; }

IkvAplicacao *IkvAplicacao::Instalada() { return GAplicacao; }

TDadosLogon IkvAplicacao::DadosLogonAtuais()
{
    if (GAplicacao)
        return GAplicacao->DadosLogon();
    TDadosLogon LDados;
    LDados.CodUsuario = -1;
    return LDados;
}

void IkvAplicacao::InstalaTratadorExcecao(TTratadorExcecao pfTratador) { GfTratadorExcecao = std::move(pfTratador); }

bool IkvAplicacao::TrataExcecao(QObject *Sender, const std::exception &E)
{
    // Calling an empty std::function would throw; false leaves E to the caller.
    if (!GfTratadorExcecao)
        return false;
    GfTratadorExcecao(Sender, E);
    return true;
}
