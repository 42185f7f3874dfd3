-- Supplier contracts: a recurring service bought from a supplier (value, periodicity, due day,
-- retentions, how its cost is distributed, special values of some periods, the documents the
-- supplier hands in). Once released, each period's document is received against the contract
-- and becomes a payable title (inclusion 51). The history (fin_contratoref) keeps which title
-- each reference became. Loaded after pkgfin; its members here replace the declared ones.
--
-- Rights: every writer asks for the contracts' module (TdmSPAG_Contrato), the contract's
-- company and, without menu code 183, that the caller be the contract's responsible user;
-- release asks for 197, renegotiation for 476, receiving for 333, cancelling a receipt for
-- 309. The list (vw_fin_contrato) shows the same: companies released to the reader and,
-- without 183, only the contracts he is responsible for.

INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (14, 140, 'AGUARDANDO LIBERAÇÃO'), (14, 141, 'ATIVO E LIBERADO'), (14, 142, 'ENCERRADO'),
  (15, 150, 'Sem reajuste'), (15, 151, 'IPCA'), (15, 152, 'IGP-M'), (15, 153, 'INPC'), (15, 154, 'Dissídio'),
  (16, 160, 'Valor fixo'), (16, 161, 'Valor variável'), (16, 162, 'Valor estimado'),
  (17, 170, 'Mês anterior ao vencimento'), (17, 171, 'Mês do vencimento'),
  (25, 250, 'Mensal'), (25, 251, 'Bimestral'), (25, 252, 'Trimestral'), (25, 253, 'Semestral'), (25, 254, 'Anual'),
  (26, 260, 'Dia fixo'), (26, 261, 'Dias após a emissão'),
  (27, 270, 'Nota fiscal'), (27, 271, 'Guia de INSS (GPS)'), (27, 272, 'Guia de FGTS'), (27, 273, 'Folha de pagamento'),
  (27, 274, 'Certidão negativa'), (27, 275, 'Outros'),
  (28, 450, 'Percentual fixo'), (28, 451, 'Planilha de rateio')
  ON CONFLICT DO NOTHING;

CREATE SEQUENCE gxr.seq_fin_contrato START 1;
CREATE TABLE gxr.fin_contrato (
  codcontrato             numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_contrato'),
  codempresa              numeric(10)   NOT NULL REFERENCES gxr.glb_empresa,
  codfornecedor           numeric(10)   NOT NULL REFERENCES gxr.glb_fornecedor,
  codlcp116               numeric(10),
  descricao               varchar(200)  NOT NULL,
  numerocontrato          varchar(60),
  dtinicio                timestamp(0)  NOT NULL,
  dtbase                  timestamp(0),
  dtrenovacao             timestamp(0),
  consindicerenov         numeric(10),
  constpvalor             numeric(10),
  valor                   numeric(15,2) NOT NULL CHECK (valor >= 0),
  valorlimite             numeric(15,2),
  percretemirrf           numeric(15,4) NOT NULL DEFAULT 0,
  percreteminss           numeric(15,4) NOT NULL DEFAULT 0,
  percretemiss            numeric(15,4) NOT NULL DEFAULT 0,
  percretempis            numeric(15,4) NOT NULL DEFAULT 0,
  percretemcofins         numeric(15,4) NOT NULL DEFAULT 0,
  percretemcsll           numeric(15,4) NOT NULL DEFAULT 0,
  codtipodocumento        numeric(10)   NOT NULL REFERENCES gxr.fin_tipodocumento,
  codclassificacao        numeric(10)   REFERENCES gxr.fin_classificacao,
  consformaref            numeric(10),
  diafechamento           numeric(2),
  diavencimento           numeric(2),
  constpdiavencto         numeric(10),
  codusuarioresp          integer       NOT NULL,
  observacao              varchar(4000),
  dtavisoprevio           timestamp(0),
  consdebitoautomatico    numeric(1)    NOT NULL DEFAULT 0,
  codconta                numeric(10)   REFERENCES gxr.fin_conta,
  consperiodicidade       numeric(10),
  intervaloperiodicidade  numeric(3),
  consparcelapagamento    numeric(1)    NOT NULL DEFAULT 0,
  consretencaofixo        numeric(1)    NOT NULL DEFAULT 0,
  conspagamento13         numeric(1)    NOT NULL DEFAULT 0,
  conspagamentoferias     numeric(1)    NOT NULL DEFAULT 0,
  consformarateio         numeric(10),
  boolcompororcamento     numeric(1)    NOT NULL DEFAULT 0,
  conssituacao            numeric(10)   NOT NULL DEFAULT 140 CHECK (conssituacao BETWEEN 140 AND 142),
  codusuarioliberou       integer,
  dhliberacao             timestamp(0),
  codusuario              integer       NOT NULL,
  dhcadastro              timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  rowid                   text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE TABLE gxr.fin_contratodistr (
  codcontrato   numeric(10)   NOT NULL REFERENCES gxr.fin_contrato ON DELETE CASCADE,
  codccusto     numeric(10)   NOT NULL REFERENCES gxr.cct_ccusto,
  codplanoconta numeric(10)   NOT NULL REFERENCES gxr.ctb_planoconta,
  percentual    numeric(9,4)  NOT NULL CHECK (percentual > 0 AND percentual <= 100),
  rowid         text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_contratodistr (codcontrato);

CREATE TABLE gxr.fin_contratovalesp (
  codcontrato    numeric(10)   NOT NULL REFERENCES gxr.fin_contrato ON DELETE CASCADE,
  coditem        numeric(6)    NOT NULL,
  descricao      varchar(200)  NOT NULL,
  codccusto      numeric(10)   NOT NULL REFERENCES gxr.cct_ccusto,
  codplanoconta  numeric(10)   NOT NULL REFERENCES gxr.ctb_planoconta,
  valor          numeric(15,2) NOT NULL,
  referenciaini  timestamp(0)  NOT NULL,
  referenciafim  timestamp(0)  NOT NULL,
  rowid          text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codcontrato, coditem)
);

CREATE TABLE gxr.fin_contratodocto (
  codcontrato  numeric(10)   NOT NULL REFERENCES gxr.fin_contrato ON DELETE CASCADE,
  coditem      numeric(6)    NOT NULL,
  constpdocto  numeric(10)   NOT NULL,
  descricao    varchar(200)  NOT NULL,
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codcontrato, coditem)
);

-- One row per received reference (the first day of its month): the title it became; a title
-- deleted frees its reference.
CREATE TABLE gxr.fin_contratoref (
  codcontrato  numeric(10)   NOT NULL REFERENCES gxr.fin_contrato ON DELETE CASCADE,
  referencia   timestamp(0)  NOT NULL,
  codtitulo    numeric(10)   NOT NULL REFERENCES gxr.fin_titulo ON DELETE CASCADE,
  codusuario   integer       NOT NULL,
  dhcadastro   timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codcontrato, referencia)
);

