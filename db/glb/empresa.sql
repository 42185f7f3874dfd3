-- What a company adds on top of its person: logo, fiscal history, taxes and accounting events,
-- and the views of the company form's details. The detail tables themselves (responsible
-- persons, shareholder structure and partners, billing types, regime, parameters, NFS-e
-- issuer) are in pessoa.sql and tables.sql; their writers in pkgpessoa.sql.

CREATE TABLE gxr.glb_empresalogo (
  codempresa    numeric(10)  PRIMARY KEY REFERENCES gxr.glb_empresa ON DELETE CASCADE,
  arquivoorigem varchar(400),
  logo          bytea,
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- A registered address (glb_endereco) with its parts as the one-line forms name them.
CREATE VIEW gxr.vw_glb_endereco AS
  SELECT e.codendereco, trim(concat(trim(e.logtipo), ' ', trim(e.logradouro))) AS endereco, e.logtipo,
         e.logradouro, e.bairro, e.cidade, e.uf, gxr.glb_formatacep(e.cep) AS cep,
         concat(e.cidade, ' / ', e.uf, ' / ', gxr.glb_formatacep(e.cep)) AS v_endereco2, e.rowid
    FROM gxr.glb_endereco e;

-- "RUA X, 10 - SALA 2 / CENTRO - São Paulo / SP / 01000-000": the parts that are empty are left out.
CREATE FUNCTION pkgkova.kvcomporenderecocompleto(psendereco text, psnumero text, pscomplemento text,
                                                 psbairro text, psendereco2 text) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$
  SELECT nullif(concat(trim(psendereco),
                       CASE WHEN coalesce(trim(psnumero), '') = '' THEN '' ELSE ', ' || trim(psnumero) END,
                       CASE WHEN coalesce(trim(pscomplemento), '') = '' THEN '' ELSE ' - ' || trim(pscomplemento) END,
                       CASE WHEN coalesce(trim(psbairro), '') = '' THEN '' ELSE ' / ' || trim(psbairro) END,
                       CASE WHEN coalesce(trim(psendereco2), '') = '' THEN '' ELSE ' - ' || trim(psendereco2) END), '') $$;

-- The fiscal data of a person as they were until dhalteracao (written before a change of name,
-- document or state or municipal registration; one row per transaction).
CREATE SEQUENCE gxr.seq_glb_pessoahistfiscal;
CREATE TABLE gxr.glb_pessoahistfiscal (
  idhistfiscal numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_pessoahistfiscal'),
  codpessoa    numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa ON DELETE CASCADE,
  dhalteracao  timestamp(0) NOT NULL,
  nome         varchar(200),
  documento    varchar(20),
  incestadual  varchar(30),
  incmunicipal varchar(30),
  codendereco  numeric(12)  REFERENCES gxr.glb_endereco,
  numero       varchar(20),
  complemento  varchar(100),
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_glb_pessoahistfiscal AS
  SELECT h.idhistfiscal, h.codpessoa, h.dhalteracao, h.nome, h.documento, h.incestadual, h.incmunicipal,
         pkgkova.kvcomporenderecocompleto(e.endereco, h.numero, h.complemento, e.bairro, e.v_endereco2) AS endereco,
         h.rowid
    FROM gxr.glb_pessoahistfiscal h
    LEFT JOIN gxr.vw_glb_endereco e ON e.codendereco = h.codendereco;

-- Keeps the present fiscal data of a company's or a customer's person before they change.
CREATE FUNCTION gxr.glb_registrahistfiscal(picodpessoa numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  -- Nothing to keep of a company or customer created in this very transaction.
  IF NOT (EXISTS (SELECT 1 FROM glb_empresa WHERE codempresa = picodpessoa AND dhcadastro < localtimestamp(0))
          OR EXISTS (SELECT 1 FROM glb_cliente WHERE codcliente = picodpessoa AND dhcadastro < localtimestamp(0)))
     OR EXISTS (SELECT 1 FROM glb_pessoahistfiscal WHERE codpessoa = picodpessoa AND dhalteracao = localtimestamp(0)) THEN
    RETURN;
  END IF;
  INSERT INTO glb_pessoahistfiscal (codpessoa, dhalteracao, nome, documento, incestadual, incmunicipal, codendereco,
                                    numero, complemento)
  SELECT p.codpessoa, localtimestamp(0), p.nome, p.documento,
         (SELECT d.nrdocumento FROM glb_pessoadoc d WHERE d.codpessoa = p.codpessoa AND d.coddocumento = 2),
         (SELECT d.nrdocumento FROM glb_pessoadoc d WHERE d.codpessoa = p.codpessoa AND d.coddocumento = 3),
         a.codendereco, a.numero, a.complemento
    FROM glb_pessoa p
    LEFT JOIN LATERAL (SELECT pe.codendereco, pe.numero, pe.complemento FROM glb_pessoaendereco pe
                        WHERE pe.codpessoa = p.codpessoa ORDER BY pe.conspadrao DESC, pe.item LIMIT 1) a ON true
   WHERE p.codpessoa = picodpessoa;
END $$;
REVOKE EXECUTE ON FUNCTION gxr.glb_registrahistfiscal(numeric) FROM PUBLIC;

-- The user may create companies: the maker's administrators, or whoever holds menu code 0
-- (his own grant or his group's).
CREATE FUNCTION gxr.glb_podeincluirempresa() RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT gxr.glb_adminkova()
      OR EXISTS (SELECT 1 FROM gxr.glb_menuusuario m
                  WHERE m.codmenu = 0
                    AND (m.codusuario = pkgkova.kvgetuser()
                         OR m.codusuario IN (SELECT g.codgrupo FROM gxr.glb_relusuariogrupo g
                                              WHERE g.codusuario = pkgkova.kvgetuser()))) $$;
REVOKE EXECUTE ON FUNCTION gxr.glb_podeincluirempresa() FROM PUBLIC;

-- Accounting constants (taxes, events) and a company's taxes and accounting events.
CREATE TABLE gxr.ctb_constante (
  codconstante numeric(10)  PRIMARY KEY,
  codgrupo     numeric(10)  NOT NULL,     -- 1 taxes, 2 accounting events
  descricao    varchar(100) NOT NULL,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.ctb_parametroimposto (
  codempresa  numeric(10)  NOT NULL REFERENCES gxr.glb_empresa ON DELETE CASCADE,
  consimposto numeric(10)  NOT NULL REFERENCES gxr.ctb_constante,
  aliquotaret numeric(9,4),
  aliquotapag numeric(9,4),
  rowid       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codempresa, consimposto)
);
CREATE TABLE gxr.ctb_parametroevento (
  codempresa       numeric(10) NOT NULL REFERENCES gxr.glb_empresa ON DELETE CASCADE,
  consevento       numeric(10) NOT NULL REFERENCES gxr.ctb_constante,
  codplanoconta    numeric(10) REFERENCES gxr.ctb_planoconta,
  codfornecedor    numeric(10) REFERENCES gxr.glb_fornecedor,
  codtipodocumento numeric(10) REFERENCES gxr.fin_tipodocumento,
  diavencimento    numeric(2),
  rowid            text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codempresa, consevento)
);
-- Every event for every company, with what is set for it.
CREATE VIEW gxr.vw_ctb_parametroevento AS
  SELECT e.codempresa, c.codconstante AS consevento, c.descricao AS evento, p.codplanoconta,
         pc.descrconta AS contacontabil, pc.estrutura, p.codfornecedor, f.nome AS nomefornecedor,
         p.codtipodocumento, td.descrtipodocumento AS tipodocumento, p.diavencimento, p.rowid
    FROM gxr.glb_empresa e
    CROSS JOIN gxr.ctb_constante c
    LEFT JOIN gxr.ctb_parametroevento p ON p.codempresa = e.codempresa AND p.consevento = c.codconstante
    LEFT JOIN gxr.ctb_planoconta pc ON pc.codplanoconta = p.codplanoconta
    LEFT JOIN gxr.glb_pessoa f ON f.codpessoa = p.codfornecedor
    LEFT JOIN gxr.fin_tipodocumento td ON td.codtipodocumento = p.codtipodocumento
   WHERE c.codgrupo = 2;
CREATE VIEW gxr.vw_ctb_parametroimposto AS
  SELECT p.codempresa, p.consimposto, c.descricao AS imposto, p.aliquotaret, p.aliquotapag, p.rowid
    FROM gxr.ctb_parametroimposto p
    JOIN gxr.ctb_constante c ON c.codconstante = p.consimposto;

-- Suppliers as the lookups list them.
CREATE VIEW gxr.vw_glb_fornecedor AS
  SELECT f.codfornecedor, f.conssituacao, p.nome AS v_nome, p.apelido AS v_apelido, p.documento AS v_documento,
         f.rowid
    FROM gxr.glb_fornecedor f
    JOIN gxr.glb_pessoa p ON p.codpessoa = f.codfornecedor;

-- The company form's details.
CREATE VIEW gxr.vw_glb_empresalogo AS
  SELECT l.codempresa, l.arquivoorigem, l.logo, l.rowid FROM gxr.glb_empresalogo l;
CREATE VIEW gxr.vw_glb_empresarespons AS
  SELECT r.rowid, r.codresponsavel, r.codempresa, r.constpresponsab, t.descricao AS v_tpresponsabilidade,
         p.nome AS v_nome, p.apelido AS v_apelido, p.documento AS v_cpfcompleto, r.email, r.dtinicio, r.dttermino
    FROM gxr.glb_empresarespons r
    JOIN gxr.glb_pessoa p ON p.codpessoa = r.codresponsavel
    LEFT JOIN gxr.glb_constante t ON t.codconstante = r.constpresponsab;
CREATE VIEW gxr.vw_glb_empresaquadro AS
  SELECT q.codquadro, q.codempresa, q.dtalteracao, q.rowid FROM gxr.glb_empresaquadro q;
CREATE VIEW gxr.vw_glb_empresaquadrosocio AS
  SELECT s.idquadrosocio, s.codquadro, s.codsocio, s.dtsaida, s.codpais,
         CASE WHEN s.codpais IS NULL OR s.codpais = 1058 THEN 'Brasil' ELSE s.codpais::text END AS v_pais,
         CASE WHEN length(pkgkova.kvonlydigits(p.documento)) = 11 THEN 'PF' ELSE 'PJ' END AS ind,
         p.documento AS cpf, p.nome, s.qualifecf, s.perccapital, s.rowid
    FROM gxr.glb_empresaquadrosocio s
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = s.codsocio;
CREATE VIEW gxr.vw_glb_empresanf AS
  SELECT n.rowid, n.codempresa, n.constpnf, t.descricao AS v_tpnf, n.constpemissao, m.descricao AS v_tpemissao,
         n.modelo, n.serie, n.dtimplantacao
    FROM gxr.glb_empresanf n
    LEFT JOIN gxr.glb_constante t ON t.codconstante = n.constpnf
    LEFT JOIN gxr.glb_constante m ON m.codconstante = n.constpemissao;
CREATE VIEW gxr.vw_glb_empresaregime AS
  SELECT r.rowid, r.codempresa, r.anoreferencia, r.consregime, g.descricao AS v_regime, r.consincidtrib,
         i.descricao AS v_incidtrib
    FROM gxr.glb_empresaregime r
    LEFT JOIN gxr.glb_constante g ON g.codconstante = r.consregime
    LEFT JOIN gxr.glb_constante i ON i.codconstante = r.consincidtrib;
-- Administrators read every company's parameters (the company register shows one that is not
-- public read-only: the maker's administrators alone write it); anyone else only the public
-- parameters of the companies released to him.
CREATE VIEW gxr.vw_glb_empresaparam WITH (security_barrier) AS
  SELECT p.rowid, p.codempresa, p.conspublico, p.paramnome, p.paramvalor FROM gxr.glb_empresaparam p
   WHERE (SELECT gxr.glb_administrador()) OR (p.conspublico = 1 AND gxr.glb_empresaliberada(p.codempresa));
CREATE VIEW gxr.vw_glb_empresafat AS
  SELECT f.rowid, f.idempresafat, f.codempresa, f.codestadocidade,
         concat(c.cidade, ' / ', e.sigla) AS municipio, f.inscricaomunicipal, f.versaoenvio
    FROM gxr.glb_empresafat f
    LEFT JOIN gxr.glb_estadocidade c ON c.codestadocidade = f.codestadocidade
    LEFT JOIN gxr.glb_estado e ON e.codestado = c.codestado;

-- The taxes and the logo are written by row through these (the form's datasets hold no
-- writer of their own): administrators.
CREATE FUNCTION gxr.ctb_parametroimpostograva(prowid text, paliquotaret numeric, paliquotapag numeric) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  IF paliquotaret < 0 OR paliquotaret > 100 OR paliquotapag < 0 OR paliquotapag > 100 THEN
    PERFORM erro_negocio('A alíquota deve estar entre 0 e 100%.');
  END IF;
  UPDATE ctb_parametroimposto SET aliquotaret = paliquotaret, aliquotapag = paliquotapag WHERE rowid = prowid;
  PERFORM glb_exigelinha(FOUND);
END $$;
-- pclogo null removes the logo.
CREATE FUNCTION gxr.glb_empresalogograva(picodempresa numeric, psarquivoorigem text, pclogo bytea) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  IF pclogo IS NULL THEN
    DELETE FROM glb_empresalogo WHERE codempresa = picodempresa;
    RETURN;
  END IF;
  INSERT INTO glb_empresalogo (codempresa, arquivoorigem, logo) VALUES (picodempresa, psarquivoorigem, pclogo)
  ON CONFLICT (codempresa) DO UPDATE SET arquivoorigem = excluded.arquivoorigem, logo = excluded.logo;
END $$;
GRANT EXECUTE ON FUNCTION gxr.ctb_parametroimpostograva(text, numeric, numeric),
                          gxr.glb_empresalogograva(numeric, text, bytea) TO gxr_usuario;

-- PKGCTB: the accounting settings of a company.
CREATE SCHEMA pkgctb AUTHORIZATION gxr_owner;

-- Sets the ledger account and the supplier, document type and due day of the payment of a
-- withholding for one event of one company (administrators).
CREATE PROCEDURE pkgctb.parametroeventoaltera(picodempresa numeric, piconsevento numeric, picodplanoconta numeric,
                                              picodfornecedor numeric, picodtipodocumento numeric,
                                              pidiavencimento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF NOT EXISTS (SELECT 1 FROM ctb_constante WHERE codconstante = piconsevento AND codgrupo = 2) THEN
    PERFORM erro_negocio('Evento contábil não encontrado: ' || coalesce(piconsevento::text, '(nulo)') || '.');
  END IF;
  IF pidiavencimento IS NOT NULL AND (pidiavencimento < 1 OR pidiavencimento > 31) THEN
    PERFORM erro_negocio('O dia de vencimento deve estar entre 1 e 31.');
  END IF;
  INSERT INTO ctb_parametroevento (codempresa, consevento, codplanoconta, codfornecedor, codtipodocumento, diavencimento)
  VALUES (picodempresa, piconsevento, picodplanoconta, picodfornecedor, picodtipodocumento, pidiavencimento)
  ON CONFLICT (codempresa, consevento) DO UPDATE
     SET codplanoconta = excluded.codplanoconta, codfornecedor = excluded.codfornecedor,
         codtipodocumento = excluded.codtipodocumento, diavencimento = excluded.diavencimento;
END $$;

GRANT SELECT ON gxr.vw_glb_endereco, gxr.vw_glb_pessoahistfiscal, gxr.ctb_constante, gxr.vw_ctb_parametroevento,
                gxr.vw_ctb_parametroimposto, gxr.vw_glb_fornecedor, gxr.vw_glb_empresalogo, gxr.vw_glb_empresarespons,
                gxr.vw_glb_empresaquadro, gxr.vw_glb_empresaquadrosocio, gxr.vw_glb_empresanf,
                gxr.vw_glb_empresaregime, gxr.vw_glb_empresaparam, gxr.vw_glb_empresafat TO gxr_usuario;
