-- Helpers of the global packages: rights of the calling user, logon roles, the calendar.
-- They live in gxr, not in a package schema, so that the package schemas hold exactly the
-- members that the client declares.

-- Writing procedures run as gxr_owner; creating users and resetting their passwords needs
-- the right to manage roles (roles are cluster-wide, see glb_garantepapel).
ALTER ROLE gxr_owner CREATEROLE;

-- The logged-on user is an administrator: a superuser (maintenance, tests) or an active user
-- row with one of the administrator flags.
-- In PL/pgSQL so that its plan is kept for the session (a SQL function with a search path of
-- its own is planned again on every call, and every writer asks it).
CREATE FUNCTION gxr.glb_administrador() RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND r.rolsuper)
      OR EXISTS (SELECT 1 FROM gxr.glb_usuario u
                  WHERE u.codusuario = pkgkova.kvgetuser()
                    AND u.conssituacao IN (31, 33, 34)
                    AND (u.consadminsistema = 1 OR u.consadminkova = 1));
END $$;

CREATE FUNCTION gxr.glb_exigeadministrador() RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT gxr.glb_administrador() THEN
    PERFORM compat.erro_negocio('Operação permitida somente a administradores do sistema.');
  END IF;
END $$;

-- The logged-on user is one of the maker's administrators (the flag consadminkova), or a
-- superuser: releases, customer databases, release notes and database links are theirs.
CREATE FUNCTION gxr.glb_adminkova() RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND r.rolsuper)
      OR EXISTS (SELECT 1 FROM gxr.glb_usuario u
                  WHERE u.codusuario = pkgkova.kvgetuser()
                    AND u.conssituacao IN (31, 33, 34)
                    AND u.consadminkova = 1) $$;

CREATE FUNCTION gxr.glb_exigeadminkova() RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT gxr.glb_adminkova() THEN
    PERFORM compat.erro_negocio('Operação permitida somente a administradores do fabricante.');
  END IF;
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_adminkova() TO gxr_usuario;