-- The ledger accounts by their short code, as the apportionment spreadsheet names them.
CREATE VIEW gxr.vw_glb_planoconta AS
  SELECT p.codplanoconta, p.codresumido, p.descrconta, p.estrutura, p.estrutura || ' ' || p.descrconta AS v_apelidocompleto
    FROM gxr.ctb_planoconta p;
GRANT SELECT ON gxr.vw_glb_planoconta TO gxr_usuario;

-- Whether the caller sees every contract of his companies (menu code 183).
CREATE FUNCTION gxr.fin_contratovetodos() RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_administrador() OR gxr.glb_acessomenu(pkgkova.kvgetuser(), 183, NULL) $$;
GRANT EXECUTE ON FUNCTION gxr.fin_contratovetodos() TO gxr_usuario;

-- Months between two references: the interval of the periodicity (bimonthly 2, quarterly 3,
-- half-yearly 6, yearly 12, monthly 1) times the typed interval (1 when empty).
CREATE FUNCTION gxr.fin_contratomeses(piconsperiodicidade numeric, piintervalo numeric) RETURNS integer
  LANGUAGE sql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT (CASE piconsperiodicidade WHEN 251 THEN 2 WHEN 252 THEN 3 WHEN 253 THEN 6 WHEN 254 THEN 12 ELSE 1 END
                * greatest(coalesce(piintervalo, 1), 1))::integer $$;
GRANT EXECUTE ON FUNCTION gxr.fin_contratomeses(numeric, numeric) TO gxr_usuario;

-- The day piDia of the month of pdMes, the month's last day when it has fewer days.
CREATE FUNCTION gxr.fin_contratodiames(pdmes timestamp, pidia numeric) RETURNS timestamp(0)
  LANGUAGE sql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT (date_trunc('month', pdmes)
                + (least(coalesce(pidia, 31)::integer,
                         extract(day FROM date_trunc('month', pdmes) + interval '1 month - 1 day')::integer) - 1)
                  * interval '1 day')::timestamp(0) $$;
GRANT EXECUTE ON FUNCTION gxr.fin_contratodiames(timestamp, numeric) TO gxr_usuario;

-- The due date of a reference: the due day (capped at the month's last day) of the month
-- after the reference (of the reference's own month when the reference is defined as the
-- month of the due date, 171); with due days after issue (261), that many days after the
-- reference's closing day.
CREATE FUNCTION gxr.fin_contratovencimento(vc gxr.fin_contrato, pdreferencia timestamp) RETURNS timestamp(0)
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT CASE
    WHEN vc.constpdiavencto = 261
      THEN (gxr.fin_contratodiames(pdreferencia, vc.diafechamento) + coalesce(vc.diavencimento, 0) * interval '1 day')::timestamp(0)
    WHEN vc.consformaref = 171 THEN gxr.fin_contratodiames(pdreferencia, vc.diavencimento)
    ELSE gxr.fin_contratodiames(date_trunc('month', pdreferencia) + interval '1 month', vc.diavencimento) END $$;

CREATE VIEW gxr.vw_fin_contrato WITH (security_barrier) AS
  SELECT c.codcontrato, c.codempresa, c.codfornecedor, c.codlcp116, c.descricao, c.numerocontrato, c.dtinicio,
         c.dtbase, c.dtrenovacao, c.consindicerenov, c.constpvalor, c.valor, c.valorlimite, c.percretemirrf,
         c.percreteminss, c.percretemiss, c.percretempis, c.percretemcofins, c.percretemcsll, c.codtipodocumento,
         c.codclassificacao, c.consformaref, c.diafechamento, c.diavencimento, c.constpdiavencto, c.codusuarioresp,
         c.observacao, c.dtavisoprevio, c.consdebitoautomatico, c.codconta, c.consperiodicidade,
         c.intervaloperiodicidade, c.consparcelapagamento, c.consretencaofixo, c.conspagamento13,
         c.conspagamentoferias, c.consformarateio, c.boolcompororcamento, c.conssituacao,
         s.descricao AS v_situacao, ul.login AS v_liberadopor, c.dhliberacao,
         x.v_proxref, x.v_proxemissao,
         (SELECT coalesce(sum(v.valor), 0)::numeric(15,2) FROM gxr.fin_contratovalesp v
           WHERE v.codcontrato = c.codcontrato AND x.v_proxref BETWEEN date_trunc('month', v.referenciaini)
                                                                   AND date_trunc('month', v.referenciafim)) AS v_valorespecial,
         CASE WHEN x.v_proxemissao < current_date THEN 1 ELSE 0 END AS v_atrasado,
         CASE WHEN x.v_proxemissao < current_date THEN 'Atrasada' ELSE 'Emitida' END AS v_documento,
         -- What makes the parameters unusable for receiving (0 when none): 1 the percentage
         -- distribution does not add to 100 % (to the thousandth: three thirds of 33,3333 do); 2 automatic debit without its account; 3 no
         -- due day (1-31).
         CASE WHEN coalesce(c.consformarateio, 450) <> 451 AND abs(coalesce(d.v_percentual, 0) - 100) >= 0.001 THEN 1
              WHEN c.consdebitoautomatico = 1 AND c.codconta IS NULL THEN 2
              WHEN c.diavencimento IS NULL OR c.diavencimento NOT BETWEEN 1 AND 31 THEN 3
              ELSE 0 END AS v_erro,
         f.nome AS v_fornecedor, f.documento AS v_documentofornecedor,
         d.v_percentual,
         ui.login AS v_usuarioincluiu, c.dhcadastro AS v_dhincluiu, ur.login AS v_usuarioresp,
         tv.descricao AS v_tipovalor, cl.descrclassificacao AS v_classificacao, pe.descricao AS v_periodicidade,
         CASE c.consdebitoautomatico WHEN 1 THEN 'SIM' ELSE 'NÃO' END AS v_debitoautomatico,
         ct.descricaoconta AS v_conta, CASE c.boolcompororcamento WHEN 1 THEN 'SIM' ELSE 'NÃO' END AS v_compororcamento,
         c.rowid
    FROM gxr.fin_contrato c
    -- The next reference: the month of the start while nothing was received, then the last
    -- received reference plus the periodicity.
    CROSS JOIN LATERAL (SELECT coalesce(max(x.referencia)
                                          + gxr.fin_contratomeses(c.consperiodicidade, c.intervaloperiodicidade)
                                            * interval '1 month',
                                        date_trunc('month', c.dtinicio))::timestamp(0) AS v_proxref
                          FROM gxr.fin_contratoref x WHERE x.codcontrato = c.codcontrato) r
    CROSS JOIN LATERAL (SELECT sum(y.percentual) AS v_percentual FROM gxr.fin_contratodistr y
                         WHERE y.codcontrato = c.codcontrato) d
    CROSS JOIN LATERAL (SELECT r.v_proxref, gxr.fin_contratodiames(r.v_proxref, c.diafechamento) AS v_proxemissao) x
    JOIN gxr.glb_pessoa f ON f.codpessoa = c.codfornecedor
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 14 AND s.codconstante = c.conssituacao
    LEFT JOIN gxr.fin_constante tv ON tv.codgrupo = 16 AND tv.codconstante = c.constpvalor
    LEFT JOIN gxr.fin_constante pe ON pe.codgrupo = 25 AND pe.codconstante = c.consperiodicidade
    LEFT JOIN gxr.fin_classificacao cl ON cl.codclassificacao = c.codclassificacao
    LEFT JOIN gxr.fin_conta ct ON ct.codconta = c.codconta
    LEFT JOIN gxr.glb_usuario ul ON ul.codusuario = c.codusuarioliberou
    LEFT JOIN gxr.glb_usuario ui ON ui.codusuario = c.codusuario
    LEFT JOIN gxr.glb_usuario ur ON ur.codusuario = c.codusuarioresp
   WHERE (gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa))
     AND (gxr.fin_contratovetodos() OR c.codusuarioresp = pkgkova.kvgetuser());
