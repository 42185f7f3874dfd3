// The statement a wrapper composes, the record literals and the field names of the write
// path, without a database.
#include "kvGravacaoPacote.h"
#include "kvDescritorPacote.h"
#include "kvPacote.h"

#include "Pkgfuncoesdados.h"
#include "Pkgglb.h"
#include "Pkgrhu.h"

#include "ImprimeQt.h"

#include <gtest/gtest.h>

namespace {

// Finds a member by its exact upper-case name. It throws when there is none, so a mistyped name
// ends the test with that name in the message and no invalid reference is returned.
const TkvMembroPacote &Membro(std::span<const TkvMembroPacote> paMembros, const char *psNome)
{
    for (const TkvMembroPacote &LMembro : paMembros)
        if (QLatin1String(LMembro.sNome) == QLatin1String(psNome))
            return LMembro;
    throw std::runtime_error(psNome);
}

// Procedures become CALL and functions SELECT. Arguments are passed by name, so leaving one out
// does not shift the others. The flags in the last case follow the declared order and true means
// not given: with {false, true} the second argument, picodsistema, disappears from the statement.
TEST(ComposicaoPacote, ComandoPorTipoDeMembro)
{
    EXPECT_EQ(TkvChamadaPacote::Comando(Membro(TPkgglb::Membros(), "MENUUSUARIOTUDO")),
              "CALL pkgglb.menuusuariotudo(picodusuario => CAST(:PICODUSUARIO AS numeric),"
              " picodsistema => CAST(:PICODSISTEMA AS numeric))");
    EXPECT_EQ(TkvChamadaPacote::Comando(Membro(TPkgglb::Membros(), "DIAUTIL")),
              "SELECT pkgglb.diautil(pddata => CAST(:PDDATA AS timestamp(0)), picodcidade => CAST(:PICODCIDADE AS numeric),"
              " picodestado => CAST(:PICODESTADO AS numeric), piconstpcalendario => CAST(:PICONSTPCALENDARIO AS numeric))");
    const QString LsLogon = TkvChamadaPacote::Comando(Membro(TPkgglb::Membros(), "LOGONGXR"));
    EXPECT_TRUE(LsLogon.startsWith("CALL pkgglb.logongxr(picodusuario => CAST(:PICODUSUARIO AS numeric), "
                                   "psnomeusuario => CAST(:PSNOMEUSUARIO AS text), pstelefone => NULL,"));
    // Of the sixteen arguments two are sent and fourteen are OUT only, so exactly fourteen NULLs
    // must appear.
    EXPECT_EQ(LsLogon.count("=> NULL"), 14);
    // A record travels as one text value, and the cast to the schema-qualified type makes the
    // server take it apart.
    EXPECT_TRUE(TkvChamadaPacote::Comando(Membro(TPkgfuncoesdados::Membros(), "KVLOGANTES"))
                    .endsWith("prchamada => CAST(:PRCHAMADA AS pkgfuncoesdados.trchamalog))"));
    EXPECT_TRUE(TkvChamadaPacote::Comando(Membro(TPkgglb::Membros(), "DOCUMENTOCAD")).contains("CAST(:PLCONTEUDO AS bytea)"));
    // No arguments: empty parentheses; OUT-only arguments go as NULL, nothing of the caller's.
    EXPECT_EQ(TkvChamadaPacote::Comando(Membro(TPkgrhu::Membros(), "SALARIOMINIMOATUAL")),
              "SELECT pkgrhu.salariominimoatual()");
    EXPECT_EQ(TkvChamadaPacote::Comando(Membro(TPkgrhu::Membros(), "PONTOLOTERETORNOLANCID")),
              "CALL pkgrhu.pontoloteretornolancid(psidponto => CAST(:PSIDPONTO AS text), pscompetencia => NULL,"
              " piidfuncionario => NULL, psrefuncionario => NULL, psnomefuncionario => NULL)");
    // An optional argument that is not given is left out, so the database's default applies.
    EXPECT_EQ(TkvChamadaPacote::Comando(Membro(TPkgglb::Membros(), "MENUUSUARIOTUDO"), {false, true}),
              "CALL pkgglb.menuusuariotudo(picodusuario => CAST(:PICODUSUARIO AS numeric))");
}

// Checks the order of the declaration table by plain character codes. The two counts are fixed
// numbers, so adding or removing a member of these packages means changing them here.
TEST(ComposicaoPacote, MetodosEmOrdemAlfabetica)
{
    const auto LaMembros = TPkgglb::Membros();
    ASSERT_EQ(LaMembros.size(), 69u);
    EXPECT_TRUE(std::is_sorted(LaMembros.begin(), LaMembros.end(), [](const auto &A, const auto &B) {
        return QLatin1String(A.sNome) < QLatin1String(B.sNome);
    }));
    EXPECT_EQ(TPkgfuncoesdados::Membros().size(), 16u);
}

// Writes a record as a PostgreSQL literal and reads one in the server's own form. The two styles
// differ, backslash before a quote when writing and doubled quotes when reading, so the reader has
// to understand more than the writer produces.
TEST(ComposicaoPacote, RegistroIdaEVolta)
{
    Pkgfuncoesdados_Trchamalog LRegistro;
    LRegistro.Nometabela = "glb_x";
    LRegistro.Valorpk = 12;
    LRegistro.Asql = "a,\"b\" (c) \\ d";
    LRegistro.Dicionario.Descricao = "x\"y";
    LRegistro.Alog.Texto = QString();    // empty text is null, as in Oracle
    const QString LsLiteral = TkvChamadaPacote::LiteralRegistro(Pkgfuncoesdados_Trchamalog::Tipo(), LRegistro.ParaVariant());
    // A null is nothing between two commas, while each value is quoted, even the number. The
    // nested record is quoted as a whole, so its contents are escaped twice: x"y becomes "x\"y"
    // inside it, and each of those quotes and backslashes then gets another backslash. A nested
    // record with no values still goes as its empty fields, (,,).
    EXPECT_EQ(LsLiteral, R"x(("glb_x",,"12",,,"(,,,,\"x\\\"y\",,,,,,,)","a,\"b\" (c) \\ d","(,,)"))x");

    // What the server sends back: quotes doubled, backslashes escaped, nested record quoted.
    const QByteArray LsServidor = R"x((GLB_X,abc,12,U,,"(1,GLB_X,COD,7,""x""""y"",0,0,0,1,0,0,)","a,""b"" (c) \\ d",))x";
    Pkgfuncoesdados_Trchamalog LVolta;
    LVolta.DeVariant(TkvChamadaPacote::LeRegistro(Pkgfuncoesdados_Trchamalog::Tipo(), LsServidor));
    EXPECT_EQ(LVolta.Nometabela, QVariant("GLB_X"));
    EXPECT_EQ(LVolta.Valorpk, QVariant(qlonglong(12)));
    EXPECT_TRUE(LVolta.Codlog.isNull());
    EXPECT_EQ(LVolta.Dicionario.Descricao, QVariant("x\"y"));
    // The 1 stands ninth among the twelve nested fields with zeros on both sides, so a reader that
    // slipped by one place would give 0.
    EXPECT_EQ(LVolta.Dicionario.Consmostralog, QVariant(qlonglong(1)));
    EXPECT_TRUE(LVolta.Dicionario.Campodescricao.isNull());
    EXPECT_EQ(LVolta.Asql, QVariant("a,\"b\" (c) \\ d"));
    EXPECT_TRUE(LVolta.Alog.Antes.isNull());    // a null nested record: every field null
}

// An argument name gives candidate field names: first without the prefix and the type letter after
// it, then without the prefix alone. Both are needed because the second letter may belong to the
// name: PCODSISTEMA gives ODSISTEMA, which is wrong, and then CODSISTEMA. PV_CONSATIVO gives a
// single candidate, and a name without a known prefix, XYZ, gives none.
TEST(ComposicaoPacote, CamposDosArgumentos)
{
    const struct {
        const char *sArgumento;
        QStringList slCampos;
    } LaCasos[] = {
        {"PSNOMELOGON", {"NOMELOGON", "SNOMELOGON"}},
        {"PICODUSUARIO", {"CODUSUARIO", "ICODUSUARIO"}},
        {"PCODSISTEMA", {"ODSISTEMA", "CODSISTEMA"}},
        {"PROWID", {"OWID", "ROWID"}},
        {"PFVALORPOTENCIAL", {"VALORPOTENCIAL", "FVALORPOTENCIAL"}},
        {"PRQUANTIDADE", {"QUANTIDADE", "RQUANTIDADE"}},
        {"VSNOMETABELASISTEMA", {"NOMETABELASISTEMA", "SNOMETABELASISTEMA"}},
        {"PIV_CONSFERIADOFIXO", {"V_CONSFERIADOFIXO", "IV_CONSFERIADOFIXO"}},
        {"PV_CONSATIVO", {"V_CONSATIVO"}},
        {"PLCONTEUDO", {"CONTEUDO", "LCONTEUDO"}},
        {"XYZ", {}},
    };
    for (const auto &LCaso : LaCasos)
        EXPECT_EQ(TkvGravacaoPacote::CamposDoArgumento(LCaso.sArgumento), LCaso.slCampos) << LCaso.sArgumento;
    // The action argument is recognised in either case, but only by its whole name, so PSACAOX
    // below is an ordinary argument.
    for (const char *LsAcao : {"PSACAO", "PACAO", "PACTION", "psaction"})
        EXPECT_TRUE(TkvGravacaoPacote::ArgumentoAcao(LsAcao)) << LsAcao;
    EXPECT_FALSE(TkvGravacaoPacote::ArgumentoAcao("PSACAOX"));
}

}  // namespace

// The server's type names as user_arguments gives them, in the declarations' kinds and in
// the DATE / NUMBER / text kinds of the screens that read user_arguments.
TEST(ComposicaoPacote, TiposDoServidor)
{
    // Each row holds one server type and the two answers expected for it, the declaration's kind
    // and the name the screens work with.
    struct TCaso {
        const char *sTipo;
        TkvTipoPacote eTipo;
        const char *sOracle;
    };
    // Four numeric types fall together as NUMBER and three date types as DATE, while text, boolean
    // and binary types keep the server's name. The row in lower case with (0) shows that neither
    // case nor precision may change the answer.
    const TCaso LaCasos[] = {
        {"TEXT", TkvTipoPacote::Texto, "TEXT"},
        {"CHARACTER VARYING", TkvTipoPacote::Texto, "CHARACTER VARYING"},
        {"NUMERIC", TkvTipoPacote::Numero, "NUMBER"},
        {"INTEGER", TkvTipoPacote::Numero, "NUMBER"},
        {"BIGINT", TkvTipoPacote::Numero, "NUMBER"},
        {"DOUBLE PRECISION", TkvTipoPacote::Numero, "NUMBER"},
        {"TIMESTAMP WITHOUT TIME ZONE", TkvTipoPacote::Data, "DATE"},
        {"timestamp(0) without time zone", TkvTipoPacote::Data, "DATE"},
        {"DATE", TkvTipoPacote::Data, "DATE"},
        {"BOOLEAN", TkvTipoPacote::Booleano, "BOOLEAN"},
        {"BYTEA", TkvTipoPacote::Blob, "BYTEA"},
    };
    for (const TCaso &LCaso : LaCasos) {
        // Both functions get the same text, so a type added to one of them needs its row here to
        // keep the two in agreement.
        EXPECT_EQ(kvTipoPacoteDoServidor(QString::fromLatin1(LCaso.sTipo)), LCaso.eTipo) << LCaso.sTipo;
        EXPECT_EQ(kvTipoOracleDoServidor(QString::fromLatin1(LCaso.sTipo)), QString::fromLatin1(LCaso.sOracle)) << LCaso.sTipo;
    }
}
