-- What the main data module and the access control read.

-- Companies, as far as the program needs the current one. The person record behind a
-- company arrives with the person package; until then the company row carries its own data.
CREATE TABLE gxr.glb_empresa (
  codempresa      numeric(10)  PRIMARY KEY,
  codmatriz       numeric(10)  NOT NULL,
  nome            varchar(200) NOT NULL,
  apelido         varchar(60),
  documento       varchar(20),
  codibgecidade   numeric(10),
  end_cidade      varchar(100),
  end_estado      varchar(2),
  codempresagrupo numeric(10)  REFERENCES gxr.glb_empresagrupo,
  conssituacao    numeric(10)  NOT NULL DEFAULT 51,
  boolmatriz      numeric(1)   NOT NULL DEFAULT 1,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_glb_empresa AS
  SELECT e.codempresa, e.codmatriz, e.nome, e.apelido, e.documento, e.codibgecidade, e.end_cidade,
         e.end_estado, e.codempresagrupo, e.conssituacao, e.boolmatriz,
         e.nome AS v_nome, e.apelido AS v_apelido, e.codmatriz AS v_codmatriz, e.rowid
    FROM gxr.glb_empresa e;

-- The menu grants of the logged-on user and of the groups he belongs to, with the
-- application of the entry and its sequence code.
CREATE VIEW gxr.vw_glb_menuusuarioatual AS
  SELECT w.codmenu, w.codusuario, w.rowid, m.codsistema, m.sequencia
    FROM gxr.glb_menuusuario w
    JOIN gxr.glb_menu m ON m.codmenu = w.codmenu
   WHERE w.codusuario IN (SELECT z.codusuario FROM gxr.vw_glb_usuarioatual z);

-- Tables the program reads directly (definitions, dictionary, attachments).
GRANT SELECT ON gxr.glb_relatorio, gxr.glb_dicionario, gxr.glb_dicionariocampo, gxr.glb_documento,
                gxr.glb_menu TO gxr_usuario;

-- Stores a report's definition edited in the designer (administrators only).
CREATE FUNCTION gxr.glb_relatoriograva(pcodrelatorio numeric, prelatorio bytea) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  UPDATE glb_relatorio SET relatorio = prelatorio WHERE codrelatorio = pcodrelatorio;
  IF NOT FOUND THEN PERFORM erro_negocio('Relatório não encontrado.'); END IF;
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_relatoriograva(numeric, bytea) TO gxr_usuario;
GRANT SELECT ON gxr.vw_glb_empresa, gxr.vw_glb_menuusuarioatual TO gxr_usuario;
