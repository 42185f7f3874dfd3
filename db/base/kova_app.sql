-- The published builds of the programs and of their companion files, one row per file and
-- program, written by the release tool; the update check reads them through vw_kova_app.
CREATE SEQUENCE gxr.seq_kova_app;
-- Part piParte (1 to 4) of a version "major.minor.release.build"; NULL when missing or no number.
CREATE FUNCTION gxr.kova_parteversao(psversao text, piparte integer) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN split_part(psversao, '.', piparte) ~ '^[0-9]{1,9}$'
                    THEN split_part(psversao, '.', piparte)::numeric END $$;
GRANT EXECUTE ON FUNCTION gxr.kova_parteversao(text, integer) TO gxr_usuario;
CREATE TABLE gxr.kova_app (
  idapp         numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_kova_app'),
  codapp        integer      NOT NULL,
  -- The registered program (glb_sistema) whose file this is; the release tool files by it.
  codsistema    numeric(10)  REFERENCES gxr.glb_sistema ON DELETE CASCADE,
  -- A file name without folder: the entry of the package and the name in the program folder.
  nomedoarquivo varchar(200) NOT NULL
                CHECK (nomedoarquivo !~ '[/\\]' AND nomedoarquivo NOT IN ('', '.', '..')),
  -- Folder of the file relative to the program folder; empty for the program folder itself.
  caminho       varchar(200) NOT NULL DEFAULT ''
                CHECK (caminho !~ '^[/\\]' AND caminho !~ '(^|[/\\])\.\.([/\\]|$)'),
  versao        varchar(40)  CHECK (versao ~ '^[0-9]+(\.[0-9]+){0,3}$'),
  -- The four parts of the version, as the release tool shows and edits them.
  versaomajor   numeric(10)  GENERATED ALWAYS AS (gxr.kova_parteversao(versao, 1)) STORED,
  versaominor   numeric(10)  GENERATED ALWAYS AS (gxr.kova_parteversao(versao, 2)) STORED,
  versaorelease numeric(10)  GENERATED ALWAYS AS (gxr.kova_parteversao(versao, 3)) STORED,
  versaobuild   numeric(10)  GENERATED ALWAYS AS (gxr.kova_parteversao(versao, 4)) STORED,
  md5           char(32)     CHECK (md5 ~ '^[0-9A-F]{32}$'),
  dhatualizacao timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (codapp, caminho, nomedoarquivo),
  -- The update check looks for the updater in Update and for the program in the program
  -- folder, where they stay; a row naming another folder would be fetched at every start.
  CONSTRAINT kova_app_programas_check CHECK (
    CASE upper(nomedoarquivo) WHEN 'ATUALIZADOR' THEN caminho = 'Update'
                              WHEN 'GXR' THEN caminho = ''
                              ELSE true END)
);
COMMENT ON TABLE gxr.kova_app IS 'Published builds of the programs and their companion files';

-- What the update check fetches: v_arquivo is the file's path relative to the program folder
-- ("/"-separated). Companion files come before the updater and the program, so that a
-- program restarted by the updater finds them in place.
CREATE VIEW gxr.vw_kova_app AS
  SELECT a.codapp, a.dhatualizacao, a.caminho,
         CASE WHEN a.caminho = '' THEN a.nomedoarquivo
              ELSE rtrim(replace(a.caminho, '\', '/'), '/') || '/' || a.nomedoarquivo END AS v_arquivo,
         coalesce(a.versao, '') AS v_versao, coalesce(a.md5, '') AS md5, a.nomedoarquivo, a.rowid,
         a.idapp, a.codsistema, a.versaomajor, a.versaominor, a.versaorelease, a.versaobuild
    FROM gxr.kova_app a
   ORDER BY a.codapp,
            CASE upper(a.nomedoarquivo) WHEN 'GXR' THEN 2 WHEN 'ATUALIZADOR' THEN 1 ELSE 0 END,
            a.caminho, a.nomedoarquivo;
GRANT SELECT ON gxr.vw_kova_app TO gxr_usuario;
