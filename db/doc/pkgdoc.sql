-- PKGDOC: every write of the document module. A document, its pages and its sharing are
-- changed only by the document's owner (the logged-on user, as the server knows him);
-- categories only by administrators. Procedures never commit.
CREATE SCHEMA pkgdoc AUTHORIZATION gxr_owner;

-- The document exists and belongs to the logged-on user.
CREATE FUNCTION gxr.doc_exigeproprietario(piiddocumento numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vdono integer;
BEGIN
  SELECT d.codusuario INTO vdono FROM gxr.doc_documento d WHERE d.iddocumento = piiddocumento;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Documento ' || coalesce(piiddocumento::text, '(nulo)') || ' não encontrado.');
  END IF;
  IF vdono IS DISTINCT FROM pkgkova.kvgetuser() THEN
    PERFORM compat.erro_negocio('Somente o proprietário pode alterar o documento ' || piiddocumento || '.');
  END IF;
END $$;

CREATE PROCEDURE pkgdoc.categoriacad(psacao text, piidcategoria numeric, pstitulo text, piboolativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(psacao);
  IF vacao <> 'D' AND coalesce(trim(pstitulo), '') = '' THEN
    PERFORM erro_negocio('Informe o título da categoria.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO doc_categoria (idcategoria, titulo, boolativo)
    VALUES (coalesce(piidcategoria, nextval('gxr.seq_doc_categoria')), pstitulo, coalesce(piboolativo, 1));
  ELSIF vacao = 'U' THEN
    UPDATE doc_categoria SET titulo = pstitulo, boolativo = coalesce(piboolativo, boolativo)
     WHERE idcategoria = piidcategoria;
    IF NOT FOUND THEN PERFORM erro_negocio('Categoria não encontrada.'); END IF;
  ELSE
    IF EXISTS (SELECT 1 FROM doc_documento WHERE idcategoria = piidcategoria) THEN
      PERFORM erro_negocio('A categoria tem documentos; inative-a em vez de excluí-la.');
    END IF;
    DELETE FROM doc_categoria WHERE idcategoria = piidcategoria;
    IF NOT FOUND THEN PERFORM erro_negocio('Categoria não encontrada.'); END IF;
  END IF;
END $$;

CREATE PROCEDURE pkgdoc.documentocad(psacao text, INOUT piiddocumento numeric, pstitulo text, piidcategoria numeric,
                                     pddtvalidade timestamp(0), pddtrevisao timestamp(0), psnumerorevisao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(psacao);
  vusuario integer := pkgkova.kvgetuser();
BEGIN
  IF vacao <> 'I' THEN
    PERFORM doc_exigeproprietario(piiddocumento);
  ELSIF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = vusuario AND consgrupo = 81) THEN
    PERFORM erro_negocio('Somente usuários do sistema têm documentos.');
  END IF;
  IF vacao <> 'D' THEN
    IF coalesce(trim(pstitulo), '') = '' THEN
      PERFORM erro_negocio('Informe o título do documento.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM doc_categoria WHERE idcategoria = piidcategoria AND boolativo = 1) THEN
      PERFORM erro_negocio('Informe uma categoria ativa.');
    END IF;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO doc_documento (titulo, idcategoria, codusuario, dtvalidade, dtrevisao, numerorevisao)
    VALUES (pstitulo, piidcategoria, vusuario, pddtvalidade, pddtrevisao, psnumerorevisao)
    RETURNING iddocumento INTO piiddocumento;
  ELSIF vacao = 'U' THEN
    UPDATE doc_documento
       SET titulo = pstitulo, idcategoria = piidcategoria, dtvalidade = pddtvalidade, dtrevisao = pddtrevisao,
           numerorevisao = psnumerorevisao
     WHERE iddocumento = piiddocumento;
  ELSE
    IF EXISTS (SELECT 1 FROM doc_documentopaginas WHERE iddocumento = piiddocumento) THEN
      PERFORM erro_negocio('O documento tem páginas; exclua-as antes de excluir o documento.');
    END IF;
    DELETE FROM doc_documento WHERE iddocumento = piiddocumento;
  END IF;
END $$;

CREATE PROCEDURE pkgdoc.documentocompartcad(psacao text, INOUT piiddocumentocompart numeric, piiddocumento numeric,
                                            picodusuario numeric, piconstpcompart numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(psacao);
BEGIN
  PERFORM doc_exigeproprietario(piiddocumento);
  IF vacao <> 'I' AND NOT EXISTS (SELECT 1 FROM doc_documentocompart
                                   WHERE iddocumentocompart = piiddocumentocompart AND iddocumento = piiddocumento) THEN
    PERFORM erro_negocio('Compartilhamento não encontrado neste documento.');
  END IF;
  IF vacao <> 'D' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = picodusuario) THEN
      PERFORM erro_negocio('Informe o usuário ou grupo com quem compartilhar.');
    END IF;
    IF picodusuario = pkgkova.kvgetuser() THEN
      PERFORM erro_negocio('O documento já é seu: compartilhe-o com outro usuário.');
    END IF;
    IF piconstpcompart IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM glb_constante WHERE codconstante = piconstpcompart AND codgrupo = 70) THEN
      PERFORM erro_negocio('Tipo de compartilhamento inválido.');
    END IF;
    IF EXISTS (SELECT 1 FROM doc_documentocompart
                WHERE iddocumento = piiddocumento AND codusuario = picodusuario
                  AND iddocumentocompart IS DISTINCT FROM piiddocumentocompart) THEN
      PERFORM erro_negocio('O documento já está compartilhado com este usuário.');
    END IF;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO doc_documentocompart (iddocumento, codusuario, constpcompart)
    VALUES (piiddocumento, picodusuario, piconstpcompart)
    RETURNING iddocumentocompart INTO piiddocumentocompart;
  ELSIF vacao = 'U' THEN
    UPDATE doc_documentocompart SET codusuario = picodusuario, constpcompart = piconstpcompart
     WHERE iddocumentocompart = piiddocumentocompart;
  ELSE
    DELETE FROM doc_documentocompart WHERE iddocumentocompart = piiddocumentocompart;
  END IF;
END $$;

-- The page's row; the program stores its file under the key that comes back.
CREATE PROCEDURE pkgdoc.documentopaginascad(psacao text, INOUT piiddocumentopagina numeric, piiddocumento numeric,
                                            psarquivoorigem text, psdescricao text, pitamanhobytes numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(psacao);
BEGIN
  PERFORM doc_exigeproprietario(piiddocumento);
  IF vacao <> 'I' AND NOT EXISTS (SELECT 1 FROM doc_documentopaginas
                                   WHERE iddocumentopagina = piiddocumentopagina AND iddocumento = piiddocumento) THEN
    PERFORM erro_negocio('Página não encontrada neste documento.');
  END IF;
  IF vacao <> 'D' AND coalesce(trim(psarquivoorigem), '') = '' THEN
    PERFORM erro_negocio('Informe o arquivo da página.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO doc_documentopaginas (iddocumento, descricao, tamanhobytes, arquivoorigem)
    VALUES (piiddocumento, psdescricao, pitamanhobytes, psarquivoorigem)
    RETURNING iddocumentopagina INTO piiddocumentopagina;
  ELSIF vacao = 'U' THEN
    UPDATE doc_documentopaginas
       SET descricao = psdescricao, tamanhobytes = pitamanhobytes, arquivoorigem = psarquivoorigem
     WHERE iddocumentopagina = piiddocumentopagina;
  ELSE
    DELETE FROM doc_documentopaginas WHERE iddocumentopagina = piiddocumentopagina;
  END IF;
END $$;
