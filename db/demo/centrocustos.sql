-- Cost centres: delivery routes, purchase regions, cost centres of both companies (one
-- inactive, one centralised) and the hierarchy "Regionalização 2026" over the demo's
-- classification tree, three levels deep, with some cost centres allocated and two outside.
INSERT INTO gxr.cpro_rota (codrota, descricao) VALUES (1, 'Rota Centro'), (2, 'Rota Campinas');
INSERT INTO gxr.cpro_regiaocompra (codregiaocompra, descricao) VALUES
  (1, 'Grande São Paulo'), (2, 'Interior paulista'), (3, 'Litoral');
INSERT INTO gxr.cct_ccusto (codccusto, codcc, descrccusto, codcliente, conssituacao, constpccusto, codrota, codempresa,
                            consregimepiscofins, codestadocidade, codccustocentralizador, dhcadastro) VALUES
  (1, 101, 'PORTARIA', 3, 15, 30, 1, 1, 80, 3550308, NULL, '2026-02-01 08:00:00'),
  (2, 102, 'LIMPEZA', 3, 15, 30, 1, 1, 80, 3550308, 1, '2026-02-01 08:05:00'),
  (3, 103, 'LOJA 2', 20, 17, 30, 2, 1, 81, 3509502, NULL, '2026-03-10 10:00:00'),
  (4, 104, 'SEDE', NULL, 15, 38, 1, 1, 80, 3550308, NULL, '2026-01-05 09:00:00'),
  (5, 201, 'VIGILÂNCIA', 21, 15, 30, 2, 2, 80, 3509502, NULL, '2026-04-20 15:30:00'),
  (6, 202, 'SEDE SEGURANÇA', NULL, 15, 38, 2, 2, 81, 3304557, NULL, '2026-01-05 09:10:00');
INSERT INTO gxr.cpro_regiaocompraccusto (codregiaocompra, codccusto) VALUES (1, 1), (1, 2), (2, 3), (2, 5);
INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('CCUSTO_CODCC.AUTOMATICO', '0')
  ON CONFLICT (secaochave) DO NOTHING;
DO $$
DECLARE
  vhierarquia numeric;
  vno numeric;
BEGIN
  CALL pkgctcl.hierarquiacad('I', vhierarquia, 'Regionalização 2025', '2025-01-01', '2025-12-31');
  vhierarquia := NULL;
  CALL pkgctcl.hierarquiacad('I', vhierarquia, 'Regionalização 2026', '2026-01-01', NULL);
  UPDATE gxr.cct_hierarquiaestr SET idhierarquia = vhierarquia WHERE idhierarquia IS NULL;
  CALL pkgctcl.hierarquiaestrcad('I', vno, 2, vhierarquia, 'Zona Sul', 1);
  INSERT INTO gxr.cct_hierarquiaestrcc (idhierarquiaestr, codclassificacao, idccusto)
  SELECT h.idhierarquiaestr, h.codclassificacao, x.idccusto
    FROM (VALUES (vno, 1::numeric), (vno, 2), (3, 5), (4, 4)) x (idno, idccusto)
    JOIN gxr.cct_hierarquiaestr h ON h.idhierarquiaestr = x.idno;
END $$;

-- The register's menu entry, held by the administrator and the group OPERAÇÕES (joão); the
-- hierarchies and the structure (whose writers are the administrators') by the administrator.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (69, 2, 12, 55, 'Centros de Custos', 'TdmCTCL_centrodecustos', NULL, 25, 0, 0, 0),
  (70, 2, 13, 55, 'Hierarquias de centros de custos', 'TdmCTCL_Hierarquia', NULL, 25, 0, 0, 0),
  (71, 2, 14, 55, 'Estrutura hierárquica', 'TdmCTCL_Estrutura', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (69, 1), (69, 11), (70, 1), (71, 1);
