-- What the attachments manager reads besides what the attachments form of a record does: how
-- many records use each document and which, where it is kept, and its size in Kbytes and
-- Mbytes. The columns the form reads come first and stay as they are; the manager's are added
-- after them. Each is a sub-query of its own, so a reader that does not name it does not pay
-- for it.
CREATE OR REPLACE VIEW gxr.vw_glb_documento AS
  SELECT d.coddocumento, d.descrdocumento, d.dhcadastro, d.dtvalidade, d.dtrevisao, d.conslocalgravacao,
         d.arquivoorigem, d.tamanhobytes, d.rowid,
         (SELECT count(*) FROM gxr.glb_documentorel r WHERE r.coddocumento = d.coddocumento) AS relacionamentos,
         (SELECT string_agg(coalesce((SELECT min(g.descricao) FROM gxr.glb_dicionario g
                                       WHERE g.codtabelasistema = r.codtabelasistema), t.tabela, 'Tabela '
                                      || r.codtabelasistema) || ' ' || r.codpk, '; '
                            ORDER BY r.codtabelasistema, r.codpk)
            FROM gxr.glb_documentorel r
            LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = r.codtabelasistema
           WHERE r.coddocumento = d.coddocumento)::text AS descrelacionamentos,
         CASE d.conslocalgravacao WHEN 65 THEN 'Banco de dados' WHEN 84 THEN 'AWS S3 (documentos)'
              ELSE 'AWS S3' END::text AS localgravacao,
         round(d.tamanhobytes / 1024, 2) AS tamanhokbytes,
         round(d.tamanhobytes / 1024 / 1024, 2) AS tamanhombytes
    FROM gxr.glb_documento d;
GRANT SELECT ON gxr.vw_glb_documento TO gxr_usuario;
