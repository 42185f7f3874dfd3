#include "kvAplicacao.h"

namespace {
IkvAplicacao *GAplicacao = nullptr;
}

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
