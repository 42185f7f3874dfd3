-- Demo staffing data: the minimum wage, the functions of the demo union and the work scales.
INSERT INTO gxr.rhu_salariominimo (dtvigor, salario, normalegal, dtdou) VALUES
  ('2023-05-01', 1320.00, 'Lei 14.663/2023', '2023-08-29'),
  ('2024-01-01', 1412.00, 'Decreto 11.864/2023', '2023-12-28');
INSERT INTO gxr.rhu_funcao (codfuncao, descfuncao, consativo)
SELECT v.codfuncao, v.descfuncao, 1
  FROM (VALUES (901::numeric, 'Vigilante'), (902, 'Vigilante noturno'), (903, 'Auxiliar de limpeza')) v(codfuncao, descfuncao)
 WHERE NOT EXISTS (SELECT 1 FROM gxr.rhu_funcao f WHERE f.codfuncao = v.codfuncao);
INSERT INTO gxr.rhu_sindicatofuncao (codsindicato, codfuncao, conspadrao, salariobase, pisosalarialpadrao, insalubridade,
                                     periculosidade, boolpericulosidade_rv, percgratificacao, horassemanais,
                                     perchoraextra, adicnoturno_inicio, adicnoturno_fim, adicnoturno_perc,
                                     booladicnoturnoextendido, booladicnoturnoreduzida) VALUES
  (1, 901, 1, 2200.00, 2380.00, 0, 30, 0, 0, 44, 50, 22, 5, 20, 0, 1),
  (1, 902, 1, 2000.00, 2380.00, 0, 30, 1, 5, 44, 50, 22, 5, 20, 0, 1),
  (1, 903, 0, 1500.00, 1412.00, 20, 0, 0, 0, 44, 50, 22, 5, 20, 0, 1);
INSERT INTO gxr.rhu_escala (codescala, descrescala, diasuteissemana, diasuteismes, constipocalc, folguistas,
                            consprovferiado, duracao, diasuteis) VALUES
  (1, '5x2 (segunda a sexta)', 5, 22, 31, 0, 0, 7, 5),
  (2, '12x36', 3.5, 15, 33, 100, 1, 2, 1),
  (3, '6x1', 6, 26, 30, 20, 1, 7, 6);
