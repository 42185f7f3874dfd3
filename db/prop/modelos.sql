-- Pricing models as their register reads and writes them: the models with their counts, names
-- and problems, the details with the names of what they point at, the lists the sub-forms
-- offer, the copy of a whole model and the rules that keep a model's tree whole.

-- Constants of the model and cell forms (group 7, the rounding of staffing rows, is in quadro.sql).
INSERT INTO gxr.prop_constante (codconstante, codgrupo, descricao) VALUES
  (10, 1, 'VALOR INFORMADO'), (11, 1, 'VALOR INFORMADO NA ÁRVORE'), (12, 1, 'CALCULADO PELA FÓRMULA'),
  (20, 2, 'CUSTO UNITÁRIO'), (21, 2, 'MARKUP IDEAL'),
  (40, 4, 'SEM DESTAQUE'), (41, 4, 'TÍTULO'), (42, 4, 'LINHA DESTACADA'), (43, 4, 'TOTAL FINAL'),
  (50, 5, 'CONSUMO'), (51, 5, 'LOCAÇÃO / DEPRECIAÇÃO'),
  (60, 6, 'PELO ÍNDICE DE REAJUSTE'), (61, 6, 'PELA CONVENÇÃO COLETIVA'), (62, 6, 'NÃO REAJUSTAR'),
  (80, 8, 'NÃO DEDUZ'), (81, 8, 'DEDUZ DA BASE DO INSS'),
  (90, 9, 'Taxa e Lucro Sobre Custo'), (91, 9, 'Taxa e Lucro Sobre Faturamento');
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES
  (48, 'Tipo das fórmulas do modelo'), (73, 'Forma de cálculo do quadro') ON CONFLICT DO NOTHING;
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (46, 48, 'Fórmulas da planilha'), (47, 48, 'Planilha anexa'),
  (93, 73, 'Pelo programa'), (94, 73, 'Pela memória de cálculo');

