-- The loader's last step, after every file of load-order.txt (demo data included): the rights
-- rules that no file may forget (docs/database.md). Loading fails here when a function breaks
-- them, naming it.

-- No temporary objects for PUBLIC: a caller's temporary table or view is what would shadow
-- the names that a function running as its owner reads. No role of the system needs them.
DO $$
BEGIN
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
END $$;

-- Functions of extensions that run as their owner (orafce's dbms_alert writes to unqualified
-- tables as the superuser) are not PUBLIC's: a role that needs one is granted it by name.
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prokind FROM pg_catalog.pg_proc p
             JOIN pg_catalog.pg_depend d ON d.classid = 'pg_catalog.pg_proc'::regclass AND d.objid = p.oid
                                        AND d.deptype = 'e'
            WHERE p.prosecdef
  LOOP
    EXECUTE format('REVOKE EXECUTE ON %s %s FROM PUBLIC',
                   CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.sig);
  END LOOP;
END $$;

-- Our functions: no EXECUTE for PUBLIC (the files grant gxr_usuario what it calls); a fixed
-- search_path on every SECURITY DEFINER one, and pg_temp last on every path a function sets
-- (unnamed, pg_temp would be searched first).
ALTER DEFAULT PRIVILEGES FOR ROLE gxr_owner REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
DO $$
DECLARE
  r record;
  vcaminho text[];
  vsemcaminho text[] := '{}';
BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prokind, p.prosecdef,
                  (SELECT substr(c, length('search_path=') + 1) FROM unnest(p.proconfig) c
                    WHERE c LIKE 'search_path=%') AS caminho
             FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%'
  LOOP
    EXECUTE format('REVOKE EXECUTE ON %s %s FROM PUBLIC',
                   CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.sig);
    IF r.caminho IS NULL THEN
      IF r.prosecdef THEN
        vsemcaminho := vsemcaminho || r.sig::text;
      END IF;
      CONTINUE;
    END IF;
    vcaminho := ARRAY(SELECT btrim(e) FROM unnest(string_to_array(r.caminho, ',')) e
                       WHERE btrim(e) NOT IN ('pg_temp', '"pg_temp"', ''));
    IF r.caminho IS DISTINCT FROM array_to_string(vcaminho || 'pg_temp'::text, ', ') THEN
      EXECUTE format('ALTER %s %s SET search_path = %s',
                     CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.sig,
                     array_to_string(vcaminho || 'pg_temp'::text, ', '));
    END IF;
  END LOOP;
  IF cardinality(vsemcaminho) > 0 THEN
    RAISE EXCEPTION 'SECURITY DEFINER functions without SET search_path: %', array_to_string(vsemcaminho, ', ')
      USING HINT = 'Add SET search_path = <schemas>, pg_catalog, pg_temp (docs/database.md).';
  END IF;
END $$;

-- The whole database, whoever made it: a function that runs as its owner either pins its
-- search path with pg_temp last or is not PUBLIC's to call.
DO $$
DECLARE
  vfalhas text;
BEGIN
  SELECT string_agg(p.oid::regprocedure::text, ', ') INTO vfalhas
    FROM pg_catalog.pg_proc p
   WHERE p.prosecdef
     AND pg_catalog.has_function_privilege('public', p.oid, 'EXECUTE')
     AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c
                      WHERE c LIKE 'search_path=%' AND c ~ '(^|[=,])\s*"?pg_temp"?\s*$');
  IF vfalhas IS NOT NULL THEN
    RAISE EXCEPTION 'SECURITY DEFINER functions open to PUBLIC without pg_temp last in search_path: %', vfalhas;
  END IF;
END $$;

-- Views that show a user only some rows (by his companies, his own rows, what is shared with
-- him, his rights) are security barriers: without one, a condition of the caller's runs before
-- the view's filter and its errors or its functions see the hidden rows. A view filters when
-- it calls, or reads a view that calls, a function that asks who the caller is. A granted view
-- that filters and is no barrier fails the load, naming it.
DO $$
DECLARE
  vfalhas text;
BEGIN
  WITH RECURSIVE
  identidade(oid) AS (
    SELECT p.oid FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
     WHERE (n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%')
       AND p.prosrc ~* '\m(kvgetuser|glb_administrador|glb_adminkova|glb_acessomenu|session_user|current_user)\M'),
  dependencia AS (
    SELECT DISTINCT r.ev_class AS visao, d.refclassid, d.refobjid
      FROM pg_catalog.pg_rewrite r
      JOIN pg_catalog.pg_depend d ON d.classid = 'pg_catalog.pg_rewrite'::pg_catalog.regclass AND d.objid = r.oid
     WHERE d.refobjid <> r.ev_class),
  filtra(oid) AS (
    SELECT d.visao FROM dependencia d JOIN identidade i ON d.refclassid = 'pg_catalog.pg_proc'::pg_catalog.regclass
                                                      AND d.refobjid = i.oid
    UNION
    SELECT c.oid FROM pg_catalog.pg_class c
     WHERE c.relkind = 'v' AND pg_catalog.pg_get_viewdef(c.oid) ~* '\m(session_user|current_user)\M'
    UNION
    SELECT d.visao FROM dependencia d JOIN filtra f ON d.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass
                                                  AND d.refobjid = f.oid)
  SELECT string_agg(DISTINCT pg_catalog.format('%I.%I', n.nspname, c.relname), ', ') INTO vfalhas
    FROM filtra f JOIN pg_catalog.pg_class c ON c.oid = f.oid
    JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
   WHERE c.relkind = 'v' AND (n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%')
     AND (pg_catalog.has_table_privilege('gxr_usuario', c.oid, 'SELECT')
          OR pg_catalog.has_table_privilege('public', c.oid, 'SELECT'))
     AND NOT coalesce(c.reloptions::text[] && ARRAY['security_barrier=true', 'security_barrier=on'], false);
  IF vfalhas IS NOT NULL THEN
    RAISE EXCEPTION 'granted views that filter rows by the caller and are no security barrier: %', vfalhas
      USING HINT = 'CREATE VIEW … WITH (security_barrier) AS … (docs/database.md).';
  END IF;
END $$;
