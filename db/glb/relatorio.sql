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
