-- Billing references of a contract sheet: one per sheet and month, made by the server
-- (gxr.ctcl_gerareferencias); here the members that adjust a month, its extra values and its
-- revenue split, and that change its billing situation. Every member checks, on the server,
-- the sheets' action 162 in the contract's company (gxr.ctcl_planilhaestado) and the state it
-- starts from; a refusal changes nothing.
--
-- The situations of a reference, shared with the billing run:
--   90 AGUARDANDO LIBERAÇÃO  waits for release (a contract with monthly release starts here;
--                            blocking returns a month here)
--   91 LIBERADO              billable
--   92 EM FATURAMENTO        billable, the billing run has it in hand
--   93 FATURADO              closed: an invoice was issued for the month
--   94 INTERROMPIDO          closed: the service was interrupted (temporarily or for good)
--   95 NÃO SERÁ FATURADO     closed: the month is not billed, by the user's decision
-- Below 93 a month may still be edited and marked not to be billed; a month with an invoice
-- counts as 93 whatever its stored situation.

INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (90, 9, 'AGUARDANDO LIBERAÇÃO', 'AGLIB'),
  (91, 9, 'LIBERADO', 'LIB'),
  (92, 9, 'EM FATURAMENTO', 'EMFAT'),
  (93, 9, 'FATURADO', 'FAT'),
  (94, 9, 'INTERROMPIDO', 'INT'),
  (95, 9, 'NÃO SERÁ FATURADO', 'NFAT')
ON CONFLICT DO NOTHING;

-- Who set the situation and when; the due date set by hand with who released it and when.
ALTER TABLE gxr.ctcl_planilharef
  ADD COLUMN IF NOT EXISTS valordeducoes numeric(15,2),
  ADD COLUMN IF NOT EXISTS dhsituacao timestamp(0),
  ADD COLUMN IF NOT EXISTS codusuario numeric(10),
  ADD COLUMN IF NOT EXISTS dtvencimentonovo timestamp(0),
  ADD COLUMN IF NOT EXISTS dtvenc_dhlib timestamp(0),
  ADD COLUMN IF NOT EXISTS dtvenc_codusuario numeric(10);
CREATE UNIQUE INDEX IF NOT EXISTS ctcl_planilharef_mes ON gxr.ctcl_planilharef (codproposta, dtperiodo);

-- The interruption of a sheet's service: 1 for good (the sheet is cancelled), 0 for the months
-- from dtinterrupcaoinicio up to (not including) dtinterrupcaofim, when billing resumes.
ALTER TABLE gxr.ctcl_planilha
  ADD COLUMN IF NOT EXISTS consinterrupcao numeric(1),
  ADD COLUMN IF NOT EXISTS dtinterrupcaoinicio timestamp(0),
  ADD COLUMN IF NOT EXISTS dtinterrupcaofim timestamp(0),
  ADD COLUMN IF NOT EXISTS motivointerrupcao text,
  ADD COLUMN IF NOT EXISTS dhinterrupcao timestamp(0),
  ADD COLUMN IF NOT EXISTS codusuariointerrupcao numeric(10);

-- A month's situation as billing sees it: 93 once an invoice was issued for it.
CREATE FUNCTION gxr.ctcl_situacaoreferencia(pr gxr.ctcl_planilharef) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT CASE WHEN coalesce(pr.conssituacao, 90) < 93 AND gxr.ctcl_referenciafaturada(pr.codproposta, pr.dtperiodo)
                    THEN 93 ELSE coalesce(pr.conssituacao, 90) END $$;

-- Every change of situation records who made it and when; a month made inside a temporary
-- interruption is born interrupted (the monthly job resumes billing after it by itself).
CREATE FUNCTION gxr.ctcl_referenciasituacao() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF TG_OP = 'INSERT' AND EXISTS (SELECT 1 FROM gxr.ctcl_planilha p
                                   WHERE p.codproposta = NEW.codproposta AND p.consinterrupcao = 0
                                     AND NEW.dtperiodo >= p.dtinterrupcaoinicio AND NEW.dtperiodo < p.dtinterrupcaofim) THEN
    NEW.conssituacao := 94;
  END IF;
  IF TG_OP = 'INSERT' OR NEW.conssituacao IS DISTINCT FROM OLD.conssituacao THEN
    NEW.dhsituacao := localtimestamp(0);
    NEW.codusuario := nullif(pkgkova.kvgetuser(), 0);
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER ctcl_planilharef_situacao BEFORE INSERT OR UPDATE OF conssituacao ON gxr.ctcl_planilharef
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_referenciasituacao();

