-- Work scales as their register keeps them: the scale's rules and its cycle of days. The HR
-- constants (groups 2, 3, 4, 6, 7, 8) are the texts of the scale, function, union and event
-- codes. A register shared by every company, written by whoever reaches TdmFUNC_Escala.
CREATE TABLE gxr.rhu_constante (
  codconstante numeric(10)  PRIMARY KEY,
  codgrupo     numeric(2)   NOT NULL,
  descricao    varchar(100) NOT NULL,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
INSERT INTO gxr.rhu_constante (codconstante, codgrupo, descricao) VALUES
  (20, 2, 'Não folga'), (21, 2, 'Folga'), (22, 2, 'Folga se o posto fechar'),
  (30, 3, 'Diário'), (31, 3, 'Semanal'), (32, 3, 'Mensal'), (33, 3, 'Sem hora extra'),
  (40, 4, 'Mensalista'), (41, 4, 'Horista'), (42, 4, 'Diarista'),
  (60, 6, 'Normal'), (61, 6, 'Folga'), (62, 6, 'Especial'), (63, 6, 'Compensado'),
  (70, 7, 'Provento'), (71, 7, 'Desconto'), (72, 7, 'Base de cálculo'),
  (80, 8, 'Sobre o salário mínimo'), (81, 8, 'Sobre o salário base'), (82, 8, 'Sobre o piso da categoria');
CREATE VIEW gxr.vw_rhu_constante AS
  SELECT c.codconstante, c.codgrupo, c.descricao FROM gxr.rhu_constante c;

ALTER TABLE gxr.rhu_escala
  ADD COLUMN conspagaferiado    numeric(1) NOT NULL DEFAULT 0 CHECK (conspagaferiado IN (0, 1)),
  ADD COLUMN consfolgaemferiado numeric(2) NOT NULL DEFAULT 20 CHECK (consfolgaemferiado BETWEEN 20 AND 22),
  ADD COLUMN constemcobertura   numeric(1) NOT NULL DEFAULT 0 CHECK (constemcobertura IN (0, 1)),
  ADD COLUMN conspodealocar     numeric(1) NOT NULL DEFAULT 1 CHECK (conspodealocar IN (0, 1));

-- A day of the cycle: its position (1 to 31), kind (group 6), the hours it is reduced by and,
-- for a special day, its hours.
CREATE TABLE gxr.rhu_escaladia (
  codescala       numeric(10)  NOT NULL REFERENCES gxr.rhu_escala ON DELETE CASCADE,
  coddia          numeric(2)   NOT NULL CHECK (coddia BETWEEN 1 AND 31),
  constipo        numeric(2)   NOT NULL DEFAULT 60 CHECK (constipo BETWEEN 60 AND 63),
  reducao         numeric(6,2) NOT NULL DEFAULT 0,
  especial_inicio timestamp(0),
  especial_final  timestamp(0),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codescala, coddia)
);

-- The cycle's length and working days follow its days (a scale without days keeps what it
-- was given: the demo's and the imported ones).
CREATE FUNCTION gxr.rhu_escalaciclo() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
DECLARE vescala numeric := CASE TG_OP WHEN 'DELETE' THEN OLD.codescala ELSE NEW.codescala END;
BEGIN
  UPDATE gxr.rhu_escala e
     SET duracao = d.dias, diasuteis = d.uteis,
         diasuteissemana = CASE WHEN d.dias > 0 THEN round(d.uteis * 7.0 / d.dias, 2) ELSE 0 END
    FROM (SELECT count(*) AS dias, count(*) FILTER (WHERE x.constipo <> 61) AS uteis
            FROM gxr.rhu_escaladia x WHERE x.codescala = vescala) d
   WHERE e.codescala = vescala AND d.dias > 0;
  RETURN NULL;
END $$;
CREATE TRIGGER rhu_escaladia_ciclo AFTER INSERT OR UPDATE OR DELETE ON gxr.rhu_escaladia
  FOR EACH ROW EXECUTE FUNCTION gxr.rhu_escalaciclo();

CREATE VIEW gxr.vw_rhu_escaladia AS
  SELECT d.codescala, d.coddia, d.constipo, c.descricao AS tipodia, d.reducao, d.especial_inicio,
         d.especial_final, d.rowid, to_char(d.especial_inicio, 'HH24:MI') AS v_horainicio,
         to_char(d.especial_final, 'HH24:MI') AS v_horafinal
    FROM gxr.rhu_escaladia d LEFT JOIN gxr.rhu_constante c ON c.codconstante = d.constipo;
CREATE VIEW gxr.vw_rhu_escala AS
  SELECT e.codescala, e.descrescala, e.constipocalc, e.conspagaferiado, e.consfolgaemferiado, e.consativo,
         e.conspodealocar, e.constemcobertura, e.diasuteismes, e.diasuteissemana, e.duracao, e.diasuteis,
         e.folguistas, e.rowid
    FROM gxr.rhu_escala e;
