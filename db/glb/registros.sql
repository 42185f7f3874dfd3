-- What the system's own registers read: constant groups with their counts, the data
-- dictionary, the system tables and the planned items with their schedule.

-- Constant groups, each with the number of its constants, how many lack an explanation and
-- their descriptions in code order.
CREATE VIEW gxr.vw_glb_constantegrupo AS
  SELECT g.codgrupo, g.descricao,
         (SELECT count(*) FROM gxr.glb_constante c WHERE c.codgrupo = g.codgrupo) AS constantes,
         (SELECT count(*) FROM gxr.glb_constante c
           WHERE c.codgrupo = g.codgrupo AND coalesce(btrim(c.explicacao), '') = '') AS faltaexplicacao,
         (SELECT string_agg(c.descricao, ';' ORDER BY c.codconstante) FROM gxr.glb_constante c
           WHERE c.codgrupo = g.codgrupo) AS listaconstantes,
         g.rowid
    FROM gxr.glb_constantegrupo g;

CREATE VIEW gxr.vw_glb_tabelasistema AS
  SELECT t.codtabelasistema, t.tabela, t.rowid
    FROM gxr.glb_tabelasistema t;

CREATE VIEW gxr.vw_glb_dicionario AS
  SELECT d.coddicionario, d.nometabela, d.nomecampochave, d.codtabelasistema, t.tabela AS tabelasistema,
         d.campodescricao, d.descricao, d.conspossuifilha, d.conspossuipai, d.consusarowid, d.consmostralog,
         d.consmostradoc, d.consmostrafup, d.booleditavel, d.rowid
    FROM gxr.glb_dicionario d
    LEFT JOIN gxr.glb_tabelasistema t ON t.codtabelasistema = d.codtabelasistema;

CREATE VIEW gxr.vw_glb_dicionariocampo AS
  SELECT c.iddicionariocampo, c.coddicionario, c.coditem, c.nomecoluna, c.descricao, c.conslogar, c.consvisivel,
         c.largura, c.editor, c.rowid
    FROM gxr.glb_dicionariocampo c;

-- Where development is planned: the place named by the setting PLANEJAMENTO_LOCAL in the
-- state of PLANEJAMENTO_UF (SP without it). The holidays of that state count, and those of the
-- city when glb_estadocidade holds it.
CREATE VIEW gxr.vw_glb_planejamentolocal AS
  SELECT coalesce(c.cidade, l.nome) AS v_local, c.codestadocidade, coalesce(c.codestado, e.codestado, 35) AS codestado
    FROM (SELECT coalesce((SELECT k.valorchave FROM gxr.glb_config k WHERE k.secaochave = 'PLANEJAMENTO_LOCAL'),
                          'Santo André') AS nome,
                 coalesce((SELECT k.valorchave FROM gxr.glb_config k WHERE k.secaochave = 'PLANEJAMENTO_UF'), 'SP') AS uf) l
    LEFT JOIN gxr.glb_estado e ON e.sigla = upper(l.uf)
    LEFT JOIN LATERAL (SELECT x.cidade, x.codestadocidade, x.codestado FROM gxr.glb_estadocidade x
                        WHERE upper(x.cidade) = upper(l.nome) AND x.codestado = e.codestado
                        ORDER BY x.codestadocidade LIMIT 1) c ON true;

