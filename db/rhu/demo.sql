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

-- The registers of human resources: the union's supplier, rules and coverage, a second union,
-- the agreement raises, the scales' days (an inactive scale too), the functions' details and
-- the payroll events with their accounts.
INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento) VALUES
  (40, 'SINDICATO DOS VIGILANTES DE SÃO PAULO', 'SINDVIG-SP', '60.456.078/0001-47'),
  (41, 'SINDICATO DOS EMPREGADOS EM ASSEIO E CONSERVAÇÃO DE CAMPINAS', 'SIEMACO CAMPINAS', '61.222.333/0001-05');
INSERT INTO gxr.glb_fornecedor (codfornecedor, conssituacao, consforneceprodutos) VALUES (40, 151, 0), (41, 151, 0);
UPDATE gxr.rhu_sindicato
   SET apelido = 'SINDVIG-SP', adicnoturno_inicio = 22,
       adicnoturno_fim = 5, mesdissidio = 1, pisosalarialpadrao = 2380.00, perchoraextra = 50,
       constipocalcinsalub = 80, perinsalubambcontam = 40, booladicnoturnoextendido = 1, adicnoturno_perc = 20,
       boolpericulosidade_rv = 1, booladicnoturnoreduzida = 1, codfornecedor = 40
 WHERE codsindicato = 1;
INSERT INTO gxr.rhu_sindicato (codsindicato, nomesindicato, apelido, horasmes, adicnoturno_inicio, adicnoturno_fim,
                               mesdissidio, pisosalarialpadrao, perchoraextra, constipocalcinsalub, perinsalubambcontam,
                               booladicnoturnoextendido, adicnoturno_perc, boolpericulosidade_rv,
                               booladicnoturnoreduzida, codfornecedor) VALUES
  (2, 'SINDICATO DOS EMPREGADOS EM ASSEIO E CONSERVAÇÃO DE CAMPINAS', 'SIEMACO CAMPINAS', 220, 22, 5, 3, 1612.00,
   60, 81, 40, 0, 20, 0, 1, 41);
INSERT INTO gxr.rhu_sindicatofuncao (codsindicato, codfuncao, conspadrao, salariobase, pisosalarialpadrao, insalubridade,
                                     periculosidade, percgratificacao) VALUES
  (2, 903, 1, 1612.00, 1612.00, 40, 0, 0);
INSERT INTO gxr.rhu_sindicatoestado (codsindicato, codestado) VALUES (2, 35);
INSERT INTO gxr.rhu_sindicatocidade (codsindicato, codestadocidade) VALUES (1, 3550308), (1, 3509502), (2, 3509502);
UPDATE gxr.rhu_sindicatoevento
   SET detalhe = CASE codtipoevento WHEN 1 THEN 'Por dia trabalhado' WHEN 2 THEN 'Vigilante patrimonial'
                                    ELSE 'Mensal, a partir do 3º mês' END,
       constpvalor = CASE codtipoevento WHEN 2 THEN 72 ELSE 70 END,
       consformacusto = CASE codtipoevento WHEN 2 THEN 0 ELSE 1 END
 WHERE codsindicato = 1;
INSERT INTO gxr.rhu_sindicatoevento (codsindicato, codtipoevento, valor, constpvalor, detalhe, consformacusto) VALUES
  (2, 1, 28.00, 70, 'Por dia trabalhado', 1), (2, 2, 1612.00, 72, 'Auxiliar de limpeza', 0);
INSERT INTO gxr.rhu_sindicatodissidio (codsindicato, anodissidio, faixainicial, faixafinal, percentual) VALUES
  (2, 2024, 0, 3000.00, 5.5), (2, 2024, 3000.01, 99999.99, 4.0), (2, 2025, 0, 99999.99, 6.0);

UPDATE gxr.rhu_escala SET conspagaferiado = 1, consfolgaemferiado = 21,
                          constemcobertura = 1 WHERE codescala IN (1, 2, 3);
INSERT INTO gxr.rhu_escala (codescala, descrescala, diasuteissemana, diasuteismes, constipocalc, duracao, diasuteis,
                            consativo) VALUES (4, '4x2 (desativada)', 4.67, 20, 31, 6, 4, 0);
