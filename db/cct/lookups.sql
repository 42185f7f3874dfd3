-- Cost centres as the cost-centre lookups read them: the system's own (cct_ccusto) and the
-- older register keyed by CodCC (ehglb_ccusto), with who may see which. The owning area
-- extends these tables.
CREATE TABLE gxr.cct_ccusto (
  codccusto          numeric(10)  PRIMARY KEY,
  codcentrocusto     varchar(30)  NOT NULL,
  apelido            varchar(100) NOT NULL,
  codcc              numeric(10),
  constpccusto       numeric(10)  NOT NULL,    -- 30..40
  conssituacao       numeric(10)  NOT NULL DEFAULT 15,
  codempresa         numeric(10)  NOT NULL,
  codcliente         numeric(10),
  cliente            varchar(200),
  documentocliente   varchar(20),
  dtpedidoreferencia timestamp(0),
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_cct_ccusto AS
  SELECT c.codccusto, c.codcentrocusto, c.apelido AS v_apelido, c.codcc, c.constpccusto, c.conssituacao,
         c.codempresa, c.codcliente, c.cliente, c.documentocliente, c.dtpedidoreferencia, c.rowid
    FROM gxr.cct_ccusto c;

CREATE TABLE gxr.ehglb_ccusto (
  codcc           numeric(10)  PRIMARY KEY,
  codcentrocusto  varchar(30)  NOT NULL,
  descccusto      varchar(100) NOT NULL,
  constipocc      numeric(10)  NOT NULL,
  consativo       numeric(1)   NOT NULL DEFAULT 1,
  idempresa       numeric(10),
  idempresafilial numeric(10),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_ehglb_ccusto AS
  SELECT c.codcc, c.codcentrocusto, c.descccusto, c.constipocc, c.consativo, c.idempresa, c.idempresafilial, c.rowid
    FROM gxr.ehglb_ccusto c;

CREATE TABLE gxr.ehglb_ccustoacesso (
  idccusto  numeric(10) NOT NULL,
  idusuario integer     NOT NULL,
  rowid     text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (idccusto, idusuario)
);

-- The classification tree of cost centres and the branches a user answers for.
CREATE TABLE gxr.cct_hierarquiaestrcc (
  codclassificacao varchar(60) NOT NULL,
  idccusto         numeric(10) NOT NULL,
  rowid            text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codclassificacao, idccusto)
);
CREATE TABLE gxr.cct_hierarquiaestrus (
  codclassificacao varchar(60) NOT NULL,
  idusuario        integer     NOT NULL,
  consoperacional  numeric(1)  NOT NULL DEFAULT 1,
  rowid            text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codclassificacao, idusuario)
);
CREATE VIEW gxr.vw_cct_hierarquiaestrus AS
  SELECT h.codclassificacao, h.idusuario, h.consoperacional, h.rowid FROM gxr.cct_hierarquiaestrus h;

GRANT SELECT ON gxr.ehglb_ccustoacesso, gxr.cct_hierarquiaestrcc TO gxr_usuario;
GRANT SELECT ON gxr.vw_cct_ccusto, gxr.vw_ehglb_ccusto, gxr.vw_cct_hierarquiaestrus TO gxr_usuario;
