-- Reimbursements and advances under "Financeiro": the module and its steps' access codes. The
-- administrator holds them all; the group OPERAÇÕES (joão) all but the financial release (193).
-- Three employees of the first company, with CPF and deposit account.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (890, 850, 9, 55, 'Reembolso de Despesas / Adiantamento', 'TdmSPAG_RDA', 27, 1),
  (236, 890, 1, 57, 'RDA: finalizar prestação de contas', NULL, NULL, 0),
  (242, 890, 2, 57, 'RDA: liberar adiantamento',          NULL, NULL, 0),
  (195, 890, 3, 57, 'RDA: aprovar gastos',                NULL, NULL, 0),
  (194, 890, 4, 57, 'RDA: retornar para prestação de contas', NULL, NULL, 0),
  (193, 890, 5, 57, 'RDA: liberar financeiro',            NULL, NULL, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES
  (890, 1), (236, 1), (242, 1), (195, 1), (194, 1), (193, 1),
  (890, 11), (236, 11), (242, 11), (195, 11), (194, 11);

INSERT INTO gxr.rhu_funcionario (codfuncionario, re, nome, codempresa, codccusto, conssituacao, cpf, codbanco,
                                 depagencia, depagenciadig, depconta, depcontadig, deptipoconta) VALUES
  (501, '0501', 'PAULO ROBERTO SILVA',  1, 1, 90, '390.533.447-05', 1, '1234', '5', '45678', '9', 'Corrente'),
  (502, '0502', 'MARCIA CRISTINA LIMA', 1, 4, 90, '111.444.777-35', 3, '0450', NULL, '12345', '6', 'Corrente'),
  (503, '0503', 'JORGE SANTOS',         1, 2, 91, '935.411.347-80', NULL, NULL, NULL, NULL, NULL, NULL);
