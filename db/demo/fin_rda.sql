-- Reimbursements and advances under "Financeiro": the module and its steps' access codes. The
-- administrator holds them all; the group OPERAÇÕES (joão) all but the financial release (193).
-- Three employees of the first company, with CPF and deposit account, and requests in
-- several states.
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

INSERT INTO gxr.fin_rda (idrda, constipo, consstatus, dhrda, idusuario, idempresa, idfuncionario, referentea,
                         valoradiantamento, dtvencimento, observacao) VALUES
  (1, 470, 480, '2026-12-01 09:10', 3, 1, 501, 'Visita técnica ao posto de Campinas', 500, '2026-12-05',
   'Hospedagem, alimentação e combustível.'),
  (2, 471, 482, '2026-12-03 14:20', 3, 1, 502, 'Compra emergencial de material de limpeza', NULL, NULL,
   'Compra feita no mercado ao lado da sede.'),
  (3, 470, 484, '2026-11-20 08:00', 1, 1, 501, 'Treinamento de vigilantes em Santos', 800, '2026-11-22',
   'Despesas da equipe de instrutores.');
SELECT setval('gxr.seq_fin_rda', 3);
INSERT INTO gxr.fin_rdaitem (idrda, iditem, dtgasto, descricao, valor, idccusto, idccontabil, codclassificacao) VALUES
  (2, 1, '2026-12-03', 'Desinfetante e panos', 86.40, 4, 1006, 9),
  (2, 2, '2026-12-03', 'Sacos de lixo', 32.90, 4, 1006, 9),
  (3, 1, '2026-11-22', 'Hotel (2 diárias)', 420.00, 1, 1006, 9),
  (3, 2, '2026-11-22', 'Alimentação', 185.50, 1, 1006, 9),
  (3, 3, '2026-11-23', 'Combustível', 130.00, 1, 1006, 7);
INSERT INTO gxr.fin_rdalib (idrda, constplib, dhliberacao, idusuario, observacao) VALUES
  (2, 490, '2026-12-03 15:00', 3, 'Reembolso autorizado pela gerência.'),
  (3, 490, '2026-11-20 10:00', 1, 'Adiantamento aprovado.'),
  (3, 491, '2026-11-24 09:00', 1, NULL),
  (3, 492, '2026-11-25 16:30', 1, 'Notas conferidas.');
