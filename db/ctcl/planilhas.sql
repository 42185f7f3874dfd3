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

-- A pricing sheet of a contract sheet takes changes only as its current version while the sheet
-- is drafted, or as its simulation (the pricing writers ask it of every row they change). Asked
-- of the system's users; maintenance outside them is not.
CREATE FUNCTION gxr.ctcl_exigeversaoeditavel(picodplanilha numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
DECLARE r record;
BEGIN
  IF pkgkova.kvgetuser() <= 0 THEN
    RETURN;
  END IF;
  SELECT v.codproposta, v.codversao, v.consatual, p.conssituacao INTO r
    FROM gxr.ctcl_planilhaversao v JOIN gxr.ctcl_planilha p ON p.codproposta = v.codproposta
   WHERE v.codplanilha = picodplanilha;
  IF FOUND AND NOT (r.codversao < 0 OR (r.consatual = 1 AND r.conssituacao = 140)) THEN
    PERFORM compat.erro_negocio('A planilha de preços ' || picodplanilha || ' é da versão ' || r.codversao
      || ' da planilha de contrato ' || r.codproposta || ': só a versão atual de uma planilha em elaboração, ou a '
      || 'simulação, pode ser alterada.');
  END IF;
END $$;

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

-- The total of a pricing sheet: its last top-level cell (the views join the same select inline,
-- reading the tables as their owner).
CREATE FUNCTION gxr.ctcl_valorplanilhaprecos(picodplanilha numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$
  SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
   WHERE c.codplanilha = picodplanilha AND coalesce(c.codcelulapai, -1) = -1
   ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1 $$;

-- The customers' contacts with the description the sheets show of them: nickname, department
-- and function, phone and e-mail.
CREATE VIEW gxr.vw_ctcl_contatocliente AS
  SELECT k.codcontato, k.codpessoa, k.nome, k.apelido, k.depto, k.funcao, k.v_email,
         nullif(concat_ws(' ', nullif('(' || k.v_ddd || ')', '()'), k.v_tel), '') AS v_telefone,
         nullif(concat_ws(' - ', coalesce(nullif(k.apelido, ''), k.nome),
                          nullif(concat_ws('/', nullif(k.depto, ''), nullif(k.funcao, '')), ''),
                          nullif(concat_ws(' ', nullif('(' || k.v_ddd || ')', '()'), k.v_tel), ''),
                          nullif(k.v_email, '')), '') AS v_apelidocompleto
    FROM gxr.vw_glb_contato k;
GRANT SELECT ON gxr.vw_ctcl_contatocliente TO gxr_usuario;

-- The sheets of the contracts of the companies released to the user, with what the screens show.
CREATE OR REPLACE VIEW gxr.vw_ctcl_planilha WITH (security_barrier) AS
  SELECT p.*, (p.conssituacao - 140) AS consstatus,
         tot.valorcalc AS v_valorcontrato,
         (SELECT max(r.dtperiodo) FROM gxr.ctcl_planilharef r WHERE r.codproposta = p.codproposta) AS v_ultref,
         m.consformaquadro, m.descrmodelo AS v_modelo, s.nomeservico,
         nullif(concat_ws('/', nullif(p.endcidade, ''), nullif(p.endestado, '')), '') AS cidadeservico,
         sin.nomesindicato, fr.descricao AS v_formareajuste, sit.descricao AS v_situacao,
         nullif(concat_ws(E'\n', en.linha1, en.linha2), '') AS v_enderecocompleto,
         cli.nome AS cliente, cli.documento,
         -- The address as the address dialog edits it, with its state and city codes.
         p.endtipo AS end_tipo, p.endlogradouro AS end_logradouro, p.endereconum AS end_numero,
         p.enderecocpl AS end_complemento, p.endbairro AS end_bairro, p.endestado AS end_estado,
         p.endcidade AS end_cidade, p.endcep AS end_cep, NULL::numeric AS codlogradourotipo,
         est.codestado AS v_codestado, cid.codestadocidade AS v_codestadocidade,
         en.linha1 AS v_endereco1, en.linha2 AS v_endereco2,
         m.conspermitequadro AS v_conspermitequadro, m.modeloquadro, s.consfixarmatriz AS v_consfixarmatriz,
         kc.codempresa, fc.descricao AS formacriacao,
         -- The customer's contact for the invoice, described as the contact lists show it.
         ct.nome, ct.depto, ct.funcao, ct.v_telefone, ct.v_email, ct.v_apelidocompleto AS contato,
         ct.v_telefone AS telefone, ct.v_email AS email,
         ef.municipio AS v_empresafat
    FROM gxr.ctcl_planilha p
    LEFT JOIN gxr.ctcl_contrato cc ON cc.codcontrato = p.codcontrato
    LEFT JOIN gxr.cct_ccusto kc ON kc.codccusto = cc.codccusto
    LEFT JOIN LATERAL (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
                       WHERE c.codplanilha = p.codplanilha AND coalesce(c.codcelulapai, -1) = -1
                       ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1) tot ON true
    CROSS JOIN LATERAL gxr.dvcl_linhasendereco(p.endtipo, p.endlogradouro, p.endereconum, p.enderecocpl,
                                               p.endbairro, p.endcidade, p.endestado, p.endcep) en
    LEFT JOIN gxr.glb_estado est ON upper(est.sigla) = upper(btrim(p.endestado))
    LEFT JOIN LATERAL (SELECT min(c.codestadocidade) AS codestadocidade FROM gxr.glb_estadocidade c
                        WHERE c.codestado = est.codestado AND upper(c.cidade) = upper(btrim(p.endcidade))) cid ON true
    LEFT JOIN gxr.vw_ctcl_contatocliente ct ON ct.codcontato = p.codcontato
    LEFT JOIN gxr.ctcl_constante fc ON fc.codconstante = p.consformacriacao
    LEFT JOIN gxr.vw_glb_empresafat ef ON ef.idempresafat = p.idempresafat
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
         tot.valorcalc AS v_valorcontrato, ua.nome AS v_usuario,
         v.motivo, v.observacoes, ui.nome AS usuarioinclui, v.dhinclusao, v.dtinicio, v.rowid
    FROM gxr.ctcl_planilhaversao v
    JOIN gxr.vw_ctcl_planilha p ON p.codproposta = v.codproposta
    LEFT JOIN LATERAL (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
                       WHERE c.codplanilha = v.codplanilha AND coalesce(c.codcelulapai, -1) = -1
                       ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1) tot ON true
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
  -- The same bytes again (a header saved with its file) change nothing.
  UPDATE gxr.prop_planilha SET planilhaanexa = pbconteudo
   WHERE codplanilha = gxr.ctcl_planilhaatual(picodproposta) AND planilhaanexa IS DISTINCT FROM pbconteudo;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.ctcl_gravaplanilhaanexa(numeric, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION gxr.ctcl_gravaplanilhaanexa(numeric, bytea) TO gxr_usuario;

-- ---------------------------------------------------------------------------------------------
-- The sheets' screen.

-- How a sheet was made (group 12).
INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (120, 12, 'Manual', 'MAN'),
  (121, 12, 'Proposta aprovada', 'PROP'),
  (122, 12, 'Cópia do comercial', 'CML')
ON CONFLICT DO NOTHING;

-- A sheet typed on the screen (made manually, 120): its start no earlier than 30 days ago
-- (the month before could no longer be billed) nor later than 60 days ahead; it is priced by
-- a new pricing sheet of its model, in the contract's company.
CREATE FUNCTION gxr.ctcl_planilhanova() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NEW.consformacriacao = 120 AND pkgkova.kvgetuser() > 0 THEN
    IF NEW.dtinicio < localtimestamp(0)::date - 30 THEN
      PERFORM compat.erro_negocio('Não é permitido criar uma planilha iniciada a mais de 30 dias da data atual, pois não '
        'será possível emitir o faturamento da referência anterior. Informe o início para a próxima referência e fature '
        'a referência anterior como extra.');
    END IF;
    IF NEW.dtinicio > localtimestamp(0)::date + 60 THEN
      PERFORM compat.erro_negocio('Não é permitido criar uma planilha iniciando com mais de 60 dias da data atual.');
    END IF;
  END IF;
  IF NEW.codplanilha IS NULL AND NEW.codmodelo IS NOT NULL THEN
    INSERT INTO gxr.prop_planilha (codusuario, observacoes, codempresa, codsindicato, codservico, codmodelo, dtinicio,
                                   idusuarioresp, contatoproposta, objetivoservico, escoposervico, condicaopagamento,
                                   constpformula, arquivoplanilhaanexa, latitude, longitude)
    VALUES (pkgkova.kvgetuser(), NEW.observacoes, gxr.ctcl_empresacontrato(NEW.codcontrato), NEW.codsindicato,
            NEW.codservico, NEW.codmodelo, NEW.dtinicio, NEW.idusuarioresp, NEW.contatoproposta, NEW.objetivoservico,
            NEW.escoposervico, NEW.condicaopagamento,
            coalesce(NEW.constpformula, (SELECT m.constpformula FROM gxr.prop_modelo m WHERE m.codmodelo = NEW.codmodelo)),
            NEW.arquivoplanilhaanexa, NEW.latitude, NEW.longitude)
    RETURNING codplanilha INTO NEW.codplanilha;
    NEW.versaoatual := 1;
  END IF;
  NEW.conssituacao := coalesce(NEW.conssituacao, 140);
  RETURN NEW;
END $$;
CREATE TRIGGER ctcl_planilha_nova BEFORE INSERT ON gxr.ctcl_planilha
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_planilhanova();

-- The invoice a billing reference not yet billed would make (what the reports print in place of
-- the issued one): one row per reference, keyed by gxr.ctcl_codnotasimulada; the item is the sheet's
-- service at the value of the version the reference follows.
-- The key of a reference's simulated invoice, the same for every screen that prints one: the
-- reference's two-digit year and month, then the sheet's code in six digits (2611000900); a
-- code of more digits keeps them all (a six-digit mask would print "#").
CREATE FUNCTION gxr.ctcl_codnotasimulada(picodproposta numeric, pddtperiodo timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT (pg_catalog.to_char(pddtperiodo, 'YYMM')
                || pg_catalog.lpad(picodproposta::text, greatest(6, pg_catalog.length(picodproposta::text)), '0'))::numeric $$;
GRANT EXECUTE ON FUNCTION gxr.ctcl_codnotasimulada(numeric, timestamp) TO gxr_usuario;
CREATE VIEW gxr.vw_ctcl_simulanota WITH (security_barrier) AS
  SELECT gxr.ctcl_codnotasimulada(r.codproposta, r.dtperiodo) AS codnota,
         gxr.ctcl_codnotasimulada(r.codproposta, r.dtperiodo) AS codnotasimulada, k.codempresa,
         p.codcontrato, p.codproposta, coalesce(p.codcliente, k.codcliente) AS codcliente, cli.nome AS cliente,
         cli.documento, r.dtperiodo AS dtref, r.periodo, r.dtvencimento, r.codversao, 1 AS item, p.codservico,
         s.nomeservico AS descricao, 1 AS quantidade,
         coalesce(tot.valorcalc, 0) AS valorunitario,
         coalesce(tot.valorcalc, 0) - coalesce(r.valordesconto, 0) AS valortotal,
         coalesce(r.textonota, p.textoparanota) AS textonota
    FROM gxr.ctcl_planilharef r
    JOIN gxr.vw_ctcl_planilha p ON p.codproposta = r.codproposta
    JOIN gxr.ctcl_contrato c ON c.codcontrato = p.codcontrato
    JOIN gxr.cct_ccusto k ON k.codccusto = c.codccusto
    LEFT JOIN gxr.ctcl_planilhaversao v ON v.codproposta = r.codproposta
                                       AND v.codversao = coalesce(r.codversao, p.versaoatual)
    LEFT JOIN LATERAL (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
                       WHERE c.codplanilha = v.codplanilha AND coalesce(c.codcelulapai, -1) = -1
                       ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1) tot ON true
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = p.codservico
    LEFT JOIN gxr.glb_pessoa cli ON cli.codpessoa = coalesce(p.codcliente, k.codcliente)
   WHERE NOT EXISTS (SELECT 1 FROM gxr.sfct_nota n WHERE n.codproposta = r.codproposta AND n.dtref = r.dtperiodo);
GRANT SELECT ON gxr.vw_ctcl_simulanota TO gxr_usuario;

-- A sheet's header changed through its writer: the pricing sheet and the version number are
-- the current version's (only the version members move them), the model stays the one the
-- sheet was priced with, and the start of an approved sheet stays put.
CREATE FUNCTION gxr.ctcl_planilhaaltera() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE v gxr.ctcl_planilhaversao%ROWTYPE;
BEGIN
  SELECT * INTO v FROM gxr.ctcl_planilhaversao x WHERE x.codproposta = NEW.codproposta AND x.consatual = 1;
  IF FOUND THEN
    NEW.codplanilha := v.codplanilha;
    NEW.versaoatual := v.codversao;
  ELSIF NEW.codplanilha IS NULL THEN
    NEW.codplanilha := OLD.codplanilha;
  END IF;
  IF NEW.codmodelo IS DISTINCT FROM OLD.codmodelo AND OLD.codmodelo IS NOT NULL THEN
    PERFORM compat.erro_negocio('O modelo da planilha ' || NEW.codproposta || ' não pode ser mudado.');
  END IF;
  IF NEW.dtinicio IS DISTINCT FROM OLD.dtinicio AND OLD.conssituacao <> 140 AND NEW.conssituacao = OLD.conssituacao THEN
    PERFORM compat.erro_negocio('O início da planilha ' || NEW.codproposta || ' só pode ser mudado enquanto ela é elaborada.');
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER ctcl_planilha_altera BEFORE UPDATE ON gxr.ctcl_planilha
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_planilhaaltera();

-- ---------------------------------------------------------------------------------------------
-- Copying a sheet closed by the commercial area: a proposal sheet approved by the customer.

-- The head office of a company (itself when it is one).
CREATE FUNCTION gxr.ctcl_matrizempresa(picodempresa numeric) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT coalesce(e.codmatriz, e.codempresa) FROM gxr.glb_empresa e WHERE e.codempresa = picodempresa $$;
GRANT EXECUTE ON FUNCTION gxr.ctcl_matrizempresa(numeric) TO gxr_usuario;

-- The approved proposal sheets the user sees, by the head office of their company and the
-- customer's taxpayer number (digits only).
CREATE VIEW gxr.vw_ctcl_planilhacmldisp WITH (security_barrier) AS
  SELECT p.codproposta AS idplanilhacml, p.codempresa, coalesce(em.codmatriz, em.codempresa) AS codmatriz,
         regexp_replace(coalesce(pr.cnpjcompleto, ''), '[^0-9]', '', 'g') AS cnpjcliente,
         pr.nomeempresa AS cliente, pj.nomeprojeto, coalesce(a.dhaprovacao, p.dhstatus) AS dhfechamento, p.nomeplanilha, s.nomeservico,
         p.codplanilha
    FROM gxr.vw_dvcl_proposta p
    JOIN gxr.glb_empresa em ON em.codempresa = p.codempresa
    JOIN gxr.dvcl_projeto pj ON pj.codprojeto = p.codprojeto
    JOIN gxr.dvcl_prospeccao pr ON pr.codprospeccao = pj.codprospeccao
    LEFT JOIN gxr.dvcl_propostaaprovacao a ON a.codproposta = p.codproposta
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = p.codservico
   WHERE p.consstatus = 3 AND p.codplanilha IS NOT NULL;
GRANT SELECT ON gxr.vw_ctcl_planilhacmldisp TO gxr_usuario;

-- A new sheet of the contract, in drafting (140), from the approved proposal sheet chosen: its
-- header and a copy of its pricing. The contract's sheets' entry (162) in its company, and a
-- proposal of the same head office and customer.
CREATE OR REPLACE PROCEDURE pkgctcl.copiacml(piidplanilhacml numeric, picodcontrato numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vempresa numeric := gxr.ctcl_empresacontrato(picodcontrato);
  vp gxr.dvcl_proposta%ROWTYPE;
  vcliente numeric;
  vdocumento text;
BEGIN
  IF vempresa IS NULL THEN
    PERFORM compat.erro_negocio('Copiar proposta comercial: contrato ' || coalesce(picodcontrato::text, '(nulo)')
                                || ' não encontrado.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), 162, vempresa) THEN
    PERFORM compat.erro_negocio('Copiar proposta comercial: operação não permitida ao usuário.');
  END IF;
  SELECT k.codcliente, regexp_replace(coalesce(c.cpfcnpj, ''), '[^0-9]', '', 'g') INTO vcliente, vdocumento
    FROM gxr.vw_ctcl_contrato c JOIN gxr.cct_ccusto k ON k.codccusto = c.codccusto WHERE c.codcontrato = picodcontrato;
  SELECT p.* INTO vp FROM gxr.dvcl_proposta p
   WHERE p.codproposta = piidplanilhacml
     AND EXISTS (SELECT 1 FROM gxr.vw_ctcl_planilhacmldisp d
                  WHERE d.idplanilhacml = p.codproposta AND d.codmatriz = gxr.ctcl_matrizempresa(vempresa)
                    AND d.cnpjcliente = vdocumento);
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Copiar proposta comercial: a planilha ' || coalesce(piidplanilhacml::text, '(nula)')
                                || ' não está disponível para este contrato.');
  END IF;
  INSERT INTO gxr.ctcl_planilha (nomeplanilha, codcontrato, consformacriacao, codmodelo, codservico, codsindicato,
                                 dtdatabase, dtproxreaj, dtinicio, observacoes, codplanilha, endtipo, endlogradouro,
                                 endereconum, enderecocpl, endbairro, endestado, endcidade, endcep, latitude, longitude,
                                 codcliente, idusuarioresp, contatoproposta, objetivoservico, escoposervico,
                                 condicaopagamento, constpformula, arquivoplanilhaanexa, conssituacao)
  VALUES (vp.nomeplanilha, picodcontrato, 122, vp.codmodelo, vp.codservico, vp.codsindicato,
          localtimestamp(0)::date, localtimestamp(0)::date + 365, localtimestamp(0)::date, vp.observacoes,
          gxr.prop_duplica(vp.codplanilha, 'Cópia da proposta ' || vp.codproposta), vp.end_tipo, vp.end_logradouro,
          vp.end_numero, vp.end_complemento, vp.end_bairro, vp.end_estado, vp.end_cidade, vp.end_cep, vp.latitude,
          vp.longitude, vcliente, vp.idusuarioresp, vp.contatoproposta, vp.objetivoservico, vp.escoposervico,
          vp.condicaopagamento, vp.constpformula, vp.arquivoplanilhaanexa, 140);
END $$;
