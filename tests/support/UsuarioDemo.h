#pragma once

#include <QString>

#include <gtest/gtest.h>

// The demo users as a person logs on with them: "admin" (the system's administrator, a login
// role that is no superuser), "joao" (group OPERAÇÕES), "maria" (no menu entry), "pedro"
// (inactive). ./test.sh gives them one password known to its run only (GXR_TEST_SENHA_DEMO);
// a screen test logs on as one of them, never as the superuser unless it says why.
namespace TUsuarioDemo {

inline QString Senha()
{
    const QString LsSenha = qEnvironmentVariable("GXR_TEST_SENHA_DEMO");
    if (LsSenha.isEmpty())
        ADD_FAILURE() << "No password for the demo users: run the suite through ./test.sh";
    return LsSenha;
}

// The database psBanco of the test server over TCP, where a login role gives its password
// (as the logon dialog connects); user and password go in their own slots of the session.
inline QString Servidor(const QString &psBanco)
{
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2").arg(qEnvironmentVariable("GXR_TEST_PGPORT"), psBanco);
}

// Points a session of the program (TkvOracleSession) at psBanco as the demo user psLogin and
// logs it on (pbConectar).
template <typename TSessao>
void Logon(TSessao &poSessao, const QString &psBanco, const QString &psLogin = QStringLiteral("admin"),
           bool pbConectar = true)
{
    poSessao.SetLogonDatabase(Servidor(psBanco));
    poSessao.SetLogonUsername(psLogin);
    poSessao.SetLogonPassword(Senha());
    if (pbConectar)
        poSessao.LogOn();
}

}  // namespace TUsuarioDemo
