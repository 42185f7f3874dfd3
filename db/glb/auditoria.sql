-- The change log of records, written by the server: one trigger function on every table
-- whose dictionary entry offers the log (consmostralog = 1), found through the entry's
-- system table (glb_tabelasistema). Users read the log through vw_glb_log (with the table by
-- its dictionary description, v_tabela, and the time as text, v_dhacao), the entries of records
-- they may read (gxr.glb_registrolegivel); nobody but the
-- owner writes glb_log or changes the triggers.

CREATE VIEW gxr.vw_glb_log WITH (security_barrier) AS
  SELECT l.codlog, l.codusuarioacao, l.codtabelasistema, l.constpacao, l.codpk, l.dhacao,
         coalesce(u.nome, '(desconhecido)') AS v_usuarioacao,
         CASE l.constpacao WHEN 1 THEN 'Inclusão' WHEN 2 THEN 'Alteração' WHEN 3 THEN 'Exclusão' END AS v_tpacao,
         l.descracao, l.rowid,
         coalesce((SELECT min(d.descricao) FROM gxr.glb_dicionario d
                    WHERE d.codtabelasistema = l.codtabelasistema), t.tabela) AS v_tabela,
         to_char(l.dhacao, 'DD/MM/YYYY HH24:MI:SS') AS v_dhacao
    FROM gxr.glb_log l
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = l.codusuarioacao
    LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = l.codtabelasistema
   WHERE (SELECT gxr.glb_administrador()) OR gxr.glb_registrolegivel(l.codtabelasistema, l.codpk);
GRANT SELECT ON gxr.vw_glb_log TO gxr_usuario;

-- Logs one row change: the acting user from the logged-on role, the table's system code, the
-- key named by the dictionary entry, the action (1 insert, 2 update, 3 delete) and the
-- "title: before -> after" lines of gxr.glb_textolog. An update that changes no logged column
-- leaves no entry. It runs with the rights of the statement's caller, which for the system's
-- tables is the owner: users write them only through the packages.
CREATE FUNCTION gxr.glb_logauditoria() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela numeric;
  vdic record;
  vantes jsonb;
  vdepois jsonb;
  vtexto text;
BEGIN
  SELECT t.codtabelasistema INTO vtabela FROM glb_tabelasistema t WHERE upper(t.tabela) = upper(TG_TABLE_NAME);
  SELECT d.coddicionario, lower(d.nomecampochave) AS chave INTO vdic
    FROM glb_dicionario d
   WHERE d.codtabelasistema = vtabela AND d.consmostralog = 1
   ORDER BY d.coddicionario LIMIT 1;
  IF vdic.coddicionario IS NULL THEN
    RETURN NULL;    -- the entry no longer asks for the log
  END IF;
  IF TG_OP <> 'INSERT' THEN vantes := to_jsonb(OLD); END IF;
  IF TG_OP <> 'DELETE' THEN vdepois := to_jsonb(NEW); END IF;
  vtexto := gxr.glb_textolog(vdic.coddicionario, vantes, vdepois);
  IF TG_OP = 'UPDATE' AND vtexto IS NULL THEN
    RETURN NULL;
  END IF;
  INSERT INTO glb_log (codusuarioacao, codtabelasistema, codpk, constpacao, descracao)
  VALUES (nullif(pkgkova.kvgetuser(), -1), vtabela,
          CASE WHEN coalesce(vdepois, vantes) ->> vdic.chave ~ '^-?[0-9]+(\.[0-9]+)?$'
               THEN (coalesce(vdepois, vantes) ->> vdic.chave)::numeric END,
          CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END, vtexto);
  RETURN NULL;
END $$;

-- Puts the trigger on every base table of gxr that a dictionary entry asking for the log
-- names through its system table (again where it is, so it can run after any change of the
-- dictionary). Names come from the catalogue, never from the stored text.
CREATE FUNCTION gxr.glb_logauditoriainstala() RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela text;
BEGIN
  FOR vtabela IN
    SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
     WHERE n.nspname = 'gxr' AND c.relkind = 'r'
       AND upper(c.relname) IN (SELECT upper(t.tabela) FROM glb_tabelasistema t
                                  JOIN glb_dicionario d ON d.codtabelasistema = t.codtabelasistema
                                 WHERE d.consmostralog = 1)
  LOOP
    EXECUTE format('CREATE OR REPLACE TRIGGER glb_log_auditoria AFTER INSERT OR UPDATE OR DELETE ON gxr.%I '
                   'FOR EACH ROW EXECUTE FUNCTION gxr.glb_logauditoria()', vtabela);
  END LOOP;
END $$;

SELECT gxr.glb_logauditoriainstala();
