-- The work posts' demo: the entry "Postos de Trabalho" under "Operações › Contratos" with its
-- action 311 "Remover funcionário" (the administrator only), three inspectors, employees, the
-- posts of PORTARIA (cost centre 101) and LIMPEZA (102) with their postings, and an approved
-- sheet of contract 1 whose staffing (the PAC) asks for more posts than there are.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1161, 21, 3, 55, 'Postos de Trabalho', 'TdmCTCL_Postos', NULL, 25, 0, 0, 1),
  (311, 1161, 1, 57, 'Postos de trabalho: remover funcionário', NULL, NULL, NULL, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1161, 1), (311, 1), (1161, 11);

INSERT INTO gxr.ctcl_postoinspetor (idpostoinspetor, descpostoinspetor, nomepostoinspetor, boolativo) VALUES
  (1, 'CARLOS ALBERTO MENDES', 'CARLOS', 1),
  (2, 'SANDRA REGINA COSTA', 'SANDRA', 1),
  (3, 'WALTER DIAS (desligado)', 'WALTER', 0);

UPDATE gxr.rhu_funcionario SET codfuncao = 901 WHERE codfuncionario = 501;
UPDATE gxr.rhu_funcionario SET codfuncao = 903 WHERE codfuncionario = 502;
UPDATE gxr.rhu_funcionario SET codfuncao = 901 WHERE codfuncionario = 503;
INSERT INTO gxr.rhu_funcionario (codfuncionario, re, nome, codempresa, codccusto, codfuncao) VALUES
  (1160, '1160', 'ROBERTO ALVES NUNES', 1, 1, 902),
  (1161, '1161', 'LUCIANA FERREIRA', 1, 2, 903),
  (1162, '1162', 'ANDERSON PEREIRA', 1, 1, 901);

-- Posts: PORTARIA's day and night guards, a receptionist post without postings; LIMPEZA's cleaners.
INSERT INTO gxr.ctcl_posto (idposto, idccusto, item, idfuncao, consfrequencia, horainicio, horafinal, dtinicio,
                            conssituacao, intalmoco, intremunerado, conscobreferias, descricaocomplementar) VALUES
  (1160, 1, 1, 901, 603, '2025-01-01 07:00', '2025-01-01 19:00', '2025-01-01', 210, 1, 1, 630, 'Portaria principal, diurno'),
  (1161, 1, 2, 902, 603, '2025-01-01 19:00', '2025-01-01 07:00', '2025-01-01', 210, 1, 1, 630, 'Portaria principal, noturno'),
  (1162, 1, 3, 901, 601, '2025-01-01 08:00', '2025-01-01 17:00', '2025-02-01', 210, 1, 0, 631, 'Recepção'),
  (1163, 2, 1, 903, 601, '2025-01-01 08:00', '2025-01-01 17:00', '2025-01-01', 210, 1, 0, 631, 'Limpeza do térreo'),
  (1164, 2, 2, 903, 602, '2025-01-01 06:00', '2025-01-01 14:20', '2025-01-01', 211, 1, 0, 631, 'Limpeza do anexo (encerrado)');
INSERT INTO gxr.ctcl_postoescala (idpostoescala, idposto, item, idescala, dtinicio, dtfolgaini, idpostoinspetor,
                                  constipoescala, codfuncionario, dtalocacao) VALUES
  (1160, 1160, 1, 2, '2025-01-01', '2025-01-02', 1, 220, 501, '2025-01-01'),
  (1161, 1160, 2, 2, '2025-01-02', '2025-01-03', 1, 220, 503, '2025-01-02'),
  (1162, 1161, 1, 2, '2025-01-01', '2025-01-02', 1, 220, 1160, '2025-01-01'),
  (1163, 1161, 2, 2, '2026-11-10', '2026-11-10', 2, 222, 502, '2026-11-10'),
  (1164, 1163, 1, 1, '2025-01-06', '2025-01-11', 2, 220, 1161, '2025-01-06'),
  (1165, 1162, 1, 1, '2026-10-05', '2026-10-10', 2, 221, 1162, '2026-10-05');

-- The approved sheet of contract 1: two guards 12x36 by day and two by night, and two
-- cleaners 5x2 for PORTARIA (the cleaners belong to the sheet, not to the posts above).
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, observacoes) VALUES (64, 1, 'Portaria e limpeza');
INSERT INTO gxr.prop_planilhaquadro (codplanilha, coditem, codfuncao, codescala, hrinicio, hrtermino, intervalo,
                                     cargahoraria, cargahorariames, horasdia, quantidade, folguistas, funcionarios,
                                     consnoturno, qdedias, salariobase, salariototal, observacao) VALUES
  (64, 1, 901, 2, '2025-01-01 07:00', '2025-01-01 19:00', 1, 12, 180, 12, 2, 100, 4, 0, 15, 2200, 3100, 'Portaria diurna'),
  (64, 2, 902, 2, '2025-01-01 19:00', '2025-01-01 07:00', 1, 12, 180, 12, 2, 100, 4, 1, 15, 2200, 3650, 'Portaria noturna'),
  (64, 3, 903, 1, '2025-01-01 08:00', '2025-01-01 17:00', 1, 8, 176, 8, 2, 0, 2, 0, 22, 1650, 1900, 'Limpeza');
INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, conssituacao, codplanilha, dtinicio)
  VALUES (1160, 'PORTARIA E LIMPEZA', 1, 141, 64, '2025-01-01');
-- New rows are numbered after the demo's.
SELECT setval(pg_get_serial_sequence('gxr.ctcl_postoinspetor', 'idpostoinspetor'), 100);
SELECT setval(pg_get_serial_sequence('gxr.ctcl_posto', 'idposto'), 2000);
SELECT setval(pg_get_serial_sequence('gxr.ctcl_postoescala', 'idpostoescala'), 2000);