-- Planned items of the system (v_descricao: the rich-text description as plain text). Ordinary
-- users see only those marked for the customer's IT;
-- dtprogramacao is the working day (at 8 o'clock) on which an item not yet done (26) is
-- scheduled: the next one after its forecast, or after today once the forecast has passed.
CREATE VIEW gxr.vw_glb_sistemanovoitem WITH (security_barrier) AS
  SELECT i.idsistemanovoitem, k.desccategoria AS v_categoria, s.sigla, coalesce(k.ordem, 0) AS ordem,
         s.ordemsistema, i.dhcriacao, i.conssituacao, st.descricao AS situacao, i.modulo, i.descricao,
         btrim(regexp_replace(regexp_replace(i.descricao, '<(head|style)[^>]*>.*?</\1>', '', 'gi'), '<[^>]*>', '', 'g'))
           AS v_descricao,
         i.boolmostrausuario, i.boolmostrati, i.constpmudanca,
         CASE i.constpmudanca WHEN 10 THEN 'Novo recurso' WHEN 17 THEN 'Modificação'
                              WHEN 18 THEN 'Correção de Defeito' END AS tpmudanca,
         i.emailsolicitante, i.grauprioridade, i.dtpreventrega, i.horasprevistas,
         CASE WHEN i.conssituacao <> 26 THEN
           pkgglb.diautilposterior(CASE WHEN i.dtpreventrega IS NULL OR i.dtpreventrega < localtimestamp(0)
                                        THEN date_trunc('day', localtimestamp(0))
                                        ELSE i.dtpreventrega END + interval '8 hours',
                                   l.codestadocidade, l.codestado)
         END AS dtprogramacao,
         l.v_local, i.rowid
    FROM gxr.glb_sistemanovoitem i
    CROSS JOIN gxr.vw_glb_planejamentolocal l
    LEFT JOIN gxr.glb_sistema s ON s.codsistema = i.codsistema
    LEFT JOIN gxr.glb_categoriasistema k ON k.codcategoria = s.codcategoria
    LEFT JOIN gxr.glb_constante st ON st.codconstante = i.conssituacao AND st.codgrupo = 13
   WHERE i.boolmostrati = 1 OR gxr.glb_administrador();

-- The holidays of the planning place between two dates (the calendar pkgglb.diautil uses).
CREATE FUNCTION gxr.glb_feriadosplanejamento(pdinicio timestamp(0), pdfim timestamp(0))
  RETURNS TABLE (dia timestamp(0), descricao text)
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT d::timestamp(0), f.descricao::text
    FROM pg_catalog.generate_series(date_trunc('day', pdinicio), pdfim, interval '1 day') d
    CROSS JOIN gxr.vw_glb_planejamentolocal l
    JOIN gxr.glb_feriado f ON f.codferiado = gxr.glb_feriadodia(d::pg_catalog.date, l.codestadocidade, l.codestado, NULL)
   WHERE pdfim - pdinicio < interval '3700 days' $$;

GRANT SELECT ON gxr.vw_glb_constantegrupo, gxr.vw_glb_tabelasistema, gxr.vw_glb_dicionario,
  gxr.vw_glb_dicionariocampo, gxr.vw_glb_planejamentolocal, gxr.vw_glb_sistemanovoitem TO gxr_usuario;
GRANT EXECUTE ON FUNCTION gxr.glb_feriadosplanejamento(timestamp(0), timestamp(0)) TO gxr_usuario;

-- Constants keep a change log, offered on their grid: description, abbreviation, explanation
-- and the active flag are logged.
INSERT INTO gxr.glb_tabelasistema (tabela) VALUES ('GLB_CONSTANTE');
INSERT INTO gxr.glb_dicionario (codtabelasistema, nometabela, nomecampochave, campodescricao, descricao, consmostralog)
SELECT t.codtabelasistema, 'VW_GLB_CONSTANTE', 'CODCONSTANTE', 'DESCRICAO', 'constante', 1
  FROM gxr.glb_tabelasistema t WHERE t.tabela = 'GLB_CONSTANTE';
INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, conslogar)
SELECT d.coddicionario, c.item, c.descricao, c.coluna, 1, 1
  FROM gxr.glb_dicionario d,
       (VALUES (1, 'Abreviação', 'ABREV'), (2, 'Descrição', 'DESCRICAO'), (3, 'Explicação', 'EXPLICACAO'),
               (4, 'Ativo', 'BOOLATIVO')) AS c (item, descricao, coluna)
 WHERE d.nometabela = 'VW_GLB_CONSTANTE';
