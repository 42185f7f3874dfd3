-- Expense reimbursements and advances (RDA): an employee's request for an advance (470) or a
-- reimbursement (471), its expense items and the history of its steps. Each step is a pkgfin
-- member here, replacing the declared one; each asks for the module TdmSPAG_RDA, the request's
-- company, the access code of its step and the state it starts from:
--   480 created → (advance released, 242) → 482 accounting open → (closed, 236) → 483
--   → (approved, 195) → 484 → (financial release, 193) → 485 settled;
--   483/484/486 → (sent back, 194) → 482; 480, or 482 of a reimbursement → (cancelled) → 481.
-- A user reads and writes his own requests; holders of 242, 195, 194 or 193 every request of
-- the companies released to them. Titles are created open for payment (release pending, 42),
-- inclusion 53; the change goes back to an account as a cash movement of origin 73.

INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (30, 470, 'Adiantamento'), (30, 471, 'Reembolso de despesas'),
  (31, 480, 'Aguardando liberação do adiantamento'), (31, 481, 'Cancelada'),
  (31, 482, 'Em prestação de contas'), (31, 483, 'Prestação de contas finalizada'),
  (31, 484, 'Gastos aprovados'), (31, 485, 'Liquidada'), (31, 486, 'Aguardando liberação financeira'),
  (32, 490, 'Liberação de adiantamento'), (32, 491, 'Prestação de contas finalizada'),
  (32, 492, 'Aprovação dos gastos'), (32, 493, 'Retorno para prestação de contas'),
  (32, 494, 'Liberação financeira'), (32, 495, 'Cancelamento')
  ON CONFLICT DO NOTHING;

-- The document types of the titles a request creates: the advance awaits its expense report
-- (119); the reimbursement takes the accounts of its rows (122). Payee: an employee.
INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, conspermiterecebimento, conslivrofiscal,
                                   constipodebito, constpfavorecido) VALUES
  (90, 'ADIANTAMENTO A FUNCIONÁRIO (RDA)', 0, 0, 119, 65),
  (91, 'REEMBOLSO DE DESPESAS (RDA)', 0, 0, 122, 65)
  ON CONFLICT DO NOTHING;

-- What a title to an employee needs: his CPF (the payee is the person with it) and where the
-- money goes.
ALTER TABLE gxr.rhu_funcionario
  ADD COLUMN IF NOT EXISTS cpf varchar(14),
  ADD COLUMN IF NOT EXISTS codbanco numeric(10),
  ADD COLUMN IF NOT EXISTS depagencia varchar(10),
  ADD COLUMN IF NOT EXISTS depagenciadig varchar(2),
  ADD COLUMN IF NOT EXISTS depconta varchar(20),
  ADD COLUMN IF NOT EXISTS depcontadig varchar(2),
  ADD COLUMN IF NOT EXISTS deptipoconta varchar(20);

CREATE SEQUENCE gxr.seq_fin_rda START 1;
CREATE TABLE gxr.fin_rda (
  idrda              numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_rda'),
  constipo           numeric(10)   NOT NULL CHECK (constipo IN (470, 471)),
  consstatus         numeric(10)   NOT NULL DEFAULT 480 CHECK (consstatus BETWEEN 480 AND 486),
  dhrda              timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  idusuario          integer       NOT NULL,
  idempresa          numeric(10)   NOT NULL REFERENCES gxr.glb_empresa,
  idfuncionario      numeric(10)   NOT NULL REFERENCES gxr.rhu_funcionario,
  referentea         varchar(200)  NOT NULL,
  valoradiantamento  numeric(15,2) CHECK (valoradiantamento > 0),
  dtvencimento       timestamp(0),
  observacao         varchar(2000) NOT NULL,
  motivocancelamento varchar(2000),
  rowid              text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  CHECK ((constipo = 470) = (valoradiantamento IS NOT NULL AND dtvencimento IS NOT NULL))
);