-- The lists the sub-forms and the cell editor read (their tables are not the users').
CREATE VIEW gxr.vw_prop_linhaproduto AS
  SELECT l.codlinha, l.descricao AS descrlinha, l.rowid FROM gxr.cpro_linha l;
CREATE VIEW gxr.vw_prop_regiaocompra AS
  SELECT r.codregiaocompra, r.descricao AS descrregiaocompra, r.rowid FROM gxr.cpro_regiaocompra r;
CREATE VIEW gxr.vw_prop_variavel AS
  SELECT v.nomevariavel, v.grupo, v.explicacao, v.rowid FROM gxr.prop_variavel v;
CREATE VIEW gxr.vw_prop_sindicatotipoevento AS
  SELECT t.codtipoevento, t.nomevariavel, t.descrevento, t.rowid FROM gxr.rhu_sindicatotipoevento t;

-- The models with the counts their problems are read from.
CREATE OR REPLACE VIEW gxr.vw_prop_modelo AS
  SELECT m.*,
         (SELECT count(*) FROM gxr.prop_modeloservico s WHERE s.codmodelo = m.codmodelo) AS qtdeservicos,
         (SELECT count(*) FROM gxr.prop_modeloequipto e WHERE e.codmodelo = m.codmodelo) AS qtdeeqpto,
         (SELECT count(*) FROM gxr.prop_modeloregiao r WHERE r.codmodelo = m.codmodelo) AS qtderegiao,
         (SELECT count(*) FROM gxr.prop_celula c WHERE c.codmodelo = m.codmodelo) AS qtdecelulas,
         (SELECT count(*) FROM gxr.prop_celulamaterial cm JOIN gxr.prop_celula c ON c.codcelula = cm.codcelula
           WHERE c.codmodelo = m.codmodelo) AS qtdecelulamat,
         (SELECT k.descricao FROM gxr.prop_constante k WHERE k.codconstante = m.consformatxlc) AS formatxlc,
         (SELECT k.descricao FROM gxr.glb_constante k WHERE k.codconstante = m.constpformula) AS tpformula,
         (SELECT k.descricao FROM gxr.glb_constante k WHERE k.codconstante = m.consformaquadro) AS formaquadro
    FROM gxr.prop_modelo m;

CREATE OR REPLACE VIEW gxr.vw_prop_celula AS
  SELECT c.*, k.classificacao AS v_classificacao,
         c.nomecelula || coalesce(' {' || nullif(btrim(c.nomevariavel), '') || '}', '') AS desccelula,
         (SELECT d.descricao FROM gxr.prop_constante d WHERE d.codconstante = c.consformula) AS v_formacalculo,
         (SELECT d.descricao FROM gxr.prop_constante d WHERE d.codconstante = c.consdeduzinss) AS v_deduzinss,
         (SELECT d.descricao FROM gxr.prop_constante d WHERE d.codconstante = c.consdestaque) AS v_destaque,
         (SELECT d.descricao FROM gxr.prop_constante d WHERE d.codconstante = c.consformareajuste) AS v_formareajuste
    FROM gxr.prop_celula c LEFT JOIN gxr.prop_celulaclassificacao k ON k.codcelula = c.codcelula;

CREATE OR REPLACE VIEW gxr.vw_prop_modeloservico AS
  SELECT m.*, s.nomeservico AS v_nomeservico
    FROM gxr.prop_modeloservico m LEFT JOIN gxr.ctcl_servico s ON s.codservico = m.codservico;
CREATE OR REPLACE VIEW gxr.vw_prop_modeloequipto AS
  SELECT m.*, l.descricao AS v_nomelinha,
         (SELECT k.descricao FROM gxr.prop_constante k WHERE k.codconstante = m.constpuso) AS v_tpuso,
         (SELECT k.descricao FROM gxr.prop_constante k WHERE k.codconstante = m.conspreco) AS v_preco
    FROM gxr.prop_modeloequipto m LEFT JOIN gxr.cpro_linha l ON l.codlinha = m.codlinha;
CREATE OR REPLACE VIEW gxr.vw_prop_modeloregiao AS
  SELECT m.*, r.descricao AS v_descrregiaocompra
    FROM gxr.prop_modeloregiao m LEFT JOIN gxr.cpro_regiaocompra r ON r.codregiaocompra = m.codregiaocompra;
CREATE OR REPLACE VIEW gxr.vw_prop_modeloindic AS
  SELECT m.*, c.nomecelula AS v_nomecelula
    FROM gxr.prop_modeloindic m LEFT JOIN gxr.prop_celula c ON c.codcelula = m.idcelula;
CREATE OR REPLACE VIEW gxr.vw_prop_celulamaterial AS
  SELECT c.*, l.descricao AS v_nomelinha,
         (SELECT k.descricao FROM gxr.prop_constante k WHERE k.codconstante = c.constpuso) AS v_tpuso,
         (SELECT k.descricao FROM gxr.prop_constante k WHERE k.codconstante = c.conspreco) AS v_preco
    FROM gxr.prop_celulamaterial c LEFT JOIN gxr.cpro_linha l ON l.codlinha = c.codlinha;

GRANT SELECT ON gxr.vw_prop_linhaproduto, gxr.vw_prop_regiaocompra, gxr.vw_prop_variavel,
  gxr.vw_prop_sindicatotipoevento TO gxr_usuario;

-- A cell's parent is never a cell of another model, the cell itself or one below it (a parent
-- that is not there leaves the cell at the top of the tree); a cell with cells under it, or
-- that an indicator reads, stays (its model being removed, all go).
CREATE FUNCTION gxr.prop_celula_arvore() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  IF TG_OP = 'DELETE' THEN
    IF NOT EXISTS (SELECT 1 FROM gxr.prop_modelo m WHERE m.codmodelo = OLD.codmodelo) THEN
      RETURN OLD;
    END IF;
    IF EXISTS (SELECT 1 FROM gxr.prop_celula c WHERE c.codcelulapai = OLD.codcelula) THEN
      PERFORM compat.erro_negocio(format('A célula "%s" tem células abaixo dela: exclua-as ou mude-as de nível antes.', OLD.nomecelula));
    END IF;
    IF EXISTS (SELECT 1 FROM gxr.prop_modeloindic i WHERE i.idcelula = OLD.codcelula) THEN
      PERFORM compat.erro_negocio(format('A célula "%s" é usada por um indicador do modelo: exclua o indicador antes.', OLD.nomecelula));
    END IF;
    RETURN OLD;
  END IF;
  IF coalesce(NEW.codcelulapai, 0) = 0 THEN
    RETURN NEW;
  END IF;
  IF NEW.codcelulapai = NEW.codcelula THEN
    PERFORM compat.erro_negocio('Uma célula não pode ser o nível superior dela mesma.');
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.prop_celula p WHERE p.codcelula = NEW.codcelulapai AND p.codmodelo IS DISTINCT FROM NEW.codmodelo) THEN
    PERFORM compat.erro_negocio(format('A célula de nível superior %s não é deste modelo.', NEW.codcelulapai));
  END IF;
  IF TG_OP = 'UPDATE' AND EXISTS (
       WITH RECURSIVE abaixo(codcelula, nivel) AS (
         SELECT c.codcelula, 1 FROM gxr.prop_celula c WHERE c.codcelulapai = NEW.codcelula
         UNION ALL
         SELECT c.codcelula, a.nivel + 1 FROM gxr.prop_celula c JOIN abaixo a ON c.codcelulapai = a.codcelula
          WHERE a.nivel < 100)
       SELECT 1 FROM abaixo a WHERE a.codcelula = NEW.codcelulapai) THEN
    PERFORM compat.erro_negocio('A célula de nível superior não pode estar abaixo da própria célula.');
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER prop_celula_arvore BEFORE INSERT OR UPDATE OF codcelulapai, codmodelo OR DELETE ON gxr.prop_celula
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_celula_arvore();

