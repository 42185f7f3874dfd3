#pragma once

// A main data module on a fresh copy of the demo database, logged on as the superuser or as
// one of the demo users, with a stand-in of the application controller and private working
// and settings folders.
#include "ServidorTeste.h"
#include "dmPrincipal.h"
#include "kvAplicacao.h"
#include "kvOracleSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class TAplicacaoTeste : public IkvAplicacao {
public:
    TDadosLogon FDados;
    int iRegistros = 0;
    const TDadosLogon &DadosLogon() const override { return FDados; }
    void RegistraSessaoOrcl() override { ++iRegistros; }
};

class TPrincipalTeste {
public:
    explicit TPrincipalTeste(const QString &psUsuario = QString(), bool pbConectar = true)
    {
        qputenv("XDG_CACHE_HOME", FPastas.filePath(QStringLiteral("cache")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", FPastas.filePath(QStringLiteral("config")).toLocal8Bit());
        IkvAplicacao::Instala(&Aplicacao);
        dm = std::make_unique<TdmPrincipal>(nullptr);
        dm->SessaoORCL->SetLogonDatabase(Banco.Conexao());
        dm->SessaoORCL->SetLogonUsername(psUsuario);
        if (pbConectar)
            dm->SessaoORCL->LogOn();
    }
    ~TPrincipalTeste()
    {
        dm.reset();
        IkvAplicacao::Instala(nullptr);
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    TPrincipalTeste(const TPrincipalTeste &) = delete;
    TPrincipalTeste &operator=(const TPrincipalTeste &) = delete;

    QString Psql(const QString &psSQL) const
    {
        const TServidorTeste::TResultado LResultado = Banco.Psql(psSQL);
        EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
        return LResultado.sSaida;
    }
    QString Pasta() const { return FPastas.path(); }

    QTemporaryDir FPastas;
    TBancoTemporario Banco;
    TAplicacaoTeste Aplicacao;
    std::unique_ptr<TdmPrincipal> dm;
};
