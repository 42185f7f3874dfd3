-- Financial accounts (bank accounts, cash boxes, cards, investments) with their collection and
-- payment settings, the users who may see each one in the cash book, and the ledger of cash
-- movements that collection, payments and reimbursements post to. pkgfin writes them
-- (db/fin/pkgfin.sql); every reader sees only the companies released to him.

-- Account types: group 81 of the system's constants (135, a current account, is the default;
-- 131 and 132 are the customers' situations).
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (81, 'Tipo da conta financeira') ON CONFLICT DO NOTHING;
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (136, 81, 'Caixa'), (137, 81, 'Cartão de crédito'), (133, 81, 'Aplicação financeira'),
  (134, 81, 'Conta poupança'), (135, 81, 'Conta corrente')
  ON CONFLICT DO NOTHING;

-- The card's security code and usage password are never stored; of the card number only the
-- last four digits.
CREATE SEQUENCE gxr.seq_fin_conta START 100;
CREATE TABLE gxr.fin_conta (
  codconta               numeric(10)   PRIMARY KEY,
  codempresa             numeric(10)   NOT NULL REFERENCES gxr.glb_empresa,
  codbanco               numeric(10)   REFERENCES gxr.fin_banco,
  consativa              numeric(1)    NOT NULL DEFAULT 1 CHECK (consativa IN (0, 1)),
  constipoconta          numeric(10)   NOT NULL DEFAULT 135 REFERENCES gxr.glb_constante,
  codplanoconta          numeric(10)   REFERENCES gxr.ctb_planoconta,
  agencia                numeric(10),
  agenciadig             numeric(2),
  agencianome            varchar(100),
  contanumero            numeric(20),
  contadigito            varchar(2),
  descricaoconta         varchar(100)  NOT NULL,
  limitecredito          numeric(15,2) NOT NULL DEFAULT 0,
  dtabertura             timestamp(0),
  localpagamento         varchar(200),
  carteira               varchar(10),
  cedente                varchar(30),
  instrucoes             varchar(2000),
  boolcobcnab400         numeric(1)    NOT NULL DEFAULT 1 CHECK (boolcobcnab400 IN (0, 1)),
  percjurosmes           numeric(9,4),
  percmultames           numeric(9,4),
  cartcrednumerocartao   varchar(4)    CHECK (cartcrednumerocartao ~ '^[0-9]{1,4}$'),
  cartcredvalidade       timestamp(0),
  cartcredtitular        varchar(100),
  paga_pastaremessa      varchar(500),
  paga_pastaretorno      varchar(500),
  paga_pastadda          varchar(500),
  paga_numeroarquivo     numeric(10)   NOT NULL DEFAULT 1 CHECK (paga_numeroarquivo >= 1),
  paga_codigoconvenio    varchar(30),
  chavepix               varchar(100),
  cobr_modalidade        varchar(10),
  cobr_convenio          varchar(30),
  proximoboleto          numeric(15),
  cobr_operacao          varchar(10),
  cobr_mascaraarqbol     varchar(60),
  cobr_instrucao01       varchar(10)   NOT NULL DEFAULT '00',
  cobr_instrucao02       varchar(10)   NOT NULL DEFAULT '1',
  cobr_diasbaixa         numeric(4)    NOT NULL DEFAULT 10 CHECK (cobr_diasbaixa >= 0),
  cobranca_tipo          varchar(40)   NOT NULL DEFAULT 'cobNenhum',
  boolpodecobranca       numeric(1)    NOT NULL DEFAULT 1 CHECK (boolpodecobranca IN (0, 1)),
  boolpodepagar          numeric(1)    NOT NULL DEFAULT 1 CHECK (boolpodepagar IN (0, 1)),
  boolpodedebauto        numeric(1)    NOT NULL DEFAULT 1 CHECK (boolpodedebauto IN (0, 1)),
  dtinicioconciliacaoarq timestamp(0),
  observacoes            varchar(4000),
  rowid                  text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- A new account takes its key from the sequence before it is saved (its user list needs it).
GRANT USAGE ON SEQUENCE gxr.seq_fin_conta TO gxr_usuario;

-- The accounts of the companies released to the reader, with the texts the lists show.
CREATE VIEW gxr.vw_fin_conta WITH (security_barrier) AS
  SELECT c.codconta, c.codempresa, c.codbanco, c.consativa, c.constipoconta, c.codplanoconta, c.agencia, c.agenciadig,
         c.agencianome, c.contanumero, c.contadigito, c.descricaoconta, c.limitecredito, c.dtabertura,
         c.localpagamento, c.carteira, c.cedente, c.instrucoes, c.boolcobcnab400, c.percjurosmes, c.percmultames,
         c.cartcrednumerocartao, c.cartcredvalidade, c.cartcredtitular, c.paga_pastaremessa, c.paga_pastaretorno,
         c.paga_pastadda, c.paga_numeroarquivo, c.paga_codigoconvenio, c.chavepix, c.cobr_modalidade,
         c.cobr_convenio, c.proximoboleto, c.cobr_operacao, c.cobr_mascaraarqbol, c.cobr_instrucao01,
         c.cobr_instrucao02, c.cobr_diasbaixa, c.cobranca_tipo, c.boolpodecobranca, c.boolpodepagar,
         c.boolpodedebauto, c.dtinicioconciliacaoarq, c.observacoes,
         t.descricao AS tipoconta, b.numero AS numerobanco, b.digito AS digitobanco,
         coalesce(b.apelido, b.descbanco) AS nomebanco, b.descbanco AS nomecompletobanco,
         pc.estrutura || ' - ' || pc.descrconta AS contacontabil,
         concat_ws('-', c.contanumero::text, nullif(c.contadigito, '')) AS v_contamostra,
         nullif(concat_ws(' / ', nullif(concat_ws(' ', b.numero, coalesce(b.apelido, b.descbanco)), ''),
                          'Ag. ' || concat_ws('-', c.agencia::text, c.agenciadig::text),
                          'C/C ' || concat_ws('-', c.contanumero::text, nullif(c.contadigito, ''))), '')
           AS v_contamostracompleta,
         CASE c.consativa WHEN 1 THEN 'Sim' ELSE 'Não' END AS ativa,
         p.nome AS titularconta,
         coalesce(p.apelido, p.nome) || ' - ' || c.descricaoconta AS apelidoconta,
         e.codmatriz, p.documento, c.rowid
    FROM gxr.fin_conta c
    JOIN gxr.glb_empresa e ON e.codempresa = c.codempresa
    JOIN gxr.glb_pessoa p ON p.codpessoa = c.codempresa
    LEFT JOIN gxr.fin_banco b ON b.codbanco = c.codbanco
    LEFT JOIN gxr.glb_constante t ON t.codconstante = c.constipoconta
    LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = c.codplanoconta
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa);

