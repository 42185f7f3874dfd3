-- The demo's technical visits: the menu entry "Visita técnica" (1180), held by the administrator
-- and the group OPERAÇÕES (joão), maria none; two requests of the demo project in the first
-- company, one scheduled and one carried out, each with its survey's staff and equipment.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1180, 2, 20, 55, 'Visita técnica', 'TdmPRSP_VisitaTecnica', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1180, 1), (1180, 11);

INSERT INTO gxr.dvcl_solicitacao (codsolicitacao, dhagendamento, codempresa, constipo, solicitante, solicitado,
                                  codprojeto, vlmatconsumo, vlmataplicacao, observacoes, conssituacao)
  OVERRIDING SYSTEM VALUE VALUES
  (1, '2027-02-10 09:30', 1, 40, 'JOÃO FINANCEIRO', 'CARLOS (ENGENHARIA)', 1, 1200, 3500,
   'Levantar a portaria e o controle de acesso das duas torres.', 60),
  (2, '2027-01-20 14:00', 1, 41, 'ADMINISTRADOR', 'MARTA (MANUTENÇÃO)', 1, 800, 0,
   'Visita feita com o síndico; falta fechar o quadro de manutenção.', 61);
SELECT setval(pg_get_serial_sequence('gxr.dvcl_solicitacao', 'codsolicitacao'), 100);

INSERT INTO gxr.dvcl_solicitacaoqdr (codsolicitacao, item, quantidade, funcao, escala, consepibasico, consepinr10,
    consepcnr10, consfernr10, consespnr10, consmednr10, consrefrige, conseletric, consinstrum, consmecanic,
    conssoldasr, consencanad, conscivil, adicionais, salario, vlrefeicao, vltransporte, vlcestabasica, vlassmedica) VALUES
  (1, 1, 4, 'PORTEIRO', '12X36 DIURNO', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'NOTURNO 20%', 2150, 660, 290, 180, 220),
  (1, 2, 2, 'CONTROLADOR DE ACESSO', '5X2 COMERCIAL', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'NENHUM', 2300, 660, 290, 180, 220),
  (2, 1, 1, 'ELETRICISTA DE MANUTENÇÃO', '5X2 COMERCIAL', 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 'PERICULOSIDADE 30%', 3400, 660, 290, 180, 220),
  (2, 2, 1, 'AUXILIAR DE MANUTENÇÃO', '5X2 COMERCIAL', 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 'NENHUM', 1950, 660, 290, 180, 220);
INSERT INTO gxr.dvcl_solicitacaoeqp (codsolicitacao, item, constipo, quantidade, descricao, valor) VALUES
  (1, 1, 54, 2, 'RÁDIO COMUNICADOR HT', 650),
  (1, 2, 53, 1, 'DETECTOR DE METAIS PORTÁTIL', 480),
  (2, 1, 52, 1, 'MALETA DE FERRAMENTAS ISOLADAS NR10', 1350);
