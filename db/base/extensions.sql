CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto;

CREATE SCHEMA gxr AUTHORIZATION gxr_owner;
CREATE SCHEMA compat AUTHORIZATION gxr_owner;

-- Client SQL is written for Oracle: the application schema first, then what supplies
-- Oracle's functions (compat, then orafce's "oracle") ahead of PostgreSQL's own.
DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET search_path = gxr, compat, oracle, pg_catalog, public',
                 current_database());
END $$;
SET search_path = gxr, compat, oracle, pg_catalog, public;
