-- Contract billing: what is due (references of the contract sheets and extra services), with
-- the taxes of each row, and the members that turn a row into an invoice with its item, its
-- instalments and the reference closed. Tax rules: docs/faturamento.md.

-- A reference billed (or otherwise closed) is 93 or above; billing closes it as 93.
ALTER TABLE gxr.ctcl_planilharef ADD COLUMN IF NOT EXISTS codnota numeric(10);
ALTER TABLE gxr.sfct_nota ADD COLUMN IF NOT EXISTS codcontato numeric(10);
CREATE INDEX IF NOT EXISTS sfct_nota_referencia ON gxr.sfct_nota (codproposta, dtref);
-- The city of a row by its name and state.
CREATE INDEX IF NOT EXISTS glb_estadocidade_nome ON gxr.glb_estadocidade (codestado, lower(cidade));
CREATE INDEX IF NOT EXISTS ctcl_planilharef_aberta ON gxr.ctcl_planilharef (codproposta, dtperiodo) WHERE conssituacao < 93;

-- The last invoice number per company and kind of invoice. The row lock of the increment
-- keeps two sessions from taking the same number: the second waits for the first to end.
CREATE TABLE gxr.sfct_controlenumero (
  codempresa    numeric(10) NOT NULL,
  constpemissao numeric(10) NOT NULL,
  ultimo        numeric(10) NOT NULL,
  rowid         text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codempresa, constpemissao)
);
ALTER TABLE gxr.sfct_controlenumero OWNER TO gxr_owner;

