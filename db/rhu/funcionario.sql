-- Employees: a person of the person register (found by CPF) plus an employment record.
-- The record keeps the legacy copies of the name and CPF that older readers use (RDA titles);
-- the writer refreshes them from the person, and the views read the person. Salaries, bank
-- and PIX data leave the server only through the company-scoped views. Every writer needs the
-- employees' module and the employee's company, before and after the change, released to
-- the caller.

-- The texts of the codes: situations (9) and kinship (11) of HR; sex (1), account type (19),
-- contracting regime (49) and PIX key type (77) of the general constants.
INSERT INTO gxr.rhu_constante (codconstante, codgrupo, descricao) VALUES
  (90, 9, 'Ativo'), (91, 9, 'Afastado'), (92, 9, 'Demitido'), (93, 9, 'Cancelado'), (94, 9, 'Em processo de demissão'),
  (110, 11, 'Filho(a)'), (111, 11, 'Cônjuge'), (112, 11, 'Pai/Mãe'), (113, 11, 'Enteado(a)'), (114, 11, 'Outro')
  ON CONFLICT DO NOTHING;
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES
  (1, 'Sexo'), (19, 'Tipo da conta bancária'), (49, 'Regime de contratação'), (77, 'Tipo da chave PIX')
  ON CONFLICT DO NOTHING;
INSERT INTO gxr.glb_constante (codconstante, codgrupo, abrev, descricao) VALUES
  (101, 1, 'M', 'Masculino'), (102, 1, 'F', 'Feminino'),
  (1901, 19, 'CC', 'Conta corrente'), (1902, 19, 'CP', 'Conta poupança'), (1903, 19, 'CS', 'Conta salário'),
  (49, 49, 'CLT', 'CLT'), (50, 49, 'EST', 'Estágio'), (51, 49, 'TMP', 'Temporário'), (52, 49, 'APR', 'Aprendiz'),
  (7701, 77, 'CPF', 'CPF'), (7702, 77, 'CNPJ', 'CNPJ'), (7703, 77, 'EMAIL', 'E-mail'), (7704, 77, 'TEL', 'Telefone'),
  (7705, 77, 'ALEAT', 'Chave aleatória')
  ON CONFLICT DO NOTHING;

ALTER TABLE gxr.rhu_funcionario
  ALTER COLUMN nome DROP NOT NULL,
  ADD COLUMN codpessoa             numeric(10)  REFERENCES gxr.glb_pessoa,
  ADD COLUMN registro              numeric(10),
  ADD COLUMN dtadmissao            timestamp(0),
  ADD COLUMN dtdemissao            timestamp(0),
  ADD COLUMN constpsalario         numeric(10),
  ADD COLUMN consregimecontratacao numeric(10),
  ADD COLUMN conssexo              numeric(10),
  ADD COLUMN codufnascimento       numeric(10),
  ADD COLUMN codestadocidade       numeric(10),
  ADD COLUMN estadocivil           varchar(40),
  ADD COLUMN grauinstrucao         varchar(60),
  ADD COLUMN idfolha               numeric(20),
  ADD COLUMN codccexterno          varchar(30),
  ADD COLUMN dtalocacao            timestamp(0),
  ADD COLUMN dtalocacaoanterior    timestamp(0),
  ADD COLUMN consprovisorio        numeric(1)   NOT NULL DEFAULT 0,
  ADD COLUMN telefoneoperacional   varchar(30),
  ADD COLUMN dtavisoprevio         timestamp(0),
  ADD COLUMN afast_dtinicio        timestamp(0),
  ADD COLUMN afast_dttermino       timestamp(0),
  ADD COLUMN ferias_dtinicio       timestamp(0),
  ADD COLUMN ferias_dttermino      timestamp(0),
  ADD COLUMN constpconta           numeric(10),
  ADD COLUMN constipochavepix      numeric(10),
  ADD COLUMN chavepix              varchar(100),
  ADD COLUMN nomepai               varchar(200),
  ADD COLUMN nomemae               varchar(200);
UPDATE gxr.rhu_funcionario SET registro = pkgkova.kvonlydigits(re)::numeric WHERE registro IS NULL;
CREATE INDEX rhu_funcionario_empresare ON gxr.rhu_funcionario (codempresa, registro);
CREATE INDEX rhu_funcionario_pessoa ON gxr.rhu_funcionario (codpessoa);
CREATE SEQUENCE gxr.seq_rhu_funcionario START 1000;

