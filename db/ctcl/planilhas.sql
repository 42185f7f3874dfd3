-- Contract sheets and their versions: each priced service of a contract is a sheet billed
-- month by month; every price change after approval is a new version with its own copy of the
-- pricing sheet, and billing follows the current one. The version members of pkgctcl check,
-- on the server, the sheets' menu entry (162) in the contract's company and the state they
-- start from; a refusal changes nothing.

-- The versions of a sheet: -1 is the simulation (at most one), the others numbered from 1; one
-- is current. A version returned from is cancelled and no longer listed.
CREATE TABLE gxr.ctcl_planilhaversao (
  codproposta    bigint       NOT NULL REFERENCES gxr.ctcl_planilha (codproposta) ON DELETE CASCADE,
  codversao      numeric(5)   NOT NULL,
  codplanilha    numeric(10)  NOT NULL,
  consatual      numeric(1)   NOT NULL DEFAULT 0,
  boolcancelada  numeric(1)   NOT NULL DEFAULT 0,
  motivo         varchar(200),
  observacoes    text,
  dtinicio       timestamp(0),
  usuarioinclui  numeric(10),
  dhinclusao     timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codproposta, codversao)
);
ALTER TABLE gxr.ctcl_planilhaversao OWNER TO gxr_owner;
CREATE UNIQUE INDEX ctcl_planilhaversao_atual ON gxr.ctcl_planilhaversao (codproposta) WHERE consatual = 1;

-- The version a billing reference follows (billed references keep theirs).
ALTER TABLE gxr.ctcl_planilharef ADD COLUMN IF NOT EXISTS codversao numeric(5);
-- The attached spreadsheet of a sheet priced by a file (47).
ALTER TABLE gxr.prop_planilha ADD COLUMN IF NOT EXISTS planilhaanexa bytea;

-- The form of readjustment (group 54).
INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (540, 54, 'Dissídio', 'DISS'),
  (541, 54, 'Índice (IGP-M)', 'IGPM'),
  (542, 54, 'Índice (IPCA)', 'IPCA'),
  (543, 54, 'Sem reajuste', 'SEM')
ON CONFLICT DO NOTHING;
-- A contract sheet's situation; 143 marks the summary row of the sheets' list.
INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (140, 14, 'Elaborando', 'ELAB'),
  (141, 14, 'Aprovada', 'APROV'),
  (142, 14, 'Cancelada', 'CANC'),
  (143, 14, 'Resumo', 'RES')
ON CONFLICT DO NOTHING;

-- A sheet made with a pricing sheet (an approved proposal, a copy) starts at version 1.
CREATE FUNCTION gxr.ctcl_planilhaversaoinicial() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NEW.codplanilha IS NOT NULL THEN
    INSERT INTO gxr.ctcl_planilhaversao (codproposta, codversao, codplanilha, consatual, dtinicio, observacoes,
                                         usuarioinclui)
    VALUES (NEW.codproposta, 1, NEW.codplanilha, 1, NEW.dtinicio, NEW.observacoes, pkgkova.kvgetuser())
    ON CONFLICT DO NOTHING;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER ctcl_planilha_versaoinicial AFTER INSERT ON gxr.ctcl_planilha
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_planilhaversaoinicial();
INSERT INTO gxr.ctcl_planilhaversao (codproposta, codversao, codplanilha, consatual, dtinicio)
  SELECT p.codproposta, coalesce(p.versaoatual, 1), p.codplanilha, 1, p.dtinicio
    FROM gxr.ctcl_planilha p WHERE p.codplanilha IS NOT NULL
ON CONFLICT DO NOTHING;

-- A reference billed: an invoice issued for its month.
CREATE FUNCTION gxr.ctcl_referenciafaturada(picodproposta numeric, pddtperiodo timestamp) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM gxr.sfct_nota n WHERE n.codproposta = picodproposta AND n.dtref = pddtperiodo) $$;