CREATE SEQUENCE gxr.seq_fin_rdaitem START 1;
CREATE TABLE gxr.fin_rdaitem (
  idrdaitem        numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_rdaitem'),
  idrda            numeric(10)   NOT NULL REFERENCES gxr.fin_rda ON DELETE CASCADE,
  iditem           numeric(4)    NOT NULL,
  dtgasto          timestamp(0)  NOT NULL,
  descricao        varchar(200)  NOT NULL,
  valor            numeric(15,2) NOT NULL CHECK (valor > 0),
  idccusto         numeric(10)   NOT NULL REFERENCES gxr.cct_ccusto,
  idccontabil      numeric(10)   NOT NULL REFERENCES gxr.ctb_planoconta,
  codclassificacao numeric(10)   NOT NULL REFERENCES gxr.fin_classificacao,
  idhistpadrao     numeric(10)   REFERENCES gxr.fin_historicopadrao,
  rowid            text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (idrda, iditem)
);

-- Each step of a request, with who, when, the text he gave and what it created.
CREATE SEQUENCE gxr.seq_fin_rdalib START 1;
CREATE TABLE gxr.fin_rdalib (
  idrdalib        numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_rdalib'),
  idrda           numeric(10)   NOT NULL REFERENCES gxr.fin_rda ON DELETE CASCADE,
  constplib       numeric(10)   NOT NULL CHECK (constplib BETWEEN 490 AND 495),
  dhliberacao     timestamp(0)  NOT NULL DEFAULT clock_timestamp()::timestamp(0),
  idusuario       integer       NOT NULL,
  observacao      varchar(2000),
  codtitulo       numeric(10)   REFERENCES gxr.fin_titulo ON DELETE SET NULL,
  codconta        numeric(10)   REFERENCES gxr.fin_conta,
  codmovimentacao numeric(10)   REFERENCES gxr.fin_movimentacao ON DELETE SET NULL,
  rowid           text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_rdalib (idrda);

-- The caller may see every request of his companies: an administrator, or a holder of one of
-- the access codes of the approval steps (242, 195, 194, 193).
CREATE FUNCTION gxr.fin_rdapodetudo() RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT gxr.glb_administrador()
      OR EXISTS (SELECT 1 FROM unnest(ARRAY[242, 195, 194, 193]) m(codmenu)
                  WHERE gxr.glb_acessomenu(pkgkova.kvgetuser(), m.codmenu, NULL)) $$;
GRANT EXECUTE ON FUNCTION gxr.fin_rdapodetudo() TO gxr_usuario;

-- The dictionary's table: the requests the reader may see, as stored.
CREATE VIEW gxr.vw_fin_rdabase WITH (security_barrier) AS
  SELECT r.* FROM gxr.fin_rda r
   WHERE gxr.glb_administrador()
      OR (gxr.glb_empresaliberada(r.idempresa) AND (r.idusuario = pkgkova.kvgetuser() OR gxr.fin_rdapodetudo()));

-- A request with its names, the employee's bank, the expenses' total and what is left: the
-- change (an advance larger than the expenses) or the amount to reimburse.
CREATE VIEW gxr.vw_fin_rda WITH (security_barrier) AS
  SELECT r.idrda, lpad(r.idrda::text, 6, '0') AS codrda, r.constipo, tp.descricao AS tipo, r.consstatus,
         st.descricao AS status, r.dhrda, r.idusuario, u.nome AS usuario, r.idempresa, ep.apelido AS empresa,
         r.idfuncionario, f.nome AS funcionario, f.cpf AS cnpjcpf, r.referentea,
         f.codbanco, coalesce(b.apelido, b.descbanco) AS banco, f.depagencia, f.depagenciadig, f.depconta,
         f.depcontadig, f.deptipoconta, r.valoradiantamento, r.dtvencimento,
         t.total, greatest(coalesce(r.valoradiantamento, 0) - t.total, 0)::numeric(15,2) AS troco,
         greatest(t.total - coalesce(r.valoradiantamento, 0), 0)::numeric(15,2) AS reembolso,
         t.itens, (SELECT count(*) FROM gxr.fin_rdalib l WHERE l.idrda = r.idrda) AS liberacoes,
         r.observacao, r.motivocancelamento, r.rowid
    FROM gxr.vw_fin_rdabase r
    JOIN gxr.rhu_funcionario f ON f.codfuncionario = r.idfuncionario
    LEFT JOIN gxr.fin_banco b ON b.codbanco = f.codbanco
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = r.idusuario
    LEFT JOIN gxr.glb_pessoa ep ON ep.codpessoa = r.idempresa
    LEFT JOIN gxr.fin_constante tp ON tp.codgrupo = 30 AND tp.codconstante = r.constipo
    LEFT JOIN gxr.fin_constante st ON st.codgrupo = 31 AND st.codconstante = r.consstatus
    CROSS JOIN LATERAL (SELECT coalesce(sum(i.valor), 0)::numeric(15,2) AS total, count(*) AS itens
                          FROM gxr.fin_rdaitem i WHERE i.idrda = r.idrda) t;

CREATE VIEW gxr.vw_fin_rdaitem WITH (security_barrier) AS
  SELECT i.idrdaitem, i.idrda, i.iditem, i.dtgasto, i.descricao, i.valor, i.idccusto, cc.codcc,
         cc.descrccusto AS descccusto, i.idccontabil, pc.estrutura, pc.descrconta AS nomeconta, i.codclassificacao,
         cl.estrutura || ' - ' || cl.descrclassificacao AS classificacao, i.idhistpadrao,
         h.descrhistorico AS histpadrao, i.rowid
    FROM gxr.fin_rdaitem i
    JOIN gxr.vw_fin_rdabase r ON r.idrda = i.idrda
    LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = i.idccusto
    LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = i.idccontabil
    LEFT JOIN gxr.fin_classificacao cl ON cl.codclassificacao = i.codclassificacao
    LEFT JOIN gxr.fin_historicopadrao h ON h.codhistorico = i.idhistpadrao;

CREATE VIEW gxr.vw_fin_rdalib WITH (security_barrier) AS
  SELECT l.idrdalib, l.idrda, l.constplib, k.descricao AS tplib, l.dhliberacao, l.idusuario,
         u.login AS nomelogon, u.nome AS nomeusuario, u.email AS emailusuario, l.observacao,
         l.codtitulo, t.codigodocumento::text || ' - ' || t.nominal AS titulo, l.codconta, c.descricaoconta AS conta,
         l.codmovimentacao, l.rowid
    FROM gxr.fin_rdalib l
    JOIN gxr.vw_fin_rdabase r ON r.idrda = l.idrda
    LEFT JOIN gxr.fin_constante k ON k.codgrupo = 32 AND k.codconstante = l.constplib
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = l.idusuario
    LEFT JOIN gxr.fin_titulo t ON t.codtitulo = l.codtitulo
    LEFT JOIN gxr.fin_conta c ON c.codconta = l.codconta;
GRANT SELECT ON gxr.vw_fin_rdabase, gxr.vw_fin_rda, gxr.vw_fin_rdaitem, gxr.vw_fin_rdalib TO gxr_usuario;

-- A request, locked, once its company is checked; a request the caller may not see is one
-- that does not exist.
CREATE FUNCTION gxr.fin_exigerda(piidrda numeric) RETURNS gxr.fin_rda
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_rda;
BEGIN
  SELECT * INTO vr FROM gxr.fin_rda WHERE idrda = piidrda FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('RDA não encontrada.'); END IF;
  PERFORM gxr.glb_exigeempresa(vr.idempresa);
  IF vr.idusuario <> pkgkova.kvgetuser() AND NOT gxr.fin_rdapodetudo() THEN
    PERFORM compat.erro_negocio('RDA não encontrada.');
  END IF;
  RETURN vr;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigerda(numeric) FROM PUBLIC;

-- The step may start only from the given states; the refusal names the request's state.
CREATE FUNCTION gxr.fin_rdaexigeestado(pr gxr.fin_rda, pestados numeric[], pacao text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vstatus text;
BEGIN
  IF pr.consstatus = ANY (pestados) THEN RETURN; END IF;
  SELECT descricao INTO vstatus FROM gxr.fin_constante WHERE codgrupo = 31 AND codconstante = pr.consstatus;
  PERFORM compat.erro_negocio('A RDA ' || lpad(pr.idrda::text, 6, '0') || ' está na situação "' || vstatus
                              || '" e não pode ' || pacao || '.');
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_rdaexigeestado(gxr.fin_rda, numeric[], text) FROM PUBLIC;

-- The start of a step: the request (gxr.fin_exigerda), the step's access code and the states
-- it starts from.
CREATE FUNCTION gxr.fin_rdapasso(piidrda numeric, picodmenu numeric, pestados numeric[], pacao text)
  RETURNS gxr.fin_rda
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_rda;
BEGIN
  vr := gxr.fin_exigerda(piidrda);
  PERFORM gxr.fin_exigeacesso(picodmenu);
  PERFORM gxr.fin_rdaexigeestado(vr, pestados, pacao);
  RETURN vr;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_rdapasso(numeric, numeric, numeric[], text) FROM PUBLIC;

-- The end of a step: the new state and its row in the history.
CREATE FUNCTION gxr.fin_rdaavanca(piidrda numeric, pinovo numeric, piconstplib numeric, psobservacao text,
    picodtitulo numeric DEFAULT NULL, picodconta numeric DEFAULT NULL, picodmovimentacao numeric DEFAULT NULL)
  RETURNS void
  LANGUAGE sql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  UPDATE gxr.fin_rda SET consstatus = pinovo WHERE idrda = piidrda;
  INSERT INTO gxr.fin_rdalib (idrda, constplib, idusuario, observacao, codtitulo, codconta, codmovimentacao)
  VALUES (piidrda, piconstplib, pkgkova.kvgetuser(), nullif(btrim(psobservacao), ''), picodtitulo, picodconta,
          picodmovimentacao) $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_rdaavanca(numeric, numeric, numeric, text, numeric, numeric, numeric) FROM PUBLIC;

-- A payable title to the request's employee (the person with his CPF, created when there is
-- none): header, accounting rows and one instalment due on pddtvencimento, as the title
-- writers store them. Rows: the advance's single row, or the expenses by cost centre, ledger
-- account and classification, scaled to pnvalor when it is less than their total (the last
-- row takes the cents left).
CREATE FUNCTION gxr.fin_rdatitulo(pr gxr.fin_rda, picodtipodocumento numeric, pnvalor numeric,
    pddtvencimento timestamp, psobservacao text) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vf gxr.rhu_funcionario;
  vtipo gxr.fin_tipodocumento;
  vpessoa numeric;
  vtitulo numeric;
  vtotal numeric;
  vresto numeric := pnvalor;
  vparte numeric;
  g record;
BEGIN
  SELECT * INTO vf FROM gxr.rhu_funcionario WHERE codfuncionario = pr.idfuncionario;
  IF pkgkova.kvonlydigits(coalesce(vf.cpf, '')) = '' THEN
    PERFORM compat.erro_negocio('O funcionário ' || vf.nome || ' não tem CPF cadastrado; o título não pode ser gerado.');
  END IF;
  SELECT * INTO vtipo FROM gxr.fin_tipodocumento WHERE codtipodocumento = picodtipodocumento;
  SELECT p.codpessoa INTO vpessoa FROM gxr.glb_pessoa p
   WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(vf.cpf) ORDER BY p.codpessoa LIMIT 1;
  IF NOT FOUND THEN
    INSERT INTO gxr.glb_pessoa (nome, documento) VALUES (upper(vf.nome), vf.cpf) RETURNING codpessoa INTO vpessoa;
  END IF;
  INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, dtemissaodocumento, codpessoa,
                              nominal, conssituacao, consliberacao, consformainclusao, observacao)
  VALUES (pr.idempresa, pkgkova.kvgetuser(), picodtipodocumento, pr.idrda::text, localtimestamp(0)::date, vpessoa,
          upper(vf.nome), CASE WHEN vtipo.constipodebito = 119 THEN 15 ELSE 10 END, 42, 53, psobservacao)
  RETURNING codtitulo INTO vtitulo;
  IF vtipo.constipodebito = 119 THEN
    INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codplanoconta, valor, consliberacao)
    VALUES (vtitulo, vf.codccusto, vtipo.codplanoconta, pnvalor, 42);
  ELSE
    SELECT sum(i.valor) INTO vtotal FROM gxr.fin_rdaitem i WHERE i.idrda = pr.idrda;
    FOR g IN SELECT i.idccusto, i.idccontabil, i.codclassificacao, sum(i.valor) AS valor,
                    row_number() OVER (ORDER BY min(i.iditem) DESC) = 1 AS ultimo
               FROM gxr.fin_rdaitem i WHERE i.idrda = pr.idrda
              GROUP BY i.idccusto, i.idccontabil, i.codclassificacao ORDER BY min(i.iditem)
    LOOP
      vparte := CASE WHEN g.ultimo THEN vresto ELSE round(g.valor * pnvalor / vtotal, 2) END;
      vresto := vresto - vparte;
      IF vparte > 0 THEN
        INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codplanoconta, codclassificacao, valor, consliberacao)
        VALUES (vtitulo, g.idccusto, g.idccontabil, g.codclassificacao, vparte, 42);
      END IF;
    END LOOP;
  END IF;
  INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
  VALUES (vtitulo, 1, date_trunc('day', pddtvencimento),
          pkgglb.diautilposterior(date_trunc('day', pddtvencimento), NULL, NULL), pnvalor);
  RETURN vtitulo;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_rdatitulo(gxr.fin_rda, numeric, numeric, timestamp, text) FROM PUBLIC;

