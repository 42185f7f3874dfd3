-- The financial registers: the treasury's constants, the classification tree of income and
-- expenses, standard histories of the cash book, extra-value types of payable instalments,
-- and the document types' view. Every company shares them; pkgfin writes them
-- (db/fin/pkgfin.sql), each writer checking its screen's module.

-- Constants of the treasury, by group; a code may repeat in another group (122 is a use of a
-- classification and a kind of posting). Group 6 is the payee of a document type's titles:
-- whose list the title's "Favorecido:" offers (db/fin/titulos.sql adds the titles' groups).
CREATE TABLE gxr.fin_constante (
  codgrupo     numeric(10)  NOT NULL,
  codconstante numeric(10)  NOT NULL,
  descricao    varchar(100) NOT NULL,
  boolativo    numeric(1)   NOT NULL DEFAULT 1,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codgrupo, codconstante)
);
INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (1, 1, 'Manual'), (1, 2, 'Arquivo de retorno'), (1, 3, 'Negociação'),
  (6, 60, 'Fornecedor'), (6, 61, 'Empresa do grupo'), (6, 62, 'Funcionário ativo'),
  (6, 63, 'Conta bancária da empresa'), (6, 64, 'Dependente de funcionário'), (6, 65, 'Funcionário (qualquer situação)'),
  (12, 120, 'Totalizadora'), (12, 121, 'Receita'), (12, 122, 'Despesa'),
  (23, 231, 'Cheque'), (23, 232, 'Crédito em conta'), (23, 233, 'Código de barras'), (23, 234, 'Débito automático'),
  (23, 235, 'Dinheiro'),
  (30, 30, 'Principal'), (30, 31, 'Acréscimo'), (30, 32, 'Dedução'),
  (40, 40, 'Gerenciador de cobrança'), (40, 41, 'Arquivo de retorno'),
  (41, 410, 'Não gera crédito'), (41, 411, 'Gera crédito de insumo'), (41, 412, 'Gera crédito de ativo imobilizado'),
  (60, 60, 'Conciliado'), (60, 61, 'Conciliado múltiplo'), (60, 62, 'Conciliado vários'), (60, 63, 'Divergente'),
  (60, 64, 'Não efetuada'), (60, 109, 'Adm.Banco'),
  (70, 70, 'Manual'), (70, 71, 'Baixa de cobrança'), (70, 72, 'Pagamento de título'), (70, 73, 'Reembolso ou adiantamento'),
  (78, 121, 'Conta do tipo de documento'), (78, 122, 'Contas do título');
CREATE VIEW gxr.vw_fin_constante AS
  SELECT c.codgrupo, c.codconstante, c.descricao, c.boolativo, c.rowid FROM gxr.fin_constante c;

