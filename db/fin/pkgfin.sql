-- Treasury package: banks and the users' approval limits (administrators only).
CREATE SCHEMA IF NOT EXISTS pkgfin AUTHORIZATION gxr_owner;

CREATE PROCEDURE pkgfin.bancocad(
  psacao text, INOUT picodbanco numeric, piconsativo numeric, psdescbanco text, psapelido text, psnumero text,
  psdigito text, pnboolhomologadocnabcob240 numeric, pnboolhomologadocnabcob400 numeric,
  pnboolhomologadocnabpagto numeric, pnboolhomologadocnabholerite numeric, pologo bytea)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vdescbanco text := nullif(trim(psdescbanco), '');
  vapelido text := nullif(trim(psapelido), '');
BEGIN
  PERFORM glb_exigeadministrador();
  -- Codes up to 999 are the banks of the clearing system: the maker's.
  IF upper(coalesce(psacao, '')) IN ('U', 'D') AND picodbanco <= 999 AND NOT glb_adminkova() THEN
    PERFORM erro_negocio('Os bancos de código até 999 só podem ser alterados por administradores do fabricante.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF vdescbanco IS NULL THEN PERFORM erro_negocio('Informe o nome do banco.'); END IF;
    -- A bank of the system's own (created on screen) may have no clearing number.
    IF psnumero IS NOT NULL AND psnumero !~ '^[0-9]{3}$' THEN
      PERFORM erro_negocio('O número do banco tem três algarismos.');
    END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO fin_banco (consativo, descbanco, apelido, numero, digito, boolhomologadocnabcob240,
                             boolhomologadocnabcob400, boolhomologadocnabpagto, boolhomologadocnabholerite, logo)
      VALUES (coalesce(piconsativo, 1), vdescbanco, vapelido, psnumero, psdigito,
              coalesce(pnboolhomologadocnabcob240, 0), coalesce(pnboolhomologadocnabcob400, 0),
              coalesce(pnboolhomologadocnabpagto, 0), coalesce(pnboolhomologadocnabholerite, 0), pologo)
      RETURNING codbanco INTO picodbanco;
    ELSE
      UPDATE fin_banco
         SET consativo = coalesce(piconsativo, 1), descbanco = vdescbanco, apelido = vapelido, numero = psnumero,
             digito = psdigito, boolhomologadocnabcob240 = coalesce(pnboolhomologadocnabcob240, 0),
             boolhomologadocnabcob400 = coalesce(pnboolhomologadocnabcob400, 0),
             boolhomologadocnabpagto = coalesce(pnboolhomologadocnabpagto, 0),
             boolhomologadocnabholerite = coalesce(pnboolhomologadocnabholerite, 0), logo = pologo
       WHERE codbanco = picodbanco;
      IF NOT FOUND THEN PERFORM erro_negocio('Banco não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM fin_banco WHERE codbanco = picodbanco;
    IF NOT FOUND THEN PERFORM erro_negocio('Banco não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- The approval limit of one user for one company and expense group: "I" inserts, "U" changes
-- the percentage, "D" removes it.
CREATE PROCEDURE pkgfin.orcamentopermissaocad(
  psacao text, picodusuario numeric, picodempresa numeric, picodgrupo numeric, pnper_permitido numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF upper(coalesce(psacao, '')) IN ('I', 'U')
     AND (pnper_permitido IS NULL OR pnper_permitido < 0 OR pnper_permitido > 100) THEN
    PERFORM erro_negocio('O percentual permitido deve estar entre 0 e 100.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = picodusuario AND consgrupo = 81) THEN
      PERFORM erro_negocio('Usuário ' || coalesce(picodusuario::text, '(nulo)') || ' não encontrado.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM glb_empresa WHERE codempresa = picodempresa) THEN
      PERFORM erro_negocio('Empresa ' || coalesce(picodempresa::text, '(nula)') || ' não encontrada.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM fin_orcamentogrupo WHERE codgrupo = picodgrupo) THEN
      PERFORM erro_negocio('Grupo de despesas ' || coalesce(picodgrupo::text, '(nulo)') || ' não encontrado.');
    END IF;
    IF EXISTS (SELECT 1 FROM fin_orcamentopermissao
                WHERE codusuario = picodusuario AND codempresa = picodempresa AND codgrupo = picodgrupo) THEN
      PERFORM erro_negocio('O usuário já tem alçada para esta empresa e grupo de despesas.');
    END IF;
    INSERT INTO fin_orcamentopermissao (codusuario, codempresa, codgrupo, per_permitido)
    VALUES (picodusuario, picodempresa, picodgrupo, pnper_permitido);
  WHEN 'U' THEN
    UPDATE fin_orcamentopermissao SET per_permitido = pnper_permitido
     WHERE codusuario = picodusuario AND codempresa = picodempresa AND codgrupo = picodgrupo;
    IF NOT FOUND THEN PERFORM erro_negocio('Alçada não encontrada.'); END IF;
  WHEN 'D' THEN
    DELETE FROM fin_orcamentopermissao
     WHERE codusuario = picodusuario AND codempresa = picodempresa AND codgrupo = picodgrupo;
    IF NOT FOUND THEN PERFORM erro_negocio('Alçada não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;
