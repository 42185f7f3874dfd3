-- DDA: the bank's list of slips issued against the company, read from its CNAB 240 file into
-- a lot of one account. The client sends the file header and each pair of segment G and H
-- lines; the database reads their fields (positions in docs/payables.md), finds the supplier
-- by CNPJ/CPF and the open instalment the slip pays, and applying the lot stores each matched
-- slip's bar code on its instalment. Loaded after pkgfin; its members here replace the
-- declared ones.

INSERT INTO gxr.fin_constante (codgrupo, codconstante, descricao) VALUES
  (18, 180, 'Título localizado'), (18, 181, 'Atribuído manualmente'), (18, 182, 'Fornecedor não cadastrado'),
  (18, 183, 'Título não localizado'), (18, 184, 'Aplicado'),
  (19, 190, 'Entrada de título'), (19, 191, 'Alteração de título'), (19, 192, 'Baixa de título'),
  (19, 199, 'Outros movimentos')
  ON CONFLICT DO NOTHING;

-- An instalment to be paid through its DDA slip (the bar code came from a DDA lot).
ALTER TABLE gxr.fin_titulovencimento ADD COLUMN booldda numeric(1) NOT NULL DEFAULT 0 CHECK (booldda IN (0, 1));

CREATE SEQUENCE gxr.seq_fin_ddalote START 1;
CREATE TABLE gxr.fin_ddalote (
  codlote           numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_fin_ddalote'),
  codconta          numeric(10)  NOT NULL REFERENCES gxr.fin_conta,
  codempresa        numeric(10)  NOT NULL REFERENCES gxr.glb_empresa,
  linhaheader       varchar(240) NOT NULL,
  codbanco          varchar(3)   NOT NULL,
  dhgeracao         timestamp(0),
  nsa               numeric(6),
  nomearquivo       varchar(500),
  hasharquivo       varchar(64),
  codusuario        integer      NOT NULL,
  dhcadastro        timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  codusuarioaplicou integer,
  dhaplicacao       timestamp(0),
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX ON gxr.fin_ddalote (codconta, hasharquivo);

CREATE TABLE gxr.fin_ddaloteitem (
  codlote             numeric(10)   NOT NULL REFERENCES gxr.fin_ddalote ON DELETE CASCADE,
  coditem             numeric(10)   NOT NULL CHECK (coditem > 0),
  linhag              varchar(240)  NOT NULL,
  linhah              varchar(240)  NOT NULL,
  conspodeaplicar     numeric(1)    NOT NULL DEFAULT 0 CHECK (conspodeaplicar IN (0, 1)),
  conssituacaoitem    numeric(10)   NOT NULL CHECK (conssituacaoitem BETWEEN 180 AND 184),
  codtitulovencimento numeric(10)   REFERENCES gxr.fin_titulovencimento,
  conscodmovimento    numeric(10)   NOT NULL CHECK (conscodmovimento BETWEEN 190 AND 199),
  codigomovimento     varchar(2)    NOT NULL,
  cb_codbanco varchar(3), cb_moeda varchar(1), cb_dac varchar(1), cb_vencimento varchar(4), cb_valor numeric(15,2),
  cb_campolivre varchar(25),
  for_tpinscricao varchar(1), for_inscricao varchar(15), for_nome varchar(30), codfornecedor numeric(10),
  sac_tpinscricao varchar(1), sac_inscricao varchar(15), sac_nome varchar(40),
  dtvencimento timestamp(0), valortitulo numeric(15,2), valormoeda numeric(15,5), codigomoeda varchar(2),
  numerodocumento varchar(15), dtemissao timestamp(0),
  cob_agencia varchar(5), cob_agdig varchar(1), cob_praca varchar(10), cob_carteira varchar(1),
  cob_esptitulo varchar(2), cob_dtlimite timestamp(0),
  juros_cod varchar(1), juros_data timestamp(0), juros_valor numeric(15,2),
  multa_cod varchar(1), multa_data timestamp(0), multa_valor numeric(15,2),
  desc1_cod varchar(1), desc1_data timestamp(0), desc1_valor numeric(15,2),
  desc2_cod varchar(1), desc2_data timestamp(0), desc2_valor numeric(15,2),
  desc3_cod varchar(1), desc3_data timestamp(0), desc3_valor numeric(15,2),
  abatimento numeric(15,2), prost_cod varchar(1), prost_dias numeric(2),
  instrucao1 varchar(40), instrucao2 varchar(40),
  rowid               text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codlote, coditem)
);

