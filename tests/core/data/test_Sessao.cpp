// The session on the real database: transactions, savepoints, errors, settings, context.
#include "BancoDados.h"

#include <QDateTime>
#include <QTimeZone>

#include <ctime>

namespace {

using TSessao = TBancoDados;

// PostgreSQL by itself refuses further statements in a transaction once one has failed. The
// session must shield the transaction from each failure, so that work done before and after it can
// still be committed together.
TEST_F(TSessao, InstrucaoQueFalhaNoMeioDaTransacaoNaoPerdeOQueVeioAntes)
{
    Sessao().ExecuteQuery("insert into tst_item (coditem, nome) values (10, 'antes')", true);
    // Item 1 is already in the table, so this breaks the unique key; the division by zero below
    // fails while running. The two failures come back under different codes, 1 and 1476.
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("insert into tst_item (coditem, nome) values (1, 'duplicado')", true); }), 1);
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("select 1/0", true); }), 1476);
    Sessao().ExecuteQuery("insert into tst_item (coditem, nome) values (11, 'depois')", true);
    EXPECT_TRUE(Sessao().InTransaction());
    // nothing is visible to others before the commit
    EXPECT_EQ(Psql("select count(*) from tst_item where coditem in (10, 11)"), "0");
    Sessao().Commit();
    EXPECT_FALSE(Sessao().InTransaction());
    EXPECT_EQ(Psql("select string_agg(nome, ',' order by coditem) from tst_item where coditem >= 10"), "antes,depois");

    // Item 10 is committed by now, so the rollback takes back the delete alone.
    Sessao().ExecuteQuery("delete from tst_item where coditem = 10", true);
    Sessao().Rollback();
    EXPECT_EQ(Psql("select count(*) from tst_item where coditem = 10"), "1");
}

// The program keeps the database's time zone as its own: the clock on the screens and the
// times the server stamps are the same wall clock, whatever zone the machine is set to.
TEST_F(TSessao, ProgramaAdotaOFusoHorarioDoBanco)
{
    const QByteArray LsAntes = qgetenv("TZ");
    // Tokyo is twelve hours away from São Paulo, so the time check below cannot pass with the zone
    // left unchanged. The C library takes up a changed TZ for certain only after tzset.
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    // A setting made with ALTER DATABASE applies to connections opened later, hence the new
    // session below instead of the fixture's.
    Psql("ALTER DATABASE " + FpBanco->Nome() + " SET TimeZone = 'America/Sao_Paulo'");
    TkvOracleSession LSessao;
    LSessao.SetLogonDatabase(FpBanco->Conexao());
    LSessao.LogOn();
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), "America/Sao_Paulo");
    const auto LConsulta = LSessao.ExecuteQuery("SELECT to_char(localtimestamp(0), 'YYYY-MM-DD\"T\"HH24:MI:SS')", true);
    // The text carries no offset, so Qt reads it as local time. It lands near currentDateTime only
    // if the program's zone is the server's; the 120 seconds leave room for the delay between the
    // two readings.
    const QDateTime LdServidor = QDateTime::fromString(LConsulta->FieldAsString(0), Qt::ISODate);
    ASSERT_TRUE(LdServidor.isValid()) << LConsulta->FieldAsString(0).toStdString();
    EXPECT_LT(qAbs(LdServidor.secsTo(QDateTime::currentDateTime())), 120) << LdServidor.toString().toStdString();
    // A null value means TZ was not set at all, so it is removed rather than set to empty. The
    // environment belongs to the whole process and would otherwise follow into later tests.
    if (LsAntes.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", LsAntes);
    tzset();
}

