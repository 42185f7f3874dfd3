-- Job functions as their register keeps them, and the minimum wage as its register lists it.
-- Registers shared by every company: functions written by whoever reaches TdmFUNC_Funcao.
ALTER TABLE gxr.rhu_funcao
  ADD COLUMN porcentageminsalub numeric(6,2) NOT NULL DEFAULT 0,
  ADD COLUMN porcentagempericul numeric(6,2) NOT NULL DEFAULT 0,
  ADD COLUMN horassemanais      numeric(4,1) NOT NULL DEFAULT 44,
  ADD COLUMN constiposalario    numeric(2)   NOT NULL DEFAULT 40 CHECK (constiposalario BETWEEN 40 AND 42),
  ADD COLUMN descricaofuncao    text,
  ADD COLUMN codcbo             varchar(10),
  ADD COLUMN conscomercial      numeric(1)   NOT NULL DEFAULT 1 CHECK (conscomercial IN (0, 1)),
  ADD COLUMN consanaliserhsafe  numeric(1)   NOT NULL DEFAULT 0 CHECK (consanaliserhsafe IN (0, 1)),
  ADD COLUMN codexterno         varchar(30);

-- The minimum wage with its daily (a month of 30 days) and hourly (220 hours) values.
CREATE VIEW gxr.vw_rhu_salariominimo AS
  SELECT m.dtvigor, m.salario, round(m.salario / 30, 2) AS v_valordiario, round(m.salario / 220, 2) AS v_valorhora,
         m.normalegal, m.dtdou, m.rowid
    FROM gxr.rhu_salariominimo m;
GRANT SELECT ON gxr.vw_rhu_salariominimo TO gxr_usuario;

-- "I" takes the next code when given -1 (or none) and returns it; the name in upper case.
CREATE PROCEDURE pkgrhu.funcaocad(psacao text, INOUT picodfuncao numeric, psdescfuncao text,
    pnporcentageminsalub numeric, pnporcentagempericul numeric, pihorassemanais numeric,
    piconstiposalario numeric, psdescricaofuncao text, pscodcbo text, piconsativo numeric,
    piconscomercial numeric, piconsanaliserhsafe numeric)
  LANGUAGE plpgsql AS $$
DECLARE vnome text := upper(nullif(btrim(psdescfuncao), ''));
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcao');
  IF psacao IN ('I', 'U') AND (vnome IS NULL OR pnporcentageminsalub IS NULL OR pnporcentagempericul IS NULL
                               OR pihorassemanais IS NULL OR piconstiposalario IS NULL) THEN
    PERFORM compat.erro_negocio('Informe a descrição, os percentuais de insalubridade e periculosidade, as horas '
                                'semanais e o tipo do salário.');
  END IF;
  CASE psacao
  WHEN 'I' THEN
    IF coalesce(picodfuncao, -1) <= 0 THEN
      LOCK TABLE gxr.rhu_funcao IN SHARE ROW EXCLUSIVE MODE;
      SELECT coalesce(max(f.codfuncao), 0) + 1 INTO picodfuncao FROM gxr.rhu_funcao f;
    END IF;
    INSERT INTO gxr.rhu_funcao (codfuncao, descfuncao, porcentageminsalub, porcentagempericul, horassemanais,
                                constiposalario, descricaofuncao, codcbo, consativo, conscomercial, consanaliserhsafe)
    VALUES (picodfuncao, vnome, pnporcentageminsalub, pnporcentagempericul, pihorassemanais, piconstiposalario,
            nullif(psdescricaofuncao, ''), nullif(btrim(pscodcbo), ''), coalesce(piconsativo, 1),
            coalesce(piconscomercial, 1), coalesce(piconsanaliserhsafe, 0));
  WHEN 'U' THEN
    UPDATE gxr.rhu_funcao
       SET descfuncao = vnome, porcentageminsalub = pnporcentageminsalub, porcentagempericul = pnporcentagempericul,
           horassemanais = pihorassemanais, constiposalario = piconstiposalario,
           descricaofuncao = nullif(psdescricaofuncao, ''), codcbo = nullif(btrim(pscodcbo), ''),
           consativo = coalesce(piconsativo, 1), conscomercial = coalesce(piconscomercial, 1),
           consanaliserhsafe = coalesce(piconsanaliserhsafe, 0)
     WHERE codfuncao = picodfuncao;
  WHEN 'D' THEN
    DELETE FROM gxr.rhu_funcao WHERE codfuncao = picodfuncao;
  ELSE
    PERFORM compat.erro_negocio('FUNCAOCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END CASE;
  IF psacao IN ('U', 'D') AND NOT FOUND THEN
    PERFORM compat.erro_negocio('Função ' || picodfuncao || ' não encontrada.');
  END IF;
END $$;

-- Turns the function's use by the commercial side on or off.
CREATE PROCEDURE pkgrhu.funcaomudacomercial(picodfuncao numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Funcao');
  UPDATE gxr.rhu_funcao SET conscomercial = 1 - conscomercial WHERE codfuncao = picodfuncao;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Função ' || coalesce(picodfuncao::text, '') || ' não encontrada.');
  END IF;
END $$;

-- The register's list: the lookups' columns first, then the rules with their texts.
CREATE OR REPLACE VIEW gxr.vw_rhu_funcao AS
  SELECT f.codfuncao, f.descfuncao, coalesce(f.apelidocompleto, f.descfuncao) AS v_apelidocompleto, f.consativo, f.rowid,
         f.porcentageminsalub, f.porcentagempericul, f.horassemanais, f.constiposalario, t.descricao AS v_tiposalario,
         f.codcbo, f.descricaofuncao, f.conscomercial, f.consanaliserhsafe, f.codexterno,
         CASE f.consativo WHEN 1 THEN 'Sim' ELSE 'Não' END AS v_ativo,
         CASE f.conscomercial WHEN 1 THEN 'Sim' ELSE 'Não' END AS v_comercial,
         CASE f.consanaliserhsafe WHEN 1 THEN 'Sim' ELSE 'Não' END AS analiserhsafe, f.rowid AS vwrowid
    FROM gxr.rhu_funcao f LEFT JOIN gxr.rhu_constante t ON t.codconstante = f.constiposalario;
