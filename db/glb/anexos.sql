-- What the attachments and follow-up forms of any record read: the documents (without their
-- content, which the main data module reads on request), their ties to records, the notes
-- with their descriptions, and the subject of a note when the dictionary gives none.

-- How many records use a document and which ("Exemplo 1001; Posto de trabalho 7": the table's
-- dictionary description, else its name, and the key), kept on the document by the triggers
-- below whenever its relations change, so that the attachments manager lists 100,000 documents
-- as fast as it reads them.
CREATE FUNCTION gxr.glb_documentoresumerel() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  UPDATE gxr.glb_documento d
     SET relacionamentos = coalesce(r.relacionamentos, 0), descrelacionamentos = r.descrelacionamentos
    FROM (SELECT a.coddocumento FROM alterados a GROUP BY a.coddocumento) a
    LEFT JOIN LATERAL (
           SELECT count(*) AS relacionamentos,
                  left(string_agg(coalesce((SELECT min(g.descricao) FROM gxr.glb_dicionario g
                                             WHERE g.codtabelasistema = x.codtabelasistema),
                                           t.tabela, 'Tabela ' || x.codtabelasistema) || ' ' || x.codpk, '; '
                                  ORDER BY x.codtabelasistema, x.codpk), 4000) AS descrelacionamentos
             FROM gxr.glb_documentorel x
             LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = x.codtabelasistema
            WHERE x.coddocumento = a.coddocumento) r ON true
   WHERE d.coddocumento = a.coddocumento;
  RETURN NULL;
END $$;
CREATE TRIGGER glb_documentorel_inclui AFTER INSERT ON gxr.glb_documentorel
  REFERENCING NEW TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();
CREATE TRIGGER glb_documentorel_exclui AFTER DELETE ON gxr.glb_documentorel
  REFERENCING OLD TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();
CREATE TRIGGER glb_documentorel_altera_novos AFTER UPDATE ON gxr.glb_documentorel
  REFERENCING NEW TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();
CREATE TRIGGER glb_documentorel_altera_antigos AFTER UPDATE ON gxr.glb_documentorel
  REFERENCING OLD TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();

-- The dictionary views of a system table that the logged-on user may read (granted to him,
-- no row security of their own), with their key column and its type.
CREATE FUNCTION gxr.glb_visoesdicionario(picodtabelasistema numeric)
  RETURNS TABLE (relname name, attname name, tipo text)
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT c.relname, a.attname, pg_catalog.format_type(a.atttypid, NULL)
    FROM gxr.glb_dicionario d
    JOIN pg_catalog.pg_class c ON c.relname = lower(d.nometabela) AND c.relkind IN ('r', 'v', 'm')
                              AND c.relnamespace = 'gxr'::pg_catalog.regnamespace AND NOT c.relrowsecurity
    JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attname = lower(d.nomecampochave)
                                  AND a.attnum > 0 AND NOT a.attisdropped
   WHERE d.codtabelasistema = picodtabelasistema
     AND pg_catalog.has_table_privilege(session_user, c.oid, 'SELECT')
   ORDER BY d.coddicionario $$;

-- A record (system table, key) the logged-on user may read: an administrator any; anyone else
-- one that the table's dictionary view granted to him shows him (that view keeps to his
-- companies, his own rows, …); a note's record for the note. A table without such a view is
-- the administrators'.
CREATE FUNCTION gxr.glb_registrolegivel(picodtabelasistema numeric, picodpk numeric) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vdic record;
  vachou boolean;
BEGIN
  IF gxr.glb_administrador() THEN
    RETURN true;
  END IF;
  IF picodtabelasistema IS NULL OR picodpk IS NULL THEN
    RETURN false;
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.glb_tabelasistema t
              WHERE t.codtabelasistema = picodtabelasistema AND upper(t.tabela) = 'GLB_FOLLOWUP') THEN
    RETURN EXISTS (SELECT 1 FROM gxr.glb_followup f
                    WHERE f.codfollowup = picodpk AND f.codtabelasistema <> picodtabelasistema
                      AND (f.codusuario = pkgkova.kvgetuser() OR gxr.glb_registrolegivel(f.codtabelasistema, f.codpk)));
  END IF;
  FOR vdic IN SELECT * FROM gxr.glb_visoesdicionario(picodtabelasistema) LOOP
    BEGIN
      EXECUTE format('SELECT EXISTS (SELECT 1 FROM gxr.%I x WHERE x.%I = $1::%s)', vdic.relname, vdic.attname, vdic.tipo)
        INTO vachou USING picodpk;
    EXCEPTION WHEN OTHERS THEN
      vachou := false;    -- a view the user could not read either
    END;
    IF vachou THEN
      RETURN true;
    END IF;
  END LOOP;
  RETURN false;
