// SQL composition, error codes and filter helpers: no database needed.
#include "kvErroBanco.h"
#include "kvOracleAux.h"
#include "kvVariaveis.h"
#include "kvConfiguracaoRegional.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// The composer has to tell a bind name from a colon that means something else. In the E'' row the
// backslash keeps the literal open past the quote, so :COD is still inside it and only :NOME
// becomes $1. A body between $$ marks is left whole, while in a bare begin block the bind is
// replaced and the := stays.
TEST(ComposicaoSQL, TrocaBindsPorParametrosEIgnoraLiteraisComentariosECasts)
{
    TkvVariaveis LVariaveis;
    LVariaveis.Define("COD", 7);
    LVariaveis.Define("nome", "Ana");
    const struct { const char *sSQL; const char *sEnviado; int iParametros; } LCasos[] = {
        {"select * from t where a = :COD", "select * from t where a = $1", 1},
        {"select :cod, :Cod, :NOME", "select $1, $1, $2", 2},
        {"select ':COD' || \":COD\" from t", "select ':COD' || \":COD\" from t", 0},
        {"select 'it''s :COD', :COD", "select 'it''s :COD', $1", 1},
        {"select E'\\' :COD', :NOME", "select E'\\' :COD', $1", 1},
        {"select a::int -- :COD\nfrom t /* :COD */ where b = :NOME", "select a::int -- :COD\nfrom t /* :COD */ where b = $1", 1},
        {"do $$ begin x := :COD; end $$", "do $$ begin x := :COD; end $$", 0},
        {"begin x := :COD; end", "begin x := $1; end", 1},
    };
    for (const auto &LCaso : LCasos) {
        const TkvSQLComposto LComposto = TkvSQLComposto::Compoe(QString::fromUtf8(LCaso.sSQL), LVariaveis);
        EXPECT_EQ(LComposto.sEnviado.toStdString(), LCaso.sEnviado) << LCaso.sSQL;
        // Counts the values sent, not the places that use them: "select :cod, :Cod, :NOME" has
        // three places but two parameters, because names match without regard to case and a
        // repeated name reuses its number.
        EXPECT_EQ(int(LComposto.aParametros.size()), LCaso.iParametros) << LCaso.sSQL;
    }
}

TEST(ComposicaoSQL, SubstituicaoEntraNoTextoEBindNuncaEntra)
{
    TkvVariaveis LVariaveis;
    // The declaration is what makes this variable a piece of SQL text; COD, defined without one,
    // is treated as a bind.
    LVariaveis.Declara("FiltroBase", TkvTipoVariavel::Substituicao);
    LVariaveis.Define("FiltroBase", "where cod = :COD");
    LVariaveis.Define("COD", "1'; drop table t; --");
    const TkvSQLComposto LComposto = TkvSQLComposto::Compoe("select * from t :FiltroBase", LVariaveis);
    // sTexto is the statement after substitution with the bind names still in place, and sEnviado
    // the same text with numbered parameters. The :COD here came in with the value of FiltroBase,
    // so substitution has to happen before the binds are looked for.
    EXPECT_EQ(LComposto.sTexto, "select * from t where cod = :COD");
    EXPECT_EQ(LComposto.sEnviado, "select * from t where cod = $1");
    ASSERT_EQ(LComposto.aParametros.size(), 1u);
    // The value travels apart from the statement, quotes and all, and its text never becomes part
    // of the SQL.
    EXPECT_EQ(LComposto.aParametros[0], "1'; drop table t; --");
}

TEST(ComposicaoSQL, VariavelNaoDeclaradaEErro1008)
{
    try {
        // The undeclared name is found while composing, before there is anything to send.
        TkvSQLComposto::Compoe("select :NADA", TkvVariaveis());
        FAIL() << "no error";
    } catch (const EkvErroBanco &E) {
        EXPECT_EQ(E.ErrorCode(), 1008);
    }
}

