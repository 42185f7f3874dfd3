CREATE VIEW gxr.vw_glb_config AS
  SELECT c.idconfig, c.secaochave, c.valorchave, c.rowid
    FROM gxr.glb_config c;
