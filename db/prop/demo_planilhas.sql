-- Demo proposal sheets: two services offered by company 1 (one at the provider's head office),
-- a prospect with its address, a project and its sheets in development, awaiting acceptance
-- (with an older version), approved and blocked, one of them an attached workbook. The access
-- code of the sheets (277: the screen opens from the projects screen, never from the menu), its
-- delete code (126) and its reports (180); the administrator holds all, the group OPERAÇÕES
-- (joão) the sheets.
-- The first two service types of the demo, as the proposals offer them.
INSERT INTO gxr.ctcl_servico (codservico, nomeservico, consfixarmatriz) OVERRIDING SYSTEM VALUE VALUES
  (1, 'VIGILÂNCIA PATRIMONIAL', 0), (2, 'CONSULTORIA EM SEGURANÇA', 1)
  ON CONFLICT (codservico) DO UPDATE SET nomeservico = EXCLUDED.nomeservico, consfixarmatriz = EXCLUDED.consfixarmatriz;
INSERT INTO gxr.ctcl_servicoempresa (codservico, codempresa) VALUES (1, 1), (2, 1);
INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo, consativo, conspermitequadro, conspermiteequipto, constpformula)
VALUES (2, 'Consultoria (pasta anexa)', 1, 0, 0, 47);
INSERT INTO gxr.prop_modeloservico (codmodelo, codservico) VALUES (1, 1), (2, 1), (2, 2);
INSERT INTO gxr.rhu_sindicatoservico (codsindicato, codservico) VALUES (1, 1);
INSERT INTO gxr.rhu_sindicatoestado (codsindicato, codestado) VALUES (1, 35);

INSERT INTO gxr.dvcl_prospeccao (codprospeccao, nomeempresa, apelido, cnpjcompleto, end_tipo, end_logradouro, end_numero,
                                 end_complemento, end_bairro, end_cep, end_cidade, end_estado)
VALUES (1, 'CONDOMÍNIO EDIFÍCIO AURORA', 'AURORA', '11.222.333/0001-81', 'RUA', 'DAS PALMEIRAS', '120', 'BLOCO B',
        'CENTRO', '01010-000', 'São Paulo', 'SP');
INSERT INTO gxr.dvcl_projeto (codprojeto, codprospeccao, nomeprojeto, anoreferencia) VALUES (1, 1, 'PORTARIA AURORA 2027', 2027);

-- The pricing sheets (laid out from their models as they are written) and their headers.
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codsindicato, codservico, codmodelo, constpformula, codusuario) VALUES
  (2, 1, 1, 1, 1, 46, 1), (3, 1, 1, 1, 1, 46, 1), (4, 1, 1, 1, 1, 46, 1), (5, 1, 1, 1, 1, 46, 1),
  (6, 1, 1, 1, 1, 46, 1), (7, 1, NULL, 2, 2, 47, 1);
-- Their staffing and equipment, as the sheets were priced (before they became proposals).
INSERT INTO gxr.prop_planilhaquadro (idplanilhaquadro, codplanilha, coditem, quantidade, funcionarios, salariototal)
VALUES (2, 2, 1, 2, 4, 10400.00), (3, 3, 1, 2, 4, 11200.00), (4, 4, 1, 2, 4, 10900.00), (5, 5, 1, 1, 2, 5200.00),
       (6, 6, 1, 3, 6, 14100.00);
INSERT INTO gxr.prop_planilhaequip (codplanilha, codproduto, quantidade, valor, mesesdepreciacao, observacao)
VALUES (2, 1, 2, 1200.00, 24, 'Rádio comunicador'), (4, 1, 1, 1200.00, 24, 'Rádio comunicador');
SELECT gxr.prop_recalcula(s, ARRAY(SELECT c.codcelula FROM gxr.prop_celula c WHERE c.codmodelo = 1))
  FROM generate_series(2, 6) s;
INSERT INTO gxr.dvcl_proposta (codproposta, codprojeto, nomeplanilha, codservico, codmodelo, codempresa, codsindicato,
                               dtinicio, end_tipo, end_logradouro, end_numero, end_complemento, end_bairro, end_estado,
                               end_cidade, end_cep, codplanilha, mesesduracao, idusuarioresp, constpformula, consstatus,
                               versaoatual, observacoes)