TEST(ComposicaoSQL, TextoVazioEVariantVazioSaoNulos)
{
    // These check isNull and not isEmpty because in a QString the two differ, and null is the
    // state that stands for SQL NULL here. A single blank is still a value, so it is kept.
    EXPECT_TRUE(kvSQL::ValorParaTexto(QString("")).isNull());
    EXPECT_TRUE(kvSQL::ValorParaTexto(QVariant()).isNull());
    EXPECT_TRUE(kvSQL::ValorParaTexto(QByteArray()).isNull());
    EXPECT_EQ(kvSQL::ValorParaTexto(QString(" ")), " ");
    // A double becomes its short decimal form with a dot, not the longer expansion of its binary
    // value.
    EXPECT_EQ(kvSQL::ValorParaTexto(0.1), "0.1");
    EXPECT_EQ(kvSQL::ValorParaTexto(1234.56), "1234.56");
    EXPECT_EQ(kvSQL::ValorParaTexto(true), "1");
    EXPECT_EQ(kvSQL::ValorParaTexto(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))), "2024-02-29 13:05:09");
    // The explicit length keeps the array at exactly two bytes. They come out as PostgreSQL's hex
    // form for binary data: a backslash, an x and two digits for each byte.
    EXPECT_EQ(kvSQL::ValorParaTexto(QByteArray("\x01\xff", 2)), "\\x01ff");
}

// In the GX rows the three digits are added to 20000, so GX205 gives 20205. SQLSTATE 23503 alone
// is not enough, since it covers both directions of a foreign key: the message decides between
// 2291 for the child row being written and 2292 for the parent row being changed or removed. For
// XX000 the flag decides: 3113 when the connection was lost, 604 otherwise.
TEST(ErroBanco, CodigoOracleDoSqlState)
{
    const struct { const char *sEstado; const char *sMensagem; const char *sTabela; bool bPerdida; int iCodigo; } LCasos[] = {
        {"GX201", "", "", false, 20201},
        {"GX205", "", "", false, 20205},
        {"GX001", "", "", false, 20001},
        {"23505", "", "", false, 1},
        {"23503", "insert or update on table \"filho\" violates foreign key constraint \"fk\"", "filho", false, 2291},
        {"23503", "update or delete on table \"pai\" violates foreign key constraint \"fk\" on table \"filho\"", "filho", false, 2292},
        {"42703", "", "", false, 904},
        {"42P01", "", "", false, 904},
        {"08006", "", "", false, 3113},
        {"57P01", "", "", false, 3113},
        {"P0002", "query returned no rows", "", false, 1403},
        {"P0003", "query returned more than one row", "", false, 1422},
        {"XX000", "", "", true, 3113},
        {"XX000", "", "", false, 604},
    };
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(EkvErroBanco::CodigoDoSqlState(LCaso.sEstado, QString::fromUtf8(LCaso.sMensagem), LCaso.sTabela, LCaso.bPerdida),
                  LCaso.iCodigo) << LCaso.sEstado << " " << LCaso.sMensagem;
    // The number is padded with zeros to five digits, so 1 reads as 00001.
    EXPECT_EQ(EkvErroBanco(20201, "Texto").Mensagem(), "ORA-20201: Texto");
    EXPECT_EQ(EkvErroBanco(1, "x").Mensagem(), "ORA-00001: x");
}