GRANT SELECT ON gxr.vw_fin_contrato TO gxr_usuario;

CREATE VIEW gxr.vw_fin_contratodistr WITH (security_barrier) AS
  SELECT d.codcontrato, d.codccusto, cc.codcc, cc.descrccusto AS v_ccusto, d.codplanoconta, p.codresumido,
         p.descrconta AS v_conta, d.percentual, d.rowid
    FROM gxr.fin_contratodistr d
    JOIN gxr.vw_fin_contrato c ON c.codcontrato = d.codcontrato
    JOIN gxr.cct_ccusto cc ON cc.codccusto = d.codccusto
    JOIN gxr.ctb_planoconta p ON p.codplanoconta = d.codplanoconta;
GRANT SELECT ON gxr.vw_fin_contratodistr TO gxr_usuario;

CREATE VIEW gxr.vw_fin_contratovalesp WITH (security_barrier) AS
  SELECT v.codcontrato, v.coditem, v.descricao, v.valor, v.referenciaini, v.referenciafim, v.codccusto,
         cc.codcc, cc.descrccusto AS v_ccusto, v.codplanoconta, p.codresumido, p.descrconta AS v_conta, v.rowid
    FROM gxr.fin_contratovalesp v
    JOIN gxr.vw_fin_contrato c ON c.codcontrato = v.codcontrato
    JOIN gxr.cct_ccusto cc ON cc.codccusto = v.codccusto
    JOIN gxr.ctb_planoconta p ON p.codplanoconta = v.codplanoconta;
GRANT SELECT ON gxr.vw_fin_contratovalesp TO gxr_usuario;

CREATE VIEW gxr.vw_fin_contratodocto WITH (security_barrier) AS
  SELECT d.codcontrato, d.coditem, d.constpdocto, t.descricao AS v_tipodocumento, d.descricao, d.rowid
    FROM gxr.fin_contratodocto d
    JOIN gxr.vw_fin_contrato c ON c.codcontrato = d.codcontrato
    LEFT JOIN gxr.fin_constante t ON t.codgrupo = 27 AND t.codconstante = d.constpdocto;
GRANT SELECT ON gxr.vw_fin_contratodocto TO gxr_usuario;

-- The documents received: one row per reference with the title it became.
CREATE VIEW gxr.vw_fin_contratohistorico WITH (security_barrier) AS
  SELECT r.codcontrato, to_char(r.referencia, 'MM/YYYY') AS referencia, r.referencia AS dtreferencia,
         t.codtitulo, t.codigodocumento, lb.descricao AS v_liberacao, t.consliberacao AS codliberacao,
         r.dhcadastro, u.login AS v_usuario, t.numerodocumento, t.dtemissaodocumento,
         (SELECT min(v.dtvencimento) FROM gxr.fin_titulovencimento v WHERE v.codtitulo = t.codtitulo) AS dtvencimento,
         (SELECT coalesce(sum(v.valor), 0)::numeric(15,2) FROM gxr.fin_titulovencimento v
           WHERE v.codtitulo = t.codtitulo) AS valor,
         t.conssituacao, s.descricao AS v_situacao
    FROM gxr.fin_contratoref r
    JOIN gxr.vw_fin_contrato c ON c.codcontrato = r.codcontrato
    JOIN gxr.fin_titulo t ON t.codtitulo = r.codtitulo
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 1 AND s.codconstante = t.conssituacao
    LEFT JOIN gxr.fin_constante lb ON lb.codgrupo = 4 AND lb.codconstante = t.consliberacao
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = r.codusuario;
GRANT SELECT ON gxr.vw_fin_contratohistorico TO gxr_usuario;

-- The inconsistency code of a contract (v_erro of the list), for the writers.
CREATE FUNCTION gxr.fin_contratoerro(picodcontrato numeric) RETURNS integer
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT c.v_erro FROM gxr.vw_fin_contrato c WHERE c.codcontrato = picodcontrato $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_contratoerro(numeric) FROM PUBLIC;

-- The contract a writer works on, locked: the module, a right code when given (a menu code
-- the caller must reach), the company and, without 183, the caller as its responsible user.
CREATE FUNCTION gxr.fin_exigecontrato(picodcontrato numeric, psrowid text, picodmenu numeric,
                                      psacao text) RETURNS gxr.fin_contrato
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  IF picodmenu IS NOT NULL AND NOT gxr.glb_administrador()
     AND NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), picodmenu, NULL) THEN
    PERFORM compat.erro_negocio('Usuário sem permissão para ' || psacao || '.');
  END IF;
  SELECT * INTO vc FROM gxr.fin_contrato c
   WHERE (psrowid IS NOT NULL AND c.rowid = psrowid) OR (psrowid IS NULL AND c.codcontrato = picodcontrato)
   FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Contrato não encontrado.'); END IF;
  PERFORM gxr.glb_exigeempresa(vc.codempresa);
  IF NOT gxr.fin_contratovetodos() AND vc.codusuarioresp IS DISTINCT FROM pkgkova.kvgetuser() THEN
    PERFORM compat.erro_negocio('Contrato não encontrado.');
  END IF;
  RETURN vc;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigecontrato(numeric, text, numeric, text) FROM PUBLIC;

