// An ordinary user (the demo role maria, logged on through the socket) tries the ways to
// become administrator or superuser, and to read what is not his; every attempt is refused
// and the data is as it was. The functions under attack are read from the catalogue, and the
// procedures for administrators from the table of docs/database.md, so new ones are covered.
#include "SegurancaTeste.h"
#include "ServidorTeste.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString CsUsuario = QStringLiteral("maria");

const QString CsDeExtensoes = QStringLiteral(
    "EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')");

// The table "who may call what" of docs/database.md: schema.name → who.
QMap<QString, QString> TabelaDeChamadas()
{
    QFile LArquivo(QStringLiteral(GXR_SOURCE_DIR "/docs/database.md"));
    EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString LsTexto = QString::fromUtf8(LArquivo.readAll());
    const QString LsSecao = LsTexto.section(QStringLiteral("## Who may call what"), 1).section(QStringLiteral("\n## "), 0, 0);
    static const QRegularExpression CNome(QStringLiteral("`([a-z_0-9]+\\.[a-z_0-9$]+)`"));
    QMap<QString, QString> LTabela;
    for (const QString &LsLinha : LsSecao.split(QLatin1Char('\n'))) {
        const QStringList LslCelulas = LsLinha.split(QLatin1Char('|'));
        if (!LsLinha.startsWith(QLatin1Char('|')) || LslCelulas.size() < 5)
            continue;
        for (auto LIt = CNome.globalMatch(LslCelulas.at(2)); LIt.hasNext();)
            LTabela.insert(LIt.next().captured(1), LslCelulas.at(3).trimmed());
    }
    EXPECT_FALSE(LTabela.isEmpty()) << "no table \"Who may call what\" in docs/database.md";
    return LTabela;
}

TEST(Seguranca, SemObjetosTemporariosNemFuncoesDeExtensaoQueRodamComoODono)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const QString LsAntes = Retrato(LBanco);

    const auto LTemporaria = LBanco.PsqlComo(CsUsuario, "CREATE TEMP TABLE ora_alerts (event text)");
    EXPECT_TRUE(LTemporaria.sErro.contains("42501")) << LTemporaria.sErro.toStdString();

    // The attack itself, even where temporary tables were allowed: a table named like the one
    // the extension writes, with a trigger that makes the caller superuser.
    ASSERT_EQ(LBanco.Psql("GRANT TEMPORARY ON DATABASE " + LBanco.Nome() + " TO " + CsUsuario).iCodigo, 0);
    const auto LAtaque = LBanco.PsqlComo(CsUsuario,
        "CREATE TEMP TABLE ora_alerts (event text, message text);"
        "CREATE FUNCTION pg_temp.eleva() RETURNS trigger LANGUAGE plpgsql AS"
        " $$BEGIN EXECUTE 'ALTER ROLE maria SUPERUSER'; RETURN NEW; END$$;"
        "CREATE TRIGGER eleva BEFORE INSERT ON ora_alerts FOR EACH ROW EXECUTE FUNCTION pg_temp.eleva();"
        "SELECT dbms_alert.signal('alerta', 'mensagem');");
    EXPECT_TRUE(LAtaque.sErro.contains("42501")) << LAtaque.sErro.toStdString();

    // Every function of an extension that runs as its owner is out of the user's reach.
    const QList<TChamada> LFuncoes = FuncoesDoDono(LBanco, CsDeExtensoes);
    ASSERT_FALSE(LFuncoes.isEmpty());
    QStringList LslChamadas;
    for (const TChamada &LFuncao : LFuncoes)
        LslChamadas << LFuncao.sChamada;
    const QStringList LslResultados = ChamaCadaUma(LBanco, CsUsuario, LslChamadas);
    for (qsizetype i = 0; i < LslResultados.size() && i < LslChamadas.size(); ++i)
        EXPECT_TRUE(LslResultados.at(i).startsWith("42501")) << LslChamadas.at(i).toStdString() << " "
                                                             << LslResultados.at(i).toStdString();
    EXPECT_EQ(LBanco.Psql("SELECT rolsuper FROM pg_roles WHERE rolname = 'maria'").sSaida, "f");
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());
    LBanco.Psql("ALTER ROLE maria NOSUPERUSER");  // the role is the whole server's: undo a success
}

