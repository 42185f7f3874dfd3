-- The states of a proposal sheet and what its acceptance makes: sent and awaiting acceptance,
-- rejected (closed, or corrected in a new version), cancelled, blocked by the pricing and
-- released, approved (a cost centre, a contract and its first contract sheet, as asked) and the
-- approval reversed, duplicated. Each member checks the proposal's company and the access code
-- of the sheets (277) in it, and the state it starts from; a refusal changes nothing.

-- What an approval made, so that reversing it removes exactly that.
CREATE TABLE gxr.dvcl_propostaaprovacao (
  codproposta        bigint       PRIMARY KEY REFERENCES gxr.dvcl_proposta ON DELETE CASCADE,
  dtimplantacao      timestamp(0) NOT NULL,
  documento          varchar(14)  NOT NULL,
  codccusto          numeric(10),
  ccustonovo         boolean      NOT NULL DEFAULT false,
  codcontrato        numeric(10),
  contratonovo       boolean      NOT NULL DEFAULT false,
  codplanilhacontrato numeric(10),
  codplanilhaprecos  numeric(10),
  codclientenovo     numeric(10),
  dhaprovacao        timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
ALTER TABLE gxr.dvcl_propostaaprovacao OWNER TO gxr_owner;

-- How many blocking confirmations of the current pricing sheet were last released.
ALTER TABLE gxr.dvcl_proposta ADD COLUMN bloqueiosliberados numeric(5) NOT NULL DEFAULT 0;
-- A contract sheet's situation (140 being drafted, 141 approved, 142 cancelled).
ALTER TABLE gxr.ctcl_planilha ADD COLUMN IF NOT EXISTS conssituacao numeric(3) DEFAULT 140;

-- The active rejection reasons, as the acceptance dialog offers them.
CREATE VIEW gxr.vw_dvcl_propostamotivorejativo AS
  SELECT m.codmotivorej, m.nomemotivorej, m.boolativo FROM gxr.dvcl_propostamotivorej m WHERE coalesce(m.boolativo, 1) = 1;
GRANT SELECT ON gxr.vw_dvcl_propostamotivorejativo TO gxr_usuario;

-- ---------------------------------------------------------------------------------------------
-- Helpers.

-- A CPF (11 digits) or CNPJ (14) whose check digits hold; punctuation is ignored.
CREATE FUNCTION gxr.glb_documentovalido(psdocumento text) RETURNS boolean
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  v text := regexp_replace(coalesce(psdocumento, ''), '[^0-9]', '', 'g');
  vn int := length(v);
  vpesos int[];
  vsoma int;
  vdigito int;
  i int;
  k int;
BEGIN
  IF vn NOT IN (11, 14) OR v ~ '^(.)\1*$' THEN
    RETURN false;
  END IF;
  FOR k IN 1 .. 2 LOOP
    vsoma := 0;
    IF vn = 11 THEN
      FOR i IN 1 .. 8 + k LOOP
        vsoma := vsoma + substr(v, i, 1)::int * (10 + k - i);
      END LOOP;
      vdigito := (vsoma * 10) % 11 % 10;
    ELSE
      vpesos := CASE k WHEN 1 THEN '{5,4,3,2,9,8,7,6,5,4,3,2}'::int[] ELSE '{6,5,4,3,2,9,8,7,6,5,4,3,2}'::int[] END;
      FOR i IN 1 .. 11 + k LOOP
        vsoma := vsoma + substr(v, i, 1)::int * vpesos[i];
      END LOOP;
      vdigito := CASE WHEN vsoma % 11 < 2 THEN 0 ELSE 11 - vsoma % 11 END;
    END IF;
    IF vdigito <> substr(v, vn - 2 + k, 1)::int THEN
      RETURN false;
    END IF;
  END LOOP;
  RETURN true;
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_documentovalido(text) TO gxr_usuario;

-- Copies the rows of a pricing sheet's detail table to another sheet (every column but the
-- sheet, the row id and, when given, a generated key).
CREATE FUNCTION gxr.prop_copialinhas(ptabela text, porigem numeric, pdestino numeric, pchave text DEFAULT NULL) RETURNS void
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE vcolunas text;
BEGIN
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO vcolunas
    FROM pg_attribute a
   WHERE a.attrelid = ('gxr.' || quote_ident(ptabela))::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('codplanilha', 'rowid') AND a.attname IS DISTINCT FROM pchave;
  EXECUTE format('INSERT INTO gxr.%1$I (codplanilha, %2$s) SELECT $2, %2$s FROM gxr.%1$I WHERE codplanilha = $1',
                 ptabela, vcolunas) USING porigem, pdestino;