-- The contract's rows change only while it awaits release.
CREATE FUNCTION gxr.fin_exigecontratoaberto(vc gxr.fin_contrato) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF vc.conssituacao <> 140 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' não pode ser alterado por estar '
                                || (SELECT s.descricao FROM gxr.fin_constante s
                                     WHERE s.codgrupo = 14 AND s.codconstante = vc.conssituacao) || '.');
  END IF;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigecontratoaberto(gxr.fin_contrato) FROM PUBLIC;

-- A cost centre of the contract's company and a ledger account, both known.
CREATE FUNCTION gxr.fin_exigeccustoconta(vc gxr.fin_contrato, picodccusto numeric, picodplanoconta numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM gxr.cct_ccusto c WHERE c.codccusto = picodccusto AND c.codempresa = vc.codempresa) THEN
    PERFORM compat.erro_negocio('Informe um centro de custo da empresa do contrato.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.ctb_planoconta p WHERE p.codplanoconta = picodplanoconta) THEN
    PERFORM compat.erro_negocio('Informe a conta contábil.');
  END IF;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigeccustoconta(gxr.fin_contrato, numeric, numeric) FROM PUBLIC;

DROP PROCEDURE pkgfin.contratocad(text, numeric, numeric, numeric, numeric, text, text, timestamp(0), timestamp(0),
    timestamp(0), numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric, numeric,
    numeric, numeric, numeric, numeric, numeric, numeric, text, timestamp(0), numeric, numeric, numeric, numeric,
    numeric, numeric, numeric, numeric, numeric, numeric);
DROP PROCEDURE pkgfin.contratocaddistr(text, text, numeric, numeric, numeric, numeric);
DROP PROCEDURE pkgfin.contratocadvalesp(text, text, numeric, numeric, text, numeric, numeric, numeric, timestamp(0),
    timestamp(0));
DROP PROCEDURE pkgfin.contratocaddocto(text, text, numeric, numeric, numeric, text);
DROP PROCEDURE pkgfin.contratoliberar(text);
DROP PROCEDURE pkgfin.contratobloquear(text);
DROP PROCEDURE pkgfin.contratoreativar(numeric);
DROP FUNCTION pkgfin.contratodtvencimentoref(numeric, timestamp(0));
DROP FUNCTION pkgfin.contratocadref(numeric, numeric, text, numeric, timestamp(0), numeric, numeric, numeric, numeric,
    numeric, numeric, numeric, timestamp(0), numeric, numeric, timestamp(0));
DROP PROCEDURE pkgfin.contratocancelaref(numeric, timestamp(0));
DROP PROCEDURE pkgfin.contratocadreflimpavenc(numeric);
DROP PROCEDURE pkgfin.contratocadrefcriavenc(numeric, timestamp(0), numeric);
DROP PROCEDURE pkgfin.contratocadrateioexcel(numeric, numeric, numeric, numeric, numeric);

-- "I" creates a contract awaiting release (140) in a company released to the caller; "U"
-- changes one still in 140; "D" closes it (142), or removes it when it was never released.
CREATE PROCEDURE pkgfin.contratocad(psacao text, INOUT picodcontrato numeric, picodempresa numeric,
    picodfornecedor numeric, picodlcp116 numeric, psdescricao text, psnumerocontrato text,
    pddtinicio timestamp(0), pddtbase timestamp(0), pddtrenovacao timestamp(0), piconsindicerenov numeric,
    piconstpvalor numeric, pnvalor numeric, pnvalorlimite numeric, pnpercretemirrf numeric,
    pnpercreteminss numeric, pnpercretemiss numeric, pnpercretempis numeric, pnpercretemcofins numeric,
    pnpercretemcsll numeric, picodtipodocumento numeric, picodclassificacao numeric, piconsformaref numeric,
    pidiafechamento numeric, pidiavencimento numeric, piconstpdiavencto numeric, picodusuarioresp numeric,
    psobservacao text, pddtavisoprevio timestamp(0), piconsdebitoautomatico numeric, picodconta numeric,
    piconsperiodicidade numeric, piintervaloperiodicidade numeric, piconsparcelapagamento numeric,
    piconsretencaofixo numeric, piconspagamento13 numeric, piconspagamentoferias numeric,
    piconsformarateio numeric, piboolcompororcamento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(psacao, ''));
  vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio('PKGFIN.CONTRATOCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END IF;
  IF vacao IN ('U', 'D') THEN
    vc := gxr.fin_exigecontrato(picodcontrato, NULL, NULL, NULL);
    IF vacao = 'D' THEN
      IF vc.conssituacao = 142 THEN PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' já está encerrado.'); END IF;
      IF vc.dhliberacao IS NULL AND NOT EXISTS (SELECT 1 FROM gxr.fin_contratoref r WHERE r.codcontrato = vc.codcontrato) THEN
        DELETE FROM gxr.fin_contrato WHERE codcontrato = vc.codcontrato;
      ELSE
        UPDATE gxr.fin_contrato SET conssituacao = 142 WHERE codcontrato = vc.codcontrato;
      END IF;
      RETURN;
    END IF;
    PERFORM gxr.fin_exigecontratoaberto(vc);
    IF picodempresa IS DISTINCT FROM vc.codempresa THEN
      PERFORM compat.erro_negocio('A empresa de um contrato não muda.');
    END IF;
  END IF;
  PERFORM gxr.glb_exigeempresa(picodempresa);
  IF picodfornecedor IS NULL OR NOT EXISTS (SELECT 1 FROM gxr.glb_fornecedor f WHERE f.codfornecedor = picodfornecedor) THEN
    PERFORM compat.erro_negocio('Informe o fornecedor do contrato.');
  END IF;
  IF nullif(btrim(psdescricao), '') IS NULL THEN PERFORM compat.erro_negocio('Informe a descrição do contrato.'); END IF;
  IF pddtinicio IS NULL THEN PERFORM compat.erro_negocio('Informe a data de início do contrato.'); END IF;
  IF pnvalor IS NULL OR pnvalor < 0 THEN PERFORM compat.erro_negocio('Informe o valor do contrato.'); END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.fin_tipodocumento t WHERE t.codtipodocumento = picodtipodocumento
                    AND t.conspermiterecebimento = 1) THEN
    PERFORM compat.erro_negocio('Informe um tipo de documento que permita recebimento.');
  END IF;
  IF pidiavencimento IS NOT NULL AND pidiavencimento NOT BETWEEN 1 AND 31
     OR pidiafechamento IS NOT NULL AND pidiafechamento NOT BETWEEN 1 AND 31 THEN
    PERFORM compat.erro_negocio('Os dias de fechamento e de vencimento vão de 1 a 31.');
  END IF;
  IF least(pnpercretemirrf, pnpercreteminss, pnpercretemiss, pnpercretempis, pnpercretemcofins, pnpercretemcsll) < 0
     OR (coalesce(piconsretencaofixo, 0) = 0
         AND greatest(pnpercretemirrf, pnpercreteminss, pnpercretemiss, pnpercretempis, pnpercretemcofins,
                      pnpercretemcsll) > 100) THEN
    PERFORM compat.erro_negocio('As retenções vão de 0 a 100 %.');
  END IF;
  IF picodusuarioresp IS NULL OR NOT EXISTS (SELECT 1 FROM gxr.glb_usuario u WHERE u.codusuario = picodusuarioresp) THEN
    PERFORM compat.erro_negocio('Informe o usuário responsável pelo contrato.');
  END IF;
  IF coalesce(piconsdebitoautomatico, 0) = 1 AND picodconta IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM gxr.fin_conta c WHERE c.codconta = picodconta AND c.codempresa = picodempresa) THEN
    PERFORM compat.erro_negocio('A conta para o débito automático não é da empresa do contrato.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO gxr.fin_contrato (codempresa, codusuario, conssituacao, codfornecedor, descricao, dtinicio, valor,
                                  codtipodocumento, codusuarioresp)
    VALUES (picodempresa, pkgkova.kvgetuser(), 140, picodfornecedor, btrim(psdescricao), pddtinicio, pnvalor,
            picodtipodocumento, picodusuarioresp)
    RETURNING codcontrato INTO picodcontrato;
  END IF;
  UPDATE gxr.fin_contrato
     SET codfornecedor = picodfornecedor, codlcp116 = picodlcp116, descricao = btrim(psdescricao),
         numerocontrato = nullif(btrim(psnumerocontrato), ''), dtinicio = pddtinicio, dtbase = pddtbase,
         dtrenovacao = pddtrenovacao, consindicerenov = piconsindicerenov, constpvalor = piconstpvalor,
         valor = pnvalor, valorlimite = pnvalorlimite,
         percretemirrf = coalesce(pnpercretemirrf, 0), percreteminss = coalesce(pnpercreteminss, 0),
         percretemiss = coalesce(pnpercretemiss, 0), percretempis = coalesce(pnpercretempis, 0),
         percretemcofins = coalesce(pnpercretemcofins, 0), percretemcsll = coalesce(pnpercretemcsll, 0),
         codtipodocumento = picodtipodocumento, codclassificacao = picodclassificacao, consformaref = piconsformaref,
         diafechamento = pidiafechamento, diavencimento = pidiavencimento, constpdiavencto = piconstpdiavencto,
         codusuarioresp = picodusuarioresp, observacao = psobservacao, dtavisoprevio = pddtavisoprevio,
         consdebitoautomatico = coalesce(piconsdebitoautomatico, 0),
         codconta = CASE WHEN coalesce(piconsdebitoautomatico, 0) = 1 THEN picodconta END,
         consperiodicidade = piconsperiodicidade, intervaloperiodicidade = piintervaloperiodicidade,
         consparcelapagamento = coalesce(piconsparcelapagamento, 0), consretencaofixo = coalesce(piconsretencaofixo, 0),
         conspagamento13 = coalesce(piconspagamento13, 0), conspagamentoferias = coalesce(piconspagamentoferias, 0),
         consformarateio = piconsformarateio, boolcompororcamento = coalesce(piboolcompororcamento, 0)
   WHERE codcontrato = picodcontrato;
