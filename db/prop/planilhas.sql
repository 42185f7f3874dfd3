-- The proposal sheets of a project: the header of each sheet (dvcl_proposta, written by
-- PKGDVCL.CADPROPOSTA), its versions, each with a pricing sheet of its own (prop_planilha), the
-- states a sheet goes through, and the lookups of its edit form. A sheet is its company's: the
-- views show the companies released to the user; the writers ask for the company and for the
-- menu entry of the proposal sheets (277; removing a sheet: 126).

-- The states of a sheet and the other constants of the pipeline, by group.
CREATE TABLE gxr.dvcl_constante (
  codgrupo      numeric(10)  NOT NULL,
  codconstante  numeric(10)  NOT NULL,
  descricao     varchar(100) NOT NULL,
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codgrupo, codconstante)
);
ALTER TABLE gxr.dvcl_constante OWNER TO gxr_owner;
INSERT INTO gxr.dvcl_constante (codgrupo, codconstante, descricao) VALUES
  (0, 0, 'EM DESENVOLVIMENTO'), (0, 1, 'AGUARDANDO ACEITE'), (0, 2, 'REJEITADO'),
  (0, 3, 'APROVADO'), (0, 4, 'CANCELADO'), (0, 5, 'BLOQUEADO');

-- The header as the writer made it from its arguments, under the names the screens use, and
-- what the writer alone sets: the state, the current version, the agreed value.
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN endtipo TO end_tipo;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN endlogradouro TO end_logradouro;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN endereconum TO end_numero;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN enderecocpl TO end_complemento;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN endbairro TO end_bairro;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN endestado TO end_estado;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN endcidade TO end_cidade;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN endcep TO end_cep;
ALTER TABLE gxr.dvcl_proposta RENAME COLUMN observacao TO observacoes;
ALTER TABLE gxr.dvcl_proposta
  ADD COLUMN consstatus numeric(2) NOT NULL DEFAULT 0,
  ADD COLUMN dhstatus timestamp(0) DEFAULT localtimestamp(0),
  ADD COLUMN versaoatual numeric(5) NOT NULL DEFAULT 1,
  ADD COLUMN dhemissao timestamp(0),
  ADD COLUMN valorconsenso numeric(15,2);

-- The versions of a sheet: 1 at its creation, a new one for each correction after a rejection.
CREATE TABLE gxr.dvcl_propostaversao (
  codproposta    bigint       NOT NULL REFERENCES gxr.dvcl_proposta ON DELETE CASCADE,
  codversao      numeric(5)   NOT NULL,
  codplanilha    bigint       REFERENCES gxr.prop_planilha,
  motivorejeicao varchar(200),
  criacao        varchar(200),
  dhcriacao      timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codproposta, codversao)
);
ALTER TABLE gxr.dvcl_propostaversao OWNER TO gxr_owner;
CREATE INDEX dvcl_propostaversao_planilha ON gxr.dvcl_propostaversao (codplanilha);

-- Unions of a city or of a whole state, and the services they cover.
CREATE TABLE gxr.rhu_sindicatocidade (
  codsindicato    numeric(10) NOT NULL REFERENCES gxr.rhu_sindicato,
  codestadocidade numeric(10) NOT NULL REFERENCES gxr.glb_estadocidade,
  rowid           text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codsindicato, codestadocidade)
);
CREATE TABLE gxr.rhu_sindicatoestado (
  codsindicato numeric(10) NOT NULL REFERENCES gxr.rhu_sindicato,
  codestado    numeric(10) NOT NULL REFERENCES gxr.glb_estado,
  rowid        text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codsindicato, codestado)
);
ALTER TABLE gxr.rhu_sindicatocidade OWNER TO gxr_owner;
ALTER TABLE gxr.rhu_sindicatoestado OWNER TO gxr_owner;

-- ---------------------------------------------------------------------------------------------
-- Views.

CREATE VIEW gxr.vw_dvcl_constante AS SELECT c.* FROM gxr.dvcl_constante c;
CREATE VIEW gxr.vw_rhu_sindicatocidade AS SELECT s.* FROM gxr.rhu_sindicatocidade s;
CREATE VIEW gxr.vw_rhu_sindicatoestado AS SELECT s.* FROM gxr.rhu_sindicatoestado s;

