-- What the attachments and follow-up forms of any record read: the documents (without their
-- content, which the main data module reads on request), their ties to records, the notes
-- with their descriptions, and the subject of a note when the dictionary gives none.

-- How many records use a document and which ("Exemplo 1001; Posto de trabalho 7": the table's
-- dictionary description, else its name, and the key), kept on the document by the triggers
-- below whenever its relations change, so that the attachments manager lists 100,000 documents
-- as fast as it reads them.
CREATE FUNCTION gxr.glb_documentoresumerel() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  UPDATE gxr.glb_documento d
     SET relacionamentos = coalesce(r.relacionamentos, 0), descrelacionamentos = r.descrelacionamentos
    FROM (SELECT a.coddocumento FROM alterados a GROUP BY a.coddocumento) a
    LEFT JOIN LATERAL (
           SELECT count(*) AS relacionamentos,
                  left(string_agg(coalesce((SELECT min(g.descricao) FROM gxr.glb_dicionario g
                                             WHERE g.codtabelasistema = x.codtabelasistema),
                                           t.tabela, 'Tabela ' || x.codtabelasistema) || ' ' || x.codpk, '; '
                                  ORDER BY x.codtabelasistema, x.codpk), 4000) AS descrelacionamentos
             FROM gxr.glb_documentorel x
             LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = x.codtabelasistema
            WHERE x.coddocumento = a.coddocumento) r ON true
   WHERE d.coddocumento = a.coddocumento;
  RETURN NULL;
END $$;
CREATE TRIGGER glb_documentorel_inclui AFTER INSERT ON gxr.glb_documentorel
  REFERENCING NEW TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();
CREATE TRIGGER glb_documentorel_exclui AFTER DELETE ON gxr.glb_documentorel
  REFERENCING OLD TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();
CREATE TRIGGER glb_documentorel_altera_novos AFTER UPDATE ON gxr.glb_documentorel
  REFERENCING NEW TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();
CREATE TRIGGER glb_documentorel_altera_antigos AFTER UPDATE ON gxr.glb_documentorel
  REFERENCING OLD TABLE AS alterados FOR EACH STATEMENT EXECUTE FUNCTION gxr.glb_documentoresumerel();

-- The attachments manager reads besides where a document is kept and its size in Kbytes and
-- Mbytes.
CREATE VIEW gxr.vw_glb_documento AS
  SELECT d.coddocumento, d.descrdocumento, d.dhcadastro, d.dtvalidade, d.dtrevisao, d.conslocalgravacao,
         d.arquivoorigem, d.tamanhobytes, d.rowid, d.relacionamentos, d.descrelacionamentos::text AS descrelacionamentos,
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