END $$;

CREATE PROCEDURE pkgfin.contratocaddistr(paction text, INOUT prowid text, pcodcontrato numeric,
    pcodccusto numeric, pcodplanoconta numeric, ppercentual numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(paction, ''));
  vcontrato numeric := pcodcontrato;
  vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  IF vacao IN ('U', 'D') THEN
    SELECT d.codcontrato INTO vcontrato FROM gxr.fin_contratodistr d WHERE d.rowid = prowid;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Rateio do contrato não encontrado.'); END IF;
  END IF;
  vc := gxr.fin_exigecontrato(vcontrato, NULL, NULL, NULL);
  PERFORM gxr.fin_exigecontratoaberto(vc);
  IF vacao IN ('I', 'U') THEN
    PERFORM gxr.fin_exigeccustoconta(vc, pcodccusto, pcodplanoconta);
    IF ppercentual IS NULL OR ppercentual <= 0 OR ppercentual > 100 THEN
      PERFORM compat.erro_negocio('O percentual do rateio vai de 0 a 100 %.');
    END IF;
  END IF;
  CASE vacao
  WHEN 'I' THEN
    INSERT INTO gxr.fin_contratodistr (codcontrato, codccusto, codplanoconta, percentual)
    VALUES (vcontrato, pcodccusto, pcodplanoconta, ppercentual) RETURNING rowid INTO prowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_contratodistr SET codccusto = pcodccusto, codplanoconta = pcodplanoconta, percentual = ppercentual
     WHERE rowid = prowid;
  WHEN 'D' THEN
    DELETE FROM gxr.fin_contratodistr WHERE rowid = prowid;
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADDISTR: ação inválida "' || coalesce(paction, '') || '".');
  END CASE;
END $$;

CREATE PROCEDURE pkgfin.contratocadvalesp(paction text, INOUT prowid text, pcodcontrato numeric,
    INOUT pcoditem numeric, pdescricao text, pcodccusto numeric, pcodplanoconta numeric, pvalor numeric,
    preferenciaini timestamp(0), preferenciafim timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(paction, ''));
  vcontrato numeric := pcodcontrato;
  vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  IF vacao IN ('U', 'D') THEN
    SELECT v.codcontrato, v.coditem INTO vcontrato, pcoditem FROM gxr.fin_contratovalesp v WHERE v.rowid = prowid;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Valor especial do contrato não encontrado.'); END IF;
  END IF;
  vc := gxr.fin_exigecontrato(vcontrato, NULL, NULL, NULL);
  PERFORM gxr.fin_exigecontratoaberto(vc);
  IF vacao IN ('I', 'U') THEN
    PERFORM gxr.fin_exigeccustoconta(vc, pcodccusto, pcodplanoconta);
    IF nullif(btrim(pdescricao), '') IS NULL THEN PERFORM compat.erro_negocio('Informe a descrição do valor especial.'); END IF;
    IF pvalor IS NULL OR pvalor = 0 THEN PERFORM compat.erro_negocio('Informe o valor especial.'); END IF;
    IF preferenciaini IS NULL OR preferenciafim IS NULL OR preferenciafim < preferenciaini THEN
      PERFORM compat.erro_negocio('Informe o início e o término do valor especial, o término depois do início.');
    END IF;
  END IF;
  CASE vacao
  WHEN 'I' THEN
    SELECT coalesce(max(v.coditem), 0) + 1 INTO pcoditem FROM gxr.fin_contratovalesp v WHERE v.codcontrato = vcontrato;
    INSERT INTO gxr.fin_contratovalesp (codcontrato, coditem, descricao, codccusto, codplanoconta, valor, referenciaini,
                                        referenciafim)
    VALUES (vcontrato, pcoditem, btrim(pdescricao), pcodccusto, pcodplanoconta, round(pvalor, 2),
            date_trunc('month', preferenciaini), date_trunc('month', preferenciafim))
    RETURNING rowid INTO prowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_contratovalesp
       SET descricao = btrim(pdescricao), codccusto = pcodccusto, codplanoconta = pcodplanoconta, valor = round(pvalor, 2),
           referenciaini = date_trunc('month', preferenciaini), referenciafim = date_trunc('month', preferenciafim)
     WHERE rowid = prowid;
  WHEN 'D' THEN
    DELETE FROM gxr.fin_contratovalesp WHERE rowid = prowid;
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADVALESP: ação inválida "' || coalesce(paction, '') || '".');
  END CASE;
