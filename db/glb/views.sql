CREATE VIEW gxr.vw_glb_config AS
  SELECT c.idconfig, c.secaochave, c.valorchave, c.rowid
    FROM gxr.glb_config c;

-- Applications of the suite, by short name. codgruposistema is empty: the release tool's
-- "Ativar" and "Inativar" change the program itself (pkgglb.sistemasituacao without a group).
CREATE VIEW gxr.vw_glb_sistema AS
  SELECT s.codsistema, s.consativo, s.sigla, s.descricao, s.apelido, s.versaominima,
         s.sigla || coalesce(' - ' || s.descricao, '') AS v_sigladescricao, s.rowid,
         s.consativo AS v_consativo, NULL::numeric AS codgruposistema, coalesce(s.apelido, s.sigla) AS v_apelido
    FROM gxr.glb_sistema s;

-- Users and groups as the program reads them; no password or digest exists to show. The
-- preferences carry the names the main window reads. The system's own rows 0 and -1 are
-- never listed; the maker's group -2 only to the maker's administrators. apelidocompleto
-- names a user in lists by his short name and logon name, a group by its name.
CREATE VIEW gxr.vw_glb_usuario WITH (security_barrier) AS
  SELECT u.codusuario, upper(u.login) AS nomelogon, u.nome, u.apelido, u.conssituacao, u.consgrupo,
         u.coddepto, u.funcao, u.email, u.telefone, u.dhcadastro, u.conssenhapadrao, u.consadminkova,
         u.consadminsistema, u.consacessosistema, u.conexoespermitidas, u.codsetor, u.equivalente,
         u.empresapadrao, u.menuacessorapido, u.intervalo AS alertatempo,
         u.boolpendencias AS boolalertapendencia, u.usacorretor AS boolcorretorortografico,
         u.usaautocorrecao AS boolautocorrecao, u.rowid,
         CASE WHEN u.consgrupo = 81 THEN coalesce(u.apelido, u.nome) || ' (' || upper(u.login) || ')'
              ELSE u.nome END AS apelidocompleto,
         s.descricao AS situacao, t.descricao AS tipogrupo, d.apelido AS depto
    FROM gxr.glb_usuario u
    LEFT JOIN gxr.glb_constante s ON s.codconstante = u.conssituacao
    LEFT JOIN gxr.glb_constante t ON t.codconstante = u.consgrupo
    LEFT JOIN gxr.glb_depto d ON d.coddepto = u.coddepto
   WHERE u.codusuario NOT IN (0, -1)
     AND (u.codusuario <> -2
          OR EXISTS (SELECT 1 FROM gxr.glb_usuario k
                      WHERE k.codusuario = pkgkova.kvgetuser() AND k.consadminkova = 1));

-- The logged-on user (derived from the session's role, never from a client setting) and
-- the groups he belongs to.
CREATE VIEW gxr.vw_glb_usuarioatual WITH (security_barrier) AS
  SELECT u.*
    FROM gxr.vw_glb_usuario u
   WHERE u.codusuario = pkgkova.kvgetuser()
      OR u.codusuario IN (SELECT r.codgrupo FROM gxr.glb_relusuariogrupo r
                           WHERE r.codusuario = pkgkova.kvgetuser());
GRANT SELECT ON gxr.vw_glb_config, gxr.vw_glb_sistema, gxr.vw_glb_usuario, gxr.vw_glb_usuarioatual TO gxr_usuario;
