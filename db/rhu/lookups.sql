-- Human resources: job functions and employees as the lookups list them. The HR area extends
-- these tables; rhu_func_funcionario is the employee list of the payroll base.
CREATE TABLE gxr.rhu_funcao (
  codfuncao       numeric(10)  PRIMARY KEY,
  descfuncao      varchar(100) NOT NULL,
  apelidocompleto varchar(200),
  consativo       numeric(1)   NOT NULL DEFAULT 1,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_rhu_funcao AS
  SELECT f.codfuncao, f.descfuncao, coalesce(f.apelidocompleto, f.descfuncao) AS v_apelidocompleto, f.consativo, f.rowid
    FROM gxr.rhu_funcao f;

CREATE TABLE gxr.rhu_funcionario (
  codfuncionario numeric(10)  PRIMARY KEY,
  re             varchar(20)  NOT NULL,
  nome           varchar(200) NOT NULL,
  codempresa     numeric(10)  NOT NULL,
  codccusto      numeric(10),
  ccatual        varchar(100),
  salario        numeric(15,2),
  codfuncao      numeric(10),
  motivorescisao varchar(200),
  conssituacao   numeric(10)  NOT NULL DEFAULT 90,   -- 90..94
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- Salaries are no one else's business: an administrator sees every company's employees,
-- anyone else only those of the companies released to him (vwu_ keeps to those for all).
CREATE VIEW gxr.vw_rhu_funcionario WITH (security_barrier) AS
  SELECT f.codfuncionario, f.re AS v_re, f.nome AS v_nome, f.codempresa, ep.apelido AS empresa,
         f.codccusto AS v_codccusto, f.ccatual AS v_ccatual, f.salario, f.codfuncao, fu.descfuncao AS v_funcao,
         f.motivorescisao, f.conssituacao,
         CASE f.conssituacao WHEN 90 THEN 'Ativo' WHEN 91 THEN 'Afastado' WHEN 92 THEN 'Demitido'
                             WHEN 93 THEN 'Excluído' WHEN 94 THEN 'Em processo de demissão' END AS v_situacao,
         f.rowid
    FROM gxr.rhu_funcionario f
    LEFT JOIN gxr.glb_empresa e ON e.codempresa = f.codempresa
    LEFT JOIN gxr.glb_pessoa ep ON ep.codpessoa = e.codempresa
    LEFT JOIN gxr.rhu_funcao fu ON fu.codfuncao = f.codfuncao
   WHERE gxr.glb_administrador()
      OR f.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
-- Only the employees of the companies released to the logged-on user.
CREATE VIEW gxr.vwu_rhu_funcionario WITH (security_barrier) AS
  SELECT f.* FROM gxr.vw_rhu_funcionario f
   WHERE f.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);

CREATE TABLE gxr.rhu_func_funcionario (
  codfuncionario  numeric(10)  PRIMARY KEY,
  re              varchar(20)  NOT NULL,
  nomefuncionario varchar(200) NOT NULL,
  codempresa      numeric(10)  NOT NULL,
  conssituacao    numeric(10)  NOT NULL DEFAULT 70,  -- 70..74
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
GRANT SELECT ON gxr.rhu_func_funcionario TO gxr_usuario;
GRANT SELECT ON gxr.vw_rhu_funcao, gxr.vw_rhu_funcionario, gxr.vwu_rhu_funcionario TO gxr_usuario;
