-- Demo pricing models' scope: product lines for equipment and materials, the purchase region of
-- the guard model and its indicator; the register's menu entry, held by the administrator only.
INSERT INTO gxr.cpro_linha (codlinha, descricao) VALUES
  (91, 'UNIFORMES E EPI'), (92, 'RÁDIOS E COMUNICAÇÃO'), (93, 'MATERIAL DE LIMPEZA')
  ON CONFLICT (codlinha) DO NOTHING;
INSERT INTO gxr.prop_modeloequipto (codmodelo, codlinha, constpuso, conspreco) VALUES (1, 92, 51, 20);
INSERT INTO gxr.prop_celulamaterial (codcelula, codlinha, constpuso, conspreco) VALUES (4, 91, 50, 21);
INSERT INTO gxr.prop_modeloregiao (codmodelo, codregiaocompra) VALUES (1, 1);
INSERT INTO gxr.prop_modeloindic (idmodeloindic, idmodelo, titulo, idcelula) VALUES (1, 1, 'Preço mensal', 8);
SELECT setval(pg_get_serial_sequence('gxr.prop_modeloindic', 'idmodeloindic'), 100);
UPDATE gxr.prop_modelo SET consformatxlc = 90,
       explicacao = coalesce(explicacao, CASE codmodelo WHEN 1 THEN 'Postos de vigilância em escala 12x36'
                                                          WHEN 2 THEN 'Consultoria orçada em pasta anexa' END);

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (420, 2, 20, 55, 'Modelos de Planilha', 'TdmPROP_Modelo', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (420, 1);
