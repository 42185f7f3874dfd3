-- The menu as the main window reads it. v_classificacao is the entry's outline number among
-- the whole tree (each level the entry's place among its siblings, three digits, joined by
-- "."), so that ordering by it lists the tree depth first. The view shows an ordinary user
-- only the entries granted to him or his groups, an administrator every entry (the main
-- window still builds his menu from his grants), and entries of restricted access only to
-- the maker's administrators; an entry whose parent is not shown keeps its number, and the
-- program leaves it and its subtree out. Entries of other applications' menus (WQM's) are
-- not GXR's. apelidocompleto (and v_apelidocompleto) names the entry with its folders
-- ("Administração > Cadastros > Usuários"); tipo is the text of the entry's type, relatorio
-- the name of its stored report. glb_menuclassificacao gives the outline numbers (not
-- granted: readers go through the views and functions built on it).
CREATE VIEW gxr.glb_menuclassificacao AS
  WITH RECURSIVE arvore AS (
    SELECT m.codmenu, lpad(row_number() OVER (ORDER BY m.ordem, m.codmenu)::text, 3, '0') AS classificacao
      FROM gxr.glb_menu m
     WHERE m.codmenupai IS NULL AND m.codsistema IS NULL
    UNION ALL
    SELECT f.codmenu, a.classificacao || '.' || lpad(f.posicao::text, 3, '0')
      FROM arvore a
      JOIN (SELECT c.codmenu, c.codmenupai,
                   row_number() OVER (PARTITION BY c.codmenupai ORDER BY c.ordem, c.codmenu) AS posicao
              FROM gxr.glb_menu c
             WHERE c.codmenupai IS NOT NULL) f ON f.codmenupai = a.codmenu
  )
  SELECT a.codmenu, a.classificacao FROM arvore a;

CREATE VIEW gxr.vw_glb_menu WITH (security_barrier) AS
  SELECT m.codmenu, m.codmenupai, m.ordem, m.constipo, m.consativo, m.descrmenu, m.codrelatorio, m.comando,
         m.boolacessorestrito, m.boolsemprepequeno, m.booliniciagrupo, m.idimageminterna, m.boolpoderepetir,
         a.classificacao AS v_classificacao, m.rowid,
         n.nome AS apelidocompleto, m.sequencia, t.descricao AS tipo, r.descrrelatorio AS relatorio,
         n.nome AS v_apelidocompleto
    FROM gxr.glb_menu m
    JOIN gxr.glb_menuclassificacao a ON a.codmenu = m.codmenu
    CROSS JOIN LATERAL (SELECT pkgglb.nomecompletomenu(m.descrmenu, m.codmenupai, 1) AS nome) n
    LEFT JOIN gxr.glb_constante t ON t.codconstante = m.constipo
    LEFT JOIN gxr.glb_relatorio r ON r.codrelatorio = m.codrelatorio
   WHERE m.codsistema IS NULL
     AND (gxr.glb_administrador()
          OR EXISTS (SELECT 1 FROM gxr.vw_glb_menuusuarioatual g WHERE g.codmenu = m.codmenu))
     AND (m.boolacessorestrito = 0
          OR EXISTS (SELECT 1 FROM gxr.glb_usuario u
                      WHERE u.codusuario = pkgkova.kvgetuser() AND u.consadminkova = 1));

-- The logged-on user's own marks of menu entries (open at start, quick access).
CREATE VIEW gxr.vw_glb_usuariomenu WITH (security_barrier) AS
  SELECT u.codusuario, u.codmenu, u.booliniciar, u.boolrapido, u.rowid
    FROM gxr.glb_usuariomenu u
   WHERE u.codusuario = pkgkova.kvgetuser();
GRANT SELECT ON gxr.vw_glb_menu, gxr.vw_glb_usuariomenu TO gxr_usuario;
