-- City ISS: what "ISS por Cidade" reads and writes. The city's settings are written by
-- PKGGLB.ESTADOCIDADECAD; the rate of each LC 116 item by PKGCTCL.CADISSPORCIDADESERV.

-- The cities with their ISS settings (columns appended to the lookups' view).
CREATE OR REPLACE VIEW gxr.vw_glb_estadocidade AS
  SELECT c.codestadocidade, c.codestado, c.cidade, c.codibge AS codibgecidade, c.rowid,
         c.fatoraliquota, c.nfse_ssltype, e.sigla AS uf, c.cidade AS municipio, c.consimpostofixo,
         c.aliquotamaxima, c.consdeduziss, c.dtrevisaolei, c.observacaoiss
    FROM gxr.glb_estadocidade c JOIN gxr.glb_estado e ON e.codestado = c.codestado;

-- For each list item some service type uses, its rate in every city (none yet: null), so a
-- city's grid lists the items it never had.
CREATE VIEW gxr.vw_ctcl_issporcidadeservico WITH (security_barrier) AS
  SELECT c.codestadocidade, c.consimpostofixo, l.codlcp116, l.codigolcp116, l.descrlcp116, i.aliquotaiss
    FROM gxr.glb_estadocidade c
   CROSS JOIN gxr.ctcl_servicolcp116 l
    LEFT JOIN gxr.ctcl_issporcidadelcp116 i ON i.codestadocidade = c.codestadocidade AND i.codlcp116 = l.codlcp116
   WHERE EXISTS (SELECT 1 FROM gxr.ctcl_servico s WHERE s.codlcp116 = l.codlcp116);

-- A rate listed by the outer join may never have been stored: "U" (and "I") store it either
-- way; "D" removes it.
CREATE OR REPLACE PROCEDURE pkgctcl.cadissporcidadeserv(psaction text, picodestadocidade numeric,
    picodlcp116 numeric, praliquotaiss numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_ImpostoCidade');
  CASE upper(coalesce(psaction, ''))
  WHEN 'I', 'U' THEN
    IF praliquotaiss < 0 OR praliquotaiss > 100 THEN
      PERFORM compat.erro_negocio('Alíquota de ISS inválida.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM gxr.glb_estadocidade c WHERE c.codestadocidade = picodestadocidade)
       OR NOT EXISTS (SELECT 1 FROM gxr.ctcl_servicolcp116 l WHERE l.codlcp116 = picodlcp116) THEN
      PERFORM compat.erro_negocio('PKGCTCL.CADISSPORCIDADESERV: registro não encontrado.');
    END IF;
    INSERT INTO gxr.ctcl_issporcidadelcp116 AS t (codestadocidade, codlcp116, aliquotaiss)
    VALUES (picodestadocidade, picodlcp116, praliquotaiss)
    ON CONFLICT (codestadocidade, codlcp116) DO UPDATE SET aliquotaiss = excluded.aliquotaiss;
  WHEN 'D' THEN
    DELETE FROM gxr.ctcl_issporcidadelcp116 t WHERE t.codestadocidade = picodestadocidade AND t.codlcp116 = picodlcp116;
  ELSE
    PERFORM compat.erro_negocio('PKGCTCL.CADISSPORCIDADESERV: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
END $$;

-- The ISS rate of a service type in a city: its LC 116 item's rate there, 0 when none. The
-- extras' list reads it for every row; DEFINEISS hands it to the screens that may ask.
CREATE FUNCTION gxr.ctcl_aliquotaiss(picodestadocidade numeric, picodservico numeric) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$
  SELECT coalesce((SELECT i.aliquotaiss
                     FROM gxr.ctcl_servico s
                     JOIN gxr.ctcl_issporcidadelcp116 i ON i.codlcp116 = s.codlcp116 AND i.codestadocidade = picodestadocidade
                    WHERE s.codservico = picodservico), 0)
$$;

CREATE OR REPLACE FUNCTION pkgctcl.defineiss(picodestadocidade numeric, picodservico numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_ServicoExtra,TdmCTCL_ImpostoCidade,TdmCTCL_Servico');
  RETURN gxr.ctcl_aliquotaiss(picodestadocidade, picodservico);
END $$;

GRANT SELECT ON gxr.vw_ctcl_issporcidadeservico TO gxr_usuario;
GRANT EXECUTE ON FUNCTION gxr.ctcl_aliquotaiss(numeric, numeric) TO gxr_usuario;
