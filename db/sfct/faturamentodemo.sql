-- Contract billing on the demo menu: Financeiro › Faturamento › "Faturamento Pendente" with
-- its measuring right (156) and its report group (164), and "Pendências de contratos". The
-- administrator holds them all; the group OPERAÇÕES the list, joão the measuring right.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1280, 850, 30, 77, 'Faturamento', NULL, NULL, NULL, 0, 0, 0),
  (1281, 1280, 1, 55, 'Faturamento Pendente', 'TdmSFCT_Pendente', NULL, 25, 0, 0, 0),
  (156, 1281, 1, 57, 'Faturamento pendente: lançar medição', NULL, NULL, NULL, 0, 0, 0),
  (164, 1281, 2, 59, 'Relatórios', NULL, NULL, 37, 0, 0, 0),
  (1282, 1280, 2, 55, 'Pendências de contratos', 'TdmGXR_ContratoPendencias', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES
  (1280, 1), (1281, 1), (156, 1), (164, 1), (1282, 1),
  (1280, 11), (1281, 11), (1282, 11),
  (156, 3);
