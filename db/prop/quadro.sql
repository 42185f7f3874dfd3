-- The staffing rows as their editor shows them: the names of the function and scale, the
-- function's wage floor and night period, the scale's days and overtime kind, the rounding's
-- name and the pay of all the row's employees (a function since made inactive keeps its name). And the pricing constants the editor lists.
CREATE TABLE gxr.prop_constante (
  codconstante numeric(10)  PRIMARY KEY,
  codgrupo     numeric(10)  NOT NULL,
  descricao    varchar(100) NOT NULL,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- Group 7: how the number of employees of a row is rounded.
INSERT INTO gxr.prop_constante (codconstante, codgrupo, descricao) VALUES
  (70, 7, 'NÃO ARREDONDAR'), (71, 7, 'ARREDONDAR PARA CIMA'), (72, 7, 'ARREDONDAR PARA BAIXO');
CREATE VIEW gxr.vw_prop_constante AS
  SELECT c.codconstante, c.codgrupo, c.descricao, c.rowid FROM gxr.prop_constante c;

CREATE OR REPLACE VIEW gxr.vw_prop_planilhaquadro WITH (security_barrier) AS
  SELECT q.*, q.horasdia AS v_horas, q.funcionarios AS functotal, q.gratificacao AS v_gratificacao,
         q.valorhoraextra AS v_horasextras, q.adcinsalub AS v_insalubridade, q.adcpericul AS v_periculosidade,
         q.adcnoturno AS v_adicionalnoturno, q.adcriscovida AS v_riscodevida, q.valornonahora AS v_nonahora,
         q.rvnonahora AS v_rvnonahora, q.valorferiados AS v_feriados, q.rvferiados AS v_rvferiados,
         q.valorintrajorn AS v_intrajornada, q.dsr AS v_dsr, q.salariototal AS totalsalario,
         f.descfuncao AS nomefuncao, e.descrescala AS nomeescala, sf.pisosalarialpadrao AS v_piso, k.descricao AS v_arredonda,
         sf.adicnoturno_inicio AS v_hnini, sf.adicnoturno_fim AS v_hnfim,
         sf.booladicnoturnoextendido, sf.booladicnoturnoreduzida, sf.horassemanais,
         e.diasuteissemana, e.diasuteismes, e.constipocalc,
         round(coalesce(q.funcionarios, 0) * coalesce(q.salariototal, 0), 4) AS totalfuncao
    FROM gxr.prop_planilhaquadro q
    JOIN gxr.prop_planilha p ON p.codplanilha = q.codplanilha
    LEFT JOIN gxr.rhu_funcao f ON f.codfuncao = q.codfuncao
    LEFT JOIN gxr.rhu_sindicatofuncao sf ON sf.codsindicato = p.codsindicato AND sf.codfuncao = q.codfuncao
    LEFT JOIN gxr.rhu_escala e ON e.codescala = q.codescala
    LEFT JOIN gxr.prop_constante k ON k.codconstante = q.consarredonda
   WHERE q.codplanilha IN (SELECT p2.codplanilha FROM gxr.vw_prop_planilha p2);

GRANT SELECT ON gxr.vw_prop_constante, gxr.vw_prop_planilhaquadro TO gxr_usuario;
