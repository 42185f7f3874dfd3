-- PKGWQM: every write of WQM's scorecard records. Each writing member runs as the owner and
-- first checks that the caller holds the WQM menu entry of its screen (sequence code) or is an
-- administrator (gxr.wqm_exigeacesso).
CREATE SCHEMA pkgwqm AUTHORIZATION gxr_owner;

-- Sequence codes of WQM's menu entries: 1 managers, 2 processes, 3 perspectives,
-- 4 indicators, 5 measurements, 6 automatic measurements.
CREATE FUNCTION gxr.wqm_exigeacesso(psequencia numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vusuario numeric := pkgkova.kvgetuser();
BEGIN
  IF gxr.glb_administrador() THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.glb_menuusuario w
                   JOIN gxr.glb_menu m ON m.codmenu = w.codmenu
                   JOIN gxr.glb_sistema s ON s.codsistema = m.codsistema
                  WHERE s.sigla = 'WQM' AND m.sequencia = psequencia
                    AND (w.codusuario = vusuario
                         OR w.codusuario IN (SELECT g.codgrupo FROM gxr.glb_relusuariogrupo g
                                              WHERE g.codusuario = vusuario))) THEN
    PERFORM compat.erro_negocio('Você não tem permissão para alterar este cadastro do WQM.');
  END IF;
END $$;