END $$;

CREATE PROCEDURE pkgfin.contratocaddocto(paction text, INOUT prowid text, pcodcontrato numeric,
    INOUT pcoditem numeric, pconstpdocto numeric, pdescricao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(paction, ''));
  vcontrato numeric := pcodcontrato;
  vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  IF vacao IN ('U', 'D') THEN
    SELECT d.codcontrato, d.coditem INTO vcontrato, pcoditem FROM gxr.fin_contratodocto d WHERE d.rowid = prowid;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Documento obrigatório do contrato não encontrado.'); END IF;
  END IF;
  vc := gxr.fin_exigecontrato(vcontrato, NULL, NULL, NULL);
  PERFORM gxr.fin_exigecontratoaberto(vc);
  IF vacao IN ('I', 'U') THEN
    IF nullif(btrim(pdescricao), '') IS NULL THEN PERFORM compat.erro_negocio('Informe a descrição do documento.'); END IF;
    IF NOT EXISTS (SELECT 1 FROM gxr.fin_constante t WHERE t.codgrupo = 27 AND t.codconstante = pconstpdocto) THEN
      PERFORM compat.erro_negocio('Informe o tipo do documento.');
    END IF;
  END IF;
  CASE vacao
  WHEN 'I' THEN
    SELECT coalesce(max(d.coditem), 0) + 1 INTO pcoditem FROM gxr.fin_contratodocto d WHERE d.codcontrato = vcontrato;
    INSERT INTO gxr.fin_contratodocto (codcontrato, coditem, constpdocto, descricao)
    VALUES (vcontrato, pcoditem, pconstpdocto, btrim(pdescricao)) RETURNING rowid INTO prowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_contratodocto SET constpdocto = pconstpdocto, descricao = btrim(pdescricao) WHERE rowid = prowid;
  WHEN 'D' THEN
    DELETE FROM gxr.fin_contratodocto WHERE rowid = prowid;
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADDOCTO: ação inválida "' || coalesce(paction, '') || '".');
  END CASE;
END $$;

-- 140 → 141, with who released it and when (menu code 197).
CREATE PROCEDURE pkgfin.contratoliberar(prowid text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigecontrato(NULL, prowid, 197, 'liberar contratos');
  IF vc.conssituacao <> 140 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' não está aguardando liberação.');
  END IF;
  IF gxr.fin_contratoerro(vc.codcontrato) <> 0 THEN
    PERFORM compat.erro_negocio('Os parâmetros do contrato ' || vc.codcontrato || ' estão inconsistentes (erro '
                                || gxr.fin_contratoerro(vc.codcontrato) || ').');
  END IF;
  UPDATE gxr.fin_contrato SET conssituacao = 141, codusuarioliberou = pkgkova.kvgetuser(), dhliberacao = localtimestamp(0)
   WHERE codcontrato = vc.codcontrato;
END $$;

-- 141 → 140 for renegotiation (menu code 476): no document is received while blocked.
CREATE PROCEDURE pkgfin.contratobloquear(prowid text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigecontrato(NULL, prowid, 476, 'renegociar contratos');
  IF vc.conssituacao <> 141 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' não está ativo e liberado.');
  END IF;
  UPDATE gxr.fin_contrato SET conssituacao = 140, codusuarioliberou = NULL, dhliberacao = NULL
   WHERE codcontrato = vc.codcontrato;
END $$;

-- 142 → 141.
CREATE PROCEDURE pkgfin.contratoreativar(pcodcontrato numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigecontrato(pcodcontrato, NULL, NULL, NULL);
  IF vc.conssituacao <> 142 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' não está encerrado.');
  END IF;
  UPDATE gxr.fin_contrato SET conssituacao = 141 WHERE codcontrato = vc.codcontrato;
END $$;

CREATE FUNCTION pkgfin.contratodtvencimentoref(pcodcontrato numeric, preferencia timestamp(0)) RETURNS timestamp(0)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  SELECT * INTO vc FROM gxr.fin_contrato c WHERE c.codcontrato = pcodcontrato;
  IF NOT FOUND OR NOT (gxr.glb_administrador() OR gxr.glb_empresaliberada(vc.codempresa))
     OR NOT (gxr.fin_contratovetodos() OR vc.codusuarioresp = pkgkova.kvgetuser()) THEN
    PERFORM compat.erro_negocio('Contrato não encontrado.');
  END IF;
  IF preferencia IS NULL THEN RETURN NULL; END IF;
  RETURN gxr.fin_contratovencimento(vc, date_trunc('month', preferencia));
END $$;

-- A title of a contract's receipt, locked, once the receipt right (333) and the contract are
-- checked: still open, none of its instalments paid or in a lot.
CREATE FUNCTION gxr.fin_exigetitulocontrato(picodtitulo numeric) RETURNS gxr.fin_contrato
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcontrato numeric;
  vc gxr.fin_contrato;
BEGIN
  SELECT r.codcontrato INTO vcontrato FROM gxr.fin_contratoref r WHERE r.codtitulo = picodtitulo;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('O título não é de um contrato com fornecedor.'); END IF;
  vc := gxr.fin_exigecontrato(vcontrato, NULL, 333, 'receber documentos de contratos');
  PERFORM 1 FROM gxr.fin_titulo t WHERE t.codtitulo = picodtitulo FOR UPDATE;
  IF EXISTS (SELECT 1 FROM gxr.fin_titulo t WHERE t.codtitulo = picodtitulo AND t.conssituacao <> 10)
     OR EXISTS (SELECT 1 FROM gxr.fin_titulovencimento v WHERE v.codtitulo = picodtitulo AND v.conssituacao <> 20) THEN
    PERFORM compat.erro_negocio('O título do contrato não está mais em aberto.');
  END IF;
  RETURN vc;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigetitulocontrato(numeric) FROM PUBLIC;

