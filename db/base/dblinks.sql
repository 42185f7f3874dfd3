-- Database links (Oracle's CREATE DATABASE LINK): a postgres_fdw server of the database with
-- the owner's user mapping, reached by dblink. The extensions live in extlink, which only the
-- owner may use; the maker's administrators create, replace, drop and test links through the
-- functions below, which check every name and never let typed text become SQL.
CREATE SCHEMA extlink;
CREATE EXTENSION IF NOT EXISTS dblink SCHEMA extlink;
CREATE EXTENSION IF NOT EXISTS postgres_fdw SCHEMA extlink;
GRANT USAGE ON SCHEMA extlink TO gxr_owner;
GRANT USAGE ON FOREIGN DATA WRAPPER postgres_fdw TO gxr_owner;

-- What the owner's mappings do not tell back: the remote user and the connect string as they
-- were typed, and when the link was made. Never the password.
CREATE TABLE compat.db_link (
  db_link  varchar(128) PRIMARY KEY,
  username varchar(63)  NOT NULL,
  host     text         NOT NULL,
  created  timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid    text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE VIEW compat.user_db_links WITH (security_barrier) AS
  SELECT l.db_link, l.username, l.host, l.created, l.rowid
    FROM compat.db_link l
    JOIN pg_catalog.pg_foreign_server s ON s.srvname = l.db_link
   WHERE gxr.glb_adminkova();
GRANT SELECT ON compat.user_db_links TO gxr_usuario;

-- The options of a connect string "host=… port=… dbname=…" (values bare or in apostrophes),
-- as the server's options; only host, hostaddr, port, dbname, sslmode and connect_timeout
-- are taken (a user, a password or a file named there is refused).
CREATE FUNCTION compat.dblink_opcoes(psconexao text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
DECLARE
  vresto text := btrim(coalesce(psconexao, ''), E' \t\r\n');
  m text[];
  vopcoes text[] := '{}';
  vchaves text[] := '{}';
  vvalor text;
BEGIN
  IF vresto = '' THEN PERFORM compat.erro_negocio('Informe a string de conexão.'); END IF;
  WHILE vresto <> '' LOOP
    m := regexp_match(vresto, '^([a-z_]+)\s*=\s*(''(?:[^''\\]|\\.)*''|[^\s'']+)\s*(.*)$', 'is');
    IF m IS NULL THEN
      PERFORM compat.erro_negocio('String de conexão inválida: use "host=servidor port=5432 dbname=banco".');
    END IF;
    IF lower(m[1]) NOT IN ('host', 'hostaddr', 'port', 'dbname', 'sslmode', 'connect_timeout') THEN
      PERFORM compat.erro_negocio('Opção não aceita na string de conexão: ' || m[1]);
    END IF;
    IF lower(m[1]) = ANY (vchaves) THEN
      PERFORM compat.erro_negocio('Opção repetida na string de conexão: ' || m[1]);
    END IF;
    vvalor := m[2];
    IF vvalor LIKE '''%' THEN
      vvalor := regexp_replace(substr(vvalor, 2, length(vvalor) - 2), '\\(.)', '\1', 'g');
    END IF;
    vchaves := vchaves || lower(m[1]);
    vopcoes := vopcoes || format('%I %L', lower(m[1]), vvalor);
    vresto := m[3];
  END LOOP;
  RETURN array_to_string(vopcoes, ', ');
END $$;

-- Link names: letters, digits, "_", "$", "#" and dots, beginning with a letter; kept in
-- capitals, as Oracle does. Users the same without dots; a password without double quotes.
CREATE FUNCTION compat.dblink_nome(psnome text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
BEGIN
  IF psnome IS NULL OR psnome !~ '^[A-Za-z][A-Za-z0-9_$#.]{0,127}$' OR psnome ~ '\.\.|\.$' THEN
    PERFORM compat.erro_negocio('Nome de conexão inválido: ' || coalesce(psnome, '(vazio)')
                                || '. Use letras, algarismos, "_", "$", "#" e pontos, começando por uma letra.');
  END IF;
  RETURN upper(psnome);
END $$;

-- Creates the link, or (pbsubstitui) replaces the one of that name: in one transaction, so a
-- replacement that fails keeps the old link as it was.
CREATE FUNCTION compat.dblink_cria(psnome text, psusuario text, pssenha text, psconexao text, pbsubstitui boolean)
  RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  SET client_min_messages = warning
  AS $$
DECLARE
  vnome text;
  vopcoes text;
BEGIN
  PERFORM gxr.glb_exigeadminkova();
  vnome := compat.dblink_nome(psnome);
  IF psusuario IS NULL OR psusuario !~ '^[A-Za-z_][A-Za-z0-9_$#]{0,62}$' THEN
    PERFORM compat.erro_negocio('Usuário remoto inválido: ' || coalesce(psusuario, '(vazio)')
                                || '. Use letras, algarismos, "_", "$" e "#".');
  END IF;
  IF coalesce(pssenha, '') = '' OR pssenha LIKE '%"%' THEN
    PERFORM compat.erro_negocio('Informe a senha do usuário remoto, sem aspas duplas.');
  END IF;
  vopcoes := compat.dblink_opcoes(psconexao);
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_foreign_server s WHERE s.srvname = vnome) THEN
    IF NOT coalesce(pbsubstitui, false) THEN
      PERFORM compat.erro_negocio('A conexão ' || vnome || ' já existe.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM compat.db_link l WHERE l.db_link = vnome) THEN
      PERFORM compat.erro_negocio('A conexão ' || vnome || ' não é do sistema.');
    END IF;
    EXECUTE format('DROP SERVER %I CASCADE', vnome);
    DELETE FROM compat.db_link WHERE db_link = vnome;
  ELSIF coalesce(pbsubstitui, false) THEN
    PERFORM compat.erro_negocio('A conexão ' || vnome || ' não existe.');
  END IF;
  EXECUTE format('CREATE SERVER %I FOREIGN DATA WRAPPER postgres_fdw OPTIONS (%s)', vnome, vopcoes);
  EXECUTE format('CREATE USER MAPPING FOR gxr_owner SERVER %I OPTIONS (user %L, password %L)', vnome, psusuario, pssenha);
  INSERT INTO compat.db_link (db_link, username, host) VALUES (vnome, psusuario, btrim(psconexao));
END $$;

CREATE FUNCTION compat.dblink_apaga(psnome text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  SET client_min_messages = warning
  AS $$
DECLARE
  vnome text;
BEGIN
  PERFORM gxr.glb_exigeadminkova();
  vnome := compat.dblink_nome(psnome);
  IF NOT EXISTS (SELECT 1 FROM compat.db_link l WHERE l.db_link = vnome) THEN
    PERFORM compat.erro_negocio('A conexão ' || vnome || ' não existe.');
  END IF;
  EXECUTE format('DROP SERVER IF EXISTS %I CASCADE', vnome);
  DELETE FROM compat.db_link WHERE db_link = vnome;
END $$;

-- Connects through the link and asks the remote database for one row; raises the remote
-- error when it cannot.
CREATE FUNCTION compat.dblink_testa(psnome text) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnome text;
  vok boolean;
BEGIN
  PERFORM gxr.glb_exigeadminkova();
  vnome := compat.dblink_nome(psnome);
  IF NOT EXISTS (SELECT 1 FROM compat.db_link l WHERE l.db_link = vnome) THEN
    PERFORM compat.erro_negocio('A conexão ' || vnome || ' não existe.');
  END IF;
  SELECT r.ok INTO vok FROM extlink.dblink(vnome, 'SELECT true') AS r(ok boolean);
  RETURN coalesce(vok, false);
END $$;
GRANT EXECUTE ON FUNCTION compat.dblink_cria(text, text, text, text, boolean), compat.dblink_apaga(text),
  compat.dblink_testa(text) TO gxr_usuario;
