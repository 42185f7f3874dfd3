-- WQM's balanced scorecard: managers, processes, perspectives, indicators with their scopes,
-- meters and users, and the monthly measurements. Users read the views; every write goes
-- through pkgwqm (db/wqm/pkgwqm.sql).

-- WQM's own code table. Group 0 accumulation, 1 unit (14 hours), 2 scope kind (below 22 a
-- company, 20 head offices only; 22 region, 23 cost centre, 25 board), 3 goal orientation
-- (30 floor, 31 ceiling, 32 both), 4 kind of measurement (40 typed, 41 to 44 computed),
-- 5 type of OPR of a process.
CREATE TABLE gxr.wqm_constante (
  codconstante numeric(10)  PRIMARY KEY,
  codgrupo     numeric(10)  NOT NULL,
  abrev        varchar(20),
  descricao    varchar(100) NOT NULL,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
INSERT INTO gxr.wqm_constante (codconstante, codgrupo, abrev, descricao) VALUES
  (1, 0, 'SOMA', 'Soma dos meses'), (2, 0, 'MEDIA', 'Média dos meses'), (3, 0, 'ULTIMO', 'Último mês'),
  (10, 1, 'NUM', 'Número'), (11, 1, 'PERC', 'Percentual'), (12, 1, 'RS', 'Valor (R$)'),
  (13, 1, 'DIAS', 'Dias'), (14, 1, 'HORAS', 'Horas'),
  (20, 2, 'MATRIZ', 'Empresa (matrizes)'), (21, 2, 'EMPRESA', 'Empresa'),
  (22, 2, 'GERENCIA', 'Gerência regional'), (23, 2, 'CCUSTO', 'Centro de custo'),
  (24, 2, 'GERAL', 'Geral'), (25, 2, 'DIRETORIA', 'Diretoria'),
  (30, 3, 'PISO', 'Quanto maior, melhor (piso)'), (31, 3, 'TETO', 'Quanto menor, melhor (teto)'),
  (32, 3, 'FAIXA', 'Dentro da faixa (piso e teto)'),
  (40, 4, 'MANUAL', 'Digitação manual'), (41, 4, 'REALORCADO', 'Automática: GCO real x orçado'),
  (42, 4, 'ADIMPLENCIA', 'Automática: adimplência'), (43, 4, 'GCO', 'Automática: gestão de custos'),
  (44, 4, 'TRABALHISTA', 'Automática: causas trabalhistas'),
  (50, 5, 'ESTRATEGICO', 'Estratégico'), (51, 5, 'OPERACIONAL', 'Operacional'), (52, 5, 'APOIO', 'Apoio');
CREATE VIEW gxr.vw_wqm_constante AS
  SELECT c.codconstante, c.codgrupo, c.abrev, c.descricao, c.rowid FROM gxr.wqm_constante c;

CREATE SEQUENCE gxr.seq_wqm_bsc_gestor START 1000;
CREATE TABLE gxr.wqm_bsc_gestor (
  codgestor  numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_bsc_gestor'),
  nomegestor varchar(100) NOT NULL,
  cargo      varchar(100),
  consativo  numeric(1)   NOT NULL DEFAULT 1,
  foto       bytea,
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE SEQUENCE gxr.seq_wqm_bsc_processo START 1000;
CREATE TABLE gxr.wqm_bsc_processo (
  codprocesso     numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_bsc_processo'),
  nomeprocesso    varchar(100) NOT NULL,
  apelidoprocesso varchar(30),
  codgestoradm    numeric(10)  REFERENCES gxr.wqm_bsc_gestor,
  codgestorresp   numeric(10)  REFERENCES gxr.wqm_bsc_gestor,
  codgestoroper   numeric(10)  REFERENCES gxr.wqm_bsc_gestor,
  consativo       numeric(1)   NOT NULL DEFAULT 1,
  constipoopr     numeric(10)  REFERENCES gxr.wqm_constante,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE SEQUENCE gxr.seq_wqm_bsc_perspectiva START 1000;
CREATE TABLE gxr.wqm_bsc_perspectiva (
  codperspectiva  numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_bsc_perspectiva'),
  nomeperspectiva varchar(100) NOT NULL,
  codigocor       numeric(10),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE SEQUENCE gxr.seq_wqm_bsc_indicador START 1000;
CREATE TABLE gxr.wqm_bsc_indicador (
  codindicador     numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_bsc_indicador'),
  codprocesso      numeric(10)   NOT NULL REFERENCES gxr.wqm_bsc_processo,
  codperspectiva   numeric(10)   NOT NULL REFERENCES gxr.wqm_bsc_perspectiva,
  consativo        numeric(1)    NOT NULL DEFAULT 1,
  nomeindicador    varchar(150)  NOT NULL,
  descricaoformula varchar(4000),
  observacao       varchar(4000),
  codusuario       integer       REFERENCES gxr.glb_usuario,
  consformaacuml   numeric(10)   REFERENCES gxr.wqm_constante,
  consformamedida  numeric(10)   REFERENCES gxr.wqm_constante,
  consabrangencia  numeric(10)   NOT NULL REFERENCES gxr.wqm_constante,
  consorientacao   numeric(10)   NOT NULL REFERENCES gxr.wqm_constante,
  consmedicao      numeric(10)   NOT NULL REFERENCES gxr.wqm_constante,
  numrealizacaoano numeric(3),
  formula          varchar(4000),
  codempresa       numeric(10)   NOT NULL,
  rowid            text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE SEQUENCE gxr.seq_wqm_bsc_indicadorabrang START 1000;
CREATE TABLE gxr.wqm_bsc_indicadorabrang (
  codabrangencia   numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_bsc_indicadorabrang'),
  codindicador     numeric(10)   NOT NULL REFERENCES gxr.wqm_bsc_indicador ON DELETE CASCADE,
  codinterno       numeric(10),
  nomeabrangencia  varchar(150),
  anoreferencia    numeric(4)    NOT NULL,
  metapiso         numeric(16,4),
  metateto         numeric(16,4),
  rowid            text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE SEQUENCE gxr.seq_wqm_bsc_indicadormed START 1000;
CREATE TABLE gxr.wqm_bsc_indicadormed (
  codmedidor    numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_bsc_indicadormed'),
  codindicador  numeric(10)   NOT NULL REFERENCES gxr.wqm_bsc_indicador ON DELETE CASCADE,
  ordem         numeric(3)    NOT NULL,
  titulomedidor varchar(100)  NOT NULL,
  observacao    varchar(4000),
  rowid         text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (codindicador, ordem)
);

CREATE TABLE gxr.wqm_bsc_indicadorusuario (
  codindicador   numeric(10) NOT NULL REFERENCES gxr.wqm_bsc_indicador ON DELETE CASCADE,
  codusuario     integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  conspodelancar numeric(1)  NOT NULL DEFAULT 1,
  rowid          text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codindicador, codusuario)
);

-- A measurement: one value per indicator, scope and month (period = year * 100 + month; the
-- year's accumulated value under the bare year). A computed indicator without scopes keeps
-- its total under a null scope. Who stored it and when.
CREATE SEQUENCE gxr.seq_wqm_bsc_medicao START 1000;
CREATE TABLE gxr.wqm_bsc_medicao (
  codmedicao     numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_bsc_medicao'),
  periodo        numeric(6)    NOT NULL,
  codindicador   numeric(10)   NOT NULL REFERENCES gxr.wqm_bsc_indicador ON DELETE CASCADE,
  codabrangencia numeric(10)   REFERENCES gxr.wqm_bsc_indicadorabrang ON DELETE CASCADE,
  medicao        numeric(18,4),
  codusuario     integer,
  dhmedicao      timestamp(0),
  rowid          text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  CONSTRAINT wqm_bsc_medicao_chave UNIQUE NULLS NOT DISTINCT (codindicador, codabrangencia, periodo)
);
CREATE TABLE gxr.wqm_bsc_medicaodet (
  codmedicao numeric(10)   NOT NULL REFERENCES gxr.wqm_bsc_medicao ON DELETE CASCADE,
  codmedidor numeric(10)   NOT NULL REFERENCES gxr.wqm_bsc_indicadormed ON DELETE CASCADE,
  medicao    numeric(18,4),
  rowid      text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codmedicao, codmedidor)
);

-- Every write of a measurement, its meter values and the month's adjustment, in call order
-- (written only by pkgwqm, granted to no user).
CREATE SEQUENCE gxr.seq_wqm_medicaolog;
CREATE TABLE gxr.wqm_medicaolog (
  codlog       numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_wqm_medicaolog'),
  rotina       varchar(30)  NOT NULL,
  codindicador numeric(10),
  periodo      numeric(6),
  codmedicao   numeric(10),
  codmedidor   numeric(10),
  medicao      numeric(18,4),
  codusuario   integer,
  dhchamada    timestamp(0) NOT NULL DEFAULT compat.systimestamp(),
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- The monthly figures the four computed measurements read, standing for the areas that
-- produce them (cost management, budget, receivables, labour claims): per kind of
-- measurement (41-44 of group 4), scope element (codinterno, the scope's CodInterno) and month,
-- two values. See pkgwqm.medicaoautomatica for the rule.
CREATE TABLE gxr.wqm_fonteautomatica (
  consmedicao numeric(10)   NOT NULL REFERENCES gxr.wqm_constante,
  codinterno  numeric(10)   NOT NULL,
  periodo     numeric(6)    NOT NULL,
  valor1      numeric(18,4) NOT NULL,
  valor2      numeric(18,4),
  rowid       text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (consmedicao, codinterno, periodo)
);

CREATE FUNCTION gxr.wqm_simnao(pvalor numeric) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT CASE pvalor WHEN 1 THEN 'Sim' WHEN 0 THEN 'Não' END $$;

-- A number with two decimals in the Brazilian way ("1.234,50").
CREATE FUNCTION gxr.wqm_numero(pvalor numeric) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT pg_catalog.translate(pg_catalog.to_char(pvalor, 'FM999,999,999,990.00'), ',.', '.,') $$;

CREATE VIEW gxr.vw_wqm_bsc_gestor AS
  SELECT g.codgestor, g.nomegestor, g.cargo, g.consativo, g.foto,
         gxr.wqm_simnao(g.consativo) AS v_ativo,
         CASE WHEN g.foto IS NOT NULL AND pg_catalog.length(g.foto) > 0 THEN 1 ELSE 0 END AS v_temfoto,
         g.rowid
    FROM gxr.wqm_bsc_gestor g;

CREATE VIEW gxr.vw_wqm_bsc_processo AS
  SELECT p.codprocesso, p.nomeprocesso, p.apelidoprocesso, p.codgestoradm, p.codgestorresp, p.codgestoroper,
         p.consativo, p.constipoopr,
         ga.nomegestor AS v_gestoradm, gr.nomegestor AS v_gestorresp, gr.cargo AS v_cargoresp,
         go.nomegestor AS v_gestoroper, gxr.wqm_simnao(p.consativo) AS v_ativo, t.descricao AS v_tipoopr,
         p.rowid AS v_rowid, p.rowid
    FROM gxr.wqm_bsc_processo p
    LEFT JOIN gxr.wqm_bsc_gestor ga ON ga.codgestor = p.codgestoradm
    LEFT JOIN gxr.wqm_bsc_gestor gr ON gr.codgestor = p.codgestorresp
    LEFT JOIN gxr.wqm_bsc_gestor go ON go.codgestor = p.codgestoroper
    LEFT JOIN gxr.wqm_constante t ON t.codconstante = p.constipoopr;

CREATE VIEW gxr.vw_wqm_bsc_perspectiva AS
  SELECT p.codperspectiva, p.nomeperspectiva, p.codigocor, p.rowid AS vwrowid, p.rowid
    FROM gxr.wqm_bsc_perspectiva p;

-- Indicators of the companies released to the user, and those of no company (administrators:
-- all).
CREATE VIEW gxr.vw_wqm_bsc_indicador WITH (security_barrier) AS
  SELECT i.codindicador, i.codprocesso, i.codperspectiva, i.consativo, i.nomeindicador, i.descricaoformula,
         i.observacao, i.codusuario, i.consformaacuml, i.consformamedida, i.consabrangencia, i.consorientacao,
         i.consmedicao, i.numrealizacaoano, i.formula, i.codempresa,
         p.nomeprocesso AS v_nomeprocesso, s.nomeperspectiva AS v_nomeperspectiva,
         gxr.wqm_simnao(i.consativo) AS v_ativo, u.nome AS v_usuario,
         ca.descricao AS v_formaacuml, cf.descricao AS v_formamedida, cb.descricao AS v_abrangencia,
         co.descricao AS v_orientacao, cm.descricao AS v_medicao,
         (SELECT pg_catalog.count(*) FROM gxr.wqm_bsc_indicadorabrang a
           WHERE a.codindicador = i.codindicador
             AND a.anoreferencia = pg_catalog.date_part('year', CURRENT_DATE)) AS v_qtdeabrang,
         i.rowid AS vwrowid, i.rowid
    FROM gxr.wqm_bsc_indicador i
    JOIN gxr.wqm_bsc_processo p ON p.codprocesso = i.codprocesso
    JOIN gxr.wqm_bsc_perspectiva s ON s.codperspectiva = i.codperspectiva
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = i.codusuario
    LEFT JOIN gxr.wqm_constante ca ON ca.codconstante = i.consformaacuml
    LEFT JOIN gxr.wqm_constante cf ON cf.codconstante = i.consformamedida
    LEFT JOIN gxr.wqm_constante cb ON cb.codconstante = i.consabrangencia
    LEFT JOIN gxr.wqm_constante co ON co.codconstante = i.consorientacao
    LEFT JOIN gxr.wqm_constante cm ON cm.codconstante = i.consmedicao
   WHERE i.codempresa IS NULL OR (SELECT gxr.glb_administrador()) OR gxr.glb_empresaliberada(i.codempresa);

-- v_MetaMostra: the goal as the orientation reads it.
CREATE VIEW gxr.vw_wqm_bsc_indicadorabrang AS
  SELECT a.codabrangencia, a.codindicador, a.codinterno, a.nomeabrangencia AS v_nomeabrangencia,
         a.anoreferencia, a.metapiso, a.metateto, i.consabrangencia AS v_consabrangencia,
         CASE i.consorientacao
           WHEN 30 THEN '>= ' || gxr.wqm_numero(a.metapiso)
           WHEN 31 THEN '<= ' || gxr.wqm_numero(a.metateto)
           WHEN 32 THEN gxr.wqm_numero(a.metapiso) || ' a ' || gxr.wqm_numero(a.metateto)
         END AS v_metamostra,
         a.rowid
    FROM gxr.wqm_bsc_indicadorabrang a
    JOIN gxr.wqm_bsc_indicador i ON i.codindicador = a.codindicador;

CREATE VIEW gxr.vw_wqm_bsc_indicadormed AS
  SELECT m.codmedidor, m.codindicador, m.ordem, m.titulomedidor, m.observacao, m.rowid
    FROM gxr.wqm_bsc_indicadormed m;

CREATE VIEW gxr.vw_wqm_bsc_indicadorusuario AS
  SELECT x.codindicador, x.codusuario, x.conspodelancar, u.nome AS v_nomeusuario,
         gxr.wqm_simnao(x.conspodelancar) AS v_podelancar, x.rowid
    FROM gxr.wqm_bsc_indicadorusuario x
    JOIN gxr.glb_usuario u ON u.codusuario = x.codusuario;

CREATE VIEW gxr.vw_wqm_bsc_medicao AS
  SELECT m.codmedicao, m.periodo, m.codindicador, m.codabrangencia, m.medicao, m.codusuario, m.dhmedicao,
         pg_catalog.upper(u.login) AS v_usuario, m.rowid
    FROM gxr.wqm_bsc_medicao m
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = m.codusuario;

CREATE VIEW gxr.vw_wqm_bsc_medicaodet AS
  SELECT d.codmedicao, d.codmedidor, d.medicao, d.rowid FROM gxr.wqm_bsc_medicaodet d;

GRANT EXECUTE ON FUNCTION gxr.wqm_simnao(numeric), gxr.wqm_numero(numeric) TO gxr_usuario;
GRANT SELECT ON gxr.vw_wqm_constante, gxr.vw_wqm_bsc_gestor, gxr.vw_wqm_bsc_processo, gxr.vw_wqm_bsc_perspectiva,
                gxr.vw_wqm_bsc_indicador, gxr.vw_wqm_bsc_indicadorabrang, gxr.vw_wqm_bsc_indicadormed,
                gxr.vw_wqm_bsc_indicadorusuario, gxr.vw_wqm_bsc_medicao, gxr.vw_wqm_bsc_medicaodet TO gxr_usuario;

-- The head office's registers WQM's scopes name: management regions, active cost centres and
-- boards (schema durn, read only).
CREATE SCHEMA durn AUTHORIZATION gxr_owner;
CREATE TABLE durn.ctr_auxi_regiao (
  codregiao   numeric(10)  PRIMARY KEY,
  nomeregiao  varchar(100) NOT NULL,
  nomepessoa  varchar(100),
  nomegerente varchar(100),
  rowid       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW durn.vw_ctr_auxi_gerentes AS
  SELECT r.codregiao, r.nomeregiao, r.nomepessoa, r.nomegerente,
         coalesce(r.nomepessoa, r.nomegerente) || ' (' || r.codregiao || ')' AS v_nome,
         r.nomeregiao || coalesce(' (' || r.nomegerente || ')', '') AS v_gerencia
    FROM durn.ctr_auxi_regiao r;
CREATE TABLE durn.ctr_cont_ccusto (
  codcc     numeric(10)  PRIMARY KEY,
  nomecc    varchar(100) NOT NULL,
  consativo numeric(1)   NOT NULL DEFAULT 1,
  rowid     text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW durn.vw_ctr_cont_ccustoativos AS
  SELECT c.codcc, c.nomecc FROM durn.ctr_cont_ccusto c WHERE c.consativo = 1;
CREATE TABLE durn.ctr_auxi_diretorias (
  coddiretoria  numeric(10)  PRIMARY KEY,
  nomediretoria varchar(100) NOT NULL,
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
GRANT USAGE ON SCHEMA durn TO gxr_usuario;
GRANT SELECT ON durn.vw_ctr_auxi_gerentes, durn.vw_ctr_cont_ccustoativos, durn.ctr_auxi_diretorias TO gxr_usuario;

-- The columns of WQM's scorecard lists, with the captions the screens show.
INSERT INTO gxr.glb_dicionario (nometabela, nomecampochave, descricao, consmostralog, consmostradoc,
                                consmostrafup, booleditavel) VALUES
  ('VW_WQM_BSC_GESTOR', 'CODGESTOR', 'gestor', 0, 0, 0, 1),
  ('VW_WQM_BSC_PROCESSO', 'CODPROCESSO', 'processo', 0, 0, 0, 1),
  ('VW_WQM_BSC_PERSPECTIVA', 'CODPERSPECTIVA', 'perspectiva', 0, 0, 0, 1),
  ('VW_WQM_BSC_INDICADOR', 'CODINDICADOR', 'indicador', 0, 0, 0, 1);
INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, largura, editor)
SELECT d.coddicionario, c.item, c.descricao, c.coluna, 1, c.largura, c.editor
  FROM gxr.glb_dicionario d
  JOIN (VALUES
    ('VW_WQM_BSC_GESTOR', 1, 'Código interno', 'CODGESTOR', 80, NULL),
    ('VW_WQM_BSC_GESTOR', 2, 'Nome do gestor', 'NOMEGESTOR', 240, NULL),
    ('VW_WQM_BSC_GESTOR', 3, 'Cargo/Posição', 'CARGO', 220, NULL),
    ('VW_WQM_BSC_GESTOR', 4, 'Ativo para o sistema', 'V_ATIVO', 110, NULL),
    ('VW_WQM_BSC_GESTOR', 5, 'Tem foto', 'V_TEMFOTO', 70, 'Tipo: bool'),
    ('VW_WQM_BSC_GESTOR', 6, 'Foto para relatórios', 'FOTO', 90, NULL),
    ('VW_WQM_BSC_PROCESSO', 1, 'Código interno', 'CODPROCESSO', 80, NULL),
    ('VW_WQM_BSC_PROCESSO', 2, 'Nome do processo', 'NOMEPROCESSO', 240, NULL),
    ('VW_WQM_BSC_PROCESSO', 3, 'Apelido do processo', 'APELIDOPROCESSO', 120, NULL),
    ('VW_WQM_BSC_PROCESSO', 4, 'Gestor administrativo', 'V_GESTORADM', 160, NULL),
    ('VW_WQM_BSC_PROCESSO', 5, 'Cargo do responsável', 'V_CARGORESP', 160, NULL),
    ('VW_WQM_BSC_PROCESSO', 6, 'Gestor responsável', 'V_GESTORRESP', 160, NULL),
    ('VW_WQM_BSC_PROCESSO', 7, 'Gestor operacional', 'V_GESTOROPER', 160, NULL),
    ('VW_WQM_BSC_PROCESSO', 8, 'Ativo', 'V_ATIVO', 60, NULL),
    ('VW_WQM_BSC_PROCESSO', 9, 'Tipo de OPR', 'V_TIPOOPR', 110, NULL),
    ('VW_WQM_BSC_PERSPECTIVA', 1, 'Código interno', 'CODPERSPECTIVA', 80, NULL),
    ('VW_WQM_BSC_PERSPECTIVA', 2, 'Nome da perspectiva', 'NOMEPERSPECTIVA', 260, NULL),
    ('VW_WQM_BSC_PERSPECTIVA', 3, 'Cor', 'CODIGOCOR', 90, NULL),
    ('VW_WQM_BSC_INDICADOR', 1, 'Código interno', 'CODINDICADOR', 80, NULL),
    ('VW_WQM_BSC_INDICADOR', 2, 'Nome do indicador', 'NOMEINDICADOR', 260, NULL),
    ('VW_WQM_BSC_INDICADOR', 3, 'Processo', 'V_NOMEPROCESSO', 200, NULL),
    ('VW_WQM_BSC_INDICADOR', 4, 'Perspectiva', 'V_NOMEPERSPECTIVA', 160, NULL),
    ('VW_WQM_BSC_INDICADOR', 5, 'Unidade', 'V_FORMAMEDIDA', 90, NULL),
    ('VW_WQM_BSC_INDICADOR', 6, 'Abrangência', 'V_ABRANGENCIA', 140, NULL),
    ('VW_WQM_BSC_INDICADOR', 7, 'Orientação', 'V_ORIENTACAO', 180, NULL),
    ('VW_WQM_BSC_INDICADOR', 8, 'Medição', 'V_MEDICAO', 160, NULL),
    ('VW_WQM_BSC_INDICADOR', 9, 'Abrangências no ano', 'V_QTDEABRANG', 90, NULL),
    ('VW_WQM_BSC_INDICADOR', 10, 'Ativo', 'V_ATIVO', 60, NULL))
    AS c(tabela, item, descricao, coluna, largura, editor) ON c.tabela = d.nometabela;