TEST_F(TSessao, LeiturasNaoAbremTransacaoEscritasEBloqueiosAbrem)
{
    // Asks the server for the state, so the session's own InTransaction flag is checked against an
    // independent source.
    auto EstadoNoServidor = [this] { return FpBanco->EstadoDoPrograma(); };
    // The two functions differ only in volatility. Without a keyword PostgreSQL takes a function
    // as volatile, which may write; stable promises that it does not. The statement text alone
    // cannot tell them apart.
    ASSERT_EQ(FpBanco->Psql("create function gxr.tst_volatil() returns int language sql as 'select 1';"
                            "create function gxr.tst_estavel() returns int language sql stable as 'select 1';"
                            "grant execute on function gxr.tst_volatil(), gxr.tst_estavel() to public").iCodigo, 0);
    // Set while no transaction is open, so the rollbacks in the loop below have nothing of it to
    // undo.
    Sessao().SetSessionContext("usuario", "maria");
    TkvOracleDataSet LDados;
    LDados.SetSession(&Sessao());
    // Calling a stable function and pkgkova.kvgetuser must not open a transaction, as the checks
    // below confirm.
    LDados.SetSQL("select i.*, gxr.tst_estavel(), pkgkova.kvgetuser() from tst_item i order by coditem");
    LDados.Open();
    Sessao().ExecuteQuery("select count(*) from glb_config", true);
    EXPECT_FALSE(Sessao().InTransaction());
    EXPECT_EQ(EstadoNoServidor(), "idle/0");
    // a failing read outside a transaction leaves none behind either
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("select naoexiste from tst_item", true); }), 904);
    EXPECT_FALSE(Sessao().InTransaction());

    // a function that may write, a row lock, DML: the transaction opens and holds its locks
    for (const char *LsSQL : {"select gxr.tst_volatil()", "select * from tst_item where coditem = 1 for update",
                              "update tst_item set obs = 'x' where coditem = 1"}) {
        Sessao().ExecuteQuery(LsSQL, true);
        EXPECT_TRUE(Sessao().InTransaction()) << LsSQL;
        EXPECT_TRUE(EstadoNoServidor().starts_with("idle in transaction/")) << LsSQL;
        // Each statement has to start from an idle connection; without this rollback the second
        // pass would find the transaction already open and prove nothing.
        Sessao().Rollback();
        EXPECT_EQ(EstadoNoServidor(), "idle/0") << LsSQL;
    }
    EXPECT_EQ(Psql("select count(*) from tst_item where obs = 'x'"), "0");
    // the context set outside a transaction is still there after those rollbacks
    EXPECT_EQ(Sessao().ExecuteQuery("select current_setting('kova.usuario')", true)->FieldAsString(0), "maria");

    // inside a transaction a read sees the transaction's own writes and a failing one loses nothing
    Sessao().ExecuteQuery("insert into tst_item (coditem, nome) values (30, 'novo')", true);
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("select naoexiste from tst_item", true); }), 904);
    // Row 30 is not committed yet, so finding it shows that the read ran inside the same
    // transaction and that the failed select before it did not undo the insert.
    EXPECT_EQ(Sessao().GetTableFieldValueAsString("tst_item", "coditem", 30, "nome"), "novo");
    EXPECT_TRUE(Sessao().InTransaction());
    Sessao().Rollback();
    EXPECT_EQ(Psql("select count(*) from tst_item where coditem = 30"), "0");
}

TEST_F(TSessao, ConexaoDerrubadaViraErro3113EDepois3114)
{
    // Leaves uncommitted work behind, so the last check can show that it is lost with the
    // connection.
    Sessao().ExecuteQuery("insert into tst_item (coditem) values (20)", true);
    // The filter on application name and database keeps other connections to the server alive. A
    // single "t" means that one connection was found and ended.
    const auto LMorte = FpBanco->Psql("select pg_terminate_backend(pid) from pg_stat_activity "
                                      "where application_name = 'GXR' and datname = current_database()");
    ASSERT_EQ(LMorte.sSaida, "t") << LMorte.sErro.toStdString();
    // The session learns of the loss only when it next talks to the server: that statement gets
    // 3113 and marks the session as disconnected. From then on calls get 3114, Commit included, so
    // a caller cannot take the lost work for saved.
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("select 1", true); }), 3113);
    EXPECT_FALSE(Sessao().Connected());
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("select 1", true); }), 3114);
    EXPECT_EQ(CodigoDoErro([&] { Sessao().Commit(); }), 3114);
    EXPECT_EQ(Psql("select count(*) from tst_item where coditem = 20"), "0");
}

