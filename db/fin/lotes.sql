-- Payment lots: the instalments due gathered into lots of one paying account and closed. A
-- lot has a kind (constants group 79: 123 cheque, 126 internet banking, 127 bank file, 129
-- legacy) and a situation (group 9: 90 open, 91 sent to the bank, 92 settled, 93 cancelled).
-- A transaction is one payment of the lot: the instalments paid together (one cheque, one
-- transfer, one slip). Approving a lot of 123, 126 or 129 settles its instalments, one cash
-- movement (origin 72) per transaction; a lot of 127 waits for the bank's return. Loaded after
-- pkgfin and cheques; its members replace the declared ones.

INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (9, 90, 'Aberto'), (9, 91, 'Enviado ao banco'), (9, 92, 'Baixado'), (9, 93, 'Cancelado'),
  (79, 123, 'Cheque'), (79, 126, 'Internet'), (79, 127, 'Arquivo eletrônico'), (79, 129, 'Legado'),
  (20, 232, 'Crédito em conta'), (20, 233, 'Código de barras')
  ON CONFLICT DO NOTHING;

CREATE SEQUENCE gxr.seq_fin_lotepagto START 1;
CREATE TABLE gxr.fin_lotepagto (
  codlote       numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_fin_lotepagto'),
  codconta      numeric(10)   NOT NULL REFERENCES gxr.fin_conta,
  constipobaixa numeric(10)   NOT NULL CHECK (constipobaixa IN (123, 126, 127, 129)),
  conssituacao  numeric(10)   NOT NULL DEFAULT 90 CHECK (conssituacao BETWEEN 90 AND 93),
  dhsituacao    timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  observacao    varchar(2000),
  codusuario    integer       NOT NULL,
  dhcadastro    timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  rowid         text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- One payment of a lot, with what the bank file needs of it (payee's account or slip).
CREATE SEQUENCE gxr.seq_fin_lotepagtotrans START 1;
CREATE TABLE gxr.fin_lotepagtotrans (
  codtransacao    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_lotepagtotrans'),
  codlote         numeric(10)  NOT NULL REFERENCES gxr.fin_lotepagto ON DELETE CASCADE,
  dtpagamento     timestamp(0),
  codcheque       numeric(10)  REFERENCES gxr.fin_cheque,
  constppagamento numeric(10)  CHECK (constppagamento IN (232, 233)),
  booldda         numeric(1)   NOT NULL DEFAULT 0 CHECK (booldda IN (0, 1)),
  codbanco        numeric(10)  REFERENCES gxr.fin_banco,
  agencia         numeric(10),
  agenciadig      varchar(2),
  conta           numeric(20),
  contadig        varchar(2),
  digito          varchar(2),
  codfinalidade   varchar(10),
  cb_codbanco     varchar(3),
  cb_codmoeda     varchar(1),
  cb_dv           varchar(1),
  cb_fatorvenc    varchar(4),
  cb_valor        varchar(10),
  cb_campolivre   varchar(25),
  cb_codigo       varchar(60),
  codmovimentacao numeric(10)  REFERENCES gxr.fin_movimentacao ON DELETE SET NULL,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_lotepagtotrans (codlote);

CREATE TABLE gxr.fin_lotepagtotransit (
  codtransacao        numeric(10) NOT NULL REFERENCES gxr.fin_lotepagtotrans ON DELETE CASCADE,
  codtitulovencimento numeric(10) NOT NULL REFERENCES gxr.fin_titulovencimento,
  rowid               text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codtransacao, codtitulovencimento)
);
CREATE INDEX ON gxr.fin_lotepagtotransit (codtitulovencimento);

-- What an instalment costs: its value with its extra values.
CREATE FUNCTION gxr.fin_totalapagar(picodtitulovencimento numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT v.valor + coalesce((SELECT sum(x.valor * x.fator) FROM gxr.fin_titulovencvlextra x
                              WHERE x.codtitulovencimento = v.codtitulovencimento), 0)
    FROM gxr.fin_titulovencimento v WHERE v.codtitulovencimento = picodtitulovencimento $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_totalapagar(numeric) FROM PUBLIC;

-- The released open instalments outside lots, with the payee's bank data.
CREATE VIEW gxr.vw_fin_contasapagar WITH (security_barrier) AS
  SELECT v.codtitulovencimento, v.codtitulo, t.codigodocumento, t.codempresa, v.parcela, v.dtvencimento,
         v.dtvencimentoreal, v.valor, tot.totalextra, v.valor + tot.totalextra AS totalapagar,
         CASE WHEN d.constpfavorecido = 63 THEN ct.descricaoconta ELSE p.nome END AS fornecedor,
         d.descrtipodocumento AS documento, t.numerodocumento, t.nominal, t.codpessoa, d.constpfavorecido AS constpfavorecido,
         f.codbanco AS v_codbanco, b.numero AS v_banco, concat_ws(' - ', b.numero, coalesce(b.apelido, b.descbanco)) AS v_apelidocompleto,
         f.agencianumero AS v_agencia, f.agenciadigito AS v_agenciadig, f.contanumero AS v_contanumero,
         f.contadigito AS v_contadigito, f.constpconta AS v_constpconta, NULL::text AS v_tpcontanome,
         f.conspagcarteira AS v_conspagcarteira, v.booldda AS v_possuidda, d.constipopagamento AS v_constipopagamento,
         v.cb_codigo, v.cb_barra, v.dtpagamento, v.codconta, v.constipobaixa, v.documentobaixa, v.observacaobaixa,
         v.rowid
    FROM gxr.fin_titulovencimento v
    JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
    JOIN gxr.fin_tipodocumento d ON d.codtipodocumento = t.codtipodocumento
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = t.codpessoa
    LEFT JOIN gxr.fin_conta ct ON d.constpfavorecido = 63 AND ct.codconta = t.codpessoa
    LEFT JOIN gxr.glb_fornecedor f ON f.codfornecedor = t.codpessoa
    LEFT JOIN gxr.fin_banco b ON b.codbanco = f.codbanco
    CROSS JOIN LATERAL (SELECT coalesce(sum(x.valor * x.fator), 0)::numeric(15,2) AS totalextra
                          FROM gxr.fin_titulovencvlextra x WHERE x.codtitulovencimento = v.codtitulovencimento) tot
   WHERE v.conssituacao = 20 AND v.codlote IS NULL AND t.conssituacao IN (10, 11) AND t.consliberacao IN (40, 41)
     AND (gxr.glb_administrador() OR gxr.glb_empresaliberada(t.codempresa));

CREATE VIEW gxr.vw_fin_lotepagto WITH (security_barrier) AS
  SELECT l.rowid AS v_rowid, l.codlote, l.codconta, c.codempresa AS v_codempresa, pe.nome AS v_empresa,
         regexp_replace(coalesce(pe.documento, ''), '\D', '', 'g') AS v_cnpj, pe.nome AS v_titularconta, c.codbanco AS v_codbanco,
         b.numero AS v_banco, c.agencia AS v_agencia, c.agenciadig AS v_agenciadig,
         concat_ws('-', c.contanumero::text, nullif(c.contadigito, '')) AS v_conta, c.contanumero AS v_contanumero,
         c.contadigito AS v_contadigito, c.descricaoconta AS v_nomeconta, l.constipobaixa, k.descricao AS v_tipobaixa,
         l.conssituacao, s.descricao AS v_situacao, l.dhsituacao, l.dhcadastro, c.paga_codigoconvenio AS codigoconvenio,
         en.v_endereco, en.end_numero AS v_numero, en.end_complemento AS v_complemento, en.end_cidade AS v_cidade,
         en.end_bairro AS v_bairro, regexp_replace(coalesce(en.end_cep, ''), '\D', '', 'g') AS v_cep, en.end_estado AS v_uf,
         c.paga_pastaremessa AS v_pastaremessa, l.observacao
    FROM gxr.fin_lotepagto l
    JOIN gxr.fin_conta c ON c.codconta = l.codconta
    JOIN gxr.glb_pessoa pe ON pe.codpessoa = c.codempresa
    LEFT JOIN gxr.fin_banco b ON b.codbanco = c.codbanco
    LEFT JOIN gxr.fin_constante k ON k.codgrupo = 79 AND k.codconstante = l.constipobaixa
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 9 AND s.codconstante = l.conssituacao
    LEFT JOIN LATERAL (SELECT e.* FROM gxr.vw_glb_pessoaendereco e WHERE e.codpessoa = c.codempresa
                        ORDER BY e.v_conspadrao DESC, e.item LIMIT 1) en ON true
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa);

-- One row per instalment of a lot's transactions.
CREATE VIEW gxr.vw_fin_lotepagtotrans WITH (security_barrier) AS
  SELECT tr.codlote, tr.codtransacao, 'Transação ' || tr.codtransacao
           || coalesce(' - cheque ' || q.numcheque, '') AS v_nometransacao,
         CASE WHEN length(regexp_replace(coalesce(p.documento, ''), '\D', '', 'g')) = 11 THEN 1 ELSE 2 END AS v_tpinscricao,
         regexp_replace(coalesce(p.documento, ''), '\D', '', 'g') AS v_numinscricao,
         coalesce(nullif(t.nominal, ''), p.nome) AS nominal, tr.agencia, tr.agenciadig, tr.conta, tr.contadig, tr.digito,
         v.codtitulovencimento, v.codtitulo, t.codigodocumento, d.descrtipodocumento AS documento, t.numerodocumento,
         tr.dtpagamento, v.dtvencimentoreal, b.numero AS v_numerobanco, tr.codbanco, tr.constppagamento,
         tp.descricao AS v_tppagamento, tr.codfinalidade, tr.cb_codbanco, tr.cb_codmoeda, tr.cb_dv, tr.cb_fatorvenc,
         tr.cb_valor, tr.cb_campolivre, tr.cb_codigo, tr.booldda, tr.codcheque, q.numcheque AS v_numcheque,
         v.valor, (v.valor + tot.totalextra)::numeric(15,2) AS totalapagar,
         v.conssituacao, sv.descricao AS v_situacao, it.rowid
    FROM gxr.fin_lotepagtotrans tr
    JOIN gxr.fin_lotepagto l ON l.codlote = tr.codlote
    JOIN gxr.fin_conta c ON c.codconta = l.codconta
    JOIN gxr.fin_lotepagtotransit it ON it.codtransacao = tr.codtransacao
    JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
    JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
    JOIN gxr.fin_tipodocumento d ON d.codtipodocumento = t.codtipodocumento
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = t.codpessoa
    LEFT JOIN gxr.fin_banco b ON b.codbanco = tr.codbanco
    LEFT JOIN gxr.fin_cheque q ON q.codcheque = tr.codcheque
    LEFT JOIN gxr.fin_constante tp ON tp.codgrupo = 20 AND tp.codconstante = tr.constppagamento
    LEFT JOIN gxr.fin_constante sv ON sv.codgrupo = 2 AND sv.codconstante = v.conssituacao
    CROSS JOIN LATERAL (SELECT coalesce(sum(x.valor * x.fator), 0) AS totalextra
                          FROM gxr.fin_titulovencvlextra x WHERE x.codtitulovencimento = v.codtitulovencimento) tot
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(c.codempresa);
GRANT SELECT ON gxr.vw_fin_contasapagar, gxr.vw_fin_lotepagto, gxr.vw_fin_lotepagtotrans TO gxr_usuario;

-- A lot, locked, once the caller's module (the payables-due screen's unless another is named)
-- and the company of its account are checked; it must be in psituacao when given.
CREATE FUNCTION gxr.fin_exigelote(picodlote numeric, psituacao numeric DEFAULT 90,
                                  psmodulo text DEFAULT 'TdmPAGA_Pendente') RETURNS gxr.fin_lotepagto
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vl gxr.fin_lotepagto;
BEGIN
  PERFORM gxr.glb_exigemodulo(psmodulo);
  SELECT * INTO vl FROM gxr.fin_lotepagto WHERE codlote = picodlote FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Lote ' || coalesce(picodlote::text, '(nulo)') || ' não encontrado.');
  END IF;
  PERFORM gxr.fin_exigeconta(vl.codconta, false);
  IF psituacao IS NOT NULL AND vl.conssituacao <> psituacao THEN
    PERFORM compat.erro_negocio('O lote ' || vl.codlote || ' está '
                                || lower((SELECT descricao FROM gxr.fin_constante WHERE codgrupo = 9 AND codconstante = vl.conssituacao))
                                || ' e não pode ser alterado.');
  END IF;
  RETURN vl;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigelote(numeric, numeric, text) FROM PUBLIC;

-- An instalment that may be paid from the lot's account: open, in no lot, of a released
-- open title of a company released to the caller and of the account's head company. Locked.
CREATE FUNCTION gxr.fin_exigeparcelapagavel(picodtitulovencimento numeric, picodconta numeric)
  RETURNS gxr.fin_titulovencimento
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vv gxr.fin_titulovencimento;
  vt gxr.fin_titulo;
BEGIN
  SELECT * INTO vv FROM gxr.fin_titulovencimento WHERE codtitulovencimento = picodtitulovencimento FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Vencimento não encontrado.'); END IF;
  SELECT * INTO vt FROM gxr.fin_titulo WHERE codtitulo = vv.codtitulo FOR UPDATE;
  PERFORM gxr.glb_exigeempresa(vt.codempresa);
  IF (SELECT e.codmatriz FROM gxr.glb_empresa e WHERE e.codempresa = vt.codempresa)
     IS DISTINCT FROM (SELECT e.codmatriz FROM gxr.glb_empresa e JOIN gxr.fin_conta c ON c.codempresa = e.codempresa
                        WHERE c.codconta = picodconta) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' é de outra empresa que a da conta do lote.');
  END IF;
  IF vt.conssituacao NOT IN (10, 11) OR vt.consliberacao NOT IN (40, 41) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' não está em aberto e liberado para pagamento.');
  END IF;
  IF vv.conssituacao <> 20 OR vv.codlote IS NOT NULL THEN
    PERFORM compat.erro_negocio('A parcela ' || vv.parcela || ' do título ' || vt.codigodocumento
                                || ' não está em aberto ou já está em um lote.');
  END IF;
  RETURN vv;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigeparcelapagavel(numeric, numeric) FROM PUBLIC;

