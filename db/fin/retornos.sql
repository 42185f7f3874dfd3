-- Payables returns: the bank's answer to a payment remittance, imported as a return lot of
-- one account (one row per file) with one item per detail line: the line, its occurrence
-- codes with their texts and the instalment its reference names. Processing the lot settles,
-- keeps waiting or frees the instalments of the account's lots sent to the bank (91).
-- Situations (group 41): 410 not processed, 411 processed; formats (group 46): 460 CNAB 240,
-- 461 400 positions. Loaded after the lots; its members replace the declared ones.

INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (41, 410, 'Não processado'), (41, 411, 'Processado'),
  (46, 460, 'CNAB 240'), (46, 461, '400 posições')
  ON CONFLICT DO NOTHING;

CREATE SEQUENCE gxr.seq_fin_loteretorno START 1;
CREATE TABLE gxr.fin_loteretorno (
  codretorno           numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_loteretorno'),
  codconta             numeric(10)   NOT NULL REFERENCES gxr.fin_conta,
  nomearquivo          varchar(500)  NOT NULL,
  consformaarquivo     numeric(10)   NOT NULL CHECK (consformaarquivo IN (460, 461)),
  arquivo              bytea,
  conssituacao         numeric(10)   NOT NULL DEFAULT 410 CHECK (conssituacao IN (410, 411)),
  dhsituacao           timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  codusuario           integer       NOT NULL,
  dhcadastro           timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  codusuarioprocessou  integer,
  rowid                text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  -- A file is imported once per account: a second import of the name finds this row.
  UNIQUE (codconta, nomearquivo)
);

CREATE TABLE gxr.fin_loteretornoitem (
  codretorno          numeric(10)    NOT NULL REFERENCES gxr.fin_loteretorno ON DELETE CASCADE,
  coditem             numeric(10)    NOT NULL CHECK (coditem > 0),
  linha               varchar(400)   NOT NULL,
  ocorrencias         varchar(10),
  textoretorno        varchar(4000),
  codtitulovencimento numeric(10)    REFERENCES gxr.fin_titulovencimento,
  rowid               text           NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codretorno, coditem)
);
CREATE INDEX ON gxr.fin_loteretornoitem (codtitulovencimento);

-- The return lots and items of the accounts of companies released to the reader.
CREATE VIEW gxr.vw_fin_loteretorno WITH (security_barrier) AS
  SELECT r.codretorno, r.codconta, c.codempresa, c.descricaoconta AS v_nomeconta, r.nomearquivo, r.consformaarquivo,
         f.descricao AS v_formaarquivo, r.conssituacao, s.descricao AS v_situacao, r.dhsituacao, r.codusuario, r.dhcadastro,
         r.codusuarioprocessou, (SELECT count(*) FROM gxr.fin_loteretornoitem i WHERE i.codretorno = r.codretorno) AS v_itens,
         r.rowid
    FROM gxr.fin_loteretorno r
    JOIN gxr.fin_conta c ON c.codconta = r.codconta
    LEFT JOIN gxr.fin_constante f ON f.codgrupo = 46 AND f.codconstante = r.consformaarquivo
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 41 AND s.codconstante = r.conssituacao
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa);

CREATE VIEW gxr.vw_fin_loteretornoitem WITH (security_barrier) AS
  SELECT i.codretorno, i.coditem, i.linha, i.ocorrencias, i.textoretorno, i.codtitulovencimento, r.codconta, i.rowid
    FROM gxr.fin_loteretornoitem i
    JOIN gxr.fin_loteretorno r ON r.codretorno = i.codretorno
    JOIN gxr.fin_conta c ON c.codconta = r.codconta
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa);
GRANT SELECT ON gxr.vw_fin_loteretorno, gxr.vw_fin_loteretornoitem TO gxr_usuario;