END $$;

-- An attachment the logged-on user may read and change: an administrator any; anyone else his
-- own (he stored it) or one of a record he may read.
CREATE FUNCTION gxr.glb_documentolegivel(picoddocumento numeric) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT gxr.glb_administrador()
      OR EXISTS (SELECT 1 FROM gxr.glb_documento d
                  WHERE d.coddocumento = picoddocumento AND d.codusuario = pkgkova.kvgetuser())
      OR EXISTS (SELECT 1 FROM gxr.glb_documentorel r
                  WHERE r.coddocumento = picoddocumento AND gxr.glb_registrolegivel(r.codtabelasistema, r.codpk)) $$;

-- The same rule for every row of a list at once (the records that the rows of psorigem,
-- glb_documentorel or glb_followup, name and the user may read): one query per system table
-- instead of one per row, for the views and row security over many rows.
CREATE FUNCTION gxr.glb_registroslegiveis(psorigem text)
  RETURNS TABLE (codtabelasistema numeric, codpk numeric)
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnota numeric := (SELECT t.codtabelasistema FROM gxr.glb_tabelasistema t WHERE upper(t.tabela) = 'GLB_FOLLOWUP');
  vcodigo numeric;
  vdic record;
BEGIN
  IF psorigem IS NULL OR psorigem NOT IN ('glb_documentorel', 'glb_followup') THEN
    PERFORM compat.erro_negocio('Origem inválida: ' || coalesce(psorigem, '(nula)') || '.');
  END IF;
  FOR vcodigo IN EXECUTE format('SELECT DISTINCT s.codtabelasistema FROM gxr.%I s', psorigem) LOOP
    IF vcodigo = vnota THEN
      IF psorigem = 'glb_documentorel' THEN
        RETURN QUERY SELECT vnota, f.codfollowup FROM gxr.glb_followup f
                      WHERE f.codusuario = pkgkova.kvgetuser()
                         OR (f.codtabelasistema, f.codpk) IN (SELECT * FROM gxr.glb_registroslegiveis('glb_followup'));
      END IF;
      CONTINUE;
    END IF;
    FOR vdic IN SELECT * FROM gxr.glb_visoesdicionario(vcodigo) LOOP
      BEGIN
        RETURN QUERY EXECUTE format('SELECT DISTINCT s.codtabelasistema, s.codpk FROM gxr.%I s'
                                    ' WHERE s.codtabelasistema = $1'
                                    '   AND EXISTS (SELECT 1 FROM gxr.%I x WHERE x.%I = s.codpk::%s)',
                                    psorigem, vdic.relname, vdic.attname, vdic.tipo)
          USING vcodigo;
      EXCEPTION WHEN OTHERS THEN
        NULL;    -- a view the user could not read either
      END;
    END LOOP;
  END LOOP;
END $$;

-- The documents the user may read through the records they are tied to.
CREATE FUNCTION gxr.glb_documentoslegiveis() RETURNS SETOF numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT r.coddocumento FROM gxr.glb_documentorel r
   WHERE (r.codtabelasistema, r.codpk) IN (SELECT * FROM gxr.glb_registroslegiveis('glb_documentorel')) $$;
GRANT EXECUTE ON FUNCTION gxr.glb_registrolegivel(numeric, numeric), gxr.glb_documentolegivel(numeric),
  gxr.glb_registroslegiveis(text), gxr.glb_documentoslegiveis() TO gxr_usuario;

