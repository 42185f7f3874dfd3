// Pricing formulas as the demo users reach them: the evaluator and the expansion of a sheet
// cell's references (tables of cases), formulas that try to become SQL, the model check with
// its cycles, the recomputation of a sheet in dependency order, its layout from a model, and
// the rights of the sheet writers.
#include "CargaTeste.h"

#include <gtest/gtest.h>

namespace {

// joão (company 1) holds the projects screen and the models screen; maria holds nothing.
// Model 50: a diamond A → B, C → D, an unrelated E, a kind-11 K reading A, the staffing total,
// the material list, a cell without value and the equipment amortisation. Model 51 is of attached-workbook formulas (47).
// Sheets 60 (company 1) and 61 (company 2) of model 50, 62 (company 1) of model 51.
const char *const CsFixture = R"SQL(
INSERT INTO gxr.glb_menu (codmenu, constipo, descrmenu, comando) VALUES
  (9501, 55, 'Projetos', 'TdmPROP_Projetos'), (9502, 55, 'Modelos de Planilha', 'TdmPROP_Modelo');
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (9501, 3), (9502, 3);
INSERT INTO gxr.prop_variavel (nomevariavel, valor, figura) VALUES ('T_QUADRO', NULL, 'TOTALQUADRO'), ('T_AMORT', NULL, 'AMORTIZACAO'),
  ('T_ISS', 5, NULL);
INSERT INTO gxr.rhu_sindicato (codsindicato, nomesindicato) VALUES (50, 'Sindicato de teste');
INSERT INTO gxr.rhu_sindicatotipoevento (codtipoevento, nomevariavel, descrevento) VALUES
  (50, 'T_PISO', 'Piso'), (51, 'T_ISS', 'Um evento chamado como uma variável'), (52, 'T_CESTA', 'Sem valor neste sindicato');
INSERT INTO gxr.rhu_sindicatoevento (codsindicato, codtipoevento, valor) VALUES (50, 50, 2000), (50, 51, 99);
INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo) VALUES (50, 'Teste'), (51, 'Teste pasta anexa');
INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, nomevariavel, formula) VALUES
  (501, NULL, 50, 1, 'A', 12, 'A', '2'),
  (502, NULL, 50, 2, 'B', 12, 'B', '{A}*2'),
  (503, NULL, 50, 3, 'C', 12, 'C', '{a} + 1'),
  (504, NULL, 50, 4, 'D', 12, 'D', '{B}+{C}'),
  (505, NULL, 50, 5, 'E', 12, 'E', '5'),
  (506, NULL, 50, 6, 'K', 11, 'K', '{A}*10'),
  (507, NULL, 50, 7, 'Quadro', 12, 'Q', '<T_QUADRO>'),
  (508, 507,  50, 1, 'Lista', 12, 'L', '<TOTALLISTA>'),
  (509, 507,  50, 2, 'Vazia', 11, 'VAZIA', NULL),
  (510, NULL, 50, 8, 'Equipamentos', 12, 'EQ', '<T_AMORT>'),
  (511, NULL, 51, 1, 'Puxada', 12, 'P', 'B12'),
  (512, NULL, 51, 2, 'Depois', 12, 'R', '{P}+1');
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codmodelo, codsindicato, constpformula) VALUES
  (60, 1, 50, 50, 46), (61, 2, 50, 50, 46), (62, 1, 51, NULL, 47);
INSERT INTO gxr.prop_planilhacelulamat (codplanilha, codcelula, codproduto, quantidade, valorunit) VALUES
  (60, 508, 1, 2, 1.50), (60, 508, 2, 3, 2.25);
UPDATE gxr.prop_planilhacelula SET valorcalcoper = 40 WHERE codplanilha = 60 AND codcelula = 501;
)SQL";

// Runs a table of cases as a role: for each row (f, esperado) the expression psValor (over
// r.f) is computed; a GX201 error is "erro: <message>", an empty value "(vazio)". An expected
// text starting with "erro: " is a prefix of the message. Returns the mismatches, one a line.
QString Divergencias(const TBancoTemporario &pBanco, const QString &psPapel, const QString &psValor, const QString &psCasos)
{
    // The whole table runs in one block under the role, and the nested BEGIN gives each row its
    // own savepoint, so a refused formula is noted and the loop goes on. Only SQLSTATE GX201
    // counts as a refusal; another error ends the block. psValor is pasted in as SQL and has to
    // read its input from r.f. Values are compared as text, so 3.50 does not pass for 3.5. The
    // list leaves the block through set_config with is_local false: a setting local to the
    // transaction would be gone when the SELECT after the block reads it.
    const auto LResultado = pBanco.PsqlComo(psPapel,
        "DO $d$ DECLARE r record; v text; erros text := ''; BEGIN"
        "  FOR r IN SELECT * FROM (VALUES " + psCasos + ") c(f, esperado) LOOP"
        "    BEGIN v := coalesce((" + psValor + ")::text, '(vazio)');"
        "    EXCEPTION WHEN SQLSTATE 'GX201' THEN v := 'erro: ' || SQLERRM; END;"
        "    IF NOT (v = r.esperado OR (r.esperado LIKE 'erro: %' AND starts_with(v, r.esperado))) THEN"
        "      erros := erros || r.f || ' => ' || v || '  (esperado: ' || r.esperado || ')' || E'\\n';"
        "    END IF;"
        "  END LOOP;"
        "  PERFORM set_config('teste.erros', erros, false); END $d$;"
        "SELECT current_setting('teste.erros');");
    // A block that failed may print nothing, and callers take an empty text for "no mismatch"; the
    // exit code tells the two apart.
    EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    return LResultado.sSaida;
}

