-- Prospects and projects: what their screens read (names of the master rows, counts and
-- sums), the registration and creation times, the closing of visits, the CNPJ check and the
-- merge of duplicated prospects.

ALTER TABLE gxr.dvcl_prospeccao ADD COLUMN IF NOT EXISTS dhcadastro timestamp(0) NOT NULL DEFAULT localtimestamp(0);
ALTER TABLE gxr.dvcl_projeto ADD COLUMN IF NOT EXISTS dhcriacao timestamp(0) NOT NULL DEFAULT localtimestamp(0);
CREATE INDEX ON gxr.dvcl_prospeccaofone (codprospeccao);
CREATE INDEX ON gxr.dvcl_prospeccaoservico (codprospeccao);
CREATE INDEX ON gxr.dvcl_prospeccaovisita (codprospeccao);
CREATE INDEX ON gxr.dvcl_prospeccaoetiqueta (codprospeccao);
CREATE INDEX ON gxr.dvcl_projeto (codprospeccao);

-- Representatives with the user's name.
CREATE OR REPLACE VIEW gxr.vw_dvcl_representante AS
  SELECT r.*, u.nome AS nomerepresentante FROM gxr.dvcl_representante r
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = r.codusuario;

CREATE VIEW gxr.vw_dvcl_statusprospeccaoativo AS
  SELECT s.codstatus AS codigo, s.nomestatus AS descricao, s.constipostatus FROM gxr.dvcl_statusprospeccao s
   WHERE s.boolativo = 1;
CREATE VIEW gxr.vw_dvcl_terceiraativo AS
  SELECT t.codterceira AS codigo, t.nometerceira AS descricao FROM gxr.dvcl_terceira t WHERE t.boolativo = 1;
-- The visits and calls of prospects, under the name the screens read.
CREATE VIEW gxr.vw_dvcl_prospeccaocontato AS
  SELECT v.*, a.desctpatend AS v_tpatend, ct.nomerepresentante AS v_efetuadopor, g.nomerepresentante AS v_gestor,
         CASE WHEN v.consrealizado = 1 THEN 'SIM' ELSE 'NÃO' END AS v_realizado
    FROM gxr.dvcl_prospeccaovisita v
    LEFT JOIN gxr.dvcl_tpatend a ON a.idtpatend = v.idtpatend
    LEFT JOIN gxr.vw_dvcl_representante ct ON ct.codrepresentante = v.idrepresentantect
    LEFT JOIN gxr.vw_dvcl_representante g ON g.codrepresentante = v.idrepresentante;
CREATE OR REPLACE VIEW gxr.vw_dvcl_prospeccaofone AS
  SELECT f.*, t.desctpcontato AS v_tpcontato FROM gxr.dvcl_prospeccaofone f
    LEFT JOIN gxr.dvcl_tpcontato t ON t.idtpcontato = f.idtpcontato;
CREATE OR REPLACE VIEW gxr.vw_dvcl_prospeccaoservico AS
  SELECT s.*, cs.nomeservico AS v_servico, CASE WHEN s.consativo = 1 THEN 'SIM' ELSE 'NÃO' END AS v_ativo,
         t.nometerceira AS v_terceira
    FROM gxr.dvcl_prospeccaoservico s
    LEFT JOIN gxr.ctcl_servico cs ON cs.codservico = s.codservico
    LEFT JOIN gxr.dvcl_terceira t ON t.codterceira = s.codterceira;
CREATE OR REPLACE VIEW gxr.vw_dvcl_prospeccaoetiqueta AS
  SELECT e.*, x.descetiqueta AS v_etiqueta FROM gxr.dvcl_prospeccaoetiqueta e
    LEFT JOIN gxr.dvcl_etiqueta x ON x.idetiqueta = e.idetiqueta;