// What the user reads of the usual violations is Portuguese; other texts stay the server's.
TEST(ErroBanco, TextoParaUsuarioEmPortugues)
{
    // For 42501 the verb follows the kind of object in the message: consultar for a table,
    // executar for a function, acessar for a schema and gravar for a row-level security refusal.
    // The kind is recognised in Portuguese server messages too, and a schema prefix is dropped, so
    // gxr.glb_menu reads as glb_menu. A refusal that names no such object gets the general
    // sentence. These rows expect raw object names, so no name lookup may be installed when this
    // test runs.
    const struct {
        const char *sEstado, *sTexto, *sRestricao, *sColuna, *sTabela, *sEsperado;
    } CCasos[] = {
        {"23505", "duplicate key value violates unique constraint \"uk\"", "uk", "", "t",
         "valor duplicado viola a restrição de unicidade \"uk\""},
        {"23503", "insert or update on table \"filho\" violates foreign key constraint \"fk\"", "fk", "", "filho",
         "a operação na tabela \"filho\" viola a chave estrangeira \"fk\""},
        {"23502", "null value in column \"nome\" violates not-null constraint", "", "nome", "t",
         "valor nulo na coluna \"nome\" viola o preenchimento obrigatório"},
        {"23514", "new row violates check constraint \"ck\"", "ck", "", "t",
         "o registro viola a restrição de verificação \"ck\""},
        {"22012", "division by zero", "", "", "", "divisão por zero"},
        {"22001", "value too long for type character varying(3)", "", "", "", "valor longo demais para o tamanho da coluna"},
        {"GX201", "Exemplo 4 é protegido", "", "", "", "Exemplo 4 é protegido"},
        {"42703", "column \"x\" does not exist", "", "", "", "column \"x\" does not exist"},
        {"42501", "permission denied for table glb_empresagrupo", "", "", "",
         "Você não tem permissão para consultar glb_empresagrupo."},
        {"42501", "permission denied for function glb_definesenha", "", "", "",
         "Você não tem permissão para executar glb_definesenha."},
        {"42501", "permission denied for schema pkgdemo", "", "", "", "Você não tem permissão para acessar pkgdemo."},
        {"42501", "new row violates row-level security policy for table \"glb_documento\"", "", "", "",
         "Você não tem permissão para gravar glb_documento."},
        {"42501", "permissão negada para tabela gxr.glb_menu", "", "", "", "Você não tem permissão para consultar glb_menu."},
        {"42501", "must be owner of table x", "", "", "", "Você não tem permissão para realizar esta operação."},
    };
    for (const auto &c : CCasos)
        EXPECT_EQ(EkvErroBanco::TextoParaUsuario(c.sEstado, QString::fromUtf8(c.sTexto), c.sRestricao, c.sColuna, c.sTabela),
                  QString::fromUtf8(c.sEsperado)) << c.sEstado;
}

// A refused right names the object as the dictionary does (a view by its table's entry when
// it has none), and its error reads without the technical prefix, which the log receives.
TEST(ErroBanco, PermissaoNegadaNomeiaOObjetoEVaiAoLog)
{
    // The lookup answers with an empty text for an object it does not know.
    EkvErroBanco::DefineNomeObjeto([](const QString &psObjeto) {
        return psObjeto == QLatin1String("vw_glb_empresagrupo") ? QStringLiteral("Grupos econômicos")
               : psObjeto == QLatin1String("glb_nfse") ? QStringLiteral("NFS-e emitidas") : QString();
    });
    QStringList LslLog;
    // The callback holds a reference to a local list but is kept in static state, so it must be
    // removed before this test ends.
    EkvErroBanco::DefineRegistroTecnico([&LslLog](const QString &psTexto) { LslLog << psTexto; });
    const QString LsTexto = QStringLiteral("permission denied for view vw_glb_empresagrupo");
    EkvErroBanco LErro(1031, EkvErroBanco::TextoParaUsuario("42501", LsTexto, {}, {}, {}), "42501");
    LErro.DefineTextoTecnico(LsTexto);
    EkvErroBanco::RegistraTecnico(LErro);
    // "Grupos econômicos" loses its capital in the middle of the sentence. Neither what() nor
    // Mensagem() carries the ORA prefix for this error; the code 1031 and the server's own text
    // appear only in the log line checked below.
    EXPECT_EQ(QString::fromUtf8(LErro.what()), "Você não tem permissão para consultar grupos econômicos.");
    EXPECT_EQ(LErro.Mensagem(), QString::fromUtf8(LErro.what()));
    EXPECT_EQ(LslLog, QStringList{"ORA-01031: permission denied for view vw_glb_empresagrupo"});
    EXPECT_EQ(EkvErroBanco::TextoPermissaoNegada("permission denied for table glb_nfse"),
              "Você não tem permissão para consultar NFS-e emitidas.") << "a leading acronym keeps its capitals";
    // Other errors keep their prefix and are not logged here.
    EkvErroBanco LOutro(1, "valor duplicado", "23505");
    EkvErroBanco::RegistraTecnico(LOutro);
    EXPECT_EQ(LslLog.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(LOutro.what()).startsWith("ORA-00001: "));
    // Both callbacks are shared by the whole process. Left installed, they would change the names
    // other tests expect and write to a list that no longer exists.
    EkvErroBanco::DefineNomeObjeto({});
    EkvErroBanco::DefineRegistroTecnico({});
}

