-- Technical visit requests: a request of a project, in a company of the group, with the site
-- survey's staff table and equipment list. A request starts scheduled (60), is carried out
-- (61), finished (62: its report can no longer change) or cancelled (63), and is scheduled
-- again by "Reiniciar". The writers and the situation members ask for the module
-- TdmPRSP_VisitaTecnica and the request's company.

-- The constants of the screens: kinds of proposal (4), of equipment (5), the situations (6).
INSERT INTO gxr.dvcl_constante (codgrupo, codconstante, descricao) VALUES
  (4, 40, 'SERVIÇO CONTINUADO'), (4, 41, 'SERVIÇO EVENTUAL'), (4, 42, 'LICITAÇÃO PÚBLICA'),
  (5, 50, 'MÁQUINA'), (5, 51, 'VEÍCULO'), (5, 52, 'FERRAMENTA'), (5, 53, 'EQUIPAMENTO DE SEGURANÇA'),
  (5, 54, 'COMUNICAÇÃO'),
  (6, 60, 'AGENDADA'), (6, 61, 'REALIZADA'), (6, 62, 'FINALIZADA'), (6, 63, 'CANCELADA')
  ON CONFLICT DO NOTHING;

DROP VIEW gxr.vw_dvcl_solicitacaoqdr, gxr.vw_dvcl_solicitacaoeqp, gxr.vw_dvcl_solicitacao;
ALTER TABLE gxr.dvcl_solicitacao ADD COLUMN conssituacao numeric NOT NULL DEFAULT 60;
-- A request's rows go with it.
ALTER TABLE gxr.dvcl_solicitacaoqdr ALTER COLUMN codsolicitacao TYPE bigint, ALTER COLUMN codsolicitacao SET NOT NULL;
ALTER TABLE gxr.dvcl_solicitacaoeqp ALTER COLUMN codsolicitacao TYPE bigint, ALTER COLUMN codsolicitacao SET NOT NULL;
ALTER TABLE gxr.dvcl_solicitacaoqdr ADD FOREIGN KEY (codsolicitacao)
  REFERENCES gxr.dvcl_solicitacao (codsolicitacao) ON DELETE CASCADE;
ALTER TABLE gxr.dvcl_solicitacaoeqp ADD FOREIGN KEY (codsolicitacao)
  REFERENCES gxr.dvcl_solicitacao (codsolicitacao) ON DELETE CASCADE;
CREATE INDEX ON gxr.dvcl_solicitacao (codprojeto);

-- A finished request is history: neither it (but its situation) nor its rows change.
CREATE FUNCTION gxr.dvcl_exigesolicitacaoaberta(picodsolicitacao numeric) RETURNS void
  LANGUAGE plpgsql SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM gxr.dvcl_solicitacao s WHERE s.codsolicitacao = picodsolicitacao AND s.conssituacao = 62) THEN
    PERFORM compat.erro_negocio('A visita técnica ' || picodsolicitacao::text
                                || ' está finalizada: o relatório não pode mais ser modificado.');
  END IF;
END $$;

CREATE FUNCTION gxr.dvcl_solicitacaofinalizada() RETURNS trigger
  LANGUAGE plpgsql SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF TG_TABLE_NAME = 'dvcl_solicitacao' THEN
    IF TG_OP = 'DELETE' OR (to_jsonb(NEW) - 'conssituacao') <> (to_jsonb(OLD) - 'conssituacao') THEN
      PERFORM gxr.dvcl_exigesolicitacaoaberta(OLD.codsolicitacao);
    END IF;
  ELSE
    IF TG_OP <> 'INSERT' THEN
      PERFORM gxr.dvcl_exigesolicitacaoaberta(OLD.codsolicitacao);
    END IF;
    IF TG_OP <> 'DELETE' THEN
      PERFORM gxr.dvcl_exigesolicitacaoaberta(NEW.codsolicitacao);
    END IF;
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
CREATE TRIGGER dvcl_solicitacao_finalizada BEFORE UPDATE OR DELETE ON gxr.dvcl_solicitacao
  FOR EACH ROW EXECUTE FUNCTION gxr.dvcl_solicitacaofinalizada();
CREATE TRIGGER dvcl_solicitacaoqdr_finalizada BEFORE INSERT OR UPDATE OR DELETE ON gxr.dvcl_solicitacaoqdr
  FOR EACH ROW EXECUTE FUNCTION gxr.dvcl_solicitacaofinalizada();
CREATE TRIGGER dvcl_solicitacaoeqp_finalizada BEFORE INSERT OR UPDATE OR DELETE ON gxr.dvcl_solicitacaoeqp
  FOR EACH ROW EXECUTE FUNCTION gxr.dvcl_solicitacaofinalizada();

-- Moves request picodsolicitacao to pipara when its situation is pide (pbexceto: is not pide);
-- otherwise refuses with psrecusa and the current situation.
CREATE FUNCTION gxr.dvcl_mudasituacaosolicitacao(picodsolicitacao numeric, pide numeric, pbexceto boolean,
                                                 pipara numeric, psrecusa text) RETURNS void
  LANGUAGE plpgsql SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vempresa numeric;
  vsituacao numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPRSP_VisitaTecnica');
  SELECT s.codempresa, s.conssituacao INTO vempresa, vsituacao
    FROM gxr.dvcl_solicitacao s WHERE s.codsolicitacao = picodsolicitacao FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Solicitação de visita técnica ' || coalesce(picodsolicitacao::text, '(nenhuma)')
                                || ' não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF (vsituacao = pide) = pbexceto THEN
    PERFORM compat.erro_negocio(psrecusa || ' (situação atual: '
                                || coalesce((SELECT k.descricao FROM gxr.dvcl_constante k
                                              WHERE k.codgrupo = 6 AND k.codconstante = vsituacao), vsituacao::text)
                                || ').');
  END IF;
  UPDATE gxr.dvcl_solicitacao SET conssituacao = pipara WHERE codsolicitacao = picodsolicitacao;