TEST_F(TSessao, ErrosDoServidorComCodigoOracle)
{
    QString LsTexto;
    // The procedure raises its own error for this name. The text handed back in LsTexto comes
    // without the ORA- prefix.
    EXPECT_EQ(CodigoDoErro([&] { Sessao().CallProcedure("gxr", "tst_itemcad", {"I", QVariant(), "proibido", 1}); }, &LsTexto),
              20201);
    EXPECT_EQ(LsTexto, "Nome não permitido para o item.");
    try {
        // The same call again, to look at the exception itself: Mensagem() and what() both carry
        // the prefix and the code, which LsTexto leaves out.
        Sessao().CallProcedure("gxr", "tst_itemcad", {"I", QVariant(), "proibido", 1});
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.Mensagem(), "ORA-20201: Nome não permitido para o item.");
        EXPECT_STREQ(E.what(), "ORA-20201: Nome não permitido para o item.");
    }

    // Parent 1 has a child, which sets up both sides of the foreign key: child 2 has no parent
    // (2291) and parent 1 cannot be deleted (2292). PostgreSQL reports both with one SQLSTATE, so
    // the session has to tell them apart by something else.
    ASSERT_EQ(FpBanco->Psql("create table gxr.tst_pai (cod integer primary key);"
                            "create table gxr.tst_filho (cod integer references gxr.tst_pai);"
                            "insert into gxr.tst_pai values (1); insert into gxr.tst_filho values (1);").iCodigo, 0);
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("insert into tst_filho values (2)", true); }, &LsTexto), 2291);
    EXPECT_EQ(LsTexto, "a operação na tabela \"tst_filho\" viola a chave estrangeira \"tst_filho_cod_fkey\"");
    // The words the user reads are Portuguese; the code the handlers test stays.
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("insert into tst_pai values (1)", true); }, &LsTexto), 1);
    EXPECT_EQ(LsTexto, "valor duplicado viola a restrição de unicidade \"tst_pai_pkey\"");
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("delete from tst_pai", true); }), 2292);
    // A missing table gives 904, the same code as a missing column in the other tests.
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("select * from tabela_que_nao_existe", true); }), 904);
}

TEST_F(TSessao, NomeInvalidoTrazLinhaEPosicaoNoTextoEscrito)
{
    auto LQuery = std::make_unique<TkvOracleQuery>();
    LQuery->SetSession(&Sessao());
    // The long variable name makes the position sensitive to how variables are sent: if a shorter
    // placeholder replaces it, a position counted in that text would be wrong here unless mapped
    // back.
    LQuery->SetSQL("select :UMNOMEDEVARIAVELLONGO as a,\n  coditem,\n  naoexiste\nfrom tst_item");
    LQuery->SetVariable("UMNOMEDEVARIAVELLONGO", 1);
    try {
        LQuery->Execute();
        // Without this line the test would pass when no exception is thrown.
        FAIL() << "no error";
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.ErrorCode(), 904);
        // Both numbers count from one: naoexiste is on the third line, after two spaces, so it
        // starts at position 3.
        EXPECT_EQ(E.Linha(), 3);
        EXPECT_EQ(E.Posicao(), 3);
    }
    // LastSQL keeps the statement as the caller wrote it, with the variable's name in place.
    EXPECT_EQ(Sessao().LastSQL(), LQuery->SQL());
}

TEST_F(TSessao, ExecuteQueryGuardaOResultadoEDevolveAConsultaMesmoComErro)
{
    // Without the second argument a failure does not throw; LastExecuteIsOk is then the only sign
    // of it checked here.
    auto LQuery = Sessao().ExecuteQuery("select coditem, nome from tst_item order by coditem");
    EXPECT_TRUE(Sessao().LastExecuteIsOk());
    ASSERT_EQ(LQuery->RowCount(), 3);
    // Field names are given in upper case, while the lookup by name on the next line accepts lower
    // case.
    EXPECT_EQ(LQuery->FieldName(1), "NOME");
    EXPECT_EQ(LQuery->Field("coditem").toInt(), 1);

    auto LFalha = Sessao().ExecuteQuery("select naoexiste from tst_item");
    // The caller gets a query object even after a failure, so it can be used without a null check.
    // Passing true, as below, turns the same failure into an exception.
    ASSERT_NE(LFalha, nullptr);
    EXPECT_FALSE(Sessao().LastExecuteIsOk());
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("select naoexiste from tst_item", true); }), 904);

    auto LDataSet = Sessao().ExecuteAndCreateDataSet("select * from tst_item");
    EXPECT_TRUE(Sessao().LastExecuteIsOk());
    EXPECT_TRUE(LDataSet->Active());
    EXPECT_EQ(LDataSet->RecordCount(), 3);
}

