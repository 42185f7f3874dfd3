-- Letter templates: what every user reads of them, and the SMTP password, which only the
-- members of gxr_envioemail receive, one template at a time, when a batch sends it.

CREATE VIEW gxr.vw_glb_modelocarta AS
  SELECT m.idmodelocarta, m.descmodelocarta, m.constpcarta, c.descricao AS v_tpcarta, m.conslistanota,
         m.cabecalho, m.corpo, m.rodape, m.assunto, m.enderecosmtp, m.usuariosmtp, m.emailretorno,
         m.rowid
    FROM gxr.glb_modelocarta m
    LEFT JOIN gxr.glb_constante c ON c.codconstante = m.constpcarta;
GRANT SELECT ON gxr.vw_glb_modelocarta TO gxr_usuario;
COMMENT ON COLUMN gxr.glb_modelocarta.senhasmtp IS '[segredo] Senha da conta SMTP do modelo.';

-- The SMTP password of a template, for the session that is about to send with it. EXECUTE
-- belongs to gxr_envioemail alone; the check inside also covers a grant made by mistake.
CREATE FUNCTION gxr.glb_modelocartasenha(piidmodelocarta numeric) RETURNS text
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vsenha text;
BEGIN
  IF NOT pg_catalog.pg_has_role(session_user, 'gxr_envioemail', 'MEMBER') THEN
    PERFORM compat.erro_negocio('O usuário não pertence ao grupo de envio de e-mails (gxr_envioemail): '
                                || 'a senha SMTP do modelo de carta não lhe é entregue.');
  END IF;
  SELECT m.senhasmtp INTO vsenha FROM gxr.glb_modelocarta m WHERE m.idmodelocarta = piidmodelocarta;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Modelo de carta ' || coalesce(piidmodelocarta::text, '(nulo)') || ' não encontrado.');
  END IF;
  RETURN vsenha;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.glb_modelocartasenha(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION gxr.glb_modelocartasenha(numeric) TO gxr_envioemail;

-- The "Modelos de cartas" list (the module TdmGXR_Cartas).
INSERT INTO gxr.glb_dicionario (nometabela, nomecampochave, descricao, booleditavel)
VALUES ('VW_GLB_MODELOCARTA', 'IDMODELOCARTA', 'modelo de carta', 1);
INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, largura, editor)
SELECT d.coddicionario, c.item, c.descricao, c.coluna, c.visivel, c.largura, c.editor
  FROM gxr.glb_dicionario d,
       (VALUES (1, 'ID', 'IDMODELOCARTA', 1, 50, NULL), (2, 'Descrição', 'DESCMODELOCARTA', 1, 240, NULL),
               (3, 'Tipo da carta', 'V_TPCARTA', 1, 150, NULL),
               (4, 'Possui listagem', 'CONSLISTANOTA', 1, 100, 'Tipo: bool'),
               (5, 'Texto cabeçalho', 'CABECALHO', 1, 200, NULL), (6, 'Texto corpo', 'CORPO', 1, 200, NULL),
               (7, 'Texto rodapé', 'RODAPE', 1, 200, NULL), (8, 'Assunto do email', 'ASSUNTO', 1, 200, NULL),
               (9, 'Endereço SMTP', 'ENDERECOSMTP', 1, 150, NULL), (10, 'Usuário SMTP', 'USUARIOSMTP', 1, 160, NULL),
               (11, 'Email de retorno', 'EMAILRETORNO', 1, 180, NULL))
         AS c(item, descricao, coluna, visivel, largura, editor)
 WHERE d.nometabela = 'VW_GLB_MODELOCARTA';
