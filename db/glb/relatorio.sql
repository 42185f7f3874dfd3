-- Stored reports as the report button and the administration list read them: whether the
-- report is active, used by menu entries and without a definition.
CREATE VIEW gxr.vw_glb_relatorio AS
  SELECT r.codrelatorio, r.descrrelatorio, r.boolativo, r.dtrevisao,
         r.boolativo AS v_consativo,
         CASE WHEN EXISTS (SELECT 1 FROM gxr.glb_menu m WHERE m.codrelatorio = r.codrelatorio) THEN 1 ELSE 0 END
           AS v_consmenu,
         CASE WHEN r.relatorio IS NULL THEN 1 ELSE 0 END AS v_consvazio,
         r.rowid
    FROM gxr.glb_relatorio r;
GRANT SELECT ON gxr.vw_glb_relatorio TO gxr_usuario;

-- The "Relatórios do Sistema" list (the module TdmVIZI_Relatorio).
INSERT INTO gxr.glb_dicionario (nometabela, nomecampochave, descricao, booleditavel)
VALUES ('VW_GLB_RELATORIO', 'CODRELATORIO', 'relatório', 1);
INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, largura, editor)
SELECT d.coddicionario, c.item, c.descricao, c.coluna, 1, c.largura, c.editor
  FROM gxr.glb_dicionario d,
       (VALUES (1, 'Código', 'CODRELATORIO', 70, NULL), (2, 'Nome do relatório', 'DESCRRELATORIO', 320, NULL),
               (3, 'Ativo', 'BOOLATIVO', 60, NULL), (4, 'Aplicado', 'V_CONSMENU', 70, 'Tipo: bool'),
               (5, 'Vazio', 'V_CONSVAZIO', 60, 'Tipo: bool'), (6, 'Revisado em', 'DTREVISAO', 110, 'Tipo: dat'))
         AS c(item, descricao, coluna, largura, editor)
 WHERE d.nometabela = 'VW_GLB_RELATORIO';