INSERT INTO gxr.rhu_escaladia (codescala, coddia, constipo, reducao, especial_inicio, especial_final)
SELECT 1, d, CASE WHEN d <= 5 THEN 60 ELSE 61 END, 0, NULL::timestamp, NULL::timestamp FROM generate_series(1, 7) d
UNION ALL SELECT 2, 1, 60, 0, NULL, NULL UNION ALL SELECT 2, 2, 61, 0, NULL, NULL
UNION ALL SELECT 3, d, CASE WHEN d = 6 THEN 62 WHEN d = 7 THEN 61 ELSE 60 END, CASE WHEN d = 6 THEN 4 ELSE 0 END,
                 CASE WHEN d = 6 THEN '2000-01-01 08:00'::timestamp END, CASE WHEN d = 6 THEN '2000-01-01 12:00'::timestamp END
            FROM generate_series(1, 7) d
UNION ALL SELECT 4, d, CASE WHEN d <= 4 THEN 60 ELSE 61 END, 0, NULL, NULL FROM generate_series(1, 6) d;

UPDATE gxr.rhu_funcao
   SET codcbo = CASE codfuncao WHEN 903 THEN '5143-20' ELSE '5173-30' END,
       porcentagempericul = CASE codfuncao WHEN 903 THEN 0 ELSE 30 END,
       porcentageminsalub = CASE codfuncao WHEN 903 THEN 40 ELSE 0 END,
       codexterno = 'F' || codfuncao, consanaliserhsafe = CASE codfuncao WHEN 902 THEN 1 ELSE 0 END
 WHERE codfuncao IN (901, 902, 903);
INSERT INTO gxr.rhu_funcao (codfuncao, descfuncao, consativo, conscomercial, codcbo, horassemanais)
  VALUES (904, 'Encarregado de limpeza', 1, 0, '5143-05', 44), (905, 'Ascensorista', 0, 0, '5141-05', 36);
INSERT INTO gxr.rhu_funcaoequivalente (idfuncaoequivalente, codfuncao, codequivalente) VALUES (1, 902, 901), (2, 901, 902);
SELECT setval(pg_get_serial_sequence('gxr.rhu_funcaoequivalente', 'idfuncaoequivalente'), 100);

INSERT INTO gxr.ctb_planoconta (codplanoconta, codresumido, descrconta, estrutura, constipoestrutura) VALUES
  (1020, 71, 'Salários a pagar',           '2.1.2.01.001', 312),
  (1021, 72, 'INSS a recolher',            '2.1.2.02.001', 312),
  (1022, 73, 'Vale-transporte a recuperar', '1.1.3.01.001', 311);
INSERT INTO gxr.rhu_evento (codevento, nomeevento, constipoevento, codeventoexterno, opedebid, opecreid, admdebid, admcreid)
VALUES
  (1, 'Salário base',           1, '0001', 1005, 1020, 1006, 1020),
  (2, 'Adicional noturno',      1, '0025', 1005, 1020, NULL, NULL),
  (3, 'Horas extras 50%',       1, '0030', 1005, 1020, 1006, 1020),
  (4, 'INSS',                   2, '0901', 1020, 1021, 1020, 1021),
  (5, 'Vale-transporte',        2, '0910', 1020, 1022, NULL, NULL),
  (6, 'Base de cálculo do FGTS', 3, '0950', NULL, NULL, NULL, NULL);
SELECT setval(pg_get_serial_sequence('gxr.rhu_evento', 'codevento'), 100);

-- The HR registers under "Recursos Humanos": the administrator and the group OPERAÇÕES
-- (joão) hold them; maria does not.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (960, NULL, 5, 58, 'Recursos Humanos',        NULL,                  25, 0),
  (961, 960,  1, 77, 'Cadastros',               NULL,                  28, 0),
  (962, 961,  1, 55, 'Escalas de Trabalho',     'TdmFUNC_Escala',      21, 0),
  (963, 961,  2, 55, 'Funções',                 'TdmFUNC_Funcao',      25, 0),
  (964, 961,  3, 55, 'Sindicatos',              'TdmFUNC_Sindicato',   27, 0),
  (965, 961,  4, 55, 'Salário Mínimo',          'TdmPCTB_RHSalMinimo', 42, 1),
  (966, 961,  5, 55, 'Parametrização da Folha', 'TdmPCTB_RHParam',     37, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT codmenu, u.codusuario FROM gxr.glb_menu, (VALUES (1), (11)) u(codusuario) WHERE codmenu BETWEEN 960 AND 966;
