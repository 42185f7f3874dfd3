-- General data functions: menu access, change-log building blocks, addresses and phones,
-- system-table codes, company parameters, departments, product units, group members.
CREATE SCHEMA pkgfuncoesdados AUTHORIZATION gxr_owner;

-- The description of one change for the change log: the record (table, rowid, key,
-- action "I"/"U"/"D", log code), its dictionary entry, the statement that read it and the
-- log object (the row before and after as JSON, and the text of the changes).
CREATE TYPE pkgfuncoesdados.ttlog AS (antes text, depois text, texto text);
CREATE TYPE pkgfuncoesdados.trowtype1 AS (
  coddicionario numeric, nometabela text, nomecampochave text, codtabelasistema numeric, descricao text,
  conspossuifilha numeric, conspossuipai numeric, consusarowid numeric, consmostralog numeric,
  consmostradoc numeric, consmostrafup numeric, campodescricao text);
CREATE TYPE pkgfuncoesdados.trchamalog AS (
  nometabela text, arowid text, valorpk numeric, action text, codlog numeric,
  dicionario pkgfuncoesdados.trowtype1, asql text, alog pkgfuncoesdados.ttlog);

-- Names in lines of piCols names each ("a, b, c" then a line break); one line without piCols.
CREATE FUNCTION gxr.glb_listaemlinhas(psnomes text[], picols numeric) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$
  SELECT string_agg(n, CASE WHEN picols > 0 AND (i - 1) % picols::int = 0 AND i > 1 THEN E'\n' ELSE ', ' END
                    ORDER BY i)
    FROM unnest(psnomes) WITH ORDINALITY AS x(n, i) $$;

-- Whether a user reaches a menu entry in a company: an administrator always; anyone else
-- through a grant of his own or of one of his groups, in a company released to him.
CREATE FUNCTION gxr.glb_acessomenu(picodusuario numeric, picodmenu numeric, picodempresa numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT EXISTS (SELECT 1 FROM gxr.glb_usuario u
                  WHERE u.codusuario = picodusuario AND u.conssituacao IN (31, 33, 34)
                    AND (u.consadminsistema = 1 OR u.consadminkova = 1))
      OR (EXISTS (SELECT 1 FROM gxr.glb_menuusuario m
                   WHERE m.codmenu = picodmenu
                     AND (m.codusuario = picodusuario
                          OR m.codusuario IN (SELECT g.codgrupo FROM gxr.glb_relusuariogrupo g
                                               WHERE g.codusuario = picodusuario)))
          AND (picodempresa IS NULL
               OR EXISTS (SELECT 1 FROM gxr.glb_relusuarioempresa e
                           WHERE e.codusuario = picodusuario AND e.codempresa = picodempresa))) $$;

-- 1 when the user reaches the menu entry in the company, else 0.
CREATE FUNCTION pkgfuncoesdados.kvacessomenu(picodempresa numeric, picodmenu numeric, picodusuario numeric)
  RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT CASE WHEN gxr.glb_acessomenu(picodusuario, picodmenu, picodempresa) THEN 1 ELSE 0 END $$;

-- The active users who reach a menu entry in a company, by short name, PICOLS per line.
CREATE FUNCTION pkgfuncoesdados.kvlistaacessomenu(picodempresa numeric, picodmenu numeric, picols numeric)
  RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT gxr.glb_listaemlinhas(ARRAY(
           SELECT coalesce(u.apelido, u.login) FROM glb_usuario u
            WHERE u.consgrupo = 81 AND u.conssituacao IN (31, 33, 34) AND u.codusuario > 0
              AND gxr.glb_acessomenu(u.codusuario, picodmenu, picodempresa)
            ORDER BY 1), picols) $$;

-- The members of a group, by short name, PICOLS per line.
CREATE FUNCTION pkgfuncoesdados.kvparticipantesgrupo(picodgrupo numeric, picols numeric) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT gxr.glb_listaemlinhas(ARRAY(
           SELECT coalesce(u.apelido, u.login) FROM glb_relusuariogrupo g
             JOIN glb_usuario u ON u.codusuario = g.codusuario
            WHERE g.codgrupo = picodgrupo ORDER BY 1), picols) $$;

-- 1 when both users belong to the same department, else 0.
CREATE FUNCTION pkgfuncoesdados.kvmesmodepto(picodusuario numeric, picodusuariodepto numeric) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM glb_usuario a JOIN glb_usuario b ON b.coddepto = a.coddepto
                            WHERE a.codusuario = picodusuario AND b.codusuario = picodusuariodepto)
              THEN 1 ELSE 0 END $$;

