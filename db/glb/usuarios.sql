-- What the users' register reads besides the users themselves: who holds which menu entry,
-- the stock places and operations released to users, the rights tree of one user or group,
-- the pairs of the rights pivot; and the sessions of the system's users, which an
-- administrator may end. All of it answers administrators only.

-- A user whose situation may not log on (anything but active, on holiday, on leave) keeps
-- his role without the right to log on.
CREATE FUNCTION gxr.glb_papellogin(pslogin text, piconssituacao numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  EXECUTE format('ALTER ROLE %I %s', lower(pslogin),
                 CASE WHEN piconssituacao IN (31, 33, 34) THEN 'LOGIN' ELSE 'NOLOGIN' END);
END $$;
REVOKE EXECUTE ON FUNCTION gxr.glb_papellogin(text, numeric) FROM PUBLIC;

-- A user's grants are read by user (rights tree, logon); the key leads with the entry.
CREATE INDEX glb_menuusuario_usuario ON gxr.glb_menuusuario (codusuario);

-- Direct menu grants with the grantee's name.
CREATE VIEW gxr.vw_glb_menuusuario WITH (security_barrier) AS
  SELECT w.codmenu, w.codusuario, u.nome AS usuario, w.rowid
    FROM gxr.glb_menuusuario w
    JOIN gxr.glb_usuario u ON u.codusuario = w.codusuario
   WHERE gxr.glb_administrador();

CREATE VIEW gxr.vw_glb_relusuariolocalest WITH (security_barrier) AS
  SELECT r.codlocalestoque, r.codusuario, l.apelido AS v_localestoque, r.rowid
    FROM gxr.glb_relusuariolocalest r
    LEFT JOIN gxr.cpro_localestoque l ON l.codlocalestoque = r.codlocalestoque
   WHERE r.codusuario = pkgkova.kvgetuser() OR gxr.glb_administrador();
CREATE VIEW gxr.vw_glb_relusuariooperacao WITH (security_barrier) AS
  SELECT r.codoperacao, r.codusuario, o.descroperacao AS v_operacao, r.rowid
    FROM gxr.glb_relusuariooperacao r
    LEFT JOIN gxr.cpro_operacao o ON o.codoperacao = r.codoperacao
   WHERE r.codusuario = pkgkova.kvgetuser() OR gxr.glb_administrador();
-- Memberships (group and member with their names) and companies released to users: the
-- administrators see all, a user his own.
CREATE VIEW gxr.vw_glb_relusuariogrupo WITH (security_barrier) AS
  SELECT r.codgrupo, r.codusuario, g.nome AS v_grupo, g.tipogrupo AS v_tipogrupo, u.apelidocompleto AS v_usuario,
         r.rowid
    FROM gxr.glb_relusuariogrupo r
    JOIN gxr.vw_glb_usuario g ON g.codusuario = r.codgrupo
    JOIN gxr.vw_glb_usuario u ON u.codusuario = r.codusuario
   WHERE r.codusuario = pkgkova.kvgetuser() OR gxr.glb_administrador();
CREATE VIEW gxr.vw_glb_relusuarioempresa WITH (security_barrier) AS
  SELECT r.codusuario, r.codempresa, e.nome AS v_nome, e.apelido AS v_apelido, r.rowid
    FROM gxr.glb_relusuarioempresa r
    LEFT JOIN gxr.glb_pessoa e ON e.codpessoa = r.codempresa
   WHERE r.codusuario = pkgkova.kvgetuser() OR gxr.glb_administrador();
GRANT SELECT ON gxr.vw_glb_menuusuario, gxr.vw_glb_relusuariolocalest, gxr.vw_glb_relusuariooperacao,
  gxr.vw_glb_relusuariogrupo, gxr.vw_glb_relusuarioempresa TO gxr_usuario;

-- The entries a user holds through his groups, with their names (";" between them, in name
-- order); not granted: the functions below read it.
CREATE VIEW gxr.glb_acessogrupo AS
  SELECT r.codusuario, w.codmenu, string_agg(g.nome, ';' ORDER BY g.nome) AS nomes
    FROM gxr.glb_relusuariogrupo r
    JOIN gxr.glb_menuusuario w ON w.codusuario = r.codgrupo
    JOIN gxr.glb_usuario g ON g.codusuario = r.codgrupo
   GROUP BY r.codusuario, w.codmenu;

-- The rights tree of one user or group: every active entry of the menu (restricted ones only
-- for the maker's administrators), ordered by outline, with the user's own grants
-- (temusuario), the names of his groups that hold the entry (temgrupo, ";" between them, null
-- for none) and the effective right (situacao 1 or 0).
CREATE FUNCTION gxr.glb_direitosacesso(picodusuario numeric)
  RETURNS TABLE (codmenu numeric, codmenupai numeric, descrmenu text, sequencia numeric, icone numeric,
                 temusuario bigint, temgrupo text, situacao integer, v_classificacao text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  RETURN QUERY
  SELECT m.codmenu, coalesce(m.codmenupai, -1), m.descrmenu::text, m.sequencia, coalesce(m.idimageminterna, -1),
         coalesce(d.n, 0), g.nomes,
         CASE WHEN coalesce(d.n, 0) > 0 OR g.nomes IS NOT NULL THEN 1 ELSE 0 END, c.classificacao
    FROM glb_menu m
    JOIN glb_menuclassificacao c ON c.codmenu = m.codmenu
    LEFT JOIN (SELECT w.codmenu, count(*) AS n FROM glb_menuusuario w
                WHERE w.codusuario = picodusuario GROUP BY w.codmenu) d ON d.codmenu = m.codmenu
    LEFT JOIN glb_acessogrupo g ON g.codmenu = m.codmenu AND g.codusuario = picodusuario
   WHERE m.consativo = 1 AND m.codsistema IS NULL
     AND (m.boolacessorestrito = 0 OR glb_adminkova())
   ORDER BY c.classificacao;
END $$;

-- The rights pivot: one row per (active unrestricted entry, active user or group) that holds
-- the entry, directly (acessodireto, the number of own grants) or through groups (acessogrupo).
CREATE FUNCTION gxr.glb_acessos()
  RETURNS TABLE (codmenu numeric, descrmenu text, codusuario integer, apelidocompleto text,
                 acessodireto bigint, acessogrupo text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  RETURN QUERY
  WITH direto AS (SELECT w.codusuario, w.codmenu, count(*) AS n FROM glb_menuusuario w GROUP BY 1, 2),
       grupo AS (SELECT * FROM glb_acessogrupo),
       par AS (SELECT d.codusuario, d.codmenu FROM direto d UNION SELECT g.codusuario, g.codmenu FROM grupo g)
  SELECT m.codmenu, (c.classificacao || ' - ' || m.descrmenu)::text, u.codusuario::integer, u.apelidocompleto::text,
         coalesce(d.n, 0)::bigint, g.nomes::text
    FROM par p
    JOIN glb_menu m ON m.codmenu = p.codmenu
    JOIN glb_menuclassificacao c ON c.codmenu = m.codmenu
    JOIN vw_glb_usuario u ON u.codusuario = p.codusuario
    LEFT JOIN direto d ON d.codusuario = p.codusuario AND d.codmenu = p.codmenu
    LEFT JOIN grupo g ON g.codusuario = p.codusuario AND g.codmenu = p.codmenu
   WHERE m.consativo = 1 AND m.boolacessorestrito = 0 AND m.codsistema IS NULL
     AND u.conssituacao = 31 AND u.codusuario <> -1;
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_direitosacesso(numeric), gxr.glb_acessos() TO gxr_usuario;

-- The sessions of the system's users on this database (never a superuser's, nor the owner's):
-- the process id as sid, the session's start in seconds as serial (a reused process id never
-- matches), ACTIVE while running a statement, the role as user and as OS user (the program
-- logs on as the person), the program's name and the client's machine as the server saw them
-- at logon.
GRANT pg_read_all_stats, pg_signal_backend TO gxr_owner;
CREATE FUNCTION gxr.glb_sessoes()
  RETURNS TABLE (sid integer, serial bigint, status text, username text, osuser text, program text, machine text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  RETURN QUERY
  SELECT a.pid, floor(extract(epoch FROM a.backend_start))::bigint,
         CASE WHEN a.state = 'active' THEN 'ACTIVE' ELSE 'INACTIVE' END,
         upper(a.usename::text), a.usename::text, a.application_name,
         coalesce(a.client_hostname, host(a.client_addr), 'local')
    FROM pg_catalog.pg_stat_activity a
    JOIN pg_catalog.pg_roles r ON r.oid = a.usesysid
   WHERE a.datname = pg_catalog.current_database() AND a.backend_type = 'client backend'
     AND NOT r.rolsuper AND r.rolname NOT IN ('gxr_owner', 'gxr_usuario')
     AND pg_catalog.pg_has_role(r.oid, 'gxr_usuario', 'MEMBER')
   ORDER BY a.backend_start, a.pid;
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_sessoes() TO gxr_usuario;

-- Oracle's session view, as the connected-sessions screen reads it.
CREATE VIEW compat."v$session" AS
  SELECT s.sid, s.serial AS "serial#", s.status, s.username, s.osuser, s.program, s.machine
    FROM gxr.glb_sessoes() s;
GRANT SELECT ON compat."v$session" TO gxr_usuario;

-- Ends one session of the list above; a serial that no longer matches (the session ended, its
-- process id reused) is refused.
CREATE PROCEDURE gxr.disconnect_session(psid numeric, pserial numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vencerrada boolean;
BEGIN
  PERFORM glb_exigeadministrador();
  IF NOT EXISTS (SELECT 1 FROM glb_sessoes() s WHERE s.sid = psid AND s.serial = pserial) THEN
    PERFORM erro_negocio('Sessão ' || coalesce(psid::text, '(nula)') || ',' || coalesce(pserial::text, '(nulo)')
                         || ' não encontrada: a conexão já foi encerrada.');
  END IF;
  -- Waits (up to 5 s) until the session is gone, so that the list read next no longer shows it;
  -- the caller's own session cannot wait for itself.
  IF psid = pg_catalog.pg_backend_pid() THEN
    vencerrada := pg_catalog.pg_terminate_backend(psid::integer);
  ELSE
    vencerrada := pg_catalog.pg_terminate_backend(psid::integer, 5000);
  END IF;
  IF NOT vencerrada THEN
    PERFORM erro_negocio('Não foi possível encerrar a sessão ' || psid || '.');
  END IF;
END $$;
GRANT EXECUTE ON PROCEDURE gxr.disconnect_session(numeric, numeric) TO gxr_usuario;

-- Departments, as the users' edit form offers them.
CREATE VIEW gxr.vw_glb_depto AS
  SELECT d.coddepto, d.descrdepto, d.apelido, d.rowid FROM gxr.glb_depto d;
GRANT SELECT ON gxr.vw_glb_depto TO gxr_usuario;

-- The lists of "Usuários do Sistema", the action log and the connected sessions.
INSERT INTO gxr.glb_dicionario (nometabela, nomecampochave, descricao, booleditavel) VALUES
  ('VW_GLB_USUARIO', 'CODUSUARIO', 'usuário', 1),
  ('VW_GLB_LOG', 'CODLOG', 'log de ações', 0),
  ('V$SESSION', 'SID', 'usuário conectado', 0);
INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, largura, editor)
SELECT d.coddicionario, c.item, c.descricao, c.coluna, c.visivel, c.largura, c.editor
  FROM gxr.glb_dicionario d,
       (VALUES ('VW_GLB_USUARIO', 1, 'Código', 'CODUSUARIO', 1, 60, NULL),
               ('VW_GLB_USUARIO', 2, 'Senha', 'V_SENHA', 1, 100, NULL),
               ('VW_GLB_USUARIO', 3, 'Nome de logon', 'NOMELOGON', 1, 140, NULL),
               ('VW_GLB_USUARIO', 4, 'Situação', 'SITUACAO', 1, 80, NULL),
               ('VW_GLB_USUARIO', 5, 'Apelido', 'APELIDO', 1, 110, NULL),
               ('VW_GLB_USUARIO', 6, 'Departamento', 'DEPTO', 1, 100, NULL),
               ('VW_GLB_USUARIO', 7, 'Função', 'FUNCAO', 1, 120, NULL),
               ('VW_GLB_USUARIO', 8, 'Nome completo', 'NOME', 0, 220, NULL),
               ('VW_GLB_USUARIO', 9, 'Cadastrado em', 'DHCADASTRO', 1, 130, NULL),
               ('VW_GLB_USUARIO', 10, 'Adm.KOVA', 'CONSADMINKOVA', 1, 70, 'Tipo: bool'),
               ('VW_GLB_USUARIO', 11, 'Adm.Sistema', 'CONSADMINSISTEMA', 1, 80, 'Tipo: bool'),
               ('VW_GLB_USUARIO', 12, 'email', 'EMAIL', 1, 180, NULL),
               ('VW_GLB_USUARIO', 13, 'Tipo do usuário', 'TIPOGRUPO', 0, 120, NULL),
               ('VW_GLB_LOG', 1, 'ID Log', 'CODLOG', 0, 70, NULL),
               ('VW_GLB_LOG', 2, 'Ação', 'V_TPACAO', 1, 80, NULL),
               ('VW_GLB_LOG', 3, 'Data/Hora', 'DHACAO', 1, 140, NULL),
               ('VW_GLB_LOG', 4, 'Objeto', 'V_TABELA', 1, 180, NULL),
               ('VW_GLB_LOG', 5, 'Descrição', 'DESCRACAO', 1, 480, NULL),
               ('V$SESSION', 1, 'SID', 'SID', 1, 70, NULL),
               ('V$SESSION', 2, 'Serial', 'SERIAL_ID', 1, 100, NULL),
               ('V$SESSION', 3, 'Status da Sessão', 'SESSION_STATUS', 1, 120, NULL),
               ('V$SESSION', 4, 'Usuário Oracle', 'ORACLE_USERNAME', 0, 120, NULL),
               ('V$SESSION', 5, 'Usuário (sistema operacional)', 'OS_USERNAME', 1, 200, NULL),
               ('V$SESSION', 6, 'Programa utilizado', 'SESSION_PROGRAM', 1, 160, NULL),
               ('V$SESSION', 7, 'Máquina (nome do sistema operacional)', 'SESSION_MACHINE', 1, 240, NULL))
         AS c(tabela, item, descricao, coluna, visivel, largura, editor)
 WHERE d.nometabela = c.tabela;
