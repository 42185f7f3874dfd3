-- Received invoices, as far as the payable titles need them: the invoice a purchase title came
-- from, with its items, its PDF and its XML, shown in a record sheet. The receiving screens
-- of purchasing write them; until they exist, rows come from the demo (company and supplier
-- are not tied by keys in this stand-in). Readers see only the companies released to them.
CREATE TABLE gxr.crec_nf (
  codnf              numeric(10)   PRIMARY KEY,
  codempresa         numeric(10)   NOT NULL,
  codfornecedor      numeric(10)   NOT NULL,
  dhregistro         timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  codusuario         integer       NOT NULL,
  situacao           varchar(60)   NOT NULL,
  tipodocumento      varchar(60)   NOT NULL,
  modelo             varchar(4),
  serie              varchar(10),
  numero             numeric(10),
  dtemissao          timestamp(0),
  naturezaoperacao   varchar(200),
  dtrecebimento      timestamp(0),
  observacaofiscal   varchar(2000),
  observacaorecebimento varchar(2000),
  situacaofinanceiro varchar(60),
  blobnfe            bytea,
  blobxml            bytea,
  rowid              text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.crec_nfitem (
  codnf                 numeric(10)   NOT NULL REFERENCES gxr.crec_nf ON DELETE CASCADE,
  item                  numeric(4)    NOT NULL,
  codproduto            numeric(10),
  codmovimentacao       numeric(10),
  codigoproduto         varchar(30),
  nomeproduto           varchar(200),
  nomeprodutofornecedor varchar(200),
  codigofornecedor      varchar(60),
  qtde                  numeric(15,4),
  unidade               varchar(6),
  precounitario         numeric(15,4),
  valortotal            numeric(15,2),
  pedidoscompra         varchar(200),
  rowid                 text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codnf, item)
);

CREATE VIEW gxr.vw_crec_nf WITH (security_barrier) AS
  SELECT n.codnf, n.codempresa, e.nome AS empresa, n.codfornecedor, f.nome AS fornecedor, n.dhregistro,
         u.nome AS usuario, n.situacao, n.tipodocumento, n.modelo, n.serie, n.numero, n.dtemissao, n.naturezaoperacao,
         n.dtrecebimento, n.observacaofiscal, n.observacaorecebimento, n.situacaofinanceiro, n.blobnfe, n.blobxml,
         CASE WHEN n.blobnfe IS NULL THEN NULL ELSE 'Ver PDF' END AS pdfnotafiscal,
         CASE WHEN n.blobxml IS NULL THEN NULL ELSE 'Ver XML' END AS xml
    FROM gxr.crec_nf n
    JOIN gxr.glb_pessoa e ON e.codpessoa = n.codempresa
    JOIN gxr.glb_pessoa f ON f.codpessoa = n.codfornecedor
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = n.codusuario
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(n.codempresa);

CREATE VIEW gxr.vw_crec_nfitem WITH (security_barrier) AS
  SELECT i.codnf, i.item, i.codproduto, i.codmovimentacao, i.codigoproduto, i.nomeproduto, i.nomeprodutofornecedor,
         i.codigofornecedor, i.qtde, i.unidade, i.precounitario, i.valortotal
    FROM gxr.crec_nfitem i JOIN gxr.crec_nf n ON n.codnf = i.codnf
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(n.codempresa);
GRANT SELECT ON gxr.vw_crec_nf, gxr.vw_crec_nfitem TO gxr_usuario;

-- The purchase orders an item of a received invoice was bought under (of a company released
-- to the reader).
CREATE SCHEMA IF NOT EXISTS pkgcrec AUTHORIZATION gxr_owner;
CREATE FUNCTION pkgcrec.pedidosnf(picodnf numeric, picodproduto numeric) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT string_agg(DISTINCT i.pedidoscompra, ', ') FROM gxr.crec_nfitem i JOIN gxr.crec_nf n ON n.codnf = i.codnf
   WHERE i.codnf = picodnf AND i.codproduto IS NOT DISTINCT FROM picodproduto
     AND (gxr.glb_administrador() OR gxr.glb_empresaliberada(n.codempresa)) $$;
