-- Supply area: the part of the product register that the global data functions read
-- (unit and unit factor of a product). The supply area's own files extend it.
CREATE TABLE gxr.cpro_produto (
  codproduto     numeric(10)   PRIMARY KEY,
  descricao      varchar(200)  NOT NULL,
  codunidade     numeric(10),
  fatorunitario  numeric(15,6),
  rowid          text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