// Every row of the pricing tables, as one text.
QString Retrato(const TBancoTemporario &pBanco)
{
    // Tests take this before and after a call that must be refused and compare the texts. A change
    // in a table left off this list goes unnoticed, so a table that the writers under test start
    // to fill belongs here too.
    return pBanco.Retrato({"prop_planilha", "prop_planilhacelula", "prop_planilhacelulamat", "prop_planilhaequip",
                           "prop_planilhaquadro", "prop_celula"});
}

// A call of a member with the given arguments, every other one null.
QString Chamada(const TBancoTemporario &pBanco, const QString &psMembro, const QString &psArgumentos)
{
    // The catalogue gives the argument names in declared order, and each is joined to its
    // 'name=value' piece: "psacao='D'|piidplanilhaquadro=6100" fills those two and puts NULL in
    // the rest. A piece is cut at its first '=', so a value may hold '=' but not '|'. Values are
    // SQL as written, so texts bring their own quotes. A name the member does not have is dropped
    // without an error and its argument stays NULL. The cast to regproc fails for an overloaded
    // name.
    return pBanco.Psql(QStringLiteral(
        "SELECT CASE p.prokind WHEN 'p' THEN 'CALL ' ELSE 'SELECT ' END || '%1(' || string_agg(coalesce(v.valor, 'NULL'), ', ' ORDER BY a.i) || ')'"
        "  FROM pg_proc p CROSS JOIN LATERAL unnest(p.proargnames) WITH ORDINALITY a(n, i)"
        "  LEFT JOIN (SELECT split_part(x, '=', 1) AS n, substr(x, position('=' IN x) + 1) AS valor"
        "               FROM unnest(string_to_array($a$%2$a$, '|')) x) v ON v.n = a.n"
        " WHERE p.oid = '%1'::regproc GROUP BY p.prokind").arg(psMembro, psArgumentos)).sSaida;
}

// Gives one line such as "A=2 B=4 VAZIA=-", in the order of the cell codes and not of the tree, so
// that a test can compare a whole sheet at once and also notice cells that should not have moved.
QString Celulas(const TBancoTemporario &pBanco, int piPlanilha)
{
    // A null value becomes '-' because string_agg skips nulls: without the coalesce a cell with no
    // value would vanish from the line.
    return pBanco.Psql(QStringLiteral("SELECT string_agg(m.nomevariavel || '=' || coalesce(c.valorcalc::text, '-'), ' ' ORDER BY c.codcelula)"
                                      "  FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula"
                                      " WHERE c.codplanilha = %1").arg(piPlanilha)).sSaida;
}

// Googletest builds a new object of this class for each test, and the tests count on the data as
// loaded: the dependency test starts from L=0, although the expansion test recomputes that cell to
// 9.75.
class PropFormulas : public TTesteComCarga {
protected:
    // The fixture inserts no sheet cells, yet it updates one and the tests find ten in sheet 60:
    // inserting a sheet lays out the cells of its model. The model's cells therefore have to
    // precede the sheets, and the materials and the operational value 40 have to follow them. The
    // materials go straight into their table, so L stays at 0 until something recomputes it.
    PropFormulas() : TTesteComCarga(CsFixture) {}
};

