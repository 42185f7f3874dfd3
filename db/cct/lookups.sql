-- Cost centres as the cost-centre lookups read them: the system's own (cct_ccusto) and the
-- older register keyed by CodCC (ehglb_ccusto), with who may see which. The owning area
-- extends these tables.
-- A cost centre's display name (v_apelido) is the stored one, else composed from the customer
-- and the complement (descrccusto); its code the stored one, else CodCC.
CREATE TABLE gxr.cct_ccusto (
  codccusto              numeric(10)  PRIMARY KEY,
  codcentrocusto         varchar(30),
  apelido                varchar(100),
  codcc                  numeric(10),
  descrccusto            varchar(100),
  constpccusto           numeric(10)  NOT NULL,    -- 30..40
  conssituacao           numeric(10)  NOT NULL DEFAULT 15,
  codempresa             numeric(10)  NOT NULL,
  codcliente             numeric(10),
  cliente                varchar(200),
  documentocliente       varchar(20),
  dtpedidoreferencia     timestamp(0),
  codrota                numeric(10),
  codexterno             varchar(30),
  consregimepiscofins    numeric(10),
  codestadocidade        numeric(10),
  codccustocentralizador numeric(10),
  idhierarquiaestr       numeric(10),
  rowid                  text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- Cost centres of the companies released to the user (administrators: all).
CREATE VIEW gxr.vw_cct_ccusto WITH (security_barrier) AS
  SELECT c.codccusto, coalesce(c.codcentrocusto, c.codcc::text) AS codcentrocusto,
         coalesce(c.apelido, nullif(concat_ws(' - ', c.cliente, c.descrccusto), '')) AS v_apelido, c.codcc,
         c.descrccusto, c.constpccusto, c.conssituacao, c.codempresa, c.codcliente, c.cliente, c.documentocliente,
         c.dtpedidoreferencia, c.codrota, c.codexterno, c.consregimepiscofins, c.codestadocidade,
         c.codccustocentralizador, c.idhierarquiaestr, c.rowid
    FROM gxr.cct_ccusto c
   WHERE (SELECT gxr.glb_administrador()) OR gxr.glb_empresaliberada(c.codempresa);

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

-- The nodes of the classification tree, and the nodes each user answers for with what he may
-- do there: financial, financial releases, operational, operational releases, management
-- reports (0/1 each). A node covers every classification that starts with its own.
CREATE SEQUENCE gxr.seq_cct_hierarquiaestr;
-- A node belongs to a hierarchy (cct_hierarquia, made by its writer pkgctcl.hierarquiacad) under
-- its parent; its classification is the parent's followed by a two-digit number.
CREATE TABLE gxr.cct_hierarquiaestr (
  idhierarquiaestr    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_cct_hierarquiaestr'),
  codclassificacao    varchar(60)  NOT NULL UNIQUE,
  deschierarquiaestr  varchar(100) NOT NULL,
  idhierarquiaestrpai numeric(10)  REFERENCES gxr.cct_hierarquiaestr,
  idhierarquia        numeric(10),
  logar               numeric(1),
  rowid               text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_cct_hierarquiaestr AS
  SELECT h.idhierarquiaestr, h.codclassificacao, h.deschierarquiaestr, h.rowid FROM gxr.cct_hierarquiaestr h;

-- The cost centres allocated to the nodes, with the node's classification.
CREATE SEQUENCE gxr.seq_cct_hierarquiaestrcc;
CREATE TABLE gxr.cct_hierarquiaestrcc (
  idhierarquiaestrcc numeric(10) PRIMARY KEY DEFAULT nextval('gxr.seq_cct_hierarquiaestrcc'),
  idhierarquiaestr   numeric(10) REFERENCES gxr.cct_hierarquiaestr ON DELETE CASCADE,
  codclassificacao   varchar(60) NOT NULL,
  idccusto           numeric(10) NOT NULL,
  rowid              text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (codclassificacao, idccusto)
);

CREATE SEQUENCE gxr.seq_cct_hierarquiaestrus;
CREATE TABLE gxr.cct_hierarquiaestrus (
  idhierarquiaestrus  numeric(10) PRIMARY KEY DEFAULT nextval('gxr.seq_cct_hierarquiaestrus'),
  idhierarquiaestr    numeric(10) NOT NULL REFERENCES gxr.cct_hierarquiaestr ON DELETE CASCADE,
  idusuario           integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  consfinanceiro      numeric(1)  NOT NULL DEFAULT 0,
  consfinanceirolib   numeric(1)  NOT NULL DEFAULT 0,
  consoperacional     numeric(1)  NOT NULL DEFAULT 0,
  consoperacionallib  numeric(1)  NOT NULL DEFAULT 0,
  consrelgerencial    numeric(1)  NOT NULL DEFAULT 0,
  rowid               text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (idhierarquiaestr, idusuario)
);
CREATE VIEW gxr.vw_cct_hierarquiaestrus AS
  SELECT u.idhierarquiaestrus, u.idhierarquiaestr, h.deschierarquiaestr, h.codclassificacao, u.idusuario,
         u.consfinanceiro, u.consfinanceirolib, u.consoperacional, u.consoperacionallib, u.consrelgerencial, u.rowid
    FROM gxr.cct_hierarquiaestrus u
    JOIN gxr.cct_hierarquiaestr h ON h.idhierarquiaestr = u.idhierarquiaestr;

GRANT SELECT ON gxr.ehglb_ccustoacesso, gxr.cct_hierarquiaestrcc TO gxr_usuario;
-- Each user reads his own access rows (administrators: all).
ALTER TABLE gxr.ehglb_ccustoacesso ENABLE ROW LEVEL SECURITY;
CREATE POLICY ehglb_ccustoacesso_usuario ON gxr.ehglb_ccustoacesso FOR SELECT TO gxr_usuario
  USING (idusuario = (SELECT pkgkova.kvgetuser()) OR (SELECT gxr.glb_administrador()));
GRANT SELECT ON gxr.vw_cct_ccusto, gxr.vw_ehglb_ccusto, gxr.vw_cct_hierarquiaestr, gxr.vw_cct_hierarquiaestrus
  TO gxr_usuario;