TEST_F(TSessao, GetDBConfig)
{
    // The stored key is the section and the name joined by an underscore, in upper case: "Nfse"
    // and "Vazia" find NFSE_VAZIA.
    ASSERT_EQ(FpBanco->Psql("insert into glb_config (secaochave, valorchave) values ('NFSE_VAZIA', NULL)").iCodigo, 0);
    EXPECT_EQ(Sessao().GetDBConfig("Contrato", "DiaFechaPonto", "99"), "15");
    EXPECT_EQ(Sessao().GetDBConfig("Nfse", "Ambiente", "2"), "2");
    // The default stands in for a missing row only. This row exists with a null value, so the
    // answer is an empty text and not "padrao".
    EXPECT_EQ(Sessao().GetDBConfig("Nfse", "Vazia", "padrao"), "");
    EXPECT_EQ(Sessao().GetDBConfig("x' or '1'='1", "y", "padrao"), "padrao");
}

TEST_F(TSessao, GetTableFieldValue)
{
    EXPECT_EQ(Sessao().GetTableFieldValueAsString("tst_item", "coditem", 1, "nome"), "Caneta");
    EXPECT_EQ(Sessao().GetTableFieldValueAsInteger("tst_item", "nome", "O'Brien; \"Ltda\"", "coditem"), 2);
    // The key is given as text for a numeric column and still finds item 1.
    EXPECT_DOUBLE_EQ(Sessao().GetTableFieldValueAsFloat("tst_item", "coditem", "1", "valor"), 1234.56);
    EXPECT_TRUE(Sessao().LastExecuteIsOk());

    // A missing row gives -1 for numbers and an empty text for strings, so the result alone does
    // not separate a missing row from a stored -1.
    EXPECT_EQ(Sessao().GetTableFieldValueAsInteger("tst_item", "coditem", 999, "coditem"), -1);
    EXPECT_EQ(Sessao().GetTableFieldValueAsFloat("tst_item", "coditem", 999, "valor"), -1);
    EXPECT_EQ(Sessao().GetTableFieldValueAsString("tst_item", "coditem", 999, "nome"), "");
    // The value is compared whole: "O'Brien" is only the start of the stored name and finds
    // nothing.
    EXPECT_EQ(Sessao().GetTableFieldValueAsInteger("tst_item", "nome", "O'Brien", "coditem"), -1);

    // a failing statement or a name that is no name only clears LastExecuteIsOk
    EXPECT_EQ(Sessao().GetTableFieldValueAsInteger("tst_item", "coditem", "abc", "coditem"), -1);
    EXPECT_FALSE(Sessao().LastExecuteIsOk());
    // A table name cannot be sent as a bound value, so it must hold as a name before it goes into
    // the statement. The count below shows the table was left alone.
    EXPECT_EQ(Sessao().GetTableFieldValueAsInteger("tst_item; drop table tst_item", "coditem", 1, "coditem"), -1);
    EXPECT_FALSE(Sessao().LastExecuteIsOk());
    EXPECT_EQ(Psql("select count(*) from tst_item"), "3");
}

TEST_F(TSessao, ContextoDaSessao)
{
    // This session never logs on. Setting the context then does not throw: the flag turns false
    // and the parameters are kept, as Parametros() shows.
    TkvOracleSession LDesconectada;
    LDesconectada.SetSessionContext("usuario", "maria");
    LDesconectada.SetParametros({"usuario=maria"});
    EXPECT_FALSE(LDesconectada.LastExecuteIsOk());
    EXPECT_EQ(LDesconectada.Parametros(), QStringList{"usuario=maria"});

    // The value ends at the second equals sign, so "maria=ignorado" gives "maria". The mixed case
    // of AnoBase does not matter: it is read back as kova.anobase.
    Sessao().SetParametros({"usuario=maria=ignorado", "AnoBase=2024"});
    EXPECT_TRUE(Sessao().LastExecuteIsOk());
    auto LLeitura = [&] {
        return Sessao().ExecuteQuery("select current_setting('kova.usuario') || '/' || current_setting('kova.anobase')", true)
            ->FieldAsString(0);
    };
    EXPECT_EQ(LLeitura(), "maria/2024");
    // the database undoes set_config with the transaction; the session sets it again
    Sessao().Rollback();
    EXPECT_EQ(LLeitura(), "maria/2024");

    // the user code is derived on the server: the procedure refuses it, the flag says so
    Sessao().SetSessionContext("codusuario", "1");
    EXPECT_FALSE(Sessao().LastExecuteIsOk());
}

