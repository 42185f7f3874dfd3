-- The document module's demo: categories, the sharing kinds (constants of group 70, which
-- say why a document was shared; they grant nothing more than viewing) and the menu
-- entries of the document and attachment screens under "Administração › Documentos".
-- "Gestão de Documentos" is entry 1160: code 311 is the work posts' "Remover funcionário".
INSERT INTO gxr.doc_categoria (idcategoria, titulo, boolativo) VALUES
  (1, 'Contratos', 1), (2, 'Procedimentos', 1), (3, 'Certidões', 1), (4, 'Manuais antigos', 0);
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (70, 'Tipo do compartilhamento de documento');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (701, 70, 'Para conhecimento'), (702, 70, 'Para revisão'), (703, 70, 'Para aprovação');

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (310, 1,   4, 77, 'Documentos',                 NULL,                    NULL, 21, 0, 0, 1),
  (1160, 310, 1, 55, 'Gestão de Documentos',      'TdmGXRDocumento',       NULL, 21, 0, 0, 0),
  (312, 310, 2, 55, 'Visualização de Documentos', 'TdmgxrVeDoc',           NULL, 8,  0, 0, 0),
  (313, 310, 3, 55, 'Gerenciamento de Anexos',    'TdmGXR_gerenciaAnexos', NULL, 37, 0, 0, 1),
  (314, 310, 4, 55, 'Tabelas do Sistema',         'TdmGXRTabelas',         NULL, 16, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario)
  SELECT codmenu, 1 FROM gxr.glb_menu WHERE codmenu BETWEEN 310 AND 314 OR codmenu = 1160;
-- The group OPERAÇÕES (joão) holds the two document modules without their folder, as it
-- holds "Exemplos": the server grants them, the menu leaves them out.
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1160, 11), (312, 11);