-- Writing procedures of a module's own tables ask for a grant to the module: an administrator,
-- or a user who reaches (his own grant or his group's) a menu entry that opens the module's
-- controller class. Several classes, separated by commas, are the screens that share the
-- writer: one of them is enough. The refusal names the (first) module as the menu shows it.
CREATE FUNCTION gxr.glb_exigemodulo(psclasse text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vclasses text[] := ARRAY(SELECT upper(btrim(c)) FROM unnest(string_to_array(psclasse, ',')) c);
  vnome text;
BEGIN
  IF gxr.glb_administrador() THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.glb_menu m
              WHERE m.constipo = 55 AND upper(m.comando) = ANY (vclasses)
                AND gxr.glb_acessomenu(pkgkova.kvgetuser(), m.codmenu, NULL)) THEN
    RETURN;
  END IF;
  SELECT m.descrmenu INTO vnome FROM gxr.glb_menu m
   WHERE m.constipo = 55 AND upper(m.comando) = vclasses[1] ORDER BY m.codmenu LIMIT 1;
  PERFORM compat.erro_negocio('Operação permitida somente a quem tem acesso ao módulo "'
                              || coalesce(vnome, btrim(split_part(psclasse, ',', 1))) || '".');
END $$;

-- The companies released to the logged-on user (to him or to one of his groups).
CREATE FUNCTION gxr.glb_empresaliberada(picodempresa numeric) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT picodempresa IS NOT NULL AND EXISTS (
    SELECT 1 FROM gxr.glb_relusuarioempresa r
     WHERE r.codempresa = picodempresa
       AND (r.codusuario = pkgkova.kvgetuser()
            OR r.codusuario IN (SELECT g.codgrupo FROM gxr.glb_relusuariogrupo g
                                 WHERE g.codusuario = pkgkova.kvgetuser()))) $$;
GRANT EXECUTE ON FUNCTION gxr.glb_empresaliberada(numeric) TO gxr_usuario;

-- Writers of a company's rows: the company of the row, before and after the change, must be
-- one released to the caller (administrators: any). A row of no company is an
-- administrator's.
CREATE FUNCTION gxr.glb_exigeempresa(picodempresa numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT gxr.glb_administrador() AND NOT gxr.glb_empresaliberada(picodempresa) THEN
    PERFORM compat.erro_negocio('Operação permitida somente nas empresas liberadas ao usuário'
                                || coalesce(' (empresa ' || picodempresa::text || ')', ' (registro sem empresa)') || '.');
  END IF;
END $$;

-- Makes sure the logon role of a user exists and belongs to the system's users. A role of
-- the server that is not one of them (a superuser, the owner, another application's) is
-- never taken over. A new role has no password until USUARIOSENHAPADRAO gives one.
CREATE FUNCTION gxr.glb_garantepapel(pslogin text) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vpapel text := lower(pslogin);
  vsuper boolean;
BEGIN
  IF vpapel IS NULL OR vpapel !~ '^[a-z_][a-z0-9_.]{0,62}$' THEN
    PERFORM compat.erro_negocio('Nome de logon inválido: ' || coalesce(pslogin, '(nulo)')
                                || '. Use letras, algarismos, "_" e ".".');
  END IF;
  SELECT r.rolsuper INTO vsuper FROM pg_catalog.pg_roles r WHERE r.rolname = vpapel;
  IF NOT FOUND THEN
    EXECUTE format('CREATE ROLE %I LOGIN IN ROLE gxr_usuario', vpapel);
  ELSIF vsuper OR vpapel IN ('gxr_owner', 'gxr_usuario', 'gxr_senhaprovisoria')
        OR NOT (pg_catalog.pg_has_role(vpapel, 'gxr_usuario', 'MEMBER')
                OR pg_catalog.pg_has_role(vpapel, 'gxr_senhaprovisoria', 'MEMBER')) THEN
    PERFORM compat.erro_negocio('O nome de logon ' || vpapel || ' pertence a outro usuário do servidor.');
  END IF;
END $$;

-- Sets the password of a role without ever letting it reach a message or the server log:
-- an error is replaced by a text of our own (the failing statement would carry it).
CREATE FUNCTION gxr.glb_definesenha(pspapel text, pssenha text, pdvalidade timestamptz) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  SET password_encryption = 'scram-sha-256'
  AS $$
BEGIN
  BEGIN
    EXECUTE format('ALTER ROLE %I PASSWORD %L VALID UNTIL %L', pspapel, pssenha,
                   coalesce(pdvalidade::text, 'infinity'));
  EXCEPTION WHEN OTHERS THEN
    PERFORM compat.erro_negocio('Não foi possível definir a senha do usuário.');
  END;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.glb_definesenha(text, text, timestamptz) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION gxr.glb_garantepapel(text) FROM PUBLIC;
-- Views that show data by company ask it of the reader.
GRANT EXECUTE ON FUNCTION gxr.glb_administrador() TO gxr_usuario;

-- A generic reader (the change log) shows a row of a table only to whom may read the table:
-- the logged-on role holds SELECT on it, and a table with row security only to administrators
-- (the reader runs as the owner, whom the policies do not restrict).
CREATE FUNCTION gxr.glb_exigeleitura(pstabela text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela pg_catalog.pg_class%ROWTYPE;
BEGIN
  SELECT c.* INTO vtabela FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'gxr' AND c.relname = lower(pstabela) AND c.relkind IN ('r', 'v');
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Tabela ' || coalesce(pstabela, '(nula)') || ' não encontrada.');
  END IF;
  IF NOT pg_catalog.has_table_privilege(session_user, vtabela.oid, 'SELECT')
     OR (vtabela.relrowsecurity AND NOT gxr.glb_administrador()) THEN
    PERFORM compat.erro_negocio('O usuário não tem permissão para ler a tabela ' || upper(pstabela) || '.');
  END IF;
END $$;

-- The table or view that a table-editor menu entry opens (its command up to ";"): a plain
-- name of a table or view of gxr. Null for anything else, which the menu must refuse.
CREATE FUNCTION gxr.glb_tabelamenu(pscomando text) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT c.relname::text FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'gxr' AND c.relkind IN ('r', 'v', 'm')
     AND pg_catalog.btrim(pg_catalog.split_part(pscomando, ';', 1)) ~ '^[A-Za-z_][A-Za-z0-9_$]*$'
     AND c.relname = lower(pg_catalog.btrim(pg_catalog.split_part(pscomando, ';', 1))) $$;

-- The names of a dictionary entry become SQL in the screens (base table, key and description
-- columns, grid columns): the table or view must be one of gxr and each column given one of
-- its columns; anything else is refused naming it.
CREATE FUNCTION gxr.glb_exigenomesdicionario(pstabela text, pscoluna1 text, pscoluna2 text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela text := gxr.glb_tabelamenu(pstabela);
  vcoluna text;
BEGIN
  IF vtabela IS NULL OR pstabela LIKE '%;%' THEN
    PERFORM compat.erro_negocio('A tabela ' || coalesce(pstabela, '(vazia)') || ' não existe no banco de dados.');
  END IF;
  FOREACH vcoluna IN ARRAY ARRAY[pscoluna1, pscoluna2] LOOP
    IF vcoluna IS NOT NULL AND NOT EXISTS (
         SELECT 1 FROM pg_catalog.pg_attribute a
          WHERE a.attrelid = ('gxr.' || pg_catalog.quote_ident(vtabela))::pg_catalog.regclass
            AND a.attnum > 0 AND NOT a.attisdropped AND a.attname = lower(vcoluna)) THEN
      PERFORM compat.erro_negocio('A coluna ' || vcoluna || ' não existe em ' || upper(vtabela) || '.');
    END IF;
  END LOOP;
END $$;

-- Easter Sunday of a year (Gregorian calendar, anonymous algorithm of Meeus/Jones/Butcher).
CREATE FUNCTION gxr.glb_pascoa(piano integer) RETURNS pg_catalog.date
  LANGUAGE plpgsql IMMUTABLE
  AS $$
DECLARE
  a int := piano % 19;  b int := piano / 100;  c int := piano % 100;
  d int;  e int;  f int;  g int;  h int;  i int;  k int;  l int;  m int;
BEGIN
  d := b / 4;  e := b % 4;  f := (b + 8) / 25;  g := (b - f + 1) / 3;
  h := (19 * a + b - d - g + 15) % 30;
  i := c / 4;  k := c % 4;
  l := (32 + 2 * e + 2 * i - h - k) % 7;
  m := (a + 11 * h + 22 * l) / 451;
  RETURN make_date(piano, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1);
END $$;

-- Code of the holiday of a date at a place (city, else state; the state of a city is its
-- own when none is given) in a calendar type; null when the date is no holiday there.
CREATE FUNCTION gxr.glb_feriadodia(pddata pg_catalog.date, picodcidade numeric, picodestado numeric,
                                   pitpcalendario numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  WITH lugar AS (
    SELECT picodcidade AS cidade,
           coalesce(picodestado, (SELECT c.codestado FROM gxr.glb_estadocidade c
                                   WHERE c.codestadocidade = picodcidade)) AS estado)
  SELECT min(f.codferiado)
    FROM gxr.glb_feriado f, lugar
   WHERE CASE WHEN f.v_consferiadofixo = 1
              THEN to_char(f.dhferiado, 'MMDD') = to_char(pddata, 'MMDD')
              ELSE f.dhferiado >= pddata AND f.dhferiado < pddata + 1 END
     AND (f.constpcalendario IS NULL OR f.constpcalendario = pitpcalendario)
     AND (   (NOT EXISTS (SELECT 1 FROM gxr.glb_feriadoestado e WHERE e.codferiado = f.codferiado)
              AND NOT EXISTS (SELECT 1 FROM gxr.glb_feriadocidade c WHERE c.codferiado = f.codferiado))
          OR EXISTS (SELECT 1 FROM gxr.glb_feriadoestado e
                      WHERE e.codferiado = f.codferiado AND e.codestado = lugar.estado)
          OR EXISTS (SELECT 1 FROM gxr.glb_feriadocidade c
                      WHERE c.codferiado = f.codferiado AND c.codestadocidade = lugar.cidade)) $$;

-- Weekend days of a calendar type: the ISO day numbers of the setting
-- CALENDARIO_FIMDESEMANA.<type> ("7" for Sunday only), Saturday and Sunday ("67") without one.
CREATE FUNCTION gxr.glb_fimdesemanadia(pddata pg_catalog.date, pitpcalendario numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT strpos(coalesce((SELECT c.valorchave FROM gxr.glb_config c
                           WHERE c.secaochave = 'CALENDARIO_FIMDESEMANA.' || pitpcalendario::text), '67'),
                extract(isodow FROM pddata)::int::text) > 0 $$;

CREATE FUNCTION gxr.glb_diautildia(pddata pg_catalog.date, picodcidade numeric, picodestado numeric,
                                   pitpcalendario numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT NOT gxr.glb_fimdesemanadia(pddata, pitpcalendario)
     AND gxr.glb_feriadodia(pddata, picodcidade, picodestado, pitpcalendario) IS NULL $$;

-- The working day reached from a date moving piPasso days at a time (1 forwards, -1
-- backwards), the date itself included; the time of day is kept. Ten years without a
-- working day mean a broken calendar, not a date to return.
CREATE FUNCTION gxr.glb_diautilbusca(pddata timestamp, picodcidade numeric, picodestado numeric,
                                     pitpcalendario numeric, pipasso integer) RETURNS timestamp(0)
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vdia timestamp := pddata;
BEGIN
  IF pddata IS NULL THEN
    RETURN NULL;
  END IF;
  FOR i IN 0 .. 3660 LOOP
    IF gxr.glb_diautildia(vdia::pg_catalog.date, picodcidade, picodestado, pitpcalendario) THEN
      RETURN vdia;
    END IF;
    vdia := vdia + pipasso * interval '1 day';
  END LOOP;
  PERFORM compat.erro_negocio('Não há dia útil no calendário a partir de ' || to_char(pddata, 'DD/MM/YYYY') || '.');
END $$;

-- One row of a user's release list (companies, stock places, operations), kept by rowid:
-- I inserts and returns the new rowid, U and D act on the row of prowid. ptabela and pcoluna
-- are fixed names given by the calling procedure.
CREATE FUNCTION gxr.glb_gravarelacaousuario(pacao text, prowid text, ptabela text, pcoluna text,
                                            pcodusuario numeric, pcodigo numeric,
                                            pnaoencontrado text) RETURNS text
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vrowid text := prowid;
  vlinhas integer;
BEGIN
  CASE upper(coalesce(pacao, ''))
  WHEN 'I' THEN
    EXECUTE format('INSERT INTO gxr.%I (codusuario, %I) VALUES ($1, $2) RETURNING rowid', ptabela, pcoluna)
      INTO vrowid USING pcodusuario, pcodigo;
    RETURN vrowid;
  WHEN 'U' THEN
    EXECUTE format('UPDATE gxr.%I SET codusuario = $1, %I = $2 WHERE rowid = $3', ptabela, pcoluna)
      USING pcodusuario, pcodigo, prowid;
  WHEN 'D' THEN
    EXECUTE format('DELETE FROM gxr.%I WHERE rowid = $1', ptabela) USING prowid;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(pacao, '(nula)'));
  END CASE;
  GET DIAGNOSTICS vlinhas = ROW_COUNT;
  IF vlinhas = 0 THEN
    PERFORM erro_negocio(pnaoencontrado);
  END IF;
  RETURN vrowid;
END $$;
