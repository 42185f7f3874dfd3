-- What a user reads of the document module: his own documents with their pages and sharing,
-- and every page he may see (his own, and those shared with him or with a group of his).

CREATE VIEW gxr.vw_doc_categoriaativa AS
  SELECT c.idcategoria, c.titulo, c.rowid
    FROM gxr.doc_categoria c
   WHERE c.boolativo = 1;

CREATE VIEW gxr.vw_doc_documento WITH (security_barrier) AS
  SELECT d.iddocumento, d.titulo, d.idcategoria, c.titulo AS categoria, d.dhcadastro, d.codusuario,
         u.nome AS usuario, d.dtvalidade, d.dtrevisao, d.numerorevisao,
         (SELECT count(*) FROM gxr.doc_documentopaginas p WHERE p.iddocumento = d.iddocumento) AS paginas,
         CASE WHEN EXISTS (SELECT 1 FROM gxr.doc_documentocompart s WHERE s.iddocumento = d.iddocumento)
              THEN 1 ELSE 0 END AS boolcompartilhado,
         d.rowid
    FROM gxr.doc_documento d
    JOIN gxr.doc_categoria c ON c.idcategoria = d.idcategoria
    JOIN gxr.glb_usuario u ON u.codusuario = d.codusuario
   WHERE d.codusuario = pkgkova.kvgetuser();

CREATE VIEW gxr.vw_doc_documentopaginas WITH (security_barrier) AS
  SELECT p.iddocumentopagina, p.iddocumento, p.descricao, p.tamanhobytes, p.dhinclusao, p.arquivoorigem, p.rowid
    FROM gxr.doc_documentopaginas p
    JOIN gxr.doc_documento d ON d.iddocumento = p.iddocumento
   WHERE d.codusuario = pkgkova.kvgetuser();

CREATE VIEW gxr.vw_doc_documentocompart WITH (security_barrier) AS
  SELECT s.iddocumentocompart, s.iddocumento, s.codusuario, u.nome AS usuario, s.constpcompart,
         k.descricao AS tpcompart, s.dhcompart, s.rowid
    FROM gxr.doc_documentocompart s
    JOIN gxr.doc_documento d ON d.iddocumento = s.iddocumento
    JOIN gxr.glb_usuario u ON u.codusuario = s.codusuario
    LEFT JOIN gxr.glb_constante k ON k.codconstante = s.constpcompart
   WHERE d.codusuario = pkgkova.kvgetuser();

CREATE VIEW gxr.vwu_doc_documentovisualiza WITH (security_barrier) AS
  SELECT d.iddocumento, c.titulo AS categoria, d.titulo, p.descricao, d.dhcadastro, u.nome AS usuario,
         p.iddocumentopagina, p.arquivoorigem, p.dhinclusao, p.tamanhobytes, p.rowid
    FROM gxr.doc_documentopaginas p
    JOIN gxr.doc_documento d ON d.iddocumento = p.iddocumento
    JOIN gxr.doc_categoria c ON c.idcategoria = d.idcategoria
    JOIN gxr.glb_usuario u ON u.codusuario = d.codusuario
   WHERE d.codusuario = pkgkova.kvgetuser()
      OR EXISTS (SELECT 1 FROM gxr.doc_documentocompart s
                  WHERE s.iddocumento = d.iddocumento
                    AND (s.codusuario = pkgkova.kvgetuser()
                         OR s.codusuario IN (SELECT r.codgrupo FROM gxr.glb_relusuariogrupo r
                                              WHERE r.codusuario = pkgkova.kvgetuser())));

GRANT SELECT ON gxr.vw_doc_categoriaativa, gxr.vw_doc_documento, gxr.vw_doc_documentopaginas,
  gxr.vw_doc_documentocompart, gxr.vwu_doc_documentovisualiza TO gxr_usuario;