CREATE VIEW gxr.vw_fin_ddalote WITH (security_barrier) AS
  SELECT l.codlote, l.codconta, c.descricaoconta AS nomeconta, l.codempresa, l.codbanco, l.dhgeracao, l.nsa,
         l.nomearquivo, l.hasharquivo, l.dhcadastro, u.nome AS usuario, l.dhaplicacao, ua.nome AS usuarioaplicou,
         (SELECT count(*) FROM gxr.fin_ddaloteitem i WHERE i.codlote = l.codlote) AS itens, l.rowid
    FROM gxr.fin_ddalote l
    JOIN gxr.fin_conta c ON c.codconta = l.codconta
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = l.codusuario
    LEFT JOIN gxr.glb_usuario ua ON ua.codusuario = l.codusuarioaplicou
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(l.codempresa);

CREATE VIEW gxr.vw_fin_ddaloteitem WITH (security_barrier) AS
  SELECT i.codlote, i.coditem, i.conspodeaplicar, i.conssituacaoitem, s.descricao AS v_situacaoitem,
         i.codtitulovencimento, v.codtitulo AS v_codtitulo, i.conscodmovimento, m.descricao AS v_tipomovimento,
         i.codigomovimento AS v_codigomovimento, i.cb_codbanco, i.cb_moeda, i.cb_dac, i.cb_vencimento, i.cb_valor,
         i.cb_campolivre, i.cb_codbanco || i.cb_moeda || i.cb_dac || i.cb_vencimento
           || lpad((i.cb_valor * 100)::bigint::text, 10, '0') || i.cb_campolivre AS v_codigobarras,
         i.for_tpinscricao, i.for_inscricao,
         CASE i.for_tpinscricao
           WHEN '1' THEN regexp_replace(right(i.for_inscricao, 11), '^(\d{3})(\d{3})(\d{3})(\d{2})$', '\1.\2.\3-\4')
           ELSE regexp_replace(right(i.for_inscricao, 14), '^(\d{2})(\d{3})(\d{3})(\d{4})(\d{2})$', '\1.\2.\3/\4-\5')
         END AS v_for_cnpjcpf, i.for_nome, i.codfornecedor, f.nome AS v_fornecedor,
         i.sac_tpinscricao, i.sac_inscricao, i.sac_nome, i.dtvencimento, i.valortitulo, i.valormoeda, i.codigomoeda,
         i.numerodocumento, i.dtemissao, i.cob_agencia, i.cob_agdig, i.cob_praca, i.cob_carteira, i.cob_esptitulo,
         i.cob_dtlimite, i.juros_cod, i.juros_data, i.juros_valor, i.multa_cod, i.multa_data, i.multa_valor,
         i.desc1_cod, i.desc1_data, i.desc1_valor, i.desc2_cod, i.desc2_data, i.desc2_valor,
         i.desc3_cod, i.desc3_data, i.desc3_valor, i.abatimento, i.prost_cod, i.prost_dias,
         i.instrucao1, i.instrucao2, l.codempresa, l.codconta, l.dhaplicacao, i.rowid
    FROM gxr.fin_ddaloteitem i
    JOIN gxr.fin_ddalote l ON l.codlote = i.codlote
    LEFT JOIN gxr.fin_titulovencimento v ON v.codtitulovencimento = i.codtitulovencimento
    LEFT JOIN gxr.glb_pessoa f ON f.codpessoa = i.codfornecedor
    LEFT JOIN gxr.fin_constante s ON s.codgrupo = 18 AND s.codconstante = i.conssituacaoitem
    LEFT JOIN gxr.fin_constante m ON m.codgrupo = 19 AND m.codconstante = i.conscodmovimento
   WHERE gxr.glb_administrador() OR gxr.glb_empresaliberada(l.codempresa);
GRANT SELECT ON gxr.vw_fin_ddalote, gxr.vw_fin_ddaloteitem TO gxr_usuario;

-- Fields of a fixed-width line (1-based position): text trimmed (null when blank), whole
-- number with implied decimals, and a DDMMAAAA date (zeros or blanks: none).
CREATE FUNCTION gxr.fin_ddatexto(pslinha text, piini int, pitam int) RETURNS text
  LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
  AS $$ SELECT nullif(btrim(substr(pslinha, piini, pitam)), '') $$;

