-- Demo service types with their list items, REINF services and a ledger account.
INSERT INTO gxr.ctcl_servicolcp116 (codlcp116, percibpt, codigolcp116, descrlcp116, conssintetico) VALUES
  (7, NULL, '7', 'Serviços relativos a engenharia, construção civil, manutenção, limpeza', 1),
  (710, 16.45, '7.10', 'Limpeza, manutenção e conservação de imóveis', 0),
  (11, NULL, '11', 'Serviços de guarda, vigilância e congêneres', 1),
  (1102, 16.45, '11.02', 'Vigilância, segurança ou monitoramento de bens e pessoas', 0),
  (1703, 16.45, '17.03', 'Planejamento, coordenação e organização técnica', 0);
INSERT INTO gxr.ctcl_servicoreinf (idservicoreinf, codigo, descricao) VALUES
  (1, '100000001', 'Limpeza, conservação ou zeladoria'),
  (2, '100000002', 'Vigilância ou segurança');
INSERT INTO gxr.ctcl_servico (codservico, nomeservico, textonota, percinss, percirrf, consbaseir, consisssemdeducao,
    consfixarmatriz, conscalcsocial, consliberadoos, codlcp116, idservicoreinf, conspodereduzirbaseinss,
    percreduzbasematerial, conscstpis, conscstcofins)
  OVERRIDING SYSTEM VALUE VALUES
  (1, 'LIMPEZA E CONSERVAÇÃO', 'Prestação de serviços de limpeza e conservação', 11, 1, 1, 0, 0, 1, 1, 710, 1, 0, 0, 300, 300),
  (2, 'VIGILÂNCIA', 'Prestação de serviços de vigilância', 11, 1, 1, 0, 0, 1, 1, 1102, 2, 0, 0, 300, 300),
  (3, 'PORTARIA', 'Prestação de serviços de portaria', 11, 1, 1, 0, 1, 1, 1, 1703, NULL, 0, 0, 300, 300);
SELECT setval(pg_get_serial_sequence('gxr.ctcl_servico', 'codservico'), 100);
INSERT INTO gxr.ctcl_servicoctb (codservico, constipoctb, codplanoconta)
  SELECT 1, 4501, p.codplanoconta FROM gxr.ctb_planoconta p WHERE p.codresumido IS NOT NULL ORDER BY p.estrutura LIMIT 1;
-- São Paulo charges per item; Campinas (fixed ISS) none.
UPDATE gxr.glb_estadocidade SET consimpostofixo = 0, consdeduziss = 1, aliquotamaxima = 5,
       dtrevisaolei = timestamp '2024-01-15' WHERE codestadocidade = 3550308;
UPDATE gxr.glb_estadocidade SET consimpostofixo = 1, consdeduziss = 0, aliquotamaxima = 5,
       dtrevisaolei = timestamp '2023-06-01' WHERE codestadocidade = 3509502;
INSERT INTO gxr.ctcl_issporcidadelcp116 (codestadocidade, codlcp116, aliquotaiss) VALUES (3550308, 710, 2), (3550308, 1102, 5);
-- The service types' menu entry, held by the administrator and the group OPERAÇÕES (joão).
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (393, 2, 15, 55, 'Serviços', 'TdmCTCL_Servico', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (393, 1), (393, 11);
