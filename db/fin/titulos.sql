-- Payable titles: what a company owes a supplier. The header (document, payee, retentions),
-- its accounting rows (cost centre, ledger account, classification, value), its instalments
-- (due dates, values, payment) and the instalments' extra values (interest, fines,
-- discounts). pkgfin writes them (db/fin/pkgfin.sql); every reader sees only the companies
-- released to him. Money is numeric(15,2).

-- The codes of a title's life, by group of fin_constante.
INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (1, 10, 'Em Aberto'), (1, 11, 'Liquidado Parcialmente'), (1, 12, 'Liquidado'), (1, 13, 'Cancelado'),
  (1, 14, 'Estornado'), (1, 15, 'Aguardando Prestação de Contas'), (1, 16, 'Renegociando'),
  (2, 20, 'Em Aberto'), (2, 21, 'Em Lote de Pagamento'), (2, 22, 'Enviado ao Banco'), (2, 23, 'Liquidado'),
  (4, 40, 'Liberado Automaticamente'), (4, 41, 'Liberado Manualmente'), (4, 42, 'Bloqueado, falta Liberação'),
  (4, 43, 'Bloqueado, falta Aprovação'), (4, 44, 'Renegociação'),
  (5, 50, 'Lançamento manual'), (5, 51, 'Contrato com fornecedor'), (5, 52, 'Pedido de compra'), (5, 53, 'RDA'),
  (5, 54, 'Importação de planilha'),
  (23, 400, 'Boleto bancário'), (23, 401, 'Concessionária'),
  (41, 8, 'Documento de serviço'),
  (78, 119, 'Adiantamento'), (78, 120, 'Contabiliza o título')
  ON CONFLICT DO NOTHING;