-- Pure arithmetic, inlined where it is used (hence no search path of their own: only
-- pg_catalog's operators and functions).

-- The rounding of every value of an item: half away from zero, to the cent.
CREATE FUNCTION gxr.sfct_r(px numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT round(coalesce(px, 0), 2) $$;

-- A value as the invoice texts write it: 1.234,50. Stable as to_char is, else it would not
-- be inlined.
CREATE FUNCTION gxr.sfct_valortexto(px numeric) RETURNS text
  LANGUAGE sql STABLE
  AS $$ SELECT translate(to_char(px, 'FM999,999,999,990.00'), ',.', '.,') $$;

-- The day of a month, the month's last day when it has fewer.
CREATE FUNCTION gxr.sfct_diadomes(pdmes timestamp, pidia numeric) RETURNS timestamp(0)
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT (date_trunc('month', pdmes)
                + (least(greatest(coalesce(pidia, 1), 1),
                         extract(day FROM date_trunc('month', pdmes) + interval '1 month - 1 day')) - 1) * interval '1 day')::timestamp(0) $$;

-- Every row due to bill, unfiltered, with its taxes (the list reads it through
-- vw_ctcl_faturamentopendente). The first columns are those of the billing record type.
DROP VIEW gxr.vw_ctcl_faturamentopendente;
DROP VIEW gxr.ctcl_faturamentopendente;
CREATE VIEW gxr.ctcl_faturamentopendente AS
  WITH base AS (
    SELECT r.codproposta, r.dtperiodo, 1::numeric AS conscontrato, p.codcontrato, p.versaoatual::numeric AS versaoatual,
           r.conssituacao, p.codservico, p.codcontato, p.nomeplanilha, r.valorbruto, coalesce(r.valordesconto, 0) AS valordesconto,
           coalesce(r.valorbeneficios, 0) AS valorbeneficios, coalesce(r.conscommaterial, 0) AS conscommaterial,
           coalesce(nullif(btrim(r.textonota), ''), nullif(btrim(p.textoparanota), '')) AS textonota,
           r.dtvencimento AS dtvencimentoref, NULL::numeric AS constipovenc, p.endcidade, p.endestado,
           coalesce(r.periodo, to_char(r.dtperiodo, 'MM/YYYY')) AS periodo, r.dhliberacao
      FROM gxr.ctcl_planilharef r
      -- Keys compared in the parent's type, so that its primary key is used.
      JOIN gxr.ctcl_planilha p ON p.codproposta = r.codproposta::bigint
     WHERE coalesce(r.conssituacao, 90) < 93
       AND NOT EXISTS (SELECT 1 FROM gxr.sfct_nota n
                        WHERE n.codproposta = r.codproposta AND n.dtref = r.dtperiodo AND n.dtcancela IS NULL)
    UNION ALL
    SELECT NULL, date_trunc('month', e.faturarem)::timestamp(0), 0, e.codcontrato, e.coditem,
           91, e.codservico, e.codcontato, 'SERVIÇO EXTRA', e.valortotal, coalesce(e.valordesconto, 0),
           coalesce(e.valorbeneficios, 0), coalesce(e.consfornecematerial, 0),
           concat_ws(' ', nullif(btrim(e.descricao), ''), nullif(btrim(e.descrcompl), '')),
           CASE e.constipovenc WHEN 5102 THEN e.dtvencimento WHEN 5103 THEN e.faturarem END, e.constipovenc,
           e.endcidade, e.endestado, coalesce(e.referencia, to_char(e.faturarem, 'MM/YYYY')), e.dhsolicitacao
      FROM gxr.ctcl_contratofatextra e
     WHERE e.codnota IS NULL AND e.faturarem IS NOT NULL
  )
  SELECT b.codproposta, b.dtperiodo, b.conscontrato, b.codcontrato, b.versaoatual, b.conssituacao,
         cc.codempresa, em.nomerelatorio::text AS empresa, cc.codcliente, b.codcontato, c.constiponota,
         cc.codcc, cc.descrccusto::text AS nomecc, c.numerocontrato, c.nomecontrato, b.nomeplanilha,
         s.nomeservico, f.faturarem, v.dtvencimento, b.valorbruto,
         t.bruto - b.valordesconto - t.deducaoinss - t.deducaoirrf - t.deducaopis - t.deducaocofins - t.deducaocsll
           - t.deducaoiss AS valorliquido,
         t.baseinss, t.deducaoinss, t.deducaoirrf, t.perciss, t.valoriss, t.deducaoiss, t.deducaopis,
         t.deducaocofins, t.deducaocsll, t.deducaopis + t.deducaocofins + t.deducaocsll AS retencaopcccalc,
         cid.cidade::text AS municipio, b.periodo,
         CASE WHEN b.conssituacao = 90 THEN 'AGUARDANDO LIBERAÇÃO' ELSE 'LIBERADO' END AS situacao,
         b.dhliberacao AS dhsituacao, NULL::text AS usuario, b.dhliberacao, t.valormateriais,
         t.valorbeneficios, b.textonota, pc.documento::text AS cpfcnpjmatriz, c.consformaiss,
         pe.consoptantesimples, s.percinss, s.percirrf, s.conspodereduzirbaseinss AS consbaseimposto, s.consbaseir,
         s.consisssemdeducao, cid.consdeduziss, s.percreduzbasematerial AS percmateriais,
         -- Beyond the record type.
         b.codservico, b.valordesconto, cid.codestadocidade, c.pisoretencaofederal
    FROM base b
    JOIN gxr.ctcl_contrato c ON c.codcontrato = b.codcontrato::bigint
    JOIN gxr.cct_ccusto cc ON cc.codccusto = c.codccusto
    LEFT JOIN gxr.glb_empresa em ON em.codempresa = cc.codempresa
    LEFT JOIN gxr.glb_pessoa pe ON pe.codpessoa = em.codmatriz
    LEFT JOIN gxr.glb_pessoa pc ON pc.codpessoa = cc.codcliente
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = b.codservico
    -- The city where the service is taxed: the head office's when the type says so.
    LEFT JOIN LATERAL (
      SELECT k.codestadocidade, k.cidade, k.consdeduziss
        FROM gxr.glb_estadocidade k
       WHERE CASE WHEN s.consfixarmatriz = 1
                  THEN k.codestadocidade = (SELECT pm.codestadocidade FROM gxr.glb_pessoaendereco pm
                                             WHERE pm.codpessoa = em.codmatriz AND pm.conspadrao = 1 LIMIT 1)
                  ELSE k.codestado = (SELECT u.codestado FROM gxr.glb_estado u WHERE upper(u.sigla) = upper(b.endestado))
                       AND lower(k.cidade) = lower(b.endcidade)
             END
       LIMIT 1) cid ON true
    LEFT JOIN gxr.ctcl_issporcidadelcp116 iss ON iss.codestadocidade = cid.codestadocidade AND iss.codlcp116 = s.codlcp116
    -- When to bill: the reference's month (31) or the next, on the contract's billing day.
    CROSS JOIN LATERAL (
      SELECT CASE WHEN b.conscontrato = 1
                  THEN gxr.sfct_diadomes(b.dtperiodo + CASE WHEN c.consformamesref = 31 THEN interval '0' ELSE interval '1 month' END,
                                         c.diafaturamento)
                  ELSE (SELECT e.faturarem FROM gxr.ctcl_contratofatextra e
                         WHERE e.codcontrato = b.codcontrato AND e.coditem = b.versaoatual)
             END AS faturarem) f
    -- The first due date: the row's own, else the contract's payment terms.
    CROSS JOIN LATERAL (
      SELECT coalesce(b.dtvencimentoref,
                      CASE c.conscondpagto
                        WHEN 60 THEN gxr.sfct_diadomes(f.faturarem + interval '1 month', c.diafixo)
                        WHEN 61 THEN f.faturarem + coalesce(c.intervaloparcela, 0) * interval '1 day'
                        ELSE f.faturarem END)::timestamp(0) AS dtvencimento) v
    CROSS JOIN LATERAL (
      SELECT gxr.sfct_r(b.valorbruto) AS bruto,
             coalesce(pe.consoptantesimples, 0) = 191 AS simples,
             coalesce(s.conspodereduzirbaseinss, 0) = 1 AS reduz,
             coalesce(iss.aliquotaiss, 0) AS perciss) t0
    CROSS JOIN LATERAL (
      SELECT CASE WHEN t0.reduz AND b.conscommaterial = 1
                  THEN gxr.sfct_r(t0.bruto * coalesce(s.percreduzbasematerial, 0) / 100) ELSE 0 END AS valormateriais,
             CASE WHEN t0.reduz THEN gxr.sfct_r(b.valorbeneficios) ELSE 0 END AS valorbeneficios) m
    CROSS JOIN LATERAL (
      SELECT t0.bruto - m.valormateriais - m.valorbeneficios AS baseinss,
             -- Federal withholdings: none for a company in the Simples or a customer that does
             -- not withhold; IRRF also none when the contract is exempt; each waived up to the floor.
             NOT t0.simples AND coalesce(c.consnaodeduz, 0) <> 1 AS federal,
             gxr.sfct_r(CASE c.consformaiss WHEN 21 THEN t0.bruto - m.valormateriais ELSE t0.bruto END * t0.perciss / 100) AS valoriss
    ) t1
    CROSS JOIN LATERAL (
      SELECT CASE WHEN t1.federal AND coalesce(c.consisentoir, 0) <> 1
                  THEN gxr.sfct_r(CASE s.consbaseir WHEN 2 THEN t1.baseinss ELSE t0.bruto END * coalesce(s.percirrf, 0) / 100)
                  ELSE 0 END AS irrf,
             t1.federal AND coalesce(c.conscalcsocial, 0) = 1 AND coalesce(s.conscalcsocial, 0) = 1 AS pcc) t2
    CROSS JOIN LATERAL (
      SELECT t0.bruto, t1.baseinss, m.valormateriais, m.valorbeneficios, t0.perciss, t1.valoriss,
             gxr.sfct_r(t1.baseinss * coalesce(s.percinss, 0) / 100) AS deducaoinss,
             CASE WHEN t2.irrf > coalesce(c.pisoretencaofederal, 0) THEN t2.irrf ELSE 0 END AS deducaoirrf,
             CASE WHEN t2.pcc AND gxr.sfct_r(t0.bruto * 0.0465) > coalesce(c.pisoretencaofederal, 0)
                  THEN gxr.sfct_r(t0.bruto * 0.0065) ELSE 0 END AS deducaopis,
             CASE WHEN t2.pcc AND gxr.sfct_r(t0.bruto * 0.0465) > coalesce(c.pisoretencaofederal, 0)
                  THEN gxr.sfct_r(t0.bruto * 0.03) ELSE 0 END AS deducaocofins,
             CASE WHEN t2.pcc AND gxr.sfct_r(t0.bruto * 0.0465) > coalesce(c.pisoretencaofederal, 0)
                  THEN gxr.sfct_r(t0.bruto * 0.01) ELSE 0 END AS deducaocsll,
             -- ISS leaves the net only when the customer withholds it (the city's rule).
             CASE WHEN coalesce(cid.consdeduziss, 0) = 1 THEN t1.valoriss ELSE 0 END AS deducaoiss) t;

-- What a user sees of it: the companies released to him (the administrator's check once per
-- reading, not per row).
CREATE VIEW gxr.vw_ctcl_faturamentopendente WITH (security_barrier) AS
  SELECT f.* FROM gxr.ctcl_faturamentopendente f
   WHERE (SELECT gxr.glb_administrador()) OR f.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);

GRANT SELECT ON gxr.vw_ctcl_faturamentopendente TO gxr_usuario;
-- The view's arithmetic, for whoever reads it.
GRANT EXECUTE ON FUNCTION gxr.sfct_r(numeric), gxr.sfct_diadomes(timestamp, numeric) TO gxr_usuario;

-- The menu entry by which the user reaches the pending-billing screen (its grant is asked in
-- the row's company by the reference members it calls: release, block, interrupt), else the
-- sheets' 162.
CREATE FUNCTION gxr.sfct_menupendente() RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT coalesce((SELECT m.codmenu FROM gxr.glb_menu m
                    WHERE m.constipo = 55 AND upper(m.comando) = 'TDMSFCT_PENDENTE'
                      AND gxr.glb_acessomenu(pkgkova.kvgetuser(), m.codmenu, NULL)
                    ORDER BY m.codmenu LIMIT 1), 162) $$;
ALTER FUNCTION gxr.sfct_menupendente() OWNER TO gxr_owner;

-- Internals of the members below: no rule of their own (the members ask it), no grant.

-- The next number of an invoice of the company and kind, from the highest in use.
CREATE FUNCTION gxr.sfct_proximonumero(picodempresa numeric, piconstpemissao numeric) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnumero numeric;
BEGIN
  -- The counter is there but for the first invoice of the company and kind: the increment
  -- alone, without reading the highest number in use.
  UPDATE gxr.sfct_controlenumero k SET ultimo = k.ultimo + 1
   WHERE k.codempresa = picodempresa AND k.constpemissao = piconstpemissao
  RETURNING k.ultimo INTO vnumero;
  IF FOUND THEN
    RETURN vnumero;
  END IF;
  INSERT INTO gxr.sfct_controlenumero AS k (codempresa, constpemissao, ultimo)
  VALUES (picodempresa, piconstpemissao,
          coalesce((SELECT max(n.notafiscal) FROM gxr.sfct_nota n WHERE n.codempresa = picodempresa), 0) + 1)
  ON CONFLICT (codempresa, constpemissao) DO UPDATE SET ultimo = k.ultimo + 1
  RETURNING k.ultimo INTO vnumero;
  RETURN vnumero;
END $$;

-- The net value of an item: gross less discount and withholdings (ISS only when withheld).
CREATE FUNCTION gxr.sfct_liquidoitem(i gxr.sfct_notaitem) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT coalesce(i.valorbruto, 0) - coalesce(i.valordesc, 0) - coalesce(i.dedinss, 0) - coalesce(i.dedirrf, 0)
               - coalesce(i.dedpis, 0) - coalesce(i.dedcofins, 0) - coalesce(i.dedcsll, 0)
               - CASE WHEN i.retiss = 1 THEN coalesce(i.valoriss, 0) ELSE 0 END $$;

-- The description of an invoice item: its text, the reference, the withholdings, the net
-- value and the due date, one a line.
-- In PL/pgSQL so that its plan is kept for the session (billing asks it once an invoice).
CREATE FUNCTION gxr.sfct_descricaoitem(picodnota numeric, picoditem numeric) RETURNS text
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  RETURN (SELECT concat_ws(E'\n',
           nullif(btrim(i.texto), ''),
           'Referência: ' || to_char(n.dtref, 'MM/YYYY'),
           'Retenções: ' || nullif(concat_ws('; ',
               CASE WHEN i.dedinss > 0 THEN 'INSS R$ ' || gxr.sfct_valortexto(i.dedinss) END,
               CASE WHEN i.dedirrf > 0 THEN 'IRRF R$ ' || gxr.sfct_valortexto(i.dedirrf) END,
               CASE WHEN i.dedpis > 0 THEN 'PIS R$ ' || gxr.sfct_valortexto(i.dedpis) END,
               CASE WHEN i.dedcofins > 0 THEN 'COFINS R$ ' || gxr.sfct_valortexto(i.dedcofins) END,
               CASE WHEN i.dedcsll > 0 THEN 'CSLL R$ ' || gxr.sfct_valortexto(i.dedcsll) END,
               CASE WHEN i.retiss = 1 AND i.valoriss > 0 THEN 'ISS R$ ' || gxr.sfct_valortexto(i.valoriss) END), ''),
           'Valor líquido: R$ ' || gxr.sfct_valortexto(gxr.sfct_liquidoitem(i)),
           'Vencimento: ' || (SELECT to_char(min(c.dtvencimento), 'DD/MM/YYYY') FROM gxr.sfct_cobranca c WHERE c.codnota = n.codnota))
    FROM gxr.sfct_notaitem i JOIN gxr.sfct_nota n ON n.codnota = picodnota::bigint
   WHERE i.codnota = picodnota AND i.coditem = picoditem);
END $$;

-- (Re)creates the instalments of an invoice from the first due date: the net value in the
-- contract's number of instalments (one for an extra service), each a month apart with a
-- fixed payment day, else the contract's interval in days apart; the last takes the cents.
CREATE FUNCTION gxr.sfct_gerarcobranca(picodnota numeric, pddtvencimento timestamp, piconscontrato numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnota gxr.sfct_nota;
  vcontrato gxr.ctcl_contrato;
  vliquido numeric;
  vparcelas int := 1;
  vvalor numeric;
  vi int;
BEGIN
  SELECT * INTO vnota FROM gxr.sfct_nota n WHERE n.codnota = picodnota::bigint FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Nota fiscal ' || coalesce(picodnota::text, '') || ' não encontrada.');
  END IF;
  IF vnota.dtcancela IS NOT NULL THEN
    PERFORM compat.erro_negocio('A nota fiscal ' || coalesce(vnota.notafiscal::text, '') || ' está cancelada: a cobrança não pode ser refeita.');
  END IF;
  IF pddtvencimento IS NULL THEN
    PERFORM compat.erro_negocio('Informe a data do primeiro vencimento.');
  END IF;
  SELECT * INTO vcontrato FROM gxr.ctcl_contrato c WHERE c.codcontrato = vnota.codcontrato::bigint;
  IF coalesce(piconscontrato, 1) = 1 OR (piconscontrato = -1 AND vnota.codproposta IS NOT NULL) THEN
    vparcelas := greatest(coalesce(vcontrato.numparcelas, 1), 1)::int;
  END IF;
  SELECT coalesce(sum(gxr.sfct_liquidoitem(i)), 0) INTO vliquido FROM gxr.sfct_notaitem i WHERE i.codnota = picodnota;
  DELETE FROM gxr.sfct_cobranca c WHERE c.codnota = picodnota::bigint;
  vvalor := trunc(vliquido / vparcelas, 2);
  FOR vi IN 1 .. vparcelas LOOP
    INSERT INTO gxr.sfct_cobranca (codnota, parcela, dtvencimento, valor, codconta)
    VALUES (picodnota, vi,
            CASE WHEN vcontrato.conscondpagto = 60
                 THEN gxr.sfct_diadomes(pddtvencimento + (vi - 1) * interval '1 month', coalesce(vcontrato.diafixo, extract(day FROM pddtvencimento)))
                 ELSE pddtvencimento + (vi - 1) * greatest(coalesce(vcontrato.intervaloparcela, 30), 1) * interval '1 day' END,
            CASE WHEN vi = vparcelas THEN vliquido - vvalor * (vparcelas - 1) ELSE vvalor END,
            vcontrato.codconta);
  END LOOP;
END $$;

-- Closes what an invoice billed: the reference (93, with its invoice and the billed values)
-- or the extra service (its invoice).
CREATE FUNCTION gxr.sfct_fechareferencia(picodnota numeric, picodcontrato numeric, picodproposta numeric,
    piversaoatual numeric, pddtperiodo timestamp, pnvalorbruto numeric, pnvalordesconto numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF picodproposta IS NOT NULL THEN
    UPDATE gxr.ctcl_planilharef r SET conssituacao = 93, codnota = picodnota, valorbruto = pnvalorbruto,
                                      valordesconto = pnvalordesconto
     WHERE r.codproposta = picodproposta AND r.dtperiodo = pddtperiodo AND coalesce(r.conssituacao, 90) < 93;
  ELSE
    UPDATE gxr.ctcl_contratofatextra e SET codnota = picodnota
     WHERE e.codcontrato = picodcontrato AND e.coditem = piversaoatual AND e.codnota IS NULL;
  END IF;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('O item a faturar não está mais pendente (faturado por outra sessão?).');
  END IF;
END $$;

-- Bills one pending row: the invoice, its item with the row's taxes and description, its
-- instalments, the row closed. The row is read again here (the caller's values are not
-- trusted) and locked, so two sessions never bill it twice.
CREATE FUNCTION gxr.sfct_fatura(picodproposta numeric, pddtperiodo timestamp, piconscontrato numeric,
    picodcontrato numeric, piversaoatual numeric, pddtemissao timestamp, OUT picodnota numeric, OUT pinotafiscal numeric)
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  f gxr.ctcl_faturamentopendente;
BEGIN
  IF piconscontrato = 1 THEN
    PERFORM 1 FROM gxr.ctcl_planilharef r WHERE r.codproposta = picodproposta AND r.dtperiodo = pddtperiodo FOR UPDATE;
    SELECT * INTO f FROM gxr.ctcl_faturamentopendente x
     WHERE x.conscontrato = 1 AND x.codproposta = picodproposta AND x.dtperiodo = pddtperiodo;
  ELSE
    PERFORM 1 FROM gxr.ctcl_contratofatextra e WHERE e.codcontrato = picodcontrato AND e.coditem = piversaoatual FOR UPDATE;
    SELECT * INTO f FROM gxr.ctcl_faturamentopendente x
     WHERE x.conscontrato <> 1 AND x.codcontrato = picodcontrato AND x.versaoatual = piversaoatual;
  END IF;
  IF f.codcontrato IS NULL THEN
    PERFORM compat.erro_negocio(CASE WHEN piconscontrato = 1
      THEN 'A referência ' || coalesce(to_char(pddtperiodo, 'MM/YYYY'), '') || ' da planilha ' || coalesce(picodproposta::text, '')
           || ' não está pendente de faturamento.'
      ELSE 'O serviço extra ' || coalesce(piversaoatual::text, '') || ' do contrato ' || coalesce(picodcontrato::text, '')
           || ' não está pendente de faturamento.' END);
  END IF;
  PERFORM gxr.glb_exigeempresa(f.codempresa);
  IF f.conssituacao < 91 THEN
    PERFORM compat.erro_negocio('A referência ' || f.periodo || ' de "' || f.nomeplanilha || '" aguarda liberação do faturamento.');
  END IF;
  IF coalesce(f.constiponota, 322) = 322 AND coalesce(f.valorbruto, 0) <= 0 THEN
    PERFORM compat.erro_negocio('Valor para faturamento está inválido. Faça a correção através da medição ou corrija o valor da planilha ou faturamento extra.');
  END IF;
  IF coalesce(f.constiponota, 322) = 322 AND coalesce(f.perciss, 0) <= 0 THEN
    PERFORM compat.erro_negocio('Percentual de ISS para faturamento está inválido. Faça a correção das parametrizações antes de continuar com o faturamento.');
  END IF;

  pinotafiscal := gxr.sfct_proximonumero(f.codempresa, coalesce(f.constiponota, 322));
  INSERT INTO gxr.sfct_nota (codempresa, notafiscal, codcliente, codcontrato, codproposta, dtemissao, dtref,
                             constpemissao, codcontato)
  VALUES (f.codempresa, pinotafiscal, f.codcliente, f.codcontrato, f.codproposta, coalesce(pddtemissao, localtimestamp(0)),
          f.dtperiodo, coalesce(f.constiponota, 322), f.codcontato)
  RETURNING codnota INTO picodnota;
  INSERT INTO gxr.sfct_notaitem (codnota, coditem, codservico, texto, valorbruto, deducoes, valormat, valorbenef,
                                 baseinss, valordesc, dedinss, dedirrf, dedcofins, dedpis, dedcsll, valoriss, perciss,
                                 retiss, conscont, codproposta)
  VALUES (picodnota, 1, f.codservico, f.textonota, gxr.sfct_r(f.valorbruto), f.valormateriais + f.valorbeneficios, f.valormateriais,
          f.valorbeneficios, f.baseinss, f.valordesconto, f.deducaoinss, f.deducaoirrf, f.deducaocofins, f.deducaopis,
          f.deducaocsll, f.valoriss, f.perciss, CASE WHEN f.deducaoiss > 0 THEN 1 ELSE 0 END, f.conscontrato, f.codproposta);
  PERFORM gxr.sfct_gerarcobranca(picodnota, f.dtvencimento, f.conscontrato);
  UPDATE gxr.sfct_notaitem i SET compl = gxr.sfct_descricaoitem(picodnota, 1) WHERE i.codnota = picodnota AND i.coditem = 1;
  PERFORM gxr.sfct_fechareferencia(picodnota, f.codcontrato, f.codproposta, f.versaoatual, f.dtperiodo, f.valorbruto,
                                   f.valordesconto);
END $$;

ALTER FUNCTION gxr.sfct_proximonumero(numeric, numeric) OWNER TO gxr_owner;
ALTER FUNCTION gxr.sfct_descricaoitem(numeric, numeric) OWNER TO gxr_owner;
ALTER FUNCTION gxr.sfct_gerarcobranca(numeric, timestamp, numeric) OWNER TO gxr_owner;
ALTER FUNCTION gxr.sfct_fechareferencia(numeric, numeric, numeric, numeric, timestamp, numeric, numeric) OWNER TO gxr_owner;
ALTER FUNCTION gxr.sfct_fatura(numeric, timestamp, numeric, numeric, numeric, timestamp) OWNER TO gxr_owner;

-- The members. Billing asks the pending-billing module; the invoice module's members ask it.

CREATE OR REPLACE FUNCTION pkgsfct_processa.controle_proximonumero(picodempresa numeric, piconstpemissao numeric) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Pendente,TdmSFCT_Nota');
  IF NOT EXISTS (SELECT 1 FROM gxr.glb_empresa e WHERE e.codempresa = picodempresa) THEN
    PERFORM compat.erro_negocio('Empresa ' || coalesce(picodempresa::text, '') || ' não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(picodempresa);
  RETURN gxr.sfct_proximonumero(picodempresa, piconstpemissao);
END $$;

CREATE OR REPLACE PROCEDURE pkgsfct_processa.faturar(OUT picodnota numeric, OUT pinotafiscal numeric,
    pddtemissao timestamp(0), prfaturar pkgsfct_processa.vw_ctcl_faturamentopendente_rowtype)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnota numeric;
  vnumero numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Pendente');
  SELECT r.picodnota, r.pinotafiscal INTO vnota, vnumero
    FROM gxr.sfct_fatura(prfaturar.codproposta, prfaturar.dtperiodo, coalesce(prfaturar.conscontrato, 1), prfaturar.codcontrato,
                         prfaturar.versaoatual, pddtemissao) r;
  picodnota := vnota;
  pinotafiscal := vnumero;
END $$;

CREATE OR REPLACE PROCEDURE pkgsfct_processa.faturarcontrato(picodproposta numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Pendente');
  PERFORM gxr.sfct_fatura(picodproposta, pddtperiodo, 1, NULL, NULL, localtimestamp(0));
END $$;

CREATE OR REPLACE PROCEDURE pkgsfct_processa.faturarextra(picodcontrato numeric, picoditem numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Pendente');
  PERFORM gxr.sfct_fatura(NULL, NULL, 0, picodcontrato, picoditem, localtimestamp(0));
END $$;

CREATE OR REPLACE PROCEDURE pkgsfct_processa.faturarcobranca(picodnota numeric, pddtvencimento timestamp(0),
    piconscontrato numeric, picodcontrato numeric, piiditem numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vrecebida boolean;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Nota');
  PERFORM gxr.glb_exigeempresa(coalesce(gxr.sfct_empresanota(picodnota), -1));
  -- Receipts belong to treasury; their table may not be there yet.
  IF to_regclass('gxr.sfct_recebimento') IS NOT NULL THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM gxr.sfct_cobranca c JOIN %s r ON r.codcobranca = c.codcobranca'
                   ' WHERE c.codnota = $1)', to_regclass('gxr.sfct_recebimento')) INTO vrecebida USING picodnota;
    IF vrecebida THEN
      PERFORM compat.erro_negocio('A nota fiscal tem recebimentos: a cobrança não pode ser refeita.');
    END IF;
  END IF;
  PERFORM gxr.sfct_gerarcobranca(picodnota, pddtvencimento, piconscontrato);
END $$;

CREATE OR REPLACE PROCEDURE pkgsfct_processa.atualizarreferencia(picodnota numeric, picodcontrato numeric,
    picodproposta numeric, piversaoatual numeric, pddtperiodo timestamp(0), pnvalormateriais numeric,
    pnvalorbeneficios numeric, pnvalorbruto numeric, pnvalordesconto numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Pendente');
  PERFORM gxr.glb_exigeempresa(coalesce(gxr.sfct_empresanota(picodnota), -1));
  IF NOT EXISTS (SELECT 1 FROM gxr.sfct_nota n WHERE n.codnota = picodnota AND n.codcontrato = picodcontrato
                    AND n.codproposta IS NOT DISTINCT FROM picodproposta) THEN
    PERFORM compat.erro_negocio('A nota fiscal ' || coalesce(picodnota::text, '') || ' não é desse contrato.');
  END IF;
  PERFORM gxr.sfct_fechareferencia(picodnota, picodcontrato, picodproposta, piversaoatual, pddtperiodo, pnvalorbruto,
                                   pnvalordesconto);
END $$;

-- A measured value and invoice text of a reference still open; the reference is then
-- released to billing ("Lançar medição e faturar").
CREATE OR REPLACE PROCEDURE pkgsfct_processa.registramedicao(picodproposta numeric, pddtperiodo timestamp(0),
    pnvalorbruto numeric, pstextonota text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vempresa numeric := gxr.ctcl_empresaplanilha(picodproposta);
  vsituacao numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Pendente');
  PERFORM gxr.glb_exigeempresa(coalesce(vempresa, -1));
  IF NOT gxr.ctcl_podecontrato(156, vempresa) THEN
    PERFORM compat.erro_negocio('Lançar medição exige o acesso "Lançar medição".');
  END IF;
  SELECT coalesce(r.conssituacao, 90) INTO vsituacao FROM gxr.ctcl_planilharef r
   WHERE r.codproposta = picodproposta AND r.dtperiodo = pddtperiodo FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Referência não encontrada.');
  ELSIF vsituacao >= 93 THEN
    PERFORM compat.erro_negocio('A referência ' || to_char(pddtperiodo, 'MM/YYYY') || ' já está fechada.');
  END IF;
  IF coalesce(pnvalorbruto, 0) <= 0 THEN
    PERFORM compat.erro_negocio('Informe o valor bruto da medição.');
  END IF;
  IF nullif(btrim(pstextonota), '') IS NULL THEN
    PERFORM compat.erro_negocio('Informe o texto para a nota fiscal.');
  END IF;
  UPDATE gxr.ctcl_planilharef r SET valorbruto = round(pnvalorbruto, 2), textonota = btrim(pstextonota),
                                    conssituacao = greatest(coalesce(r.conssituacao, 90), 91),
                                    dhliberacao = coalesce(r.dhliberacao, localtimestamp(0))
   WHERE r.codproposta = picodproposta AND r.dtperiodo = pddtperiodo;
END $$;

CREATE OR REPLACE FUNCTION pkgsfct.montadescricaonf(picodnota numeric, picoditem numeric) RETURNS text
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Nota,TdmSFCT_Pendente');
  PERFORM gxr.glb_exigeempresa(coalesce(gxr.sfct_empresanota(picodnota), -1));
  RETURN gxr.sfct_descricaoitem(picodnota, picoditem);
END $$;

-- An invoice header written by hand (an invoice issued elsewhere, or its correction): a new
-- one (no code) takes the next number unless one is given; an existing one keeps its company.
CREATE OR REPLACE PROCEDURE pkgsfct.cadnota(picodempresa numeric, picodcliente numeric,
    psinscricaomunicipal text, psinscricaoestadual text, picodcontrato numeric,
    picodcontato numeric, picodendserv numeric, psnumendserv text, pscomendserv text,
    picodcontserv numeric, pddtemissao timestamp(0), pddtref timestamp(0),
    INOUT picodnota numeric, INOUT pinotafiscal numeric, piconstpemissao numeric,
    piconsformainclusao numeric, pinumnfse numeric, pddtemissaonfse timestamp(0),
    pinumrps numeric, pddtemissaorps timestamp(0), pscodverificacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnota gxr.sfct_nota;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Nota');
  PERFORM gxr.glb_exigeempresa(picodempresa);
  IF picodcontrato IS NOT NULL AND gxr.ctcl_empresacontrato(picodcontrato) IS DISTINCT FROM picodempresa THEN
    PERFORM compat.erro_negocio('O contrato ' || picodcontrato::text || ' não é da empresa ' || picodempresa::text || '.');
  END IF;
  IF coalesce(picodnota, 0) > 0 THEN
    SELECT * INTO vnota FROM gxr.sfct_nota n WHERE n.codnota = picodnota::bigint FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('PKGSFCT.CADNOTA: registro não encontrado.');
    END IF;
    PERFORM gxr.glb_exigeempresa(vnota.codempresa);
    IF vnota.codempresa <> picodempresa THEN
      PERFORM compat.erro_negocio('A empresa de uma nota fiscal não pode ser trocada.');
    END IF;
    IF vnota.dtcancela IS NOT NULL THEN
      PERFORM compat.erro_negocio('A nota fiscal ' || coalesce(vnota.notafiscal::text, '') || ' está cancelada.');
    END IF;
    UPDATE gxr.sfct_nota SET codcliente = picodcliente, codcontrato = picodcontrato, codcontato = picodcontato,
                             dtemissao = pddtemissao, dtref = pddtref, notafiscal = coalesce(pinotafiscal, notafiscal),
                             constpemissao = piconstpemissao, consformainclusao = piconsformainclusao,
                             numnfse = pinumnfse, dtemissaonfse = pddtemissaonfse, numrps = pinumrps,
                             dtemissaorps = pddtemissaorps, codverificacao = pscodverificacao
     WHERE codnota = picodnota
    RETURNING notafiscal INTO pinotafiscal;
  ELSE
    INSERT INTO gxr.sfct_nota (codempresa, notafiscal, codcliente, codcontrato, codcontato, dtemissao, dtref,
                               constpemissao, consformainclusao, numnfse, dtemissaonfse, numrps, dtemissaorps,
                               codverificacao)
    VALUES (picodempresa, coalesce(pinotafiscal, gxr.sfct_proximonumero(picodempresa, coalesce(piconstpemissao, 322))),
            picodcliente, picodcontrato, picodcontato, coalesce(pddtemissao, localtimestamp(0)), pddtref,
            piconstpemissao, piconsformainclusao, pinumnfse, pddtemissaonfse, pinumrps, pddtemissaorps, pscodverificacao)
    RETURNING codnota, notafiscal INTO picodnota, pinotafiscal;
  END IF;
END $$;
