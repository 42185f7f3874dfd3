// Each package declaration against the database's catalogue: schema, name, kind, argument
// names, modes and types, result type, record types; and no undeclared member in a
// declared package's schema. Client and database cannot drift apart. The packages are every
// wrapper the build generates (TodosPacotes.h), so a new declaration is compared by itself.
#include "BancoPacotes.h"

#include "Pkgteste.h"
#include "TodosPacotes.h"

#include <set>

namespace {

using TAssinaturas = TBancoPacotes;

// Gives a declared kind the spelling that format_type prints in the catalogue, so that both sides
// can be compared as plain text. Data and Registro have their own answers and the rest goes
// through TipoSQL, which also names the types in the composed calls. For a Registro kind pRegistro
// must not be null, because its sTipo is read directly.
QString TipoCatalogo(TkvTipoPacote peTipo, const TkvRegistroPacote *pRegistro)
{
    switch (peTipo) {
    // The composed calls cast dates to timestamp(0), but format_type with a NULL modifier prints
    // the type without a precision, so TipoSQL's answer would never match here.
    case TkvTipoPacote::Data: return QStringLiteral("timestamp without time zone");
    case TkvTipoPacote::Registro: return QString::fromLatin1(pRegistro->sTipo);
    default: return TkvChamadaPacote::TipoSQL(peTipo, pRegistro);
    }
}

// "kind|names|modes|types|result|defaults" as the declaration says it; the optional
// arguments are the ones the database has defaults for (always the last inputs).
QString Declarado(const TkvMembroPacote &pMembro)
{
    // The three lists grow together, one entry for each argument in declared order, so the same
    // position in names, modes and types speaks of the same argument.
    QStringList LslNomes, LslModos, LslTipos;
    int LiOpcionais = 0;
    for (const TkvArgumentoPacote &LArgumento : pMembro.aArgumentos) {
        // A count is enough because pronargdefaults is a count too, and PostgreSQL wants a default
        // on every input that follows one with a default.
        LiOpcionais += LArgumento.bOpcional ? 1 : 0;
        LslNomes.append(QString::fromLatin1(LArgumento.sNome).toLower());
        // These are the letters of proargmodes: i for IN, b for INOUT, o for OUT. A variadic or
        // table argument in the database has another letter and so shows up as a difference.
        LslModos.append(LArgumento.eDirecao == TkvDirecaoPacote::Entrada        ? "i"
                        : LArgumento.eDirecao == TkvDirecaoPacote::EntradaSaida ? "b"
                                                                                : "o");
        LslTipos.append(TipoCatalogo(LArgumento.eTipo, LArgumento.pRegistro));
    }
    // A procedure says void, as the CASE in CsCatalogo does. The result has to be a kind other
    // than Registro, because it is passed with no record description. A function without arguments
    // that returns a number reads f||||numeric|0, its three empty lists still keeping their
    // places.
    return QStringList{pMembro.bFuncao ? "f" : "p", LslNomes.join(','), LslModos.join(','), LslTipos.join(','),
                       pMembro.bFuncao ? TipoCatalogo(pMembro.eResultado, nullptr) : "void", QString::number(LiOpcionais)}
        .join('|');
}

// Builds in the server the same text that Declarado builds in the client, so the order of the
// parts must change in both together. PostgreSQL leaves proargmodes and proallargtypes null when
// all the arguments are inputs; the coalesce calls then write one i for each input type and take
// the types from proargtypes. WITH ORDINALITY keeps the types in argument order.
const char *CsCatalogo = R"SQL(
SELECT p.prokind::text || '|' || coalesce(array_to_string(p.proargnames, ','), '') || '|'
       || coalesce(array_to_string(p.proargmodes::text[], ','),
                   array_to_string(ARRAY(SELECT 'i' FROM unnest(p.proargtypes::oid[])), ',')) || '|'
       || array_to_string(ARRAY(SELECT format_type(t, NULL)
                                  FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY u(t, n)
                                 ORDER BY n), ',') || '|'
       || CASE WHEN p.prokind = 'p' THEN 'void' ELSE format_type(p.prorettype, NULL) END || '|' || p.pronargdefaults
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname = :ESQUEMA AND p.proname = :NOME
)SQL";

