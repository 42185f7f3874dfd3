-- Accounting: the chart of accounts as far as the account lookups read it (the accounting
-- area extends it) and the accounts a supplier may be charged to.
CREATE TABLE gxr.ctb_planoconta (
  codplanoconta     numeric(10)  PRIMARY KEY,
  codresumido       numeric(10),             -- reduced code; none for a synthetic account
  descrconta        varchar(200) NOT NULL,
  estrutura         varchar(60)  NOT NULL,   -- "3.2.1.01.001": the branch digit is the third part
  constipoestrutura numeric(10)  NOT NULL,   -- 310..320
  consfornecedor    numeric(10),
  consfinanceiro    numeric(1)   NOT NULL DEFAULT 0,
  consorcamento     numeric(1)   NOT NULL DEFAULT 0,
  consativo         numeric(1)   NOT NULL DEFAULT 1,
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_ctb_planoconta AS
  SELECT c.codplanoconta, c.codresumido, c.descrconta, c.estrutura, c.constipoestrutura, c.consfornecedor,
         c.consfinanceiro, c.consorcamento, c.consativo, c.rowid
    FROM gxr.ctb_planoconta c;

CREATE TABLE gxr.glb_fornecedorplanoconta (
  codfornecedor numeric(10) NOT NULL,
  codplanoconta numeric(10) NOT NULL REFERENCES gxr.ctb_planoconta,
  rowid         text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codfornecedor, codplanoconta)
);
GRANT SELECT ON gxr.glb_fornecedorplanoconta TO gxr_usuario;
GRANT SELECT ON gxr.vw_ctb_planoconta TO gxr_usuario;
