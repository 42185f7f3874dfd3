-- After a payment lot is closed: reverting its approval, recording a transfer that the payee's
-- bank sent back, and the readers of the payables report and the suppliers' balances. The
-- closed-lots screen (module TdmPAGA_Lote) is the writers' grant; the lot's account must be of
-- a company released to the caller. Loaded after db/fin/lotes.sql: its members replace the
-- earlier ones.

-- A transfer returned: when and by which cash movement its payment was given back.
ALTER TABLE gxr.fin_lotepagtotransit
  ADD COLUMN dtestorno     timestamp(0),
  ADD COLUMN codmovestorno numeric(10) REFERENCES gxr.fin_movimentacao ON DELETE SET NULL;

-- A closed lot, locked, once the caller's module and the company of its account are checked.
CREATE FUNCTION gxr.fin_exigeloteencerrado(picodlote numeric) RETURNS gxr.fin_lotepagto
  LANGUAGE sql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.fin_exigelote(picodlote, NULL, 'TdmPAGA_Lote') $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigeloteencerrado(numeric) FROM PUBLIC;

-- Reverts a closed lot to open (90), its instalments back in it (21). A lot sent to the bank
-- (91) while no payment of it was confirmed; a settled lot (92) loses its settlements: the
-- payments' cash movements (origin 72) and those of its returned transfers are removed, its
-- cheques are blank again and reserved to it, the titles' situations recomputed. Refused when
-- one of those movements is already reconciled with the bank statement.
CREATE OR REPLACE PROCEDURE pkgfin.desaprovarlote(picodlote numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vl gxr.fin_lotepagto;
  vmov numeric[];
  vtitulos numeric[];
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Lote');
  vl := gxr.fin_exigeloteencerrado(picodlote);
  IF vl.conssituacao NOT IN (91, 92) THEN
    PERFORM compat.erro_negocio('O lote ' || vl.codlote || ' não está encerrado.');
  END IF;
  -- Every instalment of the lot must be of a company released to the caller.
  PERFORM gxr.glb_exigeempresa(t.codempresa)
     FROM gxr.fin_lotepagtotrans tr
     JOIN gxr.fin_lotepagtotransit it ON it.codtransacao = tr.codtransacao
     JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
     JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
    WHERE tr.codlote = vl.codlote;
  IF vl.conssituacao = 91 THEN
    IF EXISTS (SELECT 1 FROM gxr.fin_titulovencimento v WHERE v.codlote = vl.codlote AND v.conssituacao <> 22) THEN
      PERFORM compat.erro_negocio('O lote ' || vl.codlote || ' já tem pagamentos confirmados pelo banco.');
    END IF;
    UPDATE gxr.fin_titulovencimento v SET conssituacao = 21, dhsituacao = localtimestamp(0) WHERE v.codlote = vl.codlote;
    UPDATE gxr.fin_lotepagto SET conssituacao = 90, dhsituacao = localtimestamp(0) WHERE codlote = vl.codlote;
    RETURN;
  END IF;

  SELECT array_agg(DISTINCT m) INTO vmov
    FROM (SELECT tr.codmovimentacao AS m FROM gxr.fin_lotepagtotrans tr WHERE tr.codlote = vl.codlote
          UNION SELECT it.codmovestorno FROM gxr.fin_lotepagtotransit it
                  JOIN gxr.fin_lotepagtotrans tr ON tr.codtransacao = it.codtransacao WHERE tr.codlote = vl.codlote
          UNION SELECT v.codmovimentacao FROM gxr.fin_titulovencimento v WHERE v.codlote = vl.codlote) x
   WHERE m IS NOT NULL;
  IF EXISTS (SELECT 1 FROM gxr.fin_movimentacao m
              WHERE m.codmovimentacao = ANY (vmov) AND (m.consconciliado IN (60, 61, 62) OR m.conscompensado = 1)) THEN
    PERFORM compat.erro_negocio('O lote ' || vl.codlote || ' tem pagamento já conciliado com o extrato bancário '
                                || 'e não pode ter a liberação estornada.');
  END IF;
  SELECT array_agg(DISTINCT v.codtitulo) INTO vtitulos
    FROM gxr.fin_lotepagtotrans tr
    JOIN gxr.fin_lotepagtotransit it ON it.codtransacao = tr.codtransacao
    JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
   WHERE tr.codlote = vl.codlote;

  -- Cheques issued by the lot: blank again, still reserved to it.
  DELETE FROM gxr.fin_chequepagamento p
   USING gxr.fin_lotepagtotrans tr
   WHERE tr.codlote = vl.codlote AND p.codcheque = tr.codcheque AND p.boolestornado = 0;
  UPDATE gxr.fin_cheque q SET conssituacao = 80, dtemissao = NULL, valor = NULL, nominal = NULL
    FROM gxr.fin_lotepagtotrans tr
   WHERE tr.codlote = vl.codlote AND q.codcheque = tr.codcheque AND q.conssituacao = 81;
  -- Returned transfers are open already: they leave the lot.
  DELETE FROM gxr.fin_lotepagtotransit it
   USING gxr.fin_lotepagtotrans tr
   WHERE tr.codlote = vl.codlote AND it.codtransacao = tr.codtransacao AND it.dtestorno IS NOT NULL;
  DELETE FROM gxr.fin_lotepagtotrans tr
   WHERE tr.codlote = vl.codlote
     AND NOT EXISTS (SELECT 1 FROM gxr.fin_lotepagtotransit it WHERE it.codtransacao = tr.codtransacao);
  UPDATE gxr.fin_lotepagtotrans SET codmovimentacao = NULL WHERE codlote = vl.codlote;
  UPDATE gxr.fin_titulovencimento v
     SET conssituacao = 21, dhsituacao = localtimestamp(0), dtpagamento = NULL, codconta = NULL, constipobaixa = NULL,
         documentobaixa = NULL, codmovimentacao = NULL
   WHERE v.codlote = vl.codlote;
  DELETE FROM gxr.fin_movimentacao m WHERE m.codmovimentacao = ANY (vmov) AND m.consorigem = 72;
  PERFORM gxr.fin_recalculasituacao(t) FROM unnest(vtitulos) t;
  UPDATE gxr.fin_lotepagto SET conssituacao = 90, dhsituacao = localtimestamp(0) WHERE codlote = vl.codlote;
END $$;

-- A DOC or TED that the payee's bank sent back: the settled instalment paid by a credit to
-- the payee's account (232) in a lot is open again (20, out of the lot) and its payment comes
-- back into the lot's account as a movement (origin 72) on the return date.
CREATE OR REPLACE PROCEDURE pkgfin.tituloestornadoc(picodtitulovencimento numeric, pddtestorno timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vv gxr.fin_titulovencimento;
  vt gxr.fin_titulo;
  vl gxr.fin_lotepagto;
  vit gxr.fin_lotepagtotransit;
  vtotal numeric;
  vnominal text;
  vmov numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Lote');
  SELECT * INTO vv FROM gxr.fin_titulovencimento WHERE codtitulovencimento = picodtitulovencimento FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Vencimento não encontrado.'); END IF;
  SELECT l.* INTO vl FROM gxr.fin_lotepagto l WHERE l.codlote = vv.codlote;
  IF FOUND THEN
    vl := gxr.fin_exigeloteencerrado(vl.codlote);
  END IF;
  SELECT * INTO vt FROM gxr.fin_titulo WHERE codtitulo = vv.codtitulo FOR UPDATE;
  PERFORM gxr.glb_exigeempresa(vt.codempresa);
  SELECT it.* INTO vit FROM gxr.fin_lotepagtotransit it
    JOIN gxr.fin_lotepagtotrans tr ON tr.codtransacao = it.codtransacao
   WHERE it.codtitulovencimento = vv.codtitulovencimento AND tr.codlote = vl.codlote AND tr.constppagamento = 232;
  IF vl.codlote IS NULL OR vit.codtransacao IS NULL OR vv.conssituacao <> 23 OR vl.conssituacao <> 92 THEN
    PERFORM compat.erro_negocio('Somente uma parcela liquidada por DOC/TED em um lote de pagamento pode ser devolvida.');
  END IF;
  IF pddtestorno IS NULL THEN
    PERFORM compat.erro_negocio('Informe a data da devolução.');
  END IF;
  vtotal := gxr.fin_totalapagar(vv.codtitulovencimento);
  vnominal := coalesce(nullif(vt.nominal, ''), (SELECT p.nome FROM gxr.glb_pessoa p WHERE p.codpessoa = vt.codpessoa),
                       'título ' || vt.codigodocumento);
  IF vtotal <> 0 THEN
    vmov := gxr.fin_lancamovimento(vl.codconta, pddtestorno, 'Lote ' || vl.codlote,
                                   'Devolução de DOC/TED - ' || vnominal, vtotal, 72);
  END IF;
  UPDATE gxr.fin_lotepagtotransit SET dtestorno = date_trunc('day', pddtestorno), codmovestorno = vmov
   WHERE codtransacao = vit.codtransacao AND codtitulovencimento = vv.codtitulovencimento;
  UPDATE gxr.fin_titulovencimento
     SET conssituacao = 20, dhsituacao = localtimestamp(0), dtpagamento = NULL, codconta = NULL, constipobaixa = NULL,
         documentobaixa = NULL, codmovimentacao = NULL, codlote = NULL,
         observacaobaixa = 'DOC/TED devolvido em ' || to_char(pddtestorno, 'DD/MM/YYYY') || ' (lote ' || vl.codlote || ')'
   WHERE codtitulovencimento = vv.codtitulovencimento;
  PERFORM gxr.fin_recalculasituacao(vv.codtitulo);
END $$;

-- The accounting entries as far as payables need them: one row per entry of a company's
-- ledger, with its supplier and its origin (conslanca: 4 a payment lot, 8 a payable title,
-- 7 and 9 an invoice, 15 a distribution; codmodulo the origin's key). Valor is the debit
-- less the credit. A stand-in that nothing writes but the demo: it holds no keys of the
-- master tables, so that it never stands in the way of their maintenance.
CREATE SEQUENCE gxr.seq_ctb_lancamento START 1;
CREATE TABLE gxr.ctb_lancamento (
  codlancamento   numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_ctb_lancamento'),
  codempresa      numeric(10)   NOT NULL,
  ano             numeric(4)    NOT NULL,
  mes             numeric(2)    NOT NULL CHECK (mes BETWEEN 1 AND 12),
  lote            numeric(10)   NOT NULL,
  nomelote        varchar(100),
  item            numeric(6)    NOT NULL,
  dhlancamento    timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  codplanoconta   numeric(10)   NOT NULL,
  dtdocumento     timestamp(0),
  documento       varchar(60),
  historico       varchar(2000),
  codccusto       numeric(10),
  debito          numeric(15,2) NOT NULL DEFAULT 0 CHECK (debito >= 0),
  credito         numeric(15,2) NOT NULL DEFAULT 0 CHECK (credito >= 0),
  conslanca       numeric(10),
  formalancamento varchar(60),
  codmodulo       numeric(10),
  codfornecedor   numeric(10),
  rowid           text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.ctb_lancamento (codfornecedor);

CREATE VIEW gxr.vw_ctb_lancamento WITH (security_barrier) AS
  SELECT l.codlancamento, l.codempresa, pe.nome AS empresa, l.ano, l.mes, l.lote, l.nomelote, l.item, l.dhlancamento,
         l.codplanoconta, pc.estrutura, pc.descrconta, l.dtdocumento, l.documento, l.historico, l.codccusto, cc.codcc,
         cc.descrccusto, l.debito, l.credito, (l.debito - l.credito)::numeric(15,2) AS valor, l.conslanca,
         l.formalancamento, l.codmodulo, l.codfornecedor, l.rowid
    FROM gxr.ctb_lancamento l
    JOIN gxr.glb_pessoa pe ON pe.codpessoa = l.codempresa
    JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = l.codplanoconta
    LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = l.codccusto
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(l.codempresa);
GRANT SELECT ON gxr.vw_ctb_lancamento TO gxr_usuario;
