-- Kinds of financial document (invoice, slip, receipt...) that payables are created with: how
-- each is posted to accounting and paid. The name is the column descrtipodocumento (the
-- companies' accounting events read it); vw_fin_tipodocumento shows it as nometipodocumento.
-- Written by pkgfin.tipodocumentocad; the constants are fin_constante's (db/fin/registros.sql).
CREATE SEQUENCE gxr.seq_fin_tipodocumento START 100;
CREATE TABLE gxr.fin_tipodocumento (
  codtipodocumento       numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_tipodocumento'),
  descrtipodocumento     varchar(100) NOT NULL,
  consativo              numeric(1)   NOT NULL DEFAULT 1,
  conspermiterecebimento numeric(1)   NOT NULL DEFAULT 1,
  conspermitepagamento   numeric(1)   NOT NULL DEFAULT 1,
  conslivrofiscal        numeric(1)   NOT NULL DEFAULT 1,
  boolexigeanexo         numeric(1)   NOT NULL DEFAULT 0,
  constipodebito         numeric(10),             -- group 78: 122 takes the accounts of the title
  codplanoconta          numeric(10)  REFERENCES gxr.ctb_planoconta,
  constpfavorecido       numeric(10),             -- group 6
  constipopagamento      numeric(10),             -- group 23
  conscreditopiscofins   numeric(10),             -- group 41
  rowid                  text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_fin_tipodocumentoativo AS
  SELECT t.codtipodocumento, t.descrtipodocumento, t.rowid FROM gxr.fin_tipodocumento t WHERE t.consativo = 1;
GRANT SELECT ON gxr.vw_fin_tipodocumentoativo TO gxr_usuario;
