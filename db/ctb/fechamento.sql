-- Closed accounting periods: the date up to which each company's module is closed. The
-- current closing of a company and module is its latest date. Only administrators write it.
CREATE TABLE gxr.ctb_fechamento (
  codempresa   numeric(10)  NOT NULL,
  consmodulo   numeric(10)  NOT NULL,
  dtfechamento timestamp(0) NOT NULL,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codempresa, consmodulo, dtfechamento)
);
CREATE VIEW gxr.vw_ctb_fechamentoatual AS
  SELECT f.codempresa, f.consmodulo, max(f.dtfechamento) AS dtfechamento
    FROM gxr.ctb_fechamento f GROUP BY f.codempresa, f.consmodulo;
GRANT SELECT ON gxr.vw_ctb_fechamentoatual TO gxr_usuario;

-- The closing of module pimodulo of the lowest company code (null: none).
CREATE FUNCTION gxr.ctb_fechamentomodulo(pimodulo numeric) RETURNS timestamp(0)
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT f.dtfechamento FROM gxr.vw_ctb_fechamentoatual f
         WHERE f.consmodulo = pimodulo AND f.codempresa = (SELECT min(e.codempresa) FROM gxr.glb_empresa e) $$;
GRANT EXECUTE ON FUNCTION gxr.ctb_fechamentomodulo(numeric) TO gxr_usuario;