-- A return lot, locked, once the caller's module and its account are checked.
CREATE FUNCTION gxr.fin_exigeretorno(picodretorno numeric) RETURNS gxr.fin_loteretorno
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_loteretorno;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Retorno');
  SELECT * INTO vr FROM gxr.fin_loteretorno WHERE codretorno = picodretorno FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Lote de retorno ' || coalesce(picodretorno::text, '(nulo)') || ' não encontrado.');
  END IF;
  PERFORM gxr.fin_exigeconta(vr.codconta);
  RETURN vr;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigeretorno(numeric) FROM PUBLIC;

-- The occurrence codes of a field, two characters each, upper case.
CREATE FUNCTION gxr.fin_retornocodigos(psocorrencias text) RETURNS text[]
  LANGUAGE sql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT coalesce(array_agg(upper(substr(btrim(psocorrencias), i, 2)) ORDER BY i), '{}')
    FROM generate_series(1, length(coalesce(btrim(psocorrencias), '')), 2) i $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_retornocodigos(text) FROM PUBLIC;

-- A new return lot (410) of an account that may pay, for a file named without its folder in
-- format 460 or 461; its code. A name the account already imported gives minus that lot's
-- code, and nothing is created (two sessions importing one file: the second waits and skips).
CREATE OR REPLACE FUNCTION pkgfin.loteret_addlote(picodconta numeric, psnomearquivo text, piconsformaarquivo numeric)
  RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vc gxr.fin_conta;
  vnome text := btrim(psnomearquivo);
  vcodigo numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Retorno');
  vc := gxr.fin_exigeconta(picodconta);
  IF vc.boolpodepagar <> 1 THEN
    PERFORM compat.erro_negocio('A conta ' || vc.descricaoconta || ' não pode ser usada para pagamentos.');
  END IF;
  IF coalesce(vnome, '') = '' OR vnome ~ '[/\\]' THEN
    PERFORM compat.erro_negocio('Informe o nome do arquivo de retorno, sem a pasta.');
  END IF;
  IF piconsformaarquivo IS NULL OR piconsformaarquivo NOT IN (460, 461) THEN
    PERFORM compat.erro_negocio('Formato de arquivo de retorno inválido: ' || coalesce(piconsformaarquivo::text, '(nulo)') || '.');
  END IF;
  INSERT INTO gxr.fin_loteretorno (codconta, nomearquivo, consformaarquivo, codusuario)
  VALUES (vc.codconta, vnome, piconsformaarquivo, pkgkova.kvgetuser())
  ON CONFLICT (codconta, nomearquivo) DO NOTHING
  RETURNING codretorno INTO vcodigo;
  IF vcodigo IS NULL THEN
    SELECT -r.codretorno INTO vcodigo FROM gxr.fin_loteretorno r WHERE r.codconta = vc.codconta AND r.nomearquivo = vnome;
  END IF;
  RETURN vcodigo;
END $$;

-- The file's bytes, stored once, while the lot is not processed.
CREATE PROCEDURE pkgfin.loteret_arquivo(picodretorno numeric, poarquivo bytea)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vr gxr.fin_loteretorno;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Retorno');
  vr := gxr.fin_exigeretorno(picodretorno);
  IF vr.arquivo IS NOT NULL OR vr.conssituacao <> 410 THEN
    PERFORM compat.erro_negocio('O arquivo do lote de retorno ' || vr.codretorno || ' já foi gravado.');
  END IF;
  IF poarquivo IS NULL OR length(poarquivo) = 0 THEN
    PERFORM compat.erro_negocio('O arquivo de retorno está vazio.');
  END IF;
  UPDATE gxr.fin_loteretorno SET arquivo = poarquivo WHERE codretorno = vr.codretorno;
END $$;