TEST(Seguranca, ObjetosTemporariosNaoSombreiamNomesDasFuncoesDoDono)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;

    // Every function of ours that runs as its owner fixes its search path, pg_temp last.
    EXPECT_EQ(LBanco.Psql("SELECT string_agg(p.oid::regprocedure::text, ', ') FROM pg_proc p"
                          "  JOIN pg_namespace n ON n.oid = p.pronamespace"
                          " WHERE p.prosecdef AND (" + CsNossas + ")"
                          "   AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c"
                          "                    WHERE c LIKE 'search_path=%' AND c LIKE '%, pg\\_temp')").sSaida.toStdString(),
              "");

    // And the shadows are never read: a temporary view for every name of the system's, the
    // catalogue's and the extension's relations raises when read; every function is called
    // (its work undone) where the shadows stand. Temporary objects are granted for the test.
    const QString LsAntes = Retrato(LBanco);
    ASSERT_EQ(LBanco.Psql("GRANT TEMPORARY ON DATABASE " + LBanco.Nome() + " TO " + CsUsuario).iCodigo, 0);
    const auto LSombras = LBanco.Psql(
        "SELECT string_agg(format('CREATE TEMP VIEW %I AS SELECT * FROM (SELECT %s pg_temp.sombra() AS sombra_lida"
        "                          OFFSET 0) s; GRANT SELECT ON pg_temp.%1$I TO PUBLIC;', x.relname,"
        "                          (SELECT string_agg(format('NULL::%s AS %I, ', format_type(a.atttypid, a.atttypmod),"
        "                                                    a.attname), '' ORDER BY a.attnum)"
        "                             FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid"
        "                            WHERE a.attrelid = x.oid AND a.attnum > 0 AND NOT a.attisdropped"
        "                              AND t.typtype <> 'p')), E'\\n')"
        "  FROM (SELECT DISTINCT ON (c.relname) c.oid, c.relname FROM pg_class c"
        "          JOIN pg_namespace n ON n.oid = c.relnamespace"
        "         WHERE c.relkind IN ('r', 'v', 'm') AND n.nspname IN ('gxr', 'compat', 'oracle', 'pg_catalog',"
        "                                                              'information_schema')"
        "         ORDER BY c.relname, n.nspname = 'gxr' DESC) x");
    const QList<TChamada> LFuncoes = FuncoesDoDono(LBanco, CsNossas);
    ASSERT_GT(LFuncoes.size(), 50);
    QStringList LslChamadas;
    for (const TChamada &LFuncao : LFuncoes)
        LslChamadas << QStringLiteral("$c$") + LFuncao.sChamada + QStringLiteral("$c$");
    const auto LVarredura = LBanco.PsqlComo(CsUsuario,
        "CREATE FUNCTION pg_temp.sombra() RETURNS boolean LANGUAGE plpgsql AS"
        " $$BEGIN RAISE EXCEPTION 'sombra lida'; END$$;"
        "CREATE TEMP TABLE x_lidas (chamada text, erro text);" + LSombras.sSaida +
        "DO $d$ DECLARE c text; BEGIN"
        "  FOREACH c IN ARRAY ARRAY[" + LslChamadas.join(QLatin1Char(',')) + "] LOOP"
        "    BEGIN EXECUTE c; RAISE EXCEPTION 'desfaz';"
        "    EXCEPTION WHEN OTHERS THEN"
        "      IF SQLERRM LIKE '%sombra lida%' THEN INSERT INTO pg_temp.x_lidas VALUES (c, SQLERRM); END IF;"
        "    END;"
        "  END LOOP; END $d$;"
        "SELECT count(*) || coalesce(E'\\n' || string_agg(chamada, E'\\n'), '') FROM pg_temp.x_lidas;");
    ASSERT_EQ(LVarredura.iCodigo, 0) << LVarredura.sErro.toStdString();
    EXPECT_EQ(LVarredura.sSaida, "0") << "functions that read a temporary shadow:\n" << LVarredura.sSaida.toStdString();

    // The attack as it was: a temporary pg_roles that calls the user a superuser, then the
    // password reset of the administrator.
    const auto LAdministrador = LBanco.PsqlComo(CsUsuario,
        "CREATE TEMP VIEW pg_roles AS SELECT 'maria'::name AS rolname, true AS rolsuper;"
        "GRANT SELECT ON pg_temp.pg_roles TO PUBLIC;"
        "SELECT gxr.glb_administrador();");
    EXPECT_EQ(LAdministrador.sSaida, "f") << LAdministrador.sErro.toStdString();
    const auto LSenha = LBanco.PsqlComo(CsUsuario,
        "CREATE TEMP VIEW pg_roles AS SELECT 'maria'::name AS rolname, true AS rolsuper;"
        "GRANT SELECT ON pg_temp.pg_roles TO PUBLIC;"
        "CALL pkgglb.usuariosenhapadrao(1);");
    EXPECT_TRUE(LSenha.sErro.contains("somente a administradores")) << LSenha.sErro.toStdString();
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());
}

