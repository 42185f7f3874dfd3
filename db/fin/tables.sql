-- Treasury: banks with the bank files each is approved for and its logo, the expense groups of
-- the budget and each user's approval limit per company and expense group. The treasury area
-- extends these tables.
CREATE SEQUENCE gxr.seq_fin_banco START 1000;
CREATE TABLE gxr.fin_banco (
  codbanco                    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_banco'),
  consativo                   numeric(1)   NOT NULL DEFAULT 1,
  descbanco                   varchar(100) NOT NULL,
  apelido                     varchar(40),
  numero                      varchar(5),             -- clearing number; none for a bank of the system's own
  digito                      varchar(2),
  boolhomologadocnabcob240    numeric(1)   NOT NULL DEFAULT 0,
  boolhomologadocnabcob400    numeric(1)   NOT NULL DEFAULT 0,
  boolhomologadocnabpagto     numeric(1)   NOT NULL DEFAULT 0,
  boolhomologadocnabholerite  numeric(1)   NOT NULL DEFAULT 0,
  logo                        bytea,
  rowid                       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- v_apelidocompleto names a bank in lists: its number and its short name (or its name).
CREATE VIEW gxr.vw_fin_banco AS
  SELECT b.codbanco, b.consativo, b.descbanco, b.apelido, b.numero, b.digito,
         b.boolhomologadocnabcob240, b.boolhomologadocnabcob400, b.boolhomologadocnabpagto,
         b.boolhomologadocnabholerite, b.logo,
         coalesce(b.numero || ' - ', '') || coalesce(b.apelido, b.descbanco) AS v_apelidocompleto, b.rowid
    FROM gxr.fin_banco b;

CREATE SEQUENCE gxr.seq_fin_orcamentogrupo START 100;
CREATE TABLE gxr.fin_orcamentogrupo (
  codgrupo   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_orcamentogrupo'),
  nomegrupo  varchar(100) NOT NULL,
  consativo  numeric(1)   NOT NULL DEFAULT 1,
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_fin_orcamentogrupo AS
  SELECT g.codgrupo, g.nomegrupo, g.consativo, g.rowid FROM gxr.fin_orcamentogrupo g;

-- The share of a budget line a user may approve, per company and expense group.
CREATE TABLE gxr.fin_orcamentopermissao (
  codusuario    integer      NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  codempresa    numeric(10)  NOT NULL REFERENCES gxr.glb_empresa ON DELETE CASCADE,
  codgrupo      numeric(10)  NOT NULL REFERENCES gxr.fin_orcamentogrupo,
  per_permitido numeric(9,4) NOT NULL DEFAULT 0 CHECK (per_permitido BETWEEN 0 AND 100),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codusuario, codempresa, codgrupo)
);
-- Administrators see every limit, a user his own.
CREATE VIEW gxr.vw_fin_orcamentopermissao WITH (security_barrier) AS
  SELECT p.codusuario, p.codempresa, p.codgrupo, p.per_permitido,
         coalesce(e.apelido, e.nome) AS v_empresa, g.nomegrupo AS v_grupo, p.rowid
    FROM gxr.fin_orcamentopermissao p
    JOIN gxr.glb_pessoa e ON e.codpessoa = p.codempresa
    JOIN gxr.fin_orcamentogrupo g ON g.codgrupo = p.codgrupo
   WHERE p.codusuario = pkgkova.kvgetuser() OR gxr.glb_administrador();

GRANT SELECT ON gxr.vw_fin_banco, gxr.vw_fin_orcamentogrupo, gxr.vw_fin_orcamentopermissao TO gxr_usuario;
