-- Customer contracts of the demo, as far as the stored report "Contratos ativos" reads them.
CREATE TABLE gxr.demo_contrato (
  codcontrato  numeric(10)   PRIMARY KEY,
  codempresa   numeric(10)   NOT NULL,
  cliente      varchar(100)  NOT NULL,
  descricao    varchar(200)  NOT NULL,
  dtinicio     timestamp(0)  NOT NULL,
  dtfim        timestamp(0),
  valormensal  numeric(14,2) NOT NULL,
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_demo_contrato AS
  SELECT c.codcontrato, c.codempresa, c.cliente, c.descricao, c.dtinicio, c.dtfim, c.valormensal, c.rowid
    FROM gxr.demo_contrato c;
GRANT SELECT ON gxr.vw_demo_contrato TO gxr_usuario;