-- Receives a reference's document (menu code 333): the contract must be active and released
-- (141) with consistent parameters, the reference (its month) not yet received. The title
-- (inclusion 51, release pending) takes the supplier, document type, classification and the
-- retentions; its accounting rows split the document's value by the distribution shares
-- (each rounded to the cent, the last, the largest, taking the cents left), plus one row per special value
-- of the reference; a contract apportioned by spreadsheet (451) gets one row of the whole
-- value without cost centre, which CONTRATOCADRATEIOEXCEL replaces. One instalment of the net
-- value (value − retentions + special values) due on pddtvencimento (the reference's due date
-- when null). Returns the title.
CREATE FUNCTION pkgfin.contratocadref(pcodcontrato numeric, pnumerodocumento numeric, pseriedocumento text,
    pcodfilial numeric, pdtemissaodocumento timestamp(0), pvalor numeric, pirrf numeric, pinss numeric,
    piss numeric, ppis numeric, pcofins numeric, pcsll numeric, preferencia timestamp(0), pconsferias numeric,
    pcons13 numeric, pddtvencimento timestamp(0)) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vc gxr.fin_contrato;
  vref timestamp(0) := date_trunc('month', preferencia);
  vtitulo numeric;
  vesp numeric;
  vliquido numeric;
  vresto numeric;
  vn integer;
  i integer := 0;
  r record;
  vfixo boolean;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigecontrato(pcodcontrato, NULL, 333, 'receber documentos de contratos');
  IF vc.conssituacao <> 141 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' não está ativo e liberado.');
  END IF;
  IF gxr.fin_contratoerro(vc.codcontrato) <> 0 THEN
    PERFORM compat.erro_negocio('Os parâmetros do contrato ' || vc.codcontrato || ' estão inconsistentes (erro '
                                || gxr.fin_contratoerro(vc.codcontrato) || ').');
  END IF;
  IF vref IS NULL THEN PERFORM compat.erro_negocio('Informe a referência do documento.'); END IF;
  IF EXISTS (SELECT 1 FROM gxr.fin_contratoref x WHERE x.codcontrato = vc.codcontrato AND x.referencia = vref) THEN
    PERFORM compat.erro_negocio('O documento da referência ' || to_char(vref, 'MM/YYYY')
                                || ' já foi recebido para o contrato ' || vc.codcontrato || '.');
  END IF;
  IF pnumerodocumento IS NULL OR pnumerodocumento <= 0 THEN PERFORM compat.erro_negocio('Informe o número do documento.'); END IF;
  IF pdtemissaodocumento IS NULL THEN PERFORM compat.erro_negocio('Informe a data de emissão do documento.'); END IF;
  IF pvalor IS NULL OR round(pvalor, 2) < 0.01 THEN PERFORM compat.erro_negocio('O valor do documento deve ser de ao menos 0,01.'); END IF;
  IF least(pirrf, pinss, piss, ppis, pcofins, pcsll) < 0 THEN PERFORM compat.erro_negocio('As retenções não podem ser negativas.'); END IF;
  IF pcodfilial IS NOT NULL THEN PERFORM gxr.glb_exigeempresa(pcodfilial); END IF;
  SELECT coalesce(sum(v.valor), 0) INTO vesp FROM gxr.fin_contratovalesp v
   WHERE v.codcontrato = vc.codcontrato AND vref BETWEEN v.referenciaini AND v.referenciafim;
  vliquido := round(pvalor, 2) - round(coalesce(pirrf, 0), 2) - round(coalesce(pinss, 0), 2) - round(coalesce(piss, 0), 2)
              - round(coalesce(ppis, 0), 2) - round(coalesce(pcofins, 0), 2) - round(coalesce(pcsll, 0), 2) + vesp;
  IF vliquido <= 0 THEN PERFORM compat.erro_negocio('O valor líquido do documento deve ser maior que zero.'); END IF;
  vfixo := vc.consretencaofixo = 1;
  INSERT INTO gxr.fin_titulo (codempresa, codfilial, codusuario, codtipodocumento, numerodocumento, seriedocumento,
      dtemissaodocumento, codpessoa, nominal, consformainclusao, consdebitoautomatico, boolcompororcamento, codlcp116,
      observacao,
      retencaoirrfper, retencaoirrfval, retencaoinssper, retencaoinssval, retencaoissper, retencaoissval,
      retencaopisper, retencaopisval, retencaocofper, retencaocofval, retencaocslper, retencaocslval)
  SELECT vc.codempresa, pcodfilial, pkgkova.kvgetuser(), vc.codtipodocumento, trunc(pnumerodocumento)::text,
         nullif(btrim(pseriedocumento), ''), pdtemissaodocumento, vc.codfornecedor,
         upper(coalesce(nullif(btrim(f.nominalpagto), ''), p.nome)), 51, vc.consdebitoautomatico,
         vc.boolcompororcamento, vc.codlcp116,
         'Contrato ' || vc.codcontrato || ', referência ' || to_char(vref, 'MM/YYYY')
           || CASE WHEN pconsferias = 1 THEN ', férias' ELSE '' END || CASE WHEN pcons13 = 1 THEN ', 13º' ELSE '' END,
         CASE WHEN NOT vfixo THEN vc.percretemirrf END, round(coalesce(pirrf, 0), 2),
         CASE WHEN NOT vfixo THEN vc.percreteminss END, round(coalesce(pinss, 0), 2),
         CASE WHEN NOT vfixo THEN vc.percretemiss END, round(coalesce(piss, 0), 2),
         CASE WHEN NOT vfixo THEN vc.percretempis END, round(coalesce(ppis, 0), 2),
         CASE WHEN NOT vfixo THEN vc.percretemcofins END, round(coalesce(pcofins, 0), 2),
         CASE WHEN NOT vfixo THEN vc.percretemcsll END, round(coalesce(pcsll, 0), 2)
    FROM gxr.glb_pessoa p LEFT JOIN gxr.glb_fornecedor f ON f.codfornecedor = p.codpessoa
   WHERE p.codpessoa = vc.codfornecedor
  RETURNING codtitulo INTO vtitulo;
  IF coalesce(vc.consformarateio, 450) = 451 THEN
    INSERT INTO gxr.fin_titulovalor (codtitulo, codclassificacao, valor) VALUES (vtitulo, vc.codclassificacao, round(pvalor, 2));
  ELSE
    vresto := round(pvalor, 2);
    SELECT count(*) INTO vn FROM gxr.fin_contratodistr d WHERE d.codcontrato = vc.codcontrato;
    FOR r IN SELECT d.codccusto, d.codplanoconta, d.percentual FROM gxr.fin_contratodistr d
              WHERE d.codcontrato = vc.codcontrato ORDER BY d.percentual, d.codccusto, d.rowid
    LOOP
      i := i + 1;
      INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codplanoconta, codclassificacao, valor)
      VALUES (vtitulo, r.codccusto, r.codplanoconta, vc.codclassificacao,
              CASE WHEN i = vn THEN vresto ELSE round(round(pvalor, 2) * r.percentual / 100, 2) END);
      vresto := vresto - round(round(pvalor, 2) * r.percentual / 100, 2);
    END LOOP;
  END IF;
  INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codplanoconta, codclassificacao, valor, consvalorprincipal)
  SELECT vtitulo, v.codccusto, v.codplanoconta, vc.codclassificacao, v.valor, 0
    FROM gxr.fin_contratovalesp v
   WHERE v.codcontrato = vc.codcontrato AND vref BETWEEN v.referenciaini AND v.referenciafim AND v.valor > 0
   ORDER BY v.coditem;
  INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
  SELECT vtitulo, 1, d, pkgglb.diautilposterior(d, NULL, NULL), vliquido
    FROM (SELECT coalesce(pddtvencimento, gxr.fin_contratovencimento(vc, vref)) AS d) x;
  INSERT INTO gxr.fin_contratoref (codcontrato, referencia, codtitulo, codusuario)
  VALUES (vc.codcontrato, vref, vtitulo, pkgkova.kvgetuser());
  RETURN vtitulo;
