-- What the programs of the suite read about themselves: their help documents, the tables of
-- their parameter menu and the change notes of their releases.

-- Help documents with the situation's description.
CREATE VIEW gxr.vw_glb_ajuda AS
  SELECT a.codajuda, a.codsistema, a.conssituacao, c.descricao AS v_situacao, a.versaosistema, a.descrajuda,
         a.arquivoorigem, a.pdf, a.dhatualizacao, a.rowid
    FROM gxr.glb_ajuda a
    LEFT JOIN gxr.glb_constante c ON c.codconstante = a.conssituacao;

-- Change notes of the releases with their application. Notes meant for the maker's staff
-- only (boolmostrati = 0) are shown to the maker's administrators alone: the server decides,
-- whatever the client asks.
CREATE VIEW gxr.vw_glb_sistemaversaomuda AS
  SELECT m.idsistemaversaomuda, m.idsistemaversao, v.codsistema, s.descricao AS nomesistema, s.sigla,
         v.versaomajor, v.versaominor, v.dhlancamento,
         v.versaomajor || '.' || v.versaominor
           || coalesce(' - ' || to_char(v.dhlancamento, 'DD/MM/YYYY'), '') AS nomeversao,
         s.ordemsistema, m.item, coalesce(m.modulo, g.descrmenu, 'Geral') AS modulo, m.codmenu, m.alteracao,
         m.explicacao, m.boolmostrausuario, m.boolmostrati, m.constpmudanca, t.descricao AS v_tpmudanca, m.rowid
    FROM gxr.glb_sistemaversaomuda m
    JOIN gxr.glb_sistemaversao v ON v.idsistemaversao = m.idsistemaversao
    LEFT JOIN gxr.glb_sistema s ON s.codsistema = v.codsistema
    LEFT JOIN gxr.glb_menu g ON g.codmenu = m.codmenu
    LEFT JOIN gxr.glb_constante t ON t.codconstante = m.constpmudanca
   WHERE m.boolmostrati = 1
      OR EXISTS (SELECT 1 FROM gxr.glb_usuario u WHERE u.codusuario = pkgkova.kvgetuser() AND u.consadminkova = 1);

GRANT SELECT ON gxr.vw_glb_ajuda, gxr.vw_glb_sistemaversaomuda, gxr.glb_sistemamenuparam TO gxr_usuario;