-- The classification tree: a summary classification (use 120) groups others. estrutura is
-- the parent's followed by the two-digit order ("02.03"), kept by pkgfin.classificacaocad;
-- codes up to 0 are the system's own and cannot be changed.
CREATE SEQUENCE gxr.seq_fin_classificacao START 1000;
CREATE TABLE gxr.fin_classificacao (
  codclassificacao    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_classificacao'),
  codclassificacaopai numeric(10)  REFERENCES gxr.fin_classificacao,
  descrclassificacao  varchar(100) NOT NULL,
  consuso             numeric(10)  NOT NULL DEFAULT 120,
  ordem               numeric(4)   NOT NULL CHECK (ordem BETWEEN 1 AND 99),
  estrutura           varchar(60)  NOT NULL UNIQUE,
  boolcontasapagar    numeric(1)   NOT NULL DEFAULT 1,
  boolcontasareceber  numeric(1)   NOT NULL DEFAULT 1,
  boollivrocaixa      numeric(1)   NOT NULL DEFAULT 1,
  conspadraocobranca  numeric(1)   NOT NULL DEFAULT 0,
  rowid               text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE UNIQUE INDEX fin_classificacao_padraocobranca ON gxr.fin_classificacao (conspadraocobranca)
  WHERE conspadraocobranca = 1;
-- -999 marks the root of the tree; IDImagem is the tree's icon by use.
CREATE VIEW gxr.vw_fin_classificacao AS
  SELECT c.codclassificacao, coalesce(c.codclassificacaopai, -999) AS codclassificacaopai,
         p.estrutura || ' - ' || p.descrclassificacao AS v_classificacaopai,
         c.estrutura || ' - ' || c.descrclassificacao AS descricaomostra,
         c.estrutura, c.descrclassificacao, c.consuso, c.ordem, u.descricao AS v_uso,
         c.conspadraocobranca AS v_padraocobranca, c.boolcontasapagar, c.boolcontasareceber, c.boollivrocaixa,
         CASE c.consuso WHEN 120 THEN 21 WHEN 121 THEN 23 WHEN 122 THEN 22 ELSE -1 END AS idimagem, c.rowid
    FROM gxr.fin_classificacao c
    LEFT JOIN gxr.fin_classificacao p ON p.codclassificacao = c.codclassificacaopai
    LEFT JOIN gxr.fin_constante u ON u.codgrupo = 12 AND u.codconstante = c.consuso;

-- Ready-made texts and defaults of cash-book entries.
CREATE SEQUENCE gxr.seq_fin_historicopadrao START 100;
CREATE TABLE gxr.fin_historicopadrao (
  codhistorico       numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_historicopadrao'),
  descrhistorico     varchar(100)  NOT NULL,
  conscompesapadrao  numeric(10)   NOT NULL DEFAULT 0,
  documentopadrao    varchar(30),
  historicopadrao    varchar(2000),
  valorpadrao        numeric(15,2),
  codclassificacao   numeric(10)   REFERENCES gxr.fin_classificacao,
  codplanoconta      numeric(10)   REFERENCES gxr.ctb_planoconta,
  codccusto          numeric(10)   REFERENCES gxr.cct_ccusto,
  rowid              text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_fin_historicopadrao AS
  SELECT h.codhistorico, h.descrhistorico, h.conscompesapadrao, k.descricao AS v_compensapadrao,
         h.documentopadrao, h.historicopadrao, h.valorpadrao, h.codclassificacao,
         c.estrutura || ' - ' || c.descrclassificacao AS v_classificacao, h.codplanoconta,
         pc.estrutura || ' - ' || pc.descrconta AS v_planoconta, h.codccusto,
         coalesce(cc.apelido, nullif(concat_ws(' - ', cc.cliente, cc.descrccusto), '')) AS v_ccusto, h.rowid
    FROM gxr.fin_historicopadrao h
    LEFT JOIN gxr.glb_constante k ON k.codconstante = h.conscompesapadrao AND k.codgrupo = 0
    LEFT JOIN gxr.fin_classificacao c ON c.codclassificacao = h.codclassificacao
    LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = h.codplanoconta
    LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = h.codccusto;

-- Document types with their constants and debit account.
CREATE VIEW gxr.vw_fin_tipodocumento AS
  SELECT t.codtipodocumento, t.descrtipodocumento AS nometipodocumento, t.conspermiterecebimento,
         t.constipodebito, d.descricao AS v_tipodebito, t.codplanoconta, pc.estrutura AS v_estrutura,
         pc.descrconta AS v_nomeconta, t.constpfavorecido, f.descricao AS v_tpfavorecido, t.constipopagamento,
         p.descricao AS v_tipopagamento, t.conscreditopiscofins, k.descricao AS v_creditopiscofins, t.consativo,
         t.conspermitepagamento, t.conslivrofiscal, t.boolexigeanexo, t.rowid
    FROM gxr.fin_tipodocumento t
    LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = t.codplanoconta
    LEFT JOIN gxr.fin_constante d ON d.codgrupo = 78 AND d.codconstante = t.constipodebito
    LEFT JOIN gxr.fin_constante f ON f.codgrupo = 6 AND f.codconstante = t.constpfavorecido
    LEFT JOIN gxr.fin_constante p ON p.codgrupo = 23 AND p.codconstante = t.constipopagamento
    LEFT JOIN gxr.fin_constante k ON k.codgrupo = 41 AND k.codconstante = t.conscreditopiscofins;

-- Interest, fines, discounts and other additions to a payable instalment; consdebito 1 adds
-- to the debt, 0 deducts.
CREATE SEQUENCE gxr.seq_fin_tipovalorextra START 100;
CREATE TABLE gxr.fin_tipovalorextra (
  codtipovalor   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_tipovalorextra'),
  nometipovalor  varchar(100) NOT NULL,
  codplanoconta  numeric(10)  NOT NULL REFERENCES gxr.ctb_planoconta,
  consdebito     numeric(1)   NOT NULL DEFAULT 1,
  boolativo      numeric(1)   NOT NULL DEFAULT 1,
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_fin_tipovalorextra AS
  SELECT v.codtipovalor, v.nometipovalor, v.codplanoconta, pc.estrutura || ' - ' || pc.descrconta AS v_planoconta,
         v.consdebito, v.boolativo, v.rowid
    FROM gxr.fin_tipovalorextra v
    LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = v.codplanoconta;

GRANT SELECT ON gxr.vw_fin_constante, gxr.vw_fin_classificacao, gxr.vw_fin_historicopadrao, gxr.vw_fin_tipodocumento,
  gxr.vw_fin_tipovalorextra TO gxr_usuario;