-- A model a sheet was laid out from stays; a model removed takes its cells and details along.
CREATE FUNCTION gxr.prop_modelo_exclui() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  IF TG_WHEN = 'BEFORE' THEN
    IF EXISTS (SELECT 1 FROM gxr.prop_planilha p WHERE p.codmodelo = OLD.codmodelo) THEN
      PERFORM compat.erro_negocio(format('O modelo "%s" não pode ser excluído: há planilhas feitas a partir dele.', OLD.descrmodelo));
    END IF;
    RETURN OLD;
  END IF;
  DELETE FROM gxr.prop_celulamaterial cm
   WHERE cm.codcelula IN (SELECT c.codcelula FROM gxr.prop_celula c WHERE c.codmodelo = OLD.codmodelo);
  DELETE FROM gxr.prop_modeloindic i WHERE i.idmodelo = OLD.codmodelo;
  DELETE FROM gxr.prop_celula c WHERE c.codmodelo = OLD.codmodelo;
  DELETE FROM gxr.prop_modeloservico s WHERE s.codmodelo = OLD.codmodelo;
  DELETE FROM gxr.prop_modeloequipto e WHERE e.codmodelo = OLD.codmodelo;
  DELETE FROM gxr.prop_modeloregiao r WHERE r.codmodelo = OLD.codmodelo;
  RETURN OLD;
END $$;
CREATE TRIGGER prop_modelo_exclui BEFORE DELETE ON gxr.prop_modelo
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_modelo_exclui();
CREATE TRIGGER prop_modelo_exclui_detalhes AFTER DELETE ON gxr.prop_modelo
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_modelo_exclui();

-- A copy of a row with some columns changed, whatever columns its table has.
CREATE FUNCTION gxr.prop_copia(pslinha jsonb, psmuda jsonb) RETURNS jsonb
  LANGUAGE sql VOLATILE SET search_path = pg_catalog, pg_temp
  AS $$ SELECT pslinha || psmuda || jsonb_build_object('rowid', compat.novo_rowid()) $$;

