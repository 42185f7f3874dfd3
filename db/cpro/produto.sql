-- Supply: what the pricing screens read of a product's prices. A product line carries the
-- markups over the unit cost (minimum, intermediate, ideal, in %); a product may carry a fixed
-- price, and for equipment the months of commercial depreciation and the maintenance rate.
ALTER TABLE gxr.cpro_linha
  ADD COLUMN percmkmin  numeric(9,4),
  ADD COLUMN percmkint  numeric(9,4),
  ADD COLUMN percmkide  numeric(9,4),
  ADD COLUMN descrlinha varchar(100) GENERATED ALWAYS AS (descricao) STORED;
ALTER TABLE gxr.cpro_produto
  ADD COLUMN mesesdeprcomercial numeric(5),
  ADD COLUMN percmanutencaocml  numeric(9,4);

-- The same columns as before, in the same places; the prices at markup from the line (no
-- markup: the unit cost), the new columns at the end.
CREATE OR REPLACE VIEW gxr.vw_cpro_produto AS
  SELECT p.codproduto, p.codinterno, p.descricao AS descrproduto, coalesce(p.apelido, p.descricao) AS apelido,
         p.custounitario AS v_custounitario, p.constpproduto,
         (SELECT count(*) FROM gxr.cpro_produtokit k WHERE k.codproduto = p.codproduto) AS v_itensdokit,
         p.codunidade AS v_unidade, p.preco AS v_preco, p.codlinha, p.custounitario,
         round(p.custounitario * (1 + coalesce(l.percmkide, 0) / 100), 4)::numeric(15,4) AS v_custounitariomkide,
         round(p.custounitario * (1 + coalesce(l.percmkmin, 0) / 100), 4)::numeric(15,4) AS v_custounitariomkmin,
         round(p.custounitario * (1 + coalesce(l.percmkint, 0) / 100), 4)::numeric(15,4) AS v_custounitariomkint,
         l.constplinha, p.conssituacao, p.boollimitaraconfiguracao, p.rowid,
         p.mesesdeprcomercial, p.percmanutencaocml, l.descrlinha
    FROM gxr.cpro_produto p
    LEFT JOIN gxr.cpro_linha l ON l.codlinha = p.codlinha;
