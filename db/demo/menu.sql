-- The demo menu: two groups with folders, a sub-menu, modules (the example register, once
-- and repeatable; the work posts, edited in the form the dictionary builds), the table editor
-- (editable and read-only), a stored-report entry (its report comes with the report
-- definitions) and built-in
-- commands. The administrator holds every entry; the group OPERAÇÕES (joão) holds the
-- operations group and the example module without its parents, which the program leaves
-- out. Entry 16 and the folder "Fabricante" (the maker's tools) are of restricted access:
-- only the maker's administrators see them.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (5,  2,    3, 55, 'Exemplos',                     'TdmExemplo',        NULL, 5,  0, 0, 1),
  (6,  2,    4, 55, 'Exemplos',                     'TdmExemplo',        NULL, 6,  1, 0, 0),
  (7,  2,    5, 70, 'Tabela de exemplos',           'VW_DEMO_EXEMPLO',   NULL, 7,  0, 0, 1),
  (8,  2,    6, 70, 'Consulta de exemplos',         'VW_DEMO_EXEMPLO;L', NULL, 8,  0, 0, 0),
  (17, 2,    7, 55, 'Postos de trabalho',           'TdmDemoPosto',      NULL, 39, 0, 0, 1),
  (66, 2,    8, 55, 'Empresas',                     'TdmPCTB_Empresa',   NULL, 25, 0, 0, 1),
  (67, 2,    9, 55, 'Bancos',                       'TdmPCTB_banco',     NULL, 42, 0, 0, 0),
  (18, 2,   10, 55, 'Acessos',                      'TdmGXRAcessos',     NULL, 25, 0, 0, 0),
  (9,  1,    2, 77, 'Ferramentas',                  NULL,                NULL, 43, 0, 0, 0),
  (10, 9,    1, 74, 'Trocar senha',                 '1',                 NULL, 31, 0, 0, 0),
  (11, 9,    2, 74, 'Monitor de desempenho',        '5',                 NULL, 29, 0, 0, 0),
  (12, 9,    3, 74, 'Recarregar menu',              '6',                 NULL, 12, 0, 0, 1),
  (13, 9,    4, 74, 'Alternar menu lateral',        '8',                 NULL, 13, 0, 0, 0),
  (14, 9,    5, 69, 'Configurações',                NULL,                NULL, 28, 0, 0, 1),
  (19, 9,    6, 55, 'Usuários conectados',          'TdmGXR_Conectados', NULL, 29, 0, 0, 0),
  (15, 14,   1, 74, 'Certificado digital',          '2',                 NULL, 15, 0, 0, 0),
  (16, 14,   2, 74, 'Gerenciador do banco',         '3',                 NULL, 16, 0, 1, 0),
  (50, 1,    3, 77, 'Fabricante',                   NULL,                NULL, 28, 0, 1, 1),
  (51, 50,   1, 55, 'Aplicativos',                  'TdmVIZI_aplicativo', NULL, 27, 0, 1, 0),
  (52, 50,   2, 55, 'Histórico de Versões',         'TdmGXR_HistoricoVersao', NULL, 29, 0, 1, 0),
  (53, 50,   3, 55, 'Clientes GXR',                 'TdmGXR_ClienteImplantado', NULL, 25, 0, 1, 1),
  (54, 50,   4, 55, 'DBLinks',                      'TdmGXR_DBLinks',    NULL, 16, 0, 1, 0),
  (55, 50,   5, 55, 'Cópias de segurança',          'TdmADM_Backup',     NULL, 16, 0, 1, 1),
  (56, 50,   6, 55, 'Jobs',                         'TdmGXR_jobs',       NULL, 12, 0, 1, 0),
  (20, NULL, 2, 58, 'Operações',                    NULL,                NULL, 20, 0, 0, 0),
  (21, 20,   1, 77, 'Contratos',                    NULL,                NULL, 21, 0, 0, 0),
  (22, 21,   1, 74, 'Contratos no mapa',            '7',                 NULL, 22, 0, 0, 0),
  (23, 21,   2, 74, 'Recebimento de mercadorias',   '13',                NULL, 27, 0, 0, 0),
  (24, 21,   3, 80, 'Relatórios',                   NULL,                NULL, 37, 0, 0, 1),
  (25, 24,   1, 56, 'Contratos ativos',             NULL,                1,    37, 0, 0, 0),
  (26, 20,   2, 77, 'Pessoal',                      NULL,                NULL, 25, 0, 0, 0),
  (27, 26,   1, 74, 'Sincronizar folha',            '12',                NULL, 44, 0, 0, 0),
  (28, 26,   2, 74, 'Crachás e termos',             '11',                NULL, 30, 0, 0, 0),
  (29, 26,   3, 74, 'Relatório de custos',          '10',                NULL, 26, 0, 0, 0),
  (30, 26,   4, 74, 'Terminal de vendas',           '4',                 NULL, 32, 0, 0, 0);
-- The example module's reports (type 59 under its entry): the search form's "Relatórios".
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (40, 5,  1, 59, 'Relatórios',                   NULL,                NULL, 37, 0, 0, 0),
  (41, 40, 1, 56, 'Exemplos por empresa',         NULL,                2,    37, 0, 0, 0);
UPDATE gxr.glb_menu SET idimageminterna = CASE codmenu WHEN 1 THEN 41 WHEN 3 THEN 25 WHEN 4 THEN 42 ELSE codmenu END
 WHERE codmenu IN (1, 2, 3, 4);
SELECT setval('gxr.seq_glb_menu', 1000);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) SELECT codmenu, 1 FROM gxr.glb_menu;
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT codmenu, 11 FROM gxr.glb_menu WHERE codmenu IN (5, 20, 21, 22, 23, 24, 25);