CREATE VIEW gxr.vw_fin_contaativa WITH (security_barrier) AS
  SELECT v.* FROM gxr.vw_fin_conta v WHERE v.consativa = 1;

-- The users who may see an account in the cash book.
CREATE TABLE gxr.glb_relusuarioconta (
  codusuario integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  codconta   numeric(10) NOT NULL REFERENCES gxr.fin_conta ON DELETE CASCADE,
  rowid      text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codconta, codusuario)
);
CREATE VIEW gxr.vw_glb_relusuarioconta WITH (security_barrier) AS
  SELECT r.rowid, r.codusuario, r.codconta, upper(u.login) AS v_nomeusuario, u.nome AS v_usuario
    FROM gxr.glb_relusuarioconta r
    JOIN gxr.fin_conta c ON c.codconta = r.codconta
    JOIN gxr.glb_usuario u ON u.codusuario = r.codusuario
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa);

GRANT SELECT ON gxr.vw_fin_conta, gxr.vw_fin_contaativa, gxr.vw_glb_relusuarioconta TO gxr_usuario;

-- The cash ledger: one row per movement of an account. Origins (constants 70-73): manual,
-- collection write-off, payment of a payable instalment, release of a reimbursement or
-- advance; reconciliation states 60-64 (64: not reconciled yet). Credits are positive.
CREATE SEQUENCE gxr.seq_fin_movimentacao START 1;
CREATE TABLE gxr.fin_movimentacao (
  codmovimentacao  numeric(10)    PRIMARY KEY DEFAULT nextval('gxr.seq_fin_movimentacao'),
  codconta         numeric(10)    NOT NULL REFERENCES gxr.fin_conta,
  dtmovimento      timestamp(0)   NOT NULL,
  documento        varchar(100),
  historico        varchar(2000)  NOT NULL,
  valor            numeric(15,2)  NOT NULL,
  consorigem       numeric(10)    NOT NULL CHECK (consorigem BETWEEN 70 AND 73),
  conscompensado   numeric(1)     NOT NULL DEFAULT 0 CHECK (conscompensado IN (0, 1)),
  dtcompensacao    timestamp(0),
  codclassificacao numeric(10)    REFERENCES gxr.fin_classificacao,
  codplanoconta    numeric(10)    REFERENCES gxr.ctb_planoconta,
  codccusto        numeric(10)    REFERENCES gxr.cct_ccusto,
  consajustesaldo  numeric(1)     NOT NULL DEFAULT 0 CHECK (consajustesaldo IN (0, 1)),
  codhistorico     numeric(10)    REFERENCES gxr.fin_historicopadrao,
  consconciliado   numeric(10)    NOT NULL DEFAULT 64 CHECK (consconciliado BETWEEN 60 AND 64),
  codmodulo        numeric(10),
  codusuario       integer        NOT NULL,
  dhcadastro       timestamp(0)   NOT NULL DEFAULT localtimestamp(0),
  rowid            text           NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  CHECK ((conscompensado = 1) = (dtcompensacao IS NOT NULL))
);
CREATE INDEX fin_movimentacao_conta ON gxr.fin_movimentacao (codconta, dtmovimento);

