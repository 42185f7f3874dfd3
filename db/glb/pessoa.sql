-- Persons: the record behind every company, customer, supplier, employee and contact, with
-- its addresses, phones, internet addresses, notes and documents; contact persons; the
-- company, customer and supplier rows that stand on a person. Written through PKGPESSOA.

CREATE SEQUENCE gxr.seq_glb_pessoa START 1000;
CREATE TABLE gxr.glb_pessoa (
  codpessoa          numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_pessoa'),
  nome               varchar(200) NOT NULL,
  apelido            varchar(100),
  documento          varchar(20),
  consoptantesimples numeric(10),
  dtnascimento       timestamp(0),
  constipoorigem     numeric(10),
  constipochavepix   numeric(10),
  chavepix           varchar(100),
  conscorrecao       numeric(10),
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- Street types (the address names them: "RUA", "AVENIDA", ...).
CREATE TABLE gxr.glb_logradourotipo (
  codlogradourotipo numeric(10)  PRIMARY KEY,
  descricao         varchar(30)  NOT NULL UNIQUE,
  abrev             varchar(10),
  desctipo          varchar(30)  GENERATED ALWAYS AS (descricao) STORED,    -- the name the address lists read
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
INSERT INTO gxr.glb_logradourotipo (codlogradourotipo, descricao, abrev) VALUES
  (1, 'RUA', 'R'), (2, 'AVENIDA', 'AV'), (3, 'ALAMEDA', 'AL'), (4, 'PRAÇA', 'PC'), (5, 'TRAVESSA', 'TV'),
  (6, 'ESTRADA', 'EST'), (7, 'RODOVIA', 'ROD'), (8, 'LARGO', 'LGO'), (9, 'VIELA', 'VLA'), (10, 'PARQUE', 'PQ');

-- The lists of a person: item numbers per person, one default (conspadrao 1) per list.
CREATE TABLE gxr.glb_pessoaendereco (
  codpessoa         numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa ON DELETE CASCADE,
  item              numeric(5)   NOT NULL,
  conspadrao        numeric(1)   NOT NULL DEFAULT 0,
  codendereco       numeric(12)  NOT NULL REFERENCES gxr.glb_endereco,
  constpendereco    numeric(10),
  codlogradourotipo numeric(10)  REFERENCES gxr.glb_logradourotipo,
  codestadocidade   numeric(10)  REFERENCES gxr.glb_estadocidade,
  numero            varchar(20),
  complemento       varchar(100),
  latitude          numeric(12,8),
  longitude         numeric(12,8),
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codpessoa, item)
);
CREATE TABLE gxr.glb_pessoatelefone (
  codpessoa      numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa ON DELETE CASCADE,
  item           numeric(5)   NOT NULL,
  conspadrao     numeric(1)   NOT NULL DEFAULT 0,
  codtelefone    numeric(12)  NOT NULL REFERENCES gxr.glb_telefone,
  constptelefone numeric(10),
  ramal          varchar(10),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codpessoa, item)
);
CREATE TABLE gxr.glb_pessoainternet (
  codpessoa      numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa ON DELETE CASCADE,
  item           numeric(5)   NOT NULL,
  conspadrao     numeric(1)   NOT NULL DEFAULT 0,
  constpinternet numeric(10),
  descinternet   varchar(200) NOT NULL,
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codpessoa, item)
);
CREATE TABLE gxr.glb_pessoaobs (
  codpessoa   numeric(10)   NOT NULL REFERENCES gxr.glb_pessoa ON DELETE CASCADE,
  item        numeric(5)    NOT NULL,
  constipoobs numeric(10),
  observacao  varchar(4000) NOT NULL,
  rowid       text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codpessoa, item)
);