-- The sheets with what the list and the card show: the state's name, the company, service,
-- model and union, the site's address as the forms show it and look unions up by, the
-- prospect, and the sheet's total (the last top cell of its pricing: the price the model
-- ends with).
DROP VIEW gxr.vw_dvcl_proposta;
CREATE VIEW gxr.vw_dvcl_proposta WITH (security_barrier) AS
  SELECT p.*, p.codproposta AS v_codproposta, k.descricao AS statusatual,
         emp.nome AS nomeempresa, s.nomeservico, m.descrmodelo AS v_modelo,
         m.conspermitequadro AS v_conspermitequadro, m.conspermiteequipto AS v_conspermiteequipto,
         sin.nomesindicato, sin.horasmes AS horasmessindicato, 81::numeric AS constipocalcinsalub,
         est.codestado AS v_codestado, cid.codestadocidade AS v_codestadocidade,
         en.linha1 AS v_endereco1, en.linha2 AS v_endereco2,
         nullif(concat_ws(E'\n', en.linha1, en.linha2), '') AS v_enderecocompleto,
         nullif(concat_ws('/', nullif(p.end_cidade, ''), nullif(p.end_estado, '')), '') AS cidadeservico,
         pr.nomeempresa AS v_empresa, pr.cnpjcompleto AS v_cnpjcompleto,
         (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
           WHERE c.codplanilha = p.codplanilha AND coalesce(c.codcelulapai, -1) = -1
           ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1) AS v_totalplanilha, p.valorconsenso AS v_valorconsenso
    FROM gxr.dvcl_proposta p
    LEFT JOIN gxr.dvcl_constante k ON k.codgrupo = 0 AND k.codconstante = p.consstatus
    LEFT JOIN gxr.glb_pessoa emp ON emp.codpessoa = p.codempresa
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = p.codservico
    LEFT JOIN gxr.prop_modelo m ON m.codmodelo = p.codmodelo
    LEFT JOIN gxr.rhu_sindicato sin ON sin.codsindicato = p.codsindicato
    LEFT JOIN gxr.dvcl_projeto pj ON pj.codprojeto = p.codprojeto
    LEFT JOIN gxr.dvcl_prospeccao pr ON pr.codprospeccao = pj.codprospeccao
    CROSS JOIN LATERAL (
      SELECT nullif(concat_ws(' ', p.end_tipo, p.end_logradouro) || coalesce(', ' || nullif(p.end_numero, ''), '')
                    || coalesce(' - ' || nullif(p.end_complemento, ''), ''), '') AS linha1,
             nullif(concat_ws(' - ', nullif(p.end_bairro, ''),
                              nullif(concat_ws('/', nullif(p.end_cidade, ''), nullif(p.end_estado, '')), ''),
                              'CEP ' || nullif(p.end_cep, '')), '') AS linha2) en
    LEFT JOIN gxr.glb_estado est ON upper(est.sigla) = upper(btrim(p.end_estado))
    LEFT JOIN LATERAL (SELECT min(c.codestadocidade) AS codestadocidade FROM gxr.glb_estadocidade c
                        WHERE c.codestado = est.codestado AND upper(c.cidade) = upper(btrim(p.end_cidade))) cid ON true
   WHERE gxr.glb_administrador() OR p.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);

-- The versions of the sheets the user sees, with their totals; position 1 is the current
-- one, greater the older ones.
CREATE VIEW gxr.vw_dvcl_propostaversao WITH (security_barrier) AS
  SELECT v.*, (row_number() OVER (PARTITION BY v.codproposta ORDER BY v.codversao DESC))::numeric AS posicaoversao,
         (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
           WHERE c.codplanilha = v.codplanilha AND coalesce(c.codcelulapai, -1) = -1
           ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1) AS v_totalplanilha, v.criacao AS v_criacao
    FROM gxr.dvcl_propostaversao v
   WHERE v.codproposta IN (SELECT p.codproposta FROM gxr.vw_dvcl_proposta p);

GRANT SELECT ON gxr.vw_dvcl_constante, gxr.vw_rhu_sindicatocidade,
  gxr.vw_rhu_sindicatoestado, gxr.vw_dvcl_proposta, gxr.vw_dvcl_propostaversao
  TO gxr_usuario;

-- ---------------------------------------------------------------------------------------------
-- Rights.

