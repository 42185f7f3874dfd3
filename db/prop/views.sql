-- What the pricing screens read. Models are every user's; a pricing sheet and its rows only of
-- the companies released to the user (administrators: all).
CREATE VIEW gxr.vw_prop_modelo AS SELECT m.* FROM gxr.prop_modelo m;
-- The place of each model cell in its model's tree: the orders of its ancestors and its own,
-- three digits each, joined by "." (PKGPROP.ORDEMCELULA).
CREATE VIEW gxr.prop_celulaclassificacao AS
  WITH RECURSIVE arvore(codcelula, classificacao, nivel) AS (
    SELECT c.codcelula, lpad(coalesce(c.ordem, 0)::bigint::text, 3, '0'), 1 FROM gxr.prop_celula c
     WHERE c.codcelulapai IS NULL OR NOT EXISTS (SELECT 1 FROM gxr.prop_celula p WHERE p.codcelula = c.codcelulapai)
    UNION ALL
    SELECT c.codcelula, a.classificacao || '.' || lpad(coalesce(c.ordem, 0)::bigint::text, 3, '0'), a.nivel + 1
      FROM gxr.prop_celula c JOIN arvore a ON c.codcelulapai = a.codcelula
     WHERE a.nivel < 50)
  SELECT a.codcelula, a.classificacao FROM arvore a;
CREATE VIEW gxr.vw_prop_celula AS
  SELECT c.*, k.classificacao AS v_classificacao
    FROM gxr.prop_celula c LEFT JOIN gxr.prop_celulaclassificacao k ON k.codcelula = c.codcelula;
CREATE VIEW gxr.vw_prop_celulamaterial AS SELECT c.* FROM gxr.prop_celulamaterial c;
CREATE VIEW gxr.vw_prop_modeloequipto AS SELECT m.* FROM gxr.prop_modeloequipto m;
CREATE VIEW gxr.vw_prop_modeloindic AS SELECT m.* FROM gxr.prop_modeloindic m;
CREATE VIEW gxr.vw_prop_modeloservico AS SELECT m.* FROM gxr.prop_modeloservico m;
CREATE VIEW gxr.vw_prop_modeloregiao AS SELECT m.* FROM gxr.prop_modeloregiao m;

CREATE VIEW gxr.vw_prop_planilha WITH (security_barrier) AS
  SELECT p.* FROM gxr.prop_planilha p
   WHERE gxr.glb_administrador() OR p.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
-- The sheet cells (vw_prop_planilhacelula) are in precificacao.sql, after the columns the
-- computations add to them.
CREATE VIEW gxr.vw_prop_planilhacelulamat WITH (security_barrier) AS
  SELECT c.* FROM gxr.prop_planilhacelulamat c WHERE c.codplanilha IN (SELECT p.codplanilha FROM gxr.vw_prop_planilha p);
CREATE VIEW gxr.vw_prop_planilhaequip WITH (security_barrier) AS
  SELECT e.* FROM gxr.prop_planilhaequip e WHERE e.codplanilha IN (SELECT p.codplanilha FROM gxr.vw_prop_planilha p);
CREATE VIEW gxr.vw_prop_planilhaquadro WITH (security_barrier) AS
  SELECT q.* FROM gxr.prop_planilhaquadro q WHERE q.codplanilha IN (SELECT p.codplanilha FROM gxr.vw_prop_planilha p);

GRANT SELECT ON gxr.vw_prop_modelo, gxr.vw_prop_celula, gxr.vw_prop_celulamaterial, gxr.vw_prop_modeloequipto,
  gxr.vw_prop_modeloindic, gxr.vw_prop_modeloservico, gxr.vw_prop_modeloregiao, gxr.vw_prop_planilha,
  gxr.vw_prop_planilhacelulamat, gxr.vw_prop_planilhaequip, gxr.vw_prop_planilhaquadro
  TO gxr_usuario;
