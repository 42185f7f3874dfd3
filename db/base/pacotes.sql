-- Load-time helpers of the package files: they write the body of a record writer from its
-- declared signature, and give every member of a package the owner's rights with a fixed
-- search path. Only the loader calls them (no grant).

-- The column an argument writes, as the client's write path reads fields: the name without
-- "p" and the type letter (psnome → nome, pfvalor → valor), else without the "p" alone
-- (pcodsistema → codsistema). With a table given, the first candidate it has.
CREATE FUNCTION compat.pacote_coluna(pargumento text, ptabela text DEFAULT NULL) RETURNS text
  LANGUAGE plpgsql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  vcandidatos text[] := '{}';
  vc text;
BEGIN
  IF length(pargumento) > 2 AND substr(pargumento, 2, 1) = ANY ('{s,i,n,d,b,c,l,f,r}') THEN
    vcandidatos := vcandidatos || substr(pargumento, 3);
  END IF;
  vcandidatos := vcandidatos || substr(pargumento, 2);
  IF ptabela IS NULL THEN
    RETURN vcandidatos[1];
  END IF;
  FOREACH vc IN ARRAY vcandidatos LOOP
    IF EXISTS (SELECT 1 FROM pg_attribute a
                WHERE a.attrelid = ('gxr.' || quote_ident(ptabela))::regclass AND a.attname = vc
                  AND a.attnum > 0 AND NOT a.attisdropped) THEN
      RETURN vc;
    END IF;
  END LOOP;
  RETURN NULL;
END $$;