-- Posts one movement and gives back its key. The package members that post (cash book,
-- collection, payments, reimbursements) call it after their own module check; it checks the
-- account: known, active, of a company released to the caller. Granted to no user.
CREATE FUNCTION gxr.fin_lancamovimento(
  pcodconta numeric, pdtmovimento timestamp, pdocumento text, phistorico text, pvalor numeric, pconsorigem numeric,
  pdtcompensacao timestamp DEFAULT NULL, pcodclassificacao numeric DEFAULT NULL, pcodplanoconta numeric DEFAULT NULL,
  pcodccusto numeric DEFAULT NULL, pconsajustesaldo numeric DEFAULT 0, pcodhistorico numeric DEFAULT NULL,
  pcodmodulo numeric DEFAULT NULL) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vconta gxr.fin_conta%ROWTYPE;
  vcodigo numeric;
BEGIN
  SELECT * INTO vconta FROM gxr.fin_conta c WHERE c.codconta = pcodconta FOR SHARE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Conta financeira ' || coalesce(pcodconta::text, '(nula)') || ' não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vconta.codempresa);
  IF vconta.consativa <> 1 THEN
    PERFORM compat.erro_negocio('A conta financeira ' || vconta.descricaoconta || ' está inativa e não recebe lançamentos.');
  END IF;
  IF pconsorigem IS NULL OR pconsorigem NOT BETWEEN 70 AND 73 THEN
    PERFORM compat.erro_negocio('Origem de lançamento inválida: ' || coalesce(pconsorigem::text, '(nula)') || '.');
  END IF;
  IF pdtmovimento IS NULL THEN
    PERFORM compat.erro_negocio('Informe a data do lançamento.');
  END IF;
  IF nullif(btrim(phistorico), '') IS NULL THEN
    PERFORM compat.erro_negocio('Informe o histórico do lançamento.');
  END IF;
  IF pvalor IS NULL OR pvalor <> round(pvalor, 2) THEN
    PERFORM compat.erro_negocio('O valor do lançamento deve ser informado em centavos.');
  END IF;
  INSERT INTO gxr.fin_movimentacao (codconta, dtmovimento, documento, historico, valor, consorigem, conscompensado,
                                    dtcompensacao, codclassificacao, codplanoconta, codccusto, consajustesaldo,
                                    codhistorico, codmodulo, codusuario)
  VALUES (pcodconta, date_trunc('day', pdtmovimento), nullif(btrim(pdocumento), ''), btrim(phistorico), pvalor,
          pconsorigem, CASE WHEN pdtcompensacao IS NULL THEN 0 ELSE 1 END, date_trunc('day', pdtcompensacao),
          pcodclassificacao, pcodplanoconta, pcodccusto, coalesce(pconsajustesaldo, 0), pcodhistorico, pcodmodulo,
          pkgkova.kvgetuser())
  RETURNING codmovimentacao INTO vcodigo;
  RETURN vcodigo;
END $$;
REVOKE ALL ON FUNCTION gxr.fin_lancamovimento(numeric, timestamp, text, text, numeric, numeric, timestamp, numeric,
  numeric, numeric, numeric, numeric, numeric) FROM PUBLIC;

-- The accounts keep a change log (every column), offered on their grid. Fixed codes: the
-- sequences stay as the other areas and the tests expect them.
INSERT INTO gxr.glb_tabelasistema (codtabelasistema, tabela) VALUES (930, 'FIN_CONTA');
INSERT INTO gxr.glb_dicionario (coddicionario, codtabelasistema, nometabela, nomecampochave, campodescricao, descricao,
                                consmostralog, booleditavel)
VALUES (930, 930, 'VW_FIN_CONTA', 'CODCONTA', 'DESCRICAOCONTA', 'Conta Financeira', 1, 1);
