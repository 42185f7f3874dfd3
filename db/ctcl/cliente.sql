-- Customers: a person with a row in glb_cliente. The list view with what the register shows,
-- the reading of another person by document, the writer behind PKGPESSOA.CADCLIENTE and
-- CLIENTEIMPORTA (the customers' module), and the logo writer.

-- The customer's situation (group 9) and origin (group 25) are constants of the register.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (9, 'Situação do cliente'), (25, 'Tipo da origem');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES (131, 9, 'Ativo'), (132, 9, 'Inativo');

ALTER TABLE gxr.glb_cliente
  ADD COLUMN logotipo   bytea,
  ADD COLUMN dhcadastro timestamp(0) DEFAULT localtimestamp(0);
CREATE INDEX glb_pessoa_documento_digitos ON gxr.glb_pessoa (pkgkova.kvonlydigits(documento));

-- The register's list. The first columns are those the maker's tools read; the kind of
-- person comes from the document as stored (a CNPJ "00.000.000/0000-00", a CPF
-- "000.000.000-00", anything else a foreign document); address from the default address
-- (the postcode with its hyphen, as glb_formatacep writes it),
-- registrations and CNAE from the documents 2, 3 and 16.
CREATE OR REPLACE VIEW gxr.vw_glb_cliente AS
  SELECT c.codcliente, c.conssituacao, p.nome AS v_nome, coalesce(p.apelido, p.nome) AS v_apelido, c.rowid,
         CASE c.conssituacao WHEN 131 THEN 'Ativo' WHEN 132 THEN 'Inativo' END::varchar(20) AS v_situacao,
         c.consmarketing, c.classificacao, c.dtrevisao, p.documento AS v_documento, c.codgrupoeconomico,
         g.descricao AS v_grupoeconomico, c.codexterno, p.dtnascimento AS v_dtnascimento,
         p.consoptantesimples AS v_consoptantesimples, o.descricao AS v_optantesimples, p.constipoorigem,
         t.descricao AS v_tipoorigem, c.logotipo,
         (CASE WHEN p.documento LIKE '__.___.___/____-__' THEN 5
               WHEN p.documento LIKE '___.___.___-__' THEN 4
               ELSE 6 END)::numeric(10) AS constppessoa,
         c.dhcadastro AS v_dhcadastro,
         nullif(concat(concat_ws(' ', lt.descricao, e.logradouro), ', ' || a.numero,
                       ' - ' || nullif(a.complemento, '')), '') AS v_endereco,
         e.bairro AS v_bairro,
         CASE WHEN length(e.cep) = 8 AND ltrim(e.cep, '0123456789') = '' THEN substr(e.cep, 1, 5) || '-' || substr(e.cep, 6)
              ELSE e.cep END::text AS v_cep, coalesce(cid.cidade, e.cidade) AS v_cidade,
         e.uf AS v_estado, d.incestadual AS v_incestadual, d.incmunicipal AS v_incmunicipal, d.cnae AS v_cnae,
         c.conscorrecao
    FROM gxr.glb_cliente c
    JOIN gxr.glb_pessoa p ON p.codpessoa = c.codcliente
    LEFT JOIN gxr.glb_grupoeconomico g ON g.codgrupoeconomico = c.codgrupoeconomico
    LEFT JOIN gxr.glb_constante o ON o.codconstante = p.consoptantesimples
    LEFT JOIN gxr.glb_constante t ON t.codconstante = p.constipoorigem
    LEFT JOIN (SELECT DISTINCT ON (pe.codpessoa) pe.codpessoa, pe.codendereco, pe.numero, pe.complemento,
                      pe.codlogradourotipo, pe.codestadocidade
                 FROM gxr.glb_pessoaendereco pe
                ORDER BY pe.codpessoa, pe.conspadrao DESC, pe.item) a ON a.codpessoa = c.codcliente
    LEFT JOIN gxr.glb_endereco e ON e.codendereco = a.codendereco
    LEFT JOIN gxr.glb_logradourotipo lt ON lt.codlogradourotipo = a.codlogradourotipo
    LEFT JOIN gxr.glb_estadocidade cid ON cid.codestadocidade = a.codestadocidade
    LEFT JOIN (SELECT pd.codpessoa, max(pd.nrdocumento) FILTER (WHERE pd.coddocumento = 2) AS incestadual,
                      max(pd.nrdocumento) FILTER (WHERE pd.coddocumento = 3) AS incmunicipal,
                      max(pd.nrdocumento) FILTER (WHERE pd.coddocumento = 16) AS cnae
                 FROM gxr.glb_pessoadoc pd
                WHERE pd.coddocumento IN (2, 3, 16)
                GROUP BY pd.codpessoa) d ON d.codpessoa = c.codcliente;
GRANT SELECT ON gxr.vw_glb_cliente TO gxr_usuario;

-- The economic groups a customer may belong to (the register's lookup).
CREATE VIEW gxr.vw_glb_grupoeconomico AS
  SELECT g.codgrupoeconomico, g.descricao, g.observacao, g.boolativo, g.rowid FROM gxr.glb_grupoeconomico g;
GRANT SELECT ON gxr.vw_glb_grupoeconomico TO gxr_usuario;

-- The person a typed document belongs to (digits compared; -1 when nobody has it), with what
-- a new customer takes from him, the count of his contacts and whether he is a customer.
CREATE FUNCTION gxr.glb_lerdadosoutrapessoa(psdocumento text)
  RETURNS TABLE (codigo numeric, v_nome text, v_apelido text, v_dtnascimento timestamp(0),
                 v_consoptantesimples numeric, v_conscontatos numeric, v_temcliente numeric)
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  WITH p AS (SELECT p.codpessoa, p.nome, p.apelido, p.dtnascimento, p.consoptantesimples FROM gxr.vw_glb_pessoa p
              WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(psdocumento)
              ORDER BY (SELECT 0 FROM gxr.vw_glb_cliente c WHERE c.codcliente = p.codpessoa) NULLS LAST, p.codpessoa
              LIMIT 1)
  SELECT coalesce(p.codpessoa, -1), p.nome::text, p.apelido::text, p.dtnascimento, p.consoptantesimples,
         (SELECT count(*) FROM gxr.vw_glb_contato k WHERE k.codpessoa = p.codpessoa)::numeric,
         (SELECT count(*) FROM gxr.vw_glb_cliente c WHERE c.codcliente = p.codpessoa)::numeric
    FROM (SELECT 1) u LEFT JOIN p ON true $$;
GRANT EXECUTE ON FUNCTION gxr.glb_lerdadosoutrapessoa(text) TO gxr_usuario;

-- Whether the logged-on user may set a customer's review date (menu code 336).
CREATE FUNCTION gxr.glb_clientepoderevisar() RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_acessomenu(pkgkova.kvgetuser(), 336, NULL) $$;

-- The customer writer without a rights check, for the server's own callers (the package
-- members below check the module first). A customer's person keeps what the register does
-- not show (its PIX key). "I" of a person who is a customer already is refused. Without
-- the grant of menu code 336 the review date stays as stored (a new customer: today).
CREATE FUNCTION gxr.glb_clientegrava(psaction text, INOUT picodcliente numeric, piconssituacao numeric,
                                     piconsmarketing numeric, pnclassificacao numeric, pddtrevisao timestamp(0),
                                     psnome text, psapelido text, psdocumento text, picodgrupoeconomico numeric,
                                     pscodexterno text, pddtnascimento timestamp(0), piconsoptantesimples numeric,
                                     piconscorrecao numeric, piconstipoorigem numeric)
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := glb_exigeacao(psaction);
  vrevisao timestamp(0) := pddtrevisao;
BEGIN
  IF coalesce(picodcliente, 0) <= 0 THEN
    picodcliente := NULL;
  END IF;
  IF vacao = 'D' THEN
    DELETE FROM glb_cliente WHERE codcliente = picodcliente;
    PERFORM glb_exigelinha(FOUND);
    RETURN;
  END IF;
  IF coalesce(trim(psnome), '') = '' THEN
    PERFORM erro_negocio('Informe o nome do cliente.');
  END IF;
  IF vacao = 'I' AND EXISTS (SELECT 1 FROM glb_cliente WHERE codcliente = picodcliente) THEN
    PERFORM erro_negocio('A pessoa ' || picodcliente || ' já está cadastrada como cliente.');
  END IF;
  IF vacao = 'U' AND NOT EXISTS (SELECT 1 FROM glb_cliente WHERE codcliente = picodcliente) THEN
    PERFORM glb_exigelinha(false);
  END IF;
  IF NOT gxr.glb_clientepoderevisar() THEN
    vrevisao := CASE WHEN vacao = 'I' THEN date_trunc('day', localtimestamp(0))
                     ELSE (SELECT dtrevisao FROM glb_cliente WHERE codcliente = picodcliente) END;
  END IF;
  -- A customer's name or document that changes keeps the former fiscal data.
  IF vacao = 'U' AND EXISTS (SELECT 1 FROM glb_pessoa p WHERE p.codpessoa = picodcliente
                                AND (p.nome IS DISTINCT FROM trim(psnome)
                                     OR pkgkova.kvonlydigits(p.documento) IS DISTINCT FROM pkgkova.kvonlydigits(psdocumento))) THEN
    PERFORM glb_registrahistfiscal(picodcliente);
  END IF;
  IF picodcliente IS NULL OR NOT EXISTS (SELECT 1 FROM glb_pessoa WHERE codpessoa = picodcliente) THEN
    INSERT INTO glb_pessoa (codpessoa, nome, apelido, documento, consoptantesimples, dtnascimento, constipoorigem)
    VALUES (coalesce(picodcliente, nextval('gxr.seq_glb_pessoa')), trim(psnome), psapelido, psdocumento,
            piconsoptantesimples, pddtnascimento, piconstipoorigem)
    RETURNING codpessoa INTO picodcliente;
  ELSE
    UPDATE glb_pessoa SET nome = trim(psnome), apelido = psapelido, documento = psdocumento,
                          consoptantesimples = piconsoptantesimples, dtnascimento = pddtnascimento,
                          constipoorigem = piconstipoorigem
     WHERE codpessoa = picodcliente;
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO glb_cliente (codcliente, conssituacao, consmarketing, classificacao, dtrevisao, codgrupoeconomico,
                             codexterno, conscorrecao)
    VALUES (picodcliente, coalesce(piconssituacao, 131), coalesce(piconsmarketing, 0), pnclassificacao, vrevisao,
            picodgrupoeconomico, pscodexterno, piconscorrecao);
  ELSE
    UPDATE glb_cliente SET conssituacao = coalesce(piconssituacao, conssituacao),
                           consmarketing = coalesce(piconsmarketing, consmarketing), classificacao = pnclassificacao,
                           dtrevisao = vrevisao, codgrupoeconomico = picodgrupoeconomico, codexterno = pscodexterno,
                           conscorrecao = piconscorrecao
     WHERE codcliente = picodcliente;
  END IF;
END $$;

CREATE PROCEDURE pkgpessoa.cadcliente(psaction text, INOUT picodcliente numeric, piconssituacao numeric,
                                      piconsmarketing numeric, pnclassificacao numeric, pddtrevisao timestamp(0),
                                      psnome text, psapelido text, psdocumento text, picodgrupoeconomico numeric,
                                      pscodexterno text, pddtnascimento timestamp(0), piconsoptantesimples numeric,
                                      piconscorrecao numeric, piconstipoorigem numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmCTCL_Cliente');
  picodcliente := gxr.glb_clientegrava(psaction, picodcliente, piconssituacao, piconsmarketing, pnclassificacao,
                                       pddtrevisao, psnome, psapelido, psdocumento, picodgrupoeconomico,
                                       pscodexterno, pddtnascimento, piconsoptantesimples, piconscorrecao,
                                       piconstipoorigem);
END $$;

-- A row of the customers' spreadsheet import: found by code, else by document (digits),
-- else a new customer; an address and a commercial contact when given.
CREATE PROCEDURE pkgpessoa.clienteimporta(picodcliente numeric, psdocumento text, psnome text, psapelido text,
                                          psgrupoeconomico text, pscodexterno text, pstipoorigem text,
                                          psendereco text, psendereconumero text, psenderecocomplemento text,
                                          psenderecobairro text, psenderecocep text, picodibgecidade numeric,
                                          psenderecocidade text, psenderecoestado text, pscontatocomercial text,
                                          pstelefonecontato text, psemailcontato text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcodigo numeric := nullif(picodcliente, 0);
  vcliente glb_cliente%ROWTYPE;
BEGIN
  PERFORM glb_exigemodulo('TdmCTCL_Cliente');
  IF vcodigo IS NULL AND pkgkova.kvonlydigits(psdocumento) IS NOT NULL THEN
    SELECT p.codpessoa INTO vcodigo FROM glb_pessoa p
     WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(psdocumento)
     ORDER BY (SELECT 0 FROM glb_cliente c WHERE c.codcliente = p.codpessoa) NULLS LAST, p.codpessoa LIMIT 1;
  END IF;
  SELECT * INTO vcliente FROM glb_cliente WHERE codcliente = vcodigo;
  vcodigo := gxr.glb_clientegrava(CASE WHEN vcliente.codcliente IS NULL THEN 'I' ELSE 'U' END, vcodigo,
                                  vcliente.conssituacao, vcliente.consmarketing, vcliente.classificacao,
                                  vcliente.dtrevisao, psnome, psapelido, psdocumento, vcliente.codgrupoeconomico,
                                  coalesce(pscodexterno, vcliente.codexterno), NULL, NULL, vcliente.conscorrecao, NULL);
  CALL gxr.glb_importaenderecocontato(vcodigo, psendereco, psendereconumero, psenderecocomplemento, psenderecobairro,
                                      psenderecocep, psenderecocidade, psenderecoestado, pscontatocomercial,
                                      pstelefonecontato, psemailcontato);
END $$;

-- The customer's logo (null removes it).
CREATE FUNCTION gxr.glb_clientelogograva(picodcliente numeric, pclogo bytea) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_Cliente');
  UPDATE glb_cliente SET logotipo = pclogo WHERE codcliente = picodcliente;
  PERFORM glb_exigelinha(FOUND);
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_clientelogograva(numeric, bytea) TO gxr_usuario;