END $$;

-- Cancels a receipt (menu code 309) while its title is open: the title is cancelled (13) and
-- the reference may be received again.
CREATE PROCEDURE pkgfin.contratocancelaref(pcodcontrato numeric, preferencia timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vc gxr.fin_contrato;
  vtitulo numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigecontrato(pcodcontrato, NULL, 309, 'cancelar recebimentos de contratos');
  SELECT r.codtitulo INTO vtitulo FROM gxr.fin_contratoref r
   WHERE r.codcontrato = vc.codcontrato AND r.referencia = date_trunc('month', preferencia);
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Documento não recebido para essa referência.'); END IF;
  PERFORM 1 FROM gxr.fin_titulo t WHERE t.codtitulo = vtitulo FOR UPDATE;
  IF EXISTS (SELECT 1 FROM gxr.fin_titulo t WHERE t.codtitulo = vtitulo AND t.conssituacao <> 10)
     OR EXISTS (SELECT 1 FROM gxr.fin_titulovencimento v WHERE v.codtitulo = vtitulo AND v.conssituacao <> 20) THEN
    PERFORM compat.erro_negocio('O recebimento só pode ser cancelado enquanto o título estiver em aberto.');
  END IF;
  DELETE FROM gxr.fin_contratoref WHERE codcontrato = vc.codcontrato AND codtitulo = vtitulo;
  UPDATE gxr.fin_titulo SET conssituacao = 13, dhsituacao = localtimestamp(0) WHERE codtitulo = vtitulo;
END $$;

-- The instalments typed on receiving replace the title's own: LIMPAVENC removes them,
-- CRIAVENC adds one (next number, business due date after it). Refused for automatic debit.
CREATE PROCEDURE pkgfin.contratocadreflimpavenc(pcodtitulo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigetitulocontrato(pcodtitulo);
  IF vc.consdebitoautomatico = 1 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' é pago por débito automático: o vencimento é o do título.');
  END IF;
  DELETE FROM gxr.fin_titulovencimento WHERE codtitulo = pcodtitulo;
END $$;

CREATE PROCEDURE pkgfin.contratocadrefcriavenc(pcodtitulo numeric, pdtvencimento timestamp(0), pvalor numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_contrato;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigetitulocontrato(pcodtitulo);
  IF vc.consdebitoautomatico = 1 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' é pago por débito automático: o vencimento é o do título.');
  END IF;
  IF pdtvencimento IS NULL THEN PERFORM compat.erro_negocio('Informe a data de vencimento.'); END IF;
  IF coalesce(round(pvalor, 2), 0) <= 0 THEN PERFORM compat.erro_negocio('O valor do vencimento deve ser maior que zero.'); END IF;
  INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
  VALUES (pcodtitulo, (SELECT coalesce(max(x.parcela), 0) + 1 FROM gxr.fin_titulovencimento x WHERE x.codtitulo = pcodtitulo),
          pdtvencimento, pkgglb.diautilposterior(pdtvencimento, NULL, NULL), round(pvalor, 2));
END $$;

-- One row of the apportionment spreadsheet: cost centre by its user code (CODCC) of the
-- contract's company, ledger account by its short code. The title's provisional row (no cost
-- centre) goes with the first imported row.
CREATE PROCEDURE pkgfin.contratocadrateioexcel(picodcontrato numeric, picodtitulo numeric, picodcc numeric,
    piconta numeric, pnvalor numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vc gxr.fin_contrato;
  vccusto numeric;
  vconta numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Contrato');
  vc := gxr.fin_exigetitulocontrato(picodtitulo);
  IF vc.codcontrato IS DISTINCT FROM picodcontrato THEN
    PERFORM compat.erro_negocio('O título não é desse contrato.');
  END IF;
  IF coalesce(vc.consformarateio, 450) <> 451 THEN
    PERFORM compat.erro_negocio('O contrato ' || vc.codcontrato || ' não é rateado por planilha.');
  END IF;
  SELECT c.codccusto INTO vccusto FROM gxr.cct_ccusto c WHERE c.codcc = picodcc AND c.codempresa = vc.codempresa;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('CENTRO DE CUSTO NÃO ENCONTRADO: ' || coalesce(picodcc::text, '(nulo)')); END IF;
  SELECT p.codplanoconta INTO vconta FROM gxr.ctb_planoconta p WHERE p.codresumido = piconta;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('CONTA CONTÁBIL NÃO ENCONTRADA: ' || coalesce(piconta::text, '(nula)')); END IF;
  IF coalesce(round(pnvalor, 2), 0) = 0 THEN PERFORM compat.erro_negocio('VALOR NÃO PODE SER ZERO'); END IF;
  DELETE FROM gxr.fin_titulovalor WHERE codtitulo = picodtitulo AND codccusto IS NULL;
  INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codplanoconta, codclassificacao, valor)
  VALUES (picodtitulo, vccusto, vconta, vc.codclassificacao, round(pnvalor, 2));
END $$;
