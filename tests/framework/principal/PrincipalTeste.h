#pragma once

// A main data module on a fresh copy of the demo database, logged on as one of the demo users
// (admin unless the test names another; the superuser only where a test says why), with a stand-in of the application controller and private working
// and settings folders.
#include "ServidorTeste.h"
#include "UsuarioDemo.h"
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
    // psUsuario: a demo user, who logs on with his password; Superusuario() for a test that
    // says why it needs the server's superuser.
    explicit TPrincipalTeste(const QString &psUsuario = QStringLiteral("admin"), bool pbConectar = true)
    {
        qputenv("XDG_CACHE_HOME", FPastas.filePath(QStringLiteral("cache")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", FPastas.filePath(QStringLiteral("config")).toLocal8Bit());
        IkvAplicacao::Instala(&Aplicacao);
        dm = std::make_unique<TdmPrincipal>(nullptr);
        if (psUsuario == Superusuario()) {
            dm->SessaoORCL->SetLogonDatabase(Banco.Conexao());
        } else {
            TUsuarioDemo::Logon(*dm->SessaoORCL, Banco.Nome(), psUsuario, false);
        }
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
    static QString Superusuario() { return QString(); }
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