VALUES
  (1, 1, 'PORTARIA 24H', 1, 1, 1, 1, '2027-02-01', 'RUA', 'DAS PALMEIRAS', '120', 'BLOCO B', 'CENTRO', 'SP',
   'São Paulo', '01010-000', 2, 12, 3, 46, 0, 1, 'Dois postos 12x36'),
  (2, 1, 'RONDA NOTURNA', 1, 1, 1, 1, '2027-02-01', 'RUA', 'DAS PALMEIRAS', '120', NULL, 'CENTRO', 'SP',
   'São Paulo', '01010-000', 4, 12, 3, 46, 1, 2, 'Corrigida após a primeira visita'),
  (3, 1, 'PORTARIA GARAGEM', 1, 1, 1, 1, '2027-03-01', 'RUA', 'DAS PALMEIRAS', '120', NULL, 'CENTRO', 'SP',
   'São Paulo', '01010-000', 5, 24, 3, 46, 3, 1, NULL),
  (4, 1, 'VIGILÂNCIA ARMADA', 1, 1, 1, 1, '2027-03-01', 'RUA', 'DAS PALMEIRAS', '120', NULL, 'CENTRO', 'SP',
   'São Paulo', '01010-000', 6, 12, 3, 46, 5, 1, 'Abaixo do markup intermediário'),
  (5, 1, 'CONSULTORIA DE RISCOS', 2, 2, 1, NULL, '2027-02-15', NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, 7, 6, 3, 47, 0, 1, NULL);
UPDATE gxr.dvcl_proposta SET valorconsenso = 18500.00 WHERE codproposta = 3;
INSERT INTO gxr.dvcl_propostaversao (codproposta, codversao, codplanilha, motivorejeicao, criacao) VALUES
  (1, 1, 2, NULL, 'Versão inicial'),
  (2, 1, 3, 'PREÇO ACIMA DO ORÇADO', 'Versão inicial'),
  (2, 2, 4, NULL, 'Nova versão após rejeição'),
  (3, 1, 5, NULL, 'Versão inicial'),
  (4, 1, 6, NULL, 'Versão inicial'),
  (5, 1, 7, NULL, 'Versão inicial');
SELECT setval(pg_get_serial_sequence('gxr.dvcl_proposta', 'codproposta'), 100);
SELECT setval(pg_get_serial_sequence('gxr.dvcl_projeto', 'codprojeto'), 100);
SELECT setval(pg_get_serial_sequence('gxr.dvcl_prospeccao', 'codprospeccao'), 100);
SELECT setval(pg_get_serial_sequence('gxr.ctcl_servico', 'codservico'), 100);

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (277, NULL, 1, 57, 'Planilhas de Projeto', 'TdmPROP_Planilhas', NULL, NULL, 0, 0, 0),
  (126, 277,  1, 57, 'Planilhas de Projeto: exclusão', NULL, NULL, NULL, 0, 0, 0),
  (180, 277,  2, 59, 'Relatórios', NULL, NULL, 37, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (277, 1), (126, 1), (180, 1), (277, 11);

-- Acceptance: the reasons of a rejection (one inactive), the release of a blocked sheet (278)
-- and the cost centre and contract made by an approval (248), both the administrator's only
-- (the cost centre of an existing CNPJ: demo_aceite.sql).
INSERT INTO gxr.dvcl_propostamotivorej (codmotivorej, nomemotivorej, boolativo) OVERRIDING SYSTEM VALUE VALUES
  (1, 'PREÇO ACIMA DO ORÇADO', 1), (2, 'ESCOPO DIFERENTE DO PEDIDO', 1), (3, 'PRAZO DE IMPLANTAÇÃO', 1),
  (4, 'CONCORRENTE (ANTIGO)', 0);
SELECT setval(pg_get_serial_sequence('gxr.dvcl_propostamotivorej', 'codmotivorej'), 100);
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (278, 277, 3, 57, 'Planilhas de Projeto: desbloqueio', NULL, NULL, NULL, 0, 0, 0),
  (248, 277, 4, 57, 'Planilhas de Projeto: centro de custo e contrato na aprovação', NULL, NULL, NULL, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (278, 1), (248, 1);
