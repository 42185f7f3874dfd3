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
