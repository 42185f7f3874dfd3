-- The cheque book of the checking accounts: cheque numbers created in sequences, used by the
-- payment lots or by hand, cancelled and reactivated. The instalments a cheque paid are kept
-- beside it (fin_chequepagamento, with the cash movement of each payment), so that cancelling
-- a used cheque can reopen them. Loaded after pkgfin; its members here replace the declared
-- ones (each runs as the owner with a fixed search path, as pkgfin's).

INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (8, 80, 'Não utilizado'), (8, 81, 'Utilizado'), (8, 82, 'Cancelado')
  ON CONFLICT DO NOTHING;

CREATE SEQUENCE gxr.seq_fin_cheque START 1;
CREATE TABLE gxr.fin_cheque (
  codcheque     numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_cheque'),
  codconta      numeric(10)   NOT NULL REFERENCES gxr.fin_conta,
  numcheque     numeric(10)   NOT NULL CHECK (numcheque > 0),
  dtemissao     timestamp(0),
  dtcancela     timestamp(0),
  nominal       varchar(200),
  valor         numeric(15,2) CHECK (valor > 0),
  conssituacao  numeric(10)   NOT NULL DEFAULT 80 CHECK (conssituacao BETWEEN 80 AND 82),
  codlote       numeric(10),
  observacao    varchar(2000),
  codusuario    integer       NOT NULL,
  dhcadastro    timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  rowid         text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (codconta, numcheque)
);

-- What a cheque paid: one row per instalment, with the cash movement that paid it. Rows stay
-- after a cancellation (boolestornado 1): a cheque that paid something is never reactivated.
CREATE TABLE gxr.fin_chequepagamento (
  codcheque           numeric(10) NOT NULL REFERENCES gxr.fin_cheque,
  codtitulovencimento numeric(10) NOT NULL REFERENCES gxr.fin_titulovencimento,
  codmovimentacao     numeric(10) REFERENCES gxr.fin_movimentacao ON DELETE SET NULL,
  boolestornado       numeric(1)  NOT NULL DEFAULT 0 CHECK (boolestornado IN (0, 1)),
  rowid               text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codcheque, codtitulovencimento)
);

CREATE VIEW gxr.vw_fin_cheque WITH (security_barrier) AS
  SELECT q.codcheque, q.codconta, c.codempresa, q.numcheque, lpad(q.numcheque::text, 6, '0') AS v_cheque,
         q.dtemissao, q.nominal, q.valor, q.dtcancela, q.conssituacao, s.descricao AS situacao, q.codlote,
         coalesce(b.apelido, b.descbanco) AS nomebanco,
         concat_ws('-', c.agencia::text, c.agenciadig::text) AS agencia,
         concat_ws('-', c.contanumero::text, nullif(c.contadigito, '')) AS numconta,
         c.descricaoconta AS nomeconta, q.observacao, q.rowid
    FROM gxr.fin_cheque q
    JOIN gxr.fin_conta c ON c.codconta = q.codconta
    LEFT JOIN gxr.fin_banco b ON b.codbanco = c.codbanco
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 8 AND s.codconstante = q.conssituacao
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa);
GRANT SELECT ON gxr.vw_fin_cheque TO gxr_usuario;

-- The account a payables writer works on: known, of a company released to the caller and,
-- when pbativa, active. Granted to no user.
CREATE FUNCTION gxr.fin_exigeconta(picodconta numeric, pbativa boolean DEFAULT true) RETURNS gxr.fin_conta
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vc gxr.fin_conta;
BEGIN
  SELECT * INTO vc FROM gxr.fin_conta WHERE codconta = picodconta;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Conta financeira ' || coalesce(picodconta::text, '(nula)') || ' não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vc.codempresa);
  IF pbativa AND vc.consativa <> 1 THEN
    PERFORM compat.erro_negocio('A conta financeira ' || vc.descricaoconta || ' está inativa.');
  END IF;
  RETURN vc;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigeconta(numeric, boolean) FROM PUBLIC;