// The role used here holds no screen, which shows that evaluating a text asks for no module right.
// A division by zero, a NULL operand and an empty text give an empty value; a text outside the
// grammar raises an error.
TEST_F(PropFormulas, ResolveFormulaCalculaOuRecusaEmPortugues)
{
    // Two of the cases carry a DROP TABLE and a DELETE; comparing the tables afterwards shows that
    // neither ran.
    const QString LsAntes = Retrato(FBanco);
    // Halves round away from zero (-2.345 gives -2.35), the number of places defaults to 0
    // (ARRED(2.5) is 3), and negative places cut to the left of the point (1234.5 with -2 gives
    // 1200). Rounding happens where it is written: 10/3 to four places is 3.3333, times 3 is
    // 9.9999 and not 10. The last two cases sit one past a limit: 51 parentheses against 50, and
    // 2000 times "1+" plus "1", which is 4001 characters against 4000.
    EXPECT_EQ(Divergencias(FBanco, "maria", "pkgprop.resolveformula(r.f)", QStringLiteral(R"SQL(
        ('1+2*3', '7'), ('(1+2)*3', '9'), ('10-4-3', '3'), ('12/2/3', '2'), ('2*-3', '-6'), ('-2*3+1', '-5'),
        ('- -2', '2'), ('+4', '4'), ('7/2', '3.5'), ('  1.25 * 4 ', '5'), ('0.1+0.2', '0.3'),
        ('1/0', '(vazio)'), ('5+1/(2-2)', '(vazio)'), ('NULL+1', '(vazio)'), ('', '(vazio)'),
        ('ARRED(2.345, 2)', '2.35'), ('arred(-2.345,2)', '-2.35'), ('ARRED(2.5)', '3'), ('TRUNCA(2.349, 2)', '2.34'),
        ('MAX(1, 5, 3)', '5'), ('min(4, -1)', '-1'), ('ABS(-3)', '3'), ('MAX(1, NULL)', '(vazio)'),
        ('ARRED(10/3, 4) * 3', '9.9999'), ('ARRED(1.5, 99999999999)', '1.5'), ('TRUNCA(1234.5, -2)', '1200'),
        ('9,5', 'erro: Fórmula inválida: "," fora dos argumentos de uma função'),
        ('9.5.1', 'erro: Fórmula inválida: símbolo "."'),
        ('1 2', 'erro: Fórmula inválida: falta um operador antes de "2"'),
        ('(1+2', 'erro: Fórmula inválida: parêntese "(" sem par'),
        ('1+', 'erro: Fórmula inválida: falta um operando no fim'),
        ('*2', 'erro: Fórmula inválida: falta um operando antes de "*"'),
        ('x + 1', 'erro: Fórmula inválida: nome desconhecido "X"'),
        ('ARRED(1, 2, 3)', 'erro: Fórmula inválida: argumentos demais para ARRED'),
        ('{A}+1', 'erro: Fórmula inválida: símbolo "{"'),
        ('pg_sleep(5)', 'erro: Fórmula inválida: função desconhecida "PG_SLEEP"'),
        ('1); DROP TABLE gxr.prop_planilha; --', 'erro: Fórmula inválida: parêntese ")" sem par'),
        ('1; DELETE FROM gxr.prop_celula', 'erro: Fórmula inválida: símbolo ";"'),
        ('''1''::numeric', 'erro: Fórmula inválida: símbolo "''"'),
        (repeat('(', 51) || '1' || repeat(')', 51), 'erro: Fórmula inválida: mais de 50 parênteses aninhados'),
        (repeat('1+', 2000) || '1', 'erro: Fórmula inválida: mais de 4000 caracteres')
    )SQL")).toStdString(), "");
    EXPECT_EQ(Retrato(FBanco).toStdString(), LsAntes.toStdString());
    // The normalised text has function names in capitals, even spacing inside the arguments, and
    // each sign as a token of its own. The space after the minus matters because two minus signs
    // written together start a comment in SQL.
    EXPECT_EQ(FBanco.PsqlComo("maria", "SELECT pkgprop.substituifuncoes('arred( 2.345 ,2)*-3')").sSaida, "ARRED(2.345, 2) * - 3");
}

// A sheet's formulas are evaluated many at once: the same value, text for text, or the same
// error as one at a time, whatever the text; nothing but arithmetic runs.
TEST_F(PropFormulas, AvaliacaoEmLoteIgualAUmaAUma)
{
    // Each text goes through prop_avalia alone and then through prop_avaliavarias as the second of
    // three, between a plain '1' and a '2/0' with an empty value, so a result that slipped to a
    // neighbour would show. Texts such as '1)+(2' are there because they would balance if merely
    // wrapped in parentheses and joined to others, and '2--3' because SQL reads a comment in it.
    // Both errors are caught whatever their kind, and their messages have to agree as well.
    const auto LResultado = FBanco.PsqlComo("maria", QString::fromUtf8(R"SQL(
DO $d$ DECLARE f text; a text; b text; erros text := ''; BEGIN
  FOREACH f IN ARRAY ARRAY['1.50', '3', '-0', '7/2', '10/3', '1/3*3', '2--3', E'1--2\n+4', '2 - - 3', '2*-3', '-2*3', '+-+4',
      '7/0', '0/0', 'NULL/0', '1/(2-2)', '5/-0.0', 'nUlL + 1', 'ARRED(2.345, 2)', 'arred (2.5)', 'ARRED(1, NULL)', 'ARRED(NULL)',
      'ARRED(-2.345, 2.9)', 'ARRED(1.5, 99999999999)', 'TRUNCA(-2.349, 2)', 'TRUNCA(1234.5, -2)', 'MAX(1, NULL)', 'MIN(3)',
      'Max (1, 2, -3)', 'ABS(-0.50)', 'MAX(1, (2))', '99999999999999999999999 * 99999999999999999999',
      repeat('(', 50) || '1' || repeat(')', 50), '', '   ', NULL,
      -- refused
      '1)+(2', '(1,2)', '(1, 2) + 1', '1)) , ((2', '1, 2', 'MAX((1, 2))', 'abs(1, 2)', 'ARRED(1, 2, 3)', 'max()', '((1)', '(1))',
      '2*/3', '2/*3*/4', '1e5', '1.', '.5', 'NULLIF(1, 1)', 'null1', '2null', 'pg_sleep(1)', '1; SELECT 1', '1::int', '''1''', '$$1$$',
      '1' || chr(160) || '+ 2', E'1\v+ 2', repeat('(', 51) || '1' || repeat(')', 51), repeat('1+', 2000) || '1'] LOOP
    BEGIN a := coalesce(gxr.prop_avalia(f)::text, '(vazio)'); EXCEPTION WHEN OTHERS THEN a := 'erro: ' || SQLERRM; END;
    BEGIN b := coalesce((gxr.prop_avaliavarias(ARRAY['1', f, '2/0']))[2]::text, '(vazio)'); EXCEPTION WHEN OTHERS THEN b := 'erro: ' || SQLERRM; END;
    IF a IS DISTINCT FROM b THEN
      erros := erros || coalesce(f, 'NULL') || ' => ' || b || '  (um a um: ' || a || ')' || E'\n';
    END IF;
  END LOOP;
  PERFORM set_config('teste.erros', erros, false); END $d$;
SELECT current_setting('teste.erros');
)SQL"));
    EXPECT_EQ(LResultado.iCodigo, 0) << LResultado.sErro.toStdString();
    EXPECT_EQ(LResultado.sSaida.toStdString(), "");
}

// analisaformula puts the stored value of each reference, in parentheses, in its place and leaves
// the arithmetic to resolveformula. The parentheses keep an inserted value or expression whole
// whatever operator stands beside it.
TEST_F(PropFormulas, AnalisaFormulaExpandeCadaReferencia)
{
    // The material list and the staffing total come from a recomputation of their cells.
    const auto LAtualiza = FBanco.PsqlComo("joao", "CALL pkgprop.atualizaplanilha(60, 508)");
    // The cases below read the stored total of cell 508, so the test stops here if that total was
    // not computed.
    ASSERT_EQ(LAtualiza.iCodigo, 0) << LAtualiza.sErro.toStdString();
    // The two material rows give 2 × 1.50 + 3 × 2.25 = 9.75. formulacalc keeps the expanded text
    // and valorcalc its result.
    EXPECT_EQ(FBanco.Psql("SELECT formulacalc || ' = ' || valorcalc FROM gxr.prop_planilhacelula"
                          " WHERE codplanilha = 60 AND codcelula = 508").sSaida, "(9.75) = 9.75");

    // Names match in either case. T_ISS is both a variable (5) and a union event (99), and the
    // variable wins. T_CESTA is a known event without a value in this union, so it expands to
    // NULL, while an unknown name is an error. An input marker yields its first option, 220 of
    // "220;200;240*", whatever the star marks, and references inside it are expanded before it is
    // wrapped. The expansion checks the grammar too, so '{A} 1' is refused before it reaches
    // resolveformula.
    EXPECT_EQ(Divergencias(FBanco, "joao", "pkgprop.analisaformula(60, 508, r.f, 0)", QStringLiteral(R"SQL(
        ('{A} + {d}', '(2) + (7)'), ('{VAZIA} * 2', '(NULL) * 2'), ('<TOTALLISTA>', '(9.75)'),
        ('<T_PISO>', '(2000)'), ('<t_iss>', '(5)'), ('<T_CESTA>', '(NULL)'), ('<T_QUADRO>', '(0)'),
        ('[Horas=220;200;240*] / 2', '(220) / 2'), ('[Taxa={A}*3]', '((2)*3)'),
        ('{TOTALX}', 'erro: Variável desconhecida na fórmula: {TOTALX}'),
        ('<NADA> + 1', 'erro: Variável desconhecida na fórmula: <NADA>'),
        ('[Horas]', 'erro: Marcador de entrada inválido na fórmula: [Horas]'),
        ('[Horas=9,5]', 'erro: Fórmula inválida: "," fora dos argumentos'),
        ('{A} 1', 'erro: Fórmula inválida: falta um operador'),
        ('{A}); DROP TABLE gxr.prop_planilha; --', 'erro: Fórmula inválida: parêntese ")" sem par')
    )SQL")).toStdString(), "");
    // The operational value when asked for.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT pkgprop.analisaformula(60, 501, '{A}', 1)").sSaida, "(40)");
    // What the expansion returns is valid input for the evaluator: (9.75) * 2 gives 19.5.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT pkgprop.resolveformula(pkgprop.analisaformula(60, 508, '<TOTALLISTA> * 2', 0))").sSaida, "19.5");
    // The single readers take the bare name in either case, and getvalorvariavel also takes it
    // with its angle brackets. The list total is given the cell 508 as well, since materials
    // belong to a cell and not to the whole sheet.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT pkgprop.celulavalor(60, 'd') || ' ' || pkgprop.getvalorvariavel(60, 'T_PISO', NULL)"
                                      " || ' ' || pkgprop.getvalorvariavel(60, '<TOTALLISTA>', 508)").sSaida,
              "7 2000 9.75");
}

TEST_F(PropFormulas, FormulaGravadaQueTentaVirarSQLNaoRoda)
{
    // A stored formula is text like any other: refused when the sheet is recomputed.
    ASSERT_EQ(FBanco.Psql("UPDATE gxr.prop_planilhacelula SET formulaatual = 'pg_sleep(5) + {A}'"
                          " WHERE codplanilha = 60 AND codcelula = 505").iCodigo, 0);
    // Taken after the update that plants the formula, since that update itself changes a table in
    // the snapshot.
    const QString LsAntes = Retrato(FBanco);
    const auto LRefaz = FBanco.PsqlComo("joao", "CALL pkgprop.planilharefaz(60)");
    EXPECT_TRUE(LRefaz.sErro.contains("Fórmula inválida: função desconhecida \"PG_SLEEP\"")) << LRefaz.sErro.toStdString();
    // All or nothing: a recomputation that runs to its end moves L from 0 to 9.75, so the equal
    // snapshot shows that cells computed ahead of the refusal were not kept.
    EXPECT_EQ(Retrato(FBanco).toStdString(), LsAntes.toStdString());
}

// validaformula returns its verdict as text, empty when the formula is accepted, instead of
// raising. The expected messages therefore have no "erro: " in front and are compared whole.
TEST_F(PropFormulas, ValidaFormulaDoModelo)
{
    // With a null cell only names and grammar are checked, since there is no cell for a cycle to
    // pass through. Each option of an input marker is checked, not just the first: "15;doze" fails
    // on its second. An empty formula is accepted, as a cell may have no value.
    EXPECT_EQ(Divergencias(FBanco, "joao", "pkgprop.validaformula(50, NULL, r.f)", QStringLiteral(R"SQL(
        ('{A} + {b} * 2', ''), ('<T_PISO> * <TOTALLISTA>', ''), ('[Dias=15;12;22*] * <T_ISS>', ''), ('', ''),
        ('{NAO}', 'Variável desconhecida na fórmula: {NAO}'), ('<XYZ>', 'Variável desconhecida na fórmula: <XYZ>'),
        ('[=5]', 'Marcador de entrada inválido na fórmula: [=5]'),
        ('[Dias=15;doze]', 'Fórmula inválida: nome desconhecido "DOZE" em "[Dias=15;doze]".'),
        ('9,5', 'Fórmula inválida: "," fora dos argumentos de uma função (o separador decimal é ".") em "9,5".'),
        ('{A} +', 'Fórmula inválida: falta um operando no fim em "{A} +".')
    )SQL")).toStdString(), "");
    // With the cell, a cycle through it: A reading D closes A → D → B (or C) → A.
    const QString LsCiclo = FBanco.PsqlComo("joao", "SELECT pkgprop.validaformula(50, 501, '{D} + 1')").sSaida;
    // D reads both B and C, and either may be the one the search follows, so the middle of the
    // path is left open and only its start and its end are compared.
    EXPECT_TRUE(LsCiclo.startsWith("Referência circular: {A} → {D} → {")) << LsCiclo.toStdString();
    EXPECT_TRUE(LsCiclo.endsWith("} → {A}")) << LsCiclo.toStdString();
    // Two routes to the same cell are not a cycle: B may read A and E although D reads B.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT pkgprop.validaformula(50, 502, '{A} + {E}')").sSaida, "");
    // Unlike the plain evaluation, which this same role may use, checking a formula against a
    // model asks for the module.
    EXPECT_TRUE(FBanco.PsqlComo("maria", "SELECT pkgprop.validaformula(50, NULL, '1')").sErro.contains("acesso ao módulo"));
}

// The cycle is built one cell at a time, so that only the last insertion closes it.
TEST_F(PropFormulas, CelulaCadRecusaCicloDeTresCelulas)
{
    // The places are the action, the cell's code or NULL, the name (used twice) and the formula.
    // The four go in through a single arg() call, which replaces them at once and does not scan
    // the inserted texts for further places.
    const QString LsCelula = "CALL pkgprop.celulacad('%1', %2, NULL, 50, 9, '%3', 80, 12, 40, '%3', '%4', 1, NULL, 60, 0)";
    // X reads Z, which the model does not have yet. celulacad lets the unknown name pass, where
    // validaformula would refuse it; otherwise the cycle could not be built in this order.
    ASSERT_EQ(FBanco.PsqlComo("joao", LsCelula.arg("I", "NULL", "X", "{Z} + 1")).iCodigo, 0);
    ASSERT_EQ(FBanco.PsqlComo("joao", LsCelula.arg("I", "NULL", "Y", "{X} * 2")).iCodigo, 0);
    // X and Y are already saved here, so the comparison at the end covers the two refused calls
    // alone.
    const QString LsAntes = Retrato(FBanco);
    const auto LFecha = FBanco.PsqlComo("joao", LsCelula.arg("I", "NULL", "Z", "{Y} - 1"));
    EXPECT_TRUE(LFecha.sErro.contains("Referência circular: {Z} → {Y} → {X} → {Z}")) << LFecha.sErro.toStdString();
    // A change of an existing cell likewise.
    const auto LAltera = FBanco.PsqlComo("joao", LsCelula.arg("U", "501", "A", "{D}"));
    EXPECT_TRUE(LAltera.sErro.contains("Referência circular: {A} → {D} → {")) << LAltera.sErro.toStdString();
    EXPECT_EQ(Retrato(FBanco).toStdString(), LsAntes.toStdString());
}

// The steps share one sheet and build on each other: each expected line carries over the values
// left by the steps before it, so moving a step changes the lines after it.
TEST_F(PropFormulas, AtualizaPlanilhaSegueAsDependencias)
{
    EXPECT_EQ(Celulas(FBanco, 60).toStdString(), "A=2 B=4 C=3 D=7 E=5 K=20 Q=0 L=0 VAZIA=- EQ=0");
    // The user's value of K, a mark on E that only a recomputation of E would clear.
    ASSERT_EQ(FBanco.Psql("UPDATE gxr.prop_planilhacelula SET valorcalc = 42 WHERE codplanilha = 60 AND codcelula = 506;"
                          "UPDATE gxr.prop_planilhacelula SET valorcalc = 999, formulacalc = 'intacta' WHERE codplanilha = 60 AND codcelula = 505")
                  .iCodigo, 0);
    // The program saves A with a new formula, then asks for the recomputation.
    const QString LsRowid = FBanco.Psql("SELECT rowid FROM gxr.prop_planilhacelula WHERE codplanilha = 60 AND codcelula = 501").sSaida;
    // Both calls matter: the first saves A's formula and its value 7, and the second takes the
    // change on to the readers of A. The row is addressed by its rowid, read just before.
    const auto LGrava = FBanco.PsqlComo("joao", QStringLiteral(
        "CALL pkgprop.cadplanilhacelula('U', '%1', 60, 501, NULL, 7, 1, '2', '[Valor=7]', 0, 0, '[Valor=7]', 7);"
        "CALL pkgprop.atualizaplanilha(60, 501)").arg(LsRowid));
    ASSERT_EQ(LGrava.iCodigo, 0) << LGrava.sErro.toStdString();
    // From A=7 follow B=7×2=14, C=7+1=8 and D=14+8=22. E keeps 999 because nothing it reads has
    // changed. K reads A but is of kind 11, so the 42 typed by the user stays. L stays 0 despite
    // its materials, since it does not depend on A.
    EXPECT_EQ(Celulas(FBanco, 60).toStdString(), "A=7 B=14 C=8 D=22 E=999 K=42 Q=0 L=0 VAZIA=- EQ=0");
    // D was expanded after both of its sources; expanded too early it would hold the old (4)+(3).
    EXPECT_EQ(FBanco.Psql("SELECT formulacalc FROM gxr.prop_planilhacelula WHERE codplanilha = 60 AND codcelula = 504").sSaida,
              "(14)+(8)");

    // A staffing row moves the cell reading the staffing total; its removal moves it back.
    const auto LQuadro = FBanco.PsqlComo("joao", Chamada(FBanco, "pkgprop.planilhaquadrocad",
                                                         "psacao='I'|picodplanilha=60|pnsalariototal=1500.50|pnfuncionarios=2"));
    // No recomputation is asked for here: planilhaquadrocad itself updates the cell that reads the
    // staffing total.
    ASSERT_EQ(LQuadro.iCodigo, 0) << LQuadro.sErro.toStdString();
    // The total is taken as given, 1500.5, and not multiplied by the two employees.
    EXPECT_EQ(Celulas(FBanco, 60).toStdString(), "A=7 B=14 C=8 D=22 E=999 K=42 Q=1500.5 L=0 VAZIA=- EQ=0");
    // The sheet has just this one staffing row, so the query yields a single identifier for the
    // removal.
    const QString LsLinha = FBanco.Psql("SELECT idplanilhaquadro FROM gxr.prop_planilhaquadro WHERE codplanilha = 60").sSaida;
    const auto LRemove = FBanco.PsqlComo("joao", Chamada(FBanco, "pkgprop.planilhaquadrocad", "psacao='D'|piidplanilhaquadro=" + LsLinha));
    ASSERT_EQ(LRemove.iCodigo, 0) << LRemove.sErro.toStdString();
    EXPECT_EQ(Celulas(FBanco, 60).toStdString(), "A=7 B=14 C=8 D=22 E=999 K=42 Q=0 L=0 VAZIA=- EQ=0");

    // Equipment moves the cell reading the amortisation: 2 × 1200 over 24 months.
    const auto LEquipamento = FBanco.PsqlComo("joao", Chamada(FBanco, "pkgprop.cadplanilhaequipto",
        "psaction='I'|picodplanilha=60|picodproduto=1|prquantidade=2|prvalor=1200|pimesesdepreciacao=24"));
    ASSERT_EQ(LEquipamento.iCodigo, 0) << LEquipamento.sErro.toStdString();
    // 2 × 1200 / 24 = 100, again brought into the sheet by the writer itself.
    EXPECT_EQ(Celulas(FBanco, 60).toStdString(), "A=7 B=14 C=8 D=22 E=999 K=42 Q=0 L=0 VAZIA=- EQ=100");

    // A value pulled from the attached workbook survives, and its readers follow it.
    EXPECT_EQ(Celulas(FBanco, 62).toStdString(), "P=- R=-");
    const QString LsPuxada = FBanco.Psql("SELECT rowid FROM gxr.prop_planilhacelula WHERE codplanilha = 62 AND codcelula = 511").sSaida;
    // To the evaluator B12 would be an unknown name, so on a sheet of type 47 the value has to
    // come from outside and the recomputation has to leave it alone. Both the update from one cell
    // and the full recomputation run after it, because either could wipe the 77.
    const auto LPuxa = FBanco.PsqlComo("joao", QStringLiteral(
        "CALL pkgprop.cadplanilhacelula('U', '%1', 62, 511, NULL, 77, 1, 'B12', 'B12', 0, 0, 'B12', 77);"
        "CALL pkgprop.atualizaplanilha(62, 511); CALL pkgprop.planilharefaz(62)").arg(LsPuxada));
    ASSERT_EQ(LPuxa.iCodigo, 0) << LPuxa.sErro.toStdString();
    // R is {P}+1, hence 78: a cell that pulls its value still feeds the ordinary formulas that
    // read it.
    EXPECT_EQ(Celulas(FBanco, 62).toStdString(), "P=77 R=78");

    // A cycle met on the way raises and keeps nothing.
    ASSERT_EQ(FBanco.Psql("UPDATE gxr.prop_planilhacelula SET formulaatual = '{D}' WHERE codplanilha = 60 AND codcelula = 501").iCodigo, 0);
    // The cycle was written straight into the table, past the check in celulacad, so the
    // recomputation has to find it on its own.
    const QString LsAntes = Retrato(FBanco);
    const auto LCiclo = FBanco.PsqlComo("joao", "CALL pkgprop.planilharefaz(60)");
    // The cell the path starts from depends on where the walk enters the cycle, so just the
    // opening of the message is compared.
    EXPECT_TRUE(LCiclo.sErro.contains("Referência circular: {")) << LCiclo.sErro.toStdString();
    EXPECT_EQ(Retrato(FBanco).toStdString(), LsAntes.toStdString());
}

// A whole sheet recomputed agrees with each cell's own expansion and evaluation, through
// every kind of reference and the cases the quick way leaves to the slow one.
TEST_F(PropFormulas, PlanilhaRefazConfereComCadaCelula)
{
    // Sheet 60 was laid out before these cells existed, so they are added to the model and to the
    // sheet by hand. Between them they cover a marker holding a reference, a zero divisor, spaces
    // inside braces, a double minus, nulls inside MAX, and a material list of their own.
    ASSERT_EQ(FBanco.Psql(QString::fromUtf8(R"SQL(
INSERT INTO gxr.prop_celula (codcelula, codmodelo, ordem, nomecelula, consformula, nomevariavel, formula) VALUES
  (521, 50, 21, 'Taxa', 12, 'TX', '[Taxa={A}*3;0;10] + <T_PISO> - <t_iss>'),
  (522, 50, 22, 'Zero', 12, 'Z', '{B} / ({A} - {a})'),
  (523, 50, 23, 'Menos', 12, 'M', 'ARRED({ d } / 3, 2)--1'),
  (524, 50, 24, 'Vazio', 12, 'V', 'MAX({TX}, {VAZIA}) + {Z}'),
  (525, 50, 25, 'Lista', 12, 'LL', 'TRUNCA(<TOTALLISTA> * 7 / {M}, 1) + [Dias=22]');
INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, formulaoriginal, formulaatual)
  SELECT 60, c.codcelula, c.formula, c.formula FROM gxr.prop_celula c WHERE c.codcelula BETWEEN 521 AND 525;
INSERT INTO gxr.prop_planilhacelulamat (codplanilha, codcelula, codproduto, quantidade, valorunit) VALUES (60, 525, 1, 4, 0.25);
)SQL")).iCodigo, 0);
    const auto LRefaz = FBanco.PsqlComo("joao", "CALL pkgprop.planilharefaz(60)");
    ASSERT_EQ(LRefaz.iCodigo, 0) << LRefaz.sErro.toStdString();
    // TX = 2×3 + 2000 − 5 = 2001. Z divides by 2−2 and is empty, and V, which reads it, is empty
    // too. M = 2.33 − (−1) = 3.33. LL uses the list of its own cell, 4 × 0.25 = 1, and not the
    // 9.75 of L: 7 / 3.33 cut to one place is 2.1, plus 22 gives 24.1.
    EXPECT_EQ(Celulas(FBanco, 60).toStdString(),
              "A=2 B=4 C=3 D=7 E=5 K=20 Q=0 L=9.75 VAZIA=- EQ=0 TX=2001 Z=- M=3.33 V=- LL=24.1");
    // Lists just the cells that disagree, so an empty text means full agreement. IS DISTINCT FROM
    // treats two nulls as equal, which Z and V need. Cell 506 is left out because it is of kind 11
    // and keeps its value instead of following its formula.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT string_agg(c.codcelula || ': ' || c.formulacalc || ' / ' || a.calc, E'\\n' ORDER BY c.codcelula)"
                                      "  FROM gxr.prop_planilhacelula c"
                                      " CROSS JOIN LATERAL (SELECT pkgprop.analisaformula(60, c.codcelula, c.formulaatual, 0) AS calc) a"
                                      " WHERE c.codplanilha = 60 AND c.codcelula <> 506"
                                      "   AND (c.formulacalc IS DISTINCT FROM a.calc"
                                      "        OR c.valorcalc::text IS DISTINCT FROM pkgprop.resolveformula(a.calc)::text)").sSaida.toStdString(),
              "");
}

TEST_F(PropFormulas, CadPlanilhaDispoeAsCelulasDoModelo)
{
    const auto LInclui = FBanco.PsqlComo("joao", Chamada(FBanco, "pkgprop.cadplanilha",
        "psaction='I'|picodempresa=1|picodmodelo=50|picodsindicato=50|piconstpformula=46"));
    ASSERT_EQ(LInclui.iCodigo, 0) << LInclui.sErro.toStdString();
    // The call does not hand back the new code; the highest one is the new sheet, as no one else
    // inserts in this database.
    const QString LsPlanilha = FBanco.Psql("SELECT max(codplanilha) FROM gxr.prop_planilha").sSaida;
    // The same line as a freshly loaded sheet 60: creating a sheet also computes it, the kind-11
    // cell K included.
    EXPECT_EQ(Celulas(FBanco, LsPlanilha.toInt()).toStdString(), "A=2 B=4 C=3 D=7 E=5 K=20 Q=0 L=0 VAZIA=- EQ=0");
    // Each of the model's ten cells starts with the model's formula as both the original and the
    // current one. The comparison allows for nulls because VAZIA has no formula. A cell without a
    // parent holds -1 in the sheet where the model holds NULL.
    EXPECT_EQ(FBanco.Psql("SELECT count(*) FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula"
                          " WHERE c.codplanilha = " + LsPlanilha + " AND c.formulaoriginal IS NOT DISTINCT FROM m.formula"
                          " AND c.formulaatual IS NOT DISTINCT FROM m.formula AND c.codcelulapai = coalesce(m.codcelulapai, -1)").sSaida,
              "10");
    // The tree's order, as the views show it and ORDEMCELULA gives it.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT string_agg(nomevariavel || ':' || v_classificacao, ' ' ORDER BY v_classificacao)"
                                      "  FROM gxr.vw_prop_planilhacelula WHERE codplanilha = " + LsPlanilha).sSaida,
              "A:001 B:002 C:003 D:004 E:005 K:006 Q:007 L:007.001 VAZIA:007.002 EQ:008");
    // A position is the parent's position, a dot and the order padded to three digits: under 507,
    // which is seventh, the third is 007.003. The padding makes sorting as text follow the tree;
    // unpadded, 12 would come before 2.
    EXPECT_EQ(FBanco.PsqlComo("joao", "SELECT pkgprop.ordemcelula(NULL, 507, 3) || ' ' || pkgprop.ordemcelula(NULL, NULL, 12)").sSaida,
              "007.003 012");
    // Removed, it takes its cells along.
    const auto LRemove = FBanco.PsqlComo("joao", Chamada(FBanco, "pkgprop.cadplanilha", "psaction='D'|picodplanilha=" + LsPlanilha));
    ASSERT_EQ(LRemove.iCodigo, 0) << LRemove.sErro.toStdString();
    EXPECT_EQ(FBanco.Psql("SELECT count(*) FROM gxr.prop_planilhacelula WHERE codplanilha = " + LsPlanilha).sSaida, "0");
}

TEST_F(PropFormulas, EscritoresDaPlanilhaExigemModuloEEmpresa)
{
    // Sheet 61 belongs to company 2, outside those released to the role that holds the screens, so
    // that role passes the module check and has to be stopped by the company check.
    const QString LsCelula61 = FBanco.Psql("SELECT rowid FROM gxr.prop_planilhacelula WHERE codplanilha = 61 AND codcelula = 501").sSaida;
    // The rows to be removed have to exist, so that a refusal comes from the rights and not from a
    // missing row. Fixed rowids let the calls below name them.
    ASSERT_EQ(FBanco.Psql("INSERT INTO gxr.prop_planilhacelulamat (codplanilha, codcelula, codproduto, quantidade, valorunit, rowid)"
                          " VALUES (61, 508, 1, 1, 1, 'mat61');"
                          "INSERT INTO gxr.prop_planilhaequip (codplanilha, codproduto, quantidade, valor, rowid) VALUES (61, 1, 1, 1, 'eqp61');"
                          "INSERT INTO gxr.prop_planilhaquadro (idplanilhaquadro, codplanilha) VALUES (6100, 61)").iCodigo, 0);
    // Several removals give a rowid or an identifier and no sheet, so the company has to be found
    // through the row itself. The last call creates a sheet, and there the company comes from the
    // argument. A new writer of sheets should be added to this list.
    const QStringList LslEscritores = {
        "CALL pkgprop.atualizaplanilha(61, 501)",
        "CALL pkgprop.planilharefaz(61)",
        Chamada(FBanco, "pkgprop.cadplanilhacelula", "psaction='U'|psrowid='" + LsCelula61 + "'|picodplanilha=61|picodcelula=501|pnvalorcalc=1"),
        Chamada(FBanco, "pkgprop.cadplanilhacelulamat", "psaction='D'|psrowid='mat61'"),
        Chamada(FBanco, "pkgprop.cadplanilhaequipto", "psaction='D'|psrowid='eqp61'"),
        Chamada(FBanco, "pkgprop.planilhaquadrocad", "psacao='D'|piidplanilhaquadro=6100"),
        Chamada(FBanco, "pkgprop.planilhaquadrocad", "psacao='I'|picodplanilha=61|pnsalariototal=1"),
        Chamada(FBanco, "pkgprop.cadplanilha", "psaction='U'|picodplanilha=61|picodempresa=2"),
        Chamada(FBanco, "pkgprop.cadplanilha", "psaction='D'|picodplanilha=61"),
        Chamada(FBanco, "pkgprop.cadplanilha", "psaction='I'|picodempresa=2|picodmodelo=50"),
    };
    const QString LsAntes = Retrato(FBanco);
    // Each call is refused twice for different reasons: one role lacks the module, the other has
    // it but not the company. Matching the message proves which check stopped the call, where a
    // mere failure could come from a bad argument.
    for (const QString &LsEscritor : LslEscritores) {
        // Both expectations share their source lines across the whole loop; the trace says which
        // call failed.
        SCOPED_TRACE(LsEscritor.toStdString());
        EXPECT_TRUE(FBanco.PsqlComo("maria", LsEscritor).sErro.contains("Operação permitida somente a quem tem acesso ao módulo"));
        EXPECT_TRUE(FBanco.PsqlComo("joao", LsEscritor).sErro.contains("Operação permitida somente nas empresas liberadas ao usuário"));
    }
    // The readers of a sheet ask for its company.
    for (const char *LsLeitor : {"SELECT pkgprop.analisaformula(61, 501, '{A}', 0)", "SELECT pkgprop.celulavalor(61, 'A')",
                                 "SELECT pkgprop.getvalorvariavel(61, 'T_PISO', NULL)"})
        EXPECT_TRUE(FBanco.PsqlComo("joao", LsLeitor).sErro.contains("empresas liberadas ao usuário")) << LsLeitor;
    // Covers the refused writers and readers together, and comes before the last call, which is
    // allowed and does change sheet 60.
    EXPECT_EQ(Retrato(FBanco).toStdString(), LsAntes.toStdString());
    // His own company's sheet joão recomputes.
    EXPECT_EQ(FBanco.PsqlComo("joao", "CALL pkgprop.planilharefaz(60)").iCodigo, 0);
}

}  // namespace