-- Writes the procedure pmembro ("pkgxxx.name", already created with its declared arguments)
-- as the writer of one row of gxr.<ptabela>: the action argument (psaction, psacao, …) "I"
-- inserts, "U" updates, "D" deletes; anything else, or a row that is not there, raises.
--   pchave  the key column(s): a single one takes its next value (identity or sequence)
--           for a new row whose argument is null or not above 0 (-1 of a model, 0 of an
--           indicator); several columns are a natural key given by the caller. Without a key
--           the row is found by the psrowid/prowid argument.
--   pitem   a column numbered per owner (pdono): a new row without one takes the next.
--   The rule of who may call it, one of these (a writer without one fails the load):
--   padministrador  only administrators may call it.
--   pmodulo  the controller class(es) of the screens that write the table (comma-separated;
--           gxr.glb_exigemodulo), with
--     pempresa  an expression over the row "t" that gives its company (a column, or a helper
--           that follows the row's parents): the company before and after the change must be
--           one released to the caller (gxr.glb_exigeempresa), so no row is written in, moved
--           into or out of another company; or
--     pcompartilhado  true for a table shared by every company (models, service types, …);
--     pacesso  optionally, a boolean expression over the row "t" (a shared rights helper) that
--           gives the caller another right to that row: a row it passes needs no module
--           grant. It is asked of the row the arguments give (but on "D") and of the row
--           changed or removed.
-- Every IN OUT argument gets back the value its column holds after the write (key, row
-- id, item, a value as stored). The table is created when missing, from the arguments
-- (numbers numeric, texts text, dates timestamp(0), BLOBs bytea, plus rowid); an existing
-- table gets the columns it lacks, and a sequence for a single key column without a default.
CREATE PROCEDURE compat.pacote_gravador(pmembro text, ptabela text, pchave text DEFAULT NULL,
                                        pitem text DEFAULT NULL, pdono text DEFAULT NULL,
                                        padministrador boolean DEFAULT false, pmodulo text DEFAULT NULL,
                                        pempresa text DEFAULT NULL, pcompartilhado boolean DEFAULT false,
                                        pacesso text DEFAULT NULL)
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  vproc oid;
  vnomes text[];
  vmodos text[];
  vtipos text[];
  vnome text;
  vacao text;
  vrowid text;
  vchaves text[] := coalesce(string_to_array(replace(pchave, ' ', ''), ','), '{}');
  vtabela text := 'gxr.' || quote_ident(ptabela);
  vexiste boolean := to_regclass('gxr.' || quote_ident(ptabela)) IS NOT NULL;
  vcoluna text;
  vcolunas text[] := '{}';       -- the column of each argument (null: the action)
  vdefinicoes text[] := '{}';
  vinsere_col text[] := '{}';
  vinsere_val text[] := '{}';
  vmuda text[] := '{}';
  vonde text[] := '{}';
  vvolta_col text[] := '{}';
  vvolta_arg text[] := '{}';
  vnovachave text;                -- the expression of a new key
  vtitulo text := upper(pmembro);
  vcorpo text;
  vregra text;
  i int;
BEGIN
  IF NOT padministrador AND (pmodulo IS NULL OR (pempresa IS NULL) = (NOT pcompartilhado)) THEN
    RAISE EXCEPTION '%: a writer without its rule (padministrador, or pmodulo with pempresa or pcompartilhado)', pmembro;
  END IF;
  IF padministrador AND (pmodulo IS NOT NULL OR pempresa IS NOT NULL OR pcompartilhado OR pacesso IS NOT NULL) THEN
    RAISE EXCEPTION '%: an administrators'' writer takes no module or company', pmembro;
  END IF;
  SELECT p.oid, p.proargnames, p.proargmodes::text[],
         ARRAY(SELECT format_type(t, NULL) FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) t)
    INTO STRICT vproc, vnomes, vmodos, vtipos
    FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
   WHERE n.nspname = split_part(pmembro, '.', 1) AND p.proname = split_part(pmembro, '.', 2) AND p.prokind = 'p';
  vmodos := coalesce(vmodos, array_fill('i'::text, ARRAY[cardinality(vnomes)]));

  FOR i IN 1 .. cardinality(vnomes) LOOP
    vnome := vnomes[i];
    IF vnome IN ('psaction', 'psacao', 'paction', 'pacao') THEN
      vacao := vnome;
      vcoluna := NULL;
    ELSIF vnome IN ('psrowid', 'prowid') THEN
      vrowid := vnome;
      vcoluna := 'rowid';
    ELSE
      vcoluna := CASE WHEN vexiste THEN coalesce(compat.pacote_coluna(vnome, ptabela), compat.pacote_coluna(vnome))
                      ELSE compat.pacote_coluna(vnome) END;
      IF NOT (vcoluna = ANY (vchaves) AND cardinality(vchaves) = 1) THEN
        vdefinicoes := vdefinicoes || format('%I %s', vcoluna,
                         CASE WHEN vtipos[i] LIKE 'timestamp%' THEN 'timestamp(0)' ELSE vtipos[i] END);
      END IF;
    END IF;
    vcolunas := vcolunas || vcoluna;
  END LOOP;
  IF vacao IS NULL THEN
    RAISE EXCEPTION '%: no action argument', pmembro;
  END IF;
  IF cardinality(vchaves) = 0 AND vrowid IS NULL THEN
    RAISE EXCEPTION '%: neither a key nor a row id', pmembro;
  END IF;

  -- The table.
  IF NOT vexiste THEN
    EXECUTE format('CREATE TABLE %s (%s%s, rowid text NOT NULL UNIQUE DEFAULT compat.novo_rowid()%s%s)', vtabela,
                   CASE WHEN cardinality(vchaves) = 1
                        THEN format('%I bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, ', vchaves[1]) ELSE '' END,
                   array_to_string(vdefinicoes, ', '),
                   CASE WHEN cardinality(vchaves) > 1
                        THEN format(', PRIMARY KEY (%s)', (SELECT string_agg(quote_ident(c), ', ') FROM unnest(vchaves) c))
                        ELSE '' END,
                   CASE WHEN pitem IS NOT NULL THEN format(', UNIQUE (%I, %I)', pdono, pitem) ELSE '' END);
    EXECUTE format('ALTER TABLE %s OWNER TO gxr_owner', vtabela);
  ELSE
    FOR i IN 1 .. cardinality(vdefinicoes) LOOP
      EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS %s', vtabela, vdefinicoes[i]);
    END LOOP;
    -- A key without a default gets a sequence of its own.
    IF cardinality(vchaves) = 1 AND NOT EXISTS (
         SELECT 1 FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
          WHERE d.adrelid = vtabela::regclass AND a.attname = vchaves[1])
       AND pg_get_serial_sequence(vtabela, vchaves[1]) IS NULL THEN
      EXECUTE format('CREATE SEQUENCE gxr.%I OWNED BY %s.%I', 'seq_' || ptabela, vtabela, vchaves[1]);
      EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET DEFAULT nextval(%L)', vtabela, vchaves[1], 'gxr.seq_' || ptabela);
    END IF;
  END IF;
  -- A new key: the identity's next value, else the column's default.
  IF cardinality(vchaves) = 1 THEN
    vnovachave := coalesce(format('nextval(%L)', pg_get_serial_sequence(vtabela, vchaves[1])),
                           (SELECT pg_get_expr(d.adbin, d.adrelid) FROM pg_attrdef d
                              JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
                             WHERE d.adrelid = vtabela::regclass AND a.attname = vchaves[1]));
  END IF;

  -- The statements.
  FOR i IN 1 .. cardinality(vnomes) LOOP
    vnome := vnomes[i];
    vcoluna := vcolunas[i];
    CONTINUE WHEN vcoluna IS NULL;
    IF vmodos[i] = 'b' THEN
      vvolta_col := vvolta_col || format('t.%I', vcoluna);
      vvolta_arg := vvolta_arg || quote_ident(vnome);
    END IF;
    CONTINUE WHEN vcoluna = 'rowid';
    IF vcoluna = ANY (vchaves) THEN
      vonde := vonde || format('t.%I = %I', vcoluna, vnome);
    END IF;
    IF vcoluna = pitem THEN
      vinsere_col := vinsere_col || quote_ident(vcoluna);
      vinsere_val := vinsere_val || format('coalesce(nullif(%1$I, 0), (SELECT coalesce(max(x.%2$I), 0) + 1 FROM %3$s x WHERE x.%4$I = %5$I))',
                                           vnome, vcoluna, vtabela, pdono, vnomes[array_position(vcolunas, pdono)]);
      IF NOT vcoluna = ANY (vchaves) THEN
        vmuda := vmuda || format('%1$I = coalesce(nullif(%2$I, 0), t.%1$I)', vcoluna, vnome);
      END IF;
    ELSIF vcoluna = ANY (vchaves) THEN
      vinsere_col := vinsere_col || quote_ident(vcoluna);
      vinsere_val := vinsere_val || CASE WHEN vnovachave IS NOT NULL
                                         THEN format('coalesce(CASE WHEN %1$I > 0 THEN %1$I END, %2$s)', vnome, vnovachave)
                                         ELSE quote_ident(vnome) END;
    ELSE
      vinsere_col := vinsere_col || quote_ident(vcoluna);
      vinsere_val := vinsere_val || quote_ident(vnome);
      vmuda := vmuda || format('%I = %I', vcoluna, vnome);
    END IF;
  END LOOP;
  IF cardinality(vonde) = 0 THEN
    vonde := ARRAY[format('t.rowid = %I', vrowid)];
  END IF;

  vregra := CASE WHEN padministrador THEN E'\n  PERFORM gxr.glb_exigeadministrador();'
                 WHEN pacesso IS NOT NULL THEN
                   format(E'\n  IF upper(coalesce(%1$I, \'\')) <> \'D\' THEN' ||
                          E'\n    IF NOT coalesce((SELECT %2$s FROM (SELECT %6$s) t), false) THEN' ||
                          E'\n      PERFORM gxr.glb_exigemodulo(%5$L);' ||
                          E'\n    END IF;' ||
                          E'\n  END IF;' ||
                          E'\n  IF upper(coalesce(%1$I, \'\')) IN (\'U\', \'D\') THEN' ||
                          E'\n    FOR vacesso IN SELECT %2$s FROM %3$s t WHERE %4$s LOOP' ||
                          E'\n      IF NOT coalesce(vacesso, false) THEN PERFORM gxr.glb_exigemodulo(%5$L); END IF;' ||
                          E'\n    END LOOP;' ||
                          E'\n  END IF;',
                          vacao, pacesso, vtabela, array_to_string(vonde, ' AND '), pmodulo,
                          (SELECT string_agg(format('%I AS %I', n, c), ', ') FROM unnest(vnomes, vcolunas) x(n, c) WHERE c IS NOT NULL))
                 ELSE format(E'\n  PERFORM gxr.glb_exigemodulo(%L);', pmodulo) END;
  IF pempresa IS NOT NULL THEN
    vregra := vregra || format(E'\n  IF upper(coalesce(%1$I, \'\')) IN (\'U\', \'D\') THEN' ||
                               E'\n    FOR vempresa IN SELECT %2$s FROM %3$s t WHERE %4$s LOOP' ||
                               E'\n      PERFORM gxr.glb_exigeempresa(vempresa);' ||
                               E'\n    END LOOP;' ||
                               E'\n  END IF;',
                               vacao, pempresa, vtabela, array_to_string(vonde, ' AND '));
  END IF;
  vcorpo := format($corpo$
DECLARE
  vrowid text;
  vempresa numeric;
  vacesso boolean;
BEGIN%1$s
  CASE upper(coalesce(%2$I, ''))
  WHEN 'I' THEN
    INSERT INTO %3$s (%4$s) VALUES (%5$s) RETURNING rowid INTO vrowid;
  WHEN 'U' THEN
    UPDATE %3$s t SET %6$s WHERE %7$s RETURNING t.rowid INTO vrowid;
  WHEN 'D' THEN
    DELETE FROM %3$s t WHERE %7$s RETURNING t.rowid INTO vrowid;
  ELSE
    PERFORM compat.erro_negocio(%8$L || coalesce(%2$I, '') || '".');
  END CASE;
  IF vrowid IS NULL THEN
    PERFORM compat.erro_negocio(%9$L);
  END IF;%11$s%10$s
END $corpo$,
    vregra,
    vacao, vtabela, array_to_string(vinsere_col, E',\n      '), array_to_string(vinsere_val, E',\n      '),
    CASE WHEN cardinality(vmuda) = 0 THEN 'rowid = t.rowid' ELSE array_to_string(vmuda, E',\n      ') END,
    array_to_string(vonde, ' AND '),
    vtitulo || ': ação inválida "', vtitulo || ': registro não encontrado.',
    CASE WHEN cardinality(vvolta_col) = 0 THEN ''
         ELSE format(E'\n  IF upper(%I) <> ''D'' THEN\n    SELECT %s INTO %s FROM %s t WHERE t.rowid = vrowid;\n  END IF;',
                     vacao, array_to_string(vvolta_col, ', '), array_to_string(vvolta_arg, ', '), vtabela) END,
    CASE WHEN pempresa IS NULL THEN ''
         ELSE format(E'\n  IF upper(%1$I) <> \'D\' THEN' ||
                     E'\n    SELECT %2$s INTO vempresa FROM %3$s t WHERE t.rowid = vrowid;' ||
                     E'\n    PERFORM gxr.glb_exigeempresa(vempresa);' ||
                     E'\n  END IF;', vacao, pempresa, vtabela) END);
  EXECUTE format('CREATE OR REPLACE PROCEDURE %s(%s) LANGUAGE plpgsql AS %L',
                 vproc::regproc, pg_get_function_arguments(vproc), vcorpo);
END $$;

-- Every member of the package schema runs as the owner with a fixed search path, pg_temp
-- last (each writer checks its caller itself). A member still with the empty body of a
-- declared writer ("BEGIN END") fails the load: it would return without effect; so does one
-- that neither refuses as not built ("não implementado") nor checks its caller by a rule
-- (gxr.glb_exigeadministrador, gxr.glb_exigeadminkova or gxr.glb_exigemodulo).
CREATE PROCEDURE compat.pacote_protege(pesquema text)
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prokind, p.prosrc FROM pg_proc p
            WHERE p.pronamespace = pesquema::regnamespace
  LOOP
    IF r.prosrc ~* '^\s*BEGIN\s+END\s*;?\s*$' THEN
      RAISE EXCEPTION '%: a writer declared without compat.pacote_gravador', r.sig;
    END IF;
    IF r.prosrc !~ 'não implementado' AND r.prosrc !~ '\m(gxr\.)?glb_exige(administrador|adminkova|modulo)\(' THEN
      RAISE EXCEPTION '%: a member without its rule (gxr.glb_exigeadministrador, gxr.glb_exigemodulo, …)', r.sig;
    END IF;
    EXECUTE format('ALTER %s %s SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp',
                   CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.sig);
  END LOOP;
END $$;
