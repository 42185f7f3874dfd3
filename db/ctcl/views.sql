-- What the contract screens read. A contract and everything under it (sheets, references with
-- their other values and split, division of amounts, extra services) only of the companies
-- released to the user, by the contract's cost centre, as are posts and their postings;
-- service types, ISS rates, hierarchies and the master tables are every user's.
CREATE VIEW gxr.vw_ctcl_contrato WITH (security_barrier) AS
  SELECT c.* FROM gxr.ctcl_contrato c
   WHERE gxr.glb_administrador()
      OR c.codccusto IN (SELECT cc.codccusto FROM gxr.cct_ccusto cc
                          WHERE cc.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u));
CREATE VIEW gxr.vw_ctcl_planilha WITH (security_barrier) AS
  SELECT p.* FROM gxr.ctcl_planilha p WHERE p.codcontrato IN (SELECT c.codcontrato FROM gxr.vw_ctcl_contrato c);
CREATE VIEW gxr.vw_ctcl_planilharef WITH (security_barrier) AS
  SELECT r.* FROM gxr.ctcl_planilharef r WHERE r.codproposta IN (SELECT p.codproposta FROM gxr.vw_ctcl_planilha p);
CREATE VIEW gxr.vw_ctcl_planilharefoutros WITH (security_barrier) AS
  SELECT o.* FROM gxr.ctcl_planilharefoutros o
   WHERE o.idplanilharef IN (SELECT r.idplanilharef FROM gxr.vw_ctcl_planilharef r);
CREATE VIEW gxr.vw_ctcl_planilharefrateio WITH (security_barrier) AS
  SELECT o.* FROM gxr.ctcl_planilharefrateio o
   WHERE o.idplanilharef IN (SELECT r.idplanilharef FROM gxr.vw_ctcl_planilharef r);
CREATE VIEW gxr.vw_ctcl_contratodivverba WITH (security_barrier) AS
  SELECT d.* FROM gxr.ctcl_contratodivverba d WHERE d.codcontrato IN (SELECT c.codcontrato FROM gxr.vw_ctcl_contrato c);
CREATE VIEW gxr.vw_ctcl_contratofatextra WITH (security_barrier) AS
  SELECT e.* FROM gxr.ctcl_contratofatextra e WHERE e.codcontrato IN (SELECT c.codcontrato FROM gxr.vw_ctcl_contrato c);
CREATE VIEW gxr.vw_ctcl_posto WITH (security_barrier) AS
  SELECT p.* FROM gxr.ctcl_posto p
   WHERE gxr.glb_administrador()
      OR p.idccusto IN (SELECT cc.codccusto FROM gxr.cct_ccusto cc
                         WHERE cc.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u));
CREATE VIEW gxr.vw_ctcl_postoescala WITH (security_barrier) AS
  SELECT e.* FROM gxr.ctcl_postoescala e WHERE e.idposto IN (SELECT p.idposto FROM gxr.vw_ctcl_posto p);

CREATE VIEW gxr.vw_ctcl_servico AS SELECT s.* FROM gxr.ctcl_servico s;
CREATE VIEW gxr.vw_ctcl_servicoempresa AS SELECT s.* FROM gxr.ctcl_servicoempresa s;
CREATE VIEW gxr.vw_ctcl_servicomunicipio AS SELECT s.* FROM gxr.ctcl_servicomunicipio s;
CREATE VIEW gxr.vw_ctcl_servicoctb AS SELECT s.* FROM gxr.ctcl_servicoctb s;
CREATE VIEW gxr.vw_ctcl_servicolcp116 AS SELECT s.* FROM gxr.ctcl_servicolcp116 s;
CREATE VIEW gxr.vw_ctcl_issporcidadelcp116 AS SELECT i.* FROM gxr.ctcl_issporcidadelcp116 i;
CREATE VIEW gxr.vw_ctcl_outrosvalores AS SELECT o.* FROM gxr.ctcl_outrosvalores o;
CREATE VIEW gxr.vw_ctcl_postoinspetor AS SELECT p.* FROM gxr.ctcl_postoinspetor p;
CREATE VIEW gxr.vw_cct_hierarquia AS SELECT h.* FROM gxr.cct_hierarquia h;

GRANT SELECT ON gxr.vw_ctcl_contrato, gxr.vw_ctcl_planilha, gxr.vw_ctcl_planilharef, gxr.vw_ctcl_planilharefoutros,
  gxr.vw_ctcl_planilharefrateio, gxr.vw_ctcl_contratodivverba, gxr.vw_ctcl_contratofatextra, gxr.vw_ctcl_posto,
  gxr.vw_ctcl_postoescala, gxr.vw_ctcl_servico, gxr.vw_ctcl_servicoempresa, gxr.vw_ctcl_servicomunicipio,
  gxr.vw_ctcl_servicoctb, gxr.vw_ctcl_servicolcp116, gxr.vw_ctcl_issporcidadelcp116, gxr.vw_ctcl_outrosvalores,
  gxr.vw_ctcl_postoinspetor, gxr.vw_cct_hierarquia
  TO gxr_usuario;