// Compares in both directions: first each declaration with its row in the catalogue, then each
// function of the schema with the declared names. Most checks are EXPECT, so one run lists many
// differences; ASSERT is kept for what the next lines depend on.
TEST_F(TAssinaturas, DeclaracoesIguaisAoCatalogo)
{
    const std::vector<std::span<const TkvMembroPacote>> LaPacotes = TodosOsPacotes();
    // The list is the build's: the packages of core, admin, the demo and WQM at least.
    std::set<QString> LaEsquemas;
    // An empty package has no first member to read the schema from, so it is passed over here and
    // fails at the ASSERT_FALSE of the main loop.
    for (const auto &LaMembros : LaPacotes)
        if (!LaMembros.empty())
            LaEsquemas.insert(QString::fromLatin1(LaMembros[0].sPacote).toLower());
    // Without these names a list that came out empty or short would pass, since the loop below
    // would have nothing to compare.
    for (const char *LsEsquema : {"pkgglb", "pkgpessoa", "pkgdemo", "pkgwqm", "pkgteste", "pkgsfct_processa"})
        EXPECT_TRUE(LaEsquemas.count(QString::fromLatin1(LsEsquema))) << LsEsquema << " is not in TodosPacotes.h";
    // Members that views, lists' SQL and the session call by themselves, never through a wrapper.
    const std::set<QString> LaSemWrapper{QStringLiteral("pkgkova.kvgetuser"), QStringLiteral("pkgkova.kvencerrasessao"),
                                         QStringLiteral("pkgkova.kvnormalizetext"),
                                         QStringLiteral("pkgkova.kvcomporenderecocompleto"),
                                         QStringLiteral("pkgkova.kvdiv")};
    for (const auto &LaMembros : LaPacotes) {
        ASSERT_FALSE(LaMembros.empty());
        // The schema of the first member serves for the whole span, so all members of one package
        // must carry the same sPacote.
        const QString LsEsquema = QString::fromLatin1(LaMembros[0].sPacote).toLower();
        std::set<QString> LaDeclarados;
        for (const TkvMembroPacote &LMembro : LaMembros) {
            // Declarations hold names in upper case (NEGA), while PostgreSQL folds unquoted names
            // to lower case.
            const QString LsNome = QString::fromLatin1(LMembro.sNome).toLower();
            LaDeclarados.insert(LsNome);
            TkvVariaveis LVariaveis;
            LVariaveis.Define("ESQUEMA", LsEsquema);
            LVariaveis.Define("NOME", LsNome);
            const TkvPgResultado LResultado = Sessao().Executa(QString::fromLatin1(CsCatalogo), LVariaveis);
            // No row means the member is missing and two rows mean an overload. It must stop here,
            // because the next line reads row 0.
            ASSERT_EQ(LResultado.Linhas(), 1) << LsEsquema.toStdString() << "." << LsNome.toStdString()
                                              << ": missing or overloaded in the database";
            EXPECT_EQ(QString::fromUtf8(LResultado.Valor(0, 0)), Declarado(LMembro))
                << LsEsquema.toStdString() << "." << LsNome.toStdString();
            // Record types, field by field.
            for (const TkvArgumentoPacote &LArgumento : LMembro.aArgumentos) {
                // A stack replaces recursion: it starts with the argument's own record and
                // receives the record of each field, so nested types are compared too. Trchamalog,
                // for one, leads on to the types of Dicionario and Alog. PostgreSQL refuses a
                // composite type that contains itself, so matching declarations come to an end.
                std::vector<const TkvRegistroPacote *> LaRegistros{LArgumento.pRegistro};
                while (!LaRegistros.empty()) {
                    const TkvRegistroPacote *LpRegistro = LaRegistros.back();
                    LaRegistros.pop_back();
                    // Scalar arguments and scalar fields put a null on the stack; there is nothing
                    // to compare for them.
                    if (!LpRegistro)
                        continue;
                    QStringList LslCampos;
                    for (const TkvCampoRegistro &LCampo : LpRegistro->aCampos) {
                        LslCampos.append(QString::fromLatin1(LCampo.sNome).toLower() + ' ' +
                                         TipoCatalogo(LCampo.eTipo, LCampo.pRegistro));
                        LaRegistros.push_back(LCampo.pRegistro);
                    }
                    // Field order matters as much as the names, because a record literal is
                    // positional. System columns have negative numbers and dropped columns keep
                    // their row in pg_attribute, so both are filtered out. The regclass cast makes
                    // the query itself fail when the type does not exist.
                    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(a.attname || ' ' || format_type(a.atttypid, NULL), ','"
                                                   " ORDER BY a.attnum) FROM pg_attribute a"
                                                   " WHERE a.attrelid = '%1'::regclass AND a.attnum > 0 AND NOT a.attisdropped")
                                        .arg(QString::fromLatin1(LpRegistro->sTipo))),
                              LslCampos.join(','))
                        << LpRegistro->sTipo;
                }
            }
        }
        // Every member of the schema is declared.
        TkvVariaveis LVariaveis;
        // The other direction: a function that exists only in the database would never be looked
        // up by the loop above.
        LVariaveis.Define("ESQUEMA", LsEsquema);
        const TkvPgResultado LTodos = Sessao().Executa(
            "SELECT p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = :ESQUEMA",
            LVariaveis);
        // The exceptions are written with their schema, so a function of the same name in another
        // package is still reported.
        for (int LiLinha = 0; LiLinha < LTodos.Linhas(); ++LiLinha)
            EXPECT_TRUE(LaDeclarados.count(QString::fromUtf8(LTodos.Valor(LiLinha, 0)))
                        || LaSemWrapper.count(LsEsquema + '.' + QString::fromUtf8(LTodos.Valor(LiLinha, 0))))
                << LsEsquema.toStdString() << "." << LTodos.Valor(LiLinha, 0) << " is not declared";
    }
}