-- 1 when one of the user's groups may use the application with that short name, else 0.
CREATE FUNCTION pkgfuncoesdados.kvusuariogruposistema(pssigla text, picodusuario numeric) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM glb_sistema s
                             JOIN glb_sistemagrupo sg ON sg.codsistema = s.codsistema AND sg.consativo = 1
                             JOIN glb_relusuariogrupo g ON g.codgrupo = sg.codgrupo
                            WHERE upper(s.sigla) = upper(pssigla) AND s.consativo = 1
                              AND g.codusuario = picodusuario)
              THEN 1 ELSE 0 END $$;

-- Code of a system table by name (case-blind); null when it is not registered.
CREATE FUNCTION pkgfuncoesdados.kvcodtabelasistema(pstabela text) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT t.codtabelasistema FROM glb_tabelasistema t WHERE upper(t.tabela) = upper(pstabela) $$;

-- A named parameter of a company, or the default when the company has none of that name or is
-- not released to the user (administrators: any company).
CREATE FUNCTION pkgfuncoesdados.kvgetempresaparam(picodempresa numeric, psparamnome text, psparampadrao text)
  RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT coalesce((SELECT p.paramvalor FROM glb_empresaparam p
                    WHERE p.codempresa = picodempresa AND upper(p.paramnome) = upper(psparamnome)
                      AND (gxr.glb_administrador() OR gxr.glb_empresaliberada(p.codempresa))),
                  psparampadrao) $$;

-- Registers an address and returns its code; an address already registered (same values,
-- case-blind) keeps its code. PSCOMMIT is not honoured: the caller's transaction decides.
CREATE FUNCTION pkgfuncoesdados.kvcadendereco(psuf text, pscidade text, psbairro text, pslogtipo text,
                                              pslogradouro text, pscep text, pscommit text) RETURNS numeric
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcep text := nullif(pg_catalog.regexp_replace(coalesce(pscep, ''), '[^0-9]', '', 'g'), '');
  vcodigo numeric;
BEGIN
  IF coalesce(pslogradouro, '') = '' OR coalesce(pscidade, '') = '' OR coalesce(psuf, '') = '' THEN
    PERFORM erro_negocio('Informe o logradouro, a cidade e a UF do endereço.');
  END IF;
  IF vcep IS NOT NULL AND length(vcep) <> 8 THEN
    PERFORM erro_negocio('CEP inválido: ' || pscep || '.');
  END IF;
  SELECT e.codendereco INTO vcodigo FROM glb_endereco e
   WHERE e.uf = upper(psuf) AND upper(e.cidade) = upper(pscidade)
     AND upper(e.bairro) IS NOT DISTINCT FROM upper(psbairro)
     AND upper(e.logtipo) IS NOT DISTINCT FROM upper(pslogtipo)
     AND upper(e.logradouro) = upper(pslogradouro) AND e.cep IS NOT DISTINCT FROM vcep
   LIMIT 1;
  IF NOT FOUND THEN
    INSERT INTO glb_endereco (uf, cidade, bairro, logtipo, logradouro, cep)
    VALUES (upper(psuf), pscidade, psbairro, pslogtipo, pslogradouro, vcep)
    RETURNING codendereco INTO vcodigo;
  END IF;
  RETURN vcodigo;
END $$;

-- Registers a phone number (digits only) and returns its code; a number already registered
-- keeps its code. PSCOMMIT is not honoured, as above.
CREATE FUNCTION pkgfuncoesdados.kvcadtelefone(psddd text, pstelefone text, pscommit text) RETURNS numeric
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vddd text := nullif(pg_catalog.regexp_replace(coalesce(psddd, ''), '[^0-9]', '', 'g'), '');
  vnumero text := nullif(pg_catalog.regexp_replace(coalesce(pstelefone, ''), '[^0-9]', '', 'g'), '');
  vcodigo numeric;
