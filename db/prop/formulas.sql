-- Pricing formulas (docs/formulas.md): the evaluator, the expansion of a sheet cell's
-- references, cycles, the recomputation of a sheet, its layout from a model, and the PKGPROP
-- members over them. No formula text ever becomes SQL: gxr.prop_avalia reads it token by
-- token and computes it itself.

-- Pricing variables: a value, or the code of a sheet figure (docs/formulas.md).
CREATE TABLE gxr.prop_variavel (
  nomevariavel varchar(30)   PRIMARY KEY CHECK (nomevariavel ~ '^[A-Za-z_][A-Za-z_0-9.]*$'),
  grupo        varchar(50),
  explicacao   varchar(200),
  valor        numeric(15,4),
  figura       varchar(20)   CHECK (figura IN ('TOTALQUADRO', 'FUNCIONARIOS', 'POSTOS', 'AMORTIZACAO', 'ALIMENTACAO')),
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  CHECK (valor IS NULL OR figura IS NULL)
);
CREATE UNIQUE INDEX prop_variavel_nome ON gxr.prop_variavel (upper(nomevariavel));
-- The model cell editor lists them straight from the table.
GRANT SELECT ON gxr.prop_variavel TO gxr_usuario;

-- What the computations add to the sheet cells: the parent, the expanded formulas.
ALTER TABLE gxr.prop_planilhacelula ADD COLUMN codcelulapai numeric, ADD COLUMN formulacalc text,
  ADD COLUMN formulacalcoper text;
CREATE UNIQUE INDEX prop_planilhacelula_celula ON gxr.prop_planilhacelula (codplanilha, codcelula);
CREATE INDEX prop_planilhacelulamat_celula ON gxr.prop_planilhacelulamat (codplanilha, codcelula);
CREATE INDEX prop_celula_modelo ON gxr.prop_celula (codmodelo);
CREATE INDEX prop_planilhaquadro_planilha ON gxr.prop_planilhaquadro (codplanilha);
CREATE INDEX prop_planilhaequip_planilha ON gxr.prop_planilhaequip (codplanilha);

-- ---------------------------------------------------------------------------------------------
-- The evaluator.

CREATE FUNCTION gxr.prop_erroformula(psmotivo text, psformula text) RETURNS void
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM compat.erro_negocio('Fórmula inválida: ' || psmotivo || ' em "'
                              || left(psformula, 200) || CASE WHEN length(psformula) > 200 THEN '…' ELSE '' END || '".');
END $$;