-- A sheet's deletion by a user (only writers reach the table): grant 125 in its company, and
-- never once a reference of it is billed. Reversing the approval that made a sheet removes it
-- under that member's own rights; maintenance outside the system's users is not asked.
CREATE FUNCTION gxr.ctcl_planilhaexclusao() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF pkgkova.kvgetuser() <= 0 THEN
    RETURN OLD;
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.ctcl_planilharef r
              WHERE r.codproposta = OLD.codproposta AND gxr.ctcl_referenciafaturada(r.codproposta, r.dtperiodo)) THEN
    PERFORM compat.erro_negocio('A planilha ' || OLD.codproposta || ' tem referências faturadas e não pode ser excluída.');
  END IF;
  IF coalesce(pg_catalog.current_setting('gxr.estorno_aprovacao', true), '') <> '1'
     AND NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), 125, gxr.ctcl_empresacontrato(OLD.codcontrato)) THEN
    PERFORM compat.erro_negocio('Exclusão de planilha de contrato não permitida ao usuário.');
  END IF;
  DELETE FROM gxr.ctcl_planilharef r WHERE r.codproposta = OLD.codproposta;
  RETURN OLD;
END $$;
CREATE TRIGGER ctcl_planilha_exclusao BEFORE DELETE ON gxr.ctcl_planilha
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_planilhaexclusao();

-- The total of a pricing sheet: its last top-level cell.
CREATE FUNCTION gxr.ctcl_valorplanilhaprecos(picodplanilha numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$
  SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
   WHERE c.codplanilha = picodplanilha AND coalesce(c.codcelulapai, -1) = -1
   ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1 $$;

-- The sheets of the contracts of the companies released to the user, with what the screens show.
CREATE OR REPLACE VIEW gxr.vw_ctcl_planilha WITH (security_barrier) AS
  SELECT p.*, (p.conssituacao - 140) AS consstatus,
         gxr.ctcl_valorplanilhaprecos(p.codplanilha) AS v_valorcontrato,
         (SELECT max(r.dtperiodo) FROM gxr.ctcl_planilharef r WHERE r.codproposta = p.codproposta) AS v_ultref,
         m.consformaquadro, m.descrmodelo AS v_modelo, s.nomeservico,
         nullif(concat_ws('/', nullif(p.endcidade, ''), nullif(p.endestado, '')), '') AS cidadeservico,
         sin.nomesindicato, fr.descricao AS v_formareajuste, sit.descricao AS v_situacao,
         nullif(concat_ws(', ', nullif(concat_ws(' ', p.endtipo, p.endlogradouro), ''), nullif(p.endereconum, ''),
                          nullif(p.enderecocpl, ''), nullif(p.endbairro, ''),
                          nullif(concat_ws('/', nullif(p.endcidade, ''), nullif(p.endestado, '')), '')), '')
           AS v_enderecocompleto,
         cli.nome AS cliente, cli.documento
    FROM gxr.ctcl_planilha p
    LEFT JOIN gxr.prop_modelo m ON m.codmodelo = p.codmodelo
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = p.codservico
    LEFT JOIN gxr.rhu_sindicato sin ON sin.codsindicato = p.codsindicato
    LEFT JOIN gxr.ctcl_constante fr ON fr.codconstante = p.consformareajuste
    LEFT JOIN gxr.ctcl_constante sit ON sit.codconstante = p.conssituacao
    LEFT JOIN gxr.glb_pessoa cli ON cli.codpessoa = p.codcliente
   WHERE gxr.glb_administrador()
      OR p.codcontrato IN (SELECT c.codcontrato FROM gxr.ctcl_contrato c
                             JOIN gxr.cct_ccusto k ON k.codccusto = c.codccusto
                            WHERE k.codempresa IN (SELECT e.v_codempresa FROM gxr.vw_glb_usuarioempresa e));

-- The versions still listed of the sheets the user sees: current first, then newest first.
CREATE VIEW gxr.vw_ctcl_versoes WITH (security_barrier) AS
  SELECT v.codproposta, v.codversao, v.consatual, v.codplanilha, pp.dhplanilha,
         gxr.ctcl_valorplanilhaprecos(v.codplanilha) AS v_valorcontrato, ua.nome AS v_usuario,
         v.motivo, v.observacoes, ui.nome AS usuarioinclui, v.dhinclusao, v.dtinicio, v.rowid
    FROM gxr.ctcl_planilhaversao v
    JOIN gxr.vw_ctcl_planilha p ON p.codproposta = v.codproposta
    LEFT JOIN gxr.prop_planilha pp ON pp.codplanilha = v.codplanilha
    LEFT JOIN gxr.glb_usuario ua ON ua.codusuario = pp.codusuario
    LEFT JOIN gxr.glb_usuario ui ON ui.codusuario = v.usuarioinclui
   WHERE v.boolcancelada = 0
   ORDER BY v.codproposta, v.consatual DESC, v.codversao DESC;

CREATE VIEW gxr.vw_ctcl_versaoatual WITH (security_barrier) AS
  SELECT v.* FROM gxr.vw_ctcl_versoes v WHERE v.consatual = 1;

GRANT SELECT ON gxr.vw_ctcl_planilha, gxr.vw_ctcl_versoes, gxr.vw_ctcl_versaoatual TO gxr_usuario;

-- ---------------------------------------------------------------------------------------------
-- Helpers (outside pkgctcl: its members are the client's).

-- A version member's sheet, locked: the sheets' menu entry (or the one given) in the contract's
-- company, and one of the states given; else refused in Portuguese.
CREATE FUNCTION gxr.ctcl_planilhaestado(picodproposta numeric, pestados numeric[], pacao text,
                                        picodmenu numeric DEFAULT 162) RETURNS gxr.ctcl_planilha
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.ctcl_planilha%ROWTYPE;
  vempresa numeric;
BEGIN
  SELECT * INTO vp FROM gxr.ctcl_planilha p WHERE p.codproposta = picodproposta FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Planilha de contrato ' || coalesce(picodproposta::text, '(nula)') || ' não encontrada.');
  END IF;
  vempresa := gxr.ctcl_empresacontrato(vp.codcontrato);
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), picodmenu, vempresa) THEN
    PERFORM compat.erro_negocio(pacao || ': operação não permitida ao usuário.');
  END IF;
  IF pestados IS NOT NULL AND NOT coalesce(vp.conssituacao, 140) = ANY (pestados) THEN
    PERFORM compat.erro_negocio(pacao || ': a planilha ' || picodproposta || ' está '
      || coalesce((SELECT lower(k.descricao) FROM gxr.ctcl_constante k WHERE k.codconstante = vp.conssituacao),
                  'em situação ' || vp.conssituacao) || '.');
  END IF;
  RETURN vp;
