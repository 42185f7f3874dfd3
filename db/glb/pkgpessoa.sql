-- PKGPESSOA: every write to persons, their lists and contacts, and to the company, customer
-- and supplier rows that stand on a person. Procedures run as the owner and never commit.
-- The action letter is "I", "U" or "D"; PROWID goes in empty on insert and comes back.
CREATE SCHEMA pkgpessoa AUTHORIZATION gxr_owner;

-- Persons ---------------------------------------------------------------------------------

CREATE PROCEDURE pkgpessoa.cadpessoa(psaction text, INOUT picodpessoa numeric, psnome text, psapelido text,
                                     psdocumento text, piconsoptantesimples numeric, pddtnascimento timestamp(0),
                                     piconstipoorigem numeric, piconstipochavepix numeric, pschavepix text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(psaction);
  vantes record;
BEGIN
  IF vacao <> 'D' AND coalesce(trim(psnome), '') = '' THEN
    PERFORM erro_negocio('Informe o nome da pessoa.');
  END IF;
  -- A company's person follows the company register's rules (EMPRESACAD): administrators only,
  -- its legal name the maker's administrators, a CNPJ no other company has, and the fiscal
  -- history kept before the name or the document changes.
  IF vacao <> 'I' AND EXISTS (SELECT 1 FROM glb_empresa WHERE codempresa = picodpessoa) THEN
    PERFORM glb_exigeadministrador();
    SELECT p.nome, p.documento INTO vantes FROM glb_pessoa p WHERE p.codpessoa = picodpessoa;
    IF (vacao = 'D' OR vantes.nome IS DISTINCT FROM psnome) AND NOT glb_adminkova() THEN
      PERFORM erro_negocio('A situação e a razão social de uma empresa só podem ser alteradas por administradores do fabricante.');
    END IF;
    IF vacao = 'U' AND pkgkova.kvonlydigits(psdocumento) IS NOT NULL
       AND EXISTS (SELECT 1 FROM glb_empresa e JOIN glb_pessoa p ON p.codpessoa = e.codempresa
                    WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(psdocumento)
                      AND e.codempresa <> picodpessoa) THEN
      PERFORM erro_negocio(psdocumento || ' já está cadastrado como empresa!');
    END IF;
    IF vacao = 'U' AND (vantes.nome IS DISTINCT FROM psnome
                        OR pkgkova.kvonlydigits(vantes.documento) IS DISTINCT FROM pkgkova.kvonlydigits(psdocumento)) THEN
      PERFORM glb_registrahistfiscal(picodpessoa);
    END IF;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO glb_pessoa (codpessoa, nome, apelido, documento, consoptantesimples, dtnascimento, constipoorigem,
                            constipochavepix, chavepix)
    VALUES (CASE WHEN coalesce(picodpessoa, 0) <= 0 THEN nextval('gxr.seq_glb_pessoa') ELSE picodpessoa END, psnome, psapelido, psdocumento,
            piconsoptantesimples, pddtnascimento, piconstipoorigem, piconstipochavepix, pschavepix)
    RETURNING codpessoa INTO picodpessoa;
  ELSIF vacao = 'U' THEN
    UPDATE glb_pessoa SET nome = psnome, apelido = psapelido, documento = psdocumento,
                          consoptantesimples = piconsoptantesimples, dtnascimento = pddtnascimento,
                          constipoorigem = piconstipoorigem, constipochavepix = piconstipochavepix,
                          chavepix = pschavepix
     WHERE codpessoa = picodpessoa;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_pessoa WHERE codpessoa = picodpessoa;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadpessoaendereco(paction text, INOUT prowid text, pcodpessoa numeric, pitem numeric,
                                             pconstpendereco numeric, pv_conspadrao numeric, pnumero text,
                                             pcomplemento text, pv_logradourotipo text, pv_logradouro text,
                                             pv_bairro text, pv_cidade text, pv_uf text, pv_cepcompleto text,
                                             pnlatitude numeric, pnlongitude numeric, pv_conscorrecao numeric,
                                             piboollogar numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
  vend record;
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_pessoaendereco WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  vend := glb_resolveendereco(pv_logradourotipo, pv_logradouro, pv_bairro, pv_cidade, pv_uf, pv_cepcompleto);
  IF vacao = 'I' THEN
    INSERT INTO glb_pessoaendereco (codpessoa, item, conspadrao, codendereco, constpendereco, codlogradourotipo,
                                    codestadocidade, numero, complemento, latitude, longitude)
    VALUES (pcodpessoa, glb_itemlivre('glb_pessoaendereco', 'codpessoa', pcodpessoa, pitem, NULL),
            coalesce(pv_conspadrao, 0), vend.pcodendereco, pconstpendereco, vend.pcodlogradourotipo,
            vend.pcodestadocidade, pnumero, pcomplemento, pnlatitude, pnlongitude)
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_pessoaendereco
       SET item = glb_itemlivre('glb_pessoaendereco', 'codpessoa', pcodpessoa, pitem, prowid),
           conspadrao = coalesce(pv_conspadrao, 0), codendereco = vend.pcodendereco, constpendereco = pconstpendereco,
           codlogradourotipo = vend.pcodlogradourotipo, codestadocidade = vend.pcodestadocidade, numero = pnumero,
           complemento = pcomplemento, latitude = pnlatitude, longitude = pnlongitude
     WHERE rowid = prowid AND codpessoa = pcodpessoa;
    PERFORM glb_exigelinha(FOUND);
  END IF;
  PERFORM glb_padraounico('glb_pessoaendereco', 'codpessoa', pcodpessoa, prowid, pv_conspadrao);
END $$;

CREATE PROCEDURE pkgpessoa.cadpessoatelefone(paction text, INOUT prowid text, pcodpessoa numeric, pitem numeric,
                                             pconstptelefone numeric, pv_conspadrao numeric, pramal text,
                                             pv_ddd text, pv_telefone text, piboollogar numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
  vtelefone numeric;
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_pessoatelefone WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  vtelefone := pkgfuncoesdados.kvcadtelefone(pv_ddd, pv_telefone, 'N');
  IF vacao = 'I' THEN
    INSERT INTO glb_pessoatelefone (codpessoa, item, conspadrao, codtelefone, constptelefone, ramal)
    VALUES (pcodpessoa, glb_itemlivre('glb_pessoatelefone', 'codpessoa', pcodpessoa, pitem, NULL),
            coalesce(pv_conspadrao, 0), vtelefone, pconstptelefone, pramal)
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_pessoatelefone
       SET item = glb_itemlivre('glb_pessoatelefone', 'codpessoa', pcodpessoa, pitem, prowid),
           conspadrao = coalesce(pv_conspadrao, 0), codtelefone = vtelefone, constptelefone = pconstptelefone,
           ramal = pramal
     WHERE rowid = prowid AND codpessoa = pcodpessoa;
    PERFORM glb_exigelinha(FOUND);
  END IF;
  PERFORM glb_padraounico('glb_pessoatelefone', 'codpessoa', pcodpessoa, prowid, pv_conspadrao);
END $$;

CREATE PROCEDURE pkgpessoa.cadpessoainternet(paction text, INOUT prowid text, pcodpessoa numeric, pitem numeric,
                                             pconstpinternet numeric, pv_conspadrao numeric, pdescinternet text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_pessoainternet WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  IF coalesce(trim(pdescinternet), '') = '' THEN
    PERFORM erro_negocio('Informe o endereço de internet.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO glb_pessoainternet (codpessoa, item, conspadrao, constpinternet, descinternet)
    VALUES (pcodpessoa, glb_itemlivre('glb_pessoainternet', 'codpessoa', pcodpessoa, pitem, NULL),
            coalesce(pv_conspadrao, 0), pconstpinternet, trim(pdescinternet))
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_pessoainternet
       SET item = glb_itemlivre('glb_pessoainternet', 'codpessoa', pcodpessoa, pitem, prowid),
           conspadrao = coalesce(pv_conspadrao, 0), constpinternet = pconstpinternet, descinternet = trim(pdescinternet)
     WHERE rowid = prowid AND codpessoa = pcodpessoa;
    PERFORM glb_exigelinha(FOUND);
  END IF;
  PERFORM glb_padraounico('glb_pessoainternet', 'codpessoa', pcodpessoa, prowid, pv_conspadrao);
END $$;

CREATE PROCEDURE pkgpessoa.cadpessoaobs(paction text, INOUT prowid text, pcodpessoa numeric, pitem numeric,
                                        pconstipoobs numeric, pobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_pessoaobs WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  IF coalesce(trim(pobservacao), '') = '' THEN
    PERFORM erro_negocio('Informe a observação.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO glb_pessoaobs (codpessoa, item, constipoobs, observacao)
    VALUES (pcodpessoa, glb_itemlivre('glb_pessoaobs', 'codpessoa', pcodpessoa, pitem, NULL), pconstipoobs,
            pobservacao)
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_pessoaobs
       SET item = glb_itemlivre('glb_pessoaobs', 'codpessoa', pcodpessoa, pitem, prowid), constipoobs = pconstipoobs,
           observacao = pobservacao
     WHERE rowid = prowid AND codpessoa = pcodpessoa;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

-- A document is identified by its person and its type.
CREATE PROCEDURE pkgpessoa.cadpessoadoc(psaction text, picodpessoa numeric, picoddocumento numeric,
                                        psnrdocumento text, pddtemissao timestamp(0), pddtvalidade timestamp(0),
                                        piidtabelaorigem numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(psaction);
  vtipo record;
BEGIN
  -- The state and municipal registrations of a company are part of its fiscal history.
  IF picoddocumento IN (2, 3) AND (vacao <> 'U' OR EXISTS (
       SELECT 1 FROM glb_pessoadoc WHERE codpessoa = picodpessoa AND coddocumento = picoddocumento
                                     AND nrdocumento IS DISTINCT FROM psnrdocumento)) THEN
    PERFORM glb_registrahistfiscal(picodpessoa);
  END IF;
  IF vacao = 'D' THEN
    DELETE FROM glb_pessoadoc WHERE codpessoa = picodpessoa AND coddocumento = picoddocumento;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  SELECT t.descrdocumento, t.consexigeemissao, t.consexigevalidade INTO vtipo
    FROM glb_pessoatipodoc t WHERE t.coddocumento = picoddocumento;
  IF NOT FOUND THEN
    PERFORM erro_negocio('Informe o tipo do documento.');
  END IF;
  IF coalesce(trim(psnrdocumento), '') = '' THEN
    PERFORM erro_negocio('Informe o número do documento ' || vtipo.descrdocumento || '.');
  END IF;
  IF vtipo.consexigeemissao = 1 AND pddtemissao IS NULL THEN
    PERFORM erro_negocio('Informe a data de emissão do documento ' || vtipo.descrdocumento || '.');
  END IF;
  IF vtipo.consexigevalidade = 1 AND pddtvalidade IS NULL THEN
    PERFORM erro_negocio('Informe a data de validade do documento ' || vtipo.descrdocumento || '.');
  END IF;
  IF vacao = 'I' THEN
    IF EXISTS (SELECT 1 FROM glb_pessoadoc WHERE codpessoa = picodpessoa AND coddocumento = picoddocumento) THEN
      PERFORM erro_negocio('A pessoa já tem um documento ' || vtipo.descrdocumento || '.');
    END IF;
    INSERT INTO glb_pessoadoc (codpessoa, coddocumento, nrdocumento, dtemissao, dtvalidade, idtabelaorigem)
    VALUES (picodpessoa, picoddocumento, trim(psnrdocumento), pddtemissao, pddtvalidade, piidtabelaorigem);
  ELSE
    UPDATE glb_pessoadoc SET nrdocumento = trim(psnrdocumento), dtemissao = pddtemissao, dtvalidade = pddtvalidade,
                             idtabelaorigem = piidtabelaorigem
     WHERE codpessoa = picodpessoa AND coddocumento = picoddocumento;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

-- Moves everything of the old code to the new one (administrators only).
CREATE PROCEDURE pkgpessoa.mudacodigopessoa(picodnovo numeric, picodvelho numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF EXISTS (SELECT 1 FROM glb_pessoa WHERE codpessoa = picodnovo) THEN
    PERFORM erro_negocio('O código ' || picodnovo || ' já pertence a outra pessoa.');
  END IF;
  INSERT INTO glb_pessoa (codpessoa, nome, apelido, documento, consoptantesimples, dtnascimento, constipoorigem,
                          constipochavepix, chavepix, conscorrecao)
  SELECT picodnovo, nome, apelido, documento, consoptantesimples, dtnascimento, constipoorigem, constipochavepix,
         chavepix, conscorrecao
    FROM glb_pessoa WHERE codpessoa = picodvelho;
  PERFORM glb_exigelinha(FOUND);
  UPDATE glb_pessoaendereco SET codpessoa = picodnovo WHERE codpessoa = picodvelho;
  UPDATE glb_pessoatelefone SET codpessoa = picodnovo WHERE codpessoa = picodvelho;
  UPDATE glb_pessoainternet SET codpessoa = picodnovo WHERE codpessoa = picodvelho;
  UPDATE glb_pessoaobs SET codpessoa = picodnovo WHERE codpessoa = picodvelho;
  UPDATE glb_pessoadoc SET codpessoa = picodnovo WHERE codpessoa = picodvelho;
  UPDATE glb_contato SET codpessoa = picodnovo WHERE codpessoa = picodvelho;
  DELETE FROM glb_pessoa WHERE codpessoa = picodvelho;
END $$;

-- Contacts --------------------------------------------------------------------------------

-- A contact; on insert also its first e-mail and phone when given.
CREATE PROCEDURE pkgpessoa.cadcontato(paction text, INOUT prowid text, INOUT pcodcontato numeric, pcodpessoa numeric,
                                      pconscomercial numeric, pnome text, papelido text, pdepto text, pfuncao text,
                                      pv_aniversario text, psemail text, piconstptel numeric, psddd text,
                                      pstelefone text, psramal text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
  vrowid text;
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_contato WHERE rowid = prowid OR (prowid IS NULL AND codcontato = pcodcontato);
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  IF coalesce(trim(pnome), '') = '' THEN
    PERFORM erro_negocio('Informe o nome do contato.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO glb_contato (codpessoa, conscomercial, nome, apelido, depto, funcao, aniversario)
    VALUES (pcodpessoa, coalesce(pconscomercial, 0), pnome, papelido, pdepto, pfuncao, pv_aniversario)
    RETURNING rowid, codcontato INTO prowid, pcodcontato;
    IF coalesce(trim(pstelefone), '') <> '' THEN
      CALL pkgpessoa.cadcontatotelefone('I', vrowid, pcodcontato, NULL, piconstptel, 1, psramal, psddd, pstelefone);
    END IF;
    IF coalesce(trim(psemail), '') <> '' THEN
      vrowid := NULL;
      CALL pkgpessoa.cadcontatointernet('I', vrowid, pcodcontato, NULL, 171, 1, psemail);
    END IF;
  ELSE
    UPDATE glb_contato SET conscomercial = coalesce(pconscomercial, 0), nome = pnome, apelido = papelido,
                           depto = pdepto, funcao = pfuncao, aniversario = pv_aniversario
     WHERE rowid = prowid OR (prowid IS NULL AND codcontato = pcodcontato);
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadcontatoendereco(paction text, INOUT prowid text, pcodcontato numeric, pitem numeric,
                                              pconstpendereco numeric, pv_conspadrao numeric, pnumero text,
                                              pcomplemento text, pv_logradourotipo text, pv_logradouro text,
                                              pv_bairro text, pv_cidade text, pv_uf text, pv_cepcompleto text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
  vend record;
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_contatoendereco WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  vend := glb_resolveendereco(pv_logradourotipo, pv_logradouro, pv_bairro, pv_cidade, pv_uf, pv_cepcompleto);
  IF vacao = 'I' THEN
    INSERT INTO glb_contatoendereco (codcontato, item, conspadrao, codendereco, constpendereco, codlogradourotipo,
                                     codestadocidade, numero, complemento)
    VALUES (pcodcontato, glb_itemlivre('glb_contatoendereco', 'codcontato', pcodcontato, pitem, NULL),
            coalesce(pv_conspadrao, 0), vend.pcodendereco, pconstpendereco, vend.pcodlogradourotipo,
            vend.pcodestadocidade, pnumero, pcomplemento)
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_contatoendereco
       SET item = glb_itemlivre('glb_contatoendereco', 'codcontato', pcodcontato, pitem, prowid),
           conspadrao = coalesce(pv_conspadrao, 0), codendereco = vend.pcodendereco, constpendereco = pconstpendereco,
           codlogradourotipo = vend.pcodlogradourotipo, codestadocidade = vend.pcodestadocidade, numero = pnumero,
           complemento = pcomplemento
     WHERE rowid = prowid AND codcontato = pcodcontato;
    PERFORM glb_exigelinha(FOUND);
  END IF;
  PERFORM glb_padraounico('glb_contatoendereco', 'codcontato', pcodcontato, prowid, pv_conspadrao);
END $$;

CREATE PROCEDURE pkgpessoa.cadcontatotelefone(paction text, INOUT prowid text, pcodcontato numeric, pitem numeric,
                                              pconstptelefone numeric, pv_conspadrao numeric, pramal text,
                                              pv_ddd text, pv_telefone text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
  vtelefone numeric;
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_contatotelefone WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  vtelefone := pkgfuncoesdados.kvcadtelefone(pv_ddd, pv_telefone, 'N');
  IF vacao = 'I' THEN
    INSERT INTO glb_contatotelefone (codcontato, item, conspadrao, codtelefone, constptelefone, ramal)
    VALUES (pcodcontato, glb_itemlivre('glb_contatotelefone', 'codcontato', pcodcontato, pitem, NULL),
            coalesce(pv_conspadrao, 0), vtelefone, pconstptelefone, pramal)
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_contatotelefone
       SET item = glb_itemlivre('glb_contatotelefone', 'codcontato', pcodcontato, pitem, prowid),
           conspadrao = coalesce(pv_conspadrao, 0), codtelefone = vtelefone, constptelefone = pconstptelefone,
           ramal = pramal
     WHERE rowid = prowid AND codcontato = pcodcontato;
    PERFORM glb_exigelinha(FOUND);
  END IF;
  PERFORM glb_padraounico('glb_contatotelefone', 'codcontato', pcodcontato, prowid, pv_conspadrao);
END $$;

CREATE PROCEDURE pkgpessoa.cadcontatointernet(paction text, INOUT prowid text, pcodcontato numeric, pitem numeric,
                                              pconstpinternet numeric, pv_conspadrao numeric, pdescinternet text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_contatointernet WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  IF coalesce(trim(pdescinternet), '') = '' THEN
    PERFORM erro_negocio('Informe o endereço de internet.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO glb_contatointernet (codcontato, item, conspadrao, constpinternet, descinternet)
    VALUES (pcodcontato, glb_itemlivre('glb_contatointernet', 'codcontato', pcodcontato, pitem, NULL),
            coalesce(pv_conspadrao, 0), pconstpinternet, trim(pdescinternet))
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_contatointernet
       SET item = glb_itemlivre('glb_contatointernet', 'codcontato', pcodcontato, pitem, prowid),
           conspadrao = coalesce(pv_conspadrao, 0), constpinternet = pconstpinternet,
           descinternet = trim(pdescinternet)
     WHERE rowid = prowid AND codcontato = pcodcontato;
    PERFORM glb_exigelinha(FOUND);
  END IF;
  PERFORM glb_padraounico('glb_contatointernet', 'codcontato', pcodcontato, prowid, pv_conspadrao);
END $$;

-- Companies (administrators only: shared configuration of the installation) -----------------

-- A company is a person: its code is the person's code (a new company may take an existing
-- person's). A new company: the maker's administrators or a holder of menu code 0; its
-- situation and name: the maker's administrators only.
CREATE PROCEDURE pkgpessoa.empresacad(psaction text, INOUT picodempresa numeric, piconssituacao numeric,
                                      picodempresagrupo numeric, psnomerelatorio text, pscomplementoccusto text,
                                      psnome text, psapelido text, psdocumento text, piconsoptantesimples numeric,
                                      piconscorrecao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
  vacaopessoa text;
  vantes record;
BEGIN
  IF upper(coalesce(psaction, '')) = 'I' THEN
    IF NOT glb_podeincluirempresa() THEN
      PERFORM erro_negocio('Somente administradores do fabricante ou quem tem o acesso 0 podem incluir empresas.');
    END IF;
  ELSE
    PERFORM glb_exigeadministrador();
  END IF;
  vacao := glb_exigeacao(psaction);
  IF vacao = 'D' THEN
    -- The company's own details go with it; its person (and the person's lists) stays.
    DELETE FROM glb_empresanf WHERE codempresa = picodempresa;
    DELETE FROM glb_empresaparam WHERE codempresa = picodempresa;
    DELETE FROM glb_empresaregime WHERE codempresa = picodempresa;
    DELETE FROM glb_empresarespons WHERE codempresa = picodempresa;
    DELETE FROM glb_empresaquadro WHERE codempresa = picodempresa;
    DELETE FROM glb_empresafat WHERE codempresa = picodempresa;
    DELETE FROM glb_empresa WHERE codempresa = picodempresa;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  IF coalesce(picodempresa, 0) <= 0 THEN
    picodempresa := NULL;
  END IF;
  IF pkgkova.kvonlydigits(psdocumento) IS NOT NULL
     AND EXISTS (SELECT 1 FROM glb_empresa e JOIN glb_pessoa p ON p.codpessoa = e.codempresa
                  WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(psdocumento)
                    AND e.codempresa IS DISTINCT FROM picodempresa) THEN
    PERFORM erro_negocio(psdocumento || ' já está cadastrado como empresa!');
  END IF;
  IF vacao = 'U' THEN
    SELECT e.conssituacao, p.nome, p.documento INTO vantes
      FROM glb_empresa e JOIN glb_pessoa p ON p.codpessoa = e.codempresa WHERE e.codempresa = picodempresa;
    PERFORM glb_exigelinha(FOUND);
    IF NOT glb_adminkova() AND (vantes.conssituacao IS DISTINCT FROM coalesce(piconssituacao, vantes.conssituacao)
                                OR vantes.nome IS DISTINCT FROM psnome) THEN
      PERFORM erro_negocio('A situação e a razão social de uma empresa só podem ser alteradas por administradores do fabricante.');
    END IF;
    IF vantes.nome IS DISTINCT FROM psnome
       OR pkgkova.kvonlydigits(vantes.documento) IS DISTINCT FROM pkgkova.kvonlydigits(psdocumento) THEN
      PERFORM glb_registrahistfiscal(picodempresa);
    END IF;
  END IF;
  -- CALL takes no sub-query among its arguments.
  vacaopessoa := CASE WHEN vacao = 'I' AND NOT EXISTS (SELECT 1 FROM glb_pessoa WHERE codpessoa = picodempresa)
                      THEN 'I' ELSE 'U' END;
  CALL pkgpessoa.cadpessoa(vacaopessoa, picodempresa, psnome, psapelido, psdocumento, piconsoptantesimples, NULL, NULL, NULL, NULL);
  IF vacao = 'I' THEN
    INSERT INTO glb_empresa (codempresa, codmatriz, codempresagrupo, conssituacao, nomerelatorio, complementoccusto)
    VALUES (picodempresa, picodempresa, nullif(picodempresagrupo, 0), coalesce(piconssituacao, 51), psnomerelatorio,
            pscomplementoccusto);
    CALL pkgpessoa.empresaajustaimposto(picodempresa);
  ELSE
    UPDATE glb_empresa SET codempresagrupo = nullif(picodempresagrupo, 0),
                           conssituacao = coalesce(piconssituacao, conssituacao),
                           nomerelatorio = psnomerelatorio, complementoccusto = pscomplementoccusto
     WHERE codempresa = picodempresa;
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadempresanf(paction text, INOUT prowid text, pcodempresa numeric, pconstpnf numeric,
                                        pconstpemissao numeric, pdtimplantacao timestamp(0), pmodelo text,
                                        pserie text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(paction);
  IF vacao = 'I' THEN
    INSERT INTO glb_empresanf (codempresa, constpnf, constpemissao, dtimplantacao, modelo, serie)
    VALUES (pcodempresa, pconstpnf, pconstpemissao, pdtimplantacao, pmodelo, pserie) RETURNING rowid INTO prowid;
  ELSIF vacao = 'U' THEN
    UPDATE glb_empresanf SET constpnf = pconstpnf, constpemissao = pconstpemissao, dtimplantacao = pdtimplantacao,
                             modelo = pmodelo, serie = pserie
     WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_empresanf WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadempresaparametro(paction text, INOUT prowid text, pcodempresa numeric,
                                               pconspublico numeric, pparamnome text, pparamvalor text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(paction);
  -- A parameter that is not public (before or after the change) is the maker's.
  IF NOT glb_adminkova()
     AND (coalesce(pconspublico, 0) <> 1
          OR EXISTS (SELECT 1 FROM glb_empresaparam WHERE rowid = prowid AND conspublico <> 1)) THEN
    PERFORM erro_negocio('Parâmetros não públicos só podem ser alterados por administradores do fabricante.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO glb_empresaparam (codempresa, conspublico, paramnome, paramvalor)
    VALUES (pcodempresa, coalesce(pconspublico, 0), pparamnome, pparamvalor) RETURNING rowid INTO prowid;
  ELSIF vacao = 'U' THEN
    UPDATE glb_empresaparam SET conspublico = coalesce(pconspublico, 0), paramnome = pparamnome, paramvalor = pparamvalor
     WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_empresaparam WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadempresaquadrosocio(psacao text, INOUT picodquadro numeric, picodempresa numeric,
                                                 pddtalteracao timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(psacao);
  IF vacao = 'I' THEN
    INSERT INTO glb_empresaquadro (codempresa, dtalteracao) VALUES (picodempresa, pddtalteracao)
    RETURNING codquadro INTO picodquadro;
  ELSIF vacao = 'U' THEN
    UPDATE glb_empresaquadro SET dtalteracao = pddtalteracao WHERE codquadro = picodquadro;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_empresaquadro WHERE codquadro = picodquadro;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadempresasocio(psacao text, INOUT piidquadrosocio numeric, picodquadro numeric,
                                           picodsocio numeric, pddtsaida timestamp(0), picodpais numeric,
                                           piqualifecf numeric, pnperccapital numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(psacao);
  IF vacao = 'I' THEN
    INSERT INTO glb_empresaquadrosocio (codquadro, codsocio, dtsaida, codpais, qualifecf, perccapital)
    VALUES (picodquadro, picodsocio, pddtsaida, picodpais, piqualifecf, pnperccapital)
    RETURNING idquadrosocio INTO piidquadrosocio;
  ELSIF vacao = 'U' THEN
    UPDATE glb_empresaquadrosocio SET codsocio = picodsocio, dtsaida = pddtsaida, codpais = picodpais,
                                qualifecf = piqualifecf, perccapital = pnperccapital
     WHERE idquadrosocio = piidquadrosocio;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_empresaquadrosocio WHERE idquadrosocio = piidquadrosocio;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadempresaregime(paction text, INOUT prowid text, pcodempresa numeric,
                                            panoreferencia numeric, pconsregime numeric, pconsincidtrib numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(paction);
  IF vacao = 'I' THEN
    INSERT INTO glb_empresaregime (codempresa, anoreferencia, consregime, consincidtrib)
    VALUES (pcodempresa, panoreferencia, pconsregime, pconsincidtrib) RETURNING rowid INTO prowid;
  ELSIF vacao = 'U' THEN
    UPDATE glb_empresaregime SET anoreferencia = panoreferencia, consregime = pconsregime,
                                 consincidtrib = pconsincidtrib
     WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_empresaregime WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

-- The responsible person is a person of its own (name, nickname, CPF).
CREATE PROCEDURE pkgpessoa.cadempresaresponsavel(paction text, INOUT prowid text, INOUT pcodresponsavel numeric,
                                                 pcodempresa numeric, pconstpresponsab numeric, pv_nome text,
                                                 pv_apelido text, pv_cpfcompleto text, psemail text,
                                                 pddtinicio timestamp(0), pddttermino timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(paction);
  IF vacao = 'D' THEN
    DELETE FROM glb_empresarespons WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  CALL pkgpessoa.cadpessoa(CASE WHEN coalesce(pcodresponsavel, 0) <= 0 THEN 'I' ELSE 'U' END, pcodresponsavel,
                           pv_nome, pv_apelido, pv_cpfcompleto, NULL, NULL, NULL, NULL, NULL);
  IF vacao = 'I' THEN
    INSERT INTO glb_empresarespons (codresponsavel, codempresa, constpresponsab, email, dtinicio, dttermino)
    VALUES (pcodresponsavel, pcodempresa, pconstpresponsab, psemail, pddtinicio, pddttermino)
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE glb_empresarespons SET codresponsavel = pcodresponsavel, constpresponsab = pconstpresponsab,
                                      email = psemail, dtinicio = pddtinicio, dttermino = pddttermino
     WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.empresafatcad(psacao text, INOUT piidempresafat numeric, picodempresa numeric,
                                         picodestadocidade numeric, psinscricaomunicipal text, piversaoenvio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text;
BEGIN
  PERFORM glb_exigeadministrador();
  vacao := glb_exigeacao(psacao);
  IF vacao = 'I' THEN
    INSERT INTO glb_empresafat (codempresa, codestadocidade, inscricaomunicipal, versaoenvio)
    VALUES (picodempresa, picodestadocidade, psinscricaomunicipal, piversaoenvio)
    RETURNING idempresafat INTO piidempresafat;
  ELSIF vacao = 'U' THEN
    UPDATE glb_empresafat SET codestadocidade = picodestadocidade, inscricaomunicipal = psinscricaomunicipal,
                              versaoenvio = piversaoenvio
     WHERE idempresafat = piidempresafat;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_empresafat WHERE idempresafat = piidempresafat;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

-- Gives a company a row for every tax (the form then sets their rates).
CREATE PROCEDURE pkgpessoa.empresaajustaimposto(picodempresa numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF NOT EXISTS (SELECT 1 FROM glb_empresa WHERE codempresa = picodempresa) THEN
    PERFORM erro_negocio('Empresa não encontrada: ' || coalesce(picodempresa::text, '(nula)') || '.');
  END IF;
  INSERT INTO ctb_parametroimposto (codempresa, consimposto)
  SELECT picodempresa, c.codconstante FROM ctb_constante c
   WHERE c.codgrupo = 1
     AND NOT EXISTS (SELECT 1 FROM ctb_parametroimposto t WHERE t.codempresa = picodempresa AND t.consimposto = c.codconstante);
END $$;

-- Suppliers: the least their records need (customers are in ctcl/cliente.sql) ----------------

CREATE PROCEDURE pkgpessoa.fornecedorcad(psaction text, INOUT picodfornecedor numeric, piconssituacao numeric,
                                         pddtrevisao timestamp(0), psnome text, psapelido text, psdocumento text,
                                         piconspagcarteira numeric, psnominalpagto text, picodbanco numeric,
                                         psagencianumero text, psagenciadigito text, pscontanumero text,
                                         pscontadigito text, piconstpconta numeric, piconspagtomatriz numeric,
                                         piconsforneceprodutos numeric, pddtnascimento timestamp(0),
                                         piconsoptantesimples numeric, piconscorrecao numeric,
                                         piconstipochavepix numeric, pschavepix text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(psaction);
BEGIN
  IF vacao = 'D' THEN
    DELETE FROM glb_fornecedor WHERE codfornecedor = picodfornecedor;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  CALL pkgpessoa.cadpessoa(CASE WHEN coalesce(picodfornecedor, 0) <= 0 THEN 'I' ELSE 'U' END, picodfornecedor,
                           psnome, psapelido, psdocumento, piconsoptantesimples, pddtnascimento, NULL,
                           piconstipochavepix, pschavepix);
  INSERT INTO glb_fornecedor (codfornecedor, conssituacao, dtrevisao, conspagcarteira, nominalpagto, codbanco,
                              agencianumero, agenciadigito, contanumero, contadigito, constpconta, conspagtomatriz,
                              consforneceprodutos)
  VALUES (picodfornecedor, piconssituacao, pddtrevisao, piconspagcarteira, psnominalpagto, picodbanco,
          psagencianumero, psagenciadigito, pscontanumero, pscontadigito, piconstpconta, piconspagtomatriz,
          piconsforneceprodutos)
  ON CONFLICT (codfornecedor) DO UPDATE
     SET conssituacao = EXCLUDED.conssituacao, dtrevisao = EXCLUDED.dtrevisao,
         conspagcarteira = EXCLUDED.conspagcarteira, nominalpagto = EXCLUDED.nominalpagto,
         codbanco = EXCLUDED.codbanco, agencianumero = EXCLUDED.agencianumero,
         agenciadigito = EXCLUDED.agenciadigito, contanumero = EXCLUDED.contanumero,
         contadigito = EXCLUDED.contadigito, constpconta = EXCLUDED.constpconta,
         conspagtomatriz = EXCLUDED.conspagtomatriz, consforneceprodutos = EXCLUDED.consforneceprodutos;
END $$;

CREATE PROCEDURE pkgpessoa.fornecedoralterarsituacao(picodfornecedor numeric, piconssituacao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  UPDATE glb_fornecedor SET conssituacao = piconssituacao WHERE codfornecedor = picodfornecedor;
  PERFORM glb_exigelinha(FOUND);
END $$;

-- The default address and the commercial contact of an imported row, each when given: the
-- tail of the customers' and the suppliers' imports. Not granted; runs with its caller's rights.
CREATE PROCEDURE gxr.glb_importaenderecocontato(picodpessoa numeric, psendereco text, psendereconumero text,
                                                psenderecocomplemento text, psenderecobairro text, psenderecocep text,
                                                psenderecocidade text, psenderecoestado text, pscontatocomercial text,
                                                pstelefonecontato text, psemailcontato text)
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcodigo numeric := picodpessoa;
  vrowid text;
  vcodcontato numeric;
BEGIN
  IF coalesce(trim(psendereco), '') <> '' THEN
    CALL pkgpessoa.cadpessoaendereco('I', vrowid, vcodigo, NULL, 21, 1, psendereconumero, psenderecocomplemento, NULL,
                                     psendereco, psenderecobairro, psenderecocidade, psenderecoestado, psenderecocep,
                                     NULL, NULL, 0, 0);
  END IF;
  IF coalesce(trim(pscontatocomercial), '') <> '' THEN
    vrowid := NULL;
    vcodcontato := NULL;
    CALL pkgpessoa.cadcontato('I', vrowid, vcodcontato, vcodigo, 1, pscontatocomercial, NULL, NULL, NULL, NULL,
                              psemailcontato, 13, NULL, pstelefonecontato, NULL);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.fornecedorimporta(picodfornecedor numeric, psdocumento text, psnome text, psapelido text,
                                             pspagcarteira text, psnominalpagto text, psnumerobanco text,
                                             psagencianumero text, psagenciadigito text, pscontanumero text,
                                             pscontadigito text, pstpconta text, pspagtomatriz text,
                                             psforneceprodutos text, psendereco text, psendereconumero text,
                                             psenderecocomplemento text, psenderecobairro text, psenderecocep text,
                                             psenderecocidade text, psenderecoestado text, pscontatocomercial text,
                                             pstelefonecontato text, psemailcontato text, pstipochavepix text,
                                             pschavepix text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcodigo numeric := nullif(picodfornecedor, 0);
BEGIN
  CALL pkgpessoa.fornecedorcad(CASE WHEN vcodigo IS NULL THEN 'I' ELSE 'U' END, vcodigo, 151, NULL, psnome, psapelido,
                               psdocumento, NULL, psnominalpagto, nullif(regexp_replace(coalesce(psnumerobanco, ''),
                                                                                         '[^0-9]', '', 'g'), '')::numeric,
                               psagencianumero, psagenciadigito, pscontanumero, pscontadigito, NULL, NULL, NULL, NULL,
                               NULL, NULL, NULL, pschavepix);
  CALL gxr.glb_importaenderecocontato(vcodigo, psendereco, psendereconumero, psenderecocomplemento, psenderecobairro,
                                      psenderecocep, psenderecocidade, psenderecoestado, pscontatocomercial,
                                      pstelefonecontato, psemailcontato);
END $$;

CREATE PROCEDURE pkgpessoa.cadfornecedorccontabil(paction text, INOUT prowid text, pcodfornecedor numeric,
                                                  pcodplanoconta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
BEGIN
  IF vacao = 'I' THEN
    INSERT INTO glb_fornecedorplanoconta (codfornecedor, codplanoconta) VALUES (pcodfornecedor, pcodplanoconta)
    RETURNING rowid INTO prowid;
  ELSIF vacao = 'U' THEN
    UPDATE glb_fornecedorplanoconta SET codplanoconta = pcodplanoconta WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_fornecedorplanoconta WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadfornecedorcfinanceiro(paction text, INOUT prowid text, pcodfornecedor numeric,
                                                    pcodclassificacao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
BEGIN
  IF vacao = 'I' THEN
    INSERT INTO glb_fornecedorclassificacao (codfornecedor, codclassificacao) VALUES (pcodfornecedor, pcodclassificacao)
    RETURNING rowid INTO prowid;
  ELSIF vacao = 'U' THEN
    UPDATE glb_fornecedorclassificacao SET codclassificacao = pcodclassificacao WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_fornecedorclassificacao WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadfornecedorservico(paction text, INOUT prowid text, pcodfornecedor numeric,
                                                pcodlcp116 numeric, pper_retinss numeric, pper_retir numeric,
                                                pper_retiss numeric, pper_retpis numeric, pper_retcofins numeric,
                                                pper_retcsll numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(paction);
BEGIN
  IF vacao = 'I' THEN
    INSERT INTO glb_fornecedorservico (codfornecedor, codlcp116, per_retinss, per_retir, per_retiss, per_retpis,
                                       per_retcofins, per_retcsll)
    VALUES (pcodfornecedor, pcodlcp116, pper_retinss, pper_retir, pper_retiss, pper_retpis, pper_retcofins,
            pper_retcsll)
    RETURNING rowid INTO prowid;
  ELSIF vacao = 'U' THEN
    UPDATE glb_fornecedorservico SET codlcp116 = pcodlcp116, per_retinss = pper_retinss, per_retir = pper_retir,
                                     per_retiss = pper_retiss, per_retpis = pper_retpis,
                                     per_retcofins = pper_retcofins, per_retcsll = pper_retcsll
     WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  ELSE
    DELETE FROM glb_fornecedorservico WHERE rowid = prowid;
    PERFORM glb_exigelinha(FOUND);
  END IF;
END $$;