-- The references of the sheets the user sees, with their situation's text, who set it, the
-- issued invoice, whether the month may still be edited and the size of its split.
CREATE OR REPLACE VIEW gxr.vw_ctcl_planilharef WITH (security_barrier) AS
  SELECT r.idplanilharef, r.codproposta, r.dtperiodo, r.conscommaterial, r.valorbeneficios, r.dtvencimento,
         r.textonota, r.dhliberacao, r.valorbruto, r.valordesconto, x.conssituacao, r.periodo, r.rowid, r.codversao,
         r.valordeducoes, r.dhsituacao, r.codusuario, r.dtvencimentonovo, r.dtvenc_dhlib,
         r.dtvenc_codusuario,
         s.descricao AS situacao, u.nome AS usuario, uv.nome AS v_dtvenc_usuario,
         n.codnota, n.notafiscal, n.dtemissao,
         -- A month not billed yet is simulated by its own key (vw_ctcl_simulanota).
         CASE WHEN n.codnota IS NULL THEN gxr.ctcl_codnotasimulada(r.codproposta, r.dtperiodo) END AS codnotasimulada,
         CASE WHEN x.conssituacao < 93 THEN 1 ELSE 0 END AS conspodeeditar,
         (SELECT count(*) FROM gxr.ctcl_planilharefrateio q WHERE q.idplanilharef = r.idplanilharef) AS qtderateio
    FROM gxr.ctcl_planilharef r
    -- As gxr.ctcl_situacaoreferencia, written out: the view reads with its owner's rights.
    CROSS JOIN LATERAL (SELECT CASE WHEN coalesce(r.conssituacao, 90) < 93
                                     AND EXISTS (SELECT 1 FROM gxr.sfct_nota nf
                                                  WHERE nf.codproposta = r.codproposta AND nf.dtref = r.dtperiodo)
                                    THEN 93 ELSE coalesce(r.conssituacao, 90) END AS conssituacao) x
    LEFT JOIN gxr.ctcl_constante s ON s.codconstante = x.conssituacao
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = r.codusuario
    LEFT JOIN gxr.glb_usuario uv ON uv.codusuario = r.dtvenc_codusuario
    LEFT JOIN LATERAL (SELECT nf.codnota, nf.notafiscal, nf.dtemissao FROM gxr.sfct_nota nf
                        WHERE nf.codproposta = r.codproposta AND nf.dtref = r.dtperiodo
                        ORDER BY (nf.dtcancela IS NULL) DESC, nf.codnota DESC LIMIT 1) n ON true
   WHERE r.codproposta IN (SELECT p.codproposta FROM gxr.vw_ctcl_planilha p);

-- Extra values with the text of their kind; the split with its month and cost centre.
CREATE OR REPLACE VIEW gxr.vw_ctcl_planilharefoutros WITH (security_barrier) AS
  SELECT o.idplanilharef, o.item, o.codoutros, o.valor, o.observacao, o.consrepetir, o.rowid,
         k.descroutros AS v_outros, k.conscomportamento
    FROM gxr.ctcl_planilharefoutros o
    LEFT JOIN gxr.ctcl_outrosvalores k ON k.codoutros = o.codoutros
   WHERE o.idplanilharef IN (SELECT r.idplanilharef FROM gxr.vw_ctcl_planilharef r);
CREATE OR REPLACE VIEW gxr.vw_ctcl_planilharefrateio WITH (security_barrier) AS
  SELECT q.idplanilharefrateio, q.idplanilharef, q.idccusto, q.descricao, q.valor, q.rowid,
         r.codproposta, r.dtperiodo, c.codcc, c.descrccusto AS ccusto, r.notafiscal, r.dtemissao
    FROM gxr.ctcl_planilharefrateio q
    JOIN gxr.vw_ctcl_planilharef r ON r.idplanilharef = q.idplanilharef
    LEFT JOIN gxr.cct_ccusto c ON c.codccusto = q.idccusto;