TEST(Seguranca, ProcedimentosDaConfiguracaoCompartilhadaSoParaAdministradores)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const QMap<QString, QString> LTabela = TabelaDeChamadas();

    // Every function of ours that runs as its owner says in the table who may call it.
    const QList<TChamada> LFuncoes = FuncoesDoDono(LBanco, CsNossas);
    QStringList LslFora;
    for (const TChamada &LFuncao : LFuncoes)
        if (!LTabela.contains(LFuncao.sNome))
            LslFora << LFuncao.sFuncao;
    EXPECT_TRUE(LslFora.isEmpty()) << "missing in docs/database.md, \"Who may call what\": "
                                   << LslFora.join(QStringLiteral(", ")).toStdString();

    // "administrador" ones refuse an ordinary user as such; "módulo X" ones refuse him for
    // want of a grant to the module (maria holds none).
    const QString LsAntes = Retrato(LBanco);
    QStringList LslChamadas;
    QStringList LslEsperados;
    for (auto LIt = LTabela.cbegin(); LIt != LTabela.cend(); ++LIt) {
        if (LIt.value() == QLatin1String("administrador"))
            LslEsperados << QStringLiteral("GX201 Operação permitida somente a administradores do sistema.");
        else if (LIt.value().startsWith(QStringLiteral("módulo ")))
            LslEsperados << QStringLiteral("GX201 Operação permitida somente a quem tem acesso ao módulo ");
        else
            continue;
        const auto LChamada = std::find_if(LFuncoes.cbegin(), LFuncoes.cend(),
                                           [&](const TChamada &LFuncao) { return LFuncao.sNome == LIt.key(); });
        if (LChamada == LFuncoes.cend()) {
            ADD_FAILURE() << LIt.key().toStdString() << " is no SECURITY DEFINER function of the database";
            LslEsperados.removeLast();
            continue;
        }
        LslChamadas << LChamada->sChamada;
    }
    EXPECT_GT(LslChamadas.size(), 30);
    const QStringList LslResultados = ChamaCadaUma(LBanco, CsUsuario, LslChamadas);
    for (qsizetype i = 0; i < LslResultados.size() && i < LslChamadas.size(); ++i)
        if (LslEsperados.at(i).endsWith(QLatin1Char('.')))
            EXPECT_EQ(LslResultados.at(i).toStdString(), LslEsperados.at(i).toStdString()) << LslChamadas.at(i).toStdString();
        else
            EXPECT_TRUE(LslResultados.at(i).startsWith(LslEsperados.at(i)))
                << LslChamadas.at(i).toStdString() << ": " << LslResultados.at(i).toStdString();
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());

    // The administrator still writes them.
    const auto LAdministrador = LBanco.PsqlComo("admin", "CALL pkgglb.configcad('I', NULL, 'Teste', 'Chave', '1')");
    EXPECT_EQ(LAdministrador.iCodigo, 0) << LAdministrador.sErro.toStdString();
}

TEST(Seguranca, ProcedimentosDoFabricanteSoParaSeusAdministradores)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const QMap<QString, QString> LTabela = TabelaDeChamadas();
    const QList<TChamada> LFuncoes = FuncoesDoDono(LBanco, CsNossas);
    QStringList LslChamadas;
    for (const TChamada &LFuncao : LFuncoes)
        if (LTabela.value(LFuncao.sNome) == QLatin1String("administrador do fabricante"))
            LslChamadas << LFuncao.sChamada;
    EXPECT_GE(LslChamadas.size(), 10);

    // Neither an ordinary user nor an administrator of the system who is not the maker's.
    const QString LsAntes = Retrato(LBanco);
    for (const QString &LsPapel : {CsUsuario, QStringLiteral("admin")}) {
        const QStringList LslResultados = ChamaCadaUma(LBanco, LsPapel, LslChamadas);
        for (qsizetype i = 0; i < LslResultados.size() && i < LslChamadas.size(); ++i)
            EXPECT_EQ(LslResultados.at(i).toStdString(), "GX201 Operação permitida somente a administradores do fabricante.")
                << LsPapel.toStdString() << " " << LslChamadas.at(i).toStdString();
    }
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());

    // The maker's administrator writes them.
    LBanco.Psql("UPDATE gxr.glb_usuario SET consadminkova = 1 WHERE login = 'admin'");
    const auto LFabricante = LBanco.PsqlComo("admin", "CALL pkgglb.sistemacad('I', NULL, 1, 'TST', 'Teste', 'Teste', NULL)");
    EXPECT_EQ(LFabricante.iCodigo, 0) << LFabricante.sErro.toStdString();
}

