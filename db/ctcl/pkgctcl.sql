-- Commercial package. Here: the cost-centre hierarchy nodes a user answers for
-- (administrators only).
CREATE SCHEMA IF NOT EXISTS pkgctcl AUTHORIZATION gxr_owner;

-- Grants ("I"), changes ("U") or removes ("D") one node of the hierarchy for one user with its
-- five 0/1 flags; returns the key of the user's node (a new one on "I").
CREATE PROCEDURE pkgctcl.hierarquiaestruscad(
  psacao text, INOUT piidhierarquiaestrus numeric, piidhierarquiaestr numeric, piidusuario numeric,
  piconsfinanceiro numeric, piconsfinanceirolib numeric, piconsoperacional numeric,
  piconsoperacionallib numeric, piconsrelgerencial numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF upper(coalesce(psacao, '')) IN ('I', 'U')
     AND EXISTS (SELECT 1 FROM unnest(ARRAY[piconsfinanceiro, piconsfinanceirolib, piconsoperacional,
                                            piconsoperacionallib, piconsrelgerencial]) f
                  WHERE coalesce(f, 0) NOT IN (0, 1)) THEN
    PERFORM erro_negocio('As permissões da hierarquia são 0 ou 1.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = piidusuario AND consgrupo = 81) THEN
      PERFORM erro_negocio('Usuário ' || coalesce(piidusuario::text, '(nulo)') || ' não encontrado.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM cct_hierarquiaestr WHERE idhierarquiaestr = piidhierarquiaestr) THEN
      PERFORM erro_negocio('Hierarquia ' || coalesce(piidhierarquiaestr::text, '(nula)') || ' não encontrada.');
    END IF;
    IF EXISTS (SELECT 1 FROM cct_hierarquiaestrus
                WHERE idhierarquiaestr = piidhierarquiaestr AND idusuario = piidusuario) THEN
      PERFORM erro_negocio('O usuário já tem esta hierarquia.');
    END IF;
    INSERT INTO cct_hierarquiaestrus (idhierarquiaestr, idusuario, consfinanceiro, consfinanceirolib,
                                      consoperacional, consoperacionallib, consrelgerencial)
    VALUES (piidhierarquiaestr, piidusuario, coalesce(piconsfinanceiro, 0), coalesce(piconsfinanceirolib, 0),
            coalesce(piconsoperacional, 0), coalesce(piconsoperacionallib, 0), coalesce(piconsrelgerencial, 0))
    RETURNING idhierarquiaestrus INTO piidhierarquiaestrus;
  WHEN 'U' THEN
    -- The node itself is chosen only on insert: a change keeps it.
    UPDATE cct_hierarquiaestrus
       SET consfinanceiro = coalesce(piconsfinanceiro, 0), consfinanceirolib = coalesce(piconsfinanceirolib, 0),
           consoperacional = coalesce(piconsoperacional, 0), consoperacionallib = coalesce(piconsoperacionallib, 0),
           consrelgerencial = coalesce(piconsrelgerencial, 0)
     WHERE idhierarquiaestrus = piidhierarquiaestrus;
    IF NOT FOUND THEN PERFORM erro_negocio('Hierarquia do usuário não encontrada.'); END IF;
  WHEN 'D' THEN
    DELETE FROM cct_hierarquiaestrus WHERE idhierarquiaestrus = piidhierarquiaestrus;
    IF NOT FOUND THEN PERFORM erro_negocio('Hierarquia do usuário não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;