CREATE VIEW gxr.vw_ctcl_outrosvaloresativo AS
  SELECT o.codoutros, o.descroutros, o.constipovalor, o.conscomportamento FROM gxr.ctcl_outrosvalores o
   WHERE o.boolativo = 1;
GRANT SELECT ON gxr.vw_ctcl_planilharef, gxr.vw_ctcl_planilharefoutros, gxr.vw_ctcl_planilharefrateio,
  gxr.vw_ctcl_outrosvaloresativo TO gxr_usuario;

-- ---------------------------------------------------------------------------------------------
-- Helpers (outside pkgctcl: its members are the client's).

-- A reference, locked after its sheet was checked (action 162 in the contract's company).
CREATE FUNCTION gxr.ctcl_referenciatrava(piidplanilharef numeric, pacao text) RETURNS gxr.ctcl_planilharef
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vproposta numeric;
  vr gxr.ctcl_planilharef%ROWTYPE;
BEGIN
  SELECT r.codproposta INTO vproposta FROM gxr.ctcl_planilharef r WHERE r.idplanilharef = piidplanilharef;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio(pacao || ': referência de faturamento ' || coalesce(piidplanilharef::text, '(nula)')
                                || ' não encontrada.');
  END IF;
  PERFORM gxr.ctcl_planilhaestado(vproposta, NULL, pacao);
  SELECT * INTO vr FROM gxr.ctcl_planilharef r WHERE r.idplanilharef = piidplanilharef FOR UPDATE;
  RETURN vr;
END $$;

-- The reference of a sheet's month, locked, as above.
-- picodmenu: the entry whose grant is asked (the sheets' 162 unless another screen's is given).
CREATE FUNCTION gxr.ctcl_referenciames(picodproposta numeric, pddtperiodo timestamp, pacao text,
                                       picodmenu numeric DEFAULT 162) RETURNS gxr.ctcl_planilharef
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.ctcl_planilharef%ROWTYPE;
BEGIN
  PERFORM gxr.ctcl_planilhaestado(picodproposta, NULL, pacao, picodmenu);
  SELECT * INTO vr FROM gxr.ctcl_planilharef r
   WHERE r.codproposta = picodproposta AND r.dtperiodo = date_trunc('month', pddtperiodo) FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio(pacao || ': a planilha ' || picodproposta || ' não tem referência em '
                                || coalesce(to_char(pddtperiodo, 'MM/YYYY'), '(mês nulo)') || '.');
  END IF;
  RETURN vr;
END $$;

-- "<action>: a referência MM/YYYY está <situation>." for a month not in one of the states given.
CREATE FUNCTION gxr.ctcl_exigesituacao(pr gxr.ctcl_planilharef, pestados numeric[], pacao text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vsituacao numeric := gxr.ctcl_situacaoreferencia(pr);
BEGIN
  IF NOT vsituacao = ANY (pestados) THEN
    PERFORM compat.erro_negocio(pacao || ': a referência ' || to_char(pr.dtperiodo, 'MM/YYYY') || ' está '
      || coalesce((SELECT lower(k.descricao) FROM gxr.ctcl_constante k WHERE k.codconstante = vsituacao),
                  'em situação ' || vsituacao) || '.');
  END IF;
END $$;

-- A month still open to changes (below 93 and without invoice).
CREATE FUNCTION gxr.ctcl_exigereferenciaaberta(pr gxr.ctcl_planilharef, pacao text) RETURNS void
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.ctcl_exigesituacao(pr, '{90,91,92}', pacao) $$;

-- ---------------------------------------------------------------------------------------------
-- The reference members.

-- A month as the reference dialog edits it ("U" only: the server makes and removes months).
-- Writes the materials flag, the benefits, the due date set by hand (recording who and when
-- it changed), the invoice text, and the period text when one is given; the gross value, the
-- discount and the release time are the billing run's and are never taken from here. The
-- situation changes here only to 95, for a month below 93 earlier than the sheet's latest.
CREATE OR REPLACE PROCEDURE pkgctcl.referenciacad(psacao text, INOUT piidplanilharef numeric,
    picodproposta numeric, pddtperiodo timestamp(0), piconscommaterial numeric,
    pfvalorbeneficios numeric, pddtvencimento timestamp(0), pstextonota text,
    pddhliberacao timestamp(0), pnvalorbruto numeric, pnvalordesconto numeric,
    piconssituacao numeric, psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vr gxr.ctcl_planilharef%ROWTYPE;
  vacao constant text := 'Alterar referência';
BEGIN
  vr := gxr.ctcl_referenciatrava(piidplanilharef, vacao);
  IF upper(coalesce(psacao, '')) <> 'U' THEN
    PERFORM compat.erro_negocio(vacao || ': as referências são criadas e removidas somente pelo sistema.');
  END IF;
  IF (picodproposta IS NOT NULL AND picodproposta <> vr.codproposta)
     OR (pddtperiodo IS NOT NULL AND date_trunc('month', pddtperiodo) <> vr.dtperiodo) THEN
    PERFORM compat.erro_negocio(vacao || ': a planilha e o mês não são os da referência ' || piidplanilharef || '.');
  END IF;
  PERFORM gxr.ctcl_exigereferenciaaberta(vr, vacao);
  IF psperiodo IS NOT NULL AND psperiodo !~ '^(0[1-9]|1[0-2])/20[0-9]{2}$' THEN
    PERFORM compat.erro_negocio(vacao || ': referência inválida "' || psperiodo || '" (mês/ano, como 03/2026).');
  END IF;
  IF piconssituacao IS NOT NULL AND piconssituacao <> vr.conssituacao THEN
    IF piconssituacao <> 95 THEN
      PERFORM compat.erro_negocio(vacao || ': a situação da referência muda somente pelas ações de faturamento.');
    END IF;
    IF vr.dtperiodo >= (SELECT max(r.dtperiodo) FROM gxr.ctcl_planilharef r WHERE r.codproposta = vr.codproposta) THEN
      PERFORM compat.erro_negocio('Não será faturado: a referência ' || to_char(vr.dtperiodo, 'MM/YYYY')
                                  || ' é a última da planilha.');
    END IF;
    IF coalesce(btrim(pstextonota), '') = '' THEN
      PERFORM compat.erro_negocio('Não será faturado: informe o motivo.');
    END IF;
  END IF;
  UPDATE gxr.ctcl_planilharef r
     SET conscommaterial = coalesce(piconscommaterial, 0),
         valorbeneficios = pfvalorbeneficios,
         dtvencimentonovo = pddtvencimento,
         dtvenc_dhlib = CASE WHEN pddtvencimento IS NOT DISTINCT FROM r.dtvencimentonovo THEN r.dtvenc_dhlib
                             WHEN pddtvencimento IS NOT NULL THEN localtimestamp(0) END,
         dtvenc_codusuario = CASE WHEN pddtvencimento IS NOT DISTINCT FROM r.dtvencimentonovo THEN r.dtvenc_codusuario
                                  WHEN pddtvencimento IS NOT NULL THEN pkgkova.kvgetuser() END,
         textonota = nullif(pstextonota, ''),
         periodo = coalesce(psperiodo, r.periodo),
         conssituacao = coalesce(piconssituacao, r.conssituacao)
   WHERE r.idplanilharef = vr.idplanilharef;
END $$;

-- An extra value of an open month ("I", "U", "D" by row id). A new row takes the item given
-- or, when that one is taken (a row deleted before), the next free one; the value comes back
-- as stored (cents).
CREATE OR REPLACE PROCEDURE pkgctcl.cadreferenciaoutros(psaction text, INOUT psrowid text,
    piidplanilharef numeric, INOUT piitem numeric, picodoutros numeric, INOUT pfvalor numeric,
    psobservacao text, piconsrepetir numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(psaction, ''));
  vtitulo constant text := 'Valor extra da referência';
  vlinha gxr.ctcl_planilharefoutros%ROWTYPE;
  vr gxr.ctcl_planilharef%ROWTYPE;
  vitem numeric := piitem;
BEGIN
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio(vtitulo || ': ação inválida "' || coalesce(psaction, '') || '".');
  END IF;
  IF vacao IN ('U', 'D') THEN
    SELECT * INTO vlinha FROM gxr.ctcl_planilharefoutros o WHERE o.rowid = psrowid;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio(vtitulo || ': registro não encontrado.');
    END IF;
    vr := gxr.ctcl_referenciatrava(vlinha.idplanilharef, vtitulo);
  ELSE
    vr := gxr.ctcl_referenciatrava(piidplanilharef, vtitulo);
  END IF;
  PERFORM gxr.ctcl_exigereferenciaaberta(vr, vtitulo);
  IF vacao = 'D' THEN
    DELETE FROM gxr.ctcl_planilharefoutros WHERE rowid = psrowid;
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.ctcl_outrosvalores k WHERE k.codoutros = picodoutros AND k.boolativo = 1) THEN
    PERFORM compat.erro_negocio(vtitulo || ': tipo de valor ' || coalesce(picodoutros::text, '(vazio)') || ' inválido ou inativo.');
  END IF;
  IF pfvalor IS NULL THEN
    PERFORM compat.erro_negocio(vtitulo || ': informe o valor.');
  END IF;
  IF coalesce(vitem, 0) <= 0 OR EXISTS (SELECT 1 FROM gxr.ctcl_planilharefoutros o
                                         WHERE o.idplanilharef = vr.idplanilharef AND o.item = vitem
                                           AND o.rowid IS DISTINCT FROM psrowid) THEN
    vitem := CASE WHEN vacao = 'U' AND vitem IS NULL THEN vlinha.item
                  ELSE (SELECT coalesce(max(o.item), 0) + 1 FROM gxr.ctcl_planilharefoutros o
                         WHERE o.idplanilharef = vr.idplanilharef) END;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO gxr.ctcl_planilharefoutros (idplanilharef, item, codoutros, valor, observacao, consrepetir)
    VALUES (vr.idplanilharef, vitem, picodoutros, pfvalor, psobservacao, coalesce(piconsrepetir, 0))
    RETURNING rowid, item, valor INTO psrowid, piitem, pfvalor;
  ELSE
    UPDATE gxr.ctcl_planilharefoutros
       SET item = vitem, codoutros = picodoutros, valor = pfvalor, observacao = psobservacao,
           consrepetir = coalesce(piconsrepetir, 0)
     WHERE rowid = psrowid
    RETURNING rowid, item, valor INTO psrowid, piitem, pfvalor;
  END IF;
END $$;

-- A row of an open month's revenue split ("I", "U", "D"), written at once; the value in cents.
CREATE OR REPLACE PROCEDURE pkgctcl.cadreferenciarateio(psacao text, INOUT piidplanilharefrateio numeric,
    piidplanilharef numeric, piidccusto numeric, psdescricao text, pnvalor numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(psacao, ''));
  vtitulo constant text := 'Rateio da referência';
  vref numeric := piidplanilharef;
  vr gxr.ctcl_planilharef%ROWTYPE;
BEGIN
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio(vtitulo || ': ação inválida "' || coalesce(psacao, '') || '".');
  END IF;
  IF vacao IN ('U', 'D') THEN
    SELECT q.idplanilharef INTO vref FROM gxr.ctcl_planilharefrateio q WHERE q.idplanilharefrateio = piidplanilharefrateio;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio(vtitulo || ': registro não encontrado.');
    END IF;
  END IF;
  vr := gxr.ctcl_referenciatrava(vref, vtitulo);
  PERFORM gxr.ctcl_exigereferenciaaberta(vr, vtitulo);
  IF vacao = 'D' THEN
    DELETE FROM gxr.ctcl_planilharefrateio WHERE idplanilharefrateio = piidplanilharefrateio;
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.cct_ccusto c WHERE c.codccusto = piidccusto) THEN
    PERFORM compat.erro_negocio(vtitulo || ': centro de custo ' || coalesce(piidccusto::text, '(vazio)') || ' não encontrado.');
  END IF;
  IF pnvalor IS NULL THEN
    PERFORM compat.erro_negocio(vtitulo || ': informe o valor.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO gxr.ctcl_planilharefrateio (idplanilharef, idccusto, descricao, valor)
    VALUES (vr.idplanilharef, piidccusto, psdescricao, round(pnvalor, 2))
    RETURNING idplanilharefrateio INTO piidplanilharefrateio;
  ELSE
    UPDATE gxr.ctcl_planilharefrateio SET idccusto = piidccusto, descricao = psdescricao, valor = round(pnvalor, 2)
     WHERE idplanilharefrateio = piidplanilharefrateio;
  END IF;
END $$;

-- The split of one month copied onto another month of the same sheet: the destination must be
-- open and without a split of its own, the origin must have one.
CREATE OR REPLACE PROCEDURE pkgctcl.referenciarateiocopia(picodproposta numeric, pddtreferenciaorigem timestamp(0),
    pddtreferenciadestino timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtitulo constant text := 'Cópia de rateio';
  vdestino gxr.ctcl_planilharef%ROWTYPE;
  vorigem numeric;
BEGIN
  vdestino := gxr.ctcl_referenciames(picodproposta, pddtreferenciadestino, vtitulo);
  PERFORM gxr.ctcl_exigereferenciaaberta(vdestino, vtitulo);
  IF EXISTS (SELECT 1 FROM gxr.ctcl_planilharefrateio q WHERE q.idplanilharef = vdestino.idplanilharef) THEN
    PERFORM compat.erro_negocio(vtitulo || ': a referência ' || to_char(vdestino.dtperiodo, 'MM/YYYY') || ' já tem rateio.');
  END IF;
  SELECT r.idplanilharef INTO vorigem FROM gxr.ctcl_planilharef r
   WHERE r.codproposta = picodproposta AND r.dtperiodo = date_trunc('month', pddtreferenciaorigem);
  IF NOT EXISTS (SELECT 1 FROM gxr.ctcl_planilharefrateio q WHERE q.idplanilharef = vorigem) THEN
    PERFORM compat.erro_negocio(vtitulo || ': a referência ' || coalesce(to_char(pddtreferenciaorigem, 'MM/YYYY'), '(nula)')
                                || ' não tem rateio.');
  END IF;
  INSERT INTO gxr.ctcl_planilharefrateio (idplanilharef, idccusto, descricao, valor)
  SELECT vdestino.idplanilharef, q.idccusto, q.descricao, q.valor FROM gxr.ctcl_planilharefrateio q
   WHERE q.idplanilharef = vorigem ORDER BY q.idplanilharefrateio;
END $$;

-- Release (90 → 91) and block (91, 92 → 90) of a month: from the sheets (162) or from the
-- pending-billing screen (gxr.sfct_menupendente), as interrupting.
CREATE OR REPLACE PROCEDURE pkgctcl.liberafaturamento(picodproposta numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.ctcl_planilharef%ROWTYPE;
BEGIN
  vr := gxr.ctcl_referenciames(picodproposta, pddtperiodo, 'Liberar faturamento', gxr.sfct_menupendente());
  PERFORM gxr.ctcl_exigesituacao(vr, '{90}', 'Liberar faturamento');
  UPDATE gxr.ctcl_planilharef SET conssituacao = 91, dhliberacao = localtimestamp(0) WHERE idplanilharef = vr.idplanilharef;
END $$;

CREATE OR REPLACE PROCEDURE pkgctcl.bloqueiafaturamento(picodproposta numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.ctcl_planilharef%ROWTYPE;
BEGIN
  vr := gxr.ctcl_referenciames(picodproposta, pddtperiodo, 'Bloquear faturamento', gxr.sfct_menupendente());
  PERFORM gxr.ctcl_exigesituacao(vr, '{91,92}', 'Bloquear faturamento');
  UPDATE gxr.ctcl_planilharef SET conssituacao = 90, dhliberacao = NULL WHERE idplanilharef = vr.idplanilharef;
END $$;

-- An interrupted (94) or not billed (95) month back to billing: waiting for release when the
-- contract asks a monthly release, else billable. Never on a sheet interrupted for good.
CREATE OR REPLACE PROCEDURE pkgctcl.reativafaturamento(picodproposta numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtitulo constant text := 'Reativar faturamento';
  vr gxr.ctcl_planilharef%ROWTYPE;
BEGIN
  vr := gxr.ctcl_referenciames(picodproposta, pddtperiodo, vtitulo);
  IF (SELECT p.consinterrupcao FROM gxr.ctcl_planilha p WHERE p.codproposta = picodproposta) = 1 THEN
    PERFORM compat.erro_negocio(vtitulo || ': a planilha ' || picodproposta
                                || ' foi interrompida definitivamente e não pode ser reativada.');
  END IF;
  PERFORM gxr.ctcl_exigesituacao(vr, '{94,95}', vtitulo);
  UPDATE gxr.ctcl_planilharef r
     SET conssituacao = (SELECT CASE WHEN c.consaliberar = 1 THEN 90 ELSE 91 END
                           FROM gxr.ctcl_planilha p JOIN gxr.ctcl_contrato c ON c.codcontrato = p.codcontrato
                          WHERE p.codproposta = picodproposta),
         dhliberacao = NULL
   WHERE r.idplanilharef = vr.idplanilharef;
END $$;

-- Interrupts an approved sheet's service. For good (1): the sheet is cancelled (142) from
-- today and no later month is made or billed; the months already made stay as they are. For
-- a while (0): this month and the next ones, pimeses in all (1 to 12), are interrupted (94)
-- unless billed, the months the monthly job makes inside that span too, and billing resumes
-- by itself in the month after it.
CREATE OR REPLACE PROCEDURE pkgctcl.interromper(picodproposta numeric, pidefinitiva numeric, pimeses numeric,
    psmotivo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtitulo constant text := 'Interromper serviço';
  vp gxr.ctcl_planilha%ROWTYPE;
  vinicio timestamp := date_trunc('month', localtimestamp(0));
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, '{141}', vtitulo, gxr.sfct_menupendente());
  IF coalesce(btrim(psmotivo), '') = '' THEN
    PERFORM compat.erro_negocio(vtitulo || ': informe a justificativa.');
  END IF;
  IF pidefinitiva IS NULL OR pidefinitiva NOT IN (0, 1) THEN
    PERFORM compat.erro_negocio(vtitulo || ': indique se a interrupção é definitiva (1) ou temporária (0).');
  END IF;
  IF pidefinitiva = 1 THEN
    UPDATE gxr.ctcl_planilha
       SET conssituacao = 142, dttermino = localtimestamp(0)::date, consinterrupcao = 1,
           dtinterrupcaoinicio = vinicio + interval '1 month', dtinterrupcaofim = NULL,
           motivointerrupcao = psmotivo, dhinterrupcao = localtimestamp(0), codusuariointerrupcao = pkgkova.kvgetuser()
     WHERE codproposta = picodproposta;
    UPDATE gxr.ctcl_planilharef r SET conssituacao = 94
     WHERE r.codproposta = picodproposta AND r.dtperiodo > vinicio AND gxr.ctcl_situacaoreferencia(r) < 93;
    RETURN;
  END IF;
  IF pimeses IS NULL OR pimeses < 1 OR pimeses > 12 OR pimeses <> trunc(pimeses) THEN
    PERFORM compat.erro_negocio(vtitulo || ': a interrupção temporária é de 1 a 12 meses.');
  END IF;
  UPDATE gxr.ctcl_planilha
     SET consinterrupcao = 0, dtinterrupcaoinicio = vinicio, dtinterrupcaofim = vinicio + make_interval(months => pimeses::int),
         motivointerrupcao = psmotivo, dhinterrupcao = localtimestamp(0), codusuariointerrupcao = pkgkova.kvgetuser()
   WHERE codproposta = picodproposta;
  UPDATE gxr.ctcl_planilharef r SET conssituacao = 94
   WHERE r.codproposta = picodproposta AND r.dtperiodo >= vinicio
     AND r.dtperiodo < vinicio + make_interval(months => pimeses::int) AND gxr.ctcl_situacaoreferencia(r) < 93;
END $$;
