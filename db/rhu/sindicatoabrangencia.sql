-- The states and cities a union covers (tables of the proposals' area) with their names, and
-- their writers by row id under the union module.
CREATE OR REPLACE VIEW gxr.vw_rhu_sindicatoestado AS
  SELECT x.codsindicato, x.codestado, x.rowid, e.sigla, e.descricao AS v_nomeestado
    FROM gxr.rhu_sindicatoestado x JOIN gxr.glb_estado e ON e.codestado = x.codestado;
CREATE OR REPLACE VIEW gxr.vw_rhu_sindicatocidade AS
  SELECT x.codsindicato, x.codestadocidade, x.rowid, c.codestado, c.cidade || ' - ' || e.sigla AS v_nomecidade
    FROM gxr.rhu_sindicatocidade x JOIN gxr.glb_estadocidade c ON c.codestadocidade = x.codestadocidade
    JOIN gxr.glb_estado e ON e.codestado = c.codestado;
GRANT SELECT ON gxr.vw_rhu_sindicatoestado, gxr.vw_rhu_sindicatocidade TO gxr_usuario;

CREATE PROCEDURE pkgrhu.cadsindicatoestado(psaction text, INOUT psrowid text, picodsindicato numeric,
    picodestado numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.cadsindicatoestado', 'rhu_sindicatoestado', pmodulo => 'TdmFUNC_Sindicato',
  pcompartilhado => true);
CREATE PROCEDURE pkgrhu.cadsindicatocidade(psaction text, INOUT psrowid text, picodsindicato numeric,
    picodestadocidade numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.cadsindicatocidade', 'rhu_sindicatocidade', pmodulo => 'TdmFUNC_Sindicato',
  pcompartilhado => true);
ALTER PROCEDURE pkgrhu.cadsindicatoestado(text, text, numeric, numeric)
  SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
ALTER PROCEDURE pkgrhu.cadsindicatocidade(text, text, numeric, numeric)
  SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp;