CREATE SEQUENCE gxr.seq_fin_titulo START 1;
-- The internal number shown as "Documento Interno": never given twice, deleted titles' included.
CREATE SEQUENCE gxr.seq_fin_titulodocumento START 1;
CREATE TABLE gxr.fin_titulo (
  codtitulo            numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_titulo'),
  codempresa           numeric(10)   NOT NULL REFERENCES gxr.glb_empresa,
  codfilial            numeric(10),
  codigodocumento      numeric(10)   NOT NULL UNIQUE DEFAULT nextval('gxr.seq_fin_titulodocumento'),
  dhcadastro           timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  codusuario           integer       NOT NULL,
  codtipodocumento     numeric(10)   NOT NULL REFERENCES gxr.fin_tipodocumento,
  numerodocumento      varchar(30),
  seriedocumento       varchar(10),
  dtemissaodocumento   timestamp(0),
  codpessoa            numeric(10),                             -- person, or account for kind 63
  nominal              varchar(200),
  conssituacao         numeric(10)   NOT NULL DEFAULT 10 CHECK (conssituacao BETWEEN 10 AND 16),
  dhsituacao           timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  consliberacao        numeric(10)   NOT NULL DEFAULT 42 CHECK (consliberacao BETWEEN 40 AND 44),
  consformainclusao    numeric(10)   NOT NULL DEFAULT 50 CHECK (consformainclusao BETWEEN 50 AND 54),
  consdebitoautomatico numeric(1)    NOT NULL DEFAULT 0,
  boolcompororcamento  numeric(1)    NOT NULL DEFAULT 0,
  codlcp116            numeric(10),
  idos                 numeric(10),
  observacao           varchar(4000),
  codnf                numeric(10),
  dtcontabilizacao     timestamp(0),
  aprovadoem           timestamp(0),
  codusuarioaprovou    integer,
  retencaoinssper numeric(9,4), retencaoinssval numeric(15,2), retencaoirrfper numeric(9,4), retencaoirrfval numeric(15,2),
  retencaopisper  numeric(9,4), retencaopisval  numeric(15,2), retencaocofper  numeric(9,4), retencaocofval  numeric(15,2),
  retencaocslper  numeric(9,4), retencaocslval  numeric(15,2), retencaoissper  numeric(9,4), retencaoissval  numeric(15,2),
  rowid                text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_titulo (codpessoa, codtipodocumento, numerodocumento);

CREATE TABLE gxr.fin_titulovalor (
  codtitulo          numeric(10)   NOT NULL REFERENCES gxr.fin_titulo ON DELETE CASCADE,
  codccusto          numeric(10)   REFERENCES gxr.cct_ccusto,
  codplanoconta      numeric(10)   REFERENCES gxr.ctb_planoconta,
  codclassificacao   numeric(10)   REFERENCES gxr.fin_classificacao,
  valor              numeric(15,2) NOT NULL,
  consliberacao      numeric(10)   NOT NULL DEFAULT 42 CHECK (consliberacao BETWEEN 40 AND 44),
  consvalorprincipal numeric(1)    NOT NULL DEFAULT 1,
  codusuarioliberou  integer,
  liberadoem         timestamp(0),
  codusuarioaprovou  integer,
  aprovadoem         timestamp(0),
  rowid              text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_titulovalor (codtitulo);

CREATE SEQUENCE gxr.seq_fin_titulovencimento START 1;
CREATE TABLE gxr.fin_titulovencimento (
  codtitulovencimento numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_titulovencimento'),
  codtitulo           numeric(10)   NOT NULL REFERENCES gxr.fin_titulo ON DELETE CASCADE,
  parcela             numeric(4)    NOT NULL,
  dtvencimento        timestamp(0)  NOT NULL,
  dtvencimentoreal    timestamp(0)  NOT NULL,
  valor               numeric(15,2) NOT NULL CHECK (valor > 0),
  conssituacao        numeric(10)   NOT NULL DEFAULT 20 CHECK (conssituacao BETWEEN 20 AND 23),
  dhsituacao          timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  dtpagamento         timestamp(0),
  codconta            numeric(10)   REFERENCES gxr.fin_conta,
  constipobaixa       numeric(10),
  documentobaixa      varchar(100),
  observacaobaixa     varchar(2000),
  codlote             numeric(10),
  cb_codigo           varchar(60),
  cb_barra            varchar(60),
  boolcompororcamento numeric(1)    NOT NULL DEFAULT 0,
  rowid               text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_titulovencimento (codtitulo);

-- fator is +1 for a type that adds to the debt (consdebito 1), -1 for a deduction.
CREATE SEQUENCE gxr.seq_fin_titulovencvlextra START 1;
CREATE TABLE gxr.fin_titulovencvlextra (
  coditem             numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_titulovencvlextra'),
  codtitulovencimento numeric(10)   NOT NULL REFERENCES gxr.fin_titulovencimento ON DELETE CASCADE,
  codtipovalor        numeric(10)   NOT NULL REFERENCES gxr.fin_tipovalorextra,
  fator               numeric(1)    NOT NULL CHECK (fator IN (1, -1)),
  descricao           varchar(200)  NOT NULL,
  valor               numeric(15,2) NOT NULL CHECK (valor >= 0),
  dhlancamento        timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  dtcontabiliza       timestamp(0),
  rowid               text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_titulovencvlextra (codtitulovencimento);

-- The title of an accounting row, an instalment or an extra value, locked, once the caller's
-- module and the title's company are checked (pkgfin's writers call it).
CREATE FUNCTION gxr.fin_exigetitulo(picodtitulo numeric) RETURNS gxr.fin_titulo
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vt gxr.fin_titulo;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  SELECT * INTO vt FROM gxr.fin_titulo WHERE codtitulo = picodtitulo FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Título a pagar não encontrado.'); END IF;
  PERFORM gxr.glb_exigeempresa(vt.codempresa);
  RETURN vt;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigetitulo(numeric) FROM PUBLIC;

CREATE VIEW gxr.vw_fin_titulovencvlextra WITH (security_barrier) AS
  SELECT x.coditem, x.codtitulovencimento, v.codtitulo AS v_codtitulo, x.codtipovalor, tv.nometipovalor AS tipovalor,
         x.fator, x.descricao, x.valor, x.dhlancamento, x.dtcontabiliza, x.rowid
    FROM gxr.fin_titulovencvlextra x
    JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = x.codtitulovencimento
    JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
    JOIN gxr.fin_tipovalorextra tv ON tv.codtipovalor = x.codtipovalor
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(t.codempresa);

-- An instalment's extra total and what is to be paid: its value plus the extras.
CREATE VIEW gxr.vw_fin_titulovencimento WITH (security_barrier) AS
  SELECT v.codtitulovencimento, v.codtitulo, v.parcela, v.dtvencimento, v.dtvencimentoreal, v.valor,
         e.totalextra, v.valor + e.totalextra AS totalapagar, v.conssituacao, s.descricao AS situacao, v.dhsituacao,
         v.dtpagamento, v.codconta, c.descricaoconta AS nomeconta, v.constipobaixa, b.descricao AS tipobaixa,
         v.documentobaixa, v.observacaobaixa, v.codlote, v.cb_codigo, v.cb_barra, v.boolcompororcamento, v.rowid
    FROM gxr.fin_titulovencimento v
    JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
    CROSS JOIN LATERAL (SELECT coalesce(sum(x.valor * x.fator), 0)::numeric(15,2) AS totalextra
                          FROM gxr.fin_titulovencvlextra x WHERE x.codtitulovencimento = v.codtitulovencimento) e
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 2 AND s.codconstante = v.conssituacao
    LEFT JOIN gxr.fin_constante b ON b.codgrupo = 23 AND b.codconstante = v.constipobaixa
    LEFT JOIN gxr.fin_conta c ON c.codconta = v.codconta
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(t.codempresa);

CREATE VIEW gxr.vw_fin_titulovalor WITH (security_barrier) AS
  SELECT r.codtitulo, r.codccusto, coalesce(cc.apelido, cc.descrccusto) || ' (' || cc.codcc || ')' AS ccusto, cc.codcc, r.codplanoconta,
         pc.estrutura || ' - ' || pc.descrconta AS contacontabil, r.codclassificacao,
         cl.descrclassificacao AS v_descrclassificacao, r.valor, r.consliberacao, l.descricao AS formaliberacao,
         ul.nome AS usuarioliberou, r.liberadoem, ua.nome AS usuarioaprovou, r.aprovadoem, r.consvalorprincipal, r.rowid
    FROM gxr.fin_titulovalor r
    JOIN gxr.fin_titulo t ON t.codtitulo = r.codtitulo
    LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = r.codccusto
    LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = r.codplanoconta
    LEFT JOIN gxr.fin_classificacao cl ON cl.codclassificacao = r.codclassificacao
    LEFT JOIN gxr.fin_constante l ON l.codgrupo = 4 AND l.codconstante = r.consliberacao
    LEFT JOIN gxr.glb_usuario ul ON ul.codusuario = r.codusuarioliberou
    LEFT JOIN gxr.glb_usuario ua ON ua.codusuario = r.codusuarioaprovou
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(t.codempresa);

-- Titles entered in the reader's department (or by himself); screen access 234 shows every
-- title of his companies.
CREATE FUNCTION gxr.fin_titulodepto(picodusuario numeric) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT picodusuario = pkgkova.kvgetuser()
      OR gxr.glb_acessomenu(pkgkova.kvgetuser(), 234, NULL)
      OR pkgfuncoesdados.kvmesmodepto(pkgkova.kvgetuser(), picodusuario) = 1 $$;
GRANT EXECUTE ON FUNCTION gxr.fin_titulodepto(numeric) TO gxr_usuario;

-- The header with the document type's rules and the totals: valortitulo of the accounting
-- rows, valororiginal of the instalments, valorpagto with their extras, valorpago of the
-- settled ones. The payee of kind 63 is an account of the company; the others persons.
CREATE VIEW gxr.vw_fin_titulo WITH (security_barrier) AS
  SELECT t.codtitulo, t.codempresa, t.codfilial, t.codigodocumento, t.dhcadastro, t.codusuario, u.nome AS usuario,
         t.codtipodocumento, d.descrtipodocumento AS documento, t.numerodocumento, t.seriedocumento,
         t.dtemissaodocumento, t.codpessoa,
         CASE WHEN d.constpfavorecido = 63 THEN ct.descricaoconta ELSE p.nome END AS fornecedor,
         CASE WHEN d.constpfavorecido = 63 THEN NULL ELSE p.documento END AS v_cnpjcpf,
         t.nominal, d.constpfavorecido, d.constipodebito AS v_constipodebito, d.constipopagamento,
         d.conscreditopiscofins, d.boolexigeanexo, t.conssituacao, s.descricao AS situacao, t.dhsituacao,
         t.consliberacao, t.consformainclusao, t.consdebitoautomatico, t.boolcompororcamento, t.codlcp116,
         t.observacao, NULL::text AS anexo, t.codnf, t.idos,
         r.valortitulo, v.valororiginal, v.valorpagto, v.valorpago, v.valorpagto - v.valorpago AS saldoapagar,
         v.parcelas, v.parcelasabertas, v.dtvencimentoprox, v.dtvencimentofinal, v.v_dtpagamento,
         t.aprovadoem, ua.nome AS usuarioaprovou, t.dtcontabilizacao, t.rowid AS vwrowid,
         t.retencaoinssper, t.retencaoinssval, t.retencaoirrfper, t.retencaoirrfval, t.retencaopisper, t.retencaopisval,
         t.retencaocofper, t.retencaocofval, t.retencaocslper, t.retencaocslval, t.retencaoissper, t.retencaoissval,
         t.rowid,
         lb.descricao AS liberacao, fi.descricao AS formainclusao,
         CASE WHEN v.valorpagto > 0 THEN round(100 * v.valorpago / v.valorpagto, 2) ELSE 0 END AS percpago,
         r.classificacao, r.contacontabil, r.ccusto
    FROM gxr.fin_titulo t
    JOIN gxr.fin_tipodocumento d ON d.codtipodocumento = t.codtipodocumento
    LEFT JOIN gxr.fin_constante lb ON lb.codgrupo = 4 AND lb.codconstante = t.consliberacao
    LEFT JOIN gxr.fin_constante fi ON fi.codgrupo = 5 AND fi.codconstante = t.consformainclusao
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = t.codusuario
    LEFT JOIN gxr.glb_usuario ua ON ua.codusuario = t.codusuarioaprovou
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = t.codpessoa AND d.constpfavorecido IS DISTINCT FROM 63
    LEFT JOIN gxr.fin_conta ct ON ct.codconta = t.codpessoa AND d.constpfavorecido = 63
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 1 AND s.codconstante = t.conssituacao
    CROSS JOIN LATERAL (SELECT coalesce(sum(x.valor), 0)::numeric(15,2) AS valortitulo,
                               string_agg(DISTINCT cl.descrclassificacao, '; ') AS classificacao,
                               string_agg(DISTINCT pc.estrutura || ' - ' || pc.descrconta, '; ') AS contacontabil,
                               string_agg(DISTINCT coalesce(cc.apelido, cc.descrccusto) || ' (' || cc.codcc || ')', '; ') AS ccusto
                          FROM gxr.fin_titulovalor x
                          LEFT JOIN gxr.fin_classificacao cl ON cl.codclassificacao = x.codclassificacao
                          LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = x.codplanoconta
                          LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = x.codccusto
                         WHERE x.codtitulo = t.codtitulo) r
    CROSS JOIN LATERAL (
      SELECT coalesce(sum(w.valor), 0)::numeric(15,2) AS valororiginal,
             coalesce(sum(w.valor + w.extra), 0)::numeric(15,2) AS valorpagto,
             coalesce(sum(w.valor + w.extra) FILTER (WHERE w.conssituacao = 23), 0)::numeric(15,2) AS valorpago,
             count(*) AS parcelas, count(*) FILTER (WHERE w.conssituacao = 20) AS parcelasabertas,
             min(w.dtvencimento) FILTER (WHERE w.conssituacao <> 23) AS dtvencimentoprox,
             max(w.dtvencimento) AS dtvencimentofinal, max(w.dtpagamento) AS v_dtpagamento
        FROM (SELECT y.valor, y.conssituacao, y.dtvencimento, y.dtpagamento,
                     coalesce((SELECT sum(x.valor * x.fator) FROM gxr.fin_titulovencvlextra x
                                WHERE x.codtitulovencimento = y.codtitulovencimento), 0) AS extra
                FROM gxr.fin_titulovencimento y WHERE y.codtitulo = t.codtitulo) w) v
   WHERE gxr.glb_administrador() OR (gxr.glb_empresaliberada(t.codempresa) AND gxr.fin_titulodepto(t.codusuario));

GRANT SELECT ON gxr.vw_fin_titulo, gxr.vw_fin_titulovalor, gxr.vw_fin_titulovencimento, gxr.vw_fin_titulovencvlextra
  TO gxr_usuario;


-- A title's attachments (the document that gave rise to it) are kept under table 214; the
-- title's view decides who may read them.
INSERT INTO gxr.glb_tabelasistema (codtabelasistema, tabela) VALUES (214, 'FIN_TITULO');
INSERT INTO gxr.glb_dicionario (codtabelasistema, nometabela, nomecampochave, campodescricao, descricao, consmostradoc,
                                booleditavel)
VALUES (214, 'VW_FIN_TITULO', 'CODTITULO', 'NUMERODOCUMENTO', 'Título a Pagar', 1, 1);
