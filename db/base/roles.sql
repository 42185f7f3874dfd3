-- Cluster-wide roles; several databases of one cluster share them.
--   gxr_owner    owns every object; writing procedures run with its rights
--   gxr_usuario  group of the system's users; reads views, calls packages
--   gxr_envioemail  users who send the letter templates' e-mail: only they receive the
--                   templates' SMTP password (gxr.glb_modelocartasenha)
--   gxr_senhaprovisoria  users whose password an administrator reset: in place of
--                   gxr_usuario until they change it, they may log on and change it, nothing else
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gxr_owner') THEN
    CREATE ROLE gxr_owner NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gxr_usuario') THEN
    CREATE ROLE gxr_usuario NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gxr_envioemail') THEN
    CREATE ROLE gxr_envioemail NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gxr_senhaprovisoria') THEN
    CREATE ROLE gxr_senhaprovisoria NOLOGIN;
  END IF;
END $$;
