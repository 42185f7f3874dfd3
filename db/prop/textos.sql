-- Proposal texts: the system's standard texts (glb_texto, its items glb_textodet) linked to the
-- proposals' system table (13). Texts are shared by every company.
INSERT INTO gxr.glb_tabelasistema (codtabelasistema, tabela) VALUES (13, 'DVCL_PROPOSTA');

CREATE VIEW gxr.vw_glb_texto AS SELECT t.* FROM gxr.glb_texto t;
CREATE VIEW gxr.vw_glb_textodet AS SELECT d.* FROM gxr.glb_textodet d;
CREATE VIEW gxr.vw_glb_textoproposta AS
  SELECT t.* FROM gxr.glb_texto t
   WHERE EXISTS (SELECT 1 FROM gxr.glb_textorel r WHERE r.idtexto = t.idtexto AND r.codtabelasistema = 13);
GRANT SELECT ON gxr.vw_glb_texto, gxr.vw_glb_textodet, gxr.vw_glb_textoproposta TO gxr_usuario;
