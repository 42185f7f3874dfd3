-- What a payable title's lists read of its supplier and the federal service list: his own
-- financial classifications, and the services with the retention percentages he is charged
-- (suppliers and services belong to no company). After the service list's columns
-- (ctcl/servico.sql).
CREATE VIEW gxr.vw_fin_fornecedorclassificacao AS
  SELECT c.codfornecedor, c.codclassificacao FROM gxr.glb_fornecedorclassificacao c;
CREATE VIEW gxr.vw_fin_fornecedorservico AS
  SELECT s.codfornecedor, s.codlcp116, s.per_retinss, s.per_retir, s.per_retiss, s.per_retpis, s.per_retcofins,
         s.per_retcsll
    FROM gxr.glb_fornecedorservico s;
CREATE VIEW gxr.vw_fin_servicotitulo AS
  SELECT l.codlcp116, concat_ws(' - ', l.codigolcp116, l.descrlcp116) AS descricao
    FROM gxr.ctcl_servicolcp116 l WHERE l.conssintetico = 0;
GRANT SELECT ON gxr.vw_fin_fornecedorclassificacao, gxr.vw_fin_fornecedorservico, gxr.vw_fin_servicotitulo
  TO gxr_usuario;