-- A cheque, locked, once the caller's module and its account's company are checked.
CREATE FUNCTION gxr.fin_exigecheque(picodcheque numeric) RETURNS gxr.fin_cheque
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vq gxr.fin_cheque;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Cheque');
  SELECT * INTO vq FROM gxr.fin_cheque WHERE codcheque = picodcheque FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Cheque não encontrado.'); END IF;
  PERFORM gxr.fin_exigeconta(vq.codconta, false);
  RETURN vq;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigecheque(numeric) FROM PUBLIC;

DROP PROCEDURE pkgfin.cadcheque(text, text, numeric, numeric, numeric, timestamp(0), timestamp(0), text, numeric,
                                numeric, text);
DROP PROCEDURE pkgfin.cancelacheque(numeric);
DROP PROCEDURE pkgfin.reativacheque(numeric);

-- "I" adds one blank cheque (80) to a checking account; "U" fills a cheque by hand (80 or a
-- cheque already filled by hand: 81 without a lot); "D" removes a blank cheque never used.
CREATE PROCEDURE pkgfin.cadcheque(psaction text, INOUT psrowid text, INOUT picodcheque numeric,
    picodconta numeric, pinumcheque numeric, pddtemissao timestamp(0), pddtcancela timestamp(0),
    psnominal text, prvalor numeric, piconssituacao numeric, psobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vq gxr.fin_cheque;
  vc gxr.fin_conta;
  vsituacao text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Cheque');
  CASE upper(coalesce(psaction, ''))
  WHEN 'I' THEN
    vc := gxr.fin_exigeconta(picodconta);
    IF vc.constipoconta <> 135 THEN
      PERFORM compat.erro_negocio('A conta ' || vc.descricaoconta || ' não é uma conta corrente e não tem talão de cheques.');
    END IF;
    IF pinumcheque IS NULL OR pinumcheque <= 0 OR pinumcheque <> trunc(pinumcheque) THEN
      PERFORM compat.erro_negocio('Número de cheque inválido: ' || coalesce(pinumcheque::text, '(nulo)') || '.');
    END IF;
    IF EXISTS (SELECT 1 FROM gxr.fin_cheque q WHERE q.codconta = picodconta AND q.numcheque = pinumcheque) THEN
      PERFORM compat.erro_negocio('O cheque ' || pinumcheque || ' já está cadastrado na conta ' || vc.descricaoconta || '.');
    END IF;
    INSERT INTO gxr.fin_cheque (codconta, numcheque, codusuario, observacao)
    VALUES (picodconta, pinumcheque, pkgkova.kvgetuser(), nullif(btrim(psobservacao), ''))
    RETURNING codcheque, rowid INTO picodcheque, psrowid;
  WHEN 'U', 'D' THEN
    vq := gxr.fin_exigecheque(CASE WHEN psrowid IS NULL THEN picodcheque
                                   ELSE (SELECT q.codcheque FROM gxr.fin_cheque q WHERE q.rowid = psrowid) END);
    SELECT descricao INTO vsituacao FROM gxr.fin_constante WHERE codgrupo = 8 AND codconstante = vq.conssituacao;
    IF upper(psaction) = 'D' THEN
      IF vq.conssituacao <> 80 OR vq.codlote IS NOT NULL
         OR EXISTS (SELECT 1 FROM gxr.fin_chequepagamento p WHERE p.codcheque = vq.codcheque) THEN
        PERFORM compat.erro_negocio('O cheque ' || vq.numcheque || ' está ' || lower(vsituacao)
                                    || ' e não pode ser excluído.');
      END IF;
      DELETE FROM gxr.fin_cheque WHERE codcheque = vq.codcheque;
      RETURN;
    END IF;
    IF NOT (vq.conssituacao = 80 OR (vq.conssituacao = 81 AND vq.codlote IS NULL
            AND NOT EXISTS (SELECT 1 FROM gxr.fin_chequepagamento p WHERE p.codcheque = vq.codcheque))) THEN
      PERFORM compat.erro_negocio('O cheque ' || vq.numcheque || ' está ' || lower(vsituacao)
                                  || ' e não pode ser editado manualmente.');
    END IF;
    IF picodconta IS DISTINCT FROM vq.codconta OR pinumcheque IS DISTINCT FROM vq.numcheque THEN
      PERFORM compat.erro_negocio('A conta e o número de um cheque não mudam.');
    END IF;
    IF coalesce(piconssituacao, 0) NOT IN (80, 81) THEN
      PERFORM compat.erro_negocio('Um cheque editado manualmente fica não utilizado ou utilizado; '
                                  || 'para cancelá-lo use "Cancelar Cheque".');
    END IF;
    IF prvalor IS NOT NULL AND (prvalor <= 0 OR prvalor <> round(prvalor, 2)) THEN
      PERFORM compat.erro_negocio('O valor do cheque deve ser positivo, em centavos.');
    END IF;
    UPDATE gxr.fin_cheque
       SET dtemissao = date_trunc('day', pddtemissao), nominal = nullif(btrim(psnominal), ''), valor = prvalor,
           conssituacao = piconssituacao
     WHERE codcheque = vq.codcheque
    RETURNING codcheque, rowid INTO picodcheque, psrowid;
  ELSE
    PERFORM compat.erro_negocio('Ação inválida: ' || coalesce(psaction, '(nula)'));
  END CASE;
END $$;

-- Cancels a cheque (82). A used cheque's payments are undone: each instalment it paid is open
-- again (20) with its payment data cleared, the cash movement of the payment removed, and the
-- title back to open or partly settled.
CREATE PROCEDURE pkgfin.cancelacheque(picodcheque numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vq gxr.fin_cheque;
  r record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Cheque');
  vq := gxr.fin_exigecheque(picodcheque);
  IF vq.conssituacao = 82 THEN
    PERFORM compat.erro_negocio('O cheque ' || vq.numcheque || ' já está cancelado.');
  END IF;
  FOR r IN SELECT p.codtitulovencimento, p.codmovimentacao, v.codtitulo
             FROM gxr.fin_chequepagamento p
             JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = p.codtitulovencimento
            WHERE p.codcheque = vq.codcheque AND p.boolestornado = 0
            ORDER BY p.codtitulovencimento
  LOOP
    UPDATE gxr.fin_chequepagamento SET boolestornado = 1, codmovimentacao = NULL
     WHERE codcheque = vq.codcheque AND codtitulovencimento = r.codtitulovencimento;
    DELETE FROM gxr.fin_movimentacao WHERE codmovimentacao = r.codmovimentacao;
    UPDATE gxr.fin_titulovencimento
       SET conssituacao = 20, dhsituacao = localtimestamp(0), dtpagamento = NULL, codconta = NULL,
           constipobaixa = NULL, documentobaixa = NULL, observacaobaixa = NULL, codlote = NULL
     WHERE codtitulovencimento = r.codtitulovencimento;
    UPDATE gxr.fin_titulo t
       SET conssituacao = CASE WHEN EXISTS (SELECT 1 FROM gxr.fin_titulovencimento v
                                             WHERE v.codtitulo = t.codtitulo AND v.conssituacao = 23) THEN 11 ELSE 10 END,
           dhsituacao = localtimestamp(0)
     WHERE t.codtitulo = r.codtitulo AND t.conssituacao IN (11, 12);
  END LOOP;
  UPDATE gxr.fin_cheque SET conssituacao = 82, dtcancela = current_date WHERE codcheque = vq.codcheque;
END $$;

-- Brings a cancelled cheque back to blank (80), only when it never paid anything: a cheque
-- once issued is not given out again.
CREATE PROCEDURE pkgfin.reativacheque(picodcheque numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vq gxr.fin_cheque;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSPAG_Cheque');
  vq := gxr.fin_exigecheque(picodcheque);
  IF vq.conssituacao <> 82 THEN
    PERFORM compat.erro_negocio('O cheque ' || vq.numcheque || ' não está cancelado.');
  END IF;
  IF vq.codlote IS NOT NULL OR vq.valor IS NOT NULL OR vq.dtemissao IS NOT NULL
     OR EXISTS (SELECT 1 FROM gxr.fin_chequepagamento p WHERE p.codcheque = vq.codcheque) THEN
    PERFORM compat.erro_negocio('O cheque ' || vq.numcheque || ' foi utilizado e não pode ser reativado; '
                                || 'use outro cheque.');
  END IF;
  UPDATE gxr.fin_cheque SET conssituacao = 80, dtcancela = NULL WHERE codcheque = vq.codcheque;
END $$;

