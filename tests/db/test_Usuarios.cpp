// What the users' and the menu's views show to whom: the system's own user rows, the maker's
// group, every menu entry for administrators while ordinary users see their grants; the
// rights tree; the role that may not log on; the sessions an administrator lists and ends.
#include "ServidorTeste.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Each test creates its own TBancoTemporario, changes a few rows through Psql, then runs the same
// kind of query as a named login through PsqlComo and compares the printed text. Rows do not carry
// over between tests, but roles and sessions belong to the cluster, so the last two tests also
// deal with a role of their own and with live psql processes. Setup steps use ASSERT because the
// later expectations are meaningless without them.
TEST(VisaoUsuarios, LinhasDoSistemaOcultasEGrupoDoFabricanteSoParaSeusAdministradores)
{
    // Without a server the test returns at once, and GoogleTest counts it as passed, not skipped.
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    ASSERT_EQ(LBanco.Psql("INSERT INTO gxr.glb_usuario (codusuario, login, nome, consgrupo) VALUES"
                          " (-1, 'gxr_nenhum', 'NENHUM', 82), (-2, 'grupo.kova', 'KOVA', 82)").iCodigo, 0);
    // string_agg over no rows gives NULL, which psql prints as nothing, so an empty output means
    // that no such row is visible.
    const QString LsCodigos = "SELECT string_agg(codusuario::text, ',' ORDER BY codusuario) FROM vw_glb_usuario"
                              " WHERE codusuario < 1";
    EXPECT_EQ(LBanco.PsqlComo("maria", LsCodigos).sSaida, "");
    EXPECT_EQ(LBanco.PsqlComo("admin", LsCodigos).sSaida, "") << "an administrator of the customer";
    // User 1 is admin. With the flag set the same query shows -2 but still not -1, and maria's
    // result must not move.
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE codusuario = 1").iCodigo, 0);
    EXPECT_EQ(LBanco.PsqlComo("admin", LsCodigos).sSaida, "-2");
    EXPECT_EQ(LBanco.PsqlComo("maria", LsCodigos).sSaida, "");

    // concat_ws leaves out NULL arguments: Pedro (4) yields four fields, the group FINANCEIRO (10)
    // only three because it has no depto.
    EXPECT_EQ(LBanco.PsqlComo("maria", "SELECT string_agg(concat_ws('|', apelidocompleto, situacao, tipogrupo, depto), ';'"
                                       " ORDER BY codusuario) FROM vw_glb_usuario WHERE codusuario IN (4, 10)").sSaida,
              "Pedro (PEDRO)|Inativo|Usuário|OPE;FINANCEIRO|Ativo|Grupo");
}

TEST(VisaoMenu, AdministradorVeTodaEntradaOUsuarioSoAsSuas)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // admin loses his own grant of "Constantes" (4) and keeps the group FINANCEIRO's; maria
    // gets "Usuários" (3) alone.
    ASSERT_EQ(LBanco.Psql("DELETE FROM gxr.glb_menuusuario WHERE codusuario IN (1, 10) AND codmenu = 4;"
                          "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (3, 2)").iCodigo, 0);
    // The expected total is read from the table, so new menu entries do not break the test.
    const QString LsTodas = LBanco.Psql("SELECT count(*) FROM gxr.glb_menu WHERE codsistema IS NULL"
                                        " AND boolacessorestrito = 0").sSaida;
    const QString LsContagem = "SELECT count(*) || ' ' || count(*) FILTER (WHERE codmenu = 4) FROM vw_glb_menu";
    // The delete above removed entry 4 from codes 1 and 10 alike, so the 1 here does not come from
    // either of those grants; it also shows that the entry is not listed twice.
    EXPECT_EQ(LBanco.PsqlComo("admin", LsContagem).sSaida, LsTodas + " 1") << "every unrestricted entry";
    // The parents appear only as names in the path; they are not rows of their own, since maria's
    // grant is for entry 3.
    EXPECT_EQ(LBanco.PsqlComo("maria", "SELECT string_agg(codmenu || ' ' || tipo || ' ' || v_apelidocompleto, ';')"
                                       " FROM vw_glb_menu").sSaida,
              "3 Módulo Administração > Cadastros > Usuários");
    EXPECT_EQ(LBanco.PsqlComo("joao", "SELECT count(*) FROM vw_glb_menu WHERE boolacessorestrito = 1").sSaida, "0");
}

TEST(ArvoreDireitos, DiretoEPorGrupoComOsNomesDosGrupos)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // joão (3) is in OPERAÇÕES (11); FINANCEIRO (10) gets him too and holds "Constantes" (4)
    // like OPERAÇÕES; he holds "Cadastros" (2) himself.
    ASSERT_EQ(LBanco.Psql("INSERT INTO gxr.glb_relusuariogrupo (codgrupo, codusuario) VALUES (10, 3);"
                          "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (4, 11), (2, 3)"
                          " ON CONFLICT DO NOTHING").iCodigo, 0);
    // Fields are entry, parent, own grant, groups and situation. Entry 2 gives 2|1|1|FINANCEIRO|1:
    // held by himself and by the group. Entry 3 has no group, so concat_ws drops that field and
    // 3|2|0|0 remains. In entry 4 the semicolon also joins the two group names.
    EXPECT_EQ(LBanco.PsqlComo("admin", "SELECT string_agg(concat_ws('|', codmenu, codmenupai, temusuario, temgrupo, situacao),"
                                       " ';' ORDER BY v_classificacao) FROM glb_direitosacesso(3) WHERE codmenu <= 4").sSaida,
              "1|-1|0|FINANCEIRO|1;2|1|1|FINANCEIRO|1;3|2|0|0;4|2|0|FINANCEIRO;OPERAÇÕES|1");
    // Restricted entries only for the maker's administrators.
    const QString LsRestritas = "SELECT count(*) FROM glb_direitosacesso(3) d JOIN gxr.glb_menu m USING (codmenu)"
                                " WHERE m.boolacessorestrito = 1";
    EXPECT_EQ(LBanco.PsqlComo("admin", LsRestritas).sSaida, "0");
    // The flag changes on the caller, not on user 3 whose tree is read, so it is the caller who
    // decides whether restricted entries appear.
    ASSERT_EQ(LBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE codusuario = 1").iCodigo, 0);
    EXPECT_NE(LBanco.PsqlComo("admin", LsRestritas).sSaida, "0");
}

