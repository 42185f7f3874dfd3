-- The demo's sales pipeline: prospect and project statuses, segments, origins, regions,
-- representatives (the administrator and joão), kinds of contact and visit, tags, a current
-- supplier, modalities (530 private, 531 public tender) and the menu entries of "Prospecção"
-- and "Projetos", with the projects tab of a prospect (276) and the representative filter
-- (484); held by the administrator and the group OPERAÇÕES (joão), maria none.
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (250, 25, 'INDICAÇÃO'), (251, 25, 'PROSPECÇÃO ATIVA'), (252, 25, 'SITE');
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (39, 'Modalidade do projeto');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (530, 39, 'NEGOCIAÇÃO PRIVADA'), (531, 39, 'LICITAÇÃO PÚBLICA');

INSERT INTO gxr.dvcl_statusprospeccao (codstatus, nomestatus, constipostatus, boolativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'EM PROSPECÇÃO', 10, 1), (2, 'QUALIFICADA', 10, 1), (3, 'DESCARTADA', 13, 1), (4, 'ANTIGA', 10, 0);
INSERT INTO gxr.dvcl_statusprojeto (codstatusproj, nomestatusproj, constipostatus, ordem, boolativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'EM NEGOCIAÇÃO', 10, 1, 1), (2, 'GANHO', 11, 2, 1), (3, 'PERDIDO', 13, 3, 1);
INSERT INTO gxr.dvcl_segmento (idsegmento, descsegmento, consativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'CONDOMÍNIOS', 1), (2, 'INDÚSTRIA', 1);
INSERT INTO gxr.dvcl_origem (idorigem, descorigem, consativo, consindicacao) OVERRIDING SYSTEM VALUE VALUES
  (1, 'FEIRA', 1, 0), (2, 'CLIENTE ATUAL', 1, 1);
INSERT INTO gxr.dvcl_regiao (idregiao, descregiao, consativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'CAPITAL', 1), (2, 'INTERIOR', 1);
INSERT INTO gxr.dvcl_representante (codrepresentante, codusuario, consativo) OVERRIDING SYSTEM VALUE VALUES (1, 1, 1), (2, 3, 1);
INSERT INTO gxr.dvcl_tpcontato (idtpcontato, desctpcontato, consativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'COMERCIAL', 1), (2, 'FINANCEIRO', 1);
INSERT INTO gxr.dvcl_tpatend (idtpatend, desctpatend, consativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'VISITA', 1), (2, 'LIGAÇÃO', 1);
INSERT INTO gxr.dvcl_etiqueta (idetiqueta, descetiqueta, consativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'PRIORIDADE', 1), (2, 'RETORNAR', 1);
INSERT INTO gxr.dvcl_terceira (codterceira, nometerceira, boolativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'SEGURA SERVIÇOS', 1);
SELECT setval(pg_get_serial_sequence('gxr.' || t, k), 100)
  FROM (VALUES ('dvcl_statusprospeccao', 'codstatus'), ('dvcl_statusprojeto', 'codstatusproj'),
               ('dvcl_segmento', 'idsegmento'), ('dvcl_origem', 'idorigem'), ('dvcl_regiao', 'idregiao'),
               ('dvcl_tpcontato', 'idtpcontato'), ('dvcl_tpatend', 'idtpatend'), ('dvcl_etiqueta', 'idetiqueta'),
               ('dvcl_terceira', 'codterceira'), ('dvcl_representante', 'codrepresentante')) s(t, k)
 WHERE pg_get_serial_sequence('gxr.' || t, k) IS NOT NULL;
UPDATE gxr.dvcl_prospeccao SET codstatus = 1, idsegmento = 1, idorigem = 1, idregiao = 1, constipoorigem = 250,
                               idrepresentante = 1 WHERE codprospeccao = 1;
UPDATE gxr.dvcl_projeto SET codstatusproj = 1, idrepresentante = 1, consmodalidade = 530, boolvistoria = 0,
                            boolregaverb = 0 WHERE codprojeto = 1;

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (274, 2, 18, 55, 'Prospecção', 'TdmPRSP_Prospeccao', NULL, 25, 0, 0, 0),
  (275, 2, 19, 55, 'Projetos', 'TdmPROP_Projetos', NULL, 25, 0, 0, 0),
  (276, 274, 1, 57, 'Prospecção: projetos', NULL, NULL, NULL, 0, 0, 0),
  (484, 274, 2, 57, 'Prospecção: todos os representantes', NULL, NULL, NULL, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES
  (274, 1), (275, 1), (276, 1), (484, 1), (274, 11), (275, 11), (276, 11);
-- The current structure of a qualified service.
INSERT INTO gxr.dvcl_constante (codgrupo, codconstante, descricao) VALUES
  (3, 1, 'TERCEIRIZADA'), (3, 2, 'PRÓPRIA'), (3, 3, 'NÃO POSSUI');
