-- PKGFIN, the treasury and payables package. Banks and the users' approval limits are the
-- administrators'; the financial registers (standard histories, classifications, document
-- and extra-value types) are shared by every company and written by whoever reaches their
-- module; the other members are the treasury and payables screens' to build: each refuses
-- as "não implementado" and changes nothing. Every member runs as the owner with a fixed
-- search path (compat.pacote_protege at the end).
CREATE SCHEMA IF NOT EXISTS pkgfin AUTHORIZATION gxr_owner;

CREATE PROCEDURE pkgfin.bancocad(
  psacao text, INOUT picodbanco numeric, piconsativo numeric, psdescbanco text, psapelido text, psnumero text,
  psdigito text, pnboolhomologadocnabcob240 numeric, pnboolhomologadocnabcob400 numeric,
  pnboolhomologadocnabpagto numeric, pnboolhomologadocnabholerite numeric, pologo bytea)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vdescbanco text := nullif(trim(psdescbanco), '');
  vapelido text := nullif(trim(psapelido), '');
BEGIN
  PERFORM glb_exigeadministrador();
  -- Codes up to 999 are the banks of the clearing system: the maker's.
  IF upper(coalesce(psacao, '')) IN ('U', 'D') AND picodbanco <= 999 AND NOT glb_adminkova() THEN
    PERFORM erro_negocio('Os bancos de código até 999 só podem ser alterados por administradores do fabricante.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF vdescbanco IS NULL THEN PERFORM erro_negocio('Informe o nome do banco.'); END IF;
    -- A bank of the system's own (created on screen) may have no clearing number.
    IF psnumero IS NOT NULL AND psnumero !~ '^[0-9]{3}$' THEN
      PERFORM erro_negocio('O número do banco tem três algarismos.');
    END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO fin_banco (consativo, descbanco, apelido, numero, digito, boolhomologadocnabcob240,
                             boolhomologadocnabcob400, boolhomologadocnabpagto, boolhomologadocnabholerite, logo)
      VALUES (coalesce(piconsativo, 1), vdescbanco, vapelido, psnumero, psdigito,
              coalesce(pnboolhomologadocnabcob240, 0), coalesce(pnboolhomologadocnabcob400, 0),
              coalesce(pnboolhomologadocnabpagto, 0), coalesce(pnboolhomologadocnabholerite, 0), pologo)
      RETURNING codbanco INTO picodbanco;
    ELSE
      UPDATE fin_banco
         SET consativo = coalesce(piconsativo, 1), descbanco = vdescbanco, apelido = vapelido, numero = psnumero,
             digito = psdigito, boolhomologadocnabcob240 = coalesce(pnboolhomologadocnabcob240, 0),
             boolhomologadocnabcob400 = coalesce(pnboolhomologadocnabcob400, 0),
             boolhomologadocnabpagto = coalesce(pnboolhomologadocnabpagto, 0),
             boolhomologadocnabholerite = coalesce(pnboolhomologadocnabholerite, 0), logo = pologo
       WHERE codbanco = picodbanco;
      IF NOT FOUND THEN PERFORM erro_negocio('Banco não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM fin_banco WHERE codbanco = picodbanco;
    IF NOT FOUND THEN PERFORM erro_negocio('Banco não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- The approval limit of one user for one company and expense group: "I" inserts, "U" changes
-- the percentage, "D" removes it.
CREATE PROCEDURE pkgfin.orcamentopermissaocad(
  psacao text, picodusuario numeric, picodempresa numeric, picodgrupo numeric, pnper_permitido numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF upper(coalesce(psacao, '')) IN ('I', 'U')
     AND (pnper_permitido IS NULL OR pnper_permitido < 0 OR pnper_permitido > 100) THEN
    PERFORM erro_negocio('O percentual permitido deve estar entre 0 e 100.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = picodusuario AND consgrupo = 81) THEN
      PERFORM erro_negocio('Usuário ' || coalesce(picodusuario::text, '(nulo)') || ' não encontrado.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM glb_empresa WHERE codempresa = picodempresa) THEN
      PERFORM erro_negocio('Empresa ' || coalesce(picodempresa::text, '(nula)') || ' não encontrada.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM fin_orcamentogrupo WHERE codgrupo = picodgrupo) THEN
      PERFORM erro_negocio('Grupo de despesas ' || coalesce(picodgrupo::text, '(nulo)') || ' não encontrado.');
    END IF;
    IF EXISTS (SELECT 1 FROM fin_orcamentopermissao
                WHERE codusuario = picodusuario AND codempresa = picodempresa AND codgrupo = picodgrupo) THEN
      PERFORM erro_negocio('O usuário já tem alçada para esta empresa e grupo de despesas.');
    END IF;
    INSERT INTO fin_orcamentopermissao (codusuario, codempresa, codgrupo, per_permitido)
    VALUES (picodusuario, picodempresa, picodgrupo, pnper_permitido);
  WHEN 'U' THEN
    UPDATE fin_orcamentopermissao SET per_permitido = pnper_permitido
     WHERE codusuario = picodusuario AND codempresa = picodempresa AND codgrupo = picodgrupo;
    IF NOT FOUND THEN PERFORM erro_negocio('Alçada não encontrada.'); END IF;
  WHEN 'D' THEN
    DELETE FROM fin_orcamentopermissao
     WHERE codusuario = picodusuario AND codempresa = picodempresa AND codgrupo = picodgrupo;
    IF NOT FOUND THEN PERFORM erro_negocio('Alçada não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- The financial registers. A row another record still uses is refused in Portuguese.

-- Raises the refusal of a row in use, naming it.
CREATE FUNCTION gxr.fin_recusaemuso(psregistro text) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM compat.erro_negocio(psregistro || ' está em uso e não pode ser excluído.');
END $$;

-- A standard history of the cash book: its key and row id come back.
CREATE PROCEDURE pkgfin.cadhistoricopadrao(
  paction text, INOUT prowid text, INOUT pcodhistorico numeric, pdescrhistorico text, pconscompesapadrao numeric,
  pdocumentopadrao text, phistoricopadrao text, pvalorpadrao numeric, pcodclassificacao numeric,
  pcodplanoconta numeric, pcodccusto numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text := upper(coalesce(paction, ''));
  vdescr text := nullif(btrim(pdescrhistorico), '');
  vrowid text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmLVCX_HistoricoPadrao');
  IF vacao IN ('I', 'U') THEN
    IF vdescr IS NULL THEN
      PERFORM compat.erro_negocio('Informe a descrição do histórico padrão.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM gxr.glb_constante k WHERE k.codgrupo = 0 AND k.codconstante = pconscompesapadrao) THEN
      PERFORM compat.erro_negocio('Informe se o histórico é compensado.');
    END IF;
    IF pcodclassificacao IS NOT NULL AND NOT EXISTS (
         SELECT 1 FROM gxr.fin_classificacao c
          WHERE c.codclassificacao = pcodclassificacao AND c.consuso > 120 AND c.boollivrocaixa = 1) THEN
      PERFORM compat.erro_negocio('A classificação do histórico deve ser analítica e usada no livro caixa.');
    END IF;
  END IF;
  CASE vacao
  WHEN 'I' THEN
    INSERT INTO gxr.fin_historicopadrao (descrhistorico, conscompesapadrao, documentopadrao, historicopadrao,
                                         valorpadrao, codclassificacao, codplanoconta, codccusto)
    VALUES (vdescr, pconscompesapadrao, pdocumentopadrao, phistoricopadrao, pvalorpadrao, pcodclassificacao,
            pcodplanoconta, pcodccusto)
    RETURNING codhistorico, rowid INTO pcodhistorico, prowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_historicopadrao h
       SET descrhistorico = vdescr, conscompesapadrao = pconscompesapadrao, documentopadrao = pdocumentopadrao,
           historicopadrao = phistoricopadrao, valorpadrao = pvalorpadrao, codclassificacao = pcodclassificacao,
           codplanoconta = pcodplanoconta, codccusto = pcodccusto
     WHERE h.codhistorico = pcodhistorico
    RETURNING h.rowid INTO vrowid;
    IF vrowid IS NULL THEN PERFORM compat.erro_negocio('Histórico padrão não encontrado.'); END IF;
    prowid := vrowid;
  WHEN 'D' THEN
    BEGIN
      DELETE FROM gxr.fin_historicopadrao h WHERE h.codhistorico = pcodhistorico RETURNING h.rowid INTO vrowid;
    EXCEPTION WHEN foreign_key_violation THEN
      PERFORM gxr.fin_recusaemuso('O histórico padrão ' || pcodhistorico);
    END;
    IF vrowid IS NULL THEN PERFORM compat.erro_negocio('Histórico padrão não encontrado.'); END IF;
  ELSE
    PERFORM compat.erro_negocio('CADHISTORICOPADRAO: ação inválida "' || coalesce(paction, '') || '".');
  END CASE;
END $$;

-- A financial classification. The database gives the key and the structure: the parent's
-- followed by the order (the next free one for a new row). A parent must be a summary
-- classification (use 120); the system's own (code up to 0) cannot be changed; moving a row
-- carries its subtree along.
CREATE PROCEDURE pkgfin.classificacaocad(
  psaction text, INOUT picodclassificacao numeric, picodclassificacaopai numeric, psdescrclassificacao text,
  piconsuso numeric, piordem numeric, piboolcontasapagar numeric, piboolcontasareceber numeric,
  piboollivrocaixa numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text := upper(coalesce(psaction, ''));
  vpai numeric := nullif(picodclassificacaopai, -999);
  vdescr text := nullif(btrim(psdescrclassificacao), '');
  vatual gxr.fin_classificacao;
  vordem numeric;
  vestrutura text;
  vmostra text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Classificacao');
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio('CLASSIFICACAOCAD: ação inválida "' || coalesce(psaction, '') || '".');
  END IF;
  IF vacao IN ('U', 'D') THEN
    IF picodclassificacao <= 0 THEN
      PERFORM compat.erro_negocio('A classificação ' || picodclassificacao || ' é do sistema e não pode ser alterada.');
    END IF;
    SELECT * INTO vatual FROM gxr.fin_classificacao c WHERE c.codclassificacao = picodclassificacao FOR UPDATE;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Classificação financeira não encontrada.'); END IF;
    vmostra := 'A classificação ' || vatual.estrutura || ' - ' || vatual.descrclassificacao;
  END IF;

  IF vacao = 'D' THEN
    IF EXISTS (SELECT 1 FROM gxr.fin_classificacao c WHERE c.codclassificacaopai = picodclassificacao) THEN
      PERFORM compat.erro_negocio(vmostra || ' tem classificações abaixo dela e não pode ser excluída.');
    END IF;
    IF EXISTS (SELECT 1 FROM gxr.fin_historicopadrao h WHERE h.codclassificacao = picodclassificacao) THEN
      PERFORM compat.erro_negocio(vmostra || ' está em uso em históricos padrão e não pode ser excluída.');
    END IF;
    BEGIN
      DELETE FROM gxr.fin_classificacao c WHERE c.codclassificacao = picodclassificacao;
    EXCEPTION WHEN foreign_key_violation THEN
      PERFORM compat.erro_negocio(vmostra || ' está em uso e não pode ser excluída.');
    END;
    RETURN;
  END IF;

  IF vdescr IS NULL THEN
    PERFORM compat.erro_negocio('Informe a descrição da classificação.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.fin_constante k WHERE k.codgrupo = 12 AND k.codconstante = piconsuso) THEN
    PERFORM compat.erro_negocio('Informe o uso da classificação.');
  END IF;
  IF vpai IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM gxr.fin_classificacao p WHERE p.codclassificacao = vpai AND p.consuso = 120) THEN
      PERFORM compat.erro_negocio('A conta totalizadora deve ser uma classificação de uso "Totalizadora".');
    END IF;
    IF vacao = 'U' AND (vpai = picodclassificacao OR EXISTS (
         SELECT 1 FROM gxr.fin_classificacao p WHERE p.codclassificacao = vpai AND p.estrutura LIKE vatual.estrutura || '.%')) THEN
      PERFORM compat.erro_negocio('A conta totalizadora não pode estar abaixo da própria classificação.');
    END IF;
  END IF;
  IF vacao = 'U' AND piconsuso <> 120
     AND EXISTS (SELECT 1 FROM gxr.fin_classificacao c WHERE c.codclassificacaopai = picodclassificacao) THEN
    PERFORM compat.erro_negocio(vmostra || ' tem classificações abaixo dela: o uso deve continuar "Totalizadora".');
  END IF;

  -- A new row takes the next order under its parent; a change keeps the order given.
  vordem := CASE WHEN vacao = 'U' THEN coalesce(piordem, vatual.ordem) ELSE NULL END;
  vordem := pkgfin.classificacaoordem(picodclassificacao, vpai, vordem)::numeric;
  IF vordem NOT BETWEEN 1 AND 99 THEN
    PERFORM compat.erro_negocio('A ordem da classificação vai de 1 a 99.');
  END IF;
  vestrutura := pkgfin.classificacaoestrutura(picodclassificacao, vpai, vordem);
  IF EXISTS (SELECT 1 FROM gxr.fin_classificacao c
              WHERE c.estrutura = vestrutura AND c.codclassificacao IS DISTINCT FROM picodclassificacao) THEN
    PERFORM compat.erro_negocio('Já existe a classificação ' || vestrutura || '; escolha outra ordem.');
  END IF;

  IF vacao = 'I' THEN
    INSERT INTO gxr.fin_classificacao (codclassificacaopai, descrclassificacao, consuso, ordem, estrutura,
                                       boolcontasapagar, boolcontasareceber, boollivrocaixa)
    VALUES (vpai, vdescr, piconsuso, vordem, vestrutura, coalesce(piboolcontasapagar, 1),
            coalesce(piboolcontasareceber, 1), coalesce(piboollivrocaixa, 1))
    RETURNING codclassificacao INTO picodclassificacao;
  ELSE
    UPDATE gxr.fin_classificacao c
       SET codclassificacaopai = vpai, descrclassificacao = vdescr, consuso = piconsuso, ordem = vordem,
           estrutura = vestrutura, boolcontasapagar = coalesce(piboolcontasapagar, 1),
           boolcontasareceber = coalesce(piboolcontasareceber, 1), boollivrocaixa = coalesce(piboollivrocaixa, 1)
     WHERE c.codclassificacao = picodclassificacao;
    IF vestrutura <> vatual.estrutura THEN
      UPDATE gxr.fin_classificacao c
         SET estrutura = vestrutura || substr(c.estrutura, length(vatual.estrutura) + 1)
       WHERE c.estrutura LIKE vatual.estrutura || '.%';
    END IF;
  END IF;
END $$;

-- The collection default: at most one classification is the default of quick collection
-- write-offs; marking one unmarks the others.
CREATE PROCEDURE pkgfin.cadclasspadrao(piconspadrao numeric, picodclassificacao numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Classificacao');
  IF NOT EXISTS (SELECT 1 FROM gxr.fin_classificacao c WHERE c.codclassificacao = picodclassificacao) THEN
    PERFORM compat.erro_negocio('Classificação financeira não encontrada.');
  END IF;
  IF coalesce(piconspadrao, 0) = 1 THEN
    UPDATE gxr.fin_classificacao c SET conspadraocobranca = 0
     WHERE c.conspadraocobranca = 1 AND c.codclassificacao <> picodclassificacao;
  END IF;
  UPDATE gxr.fin_classificacao c SET conspadraocobranca = CASE WHEN coalesce(piconspadrao, 0) = 1 THEN 1 ELSE 0 END
   WHERE c.codclassificacao = picodclassificacao;
END $$;

-- A document type. The ledger account is required unless the posting takes the title's
-- accounts (kind 122).
CREATE PROCEDURE pkgfin.tipodocumentocad(
  psaction text, INOUT picodtipodocumento numeric, psnometipodocumento text, piconspermiterecebimento numeric,
  piconstipodebito numeric, picodplanoconta numeric, piconstpfavorecido numeric, piconstipopagamento numeric,
  piconscreditopiscofins numeric, piconsativo numeric, piconspermitepagamento numeric, piconslivrofiscal numeric,
  piboolexigeanexo numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text := upper(coalesce(psaction, ''));
  vnome text := nullif(btrim(psnometipodocumento), '');
  vcod numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_TipoDocumento');
  IF vacao IN ('I', 'U') THEN
    IF vnome IS NULL THEN
      PERFORM compat.erro_negocio('Informe a descrição do tipo de documento.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM gxr.fin_constante k WHERE k.codgrupo = 6 AND k.codconstante = piconstpfavorecido) THEN
      PERFORM compat.erro_negocio('Informe o tipo do favorecido.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM gxr.fin_constante k WHERE k.codgrupo = 23 AND k.codconstante = piconstipopagamento) THEN
      PERFORM compat.erro_negocio('Informe o tipo de pagamento.');
    END IF;
    IF piconstipodebito IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM gxr.fin_constante k WHERE k.codgrupo = 78 AND k.codconstante = piconstipodebito) THEN
      PERFORM compat.erro_negocio('Tipo da contabilização inválido.');
    END IF;
    IF piconscreditopiscofins IS NOT NULL AND NOT EXISTS (
         SELECT 1 FROM gxr.fin_constante k WHERE k.codgrupo = 41 AND k.codconstante = piconscreditopiscofins) THEN
      PERFORM compat.erro_negocio('Crédito de PIS/COFINS inválido.');
    END IF;
    IF picodplanoconta IS NULL AND piconstipodebito IS DISTINCT FROM 122 THEN
      PERFORM compat.erro_negocio('Informe a conta contábil do tipo de documento.');
    END IF;
  END IF;
  CASE vacao
  WHEN 'I' THEN
    INSERT INTO gxr.fin_tipodocumento (descrtipodocumento, conspermiterecebimento, constipodebito, codplanoconta,
                                       constpfavorecido, constipopagamento, conscreditopiscofins, consativo,
                                       conspermitepagamento, conslivrofiscal, boolexigeanexo)
    VALUES (vnome, coalesce(piconspermiterecebimento, 1), piconstipodebito, picodplanoconta, piconstpfavorecido,
            piconstipopagamento, piconscreditopiscofins, coalesce(piconsativo, 1), coalesce(piconspermitepagamento, 1),
            coalesce(piconslivrofiscal, 1), coalesce(piboolexigeanexo, 0))
    RETURNING codtipodocumento INTO picodtipodocumento;
  WHEN 'U' THEN
    UPDATE gxr.fin_tipodocumento t
       SET descrtipodocumento = vnome, conspermiterecebimento = coalesce(piconspermiterecebimento, 1),
           constipodebito = piconstipodebito, codplanoconta = picodplanoconta, constpfavorecido = piconstpfavorecido,
           constipopagamento = piconstipopagamento, conscreditopiscofins = piconscreditopiscofins,
           consativo = coalesce(piconsativo, 1), conspermitepagamento = coalesce(piconspermitepagamento, 1),
           conslivrofiscal = coalesce(piconslivrofiscal, 1), boolexigeanexo = coalesce(piboolexigeanexo, 0)
     WHERE t.codtipodocumento = picodtipodocumento
    RETURNING t.codtipodocumento INTO vcod;
    IF vcod IS NULL THEN PERFORM compat.erro_negocio('Tipo de documento não encontrado.'); END IF;
  WHEN 'D' THEN
    BEGIN
      DELETE FROM gxr.fin_tipodocumento t WHERE t.codtipodocumento = picodtipodocumento
      RETURNING t.codtipodocumento INTO vcod;
    EXCEPTION WHEN foreign_key_violation THEN
      PERFORM gxr.fin_recusaemuso('O tipo de documento ' || picodtipodocumento);
    END;
    IF vcod IS NULL THEN PERFORM compat.erro_negocio('Tipo de documento não encontrado.'); END IF;
  ELSE
    PERFORM compat.erro_negocio('TIPODOCUMENTOCAD: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
END $$;

-- An extra-value type of payable instalments (interest, fines, discounts), found by its key
-- (else by its row id); key and row id come back.
CREATE PROCEDURE pkgfin.cadtipovalorextra(
  psaction text, INOUT psrowid text, INOUT picodtipovalor numeric, psnometipovalor text, picodplanoconta numeric,
  piconsdebito numeric, piboolativo numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text := upper(coalesce(psaction, ''));
  vnome text := nullif(btrim(psnometipovalor), '');
  vcod numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_TipoExtra');
  IF vacao IN ('U', 'D') AND picodtipovalor IS NULL THEN
    SELECT v.codtipovalor INTO picodtipovalor FROM gxr.fin_tipovalorextra v WHERE v.rowid = nullif(psrowid, '');
  END IF;
  IF vacao IN ('I', 'U') THEN
    IF vnome IS NULL THEN
      PERFORM compat.erro_negocio('Informe a descrição do tipo de valor extra.');
    END IF;
    IF picodplanoconta IS NULL THEN
      PERFORM compat.erro_negocio('Informe a conta contábil do tipo de valor extra.');
    END IF;
  END IF;
  CASE vacao
  WHEN 'I' THEN
    INSERT INTO gxr.fin_tipovalorextra (nometipovalor, codplanoconta, consdebito, boolativo)
    VALUES (vnome, picodplanoconta, coalesce(piconsdebito, 1), coalesce(piboolativo, 1))
    RETURNING codtipovalor, rowid INTO picodtipovalor, psrowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_tipovalorextra v
       SET nometipovalor = vnome, codplanoconta = picodplanoconta, consdebito = coalesce(piconsdebito, 1),
           boolativo = coalesce(piboolativo, 1)
     WHERE v.codtipovalor = picodtipovalor
    RETURNING v.codtipovalor, v.rowid INTO vcod, psrowid;
    IF vcod IS NULL THEN PERFORM compat.erro_negocio('Tipo de valor extra não encontrado.'); END IF;
  WHEN 'D' THEN
    BEGIN
      DELETE FROM gxr.fin_tipovalorextra v WHERE v.codtipovalor = picodtipovalor RETURNING v.codtipovalor INTO vcod;
    EXCEPTION WHEN foreign_key_violation THEN
      PERFORM gxr.fin_recusaemuso('O tipo de valor extra ' || picodtipovalor);
    END;
    IF vcod IS NULL THEN PERFORM compat.erro_negocio('Tipo de valor extra não encontrado.'); END IF;
  ELSE
    PERFORM compat.erro_negocio('CADTIPOVALOREXTRA: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
END $$;

-- Left to the treasury and payables screens that call them: each refuses the call and
-- changes nothing.
CREATE PROCEDURE pkgfin.aprovarlote(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.APROVARLOTE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.cadcheque(psaction text, INOUT psrowid text, INOUT picodcheque numeric,
    picodconta numeric, pinumcheque numeric, pddtemissao timestamp(0), pddtcancela timestamp(0),
    psnominal text, prvalor numeric, piconssituacao numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CADCHEQUE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.cadlote(psaction text, INOUT psrowid text, INOUT picodlote numeric,
    picodconta numeric, piconstipobaixa numeric, piconssituacao numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CADLOTE: não implementado'); END $$;
-- The users who may see an account in the cash book: "I" adds one (its row id comes back),
-- "U" moves a row to another user, "D" removes it; the account's company must be released to
-- the caller.
CREATE PROCEDURE pkgfin.cadusuarioconta(paction text, INOUT prowid text, pcodconta numeric,
    pcodusuario numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text := upper(coalesce(paction, ''));
  vempresa numeric;
  vlinha gxr.glb_relusuarioconta%ROWTYPE;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmLVCX_Contas');
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio('Ação inválida: ' || coalesce(paction, '(nula)'));
  END IF;
  IF vacao IN ('U', 'D') THEN
    SELECT * INTO vlinha FROM gxr.glb_relusuarioconta r WHERE r.rowid = prowid FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('Acesso do usuário à conta não encontrado.');
    END IF;
    PERFORM gxr.glb_exigeempresa((SELECT c.codempresa FROM gxr.fin_conta c WHERE c.codconta = vlinha.codconta));
  END IF;
  IF vacao = 'D' THEN
    DELETE FROM gxr.glb_relusuarioconta r WHERE r.rowid = prowid;
    RETURN;
  END IF;
  SELECT c.codempresa INTO vempresa FROM gxr.fin_conta c WHERE c.codconta = pcodconta;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Conta financeira ' || coalesce(pcodconta::text, '(nula)') || ' não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF NOT EXISTS (SELECT 1 FROM gxr.glb_usuario u WHERE u.codusuario = pcodusuario AND u.consgrupo = 81) THEN
    PERFORM compat.erro_negocio('Usuário ' || coalesce(pcodusuario::text, '(nulo)') || ' não encontrado.');
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.glb_relusuarioconta r
              WHERE r.codconta = pcodconta AND r.codusuario = pcodusuario AND r.rowid IS DISTINCT FROM prowid) THEN
    PERFORM compat.erro_negocio('O usuário ' || (SELECT upper(u.login) FROM gxr.glb_usuario u WHERE u.codusuario = pcodusuario)
                                || ' já tem acesso a esta conta.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO gxr.glb_relusuarioconta (codusuario, codconta) VALUES (pcodusuario, pcodconta) RETURNING rowid INTO prowid;
  ELSE
    UPDATE gxr.glb_relusuarioconta r SET codusuario = pcodusuario, codconta = pcodconta WHERE r.rowid = prowid;
  END IF;
END $$;
CREATE PROCEDURE pkgfin.cancelabaixamanual(picodtitulo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CANCELABAIXAMANUAL: não implementado'); END $$;
CREATE PROCEDURE pkgfin.cancelabaixamanualvencto(picodtitulovencimento numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CANCELABAIXAMANUALVENCTO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.cancelacheque(picodcheque numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CANCELACHEQUE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.cancelarlote(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CANCELARLOTE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.classificacaoimporta(psestrutura text, psdescrclassificacao text, psuso text,
    pscontasapagar text, pscontasareceber text, pslivrocaixa text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CLASSIFICACAOIMPORTA: não implementado'); END $$;
-- A financial account. "I" takes the key the client drew from seq_fin_conta (or a new one);
-- "U" and "D" need the account's company, and for "I" and "U" the new company, released to
-- the caller. The card's security code and usage password are discarded and of the card
-- number only the last four digits are kept. An account with movements stays.
CREATE PROCEDURE pkgfin.contacad(psacao text, picodconta numeric, picodempresa numeric, picodbanco numeric,
    piconsativa numeric, piconstipoconta numeric, picodplanoconta numeric, piagencia numeric,
    piagenciadig numeric, psagencianome text, picontanumero numeric, pscontadigito text,
    psdescricaoconta text, pnlimitecredito numeric, pddtabertura timestamp(0), pslocalpagamento text,
    pscarteira text, pscedente text, psinstrucoes text, piboolcobcnab400 numeric, pnpercjurosmes numeric,
    pnpercmultames numeric, pscartcrednumerocartao text, pscartcredcodseguranca text,
    pdcartcredvalidade timestamp(0), pscartcredtitular text, pscartcredsenhautil text,
    pspaga_pastaremessa text, pspaga_pastaretorno text, pspaga_pastadda text, pipaga_numeroarquivo numeric,
    pspaga_codigoconvenio text, pschavepix text, pscobr_modalidade text, pscobr_convenio text,
    piproximoboleto numeric, pscobr_operacao text, pscobr_mascaraarqbol text, pscobr_instrucao01 text,
    pscobr_instrucao02 text, picobr_diasbaixa numeric, pscobranca_tipo text, piboolpodecobranca numeric,
    piboolpodepagar numeric, piboolpodedebauto numeric, pddtinicioconciliacaoarq timestamp(0),
    psobservacoes text)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text := upper(coalesce(psacao, ''));
  vantes gxr.fin_conta%ROWTYPE;
  vcodigo numeric := picodconta;
  vdescricao text := nullif(btrim(psdescricaoconta), '');
  vcartao text := right(regexp_replace(coalesce(pscartcrednumerocartao, ''), '[^0-9]', '', 'g'), 4);
  vnumerobanco text;
  vbancoativo numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmLVCX_Contas');
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END IF;
  IF vacao IN ('U', 'D') THEN
    SELECT * INTO vantes FROM gxr.fin_conta c WHERE c.codconta = picodconta FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('Conta financeira ' || coalesce(picodconta::text, '(nula)') || ' não encontrada.');
    END IF;
    PERFORM gxr.glb_exigeempresa(vantes.codempresa);
  END IF;
  IF vacao = 'D' THEN
    IF EXISTS (SELECT 1 FROM gxr.fin_movimentacao m WHERE m.codconta = picodconta) THEN
      PERFORM compat.erro_negocio('A conta ' || vantes.descricaoconta
                                  || ' tem lançamentos no livro caixa e não pode ser excluída; desative-a.');
    END IF;
    DELETE FROM gxr.fin_conta c WHERE c.codconta = picodconta;
    RETURN;
  END IF;

  PERFORM gxr.glb_exigeempresa(picodempresa);
  IF NOT EXISTS (SELECT 1 FROM gxr.glb_empresa e WHERE e.codempresa = picodempresa) THEN
    PERFORM compat.erro_negocio('Empresa ' || coalesce(picodempresa::text, '(nula)') || ' não encontrada.');
  END IF;
  IF vdescricao IS NULL THEN
    PERFORM compat.erro_negocio('Informe a descrição da conta.');
  END IF;
  IF picodbanco IS NOT NULL THEN
    SELECT b.numero, b.consativo INTO vnumerobanco, vbancoativo FROM gxr.fin_banco b WHERE b.codbanco = picodbanco;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('Banco ' || picodbanco::text || ' não encontrado.');
    END IF;
    -- A bank made inactive later does not block the account's other changes.
    IF vbancoativo <> 1 AND picodbanco IS DISTINCT FROM vantes.codbanco THEN
      PERFORM compat.erro_negocio('O banco escolhido está inativo.');
    END IF;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.glb_constante k WHERE k.codgrupo = 81
                    AND k.codconstante = coalesce(piconstipoconta, 135)) THEN
    PERFORM compat.erro_negocio('Tipo de conta inválido: ' || piconstipoconta::text || '.');
  END IF;
  IF piboolcobcnab400 IS NULL THEN
    PERFORM compat.erro_negocio('Informe se o arquivo remessa é CNAB 400.');
  END IF;
  IF nullif(btrim(pscobr_instrucao01), '') IS NULL OR nullif(btrim(pscobr_instrucao02), '') IS NULL THEN
    PERFORM compat.erro_negocio('Informe as instruções 01 e 02 da cobrança.');
  END IF;
  IF picobr_diasbaixa IS NULL OR picobr_diasbaixa < 0 THEN
    PERFORM compat.erro_negocio('Informe os dias para baixa da cobrança.');
  END IF;
  IF vnumerobanco = '033' AND coalesce(piboolpodecobranca, 1) = 1 AND nullif(btrim(pscobr_convenio), '') IS NULL THEN
    PERFORM compat.erro_negocio('Para utilizar a cobrança do banco Santander é obrigatório informar o Código de '
                                || 'Transmissão fornecido pelo banco no campo Convênio/Código transmissão.');
  END IF;

  IF vacao = 'I' THEN
    -- The key comes from the sequence: one the client drew, never one ahead of it.
    IF vcodigo IS NULL THEN
      vcodigo := nextval('gxr.seq_fin_conta');
    ELSIF vcodigo < 1 OR vcodigo > (SELECT s.last_value FROM gxr.seq_fin_conta s)
          OR EXISTS (SELECT 1 FROM gxr.fin_conta c WHERE c.codconta = vcodigo) THEN
      PERFORM compat.erro_negocio('Código de conta inválido: ' || vcodigo::text || '.');
    END IF;
    INSERT INTO gxr.fin_conta (codconta, codempresa, descricaoconta) VALUES (vcodigo, picodempresa, vdescricao);
  END IF;
  UPDATE gxr.fin_conta c
     SET codempresa = picodempresa, codbanco = picodbanco, consativa = coalesce(piconsativa, 1),
         constipoconta = coalesce(piconstipoconta, 135), codplanoconta = picodplanoconta, agencia = piagencia,
         agenciadig = piagenciadig, agencianome = nullif(btrim(psagencianome), ''), contanumero = picontanumero,
         contadigito = nullif(btrim(pscontadigito), ''), descricaoconta = vdescricao,
         limitecredito = coalesce(pnlimitecredito, 0), dtabertura = pddtabertura,
         localpagamento = upper(nullif(btrim(pslocalpagamento), '')), carteira = nullif(btrim(pscarteira), ''),
         cedente = nullif(btrim(pscedente), ''), instrucoes = nullif(psinstrucoes, ''),
         boolcobcnab400 = piboolcobcnab400, percjurosmes = pnpercjurosmes, percmultames = pnpercmultames,
         cartcrednumerocartao = nullif(vcartao, ''), cartcredvalidade = pdcartcredvalidade,
         cartcredtitular = upper(nullif(btrim(pscartcredtitular), '')),
         paga_pastaremessa = nullif(btrim(pspaga_pastaremessa), ''),
         paga_pastaretorno = nullif(btrim(pspaga_pastaretorno), ''), paga_pastadda = nullif(btrim(pspaga_pastadda), ''),
         paga_numeroarquivo = coalesce(pipaga_numeroarquivo, 1),
         paga_codigoconvenio = nullif(btrim(pspaga_codigoconvenio), ''), chavepix = nullif(btrim(pschavepix), ''),
         cobr_modalidade = nullif(btrim(pscobr_modalidade), ''), cobr_convenio = nullif(btrim(pscobr_convenio), ''),
         proximoboleto = piproximoboleto, cobr_operacao = nullif(btrim(pscobr_operacao), ''),
         cobr_mascaraarqbol = nullif(btrim(pscobr_mascaraarqbol), ''), cobr_instrucao01 = btrim(pscobr_instrucao01),
         cobr_instrucao02 = btrim(pscobr_instrucao02), cobr_diasbaixa = picobr_diasbaixa,
         cobranca_tipo = coalesce(nullif(btrim(pscobranca_tipo), ''), 'cobNenhum'),
         boolpodecobranca = coalesce(piboolpodecobranca, 1), boolpodepagar = coalesce(piboolpodepagar, 1),
         boolpodedebauto = coalesce(piboolpodedebauto, 1), dtinicioconciliacaoarq = pddtinicioconciliacaoarq,
         observacoes = nullif(psobservacoes, '')
   WHERE c.codconta = vcodigo;
END $$;
-- The number of an account's next payment file: the stored one, which advances by one under
-- the row's lock, so two lots never share a number.
CREATE FUNCTION pkgfin.contanumarqpag(picodconta numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$
DECLARE
  vempresa numeric;
  vnumero numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmLVCX_Contas, TdmPAGA_Pendente');
  SELECT c.codempresa, c.paga_numeroarquivo INTO vempresa, vnumero FROM gxr.fin_conta c
   WHERE c.codconta = picodconta FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Conta financeira ' || coalesce(picodconta::text, '(nula)') || ' não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  UPDATE gxr.fin_conta c SET paga_numeroarquivo = vnumero + 1 WHERE c.codconta = picodconta;
  RETURN vnumero;
END $$;
CREATE PROCEDURE pkgfin.contratobloquear(prowid text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOBLOQUEAR: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratocad(psacao text, INOUT picodcontrato numeric, picodempresa numeric,
    picodfornecedor numeric, picodlcp116 numeric, psdescricao text, psnumerocontrato text,
    pddtinicio timestamp(0), pddtbase timestamp(0), pddtrenovacao timestamp(0), piconsindicerenov numeric,
    piconstpvalor numeric, pnvalor numeric, pnvalorlimite numeric, pnpercretemirrf numeric,
    pnpercreteminss numeric, pnpercretemiss numeric, pnpercretempis numeric, pnpercretemcofins numeric,
    pnpercretemcsll numeric, picodtipodocumento numeric, picodclassificacao numeric, piconsformaref numeric,
    pidiafechamento numeric, pidiavencimento numeric, piconstpdiavencto numeric, picodusuarioresp numeric,
    psobservacao text, pddtavisoprevio timestamp(0), piconsdebitoautomatico numeric, picodconta numeric,
    piconsperiodicidade numeric, piintervaloperiodicidade numeric, piconsparcelapagamento numeric,
    piconsretencaofixo numeric, piconspagamento13 numeric, piconspagamentoferias numeric,
    piconsformarateio numeric, piboolcompororcamento numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratocaddistr(paction text, INOUT prowid text, pcodcontrato numeric,
    pcodccusto numeric, pcodplanoconta numeric, ppercentual numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADDISTR: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratocaddocto(paction text, INOUT prowid text, pcodcontrato numeric,
    INOUT pcoditem numeric, pconstpdocto numeric, pdescricao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADDOCTO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratocadrateioexcel(picodcontrato numeric, picodtitulo numeric, picodcc numeric,
    piconta numeric, pnvalor numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADRATEIOEXCEL: não implementado'); END $$;
CREATE FUNCTION pkgfin.contratocadref(pcodcontrato numeric, pnumerodocumento numeric, pseriedocumento text,
    pcodfilial numeric, pdtemissaodocumento timestamp(0), pvalor numeric, pirrf numeric, pinss numeric,
    piss numeric, ppis numeric, pcofins numeric, pcsll numeric, preferencia timestamp(0), pconsferias numeric,
    pcons13 numeric, pddtvencimento timestamp(0)) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADREF: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgfin.contratocadrefcriavenc(pcodtitulo numeric, pdtvencimento timestamp(0), pvalor numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADREFCRIAVENC: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratocadreflimpavenc(pcodtitulo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADREFLIMPAVENC: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratocadvalesp(paction text, INOUT prowid text, pcodcontrato numeric,
    INOUT pcoditem numeric, pdescricao text, pcodccusto numeric, pcodplanoconta numeric, pvalor numeric,
    preferenciaini timestamp(0), preferenciafim timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCADVALESP: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratocancelaref(pcodcontrato numeric, preferencia timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOCANCELAREF: não implementado'); END $$;
CREATE FUNCTION pkgfin.contratodtvencimentoref(pcodcontrato numeric,
    preferencia timestamp(0)) RETURNS timestamp(0)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATODTVENCIMENTOREF: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgfin.contratoliberar(prowid text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOLIBERAR: não implementado'); END $$;
CREATE PROCEDURE pkgfin.contratoreativar(pcodcontrato numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.CONTRATOREATIVAR: não implementado'); END $$;
CREATE PROCEDURE pkgfin.dda_aplicarlote(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.DDA_APLICARLOTE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.dda_atribuititulo(picodlote numeric, picoditem numeric, picodtitulovencimento numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.DDA_ATRIBUITITULO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.dda_caddetalhe(picodlote numeric, picoditem numeric, pslinhag text, pslinhah text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.DDA_CADDETALHE: não implementado'); END $$;
CREATE FUNCTION pkgfin.dda_cadlote(picodconta numeric, pslinhaheader text) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.DDA_CADLOTE: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgfin.desaprovarlote(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.DESAPROVARLOTE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.liberatitulo(psrowid text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LIBERATITULO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.lotepagto_addcheque(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, picodcheque numeric, pddtpagamento timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTEPAGTO_ADDCHEQUE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.lotepagto_addeletronicobol(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0), pscodbanco text, pscodmoeda text, psdv text,
    psfatorvenc text, psvalor text, pscampolivre text, pscodigo text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTEPAGTO_ADDELETRONICOBOL: não implementado'); END $$;
CREATE PROCEDURE pkgfin.lotepagto_addeletronicoboldda(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTEPAGTO_ADDELETRONICOBOLDDA: não implementado'); END $$;
CREATE PROCEDURE pkgfin.lotepagto_addeletronicocc(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0), picodbanco numeric, piagencia numeric,
    psagenciadig text, piconta numeric, pscontadig text, psdigito text, picodfinalidade numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTEPAGTO_ADDELETRONICOCC: não implementado'); END $$;
CREATE PROCEDURE pkgfin.lotepagto_addinternet(picodlote numeric, INOUT picodtransacao numeric,
    picodtitulovencimento numeric, pddtpagamento timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTEPAGTO_ADDINTERNET: não implementado'); END $$;
CREATE PROCEDURE pkgfin.lotepagto_addlegado(picodlote numeric, picodtitulovencimento numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTEPAGTO_ADDLEGADO: não implementado'); END $$;
CREATE FUNCTION pkgfin.loteret_addlote(picodconta numeric, psnomearquivo text,
    piconsformaarquivo numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTERET_ADDLOTE: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgfin.loteret_processa(picodretorno numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.LOTERET_PROCESSA: não implementado'); END $$;
CREATE PROCEDURE pkgfin.movbancoadd(INOUT piidmovbanco numeric, picodconta numeric,
    pddtmovimento timestamp(0), psdocumento text, pshistorico text, pncredito numeric, pndebito numeric,
    pnsaldo numeric, psnomearquivo text, piautomatico numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVBANCOADD: não implementado'); END $$;
CREATE PROCEDURE pkgfin.movbancoadmbanco(piidmovbanco numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVBANCOADMBANCO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.movbancoclear(picodconta numeric, pddtmovini timestamp(0), pddtmovfim timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVBANCOCLEAR: não implementado'); END $$;
CREATE PROCEDURE pkgfin.movbancodesvincula(piidmovbanco numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVBANCODESVINCULA: não implementado'); END $$;
CREATE FUNCTION pkgfin.movbancovincula(piidmovbanco numeric, picodmovimentacao numeric,
    piboolmudadata numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVBANCOVINCULA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgfin.movimentacacanccomp(picodmovimentacao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVIMENTACACANCCOMP: não implementado'); END $$;
CREATE PROCEDURE pkgfin.movimentacaocad(psacao text, INOUT picodmovimentacao numeric, picodconta numeric,
    pddtmovimento timestamp(0), psdocumento text, pshistorico text, pnvalor numeric, piconsorigem numeric,
    piconscompensado numeric, pddtcompensacao timestamp(0), picodclassificacao numeric, picodmodulo numeric,
    picodplanoconta numeric, picodccusto numeric, piconsajustesaldo numeric, picodcontadestino numeric,
    picommit numeric, piidmovbanco numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVIMENTACAOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgfin.movimentacaomarcarconciliado(picodmovimentacao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.MOVIMENTACAOMARCARCONCILIADO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.orcamentogrupocad(psacao text, INOUT picodgrupo numeric, psnomegrupo text,
    pimesesanalise numeric, piconsformaanalise numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.ORCAMENTOGRUPOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgfin.orcamentogrupoitemcad(psacao text, picodgrupo numeric, picodplanoconta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.ORCAMENTOGRUPOITEMCAD: não implementado'); END $$;
CREATE PROCEDURE pkgfin.pagamanual(picodtitulovencimento numeric, pddtpagamento timestamp(0),
    picodconta numeric, pitipobaixa numeric, psdocumento text, psobservacaobaixa text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.PAGAMANUAL: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdaaprovagastos(piidrda numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDAAPROVAGASTOS: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdacad(psacao text, INOUT piidrda numeric, piconstipo numeric, piidempresa numeric,
    piidfuncionario numeric, psreferentea text, pnvaloradiantamento numeric, pddtvencimento timestamp(0),
    psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDACAD: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdacancela(piidrda numeric, psmotivocancelamento text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDACANCELA: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdafinalizagastos(piidrda numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDAFINALIZAGASTOS: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdaitemcad(psacao text, INOUT piidrdaitem numeric, piidrda numeric,
    pddtgasto timestamp(0), piidccusto numeric, piidccontabil numeric, picodclassificacao numeric,
    psdescricao text, pnvalor numeric, piidhistpadrao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDAITEMCAD: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdaliberaadiantamento(piidrda numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDALIBERAADIANTAMENTO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdalibfinanceiro(piidrda numeric, psobservacao text, picodconta numeric,
    pddtmovimento timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDALIBFINANCEIRO: não implementado'); END $$;
CREATE PROCEDURE pkgfin.rdareprovagastos(piidrda numeric, psmotivoreprovacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RDAREPROVAGASTOS: não implementado'); END $$;
CREATE PROCEDURE pkgfin.reativacheque(picodcheque numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.REATIVACHEQUE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.retiraitemtransacaocheque(picodtransacao numeric, picodtitulovencimento numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.RETIRAITEMTRANSACAOCHEQUE: não implementado'); END $$;
CREATE PROCEDURE pkgfin.tituloaddsimples(INOUT picodtitulo numeric, picodempresa numeric, picodfilial numeric,
    picodfornecedor numeric, picodtipodocumento numeric, pinumerodocumento text, psseriedocumento text,
    pddtemissaodocumento timestamp(0), psnominal text, piconsformainclusao numeric, psobservacao text,
    piconsdebitoautomatico numeric, picodlcp116 numeric, picodccusto numeric, picodplanoconta numeric,
    picodclassificacao numeric, piconsliberacao numeric, pnvalor numeric, pddtvencimento timestamp(0),
    pnretencaoinssper numeric, pnretencaoinssval numeric, pnretencaoirrfper numeric,
    pnretencaoirrfval numeric, pnretencaopisper numeric, pnretencaopisval numeric, pnretencaocofper numeric,
    pnretencaocofval numeric, pnretencaocslper numeric, pnretencaocslval numeric, pnretencaoissper numeric,
    pnretencaoissval numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOADDSIMPLES: não implementado'); END $$;
CREATE PROCEDURE pkgfin.titulocontabilizabaixa(picodtitulo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOCONTABILIZABAIXA: não implementado'); END $$;
CREATE PROCEDURE pkgfin.titulocontabilizar(picodtitulo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOCONTABILIZAR: não implementado'); END $$;
CREATE PROCEDURE pkgfin.titulodefinecreditopc(picodtitulo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULODEFINECREDITOPC: não implementado'); END $$;
CREATE PROCEDURE pkgfin.titulodeslibera(picodtitulo numeric, picommit numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULODESLIBERA: não implementado'); END $$;
CREATE PROCEDURE pkgfin.tituloestornadoc(picodtitulovencimento numeric, pddtestorno timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOESTORNADOC: não implementado'); END $$;
CREATE PROCEDURE pkgfin.tituloimportasimples(picodempresa numeric, picodfilial numeric, pscnpjcpf text,
    picodtipodocumento numeric, pinumerodocumento numeric, psseriedocumento text,
    pddtemissaodocumento timestamp(0), psnominal text, psobservacao text, picodcc numeric, psestrutura text,
    psclassificacao text, pnvalor numeric, pddtvencimento timestamp(0), pnretencaoinssper numeric,
    pnretencaoinssval numeric, pnretencaoirrfper numeric, pnretencaoirrfval numeric, pnretencaopisper numeric,
    pnretencaopisval numeric, pnretencaocofper numeric, pnretencaocofval numeric, pnretencaocslper numeric,
    pnretencaocslval numeric, pnretencaoissper numeric, pnretencaoissval numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOIMPORTASIMPLES: não implementado'); END $$;
CREATE PROCEDURE pkgfin.tituloliberar(picodtitulo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOLIBERAR: não implementado'); END $$;
CREATE FUNCTION pkgfin.titulomeuccusto(picodtitulo numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOMEUCCUSTO: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgfin.titulominhaclassificacao(picodtitulo numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOMINHACLASSIFICACAO: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgfin.titulominhacontacontabil(picodtitulo numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOMINHACONTACONTABIL: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgfin.titulorecontabiliza(picodempresa numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULORECONTABILIZA: não implementado'); END $$;
CREATE PROCEDURE pkgfin.titulorefazcreditopc(piperiodo numeric, picodempresa numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULOREFAZCREDITOPC: não implementado'); END $$;
CREATE PROCEDURE pkgfin.titulorenegociar(picodtitulo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGFIN.TITULORENEGOCIAR: não implementado'); END $$;

-- Payable titles. Every writer asks for the titles' module and the title's company; the
-- header may change only while its release is pending (42-44), an instalment only while
-- open (20). A new title starts open (10), or awaiting its expense report (15) for a
-- document type of advances (119), with its release pending (42).
CREATE PROCEDURE pkgfin.titulocad(psaction text, INOUT picodtitulo numeric, picodempresa numeric,
    picodfilial numeric, picodfornecedor numeric, picodtipodocumento numeric, pinumerodocumento text,
    psseriedocumento text, pddtemissaodocumento timestamp(0), psnominal text, piconsformainclusao numeric,
    psobservacao text, piconsdebitoautomatico numeric, picodlcp116 numeric, piidos numeric,
    piboolcompororcamento numeric, pnretencaoinssper numeric, pnretencaoinssval numeric,
    pnretencaoirrfper numeric, pnretencaoirrfval numeric, pnretencaopisper numeric, pnretencaopisval numeric,
    pnretencaocofper numeric, pnretencaocofval numeric, pnretencaocslper numeric, pnretencaocslval numeric,
    pnretencaoissper numeric, pnretencaoissval numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vt gxr.fin_titulo;
  vtipo gxr.fin_tipodocumento;
  verro text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  IF upper(coalesce(psaction, '')) IN ('U', 'D') THEN
    SELECT * INTO vt FROM gxr.fin_titulo WHERE codtitulo = picodtitulo FOR UPDATE;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Título a pagar não encontrado.'); END IF;
    PERFORM gxr.glb_exigeempresa(vt.codempresa);
  END IF;
  IF upper(coalesce(psaction, '')) IN ('I', 'U') THEN
    PERFORM gxr.glb_exigeempresa(picodempresa);
    SELECT * INTO vtipo FROM gxr.fin_tipodocumento WHERE codtipodocumento = picodtipodocumento;
    IF NOT FOUND OR (vtipo.consativo <> 1 AND vt.codtipodocumento IS DISTINCT FROM picodtipodocumento) THEN
      PERFORM compat.erro_negocio('Informe um tipo de documento ativo.');
    END IF;
    IF picodfornecedor IS NULL THEN PERFORM compat.erro_negocio('Informe o favorecido do título.'); END IF;
    IF nullif(trim(psnominal), '') IS NULL THEN PERFORM compat.erro_negocio('Informe o nominal do título.'); END IF;
    IF vtipo.conspermiterecebimento = 1 AND nullif(trim(pinumerodocumento), '') IS NOT NULL THEN
      IF trim(pinumerodocumento) !~ '^[0-9]{1,30}$' THEN
        PERFORM compat.erro_negocio('O número do documento tem só algarismos.');
      END IF;
      verro := pkgfin.titulovalidadocumento(vt.rowid, picodfornecedor, picodtipodocumento, trim(pinumerodocumento)::numeric);
      IF verro <> '' THEN PERFORM compat.erro_negocio(verro); END IF;
    END IF;
  END IF;
  CASE upper(coalesce(psaction, ''))
  WHEN 'I' THEN
    INSERT INTO gxr.fin_titulo (codempresa, codfilial, codusuario, codtipodocumento, numerodocumento,
        seriedocumento, dtemissaodocumento, codpessoa, nominal, conssituacao, consliberacao, consformainclusao,
        consdebitoautomatico, boolcompororcamento, codlcp116, idos, observacao,
        retencaoinssper, retencaoinssval, retencaoirrfper, retencaoirrfval, retencaopisper, retencaopisval,
        retencaocofper, retencaocofval, retencaocslper, retencaocslval, retencaoissper, retencaoissval)
    VALUES (picodempresa, picodfilial, pkgkova.kvgetuser(), picodtipodocumento, nullif(trim(pinumerodocumento), ''), psseriedocumento,
        pddtemissaodocumento, picodfornecedor, upper(trim(psnominal)),
        CASE WHEN vtipo.constipodebito = 119 THEN 15 ELSE 10 END, 42, coalesce(piconsformainclusao, 50),
        coalesce(piconsdebitoautomatico, 0), coalesce(piboolcompororcamento, 0), picodlcp116, piidos, psobservacao,
        pnretencaoinssper, pnretencaoinssval, pnretencaoirrfper, pnretencaoirrfval, pnretencaopisper, pnretencaopisval,
        pnretencaocofper, pnretencaocofval, pnretencaocslper, pnretencaocslval, pnretencaoissper, pnretencaoissval)
    RETURNING codtitulo INTO picodtitulo;
  WHEN 'U' THEN
    IF vt.consliberacao NOT IN (42, 43, 44) THEN
      PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' já foi liberado e não pode ser alterado.');
    END IF;
    UPDATE gxr.fin_titulo
       SET codempresa = picodempresa, codfilial = picodfilial, codtipodocumento = picodtipodocumento,
           numerodocumento = nullif(trim(pinumerodocumento), ''), seriedocumento = psseriedocumento,
           dtemissaodocumento = pddtemissaodocumento, codpessoa = picodfornecedor, nominal = upper(trim(psnominal)),
           consdebitoautomatico = coalesce(piconsdebitoautomatico, 0),
           boolcompororcamento = coalesce(piboolcompororcamento, 0), codlcp116 = picodlcp116,
           observacao = psobservacao,
           retencaoinssper = pnretencaoinssper, retencaoinssval = pnretencaoinssval,
           retencaoirrfper = pnretencaoirrfper, retencaoirrfval = pnretencaoirrfval,
           retencaopisper = pnretencaopisper, retencaopisval = pnretencaopisval,
           retencaocofper = pnretencaocofper, retencaocofval = pnretencaocofval,
           retencaocslper = pnretencaocslper, retencaocslval = pnretencaocslval,
           retencaoissper = pnretencaoissper, retencaoissval = pnretencaoissval
     WHERE codtitulo = picodtitulo;
  WHEN 'D' THEN
    IF vt.conssituacao NOT IN (10, 13) THEN
      PERFORM compat.erro_negocio('Somente títulos em aberto ou cancelados podem ser excluídos.');
    END IF;
    IF vt.conssituacao = 13 THEN
      PERFORM gxr.fin_exigeacesso(474);  -- "Excluir Cancelado" (db/fin/titulos_acoes.sql)
    END IF;
    DELETE FROM gxr.fin_titulo WHERE codtitulo = picodtitulo;
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.TITULOCAD: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
END $$;

-- A new accounting row awaits its release (42) whatever the caller proposes: releasing is
-- the release actions' own.
CREATE PROCEDURE pkgfin.cadtitulovalor(psaction text, INOUT psrowid text, picodtitulo numeric,
    picodccusto numeric, picodplanoconta numeric, pfvalor numeric, piconsliberacao numeric,
    picodclassificacao numeric, piconsvalorprincipal numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vtitulo numeric := picodtitulo;
  vt gxr.fin_titulo;
  vdebito numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  IF upper(coalesce(psaction, '')) IN ('U', 'D') THEN
    SELECT r.codtitulo INTO vtitulo FROM gxr.fin_titulovalor r WHERE r.rowid = psrowid;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Valor do título não encontrado.'); END IF;
  END IF;
  vt := gxr.fin_exigetitulo(vtitulo);
  IF vt.consliberacao NOT IN (42, 43, 44) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' já foi liberado e não pode ser alterado.');
  END IF;
  IF upper(psaction) IN ('I', 'U') THEN
    IF coalesce(pfvalor, 0) <= 0 THEN PERFORM compat.erro_negocio('O valor do rateio deve ser maior que zero.'); END IF;
    SELECT d.constipodebito INTO vdebito FROM gxr.fin_tipodocumento d WHERE d.codtipodocumento = vt.codtipodocumento;
    IF vdebito IN (120, 122) AND (picodccusto IS NULL OR picodplanoconta IS NULL) THEN
      PERFORM compat.erro_negocio('Informe o centro de custo e a conta contábil do rateio.');
    END IF;
    IF picodccusto IS NOT NULL AND NOT EXISTS (SELECT 1 FROM gxr.cct_ccusto c
                                                WHERE c.codccusto = picodccusto AND c.codempresa = vt.codempresa) THEN
      PERFORM compat.erro_negocio('O centro de custo não é da empresa do título.');
    END IF;
  END IF;
  CASE upper(psaction)
  WHEN 'I' THEN
    INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codplanoconta, codclassificacao, valor, consliberacao,
                                     consvalorprincipal)
    VALUES (vtitulo, picodccusto, picodplanoconta, picodclassificacao, round(pfvalor, 2), 42,
            coalesce(piconsvalorprincipal, 1))
    RETURNING rowid INTO psrowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_titulovalor
       SET codccusto = picodccusto, codplanoconta = picodplanoconta, codclassificacao = picodclassificacao,
           valor = round(pfvalor, 2), consvalorprincipal = coalesce(piconsvalorprincipal, consvalorprincipal)
     WHERE rowid = psrowid;
  WHEN 'D' THEN
    DELETE FROM gxr.fin_titulovalor WHERE rowid = psrowid;
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.CADTITULOVALOR: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
END $$;

CREATE PROCEDURE pkgfin.cadtitulovencto(psaction text, INOUT psrowid text,
    INOUT picodtitulovencimento numeric, picodtitulo numeric, pddtvencimento timestamp(0),
    pddtvencimentoreal timestamp(0), pfvalor numeric, piconssituacao numeric, pddtpagamento timestamp(0),
    picodconta numeric, piconstipobaixa numeric, psdocumentobaixa text, pscb_codigo text, pscb_barra text)
  LANGUAGE plpgsql AS $$
DECLARE
  vv gxr.fin_titulovencimento;
  vtitulo numeric := picodtitulo;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  IF upper(coalesce(psaction, '')) IN ('U', 'D') THEN
    SELECT * INTO vv FROM gxr.fin_titulovencimento v
     WHERE v.rowid = psrowid OR (psrowid IS NULL AND v.codtitulovencimento = picodtitulovencimento);
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Vencimento não encontrado.'); END IF;
    vtitulo := vv.codtitulo;
  END IF;
  PERFORM gxr.fin_exigetitulo(vtitulo);
  IF upper(coalesce(psaction, '')) IN ('U', 'D') AND vv.conssituacao <> 20 THEN
    PERFORM compat.erro_negocio('Esse vencimento não pode ser modificado, pois seu pagamento já foi providenciado.');
  END IF;
  IF upper(coalesce(psaction, '')) IN ('I', 'U') THEN
    IF pddtvencimento IS NULL THEN PERFORM compat.erro_negocio('Informe a data de vencimento.'); END IF;
    IF coalesce(pfvalor, 0) <= 0 THEN PERFORM compat.erro_negocio('O valor do vencimento deve ser maior que zero.'); END IF;
  END IF;
  CASE upper(coalesce(psaction, ''))
  WHEN 'I' THEN
    INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor, cb_codigo, cb_barra)
    VALUES (vtitulo,
            (SELECT coalesce(max(x.parcela), 0) + 1 FROM gxr.fin_titulovencimento x WHERE x.codtitulo = vtitulo),
            pddtvencimento, coalesce(pddtvencimentoreal, pkgglb.diautilposterior(pddtvencimento, NULL, NULL)),
            round(pfvalor, 2), nullif(pscb_codigo, ''), nullif(pscb_barra, ''))
    RETURNING codtitulovencimento, rowid INTO picodtitulovencimento, psrowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_titulovencimento
       SET dtvencimento = pddtvencimento,
           dtvencimentoreal = coalesce(pddtvencimentoreal, pkgglb.diautilposterior(pddtvencimento, NULL, NULL)),
           valor = round(pfvalor, 2), cb_codigo = nullif(pscb_codigo, ''), cb_barra = nullif(pscb_barra, '')
     WHERE codtitulovencimento = vv.codtitulovencimento
    RETURNING codtitulovencimento, rowid INTO picodtitulovencimento, psrowid;
  WHEN 'D' THEN
    DELETE FROM gxr.fin_titulovencimento WHERE codtitulovencimento = vv.codtitulovencimento;
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.CADTITULOVENCTO: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
END $$;

CREATE PROCEDURE pkgfin.cadtituloextra(psaction text, INOUT psrowid text, picodtitulovencimento numeric,
    picodtipovalor numeric, psdescricao text, pfvalor numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vvenc numeric := picodtitulovencimento;
  vv gxr.fin_titulovencimento;
  vfator numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  IF upper(coalesce(psaction, '')) IN ('U', 'D') THEN
    SELECT x.codtitulovencimento INTO vvenc FROM gxr.fin_titulovencvlextra x WHERE x.rowid = psrowid;
    IF NOT FOUND THEN PERFORM compat.erro_negocio('Valor extra não encontrado.'); END IF;
  END IF;
  SELECT * INTO vv FROM gxr.fin_titulovencimento WHERE codtitulovencimento = vvenc;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Vencimento não encontrado.'); END IF;
  PERFORM gxr.fin_exigetitulo(vv.codtitulo);
  IF vv.conssituacao <> 20 THEN
    PERFORM compat.erro_negocio('Esse vencimento não pode ser modificado, pois seu pagamento já foi providenciado.');
  END IF;
  IF upper(psaction) IN ('I', 'U') THEN
    SELECT CASE WHEN t.consdebito = 1 THEN 1 ELSE -1 END INTO vfator FROM gxr.fin_tipovalorextra t
     WHERE t.codtipovalor = picodtipovalor;
    IF vfator IS NULL THEN PERFORM compat.erro_negocio('Informe o tipo do valor extra.'); END IF;
    IF nullif(trim(psdescricao), '') IS NULL THEN PERFORM compat.erro_negocio('Informe a descrição do valor extra.'); END IF;
    IF coalesce(pfvalor, 0) <= 0 THEN PERFORM compat.erro_negocio('O valor extra deve ser maior que zero.'); END IF;
  END IF;
  CASE upper(psaction)
  WHEN 'I' THEN
    INSERT INTO gxr.fin_titulovencvlextra (codtitulovencimento, codtipovalor, fator, descricao, valor)
    VALUES (vvenc, picodtipovalor, vfator, trim(psdescricao), round(pfvalor, 2))
    RETURNING rowid INTO psrowid;
  WHEN 'U' THEN
    UPDATE gxr.fin_titulovencvlextra
       SET codtipovalor = picodtipovalor, fator = vfator, descricao = trim(psdescricao), valor = round(pfvalor, 2)
     WHERE rowid = psrowid;
  WHEN 'D' THEN
    DELETE FROM gxr.fin_titulovencvlextra WHERE rowid = psrowid;
  ELSE
    PERFORM compat.erro_negocio('PKGFIN.CADTITULOEXTRA: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
END $$;

-- Empty when the number may be used: no other title of that payee and document type has it
-- (a cancelled title keeps its number until it is deleted).
CREATE FUNCTION pkgfin.titulovalidadocumento(psrowid text, picodpessoa numeric, picodtipodocumento numeric,
    pinumerodocumento numeric) RETURNS text
  LANGUAGE plpgsql STABLE AS $$
DECLARE vcodigo numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  IF pinumerodocumento IS NULL THEN RETURN ''; END IF;
  SELECT t.codigodocumento INTO vcodigo FROM gxr.fin_titulo t
   WHERE t.codpessoa = picodpessoa AND t.codtipodocumento = picodtipodocumento
     AND t.numerodocumento ~ '^[0-9]+$' AND t.numerodocumento::numeric = pinumerodocumento
     AND t.rowid IS DISTINCT FROM psrowid
     AND (gxr.glb_administrador() OR gxr.glb_empresaliberada(t.codempresa))
   LIMIT 1;
  IF FOUND THEN
    RETURN 'O documento número ' || pinumerodocumento || ' já foi lançado para este favorecido e tipo de documento'
           || ' (documento interno ' || vcodigo || ').';
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.fin_titulo t
              WHERE t.codpessoa = picodpessoa AND t.codtipodocumento = picodtipodocumento
                AND t.numerodocumento ~ '^[0-9]+$' AND t.numerodocumento::numeric = pinumerodocumento
                AND t.rowid IS DISTINCT FROM psrowid) THEN
    RETURN 'O documento número ' || pinumerodocumento || ' já foi lançado para este favorecido e tipo de documento.';
  END IF;
  RETURN '';
END $$;

-- The expense report of an advance (15) differs from what was advanced: more is owed as a
-- new open instalment; less is recorded as a deduction on the last instalment.
CREATE PROCEDURE pkgfin.atualizaadiantamento(picodtitulo numeric, pfdiferenca numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vt gxr.fin_titulo;
  vvenc numeric;
  vtipo numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  vt := gxr.fin_exigetitulo(picodtitulo);
  IF vt.conssituacao <> 15 THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' não é um adiantamento aguardando prestação de contas.');
  END IF;
  IF round(coalesce(pfdiferenca, 0), 2) > 0 THEN
    INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
    VALUES (picodtitulo,
            (SELECT coalesce(max(x.parcela), 0) + 1 FROM gxr.fin_titulovencimento x WHERE x.codtitulo = picodtitulo),
            current_date, pkgglb.diautilposterior(current_date, NULL, NULL), round(pfdiferenca, 2));
  ELSIF round(coalesce(pfdiferenca, 0), 2) < 0 THEN
    SELECT v.codtitulovencimento INTO vvenc FROM gxr.fin_titulovencimento v
     WHERE v.codtitulo = picodtitulo ORDER BY v.parcela DESC LIMIT 1;
    SELECT t.codtipovalor INTO vtipo FROM gxr.fin_tipovalorextra t
     WHERE t.consdebito = 0 AND t.boolativo = 1 ORDER BY t.codtipovalor LIMIT 1;
    IF vvenc IS NULL THEN PERFORM compat.erro_negocio('O adiantamento não tem vencimento a ajustar.'); END IF;
    IF vtipo IS NULL THEN PERFORM compat.erro_negocio('Cadastre um tipo de valor extra de dedução ativo.'); END IF;
    INSERT INTO gxr.fin_titulovencvlextra (codtitulovencimento, codtipovalor, fator, descricao, valor)
    VALUES (vvenc, vtipo, -1, 'Ajuste da prestação de contas', round(-pfdiferenca, 2));
  END IF;
END $$;

-- The expense report matches the advance: the advance is settled (12).
CREATE PROCEDURE pkgfin.liquidaadiantamento(picodtitulo numeric)
  LANGUAGE plpgsql AS $$
DECLARE vt gxr.fin_titulo;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Titulo');
  vt := gxr.fin_exigetitulo(picodtitulo);
  IF vt.conssituacao <> 15 THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' não é um adiantamento aguardando prestação de contas.');
  END IF;
  UPDATE gxr.fin_titulo SET conssituacao = 12, dhsituacao = localtimestamp(0) WHERE codtitulo = picodtitulo;
END $$;

CALL compat.pacote_protege('pkgfin');

-- Readers of the classification tree: every user's (a shared register), so created after the
-- writers' rule above; they run as the owner with a fixed path.
-- The two-digit order of a classification among its siblings: piordem, or the next free one.
CREATE FUNCTION pkgfin.classificacaoordem(picodclassificacao numeric, picodclassificacaopai numeric, piordem numeric)
  RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT lpad(coalesce(piordem, (SELECT coalesce(max(c.ordem), 0) + 1 FROM gxr.fin_classificacao c
                                  WHERE c.codclassificacaopai IS NOT DISTINCT FROM nullif(picodclassificacaopai, -999)
                                    AND c.codclassificacao IS DISTINCT FROM picodclassificacao))::text, 2, '0') $$;

-- The structure a classification takes under a parent (-999 or null: the root) at an order.
CREATE FUNCTION pkgfin.classificacaoestrutura(picodclassificacao numeric, picodclassificacaopai numeric,
                                              piordem numeric) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT coalesce((SELECT p.estrutura || '.' FROM gxr.fin_classificacao p
                    WHERE p.codclassificacao = nullif(picodclassificacaopai, -999)), '')
         || pkgfin.classificacaoordem(picodclassificacao, picodclassificacaopai, piordem) $$;

-- The ancestor of a classification at a level of the tree (1: the top), itself at its own
-- level; null above the root or for an unknown code.
CREATE FUNCTION pkgfin.classificacaopai(picodclassificacaopai numeric, pinivel numeric) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT a.codclassificacao FROM gxr.fin_classificacao c
    JOIN gxr.fin_classificacao a
      ON a.estrutura = array_to_string((string_to_array(c.estrutura, '.'))[1:pinivel::int], '.')
   WHERE c.codclassificacao = picodclassificacaopai AND pinivel >= 1
     AND pinivel <= cardinality(string_to_array(c.estrutura, '.')) $$;
