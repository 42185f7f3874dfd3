-- Kinds of financial document (invoice, slip, receipt...) that payables are created with.
CREATE SEQUENCE gxr.seq_fin_tipodocumento START 100;
CREATE TABLE gxr.fin_tipodocumento (
  codtipodocumento   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_tipodocumento'),
  descrtipodocumento varchar(100) NOT NULL,
  consativo          numeric(1)   NOT NULL DEFAULT 1,
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_fin_tipodocumentoativo AS
  SELECT t.codtipodocumento, t.descrtipodocumento, t.rowid FROM gxr.fin_tipodocumento t WHERE t.consativo = 1;
GRANT SELECT ON gxr.vw_fin_tipodocumentoativo TO gxr_usuario;
