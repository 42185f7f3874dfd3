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

-- Code of the system user logged on in this session: the user row (a person, not a group)
-- of the logged-on role. Returns -1 when the role is no user of the system.
CREATE FUNCTION pkgkova.kvgetuser() RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT coalesce((SELECT u.codusuario FROM gxr.glb_usuario u
                          WHERE lower(u.login) = lower(session_user::text)
                            AND u.consgrupo = 81), -1) $$;