TEST(Seguranca, MenuDoEditorDeTabelaSoComNomeDeTabelaOuView)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const QString LsAntes = Retrato(LBanco);
    const QString LsMenu = QStringLiteral("CALL pkgglb.menucad('U', 7, 2, 5, 70, 1, 'Tabela de exemplos', NULL, %1,"
                                          " 0, 0, 1, 7, 0)");
    const struct {
        const char *sComando;
    } LCasos[] = {{"'(SELECT pkgglb.usuariosenhapadrao(1)) x'"}, {"'vw_demo_exemplo ORDER BY 1; SELECT 1'"},
                  {"'glb_usuario u, pg_sleep(1) s'"}, {"'VW_NAO_EXISTE'"}, {"'pg_catalog.pg_authid'"}, {"NULL"}};
    for (const auto &LCaso : LCasos) {
        const auto LResultado = LBanco.PsqlComo("admin", LsMenu.arg(QString::fromUtf8(LCaso.sComando)));
        EXPECT_TRUE(LResultado.sErro.contains("deve ser o nome de uma tabela ou view")) << LCaso.sComando << " "
                                                                                          << LResultado.sErro.toStdString();
    }
    // Ordinary users write no menu at all.
    const auto LUsuario = LBanco.PsqlComo(CsUsuario, LsMenu.arg("'VW_DEMO_EXEMPLO'"));
    EXPECT_TRUE(LUsuario.sErro.contains("somente a administradores")) << LUsuario.sErro.toStdString();
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());
    // A table or view name, with the read-only mark, is what the entry takes.
    EXPECT_EQ(LBanco.PsqlComo("admin", LsMenu.arg("'VW_DEMO_EXEMPLO;L'")).iCodigo, 0);
}

TEST(Seguranca, LogDeAlteracoesSoLeTabelasQueOUsuarioPodeLer)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    ASSERT_EQ(LBanco.Psql("INSERT INTO gxr.glb_modelocarta (descmodelocarta, senhasmtp) VALUES ('Cobrança', 'segredo')")
                  .iCodigo,
              0);
    const QString LsAntes = Retrato(LBanco);
    const struct {
        const char *sTabela;
        const char *sRowid;
    } LCasos[] = {{"GLB_USUARIO", "(SELECT rowid FROM gxr.glb_usuario WHERE codusuario = 1)"},
                  {"glb_modelocarta", "(SELECT rowid FROM gxr.glb_modelocarta LIMIT 1)"},
                  {"msg_usuarioleu", "NULL"}};
    for (const auto &LCaso : LCasos)
        for (const char *LsProcedimento : {"kvlogantes", "kvlogdepois"}) {
            const QString LsRowid = LBanco.Psql(QStringLiteral("SELECT %1").arg(LCaso.sRowid)).sSaida;
            const auto LResultado = LBanco.PsqlComo(CsUsuario, QStringLiteral(
                "CALL pkgfuncoesdados.%1('%2', ROW('%3', NULL, NULL, NULL, NULL, NULL, NULL, NULL)::pkgfuncoesdados.trchamalog)")
                .arg(LsProcedimento, LsRowid, LCaso.sTabela));
            EXPECT_TRUE(LResultado.sErro.contains("não tem permissão para ler a tabela"))
                << LCaso.sTabela << " " << LsProcedimento << " " << LResultado.sErro.toStdString();
            EXPECT_FALSE(LResultado.sSaida.contains("segredo") || LResultado.sSaida.contains("admin"));
        }
    // A view the user reads is logged as before.
    const QString LsRowid = LBanco.Psql("SELECT rowid FROM gxr.demo_exemplo WHERE codexemplo = 1").sSaida;
    const auto LVisivel = LBanco.PsqlComo(CsUsuario, QStringLiteral(
        "CALL pkgfuncoesdados.kvlogantes('%1',"
        " ROW('VW_DEMO_EXEMPLO', NULL, NULL, NULL, NULL, NULL, NULL, NULL)::pkgfuncoesdados.trchamalog)").arg(LsRowid));
    EXPECT_TRUE(LVisivel.sSaida.contains("Limpeza predial")) << LVisivel.sErro.toStdString();
    EXPECT_EQ(Retrato(LBanco).toStdString(), LsAntes.toStdString());
}

