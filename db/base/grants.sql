-- Everything belongs to gxr_owner. The system's users (gxr_usuario) get USAGE on the schemas
-- and EXECUTE on every member of the package schemas (pkg…): those are the client's interface,
-- and each member checks the caller's rights itself (docs/database.md). Everything else —
-- views, tables, the helper functions of gxr and compat — is granted one by one, by name, in
-- the file that creates it; base/seguranca.sql, which the loader runs last, takes EXECUTE
-- away from PUBLIC.
DO $$
DECLARE s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname IN ('gxr', 'compat') OR nspname LIKE 'pkg%'
  LOOP
    EXECUTE format('ALTER SCHEMA %I OWNER TO gxr_owner', s);
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO gxr_usuario', s);
    IF s LIKE 'pkg%' THEN
      EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO gxr_usuario', s);
      EXECUTE format('GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA %I TO gxr_usuario', s);
    END IF;
  END LOOP;
END $$;
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT c.relname, c.relkind, n.nspname FROM pg_class c
             JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE (n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%')
              AND c.relkind IN ('r', 'v', 'S')
              -- a sequence owned by a column follows its table
              AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_class'::regclass
                                 AND d.objid = c.oid AND d.deptype IN ('a', 'i'))
  LOOP
    EXECUTE format('ALTER %s %I.%I OWNER TO gxr_owner',
                   CASE r.relkind WHEN 'r' THEN 'TABLE' WHEN 'v' THEN 'VIEW' ELSE 'SEQUENCE' END,
                   r.nspname, r.relname);
  END LOOP;
END $$;
-- Writing procedures run as gxr_owner (SECURITY DEFINER); their owner must be it too.
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prokind FROM pg_proc p
             JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname IN ('gxr', 'compat') OR n.nspname LIKE 'pkg%'
  LOOP
    EXECUTE format('ALTER %s %s OWNER TO gxr_owner',
                   CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.sig);
  END LOOP;
END $$;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public, oracle TO gxr_usuario;

-- A user whose password an administrator reset belongs to gxr_senhaprovisoria instead of
-- gxr_usuario until he changes it: he logs on (his own row, the logon procedure) and changes
-- it, nothing else.
GRANT USAGE ON SCHEMA gxr, pkgglb, pkgkova TO gxr_senhaprovisoria;
GRANT EXECUTE ON PROCEDURE pkgglb.usuariosenhamudar(text) TO gxr_senhaprovisoria;
GRANT EXECUTE ON PROCEDURE pkgglb.logongxr TO gxr_senhaprovisoria;
GRANT EXECUTE ON FUNCTION pkgkova.kvgetuser() TO gxr_senhaprovisoria;
GRANT SELECT ON gxr.vw_glb_usuario, gxr.vw_glb_usuarioatual TO gxr_senhaprovisoria;
