-- What the batch screens read: batches with their invoices and exchanges only of the companies
-- released to the user (administrators: all).
CREATE VIEW gxr.vw_nfse_lote WITH (security_barrier) AS
  SELECT l.* FROM gxr.nfse_lote l
   WHERE gxr.glb_administrador() OR l.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
CREATE VIEW gxr.vw_nfse_loteitem WITH (security_barrier) AS
  SELECT i.* FROM gxr.nfse_loteitem i WHERE i.codlote IN (SELECT l.codlote FROM gxr.vw_nfse_lote l);
CREATE VIEW gxr.vw_nfse_loteenvio WITH (security_barrier) AS
  SELECT e.* FROM gxr.nfse_loteenvio e WHERE e.codlote IN (SELECT l.codlote FROM gxr.vw_nfse_lote l);

GRANT SELECT ON gxr.vw_nfse_lote, gxr.vw_nfse_loteitem, gxr.vw_nfse_loteenvio TO gxr_usuario;