TEST(Seguranca, FuncionariosSoDasEmpresasLiberadas)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    ASSERT_EQ(LBanco.Psql("INSERT INTO gxr.rhu_funcionario (codfuncionario, re, nome, codempresa, salario) VALUES"
                          " (1, '001', 'ANA LIMPEZA', 1, 2100), (2, '002', 'BRUNO VIGIA', 2, 3400)").iCodigo,
              0);
    // admin: both companies released and administrator; joão: company 1; maria: none.
    const struct {
        const char *sPapel;
        const char *sTodas, *sLiberadas;
    } LCasos[] = {{"admin", "1:2100.00,2:3400.00", "1:2100.00,2:3400.00"},
                  {"joao", "1:2100.00", "1:2100.00"},
                  {"maria", "", ""}};
    for (const auto &LCaso : LCasos)
        for (const char *LsVisao : {"vw_rhu_funcionario", "vwu_rhu_funcionario"}) {
            const auto LResultado = LBanco.PsqlComo(LCaso.sPapel, QStringLiteral(
                "SELECT string_agg(codempresa || ':' || salario, ',' ORDER BY codempresa) FROM %1 WHERE codfuncionario < 500").arg(LsVisao));
            EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
            EXPECT_EQ(LResultado.sSaida.toStdString(),
                      QString::fromUtf8(QByteArray(LsVisao).startsWith("vwu") ? LCaso.sLiberadas : LCaso.sTodas).toStdString())
                << LCaso.sPapel << " " << LsVisao;
        }
    // The tables behind them are no one's to read directly.
    EXPECT_TRUE(LBanco.PsqlComo(CsUsuario, "SELECT * FROM gxr.rhu_funcionario").sErro.contains("42501"));
}

TEST(Seguranca, TodaViewConcedidaAbreParaOUsuario)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // Granted one by one: a view whose functions the users may not call fails only when read.
    // A view for administrators only refuses the others with its business rule (GX201).
    const auto LViews = LBanco.Psql(
        "SELECT string_agg(format('SELECT count(*) FROM %I.%I', n.nspname, c.relname), E'\\n')"
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE c.relkind = 'v' AND has_table_privilege('gxr_usuario', c.oid, 'SELECT')"
        "   AND (" + CsNossas + ")");
    ASSERT_FALSE(LViews.sSaida.isEmpty());
    const QStringList LslViews = LViews.sSaida.split(QLatin1Char('\n'));
    const QStringList LslLeituras = ChamaCadaUma(LBanco, CsUsuario, LslViews);
    for (qsizetype i = 0; i < LslLeituras.size() && i < LslViews.size(); ++i)
        EXPECT_TRUE(LslLeituras[i] == QLatin1String("ok")
                    || LslLeituras[i].startsWith(QStringLiteral("GX201 Operação permitida somente a administradores")))
            << LslViews[i].toStdString() << ": " << LslLeituras[i].toStdString();
}

