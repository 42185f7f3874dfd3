-- Customer contracts: what the contract list reads (the situation of each contract, its
-- customer, cost centre and counts), its constants, the pending billing that blocks closing,
-- the division of amounts among the customer's branches, and the rules every write of a
-- contract follows (PKGCTCL.CONTRATOCAD, db/ctcl/pkgctcl.sql, stores the row).

-- The constant groups the contract screens offer.
INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (20, 46, 'ISS CALCULADO SOBRE O VALOR BRUTO', 'BRUTO'),
  (21, 46, 'ISS CALCULADO SOBRE A BASE DEDUZIDA', 'DEDUZ'),
  (22, 46, 'ISS FIXO DO MUNICÍPIO', 'FIXO'),
  (30, 47, 'MÊS DA PRESTAÇÃO DO SERVIÇO', 'PREST'),
  (31, 47, 'MÊS DO FATURAMENTO', 'FAT'),
  (32, 47, 'MÊS ANTERIOR AO FATURAMENTO', 'ANT'),
  (60, 50, 'DIA FIXO DO MÊS SEGUINTE', 'FIXO'),
  (61, 50, 'DIAS APÓS O FATURAMENTO', 'DIAS'),
  (62, 50, 'À VISTA', 'VISTA'),
  (100, 53, 'SEM ARREDONDAMENTO', 'NAO'),
  (101, 53, 'ARREDONDAR PARA CIMA', 'CIMA'),
  (102, 53, 'ARREDONDAR PARA O MAIS PRÓXIMO', 'PROX'),
  (560, 56, 'UMA NOTA POR PLANILHA', 'PLAN'),
  (561, 56, 'UMA NOTA POR CONTRATO', 'CONTR'),
  (300, 64, 'Ativo', 'ATIVO'),
  (301, 64, 'Novo', 'NOVO'),
  (302, 64, 'Encerrado', 'ENC'),
  (303, 64, 'Próximo ao vencimento', 'PROX'),
  (304, 64, 'Vencido', 'VENC')
ON CONFLICT DO NOTHING;

-- A contract sheet's state (141 approved) and current version, as its screens set them.
ALTER TABLE gxr.ctcl_planilha ADD COLUMN IF NOT EXISTS conssituacao numeric(10),
  ADD COLUMN IF NOT EXISTS versaoatual numeric(5) NOT NULL DEFAULT 1;
-- The sheets of the contracts of the companies released to the user (checked on the bare
-- tables: the contract list reads a sheet per contract).
CREATE OR REPLACE VIEW gxr.vw_ctcl_planilha WITH (security_barrier) AS
  SELECT p.* FROM gxr.ctcl_planilha p
   WHERE gxr.glb_administrador()
      OR p.codcontrato IN (SELECT c.codcontrato FROM gxr.ctcl_contrato c
                             JOIN gxr.cct_ccusto k ON k.codccusto = c.codccusto
                            WHERE k.codempresa IN (SELECT e.v_codempresa FROM gxr.vw_glb_usuarioempresa e));
CREATE INDEX IF NOT EXISTS ctcl_planilha_contrato ON gxr.ctcl_planilha (codcontrato);
CREATE INDEX IF NOT EXISTS ctcl_contratodivverba_contrato ON gxr.ctcl_contratodivverba (codcontrato);

-- The situation of a contract, one rule: closed (a closing date) 302; past its expected end
-- 304; within 30 days of it 303; without an approved sheet 301; otherwise active 300.
CREATE FUNCTION gxr.ctcl_situacaocontrato(pdtermino timestamp, pdprevisao timestamp, pbaprovada boolean)
  RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$
  SELECT CASE WHEN pdtermino IS NOT NULL THEN 302
              WHEN pdprevisao < current_date THEN 304
              WHEN pdprevisao <= current_date + 30 THEN 303
              WHEN NOT coalesce(pbaprovada, false) THEN 301
              ELSE 300 END::numeric $$;
GRANT EXECUTE ON FUNCTION gxr.ctcl_situacaocontrato(timestamp, timestamp, boolean) TO gxr_usuario;

