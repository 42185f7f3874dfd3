// What the security tests share (SegurancaTeste.h).
#include "SegurancaTeste.h"

#include <gtest/gtest.h>

// Turns catalogue rows into SQL text and runs it, so new tables and routines are covered without a
// list to maintain. Two Retrato texts that differ show that something changed between them.
// FuncoesDoDono takes a filter such as CsNossas, and the sChamada of its results fits
// ChamaCadaUma. The checks are EXPECT, so a function still returns its text or list after a
// failure.
QString Retrato(const TBancoTemporario &pBanco)
{
    // Writes one SELECT per table, giving the table's name, "=" and an md5 of its rows. The rows
    // are sorted as text, so their physical order does not alter the hash, and the coalesce keeps
    // an empty table from yielding null.
    const auto LConsulta = pBanco.Psql(
        "SELECT string_agg(format('SELECT %L || md5(coalesce(string_agg(t::text, %L ORDER BY t::text), %L))"
        "                          FROM %I.%I t', n.nspname || '.' || c.relname || '=', '|', '', n.nspname, c.relname),"
        "                  ' UNION ALL ' ORDER BY n.nspname, c.relname)"
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE c.relkind = 'r' AND (n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%')");
    // Sorted: the branches of a UNION ALL may come back in any order (a parallel append).
    const auto LTabelas = pBanco.Psql(QStringLiteral("SELECT x FROM (") + LConsulta.sSaida + QStringLiteral(") s(x) ORDER BY x"));
    const auto LPapeis = pBanco.Psql(
        "SELECT string_agg(concat_ws(',', rolname, rolsuper, rolcreaterole, rolcreatedb, rolbypassrls,"
        "                            rolpassword, rolvaliduntil), ';' ORDER BY rolname) FROM pg_authid"
        " WHERE rolname IN ('admin', 'maria', 'joao', 'pedro', 'gxr_owner', 'gxr_usuario')");
    EXPECT_EQ(LTabelas.iCodigo, 0) << LTabelas.sErro.toStdString();
    return LTabelas.sSaida + QLatin1Char('\n') + LPapeis.sSaida;
}

QList<TChamada> FuncoesDoDono(const TBancoTemporario &pBanco, const QString &psFiltro)
{
    // A function f(integer, text) in gxr becomes SELECT gxr.f(NULL::integer, NULL::text); the
    // casts let the server pick the right overload. CALL also needs a place for each OUT argument,
    // hence proallargtypes, which is null when all arguments are plain inputs.
    const auto LLista = pBanco.Psql(QStringLiteral(
        "SELECT n.nspname || '.' || p.proname || E'\\t' || p.oid::regprocedure::text || E'\\t' || CASE p.prokind WHEN 'p' THEN 'CALL ' ELSE 'SELECT ' END"
        "       || quote_ident(n.nspname) || '.' || quote_ident(p.proname) || '('"
        "       || coalesce((SELECT string_agg('NULL::' || format_type(a.t, NULL), ', ' ORDER BY a.i)"
        "                      FROM unnest(CASE WHEN p.prokind = 'p' THEN coalesce(p.proallargtypes, p.proargtypes::oid[])"
        "                                       ELSE p.proargtypes::oid[] END) WITH ORDINALITY AS a(t, i)), '') || ')'"
        "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        " WHERE p.prosecdef AND (%1) ORDER BY 1").arg(psFiltro));
    EXPECT_EQ(LLista.iCodigo, 0) << LLista.sErro.toStdString();
    QList<TChamada> LChamadas;
    for (const QString &LsLinha : LLista.sSaida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        LChamadas.append({LsLinha.section(QLatin1Char('\t'), 0, 0), LsLinha.section(QLatin1Char('\t'), 1, 1),
                          LsLinha.section(QLatin1Char('\t'), 2)});
    return LChamadas;
}

QStringList ChamaCadaUma(const TBancoTemporario &pBanco, const QString &psPapel, const QStringList &pslComandos)
{
    QStringList LslTextos;
    // Dollar quotes let a statement hold apostrophes, but it must contain neither $c$ nor the
    // outer $d$.
    for (const QString &LsComando : pslComandos)
        LslTextos << QStringLiteral("$c$") + LsComando + QStringLiteral("$c$");
    // The inner block undoes only the statement that failed, and the loop goes on. Line breaks in
    // messages become spaces to keep one line per statement.
    const auto LResultado = pBanco.PsqlComo(psPapel,
        "DO $d$ DECLARE c text; r text[] := '{}'; BEGIN"
        "  FOREACH c IN ARRAY ARRAY[" + LslTextos.join(QLatin1Char(',')) + "]::text[] LOOP"
        "    BEGIN EXECUTE c; r := r || 'ok'::text;"
        "    EXCEPTION WHEN OTHERS THEN r := r || (SQLSTATE || ' ' || replace(SQLERRM, E'\\n', ' '));"
        "    END;"
        "  END LOOP;"
        "  PERFORM set_config('teste.resultado', array_to_string(r, E'\\n'), false); END $d$;"
        "SELECT current_setting('teste.resultado');");
    EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    const QStringList LslSaida = LResultado.sSaida.split(QLatin1Char('\n'));
    // The list must not be empty: splitting an empty text still gives one entry.
    EXPECT_EQ(LslSaida.size(), pslComandos.size());
    return LslSaida;
}

// The OR has no parentheses of its own; FuncoesDoDono adds them around its filter.
const QString CsNossas = QStringLiteral("n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%'");
