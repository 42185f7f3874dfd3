-- What the pipeline screens read. Prospects, projects and the master tables are every user's;
-- proposals and visit requests with their rows only of the companies released to the user
-- (administrators: all).
CREATE VIEW gxr.vw_dvcl_prospeccao AS SELECT p.* FROM gxr.dvcl_prospeccao p;
CREATE VIEW gxr.vw_dvcl_prospeccaofone AS SELECT f.* FROM gxr.dvcl_prospeccaofone f;
CREATE VIEW gxr.vw_dvcl_prospeccaoservico AS SELECT s.* FROM gxr.dvcl_prospeccaoservico s;
CREATE VIEW gxr.vw_dvcl_prospeccaovisita AS SELECT v.* FROM gxr.dvcl_prospeccaovisita v;
CREATE VIEW gxr.vw_dvcl_prospeccaoetiqueta AS SELECT e.* FROM gxr.dvcl_prospeccaoetiqueta e;
CREATE VIEW gxr.vw_dvcl_projeto AS SELECT p.* FROM gxr.dvcl_projeto p;

CREATE VIEW gxr.vw_dvcl_proposta WITH (security_barrier) AS
  SELECT p.* FROM gxr.dvcl_proposta p
   WHERE gxr.glb_administrador() OR p.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
CREATE VIEW gxr.vw_dvcl_solicitacao WITH (security_barrier) AS
  SELECT s.* FROM gxr.dvcl_solicitacao s
   WHERE gxr.glb_administrador() OR s.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
CREATE VIEW gxr.vw_dvcl_solicitacaoqdr WITH (security_barrier) AS
  SELECT q.* FROM gxr.dvcl_solicitacaoqdr q
   WHERE q.codsolicitacao IN (SELECT s.codsolicitacao FROM gxr.vw_dvcl_solicitacao s);
CREATE VIEW gxr.vw_dvcl_solicitacaoeqp WITH (security_barrier) AS
  SELECT e.* FROM gxr.dvcl_solicitacaoeqp e
   WHERE e.codsolicitacao IN (SELECT s.codsolicitacao FROM gxr.vw_dvcl_solicitacao s);

CREATE VIEW gxr.vw_dvcl_etiqueta AS SELECT e.* FROM gxr.dvcl_etiqueta e;
CREATE VIEW gxr.vw_dvcl_origem AS SELECT o.* FROM gxr.dvcl_origem o;
CREATE VIEW gxr.vw_dvcl_regiao AS SELECT r.* FROM gxr.dvcl_regiao r;
CREATE VIEW gxr.vw_dvcl_segmento AS SELECT s.* FROM gxr.dvcl_segmento s;
CREATE VIEW gxr.vw_dvcl_representante AS SELECT r.* FROM gxr.dvcl_representante r;
CREATE VIEW gxr.vw_dvcl_representantemeta AS SELECT r.* FROM gxr.dvcl_representantemeta r;
CREATE VIEW gxr.vw_dvcl_statusprojeto AS SELECT s.* FROM gxr.dvcl_statusprojeto s;
CREATE VIEW gxr.vw_dvcl_statusprospeccao AS SELECT s.* FROM gxr.dvcl_statusprospeccao s;
CREATE VIEW gxr.vw_dvcl_terceira AS SELECT t.* FROM gxr.dvcl_terceira t;
CREATE VIEW gxr.vw_dvcl_tpatend AS SELECT t.* FROM gxr.dvcl_tpatend t;
CREATE VIEW gxr.vw_dvcl_tpcontato AS SELECT t.* FROM gxr.dvcl_tpcontato t;
CREATE VIEW gxr.vw_dvcl_propostamotivorej AS SELECT m.* FROM gxr.dvcl_propostamotivorej m;

GRANT SELECT ON gxr.vw_dvcl_prospeccao, gxr.vw_dvcl_prospeccaofone, gxr.vw_dvcl_prospeccaoservico,
  gxr.vw_dvcl_prospeccaovisita, gxr.vw_dvcl_prospeccaoetiqueta, gxr.vw_dvcl_projeto, gxr.vw_dvcl_proposta,
  gxr.vw_dvcl_solicitacao, gxr.vw_dvcl_solicitacaoqdr, gxr.vw_dvcl_solicitacaoeqp, gxr.vw_dvcl_etiqueta,
  gxr.vw_dvcl_origem, gxr.vw_dvcl_regiao, gxr.vw_dvcl_segmento, gxr.vw_dvcl_representante,
  gxr.vw_dvcl_representantemeta, gxr.vw_dvcl_statusprojeto, gxr.vw_dvcl_statusprospeccao, gxr.vw_dvcl_terceira,
  gxr.vw_dvcl_tpatend, gxr.vw_dvcl_tpcontato, gxr.vw_dvcl_propostamotivorej
  TO gxr_usuario;