END $$;

-- The billing references of an approved sheet from its start month to the month given, the
-- missing ones only: released (90) when the contract asks a monthly release, else open (91).
CREATE FUNCTION gxr.ctcl_gerareferencias(picodproposta numeric, pdate timestamp) RETURNS integer
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.ctcl_planilha%ROWTYPE;
  vsituacao numeric;
  vmes timestamp;
  vn integer := 0;
BEGIN
  SELECT * INTO vp FROM gxr.ctcl_planilha p WHERE p.codproposta = picodproposta;
  IF NOT FOUND OR vp.conssituacao IS DISTINCT FROM 141 OR vp.dtinicio IS NULL THEN
    RETURN 0;
  END IF;
  SELECT CASE WHEN c.consaliberar = 1 THEN 90 ELSE 91 END INTO vsituacao
    FROM gxr.ctcl_contrato c WHERE c.codcontrato = vp.codcontrato;
  vmes := date_trunc('month', vp.dtinicio);
  WHILE vmes <= date_trunc('month', pdate) LOOP
    IF NOT EXISTS (SELECT 1 FROM gxr.ctcl_planilharef r WHERE r.codproposta = picodproposta AND r.dtperiodo = vmes) THEN
      INSERT INTO gxr.ctcl_planilharef (codproposta, dtperiodo, conssituacao, periodo, codversao)
      VALUES (picodproposta, vmes, vsituacao, to_char(vmes, 'MM/YYYY'), vp.versaoatual);
      vn := vn + 1;
    END IF;
    vmes := vmes + interval '1 month';
  END LOOP;
  RETURN vn;
END $$;

-- The server job (scheduled daily on the jobs screen): the references of the month for every
-- approved sheet.
CREATE PROCEDURE gxr.ctcl_referenciasdomes()
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.ctcl_gerareferencias(p.codproposta, localtimestamp(0)) FROM gxr.ctcl_planilha p WHERE p.conssituacao = 141;
END $$;
INSERT INTO compat.job_permitido (procedimento) VALUES ('gxr.ctcl_referenciasdomes') ON CONFLICT DO NOTHING;