-- Dependants: each a person (with or without a CPF) and the account that receives alimony.
CREATE SEQUENCE gxr.seq_rhu_dependente;
CREATE TABLE gxr.rhu_dependente (
  coddependente   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_rhu_dependente'),
  codfuncionario  numeric(10)  NOT NULL REFERENCES gxr.rhu_funcionario ON DELETE CASCADE,
  codpessoa       numeric(10)  NOT NULL REFERENCES gxr.glb_pessoa,
  conssexo        numeric(10),
  codufnascimento numeric(10),
  consparentesco  numeric(10)  NOT NULL,
  codbanco        numeric(10),
  agencianumero   numeric(10),
  agenciadigito   numeric(2),
  contanumero     numeric(20),
  contadigito     varchar(2),
  constpconta     numeric(10),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- Leave periods (recorded elsewhere; listed and deleted here).
CREATE TABLE gxr.rhu_funcionarioafast (
  idfuncionario numeric(10)  NOT NULL REFERENCES gxr.rhu_funcionario ON DELETE CASCADE,
  dtinicio      timestamp(0) NOT NULL,
  dttermino     timestamp(0),
  dhinclusao    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (idfuncionario, dtinicio)
);
-- Benefits: products of the benefits line, whole quantities.
CREATE SEQUENCE gxr.seq_rhu_funcionarioben;
CREATE TABLE gxr.rhu_funcionarioben (
  idfuncionarioben numeric(10) PRIMARY KEY DEFAULT nextval('gxr.seq_rhu_funcionarioben'),
  idfuncionario    numeric(10) NOT NULL REFERENCES gxr.rhu_funcionario ON DELETE CASCADE,
  idproduto        numeric(10) NOT NULL REFERENCES gxr.cpro_produto,
  quantidade       numeric(10) NOT NULL CHECK (quantidade > 0),
  rowid            text        NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- The employee's photo, stored by the batch photo load.
CREATE TABLE gxr.rhu_funcionariofoto (
  codfuncionario numeric(10)  PRIMARY KEY REFERENCES gxr.rhu_funcionario ON DELETE CASCADE,
  foto           bytea,
  dhatualizacao  timestamp(0),
  codusuario     numeric(10),
  codempresa     numeric(10),
  arquivoorigem  varchar(500),
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- The work post an employee is rostered at, as the list shows it ("<posting> - <description>"):
-- his active posting (the latest, should there be more), only of the posts the user sees.
CREATE VIEW gxr.vw_rhu_funcionarioposto WITH (security_barrier) AS
  SELECT DISTINCT ON (e.codfuncionario) e.codfuncionario,
         e.codpostoescala || ' - ' || coalesce(e.descricaocomplementar, '') AS posto
    FROM gxr.vw_ctcl_postoescala e
   WHERE e.codfuncionario IS NOT NULL AND e.consativo = 1
   ORDER BY e.codfuncionario, e.idpostoescala DESC;

DROP VIEW gxr.vwu_rhu_funcionario;
DROP VIEW gxr.vw_rhu_funcionario;
CREATE VIEW gxr.vw_rhu_funcionario WITH (security_barrier) AS
  SELECT f.codfuncionario, lpad(coalesce(f.registro, pkgkova.kvonlydigits(f.re)::numeric)::text, 6, '0') AS v_re, coalesce(p.nome, f.nome) AS v_nome, f.codempresa,
         ep.apelido AS empresa, f.codccusto AS v_codccusto, coalesce(cc.descrccusto, f.ccatual) AS v_ccatual, f.salario,
         f.codfuncao, fu.descfuncao AS v_funcao, f.motivorescisao, f.conssituacao, si.descricao AS v_situacao, f.rowid,
         f.codpessoa, coalesce(p.apelido, f.nome) AS v_apelido, coalesce(p.documento, f.cpf) AS v_cpfcompleto,
         p.dtnascimento AS v_dtnascimento,
         rg.nrdocumento AS v_rg, rg.dtemissao AS v_rgdtemissao, pis.nrdocumento AS v_pis, cnv.nrdocumento AS v_cnv,
         cnh.nrdocumento AS v_cnh, cnh.dtemissao AS v_cnhdtemissao,
         f.conssexo AS v_conssexo, sx.descricao AS v_sexo, f.codufnascimento AS v_codufnascimento,
         uf.sigla AS v_ufnascimento, f.codestadocidade, nat.cidade AS v_naturalde,
         NULL::numeric AS v_consestadocivil, f.estadocivil AS v_estadocivil,
         NULL::numeric AS v_consinstrucao, f.grauinstrucao AS v_instrucao,
         tel.v_telefone, en.v_enderecocompleto AS v_endereco, em.descinternet AS email,
         en.codendereco, en.v_codestadocidade AS end_codestadocidade, en.v_codibgecidade AS end_codibgecidade,
         en.v_codibgeestado AS end_codibgeestado, en.codlogradourotipo, en.v_codestado AS end_codestado, en.end_tipo,
         en.end_logradouro, en.end_numero, en.end_complemento, en.v_endereco AS end_endereco, en.end_bairro,
         en.end_cidade, en.end_estado AS end_uf, en.end_cep, en.v_endereco1 AS end_linha1, en.v_endereco2 AS end_linha2,
         en.v_enderecocompleto AS end_endcompleto,
         ep.documento AS empresacnpj, e.codmatriz AS v_codmatriz,
         coalesce(f.registro, pkgkova.kvonlydigits(f.re)::numeric) AS registro, f.dtadmissao, f.dtdemissao,
         f.constpsalario, ts.descricao AS v_tpsalario, f.consregimecontratacao, rc.descricao AS regimecontratacao,
         f.idfolha, f.codccexterno, f.codccusto AS v_codccatual, f.dtalocacao, f.dtalocacaoanterior,
         f.consprovisorio, CASE f.consprovisorio WHEN 1 THEN 'Sim' ELSE 'Não' END AS provisorio,
         f.telefoneoperacional, f.dtavisoprevio, f.afast_dtinicio, f.afast_dttermino, f.ferias_dtinicio,
         f.ferias_dttermino, f.codbanco, coalesce(b.apelido, b.descbanco) AS v_banco,
         f.depagencia AS agencianumero, f.depagenciadig AS agenciadigito, f.depconta AS contanumero,
         f.depcontadig AS contadigito, f.constpconta, tc.descricao AS v_tipoconta,
         concat_ws(' ', coalesce(b.apelido, b.descbanco), 'Ag. ' || f.depagencia || coalesce('-' || f.depagenciadig, ''),
                   'C/C ' || f.depconta || coalesce('-' || f.depcontadig, '')) AS dadosbancarios,
         f.constipochavepix, px.descricao AS tipochavepix, f.chavepix, f.nomepai, f.nomemae
    FROM gxr.rhu_funcionario f
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = f.codpessoa
    LEFT JOIN gxr.glb_empresa e ON e.codempresa = f.codempresa
    LEFT JOIN gxr.glb_pessoa ep ON ep.codpessoa = f.codempresa
    LEFT JOIN gxr.rhu_funcao fu ON fu.codfuncao = f.codfuncao
    LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = f.codccusto
    LEFT JOIN gxr.rhu_constante si ON si.codgrupo = 9 AND si.codconstante = f.conssituacao
    LEFT JOIN gxr.rhu_constante ts ON ts.codgrupo = 4 AND ts.codconstante = f.constpsalario
    LEFT JOIN gxr.glb_constante sx ON sx.codgrupo = 1 AND sx.codconstante = f.conssexo
    LEFT JOIN gxr.glb_constante rc ON rc.codgrupo = 49 AND rc.codconstante = f.consregimecontratacao
    LEFT JOIN gxr.glb_constante tc ON tc.codgrupo = 19 AND tc.codconstante = f.constpconta
    LEFT JOIN gxr.glb_constante px ON px.codgrupo = 77 AND px.codconstante = f.constipochavepix
    LEFT JOIN gxr.glb_estado uf ON uf.codestado = f.codufnascimento
    LEFT JOIN gxr.glb_estadocidade nat ON nat.codestadocidade = f.codestadocidade
    LEFT JOIN gxr.fin_banco b ON b.codbanco = f.codbanco
    LEFT JOIN gxr.glb_pessoadoc rg ON rg.codpessoa = f.codpessoa AND rg.coddocumento = 5
    LEFT JOIN gxr.glb_pessoadoc cnh ON cnh.codpessoa = f.codpessoa AND cnh.coddocumento = 6
    LEFT JOIN gxr.glb_pessoadoc pis ON pis.codpessoa = f.codpessoa AND pis.coddocumento = 8
    LEFT JOIN gxr.glb_pessoadoc cnv ON cnv.codpessoa = f.codpessoa AND cnv.coddocumento = 9
    LEFT JOIN LATERAL (SELECT t.v_telefone FROM gxr.vw_glb_pessoatelefone t WHERE t.codpessoa = f.codpessoa
                        ORDER BY t.v_conspadrao DESC, t.item LIMIT 1) tel ON true
    LEFT JOIN LATERAL (SELECT a.* FROM gxr.vw_glb_pessoaendereco a WHERE a.codpessoa = f.codpessoa
                        ORDER BY a.v_conspadrao DESC, a.item LIMIT 1) en ON true
    LEFT JOIN LATERAL (SELECT i.descinternet FROM gxr.vw_glb_pessoainternet i WHERE i.codpessoa = f.codpessoa
                          AND i.descinternet LIKE '%@%' ORDER BY i.v_conspadrao DESC, i.item LIMIT 1) em ON true
   WHERE gxr.glb_administrador()
      OR f.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
-- Only the employees of the companies released to the logged-on user.
CREATE VIEW gxr.vwu_rhu_funcionario WITH (security_barrier) AS
  SELECT f.* FROM gxr.vw_rhu_funcionario f
   WHERE f.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);

-- The details, each visible only with its employee.
CREATE VIEW gxr.vw_rhu_dependente WITH (security_barrier) AS
  SELECT d.rowid, d.coddependente, d.codpessoa, p.nome AS v_nome, p.apelido AS v_apelido, p.documento AS v_cpfcompleto,
         d.conssexo AS v_conssexo, sx.descricao AS v_sexo, d.codufnascimento AS v_codufnascimento,
         p.dtnascimento AS v_dtnascimento, d.codfuncionario, d.consparentesco, pa.descricao AS v_parentesco,
         d.codbanco, coalesce(b.apelido, b.descbanco) AS v_banco, d.agencianumero, d.agenciadigito, d.contanumero,
         d.contadigito, d.constpconta, tc.descricao AS v_tipoconta
    FROM gxr.rhu_dependente d
    JOIN gxr.vw_rhu_funcionario f ON f.codfuncionario = d.codfuncionario
    JOIN gxr.glb_pessoa p ON p.codpessoa = d.codpessoa
    LEFT JOIN gxr.glb_constante sx ON sx.codgrupo = 1 AND sx.codconstante = d.conssexo
    LEFT JOIN gxr.rhu_constante pa ON pa.codgrupo = 11 AND pa.codconstante = d.consparentesco
    LEFT JOIN gxr.glb_constante tc ON tc.codgrupo = 19 AND tc.codconstante = d.constpconta
    LEFT JOIN gxr.fin_banco b ON b.codbanco = d.codbanco;
CREATE VIEW gxr.vw_rhu_funcionarioafast WITH (security_barrier) AS
  SELECT a.idfuncionario, a.dtinicio, a.dttermino, a.dhinclusao, a.rowid
    FROM gxr.rhu_funcionarioafast a
   WHERE a.idfuncionario IN (SELECT f.codfuncionario FROM gxr.vw_rhu_funcionario f);
-- Benefit products: those of a product line of the benefits type (8).
CREATE VIEW gxr.vw_rhu_produtobeneficio WITH (security_barrier) AS
  SELECT p.codproduto AS idproduto, p.descricao AS produto, p.codinterno, p.codlinha, p.codunidade,
         coalesce(p.apelido, p.descricao) AS v_apelido, p.custounitario, p.conssituacao
    FROM gxr.cpro_produto p JOIN gxr.cpro_linha l ON l.codlinha = p.codlinha AND l.constplinha = 8;
CREATE VIEW gxr.vw_rhu_funcionarioben WITH (security_barrier) AS
  SELECT b.idfuncionarioben, b.idfuncionario, b.idproduto, pb.produto, pb.codinterno, pb.codlinha, pb.codunidade,
         pb.codunidade::text AS unidade, pb.custounitario, b.quantidade,
         round(coalesce(pb.custounitario, 0) * b.quantidade, 2) AS custototal, b.rowid
    FROM gxr.rhu_funcionarioben b
    JOIN gxr.vw_rhu_produtobeneficio pb ON pb.idproduto = b.idproduto
   WHERE b.idfuncionario IN (SELECT f.codfuncionario FROM gxr.vw_rhu_funcionario f);
CREATE VIEW gxr.vw_rhu_funcionariofoto WITH (security_barrier) AS
  SELECT c.rowid, c.codfuncionario, c.foto, c.dhatualizacao, c.codusuario, c.codempresa, c.arquivoorigem
    FROM gxr.rhu_funcionariofoto c
   WHERE c.codfuncionario IN (SELECT f.codfuncionario FROM gxr.vw_rhu_funcionario f);
GRANT SELECT ON gxr.vw_rhu_funcionario, gxr.vwu_rhu_funcionario, gxr.vw_rhu_dependente, gxr.vw_rhu_funcionarioafast,
  gxr.vw_rhu_produtobeneficio, gxr.vw_rhu_funcionarioben, gxr.vw_rhu_funcionariofoto, gxr.vw_rhu_funcionarioposto
  TO gxr_usuario;

-- The writers' checks: the module, and the employee's company released to the caller.
CREATE FUNCTION gxr.rhu_exigefuncionario(picodfuncionario numeric) RETURNS gxr.rhu_funcionario
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vf gxr.rhu_funcionario;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcionario');
  SELECT * INTO vf FROM gxr.rhu_funcionario WHERE codfuncionario = picodfuncionario;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Funcionário ' || coalesce(picodfuncionario::text, '(nulo)') || ' não encontrado.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vf.codempresa);
  RETURN vf;
END $$;

-- The person of a CPF (digits compared), or a new one with the name, nickname and birth date.
CREATE FUNCTION gxr.rhu_pessoadocpf(pscpf text, psnome text, psapelido text, pddtnascimento timestamp(0))
  RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vcod numeric;
BEGIN
  IF pkgkova.kvonlydigits(pscpf) IS NOT NULL THEN
    IF length(pkgkova.kvonlydigits(pscpf)) <> 11 OR NOT gxr.glb_documentovalido(pscpf) THEN
      PERFORM compat.erro_negocio('CPF inválido: ' || pscpf || '.');
    END IF;
    SELECT p.codpessoa INTO vcod FROM glb_pessoa p
     WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(pscpf) ORDER BY p.codpessoa LIMIT 1;
    IF FOUND THEN
      RETURN vcod;
    END IF;
  END IF;
  IF nullif(btrim(psnome), '') IS NULL THEN
    PERFORM compat.erro_negocio('Informe o nome completo.');
  END IF;
  INSERT INTO glb_pessoa (nome, apelido, documento, dtnascimento)
  VALUES (upper(btrim(psnome)), upper(nullif(btrim(psapelido), '')),
          CASE WHEN pkgkova.kvonlydigits(pscpf) IS NOT NULL
               THEN regexp_replace(pkgkova.kvonlydigits(pscpf), '^(\d{3})(\d{3})(\d{3})(\d{2})$', '\1.\2.\3-\4') END,
          pddtnascimento)
  RETURNING codpessoa INTO vcod;
  RETURN vcod;
END $$;

CREATE OR REPLACE PROCEDURE pkgrhu.funcionariocad(psacao text, INOUT picodfuncionario numeric, picodempresa numeric,
    piregistro numeric, pddtadmissao timestamp(0), INOUT picodpessoa numeric, piconssituacao numeric,
    psv_nome text, psv_apelido text, piv_conssexo numeric, psv_cpfcompleto text, piv_codufnascimento numeric,
    picodestadocidade numeric, pdv_dtnascimento timestamp(0), psv_funcao text, piv_consestadocivil numeric,
    piv_consinstrucao numeric, picodfuncao numeric, pddtdemissao timestamp(0), pnsalario numeric,
    piconstpsalario numeric, picodbanco numeric, psagencianumero text, psagenciadigito text,
    pscontanumero text, pscontadigito text, piconstpconta numeric, psnomepai text, psnomemae text,
    pdferias_dtinicio timestamp(0), pdferias_dttermino timestamp(0), piidfolha numeric,
    piconsregimecontratacao numeric, piconstipochavepix numeric, pschavepix text, pcommit text)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text;
  vf gxr.rhu_funcionario;
  vnome text := upper(nullif(btrim(psv_nome), ''));
  vapelido text := upper(nullif(btrim(psv_apelido), ''));
BEGIN
  -- PCOMMIT is ignored: the caller commits.
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcionario');
  vacao := gxr.glb_exigeacao(psacao);
  IF vacao IN ('U', 'D') THEN
    vf := gxr.rhu_exigefuncionario(picodfuncionario);
  END IF;
  IF vacao = 'D' THEN
    DELETE FROM gxr.rhu_funcionario WHERE codfuncionario = picodfuncionario;
    RETURN;
  END IF;
  IF coalesce(picodempresa, 0) <= 0 THEN
    PERFORM compat.erro_negocio('Informe a empresa do funcionário.');
  END IF;
  PERFORM gxr.glb_exigeempresa(picodempresa);
  IF piregistro IS NULL OR vnome IS NULL OR vapelido IS NULL OR pddtadmissao IS NULL OR picodfuncao IS NULL
     OR pnsalario IS NULL THEN
    PERFORM compat.erro_negocio('Informe o nome, o apelido, o RE, a admissão, a função e o salário do funcionário.');
  END IF;
  IF EXISTS (SELECT 1 FROM gxr.rhu_funcionario o
              WHERE o.codempresa = picodempresa AND o.registro = piregistro AND o.conssituacao <> 93
                AND o.codfuncionario IS DISTINCT FROM CASE WHEN vacao = 'U' THEN picodfuncionario END) THEN
    PERFORM compat.erro_negocio('Já existe um funcionário com o RE ' || lpad(piregistro::text, 6, '0')
                                || ' nesta empresa.');
  END IF;
  IF vacao = 'U' THEN
    -- The CPF of an employee is not changed here: his person stays.
    picodpessoa := vf.codpessoa;
  END IF;
  IF coalesce(picodpessoa, -1) <= 0 THEN
    picodpessoa := gxr.rhu_pessoadocpf(psv_cpfcompleto, vnome, vapelido, pdv_dtnascimento);
  END IF;
  UPDATE gxr.glb_pessoa SET nome = vnome, apelido = vapelido, dtnascimento = pdv_dtnascimento
   WHERE codpessoa = picodpessoa;
  IF vacao = 'I' THEN
    INSERT INTO gxr.rhu_funcionario (codfuncionario, re, codempresa, conssituacao)
    VALUES (nextval('gxr.seq_rhu_funcionario'), lpad(piregistro::text, 6, '0'), picodempresa,
            coalesce(piconssituacao, 90))
    RETURNING codfuncionario INTO picodfuncionario;
  END IF;
  UPDATE gxr.rhu_funcionario f
     SET codempresa = picodempresa, registro = piregistro, re = lpad(piregistro::text, 6, '0'),
         dtadmissao = pddtadmissao, codpessoa = picodpessoa, conssituacao = coalesce(piconssituacao, f.conssituacao),
         nome = vnome, cpf = (SELECT p.documento FROM gxr.glb_pessoa p WHERE p.codpessoa = picodpessoa),
         conssexo = coalesce(piv_conssexo, f.conssexo), codufnascimento = coalesce(piv_codufnascimento, f.codufnascimento),
         codestadocidade = picodestadocidade, codfuncao = picodfuncao, dtdemissao = pddtdemissao, salario = pnsalario,
         constpsalario = piconstpsalario, codbanco = picodbanco, depagencia = nullif(btrim(psagencianumero), ''),
         depagenciadig = nullif(btrim(psagenciadigito), ''), depconta = nullif(btrim(pscontanumero), ''),
         depcontadig = nullif(btrim(pscontadigito), ''), constpconta = piconstpconta,
         deptipoconta = (SELECT c.descricao FROM gxr.glb_constante c WHERE c.codconstante = piconstpconta),
         nomepai = upper(nullif(btrim(psnomepai), '')), nomemae = upper(nullif(btrim(psnomemae), '')),
         ferias_dtinicio = pdferias_dtinicio, ferias_dttermino = pdferias_dttermino, idfolha = piidfolha,
         consregimecontratacao = piconsregimecontratacao, constipochavepix = piconstipochavepix,
         chavepix = nullif(btrim(pschavepix), '')
   WHERE f.codfuncionario = picodfuncionario;
END $$;

CREATE OR REPLACE PROCEDURE pkgrhu.caddependente(paction text, INOUT prowid text, INOUT pcoddependente numeric,
    INOUT pcodpessoa numeric, pcpfcompleto text, pnome text, papelido text, pconssexo numeric,
    pcodufnascimento numeric, pdtnascimento timestamp(0), pcodfuncionario numeric, pconsparentesco numeric,
    pcodbanco numeric, pagencianumero numeric, pagenciadigito numeric, pcontanumero numeric,
    pcontadigito text, pconstpconta numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text;
  vd gxr.rhu_dependente;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcionario');
  vacao := gxr.glb_exigeacao(paction);
  IF vacao IN ('U', 'D') THEN
    SELECT * INTO vd FROM gxr.rhu_dependente WHERE rowid = prowid OR coddependente = pcoddependente
     ORDER BY (rowid = prowid) DESC LIMIT 1;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('Dependente não encontrado.');
    END IF;
    PERFORM gxr.rhu_exigefuncionario(vd.codfuncionario);
  END IF;
  IF vacao = 'D' THEN
    DELETE FROM gxr.rhu_dependente WHERE coddependente = vd.coddependente;
    RETURN;
  END IF;
  PERFORM gxr.rhu_exigefuncionario(pcodfuncionario);
  IF nullif(btrim(pnome), '') IS NULL OR pconsparentesco IS NULL THEN
    PERFORM compat.erro_negocio('Informe o nome e o grau de parentesco do dependente.');
  END IF;
  IF vacao = 'I' THEN
    IF coalesce(pcodpessoa, -1) <= 0 THEN
      pcodpessoa := gxr.rhu_pessoadocpf(pcpfcompleto, pnome, papelido, pdtnascimento);
    END IF;
    INSERT INTO gxr.rhu_dependente (codfuncionario, codpessoa, consparentesco)
    VALUES (pcodfuncionario, pcodpessoa, pconsparentesco)
    RETURNING coddependente, rowid INTO pcoddependente, prowid;
  ELSE
    pcodpessoa := vd.codpessoa;
    pcoddependente := vd.coddependente;
    prowid := vd.rowid;
  END IF;
  UPDATE gxr.glb_pessoa
     SET nome = upper(btrim(pnome)), apelido = upper(nullif(btrim(papelido), '')), dtnascimento = pdtnascimento
   WHERE codpessoa = pcodpessoa;
  UPDATE gxr.rhu_dependente
     SET codfuncionario = pcodfuncionario, conssexo = pconssexo, codufnascimento = pcodufnascimento,
         consparentesco = pconsparentesco, codbanco = pcodbanco, agencianumero = pagencianumero,
         agenciadigito = pagenciadigito, contanumero = pcontanumero, contadigito = nullif(btrim(pcontadigito), ''),
         constpconta = pconstpconta
   WHERE coddependente = pcoddependente;
END $$;

CREATE OR REPLACE PROCEDURE pkgrhu.funcionariobencad(psacao text, piidfuncionarioben numeric, piidfuncionario numeric,
    piidproduto numeric, piquantidade numeric)
  LANGUAGE plpgsql AS $$
DECLARE vb gxr.rhu_funcionarioben;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcionario');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    PERFORM gxr.rhu_exigefuncionario(piidfuncionario);
    IF NOT EXISTS (SELECT 1 FROM gxr.vw_rhu_produtobeneficio p WHERE p.idproduto = piidproduto) THEN
      PERFORM compat.erro_negocio('O produto ' || coalesce(piidproduto::text, '(nulo)') || ' não é um benefício.');
    END IF;
    IF trunc(coalesce(piquantidade, 0)) < 1 THEN
      PERFORM compat.erro_negocio('Informe a quantidade do benefício (inteira, a partir de 1).');
    END IF;
    INSERT INTO gxr.rhu_funcionarioben (idfuncionario, idproduto, quantidade)
    VALUES (piidfuncionario, piidproduto, trunc(piquantidade));
  WHEN 'D' THEN
    SELECT * INTO vb FROM gxr.rhu_funcionarioben WHERE idfuncionarioben = piidfuncionarioben;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('Benefício não encontrado.');
    END IF;
    PERFORM gxr.rhu_exigefuncionario(vb.idfuncionario);
    DELETE FROM gxr.rhu_funcionarioben WHERE idfuncionarioben = piidfuncionarioben;
  ELSE
    PERFORM compat.erro_negocio('FUNCIONARIOBENCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END CASE;
END $$;

-- The last leave of the employee, as his record shows it.
CREATE FUNCTION gxr.rhu_ultimoafastamento(picodfuncionario numeric) RETURNS void
  LANGUAGE sql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  UPDATE gxr.rhu_funcionario f
     SET afast_dtinicio = a.dtinicio, afast_dttermino = a.dttermino
    FROM (SELECT max(x.dtinicio) AS ultimo FROM gxr.rhu_funcionarioafast x WHERE x.idfuncionario = picodfuncionario) u
    LEFT JOIN gxr.rhu_funcionarioafast a ON a.idfuncionario = picodfuncionario AND a.dtinicio = u.ultimo
   WHERE f.codfuncionario = picodfuncionario $$;

CREATE OR REPLACE PROCEDURE pkgrhu.funcionarioafastar(piidfuncionario numeric, pddtinicio timestamp(0),
    pddttermino timestamp(0))
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.rhu_exigefuncionario(piidfuncionario);
  IF pddtinicio IS NULL OR pddttermino < pddtinicio THEN
    PERFORM compat.erro_negocio('Informe o início do afastamento e um término a partir dele.');
  END IF;
  INSERT INTO gxr.rhu_funcionarioafast (idfuncionario, dtinicio, dttermino)
  VALUES (piidfuncionario, pddtinicio, pddttermino)
  ON CONFLICT (idfuncionario, dtinicio) DO UPDATE SET dttermino = excluded.dttermino;
  PERFORM gxr.rhu_ultimoafastamento(piidfuncionario);
  UPDATE gxr.rhu_funcionario SET conssituacao = 91
   WHERE codfuncionario = piidfuncionario AND conssituacao = 90
     AND pddtinicio <= localtimestamp(0) AND (pddttermino IS NULL OR pddttermino >= current_date);
END $$;

CREATE OR REPLACE PROCEDURE pkgrhu.funcionarioafastdel(piidfuncionario numeric, pddtinicio timestamp(0),
    pddttermino timestamp(0))
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.rhu_exigefuncionario(piidfuncionario);
  IF NOT gxr.glb_administrador() AND NOT gxr.glb_acessomenu(pkgkova.kvgetuser(), 133, NULL) THEN
    PERFORM compat.erro_negocio('Excluir histórico de afastamento é permitido somente a quem tem acesso a ele.');
  END IF;
  DELETE FROM gxr.rhu_funcionarioafast
   WHERE idfuncionario = piidfuncionario AND dtinicio = pddtinicio AND dttermino IS NOT DISTINCT FROM pddttermino;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Afastamento não encontrado.');
  END IF;
  PERFORM gxr.rhu_ultimoafastamento(piidfuncionario);
END $$;

CREATE OR REPLACE PROCEDURE pkgrhu.funcionariocancelar(picodfuncionario numeric)
  LANGUAGE plpgsql AS $$
DECLARE vf gxr.rhu_funcionario := gxr.rhu_exigefuncionario(picodfuncionario);
BEGIN
  IF vf.conssituacao <> 90 THEN
    PERFORM compat.erro_negocio('Somente o registro de um funcionário ativo pode ser cancelado.');
  END IF;
  UPDATE gxr.rhu_funcionario SET conssituacao = 93 WHERE codfuncionario = picodfuncionario;
END $$;

CREATE OR REPLACE PROCEDURE pkgrhu.funcionarioreativar(picodfuncionario numeric)
  LANGUAGE plpgsql AS $$
DECLARE vf gxr.rhu_funcionario := gxr.rhu_exigefuncionario(picodfuncionario);
BEGIN
  IF vf.conssituacao = 90 THEN
    PERFORM compat.erro_negocio('O funcionário já está ativo.');
  END IF;
  UPDATE gxr.rhu_funcionario SET conssituacao = 90, dtdemissao = NULL, dtavisoprevio = NULL
   WHERE codfuncionario = picodfuncionario;
END $$;

-- The month's salary: monthly as stored, hourly times 220 hours, daily times 30 days.
CREATE OR REPLACE FUNCTION pkgrhu.funcionariosalariomes(piidfuncionario numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$
DECLARE vf gxr.rhu_funcionario;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcionario');
  vf := gxr.rhu_exigefuncionario(piidfuncionario);
  RETURN round(vf.salario * CASE vf.constpsalario WHEN 41 THEN 220 WHEN 42 THEN 30 ELSE 1 END, 2);
END $$;

-- The code of a constant of a group by its text or abbreviation (accents and case ignored);
-- an unknown one is the row's error, naming the column.
CREATE FUNCTION gxr.rhu_importacodigo(pscoluna text, pstexto text, pigrupo numeric, pbrhu boolean) RETURNS numeric
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vt text := upper(translate(btrim(coalesce(pstexto, '')), 'áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ',
                                    'aaaaeeiooouucAAAAEEIOOOUUC'));
  vcod numeric;
BEGIN
  IF vt = '' THEN
    RETURN NULL;
  END IF;
  IF pbrhu THEN
    SELECT c.codconstante INTO vcod FROM gxr.rhu_constante c
     WHERE c.codgrupo = pigrupo AND (upper(translate(c.descricao, 'áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ',
                                                              'aaaaeeiooouucAAAAEEIOOOUUC')) = vt
                                     OR c.codconstante::text = vt);
  ELSE
    SELECT c.codconstante INTO vcod FROM gxr.glb_constante c
     WHERE c.codgrupo = pigrupo AND (upper(translate(c.descricao, 'áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ',
                                                              'aaaaeeiooouucAAAAEEIOOOUUC')) = vt
                                     OR upper(c.abrev) = vt OR c.codconstante::text = vt);
  END IF;
  IF vcod IS NULL THEN
    PERFORM compat.erro_negocio(pscoluna || ' "' || btrim(pstexto) || '" não encontrado(a).');
  END IF;
  RETURN vcod;
END $$;

-- A row of the employees' spreadsheet: the company by its CNPJ, the employee by that company
-- and RE (else a new one), the person by CPF; names become codes, an unknown one is the row's
-- error (nothing of the row stays). Address, phone and documents are added to the person.
CREATE OR REPLACE PROCEDURE pkgrhu.funcionarioimporta(piid numeric, pscpf text, psnomecompleto text, psapelido text,
    pssexo text, psre text, pddtadmissao timestamp(0), psfuncao text, pnsalario numeric, pstiposalario text,
    psestadonascimento text, pscidadenascimento text, pddtnascimento timestamp(0), psgrauinstrucao text,
    psestadocivil text, psnomepai text, psnomemae text, psbanco text, psagencia text, psconta text,
    psdigitoconta text, pstipoconta text, psendereco text, psnumero text, pscomplemento text, psbairro text,
    pscep text, pscidade text, psestado text, pstelefone text, psrg text, pdrgemissao timestamp(0),
    pspis text, pscnh text, pdcnhemissao timestamp(0), pddtdemissao timestamp(0), pscnpjempresa text,
    pdferias_dtinicio timestamp(0), pdferias_dttermino timestamp(0), psregimecontratacao text, psidfolha text,
    pssituacao text, psccusto text)
  LANGUAGE plpgsql AS $$
DECLARE
  vempresa numeric;
  vfuncao numeric;
  vuf numeric;
  vcidade numeric;
  vbanco numeric;
  vccusto numeric;
  vre numeric := pkgkova.kvonlydigits(psre)::numeric;
  vf gxr.rhu_funcionario;
  vcod numeric := nullif(piid, 0);
  vpessoa numeric;
  vrowid text;
  vnovo boolean;
  vagencia text := split_part(coalesce(psagencia, ''), '-', 1);
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcionario');
  SELECT e.codempresa INTO vempresa FROM gxr.glb_empresa e JOIN gxr.glb_pessoa p ON p.codpessoa = e.codempresa
   WHERE pkgkova.kvonlydigits(p.documento) = pkgkova.kvonlydigits(pscnpjempresa);
  IF vempresa IS NULL THEN
    PERFORM compat.erro_negocio('Empresa de CNPJ "' || coalesce(pscnpjempresa, '') || '" não encontrada.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF vre IS NULL THEN
    PERFORM compat.erro_negocio('Informe o RE do funcionário.');
  END IF;
  SELECT f.codfuncao INTO vfuncao FROM gxr.rhu_funcao f
   WHERE upper(f.descfuncao) = upper(btrim(psfuncao)) OR f.codfuncao::text = btrim(psfuncao) ORDER BY f.consativo DESC LIMIT 1;
  IF vfuncao IS NULL THEN
    PERFORM compat.erro_negocio('Função "' || coalesce(psfuncao, '') || '" não encontrada.');
  END IF;
  IF nullif(btrim(psestadonascimento), '') IS NOT NULL THEN
    SELECT u.codestado INTO vuf FROM gxr.glb_estado u
     WHERE upper(u.sigla) = upper(btrim(psestadonascimento)) OR upper(u.descricao) = upper(btrim(psestadonascimento));
    IF vuf IS NULL THEN
      PERFORM compat.erro_negocio('Estado de nascimento "' || psestadonascimento || '" não encontrado.');
    END IF;
  END IF;
  IF nullif(btrim(pscidadenascimento), '') IS NOT NULL THEN
    SELECT c.codestadocidade INTO vcidade FROM gxr.glb_estadocidade c
     WHERE upper(c.cidade) = upper(btrim(pscidadenascimento)) AND (vuf IS NULL OR c.codestado = vuf)
     ORDER BY c.codestadocidade LIMIT 1;
    IF vcidade IS NULL THEN
      PERFORM compat.erro_negocio('Cidade de nascimento "' || pscidadenascimento || '" não encontrada.');
    END IF;
  END IF;
  IF nullif(btrim(psbanco), '') IS NOT NULL THEN
    SELECT b.codbanco INTO vbanco FROM gxr.fin_banco b
     WHERE ltrim(b.numero, '0') = ltrim(pkgkova.kvonlydigits(psbanco), '0') OR upper(b.descbanco) = upper(btrim(psbanco))
        OR upper(b.apelido) = upper(btrim(psbanco))
     ORDER BY b.consativo DESC, b.codbanco LIMIT 1;
    IF vbanco IS NULL THEN
      PERFORM compat.erro_negocio('Banco "' || psbanco || '" não encontrado.');
    END IF;
  END IF;
  IF nullif(btrim(psccusto), '') IS NOT NULL THEN
    SELECT c.codccusto INTO vccusto FROM gxr.cct_ccusto c
     WHERE c.codempresa = vempresa AND (c.codccusto::text = btrim(psccusto) OR c.codcc::text = btrim(psccusto)
                                        OR c.codcentrocusto = btrim(psccusto)
                                        OR c.codexterno = btrim(psccusto))
     ORDER BY c.codccusto LIMIT 1;
    IF vccusto IS NULL THEN
      PERFORM compat.erro_negocio('Centro de custo "' || psccusto || '" não encontrado na empresa.');
    END IF;
  END IF;
  -- The employee: by code, else by company and RE; his person must be the CPF's.
  IF vcod IS NOT NULL THEN
    SELECT * INTO vf FROM gxr.rhu_funcionario WHERE codfuncionario = vcod;
  END IF;
  IF vf.codfuncionario IS NULL THEN
    SELECT * INTO vf FROM gxr.rhu_funcionario WHERE codempresa = vempresa AND registro = vre AND conssituacao <> 93
     ORDER BY codfuncionario LIMIT 1;
  END IF;
  IF vf.codfuncionario IS NOT NULL THEN
    PERFORM gxr.glb_exigeempresa(vf.codempresa);
    IF pkgkova.kvonlydigits(pscpf) IS DISTINCT FROM
       (SELECT pkgkova.kvonlydigits(p.documento) FROM gxr.glb_pessoa p WHERE p.codpessoa = vf.codpessoa) THEN
      PERFORM compat.erro_negocio('O RE ' || lpad(vre::text, 6, '0') || ' pertence a um funcionário de outro CPF.');
    END IF;
  END IF;
  vnovo := vf.codfuncionario IS NULL;
  vcod := vf.codfuncionario;
  vpessoa := vf.codpessoa;
  CALL pkgrhu.funcionariocad(CASE WHEN vnovo THEN 'I' ELSE 'U' END, vcod, vempresa, vre, pddtadmissao, vpessoa,
       coalesce(gxr.rhu_importacodigo('Situação', pssituacao, 9, true), vf.conssituacao, 90),
       psnomecompleto, coalesce(nullif(btrim(psapelido), ''), split_part(btrim(psnomecompleto), ' ', 1)),
       gxr.rhu_importacodigo('Sexo', pssexo, 1, false), pscpf, vuf, vcidade, pddtnascimento, NULL, NULL, NULL,
       vfuncao, pddtdemissao, pnsalario, coalesce(gxr.rhu_importacodigo('Tipo do salário', pstiposalario, 4, true), 40),
       vbanco, nullif(vagencia, ''), nullif(split_part(coalesce(psagencia, ''), '-', 2), ''), psconta, psdigitoconta,
       gxr.rhu_importacodigo('Tipo da conta', pstipoconta, 19, false), psnomepai, psnomemae, pdferias_dtinicio,
       pdferias_dttermino, pkgkova.kvonlydigits(psidfolha)::numeric,
       coalesce(gxr.rhu_importacodigo('Regime de contratação', psregimecontratacao, 49, false), 49), NULL, NULL, 'N');
  UPDATE gxr.rhu_funcionario
     SET codccusto = coalesce(vccusto, codccusto), estadocivil = coalesce(nullif(btrim(psestadocivil), ''), estadocivil),
         grauinstrucao = coalesce(nullif(btrim(psgrauinstrucao), ''), grauinstrucao)
   WHERE codfuncionario = vcod;
  -- The person's documents, address and phone, when given and not there yet.
  IF nullif(btrim(psrg), '') IS NOT NULL THEN
    INSERT INTO gxr.glb_pessoadoc (codpessoa, coddocumento, nrdocumento, dtemissao)
    VALUES (vpessoa, 5, btrim(psrg), pdrgemissao) ON CONFLICT DO NOTHING;
  END IF;
  IF nullif(btrim(pscnh), '') IS NOT NULL THEN
    INSERT INTO gxr.glb_pessoadoc (codpessoa, coddocumento, nrdocumento, dtemissao)
    VALUES (vpessoa, 6, btrim(pscnh), pdcnhemissao) ON CONFLICT DO NOTHING;
  END IF;
  IF nullif(btrim(pspis), '') IS NOT NULL AND EXISTS (SELECT 1 FROM gxr.glb_pessoatipodoc t WHERE t.coddocumento = 8) THEN
    INSERT INTO gxr.glb_pessoadoc (codpessoa, coddocumento, nrdocumento)
    VALUES (vpessoa, 8, btrim(pspis)) ON CONFLICT DO NOTHING;
  END IF;
  IF nullif(btrim(psendereco), '') IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM gxr.glb_pessoaendereco a WHERE a.codpessoa = vpessoa) THEN
    CALL gxr.glb_importaenderecocontato(vpessoa, psendereco, psnumero, pscomplemento, psbairro, pscep, pscidade,
                                        psestado, NULL, NULL, NULL);
  END IF;
  IF pkgkova.kvonlydigits(pstelefone) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM gxr.glb_pessoatelefone t WHERE t.codpessoa = vpessoa) THEN
    vrowid := NULL;
    CALL pkgpessoa.cadpessoatelefone('I', vrowid, vpessoa, NULL, 13, 1, NULL, NULL, btrim(pstelefone), 0);
  END IF;
END $$;

-- The import wizard's columns: the names a header may have and what the column holds.
INSERT INTO gxr.glb_argumentos (nomepacote, nomefuncao, nomeargumento, nomesalternativos, explicacao) VALUES
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PIID', '#ID#CODFUNCIONARIO#CÓDIGO#CODIGO#', 'Código do funcionário no sistema (vazio: pelo RE)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSCPF', '#CPF#', 'CPF do funcionário'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSNOMECOMPLETO', '#NOME#NOME COMPLETO#NOMECOMPLETO#', 'Nome completo (obrigatório)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSAPELIDO', '#APELIDO#', 'Apelido (vazio: o primeiro nome)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSSEXO', '#SEXO#', 'Masculino ou Feminino (ou M, F)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSRE', '#RE#REGISTRO#MATRICULA#MATRÍCULA#', 'Registro do funcionário na empresa (obrigatório)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PDDTADMISSAO', '#ADMISSAO#ADMISSÃO#DTADMISSAO#DATA DE ADMISSÃO#', 'Data de admissão (obrigatória)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSFUNCAO', '#FUNCAO#FUNÇÃO#CARGO#', 'Nome ou código da função cadastrada (obrigatória)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PNSALARIO', '#SALARIO#SALÁRIO#', 'Salário (obrigatório)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSTIPOSALARIO', '#TIPOSALARIO#TIPO DO SALÁRIO#TIPO SALARIO#', 'Mensalista, Horista ou Diarista (vazio: Mensalista)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSESTADONASCIMENTO', '#UF NASCIMENTO#ESTADO NASCIMENTO#', 'Sigla do estado de nascimento'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSCIDADENASCIMENTO', '#NATURALIDADE#CIDADE NASCIMENTO#', 'Cidade de nascimento'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PDDTNASCIMENTO', '#NASCIMENTO#DTNASCIMENTO#DATA DE NASCIMENTO#', 'Data de nascimento'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSBANCO', '#BANCO#', 'Número ou nome do banco'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSAGENCIA', '#AGENCIA#AGÊNCIA#', 'Agência (com o dígito após "-")'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSCONTA', '#CONTA#', 'Número da conta'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSTIPOCONTA', '#TIPOCONTA#TIPO DA CONTA#', 'Conta corrente, Conta poupança ou Conta salário'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSCNPJEMPRESA', '#CNPJ#CNPJ EMPRESA#EMPRESA#', 'CNPJ da empresa do funcionário (obrigatório)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSREGIMECONTRATACAO', '#REGIME#REGIME DE CONTRATAÇÃO#', 'CLT, Estágio, Temporário ou Aprendiz (vazio: CLT)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSSITUACAO', '#SITUACAO#SITUAÇÃO#', 'Ativo, Afastado, Demitido ou Em processo de demissão (vazio: Ativo)'),
  ('PKGRHU', 'FUNCIONARIOIMPORTA', 'PSCCUSTO', '#CCUSTO#CENTRO DE CUSTO#', 'Código do centro de custo da empresa');

-- The members above replaced the refusals of the package file: owner's rights again.
DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prokind FROM pg_catalog.pg_proc p
            WHERE p.pronamespace = 'pkgrhu'::regnamespace
              AND p.proname IN ('funcionariocad', 'caddependente', 'funcionariobencad', 'funcionarioafastar',
                                'funcionarioafastdel', 'funcionariocancelar', 'funcionarioreativar',
                                'funcionariosalariomes', 'funcionarioimporta')
  LOOP
    EXECUTE format('ALTER %s %s SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp',
                   CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.sig);
  END LOOP;
END $$;