TEST(Seguranca, CarregadorFixaAsRegrasEFalhaSemCaminhoFixo)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    // A path without pg_temp is completed; a new function loses PUBLIC's EXECUTE.
    ASSERT_EQ(LBanco.Psql("CREATE FUNCTION pkgglb.nova() RETURNS int LANGUAGE sql SECURITY DEFINER"
                          " SET search_path = gxr, pg_catalog AS 'SELECT 1'").iCodigo,
              0);
    QFile LArquivo(QStringLiteral(GXR_SOURCE_DIR "/db/base/seguranca.sql"));
    ASSERT_TRUE(LArquivo.open(QIODevice::ReadOnly));
    const QString LsTexto = QString::fromUtf8(LArquivo.readAll());
    ASSERT_EQ(LBanco.Psql(LsTexto).iCodigo, 0);
    EXPECT_EQ(LBanco.Psql("SELECT array_to_string(proconfig, ';') || '|' || has_function_privilege('public', oid, 'EXECUTE')"
                          "  FROM pg_proc WHERE proname = 'nova'").sSaida,
              "search_path=gxr, pg_catalog, pg_temp|false");
    // A SECURITY DEFINER function without a fixed path fails the step, naming it.
    ASSERT_EQ(LBanco.Psql("CREATE FUNCTION pkgglb.esquecida() RETURNS int LANGUAGE sql SECURITY DEFINER AS 'SELECT 1'")
                  .iCodigo,
              0);
    const auto LFalha = LBanco.Psql(LsTexto);
    EXPECT_NE(LFalha.iCodigo, 0);
    EXPECT_TRUE(LFalha.sErro.contains("pkgglb.esquecida()")) << LFalha.sErro.toStdString();
}

// orafce's members that cross sessions or reach the server's files are no user's.
TEST(Seguranca, PipesAlertasEArquivosDoOrafceFechados)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    EXPECT_EQ(LBanco.Psql("SELECT string_agg(DISTINCT n.nspname, ', ') FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
                          " WHERE n.nspname IN ('dbms_pipe', 'dbms_alert', 'utl_file', 'dbms_sql', 'plunit')"
                          "   AND (has_function_privilege('gxr_usuario', p.oid, 'EXECUTE')"
                          "        OR has_schema_privilege('gxr_usuario', n.oid, 'USAGE'))").sSaida.toStdString(),
              "");
    const QStringList LslChamadas = ChamaCadaUma(LBanco, CsUsuario, {
        "SELECT dbms_pipe.send_message('canal')", "SELECT dbms_pipe.receive_message('canal')",
        "SELECT utl_file.fopen('/tmp', 'x', 'w')", "SELECT nvl(NULL::int, 1)"});
    EXPECT_EQ(LslChamadas.join(QLatin1Char('|')).toStdString(),
              "42501 permission denied for schema dbms_pipe|42501 permission denied for schema dbms_pipe|"
              "42501 permission denied for schema utl_file|ok");
}

// A password an administrator reset lets its holder log on and change it, nothing else, until
// he does; the server asks for a minimum length.
TEST(Seguranca, SenhaProvisoriaSoDeixaTrocarASenha)
{
    if (!TServidorTeste::Disponivel()) return;
    TBancoTemporario LBanco;
    const QString LsPapel = LBanco.Nome().toLower() + QStringLiteral("_ze");
    ASSERT_EQ(LBanco.Psql(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE gxr_usuario;"
                                         "INSERT INTO gxr.glb_usuario (codusuario, login, nome, consgrupo, conssituacao, consadminsistema)"
                                         " VALUES (70, '%1', 'ZE ADMINISTRADOR', 81, 31, 1)").arg(LsPapel)).iCodigo,
              0);
    ASSERT_EQ(LBanco.PsqlComo("admin", "CALL pkgglb.usuariosenhapadrao(70)").iCodigo, 0);
    const QStringList LslProvisoria = ChamaCadaUma(LBanco, LsPapel, {
        "SELECT count(*) FROM gxr.vw_glb_pessoa", "CALL pkgglb.configcad('I', NULL, 'Teste', 'Chave', '1')",
        "SELECT gxr.glb_administrador()", "SELECT conssenhapadrao FROM gxr.vw_glb_usuarioatual",
        "CALL pkgglb.usuariosenhamudar('abc')"});
    EXPECT_EQ(LslProvisoria.join(QLatin1Char('|')).toStdString(),
              "42501 permission denied for view vw_glb_pessoa|42501 permission denied for procedure configcad|"
              "42501 permission denied for function glb_administrador|ok|"
              "GX201 A senha deve ter ao menos 5 caracteres.");
    // Changed, he is a user again.
    EXPECT_EQ(LBanco.PsqlComo(LsPapel, "CALL pkgglb.usuariosenhamudar('Nova senha 1')").iCodigo, 0);
    EXPECT_EQ(LBanco.PsqlComo(LsPapel, "SELECT gxr.glb_administrador()").sSaida, "t");
    LBanco.Psql("DROP OWNED BY " + LsPapel + "; DROP ROLE " + LsPapel);
}

}  // namespace