-- A new version n+1 of the sheet, current, on a copy of the pricing sheet given; the sheet back
-- to 140 and its unbilled references from the start month on the new version.
CREATE FUNCTION gxr.ctcl_novaversao(vp gxr.ctcl_planilha, picodplanilhaorigem numeric, psmotivo text,
                                    pddtinicio timestamp, psobs text, pbcopia boolean DEFAULT true) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vversao numeric;
  vplanilha numeric;
BEGIN
  SELECT coalesce(max(v.codversao), 0) + 1 INTO vversao FROM gxr.ctcl_planilhaversao v WHERE v.codproposta = vp.codproposta;
  vplanilha := CASE WHEN pbcopia THEN gxr.prop_duplica(picodplanilhaorigem, psobs) ELSE picodplanilhaorigem END;
  UPDATE gxr.ctcl_planilhaversao SET consatual = 0 WHERE codproposta = vp.codproposta AND consatual = 1;
  INSERT INTO gxr.ctcl_planilhaversao (codproposta, codversao, codplanilha, consatual, motivo, observacoes, dtinicio,
                                       usuarioinclui)
  VALUES (vp.codproposta, vversao, vplanilha, 1, upper(psmotivo), psobs, pddtinicio, pkgkova.kvgetuser());
  UPDATE gxr.ctcl_planilha SET codplanilha = vplanilha, versaoatual = vversao, conssituacao = 140
   WHERE codproposta = vp.codproposta;
  UPDATE gxr.ctcl_planilharef r SET codversao = vversao
   WHERE r.codproposta = vp.codproposta AND r.dtperiodo >= date_trunc('month', coalesce(pddtinicio, localtimestamp(0)))
     AND NOT gxr.ctcl_referenciafaturada(r.codproposta, r.dtperiodo);
  RETURN vversao;
END $$;