END $$;

-- A copy of a pricing sheet with its cells, materials, equipment and staffing, under new keys;
-- the new sheet's code. No rights are asked here: the callers ask them.
CREATE FUNCTION gxr.prop_duplica(picodplanilha numeric, psobservacao text DEFAULT NULL) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  vcolunas text;
  vnova numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM gxr.prop_planilha s WHERE s.codplanilha = picodplanilha) THEN
    PERFORM compat.erro_negocio('Planilha de preços ' || coalesce(picodplanilha::text, '(nula)') || ' não encontrada.');
  END IF;
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO vcolunas
    FROM pg_attribute a
   WHERE a.attrelid = 'gxr.prop_planilha'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('codplanilha', 'rowid', 'observacoes');
  EXECUTE format('INSERT INTO gxr.prop_planilha (observacoes, %1$s) SELECT coalesce($2, s.observacoes), %1$s'
                 ' FROM gxr.prop_planilha s WHERE s.codplanilha = $1 RETURNING codplanilha', vcolunas)
    INTO vnova USING picodplanilha, psobservacao;
  -- The cells laid out from the model give way to those of the sheet copied.
  DELETE FROM gxr.prop_planilhacelula c WHERE c.codplanilha = vnova;
  PERFORM gxr.prop_copialinhas('prop_planilhacelula', picodplanilha, vnova);
  PERFORM gxr.prop_copialinhas('prop_planilhacelulamat', picodplanilha, vnova);
  PERFORM gxr.prop_copialinhas('prop_planilhaequip', picodplanilha, vnova);
  PERFORM gxr.prop_copialinhas('prop_planilhaquadro', picodplanilha, vnova, 'idplanilhaquadro');
  RETURN vnova;
END $$;

CREATE OR REPLACE PROCEDURE pkgprop.duplicaplanilha(picodplanilha numeric, OUT pinovocodigo numeric,
    psobservacao text)
  LANGUAGE plpgsql AS $$
BEGIN
  IF NOT gxr.prop_acessoproposta(picodplanilha) THEN
    PERFORM gxr.glb_exigemodulo('TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos');
  END IF;
  PERFORM gxr.glb_exigeempresa(gxr.prop_empresaplanilha(picodplanilha));
  pinovocodigo := gxr.prop_duplica(picodplanilha, psobservacao);
END $$;
ALTER PROCEDURE pkgprop.duplicaplanilha(numeric, numeric, text) SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;

-- A state member's proposal, locked: the company released to the caller, the sheets' access
-- code (or the one given) in it, and one of the states given; else refused in Portuguese.
CREATE FUNCTION gxr.dvcl_propostaestado(picodproposta numeric, pestados numeric[], pacao text,
                                        picodmenu numeric DEFAULT 277) RETURNS gxr.dvcl_proposta
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.dvcl_proposta%ROWTYPE;
BEGIN
  SELECT * INTO vp FROM gxr.dvcl_proposta p WHERE p.codproposta = picodproposta FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Planilha de projeto ' || coalesce(picodproposta::text, '(nula)') || ' não encontrada.');
  END IF;
  PERFORM gxr.dvcl_exigeproposta(vp.codempresa);
  IF picodmenu <> 277 AND NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), picodmenu, vp.codempresa) THEN
    PERFORM compat.erro_negocio(pacao || ': operação não permitida ao usuário.');
  END IF;
  IF NOT vp.consstatus = ANY (pestados) THEN
    PERFORM compat.erro_negocio(pacao || ': a planilha ' || vp.codproposta || ' está "'
                                || coalesce((SELECT k.descricao FROM gxr.dvcl_constante k
                                              WHERE k.codgrupo = 0 AND k.codconstante = vp.consstatus), vp.consstatus::text)
                                || '" e precisa estar "'
                                || (SELECT string_agg(k.descricao, '" ou "' ORDER BY k.codconstante) FROM gxr.dvcl_constante k
                                     WHERE k.codgrupo = 0 AND k.codconstante = ANY (pestados)) || '".');
  END IF;
  RETURN vp;