-- The list of the register: the codes' texts and the first eight days of the cycle.
CREATE VIEW gxr.vw_rhu_escalacompleta AS
  SELECT e.*, CASE e.conspagaferiado WHEN 1 THEN 'Sim' ELSE 'Não' END AS pagaferiado,
         f.descricao AS folgaemferiado, t.descricao AS tipocalc, 0 AS editando,
         max(d.tipodia) FILTER (WHERE d.coddia = 1) AS nomedia1, max(d.tipodia) FILTER (WHERE d.coddia = 2) AS nomedia2,
         max(d.tipodia) FILTER (WHERE d.coddia = 3) AS nomedia3, max(d.tipodia) FILTER (WHERE d.coddia = 4) AS nomedia4,
         max(d.tipodia) FILTER (WHERE d.coddia = 5) AS nomedia5, max(d.tipodia) FILTER (WHERE d.coddia = 6) AS nomedia6,
         max(d.tipodia) FILTER (WHERE d.coddia = 7) AS nomedia7, max(d.tipodia) FILTER (WHERE d.coddia = 8) AS nomedia8
    FROM gxr.vw_rhu_escala e
    LEFT JOIN gxr.rhu_constante f ON f.codconstante = e.consfolgaemferiado
    LEFT JOIN gxr.rhu_constante t ON t.codconstante = e.constipocalc
    LEFT JOIN gxr.vw_rhu_escaladia d ON d.codescala = e.codescala AND d.coddia <= 8
   GROUP BY e.codescala, e.descrescala, e.constipocalc, e.conspagaferiado, e.consfolgaemferiado, e.consativo,
            e.conspodealocar, e.constemcobertura, e.diasuteismes, e.diasuteissemana, e.duracao, e.diasuteis,
            e.folguistas, e.rowid, f.descricao, t.descricao;
GRANT SELECT ON gxr.vw_rhu_constante, gxr.vw_rhu_escaladia, gxr.vw_rhu_escala, gxr.vw_rhu_escalacompleta
  TO gxr_usuario;

-- "I" takes the next code when given -1 (or none) and returns it; a new scale's cycle comes
-- with its days. The name is kept in upper case.
CREATE PROCEDURE pkgrhu.escalacad(psacao text, INOUT picodescala numeric, psdescrescala text,
    piconstipocalc numeric, piconspagaferiado numeric, piconsfolgaemferiado numeric, piconsativo numeric,
    piconspodealocar numeric, piconstemcobertura numeric, pidiasuteismes numeric)
  LANGUAGE plpgsql AS $$
DECLARE vnome text := upper(nullif(btrim(psdescrescala), ''));
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFUNC_Escala');
  IF psacao IN ('I', 'U') AND (vnome IS NULL OR piconstipocalc IS NULL OR piconsfolgaemferiado IS NULL
                               OR pidiasuteismes IS NULL) THEN
    PERFORM compat.erro_negocio('Informe o nome, o método de cálculo, a folga em feriados e os dias úteis do mês.');
  END IF;
  CASE psacao
  WHEN 'I' THEN
    IF coalesce(picodescala, -1) <= 0 THEN
      LOCK TABLE gxr.rhu_escala IN SHARE ROW EXCLUSIVE MODE;
      SELECT coalesce(max(e.codescala), 0) + 1 INTO picodescala FROM gxr.rhu_escala e;
    END IF;
    INSERT INTO gxr.rhu_escala (codescala, descrescala, constipocalc, conspagaferiado, consfolgaemferiado, consativo,
                                conspodealocar, constemcobertura, diasuteismes, diasuteissemana, duracao, diasuteis)
    VALUES (picodescala, vnome, piconstipocalc, coalesce(piconspagaferiado, 0), piconsfolgaemferiado,
            coalesce(piconsativo, 1), coalesce(piconspodealocar, 1), coalesce(piconstemcobertura, 0),
            pidiasuteismes, 0, 0, 0);
  WHEN 'U' THEN
    UPDATE gxr.rhu_escala
       SET descrescala = vnome, constipocalc = piconstipocalc, conspagaferiado = coalesce(piconspagaferiado, 0),
           consfolgaemferiado = piconsfolgaemferiado, consativo = coalesce(piconsativo, 1),
           conspodealocar = coalesce(piconspodealocar, 1), constemcobertura = coalesce(piconstemcobertura, 0),
           diasuteismes = pidiasuteismes
     WHERE codescala = picodescala;
  WHEN 'D' THEN
    DELETE FROM gxr.rhu_escala WHERE codescala = picodescala;
  ELSE
    PERFORM compat.erro_negocio('ESCALACAD: ação inválida "' || coalesce(psacao, '') || '".');
  END CASE;
  IF psacao IN ('U', 'D') AND NOT FOUND THEN
    PERFORM compat.erro_negocio('Escala ' || picodescala || ' não encontrada.');
  END IF;
END $$;

-- A day of a scale, by its row id.
CREATE PROCEDURE pkgrhu.cadescaladia(paction text, INOUT prowid text, pcodescala numeric, pcoddia numeric,
    pconstipo numeric, preducao numeric, pespecial_inicio timestamp(0), pespecial_final timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.cadescaladia', 'rhu_escaladia', pmodulo => 'TdmFUNC_Escala',
  pcompartilhado => true);