TEST(PapelDoUsuario, SituacaoQueNaoEntraTiraOLogin)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // Roles are the cluster's: a login of this test's own.
    const QString LsPapel = LBanco.Nome().toLower() + QStringLiteral("_rui");
    // The name is compared here as exact text, while DROP ROLE below writes it unquoted and
    // PostgreSQL folds it to lower case; the lower-cased LsPapel suits both.
    const QString LsLogin = "SELECT rolcanlogin FROM pg_roles WHERE rolname = '" + LsPapel + "'";
    // The first arg call fills %1 and %2 (action and code) together, the second fills %3, the
    // situation: 32 must leave the role without login, 33 must give it back.
    const QString LsGrava = "CALL pkgglb.usuariocad('%1', %2, 'Rui Souza', '" + LsPapel + "', %3, 'Rui', NULL, 2, NULL, 81, 1)";
    const auto LNovo = LBanco.PsqlComo("admin", LsGrava.arg("I", "NULL").arg(32));
    ASSERT_EQ(LNovo.iCodigo, 0) << LNovo.sErro.toStdString();
    EXPECT_EQ(LBanco.Psql(LsLogin).sSaida, "f");
    const QString LsCodigo = LBanco.Psql("SELECT codusuario FROM gxr.glb_usuario WHERE login = '" + LsPapel + "'").sSaida;
    ASSERT_EQ(LBanco.PsqlComo("admin", LsGrava.arg("U", LsCodigo).arg(33)).iCodigo, 0);
    EXPECT_EQ(LBanco.Psql(LsLogin).sSaida, "t");
    // A role outlives the database it was made for, so it is dropped separately, from the postgres
    // database.
    TServidorTeste::Psql(QStringLiteral("postgres"), "DROP ROLE IF EXISTS " + LsPapel);
}

// A session of psPapel that keeps running a statement for a while.
struct TSessaoOcupada {
    TSessaoOcupada(const TBancoTemporario &pBanco, const QString &psPapel)
    {
        // The environment must be set before start, because a running process does not pick up
        // later changes.
        pProcesso.setProcessEnvironment(TServidorTeste::Ambiente());
        pProcesso.start("psql", {"-X", "-q", "-U", psPapel, "-d", pBanco.Nome(), "-c", "SELECT pg_sleep(60)"});
        // This waits for the psql process only; the logon happens later, which is why the test
        // polls for the session.
        pProcesso.waitForStarted();
    }
    ~TSessaoOcupada()
    {
        pProcesso.kill();
        pProcesso.waitForFinished();
    }
    QProcess pProcesso;
};

TEST(Sessoes, AdministradorListaEDerrubaSemSerialVelhoNemSuperusuario)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // Locals are destroyed in reverse order, so both psql clients have ended before LBanco goes
    // away.
    TSessaoOcupada LJoao(LBanco, "joao");
    TSessaoOcupada LSuper(LBanco, "postgres");
    const QString LsJoao = "SELECT sid || ',' || \"serial#\" FROM \"v$session\" WHERE username = 'JOAO'";
    QString LsChave;
    // Up to 100 tries with 50 ms between them give joao's psql about five seconds or more to log
    // on.
    for (int i = 0; i < 100 && LsChave.isEmpty(); ++i) {
        LsChave = LBanco.PsqlComo("admin", LsJoao).sSaida;
        if (LsChave.isEmpty())
            QThread::msleep(50);
    }
    ASSERT_FALSE(LsChave.isEmpty());
    EXPECT_EQ(LBanco.PsqlComo("admin", "SELECT string_agg(DISTINCT username || ' ' || status, ';') FROM \"v$session\"").sSaida,
              "ADMIN ACTIVE;JOAO ACTIVE") << "the superuser's session never shows";

    const QString LsSid = LsChave.section(',', 0, 0);
    const qint64 LiSerial = LsChave.section(',', 1, 1).toLongLong();
    // A key such as 70,15 is sent as 70,14: the right session number with an old serial must not
    // end the session that has it now.
    const auto LVelho = LBanco.PsqlComo("admin", QStringLiteral("CALL disconnect_session(%1, %2)").arg(LsSid).arg(LiSerial - 1));
    EXPECT_TRUE(LVelho.sErro.contains("não encontrada")) << LVelho.sErro.toStdString();
    const auto LMaria = LBanco.PsqlComo("maria", "CALL disconnect_session(" + LsChave + ")");
    EXPECT_TRUE(LMaria.sErro.contains("somente a administradores")) << LMaria.sErro.toStdString();
    EXPECT_TRUE(LBanco.PsqlComo("maria", "SELECT count(*) FROM \"v$session\"").sErro.contains("somente a administradores"));

    ASSERT_EQ(LBanco.PsqlComo("admin", "CALL disconnect_session(" + LsChave + ")").iCodigo, 0);
    // Ten seconds is well short of the 60 second sleep, so a psql that ends in time was cut off
    // and did not simply finish.
    EXPECT_TRUE(LJoao.pProcesso.waitForFinished(10000));
    EXPECT_EQ(LBanco.PsqlComo("admin", LsJoao).sSaida, "");
}

}  // namespace