-- The contract's row for the list: every stored column, then its situation (CONSSITUACAO and
-- consAtivo, which the situation filter reads), company, customer and the counts.
CREATE OR REPLACE VIEW gxr.vw_ctcl_contrato WITH (security_barrier) AS
  SELECT c.*, x.conssituacao, x.conssituacao AS consativo, s.descricao AS v_situacao,
         cc.codempresa, cc.codcliente, cc.codcc, cc.descrccusto AS nomeccusto, p.documento AS cpfcnpj,
         (SELECT m.documento FROM gxr.glb_cliente mc JOIN gxr.glb_pessoa m ON m.codpessoa = mc.codcliente
           WHERE length(regexp_replace(p.documento, '\D', '', 'g')) = 14
             AND regexp_replace(m.documento, '\D', '', 'g') LIKE left(regexp_replace(p.documento, '\D', '', 'g'), 8) || '0001%'
           LIMIT 1) AS cnpjmatriz,
         cp.descricao AS condpagamento, ff.descricao AS formafatura, mr.descricao AS formamesref,
         co.descricaoconta AS contacobranca, q.planilhascriadas, q.planilhasativas, q.faturamentoativo,
         (SELECT count(*) FROM gxr.ctcl_contratofatextra e WHERE e.codcontrato = c.codcontrato AND e.codnota IS NULL)::numeric
           AS extrapendente,
         t.descricao AS tipoorigem, u.login AS v_usuarioimp, tn.descricao AS tiponota
    FROM gxr.ctcl_contrato c
    LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = c.codccusto
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = cc.codcliente
    LEFT JOIN gxr.glb_constante t ON t.codconstante = p.constipoorigem
    LEFT JOIN gxr.ctcl_constante cp ON cp.codconstante = c.conscondpagto
    LEFT JOIN gxr.ctcl_constante ff ON ff.codconstante = c.consformafatura
    LEFT JOIN gxr.ctcl_constante mr ON mr.codconstante = c.consformamesref
    LEFT JOIN gxr.fin_conta co ON co.codconta = c.codconta
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = c.codusuarioimp
    LEFT JOIN gxr.glb_constante tn ON tn.codconstante = c.constiponota
    CROSS JOIN LATERAL (
      SELECT count(*)::numeric AS planilhascriadas,
             count(*) FILTER (WHERE pl.conssituacao = 141)::numeric AS planilhasativas,
             sum((SELECT r.valorbruto FROM gxr.ctcl_planilharef r WHERE r.codproposta = pl.codproposta
                   ORDER BY r.dtperiodo DESC LIMIT 1)) FILTER (WHERE pl.conssituacao = 141) AS faturamentoativo
        FROM gxr.ctcl_planilha pl WHERE pl.codcontrato = c.codcontrato) q
    CROSS JOIN LATERAL (SELECT gxr.ctcl_situacaocontrato(c.dtterminocontrato, c.dtprevisaotermino, q.planilhasativas > 0)
                          AS conssituacao) x
    LEFT JOIN gxr.ctcl_constante s ON s.codconstante = x.conssituacao
   WHERE gxr.glb_administrador()
      OR c.codccusto IN (SELECT k.codccusto FROM gxr.cct_ccusto k
                          WHERE k.codempresa IN (SELECT e.v_codempresa FROM gxr.vw_glb_usuarioempresa e));

-- The indicator sums of the contracts of the companies released to the user: per contract and
-- indicator title, the values of the cells that each approved (141) sheet's model names for
-- that title.
CREATE VIEW gxr.vw_ctcl_contratoindicador WITH (security_barrier) AS
  SELECT pl.codcontrato, mi.titulo, sum(pc.valorcalc) AS valor
    FROM gxr.ctcl_planilha pl
    JOIN gxr.prop_planilhacelula pc ON pc.codplanilha = pl.codplanilha
    JOIN gxr.prop_modeloindic mi ON mi.idmodelo = pl.codmodelo AND mi.idcelula = pc.codcelula
   WHERE pl.conssituacao = 141
     AND (gxr.glb_administrador()
          OR pl.codcontrato IN (SELECT c.codcontrato FROM gxr.ctcl_contrato c
                                  JOIN gxr.cct_ccusto k ON k.codccusto = c.codccusto
                                 WHERE k.codempresa IN (SELECT e.v_codempresa FROM gxr.vw_glb_usuarioempresa e)))
   GROUP BY pl.codcontrato, mi.titulo;

-- A share of the division with its customer.
CREATE OR REPLACE VIEW gxr.vw_ctcl_contratodivverba WITH (security_barrier) AS
  SELECT d.*, p.documento AS cnpjcliente, p.nome AS nomecliente, cl.v_endereco AS endereco
    FROM gxr.ctcl_contratodivverba d
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = d.codcliente
    LEFT JOIN gxr.vw_glb_cliente cl ON cl.codcliente = d.codcliente
   WHERE d.codcontrato IN (SELECT c.codcontrato FROM gxr.vw_ctcl_contrato c);