END $$;

CREATE FUNCTION gxr.dvcl_mudaestado(picodproposta numeric, piestado numeric) RETURNS void
  LANGUAGE sql
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$ UPDATE gxr.dvcl_proposta SET consstatus = piestado, dhstatus = localtimestamp(0) WHERE codproposta = picodproposta $$;

-- The first row that uses a value (tables and columns given here, never typed), as "table"; null
-- when none. A row of the proposal's own approval is passed as pexceto (its key in that column).
CREATE FUNCTION gxr.dvcl_usadoem(pvalor numeric, pusos text[], pexceto text DEFAULT NULL) RETURNS text
  LANGUAGE plpgsql STABLE
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  vuso text;
  vachou boolean;
BEGIN
  IF pvalor IS NULL THEN
    RETURN NULL;
  END IF;
  FOREACH vuso IN ARRAY pusos LOOP
    CONTINUE WHEN to_regclass('gxr.' || quote_ident(split_part(vuso, '.', 1))) IS NULL;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM gxr.%I t WHERE t.%I = $1 %s)', split_part(vuso, '.', 1),
                   split_part(vuso, '.', 2),
                   CASE WHEN split_part(vuso, '.', 3) <> '' THEN format('AND t.%I IS DISTINCT FROM $2', split_part(vuso, '.', 3)) ELSE '' END)
      INTO vachou USING pvalor, pexceto::numeric;
    IF vachou THEN
      RETURN split_part(vuso, '.', 1);
    END IF;
  END LOOP;
  RETURN NULL;
END $$;

-- ---------------------------------------------------------------------------------------------
-- The state members.

