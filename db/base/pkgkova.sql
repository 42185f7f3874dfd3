-- The system's own database package: session context and small helpers.
CREATE SCHEMA pkgkova AUTHORIZATION gxr_owner;

-- Stores a value in the session context ("kova." + name), read by views with
-- current_setting. The user code is not one of them: kvGetUser derives it from the role.
CREATE PROCEDURE pkgkova.kvsetcontext(psnome text, psvalor text)
  LANGUAGE plpgsql
  AS $$
BEGIN
  IF psnome IS NULL OR psnome !~ '^[A-Za-z_][A-Za-z0-9_]*$' THEN
    PERFORM compat.erro_negocio('Nome de contexto inválido: ' || coalesce(psnome, '(nulo)'));
  END IF;
  IF lower(psnome) = 'codusuario' THEN
    PERFORM compat.erro_negocio('O usuário da sessão não pode ser alterado.');
  END IF;
  PERFORM set_config('kova.' || lower(psnome), coalesce(psvalor, ''), false);
END $$;

-- Upper case without accents: how names are compared whatever the way they were typed
-- ("São João" and "SAO JOAO" give "SAO JOAO").
CREATE FUNCTION pkgkova.kvnormalizetext(pstexto text) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT pg_catalog.translate(pg_catalog.upper(pstexto), 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ', 'AAAAAEEEEIIIIOOOOOUUUUCN') $$;

-- a / b, 0 when b is 0 or missing.
CREATE FUNCTION pkgkova.kvdiv(pn1 numeric, pn2 numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  SET search_path = pg_catalog, pg_temp
  AS $$ SELECT CASE WHEN coalesce(pn2, 0) = 0 THEN 0 ELSE pn1 / pn2 END $$;
GRANT EXECUTE ON FUNCTION pkgkova.kvdiv(numeric, numeric) TO gxr_usuario;

-- Code of the system user logged on in this session: the user row (a person, not a group)
-- of the logged-on role. Returns -1 when the role is no user of the system.
-- In PL/pgSQL so that its plan is kept for the session (it is asked several times a call).
CREATE FUNCTION pkgkova.kvgetuser() RETURNS integer
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$
BEGIN
  RETURN coalesce((SELECT u.codusuario FROM gxr.glb_usuario u
                    WHERE lower(u.login) = lower(session_user::text)
                      AND u.consgrupo = 81), -1);
END $$;

-- Ends another session of the logged-on role in this database: the one with process id
-- PISID started at PISERIAL (seconds since 1970, so a reused process id is not mistaken).
-- It runs with the caller's rights: the server lets a role end only its own sessions, and
-- the check below refuses anything else before asking.
CREATE FUNCTION pkgkova.kvencerrasessao(pisid integer, piserial bigint) RETURNS void
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a
                  WHERE a.pid = pisid AND a.pid <> pg_catalog.pg_backend_pid()
                    AND a.usename = session_user AND a.datname = pg_catalog.current_database()
                    AND pg_catalog.floor(pg_catalog.date_part('epoch', a.backend_start))::bigint = piserial) THEN
    PERFORM compat.erro_negocio('Sessão ' || coalesce(pisid::text, '(nula)') || ' não encontrada entre as suas.');
  END IF;
  IF NOT pg_catalog.pg_terminate_backend(pisid, 5000) THEN
    PERFORM compat.erro_negocio('A sessão ' || pisid || ' não terminou.');
  END IF;
END $$;
