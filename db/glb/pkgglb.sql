-- Global package: writing procedures of the global area.
CREATE SCHEMA pkgglb AUTHORIZATION gxr_owner;

-- Writes a setting. PSACAO: I insert, U update, D delete. The stored key is
-- upper(PSSECAO || '_' || PSCHAVE), the key that the client's settings reader looks up.
CREATE PROCEDURE pkgglb.configcad(
  psacao       text,
  INOUT piidconfig numeric,
  pssecao      text,
  pschave      text,
  psvalorchave text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog
  AS $$
DECLARE
  vsecaochave text := upper(pssecao || '_' || pschave);
BEGIN
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF pssecao IS NULL OR pschave IS NULL THEN
      PERFORM erro_negocio('Informe a seção e a chave da configuração.');
    END IF;
    INSERT INTO glb_config (secaochave, valorchave)
    VALUES (vsecaochave, psvalorchave)
    RETURNING idconfig INTO piidconfig;
  WHEN 'U' THEN
    IF pssecao IS NULL OR pschave IS NULL THEN
      PERFORM erro_negocio('Informe a seção e a chave da configuração.');
    END IF;
    UPDATE glb_config
       SET secaochave = vsecaochave, valorchave = psvalorchave
     WHERE idconfig = piidconfig;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Configuração ' || coalesce(piidconfig::text, '(nula)') || ' não encontrada.');
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_config WHERE idconfig = piidconfig;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Configuração ' || coalesce(piidconfig::text, '(nula)') || ' não encontrada.');
    END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;