-- Document types: which owners they apply to, which dates they need, and a stored query
-- whose first column suggests numbers (run read-only with the user's rights). Only
-- administrators write this table (no procedure writes it).
CREATE TABLE gxr.glb_pessoatipodoc (
  coddocumento      numeric(10)   PRIMARY KEY,
  descrdocumento    varchar(100)  NOT NULL,
  consexigeemissao  numeric(1)    NOT NULL DEFAULT 0,
  consexigevalidade numeric(1)    NOT NULL DEFAULT 0,
  sqlpreenchimento  varchar(4000),
  boolempresa       numeric(1)    NOT NULL DEFAULT 0,
  boolcliente       numeric(1)    NOT NULL DEFAULT 0,
  boolfornecedor    numeric(1)    NOT NULL DEFAULT 0,
  consfuncionario   numeric(1)    NOT NULL DEFAULT 0,
  booljuridica      numeric(1)    NOT NULL DEFAULT 0,
  boolfisica        numeric(1)    NOT NULL DEFAULT 0,
  rowid             text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_pessoadoc (
  codpessoa      numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa ON DELETE CASCADE,
  coddocumento   numeric(10)  NOT NULL REFERENCES gxr.glb_pessoatipodoc,
  nrdocumento    varchar(60)  NOT NULL,
  dtemissao      timestamp(0),
  dtvalidade     timestamp(0),
  idtabelaorigem numeric(12),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codpessoa, coddocumento)
);

-- Contact persons of a person, with their own addresses, phones and internet addresses.
CREATE SEQUENCE gxr.seq_glb_contato;
CREATE TABLE gxr.glb_contato (
  codcontato    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_contato'),
  codpessoa     numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa ON DELETE CASCADE,
  conscomercial numeric(1)   NOT NULL DEFAULT 0,
  nome          varchar(100) NOT NULL,
  apelido       varchar(60),
  depto         varchar(60),
  funcao        varchar(60),
  aniversario   varchar(5),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_contatoendereco (
  codcontato        numeric(10)  NOT NULL REFERENCES gxr.glb_contato ON DELETE CASCADE,
  item              numeric(5)   NOT NULL,
  conspadrao        numeric(1)   NOT NULL DEFAULT 0,
  codendereco       numeric(12)  NOT NULL REFERENCES gxr.glb_endereco,
  constpendereco    numeric(10),
  codlogradourotipo numeric(10)  REFERENCES gxr.glb_logradourotipo,
  codestadocidade   numeric(10)  REFERENCES gxr.glb_estadocidade,
  numero            varchar(20),
  complemento       varchar(100),
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codcontato, item)
);
CREATE TABLE gxr.glb_contatotelefone (
  codcontato     numeric(10)  NOT NULL REFERENCES gxr.glb_contato ON DELETE CASCADE,
  item           numeric(5)   NOT NULL,
  conspadrao     numeric(1)   NOT NULL DEFAULT 0,
  codtelefone    numeric(12)  NOT NULL REFERENCES gxr.glb_telefone,
  constptelefone numeric(10),
  ramal          varchar(10),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codcontato, item)
);
CREATE TABLE gxr.glb_contatointernet (
  codcontato     numeric(10)  NOT NULL REFERENCES gxr.glb_contato ON DELETE CASCADE,
  item           numeric(5)   NOT NULL,
  conspadrao     numeric(1)   NOT NULL DEFAULT 0,
  constpinternet numeric(10),
  descinternet   varchar(200) NOT NULL,
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codcontato, item)
);