-- What is still to bill of a contract: the references of its sheets without an invoice of
-- their month and not closed without one (94 interrupted, 95 not billed; db/ctcl/referencias.sql),
-- and its extra services without invoice. The billing run reads more of it.
CREATE VIEW gxr.ctcl_faturamentopendente AS
  SELECT p.codcontrato, r.codproposta, r.dtperiodo, p.nomeplanilha::text AS nomeplanilha, p.versaoatual,
         s.nomeservico::text AS nomeservico, 'A faturar'::text AS situacao,
         coalesce(r.periodo, to_char(r.dtperiodo, 'MM/YYYY'))::text AS periodo, r.valorbruto
    FROM gxr.ctcl_planilharef r
    JOIN gxr.ctcl_planilha p ON p.codproposta = r.codproposta
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = p.codservico
   WHERE NOT EXISTS (SELECT 1 FROM gxr.sfct_nota n WHERE n.codproposta = r.codproposta AND n.dtref = r.dtperiodo)
     AND coalesce(r.conssituacao, 90) < 94
  UNION ALL
  SELECT e.codcontrato, NULL, e.faturarem, ('Extra: ' || e.descricao)::text, NULL, s.nomeservico::text,
         'Extra não faturado'::text, e.referencia::text, e.valortotal
    FROM gxr.ctcl_contratofatextra e
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = e.codservico
   WHERE e.codnota IS NULL;
CREATE VIEW gxr.vw_ctcl_faturamentopendente WITH (security_barrier) AS
  SELECT f.* FROM gxr.ctcl_faturamentopendente f
   WHERE f.codcontrato IN (SELECT c.codcontrato FROM gxr.vw_ctcl_contrato c);

GRANT SELECT ON gxr.vw_ctcl_contrato, gxr.vw_ctcl_planilha, gxr.vw_ctcl_contratodivverba,
  gxr.vw_ctcl_faturamentopendente, gxr.vw_ctcl_contratoindicador TO gxr_usuario;

-- Whether the logged-on user holds action code piCodMenu in the contract's company.
CREATE FUNCTION gxr.ctcl_podecontrato(picodmenu numeric, picodempresa numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_administrador() OR gxr.glb_acessomenu(pkgkova.kvgetuser(), picodmenu, picodempresa) $$;

-- Every write of a contract: a number when it has none; the collection account unless paid directly to the company;
-- the tax-data validation only with action 478, under the caller's name and the server's
-- clock (whatever the client sent); a closing date only with action 460 and nothing left to
-- bill; clearing it only with action 198.
CREATE FUNCTION gxr.ctcl_contrato_regras() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vempresa numeric := gxr.cct_empresaccusto(NEW.codccusto);
  vvalidado boolean := TG_OP = 'UPDATE' AND coalesce(OLD.consverificado, 0) = 1;
  vtermino timestamp := CASE WHEN TG_OP = 'UPDATE' THEN OLD.dtterminocontrato END;
  vano text;
  vmanutencao boolean := EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND r.rolsuper);
BEGIN
  -- Rows of another company are refused before any rule of their content.
  PERFORM gxr.glb_exigeempresa(vempresa);
  -- A new contract without a number takes the next of its start year: "2026/007".
  IF nullif(btrim(NEW.numerocontrato), '') IS NULL THEN
    vano := to_char(coalesce(NEW.dtiniciocontrato, localtimestamp), 'YYYY');
    PERFORM pg_advisory_xact_lock(hashtext('ctcl_contrato_numero'), vano::int);
    SELECT vano || '/' || lpad((coalesce(max(substr(c.numerocontrato, 6)::int), 0) + 1)::text, 3, '0')
      INTO NEW.numerocontrato
      FROM gxr.ctcl_contrato c WHERE c.numerocontrato ~ ('^' || vano || '/\d+$');
  END IF;
  -- A draft made by a proposal's approval (new row only) waits for its account.
  IF coalesce(NEW.conscarteira, 0) <> 1 AND NEW.codconta IS NULL AND NOT vmanutencao
     AND NOT (TG_OP = 'INSERT' AND coalesce(pg_catalog.current_setting('gxr.contrato_rascunho', true), '') = '1') THEN
    PERFORM compat.erro_negocio('Informe a conta para cobrança do contrato ' || coalesce(NEW.numerocontrato, '')
                                || ' (só dispensada com recebimento em carteira).');
  END IF;
  IF coalesce(NEW.consverificado, 0) = 1 THEN
    IF vvalidado THEN
      NEW.codusuarioimp := OLD.codusuarioimp;
      NEW.dhverificacao := OLD.dhverificacao;
    ELSIF NOT gxr.ctcl_podecontrato(478, vempresa) THEN
      PERFORM compat.erro_negocio('Registrar a validação dos dados de impostos exige o acesso "Registrar Validação".');
    ELSE
      NEW.codusuarioimp := pkgkova.kvgetuser();
      NEW.dhverificacao := localtimestamp(0);
    END IF;
  ELSE
    NEW.consverificado := 0;
    NEW.codusuarioimp := NULL;
    NEW.dhverificacao := NULL;
  END IF;
  IF NEW.dtterminocontrato IS NOT NULL AND NEW.dtterminocontrato IS DISTINCT FROM vtermino THEN
    IF NOT gxr.ctcl_podecontrato(460, vempresa) THEN
      PERFORM compat.erro_negocio('Encerrar um contrato exige o acesso "Encerrar Contrato".');
    END IF;
    IF TG_OP = 'UPDATE' AND EXISTS (SELECT 1 FROM gxr.ctcl_faturamentopendente f WHERE f.codcontrato = NEW.codcontrato) THEN
      PERFORM compat.erro_negocio('Só é permitido encerrar um contrato quando não houver mais faturamentos pendentes. '
                                  'Interrompa o serviços das planilhas e cancele ou fature os serviços extras antes de '
                                  'encerrar o contrato.');
    END IF;
  ELSIF NEW.dtterminocontrato IS NULL AND vtermino IS NOT NULL AND NOT gxr.ctcl_podecontrato(198, vempresa) THEN
    PERFORM compat.erro_negocio('Reativar um contrato exige o acesso "Ativar contrato".');
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER ctcl_contrato_regras BEFORE INSERT OR UPDATE ON gxr.ctcl_contrato
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_contrato_regras();

