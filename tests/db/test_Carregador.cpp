// The loader builds the database from nothing and refuses databases it must not touch.
#include "ServidorTeste.h"

#include <gtest/gtest.h>

namespace {

TEST(Carregador, ConstroiBancoVazioComOsObjetosDoSistema)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco(true);

    const auto LCarga = TServidorTeste::Script("scripts/db-load", {LBanco.Nome()});
    ASSERT_EQ(LCarga.iCodigo, 0) << LCarga.sErro.toStdString();

    const auto LObjetos = LBanco.Psql(
        "SELECT string_agg(o, ',' ORDER BY o) FROM ("
        " SELECT 'ext:' || extname AS o FROM pg_extension WHERE extname = 'orafce'"
        " UNION ALL SELECT 'schema:' || nspname FROM pg_namespace"
        "   WHERE nspname IN ('gxr', 'compat', 'pkgkova', 'pkgglb')"
        " UNION ALL SELECT 'rel:' || relname FROM pg_class"
        "   WHERE relname IN ('glb_config', 'glb_usuario', 'vw_glb_config', 'gxr_instalacao')"
        " UNION ALL SELECT 'proc:' || p.proname FROM pg_proc p"
        "   WHERE p.proname IN ('kvsetcontext', 'kvgetuser', 'configcad')) x");
    ASSERT_EQ(LObjetos.iCodigo, 0) << LObjetos.sErro.toStdString();
    EXPECT_EQ(LObjetos.sSaida.toStdString(),
              "ext:orafce,proc:configcad,proc:kvgetuser,proc:kvsetcontext,rel:glb_config,"
              "rel:glb_usuario,rel:gxr_instalacao,rel:vw_glb_config,"
              "schema:compat,schema:gxr,schema:pkgglb,schema:pkgkova");

    // Without --demo no demo rows are loaded.
    EXPECT_EQ(LBanco.Psql("SELECT count(*) FROM glb_usuario").sSaida, "0");
}

TEST(Carregador, RecusaBancoJaCarregadoOuAlheio)
{
    if (!TServidorTeste::Disponivel()) return;

    TBancoTemporario LProprio;  // a copy of the loaded model
    const auto LDeNovo = TServidorTeste::Script("scripts/db-load", {LProprio.Nome()});
    EXPECT_EQ(LDeNovo.iCodigo, 3);
    EXPECT_TRUE(LDeNovo.sErro.contains("already loaded")) << LDeNovo.sErro.toStdString();

    TBancoTemporario LAlheio(true);
    ASSERT_EQ(LAlheio.Psql("CREATE TABLE clientes (id int)").iCodigo, 0);
    const auto LRecusa = TServidorTeste::Script("scripts/db-load", {LAlheio.Nome()});
    EXPECT_EQ(LRecusa.iCodigo, 2);
    EXPECT_TRUE(LRecusa.sErro.contains("not empty")) << LRecusa.sErro.toStdString();
    EXPECT_EQ(LAlheio.Psql("SELECT count(*) FROM pg_namespace WHERE nspname = 'gxr'").sSaida, "0");
}

// plpgsql_check reads every routine of ours as the server will run it: a routine it finds an
// error in (a CALL with a sub-query among its arguments, a constant given to an OUT argument,
// a column that is gone) would fail only when someone calls it.
TEST(Carregador, TodasAsRotinasDoSistemaCompilam)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const auto LInvalidas = LBanco.Psql(
        "SELECT coalesce(string_agg(n.nspname || '.' || p.proname || ': ' || e.erro, E'\\n' ORDER BY 1), '')"
        "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        "  CROSS JOIN LATERAL (SELECT compat.dicionario_erro(p.oid) AS erro) e"
        " WHERE (n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%') AND e.erro IS NOT NULL");
    ASSERT_EQ(LInvalidas.iCodigo, 0) << LInvalidas.sErro.toStdString();
    EXPECT_EQ(LInvalidas.sSaida.toStdString(), "");
}

TEST(Carregador, FalhaNoMeioNaoDeixaNadaPelaMetade)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco(true);
    // A schema the loader creates already exists: the load fails and is rolled back whole.
    ASSERT_EQ(LBanco.Psql("CREATE SCHEMA pkgglb").iCodigo, 0);
    const auto LCarga = TServidorTeste::Script("scripts/db-load", {LBanco.Nome()});
    EXPECT_NE(LCarga.iCodigo, 0);
    EXPECT_EQ(LBanco.Psql("SELECT count(*) FROM pg_namespace WHERE nspname IN ('gxr', 'compat')").sSaida, "0");
}

TEST(Carregador, TodaTabelaTemRowidTextoUnicoEPreenchido)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const auto LSemRowid = LBanco.Psql(
        "SELECT string_agg(c.relname, ',') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = 'gxr' AND c.relkind = 'r' AND NOT EXISTS ("
        "   SELECT 1 FROM pg_attribute a JOIN pg_index i ON i.indrelid = c.oid AND i.indisunique"
        "    AND i.indnatts = 1 AND i.indkey[0] = a.attnum"
        "   WHERE a.attrelid = c.oid AND a.attname = 'rowid' AND a.attnotnull"
        "     AND a.atttypid = 'text'::regtype AND a.atthasdef)");
    ASSERT_EQ(LSemRowid.iCodigo, 0) << LSemRowid.sErro.toStdString();
    EXPECT_EQ(LSemRowid.sSaida, "") << "tables without the rowid column";
}

}  // namespace