-- The prospects with their address's display forms (the proposal sheets copy them), the names
-- of their master rows and what their details add up to.
DROP VIEW gxr.vw_dvcl_prospeccao;
CREATE VIEW gxr.vw_dvcl_prospeccao AS
  SELECT p.codprospeccao, p.dhcadastro, p.codstatus, st.nomestatus, st.constipostatus,
         p.nomeempresa, p.apelido, p.cnpjcompleto, p.cnpjcompleto AS v_cnpjcompleto,
         regexp_replace(coalesce(p.cnpjcompleto, ''), '[^0-9]', '', 'g') AS cnpj,
         p.idsegmento, sg.descsegmento AS segmento, p.idorigem, o.descorigem AS origem,
         p.idregiao, rg.descregiao AS regiao, p.constipoorigem, k.descricao AS tipoorigem,
         p.idrepresentante, rp.nomerepresentante,
         p.end_tipo, p.end_logradouro, p.end_numero, p.end_complemento, p.end_bairro, p.end_cep,
         p.end_cidade, p.end_estado, p.observacao, p.rowid,
         est.codestado AS v_codestado, cid.codestadocidade AS v_codestadocidade,
         en.linha1 AS v_endereco1, en.linha2 AS v_endereco2,
         nullif(concat_ws(E'\n', en.linha1, en.linha2), '') AS v_enderecocompleto,
         (SELECT string_agg(x.descetiqueta, ', ' ORDER BY e.idprospeccaoetiqueta)
            FROM gxr.dvcl_prospeccaoetiqueta e JOIN gxr.dvcl_etiqueta x ON x.idetiqueta = e.idetiqueta
           WHERE e.codprospeccao = p.codprospeccao) AS v_marcacao,
         vi.qt AS v_qtcontato, vi.custo AS v_custoprospeccao,
         sv.qt AS v_qtpotencial, sv.valor AS v_valorpotencial, sv.verba AS v_verbaprospeccao,
         pj.qt AS qtdeprojetos, pj.andamento AS qtdeprojanda
    FROM gxr.dvcl_prospeccao p
    CROSS JOIN LATERAL gxr.dvcl_linhasendereco(p.end_tipo, p.end_logradouro, p.end_numero, p.end_complemento,
                                               p.end_bairro, p.end_cidade, p.end_estado, p.end_cep) en
    LEFT JOIN gxr.dvcl_statusprospeccao st ON st.codstatus = p.codstatus
    LEFT JOIN gxr.dvcl_segmento sg ON sg.idsegmento = p.idsegmento
    LEFT JOIN gxr.dvcl_origem o ON o.idorigem = p.idorigem
    LEFT JOIN gxr.dvcl_regiao rg ON rg.idregiao = p.idregiao
    LEFT JOIN gxr.glb_constante k ON k.codgrupo = 25 AND k.codconstante = p.constipoorigem
    LEFT JOIN gxr.vw_dvcl_representante rp ON rp.codrepresentante = p.idrepresentante
    LEFT JOIN gxr.glb_estado est ON upper(est.sigla) = upper(btrim(p.end_estado))
    LEFT JOIN LATERAL (SELECT min(c.codestadocidade) AS codestadocidade FROM gxr.glb_estadocidade c
                        WHERE c.codestado = est.codestado AND upper(c.cidade) = upper(btrim(p.end_cidade))) cid ON true
    LEFT JOIN LATERAL (SELECT count(*) FILTER (WHERE v.consrealizado = 1) AS qt, coalesce(sum(v.custocontato), 0) AS custo
                         FROM gxr.dvcl_prospeccaovisita v WHERE v.codprospeccao = p.codprospeccao) vi ON true
    LEFT JOIN LATERAL (SELECT count(*) FILTER (WHERE s.consativo = 1) AS qt, coalesce(sum(s.valorpotencial), 0) AS valor,
                              coalesce(sum(s.verbaprospeccao), 0) AS verba
                         FROM gxr.dvcl_prospeccaoservico s WHERE s.codprospeccao = p.codprospeccao) sv ON true
    LEFT JOIN LATERAL (SELECT count(*) AS qt, count(*) FILTER (WHERE sp.constipostatus = 10) AS andamento
                         FROM gxr.dvcl_projeto j LEFT JOIN gxr.dvcl_statusprojeto sp ON sp.codstatusproj = j.codstatusproj
                        WHERE j.codprospeccao = p.codprospeccao) pj ON true;

