// The database manager's rules that need no database: what the console runs and how it
// reports, module headings, script splitting, nested files and step paths.
#include "dbmDicionario.h"
#include "dbmImporta.h"
#include "dbmScript.h"
#include "dbmTexto.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// One row of the Prepara table: the editor text and selection go in, the last three fields are
// what must come out. The strings are UTF-8 literals, so they pass through QString::fromUtf8.
struct TCasoTexto {
    const char *sEditor;
    const char *sSelecao;
    const char *sTexto;
    int iRemovidas;
    bool bConsulta;
};

TEST(dbmTexto, PreparaTiraComentariosEReconheceConsultas)
{
    // Comment lines at the top are removed and counted, the indented one included, giving 3 in the
    // first row. A closing semicolon goes, leading blanks stay, and a selection replaces the
    // editor text. The start of the text decides bConsulta: "with" and "(select" count as queries,
    // while "123" before a select does not.
    const TCasoTexto CCasos[] = {
        {"-- um\n-- dois\n  -- tres\nselect * from dual", "", "select * from dual", 3, true},
        {"  with x as (select 1 a from dual) select * from x", "", "  with x as (select 1 a from dual) select * from x", 0, true},
        {"(select 1 from dual)", "", "(select 1 from dual)", 0, true},
        {"update t set a = 1;\n", "", "update t set a = 1", 0, false},
        {"123\nselect 1", "", "123\nselect 1", 0, false},
        {"select 1 from dual;\nupdate t set a = 2", "update t set a = 2", "update t set a = 2", 0, false},
        {"-- só comentário", "", "", 1, false},
    };
    for (const TCasoTexto &LCaso : CCasos) {
        const dbmTexto::TTextoPreparado LTexto = dbmTexto::Prepara(QString::fromUtf8(LCaso.sEditor), QString::fromUtf8(LCaso.sSelecao));
        EXPECT_EQ(LTexto.sTexto.toStdString(), LCaso.sTexto) << LCaso.sEditor;
        EXPECT_EQ(LTexto.iLinhasRemovidas, LCaso.iRemovidas) << LCaso.sEditor;
        EXPECT_EQ(LTexto.bConsulta, LCaso.bConsulta) << LCaso.sEditor;
    }
}

TEST(dbmTexto, TempoEAreaDeErro)
{
    EXPECT_EQ(dbmTexto::Tempo(2140).toStdString(), "0 h 0 min 2 seg 140  milessegundos  ");
    // 3723004 ms is 3600000 + 120000 + 3000 + 4, hence 1 h 2 min 3 s 4 ms; the double spaces
    // belong to the expected text.
    EXPECT_EQ(dbmTexto::Tempo(3723004).toStdString(), "1 h 2 min 3 seg 4  milessegundos  ");
    // Line and column count from 1: column 8 puts the caret after seven spaces, under the "n" of
    // "nada".
    EXPECT_EQ(dbmTexto::AreaErro("ORA-00904: coluna", "select 1,\n       nada", 2, 8).toStdString(),
              "Erro : ORA-00904: coluna\n       nada\n       ^");
    // A line the statement does not have gives the message alone.
    EXPECT_EQ(dbmTexto::AreaErro("x", "select 1", 3, 1).toStdString(), "Erro : x");
}

TEST(dbmDicionario, ModuloPeloPrefixo)
{
    // The prefix matches in either case, and "WQM" is found without an underscore; an unknown
    // prefix gives "Indefinido".
    const std::pair<const char *, const char *> CCasos[] = {
        {"NFSE_LOTE", "Faturamento"}, {"XPTO", "Indefinido"},       {"glb_usuario", "Parametrizações do sistema"},
        {"RHU_FUNCIONARIO", "Recursos humanos"}, {"ABC_DEF", "Indefinido"}, {"WQM", "Qualidade"},
    };
    for (const auto &[LsTabela, LsModulo] : CCasos)
        EXPECT_EQ(dbmDicionario::Modulo(QString::fromUtf8(LsTabela)), QString::fromUtf8(LsModulo)) << LsTabela;
    // A bar closes each field, the last one too, so an empty field keeps its place.
    EXPECT_EQ(dbmDicionario::Linha({"a", "", "c"}).toStdString(), "a||c|");
}