-- A proposal sheet's writer: the company released to the caller and the menu entry of the
-- proposal sheets (or, removing one, its delete entry) in that company.
CREATE FUNCTION gxr.dvcl_exigeproposta(picodempresa numeric, picodmenu numeric DEFAULT 277) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeempresa(picodempresa);
  IF NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), picodmenu, picodempresa) THEN
    PERFORM compat.erro_negocio(CASE picodmenu WHEN 126 THEN 'Exclusão de planilha de projeto não permitida ao usuário.'
                                 ELSE 'Operação permitida somente a quem tem acesso às planilhas de projeto.' END);
  END IF;
END $$;

-- A pricing sheet that belongs to a proposal is written only while it is the proposal's
-- current version and the proposal is in development; one of a contract sheet, by the rule of
-- its versions.
CREATE FUNCTION gxr.prop_exigeversaoeditavel(picodplanilha numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  r record;
BEGIN
  -- A contract sheet's pricing sheet follows its own versions (ctcl/planilhas.sql).
  PERFORM gxr.ctcl_exigeversaoeditavel(picodplanilha);
  SELECT p.codproposta, p.codplanilha, p.consstatus, k.descricao INTO r
    FROM gxr.dvcl_propostaversao v JOIN gxr.dvcl_proposta p ON p.codproposta = v.codproposta
    LEFT JOIN gxr.dvcl_constante k ON k.codgrupo = 0 AND k.codconstante = p.consstatus
   WHERE v.codplanilha = picodplanilha;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF r.codplanilha IS DISTINCT FROM picodplanilha THEN
    PERFORM compat.erro_negocio('A planilha ' || picodplanilha || ' é de uma versão anterior da proposta '
                                || r.codproposta || ' e não pode ser alterada.');
  END IF;
  IF r.consstatus <> 0 THEN
    PERFORM compat.erro_negocio('A proposta ' || r.codproposta || ' está "' || coalesce(r.descricao, r.consstatus::text)
                                || '": a planilha só pode ser alterada em desenvolvimento.');
  END IF;
END $$;

-- A pricing sheet of a proposal, reached by the caller through the access code of the proposal
-- sheets (277) in the sheet's company: it may be written without a module grant.
CREATE FUNCTION gxr.prop_acessoproposta(picodplanilha numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
  SELECT EXISTS (SELECT 1 FROM gxr.dvcl_propostaversao v WHERE v.codplanilha = picodplanilha)
         AND gxr.glb_acessomenu(pkgkova.kvgetuser(), 277, gxr.prop_empresaplanilha(picodplanilha)) $$;

-- The guard of the sheet writers: a proposal's sheet is also written with the entry of the
-- proposal sheets in its company, and only while its version is editable.
CREATE OR REPLACE FUNCTION gxr.prop_exigeplanilha(picodplanilha numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT gxr.prop_acessoproposta(picodplanilha) THEN
    PERFORM gxr.glb_exigemodulo('TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos');
  END IF;
  PERFORM gxr.glb_exigeempresa(gxr.prop_empresaplanilha(picodplanilha));
  PERFORM gxr.prop_exigeversaoeditavel(picodplanilha);
END $$;

-- The row writers of a sheet (cells, materials, equipment, staffing) are generated; their
-- rows refuse a change to a sheet that is not editable. Rows moved by the sheet's own
-- triggers (its layout, its removal, the recomputation a row sets off) follow the write
-- that set them off, which was checked. A sheet's place on the map (its coordinates) is no
-- pricing: storing it is allowed on any version.
CREATE FUNCTION gxr.prop_linhaplanilha_versao() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  IF TG_TABLE_NAME = 'prop_planilha' AND TG_OP = 'UPDATE'
     AND pg_catalog.to_jsonb(OLD) - 'latitude' - 'longitude' = pg_catalog.to_jsonb(NEW) - 'latitude' - 'longitude' THEN
    RETURN NEW;
  END IF;
  IF pg_catalog.pg_trigger_depth() = 1 THEN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
      PERFORM gxr.prop_exigeversaoeditavel(OLD.codplanilha);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
      PERFORM gxr.prop_exigeversaoeditavel(NEW.codplanilha);
    END IF;
  END IF;
  RETURN coalesce(NEW, OLD);
END $$;
CREATE TRIGGER prop_planilhacelula_versao BEFORE INSERT OR UPDATE OR DELETE ON gxr.prop_planilhacelula
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_linhaplanilha_versao();
CREATE TRIGGER prop_planilhacelulamat_versao BEFORE INSERT OR UPDATE OR DELETE ON gxr.prop_planilhacelulamat
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_linhaplanilha_versao();
CREATE TRIGGER prop_planilhaequip_versao BEFORE INSERT OR UPDATE OR DELETE ON gxr.prop_planilhaequip
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_linhaplanilha_versao();
CREATE TRIGGER prop_planilhaquadro_versao BEFORE INSERT OR UPDATE OR DELETE ON gxr.prop_planilhaquadro
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_linhaplanilha_versao();
CREATE TRIGGER prop_planilha_versao BEFORE UPDATE ON gxr.prop_planilha
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_linhaplanilha_versao();

-- ---------------------------------------------------------------------------------------------
-- The writer of a sheet's header.
--   "I": version 1 with a pricing sheet laid out from the model (of the model's formula kind),
--        in development; the new key comes back in picodproposta.
--   "U": only in development; company, model and service stay as they were.
--   "D": only in development, with the delete entry; takes its versions and their sheets.
CREATE OR REPLACE PROCEDURE pkgdvcl.cadproposta(psaction text, INOUT picodproposta numeric,
    picodprojeto numeric, psnomeplanilha text, picodservico numeric, picodmodelo numeric,
    picodempresa numeric, picodsindicato numeric, pddtinicio timestamp(0), pidiamedicao numeric,
    pidiasatevencimento numeric, psendtipo text, psendlogradouro text, psendereconum text,
    psenderecocpl text, psendbairro text, psendestado text, psendcidade text, psendcep text,
    pnlatitude numeric, pnlongitude numeric, psobservacao text, picodplanilha numeric,
    pimesesduracao numeric, piidusuarioresp numeric, pscontatoproposta text,
    psobjetivoservico text, psescoposervico text, pscondicaopagamento text,
    piconstpformula numeric, psarquivoplanilhaanexa text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(psaction, ''));
  vp gxr.dvcl_proposta%ROWTYPE;
  vtpformula numeric;
  vplanilha bigint;
  vplanilhas bigint[];
BEGIN
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio('PKGDVCL.CADPROPOSTA: ação inválida "' || coalesce(psaction, '') || '".');
  END IF;
  IF vacao IN ('U', 'D') THEN
    SELECT * INTO vp FROM gxr.dvcl_proposta p WHERE p.codproposta = picodproposta FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('Planilha de projeto ' || coalesce(picodproposta::text, '(nula)') || ' não encontrada.');
    END IF;
    PERFORM gxr.dvcl_exigeproposta(vp.codempresa, CASE vacao WHEN 'D' THEN 126 ELSE 277 END);
    IF vacao = 'D' THEN
      PERFORM gxr.dvcl_exigeproposta(vp.codempresa);
    END IF;
    IF vp.consstatus <> 0 THEN
      PERFORM compat.erro_negocio('A planilha ' || vp.codproposta || ' está "'
                                  || coalesce((SELECT k.descricao FROM gxr.dvcl_constante k WHERE k.codgrupo = 0 AND k.codconstante = vp.consstatus),
                                              vp.consstatus::text)
                                  || '": só uma planilha em desenvolvimento pode ser alterada ou excluída.');
    END IF;
  END IF;

  IF vacao = 'D' THEN
    vplanilhas := ARRAY(SELECT v.codplanilha FROM gxr.dvcl_propostaversao v WHERE v.codproposta = vp.codproposta) || vp.codplanilha;
    DELETE FROM gxr.dvcl_propostaversao v WHERE v.codproposta = vp.codproposta;
    DELETE FROM gxr.dvcl_proposta p WHERE p.codproposta = vp.codproposta;
    DELETE FROM gxr.prop_planilha s WHERE s.codplanilha = ANY (vplanilhas);
    RETURN;
  END IF;

  IF nullif(btrim(psnomeplanilha), '') IS NULL THEN
    PERFORM compat.erro_negocio('Informe o nome da planilha.');
  END IF;
  IF coalesce(pimesesduracao, 0) <= 0 THEN
    PERFORM compat.erro_negocio('Informe a duração prevista da planilha, em meses.');
  END IF;

  IF vacao = 'U' THEN
    IF picodempresa IS DISTINCT FROM vp.codempresa OR picodmodelo IS DISTINCT FROM vp.codmodelo
       OR picodservico IS DISTINCT FROM vp.codservico THEN
      PERFORM compat.erro_negocio('Empresa, modelo e serviço da planilha ' || vp.codproposta || ' não podem ser mudados.');
    END IF;
    UPDATE gxr.dvcl_proposta p SET
      nomeplanilha = upper(btrim(psnomeplanilha)), codsindicato = picodsindicato, dtinicio = pddtinicio,
      diamedicao = pidiamedicao, diasatevencimento = pidiasatevencimento, end_tipo = psendtipo,
      end_logradouro = psendlogradouro, end_numero = psendereconum, end_complemento = psenderecocpl,
      end_bairro = psendbairro, end_estado = psendestado, end_cidade = psendcidade, end_cep = psendcep,
      latitude = pnlatitude, longitude = pnlongitude, observacoes = psobservacao, mesesduracao = pimesesduracao,
      idusuarioresp = piidusuarioresp, contatoproposta = pscontatoproposta, objetivoservico = psobjetivoservico,
      escoposervico = psescoposervico, condicaopagamento = pscondicaopagamento,
      arquivoplanilhaanexa = psarquivoplanilhaanexa
     WHERE p.codproposta = vp.codproposta;
    -- The pricing sheet follows the union, the dates and the site of its header.
    UPDATE gxr.prop_planilha s SET codsindicato = picodsindicato, dtinicio = pddtinicio, diamedicao = pidiamedicao,
           diasatevencimento = pidiasatevencimento, latitude = pnlatitude, longitude = pnlongitude,
           idusuarioresp = piidusuarioresp, arquivoplanilhaanexa = psarquivoplanilhaanexa
     WHERE s.codplanilha = vp.codplanilha;
    RETURN;
  END IF;

  -- "I"
  IF coalesce(picodempresa, 0) = 0 THEN
    PERFORM compat.erro_negocio('Informe a empresa responsável pela planilha.');
  END IF;
  PERFORM gxr.dvcl_exigeproposta(picodempresa);
  IF NOT EXISTS (SELECT 1 FROM gxr.dvcl_projeto pj WHERE pj.codprojeto = picodprojeto) THEN
    PERFORM compat.erro_negocio('Projeto ' || coalesce(picodprojeto::text, '(nulo)') || ' não encontrado.');
  END IF;
  IF picodservico IS NULL OR NOT EXISTS (SELECT 1 FROM gxr.ctcl_servico s WHERE s.codservico = picodservico) THEN
    PERFORM compat.erro_negocio('Informe o principal serviço a ser prestado.');
  END IF;
  SELECT m.constpformula INTO vtpformula FROM gxr.prop_modelo m
   WHERE m.codmodelo = picodmodelo AND coalesce(m.consativo, 1) = 1;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Informe um modelo ativo para a planilha.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.prop_modeloservico ms WHERE ms.codmodelo = picodmodelo AND ms.codservico = picodservico) THEN
    PERFORM compat.erro_negocio('O modelo ' || picodmodelo || ' não é usado no serviço ' || picodservico || '.');
  END IF;

  INSERT INTO gxr.prop_planilha (codusuario, observacoes, codempresa, codsindicato, codservico, codmodelo,
                                 latitude, longitude, dtinicio, diamedicao, diasatevencimento, idusuarioresp,
                                 contatoproposta, objetivoservico, escoposervico, condicaopagamento,
                                 constpformula, arquivoplanilhaanexa)
  VALUES (pkgkova.kvgetuser(), psobservacao, picodempresa, picodsindicato, picodservico, picodmodelo,
          pnlatitude, pnlongitude, pddtinicio, pidiamedicao, pidiasatevencimento, piidusuarioresp,
          pscontatoproposta, psobjetivoservico, psescoposervico, pscondicaopagamento,
          vtpformula, psarquivoplanilhaanexa)
  RETURNING codplanilha INTO vplanilha;
  INSERT INTO gxr.dvcl_proposta (codprojeto, nomeplanilha, codservico, codmodelo, codempresa, codsindicato, dtinicio,
                                 diamedicao, diasatevencimento, end_tipo, end_logradouro, end_numero, end_complemento,
                                 end_bairro, end_estado, end_cidade, end_cep, latitude, longitude, observacoes,
                                 codplanilha, mesesduracao, idusuarioresp, contatoproposta, objetivoservico,
                                 escoposervico, condicaopagamento, constpformula, arquivoplanilhaanexa,
                                 consstatus, versaoatual)
  VALUES (picodprojeto, upper(btrim(psnomeplanilha)), picodservico, picodmodelo, picodempresa, picodsindicato, pddtinicio,
          pidiamedicao, pidiasatevencimento, psendtipo, psendlogradouro, psendereconum, psenderecocpl,
          psendbairro, psendestado, psendcidade, psendcep, pnlatitude, pnlongitude, psobservacao,
          vplanilha, pimesesduracao, piidusuarioresp, pscontatoproposta, psobjetivoservico,
          psescoposervico, pscondicaopagamento, vtpformula, psarquivoplanilhaanexa, 0, 1)
  RETURNING codproposta INTO picodproposta;
  INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha, criacao)
  VALUES (picodproposta, 1, vplanilha, 'Versão inicial');
END $$;

-- The attached workbook of a pricing sheet (formula kind 47): the company released to the
-- caller, the grant of a screen that attaches workbooks, and a sheet that may still change.
CREATE FUNCTION gxr.prop_planilhaanexagrava(picodplanilha numeric, pbarquivo bytea) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vempresa numeric;
  vtipo numeric;
BEGIN
  SELECT s.codempresa, s.constpformula INTO vempresa, vtipo FROM gxr.prop_planilha s WHERE s.codplanilha = picodplanilha;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Planilha de preços ' || coalesce(picodplanilha::text, '(nula)') || ' não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), 277, vempresa) THEN
    PERFORM gxr.glb_exigemodulo('TdmCTCL_Planilhas');
  END IF;
  PERFORM gxr.prop_exigeversaoeditavel(picodplanilha);
  IF vtipo IS DISTINCT FROM 47 THEN
    PERFORM compat.erro_negocio('A planilha de preços ' || picodplanilha || ' não é de pasta de trabalho anexa.');
  END IF;
  IF pbarquivo IS NULL OR length(pbarquivo) = 0 THEN
    PERFORM compat.erro_negocio('Arquivo da planilha vazio.');
  END IF;
  UPDATE gxr.prop_planilha s SET planilhaanexa = pbarquivo WHERE s.codplanilha = picodplanilha;
