-- The cheque book, the payment release, the DDA import and the payables due under "Financeiro › Contas a Pagar"
-- for the administrator and the group OPERAÇÕES (joão).
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (866, 860, 6, 55, 'Cadastro de Cheques',                      'TdmSPAG_Cheque',   27, 1),
  (867, 860, 7, 55, 'Liberação de Títulos para Pagamento',      'TdmFIN_Liberacao', 27, 0),
  (868, 860, 8, 55, 'Varredura DDA',                            'TdmPAGA_DDA',      27, 0),
  (870, 860, 10, 55, 'Títulos a pagar',                         'TdmPAGA_Pendente', 27, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (866, 1), (866, 11), (867, 1), (867, 11), (868, 1), (868, 11),
  (870, 1), (870, 11);


-- The payables-due screen's access code for changing a title (renegotiation and release).
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (154, 870, 1, 57, 'Títulos a pagar: alterar título', NULL, NULL, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (154, 1), (154, 11);
