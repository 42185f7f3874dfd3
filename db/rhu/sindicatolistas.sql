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

-- A new union (next code, "CÓPIA DE" its name) with the functions, service types, events and
-- agreement raises of picodsindicato.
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
  INSERT INTO gxr.rhu_sindicatoevento (codsindicato, codtipoevento, valor)
  SELECT vnovo, e.codtipoevento, e.valor FROM gxr.rhu_sindicatoevento e WHERE e.codsindicato = picodsindicato;
  INSERT INTO gxr.rhu_sindicatodissidio (codsindicato, anodissidio, faixainicial, faixafinal, percentual)
  SELECT vnovo, d.anodissidio, d.faixainicial, d.faixafinal, d.percentual
    FROM gxr.rhu_sindicatodissidio d WHERE d.codsindicato = picodsindicato;
END $$;