CREATE FUNCTION gxr.wqm_acao(paction text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF pg_catalog.upper(coalesce(paction, '')) NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio('Ação inválida: ' || coalesce(paction, '(nula)'));
  END IF;
  RETURN pg_catalog.upper(paction);
END $$;

-- "mm/yyyy" as year * 100 + month; anything else is refused.
CREATE FUNCTION gxr.wqm_periodo(psperiodo text) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF psperiodo IS NULL OR psperiodo !~ '^(0[1-9]|1[0-2])/[0-9]{4}$' THEN
    PERFORM compat.erro_negocio('Período inválido: ' || coalesce(psperiodo, '(nulo)') || ' (use mm/aaaa).');
  END IF;
  RETURN pg_catalog.substr(psperiodo, 4, 4)::numeric * 100 + pg_catalog.substr(psperiodo, 1, 2)::numeric;
END $$;

CREATE PROCEDURE pkgwqm.gestorcad(paction text, INOUT prowid text, INOUT pcodgestor numeric, pnomegestor text,
                                  pcargo text, pconsativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(7);
  IF vacao <> 'D' AND pg_catalog.btrim(coalesce(pnomegestor, '')) = '' THEN
    PERFORM erro_negocio('Informe o nome do gestor.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO wqm_bsc_gestor (nomegestor, cargo, consativo)
    VALUES (pnomegestor, pcargo, coalesce(pconsativo, 1))
    RETURNING codgestor, rowid INTO pcodgestor, prowid;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_gestor SET nomegestor = pnomegestor, cargo = pcargo, consativo = coalesce(pconsativo, 1)
     WHERE codgestor = pcodgestor RETURNING rowid INTO prowid;
    IF NOT FOUND THEN PERFORM erro_negocio('Gestor ' || pcodgestor || ' não encontrado.'); END IF;
  ELSE
    IF EXISTS (SELECT 1 FROM wqm_bsc_processo p
                WHERE pcodgestor IN (p.codgestoradm, p.codgestorresp, p.codgestoroper)) THEN
      PERFORM erro_negocio('O gestor ' || pcodgestor || ' é gestor de um processo e não pode ser excluído.');
    END IF;
    DELETE FROM wqm_bsc_gestor WHERE codgestor = pcodgestor;
    IF NOT FOUND THEN PERFORM erro_negocio('Gestor ' || pcodgestor || ' não encontrado.'); END IF;
  END IF;
END $$;

-- The manager's photo (JPEG), written by the managers' screen after GESTORCAD in the same
-- transaction; an empty one removes it.
CREATE FUNCTION gxr.wqm_gestorfotograva(pcodgestor numeric, pfoto bytea) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.wqm_exigeacesso(7);
  UPDATE wqm_bsc_gestor SET foto = NULLIF(pfoto, ''::bytea) WHERE codgestor = pcodgestor;
  IF NOT FOUND THEN PERFORM erro_negocio('Gestor ' || coalesce(pcodgestor::text, '(nulo)') || ' não encontrado.'); END IF;
END $$;
GRANT EXECUTE ON FUNCTION gxr.wqm_gestorfotograva(numeric, bytea) TO gxr_usuario;

CREATE FUNCTION gxr.wqm_exigegestor(pcodgestor numeric, psnome text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF pcodgestor IS NOT NULL AND NOT EXISTS (SELECT 1 FROM gxr.wqm_bsc_gestor g
                                             WHERE g.codgestor = pcodgestor AND g.consativo = 1) THEN
    PERFORM compat.erro_negocio('O ' || psnome || ' deve ser um gestor ativo.');
  END IF;
END $$;

CREATE PROCEDURE pkgwqm.processocad(paction text, INOUT prowid text, INOUT pcodprocesso numeric, pnomeprocesso text,
                                    papelidoprocesso text, pcodgestoradm numeric, pcodgestorresp numeric,
                                    pcodgestoroper numeric, pconsativo numeric, pconstipoopr numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(8);
  IF vacao <> 'D' THEN
    IF pg_catalog.btrim(coalesce(pnomeprocesso, '')) = '' THEN
      PERFORM erro_negocio('Informe o nome do processo.');
    END IF;
    IF pconstipoopr IS NOT NULL AND NOT EXISTS (SELECT 1 FROM wqm_constante WHERE codconstante = pconstipoopr AND codgrupo = 5) THEN
      PERFORM erro_negocio('Tipo de OPR inválido: ' || pconstipoopr || '.');
    END IF;
    PERFORM gxr.wqm_exigegestor(pcodgestoradm, 'gestor administrativo');
    PERFORM gxr.wqm_exigegestor(pcodgestorresp, 'gestor responsável');
    PERFORM gxr.wqm_exigegestor(pcodgestoroper, 'gestor operacional');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO wqm_bsc_processo (nomeprocesso, apelidoprocesso, codgestoradm, codgestorresp, codgestoroper,
                                  consativo, constipoopr)
    VALUES (pnomeprocesso, papelidoprocesso, pcodgestoradm, pcodgestorresp, pcodgestoroper,
            coalesce(pconsativo, 1), pconstipoopr)
    RETURNING codprocesso, rowid INTO pcodprocesso, prowid;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_processo
       SET nomeprocesso = pnomeprocesso, apelidoprocesso = papelidoprocesso, codgestoradm = pcodgestoradm,
           codgestorresp = pcodgestorresp, codgestoroper = pcodgestoroper,
           consativo = coalesce(pconsativo, 1), constipoopr = pconstipoopr
     WHERE codprocesso = pcodprocesso RETURNING rowid INTO prowid;
    IF NOT FOUND THEN PERFORM erro_negocio('Processo ' || pcodprocesso || ' não encontrado.'); END IF;
  ELSE
    IF EXISTS (SELECT 1 FROM wqm_bsc_indicador WHERE codprocesso = pcodprocesso) THEN
      PERFORM erro_negocio('O processo ' || pcodprocesso || ' tem indicadores e não pode ser excluído.');
    END IF;
    DELETE FROM wqm_bsc_processo WHERE codprocesso = pcodprocesso;
    IF NOT FOUND THEN PERFORM erro_negocio('Processo ' || pcodprocesso || ' não encontrado.'); END IF;
  END IF;
END $$;

CREATE PROCEDURE pkgwqm.perspectivacad(paction text, INOUT prowid text, INOUT pcodperspectiva numeric,
                                       pnomeperspectiva text, pcodigocor numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(9);
  IF vacao <> 'D' AND pg_catalog.btrim(coalesce(pnomeperspectiva, '')) = '' THEN
    PERFORM erro_negocio('Informe o nome da perspectiva.');
  END IF;
  IF vacao <> 'D' AND pcodigocor IS NOT NULL AND (pcodigocor < 0 OR pcodigocor > 16777215) THEN
    PERFORM erro_negocio('Cor inválida: ' || pcodigocor || '.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO wqm_bsc_perspectiva (nomeperspectiva, codigocor) VALUES (pnomeperspectiva, pcodigocor)
    RETURNING codperspectiva, rowid INTO pcodperspectiva, prowid;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_perspectiva SET nomeperspectiva = pnomeperspectiva, codigocor = pcodigocor
     WHERE codperspectiva = pcodperspectiva RETURNING rowid INTO prowid;
    IF NOT FOUND THEN PERFORM erro_negocio('Perspectiva ' || pcodperspectiva || ' não encontrada.'); END IF;
  ELSE
    IF EXISTS (SELECT 1 FROM wqm_bsc_indicador WHERE codperspectiva = pcodperspectiva) THEN
      PERFORM erro_negocio('A perspectiva ' || pcodperspectiva || ' tem indicadores e não pode ser excluída.');
    END IF;
    DELETE FROM wqm_bsc_perspectiva WHERE codperspectiva = pcodperspectiva;
    IF NOT FOUND THEN PERFORM erro_negocio('Perspectiva ' || pcodperspectiva || ' não encontrada.'); END IF;
  END IF;
END $$;

CREATE FUNCTION gxr.wqm_exigeconstante(pvalor numeric, pgrupo numeric, psnome text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF pvalor IS NULL THEN
    PERFORM compat.erro_negocio('Informe ' || psnome || '.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.wqm_constante c WHERE c.codconstante = pvalor AND c.codgrupo = pgrupo) THEN
    PERFORM compat.erro_negocio('Valor inválido para ' || psnome || ': ' || pvalor || '.');
  END IF;
END $$;

CREATE PROCEDURE pkgwqm.indicadorcad(paction text, INOUT prowid text, INOUT pcodindicador numeric,
                                     pcodprocesso numeric, pcodperspectiva numeric, pconsativo numeric,
                                     pnomeindicador text, pdescricaoformula text, pobservacao text,
                                     pcodusuario numeric, pconsformaacuml numeric, pconsformamedida numeric,
                                     pconsabrangencia numeric, pconsorientacao numeric, pconsmedicao numeric,
                                     pnumrealizacaoano numeric, pformula text, pcodempresa numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(10);
  IF vacao <> 'D' THEN
    IF pg_catalog.btrim(coalesce(pnomeindicador, '')) = '' THEN
      PERFORM erro_negocio('Informe o nome do indicador.');
    END IF;
    IF pcodprocesso IS NULL THEN PERFORM erro_negocio('Informe o processo do indicador.'); END IF;
    IF pcodperspectiva IS NULL THEN PERFORM erro_negocio('Informe a perspectiva do indicador.'); END IF;
    IF pcodempresa IS NULL OR NOT EXISTS (SELECT 1 FROM glb_empresa WHERE codempresa = pcodempresa) THEN
      PERFORM erro_negocio('Empresa do indicador inválida.');
    END IF;
    IF pconsformaacuml IS NOT NULL THEN PERFORM gxr.wqm_exigeconstante(pconsformaacuml, 0, 'a forma de acumular'); END IF;
    IF pconsformamedida IS NOT NULL THEN PERFORM gxr.wqm_exigeconstante(pconsformamedida, 1, 'a unidade do indicador'); END IF;
    PERFORM gxr.wqm_exigeconstante(pconsabrangencia, 2, 'a abrangência');
    PERFORM gxr.wqm_exigeconstante(pconsorientacao, 3, 'a orientação da meta');
    PERFORM gxr.wqm_exigeconstante(pconsmedicao, 4, 'a forma de medição');
    IF pnumrealizacaoano IS NOT NULL AND (pnumrealizacaoano < 1 OR pnumrealizacaoano > 12) THEN
      PERFORM erro_negocio('O número de realizações por ano deve estar entre 1 e 12.');
    END IF;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO wqm_bsc_indicador (codprocesso, codperspectiva, consativo, nomeindicador, descricaoformula, observacao,
                                   codusuario, consformaacuml, consformamedida, consabrangencia, consorientacao,
                                   consmedicao, numrealizacaoano, formula, codempresa)
    VALUES (pcodprocesso, pcodperspectiva, coalesce(pconsativo, 1), pnomeindicador, pdescricaoformula,
            pobservacao, pcodusuario, pconsformaacuml, pconsformamedida, pconsabrangencia, pconsorientacao,
            pconsmedicao, pnumrealizacaoano, pformula, pcodempresa)
    RETURNING codindicador, rowid INTO pcodindicador, prowid;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_indicador
       SET codprocesso = pcodprocesso, codperspectiva = pcodperspectiva, consativo = coalesce(pconsativo, 1),
           nomeindicador = pnomeindicador, descricaoformula = pdescricaoformula, observacao = pobservacao,
           codusuario = pcodusuario, consformaacuml = pconsformaacuml, consformamedida = pconsformamedida,
           consabrangencia = pconsabrangencia, consorientacao = pconsorientacao, consmedicao = pconsmedicao,
           numrealizacaoano = pnumrealizacaoano, formula = pformula, codempresa = pcodempresa
     WHERE codindicador = pcodindicador RETURNING rowid INTO prowid;
    IF NOT FOUND THEN PERFORM erro_negocio('Indicador ' || pcodindicador || ' não encontrado.'); END IF;
  ELSE
    IF EXISTS (SELECT 1 FROM wqm_bsc_medicao WHERE codindicador = pcodindicador AND medicao IS NOT NULL) THEN
      PERFORM erro_negocio('O indicador ' || pcodindicador || ' tem medições e não pode ser excluído.');
    END IF;
    DELETE FROM wqm_bsc_indicador WHERE codindicador = pcodindicador;
    IF NOT FOUND THEN PERFORM erro_negocio('Indicador ' || pcodindicador || ' não encontrado.'); END IF;
  END IF;
END $$;

CREATE PROCEDURE pkgwqm.indicadorabrangcad(paction text, INOUT prowid text, INOUT pcodabrangencia numeric,
                                           pcodindicador numeric, pcodinterno numeric, pnomeabrangencia text,
                                           panoreferencia numeric, pmetapiso numeric, pmetateto numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
  vorientacao numeric;
BEGIN
  PERFORM gxr.wqm_exigeacesso(10);
  IF vacao <> 'D' THEN
    SELECT consorientacao INTO vorientacao FROM wqm_bsc_indicador WHERE codindicador = pcodindicador;
    IF NOT FOUND THEN PERFORM erro_negocio('Indicador ' || coalesce(pcodindicador::text, '(nulo)') || ' não encontrado.'); END IF;
    IF panoreferencia IS NULL OR panoreferencia < 2000 OR panoreferencia > 2100 THEN
      PERFORM erro_negocio('Informe o ano de referência da meta.');
    END IF;
    IF vorientacao IN (30, 32) AND pmetapiso IS NULL THEN PERFORM erro_negocio('Informe o piso da meta.'); END IF;
    IF vorientacao IN (31, 32) AND pmetateto IS NULL THEN PERFORM erro_negocio('Informe o teto da meta.'); END IF;
    IF pmetapiso > pmetateto THEN
      PERFORM erro_negocio('O piso da meta (' || wqm_numero(pmetapiso) || ') não pode ser maior que o teto ('
                           || wqm_numero(pmetateto) || ').');
    END IF;
    IF EXISTS (SELECT 1 FROM wqm_bsc_indicadorabrang
                WHERE codindicador = pcodindicador AND codinterno IS NOT DISTINCT FROM pcodinterno
                  AND anoreferencia = panoreferencia AND codabrangencia IS DISTINCT FROM pcodabrangencia) THEN
      PERFORM erro_negocio('A abrangência ' || coalesce(pnomeabrangencia, pcodinterno::text, '')
                           || ' já tem meta em ' || panoreferencia || '.');
    END IF;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO wqm_bsc_indicadorabrang (codindicador, codinterno, nomeabrangencia, anoreferencia, metapiso, metateto)
    VALUES (pcodindicador, pcodinterno, pnomeabrangencia, panoreferencia, pmetapiso, pmetateto)
    RETURNING codabrangencia, rowid INTO pcodabrangencia, prowid;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_indicadorabrang
       SET codinterno = pcodinterno, nomeabrangencia = pnomeabrangencia, anoreferencia = panoreferencia,
           metapiso = pmetapiso, metateto = pmetateto
     WHERE codabrangencia = pcodabrangencia AND codindicador = pcodindicador RETURNING rowid INTO prowid;
    IF NOT FOUND THEN PERFORM erro_negocio('Abrangência ' || pcodabrangencia || ' não encontrada.'); END IF;
  ELSE
    IF EXISTS (SELECT 1 FROM wqm_bsc_medicao WHERE codabrangencia = pcodabrangencia AND medicao IS NOT NULL) THEN
      PERFORM erro_negocio('A abrangência ' || pcodabrangencia || ' tem medições e não pode ser excluída.');
    END IF;
    DELETE FROM wqm_bsc_indicadorabrang WHERE codabrangencia = pcodabrangencia;
    IF NOT FOUND THEN PERFORM erro_negocio('Abrangência ' || pcodabrangencia || ' não encontrada.'); END IF;
  END IF;
END $$;

-- A new meter takes the next position when none is given.
CREATE PROCEDURE pkgwqm.indicadormedcad(paction text, INOUT prowid text, INOUT pcodmedidor numeric,
                                        pcodindicador numeric, INOUT pordem numeric, ptitulomedidor text,
                                        pobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(10);
  IF vacao <> 'D' AND pg_catalog.btrim(coalesce(ptitulomedidor, '')) = '' THEN
    PERFORM erro_negocio('Informe o título do medidor.');
  END IF;
  IF vacao = 'I' THEN
    IF pordem IS NULL THEN
      SELECT coalesce(pg_catalog.max(ordem), 0) + 1 INTO pordem FROM wqm_bsc_indicadormed
       WHERE codindicador = pcodindicador;
    END IF;
    INSERT INTO wqm_bsc_indicadormed (codindicador, ordem, titulomedidor, observacao)
    VALUES (pcodindicador, pordem, ptitulomedidor, pobservacao)
    RETURNING codmedidor, rowid INTO pcodmedidor, prowid;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_indicadormed SET titulomedidor = ptitulomedidor, observacao = pobservacao
     WHERE codmedidor = pcodmedidor AND codindicador = pcodindicador RETURNING rowid, ordem INTO prowid, pordem;
    IF NOT FOUND THEN PERFORM erro_negocio('Medidor ' || pcodmedidor || ' não encontrado.'); END IF;
  ELSE
    DELETE FROM wqm_bsc_indicadormed WHERE codmedidor = pcodmedidor;
    IF NOT FOUND THEN PERFORM erro_negocio('Medidor ' || pcodmedidor || ' não encontrado.'); END IF;
  END IF;
END $$;

CREATE PROCEDURE pkgwqm.indicadorusercad(paction text, INOUT prowid text, pcodindicador numeric,
                                         pcodusuario numeric, pconspodelancar numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(10);
  IF vacao <> 'D' AND NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = pcodusuario AND consgrupo = 81) THEN
    PERFORM erro_negocio('Informe um usuário válido.');
  END IF;
  IF vacao = 'I' THEN
    IF EXISTS (SELECT 1 FROM wqm_bsc_indicadorusuario WHERE codindicador = pcodindicador AND codusuario = pcodusuario) THEN
      PERFORM erro_negocio('O usuário já está relacionado ao indicador.');
    END IF;
    INSERT INTO wqm_bsc_indicadorusuario (codindicador, codusuario, conspodelancar)
    VALUES (pcodindicador, pcodusuario, coalesce(pconspodelancar, 1))
    RETURNING rowid INTO prowid;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_indicadorusuario
       SET codusuario = pcodusuario, conspodelancar = coalesce(pconspodelancar, 1)
     WHERE rowid = prowid AND codindicador = pcodindicador RETURNING rowid INTO prowid;
    IF NOT FOUND THEN PERFORM erro_negocio('Usuário do indicador não encontrado.'); END IF;
  ELSE
    DELETE FROM wqm_bsc_indicadorusuario WHERE rowid = prowid AND codindicador = pcodindicador;
    IF NOT FOUND THEN PERFORM erro_negocio('Usuário do indicador não encontrado.'); END IF;
  END IF;
END $$;

-- A copy named "<name> (cópia)" with its scopes, meters and users; measurements stay.
CREATE PROCEDURE pkgwqm.indicadorduplicar(picodindicador numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnovo numeric;
BEGIN
  PERFORM gxr.wqm_exigeacesso(10);
  INSERT INTO wqm_bsc_indicador (codprocesso, codperspectiva, consativo, nomeindicador, descricaoformula, observacao,
                                 codusuario, consformaacuml, consformamedida, consabrangencia, consorientacao,
                                 consmedicao, numrealizacaoano, formula, codempresa)
  SELECT codprocesso, codperspectiva, consativo, pg_catalog.left(nomeindicador, 140) || ' (cópia)', descricaoformula,
         observacao, codusuario, consformaacuml, consformamedida, consabrangencia, consorientacao, consmedicao,
         numrealizacaoano, formula, codempresa
    FROM wqm_bsc_indicador WHERE codindicador = picodindicador
  RETURNING codindicador INTO vnovo;
  IF vnovo IS NULL THEN
    PERFORM erro_negocio('Indicador ' || coalesce(picodindicador::text, '(nulo)') || ' não encontrado.');
  END IF;
  INSERT INTO wqm_bsc_indicadorabrang (codindicador, codinterno, nomeabrangencia, anoreferencia, metapiso, metateto)
  SELECT vnovo, codinterno, nomeabrangencia, anoreferencia, metapiso, metateto
    FROM wqm_bsc_indicadorabrang WHERE codindicador = picodindicador ORDER BY codabrangencia;
  INSERT INTO wqm_bsc_indicadormed (codindicador, ordem, titulomedidor, observacao)
  SELECT vnovo, ordem, titulomedidor, observacao FROM wqm_bsc_indicadormed WHERE codindicador = picodindicador;
  INSERT INTO wqm_bsc_indicadorusuario (codindicador, codusuario, conspodelancar)
  SELECT vnovo, codusuario, conspodelancar FROM wqm_bsc_indicadorusuario WHERE codindicador = picodindicador;
END $$;

-- The formula with each meter "M<n>" replaced by its value of the measurement. Only digits,
-- operators, parentheses, decimal points and meter names are allowed, so the result is an
-- arithmetic expression and nothing else.
CREATE FUNCTION pkgwqm.formulaparasql(picodindicador numeric, picodabrangencia numeric, piperiodo numeric,
                                      piunico numeric)
  RETURNS text
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vformula text;
  vmedidor record;
BEGIN
  SELECT pg_catalog.upper(pg_catalog.btrim(formula)) INTO vformula FROM wqm_bsc_indicador WHERE codindicador = picodindicador;
  IF vformula IS NULL OR vformula = '' THEN
    RETURN NULL;
  END IF;
  IF vformula !~ '^[0-9M.+*/() -]+$' THEN
    PERFORM erro_negocio('Fórmula inválida: use apenas números, operadores, parênteses e medidores (M1, M2…).');
  END IF;
  FOR vmedidor IN
    SELECT m.ordem, d.medicao FROM wqm_bsc_indicadormed m
      LEFT JOIN wqm_bsc_medicao c ON c.codindicador = m.codindicador AND c.codabrangencia = picodabrangencia
                                 AND c.periodo = piperiodo
      LEFT JOIN wqm_bsc_medicaodet d ON d.codmedicao = c.codmedicao AND d.codmedidor = m.codmedidor
     WHERE m.codindicador = picodindicador ORDER BY m.ordem DESC
  LOOP
    vformula := pg_catalog.regexp_replace(vformula, 'M' || vmedidor.ordem || '(?![0-9])',
                                          CASE WHEN vmedidor.medicao IS NULL THEN 'NULL::numeric'
                                               ELSE '(' || vmedidor.medicao::text || ')' END, 'g');
  END LOOP;
  IF vformula ~ 'M' THEN
    PERFORM erro_negocio('A fórmula cita um medidor que o indicador não tem.');
  END IF;
  RETURN vformula;
END $$;

CREATE FUNCTION pkgwqm.resolveformula(picodindicador numeric, picodabrangencia numeric, piperiodo numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vexpressao text := pkgwqm.formulaparasql(picodindicador, picodabrangencia, piperiodo, 1);
  vvalor numeric;
BEGIN
  IF vexpressao IS NULL THEN
    RETURN NULL;
  END IF;
  BEGIN
    EXECUTE 'SELECT (' || vexpressao || ')::numeric' INTO vvalor;
  EXCEPTION WHEN division_by_zero THEN
    RETURN NULL;
  END;
  RETURN vvalor;
END $$;

-- A measurement as the screens show it: hours as "h:mm", percentages with "%", money with
-- "R$", anything else with two decimals.
CREATE FUNCTION pkgwqm.formatar(pmedicao numeric, pconsformamedida numeric) RETURNS text
  LANGUAGE sql IMMUTABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT CASE
           WHEN pmedicao IS NULL THEN NULL
           WHEN pconsformamedida = 14 THEN
             CASE WHEN pmedicao < 0 THEN '-' ELSE '' END
             || pg_catalog.trunc(pg_catalog.round(pg_catalog.abs(pmedicao) * 60) / 60)::text || ':'
             || pg_catalog.lpad((pg_catalog.round(pg_catalog.abs(pmedicao) * 60)::bigint % 60)::text, 2, '0')
           WHEN pconsformamedida = 11 THEN gxr.wqm_numero(pmedicao) || '%'
           WHEN pconsformamedida = 12 THEN 'R$ ' || gxr.wqm_numero(pmedicao)
           ELSE gxr.wqm_numero(pmedicao)
         END $$;

-- The measurement grid of an indicator for a month ("mm/yyyy") or a year ("yyyy"): one row per
-- scope of the year with its value and one column per meter.
CREATE FUNCTION pkgwqm.sqlmedicao(picodindicador numeric, psperiodo text) RETURNS text
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vano numeric;
  vperiodo numeric;
  vcolunas text := '';
  vmedidor record;
BEGIN
  IF psperiodo ~ '^[0-9]{4}$' THEN
    vano := psperiodo::numeric;
  ELSE
    vperiodo := gxr.wqm_periodo(psperiodo);
    vano := pg_catalog.trunc(vperiodo / 100);
  END IF;
  FOR vmedidor IN SELECT codmedidor, ordem FROM wqm_bsc_indicadormed WHERE codindicador = picodindicador ORDER BY ordem
  LOOP
    vcolunas := vcolunas || pg_catalog.format(
      ', (SELECT d.medicao FROM vw_wqm_bsc_medicaodet d WHERE d.codmedicao = m.codmedicao AND d.codmedidor = %s) AS m%s',
      vmedidor.codmedidor, vmedidor.ordem);
  END LOOP;
  RETURN pg_catalog.format(
    'SELECT a.codabrangencia, a.codinterno, a.v_nomeabrangencia, p.periodo, m.codmedicao, m.medicao, '
    || 'pkgwqm.formatar(m.medicao, i.consformamedida) AS v_medicao, a.v_metamostra%s '
    || 'FROM vw_wqm_bsc_indicadorabrang a JOIN vw_wqm_bsc_indicador i ON i.codindicador = a.codindicador '
    || 'CROSS JOIN (SELECT %s * 100 + g AS periodo FROM generate_series(1, 12) g) p '
    || 'LEFT JOIN vw_wqm_bsc_medicao m ON m.codindicador = a.codindicador AND m.codabrangencia = a.codabrangencia '
    || 'AND m.periodo = p.periodo '
    || 'WHERE a.codindicador = %s AND a.anoreferencia = %s%s ORDER BY a.v_nomeabrangencia, p.periodo',
    vcolunas, vano, picodindicador, vano,
    CASE WHEN vperiodo IS NULL THEN '' ELSE ' AND p.periodo = ' || vperiodo END);
END $$;

CREATE PROCEDURE pkgwqm.medicaocad(paction text, INOUT pcodmedicao numeric, pperiodo numeric,
                                   pcodindicador numeric, pcodabrangencia numeric, pmedicao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(5);
  IF vacao <> 'D' AND (pperiodo IS NULL OR pperiodo % 100 NOT BETWEEN 1 AND 12) THEN
    PERFORM erro_negocio('Período inválido: ' || coalesce(pperiodo::text, '(nulo)') || '.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO wqm_bsc_medicao (periodo, codindicador, codabrangencia, medicao)
    VALUES (pperiodo, pcodindicador, pcodabrangencia, pmedicao)
    ON CONFLICT (codindicador, codabrangencia, periodo) DO UPDATE SET medicao = EXCLUDED.medicao
    RETURNING codmedicao INTO pcodmedicao;
  ELSIF vacao = 'U' THEN
    UPDATE wqm_bsc_medicao SET medicao = pmedicao WHERE codmedicao = pcodmedicao;
    IF NOT FOUND THEN PERFORM erro_negocio('Medição ' || pcodmedicao || ' não encontrada.'); END IF;
  ELSE
    DELETE FROM wqm_bsc_medicao WHERE codmedicao = pcodmedicao;
  END IF;
END $$;

CREATE PROCEDURE pkgwqm.medicaodetcad(pcodmedicao numeric, pcodmedidor numeric, pmedicao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.wqm_exigeacesso(5);
  INSERT INTO wqm_bsc_medicaodet (codmedicao, codmedidor, medicao) VALUES (pcodmedicao, pcodmedidor, pmedicao)
  ON CONFLICT (codmedicao, codmedidor) DO UPDATE SET medicao = EXCLUDED.medicao;
END $$;

-- After the meters of a month are typed: the value of each scope is its formula's result.
CREATE PROCEDURE pkgwqm.ajustadigitacao(pcodindicador numeric, pperiodo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.wqm_exigeacesso(5);
  IF EXISTS (SELECT 1 FROM wqm_bsc_indicadormed WHERE codindicador = pcodindicador) THEN
    UPDATE wqm_bsc_medicao m
       SET medicao = pkgwqm.resolveformula(m.codindicador, m.codabrangencia, m.periodo)
     WHERE m.codindicador = pcodindicador AND m.periodo = pperiodo;
  END IF;
END $$;

-- The four computed measurements. Their sources (receivables, cost management, budget,
-- labour claims) are other areas' records; here they check the caller and the month and
-- compute nothing until those areas exist.
CREATE PROCEDURE pkgwqm.medicaoadimplencia(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(14); PERFORM gxr.wqm_periodo(psperiodo); END $$;
CREATE PROCEDURE pkgwqm.medicaogco(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(15); PERFORM gxr.wqm_periodo(psperiodo); END $$;
CREATE PROCEDURE pkgwqm.medicaorealorcado(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(13); PERFORM gxr.wqm_periodo(psperiodo); END $$;
CREATE PROCEDURE pkgwqm.medicaotrabalhista(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(16); PERFORM gxr.wqm_periodo(psperiodo); END $$;