DROP PROCEDURE pkgfin.rdacad(text, numeric, numeric, numeric, numeric, text, numeric, timestamp(0), text);
DROP PROCEDURE pkgfin.rdaitemcad(text, numeric, numeric, timestamp(0), numeric, numeric, numeric, text, numeric, numeric);
DROP PROCEDURE pkgfin.rdacancela(numeric, text);
DROP PROCEDURE pkgfin.rdaliberaadiantamento(numeric, text);
DROP PROCEDURE pkgfin.rdafinalizagastos(numeric);
DROP PROCEDURE pkgfin.rdaaprovagastos(numeric, text);
DROP PROCEDURE pkgfin.rdareprovagastos(numeric, text);
DROP PROCEDURE pkgfin.rdalibfinanceiro(numeric, text, numeric, timestamp(0));

-- "I" creates a request (480) by the caller; "U" changes what its state leaves open: the type
-- never, employee and "Referente a" up to 482 (480 only for a reimbursement), the advance up
-- to 480, the observation until it is settled or cancelled; "D" removes a request in 480.
CREATE PROCEDURE pkgfin.rdacad(psacao text, INOUT piidrda numeric, piconstipo numeric, piidempresa numeric,
    piidfuncionario numeric, psreferentea text, pnvaloradiantamento numeric, pddtvencimento timestamp(0),
    psobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vr gxr.fin_rda;
  vacao text := upper(coalesce(psacao, ''));
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  IF vacao IN ('U', 'D') THEN
    vr := gxr.fin_exigerda(piidrda);
  END IF;
  IF vacao = 'D' THEN
    PERFORM gxr.fin_rdaexigeestado(vr, ARRAY[480], 'ser excluída');
    IF EXISTS (SELECT 1 FROM gxr.fin_rdalib l WHERE l.idrda = vr.idrda) THEN
      PERFORM compat.erro_negocio('A RDA ' || lpad(vr.idrda::text, 6, '0') || ' tem histórico e não pode ser excluída.');
    END IF;
    DELETE FROM gxr.fin_rda WHERE idrda = vr.idrda;
    RETURN;
  ELSIF vacao NOT IN ('I', 'U') THEN
    PERFORM compat.erro_negocio('PKGFIN.RDACAD: ação inválida "' || coalesce(psacao, '') || '".');
  END IF;
  PERFORM gxr.glb_exigeempresa(piidempresa);
  IF coalesce(piconstipo, 0) NOT IN (470, 471) THEN PERFORM compat.erro_negocio('Informe o tipo da RDA.'); END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.rhu_funcionario f WHERE f.codfuncionario = piidfuncionario
                                                      AND f.codempresa = piidempresa AND f.conssituacao BETWEEN 90 AND 94) THEN
    PERFORM compat.erro_negocio('Informe um funcionário da empresa da RDA.');
  END IF;
  IF nullif(btrim(psreferentea), '') IS NULL THEN PERFORM compat.erro_negocio('Informe a que a RDA se refere.'); END IF;
  IF nullif(btrim(psobservacao), '') IS NULL THEN PERFORM compat.erro_negocio('Informe a observação da RDA.'); END IF;
  IF piconstipo = 470 THEN
    IF coalesce(pnvaloradiantamento, 0) <= 0 OR pnvaloradiantamento <> round(pnvaloradiantamento, 2) THEN
      PERFORM compat.erro_negocio('O valor do adiantamento deve ser maior que zero, em centavos.');
    END IF;
    IF pddtvencimento IS NULL THEN PERFORM compat.erro_negocio('Informe a data de vencimento do adiantamento.'); END IF;
  ELSE
    pnvaloradiantamento := NULL;
    pddtvencimento := NULL;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO gxr.fin_rda (constipo, idusuario, idempresa, idfuncionario, referentea, valoradiantamento, dtvencimento,
                             observacao)
    VALUES (piconstipo, pkgkova.kvgetuser(), piidempresa, piidfuncionario, btrim(psreferentea), pnvaloradiantamento,
            date_trunc('day', pddtvencimento), btrim(psobservacao))
    RETURNING idrda INTO piidrda;
    RETURN;
  END IF;
  PERFORM gxr.fin_rdaexigeestado(vr, ARRAY[480, 482, 483, 484, 486], 'ser alterada');
  IF piconstipo <> vr.constipo OR piidempresa <> vr.idempresa THEN
    PERFORM compat.erro_negocio('O tipo e a empresa de uma RDA não mudam.');
  END IF;
  IF (piidfuncionario <> vr.idfuncionario OR btrim(psreferentea) <> vr.referentea)
     AND (vr.consstatus > 482 OR (vr.consstatus > 480 AND vr.constipo > 470)) THEN
    PERFORM gxr.fin_rdaexigeestado(vr, ARRAY[]::numeric[], 'mudar de funcionário nem de referência');
  END IF;
  IF (pnvaloradiantamento IS DISTINCT FROM vr.valoradiantamento
      OR date_trunc('day', pddtvencimento) IS DISTINCT FROM vr.dtvencimento) AND vr.consstatus >= 482 THEN
    PERFORM gxr.fin_rdaexigeestado(vr, ARRAY[]::numeric[], 'mudar o adiantamento');
  END IF;
  UPDATE gxr.fin_rda
     SET idfuncionario = piidfuncionario, referentea = btrim(psreferentea), valoradiantamento = pnvaloradiantamento,
         dtvencimento = date_trunc('day', pddtvencimento), observacao = btrim(psobservacao)
   WHERE idrda = vr.idrda;
