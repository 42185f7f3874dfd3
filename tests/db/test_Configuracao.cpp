// Settings writer and the session context of the database package.
#include "ServidorTeste.h"

#include <gtest/gtest.h>

namespace {

// Drives the settings procedure through insert, update and delete, then through its refusals, and
// checks which names the session context accepts and how it finds the user code. Each test works
// on a temporary database of its own and returns early when no server is available. A session's
// role or setting goes in the same Psql text as the statement that relies on it.
TEST(Configcad, IncluiAlteraEExcluiPelaChaveDeSecao)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;

    const auto LInclusao = LBanco.Psql("CALL pkgglb.configcad('I', NULL, 'Nfse', 'Ambiente', '2')");
    ASSERT_EQ(LInclusao.iCodigo, 0) << LInclusao.sErro.toStdString();
    // The insert passes NULL as the id and the CALL prints the one generated, which the later
    // calls use as their key.
    const QString LsId = LInclusao.sSaida;
    // The id is spliced unquoted into the SQL below, so an empty one would only give malformed
    // statements.
    ASSERT_FALSE(LsId.isEmpty());
    // The stored key joins section and key in capitals: 'Nfse' and 'Ambiente' are found as
    // NFSE_AMBIENTE.
    EXPECT_EQ(LBanco.Psql("SELECT idconfig || '=' || valorchave FROM glb_config"
                          " WHERE secaochave = 'NFSE_AMBIENTE'").sSaida, LsId + "=2");

    ASSERT_EQ(LBanco.Psql("CALL pkgglb.configcad('U', " + LsId + ", 'Nfse', 'Ambiente', '1')").iCodigo, 0);
    EXPECT_EQ(LBanco.Psql("SELECT valorchave FROM glb_config WHERE idconfig = " + LsId).sSaida, "1");

    // Deletion goes by the id alone; section, key and value may be null.
    ASSERT_EQ(LBanco.Psql("CALL pkgglb.configcad('D', " + LsId + ", NULL, NULL, NULL)").iCodigo, 0);
    EXPECT_EQ(LBanco.Psql("SELECT count(*) FROM glb_config WHERE idconfig = " + LsId).sSaida, "0");
}

TEST(Configcad, RegrasDeNegocioLevantamGX201EmPortugues)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // One case for the unknown action, two for an id that does not exist and one for a missing
    // section. Each must carry both the code GX201 and its own text.
    const struct { const char *sChamada; const char *sTexto; } LCasos[] = {
        {"CALL pkgglb.configcad('X', NULL, 'A', 'B', 'C')", "Ação inválida: X"},
        {"CALL pkgglb.configcad('U', 999999, 'A', 'B', 'C')", "Configuração 999999 não encontrada."},
        {"CALL pkgglb.configcad('D', 999999, NULL, NULL, NULL)", "Configuração 999999 não encontrada."},
        {"CALL pkgglb.configcad('I', NULL, NULL, 'B', 'C')", "Informe a seção e a chave da configuração."},
    };
    for (const auto &LCaso : LCasos) {
        const auto LResultado = LBanco.Psql(QString::fromUtf8(LCaso.sChamada));
        EXPECT_NE(LResultado.iCodigo, 0) << LCaso.sChamada;
        EXPECT_TRUE(LResultado.sErro.contains("GX201")) << LResultado.sErro.toStdString();
        EXPECT_TRUE(LResultado.sErro.contains(QString::fromUtf8(LCaso.sTexto))) << LResultado.sErro.toStdString();
    }
    // A duplicate key is the database's unique violation, not a business rule.
    const auto LDuplicada = LBanco.Psql("CALL pkgglb.configcad('I', NULL, 'contrato', 'diafechaponto', '10')");
    // The test inserts no such key first: it relies on the temporary database already holding this
    // setting, and the lower-case spelling must still collide with it.
    EXPECT_TRUE(LDuplicada.sErro.contains("23505")) << LDuplicada.sErro.toStdString();
}

TEST(ContextoDaSessao, GuardaValoresEDerivaOUsuarioDoPapel)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;

    EXPECT_EQ(LBanco.Psql("CALL pkgkova.kvsetcontext('AnoBase', '2024');"
                          "SELECT current_setting('kova.anobase')").sSaida, "2024");

    // The user code cannot be set by the client, and names are checked.
    for (const char *LsNome : {"CodUsuario", "a;b", ""}) {
        // The value stays '7' throughout, so only the name can cause the refusal: a reserved one,
        // one with a semicolon and an empty one.
        const auto LResultado = LBanco.Psql(QStringLiteral("CALL pkgkova.kvsetcontext('%1', '7')").arg(LsNome));
        EXPECT_TRUE(LResultado.sErro.contains("GX201")) << LsNome << LResultado.sErro.toStdString();
    }

    // The code comes from the logged-on role's user row; other roles get -1.
    const QString LsPapel = LBanco.Nome() + "_ana";
    // Roles belong to the whole server, not to one database, so the name starts with that of the
    // temporary database to keep it apart from other tests' roles.
    ASSERT_EQ(LBanco.Psql(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE gxr_usuario").arg(LsPapel)).iCodigo, 0);
    ASSERT_EQ(LBanco.Psql(QStringLiteral("INSERT INTO glb_usuario (codusuario, login, nome)"
                                         " VALUES (42, '%1', 'Ana')").arg(LsPapel)).iCodigo, 0);
    // SET SESSION AUTHORIZATION changes the session user without a new login, and the row whose
    // login is that role gives 42.
    EXPECT_EQ(LBanco.Psql(QStringLiteral("SET SESSION AUTHORIZATION %1; SELECT pkgkova.kvgetuser()").arg(LsPapel)).sSaida, "42");
    EXPECT_EQ(LBanco.Psql("SELECT pkgkova.kvgetuser()").sSaida, "-1");

    // The system's users write settings only through the package (settings: administrators).
    const auto LDireto = LBanco.Psql(QStringLiteral("SET SESSION AUTHORIZATION %1;"
                                                    " DELETE FROM glb_config").arg(LsPapel));
    // 42501 is PostgreSQL's code for insufficient privilege: the role may not delete from the
    // table directly.
    EXPECT_TRUE(LDireto.sErro.contains("42501")) << LDireto.sErro.toStdString();
    // The package call below needs this flag, as settings are for administrators.
    ASSERT_EQ(LBanco.Psql("UPDATE glb_usuario SET consadminsistema = 1 WHERE codusuario = 42").iCodigo, 0);
    const auto LPacote = LBanco.Psql(QStringLiteral("SET SESSION AUTHORIZATION %1;"
                                                    " CALL pkgglb.configcad('I', NULL, 'A', 'B', 'C')").arg(LsPapel));
    EXPECT_EQ(LPacote.iCodigo, 0) << LPacote.sErro.toStdString();
    // The role would outlive the database. DROP OWNED comes first, because DROP ROLE fails while
    // the role still holds privileges or objects here.
    LBanco.Psql("DROP OWNED BY " + LsPapel + "; DROP ROLE " + LsPapel);
}

}  // namespace
