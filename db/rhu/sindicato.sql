-- Collective agreements (unions) and the events they value: what the pricing formulas read as
-- <name> when no pricing variable has that name. A register shared by every company.
CREATE TABLE gxr.rhu_sindicato (
  codsindicato  numeric(10)  PRIMARY KEY,
  nomesindicato varchar(100) NOT NULL,
  horasmes      numeric(6,2),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- An event type: the name by which formulas call it (unique, ignoring case).
CREATE TABLE gxr.rhu_sindicatotipoevento (
  codtipoevento numeric(10)  PRIMARY KEY,
  nomevariavel  varchar(30)  NOT NULL CHECK (nomevariavel ~ '^[A-Za-z_][A-Za-z_0-9.]*$'),
  descrevento   varchar(100) NOT NULL,
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE UNIQUE INDEX rhu_sindicatotipoevento_nome ON gxr.rhu_sindicatotipoevento (upper(nomevariavel));
-- The value of an event type in one union.
CREATE TABLE gxr.rhu_sindicatoevento (
  codsindicato  numeric(10)   NOT NULL REFERENCES gxr.rhu_sindicato,
  codtipoevento numeric(10)   NOT NULL REFERENCES gxr.rhu_sindicatotipoevento,
  valor         numeric(15,4),
  rowid         text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codsindicato, codtipoevento)
);
CREATE VIEW gxr.vw_rhu_sindicato AS SELECT s.* FROM gxr.rhu_sindicato s;
CREATE VIEW gxr.vw_rhu_sindicatoevento AS
  SELECT e.codsindicato, e.codtipoevento, t.nomevariavel AS v_nomevariavel, t.descrevento AS v_descrevento,
         e.valor, e.rowid
    FROM gxr.rhu_sindicatoevento e JOIN gxr.rhu_sindicatotipoevento t ON t.codtipoevento = e.codtipoevento;
-- The model cell editor lists the event types straight from the table.
GRANT SELECT ON gxr.rhu_sindicatotipoevento, gxr.vw_rhu_sindicato, gxr.vw_rhu_sindicatoevento TO gxr_usuario;