-- The current version's pricing sheet.
CREATE FUNCTION gxr.ctcl_planilhaatual(picodproposta numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT v.codplanilha FROM gxr.ctcl_planilhaversao v WHERE v.codproposta = picodproposta AND v.consatual = 1 $$;

-- ---------------------------------------------------------------------------------------------
-- The version members.

CREATE OR REPLACE PROCEDURE pkgctcl.aprovar(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vp gxr.ctcl_planilha%ROWTYPE;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, '{140}', 'Aprovar versão');
  IF gxr.ctcl_planilhaatual(picodproposta) IS NULL THEN
    PERFORM compat.erro_negocio('Aprovar versão: a planilha ' || picodproposta || ' não tem precificação.');
  END IF;
  UPDATE gxr.ctcl_planilha SET conssituacao = 141 WHERE codproposta = picodproposta;
  PERFORM gxr.ctcl_gerareferencias(picodproposta, localtimestamp(0));
END $$;

CREATE OR REPLACE PROCEDURE pkgctcl.duplicaversao(picodproposta numeric, psmotivo text,
    pddtinicio timestamp(0), psobs text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vp gxr.ctcl_planilha%ROWTYPE;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, '{141}', 'Nova versão');
  IF coalesce(btrim(psmotivo), '') = '' THEN
    PERFORM compat.erro_negocio('Nova versão: informe o motivo.');
  END IF;
  PERFORM gxr.ctcl_novaversao(vp, gxr.ctcl_planilhaatual(picodproposta), psmotivo, pddtinicio, psobs);
END $$;

-- A readjustment version: prices × (1 + p/100); staffing by the union's percentage when it has one.
CREATE OR REPLACE PROCEDURE pkgctcl.criaplanilhareajuste(picodproposta numeric, pfperctotal numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.ctcl_planilha%ROWTYPE;
  vnova numeric;
  vfator numeric := 1 + coalesce(pfperctotal, 0) / 100;
  vfatorquadro numeric;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, '{141}', 'Reajuste');
  IF pfperctotal IS NULL OR pfperctotal <= -100 THEN
    PERFORM compat.erro_negocio('Reajuste: percentual inválido.');
  END IF;
  PERFORM gxr.ctcl_novaversao(vp, gxr.ctcl_planilhaatual(picodproposta),
                              'REAJUSTE DE ' || replace(to_char(pfperctotal, 'FM999990.00'), '.', ',') || '%', localtimestamp(0), vp.observacoes);
  vnova := gxr.ctcl_planilhaatual(picodproposta);
  -- The union's latest agreement, when it gives a single percentage for every salary.
  SELECT 1 + d.percentual / 100 INTO vfatorquadro FROM gxr.rhu_sindicatodissidio d
   WHERE d.codsindicato = vp.codsindicato AND coalesce(d.percentual, 0) <> 0
   ORDER BY d.anodissidio DESC, d.faixainicial NULLS FIRST LIMIT 1;
  UPDATE gxr.prop_planilhacelulamat SET valorunit = round(valorunit * vfator, 2) WHERE codplanilha = vnova;
  UPDATE gxr.prop_planilhaequip SET valor = round(valor * vfator, 2) WHERE codplanilha = vnova;
  UPDATE gxr.prop_planilhaquadro SET salariobase = round(salariobase * coalesce(vfatorquadro, vfator), 2),
         salario = round(salario * coalesce(vfatorquadro, vfator), 2) WHERE codplanilha = vnova;
  -- The prices typed in the sheet, then every cell computed again from them.
  UPDATE gxr.prop_planilhacelula pc SET valorcalc = round(pc.valorcalc * vfator, 2)
    FROM gxr.prop_celula m
   WHERE m.codcelula = pc.codcelula AND pc.codplanilha = vnova AND m.consformula IN (10, 11) AND pc.valorcalc IS NOT NULL;
  PERFORM gxr.prop_recalcula(vnova, ARRAY(SELECT pc.codcelula FROM gxr.prop_planilhacelula pc WHERE pc.codplanilha = vnova));
END $$;

CREATE OR REPLACE PROCEDURE pkgctcl.criaplanilhasimulacao(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vp gxr.ctcl_planilha%ROWTYPE;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, '{141}', 'Simulação');
  IF EXISTS (SELECT 1 FROM gxr.ctcl_planilhaversao v WHERE v.codproposta = picodproposta AND v.codversao = -1) THEN
    PERFORM compat.erro_negocio('Simulação: a planilha ' || picodproposta || ' já tem uma simulação.');
  END IF;
  INSERT INTO gxr.ctcl_planilhaversao (codproposta, codversao, codplanilha, consatual, motivo, observacoes, usuarioinclui)
  VALUES (picodproposta, -1, gxr.prop_duplica(gxr.ctcl_planilhaatual(picodproposta), 'Simulação'), 0, 'SIMULAÇÃO',
          vp.observacoes, pkgkova.kvgetuser());
END $$;

CREATE OR REPLACE PROCEDURE pkgctcl.tornaroperacional(picodproposta numeric, psmotivo text,
    pddtinicio timestamp(0), psobs text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.ctcl_planilha%ROWTYPE;
  vsimulacao numeric;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, '{140,141}', 'Tornar operacional');
  SELECT v.codplanilha INTO vsimulacao FROM gxr.ctcl_planilhaversao v WHERE v.codproposta = picodproposta AND v.codversao = -1;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Tornar operacional: a planilha ' || picodproposta || ' não tem simulação.');
  END IF;
  IF coalesce(btrim(psmotivo), '') = '' THEN
    PERFORM compat.erro_negocio('Tornar operacional: informe o motivo.');
  END IF;
  DELETE FROM gxr.ctcl_planilhaversao WHERE codproposta = picodproposta AND codversao = -1;
  PERFORM gxr.ctcl_novaversao(vp, vsimulacao, psmotivo, pddtinicio, psobs, false);
END $$;

CREATE OR REPLACE PROCEDURE pkgctcl.cancelasimulacao(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.ctcl_planilha%ROWTYPE;
  vsimulacao numeric;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, NULL, 'Cancelar simulação');
  DELETE FROM gxr.ctcl_planilhaversao v WHERE v.codproposta = picodproposta AND v.codversao = -1
    RETURNING v.codplanilha INTO vsimulacao;
  IF vsimulacao IS NULL THEN
    PERFORM compat.erro_negocio('Cancelar simulação: a planilha ' || picodproposta || ' não tem simulação.');
  END IF;
  DELETE FROM gxr.prop_planilha WHERE codplanilha = vsimulacao;
END $$;

-- The current version cancelled, the previous one current again: never the only version, nor
-- one whose references are billed.
CREATE OR REPLACE PROCEDURE pkgctcl.planilharetornarversao(picodproposta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vp gxr.ctcl_planilha%ROWTYPE;
  vatual gxr.ctcl_planilhaversao%ROWTYPE;
  vanterior gxr.ctcl_planilhaversao%ROWTYPE;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, '{140,141}', 'Retornar versão', 241);
  SELECT * INTO vatual FROM gxr.ctcl_planilhaversao v WHERE v.codproposta = picodproposta AND v.consatual = 1;
  SELECT * INTO vanterior FROM gxr.ctcl_planilhaversao v
   WHERE v.codproposta = picodproposta AND v.codversao > 0 AND v.codversao < vatual.codversao AND v.boolcancelada = 0
   ORDER BY v.codversao DESC LIMIT 1;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Retornar versão: a planilha ' || picodproposta || ' tem uma só versão.');
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.ctcl_planilharef r WHERE r.codproposta = picodproposta AND r.codversao = vatual.codversao
                AND gxr.ctcl_referenciafaturada(r.codproposta, r.dtperiodo)) THEN
    PERFORM compat.erro_negocio('Retornar versão: a versão ' || vatual.codversao || ' tem referências faturadas.');
  END IF;
  UPDATE gxr.ctcl_planilhaversao SET consatual = 0, boolcancelada = 1
   WHERE codproposta = picodproposta AND codversao = vatual.codversao;
  UPDATE gxr.ctcl_planilhaversao SET consatual = 1 WHERE codproposta = picodproposta AND codversao = vanterior.codversao;
  UPDATE gxr.ctcl_planilharef SET codversao = vanterior.codversao
   WHERE codproposta = picodproposta AND codversao = vatual.codversao;
  UPDATE gxr.ctcl_planilha SET codplanilha = vanterior.codplanilha, versaoatual = vanterior.codversao, conssituacao = 141
   WHERE codproposta = picodproposta;