-- The projects with their prospect, status, representative and modality; their sheets counted
-- and summed over the proposals the user sees (agreed value, else the sheet's total), the
-- longest of their durations in months and the state of the prospect's address. The sale's
-- month (year * 100 + month) is that of the implementation date of a won project, else of
-- its creation.
DROP VIEW gxr.vw_dvcl_projeto;
CREATE VIEW gxr.vw_dvcl_projeto WITH (security_barrier) AS
  SELECT j.codprojeto, j.codprospeccao, p.nomeempresa, p.apelido, p.cnpjcompleto AS v_cnpjcompleto,
         regexp_replace(coalesce(p.cnpjcompleto, ''), '[^0-9]', '', 'g') AS cnpj, k.descricao AS tipoorigem,
         j.nomeprojeto, j.dhcriacao, j.anoreferencia, j.codstatusproj, sp.nomestatusproj,
         sp.constipostatus AS v_constipostatus, sp.ordem AS ordemstatus, j.dtretomar, j.dtimplantacao,
         j.idrepresentante, rp.nomerepresentante, j.consmodalidade, md.descricao AS modalidade,
         j.numerolicitacao, j.licitante, j.dtpublicacao, j.dhlance, j.objetolicitado, j.qtdepostos,
         j.valorestimado, j.nossolance, j.nossacolocacao, j.portalacesso, j.statuspartic, j.boolvistoria,
         j.boolregaverb, j.dtretorno, j.observacao, j.rowid,
         pr.qt AS v_planilhas, pr.total AS v_totalprojeto,
         (extract(year FROM rf.dt) * 100 + extract(month FROM rf.dt))::numeric AS referenciavenda,
         to_char(rf.dt, 'MM/YYYY') AS nomereferenciavenda,
         coalesce(pr.meses, 0) AS mesesduracao, p_est.codestado AS v_codestado
    FROM gxr.dvcl_projeto j
    LEFT JOIN gxr.dvcl_prospeccao p ON p.codprospeccao = j.codprospeccao
    LEFT JOIN gxr.glb_constante k ON k.codgrupo = 25 AND k.codconstante = p.constipoorigem
    LEFT JOIN gxr.dvcl_statusprojeto sp ON sp.codstatusproj = j.codstatusproj
    LEFT JOIN gxr.vw_dvcl_representante rp ON rp.codrepresentante = j.idrepresentante
    LEFT JOIN gxr.glb_constante md ON md.codgrupo = 39 AND md.codconstante = j.consmodalidade
    CROSS JOIN LATERAL (SELECT CASE WHEN sp.constipostatus = 11 THEN coalesce(j.dtimplantacao, j.dhcriacao)
                                    ELSE j.dhcriacao END AS dt) rf
    LEFT JOIN LATERAL (SELECT count(*) AS qt, coalesce(sum(coalesce(x.v_valorconsenso, x.v_totalplanilha)), 0) AS total,
                              max(x.mesesduracao) AS meses
                         FROM gxr.vw_dvcl_proposta x WHERE x.codprojeto = j.codprojeto) pr ON true
    LEFT JOIN gxr.glb_estado p_est ON upper(p_est.sigla) = upper(btrim(p.end_estado));

GRANT SELECT ON gxr.vw_dvcl_representante, gxr.vw_dvcl_statusprospeccaoativo, gxr.vw_dvcl_terceiraativo,
  gxr.vw_dvcl_prospeccaocontato, gxr.vw_dvcl_prospeccaofone, gxr.vw_dvcl_prospeccaoservico,
  gxr.vw_dvcl_prospeccaoetiqueta, gxr.vw_dvcl_prospeccao, gxr.vw_dvcl_projeto TO gxr_usuario;

-- Visits up to the closing of module 14 are history: none is written, moved or removed
-- before that date, whoever writes.
CREATE FUNCTION gxr.dvcl_visitafechada() RETURNS trigger
  LANGUAGE plpgsql SET search_path = gxr, pg_catalog, pg_temp
  AS $$
DECLARE
  vlimite timestamp(0) := gxr.ctb_fechamentomodulo(14);
BEGIN
  -- A merge moves a visit to another prospect and leaves it as it was.
  IF TG_OP = 'UPDATE' AND (to_jsonb(NEW) - 'codprospeccao') = (to_jsonb(OLD) - 'codprospeccao') THEN
    RETURN NEW;
  END IF;
  IF vlimite IS NOT NULL
     AND ((TG_OP <> 'DELETE' AND NEW.dhcontato::date < vlimite::date)
          OR (TG_OP <> 'INSERT' AND OLD.dhcontato::date < vlimite::date)) THEN
    PERFORM compat.erro_negocio('A data da visita deve ser posterior a ' || to_char(vlimite, 'DD/MM/YYYY')
                                || ', período anterior já fechado.');
  END IF;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
CREATE TRIGGER dvcl_prospeccaovisita_fechada BEFORE INSERT OR UPDATE OR DELETE ON gxr.dvcl_prospeccaovisita
  FOR EACH ROW EXECUTE FUNCTION gxr.dvcl_visitafechada();

-- Projects are written from their own screen and from the prospect's tab.
CALL compat.pacote_gravador('pkgdvcl.projetocad', 'dvcl_projeto', pchave => 'codprojeto',
  pmodulo => 'TdmPRSP_Prospeccao,TdmPROP_Projetos', pcompartilhado => true);

-- The document of a prospect: -1 its check digits fail, -2 another prospect holds it, 1 good,
-- 0 none typed.
CREATE OR REPLACE FUNCTION pkgdvcl.validarcnpj(picodprospeccao numeric, pscnpjcompleto text) RETURNS numeric
  LANGUAGE plpgsql AS $$
DECLARE
  vdigitos text := regexp_replace(coalesce(pscnpjcompleto, ''), '[^0-9]', '', 'g');
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPRSP_Prospeccao');
  IF vdigitos = '' THEN
    RETURN 0;
  END IF;
  IF NOT gxr.glb_documentovalido(vdigitos) THEN
    RETURN -1;
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.dvcl_prospeccao p
              WHERE regexp_replace(coalesce(p.cnpjcompleto, ''), '[^0-9]', '', 'g') = vdigitos
                AND p.codprospeccao IS DISTINCT FROM picodprospeccao) THEN
    RETURN -2;
  END IF;
  RETURN 1;