-- A new model identical to the given one: its cells (parents pointing at the copies), services,
-- equipment lines, purchase regions, indicators (on the copied cells) and cell product lines.
CREATE OR REPLACE PROCEDURE pkgprop.modeloduplica(picodmodelo numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vnovo numeric;
  vmapa jsonb;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPROP_Modelo');
  IF NOT EXISTS (SELECT 1 FROM gxr.prop_modelo m WHERE m.codmodelo = picodmodelo) THEN
    PERFORM compat.erro_negocio(format('PKGPROP.MODELODUPLICA: modelo %s não encontrado.', picodmodelo));
  END IF;
  vnovo := nextval(pg_catalog.pg_get_serial_sequence('gxr.prop_modelo', 'codmodelo'));
  INSERT INTO gxr.prop_modelo
    SELECT (jsonb_populate_record(NULL::gxr.prop_modelo,
              gxr.prop_copia(to_jsonb(m), jsonb_build_object('codmodelo', vnovo)))).*
      FROM gxr.prop_modelo m WHERE m.codmodelo = picodmodelo;

  SELECT coalesce(jsonb_object_agg(c.codcelula::text, nextval(pg_catalog.pg_get_serial_sequence('gxr.prop_celula', 'codcelula'))), '{}')
    INTO vmapa FROM gxr.prop_celula c WHERE c.codmodelo = picodmodelo;
  -- Parents first, so that each cell's parent is there when it arrives.
  INSERT INTO gxr.prop_celula
    SELECT (jsonb_populate_record(NULL::gxr.prop_celula,
              gxr.prop_copia(to_jsonb(c), jsonb_build_object('codcelula', vmapa -> c.codcelula::text, 'codmodelo', vnovo,
                                                              'codcelulapai', vmapa -> c.codcelulapai::text)))).*
      FROM gxr.prop_celula c JOIN gxr.prop_celulaclassificacao k ON k.codcelula = c.codcelula
     WHERE c.codmodelo = picodmodelo ORDER BY k.classificacao;
  INSERT INTO gxr.prop_celulamaterial
    SELECT (jsonb_populate_record(NULL::gxr.prop_celulamaterial,
              gxr.prop_copia(to_jsonb(cm), jsonb_build_object('codcelula', vmapa -> cm.codcelula::text)))).*
      FROM gxr.prop_celulamaterial cm WHERE vmapa ? cm.codcelula::text;
  INSERT INTO gxr.prop_modeloservico
    SELECT (jsonb_populate_record(NULL::gxr.prop_modeloservico,
              gxr.prop_copia(to_jsonb(s), jsonb_build_object('codmodelo', vnovo,
                'idmodeloservico', nextval(pg_catalog.pg_get_serial_sequence('gxr.prop_modeloservico', 'idmodeloservico')))))).*
      FROM gxr.prop_modeloservico s WHERE s.codmodelo = picodmodelo;
  INSERT INTO gxr.prop_modeloequipto
    SELECT (jsonb_populate_record(NULL::gxr.prop_modeloequipto,
              gxr.prop_copia(to_jsonb(e), jsonb_build_object('codmodelo', vnovo)))).*
      FROM gxr.prop_modeloequipto e WHERE e.codmodelo = picodmodelo;
  INSERT INTO gxr.prop_modeloregiao
    SELECT (jsonb_populate_record(NULL::gxr.prop_modeloregiao,
              gxr.prop_copia(to_jsonb(r), jsonb_build_object('codmodelo', vnovo)))).*
      FROM gxr.prop_modeloregiao r WHERE r.codmodelo = picodmodelo;
  INSERT INTO gxr.prop_modeloindic
    SELECT (jsonb_populate_record(NULL::gxr.prop_modeloindic,
              gxr.prop_copia(to_jsonb(i), jsonb_build_object('idmodelo', vnovo, 'idcelula', vmapa -> i.idcelula::text,
                'idmodeloindic', nextval(pg_catalog.pg_get_serial_sequence('gxr.prop_modeloindic', 'idmodeloindic')))))).*
      FROM gxr.prop_modeloindic i WHERE i.idmodelo = picodmodelo;
END $$;

-- As every member of the package: the owner's rights, a fixed search path.
ALTER PROCEDURE pkgprop.modeloduplica(numeric) SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