CREATE FUNCTION gxr.fin_ddanumero(pslinha text, piini int, pitam int, pidec int) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE SET search_path = compat, pg_catalog, pg_temp
  AS $$
DECLARE vs text := btrim(substr(pslinha, piini, pitam));
BEGIN
  IF vs = '' THEN RETURN NULL; END IF;
  IF vs !~ '^[0-9]+$' THEN
    PERFORM compat.erro_negocio(format('Campo numérico inválido na posição %s: "%s".', piini, vs));
  END IF;
  RETURN vs::numeric / (10::numeric ^ pidec);
END $$;

CREATE FUNCTION gxr.fin_ddadata(pslinha text, piini int) RETURNS timestamp(0)
  LANGUAGE plpgsql IMMUTABLE SET search_path = compat, pg_catalog, pg_temp
  AS $$
DECLARE vs text := btrim(substr(pslinha, piini, 8));
BEGIN
  IF vs = '' OR vs = '00000000' THEN RETURN NULL; END IF;
  IF vs !~ '^[0-9]{8}$' THEN
    PERFORM compat.erro_negocio(format('Data inválida na posição %s: "%s".', piini, vs));
  END IF;
  RETURN pg_catalog.to_date(vs, 'DDMMYYYY');
EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
  PERFORM compat.erro_negocio(format('Data inválida na posição %s: "%s".', piini, vs));
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_ddatexto(text, int, int), gxr.fin_ddanumero(text, int, int, int),
  gxr.fin_ddadata(text, int) FROM PUBLIC;

-- A DDA lot of the caller's company, locked; refused once applied.
CREATE FUNCTION gxr.fin_exigeddalote(picodlote numeric) RETURNS gxr.fin_ddalote
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vl gxr.fin_ddalote;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_DDA');
  SELECT * INTO vl FROM gxr.fin_ddalote WHERE codlote = picodlote FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Lote DDA ' || coalesce(picodlote::text, '(nulo)') || ' não encontrado.');
  END IF;
  PERFORM gxr.fin_exigeconta(vl.codconta, false);
  IF vl.dhaplicacao IS NOT NULL THEN
    PERFORM compat.erro_negocio('O lote DDA ' || vl.codlote || ' já foi aplicado em '
                                || to_char(vl.dhaplicacao, 'DD/MM/YYYY HH24:MI') || ' e não pode ser alterado.');
  END IF;
  RETURN vl;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_exigeddalote(numeric) FROM PUBLIC;

