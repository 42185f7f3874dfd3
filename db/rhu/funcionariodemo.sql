-- Demo employees: four of the first company (one on leave, one dismissal in progress), one of
-- the second, dependants, a leave and benefits; the menu entry "Funcionários" with its leave
-- deletion right (133), held by the administrator and the group OPERAÇÕES (joão).
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (1300, 961, 6, 55, 'Funcionários', 'TdmFUNC_Funcionario', 21, 1),
  (133, 1300, 1, 57, 'Excluir histórico de afastamento', NULL, NULL, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1300, 1), (133, 1), (1300, 11), (133, 11);

-- The employees the expense reimbursements knew by RE only.
UPDATE gxr.rhu_funcionario SET registro = pkgkova.kvonlydigits(re)::numeric WHERE registro IS NULL;

INSERT INTO gxr.cpro_linha (codlinha, descricao, constplinha) VALUES (1300, 'Benefícios', 8);
INSERT INTO gxr.cpro_produto (codproduto, descricao, codinterno, codlinha, custounitario) VALUES
  (1300, 'Vale-transporte (passagem)', 'VT', 1300, 5.0000),
  (1301, 'Vale-refeição (dia)', 'VR', 1300, 32.5000),
  (1302, 'Cesta básica', 'CB', 1300, 180.0000);

INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento, dtnascimento) VALUES
  (1301, 'ANA PAULA SOUZA', 'ANA PAULA', '437.780.138-40', '1988-04-12'),
  (1302, 'CARLOS EDUARDO LIMA', 'CARLOS', '749.813.784-40', '1979-11-02'),
  (1303, 'ROBERTA ALVES MOREIRA', 'ROBERTA', '624.885.182-47', '1992-07-25'),
  (1304, 'MARCOS VINICIUS ROCHA', 'MARCOS', '059.329.267-75', '1985-01-30'),
  (1305, 'FERNANDA COSTA NUNES', 'FERNANDA', '265.220.066-69', '1990-09-14'),
  (1306, 'LUCAS SOUZA', 'LUCAS', NULL, '2015-03-08'),
  (1307, 'BEATRIZ SOUZA', 'BIA', '714.378.910-04', '2012-06-21');
INSERT INTO gxr.rhu_funcionario (codfuncionario, re, registro, nome, cpf, codpessoa, codempresa, codccusto, codfuncao,
                                 salario, constpsalario, consregimecontratacao, conssituacao, dtadmissao, dtdemissao,
                                 conssexo, codbanco, depagencia, depagenciadig, depconta, depcontadig, constpconta,
                                 deptipoconta, nomemae, nomepai, afast_dtinicio, afast_dttermino) VALUES
  (1301, '000101', 101, 'ANA PAULA SOUZA', '437.780.138-40', 1301, 1, 2, 903, 1612.00, 40, 49, 90, '2021-03-01', NULL,
   102, 1, '1234', '5', '11223', '4', 1901, 'Conta corrente', 'MARIA DE LOURDES SOUZA', 'JOÃO SOUZA', NULL, NULL),
  (1302, '000102', 102, 'CARLOS EDUARDO LIMA', '749.813.784-40', 1302, 1, 3, 901, 2380.00, 40, 49, 90, '2019-08-15',
   NULL, 101, 3, '0450', NULL, '99871', '0', 1901, 'Conta corrente', 'HELENA LIMA', NULL, NULL, NULL),
  (1303, '000103', 103, 'ROBERTA ALVES MOREIRA', '624.885.182-47', 1303, 1, 3, 902, 2380.00, 40, 49, 91,
   '2022-02-01', NULL, 102, 5, '2231', '0', '55410', '7', 1902, 'Conta poupança', 'SÔNIA ALVES', NULL,
   '2026-11-20', '2027-01-18'),
  (1304, '000104', 104, 'MARCOS VINICIUS ROCHA', '059.329.267-75', 1304, 1, 2, 903, 10.50, 41, 51, 94, '2023-05-10',
   '2026-12-20', 101, 2, '0987', NULL, '12000', '1', 1903, 'Conta salário', 'ROSA ROCHA', NULL, NULL, NULL),
  (1305, '000101', 101, 'FERNANDA COSTA NUNES', '265.220.066-69', 1305, 2, 5, 901, 2380.00, 40, 49, 90, '2020-10-01',
   NULL, 102, 1, '3321', '0', '44556', '2', 1901, 'Conta corrente', 'LÚCIA COSTA', NULL, NULL, NULL);
INSERT INTO gxr.rhu_dependente (codfuncionario, codpessoa, conssexo, codufnascimento, consparentesco) VALUES
  (1301, 1306, 101, NULL, 110), (1301, 1307, 102, NULL, 110);
INSERT INTO gxr.rhu_funcionarioafast (idfuncionario, dtinicio, dttermino, dhinclusao) VALUES
  (1303, '2025-06-02', '2025-06-20', '2025-06-02 09:10'), (1303, '2026-11-20', '2027-01-18', '2026-11-19 16:40');
INSERT INTO gxr.rhu_funcionarioben (idfuncionario, idproduto, quantidade) VALUES (1301, 1300, 44), (1301, 1301, 22),
  (1302, 1302, 1);
SELECT setval('gxr.seq_glb_pessoa', greatest((SELECT max(codpessoa) FROM gxr.glb_pessoa)::bigint, nextval('gxr.seq_glb_pessoa')));
SELECT setval('gxr.seq_rhu_funcionario', greatest((SELECT max(codfuncionario) FROM gxr.rhu_funcionario)::bigint,
                                                 nextval('gxr.seq_rhu_funcionario')));