TEST(ErroBanco, LinhaEPosicaoDoDeslocamento)
{
    int LiLinha, LiPosicao;
    EkvErroBanco::LinhaEPosicao("select x\nfrom t\nwhere y", 17, LiLinha, LiPosicao);
    EXPECT_EQ(LiLinha, 3);
    EXPECT_EQ(LiPosicao, 1);
    EkvErroBanco::LinhaEPosicao("select x", 8, LiLinha, LiPosicao);
    EXPECT_EQ(LiLinha, 1);
    EXPECT_EQ(LiPosicao, 8);
}

// Every new condition gets its own parentheses, and an empty one leaves the filter as it was. With
// OR the whole existing filter is wrapped first. That is recognised with blanks around the
// operator, which are then kept in addition to the usual separators, hence the double blanks in
// the " OR " row. Lower-case "or" joins without the extra wrapping.
TEST(OracleAux, IncrementaFiltro)
{
    const struct { const char *sInicial; const char *sNova; const char *sOperador; const char *sEsperado; } LCasos[] = {
        {"", "x", "AND", "(x)"},
        {"(a=1)", "b=2", "AND", "(a=1) AND (b=2)"},
        {"(a=1) AND (b=2)", "c=3", "OR", "((a=1) AND (b=2)) OR (c=3)"},
        {"(a=1)", "c=3", " OR ", "((a=1))  OR  (c=3)"},
        {"(a=1)", "c=3", "or", "(a=1) or (c=3)"},
        {"(a=1)", "", "OR", "(a=1)"},
        {"", "", "AND", ""},
    };
    for (const auto &LCaso : LCasos) {
        QString LsFiltro = LCaso.sInicial;
        TkvOracleAux::incrementaFiltro(LsFiltro, LCaso.sNova, LCaso.sOperador);
        EXPECT_EQ(LsFiltro.toStdString(), LCaso.sEsperado) << LCaso.sInicial << " + " << LCaso.sNova;
    }
}

// The dot after the schema is not in the marker but added with the name, so an empty schema leaves
// the bare table name with no stray dot in front.
TEST(OracleAux, SubstituiSchema)
{
    const char *CsSQL = "SELECT * FROM #schema#glb_sistema s JOIN #schema#glb_menu m USING (codsistema)";
    const struct { const char *sSchema; const char *sEsperado; } LCasos[] = {
        {"ABC", "SELECT * FROM ABC.glb_sistema s JOIN ABC.glb_menu m USING (codsistema)"},
        {"", "SELECT * FROM glb_sistema s JOIN glb_menu m USING (codsistema)"},
    };
    for (const auto &LCaso : LCasos)
        EXPECT_EQ(TkvOracleAux::SubstituiSchema(CsSQL, LCaso.sSchema), LCaso.sEsperado) << LCaso.sSchema;
    EXPECT_EQ(TkvOracleAux::SubstituiSchema("SELECT 1", "ABC"), "SELECT 1");
}

TEST(OracleAux, ToDateComLiteraisProtegidos)
{
    // The current regional settings are shared by the process, so they are set here instead of
    // relying on what an earlier test left.
    TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    const QDateTime LIni(QDate(2024, 1, 31), QTime(0, 0, 0));
    const QDateTime LFim(QDate(2024, 2, 1), QTime(23, 59, 59));
    EXPECT_EQ(TkvOracleAux::DateBetween(LIni, LFim),
              "BETWEEN TO_Date('31/01/2024 00:00:00','dd/mm/yyyy hh24:mi:ss') AND "
              "TO_Date('01/02/2024 23:59:59','dd/mm/yyyy hh24:mi:ss')");
    // The quote inside the value is doubled, so the literal does not end there and the rest of the
    // text stays data.
    EXPECT_EQ(TkvOracleAux::ToDate(QString("1'); drop table x; --")),
              "TO_Date('1''); drop table x; --','dd/mm/yyyy hh24:mi:ss')");
}

}  // namespace
