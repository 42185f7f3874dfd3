-- What the programs of the suite read about themselves: their help documents and the tables
-- of their parameter menu (the change notes of their releases: fabricante.sql).

-- Help documents with the situation's description.
CREATE VIEW gxr.vw_glb_ajuda AS
  SELECT a.codajuda, a.codsistema, a.conssituacao, c.descricao AS v_situacao, a.versaosistema, a.descrajuda,
         a.arquivoorigem, a.pdf, a.dhatualizacao, a.rowid
    FROM gxr.glb_ajuda a
    LEFT JOIN gxr.glb_constante c ON c.codconstante = a.conssituacao;

GRANT SELECT ON gxr.vw_glb_ajuda, gxr.glb_sistemamenuparam TO gxr_usuario;