END $$;

-- The sheets' writer: the sheets are opened from a contract through its entry 162, which gives
-- the right to write the sheets of that contract's company.
CREATE FUNCTION gxr.ctcl_acessoplanilhas(picodcontrato numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_acessomenu(pkgkova.kvgetuser(), 162, gxr.ctcl_empresacontrato(picodcontrato)) $$;
CALL compat.pacote_gravador('pkgctcl.cadplanilha', 'ctcl_planilha', pchave => 'codproposta',
  pmodulo => 'TdmCTCL_Planilhas', pempresa => 'gxr.ctcl_empresacontrato(t.codcontrato)',
  pacesso => 'gxr.ctcl_acessoplanilhas(t.codcontrato)');
DO $$
BEGIN
  EXECUTE format('ALTER PROCEDURE %s SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp',
                 (SELECT p.oid::regprocedure FROM pg_catalog.pg_proc p
                   WHERE p.pronamespace = 'pkgctcl'::regnamespace AND p.proname = 'cadplanilha'));
END $$;

-- The attached spreadsheet of a sheet priced by a file (47), stored in its current pricing
-- sheet: the sheets' action 162 in the contract's company, at most 20 MB.
CREATE FUNCTION gxr.ctcl_gravaplanilhaanexa(picodproposta numeric, pbconteudo bytea) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vp gxr.ctcl_planilha%ROWTYPE;
BEGIN
  vp := gxr.ctcl_planilhaestado(picodproposta, NULL, 'Arquivo da planilha');
  IF coalesce(vp.constpformula, 0) <> 47 THEN
    PERFORM compat.erro_negocio('Arquivo da planilha: a planilha ' || picodproposta || ' não é precificada por arquivo.');
  END IF;
  IF pbconteudo IS NULL OR pg_catalog.octet_length(pbconteudo) = 0 THEN
    PERFORM compat.erro_negocio('Arquivo da planilha: o arquivo está vazio.');
  END IF;
  IF pg_catalog.octet_length(pbconteudo) > 20 * 1024 * 1024 THEN
    PERFORM compat.erro_negocio('Arquivo da planilha: o arquivo passa de 20 MB.');
  END IF;
  UPDATE gxr.prop_planilha SET planilhaanexa = pbconteudo WHERE codplanilha = gxr.ctcl_planilhaatual(picodproposta);
END $$;
REVOKE EXECUTE ON FUNCTION gxr.ctcl_gravaplanilhaanexa(numeric, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION gxr.ctcl_gravaplanilhaanexa(numeric, bytea) TO gxr_usuario;
