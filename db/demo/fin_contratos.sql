-- Supplier contracts under "Financeiro › Contas a Pagar" for the administrator and the group
-- OPERAÇÕES (joão): release, renegotiation, receiving and cancelling a receipt are access codes
-- of the screen (type 57), all four given to the group; seeing every contract (183) is the
-- administrator's only, so joão sees the contracts he is responsible for.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (869, 860, 9, 55, 'Contratos com Fornecedores', 'TdmSPAG_Contrato', 27, 1);
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (183, 869, 1, 57, 'Contratos: ver todos os contratos', NULL, NULL, NULL, 0, 0, 0),
  (197, 869, 2, 57, 'Contratos: liberar contrato', NULL, NULL, NULL, 0, 0, 0),
  (476, 869, 3, 57, 'Contratos: renegociar', NULL, NULL, NULL, 0, 0, 0),
  (333, 869, 4, 57, 'Contratos: receber documento', NULL, NULL, NULL, 0, 0, 0),
  (309, 869, 5, 57, 'Contratos: cancelar recebimento', NULL, NULL, NULL, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES
  (869, 1), (183, 1), (197, 1), (476, 1), (333, 1), (309, 1),
  (869, 11), (197, 11), (476, 11), (333, 11), (309, 11);

-- Two contracts of the head office with its security company: cleaning, under joão and
-- released, half to each of two cost centres; the surveillance one under the administrator,
-- awaiting release.
INSERT INTO gxr.fin_contrato (codcontrato, codempresa, codfornecedor, descricao, numerocontrato, dtinicio, valor,
                              percretemirrf, percreteminss, codtipodocumento, codclassificacao, consformaref,
                              diafechamento, diavencimento, constpdiavencto, codusuarioresp, consperiodicidade,
                              intervaloperiodicidade, constpvalor, consformarateio, conssituacao, codusuarioliberou,
                              dhliberacao, codusuario)
VALUES (1, 1, 2, 'Limpeza da sede', 'CT-2026/014', '2026-12-01', 1000.00, 1.5, 11, 1, 8, 170, 25, 10, 260, 3, 250, 1,
        160, 450, 141, 1, '2026-10-02 09:00', 1),
       (2, 1, 2, 'Vigilância da portaria', 'CT-2026/021', '2026-11-01', 4800.00, 1.5, 11, 1, 8, 170, 25, 15, 260, 1, 250, 1,
        160, 450, 140, NULL, NULL, 1);
SELECT setval('gxr.seq_fin_contrato', 2);
INSERT INTO gxr.fin_contratodistr (codcontrato, codccusto, codplanoconta, percentual) VALUES
  (1, 1, 1006, 50), (1, 2, 1006, 50), (2, 1, 1006, 100);
INSERT INTO gxr.fin_contratovalesp (codcontrato, coditem, descricao, codccusto, codplanoconta, valor, referenciaini, referenciafim)
VALUES (1, 1, 'Material de limpeza extra', 2, 1006, 50.00, '2026-12-01', '2027-02-01');
INSERT INTO gxr.fin_contratodocto (codcontrato, coditem, constpdocto, descricao) VALUES
  (1, 1, 270, 'Nota fiscal de serviço'), (1, 2, 271, 'GPS do mês');