-- Puts an instalment into a transaction of an open lot of the kind pitipo. A transaction
-- given (not null or 0) must be of the lot; else a new one is made with the payment date and
-- its code comes back for the next instalments of the same payment.
CREATE FUNCTION gxr.fin_loteadiciona(picodlote numeric, picodtransacao numeric, picodtitulovencimento numeric,
    pitipo numeric, pddtpagamento timestamp, OUT vl gxr.fin_lotepagto, OUT vtransacao numeric, OUT vnova boolean)
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  vl := gxr.fin_exigelote(picodlote);
  IF vl.constipobaixa <> pitipo THEN
    PERFORM compat.erro_negocio('O lote ' || vl.codlote || ' é do tipo '
                                || (SELECT descricao FROM gxr.fin_constante WHERE codgrupo = 79 AND codconstante = vl.constipobaixa)
                                || '.');
  END IF;
  PERFORM gxr.fin_exigeconta(vl.codconta);
  PERFORM gxr.fin_exigeparcelapagavel(picodtitulovencimento, vl.codconta);
  vnova := coalesce(picodtransacao, 0) = 0;
  IF vnova THEN
    IF pitipo <> 129 AND pddtpagamento IS NULL THEN
      PERFORM compat.erro_negocio('Informe a data do pagamento.');
    END IF;
    INSERT INTO gxr.fin_lotepagtotrans (codlote, dtpagamento) VALUES (vl.codlote, date_trunc('day', pddtpagamento))
    RETURNING codtransacao INTO vtransacao;
  ELSE
    SELECT tr.codtransacao INTO vtransacao FROM gxr.fin_lotepagtotrans tr
     WHERE tr.codtransacao = picodtransacao AND tr.codlote = vl.codlote;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('A transação ' || picodtransacao || ' não é do lote ' || vl.codlote || '.');
    END IF;
  END IF;
  INSERT INTO gxr.fin_lotepagtotransit (codtransacao, codtitulovencimento) VALUES (vtransacao, picodtitulovencimento);
  UPDATE gxr.fin_titulovencimento SET conssituacao = 21, dhsituacao = localtimestamp(0), codlote = vl.codlote
   WHERE codtitulovencimento = picodtitulovencimento;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_loteadiciona(numeric, numeric, numeric, numeric, timestamp) FROM PUBLIC;