END $$;

-- An expense item, while the request's accounting is open (482).
CREATE PROCEDURE pkgfin.rdaitemcad(psacao text, INOUT piidrdaitem numeric, piidrda numeric,
    pddtgasto timestamp(0), piidccusto numeric, piidccontabil numeric, picodclassificacao numeric,
    psdescricao text, pnvalor numeric, piidhistpadrao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vr gxr.fin_rda;
  vi gxr.fin_rdaitem;
  vacao text := upper(coalesce(psacao, ''));
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  IF vacao IN ('U', 'D') THEN
    SELECT * INTO vi FROM gxr.fin_rdaitem WHERE idrdaitem = piidrdaitem;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Item de prestação de contas não encontrado.'); END IF;
    vr := gxr.fin_exigerda(vi.idrda);
  ELSIF vacao = 'I' THEN
    vr := gxr.fin_exigerda(piidrda);
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.RDAITEMCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END IF;
  PERFORM gxr.fin_rdaexigeestado(vr, ARRAY[482], 'ter seus gastos alterados');
  IF vacao = 'D' THEN
    DELETE FROM gxr.fin_rdaitem WHERE idrdaitem = vi.idrdaitem;
    RETURN;
  END IF;
  IF pddtgasto IS NULL THEN PERFORM compat.erro_negocio('Informe a data do gasto.'); END IF;
  IF nullif(btrim(psdescricao), '') IS NULL THEN PERFORM compat.erro_negocio('Informe a descrição do gasto.'); END IF;
  IF coalesce(pnvalor, 0) <= 0 OR pnvalor <> round(pnvalor, 2) THEN
    PERFORM compat.erro_negocio('O valor do gasto deve ser maior que zero, em centavos.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.cct_ccusto c WHERE c.codccusto = piidccusto AND c.codempresa = vr.idempresa) THEN
    PERFORM compat.erro_negocio('Informe um centro de custo da empresa da RDA.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.ctb_planoconta p WHERE p.codplanoconta = piidccontabil) THEN
    PERFORM compat.erro_negocio('Informe a conta contábil do gasto.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.fin_classificacao c WHERE c.codclassificacao = picodclassificacao
                                                        AND c.consuso IN (121, 122) AND c.boollivrocaixa = 1) THEN
    PERFORM compat.erro_negocio('Informe uma classificação financeira analítica do livro caixa.');
  END IF;
  IF piidhistpadrao IS NOT NULL AND NOT EXISTS (SELECT 1 FROM gxr.fin_historicopadrao h
                                                 WHERE h.codhistorico = piidhistpadrao) THEN
    PERFORM compat.erro_negocio('Histórico padrão não encontrado.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO gxr.fin_rdaitem (idrda, iditem, dtgasto, descricao, valor, idccusto, idccontabil, codclassificacao,
                                 idhistpadrao)
    VALUES (vr.idrda, (SELECT coalesce(max(x.iditem), 0) + 1 FROM gxr.fin_rdaitem x WHERE x.idrda = vr.idrda),
            date_trunc('day', pddtgasto), btrim(psdescricao), pnvalor, piidccusto, piidccontabil, picodclassificacao,
            piidhistpadrao)
    RETURNING idrdaitem INTO piidrdaitem;
  ELSE
    UPDATE gxr.fin_rdaitem
       SET dtgasto = date_trunc('day', pddtgasto), descricao = btrim(psdescricao), valor = pnvalor,
           idccusto = piidccusto, idccontabil = piidccontabil, codclassificacao = picodclassificacao,
           idhistpadrao = piidhistpadrao
     WHERE idrdaitem = vi.idrdaitem;
  END IF;
END $$;

-- Cancels a request not yet paid out: in 480, or in 482 when it is a reimbursement.
CREATE PROCEDURE pkgfin.rdacancela(piidrda numeric, psmotivocancelamento text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_rda;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  vr := gxr.fin_exigerda(piidrda);
  IF NOT (vr.consstatus = 480 OR (vr.consstatus = 482 AND vr.constipo = 471)) THEN
    PERFORM gxr.fin_rdaexigeestado(vr, ARRAY[]::numeric[], 'ser cancelada');
  END IF;
  IF nullif(btrim(psmotivocancelamento), '') IS NULL THEN
    PERFORM compat.erro_negocio('Justifique o cancelamento.');
  END IF;
  UPDATE gxr.fin_rda SET motivocancelamento = btrim(psmotivocancelamento) WHERE idrda = vr.idrda;
  PERFORM gxr.fin_rdaavanca(vr.idrda, 481, 495, psmotivocancelamento);
END $$;

-- Releases a request for its expense report (482); an advance becomes a title awaiting the
-- report (15), due on the request's due date.
CREATE PROCEDURE pkgfin.rdaliberaadiantamento(piidrda numeric, psobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vr gxr.fin_rda;
  vtitulo numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  vr := gxr.fin_rdapasso(piidrda, 242, ARRAY[480], 'ter o adiantamento liberado');
  IF vr.constipo = 470 THEN
    vtitulo := gxr.fin_rdatitulo(vr, 90, vr.valoradiantamento, vr.dtvencimento,
                                 'Adiantamento da RDA ' || lpad(vr.idrda::text, 6, '0') || ': ' || vr.referentea);
  END IF;
  PERFORM gxr.fin_rdaavanca(vr.idrda, 482, 490, psobservacao, vtitulo);
END $$;

-- Closes the expense report (483). A reimbursement needs its expenses.
CREATE PROCEDURE pkgfin.rdafinalizagastos(piidrda numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_rda;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  vr := gxr.fin_rdapasso(piidrda, 236, ARRAY[482], 'ter a prestação de contas finalizada');
  IF vr.constipo = 471 AND NOT EXISTS (SELECT 1 FROM gxr.fin_rdaitem i WHERE i.idrda = vr.idrda) THEN
    PERFORM compat.erro_negocio('Informe os gastos da RDA ' || lpad(vr.idrda::text, 6, '0') || ' antes de finalizar.');
  END IF;
  PERFORM gxr.fin_rdaavanca(vr.idrda, 483, 491, NULL);
END $$;

CREATE PROCEDURE pkgfin.rdaaprovagastos(piidrda numeric, psobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_rda;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  vr := gxr.fin_rdapasso(piidrda, 195, ARRAY[483], 'ter os gastos aprovados');
  PERFORM gxr.fin_rdaavanca(vr.idrda, 484, 492, psobservacao);
END $$;

CREATE PROCEDURE pkgfin.rdareprovagastos(piidrda numeric, psmotivoreprovacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_rda;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  vr := gxr.fin_rdapasso(piidrda, 194, ARRAY[483, 484, 486], 'voltar para a prestação de contas');
  IF nullif(btrim(psmotivoreprovacao), '') IS NULL THEN
    PERFORM compat.erro_negocio('Informe o motivo da rejeição.');
  END IF;
  PERFORM gxr.fin_rdaavanca(vr.idrda, 482, 493, psmotivoreprovacao);
END $$;

-- Settles an approved request (485), dated pddtmovimento: the change is credited to an
-- active account of the request's company (origin 73); what the expenses passed the advance
-- becomes a title to the employee due that day; the advance's title is settled.
CREATE PROCEDURE pkgfin.rdalibfinanceiro(piidrda numeric, psobservacao text, picodconta numeric,
    pddtmovimento timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vr gxr.fin_rda;
  vc gxr.fin_conta;
  vadiant gxr.fin_titulo;
  vtroco numeric;
  vreembolso numeric;
  vtitulo numeric;
  vmov numeric;
  vcodigo text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_RDA');
  vr := gxr.fin_rdapasso(piidrda, 193, ARRAY[484], 'ter a liberação financeira');
  IF pddtmovimento IS NULL THEN PERFORM compat.erro_negocio('Informe a data de vencimento.'); END IF;
  vcodigo := lpad(vr.idrda::text, 6, '0');
  SELECT greatest(coalesce(vr.valoradiantamento, 0) - coalesce(sum(i.valor), 0), 0),
         greatest(coalesce(sum(i.valor), 0) - coalesce(vr.valoradiantamento, 0), 0)
    INTO vtroco, vreembolso FROM gxr.fin_rdaitem i WHERE i.idrda = vr.idrda;
  IF vtroco > 0 THEN
    IF picodconta IS NULL THEN PERFORM compat.erro_negocio('Informe a conta para depósito do troco.'); END IF;
    vc := gxr.fin_exigeconta(picodconta);
    IF vc.codempresa <> vr.idempresa THEN
      PERFORM compat.erro_negocio('A conta ' || vc.descricaoconta || ' não é da empresa da RDA.');
    END IF;
    vmov := gxr.fin_lancamovimento(picodconta, pddtmovimento, 'RDA ' || vcodigo,
                                   'Troco da RDA ' || vcodigo || ': ' || vr.referentea, vtroco, 73);
  ELSIF picodconta IS NOT NULL THEN
    PERFORM compat.erro_negocio('A RDA ' || vcodigo || ' não tem troco a depositar.');
  END IF;
  -- The advance was accounted for: its title (awaiting the expense report) is settled at the
  -- value advanced; the change and the reimbursement carry the difference.
  SELECT t.* INTO vadiant FROM gxr.fin_rdalib l JOIN gxr.fin_titulo t ON t.codtitulo = l.codtitulo
   WHERE l.idrda = vr.idrda AND l.constplib = 490 ORDER BY l.idrdalib DESC LIMIT 1;
  IF FOUND THEN
    IF vadiant.conssituacao <> 15 THEN
      PERFORM compat.erro_negocio('O título ' || vadiant.codigodocumento || ' do adiantamento da RDA ' || vcodigo
        || ' está na situação "' || (SELECT s.descricao FROM gxr.fin_constante s
                                      WHERE s.codgrupo = 1 AND s.codconstante = vadiant.conssituacao)
        || '" e não aguarda prestação de contas.');
    END IF;
    UPDATE gxr.fin_titulo SET conssituacao = 12, dhsituacao = localtimestamp(0) WHERE codtitulo = vadiant.codtitulo;
  END IF;
  IF vreembolso > 0 THEN
    vtitulo := gxr.fin_rdatitulo(vr, 91, vreembolso, pddtmovimento,
                                 'Reembolso da RDA ' || vcodigo || ': ' || vr.referentea);
  END IF;
  PERFORM gxr.fin_rdaavanca(vr.idrda, 485, 494, psobservacao, vtitulo, CASE WHEN vtroco > 0 THEN picodconta END, vmov);
END $$;
