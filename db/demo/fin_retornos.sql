-- The payables returns under "Financeiro › Contas a Pagar" for the administrator and the group
-- OPERAÇÕES (joão).
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (1220, 860, 11, 55, 'Retorno do Banco', 'TdmPAGA_Retorno', 27, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1220, 1), (1220, 11);