-- What companies, customers and suppliers add on top of their person.
CREATE TABLE gxr.glb_empresanf (
  codempresa     numeric(10)  NOT NULL,
  constpnf       numeric(10),
  constpemissao  numeric(10),
  dtimplantacao  timestamp(0),
  modelo         varchar(10),
  serie          varchar(10),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_empresaquadro;
CREATE TABLE gxr.glb_empresaquadro (
  codquadro    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_empresaquadro'),
  codempresa   numeric(10)  NOT NULL,
  dtalteracao  timestamp(0),
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_empresaquadrosocio;
CREATE TABLE gxr.glb_empresaquadrosocio (
  idquadrosocio numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_empresaquadrosocio'),
  codquadro     numeric(10)  NOT NULL REFERENCES gxr.glb_empresaquadro ON DELETE CASCADE,
  codsocio      numeric(10),
  dtsaida       timestamp(0),
  codpais       numeric(10),
  qualifecf     numeric(10),
  perccapital   numeric(9,4),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_empresaregime (
  codempresa     numeric(10)  NOT NULL,
  anoreferencia  numeric(4)   NOT NULL,
  consregime     numeric(10),
  consincidtrib  numeric(10),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codempresa, anoreferencia)
);
CREATE TABLE gxr.glb_empresarespons (
  codresponsavel  numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa,
  codempresa      numeric(10)  NOT NULL,
  constpresponsab numeric(10),
  email           varchar(200),
  dtinicio        timestamp(0),
  dttermino       timestamp(0),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_empresafat;
CREATE TABLE gxr.glb_empresafat (
  idempresafat        numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_empresafat'),
  codempresa          numeric(10)  NOT NULL,
  codestadocidade     numeric(10),
  inscricaomunicipal  varchar(30),
  versaoenvio         numeric(5),
  rowid               text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_cliente (
  codcliente          numeric(10)  PRIMARY KEY REFERENCES gxr.glb_pessoa,
  conssituacao        numeric(10),
  consmarketing       numeric(10),
  classificacao       numeric(10),
  dtrevisao           timestamp(0),
  codgrupoeconomico   numeric(10),
  codexterno          varchar(60),
  conscorrecao        numeric(10),
  rowid               text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_fornecedor (
  codfornecedor        numeric(10)  PRIMARY KEY REFERENCES gxr.glb_pessoa,
  conssituacao         numeric(10),
  dtrevisao            timestamp(0),
  conspagcarteira      numeric(10),
  nominalpagto         varchar(200),
  codbanco             numeric(10),
  agencianumero        varchar(10),
  agenciadigito        varchar(2),
  contanumero          varchar(20),
  contadigito          varchar(2),
  constpconta          numeric(10),
  conspagtomatriz      numeric(10),
  consforneceprodutos  numeric(10),
  rowid                text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- The accounts of a supplier: glb_fornecedorplanoconta (ctb/lookups.sql).
CREATE TABLE gxr.glb_fornecedorclassificacao (
  codfornecedor     numeric(10)  NOT NULL REFERENCES gxr.glb_fornecedor ON DELETE CASCADE,
  codclassificacao  numeric(10)  NOT NULL,
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_fornecedorservico (
  codfornecedor  numeric(10)  NOT NULL REFERENCES gxr.glb_fornecedor ON DELETE CASCADE,
  codlcp116      numeric(10)  NOT NULL,
  per_retinss    numeric(7,4),
  per_retir      numeric(7,4),
  per_retiss     numeric(7,4),
  per_retpis     numeric(7,4),
  per_retcofins  numeric(7,4),
  per_retcsll    numeric(7,4),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- The screens read the persons, the document types and the constants directly.
GRANT SELECT ON gxr.glb_pessoa, gxr.glb_pessoatipodoc, gxr.glb_constante, gxr.glb_logradourotipo TO gxr_usuario;

-- Views -----------------------------------------------------------------------------------

-- "12345678" → "12345-678"; other texts as they are.
CREATE FUNCTION gxr.glb_formatacep(pscep text) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN pscep ~ '^[0-9]{8}$' THEN substr(pscep, 1, 5) || '-' || substr(pscep, 6) ELSE pscep END $$;

-- A phone as shown: "(11) 3333-4444 / Ramal: 21"; the number with its hyphen.
CREATE FUNCTION gxr.glb_formatatelefone(psddd text, pstelefone text, psramal text) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$
  SELECT concat(CASE WHEN coalesce(psddd, '') = '' THEN '' ELSE '(' || psddd || ') ' END,
                CASE WHEN pstelefone ~ '^[0-9]{8,9}$'
                     THEN substr(pstelefone, 1, length(pstelefone) - 4) || '-' || right(pstelefone, 4)
                     ELSE pstelefone END,
                CASE WHEN coalesce(psramal, '') = '' THEN '' ELSE ' / Ramal: ' || psramal END) $$;
GRANT EXECUTE ON FUNCTION gxr.glb_formatacep(text), gxr.glb_formatatelefone(text, text, text) TO gxr_usuario;

CREATE VIEW gxr.vw_glb_constante AS
  SELECT c.codconstante, c.codgrupo, c.abrev, c.descricao, c.explicacao, c.boolativo, c.rowid
    FROM gxr.glb_constante c;

CREATE VIEW gxr.vw_glb_pessoa AS
  SELECT p.codpessoa, p.nome, p.apelido, p.documento, p.consoptantesimples, p.dtnascimento, p.constipoorigem,
         p.constipochavepix, p.chavepix, p.rowid
    FROM gxr.glb_pessoa p;

CREATE VIEW gxr.vw_glb_pessoaendereco AS
  SELECT x.rowid, x.codpessoa, x.item, x.codendereco, x.constpendereco, x.v_tpendereco, x.v_conspadrao, x.end_cep,
         x.codlogradourotipo, x.end_tipo, x.end_logradouro, x.end_numero, x.end_complemento, x.end_bairro,
         x.v_codestadocidade, x.end_cidade, x.v_codestado, x.end_estado, x.v_endereco, x.v_endereco1,
         concat(x.end_cidade, ' / ', x.end_estado, ' / ', x.end_cep) AS v_endereco2,
         concat(x.v_endereco1, E'\r\n', x.end_cidade, ' / ', x.end_estado, ' / ', x.end_cep) AS v_enderecocompleto,
         x.v_codestadocidade AS v_codibgecidade, x.v_codestado AS v_codibgeestado, x.latitude, x.longitude
    FROM (SELECT w.*, concat(w.v_endereco, ', ', w.end_numero,
                             CASE WHEN coalesce(w.end_complemento, '') = '' THEN '' ELSE ' - ' || w.end_complemento END,
                             ' / ', w.end_bairro) AS v_endereco1
            FROM (SELECT pe.rowid, pe.codpessoa, pe.item, pe.codendereco, pe.constpendereco, ct.descricao AS v_tpendereco,
                         pe.conspadrao AS v_conspadrao, gxr.glb_formatacep(e.cep) AS end_cep, pe.codlogradourotipo,
                         lt.descricao AS end_tipo, e.logradouro AS end_logradouro, pe.numero AS end_numero,
                         pe.complemento AS end_complemento, e.bairro AS end_bairro,
                         pe.codestadocidade AS v_codestadocidade, coalesce(cid.cidade, e.cidade) AS end_cidade,
                         cid.codestado AS v_codestado, e.uf AS end_estado,
                         trim(concat(trim(lt.descricao), ' ', trim(e.logradouro))) AS v_endereco,
                         pe.latitude, pe.longitude
                    FROM gxr.glb_pessoaendereco pe
                    JOIN gxr.glb_endereco e ON e.codendereco = pe.codendereco
                    LEFT JOIN gxr.glb_logradourotipo lt ON lt.codlogradourotipo = pe.codlogradourotipo
                    LEFT JOIN gxr.glb_estadocidade cid ON cid.codestadocidade = pe.codestadocidade
                    LEFT JOIN gxr.glb_constante ct ON ct.codconstante = pe.constpendereco) w) x;

CREATE VIEW gxr.vw_glb_pessoatelefone AS
  SELECT w.rowid, w.codpessoa, w.item, w.constptelefone, w.codtelefone, w.ramal, w.v_ddd, w.v_telefone, w.v_tptelefone,
         w.v_apelido, concat(w.v_apelido, ' (', w.v_tptelefone, ')') AS v_apelidocompleto, w.v_conspadrao
    FROM (SELECT pt.rowid, pt.codpessoa, pt.item, pt.constptelefone, pt.codtelefone, pt.ramal, t.ddd AS v_ddd,
                 t.telefone AS v_telefone, ct.descricao AS v_tptelefone,
                 gxr.glb_formatatelefone(t.ddd, t.telefone, pt.ramal) AS v_apelido, pt.conspadrao AS v_conspadrao
            FROM gxr.glb_pessoatelefone pt
            JOIN gxr.glb_telefone t ON t.codtelefone = pt.codtelefone
            LEFT JOIN gxr.glb_constante ct ON ct.codconstante = pt.constptelefone) w;

CREATE VIEW gxr.vw_glb_pessoainternet AS
  SELECT pi.rowid, pi.codpessoa, pi.item, pi.constpinternet, pi.descinternet, ct.descricao AS v_tpinternet,
         pi.conspadrao AS v_conspadrao
    FROM gxr.glb_pessoainternet pi
    LEFT JOIN gxr.glb_constante ct ON ct.codconstante = pi.constpinternet;

CREATE VIEW gxr.vw_glb_pessoaobs AS
  SELECT po.rowid, po.codpessoa, po.item, po.constipoobs, po.observacao, ct.descricao AS v_tipoobs
    FROM gxr.glb_pessoaobs po
    LEFT JOIN gxr.glb_constante ct ON ct.codconstante = po.constipoobs;

CREATE VIEW gxr.vw_glb_pessoadoc AS
  SELECT pd.rowid, pd.codpessoa, pd.coddocumento, pd.nrdocumento, pd.dtvalidade, pd.dtemissao, pd.idtabelaorigem,
         td.descrdocumento AS v_tpdocumento, td.consexigevalidade, td.consexigeemissao,
         pd.nrdocumento AS documentomostra
    FROM gxr.glb_pessoadoc pd
    JOIN gxr.glb_pessoatipodoc td ON td.coddocumento = pd.coddocumento;

-- A contact with its default e-mail and phone (what a new contact is created with).
CREATE VIEW gxr.vw_glb_contato AS
  SELECT c.rowid, c.codcontato, c.codpessoa, c.conscomercial, c.nome, c.apelido, c.depto, c.funcao,
         c.aniversario AS v_aniversario,
         (SELECT i.descinternet FROM gxr.glb_contatointernet i
           WHERE i.codcontato = c.codcontato ORDER BY i.conspadrao DESC, i.item LIMIT 1) AS v_email,
         t.constptelefone AS v_constptel, t.ddd AS v_ddd, t.ramal AS v_ramal, t.telefone AS v_tel
    FROM gxr.glb_contato c
    LEFT JOIN LATERAL (SELECT ct.constptelefone, ct.ramal, tt.ddd, tt.telefone
                         FROM gxr.glb_contatotelefone ct JOIN gxr.glb_telefone tt ON tt.codtelefone = ct.codtelefone
                        WHERE ct.codcontato = c.codcontato ORDER BY ct.conspadrao DESC, ct.item LIMIT 1) t ON true;

CREATE VIEW gxr.vw_glb_contatoendereco AS
  SELECT w.rowid, w.codcontato, w.item, w.constpendereco, w.numero, w.complemento, w.v_tpendereco, w.v_logradourotipo,
         w.v_logradouro, w.v_bairro, w.v_cidade, w.v_codestado, w.v_uf, w.v_cepcompleto, w.v_endereco,
         w.v_endereco1, concat(w.v_cidade, ' / ', w.v_uf, ' / ', w.v_cepcompleto) AS v_endereco2,
         concat(w.v_endereco1, E'\r\n', w.v_cidade, ' / ', w.v_uf, ' / ', w.v_cepcompleto) AS v_enderecocompleto,
         w.v_conspadrao
    FROM (SELECT ce.rowid, ce.codcontato, ce.item, ce.constpendereco, ce.numero, ce.complemento,
                 ct.descricao AS v_tpendereco, lt.descricao AS v_logradourotipo, e.logradouro AS v_logradouro,
                 e.bairro AS v_bairro, coalesce(cid.cidade, e.cidade) AS v_cidade, cid.codestado AS v_codestado,
                 e.uf AS v_uf, gxr.glb_formatacep(e.cep) AS v_cepcompleto,
                 trim(concat(trim(lt.descricao), ' ', trim(e.logradouro))) AS v_endereco,
                 concat(trim(concat(trim(lt.descricao), ' ', trim(e.logradouro))), ', ', ce.numero,
                        CASE WHEN coalesce(ce.complemento, '') = '' THEN '' ELSE ' - ' || ce.complemento END,
                        ' / ', e.bairro) AS v_endereco1,
                 ce.conspadrao AS v_conspadrao
            FROM gxr.glb_contatoendereco ce
            JOIN gxr.glb_endereco e ON e.codendereco = ce.codendereco
            LEFT JOIN gxr.glb_logradourotipo lt ON lt.codlogradourotipo = ce.codlogradourotipo
            LEFT JOIN gxr.glb_estadocidade cid ON cid.codestadocidade = ce.codestadocidade
            LEFT JOIN gxr.glb_constante ct ON ct.codconstante = ce.constpendereco) w;

CREATE VIEW gxr.vw_glb_contatotelefone AS
  SELECT w.rowid, w.codcontato, w.item, w.constptelefone, w.ramal, w.v_ddd, w.v_telefone, w.v_tptelefone, w.v_apelido,
         concat(w.v_apelido, ' (', w.v_tptelefone, ')') AS v_apelidocompleto, w.v_conspadrao
    FROM (SELECT ct.rowid, ct.codcontato, ct.item, ct.constptelefone, ct.ramal, t.ddd AS v_ddd, t.telefone AS v_telefone,
                 k.descricao AS v_tptelefone, gxr.glb_formatatelefone(t.ddd, t.telefone, ct.ramal) AS v_apelido,
                 ct.conspadrao AS v_conspadrao
            FROM gxr.glb_contatotelefone ct
            JOIN gxr.glb_telefone t ON t.codtelefone = ct.codtelefone
            LEFT JOIN gxr.glb_constante k ON k.codconstante = ct.constptelefone) w;

CREATE VIEW gxr.vw_glb_contatointernet AS
  SELECT ci.rowid, ci.codcontato, ci.item, ci.constpinternet, ci.descinternet, k.descricao AS v_tpinternet,
         ci.conspadrao AS v_conspadrao
    FROM gxr.glb_contatointernet ci
    LEFT JOIN gxr.glb_constante k ON k.codconstante = ci.constpinternet;

GRANT SELECT ON gxr.vw_glb_constante, gxr.vw_glb_pessoa, gxr.vw_glb_pessoaendereco, gxr.vw_glb_pessoatelefone,
                gxr.vw_glb_pessoainternet, gxr.vw_glb_pessoaobs, gxr.vw_glb_pessoadoc, gxr.vw_glb_contato,
                gxr.vw_glb_contatoendereco, gxr.vw_glb_contatotelefone, gxr.vw_glb_contatointernet TO gxr_usuario;

-- Helpers of the package (run as the owner inside its procedures; users do not call them) --

-- The item a row of a list keeps: the one given when it is free in the owner's list (the
-- row prowid itself excepted), else the next after the highest.
CREATE FUNCTION gxr.glb_itemlivre(pstabela text, psdono text, picodigo numeric, piitem numeric, psrowid text)
  RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtomado boolean;
  vproximo numeric;
BEGIN
  IF pstabela NOT IN ('glb_pessoaendereco', 'glb_pessoatelefone', 'glb_pessoainternet', 'glb_pessoaobs',
                      'glb_contatoendereco', 'glb_contatotelefone', 'glb_contatointernet')
     OR psdono NOT IN ('codpessoa', 'codcontato') THEN
    PERFORM erro_negocio('Lista desconhecida: ' || coalesce(pstabela, '(nula)') || '.');
  END IF;
  IF piitem IS NOT NULL AND piitem > 0 THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM gxr.%I WHERE %I = $1 AND item = $2 AND rowid IS DISTINCT FROM $3)',
                   pstabela, psdono) INTO vtomado USING picodigo, piitem, psrowid;
    IF NOT vtomado THEN
      RETURN piitem;
    END IF;
  END IF;
  EXECUTE format('SELECT coalesce(max(item), 0) + 1 FROM gxr.%I WHERE %I = $1', pstabela, psdono)
    INTO vproximo USING picodigo;
  RETURN vproximo;
END $$;

-- Stored as the default (1), the row clears the default of the others in its owner's list.
CREATE FUNCTION gxr.glb_padraounico(pstabela text, psdono text, picodigo numeric, psrowid text, piconspadrao numeric)
  RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_itemlivre(pstabela, psdono, picodigo, NULL, psrowid);    -- checks the names
  IF coalesce(piconspadrao, 0) = 1 THEN
    EXECUTE format('UPDATE gxr.%I SET conspadrao = 0 WHERE %I = $1 AND rowid <> $2 AND conspadrao <> 0',
                   pstabela, psdono) USING picodigo, psrowid;
  END IF;
END $$;

-- Upper case without accents, to compare names that arrive without them ("SAO PAULO").
CREATE FUNCTION gxr.glb_semacento(pstexto text) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT translate(upper(trim(pstexto)), 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ', 'AAAAAEEEEIIIIOOOOOUUUUC') $$;

-- Street type, city and state from their names (GX201 when unknown); registers the address.
CREATE FUNCTION gxr.glb_resolveendereco(pslogradourotipo text, pslogradouro text, psbairro text, pscidade text,
                                        psuf text, pscep text,
                                        OUT pcodendereco numeric, OUT pcodlogradourotipo numeric,
                                        OUT pcodestadocidade numeric)
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtipo text;
  vcidade text;
BEGIN
  IF coalesce(trim(pslogradourotipo), '') <> '' THEN
    SELECT t.codlogradourotipo, t.descricao INTO pcodlogradourotipo, vtipo FROM glb_logradourotipo t
     WHERE gxr.glb_semacento(t.descricao) = gxr.glb_semacento(pslogradourotipo)
        OR gxr.glb_semacento(t.abrev) = gxr.glb_semacento(pslogradourotipo)
     ORDER BY t.codlogradourotipo LIMIT 1;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Tipo de logradouro desconhecido: ' || pslogradourotipo || '.');
    END IF;
  END IF;
  IF coalesce(trim(pscidade), '') <> '' AND coalesce(trim(psuf), '') <> '' THEN
    SELECT c.codestadocidade, c.cidade INTO pcodestadocidade, vcidade
      FROM glb_estadocidade c JOIN glb_estado e ON e.codestado = c.codestado
     WHERE upper(e.sigla) = upper(trim(psuf)) AND gxr.glb_semacento(c.cidade) = gxr.glb_semacento(pscidade)
     ORDER BY c.codestadocidade LIMIT 1;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Cidade não encontrada: ' || pscidade || ' / ' || upper(psuf) || '.');
    END IF;
  END IF;
  pcodendereco := pkgfuncoesdados.kvcadendereco(psuf, coalesce(vcidade, pscidade), psbairro, vtipo, pslogradouro,
                                                pscep, 'N');
END $$;

-- Raises when an update or delete found no row.
CREATE FUNCTION gxr.glb_exigelinha(pbachou boolean) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF NOT pbachou THEN
    PERFORM erro_negocio('O registro não existe mais; atualize a lista.');
  END IF;
END $$;

-- Checks the action letter.
CREATE FUNCTION gxr.glb_exigeacao(psacao text) RETURNS text
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF upper(coalesce(psacao, '')) NOT IN ('I', 'U', 'D') THEN
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)') || '.');
  END IF;
  RETURN upper(psacao);
END $$;
