-- What the staffing rows of a pricing sheet read from human resources: the minimum wage by
-- the date it takes effect, the job functions of each union with their pay rules, the work
-- scales, and the service types each union covers. Registers shared by every company.
CREATE TABLE gxr.rhu_salariominimo (
  dtvigor    timestamp(0)  PRIMARY KEY,
  salario    numeric(15,2) NOT NULL CHECK (salario > 0),
  normalegal varchar(100),
  dtdou      timestamp(0),
  rowid      text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- A job function as a union values it; conspadrao 1: one of the union's standard functions.
CREATE TABLE gxr.rhu_sindicatofuncao (
  codsindicato             numeric(10)   NOT NULL REFERENCES gxr.rhu_sindicato,
  codfuncao                numeric(10)   NOT NULL REFERENCES gxr.rhu_funcao,
  conspadrao               numeric(1)    NOT NULL DEFAULT 1,
  salariobase              numeric(15,2) NOT NULL DEFAULT 0,
  pisosalarialpadrao       numeric(15,2),
  insalubridade            numeric(6,2)  NOT NULL DEFAULT 0,
  periculosidade           numeric(6,2)  NOT NULL DEFAULT 0,
  boolpericulosidade_rv    numeric(1)    NOT NULL DEFAULT 0,
  percgratificacao         numeric(6,2)  NOT NULL DEFAULT 0,
  horassemanais            numeric(6,2)  NOT NULL DEFAULT 44,
  perchoraextra            numeric(6,2)  NOT NULL DEFAULT 50,
  adicnoturno_inicio       numeric(2)    NOT NULL DEFAULT 22 CHECK (adicnoturno_inicio BETWEEN 0 AND 23),
  adicnoturno_fim          numeric(2)    NOT NULL DEFAULT 5 CHECK (adicnoturno_fim BETWEEN 0 AND 23),
  adicnoturno_perc         numeric(6,2)  NOT NULL DEFAULT 20,
  booladicnoturnoextendido numeric(1)    NOT NULL DEFAULT 0,
  booladicnoturnoreduzida  numeric(1)    NOT NULL DEFAULT 1,
  rowid                    text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codsindicato, codfuncao)
);
CREATE VIEW gxr.vw_rhu_sindicatofuncaoescolha AS
  SELECT sf.codsindicato, sf.codfuncao, f.descfuncao AS nomefuncao, sf.conspadrao AS v_conssindicato,
         sf.salariobase, sf.pisosalarialpadrao, sf.insalubridade, sf.periculosidade, sf.boolpericulosidade_rv,
         sf.percgratificacao, sf.horassemanais, sf.perchoraextra, sf.adicnoturno_inicio, sf.adicnoturno_fim,
         sf.adicnoturno_perc, sf.booladicnoturnoextendido, sf.booladicnoturnoreduzida, sf.rowid
    FROM gxr.rhu_sindicatofuncao sf JOIN gxr.rhu_funcao f ON f.codfuncao = sf.codfuncao
   WHERE f.consativo = 1;

-- A work scale: days worked a week and a month, its overtime kind (30 day, 31 week, 32 month,
-- 33 none), relief staff (%), whether holidays worked are paid, its cycle (duracao days of
-- which diasuteis are worked).
CREATE TABLE gxr.rhu_escala (
  codescala       numeric(10)  PRIMARY KEY,
  descrescala     varchar(100) NOT NULL,
  diasuteissemana numeric(4,2) NOT NULL,
  diasuteismes    numeric(5,2) NOT NULL,
  constipocalc    numeric(2)   NOT NULL CHECK (constipocalc BETWEEN 30 AND 33),
  folguistas      numeric(6,2) NOT NULL DEFAULT 0,
  consprovferiado numeric(1)   NOT NULL DEFAULT 0,
  duracao         numeric(4)   NOT NULL,
  diasuteis       numeric(4)   NOT NULL,
  consativo       numeric(1)   NOT NULL DEFAULT 1,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_rhu_escalaativa AS
  SELECT e.codescala, e.descrescala, e.descrescala AS descricao, e.diasuteissemana, e.diasuteismes,
         e.constipocalc, e.folguistas, e.consprovferiado AS v_consprovferiado, e.duracao, e.diasuteis, e.rowid
    FROM gxr.rhu_escala e
   WHERE e.consativo = 1;

-- The service types a union covers.
CREATE TABLE gxr.rhu_sindicatoservico (
  codsindicato numeric(10) NOT NULL REFERENCES gxr.rhu_sindicato,
  codservico   numeric(10) NOT NULL,
  rowid        text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codsindicato, codservico)
);
CREATE VIEW gxr.vw_rhu_sindicatoservico AS
  SELECT ss.codsindicato, s.nomesindicato AS v_nomesindicato, ss.codservico, ss.rowid
    FROM gxr.rhu_sindicatoservico ss JOIN gxr.rhu_sindicato s ON s.codsindicato = ss.codsindicato;

GRANT SELECT ON gxr.rhu_salariominimo, gxr.vw_rhu_sindicatofuncaoescolha, gxr.vw_rhu_escalaativa,
  gxr.vw_rhu_sindicatoservico TO gxr_usuario;

-- The minimum wage in force today: any user may read it (the table is granted).
CREATE FUNCTION pkgrhu.salariominimoatual() RETURNS numeric
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
DECLARE vsalario numeric;
BEGIN
  SELECT m.salario INTO vsalario FROM gxr.rhu_salariominimo m
   WHERE m.dtvigor <= localtimestamp ORDER BY m.dtvigor DESC LIMIT 1;
  IF vsalario IS NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'GX201', MESSAGE = 'Salário mínimo não cadastrado.';
  END IF;
  RETURN vsalario;
END $$;

-- Links ("I") or unlinks ("D") a union and a service type: the union's and the service
-- types' screens.
CREATE PROCEDURE pkgrhu.cadsindicatoservico(psaction text, INOUT psrowid text, picodsindicato numeric,
    picodservico numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.cadsindicatoservico', 'rhu_sindicatoservico',
  pmodulo => 'TdmFUNC_Sindicato,TdmCTCL_Servico', pcompartilhado => true);
ALTER PROCEDURE pkgrhu.cadsindicatoservico(text, text, numeric, numeric)
  SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