BEGIN
  IF vnumero IS NULL THEN
    PERFORM erro_negocio('Informe o número do telefone.');
  END IF;
  SELECT t.codtelefone INTO vcodigo FROM glb_telefone t
   WHERE t.ddd IS NOT DISTINCT FROM vddd AND t.telefone = vnumero LIMIT 1;
  IF NOT FOUND THEN
    INSERT INTO glb_telefone (ddd, telefone) VALUES (vddd, vnumero) RETURNING codtelefone INTO vcodigo;
  END IF;
  RETURN vcodigo;
END $$;

-- Appends a line to a log text.
CREATE PROCEDURE pkgfuncoesdados.kvadicionamsglog(INOUT psbuffer text, psmsg text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF coalesce(psmsg, '') <> '' THEN
    psbuffer := CASE WHEN coalesce(psbuffer, '') = '' THEN psmsg ELSE psbuffer || E'\n' || psmsg END;
  END IF;
END $$;

-- Appends "title: current value -> new value" to a log text.
CREATE PROCEDURE pkgfuncoesdados.kvadicionacampolog(INOUT psbuffer text, pstitulo text, psvaloratual text,
                                                    psnovovalor text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CALL pkgfuncoesdados.kvadicionamsglog(psbuffer, coalesce(pstitulo, '?') || ': ' || coalesce(psvaloratual, '(vazio)')
                                                  || ' -> ' || coalesce(psnovovalor, '(vazio)'));
END $$;

-- Registers one change-log entry of a record, acted by the logged-on user.
CREATE PROCEDURE pkgfuncoesdados.kvcadastrarlog(picodtabela numeric, picodpk numeric, piconstpacao numeric,
                                                pslog text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF picodtabela IS NULL THEN
    PERFORM erro_negocio('Informe a tabela do registro.');
  END IF;
  -- The server logs the tables of its trigger itself; the program logs only records the user
  -- may read through the table's dictionary view.
  IF glb_logautomatico(picodtabela, NULL) THEN
    PERFORM erro_negocio('O log da tabela ' || picodtabela || ' é registrado pelo servidor.');
  END IF;
  PERFORM glb_exigeregistro(picodtabela, picodpk);
  INSERT INTO glb_log (codusuarioacao, codtabelasistema, codpk, constpacao, descracao)
  VALUES (nullif(pkgkova.kvgetuser(), -1), picodtabela, picodpk, piconstpacao, pslog);
END $$;

-- The default item of a detail table: the item PIITEM of the owner PICODIGO gets the flag
-- PICONSPADRAO; when it becomes the default (1), every other item of that owner loses it.
-- The table is one of gxr with the columns "item" and "conspadrao"; its first other
-- column is the owner's code.
CREATE PROCEDURE pkgfuncoesdados.kvajustaitempadrao(pstabela text, piconspadrao numeric, picodigo numeric,
                                                    piitem numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela text := lower(pstabela);
  vdono text;
BEGIN
  SELECT a.attname INTO vdono
    FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid
    JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'gxr' AND c.relname = vtabela AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('item', 'conspadrao')
     AND EXISTS (SELECT 1 FROM pg_catalog.pg_attribute i WHERE i.attrelid = c.oid AND i.attname = 'item')
     AND EXISTS (SELECT 1 FROM pg_catalog.pg_attribute p WHERE p.attrelid = c.oid AND p.attname = 'conspadrao')
   ORDER BY a.attnum LIMIT 1;
  IF NOT FOUND THEN
    PERFORM erro_negocio('A tabela ' || coalesce(pstabela, '(nula)') || ' não tem item padrão.');
  END IF;
  IF coalesce(piconspadrao, 0) = 1 THEN
    EXECUTE format('UPDATE gxr.%I SET conspadrao = CASE WHEN item = $2 THEN 1 ELSE 0 END WHERE %I = $1',
                   vtabela, vdono) USING picodigo, piitem;
  ELSE
    EXECUTE format('UPDATE gxr.%I SET conspadrao = 0 WHERE %I = $1 AND item = $2', vtabela, vdono)
      USING picodigo, piitem;
  END IF;
END $$;

-- Reads the row of the record as JSON; fills the dictionary entry, rowid, key and the
-- statement used. The table must be a table or view of gxr.
CREATE FUNCTION gxr.glb_leregistrolog(parowid text, INOUT prchamada pkgfuncoesdados.trchamalog,
                                      OUT pjlinha jsonb)
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela text := lower(prchamada.nometabela);
  vdic pkgfuncoesdados.trowtype1;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
                  WHERE n.nspname = 'gxr' AND c.relname = vtabela AND c.relkind IN ('r', 'v')) THEN
    PERFORM erro_negocio('Tabela ' || coalesce(prchamada.nometabela, '(nula)') || ' não encontrada.');
  END IF;
  SELECT d.coddicionario, d.nometabela, d.nomecampochave, d.codtabelasistema, d.descricao, d.conspossuifilha,
         d.conspossuipai, d.consusarowid, d.consmostralog, d.consmostradoc, d.consmostrafup, d.campodescricao
    INTO vdic
    FROM glb_dicionario d WHERE d.nometabela = upper(vtabela) ORDER BY d.coddicionario LIMIT 1;
  prchamada.nometabela := upper(vtabela);
  prchamada.dicionario := vdic;
  prchamada.arowid := parowid;
  prchamada.asql := format('SELECT to_jsonb(t) FROM gxr.%I t WHERE t.rowid = $1', vtabela);
  EXECUTE prchamada.asql INTO pjlinha USING parowid;
  IF pjlinha IS NOT NULL AND vdic.nomecampochave IS NOT NULL
     AND pjlinha ->> lower(vdic.nomecampochave) ~ '^-?[0-9]+(\.[0-9]+)?$' THEN
    prchamada.valorpk := (pjlinha ->> lower(vdic.nomecampochave))::numeric;
  END IF;
END $$;

-- Captures the record before a change into the log object.
CREATE PROCEDURE pkgfuncoesdados.kvlogantes(parowid text, INOUT prchamada pkgfuncoesdados.trchamalog)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vlido record;
BEGIN
  PERFORM gxr.glb_exigeleitura(prchamada.nometabela);
  SELECT * INTO vlido FROM gxr.glb_leregistrolog(parowid, prchamada);
  prchamada := vlido.prchamada;
  prchamada.alog := ROW(vlido.pjlinha::text, NULL, NULL)::pkgfuncoesdados.ttlog;
  prchamada.codlog := NULL;
END $$;

-- A secret column (passwords, keys): its comment in the catalogue starts with "[segredo]"
-- (COMMENT ON COLUMN). The change log records that it changed, never its values.
CREATE FUNCTION gxr.glb_colunasecreta(ptabela oid, pscoluna text) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT coalesce((SELECT pg_catalog.col_description(a.attrelid, a.attnum) LIKE '[segredo]%'
                     FROM pg_catalog.pg_attribute a
                    WHERE a.attrelid = ptabela AND a.attname = lower(pscoluna) AND NOT a.attisdropped), false) $$;

-- The text of a change for the change log: "title: before -> after" of the columns whose
-- values differ between the two rows (JSON; either may be null), titled by the dictionary
-- entry's items. Only the columns the entry marks as logged count, every column when none is
-- marked; null when nothing logged changed.
CREATE FUNCTION gxr.glb_textolog(pcoddicionario numeric, pjantes jsonb, pjdepois jsonb) RETURNS text
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtexto text;
  vcampo record;
  vmarcados boolean := EXISTS (SELECT 1 FROM glb_dicionariocampo c
                                WHERE c.coddicionario = pcoddicionario AND c.conslogar = 1);
  -- The base table of the entry, whose secret columns are logged as changed without values.
  vtabela oid := (SELECT c.oid FROM glb_dicionario d JOIN glb_tabelasistema t ON t.codtabelasistema = d.codtabelasistema
                    JOIN pg_catalog.pg_class c ON c.relname = lower(t.tabela)
                                              AND c.relnamespace = 'gxr'::pg_catalog.regnamespace
                   WHERE d.coddicionario = pcoddicionario);
BEGIN
  FOR vcampo IN
    SELECT k AS coluna,
           coalesce((SELECT c.descricao FROM glb_dicionariocampo c
                      WHERE c.coddicionario = pcoddicionario AND c.nomecoluna = upper(k)), k) AS titulo
      FROM (SELECT jsonb_object_keys(coalesce(pjdepois, pjantes)) AS k) x
     WHERE k <> 'rowid'
       AND (NOT vmarcados OR EXISTS (SELECT 1 FROM glb_dicionariocampo c
                                      WHERE c.coddicionario = pcoddicionario
                                        AND c.nomecoluna = upper(k) AND c.conslogar = 1))
     ORDER BY k
  LOOP
    IF (pjantes -> vcampo.coluna) IS DISTINCT FROM (pjdepois -> vcampo.coluna) THEN
      IF gxr.glb_colunasecreta(vtabela, vcampo.coluna) THEN
        CALL pkgfuncoesdados.kvadicionamsglog(vtexto, vcampo.titulo || ': (alterado)');
      ELSE
        CALL pkgfuncoesdados.kvadicionacampolog(vtexto, vcampo.titulo, pjantes ->> vcampo.coluna,
                                                pjdepois ->> vcampo.coluna);
      END IF;
    END IF;
  END LOOP;
  RETURN vtexto;
END $$;

-- Whether the server's trigger already logs every change of the system table (its
-- glb_tabelasistema row) or of the table or view named.
CREATE FUNCTION gxr.glb_logautomatico(pcodtabelasistema numeric, pstabela text) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_trigger g
                   JOIN pg_catalog.pg_class c ON c.oid = g.tgrelid
                   JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
                  WHERE n.nspname = 'gxr' AND g.tgname = 'glb_log_auditoria'
                    AND (c.relname = lower(pstabela)
                         OR c.relname IN (SELECT lower(t.tabela) FROM glb_tabelasistema t
                                           WHERE t.codtabelasistema = pcodtabelasistema)))
$$;

-- Captures the record after the change, compares it with what KVLOGANTES captured and
-- registers the change-log entry: the logged columns of the dictionary entry (every column
-- when none is marked) whose values changed. Action: "I" without a row before, "D" without
-- a row after, else "U"; logged as 1, 3 and 2. A table whose changes the server's trigger
-- logs gets no second entry.
CREATE PROCEDURE pkgfuncoesdados.kvlogdepois(parowid text, INOUT prchamada pkgfuncoesdados.trchamalog)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vantes jsonb := (prchamada.alog).antes::jsonb;
  vdepois jsonb;
  vtexto text;
  vlido record;
BEGIN
  PERFORM gxr.glb_exigeleitura(prchamada.nometabela);
  SELECT * INTO vlido FROM gxr.glb_leregistrolog(parowid, prchamada);
  prchamada := vlido.prchamada;
  vdepois := vlido.pjlinha;
  IF vantes IS NULL AND vdepois IS NULL THEN
    PERFORM erro_negocio('Registro não encontrado para o log: ' || coalesce(parowid, '(nulo)') || '.');
  END IF;
  prchamada.action := CASE WHEN vantes IS NULL THEN 'I' WHEN vdepois IS NULL THEN 'D' ELSE 'U' END;
  IF prchamada.valorpk IS NULL AND vantes IS NOT NULL AND (prchamada.dicionario).nomecampochave IS NOT NULL THEN
    prchamada.valorpk := (vantes ->> lower((prchamada.dicionario).nomecampochave))::numeric;
  END IF;
  vtexto := gxr.glb_textolog((prchamada.dicionario).coddicionario, vantes, vdepois);
  prchamada.alog := ROW((prchamada.alog).antes, vdepois::text, vtexto)::pkgfuncoesdados.ttlog;
  IF vtexto IS NOT NULL
     AND NOT gxr.glb_logautomatico((prchamada.dicionario).codtabelasistema, prchamada.nometabela) THEN
    INSERT INTO glb_log (codusuarioacao, codtabelasistema, codpk, constpacao, descracao)
    VALUES (nullif(pkgkova.kvgetuser(), -1), (prchamada.dicionario).codtabelasistema, prchamada.valorpk,
            CASE prchamada.action WHEN 'I' THEN 1 WHEN 'U' THEN 2 ELSE 3 END, vtexto)
    RETURNING codlog INTO prchamada.codlog;
  END IF;
END $$;

-- Unit and unit factor of a product: the product's own when it has them; the values passed
-- in stay for a product not yet registered.
CREATE PROCEDURE pkgfuncoesdados.kvobterunidadefatorunitario(picodproduto numeric, INOUT picodunidade numeric,
                                                             INOUT pnfatorunitario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  p gxr.cpro_produto%ROWTYPE;
BEGIN
  SELECT * INTO p FROM cpro_produto WHERE codproduto = picodproduto;
  IF FOUND THEN
    picodunidade := coalesce(p.codunidade, picodunidade);
    pnfatorunitario := coalesce(p.fatorunitario, pnfatorunitario, 1);
  END IF;
  pnfatorunitario := coalesce(pnfatorunitario, 1);
END $$;