END $$;

CREATE OR REPLACE PROCEDURE pkgdvcl.solicitacaocancelar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.dvcl_mudasituacaosolicitacao(picodsolicitacao, 60, false, 63,
                                           'Somente uma visita agendada pode ter o agendamento cancelado');
END $$;
CREATE OR REPLACE PROCEDURE pkgdvcl.solicitacaorealizar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.dvcl_mudasituacaosolicitacao(picodsolicitacao, 60, false, 61,
                                           'Somente uma visita agendada pode ser indicada como realizada');
END $$;
CREATE OR REPLACE PROCEDURE pkgdvcl.solicitacaofinalizar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.dvcl_mudasituacaosolicitacao(picodsolicitacao, 61, false, 62,
                                           'Somente uma visita realizada pode ser finalizada');
END $$;
CREATE OR REPLACE PROCEDURE pkgdvcl.solicitacaoreiniciar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.dvcl_mudasituacaosolicitacao(picodsolicitacao, 60, true, 60, 'A visita já está agendada');
END $$;
ALTER PROCEDURE pkgdvcl.solicitacaocancelar(numeric) SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
ALTER PROCEDURE pkgdvcl.solicitacaorealizar(numeric) SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
ALTER PROCEDURE pkgdvcl.solicitacaofinalizar(numeric) SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
ALTER PROCEDURE pkgdvcl.solicitacaoreiniciar(numeric) SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;

-- What the screens read, of the companies released to the user: the request with its
-- situation, company, kind, project and the project's prospect (the company to be visited);
-- the staff rows with the texts of their thirteen flags; the equipment with its kind.
CREATE VIEW gxr.vw_dvcl_solicitacao WITH (security_barrier) AS
  SELECT s.*, sit.descricao AS v_situacao, emp.nome AS v_empresa, tp.descricao AS v_tipo,
         pj.nomeprojeto AS projeto, pj.codprospeccao, pr.nomeempresa AS v_prospeccao
    FROM gxr.dvcl_solicitacao s
    LEFT JOIN gxr.dvcl_constante sit ON sit.codgrupo = 6 AND sit.codconstante = s.conssituacao
    LEFT JOIN gxr.glb_pessoa emp ON emp.codpessoa = s.codempresa
    LEFT JOIN gxr.dvcl_constante tp ON tp.codgrupo = 4 AND tp.codconstante = s.constipo
    LEFT JOIN gxr.dvcl_projeto pj ON pj.codprojeto = s.codprojeto
    LEFT JOIN gxr.dvcl_prospeccao pr ON pr.codprospeccao = pj.codprospeccao
   WHERE gxr.glb_administrador() OR s.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
CREATE VIEW gxr.vw_dvcl_solicitacaoqdr WITH (security_barrier) AS
  SELECT q.*, f.v_epibasico, f.v_epinr10, f.v_epcnr10, f.v_fernr10, f.v_espnr10, f.v_mednr10, f.v_refrige,
         f.v_eletric, f.v_instrum, f.v_mecanic, f.v_soldasr, f.v_encanad, f.v_civil
    FROM gxr.dvcl_solicitacaoqdr q
    CROSS JOIN LATERAL (
      SELECT max(k.descricao) FILTER (WHERE k.codconstante = q.consepibasico) AS v_epibasico,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consepinr10) AS v_epinr10,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consepcnr10) AS v_epcnr10,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consfernr10) AS v_fernr10,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consespnr10) AS v_espnr10,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consmednr10) AS v_mednr10,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consrefrige) AS v_refrige,
             max(k.descricao) FILTER (WHERE k.codconstante = q.conseletric) AS v_eletric,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consinstrum) AS v_instrum,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consmecanic) AS v_mecanic,
             max(k.descricao) FILTER (WHERE k.codconstante = q.conssoldasr) AS v_soldasr,
             max(k.descricao) FILTER (WHERE k.codconstante = q.consencanad) AS v_encanad,
             max(k.descricao) FILTER (WHERE k.codconstante = q.conscivil) AS v_civil
        FROM gxr.glb_constante k WHERE k.codgrupo = 0) f
   WHERE q.codsolicitacao IN (SELECT s.codsolicitacao FROM gxr.vw_dvcl_solicitacao s);
CREATE VIEW gxr.vw_dvcl_solicitacaoeqp WITH (security_barrier) AS
  SELECT e.*, tp.descricao AS v_tipo
    FROM gxr.dvcl_solicitacaoeqp e
    LEFT JOIN gxr.dvcl_constante tp ON tp.codgrupo = 5 AND tp.codconstante = e.constipo
   WHERE e.codsolicitacao IN (SELECT s.codsolicitacao FROM gxr.vw_dvcl_solicitacao s);
GRANT SELECT ON gxr.vw_dvcl_solicitacao, gxr.vw_dvcl_solicitacaoqdr, gxr.vw_dvcl_solicitacaoeqp TO gxr_usuario;