-- Records the name and content digest (SHA-256, hex) of the file a new lot was read from, so
-- that importing the same file again for the account shows that lot instead of a new one.
CREATE FUNCTION gxr.fin_ddaregistraarquivo(picodlote numeric, psnome text, pshash text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vl gxr.fin_ddalote;
BEGIN
  vl := gxr.fin_exigeddalote(picodlote);
  IF vl.nomearquivo IS NOT NULL THEN
    PERFORM compat.erro_negocio('O lote DDA ' || vl.codlote || ' já tem o seu arquivo.');
  END IF;
  IF pshash IS NULL OR pshash !~ '^[0-9a-f]{64}$' OR nullif(btrim(psnome), '') IS NULL THEN
    PERFORM compat.erro_negocio('Informe o nome e o resumo SHA-256 do arquivo DDA.');
  END IF;
  UPDATE gxr.fin_ddalote SET nomearquivo = btrim(psnome), hasharquivo = pshash WHERE codlote = vl.codlote;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.fin_ddaregistraarquivo(numeric, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION gxr.fin_ddaregistraarquivo(numeric, text, text) TO gxr_usuario;

DROP FUNCTION pkgfin.dda_cadlote(numeric, text);
DROP PROCEDURE pkgfin.dda_caddetalhe(numeric, numeric, text, text);
DROP PROCEDURE pkgfin.dda_atribuititulo(numeric, numeric, numeric);
DROP PROCEDURE pkgfin.dda_aplicarlote(numeric);

-- A new lot of an account from the file header (record type 0): the bank must be the
-- account's.
CREATE FUNCTION pkgfin.dda_cadlote(picodconta numeric, pslinhaheader text) RETURNS numeric
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vc gxr.fin_conta;
  vbanco text;
  vlinha text := rpad(coalesce(pslinhaheader, ''), 240);
  vlote numeric;
  vdata timestamp(0);
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_DDA');
  vc := gxr.fin_exigeconta(picodconta);
  IF substr(vlinha, 8, 1) <> '0' OR substr(vlinha, 1, 3) !~ '^[0-9]{3}$' THEN
    PERFORM compat.erro_negocio('A primeira linha do arquivo não é o header de um arquivo CNAB 240.');
  END IF;
  SELECT b.numero INTO vbanco FROM gxr.fin_banco b WHERE b.codbanco = vc.codbanco;
  IF vbanco IS DISTINCT FROM substr(vlinha, 1, 3) THEN
    PERFORM compat.erro_negocio('O arquivo é do banco ' || substr(vlinha, 1, 3) || ' e a conta ' || vc.descricaoconta
                                || ' é do banco ' || coalesce(vbanco, '(nenhum)') || '.');
  END IF;
  vdata := gxr.fin_ddadata(vlinha, 144);
  IF vdata IS NOT NULL AND substr(vlinha, 152, 6) ~ '^[0-2][0-9][0-5][0-9][0-5][0-9]$' THEN
    vdata := vdata + to_timestamp(substr(vlinha, 152, 6), 'HH24MISS')::time;
  END IF;
  INSERT INTO gxr.fin_ddalote (codconta, codempresa, linhaheader, codbanco, dhgeracao, nsa, codusuario)
  VALUES (vc.codconta, vc.codempresa, rtrim(vlinha), substr(vlinha, 1, 3), vdata,
          gxr.fin_ddanumero(vlinha, 158, 6, 0), pkgkova.kvgetuser())
  RETURNING codlote INTO vlote;
  RETURN vlote;
END $$;

-- One slip: its segment G and H lines read into the item, the supplier found by its CNPJ/CPF
-- and, for a new or changed slip, the one open instalment of an open title of that supplier in
-- the lot's company with the same value and due date (not taken by another item of the lot).
CREATE PROCEDURE pkgfin.dda_caddetalhe(picodlote numeric, picoditem numeric, pslinhag text, pslinhah text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vl gxr.fin_ddalote;
  g text := rpad(coalesce(pslinhag, ''), 240);
  h text := rpad(coalesce(pslinhah, ''), 240);
  i gxr.fin_ddaloteitem;
  vdoc text;
  vvencs numeric[];
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_DDA');
  vl := gxr.fin_exigeddalote(picodlote);
  IF picoditem IS NULL OR picoditem <= 0 THEN PERFORM compat.erro_negocio('Número de item inválido.'); END IF;
  IF substr(g, 8, 1) <> '3' OR substr(g, 14, 1) <> 'G' THEN
    PERFORM compat.erro_negocio('O item ' || picoditem || ' não começa por uma linha do segmento G.');
  END IF;
  IF substr(h, 8, 1) <> '3' OR substr(h, 14, 1) <> 'H' THEN
    PERFORM compat.erro_negocio('O item ' || picoditem || ' não tem a linha do segmento H após o segmento G.');
  END IF;
  i.codlote := vl.codlote;
  i.coditem := picoditem;
  i.linhag := rtrim(g);
  i.linhah := rtrim(h);
  i.codigomovimento := substr(g, 16, 2);
  i.conscodmovimento := CASE i.codigomovimento WHEN '01' THEN 190 WHEN '02' THEN 191 WHEN '03' THEN 192 ELSE 199 END;
  i.cb_codbanco := substr(g, 18, 3);
  i.cb_moeda := substr(g, 21, 1);
  i.cb_dac := substr(g, 22, 1);
  i.cb_vencimento := substr(g, 23, 4);
  i.cb_valor := gxr.fin_ddanumero(g, 27, 10, 2);
  i.cb_campolivre := substr(g, 37, 25);
  i.for_tpinscricao := gxr.fin_ddatexto(g, 62, 1);
  i.for_inscricao := gxr.fin_ddatexto(g, 63, 15);
  i.for_nome := gxr.fin_ddatexto(g, 78, 30);
  i.dtvencimento := gxr.fin_ddadata(g, 108);
  i.valortitulo := gxr.fin_ddanumero(g, 116, 15, 2);
  i.valormoeda := gxr.fin_ddanumero(g, 131, 15, 5);
  i.codigomoeda := gxr.fin_ddatexto(g, 146, 2);
  i.numerodocumento := gxr.fin_ddatexto(g, 148, 15);
  i.cob_agencia := gxr.fin_ddatexto(g, 163, 5);
  i.cob_agdig := gxr.fin_ddatexto(g, 168, 1);
  i.cob_praca := gxr.fin_ddatexto(g, 169, 10);
  i.cob_carteira := gxr.fin_ddatexto(g, 179, 1);
  i.cob_esptitulo := gxr.fin_ddatexto(g, 180, 2);
  i.dtemissao := gxr.fin_ddadata(g, 182);
  i.juros_cod := gxr.fin_ddatexto(g, 190, 1);
  i.juros_data := gxr.fin_ddadata(g, 191);
  i.juros_valor := gxr.fin_ddanumero(g, 199, 15, 2);
  i.desc1_cod := gxr.fin_ddatexto(g, 214, 1);
  i.desc1_data := gxr.fin_ddadata(g, 215);
  i.desc1_valor := gxr.fin_ddanumero(g, 223, 15, 2);
  i.prost_cod := gxr.fin_ddatexto(g, 238, 1);
  i.prost_dias := gxr.fin_ddanumero(g, 239, 2, 0);
  i.sac_tpinscricao := gxr.fin_ddatexto(h, 18, 1);
  i.sac_inscricao := gxr.fin_ddatexto(h, 19, 15);
  i.sac_nome := gxr.fin_ddatexto(h, 34, 40);
  i.desc2_cod := gxr.fin_ddatexto(h, 74, 1);
  i.desc2_data := gxr.fin_ddadata(h, 75);
  i.desc2_valor := gxr.fin_ddanumero(h, 83, 15, 2);
  i.desc3_cod := gxr.fin_ddatexto(h, 98, 1);
  i.desc3_data := gxr.fin_ddadata(h, 99);
  i.desc3_valor := gxr.fin_ddanumero(h, 107, 15, 2);
  i.multa_cod := gxr.fin_ddatexto(h, 122, 1);
  i.multa_data := gxr.fin_ddadata(h, 123);
  i.multa_valor := gxr.fin_ddanumero(h, 131, 15, 2);
  i.abatimento := gxr.fin_ddanumero(h, 146, 15, 2);
  i.instrucao1 := gxr.fin_ddatexto(h, 161, 40);
  i.instrucao2 := gxr.fin_ddatexto(h, 201, 40);
  -- A CPF is the last 11 digits of the field, a CNPJ the last 14.
  vdoc := right(coalesce(i.for_inscricao, ''), CASE i.for_tpinscricao WHEN '1' THEN 11 ELSE 14 END);
  SELECT p.codpessoa INTO i.codfornecedor FROM gxr.glb_pessoa p
   WHERE vdoc <> '' AND regexp_replace(p.documento, '[^0-9]', '', 'g') = vdoc ORDER BY p.codpessoa LIMIT 1;
  IF i.codfornecedor IS NULL THEN
    i.conssituacaoitem := 182;
  ELSE
    i.conssituacaoitem := 183;
    IF i.conscodmovimento IN (190, 191) THEN
      SELECT array_agg(v.codtitulovencimento) INTO vvencs
        FROM gxr.fin_titulovencimento v
        JOIN gxr.fin_titulo t ON t.codtitulo = v.codtitulo
       WHERE v.conssituacao = 20 AND t.conssituacao = 10 AND t.codempresa = vl.codempresa
         AND t.codpessoa = i.codfornecedor AND v.valor = i.valortitulo AND v.dtvencimento::date = i.dtvencimento::date
         AND NOT EXISTS (SELECT 1 FROM gxr.fin_ddaloteitem x
                          WHERE x.codlote = vl.codlote AND x.codtitulovencimento = v.codtitulovencimento);
      IF cardinality(vvencs) = 1 THEN
        i.codtitulovencimento := vvencs[1];
        i.conspodeaplicar := 1;
        i.conssituacaoitem := 180;
      END IF;
    END IF;
  END IF;
  i.conspodeaplicar := coalesce(i.conspodeaplicar, 0);
  i.rowid := compat.novo_rowid();
  IF EXISTS (SELECT 1 FROM gxr.fin_ddaloteitem x WHERE x.codlote = vl.codlote AND x.coditem = picoditem) THEN
    PERFORM compat.erro_negocio('O item ' || picoditem || ' já existe no lote DDA ' || vl.codlote || '.');
  END IF;
  INSERT INTO gxr.fin_ddaloteitem SELECT i.*;
END $$;

-- Links a new slip (190) of a known supplier by hand to an open instalment of an open title of
-- that supplier, in the lot's company, of the slip's value.
CREATE PROCEDURE pkgfin.dda_atribuititulo(picodlote numeric, picoditem numeric, picodtitulovencimento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vl gxr.fin_ddalote;
  i gxr.fin_ddaloteitem;
  v record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_DDA');
  vl := gxr.fin_exigeddalote(picodlote);
  SELECT * INTO i FROM gxr.fin_ddaloteitem x WHERE x.codlote = vl.codlote AND x.coditem = picoditem FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Item ' || coalesce(picoditem::text, '(nulo)') || ' não encontrado no lote.'); END IF;
  IF i.conscodmovimento <> 190 OR i.codfornecedor IS NULL OR i.codtitulovencimento IS NOT NULL THEN
    PERFORM compat.erro_negocio('Só um título novo (entrada) de fornecedor cadastrado e ainda sem vencimento '
                                || 'pode ser atribuído manualmente.');
  END IF;
  SELECT tv.codtitulovencimento, tv.valor, tv.conssituacao, t.conssituacao AS sittitulo, t.codempresa, t.codpessoa
    INTO v
    FROM gxr.fin_titulovencimento tv JOIN gxr.fin_titulo t ON t.codtitulo = tv.codtitulo
   WHERE tv.codtitulovencimento = picodtitulovencimento FOR UPDATE OF tv;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Vencimento de título a pagar não encontrado.'); END IF;
  IF v.codempresa <> vl.codempresa THEN
    PERFORM compat.erro_negocio('O título é de outra empresa que a do lote DDA.');
  END IF;
  IF v.codpessoa IS DISTINCT FROM i.codfornecedor THEN
    PERFORM compat.erro_negocio('O título é de outro fornecedor que o do boleto.');
  END IF;
  IF v.conssituacao <> 20 OR v.sittitulo <> 10 THEN
    PERFORM compat.erro_negocio('O vencimento escolhido não está em aberto.');
  END IF;
  IF v.valor <> i.valortitulo THEN
    PERFORM compat.erro_negocio('O valor do vencimento (' || replace(to_char(v.valor, 'FM999999999990.00'), '.', ',')
                                || ') difere do valor do boleto (' || replace(to_char(i.valortitulo, 'FM999999999990.00'), '.', ',') || ').');
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.fin_ddaloteitem x WHERE x.codlote = vl.codlote
                AND x.codtitulovencimento = picodtitulovencimento) THEN
    PERFORM compat.erro_negocio('O vencimento escolhido já está atribuído a outro item deste lote.');
  END IF;
  UPDATE gxr.fin_ddaloteitem SET codtitulovencimento = picodtitulovencimento, conspodeaplicar = 1, conssituacaoitem = 181
   WHERE codlote = vl.codlote AND coditem = picoditem;
END $$;

-- Applies a lot once: each item marked applicable stores its slip's bar code on its instalment
-- (still open), which is then paid through its DDA slip.
CREATE PROCEDURE pkgfin.dda_aplicarlote(picodlote numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vl gxr.fin_ddalote;
  r record;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPAGA_DDA');
  vl := gxr.fin_exigeddalote(picodlote);
  FOR r IN SELECT x.coditem, x.codtitulovencimento,
                  x.cb_codbanco || x.cb_moeda || x.cb_dac || x.cb_vencimento
                    || lpad((x.cb_valor * 100)::bigint::text, 10, '0') || x.cb_campolivre AS v_codigobarras
             FROM gxr.fin_ddaloteitem x
            WHERE x.codlote = vl.codlote AND x.conspodeaplicar = 1 AND x.codtitulovencimento IS NOT NULL
            ORDER BY x.coditem
  LOOP
    UPDATE gxr.fin_titulovencimento SET cb_barra = r.v_codigobarras, booldda = 1
     WHERE codtitulovencimento = r.codtitulovencimento AND conssituacao = 20;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('O vencimento do item ' || r.coditem || ' não está mais em aberto; '
                                  || 'nada do lote foi aplicado.');
    END IF;
    UPDATE gxr.fin_ddaloteitem SET conssituacaoitem = 184 WHERE codlote = vl.codlote AND coditem = r.coditem;
  END LOOP;
  UPDATE gxr.fin_ddalote SET dhaplicacao = localtimestamp(0), codusuarioaplicou = pkgkova.kvgetuser()
   WHERE codlote = vl.codlote;
END $$;