// Replaces pkgteste.nega twice and shows that the catalogue's text follows. The old function is
// dropped first because PostgreSQL identifies a function by its argument types: creating the
// numeric one beside the boolean one would give an overload and two rows.
TEST_F(TAssinaturas, DiferencaEAcusada)
{
    // The comparison itself: a signature changed in the database no longer matches.
    ASSERT_EQ(FpBanco->Psql("DROP FUNCTION pkgteste.nega(boolean);"
                            " CREATE FUNCTION pkgteste.nega(pbvalor numeric) RETURNS boolean"
                            " LANGUAGE sql AS $$ SELECT pbvalor = 0 $$").iCodigo, 0);
    TkvVariaveis LVariaveis;
    LVariaveis.Define("ESQUEMA", "pkgteste");
    LVariaveis.Define("NOME", "nega");
    const TkvPgResultado LResultado = Sessao().Executa(QString::fromLatin1(CsCatalogo), LVariaveis);
    ASSERT_EQ(LResultado.Linhas(), 1);
    // The span from Membros() does not own its elements, so the pointer stays good after the loop.
    const TkvMembroPacote *LpNega = nullptr;
    for (const TkvMembroPacote &LMembro : TPkgteste::Membros())
        if (QLatin1String(LMembro.sNome) == QLatin1String("NEGA"))
            LpNega = &LMembro;
    ASSERT_TRUE(LpNega);
    // Read in order: a function, one argument pbvalor, input, boolean, returning boolean, no
    // defaults. In the catalogue's text below only the type part changes, and that alone makes the
    // two strings differ.
    EXPECT_EQ(Declarado(*LpNega), "f|pbvalor|i|boolean|boolean|0");
    EXPECT_EQ(QString::fromUtf8(LResultado.Valor(0, 0)), "f|pbvalor|i|numeric|boolean|0");
    // So is a default the declaration does not know of.
    ASSERT_EQ(FpBanco->Psql("DROP FUNCTION pkgteste.nega(numeric);"
                            " CREATE FUNCTION pkgteste.nega(pbvalor boolean DEFAULT false) RETURNS boolean"
                            " LANGUAGE sql AS $$ SELECT NOT pbvalor $$").iCodigo, 0);
    // The types are back to the declared ones, so only the last part differs, 1 default against
    // the declared 0.
    EXPECT_EQ(QString::fromUtf8(Sessao().Executa(QString::fromLatin1(CsCatalogo), LVariaveis).Valor(0, 0)),
              "f|pbvalor|i|boolean|boolean|1");
}

}  // namespace
