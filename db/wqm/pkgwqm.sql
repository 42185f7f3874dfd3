-- PKGWQM: every write of WQM's scorecard records. Each writing member runs as the owner and
-- first checks that the caller holds the WQM menu entry of its screen (sequence code) or is an
-- administrator (gxr.wqm_exigeacesso).
CREATE SCHEMA pkgwqm AUTHORIZATION gxr_owner;

-- Sequence codes of WQM's menu entries: 7 managers, 8 processes, 9 perspectives,
-- 10 indicators, 5 measurements, 13-16 the four computed measurements.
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

-- An indicator's rows (the indicator, its scopes, meters, users and measurements) are written
-- only in a company released to the caller (administrators: any); an indicator of no company
-- is every WQM user's.
CREATE FUNCTION gxr.wqm_exigeindicador(pcodindicador numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeempresa(i.codempresa) FROM gxr.wqm_bsc_indicador i
   WHERE i.codindicador = pcodindicador AND i.codempresa IS NOT NULL;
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
  IF vacao <> 'I' THEN
    PERFORM gxr.wqm_exigeindicador(pcodindicador);
  END IF;
  IF vacao <> 'D' THEN
    IF pg_catalog.btrim(coalesce(pnomeindicador, '')) = '' THEN
      PERFORM erro_negocio('Informe o nome do indicador.');
    END IF;
    IF pcodprocesso IS NULL THEN PERFORM erro_negocio('Informe o processo do indicador.'); END IF;
    IF pcodperspectiva IS NULL THEN PERFORM erro_negocio('Informe a perspectiva do indicador.'); END IF;
    IF pcodempresa IS NULL OR NOT EXISTS (SELECT 1 FROM glb_empresa WHERE codempresa = pcodempresa) THEN
      PERFORM erro_negocio('Empresa do indicador inválida.');
    END IF;
    PERFORM gxr.glb_exigeempresa(pcodempresa);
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
  PERFORM gxr.wqm_exigeindicador(pcodindicador);
  PERFORM gxr.wqm_exigeindicador(a.codindicador) FROM wqm_bsc_indicadorabrang a WHERE a.codabrangencia = pcodabrangencia;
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
  PERFORM gxr.wqm_exigeindicador(pcodindicador);
  PERFORM gxr.wqm_exigeindicador(m.codindicador) FROM wqm_bsc_indicadormed m WHERE m.codmedidor = pcodmedidor;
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
  PERFORM gxr.wqm_exigeindicador(pcodindicador);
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
  PERFORM gxr.wqm_exigeindicador(picodindicador);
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

-- A reference as the measurement screens give it: "mm/yyyy" as year * 100 + month, a bare
-- "yyyy" as the year (the year's own value); anything else is refused.
CREATE FUNCTION gxr.wqm_referencia(psreferencia text) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF psreferencia ~ '^[0-9]{4}$' THEN
    RETURN psreferencia::numeric;
  END IF;
  IF psreferencia IS NULL OR psreferencia !~ '^(0[1-9]|1[0-2])/[0-9]{4}$' THEN
    PERFORM compat.erro_negocio('Referência inválida: ' || coalesce(psreferencia, '(nula)') || ' (use mm/aaaa ou aaaa).');
  END IF;
  RETURN gxr.wqm_periodo(psreferencia);
END $$;

-- One line of the measurement log (gxr.wqm_medicaolog), in the caller's transaction.
CREATE FUNCTION gxr.wqm_registra(psrotina text, pcodindicador numeric, pperiodo numeric, pcodmedicao numeric,
                                 pcodmedidor numeric, pmedicao numeric) RETURNS void
  LANGUAGE sql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  INSERT INTO gxr.wqm_medicaolog (rotina, codindicador, periodo, codmedicao, codmedidor, medicao, codusuario)
  VALUES (psrotina, pcodindicador, pperiodo, pcodmedicao, pcodmedidor, pmedicao, pkgkova.kvgetuser()) $$;

-- The entry grid of an indicator for a month ("mm/yyyy") or a year ("yyyy"): one row per scope
-- of that year, with the action MEDICAOCAD expects ("I" new, "U" stored) and, per meter in its
-- order, CodMedidor_NN, NomeMedidor_NN and Medicao_NN (hours as "h:mm" text). An indicator
-- without meters offers its measurement itself as the one column. Every value in the text is
-- a number of the database or a quoted literal.
CREATE FUNCTION pkgwqm.sqlmedicao(picodindicador numeric, psperiodo text) RETURNS text
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vperiodo numeric := gxr.wqm_referencia(psperiodo);
  vano numeric := CASE WHEN vperiodo < 10000 THEN vperiodo ELSE pg_catalog.trunc(vperiodo / 100) END;
  vunidade numeric;
  vcolunas text := '';
  vmedidor record;
  vnumero integer := 0;
  vvalor text;
BEGIN
  SELECT consformamedida INTO vunidade FROM wqm_bsc_indicador WHERE codindicador = picodindicador;
  IF NOT FOUND THEN
    PERFORM erro_negocio('Indicador ' || coalesce(picodindicador::text, '(nulo)') || ' não encontrado.');
  END IF;
  FOR vmedidor IN SELECT codmedidor, titulomedidor FROM wqm_bsc_indicadormed
                   WHERE codindicador = picodindicador ORDER BY ordem
  LOOP
    vnumero := vnumero + 1;
    vvalor := pg_catalog.format('(SELECT d.medicao FROM vw_wqm_bsc_medicaodet d WHERE d.codmedicao = m.codmedicao '
                                'AND d.codmedidor = %s)', vmedidor.codmedidor);
    vcolunas := vcolunas || pg_catalog.format(', %s::numeric AS codmedidor_%s, %L::text AS nomemedidor_%s, %s AS medicao_%s',
      vmedidor.codmedidor, pg_catalog.lpad(vnumero::text, 2, '0'), vmedidor.titulomedidor,
      pg_catalog.lpad(vnumero::text, 2, '0'),
      CASE WHEN vunidade = 14 THEN 'pkgwqm.formatar(' || vvalor || ', 14)' ELSE vvalor END,
      pg_catalog.lpad(vnumero::text, 2, '0'));
  END LOOP;
  IF vnumero = 0 THEN
    vcolunas := pg_catalog.format(', NULL::numeric AS codmedidor_01, %L::text AS nomemedidor_01, %s AS medicao_01',
      'Medição', CASE WHEN vunidade = 14 THEN 'pkgwqm.formatar(m.medicao, 14)' ELSE 'm.medicao' END);
  END IF;
  RETURN pg_catalog.format(
    'SELECT a.codindicador, a.v_consabrangencia, a.codabrangencia, a.codinterno, a.v_nomeabrangencia, '
    || '%s::numeric AS periodo, CASE WHEN m.codmedicao IS NULL THEN %L ELSE %L END AS acao%s '
    || 'FROM vw_wqm_bsc_indicadorabrang a LEFT JOIN vw_wqm_bsc_medicao m ON m.codindicador = a.codindicador '
    || 'AND m.codabrangencia = a.codabrangencia AND m.periodo = %s '
    || 'WHERE a.codindicador = %s AND a.anoreferencia = %s ORDER BY a.codinterno, a.codabrangencia',
    vperiodo, 'I', 'U', vcolunas, vperiodo, picodindicador, vano);
END $$;

-- Stores the value of a scope in a month (or in a bare year) for "I" and "U", keyed by
-- indicator, scope and period whether or not the key is given, and hands the key back; an
-- empty value drops the meter values of that measurement. "D" removes it.
CREATE PROCEDURE pkgwqm.medicaocad(paction text, INOUT pcodmedicao numeric, pperiodo numeric,
                                   pcodindicador numeric, pcodabrangencia numeric, pmedicao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := gxr.wqm_acao(paction);
BEGIN
  PERFORM gxr.wqm_exigeacesso(5);
  PERFORM gxr.wqm_exigeindicador(pcodindicador);
  PERFORM gxr.wqm_exigeindicador(m.codindicador) FROM wqm_bsc_medicao m WHERE m.codmedicao = pcodmedicao;
  IF vacao = 'D' THEN
    DELETE FROM wqm_bsc_medicao WHERE codmedicao = pcodmedicao;
  ELSE
    IF pperiodo IS NULL OR NOT ((pperiodo BETWEEN 190001 AND 299912 AND pperiodo % 100 BETWEEN 1 AND 12)
                                OR pperiodo BETWEEN 1900 AND 2999) THEN
      PERFORM erro_negocio('Período inválido: ' || coalesce(pperiodo::text, '(nulo)') || '.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM wqm_bsc_indicadorabrang
                    WHERE codabrangencia = pcodabrangencia AND codindicador = pcodindicador) THEN
      PERFORM erro_negocio('A abrangência ' || coalesce(pcodabrangencia::text, '(nula)')
                           || ' não pertence ao indicador ' || coalesce(pcodindicador::text, '(nulo)') || '.');
    END IF;
    INSERT INTO wqm_bsc_medicao (periodo, codindicador, codabrangencia, medicao, codusuario, dhmedicao)
    VALUES (pperiodo, pcodindicador, pcodabrangencia, pmedicao, pkgkova.kvgetuser(), compat.systimestamp())
    ON CONFLICT ON CONSTRAINT wqm_bsc_medicao_chave DO UPDATE
       SET medicao = EXCLUDED.medicao, codusuario = EXCLUDED.codusuario, dhmedicao = EXCLUDED.dhmedicao
    RETURNING codmedicao INTO pcodmedicao;
    IF pmedicao IS NULL THEN
      DELETE FROM wqm_bsc_medicaodet WHERE codmedicao = pcodmedicao;
    END IF;
  END IF;
  PERFORM gxr.wqm_registra('MEDICAOCAD', pcodindicador, pperiodo, pcodmedicao, NULL, pmedicao);
END $$;

-- A meter's value of a measurement; the meter must be one of the measurement's indicator. No
-- meter (an indicator without meters) stores nothing.
CREATE PROCEDURE pkgwqm.medicaodetcad(pcodmedicao numeric, pcodmedidor numeric, pmedicao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.wqm_exigeacesso(5);
  PERFORM gxr.wqm_exigeindicador(m.codindicador) FROM wqm_bsc_medicao m WHERE m.codmedicao = pcodmedicao;
  IF pcodmedidor IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM wqm_bsc_medicao c JOIN wqm_bsc_indicadormed m ON m.codindicador = c.codindicador
                    WHERE c.codmedicao = pcodmedicao AND m.codmedidor = pcodmedidor) THEN
      PERFORM erro_negocio('O medidor ' || pcodmedidor || ' não pertence ao indicador da medição '
                           || coalesce(pcodmedicao::text, '(nula)') || '.');
    END IF;
    INSERT INTO wqm_bsc_medicaodet (codmedicao, codmedidor, medicao) VALUES (pcodmedicao, pcodmedidor, pmedicao)
    ON CONFLICT (codmedicao, codmedidor) DO UPDATE SET medicao = EXCLUDED.medicao;
  END IF;
  PERFORM gxr.wqm_registra('MEDICAODETCAD', NULL, NULL, pcodmedicao, pcodmedidor, pmedicao);
END $$;

-- The year's value of each scope under the bare year, and of each of its meters, from its
-- months by the indicator's accumulation: 2 the average, 3 the last month with a value,
-- anything else the sum.
CREATE FUNCTION gxr.wqm_acumulaano(pcodindicador numeric, pano numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacumula numeric;
BEGIN
  SELECT consformaacuml INTO vacumula FROM wqm_bsc_indicador WHERE codindicador = pcodindicador;
  DELETE FROM wqm_bsc_medicao WHERE codindicador = pcodindicador AND periodo = pano;
  INSERT INTO wqm_bsc_medicao (periodo, codindicador, codabrangencia, medicao, codusuario, dhmedicao)
  SELECT pano, pcodindicador, m.codabrangencia,
         CASE vacumula WHEN 2 THEN pg_catalog.round(pg_catalog.avg(m.medicao), 4)
                       WHEN 3 THEN (pg_catalog.array_agg(m.medicao ORDER BY m.periodo DESC))[1]
                       ELSE pg_catalog.sum(m.medicao) END,
         pkgkova.kvgetuser(), compat.systimestamp()
    FROM wqm_bsc_medicao m
   WHERE m.codindicador = pcodindicador AND m.periodo BETWEEN pano * 100 + 1 AND pano * 100 + 12
     AND m.medicao IS NOT NULL
   GROUP BY m.codabrangencia;
  INSERT INTO wqm_bsc_medicaodet (codmedicao, codmedidor, medicao)
  SELECT a.codmedicao, d.codmedidor,
         CASE vacumula WHEN 2 THEN pg_catalog.round(pg_catalog.avg(d.medicao), 4)
                       WHEN 3 THEN (pg_catalog.array_agg(d.medicao ORDER BY m.periodo DESC))[1]
                       ELSE pg_catalog.sum(d.medicao) END
    FROM wqm_bsc_medicao a
    JOIN wqm_bsc_medicao m ON m.codindicador = a.codindicador AND m.codabrangencia IS NOT DISTINCT FROM a.codabrangencia
                          AND m.periodo BETWEEN pano * 100 + 1 AND pano * 100 + 12 AND m.medicao IS NOT NULL
    JOIN wqm_bsc_medicaodet d ON d.codmedicao = m.codmedicao AND d.medicao IS NOT NULL
   WHERE a.codindicador = pcodindicador AND a.periodo = pano
   GROUP BY a.codmedicao, d.codmedidor;
END $$;

-- After the meters of a period are typed: each scope's value is its formula's result (when the
-- indicator has a formula over meters), then, for a month, the year's value is accumulated
-- again.
CREATE PROCEDURE pkgwqm.ajustadigitacao(pcodindicador numeric, pperiodo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.wqm_exigeacesso(5);
  PERFORM gxr.wqm_exigeindicador(pcodindicador);
  IF EXISTS (SELECT 1 FROM wqm_bsc_indicador i WHERE i.codindicador = pcodindicador
                AND pg_catalog.btrim(coalesce(i.formula, '')) <> ''
                AND EXISTS (SELECT 1 FROM wqm_bsc_indicadormed d WHERE d.codindicador = i.codindicador)) THEN
    UPDATE wqm_bsc_medicao m
       SET medicao = pkgwqm.resolveformula(m.codindicador, m.codabrangencia, m.periodo)
     WHERE m.codindicador = pcodindicador AND m.periodo = pperiodo;
  END IF;
  IF pperiodo >= 10000 THEN
    PERFORM gxr.wqm_acumulaano(pcodindicador, pg_catalog.trunc(pperiodo / 100));
  END IF;
  PERFORM gxr.wqm_registra('AJUSTADIGITACAO', pcodindicador, pperiodo, NULL, NULL, NULL);
END $$;

-- The computed measurements of a month ("mm/yyyy") for every active indicator of one kind,
-- from gxr.wqm_fonteautomatica: the month's rows of those indicators are replaced by one row
-- per scope of the year whose element (CodInterno) has figures for the month, or, for an
-- indicator without scopes that year, one total row (no scope) of all the month's figures of
-- the kind. Meter 1 takes the first figure, meter 2 the second. The value: 41 the real as a
-- percentage of the budget; 42 the share of the net billing not paid (100 - payments / net
-- billing * 100); 43 the result as a percentage of the net billing; 44 the first figure itself
-- (the month's labour claims). The year's values follow.
CREATE FUNCTION gxr.wqm_medicaoautomatica(psperiodo text, pconsmedicao numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vperiodo numeric := gxr.wqm_periodo(psperiodo);
  vano numeric := pg_catalog.trunc(vperiodo / 100);
  vindicador numeric;
  vlinha record;
  vcodmedicao numeric;
BEGIN
  FOR vindicador IN SELECT codindicador FROM wqm_bsc_indicador
                     WHERE consmedicao = pconsmedicao AND consativo = 1 ORDER BY codindicador
  LOOP
    DELETE FROM wqm_bsc_medicao WHERE codindicador = vindicador AND periodo = vperiodo;
    FOR vlinha IN
      SELECT a.codabrangencia, f.valor1, f.valor2
        FROM wqm_bsc_indicadorabrang a
        JOIN wqm_fonteautomatica f ON f.consmedicao = pconsmedicao AND f.codinterno = a.codinterno
                                  AND f.periodo = vperiodo
       WHERE a.codindicador = vindicador AND a.anoreferencia = vano
      UNION ALL
      SELECT NULL, pg_catalog.sum(f.valor1), pg_catalog.sum(f.valor2)
        FROM wqm_fonteautomatica f
       WHERE f.consmedicao = pconsmedicao AND f.periodo = vperiodo
         AND NOT EXISTS (SELECT 1 FROM wqm_bsc_indicadorabrang a
                          WHERE a.codindicador = vindicador AND a.anoreferencia = vano)
      HAVING pg_catalog.count(*) > 0
    LOOP
      INSERT INTO wqm_bsc_medicao (periodo, codindicador, codabrangencia, medicao, codusuario, dhmedicao)
      VALUES (vperiodo, vindicador, vlinha.codabrangencia,
              CASE pconsmedicao
                WHEN 44 THEN vlinha.valor1
                WHEN 42 THEN pg_catalog.round(100 - vlinha.valor1 / NULLIF(vlinha.valor2, 0) * 100, 4)
                ELSE pg_catalog.round(vlinha.valor1 / NULLIF(vlinha.valor2, 0) * 100, 4) END,
              pkgkova.kvgetuser(), compat.systimestamp())
      RETURNING codmedicao INTO vcodmedicao;
      INSERT INTO wqm_bsc_medicaodet (codmedicao, codmedidor, medicao)
      SELECT vcodmedicao, m.codmedidor, CASE m.ordem WHEN 1 THEN vlinha.valor1 ELSE vlinha.valor2 END
        FROM wqm_bsc_indicadormed m WHERE m.codindicador = vindicador AND m.ordem IN (1, 2);
    END LOOP;
    PERFORM gxr.wqm_acumulaano(vindicador, vano);
  END LOOP;
END $$;

CREATE PROCEDURE pkgwqm.medicaorealorcado(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(13); PERFORM gxr.wqm_medicaoautomatica(psperiodo, 41); END $$;
CREATE PROCEDURE pkgwqm.medicaoadimplencia(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(14); PERFORM gxr.wqm_medicaoautomatica(psperiodo, 42); END $$;
CREATE PROCEDURE pkgwqm.medicaogco(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(15); PERFORM gxr.wqm_medicaoautomatica(psperiodo, 43); END $$;
CREATE PROCEDURE pkgwqm.medicaotrabalhista(psperiodo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.wqm_exigeacesso(16); PERFORM gxr.wqm_medicaoautomatica(psperiodo, 44); END $$;