-- An evaluator's message about the expanded text, told about the formula the user wrote.
CREATE FUNCTION gxr.prop_mensagemformula(psmensagem text, psformula text) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
  SELECT CASE WHEN psmensagem LIKE 'Fórmula inválida: %'
              THEN regexp_replace(psmensagem, ' em ".*"\.$',
                                  ' em "' || replace(left(psformula, 200) || CASE WHEN length(psformula) > 200 THEN '…' ELSE '' END,
                                                     '\', '\\') || '".')
              ELSE psmensagem END $$;

-- The tokens of a formula, each a kind letter and its text: n number, i name (in capitals),
-- o operator or parenthesis or comma, x anything else.
CREATE FUNCTION gxr.prop_tokens(psformula text) RETURNS text[]
  LANGUAGE sql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
  SELECT ARRAY(SELECT CASE WHEN m[1] IS NOT NULL THEN 'n' || m[1]
                           WHEN m[2] IS NOT NULL THEN 'i' || upper(m[2])
                           WHEN m[3] IS NOT NULL THEN 'o' || m[3]
                           ELSE 'x' || m[4] END
                 FROM regexp_matches(psformula, '\s*(?:([0-9]+(?:\.[0-9]+)?)|([A-Za-z_][A-Za-z_0-9]*)|([-+*/(),])|(\S))', 'g') m) $$;

-- The value of an expanded formula: numbers, + - * / with the usual precedence, unary minus,
-- parentheses, NULL and the functions ARRED, TRUNCA, MAX, MIN, ABS. Anything else is refused
-- (GX201 "Fórmula inválida: …"). Empty operands and division by zero give an empty value.
CREATE FUNCTION gxr.prop_avalia(psformula text) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  vtokens text[];
  vtok text;
  vtipo char;
  vvalores numeric[] := '{}';
  nv int := 0;
  vops text[] := '{}';
  no int := 0;
  vargs int[] := '{}';
  na int := 0;
  vargv numeric[];
  voperando boolean := true;
  vprof int := 0;
  vlimiar int;
  vop text;
  a numeric;
  b numeric;
  i int := 0;
  n int;
BEGIN
  IF psformula IS NULL THEN
    RETURN NULL;
  END IF;
  IF length(psformula) > 4000 THEN
    PERFORM gxr.prop_erroformula('mais de 4000 caracteres', psformula);
  END IF;
  -- The tokens (as gxr.prop_tokens; written here so that the statement's plan is kept).
  vtokens := ARRAY(SELECT CASE WHEN m[1] IS NOT NULL THEN 'n' || m[1]
                               WHEN m[2] IS NOT NULL THEN 'i' || upper(m[2])
                               WHEN m[3] IS NOT NULL THEN 'o' || m[3]
                               ELSE 'x' || m[4] END
                     FROM regexp_matches(psformula, '\s*(?:([0-9]+(?:\.[0-9]+)?)|([A-Za-z_][A-Za-z_0-9]*)|([-+*/(),])|(\S))', 'g') m);
  n := cardinality(vtokens);
  IF n = 0 THEN
    RETURN NULL;
  END IF;
  vtokens := vtokens || 'e'::text;
  LOOP
    i := i + 1;
    vtok := vtokens[i];
    vtipo := left(vtok, 1);
    -- Reduce the operators that bind at least as tightly as the one read.
    vlimiar := CASE WHEN voperando THEN 0
                    WHEN vtok IN ('o+', 'o-') THEN 1 WHEN vtok IN ('o*', 'o/') THEN 2
                    WHEN vtok IN ('o)', 'o,', 'e') THEN 1 ELSE 0 END;
    WHILE vlimiar > 0 AND no > 0 LOOP
      vop := vops[no];
      EXIT WHEN (CASE vop WHEN 'u' THEN 3 WHEN '*' THEN 2 WHEN '/' THEN 2 WHEN '+' THEN 1 WHEN '-' THEN 1 ELSE 0 END) < vlimiar;
      no := no - 1;
      IF vop = 'u' THEN
        vvalores[nv] := -vvalores[nv];
      ELSE
        b := vvalores[nv];
        nv := nv - 1;
        a := vvalores[nv];
        vvalores[nv] := CASE vop WHEN '+' THEN a + b WHEN '-' THEN a - b WHEN '*' THEN a * b
                                 ELSE CASE WHEN b = 0 THEN NULL ELSE a / b END END;
      END IF;
    END LOOP;

    IF voperando THEN
      IF vtipo = 'n' THEN
        nv := nv + 1;
        vvalores[nv] := substr(vtok, 2)::numeric;
        voperando := false;
      ELSIF vtok = 'iNULL' THEN
        nv := nv + 1;
        vvalores[nv] := NULL;
        voperando := false;
      ELSIF vtipo = 'i' THEN
        IF vtokens[i + 1] IS DISTINCT FROM 'o(' THEN
          PERFORM gxr.prop_erroformula('nome desconhecido "' || substr(vtok, 2) || '"', psformula);
        ELSIF substr(vtok, 2) NOT IN ('ARRED', 'TRUNCA', 'MAX', 'MIN', 'ABS') THEN
          PERFORM gxr.prop_erroformula('função desconhecida "' || substr(vtok, 2) || '"', psformula);
        END IF;
        no := no + 1;
        vops[no] := 'F' || substr(vtok, 2);
        na := na + 1;
        vargs[na] := 1;
        vprof := vprof + 1;
        i := i + 1;
      ELSIF vtok = 'o-' THEN
        no := no + 1;
        vops[no] := 'u';
      ELSIF vtok = 'o+' THEN
        NULL;
      ELSIF vtok = 'o(' THEN
        no := no + 1;
        vops[no] := '(';
        vprof := vprof + 1;
      ELSIF vtipo = 'e' THEN
        PERFORM gxr.prop_erroformula('falta um operando no fim', psformula);
      ELSIF vtipo = 'x' THEN
        PERFORM gxr.prop_erroformula('símbolo "' || substr(vtok, 2) || '" não permitido', psformula);
      ELSE
        PERFORM gxr.prop_erroformula('falta um operando antes de "' || substr(vtok, 2) || '"', psformula);
      END IF;
      IF vprof > 50 THEN
        PERFORM gxr.prop_erroformula('mais de 50 parênteses aninhados', psformula);
      END IF;
    ELSE
      IF vtok IN ('o+', 'o-', 'o*', 'o/') THEN
        no := no + 1;
        vops[no] := substr(vtok, 2);
        voperando := true;
      ELSIF vtok = 'o)' THEN
        IF no = 0 THEN
          PERFORM gxr.prop_erroformula('parêntese ")" sem par', psformula);
        END IF;
        vop := vops[no];
        no := no - 1;
        vprof := vprof - 1;
        IF vop <> '(' THEN
          -- A function: its arguments are the last values.
          n := vargs[na];
          na := na - 1;
          vargv := vvalores[nv - n + 1 : nv];
          nv := nv - n + 1;
          vop := substr(vop, 2);
          IF (vop IN ('ARRED', 'TRUNCA') AND n > 2) OR (vop = 'ABS' AND n > 1) THEN
            PERFORM gxr.prop_erroformula('argumentos demais para ' || vop, psformula);
          END IF;
          vvalores[nv] := CASE
            WHEN array_position(vargv, NULL) IS NOT NULL THEN NULL
            WHEN vop = 'ARRED' THEN round(vargv[1], least(greatest(coalesce(trunc(vargv[2]), 0), -100), 100)::int)
            WHEN vop = 'TRUNCA' THEN trunc(vargv[1], least(greatest(coalesce(trunc(vargv[2]), 0), -100), 100)::int)
            WHEN vop = 'ABS' THEN abs(vargv[1])
            WHEN vop = 'MAX' THEN (SELECT max(x) FROM unnest(vargv) x)
            ELSE (SELECT min(x) FROM unnest(vargv) x) END;
        END IF;
      ELSIF vtok = 'o,' THEN
        IF no = 0 OR left(vops[no], 1) <> 'F' THEN
          PERFORM gxr.prop_erroformula('"," fora dos argumentos de uma função (o separador decimal é ".")', psformula);
        END IF;
        vargs[na] := vargs[na] + 1;
        voperando := true;
      ELSIF vtipo = 'e' THEN
        IF no > 0 THEN
          PERFORM gxr.prop_erroformula('parêntese "(" sem par', psformula);
        END IF;
        RETURN trim_scale(round(vvalores[1], 20));
      ELSIF vtipo = 'x' THEN
        PERFORM gxr.prop_erroformula('símbolo "' || substr(vtok, 2) || '" não permitido', psformula);
      ELSE
        PERFORM gxr.prop_erroformula('falta um operador antes de "' || substr(vtok, 2) || '"', psformula);
      END IF;
    END IF;
  END LOOP;
END $$;
-- It reads no data; RESOLVEFORMULA and SUBSTITUIFUNCOES run it with the caller's rights.
GRANT EXECUTE ON FUNCTION gxr.prop_erroformula(text, text), gxr.prop_tokens(text), gxr.prop_avalia(text) TO gxr_usuario;

-- Many expanded formulas at once, as one arithmetic statement. A formula is admitted only
-- when its whole text is a sequence of the grammar's tokens in a valid order (operands and
-- operators alternating; numbers, NULL, the five functions each before its "("), with at most
-- 50 "(" and as many ")", in 4000 printable ASCII characters. It is then rewritten token by
-- token: every number becomes a numeric, NULL a numeric NULL, a function one of the gxr.prop_f*
-- below, and each operator stands apart, so that no other text can reach the statement. The
-- statement places each formula alone in a CASE, where a stray ")" or "," cannot close
-- anything outside it, and divides with gxr_formula./ (empty on zero). A formula not
-- admitted, and every formula when the statement fails, goes to gxr.prop_avalia, which gives
-- the same values and raises the same errors.
CREATE SCHEMA gxr_formula AUTHORIZATION gxr_owner;
REVOKE ALL ON SCHEMA gxr_formula FROM PUBLIC;
GRANT USAGE ON SCHEMA gxr_formula TO gxr_usuario;

-- The helpers run under the statement's search path: every name in them is qualified.
-- (PL/pgSQL: an SQL function would be inlined, its body parsed again at every division.)
CREATE FUNCTION gxr.prop_fdivide(a numeric, b numeric) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE
  AS $$ BEGIN RETURN CASE WHEN b OPERATOR(pg_catalog.=) 0 THEN NULL ELSE a OPERATOR(pg_catalog./) b END; END $$;
CREATE OPERATOR gxr_formula./ (LEFTARG = numeric, RIGHTARG = numeric, FUNCTION = gxr.prop_fdivide);

CREATE FUNCTION gxr.prop_farred(x numeric, n numeric DEFAULT 0) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN n IS NOT NULL THEN pg_catalog.round(x, pg_catalog.least(pg_catalog.greatest(pg_catalog.trunc(n), -100), 100)::int) END $$;
CREATE FUNCTION gxr.prop_ftrunca(x numeric, n numeric DEFAULT 0) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN n IS NOT NULL THEN pg_catalog.trunc(x, pg_catalog.least(pg_catalog.greatest(pg_catalog.trunc(n), -100), 100)::int) END $$;
CREATE FUNCTION gxr.prop_fabs(x numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT pg_catalog.abs(x) $$;
CREATE FUNCTION gxr.prop_fmax(VARIADIC a numeric[]) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN pg_catalog.array_position(a, NULL) IS NULL THEN (SELECT pg_catalog.max(x) FROM pg_catalog.unnest(a) x) END $$;
CREATE FUNCTION gxr.prop_fmin(VARIADIC a numeric[]) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN pg_catalog.array_position(a, NULL) IS NULL THEN (SELECT pg_catalog.min(x) FROM pg_catalog.unnest(a) x) END $$;

CREATE FUNCTION gxr.prop_avaliavarias(pformulas text[]) RETURNS numeric[]
  LANGUAGE plpgsql
  SET search_path = gxr_formula, pg_catalog, pg_temp
  AS $$
DECLARE
  -- Blanks, what may open an operand, an operand.
  cb constant text := '[ \t\r\n]*';
  cabre constant text := '(?:[-+(]|(?:arred|trunca|max|min|abs)' || cb || '\()';
  coperando constant text := '(?:[0-9]+(?:\.[0-9]+)?|null)';
  ctermo constant text := '(?:' || cb || cabre || ')*' || cb || coperando || '(?:' || cb || '\))*';
  cgramatica constant text := '^' || ctermo || '(?:' || cb || '[-+*/,]' || ctermo || ')*' || cb || '$';
  vsql text;
  vvalores numeric[];
BEGIN
  IF coalesce(cardinality(pformulas), 0) = 0 THEN
    RETURN pformulas::numeric[];
  END IF;
  SELECT 'SELECT ARRAY[' || string_agg(
           CASE WHEN f IS NULL THEN 'NULL::numeric'
                WHEN x.admitida THEN 'CASE WHEN true THEN ' || x.sql || ' END'
                ELSE 'gxr.prop_avalia($1[' || i || '])' END, ', ' ORDER BY i) || ']'
    INTO vsql
    FROM unnest(pformulas) WITH ORDINALITY u(f, i)
   CROSS JOIN LATERAL (
     SELECT length(f) <= 4000 AND f !~ '[^\t\n\r -~]' AND f ~* cgramatica
            AND length(f) - length(replace(f, '(', '')) <= 50
            AND length(f) - length(replace(f, '(', '')) = length(f) - length(replace(f, ')', '')) AS admitida) a
   LEFT JOIN LATERAL (
     -- Integers as numerics ("3." has scale 0), operators apart where two would make a comment.
     SELECT regexp_replace(CASE WHEN strpos(f, '--') > 0 OR strpos(f, '/*') > 0 THEN regexp_replace(f, '[-+*/(),]', ' \& ', 'g') ELSE f END,
                           '(^|[^0-9.])([0-9]+)(?![0-9.])', '\1\2.', 'g') AS sql
      WHERE a.admitida) b ON true
   CROSS JOIN LATERAL (
     SELECT a.admitida, CASE WHEN b.sql ~ '[A-Za-z]'
                             THEN regexp_replace(regexp_replace(b.sql, 'null', 'NULL::numeric', 'gi'),
                                                 'arred|trunca|max|min|abs', 'gxr.prop_f\&', 'gi')
                             ELSE b.sql END AS sql) x;
  BEGIN
    EXECUTE vsql INTO vvalores USING pformulas;
    vvalores := ARRAY(SELECT trim_scale(round(v, 20)) FROM unnest(vvalores) WITH ORDINALITY x(v, i) ORDER BY i);
  EXCEPTION WHEN OTHERS THEN
    -- The evaluator raises the error of the formula at fault.
    vvalores := ARRAY(SELECT gxr.prop_avalia(f) FROM unnest(pformulas) WITH ORDINALITY u(f, i) ORDER BY i);
  END;
  RETURN vvalores;
END $$;
GRANT EXECUTE ON FUNCTION gxr.prop_fdivide(numeric, numeric), gxr.prop_farred(numeric, numeric), gxr.prop_ftrunca(numeric, numeric),
  gxr.prop_fabs(numeric), gxr.prop_fmax(numeric[]), gxr.prop_fmin(numeric[]), gxr.prop_avaliavarias(text[]) TO gxr_usuario;

-- ---------------------------------------------------------------------------------------------
-- Expansion.

-- The formula with every reference replaced by its number in parentheses: pcelulas and
-- pvariaveis map names in capitals to values ({name} and <name>); a name missing from its map
-- is unknown. An input token stands for its value, expanded the same way.
CREATE FUNCTION gxr.prop_expande(psformula text, pcelulas jsonb, pvariaveis jsonb, ptotallista numeric,
                                 pbtoken boolean DEFAULT false) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  cpadrao constant text := '\{([^{}<>\[\]]*)\}|<([^{}<>\[\]]*)>|\[([^\[\]]*)\]';
  vpartes text[];
  vresultado text;
  vnome text;
  vvalor text;
  m text[];
  i int := 1;
BEGIN
  IF psformula IS NULL OR psformula !~ '[{<\[]' THEN
    RETURN psformula;
  END IF;
  vpartes := regexp_split_to_array(psformula, cpadrao);
  vresultado := vpartes[1];
  FOR m IN SELECT regexp_matches(psformula, cpadrao, 'g') LOOP
    i := i + 1;
    IF m[1] IS NOT NULL THEN
      vnome := upper(btrim(m[1]));
      IF NOT pcelulas ? vnome THEN
        PERFORM compat.erro_negocio('Variável desconhecida na fórmula: {' || btrim(m[1]) || '}');
      END IF;
      vvalor := pcelulas ->> vnome;
    ELSIF m[2] IS NOT NULL THEN
      vnome := upper(btrim(m[2]));
      IF vnome = 'TOTALLISTA' THEN
        vvalor := trim_scale(coalesce(ptotallista, 0))::text;
      ELSIF pvariaveis ? vnome THEN
        vvalor := pvariaveis ->> vnome;
      ELSE
        PERFORM compat.erro_negocio('Variável desconhecida na fórmula: <' || btrim(m[2]) || '>');
      END IF;
    ELSE
      IF pbtoken OR m[3] !~ '^[^=;]+=[^=;]*(;[^=;]*(;[^=;]*)?)?$' OR btrim(split_part(m[3], '=', 1)) = '' THEN
        PERFORM compat.erro_negocio('Marcador de entrada inválido na fórmula: [' || m[3] || ']');
      END IF;
      vvalor := gxr.prop_expande(split_part(substr(m[3], position('=' IN m[3]) + 1), ';', 1),
                                 pcelulas, pvariaveis, ptotallista, true);
    END IF;
    vresultado := vresultado || '(' || coalesce(vvalor, 'NULL') || ')' || vpartes[i];
  END LOOP;
  RETURN vresultado;
END $$;

-- {name} of a sheet: the value of the sheet cell of each named model cell (op 1: the
-- operational value); empty when the sheet lacks that cell.
CREATE FUNCTION gxr.prop_mapacelulas(picodplanilha numeric, pioperacional numeric DEFAULT 0) RETURNS jsonb
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
  SELECT (SELECT coalesce(jsonb_object_agg(upper(btrim(c.nomevariavel)), NULL::numeric), '{}')
            FROM gxr.prop_planilha p JOIN gxr.prop_celula c ON c.codmodelo = p.codmodelo
           WHERE p.codplanilha = picodplanilha AND btrim(c.nomevariavel) <> '')
      || (SELECT coalesce(jsonb_object_agg(upper(btrim(c.nomevariavel)),
                                           trim_scale(CASE WHEN pioperacional = 1 THEN pc.valorcalcoper ELSE pc.valorcalc END)), '{}')
            FROM gxr.prop_planilhacelula pc JOIN gxr.prop_celula c ON c.codcelula = pc.codcelula
           WHERE pc.codplanilha = picodplanilha AND btrim(c.nomevariavel) <> '') $$;

-- <name> of a sheet: the union's events, overridden by the pricing variables (a value or a
-- figure of the sheet). Without a sheet (a model's check) every known name, valued 0.
CREATE FUNCTION gxr.prop_mapavariaveis(picodplanilha numeric) RETURNS jsonb
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
  WITH q AS (SELECT coalesce(sum(x.salariototal), 0) AS totalquadro, coalesce(sum(x.funcionarios), 0) AS funcionarios,
                    coalesce(sum(x.quantidade), 0) AS postos
               FROM gxr.prop_planilhaquadro x WHERE x.codplanilha = picodplanilha),
       e AS (SELECT coalesce(sum(x.quantidade * x.valor / greatest(coalesce(x.mesesdepreciacao, 1), 1)), 0) AS amortizacao,
                    coalesce(sum(x.quantidade * x.valoralimentacao), 0) AS alimentacao
               FROM gxr.prop_planilhaequip x WHERE x.codplanilha = picodplanilha),
       s AS (SELECT p.codsindicato FROM gxr.prop_planilha p WHERE p.codplanilha = picodplanilha)
  SELECT (SELECT coalesce(jsonb_object_agg(upper(t.nomevariavel),
                                           CASE WHEN picodplanilha IS NULL THEN 0 ELSE trim_scale(ev.valor) END), '{}')
            FROM gxr.rhu_sindicatotipoevento t
            LEFT JOIN gxr.rhu_sindicatoevento ev ON ev.codtipoevento = t.codtipoevento
                                                AND ev.codsindicato = (SELECT s.codsindicato FROM s))
      || (SELECT coalesce(jsonb_object_agg(upper(v.nomevariavel),
                            CASE WHEN picodplanilha IS NULL THEN 0
                                 WHEN v.figura IS NULL THEN trim_scale(v.valor)
                                 ELSE trim_scale(CASE v.figura WHEN 'TOTALQUADRO' THEN q.totalquadro WHEN 'FUNCIONARIOS' THEN q.funcionarios
                                                               WHEN 'POSTOS' THEN q.postos WHEN 'AMORTIZACAO' THEN e.amortizacao
                                                               ELSE e.alimentacao END) END), '{}')
            FROM gxr.prop_variavel v, q, e) $$;

CREATE FUNCTION gxr.prop_totallista(picodplanilha numeric, picodcelula numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
  SELECT coalesce(sum(m.quantidade * m.valorunit), 0) FROM gxr.prop_planilhacelulamat m
   WHERE m.codplanilha = picodplanilha AND m.codcelula = picodcelula $$;

-- ---------------------------------------------------------------------------------------------
-- Cycles.

-- "Referência circular: {A} → {B} → {A}" for a path of model cells, or null; picodcelula, when
-- given, is named psnome (a cell being written).
CREATE FUNCTION gxr.prop_textociclo(pcaminho numeric[], picodcelula numeric DEFAULT NULL, psnome text DEFAULT NULL) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
  SELECT 'Referência circular: '
         || string_agg('{' || coalesce(CASE WHEN x.cel = picodcelula THEN psnome ELSE c.nomevariavel END, x.cel::text) || '}',
                       ' → ' ORDER BY x.n)
    FROM unnest(pcaminho) WITH ORDINALITY x(cel, n) LEFT JOIN gxr.prop_celula c ON c.codcelula = x.cel
  HAVING count(*) > 0 $$;

-- The cycle through model cell picodcelula were its name and formula those given: the path
-- of cells, or null. A breadth-first walk along the {} references.
CREATE FUNCTION gxr.prop_ciclomodelo(picodmodelo numeric, picodcelula numeric, psnome text, psformula text) RETURNS numeric[]
  LANGUAGE plpgsql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  vde numeric[];
  vpara numeric[];
  vvistos numeric[] := ARRAY[picodcelula];
  vpais numeric[] := ARRAY[NULL::numeric];
  vfronteira numeric[] := ARRAY[picodcelula];
  vnova numeric[];
  vcaminho numeric[];
  vc numeric;
  va record;
BEGIN
  IF psformula IS NULL OR psformula !~ '\{' THEN
    RETURN NULL;
  END IF;
  WITH celulas AS (
    SELECT c.codcelula, CASE WHEN c.codcelula = picodcelula THEN psnome ELSE c.nomevariavel END AS nome,
           CASE WHEN c.codcelula = picodcelula THEN psformula ELSE c.formula END AS formula
      FROM gxr.prop_celula c WHERE c.codmodelo = picodmodelo
    UNION ALL
    SELECT picodcelula, psnome, psformula
     WHERE NOT EXISTS (SELECT 1 FROM gxr.prop_celula c WHERE c.codcelula = picodcelula AND c.codmodelo = picodmodelo))
  SELECT array_agg(l.codcelula), array_agg(r.codcelula) INTO vde, vpara
    FROM celulas l
    CROSS JOIN LATERAL regexp_matches(l.formula, '\{([^{}<>\[\]]*)\}', 'g') m
    JOIN celulas r ON upper(btrim(r.nome)) = upper(btrim(m[1]));
  LOOP
    vnova := '{}';
    FOR va IN SELECT a.de, a.para FROM unnest(vde, vpara) a(de, para) WHERE a.de = ANY (vfronteira) LOOP
      IF va.para = picodcelula THEN
        -- Back from r.de to the start along the parents.
        vcaminho := ARRAY[picodcelula];
        vc := va.de;
        WHILE vc IS DISTINCT FROM picodcelula LOOP
          vcaminho := vc || vcaminho;
          vc := vpais[array_position(vvistos, vc)];
        END LOOP;
        RETURN picodcelula || vcaminho;
      ELSIF NOT va.para = ANY (vvistos) THEN
        vvistos := vvistos || va.para;
        vpais := vpais || va.de;
        vnova := vnova || va.para;
      END IF;
    END LOOP;
    EXIT WHEN cardinality(vnova) = 0;
    vfronteira := vnova;
  END LOOP;
  RETURN NULL;
END $$;

-- A model cell may not close a cycle: CELULACAD stores nothing then.
CREATE FUNCTION gxr.prop_celula_ciclo() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE vcaminho numeric[];
BEGIN
  vcaminho := gxr.prop_ciclomodelo(NEW.codmodelo, NEW.codcelula, NEW.nomevariavel, NEW.formula);
  IF vcaminho IS NOT NULL THEN
    PERFORM compat.erro_negocio(gxr.prop_textociclo(vcaminho, NEW.codcelula, NEW.nomevariavel));
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER prop_celula_ciclo BEFORE INSERT OR UPDATE OF formula, nomevariavel, codmodelo ON gxr.prop_celula
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_celula_ciclo();

-- ---------------------------------------------------------------------------------------------
-- Recomputation.

-- Recomputes the given cells of a sheet and every cell reading them, directly or not, in
-- dependency order: each level of cells whose references are all computed at once. Cells of
-- kinds 10 and 11 keep the user's value once they have one; kind 12 of a sheet of formula kind
-- 47 whose formula is a workbook cell ("B12") keeps the value pulled from the attached workbook.
-- The levels are found first; each is then expanded in one statement from the map of {name}
-- values (which its results join) and evaluated in one statement; the cells that change are
-- written at the end in one UPDATE.
CREATE FUNCTION gxr.prop_recalcula(picodplanilha numeric, pcelulas numeric[]) RETURNS void
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  cpadrao constant text := '\{([^{}<>\[\]]*)\}|<([^{}<>\[\]]*)>|\[([^\[\]]*)\]';
  vmodelo numeric;
  vtipo numeric;
  vvariaveis jsonb;
  vcelulas jsonb;
  vnomes jsonb;
  vtotais jsonb;
  vde numeric[];
  vpara numeric[];
  vresto numeric[];
  vprontas numeric[];
  vcaminho numeric[];
  vc numeric;
  vordem numeric[] := '{}';
  vniveis int[] := '{}';
  vciclo text;
  -- The cells to compute, in dependency order, with their level.
  acod numeric[];
  aformula text[];
  anome text[];
  anivel int[];
  vcalc text[];
  vvalor numeric[];
  tcod numeric[] := '{}';
  tcalc text[] := '{}';
  tvalor numeric[] := '{}';
  i int := 1;
  j int;
  n int;
  vposicao jsonb;
  vmodelos jsonb;
  vescrita jsonb;
BEGIN
  SELECT p.codmodelo, p.constpformula INTO vmodelo, vtipo FROM gxr.prop_planilha p WHERE p.codplanilha = picodplanilha;
  IF vmodelo IS NULL OR coalesce(cardinality(pcelulas), 0) = 0 THEN
    RETURN;
  END IF;
  vvariaveis := gxr.prop_mapavariaveis(picodplanilha);
  vcelulas := gxr.prop_mapacelulas(picodplanilha);
  SELECT jsonb_object_agg(m.codcelula::text, m.total) INTO vtotais
    FROM (SELECT x.codcelula, sum(x.quantidade * x.valorunit) AS total FROM gxr.prop_planilhacelulamat x
           WHERE x.codplanilha = picodplanilha GROUP BY x.codcelula) m;
  -- Who reads whom among the sheet's cells (names looked up in a map: no join whose plan
  -- depends on the statistics of a sheet written in this very transaction).
  SELECT jsonb_object_agg(upper(btrim(c.nomevariavel)), c.codcelula) INTO vnomes
    FROM gxr.prop_celula c WHERE c.codmodelo = vmodelo AND btrim(c.nomevariavel) <> '';
  SELECT array_agg(e.de), array_agg(e.para) INTO vde, vpara
    FROM (SELECT l.codcelula AS de, (vnomes ->> upper(btrim(m[1])))::numeric AS para
            FROM gxr.prop_planilhacelula l
           CROSS JOIN LATERAL regexp_matches(l.formulaatual, '\{([^{}<>\[\]]*)\}', 'g') m
           WHERE l.codplanilha = picodplanilha) e
   WHERE e.para IS NOT NULL;
  -- The cells asked for and their readers (all of them when every cell is asked for).
  SELECT array_agg(pc.codcelula) FILTER (WHERE pc.codcelula = ANY (pcelulas)), count(*) INTO vresto, n
    FROM gxr.prop_planilhacelula pc WHERE pc.codplanilha = picodplanilha;
  IF coalesce(cardinality(vresto), 0) < n THEN
    WITH RECURSIVE d(c) AS (
      SELECT unnest(vresto)
      UNION
      SELECT a.de FROM unnest(vde, vpara) a(de, para) JOIN d ON a.para = d.c)
    SELECT array_agg(d.c) INTO vresto FROM d;
  END IF;

  -- The levels.
  WHILE coalesce(cardinality(vresto), 0) > 0 LOOP
    vprontas := ARRAY(SELECT c FROM unnest(vresto) c
                       WHERE c NOT IN (SELECT a.de FROM unnest(vde, vpara) a(de, para) JOIN unnest(vresto) r(x) ON r.x = a.para));
    IF cardinality(vprontas) = 0 THEN
      -- Every cell left reads another one left: walk until a cell repeats. Raised once the
      -- levels before it are computed.
      vcaminho := '{}';
      vc := vresto[1];
      WHILE NOT vc = ANY (vcaminho) LOOP
        vcaminho := vcaminho || vc;
        SELECT a.para INTO vc FROM unnest(vde, vpara) a(de, para) WHERE a.de = vc AND a.para = ANY (vresto) LIMIT 1;
      END LOOP;
      vciclo := gxr.prop_textociclo(vcaminho[array_position(vcaminho, vc):] || vc);
      EXIT;
    END IF;
    vordem := vordem || vprontas;
    vniveis := vniveis || array_fill(coalesce(vniveis[cardinality(vniveis)], 0) + 1, ARRAY[cardinality(vprontas)]);
    vresto := ARRAY(SELECT unnest(vresto) EXCEPT SELECT unnest(vprontas));
  END LOOP;

  -- The cells computed, in that order: not those keeping their value. Their places and model
  -- cells are looked up in maps, never joined (see above).
  SELECT jsonb_object_agg(o.cel::text, o.k) INTO vposicao FROM unnest(vordem) WITH ORDINALITY o(cel, k);
  SELECT jsonb_object_agg(mc.codcelula::text, jsonb_build_array(mc.consformula, upper(btrim(mc.nomevariavel)))) INTO vmodelos
    FROM gxr.prop_celula mc WHERE mc.codcelula = ANY (vordem);
  SELECT array_agg(c.codcelula ORDER BY c.k), array_agg(c.formulaatual ORDER BY c.k), array_agg(c.m ->> 1 ORDER BY c.k),
         array_agg(vniveis[c.k] ORDER BY c.k)
    INTO acod, aformula, anome, anivel
    FROM (SELECT x.codcelula, x.formulaatual, x.valorcalc, (vposicao ->> x.codcelula::text)::int AS k,
                 vmodelos -> x.codcelula::text AS m
            FROM gxr.prop_planilhacelula x WHERE x.codplanilha = picodplanilha) c
   WHERE c.k IS NOT NULL AND c.m IS NOT NULL
     AND NOT (((c.m ->> 0)::numeric IN (10, 11) AND c.valorcalc IS NOT NULL)
              OR ((c.m ->> 0)::numeric = 12 AND vtipo = 47 AND c.formulaatual ~ '^\s*\$?[A-Za-z]{1,3}\$?[0-9]+\s*$'));

  n := coalesce(cardinality(acod), 0);
  WHILE i <= n LOOP
    j := i;
    WHILE j < n AND anivel[j + 1] = anivel[i] LOOP
      j := j + 1;
    END LOOP;
    -- The level's formulas expanded: each reference by its value; a formula the quick way
    -- cannot expand exactly (a name unknown, a malformed token, a token reading references)
    -- goes to gxr.prop_expande, which expands it or raises its error.
    SELECT array_agg(CASE WHEN u.f IS NULL OR u.f !~ '[{<\[]' THEN u.f
                          WHEN e.calc IS NOT NULL AND strpos(e.calc, E'\x01') = 0 THEN e.calc
                          ELSE gxr.prop_expande(u.f, vcelulas, vvariaveis, (vtotais ->> u.cod::text)::numeric) END
                     ORDER BY u.k)
      INTO vcalc
      FROM unnest(acod[i:j], aformula[i:j]) WITH ORDINALITY u(cod, f, k)
      LEFT JOIN LATERAL (
        -- A reference the quick way cannot value is marked \x01.
        SELECT p[1] || (SELECT string_agg(coalesce(CASE
                          WHEN x.m[1] IS NOT NULL THEN
                            CASE WHEN vcelulas ? upper(btrim(x.m[1])) THEN '(' || coalesce(vcelulas ->> upper(btrim(x.m[1])), 'NULL') || ')' END
                          WHEN x.m[2] IS NOT NULL THEN
                            CASE WHEN upper(btrim(x.m[2])) = 'TOTALLISTA'
                                 THEN '(' || trim_scale(coalesce((vtotais ->> u.cod::text)::numeric, 0))::text || ')'
                                 WHEN vvariaveis ? upper(btrim(x.m[2])) THEN '(' || coalesce(vvariaveis ->> upper(btrim(x.m[2])), 'NULL') || ')' END
                          WHEN x.m[3] ~ '^[^=;]+=[^=;]*(;[^=;]*(;[^=;]*)?)?$' AND btrim(split_part(x.m[3], '=', 1)) <> ''
                               AND split_part(substr(x.m[3], position('=' IN x.m[3]) + 1), ';', 1) !~ '[{<\[]'
                            THEN '(' || split_part(substr(x.m[3], position('=' IN x.m[3]) + 1), ';', 1) || ')' END, E'\x01')
                          || p[x.x + 1], '')
                          FROM regexp_matches(u.f, cpadrao, 'g') WITH ORDINALITY x(m, x)) AS calc
          FROM regexp_split_to_array(u.f, cpadrao) p) e ON u.f ~ '[{<\[]';
    vvalor := gxr.prop_avaliavarias(vcalc);
    SELECT vcelulas || coalesce(jsonb_object_agg(x.nome, trim_scale(x.valor)), '{}') INTO vcelulas
      FROM unnest(anome[i:j], vvalor) x(nome, valor) WHERE x.nome <> '';
    tcod := tcod || acod[i:j];
    tcalc := tcalc || vcalc;
    tvalor := tvalor || vvalor;
    i := j + 1;
  END LOOP;
  IF vciclo IS NOT NULL THEN
    PERFORM compat.erro_negocio(vciclo);
  END IF;
  -- Only the cells that change are written (a value as text: 1.50 is not 1.5).
  SELECT jsonb_object_agg(x.cod::text, jsonb_build_array(x.calc, x.valor)) INTO vescrita
    FROM unnest(tcod, tcalc, tvalor) x(cod, calc, valor);
  UPDATE gxr.prop_planilhacelula c
     SET formulacalc = vescrita -> c.codcelula::text ->> 0, valorcalc = (vescrita -> c.codcelula::text ->> 1)::numeric
   WHERE c.codplanilha = picodplanilha AND vescrita ? c.codcelula::text
     AND (c.formulacalc, c.valorcalc::text) IS DISTINCT FROM (vescrita -> c.codcelula::text ->> 0, vescrita -> c.codcelula::text ->> 1);
END $$;

-- The cells of a sheet reading one of the figures given (through a pricing variable), and
-- their readers, are recomputed.
CREATE FUNCTION gxr.prop_recalculafiguras(picodplanilha numeric, pfiguras text[]) RETURNS void
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.prop_recalcula(picodplanilha, ARRAY(
    SELECT DISTINCT pc.codcelula FROM gxr.prop_planilhacelula pc
     CROSS JOIN LATERAL regexp_matches(pc.formulaatual, '<([^{}<>\[\]]*)>', 'g') m
      JOIN gxr.prop_variavel v ON upper(v.nomevariavel) = upper(btrim(m[1])) AND v.figura = ANY (pfiguras)
     WHERE pc.codplanilha = picodplanilha));
END $$;

CREATE FUNCTION gxr.prop_figuras_muda() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE vfiguras text[] := CASE TG_TABLE_NAME WHEN 'prop_planilhaquadro' THEN '{TOTALQUADRO,FUNCIONARIOS,POSTOS}'::text[]
                                              ELSE '{AMORTIZACAO,ALIMENTACAO}'::text[] END;
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM gxr.prop_recalculafiguras(OLD.codplanilha, vfiguras);
  END IF;
  IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.codplanilha IS DISTINCT FROM OLD.codplanilha) THEN
    PERFORM gxr.prop_recalculafiguras(NEW.codplanilha, vfiguras);
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER prop_planilhaquadro_figuras AFTER INSERT OR UPDATE OR DELETE ON gxr.prop_planilhaquadro
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_figuras_muda();
CREATE TRIGGER prop_planilhaequip_figuras AFTER INSERT OR UPDATE OR DELETE ON gxr.prop_planilhaequip
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_figuras_muda();

-- A new sheet of a model gets one cell per model cell (top cells: parent -1), computed.
CREATE FUNCTION gxr.prop_planilha_layout() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, codcelulapai, formulaoriginal, formulaatual,
                                       consmostracli, consmostrainvertido, consbloqueada)
  SELECT NEW.codplanilha, c.codcelula, coalesce(nullif(c.codcelulapai, 0), -1), c.formula, c.formula, coalesce(c.consimprimir, 1),
         coalesce(c.consmostrainvertido, 0), 0
    FROM gxr.prop_celula c WHERE c.codmodelo = NEW.codmodelo;
  PERFORM gxr.prop_recalcula(NEW.codplanilha, ARRAY(SELECT c.codcelula FROM gxr.prop_celula c WHERE c.codmodelo = NEW.codmodelo));
  RETURN NULL;
END $$;
CREATE TRIGGER prop_planilha_layout AFTER INSERT ON gxr.prop_planilha
  FOR EACH ROW WHEN (NEW.codmodelo IS NOT NULL) EXECUTE FUNCTION gxr.prop_planilha_layout();

-- A sheet removed takes its cells, materials, equipment and staffing rows along.
CREATE FUNCTION gxr.prop_planilha_remove() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  DELETE FROM gxr.prop_planilhacelulamat WHERE codplanilha = OLD.codplanilha;
  DELETE FROM gxr.prop_planilhacelula WHERE codplanilha = OLD.codplanilha;
  DELETE FROM gxr.prop_planilhaequip WHERE codplanilha = OLD.codplanilha;
  DELETE FROM gxr.prop_planilhaquadro WHERE codplanilha = OLD.codplanilha;
  RETURN NULL;
END $$;
CREATE TRIGGER prop_planilha_remove AFTER DELETE ON gxr.prop_planilha
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_planilha_remove();

-- ---------------------------------------------------------------------------------------------
-- Rights.

-- The one guard of the sheet writers: a grant to a module that shows sheets, and the sheet's
-- company released to the caller.
CREATE FUNCTION gxr.prop_exigeplanilha(picodplanilha numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos');
  PERFORM gxr.glb_exigeempresa(gxr.prop_empresaplanilha(picodplanilha));
END $$;

-- The readers of a sheet: its company released to the caller.
CREATE FUNCTION gxr.prop_exigeempresaplanilha(picodplanilha numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeempresa(gxr.prop_empresaplanilha(picodplanilha));
END $$;

-- ---------------------------------------------------------------------------------------------
-- The members. Those that read or write sheets and models run as the owner behind their
-- guard; the pure ones (RESOLVEFORMULA, SUBSTITUIFUNCOES, ORDEMCELULA) with the caller's
-- rights.

CREATE FUNCTION pkgprop.analisaformula(picodplanilha numeric, picodcelula numeric, psformula text,
                                       pioperacional numeric) RETURNS text
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vexpandida text;
BEGIN
  PERFORM gxr.prop_exigeempresaplanilha(picodplanilha);
  vexpandida := gxr.prop_expande(psformula, gxr.prop_mapacelulas(picodplanilha, pioperacional),
                                 gxr.prop_mapavariaveis(picodplanilha), gxr.prop_totallista(picodplanilha, picodcelula));
  BEGIN
    PERFORM gxr.prop_avalia(vexpandida);
  EXCEPTION WHEN SQLSTATE 'GX201' THEN
    PERFORM compat.erro_negocio(gxr.prop_mensagemformula(SQLERRM, psformula));
  END;
  RETURN vexpandida;
END $$;

CREATE FUNCTION pkgprop.resolveformula(psformula text) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$ SELECT gxr.prop_avalia(psformula) $$;

CREATE FUNCTION pkgprop.substituifuncoes(psformula text) RETURNS text
  LANGUAGE plpgsql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.prop_avalia(psformula);
  RETURN (SELECT btrim(regexp_replace(regexp_replace(string_agg(CASE WHEN t IN ('o+', 'o-', 'o*', 'o/') THEN ' ' || substr(t, 2) || ' '
                                                                      ELSE substr(t, 2) END, '' ORDER BY n), ',', ', ', 'g'), ' +', ' ', 'g'))
            FROM unnest(gxr.prop_tokens(psformula)) WITH ORDINALITY x(t, n));
END $$;

-- '' or what is wrong with a model cell's formula.
CREATE FUNCTION pkgprop.validaformula(picodmodelo numeric, picodcelula numeric, psformula text) RETURNS text
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcelulas jsonb;
  vtoken text[];
  vcaminho numeric[];
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPROP_Modelo');
  SELECT coalesce(jsonb_object_agg(upper(btrim(c.nomevariavel)), 0), '{}') INTO vcelulas
    FROM gxr.prop_celula c WHERE c.codmodelo = picodmodelo AND btrim(c.nomevariavel) <> '';
  BEGIN
    PERFORM gxr.prop_avalia(gxr.prop_expande(psformula, vcelulas, gxr.prop_mapavariaveis(NULL), 0));
    -- The bounds of the input tokens are expressions too (a "*" marks them blocking).
    FOR vtoken IN SELECT regexp_matches(psformula, '\[[^\[\]=]*=[^;\]]*;([^;\]]*)(?:;([^;\]]*))?\]', 'g') LOOP
      PERFORM gxr.prop_avalia(gxr.prop_expande(replace(vtoken[1], '*', ''), vcelulas, gxr.prop_mapavariaveis(NULL), 0));
      PERFORM gxr.prop_avalia(gxr.prop_expande(replace(vtoken[2], '*', ''), vcelulas, gxr.prop_mapavariaveis(NULL), 0));
    END LOOP;
  EXCEPTION WHEN SQLSTATE 'GX201' THEN
    RETURN gxr.prop_mensagemformula(SQLERRM, psformula);
  END;
  IF picodcelula IS NOT NULL THEN
    vcaminho := gxr.prop_ciclomodelo(picodmodelo, picodcelula,
                                     (SELECT c.nomevariavel FROM gxr.prop_celula c WHERE c.codcelula = picodcelula), psformula);
    IF vcaminho IS NOT NULL THEN
      RETURN gxr.prop_textociclo(vcaminho);
    END IF;
  END IF;
  RETURN '';
END $$;

CREATE PROCEDURE pkgprop.atualizaplanilha(picodplanilha numeric, picodcelula numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.prop_exigeplanilha(picodplanilha);
  PERFORM gxr.prop_recalcula(picodplanilha, ARRAY[picodcelula]);
END $$;

CREATE PROCEDURE pkgprop.planilharefaz(pcodplanilha numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.prop_exigeplanilha(pcodplanilha);
  PERFORM gxr.prop_recalcula(pcodplanilha, ARRAY(SELECT c.codcelula FROM gxr.prop_planilhacelula c
                                                  WHERE c.codplanilha = pcodplanilha));
END $$;

CREATE FUNCTION pkgprop.celulavalor(picodplanilha numeric, psnomevariavel text) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.prop_exigeempresaplanilha(picodplanilha);
  RETURN gxr.prop_avalia(gxr.prop_expande('{' || psnomevariavel || '}', gxr.prop_mapacelulas(picodplanilha), '{}', 0));
END $$;

CREATE FUNCTION pkgprop.getvalorvariavel(picodplanilha numeric, psvariavel text, picodcelula numeric) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.prop_exigeempresaplanilha(picodplanilha);
  RETURN gxr.prop_avalia(gxr.prop_expande('<' || btrim(psvariavel, ' <>') || '>', '{}', gxr.prop_mapavariaveis(picodplanilha),
                                          gxr.prop_totallista(picodplanilha, picodcelula)));
END $$;

-- The classification of a model cell placed under picodcelulapai at piordem.
CREATE FUNCTION pkgprop.ordemcelula(picodcelula numeric, picodcelulapai numeric, piordem numeric) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
  SELECT coalesce((SELECT c.v_classificacao || '.' FROM gxr.vw_prop_celula c
                    WHERE c.codcelula = picodcelulapai AND c.codcelula IS DISTINCT FROM picodcelula), '')
         || lpad(coalesce(piordem, 0)::bigint::text, 3, '0') $$;

-- Every member but the pure ones runs as the owner and checks its caller (db/base/pacotes.sql
-- checks the members it protects; these are checked here, their guards being the sheet's).
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prosecdef, p.prosrc FROM pg_proc p
            WHERE p.pronamespace = 'pkgprop'::regnamespace
              AND p.proname NOT IN ('resolveformula', 'substituifuncoes', 'ordemcelula')
  LOOP
    IF NOT r.prosecdef OR r.prosrc !~ '(não implementado|glb_exige(administrador|modulo)\(|prop_exige(planilha|empresaplanilha)\()' THEN
      RAISE EXCEPTION '%: a member without its rule', r.sig;
    END IF;
  END LOOP;
END $$;
