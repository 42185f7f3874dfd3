-- A union's functions and its collective-agreement raises, written through their writers by
-- row id under the union module (no user writes the tables). Shared by every company.
-- A raise of the agreement year for the salaries from faixainicial to faixafinal.
CREATE TABLE gxr.rhu_sindicatodissidio (
  codsindicato numeric(10)   NOT NULL REFERENCES gxr.rhu_sindicato ON DELETE CASCADE,
  anodissidio  numeric(4)    NOT NULL CHECK (anodissidio BETWEEN 1900 AND 2999),
  faixainicial numeric(15,2) NOT NULL CHECK (faixainicial >= 0),
  faixafinal   numeric(15,2) NOT NULL,
  percentual   numeric(6,2)  NOT NULL,
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  CHECK (faixafinal >= faixainicial)
);
CREATE VIEW gxr.vw_rhu_sindicatodissidio AS
  SELECT d.codsindicato, d.anodissidio, d.faixainicial, d.faixafinal, d.percentual, d.rowid
    FROM gxr.rhu_sindicatodissidio d;
GRANT SELECT ON gxr.vw_rhu_sindicatodissidio TO gxr_usuario;

CREATE PROCEDURE pkgrhu.cadsindicatofuncao(psaction text, INOUT psrowid text, picodsindicato numeric,
    picodfuncao numeric, pnsalariobase numeric, pninsalubridade numeric, pnpericulosidade numeric,
    pnpercgratificacao numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.cadsindicatofuncao', 'rhu_sindicatofuncao', pmodulo => 'TdmFUNC_Sindicato',
  pcompartilhado => true);
CREATE PROCEDURE pkgrhu.cadsindicatodissidio(psaction text, INOUT psrowid text, picodsindicato numeric,
    pianodissidio numeric, pnfaixainicial numeric, pnfaixafinal numeric, pnpercentual numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.cadsindicatodissidio', 'rhu_sindicatodissidio', pmodulo => 'TdmFUNC_Sindicato',
  pcompartilhado => true);