-- An alert for the administrator: examples of a value above 5,000.
INSERT INTO gxr.cdp_alerta (idalerta, titulo, sqlalerta, constpacao, parametro, imagembotao) VALUES
  (1, 'Exemplos de valor alto',
   'SELECT count(*) || '' exemplo(s) com valor acima de R$ 5.000,00.'' AS mensagem FROM vw_demo_exemplo'
   || ' WHERE valor > 5000 HAVING count(*) > 0', 5001, 'TdmExemplo', 5);
INSERT INTO gxr.cdp_alertausuario (idalerta, codusuario) VALUES (1, 1);

-- WQM, the quality program: registered for the groups FINANCEIRO (admin) and OPERAÇÕES
-- (joão); maria may not use it. Its menu is fixed in the program; these entries carry the
-- sequence codes by which it shows or hides its items (0 "Parametrização" and its four
-- registers 7-10, 1 "Medição" with 5, 6 and the automatic ones 13-16). FINANCEIRO holds all
-- of them, OPERAÇÕES "Parametrização" only.
INSERT INTO gxr.glb_sistema (codsistema, sigla, descricao, apelido, ordemsistema) VALUES
  (13, 'WQM', 'GESTÃO DA QUALIDADE', 'Qualidade', 2);
SELECT setval('gxr.seq_glb_sistema', 100);
INSERT INTO gxr.glb_sistemagrupo (codsistema, codgrupo, consativo) VALUES (13, 10, 1), (13, 11, 1);
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, codsistema, sequencia) VALUES
  (101, NULL, 1, 69, 'Parametrização',                   13, 0),
  (102, 101,  1, 55, 'Gestores',                         13, 7),
  (103, 101,  2, 55, 'Processos',                        13, 8),
  (104, 101,  3, 55, 'Perspectivas',                     13, 9),
  (105, 101,  4, 55, 'Indicadores',                      13, 10),
  (106, NULL, 2, 69, 'Medição',                          13, 1),
  (107, 106,  1, 55, 'Alimentação',                      13, 5),
  (108, 106,  2, 55, 'Importação',                       13, 6),
  (109, 106,  3, 55, 'Automático GCO (Real x Previsto)', 13, 13),
  (110, 106,  4, 55, 'Automático Adimplência',           13, 14),
  (111, 106,  5, 55, 'Automático GCO',                   13, 15),
  (112, 106,  6, 55, 'Automático Causa Trabalhista',     13, 16);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT codmenu, 10 FROM gxr.glb_menu WHERE codsistema = 13;
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT codmenu, 11 FROM gxr.glb_menu WHERE codsistema = 13 AND codmenu BETWEEN 101 AND 105;

-- The treasury's registers under "Financeiro": the administrator and the group OPERAÇÕES
-- (joão) hold them; maria does not.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (850, NULL, 4, 58, 'Financeiro',               NULL,                      26, 0),
  (851, 850,  1, 77, 'Cadastros',                NULL,                      28, 0),
  (852, 851,  1, 55, 'Histórico Padrão',         'TdmLVCX_HistoricoPadrao', 37, 0),
  (853, 851,  2, 55, 'Classificação Financeira', 'TdmFIN_Classificacao',    21, 0),
  (854, 851,  3, 55, 'Tipos de Documentos',      'TdmFIN_TipoDocumento',    27, 1),
  (855, 851,  4, 55, 'Tipo de Valor Extra',      'TdmFIN_TipoExtra',        42, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT codmenu, u.codusuario FROM gxr.glb_menu, (VALUES (1), (11)) u(codusuario) WHERE codmenu BETWEEN 850 AND 855;
