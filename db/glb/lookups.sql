-- States, cities and the companies released to the logged-on user, as the lookups list them.
CREATE VIEW gxr.vw_glb_estado AS
  SELECT e.codestado, e.sigla, e.descricao,
         concat(e.sigla, ' - ', e.descricao) AS v_siglaestado,
         concat(e.descricao, ' (', e.sigla, ')') AS v_estadosigla,
         e.codibge AS codibgeestado, 'Brasil'::varchar AS pais, e.rowid
    FROM gxr.glb_estado e;

CREATE VIEW gxr.vw_glb_estadocidade AS
  SELECT c.codestadocidade, c.codestado, c.cidade, c.codibge AS codibgecidade, c.rowid,
         c.fatoraliquota, c.nfse_ssltype
    FROM gxr.glb_estadocidade c;

-- Released to the user himself or to one of his groups.
CREATE VIEW gxr.vw_glb_usuarioempresa WITH (security_barrier) AS
  SELECT DISTINCT r.codempresa AS v_codempresa
    FROM gxr.glb_relusuarioempresa r
   WHERE r.codusuario = pkgkova.kvgetuser()
      OR r.codusuario IN (SELECT g.codgrupo FROM gxr.glb_relusuariogrupo g WHERE g.codusuario = pkgkova.kvgetuser());
GRANT SELECT ON gxr.vw_glb_estado, gxr.vw_glb_estadocidade, gxr.vw_glb_usuarioempresa TO gxr_usuario;