-- An item of a lot not processed yet: numbered next (1, 2, 3 ... without gaps), its number
-- back. The instalment, when given, must exist and be of a company of the account's group
-- released to the caller.
CREATE PROCEDURE pkgfin.loteret_additem(picodretorno numeric, INOUT picoditem numeric, pslinha text,
    psocorrencias text, pstextoretorno text, picodtitulovencimento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vr gxr.fin_loteretorno;
  vempresa numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Retorno');
  vr := gxr.fin_exigeretorno(picodretorno);
  IF vr.conssituacao <> 410 THEN
    PERFORM compat.erro_negocio('O lote de retorno ' || vr.codretorno || ' já foi processado.');
  END IF;
  IF coalesce(pslinha, '') = '' OR length(pslinha) > 400 THEN
    PERFORM compat.erro_negocio('Linha do retorno vazia ou com mais de 400 posições.');
  END IF;
  IF picodtitulovencimento IS NOT NULL THEN
    SELECT t.codempresa INTO vempresa FROM gxr.fin_titulovencimento v JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
     WHERE v.codtitulovencimento = picodtitulovencimento;
    IF vempresa IS NOT NULL THEN
      PERFORM gxr.glb_exigeempresa(vempresa);
    END IF;
    IF vempresa IS NULL OR (SELECT e.codmatriz FROM gxr.glb_empresa e WHERE e.codempresa = vempresa)
                           IS DISTINCT FROM (SELECT e.codmatriz FROM gxr.glb_empresa e JOIN gxr.fin_conta c ON c.codempresa = e.codempresa
                                              WHERE c.codconta = vr.codconta) THEN
      PERFORM compat.erro_negocio('O vencimento ' || picodtitulovencimento || ' do retorno não existe nas empresas da conta.');
    END IF;
  END IF;
  SELECT coalesce(max(i.coditem), 0) + 1 INTO picoditem FROM gxr.fin_loteretornoitem i WHERE i.codretorno = vr.codretorno;
  INSERT INTO gxr.fin_loteretornoitem (codretorno, coditem, linha, ocorrencias, textoretorno, codtitulovencimento)
  VALUES (vr.codretorno, picoditem, pslinha, nullif(btrim(psocorrencias), ''), nullif(pstextoretorno, ''), picodtitulovencimento);
END $$;

-- Settles a return lot from its items. Each item naming an instalment sent to the bank (22)
-- in a lot of the same account awaiting its return (91) answers for that instalment's
-- payment (its transaction): "00" or "BW" among its codes settles every instalment of the
-- transaction still sent (23, the transaction's date, the bank's reference as the document,
-- one cash movement of origin 72 for the transaction's total); a scheduling code (BD, BE, HA)
-- or no code leaves it waiting; any other code frees the instalments back to the due list
-- (20, no lot). A lot with no instalment waiting any more is settled (92); the return lot is
-- processed (411). A lot processed again changes nothing.
CREATE OR REPLACE PROCEDURE pkgfin.loteret_processa(picodretorno numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vr gxr.fin_loteretorno;
  vi record;
  vcodigos text[];
  vtotal numeric;
  vmov numeric;
  vdoc text;
  vnominal text;
  vlotes numeric[] := '{}';
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Retorno');
  vr := gxr.fin_exigeretorno(picodretorno);
  IF vr.conssituacao <> 410 THEN
    RETURN;
  END IF;
  FOR vi IN SELECT i.coditem, i.linha, i.ocorrencias, tr.codtransacao, tr.dtpagamento, l.codlote
              FROM gxr.fin_loteretornoitem i
              JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = i.codtitulovencimento
              JOIN gxr.fin_lotepagto l ON l.codlote = v.codlote
              JOIN gxr.fin_lotepagtotransit it ON it.codtitulovencimento = v.codtitulovencimento
              JOIN gxr.fin_lotepagtotrans tr ON tr.codtransacao = it.codtransacao AND tr.codlote = l.codlote
             WHERE i.codretorno = vr.codretorno AND v.conssituacao = 22 AND l.conssituacao = 91
               AND l.codconta = vr.codconta AND l.constipobaixa = 127
             ORDER BY i.coditem
             FOR UPDATE OF l
  LOOP
    -- An earlier item of the same payment may have answered it already.
    CONTINUE WHEN NOT EXISTS (SELECT 1 FROM gxr.fin_lotepagtotransit it JOIN gxr.fin_titulovencimento v
                                ON v.codtitulovencimento = it.codtitulovencimento
                               WHERE it.codtransacao = vi.codtransacao AND v.conssituacao = 22 AND v.codlote = vi.codlote);
    vcodigos := gxr.fin_retornocodigos(vi.ocorrencias);
    IF vcodigos && ARRAY['00', 'BW'] THEN
      PERFORM gxr.glb_exigeempresa(t.codempresa)
         FROM gxr.fin_lotepagtotransit it
         JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
         JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
        WHERE it.codtransacao = vi.codtransacao;
      SELECT sum(gxr.fin_totalapagar(it.codtitulovencimento)) INTO vtotal
        FROM gxr.fin_lotepagtotransit it JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
       WHERE it.codtransacao = vi.codtransacao AND v.conssituacao = 22 AND v.codlote = vi.codlote;
      -- The bank's own number of the payment: segment A 135-154, J 203-222, N and O 216-230.
      vdoc := nullif(btrim(CASE WHEN vr.consformaarquivo = 460 THEN
                             CASE substr(vi.linha, 14, 1) WHEN 'A' THEN substr(vi.linha, 135, 20)
                                                          WHEN 'J' THEN substr(vi.linha, 203, 20)
                                                          WHEN 'N' THEN substr(vi.linha, 216, 15)
                                                          WHEN 'O' THEN substr(vi.linha, 216, 15) END END), '');
      vdoc := coalesce(vdoc, 'Retorno ' || vr.codretorno);
      SELECT coalesce(nullif(t.nominal, ''), p.nome) INTO vnominal
        FROM gxr.fin_lotepagtotransit it
        JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
        JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
        LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = t.codpessoa
       WHERE it.codtransacao = vi.codtransacao ORDER BY it.codtitulovencimento LIMIT 1;
      vmov := NULL;
      IF vtotal <> 0 THEN
        vmov := gxr.fin_lancamovimento(vr.codconta, coalesce(vi.dtpagamento, current_date), vdoc,
                                       'Pagamento - ' || coalesce(vnominal, vdoc), -vtotal, 72);
        UPDATE gxr.fin_lotepagtotrans SET codmovimentacao = vmov WHERE codtransacao = vi.codtransacao;
      END IF;
      UPDATE gxr.fin_titulovencimento v
         SET conssituacao = 23, dhsituacao = localtimestamp(0), dtpagamento = coalesce(vi.dtpagamento, current_date),
             codconta = vr.codconta, constipobaixa = 127, documentobaixa = vdoc, codmovimentacao = vmov
       WHERE v.codlote = vi.codlote AND v.conssituacao = 22
         AND v.codtitulovencimento IN (SELECT it.codtitulovencimento FROM gxr.fin_lotepagtotransit it
                                        WHERE it.codtransacao = vi.codtransacao);
    ELSIF cardinality(vcodigos) = 0 OR vcodigos && ARRAY['BD', 'BE', 'HA'] THEN
      CONTINUE;
    ELSE
      UPDATE gxr.fin_titulovencimento v SET conssituacao = 20, dhsituacao = localtimestamp(0), codlote = NULL
       WHERE v.codlote = vi.codlote AND v.conssituacao = 22
         AND v.codtitulovencimento IN (SELECT it.codtitulovencimento FROM gxr.fin_lotepagtotransit it
                                        WHERE it.codtransacao = vi.codtransacao);
    END IF;
    PERFORM gxr.fin_recalculasituacao(v.codtitulo)
       FROM (SELECT DISTINCT v.codtitulo FROM gxr.fin_lotepagtotransit it
               JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
              WHERE it.codtransacao = vi.codtransacao) v;
    vlotes := vlotes || vi.codlote;
  END LOOP;
  UPDATE gxr.fin_lotepagto l SET conssituacao = 92, dhsituacao = localtimestamp(0)
   WHERE l.codlote = ANY (vlotes) AND l.conssituacao = 91
     AND NOT EXISTS (SELECT 1 FROM gxr.fin_titulovencimento v WHERE v.codlote = l.codlote AND v.conssituacao = 22);
  UPDATE gxr.fin_loteretorno
     SET conssituacao = 411, dhsituacao = localtimestamp(0), codusuarioprocessou = pkgkova.kvgetuser()
   WHERE codretorno = vr.codretorno;
END $$;
