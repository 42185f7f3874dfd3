-- The contract list's menu entry and its actions (closing, reactivation, sheets, tax-data
-- validation), held by the administrator and the group OPERAÇÕES; the screens show an action
-- to whom holds it himself, so joão holds the actions (and the extras) in his own name too.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (396, 2, 18, 55, 'Contratos com Clientes', 'TdmCTCL_Contratos', NULL, 25, 0, 0, 0),
  (460, 396, 1, 57, 'Contratos: encerrar', NULL, NULL, NULL, 0, 0, 0),
  (198, 396, 2, 57, 'Contratos: ativar', NULL, NULL, NULL, 0, 0, 0),
  (162, 396, 3, 57, 'Contratos: planilhas', NULL, NULL, NULL, 0, 0, 0),
  (478, 396, 4, 57, 'Contratos: registrar validação', NULL, NULL, NULL, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES
  (396, 1), (460, 1), (198, 1), (162, 1), (478, 1),
  (396, 11), (460, 11), (198, 11), (162, 11), (478, 11),
  (460, 3), (198, 3), (162, 3), (478, 3), (394, 3);
-- The service invoice, the kind of invoice of both demo companies.
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES (322, 21, 'NFS-e de serviços')
  ON CONFLICT DO NOTHING;
INSERT INTO gxr.glb_empresanf (codempresa, constpnf, dtimplantacao, modelo, serie) VALUES
  (1, 322, '2026-01-01', 'NFSE', '1'), (2, 322, '2026-01-01', 'NFSE', '1');
-- The contract sheets' own actions: deleting a sheet, its reports, returning to the previous
-- version; the administrator holds them.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (125, 396, 5, 57, 'Planilhas de contrato: excluir', NULL, NULL, NULL, 0, 0, 0),
  (163, 396, 6, 57, 'Planilhas de contrato: relatórios', NULL, NULL, NULL, 0, 0, 0),
  (241, 396, 7, 57, 'Planilhas de contrato: retornar versão', NULL, NULL, NULL, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (125, 1), (163, 1), (241, 1);