-- "Ativar contrato": clears the closing date.
CREATE OR REPLACE PROCEDURE pkgctcl.contratoreativar(picodcontrato numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcontrato gxr.ctcl_contrato%ROWTYPE;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_Contratos');
  SELECT * INTO vcontrato FROM gxr.ctcl_contrato c WHERE c.codcontrato = picodcontrato FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Contrato ' || coalesce(picodcontrato::text, '(nulo)') || ' não encontrado.');
  END IF;
  PERFORM gxr.glb_exigeempresa(gxr.cct_empresaccusto(vcontrato.codccusto));
  IF vcontrato.dtterminocontrato IS NULL THEN
    PERFORM compat.erro_negocio('O contrato ' || vcontrato.numerocontrato || ' não está encerrado.');
  END IF;
  UPDATE gxr.ctcl_contrato c SET dtterminocontrato = NULL WHERE c.codcontrato = picodcontrato;
END $$;

-- "Adicionar filiais": the division becomes one share per customer with the CNPJ root of
-- the cost centre's customer, equal to four decimals; the first ones take the remainder so
-- that the shares sum to exactly 100.
CREATE OR REPLACE PROCEDURE pkgctcl.contratodivverbafiliais(picodcontrato numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vempresa numeric;
  vraiz text;
  vtotal int;
  vparte numeric;
  vsobra int;
  i int := 0;
  r record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_Contratos');
  SELECT cc.codempresa, regexp_replace(p.documento, '\D', '', 'g') INTO vempresa, vraiz
    FROM gxr.ctcl_contrato c
    JOIN gxr.cct_ccusto cc ON cc.codccusto = c.codccusto
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = cc.codcliente
   WHERE c.codcontrato = picodcontrato;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Contrato ' || coalesce(picodcontrato::text, '(nulo)') || ' não encontrado.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF length(coalesce(vraiz, '')) <> 14 THEN
    PERFORM compat.erro_negocio('O cliente do centro de custo do contrato não tem CNPJ: não há filiais a adicionar.');
  END IF;
  vraiz := left(vraiz, 8);
  SELECT count(*) INTO vtotal FROM gxr.glb_cliente c JOIN gxr.glb_pessoa p ON p.codpessoa = c.codcliente
   WHERE regexp_replace(p.documento, '\D', '', 'g') ~ ('^' || vraiz || '\d{6}$');
  vparte := trunc(100::numeric / vtotal, 4);
  vsobra := ((100 - vparte * vtotal) * 10000)::int;
  DELETE FROM gxr.ctcl_contratodivverba d WHERE d.codcontrato = picodcontrato;
  FOR r IN SELECT c.codcliente FROM gxr.glb_cliente c JOIN gxr.glb_pessoa p ON p.codpessoa = c.codcliente
            WHERE regexp_replace(p.documento, '\D', '', 'g') ~ ('^' || vraiz || '\d{6}$')
            ORDER BY regexp_replace(p.documento, '\D', '', 'g'), c.codcliente LOOP
    i := i + 1;
    INSERT INTO gxr.ctcl_contratodivverba (codcontrato, codcliente, percdivisao)
      VALUES (picodcontrato, r.codcliente, vparte + CASE WHEN i <= vsobra THEN 0.0001 ELSE 0 END);
  END LOOP;
END $$;
