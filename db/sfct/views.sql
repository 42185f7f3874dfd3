-- What the invoice screens read: invoices with their items and instalments only of the
-- companies released to the user (administrators: all); the master tables are every user's.
CREATE VIEW gxr.vw_sfct_nota WITH (security_barrier) AS
  SELECT n.* FROM gxr.sfct_nota n
   WHERE gxr.glb_administrador() OR n.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
CREATE VIEW gxr.vw_sfct_notaitem WITH (security_barrier) AS
  SELECT i.* FROM gxr.sfct_notaitem i WHERE i.codnota IN (SELECT n.codnota FROM gxr.vw_sfct_nota n);
CREATE VIEW gxr.vw_sfct_cobranca WITH (security_barrier) AS
  SELECT c.* FROM gxr.sfct_cobranca c WHERE c.codnota IN (SELECT n.codnota FROM gxr.vw_sfct_nota n);
CREATE VIEW gxr.vw_sfct_motivocancela AS SELECT m.* FROM gxr.sfct_motivocancela m;
CREATE VIEW gxr.vw_sfct_recebimentotipo AS SELECT r.* FROM gxr.sfct_recebimentotipo r;

GRANT SELECT ON gxr.vw_sfct_nota, gxr.vw_sfct_notaitem, gxr.vw_sfct_cobranca, gxr.vw_sfct_motivocancela,
  gxr.vw_sfct_recebimentotipo TO gxr_usuario;