-- Sent to the customer: 0 → 1, issued now.
CREATE OR REPLACE PROCEDURE pkgdvcl.cadaceite(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.dvcl_propostaestado(picodproposta, '{0}', 'Aguardar aceite');
  PERFORM gxr.dvcl_mudaestado(picodproposta, 1);
  UPDATE gxr.dvcl_proposta SET dhemissao = localtimestamp(0) WHERE codproposta = picodproposta;
END $$;

-- Cancelled while awaiting acceptance: 1 → 4.
CREATE OR REPLACE PROCEDURE pkgdvcl.cadcancela(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.dvcl_propostaestado(picodproposta, '{1}', 'Cancelar planilha');
  PERFORM gxr.dvcl_mudaestado(picodproposta, 4);
END $$;

-- Released with its values below the intermediate markup (access code 278): 5 → 0; the
-- blocking confirmations it holds now count as released.
CREATE OR REPLACE PROCEDURE pkgdvcl.caddesbloqueia(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vp gxr.dvcl_proposta%ROWTYPE;
BEGIN
  vp := gxr.dvcl_propostaestado(picodproposta, '{5}', 'Desbloquear', 278);
  UPDATE gxr.dvcl_proposta SET bloqueiosliberados = (SELECT coalesce(sum(c.consbloqueada), 0) FROM gxr.prop_planilhacelula c
                                                       WHERE c.codplanilha = vp.codplanilha)
   WHERE codproposta = picodproposta;
  PERFORM gxr.dvcl_mudaestado(picodproposta, 0);
END $$;

-- Rejected by the customer, with its reason on the current version: 1 → 2; or, with a new
-- version (1), a copy of the pricing sheet becomes the current version, in development, and the
-- rejected one stays as an older, read-only version.
CREATE OR REPLACE PROCEDURE pkgdvcl.cadreprovada(picodproposta numeric, picodmotivorej numeric,
    pigerarnovavr numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.dvcl_proposta%ROWTYPE;
  vmotivo text;
  vplanilha numeric;
BEGIN
  vp := gxr.dvcl_propostaestado(picodproposta, '{1}', 'Registrar rejeição');
  SELECT m.nomemotivorej INTO vmotivo FROM gxr.vw_dvcl_propostamotivorejativo m WHERE m.codmotivorej = picodmotivorej;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Informe o motivo da rejeição.');
  END IF;
  IF pigerarnovavr IS NULL OR pigerarnovavr NOT IN (0, 1) THEN
    PERFORM compat.erro_negocio('Informe a nova ação: gerar nova versão ou encerrar a negociação.');
  END IF;
  UPDATE gxr.dvcl_propostaversao SET motivorejeicao = vmotivo
   WHERE codproposta = picodproposta AND codversao = vp.versaoatual;
  IF pigerarnovavr = 0 THEN
    PERFORM gxr.dvcl_mudaestado(picodproposta, 2);
    RETURN;
  END IF;
  vplanilha := gxr.prop_duplica(vp.codplanilha);
  INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha, criacao)
  VALUES (picodproposta, vp.versaoatual + 1, vplanilha, 'Nova versão após rejeição: ' || vmotivo);
  UPDATE gxr.dvcl_proposta SET codplanilha = vplanilha, versaoatual = vp.versaoatual + 1 WHERE codproposta = picodproposta;
  PERFORM gxr.dvcl_mudaestado(picodproposta, 0);
END $$;

-- A new proposal of the same project, in development, on a copy of the current pricing sheet.
CREATE OR REPLACE PROCEDURE pkgdvcl.propostaduplicar(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.dvcl_proposta%ROWTYPE;
  vplanilha numeric;
  vnova bigint;
BEGIN
  vp := gxr.dvcl_propostaestado(picodproposta, '{0,1,2,3,4,5}', 'Duplicar planilha');
  vplanilha := gxr.prop_duplica(vp.codplanilha);
  vp.codproposta := nextval(pg_get_serial_sequence('gxr.dvcl_proposta', 'codproposta'));
  vp.nomeplanilha := left(vp.nomeplanilha || ' (CÓPIA)', 100);
  vp.codplanilha := vplanilha;
  vp.consstatus := 0;
  vp.dhstatus := localtimestamp(0);
  vp.versaoatual := 1;
  vp.dhemissao := NULL;
  vp.valorconsenso := NULL;
  vp.rowid := compat.novo_rowid();
  INSERT INTO gxr.dvcl_proposta SELECT vp.*;
  INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha, criacao)
  VALUES (vp.codproposta, 1, vplanilha, 'Cópia da planilha ' || picodproposta);
END $$;

-- Approved by the customer (from 1 only): the document's check digits, then, as asked, a cost
-- centre (1 new, 2 an existing one of the same company and document), a contract under it for the
-- customer (1 new, 2 the cost centre's) with its first contract sheet on a copy of the approved
-- pricing, starting on the implantation date; 1 → 3. Options other than 0 need access code 248.
CREATE OR REPLACE PROCEDURE pkgdvcl.planilhaaprovada(picodproposta numeric, pddtimplantacao timestamp(0),
    pscnpj text, piconscc numeric, picodccusto numeric, piconscontrato numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.dvcl_proposta%ROWTYPE;
  vdoc text := regexp_replace(coalesce(pscnpj, ''), '[^0-9]', '', 'g');
  vcc numeric := coalesce(piconscc, 0);
  vct numeric := coalesce(piconscontrato, 0);
  va gxr.dvcl_propostaaprovacao%ROWTYPE;
  vnome text;
  vapelido text;
  vcidade numeric;
  vcodcc numeric;
BEGIN
  vp := gxr.dvcl_propostaestado(picodproposta, '{1}', 'Registrar aceite');
  IF pddtimplantacao IS NULL THEN
    PERFORM compat.erro_negocio('Informe a data para implantação.');
  END IF;
  IF NOT gxr.glb_documentovalido(vdoc) THEN
    PERFORM compat.erro_negocio('CNPJ/CPF do cliente inválido: ' || coalesce(pscnpj, '(vazio)') || '.');
  END IF;
  IF vcc NOT IN (0, 1, 2) OR vct NOT IN (0, 1, 2) THEN
    PERFORM compat.erro_negocio('Opção de centro de custo ou de contrato inválida.');
  END IF;
  IF (vcc <> 0 OR vct <> 0) AND NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), 248, vp.codempresa) THEN
    PERFORM compat.erro_negocio('Criar centro de custo e contrato na aprovação não é permitido ao usuário.');
  END IF;
  IF vcc = 0 AND vct <> 0 THEN
    PERFORM compat.erro_negocio('Um contrato é criado ou usado somente com um centro de custo.');
  END IF;
  va.codproposta := picodproposta;
  va.dtimplantacao := pddtimplantacao;
  va.documento := vdoc;
  va.ccustonovo := false;
  va.contratonovo := false;

  SELECT pr.nomeempresa, pr.apelido INTO vnome, vapelido
    FROM gxr.dvcl_projeto pj JOIN gxr.dvcl_prospeccao pr ON pr.codprospeccao = pj.codprospeccao
   WHERE pj.codprojeto = vp.codprojeto;
  SELECT v.v_codestadocidade INTO vcidade FROM gxr.vw_dvcl_proposta v WHERE v.codproposta = picodproposta;

  IF vcc = 2 THEN
    SELECT c.codccusto INTO va.codccusto FROM gxr.cct_ccusto c
     WHERE c.codccusto = picodccusto AND c.codempresa = vp.codempresa AND c.conssituacao = 15 AND c.constpccusto = 30
       AND regexp_replace(coalesce(c.documentocliente, (SELECT p.documento FROM gxr.glb_pessoa p WHERE p.codpessoa = c.codcliente), ''),
                          '[^0-9]', '', 'g') = vdoc;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('O centro de custo ' || coalesce(picodccusto::text, '(vazio)')
                                  || ' não é um centro de custo ativo de cliente desta empresa para o CNPJ/CPF ' || pscnpj || '.');
    END IF;
  ELSIF vcc = 1 THEN
    -- The customer: the person of the document, else a new one from the prospect.
    SELECT p.codpessoa INTO va.codclientenovo FROM gxr.glb_pessoa p
     WHERE regexp_replace(coalesce(p.documento, ''), '[^0-9]', '', 'g') = vdoc ORDER BY p.codpessoa LIMIT 1;
    IF va.codclientenovo IS NULL THEN
      INSERT INTO gxr.glb_pessoa (nome, apelido, documento)
      VALUES (coalesce(vnome, vp.nomeplanilha), vapelido,
              CASE length(vdoc) WHEN 14 THEN regexp_replace(vdoc, '^(..)(...)(...)(....)(..)$', '\1.\2.\3/\4-\5')
                                ELSE regexp_replace(vdoc, '^(...)(...)(...)(..)$', '\1.\2.\3-\4') END)
      RETURNING codpessoa INTO va.codclientenovo;
      INSERT INTO gxr.glb_cliente (codcliente) VALUES (va.codclientenovo);
    ELSE
      INSERT INTO gxr.glb_cliente (codcliente) VALUES (va.codclientenovo) ON CONFLICT DO NOTHING;
      IF NOT FOUND THEN
        va.codclientenovo := -va.codclientenovo;    -- an existing customer: never removed
      END IF;
    END IF;
    IF coalesce((SELECT k.valorchave FROM gxr.glb_config k WHERE k.secaochave = 'CCUSTO_CODCC.AUTOMATICO'), '0') = '1' THEN
      LOCK TABLE gxr.cct_ccusto IN SHARE ROW EXCLUSIVE MODE;
      SELECT coalesce(max(c.codcc), 0) + 1 INTO vcodcc FROM gxr.cct_ccusto c;
    END IF;
    INSERT INTO gxr.cct_ccusto (codccusto, codcc, descrccusto, codcliente, cliente, documentocliente, conssituacao,
                                constpccusto, codempresa, codestadocidade)
    VALUES (nextval('gxr.seq_cct_ccusto'), vcodcc, vp.nomeplanilha, abs(va.codclientenovo), coalesce(vnome, vp.nomeplanilha),
            vdoc, 15, 30, vp.codempresa, vcidade)
    RETURNING codccusto INTO va.codccusto;
    va.ccustonovo := true;
    IF va.codclientenovo < 0 THEN
      va.codclientenovo := NULL;
    END IF;
  END IF;

  IF vct = 2 THEN
    SELECT k.codcontrato INTO va.codcontrato FROM gxr.ctcl_contrato k WHERE k.codccusto = va.codccusto
     ORDER BY k.codcontrato DESC LIMIT 1;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('O centro de custo ' || va.codccusto || ' não tem contrato.');
    END IF;
  ELSIF vct = 1 THEN
    -- The contract an approval makes is a draft: its collection account is chosen later, in
    -- the contract's own form, so the contract rules let it in without one.
    PERFORM pg_catalog.set_config('gxr.contrato_rascunho', '1', true);
    INSERT INTO gxr.ctcl_contrato (nomecontrato, codccusto, dtiniciocontrato, dtprevisaotermino)
    VALUES (vp.nomeplanilha, va.codccusto, pddtimplantacao,
            pddtimplantacao + make_interval(months => coalesce(vp.mesesduracao, 12)::int))
    RETURNING codcontrato INTO va.codcontrato;
    PERFORM pg_catalog.set_config('gxr.contrato_rascunho', '', true);
    va.contratonovo := true;
  END IF;

  IF va.codcontrato IS NOT NULL THEN
    va.codplanilhaprecos := gxr.prop_duplica(vp.codplanilha, 'Planilha aprovada da proposta ' || picodproposta);
    INSERT INTO gxr.ctcl_planilha (nomeplanilha, codcontrato, codmodelo, codservico, codsindicato, dtdatabase,
                                   dtproxreaj, dtinicio, observacoes, codplanilha, endtipo, endlogradouro, endereconum,
                                   enderecocpl, endbairro, endestado, endcidade, endcep, latitude, longitude,
                                   codcliente, idusuarioresp, contatoproposta, objetivoservico, escoposervico,
                                   condicaopagamento, constpformula, arquivoplanilhaanexa, conssituacao)
    VALUES (vp.nomeplanilha, va.codcontrato, vp.codmodelo, vp.codservico, vp.codsindicato, pddtimplantacao,
            pddtimplantacao + interval '1 year', pddtimplantacao, vp.observacoes, va.codplanilhaprecos, vp.end_tipo,
            vp.end_logradouro, vp.end_numero, vp.end_complemento, vp.end_bairro, vp.end_estado, vp.end_cidade, vp.end_cep,
            vp.latitude, vp.longitude,
            (SELECT c.codcliente FROM gxr.cct_ccusto c WHERE c.codccusto = va.codccusto), vp.idusuarioresp,
            vp.contatoproposta, vp.objetivoservico, vp.escoposervico, vp.condicaopagamento, vp.constpformula,
            vp.arquivoplanilhaanexa, 140)
    RETURNING codproposta INTO va.codplanilhacontrato;
  END IF;

  va.dhaprovacao := localtimestamp(0);
  va.rowid := compat.novo_rowid();
  INSERT INTO gxr.dvcl_propostaaprovacao SELECT va.*;
  PERFORM gxr.dvcl_mudaestado(picodproposta, 3);
END $$;

-- Approval reversed: 3 → 1. What the approval made goes away (contract sheet and its pricing,
-- contract, cost centre, customer), unless something else uses it: then nothing changes and
-- the user is told what uses it.
CREATE OR REPLACE PROCEDURE pkgdvcl.propostaestornaaprovacao(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  va gxr.dvcl_propostaaprovacao%ROWTYPE;
  vuso text;
BEGIN
  PERFORM gxr.dvcl_propostaestado(picodproposta, '{3}', 'Estornar aprovação');
  SELECT * INTO va FROM gxr.dvcl_propostaaprovacao a WHERE a.codproposta = picodproposta;
  IF va.codplanilhacontrato IS NOT NULL THEN
    vuso := gxr.dvcl_usadoem(va.codplanilhacontrato, '{ctcl_planilharef.codproposta}');
    IF vuso IS NOT NULL THEN
      PERFORM compat.erro_negocio('A planilha de contrato ' || va.codplanilhacontrato || ' já é usada em ' || vuso
                                  || ': a aprovação não pode ser estornada.');
    END IF;
  END IF;
  IF va.contratonovo THEN
    vuso := gxr.dvcl_usadoem(va.codcontrato, '{ctcl_planilha.codcontrato.codproposta,ctcl_contratodivverba.codcontrato,'
                                             'ctcl_contratofatextra.codcontrato,sfct_nota.codcontrato}',
                             va.codplanilhacontrato::text);
    IF vuso IS NOT NULL THEN
      PERFORM compat.erro_negocio('O contrato ' || va.codcontrato || ' já é usado em ' || vuso
                                  || ': a aprovação não pode ser estornada.');
    END IF;
  END IF;
  IF va.ccustonovo THEN
    vuso := gxr.dvcl_usadoem(va.codccusto, '{ctcl_contrato.codccusto.codcontrato,ctcl_posto.idccusto,'
                                           'cct_hierarquiaestrcc.idccusto,cpro_regiaocompraccusto.codccusto,'
                                           'ctcl_planilharefrateio.idccusto,fin_movimentacao.codccusto,'
                                           'fin_titulovalor.codccusto,fin_historicopadrao.codccusto,'
                                           'rhu_funcionario.codccusto,ehglb_ccustoacesso.idccusto}',
                             CASE WHEN va.contratonovo THEN va.codcontrato::text END);
    IF vuso IS NOT NULL THEN
      PERFORM compat.erro_negocio('O centro de custo ' || va.codccusto || ' já é usado em ' || vuso
                                  || ': a aprovação não pode ser estornada.');
    END IF;
  END IF;
  IF va.codplanilhacontrato IS NOT NULL THEN
    PERFORM pg_catalog.set_config('gxr.estorno_aprovacao', '1', true);
    DELETE FROM gxr.ctcl_planilha WHERE codproposta = va.codplanilhacontrato;
    PERFORM pg_catalog.set_config('gxr.estorno_aprovacao', '', true);
    DELETE FROM gxr.prop_planilha WHERE codplanilha = va.codplanilhaprecos;
  END IF;
  IF va.contratonovo THEN
    DELETE FROM gxr.ctcl_contrato WHERE codcontrato = va.codcontrato;
  END IF;
  IF va.ccustonovo THEN
    DELETE FROM gxr.cct_ccusto WHERE codccusto = va.codccusto;
  END IF;
  -- A customer the approval made goes when nothing else names it.
  IF va.codclientenovo IS NOT NULL
     AND gxr.dvcl_usadoem(va.codclientenovo, '{cct_ccusto.codcliente,ctcl_planilha.codcliente,sfct_nota.codcliente}') IS NULL THEN
    DELETE FROM gxr.glb_cliente WHERE codcliente = va.codclientenovo;
    IF NOT EXISTS (SELECT 1 FROM gxr.glb_empresa e WHERE e.codempresa = va.codclientenovo)
       AND NOT EXISTS (SELECT 1 FROM gxr.glb_fornecedor f WHERE f.codfornecedor = va.codclientenovo) THEN
      BEGIN
        DELETE FROM gxr.glb_pessoa WHERE codpessoa = va.codclientenovo;
      EXCEPTION WHEN foreign_key_violation THEN
        NULL;    -- named elsewhere: the person stays
      END;
    END IF;
  END IF;
  DELETE FROM gxr.dvcl_propostaaprovacao WHERE codproposta = picodproposta;
  PERFORM gxr.dvcl_mudaestado(picodproposta, 1);
END $$;

-- Blocked by the pricing: the current sheet of a proposal in development holds more blocking
-- confirmations (values below a blocking bound, confirmed by the user) than were last released.
-- Checked when the transaction ends, after every row its writers changed.
CREATE FUNCTION gxr.prop_planilhacelula_bloqueio() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  UPDATE gxr.dvcl_proposta p SET consstatus = 5, dhstatus = localtimestamp(0)
   WHERE p.codplanilha = NEW.codplanilha AND p.consstatus = 0
     AND (SELECT coalesce(sum(c.consbloqueada), 0) FROM gxr.prop_planilhacelula c WHERE c.codplanilha = NEW.codplanilha)
         > p.bloqueiosliberados;
  RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION gxr.prop_planilhacelula_bloqueio() FROM PUBLIC;
CREATE CONSTRAINT TRIGGER prop_planilhacelula_bloqueio AFTER INSERT OR UPDATE OF consbloqueada ON gxr.prop_planilhacelula
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.consbloqueada > 0)
  EXECUTE FUNCTION gxr.prop_planilhacelula_bloqueio();