TEST_F(TSessao, TextoDigitadoNuncaEntraNoSQL)
{
    // One value with the marks that could change a statement: a closing quote and bracket, a
    // semicolon, both comment openings, a double quote, and :COD, which looks like a variable.
    // Each route below must carry it as plain data.
    const QString LsMaligno = "x'); drop table tst_item; -- /* \" :COD ;";
    Sessao().SetSessionContext("usuario", LsMaligno);
    EXPECT_TRUE(Sessao().LastExecuteIsOk());
    EXPECT_EQ(Sessao().ExecuteQuery("select current_setting('kova.usuario')", true)->FieldAsString(0), LsMaligno);

    EXPECT_EQ(Sessao().GetDBConfig(LsMaligno, LsMaligno, "padrao"), "padrao");
    EXPECT_EQ(Sessao().GetTableFieldValueAsString("tst_item", "nome", LsMaligno, "nome"), "");
    // The lookups ran and found nothing, which is not a failure; a broken statement would have
    // cleared the flag.
    EXPECT_TRUE(Sessao().LastExecuteIsOk());

    Sessao().CallProcedure("gxr", "tst_itemcad", {"I", QVariant(), LsMaligno, 1});
    EXPECT_EQ(Sessao().GetTableFieldValueAsString("tst_item", "nome", LsMaligno, "nome"), LsMaligno);

    TkvOracleDataSet LDataSet;
    LDataSet.SetSession(&Sessao());
    // The variable appears twice and is set once, so one value has to fill both places.
    LDataSet.SetSQL("select nome from tst_item where nome = :NOME or obs = :NOME");
    LDataSet.MudaVariavel("NOME", LsMaligno);
    // No call to Open comes before this: MudaVariavel has already run the query with the new
    // value.
    ASSERT_EQ(LDataSet.RecordCount(), 1);
    EXPECT_EQ(LDataSet.FieldByName("NOME").AsString(), LsMaligno);
    // Pasted into the statement, this text would make the condition true for rows it should not
    // match. As a value it equals no name and no obs.
    LDataSet.DSSetVariable("NOME", "' or ''='", true);
    EXPECT_EQ(LDataSet.RecordCount(), 0);

    // Action U changes item 1. The added "2" keeps its new name apart from the row inserted above,
    // which holds LsMaligno itself.
    QList<TkvArgumentoRotina> LArgumentos{{"psacao", TkvDirecaoArgumento::Entrada, "U"},
                                          {"picoditem", TkvDirecaoArgumento::EntradaSaida, 1},
                                          {"psnome", TkvDirecaoArgumento::Entrada, LsMaligno + "2"},
                                          {"pnvalor", TkvDirecaoArgumento::Entrada, 1}};
    Sessao().ExecutaRotina("gxr", "tst_itemcad", LArgumentos);
    EXPECT_EQ(Sessao().GetTableFieldValueAsString("tst_item", "coditem", 1, "nome"), LsMaligno + "2");
    Sessao().Commit();
    // Three rows from the fixture plus the one inserted make 4; the update added none. The commit
    // has to come first, as Psql sees only committed rows.
    EXPECT_EQ(Psql("select count(*) from tst_item"), "4");
}