-- The union events' value rules, and the service types' names (the states and cities a union
-- covers: sindicatoabrangencia.sql, after the proposals' tables).
ALTER TABLE gxr.rhu_sindicatoevento
  ADD COLUMN constpvalor    numeric(2)   NOT NULL DEFAULT 70 CHECK (constpvalor BETWEEN 70 AND 72),
  ADD COLUMN detalhe        varchar(100),
  ADD COLUMN consformacusto numeric(1)   NOT NULL DEFAULT 0 CHECK (consformacusto IN (0, 1));
-- The pricing formulas read the first columns; the register the rest.
CREATE OR REPLACE VIEW gxr.vw_rhu_sindicatoevento AS
  SELECT e.codsindicato, e.codtipoevento, t.nomevariavel AS v_nomevariavel, t.descrevento AS v_descrevento,
         e.valor, e.rowid, e.codtipoevento AS codevento, t.descrevento AS v_evento, e.constpvalor,
         v.descricao AS v_tpvalor, e.detalhe, e.consformacusto,
         CASE e.consformacusto WHEN 1 THEN 'Sim' ELSE 'Não' END AS v_formacusto
    FROM gxr.rhu_sindicatoevento e JOIN gxr.rhu_sindicatotipoevento t ON t.codtipoevento = e.codtipoevento
    LEFT JOIN gxr.rhu_constante v ON v.codconstante = e.constpvalor;
CREATE OR REPLACE VIEW gxr.vw_rhu_sindicatoservico AS
  SELECT ss.codsindicato, s.nomesindicato AS v_nomesindicato, ss.codservico, ss.rowid, sv.nomeservico AS v_nomeservico
    FROM gxr.rhu_sindicatoservico ss JOIN gxr.rhu_sindicato s ON s.codsindicato = ss.codsindicato
    LEFT JOIN gxr.ctcl_servico sv ON sv.codservico = ss.codservico;

-- An event of a union, by row id: the event type, its kind of value (group 7), detail, value
-- and whether it makes up the cost. Every value is required.
CREATE PROCEDURE pkgrhu.cadsindicatoevento(psaction text, INOUT psrowid text, picodsindicato numeric,
    picodevento numeric, piconstpvalor numeric, psdetalhe text, pnvalor numeric, piconsformacusto numeric)
  LANGUAGE plpgsql AS $$
DECLARE vdetalhe text := nullif(btrim(psdetalhe), '');
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Sindicato');
  IF upper(psaction) IN ('I', 'U') AND (picodevento IS NULL OR piconstpvalor IS NULL OR vdetalhe IS NULL
                                        OR pnvalor IS NULL OR piconsformacusto IS NULL) THEN
    PERFORM compat.erro_negocio('Informe o evento, o tipo do valor, o detalhe, o valor e se compõe custo.');
  END IF;
  CASE upper(coalesce(psaction, ''))
  WHEN 'I' THEN
    IF EXISTS (SELECT 1 FROM gxr.rhu_sindicatoevento e
                WHERE e.codsindicato = picodsindicato AND e.codtipoevento = picodevento) THEN
      PERFORM compat.erro_negocio('O evento já está cadastrado neste sindicato.');
    END IF;
    INSERT INTO gxr.rhu_sindicatoevento (codsindicato, codtipoevento, constpvalor, detalhe, valor, consformacusto)
    VALUES (picodsindicato, picodevento, piconstpvalor, vdetalhe, pnvalor, piconsformacusto)
    RETURNING rowid INTO psrowid;
  WHEN 'U' THEN
    UPDATE gxr.rhu_sindicatoevento
       SET codtipoevento = picodevento, constpvalor = piconstpvalor, detalhe = vdetalhe, valor = pnvalor,
           consformacusto = piconsformacusto
     WHERE rowid = psrowid AND codsindicato = picodsindicato;
  WHEN 'D' THEN
    DELETE FROM gxr.rhu_sindicatoevento WHERE rowid = psrowid;
  ELSE
    PERFORM compat.erro_negocio('CADSINDICATOEVENTO: ação inválida "' || coalesce(psaction, '') || '".');
  END CASE;
  IF upper(psaction) IN ('U', 'D') AND NOT FOUND THEN
    PERFORM compat.erro_negocio('CADSINDICATOEVENTO: registro não encontrado.');
  END IF;
END $$;

-- The union's own rules; nomesindicato is its full name (descrsindicato of the writer).
ALTER TABLE gxr.rhu_sindicato
  ADD COLUMN apelido                  varchar(30),
  ADD COLUMN adicnoturno_inicio       numeric(2)    CHECK (adicnoturno_inicio BETWEEN 0 AND 23),
  ADD COLUMN adicnoturno_fim          numeric(2)    CHECK (adicnoturno_fim BETWEEN 0 AND 23),
  ADD COLUMN mesdissidio              numeric(2)    CHECK (mesdissidio BETWEEN 1 AND 12),
  ADD COLUMN pisosalarialpadrao       numeric(15,2),
  ADD COLUMN perchoraextra            numeric(6,2),
  ADD COLUMN constipocalcinsalub      numeric(2)    CHECK (constipocalcinsalub BETWEEN 80 AND 82),
  ADD COLUMN perinsalubambcontam      numeric(6,2),
  ADD COLUMN booladicnoturnoextendido numeric(1)    NOT NULL DEFAULT 0,
  ADD COLUMN adicnoturno_perc         numeric(6,2),
  ADD COLUMN boolpericulosidade_rv    numeric(1)    NOT NULL DEFAULT 0,
  ADD COLUMN booladicnoturnoreduzida  numeric(1)    NOT NULL DEFAULT 1,
  ADD COLUMN codfornecedor            numeric(10);

-- "I" takes the next code when given -1 (or none) and returns it; names in upper case.
CREATE PROCEDURE pkgrhu.sindicatocad(psacao text, INOUT picodsindicato numeric, psdescrsindicato text,
    psapelido text, piadicnoturno_inicio numeric, piadicnoturno_fim numeric, pimesdissidio numeric,
    pnpisosalarialpadrao numeric, pnhorasmes numeric, piconstipocalcinsalub numeric, pnperchoraextra numeric,
    pnperinsalubambcontam numeric, pibooladicnoturnoextendido numeric, pnadicnoturno_perc numeric,
    piboolpericulosidade_rv numeric, pibooladicnoturnoreduzida numeric, picodfornecedor numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vnome text := upper(nullif(btrim(psdescrsindicato), ''));
  vapelido text := upper(nullif(btrim(psapelido), ''));
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Sindicato');
  IF psacao IN ('I', 'U') AND (vnome IS NULL OR vapelido IS NULL) THEN
    PERFORM compat.erro_negocio('Informe o nome e o apelido do sindicato.');
  END IF;
  CASE psacao
  WHEN 'I' THEN
    IF coalesce(picodsindicato, -1) <= 0 THEN
      LOCK TABLE gxr.rhu_sindicato IN SHARE ROW EXCLUSIVE MODE;
      SELECT coalesce(max(s.codsindicato), 0) + 1 INTO picodsindicato FROM gxr.rhu_sindicato s;
    END IF;
    INSERT INTO gxr.rhu_sindicato (codsindicato, nomesindicato, apelido, adicnoturno_inicio, adicnoturno_fim,
                                   mesdissidio, pisosalarialpadrao, horasmes, constipocalcinsalub, perchoraextra,
                                   perinsalubambcontam, booladicnoturnoextendido, adicnoturno_perc,
                                   boolpericulosidade_rv, booladicnoturnoreduzida, codfornecedor)
    VALUES (picodsindicato, vnome, vapelido, piadicnoturno_inicio, piadicnoturno_fim, pimesdissidio,
            pnpisosalarialpadrao, pnhorasmes, piconstipocalcinsalub, pnperchoraextra, pnperinsalubambcontam,
            coalesce(pibooladicnoturnoextendido, 0), pnadicnoturno_perc, coalesce(piboolpericulosidade_rv, 0),
            coalesce(pibooladicnoturnoreduzida, 1), picodfornecedor);
  WHEN 'U' THEN
    UPDATE gxr.rhu_sindicato
       SET nomesindicato = vnome, apelido = vapelido, adicnoturno_inicio = piadicnoturno_inicio,
           adicnoturno_fim = piadicnoturno_fim, mesdissidio = pimesdissidio, pisosalarialpadrao = pnpisosalarialpadrao,
           horasmes = pnhorasmes, constipocalcinsalub = piconstipocalcinsalub, perchoraextra = pnperchoraextra,
           perinsalubambcontam = pnperinsalubambcontam,
           booladicnoturnoextendido = coalesce(pibooladicnoturnoextendido, 0), adicnoturno_perc = pnadicnoturno_perc,
           boolpericulosidade_rv = coalesce(piboolpericulosidade_rv, 0),
           booladicnoturnoreduzida = coalesce(pibooladicnoturnoreduzida, 1), codfornecedor = picodfornecedor
     WHERE codsindicato = picodsindicato;
  WHEN 'D' THEN
    DELETE FROM gxr.rhu_sindicato WHERE codsindicato = picodsindicato;
  ELSE
    PERFORM compat.erro_negocio('SINDICATOCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END CASE;
  IF psacao IN ('U', 'D') AND NOT FOUND THEN
    PERFORM compat.erro_negocio('Sindicato ' || picodsindicato || ' não encontrado.');
  END IF;
END $$;

-- A new union (next code, "CÓPIA DE" its name) with the functions, service types, states,
-- cities, events and agreement raises of picodsindicato.
CREATE PROCEDURE pkgrhu.copiasindicato(picodsindicato numeric)
  LANGUAGE plpgsql AS $$
DECLARE vnovo numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Sindicato');
  LOCK TABLE gxr.rhu_sindicato IN SHARE ROW EXCLUSIVE MODE;
  SELECT max(s.codsindicato) + 1 INTO vnovo FROM gxr.rhu_sindicato s;
  INSERT INTO gxr.rhu_sindicato (codsindicato, nomesindicato, apelido, horasmes, adicnoturno_inicio, adicnoturno_fim,
                                 mesdissidio, pisosalarialpadrao, constipocalcinsalub, perchoraextra,
                                 perinsalubambcontam, booladicnoturnoextendido, adicnoturno_perc,
                                 boolpericulosidade_rv, booladicnoturnoreduzida, codfornecedor)
  SELECT vnovo, left('CÓPIA DE ' || s.nomesindicato, 100), s.apelido, s.horasmes, s.adicnoturno_inicio,
         s.adicnoturno_fim, s.mesdissidio, s.pisosalarialpadrao, s.constipocalcinsalub, s.perchoraextra,
         s.perinsalubambcontam, s.booladicnoturnoextendido, s.adicnoturno_perc, s.boolpericulosidade_rv,
         s.booladicnoturnoreduzida, s.codfornecedor
    FROM gxr.rhu_sindicato s WHERE s.codsindicato = picodsindicato;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Sindicato ' || coalesce(picodsindicato::text, '') || ' não encontrado.');
  END IF;
  INSERT INTO gxr.rhu_sindicatofuncao (codsindicato, codfuncao, conspadrao, salariobase, pisosalarialpadrao,
         insalubridade, periculosidade, boolpericulosidade_rv, percgratificacao, horassemanais, perchoraextra,
         adicnoturno_inicio, adicnoturno_fim, adicnoturno_perc, booladicnoturnoextendido, booladicnoturnoreduzida)
  SELECT vnovo, f.codfuncao, f.conspadrao, f.salariobase, f.pisosalarialpadrao, f.insalubridade, f.periculosidade,
         f.boolpericulosidade_rv, f.percgratificacao, f.horassemanais, f.perchoraextra, f.adicnoturno_inicio,
         f.adicnoturno_fim, f.adicnoturno_perc, f.booladicnoturnoextendido, f.booladicnoturnoreduzida
    FROM gxr.rhu_sindicatofuncao f WHERE f.codsindicato = picodsindicato;
  INSERT INTO gxr.rhu_sindicatoservico (codsindicato, codservico)
  SELECT vnovo, x.codservico FROM gxr.rhu_sindicatoservico x WHERE x.codsindicato = picodsindicato;
  INSERT INTO gxr.rhu_sindicatoevento (codsindicato, codtipoevento, valor, constpvalor, detalhe, consformacusto)
  SELECT vnovo, e.codtipoevento, e.valor, e.constpvalor, e.detalhe, e.consformacusto
    FROM gxr.rhu_sindicatoevento e WHERE e.codsindicato = picodsindicato;
  INSERT INTO gxr.rhu_sindicatoestado (codsindicato, codestado)
  SELECT vnovo, x.codestado FROM gxr.rhu_sindicatoestado x WHERE x.codsindicato = picodsindicato;
  INSERT INTO gxr.rhu_sindicatocidade (codsindicato, codestadocidade)
  SELECT vnovo, x.codestadocidade FROM gxr.rhu_sindicatocidade x WHERE x.codsindicato = picodsindicato;
  INSERT INTO gxr.rhu_sindicatodissidio (codsindicato, anodissidio, faixainicial, faixafinal, percentual)
  SELECT vnovo, d.anodissidio, d.faixainicial, d.faixafinal, d.percentual
    FROM gxr.rhu_sindicatodissidio d WHERE d.codsindicato = picodsindicato;
END $$;

-- The union register's list: the rules with their texts and the related supplier. The first
-- columns stay as the proposals read them (nomesindicato: the full name).
CREATE OR REPLACE VIEW gxr.vw_rhu_sindicato AS
  SELECT s.codsindicato, s.nomesindicato, s.horasmes, s.rowid, s.nomesindicato AS descrsindicato, s.apelido,
         s.mesdissidio, s.pisosalarialpadrao, s.perchoraextra, s.adicnoturno_inicio, s.adicnoturno_fim,
         s.booladicnoturnoextendido, s.adicnoturno_perc, s.booladicnoturnoreduzida, s.constipocalcinsalub,
         c.descricao AS v_tipocalcinsalub, s.perinsalubambcontam, s.boolpericulosidade_rv, s.codfornecedor,
         p.apelido AS apelidosindicato, p.documento AS cnpjsindicato, p.nome AS v_nomefornecedor
    FROM gxr.rhu_sindicato s
    LEFT JOIN gxr.rhu_constante c ON c.codconstante = s.constipocalcinsalub
    LEFT JOIN gxr.glb_pessoa p ON p.codpessoa = s.codfornecedor;
-- A union's functions with their names; vwrowid is the row's id as the list's key.
CREATE VIEW gxr.vw_rhu_sindicatofuncao AS
  SELECT sf.codsindicato, sf.codfuncao, f.descfuncao AS nomefuncao, sf.salariobase, sf.insalubridade,
         sf.periculosidade, sf.percgratificacao, sf.conspadrao, sf.rowid AS vwrowid, sf.rowid
    FROM gxr.rhu_sindicatofuncao sf JOIN gxr.rhu_funcao f ON f.codfuncao = sf.codfuncao;
GRANT SELECT ON gxr.vw_rhu_sindicatofuncao TO gxr_usuario;
-- The supplier lookup of a union lists legal persons (v_consjuridica 5: a 14-digit taxpayer
-- number) that supply no goods.
CREATE OR REPLACE VIEW gxr.vw_glb_fornecedor AS
  SELECT f.codfornecedor, f.conssituacao, p.nome AS v_nome, p.apelido AS v_apelido, p.documento AS v_documento,
         f.rowid, f.consforneceprodutos,
         CASE WHEN length(regexp_replace(coalesce(p.documento, ''), '[^0-9]', '', 'g')) = 14 THEN 5 ELSE 4 END
           AS v_consjuridica
    FROM gxr.glb_fornecedor f
    JOIN gxr.glb_pessoa p ON p.codpessoa = f.codfornecedor;