TEST(dbmScript, DivideRespeitaTextosComentariosEBlocos)
{
    const QString LsScript = QStringLiteral(
        "-- cabeçalho; com ponto e vírgula\n"
        "insert into t values ('a;b');\n"
        "create function f() returns int language plpgsql as $$\n"
        "begin return 1; end $$;\n"
        "/\n"
        "/* bloco ; */ update t set \"x;y\" = 1\n"
        "/\n"
        "@\"sub/b.sql\"\n"
        "select 2 -- fim;\n");
    const std::vector<dbmScript::TComando> LaComandos = dbmScript::Divide(LsScript);
    // An assertion, because the checks below index all five commands.
    ASSERT_EQ(LaComandos.size(), 5u);
    EXPECT_EQ(LaComandos[0].sTexto.toStdString(), "insert into t values ('a;b')");
    EXPECT_EQ(LaComandos[0].iLinha, 2);
    // Semicolons between the $$ marks do not split the function, and the "/" after it adds no
    // empty command.
    EXPECT_TRUE(LaComandos[1].sTexto.endsWith(QLatin1String("end $$")));
    EXPECT_EQ(LaComandos[1].iLinha, 3);
    EXPECT_EQ(LaComandos[1].sDescricao.toStdString(), "create function f() returns int language plpgsql as $$");
    // The leading block comment is dropped, the quoted name keeps its semicolon, and "/" alone
    // ends the command.
    EXPECT_EQ(LaComandos[2].sTexto.toStdString(), "update t set \"x;y\" = 1");
    EXPECT_EQ(LaComandos[2].iLinha, 6);
    // An "@" line is a command by itself and needs no terminator.
    EXPECT_EQ(LaComandos[3].sTexto.toStdString(), "@\"sub/b.sql\"");
    EXPECT_EQ(LaComandos[3].iLinha, 8);
    // The only semicolon here is inside a "--" comment, so it ends nothing and stays in the text.
    EXPECT_EQ(LaComandos[4].sTexto.toStdString(), "select 2 -- fim;");
    EXPECT_EQ(LaComandos[4].iLinha, 9);
}

TEST(dbmScript, ArquivoAninhadoPassosERotulos)
{
    EXPECT_EQ(dbmScript::ArquivoAninhado("@\"sub/b.sql\"", "/s").toStdString(), "/s/sub/b.sql");
    // Blanks after "@" and text after the closing quote are ignored; an absolute path does not
    // take the folder.
    EXPECT_EQ(dbmScript::ArquivoAninhado("@ \"/abs/c d.sql\" resto", "/s").toStdString(), "/abs/c d.sql");
    EXPECT_EQ(dbmScript::ArquivoAninhado("@../x.sql", "/s/t").toStdString(), "/s/x.sql");
    EXPECT_TRUE(dbmScript::ArquivoAninhado("@", "/s").isEmpty());
    EXPECT_EQ(dbmScript::Passo("", 1).toStdString(), "0001.");
    EXPECT_EQ(dbmScript::Passo("0001.", 4).toStdString(), "0001.0004.");
    // Port 0 is shown as 5432.
    EXPECT_EQ(dbmScript::RotuloConexao("cli", "db.exemplo", 0, "gxr").toStdString(), "cli@db.exemplo:5432/gxr");
    // A value cannot add keywords to the connection string.
    EXPECT_EQ(dbmScript::TextoConexao("h' password='x", 5433, "b\\d").toStdString(),
              "host='h\\' password=\\'x' port='5433' dbname='b\\\\d'");
    EXPECT_EQ(dbmScript::Retorno("UPDATE t SET a = 1", 3, 0).toStdString(), "3 linha(s) atualizada(s).");
    EXPECT_EQ(dbmScript::Retorno("create or replace view v as select 1", 0, 0).toStdString(), "Objeto view criado.");
}

TEST(dbmImporta, ComandosComValoresVinculados)
{
    EXPECT_EQ(dbmImporta::ComandoInsert("T", {"A", "B"}).toStdString(), "INSERT INTO T (A, B) VALUES (:P1, :P2)");
    // Names go into the SQL text itself, where a parameter cannot stand, so anything but a plain
    // name throws.
    EXPECT_THROW(dbmImporta::ComandoInsert("T; drop table x", {"A"}), std::invalid_argument);
    EXPECT_THROW(dbmImporta::ComandoInsert("T", {"A) --"}), std::invalid_argument);

    QStringList LaNomes;
    // Markers are gathered in upper case, once each, in order of first use. The "::numeric" cast,
    // the quoted ':NAO' and the one in the comment are left alone. A DO block takes no parameters,
    // so values are read from session settings, with '' turned into NULL.
    const QString LsBloco = dbmImporta::BlocoScript(
        "begin update t set a = :COL1::numeric, s = ':NAO' /* :NAO */ where b = :col2 and c = :COL1 ;", LaNomes);
    EXPECT_EQ(LaNomes, (QStringList{"COL1", "COL2"}));
    EXPECT_EQ(LsBloco.toStdString(),
              "DO $kv_importa$\nbegin update t set a = NULLIF(current_setting('kova_imp.col1'), '')::numeric, s = ':NAO' "
              "/* :NAO */ where b = NULLIF(current_setting('kova_imp.col2'), '') and c = NULLIF(current_setting('kova_imp.col1'), '') ;"
              "\nend;\n$kv_importa$");
    // A text holding the tag gets another one.
    EXPECT_TRUE(dbmImporta::BlocoScript("begin perform '$kv_importa$';", LaNomes).startsWith(QLatin1String("DO $kv_importa1$")));

    // Accents go, blanks become "_", a leading digit gets "C_" and the repeated name gets "_2".
    EXPECT_EQ(dbmImporta::ComandoTabelaProvisoria({"Código", "Nome do cliente", "1º valor", "Código"}, LaNomes).toStdString(),
              "CREATE TABLE PROV_TAB1 (CODIGO varchar(100), NOME_DO_CLIENTE varchar(100), C_1O_VALOR varchar(100), CODIGO_2 varchar(100))");
}

}  // namespace