-- The writers of attachments refuse a record or a document the caller may not read.
CREATE FUNCTION gxr.glb_exigeregistro(picodtabelasistema numeric, picodpk numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT gxr.glb_registrolegivel(picodtabelasistema, picodpk) THEN
    PERFORM compat.erro_negocio('O usuário não tem acesso ao registro ' || coalesce(picodpk::text, '(nulo)')
                                || ' da tabela ' || coalesce(picodtabelasistema::text, '(nula)') || '.');
  END IF;
END $$;
CREATE FUNCTION gxr.glb_exigedocumento(picoddocumento numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT gxr.glb_documentolegivel(picoddocumento) THEN
    PERFORM compat.erro_negocio('Documento não encontrado.');
  END IF;
END $$;

-- The program reads a document's content from glb_documento itself, and its ties from
-- glb_documentorel: the rows a user may read, by the rule above.
ALTER TABLE gxr.glb_documento ENABLE ROW LEVEL SECURITY;
CREATE POLICY glb_documento_leitura ON gxr.glb_documento FOR SELECT TO gxr_usuario
  USING ((SELECT gxr.glb_administrador()) OR codusuario = (SELECT pkgkova.kvgetuser())
         OR coddocumento IN (SELECT gxr.glb_documentoslegiveis()));
ALTER TABLE gxr.glb_documentorel ENABLE ROW LEVEL SECURITY;
CREATE POLICY glb_documentorel_leitura ON gxr.glb_documentorel FOR SELECT TO gxr_usuario
  USING ((SELECT gxr.glb_administrador())
         OR (codtabelasistema, codpk) IN (SELECT * FROM gxr.glb_registroslegiveis('glb_documentorel')));

-- The attachments manager reads besides where a document is kept and its size in Kbytes and
-- Mbytes.
CREATE VIEW gxr.vw_glb_documento WITH (security_barrier) AS
  SELECT d.coddocumento, d.descrdocumento, d.dhcadastro, d.dtvalidade, d.dtrevisao, d.conslocalgravacao,
         d.arquivoorigem, d.tamanhobytes, d.rowid, d.relacionamentos, d.descrelacionamentos::text AS descrelacionamentos,
         CASE d.conslocalgravacao WHEN 65 THEN 'Banco de dados' WHEN 84 THEN 'AWS S3 (documentos)'
              ELSE 'AWS S3' END::text AS localgravacao,
         round(d.tamanhobytes / 1024, 2) AS tamanhokbytes,
         round(d.tamanhobytes / 1024 / 1024, 2) AS tamanhombytes
    FROM gxr.glb_documento d
   WHERE (SELECT gxr.glb_administrador()) OR d.codusuario = (SELECT pkgkova.kvgetuser())
      OR d.coddocumento IN (SELECT gxr.glb_documentoslegiveis());

-- One row per note, of a record the user may read (or his own); ANEXOS counts the documents
-- attached to the note itself.
CREATE VIEW gxr.vw_glb_followup WITH (security_barrier) AS
  SELECT f.codfollowup, f.consassunto, a.descricao AS assunto, f.codpessoa, p.nome AS pessoa, f.codpk,
         f.codtabelasistema, t.tabela AS tabelasistema, f.codusuario, coalesce(u.apelido, u.nome) AS usuario,
         f.consmeio, m.descricao AS meio, f.contato, f.dhcadastro, f.texto,
         (SELECT count(*) FROM gxr.glb_documentorel r
           WHERE r.codpk = f.codfollowup
             AND r.codtabelasistema = (SELECT s.codtabelasistema FROM gxr.glb_tabelasistema s
                                        WHERE upper(s.tabela) = 'GLB_FOLLOWUP'))::numeric AS anexos,
         f.rowid
    FROM gxr.glb_followup f
    LEFT JOIN gxr.glb_constante a ON a.codconstante = f.consassunto
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = f.codpessoa
    LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = f.codtabelasistema
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = f.codusuario
    LEFT JOIN gxr.glb_constante m ON m.codconstante = f.consmeio
   WHERE (SELECT gxr.glb_administrador()) OR f.codusuario = (SELECT pkgkova.kvgetuser())
      OR (f.codtabelasistema, f.codpk) IN (SELECT * FROM gxr.glb_registroslegiveis('glb_followup'));

-- The subject given to notes of a table whose dictionary entry names none.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (23, 'Assunto do followup');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES (67, 23, 'Comercial');

GRANT SELECT ON gxr.vw_glb_documento, gxr.vw_glb_followup, gxr.glb_documentorel TO gxr_usuario;