-- "I" opens a lot (90) on an account that may pay; "U" changes an open lot's note; "D"
-- removes an open lot without instalments.
CREATE OR REPLACE PROCEDURE pkgfin.cadlote(psaction text, INOUT psrowid text, INOUT picodlote numeric,
    picodconta numeric, piconstipobaixa numeric, piconssituacao numeric, psobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vc gxr.fin_conta;
  vl gxr.fin_lotepagto;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  CASE upper(coalesce(psaction, ''))
  WHEN 'I' THEN
    vc := gxr.fin_exigeconta(picodconta);
    IF vc.boolpodepagar <> 1 THEN
      PERFORM compat.erro_negocio('A conta ' || vc.descricaoconta || ' não pode ser usada para pagamentos.');
    END IF;
    IF coalesce(piconstipobaixa, 0) NOT IN (123, 126, 127, 129) THEN
      PERFORM compat.erro_negocio('Tipo de baixa inválido: ' || coalesce(piconstipobaixa::text, '(nulo)') || '.');
    END IF;
    IF piconstipobaixa = 123 AND vc.constipoconta <> 135 THEN
      PERFORM compat.erro_negocio('A conta ' || vc.descricaoconta || ' não é uma conta corrente e não tem talão de cheques.');
    END IF;
    INSERT INTO gxr.fin_lotepagto (codconta, constipobaixa, observacao, codusuario)
    VALUES (picodconta, piconstipobaixa, nullif(btrim(psobservacao), ''), pkgkova.kvgetuser())
    RETURNING codlote, rowid INTO picodlote, psrowid;
  WHEN 'U', 'D' THEN
    vl := gxr.fin_exigelote(coalesce(picodlote, (SELECT l.codlote FROM gxr.fin_lotepagto l WHERE l.rowid = psrowid)));
    IF upper(psaction) = 'D' THEN
      IF EXISTS (SELECT 1 FROM gxr.fin_lotepagtotrans tr WHERE tr.codlote = vl.codlote) THEN
        PERFORM compat.erro_negocio('O lote ' || vl.codlote || ' tem títulos; use "Cancelar Lote".');
      END IF;
      DELETE FROM gxr.fin_lotepagto WHERE codlote = vl.codlote;
      RETURN;
    END IF;
    IF picodconta IS DISTINCT FROM vl.codconta OR piconstipobaixa IS DISTINCT FROM vl.constipobaixa THEN
      PERFORM compat.erro_negocio('A conta e o tipo de baixa de um lote não mudam.');
    END IF;
    UPDATE gxr.fin_lotepagto SET observacao = nullif(btrim(psobservacao), '') WHERE codlote = vl.codlote
    RETURNING codlote, rowid INTO picodlote, psrowid;
  ELSE
    PERFORM compat.erro_negocio('Ação inválida: ' || coalesce(psaction, '(nula)'));
  END CASE;
END $$;

-- A cheque lot: a new transaction takes a blank cheque of the lot's account; joining one,
-- the cheque given must be the transaction's.
CREATE OR REPLACE PROCEDURE pkgfin.lotepagto_addcheque(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, picodcheque numeric, pddtpagamento timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  r record;
  vq gxr.fin_cheque;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  r := gxr.fin_loteadiciona(picodlote, picodtransacao, picodtitulovencimento, 123, pddtpagamento);
  IF r.vnova THEN
    SELECT * INTO vq FROM gxr.fin_cheque q WHERE q.codcheque = picodcheque FOR UPDATE;
    IF NOT FOUND OR vq.codconta <> (r.vl).codconta THEN
      PERFORM compat.erro_negocio('Cheque não encontrado na conta do lote.');
    END IF;
    IF vq.conssituacao <> 80 OR vq.codlote IS NOT NULL THEN
      PERFORM compat.erro_negocio('O cheque ' || vq.numcheque || ' já foi utilizado.');
    END IF;
    UPDATE gxr.fin_cheque SET codlote = (r.vl).codlote WHERE codcheque = vq.codcheque;
    UPDATE gxr.fin_lotepagtotrans SET codcheque = vq.codcheque WHERE codtransacao = r.vtransacao;
  ELSIF picodcheque IS DISTINCT FROM (SELECT tr.codcheque FROM gxr.fin_lotepagtotrans tr WHERE tr.codtransacao = r.vtransacao) THEN
    PERFORM compat.erro_negocio('A transação ' || r.vtransacao || ' é paga por outro cheque.');
  END IF;
  picodtransacao := r.vtransacao;
END $$;

CREATE OR REPLACE PROCEDURE pkgfin.lotepagto_addinternet(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE r record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  r := gxr.fin_loteadiciona(picodlote, picodtransacao, picodtitulovencimento, 126, pddtpagamento);
  picodtransacao := r.vtransacao;
END $$;

CREATE OR REPLACE PROCEDURE pkgfin.lotepagto_addlegado(picodlote numeric, picodtitulovencimento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE r record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  r := gxr.fin_loteadiciona(picodlote, NULL, picodtitulovencimento, 129, NULL);
END $$;

-- Bank file, credit to the payee's account (232): bank, branch and account required.
CREATE OR REPLACE PROCEDURE pkgfin.lotepagto_addeletronicocc(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0), picodbanco numeric, piagencia numeric,
    psagenciadig text, piconta numeric, pscontadig text, psdigito text, picodfinalidade numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE r record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  r := gxr.fin_loteadiciona(picodlote, picodtransacao, picodtitulovencimento, 127, pddtpagamento);
  IF r.vnova THEN
    IF NOT EXISTS (SELECT 1 FROM gxr.fin_banco b WHERE b.codbanco = picodbanco AND b.numero ~ '^[0-9]+$') THEN
      PERFORM compat.erro_negocio('Informe o banco do favorecido.');
    END IF;
    IF coalesce(piagencia, 0) <= 0 OR coalesce(piconta, 0) <= 0 THEN
      PERFORM compat.erro_negocio('Informe a agência e a conta do favorecido.');
    END IF;
    UPDATE gxr.fin_lotepagtotrans
       SET constppagamento = 232, codbanco = picodbanco, agencia = piagencia, agenciadig = nullif(btrim(psagenciadig), ''),
           conta = piconta, contadig = nullif(btrim(pscontadig), ''), digito = nullif(btrim(psdigito), ''),
           codfinalidade = picodfinalidade::text
     WHERE codtransacao = r.vtransacao;
  END IF;
  picodtransacao := r.vtransacao;
END $$;

-- Bank file, a slip or utility bill (233) by its typed line's parts.
CREATE OR REPLACE PROCEDURE pkgfin.lotepagto_addeletronicobol(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0), pscodbanco text, pscodmoeda text, psdv text,
    psfatorvenc text, psvalor text, pscampolivre text, pscodigo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE r record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  r := gxr.fin_loteadiciona(picodlote, picodtransacao, picodtitulovencimento, 127, pddtpagamento);
  IF r.vnova THEN
    IF coalesce(pscodigo, '') !~ '^[0-9]{44,48}$' THEN
      PERFORM compat.erro_negocio('Informe a linha digitável do boleto.');
    END IF;
    UPDATE gxr.fin_lotepagtotrans
       SET constppagamento = 233, cb_codbanco = pscodbanco, cb_codmoeda = pscodmoeda, cb_dv = psdv, cb_fatorvenc = psfatorvenc,
           cb_valor = psvalor, cb_campolivre = pscampolivre, cb_codigo = pscodigo
     WHERE codtransacao = r.vtransacao;
  END IF;
  picodtransacao := r.vtransacao;
END $$;

-- Bank file, a slip found by the DDA scan: its bar code is the instalment's (cb_barra).
CREATE OR REPLACE PROCEDURE pkgfin.lotepagto_addeletronicoboldda(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  r record;
  vb text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  r := gxr.fin_loteadiciona(picodlote, picodtransacao, picodtitulovencimento, 127, pddtpagamento);
  IF r.vnova THEN
    SELECT v.cb_barra INTO vb FROM gxr.fin_titulovencimento v
     WHERE v.codtitulovencimento = picodtitulovencimento AND v.booldda = 1;
    IF coalesce(vb, '') !~ '^[0-9]{44}$' THEN
      PERFORM compat.erro_negocio('A parcela não tem boleto do DDA.');
    END IF;
    UPDATE gxr.fin_lotepagtotrans
       SET constppagamento = 233, booldda = 1, cb_codbanco = substr(vb, 1, 3), cb_codmoeda = substr(vb, 4, 1),
           cb_dv = substr(vb, 5, 1), cb_fatorvenc = substr(vb, 6, 4), cb_valor = substr(vb, 10, 10),
           cb_campolivre = substr(vb, 20, 25), cb_codigo = vb
     WHERE codtransacao = r.vtransacao;
  END IF;
  picodtransacao := r.vtransacao;
END $$;

-- Takes an instalment out of an open lot; a transaction left empty goes, its cheque free.
CREATE OR REPLACE PROCEDURE pkgfin.retiraitemtransacaocheque(picodtransacao numeric, picodtitulovencimento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vl gxr.fin_lotepagto;
  vtr gxr.fin_lotepagtotrans;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  SELECT * INTO vtr FROM gxr.fin_lotepagtotrans tr WHERE tr.codtransacao = picodtransacao;
  IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM gxr.fin_lotepagtotransit it
                               WHERE it.codtransacao = picodtransacao AND it.codtitulovencimento = picodtitulovencimento) THEN
    PERFORM compat.erro_negocio('Item do lote não encontrado.');
  END IF;
  vl := gxr.fin_exigelote(vtr.codlote);
  DELETE FROM gxr.fin_lotepagtotransit WHERE codtransacao = picodtransacao AND codtitulovencimento = picodtitulovencimento;
  UPDATE gxr.fin_titulovencimento SET conssituacao = 20, dhsituacao = localtimestamp(0), codlote = NULL
   WHERE codtitulovencimento = picodtitulovencimento;
  IF NOT EXISTS (SELECT 1 FROM gxr.fin_lotepagtotransit it WHERE it.codtransacao = picodtransacao) THEN
    DELETE FROM gxr.fin_lotepagtotrans WHERE codtransacao = picodtransacao;
    UPDATE gxr.fin_cheque SET codlote = NULL WHERE codcheque = vtr.codcheque AND conssituacao = 80;
  END IF;
END $$;

-- Cancels an open lot (93): its instalments open again, its cheques free.
CREATE OR REPLACE PROCEDURE pkgfin.cancelarlote(picodlote numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vl gxr.fin_lotepagto;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  vl := gxr.fin_exigelote(picodlote);
  UPDATE gxr.fin_titulovencimento v SET conssituacao = 20, dhsituacao = localtimestamp(0), codlote = NULL
   WHERE v.codtitulovencimento IN (SELECT it.codtitulovencimento FROM gxr.fin_lotepagtotransit it
                                     JOIN gxr.fin_lotepagtotrans tr ON tr.codtransacao = it.codtransacao
                                    WHERE tr.codlote = vl.codlote);
  UPDATE gxr.fin_cheque SET codlote = NULL WHERE codlote = vl.codlote AND conssituacao = 80;
  DELETE FROM gxr.fin_lotepagtotrans WHERE codlote = vl.codlote;
  UPDATE gxr.fin_lotepagto SET conssituacao = 93, dhsituacao = localtimestamp(0) WHERE codlote = vl.codlote;
END $$;

-- Closes an open lot. A bank-file lot (127) is sent (91), its instalments sent to the bank
-- (22) until the return settles them. Any other kind is settled (92): per transaction one cash
-- movement of the account (origin 72) for its total, the instalments settled (23) with the
-- date, account, kind and lot; a cheque is issued (81) for the total and keeps what it paid.
CREATE OR REPLACE PROCEDURE pkgfin.aprovarlote(picodlote numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vl gxr.fin_lotepagto;
  vc gxr.fin_conta;
  vtr gxr.fin_lotepagtotrans;
  vtotal numeric;
  vdata timestamp;
  vmov numeric;
  vdoc text;
  vnominal text;
  vcheque gxr.fin_cheque;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  vl := gxr.fin_exigelote(picodlote);
  vc := gxr.fin_exigeconta(vl.codconta);
  IF NOT EXISTS (SELECT 1 FROM gxr.fin_lotepagtotrans tr WHERE tr.codlote = vl.codlote) THEN
    PERFORM compat.erro_negocio('O lote ' || vl.codlote || ' não tem títulos a pagar.');
  END IF;
  -- Every instalment still payable by the caller: its title's company released, still in the lot.
  PERFORM gxr.glb_exigeempresa(t.codempresa)
     FROM gxr.fin_lotepagtotrans tr
     JOIN gxr.fin_lotepagtotransit it ON it.codtransacao = tr.codtransacao
     JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
     JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
    WHERE tr.codlote = vl.codlote;
  IF vl.constipobaixa = 127 THEN
    UPDATE gxr.fin_titulovencimento v SET conssituacao = 22, dhsituacao = localtimestamp(0)
     WHERE v.codlote = vl.codlote AND v.conssituacao = 21;
    UPDATE gxr.fin_lotepagto SET conssituacao = 91, dhsituacao = localtimestamp(0) WHERE codlote = vl.codlote;
    RETURN;
  END IF;
  FOR vtr IN SELECT * FROM gxr.fin_lotepagtotrans tr WHERE tr.codlote = vl.codlote ORDER BY tr.codtransacao LOOP
    SELECT sum(gxr.fin_totalapagar(it.codtitulovencimento)) INTO vtotal
      FROM gxr.fin_lotepagtotransit it WHERE it.codtransacao = vtr.codtransacao;
    vdata := coalesce(vtr.dtpagamento, current_date);
    vdoc := 'Lote ' || vl.codlote;
    IF vtr.codcheque IS NOT NULL THEN
      SELECT * INTO vcheque FROM gxr.fin_cheque q WHERE q.codcheque = vtr.codcheque FOR UPDATE;
      vdoc := 'Cheque ' || vcheque.numcheque;
    END IF;
    SELECT coalesce(nullif(t.nominal, ''), p.nome) INTO vnominal
      FROM gxr.fin_lotepagtotransit it
      JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = it.codtitulovencimento
      JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
      LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = t.codpessoa
     WHERE it.codtransacao = vtr.codtransacao ORDER BY it.codtitulovencimento LIMIT 1;
    vmov := NULL;
    IF vtotal <> 0 THEN
      vmov := gxr.fin_lancamovimento(vl.codconta, vdata, vdoc, 'Pagamento - ' || coalesce(vnominal, vdoc), -vtotal, 72);
      UPDATE gxr.fin_lotepagtotrans SET codmovimentacao = vmov WHERE codtransacao = vtr.codtransacao;
    END IF;
    UPDATE gxr.fin_titulovencimento v
       SET conssituacao = 23, dhsituacao = localtimestamp(0), dtpagamento = vdata, codconta = vl.codconta,
           constipobaixa = vl.constipobaixa, documentobaixa = vdoc
     WHERE v.codtitulovencimento IN (SELECT it.codtitulovencimento FROM gxr.fin_lotepagtotransit it
                                      WHERE it.codtransacao = vtr.codtransacao);
    IF vtr.codcheque IS NOT NULL THEN
      IF vtotal <= 0 THEN
        PERFORM compat.erro_negocio('O cheque ' || vcheque.numcheque || ' do lote ' || vl.codlote || ' não tem valor a pagar.');
      END IF;
      UPDATE gxr.fin_cheque SET conssituacao = 81, dtemissao = vdata, valor = vtotal, nominal = vnominal
       WHERE codcheque = vtr.codcheque;
      INSERT INTO gxr.fin_chequepagamento (codcheque, codtitulovencimento, codmovimentacao)
      SELECT vtr.codcheque, it.codtitulovencimento, vmov FROM gxr.fin_lotepagtotransit it WHERE it.codtransacao = vtr.codtransacao;
    END IF;
  END LOOP;
  PERFORM gxr.fin_recalculasituacao(t.codtitulo)
     FROM (SELECT DISTINCT v.codtitulo FROM gxr.fin_titulovencimento v WHERE v.codlote = vl.codlote) t;
  UPDATE gxr.fin_lotepagto SET conssituacao = 92, dhsituacao = localtimestamp(0) WHERE codlote = vl.codlote;
END $$;

-- Settles one open instalment by hand: a cash movement of the account (origin 72) for what
-- it costs, the instalment settled (23) with its payment data, the title's situation after it.
CREATE OR REPLACE PROCEDURE pkgfin.pagamanual(picodtitulovencimento numeric, pddtpagamento timestamp(0),
    picodconta numeric, pitipobaixa numeric, psdocumento text, psobservacaobaixa text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vc gxr.fin_conta;
  vv gxr.fin_titulovencimento;
  vtotal numeric;
  vmov numeric;
  vnominal text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  vc := gxr.fin_exigeconta(picodconta);
  IF vc.boolpodepagar <> 1 THEN
    PERFORM compat.erro_negocio('A conta ' || vc.descricaoconta || ' não pode ser usada para pagamentos.');
  END IF;
  vv := gxr.fin_exigeparcelapagavel(picodtitulovencimento, picodconta);
  IF pddtpagamento IS NULL THEN PERFORM compat.erro_negocio('Informe a data do pagamento.'); END IF;
  IF nullif(btrim(psdocumento), '') IS NULL THEN PERFORM compat.erro_negocio('Informe o documento da baixa.'); END IF;
  vtotal := gxr.fin_totalapagar(vv.codtitulovencimento);
  SELECT coalesce(nullif(t.nominal, ''), p.nome) INTO vnominal
    FROM gxr.fin_titulo t LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = t.codpessoa WHERE t.codtitulo = vv.codtitulo;
  IF vtotal <> 0 THEN
    vmov := gxr.fin_lancamovimento(picodconta, pddtpagamento, psdocumento, 'Pagamento - ' || coalesce(vnominal, psdocumento),
                                   -vtotal, 72);
  END IF;
  UPDATE gxr.fin_titulovencimento
     SET conssituacao = 23, dhsituacao = localtimestamp(0), dtpagamento = date_trunc('day', pddtpagamento),
         codconta = picodconta, constipobaixa = pitipobaixa, documentobaixa = btrim(psdocumento),
         observacaobaixa = nullif(btrim(psobservacaobaixa), ''), codmovimentacao = vmov
   WHERE codtitulovencimento = vv.codtitulovencimento;
  PERFORM gxr.fin_recalculasituacao(vv.codtitulo);
END $$;

-- "Alterar" of the payables-due screen (access code 154): the title goes into renegotiation so
-- that its form may change it; pkgfin.tituloliberar releases it again afterwards.
CREATE PROCEDURE gxr.fin_pendenterenegocia(picodtitulo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_Pendente');
  PERFORM gxr.fin_exigeacesso(154);
  CALL pkgfin.titulorenegociar(picodtitulo);
END $$;
REVOKE EXECUTE ON PROCEDURE gxr.fin_pendenterenegocia(numeric) FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE gxr.fin_pendenterenegocia(numeric) TO gxr_usuario;
