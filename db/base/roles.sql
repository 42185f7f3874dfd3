-- Cluster-wide roles; several databases of one cluster share them.
--   gxr_owner    owns every object; writing procedures run with its rights
--   gxr_usuario  group of the system's users; reads views, calls packages
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gxr_owner') THEN
    CREATE ROLE gxr_owner NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gxr_usuario') THEN
    CREATE ROLE gxr_usuario NOLOGIN;
  END IF;
END $$;
