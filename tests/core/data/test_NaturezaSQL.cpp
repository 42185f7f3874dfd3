// Which statements open a transaction, and the text of dates: no database needed.
#include "kvCampo.h"
#include "kvConfiguracaoRegional.h"
#include "kvNaturezaSQL.h"

#include <gtest/gtest.h>

namespace {

TEST(NaturezaSQL, SoLeituraSemBloqueioFicaForaDaTransacao)
{
    struct TCaso {
        const char *sSQL;
        bool bPodeEscrever;
    };
    // The read cases hide write words where they are only text: in a literal, a quoted identifier,
    // a comment, a dollar-quoted string and an E'' string with an escaped quote. A plain word
    // search would fail them. In the write cases the first word is not enough either: "with" may
    // carry a delete, "select" may lock rows or create a table, and a write may follow a
    // semicolon.
    const TCaso LaCasos[] = {
        {"select * from tst_item where nome = 'update; delete'", false},
        {"  (SELECT 1) UNION (select 2) -- insert into x", false},
        {"with t as (select 1) select * from t", false},
        {"select \"update\" from x /* for update */", false},
        {"select $$ insert $$, E'\\' delete'", false},
        {"values (1), (2)", false},
        {"show DateStyle", false},
        {"", false},
        {"insert into tst_item (coditem) values (1)", true},
        {"UPDATE tst_item SET nome = 'x'", true},
        {"delete from tst_item", true},
        {"merge into a using b on a.id = b.id when matched then do nothing", true},
        {"with n as (delete from a returning *) select * from n", true},
        {"select * from tst_item for update", true},
        {"select * from tst_item FOR SHARE", true},
        {"select * from tst_item for key share", true},
        {"select * from tst_item for no key update nowait", true},
        {"select * into nova from tst_item", true},
        {"lock table tst_item in exclusive mode", true},
        {"call pkgglb.cadfollowup(1)", true},
        {"do $$ begin end $$", true},
        {"create table t (a int)", true},
        {"set constraints all deferred", true},
        {"select 1; delete from t", true},
    };
    // The statement is printed on failure, since all cases share this one line.
    for (const TCaso &LCaso : LaCasos)
        EXPECT_EQ(TkvNaturezaSQL::DoTexto(QString::fromUtf8(LCaso.sSQL)).bPodeEscrever, LCaso.bPodeEscrever) << LCaso.sSQL;
}

TEST(NaturezaSQL, RotinasChamadasPorUmaLeitura)
{
    // Names come back in lower case, in order of first use and without repeats: the two spellings
    // of kvGetUser give one entry, ahead of pkgglb.f.
    EXPECT_EQ(TkvNaturezaSQL::DoTexto("select Pkgkova.kvGetUser(), pkgglb.f(1) from x where a = pkgkova.kvgetuser()").aRotinas,
              QStringList({"pkgkova.kvgetuser", "pkgglb.f"}));
    // tables and columns of a schema, built-in functions, calls inside literals: none
    EXPECT_TRUE(TkvNaturezaSQL::DoTexto("select t.nome, upper(t.x), pg_catalog.now() from gxr.tab t where "
                                        "t.a = 'pkg.f(1)'")
                    .aRotinas.isEmpty());
}

TEST(ConversaoTexto, DatasSemFusoNemRelogio)
{
    // The settings are shared by the whole process, so the test sets the ones its expected texts
    // are written in.
    TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    struct TCaso {
        TkvTipoCampo eTipo;
        const char *sServidor;
        const char *sTexto;
    };
    // A time of exactly midnight is left out of the text. The fraction counts down to
    // milliseconds: .000400 is still midnight, while .5 is not and shows 00:00:00. Seconds are
    // cut, not rounded, so 23:59:59.999999 stays in the old year. An offset such as -03 is dropped
    // without moving the hour.
    const TCaso LaCasos[] = {
        {ftDateTime, "2024-03-01 08:30:00", "01/03/2024 08:30:00"},
        {ftDateTime, "2024-03-02 00:00:00", "02/03/2024"},
        {ftDateTime, "2024-03-02 00:00:00.000400", "02/03/2024"},
        {ftDateTime, "2024-03-02 00:00:00.5", "02/03/2024 00:00:00"},
        {ftDateTime, "2024-12-31 23:59:59.999999", "31/12/2024 23:59:59"},
        {ftDateTime, "2024-12-31 10:00:00-03", "31/12/2024 10:00:00"},
        // a wall-clock time that a local zone with daylight saving would skip
        {ftDateTime, "2018-11-04 00:30:00", "04/11/2018 00:30:00"},
        {ftDate, "0099-01-05", "05/01/0099"},
        {ftDate, "2024-02-29", "29/02/2024"},
    };
    for (const TCaso &LCaso : LaCasos)
        EXPECT_EQ(kvConversao::Texto(LCaso.eTipo, LCaso.sServidor, int(qstrlen(LCaso.sServidor))), LCaso.sTexto)
            << LCaso.sServidor;

    // a change of the regional settings reaches the next cell read
    TkvConfiguracaoRegional LOutra = TkvConfiguracaoRegional::Brasileira();
    LOutra.FsSeparadorData = "-";
    LOutra.FsSeparadorHora = ".";
    LOutra.FsSeparadorDecimal = ".";
    TkvConfiguracaoRegional::DefineAtual(LOutra);
    // The last argument is the length of the server's text in bytes: 19 here, 7 for the number
    // below.
    EXPECT_EQ(kvConversao::Texto(ftDateTime, "2024-03-01 08:30:00", 19), "01-03-2024 08.30.00");
    EXPECT_EQ(kvConversao::Texto(ftDecimal, "1234.56", 7), "1234.56");
    // Puts the shared settings back for whatever runs next in this process, and shows that the
    // decimal comma returns.
    TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    EXPECT_EQ(kvConversao::Texto(ftDecimal, "1234.56", 7), "1234,56");
}

}  // namespace