TEST_F(TSessao, ExecutaRotinaDevolveEntradaSaidaESaidaEResultadoDeFuncao)
{
    ASSERT_EQ(FpBanco->Psql(R"SQL(
CREATE SCHEMA pkgtst;
CREATE PROCEDURE pkgtst.dobra(IN pnbase numeric, INOUT pnvalor numeric, OUT psdescr text, OUT pddata timestamp(0))
LANGUAGE plpgsql AS $$
BEGIN
  pnvalor := pnvalor * 2 + pnbase;
  psdescr := 'dobro de ' || pnbase;
  pddata := '2024-05-06 07:08:09';
END $$;
CREATE FUNCTION pkgtst.soma(pna numeric, pnb numeric) RETURNS numeric LANGUAGE sql AS $$ SELECT pna + pnb $$;
CREATE FUNCTION pkgtst.pi() RETURNS numeric LANGUAGE sql AS $$ SELECT 3.14 $$;
)SQL").iCodigo, 0);
    // The list is both input and output: ExecutaRotina writes the results into the vValor of the
    // same entries. The number goes in as text and the procedure computes 10.25 * 2 + 1 = 21.5.
    QList<TkvArgumentoRotina> LArgumentos{{"PNBASE", TkvDirecaoArgumento::Entrada, 1},
                                          {"PNVALOR", TkvDirecaoArgumento::EntradaSaida, "10.25"},
                                          {"PSDESCR", TkvDirecaoArgumento::Saida, QVariant()},
                                          {"PDDATA", TkvDirecaoArgumento::Saida, QVariant()}};
    Sessao().ExecutaRotina("PKGTST", "DOBRA", LArgumentos);
    EXPECT_DOUBLE_EQ(LArgumentos[1].vValor.toDouble(), 21.5);
    EXPECT_EQ(LArgumentos[2].vValor.toString(), "dobro de 1");
    EXPECT_EQ(LArgumentos[3].vValor.toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    // Output arguments still need a place in the CALL, so they are passed as NULL. The server
    // folds the unquoted upper-case names to lower case, which is how the routine was created.
    EXPECT_EQ(Sessao().LastSQL(), "CALL PKGTST.DOBRA(PNBASE => :PNBASE, PNVALOR => :PNVALOR, PSDESCR => NULL, PDDATA => NULL)");

    QList<TkvArgumentoRotina> LSoma{{"PNA", TkvDirecaoArgumento::Entrada, "0.1"}, {"PNB", TkvDirecaoArgumento::Entrada, "0.2"}};
    // The last argument asks for a function's result. The sum is made on the server in numeric,
    // where 0.1 + 0.2 is exactly 0.3.
    EXPECT_DOUBLE_EQ(Sessao().ExecutaRotina("pkgtst", "soma", LSoma, true).toDouble(), 0.3);
    // PostgreSQL has a pi() of its own with more digits, so 3.14 shows that the one in the schema
    // ran.
    EXPECT_DOUBLE_EQ(Sessao().CallFuncionAsFloat("pkgtst", "pi"), 3.14);
}

TEST_F(TSessao, RestricoesAdiadasAteOCommit)
{
    // SET CONSTRAINTS acts only on deferrable constraints. This one is checked at every statement
    // until the session defers it.
    ASSERT_EQ(FpBanco->Psql("create table gxr.tst_pai (cod integer primary key);"
                            "create table gxr.tst_filho (cod integer references gxr.tst_pai deferrable initially immediate);").iCodigo, 0);
    Sessao().SetConstraintDeferred();
    EXPECT_TRUE(Sessao().LastExecuteIsOk());
    // The child goes in before its parent. With the check put off, only the state at commit
    // counts, and by then parent 5 exists.
    Sessao().ExecuteQuery("insert into tst_filho values (5)", true);
    Sessao().ExecuteQuery("insert into tst_pai values (5)", true);
    Sessao().Commit();
    EXPECT_EQ(Psql("select count(*) from tst_filho"), "1");

    Sessao().SetConstraintImmediate();
    // The check is back at the statement, so the missing parent 6 is reported here and not at a
    // later commit.
    EXPECT_EQ(CodigoDoErro([&] { Sessao().ExecuteQuery("insert into tst_filho values (6)", true); }), 2291);
}

TEST_F(TSessao, SysDateELogon)
{
    // the server's clock, in the server's time zone
    const QDateTime LServidor = Sessao().SysDate();
    const QDateTime LPsql = QDateTime::fromString(Psql("select to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')"),
                                                  "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(LPsql.isValid());
    // The two clocks are read one after the other, so they are compared with a margin of a minute.
    EXPECT_LT(qAbs(LServidor.secsTo(LPsql)), 60);

    TkvOracleSession LOutra;
    LOutra.SetLogonDatabase(FpBanco->Conexao());
    LOutra.SetLogonUsername("usuario_que_nao_existe");
    EXPECT_NE(CodigoDoErro([&] { LOutra.LogOn(); }), 0);
    EXPECT_FALSE(LOutra.Connected());
    // The same object is used again after the refused logon: with the wrong name cleared it
    // connects, so a failure does not spoil the session.
    LOutra.SetLogonUsername(QString());
    LOutra.SetConnected(true);
    EXPECT_TRUE(LOutra.Connected());
    // Loaded closes a connection that is already open.
    LOutra.Loaded();
    EXPECT_FALSE(LOutra.Connected());
}

}  // namespace

namespace {

// The name goes into the statement as it is, so it must not hold a single quote. A failure throws,
// which the duplicate check below relies on.
void Insere(TkvOracleSession &pSessao, int piCodigo, const char *psNome)
{
    pSessao.ExecuteQuery(QStringLiteral("insert into tst_item (coditem, nome) values (%1, '%2')").arg(piCodigo).arg(psNome), true);
}

}  // namespace

// A guard undoes the statements run under it and nothing else; confirmed, they stay in the
// transaction; nested guards; a guard across a commit; one under which nothing ran.
TEST_F(TSessao, GuardaDeSavepointDesfazSoOQueRodouSobEla)
{
    Insere(Sessao(), 30, "antes");
    {
        // Not confirmed, so leaving the block undoes 31 and 32, while 30, inserted before the
        // guard, stays.
        TkvGuardaSavepoint LGuarda(Sessao());
        Insere(Sessao(), 31, "desfeita");
        Insere(Sessao(), 32, "desfeita");
    }
    {
        TkvGuardaSavepoint LGuarda(Sessao());
        Insere(Sessao(), 33, "confirmada");
        {
            TkvGuardaSavepoint LInterna(Sessao());
            Insere(Sessao(), 34, "interna desfeita");
            // a failing statement inside leaves the guard able to undo
            EXPECT_EQ(CodigoDoErro([&] { Insere(Sessao(), 30, "duplicada"); }), 1);
        }
        {
            TkvGuardaSavepoint LInterna(Sessao());
            Insere(Sessao(), 35, "interna confirmada");
            // Confirming an inner guard hands its rows to the enclosing one: 35 stays only because
            // LGuarda is confirmed as well.
            LInterna.Confirma();
        }
        LGuarda.Confirma();
    }
    {
        TkvGuardaSavepoint LVazia(Sessao());    // nothing ran under it: nothing to undo
    }
    Insere(Sessao(), 36, "depois");
    {
        TkvGuardaSavepoint LExterna(Sessao());
        Insere(Sessao(), 37, "confirmada e depois desfeita com a externa");
        {
            TkvGuardaSavepoint LInterna(Sessao());
            Insere(Sessao(), 38, "idem");
            // LExterna is never confirmed, so its end takes 38 away together with 37, even though
            // the inner guard was confirmed.
            LInterna.Confirma();
        }
    }
    Sessao().Commit();
    EXPECT_EQ(Psql("select string_agg(coditem::text, ',' order by coditem) from tst_item where coditem >= 30"),
              "30,33,35,36");

    // the transaction ends while the guard lives: the guard has nothing left to do
    {
        TkvGuardaSavepoint LGuarda(Sessao());
        Insere(Sessao(), 40, "gravada");
        // The commit ends the transaction and its savepoints with it. Row 41 then opens a new
        // transaction, which the guard must leave alone when it is destroyed: the transaction is
        // still open after the block and both rows are saved.
        Sessao().Commit();
        Insere(Sessao(), 41, "nova transação");
    }
    EXPECT_TRUE(Sessao().InTransaction());
    Sessao().Commit();
    EXPECT_EQ(Psql("select string_agg(coditem::text, ',' order by coditem) from tst_item where coditem >= 40"), "40,41");
    {
        TkvGuardaSavepoint LGuarda(Sessao());
        Insere(Sessao(), 42, "desfeita");
        // The rollback has already removed row 42. When the guard ends it must neither fail on the
        // lost savepoint nor open a new transaction.
        Sessao().Rollback();
    }
    EXPECT_FALSE(Sessao().InTransaction());
    EXPECT_EQ(Psql("select count(*) from tst_item where coditem = 42"), "0");
}