END $$;
REVOKE ALL ON FUNCTION gxr.prop_planilhaanexagrava(numeric, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION gxr.prop_planilhaanexagrava(numeric, bytea) TO gxr_usuario;

-- The two display lines of a typed address (street line; district, city/state and postcode).
CREATE OR REPLACE FUNCTION gxr.dvcl_linhasendereco(ptipo text, plogradouro text, pnumero text, pcomplemento text,
                                                   pbairro text, pcidade text, pestado text, pcep text,
                                                   OUT linha1 text, OUT linha2 text)
  LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT nullif(concat_ws(' ', ptipo, plogradouro) || coalesce(', ' || nullif(pnumero, ''), '')
                || coalesce(' - ' || nullif(pcomplemento, ''), ''), ''),
         nullif(concat_ws(' - ', nullif(pbairro, ''), nullif(concat_ws('/', nullif(pcidade, ''), nullif(pestado, '')), ''),
                          'CEP ' || nullif(pcep, '')), '')
$$;

-- The prospects with their address's state and city codes (for the union lookups) and its
-- display forms, copied into a new proposal sheet.
CREATE OR REPLACE VIEW gxr.vw_dvcl_prospeccao AS
  SELECT p.*, est.codestado AS v_codestado, cid.codestadocidade AS v_codestadocidade,
         en.linha1 AS v_endereco1, en.linha2 AS v_endereco2,
         nullif(concat_ws(E'\n', en.linha1, en.linha2), '') AS v_enderecocompleto
    FROM gxr.dvcl_prospeccao p
    CROSS JOIN LATERAL gxr.dvcl_linhasendereco(p.end_tipo, p.end_logradouro, p.end_numero, p.end_complemento,
                                               p.end_bairro, p.end_cidade, p.end_estado, p.end_cep) en
    LEFT JOIN gxr.glb_estado est ON upper(est.sigla) = upper(btrim(p.end_estado))
    LEFT JOIN LATERAL (SELECT min(c.codestadocidade) AS codestadocidade FROM gxr.glb_estadocidade c
                        WHERE c.codestado = est.codestado AND upper(c.cidade) = upper(btrim(p.end_cidade))) cid ON true;
GRANT EXECUTE ON FUNCTION gxr.dvcl_linhasendereco(text, text, text, text, text, text, text, text) TO gxr_usuario;
