-- Supply: what the product lookups read of products, product lines, suppliers, similar
-- products and kits. The supply area extends these tables.
ALTER TABLE gxr.cpro_produto
  ADD COLUMN codinterno               varchar(30),
  ADD COLUMN apelido                  varchar(100),
  ADD COLUMN constpproduto            numeric(10) NOT NULL DEFAULT 320,   -- 320 product, 321 kit, 322 diluted, 323 grid
  ADD COLUMN codlinha                 numeric(10),
  ADD COLUMN custounitario            numeric(15,4),
  ADD COLUMN preco                    numeric(15,4),
  ADD COLUMN conssituacao             numeric(10) NOT NULL DEFAULT 256,   -- 255..258
  ADD COLUMN boollimitaraconfiguracao numeric(1)  NOT NULL DEFAULT 0;

CREATE TABLE gxr.cpro_linha (
  codlinha         numeric(10)  PRIMARY KEY,
  descricao        varchar(100) NOT NULL,
  constplinha      numeric(10)  NOT NULL DEFAULT 0,   -- 0..8
  constpinventario numeric(10),                       -- 105 none, 106 quantity, 107 assets
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.cpro_linhaconfig (
  codlinha   numeric(10) NOT NULL REFERENCES gxr.cpro_linha,
  codempresa numeric(10) NOT NULL,
  rowid      text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codlinha, codempresa)
);
CREATE TABLE gxr.cpro_reloperacaolinha (
  codoperacao numeric(10) NOT NULL,
  codlinha    numeric(10) NOT NULL REFERENCES gxr.cpro_linha,
  rowid       text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codoperacao, codlinha)
);
CREATE TABLE gxr.cpro_prodfornecedor (
  codfornecedor numeric(10) NOT NULL,
  codproduto    numeric(10) NOT NULL REFERENCES gxr.cpro_produto,
  rowid         text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codfornecedor, codproduto)
);
CREATE TABLE gxr.cpro_produtosimilar (
  codproduto        numeric(10) NOT NULL REFERENCES gxr.cpro_produto,
  codprodutosimilar numeric(10) NOT NULL REFERENCES gxr.cpro_produto,
  rowid             text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codproduto, codprodutosimilar)
);
CREATE TABLE gxr.cpro_produtokit (
  codproduto    numeric(10) NOT NULL REFERENCES gxr.cpro_produto,
  codprodutokit numeric(10) NOT NULL REFERENCES gxr.cpro_produto,
  quantidade    numeric(15,4) NOT NULL DEFAULT 1,
  rowid         text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codproduto, codprodutokit)
);
GRANT SELECT ON gxr.cpro_linhaconfig, gxr.cpro_reloperacaolinha, gxr.cpro_prodfornecedor,
  gxr.cpro_produtosimilar, gxr.cpro_produtokit, gxr.cpro_linha TO gxr_usuario;
-- The product lines of the companies released to the user (administrators: all).
ALTER TABLE gxr.cpro_linhaconfig ENABLE ROW LEVEL SECURITY;
CREATE POLICY cpro_linhaconfig_empresa ON gxr.cpro_linhaconfig FOR SELECT TO gxr_usuario
  USING ((SELECT gxr.glb_administrador()) OR gxr.glb_empresaliberada(codempresa));

CREATE VIEW gxr.vw_cpro_produto AS
  SELECT p.codproduto, p.codinterno, p.descricao AS descrproduto, coalesce(p.apelido, p.descricao) AS apelido,
         p.custounitario AS v_custounitario, p.constpproduto,
         (SELECT count(*) FROM gxr.cpro_produtokit k WHERE k.codproduto = p.codproduto) AS v_itensdokit,
         p.codunidade AS v_unidade, p.preco AS v_preco, p.codlinha, p.custounitario,
         p.custounitario AS v_custounitariomkide, p.custounitario AS v_custounitariomkmin,
         p.custounitario AS v_custounitariomkint, l.constplinha, p.conssituacao, p.boollimitaraconfiguracao, p.rowid
    FROM gxr.cpro_produto p
    LEFT JOIN gxr.cpro_linha l ON l.codlinha = p.codlinha;

-- Whether a product limited to its configuration may be given for the company, cost centre
-- and job function: the product's code when it may, null otherwise. Until the supply area
-- keeps uniform configurations every product may.
CREATE SCHEMA pkgcpro AUTHORIZATION gxr_owner;
CREATE FUNCTION pkgcpro.uniformevalida(pcodempresa numeric, pcodccusto numeric, pcodfuncao numeric,
                                       pcodproduto numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$ SELECT pcodproduto $$;
GRANT SELECT ON gxr.vw_cpro_produto TO gxr_usuario;

-- Stock places and stock operations as the users' register releases them to users. The
-- supply area extends these tables.
CREATE TABLE gxr.cpro_localestoque (
  codlocalestoque numeric(10)  PRIMARY KEY,
  apelido         varchar(100) NOT NULL,
  consativo       numeric(1)   NOT NULL DEFAULT 1,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_cpro_localestoque AS
  SELECT l.codlocalestoque, l.apelido AS v_apelido, l.consativo, l.rowid FROM gxr.cpro_localestoque l;
CREATE TABLE gxr.cpro_operacao (
  codoperacao    numeric(10)  PRIMARY KEY,
  descroperacao  varchar(100) NOT NULL,
  consativo      numeric(1)   NOT NULL DEFAULT 1,
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_cpro_operacao AS
  SELECT o.codoperacao, o.descroperacao, o.consativo, o.rowid FROM gxr.cpro_operacao o;
GRANT SELECT ON gxr.vw_cpro_localestoque, gxr.vw_cpro_operacao TO gxr_usuario;