END $$;

-- Merges prospect picodsai into picodfica: its contacts, services, visits, tags (but those
-- the other has) and projects move; it goes. The visits keep their closing rule.
CREATE OR REPLACE PROCEDURE pkgdvcl.mesclarprospeccao(picodfica numeric, picodsai numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPRSP_Prospeccao');
  IF picodfica IS NULL OR picodsai IS NULL OR picodfica = picodsai THEN
    PERFORM compat.erro_negocio('Informe duas prospecções diferentes para a união.');
  END IF;
  IF (SELECT count(*) FROM gxr.dvcl_prospeccao p WHERE p.codprospeccao IN (picodfica, picodsai)) <> 2 THEN
    PERFORM compat.erro_negocio('Prospecção não encontrada para a união.');
  END IF;
  UPDATE gxr.dvcl_prospeccaofone SET codprospeccao = picodfica WHERE codprospeccao = picodsai;
  UPDATE gxr.dvcl_prospeccaoservico SET codprospeccao = picodfica WHERE codprospeccao = picodsai;
  UPDATE gxr.dvcl_prospeccaovisita SET codprospeccao = picodfica WHERE codprospeccao = picodsai;
  DELETE FROM gxr.dvcl_prospeccaoetiqueta e WHERE e.codprospeccao = picodsai
     AND EXISTS (SELECT 1 FROM gxr.dvcl_prospeccaoetiqueta f WHERE f.codprospeccao = picodfica AND f.idetiqueta = e.idetiqueta);
  UPDATE gxr.dvcl_prospeccaoetiqueta SET codprospeccao = picodfica WHERE codprospeccao = picodsai;
  UPDATE gxr.dvcl_projeto SET codprospeccao = picodfica WHERE codprospeccao = picodsai;
  DELETE FROM gxr.dvcl_prospeccao WHERE codprospeccao = picodsai;
END $$;

-- The owner's rights with a fixed search path, as the package's other members.
ALTER PROCEDURE pkgdvcl.projetocad SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
ALTER FUNCTION pkgdvcl.validarcnpj(numeric, text) SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
ALTER PROCEDURE pkgdvcl.mesclarprospeccao(numeric, numeric) SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
