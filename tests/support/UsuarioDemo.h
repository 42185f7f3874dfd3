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

// libpq connection string of the demo user psLogin to the database psBanco of the test server,
// over TCP with his password (as the logon dialog connects).
inline QString Conexao(const QString &psBanco, const QString &psLogin)
{
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3 password=%4")
        .arg(qEnvironmentVariable("GXR_TEST_PGPORT"), psBanco, psLogin, Senha());
}

}  // namespace TUsuarioDemo
