-- What the attachments and follow-up forms of any record read: the documents (without their
-- content, which the main data module reads on request), their ties to records, the notes
-- with their descriptions, and the subject of a note when the dictionary gives none.

-- Besides, the attachments manager reads how many records use each document and which, where
-- it is kept, and its size in Kbytes and Mbytes; each is a sub-query of its own, so a reader
-- that does not name it (the attachments form) does not pay for it.
CREATE VIEW gxr.vw_glb_documento AS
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

-- One row per note; ANEXOS counts the documents attached to the note itself.
CREATE VIEW gxr.vw_glb_followup AS
  SELECT f.codfollowup, f.consassunto, a.descricao AS assunto, f.codpessoa, p.nome AS pessoa, f.codpk,
         f.codtabelasistema, t.tabela AS tabelasistema, f.codusuario, coalesce(u.apelido, u.nome) AS usuario,
         f.consmeio, m.descricao AS meio, f.contato, f.dhcadastro, f.texto,
         (SELECT count(*) FROM gxr.glb_documentorel r
           WHERE r.codpk = f.codfollowup
             AND r.codtabelasistema = (SELECT s.codtabelasistema FROM gxr.glb_tabelasistema s
                                        WHERE upper(s.tabela) = 'GLB_FOLLOWUP'))::numeric AS anexos,
         f.rowid
    FROM gxr.glb_followup f
    LEFT JOIN gxr.glb_constante a ON a.codconstante = f.consassunto
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = f.codpessoa
    LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = f.codtabelasistema
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = f.codusuario
    LEFT JOIN gxr.glb_constante m ON m.codconstante = f.consmeio;

-- The subject given to notes of a table whose dictionary entry names none.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (23, 'Assunto do followup');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES (67, 23, 'Comercial');

GRANT SELECT ON gxr.vw_glb_documento, gxr.vw_glb_followup, gxr.glb_documentorel TO gxr_usuario;
