#pragma once
// A main data module on a fresh demo database, the example module's classes linked in, and
// every message answered by script.
#include "PrincipalTeste.h"

#include "DemoPosto.h"
#include "Exemplo.h"
#include "KOVADMBase.h"
#include "KOVADMMemoria.h"
#include "kvRoteiroMensagens.h"

#include <QApplication>

class TModuloTeste {
public:
    explicit TModuloTeste(int piCodUsuario = 7, const QString &psLogon = QString())
        : P(psLogon)
    {
        P.Aplicacao.FDados.CodUsuario = piCodUsuario;
        dmPrincipal = P.dm.get();
        // The registrations live in a static library: name the classes so they are linked.
        Q_UNUSED(TdmExemplo::staticMetaObject);
        Q_UNUSED(T_DMMemoria::staticMetaObject);
        Q_UNUSED(TdmDemoPosto::staticMetaObject);
    }
    ~TModuloTeste()
    {
        for (T_DMBase *LpModulo : T_DMBase::ModulosAbertos())
            delete LpModulo;
        dmPrincipal = nullptr;
    }

    QString Psql(const QString &psSQL) const { return P.Psql(psSQL); }

    TPrincipalTeste P;
    TkvRoteiroMensagens Roteiro;
};
