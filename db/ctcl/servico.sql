-- Service types: what their register reads beside the writers of db/ctcl/pkgctcl.sql, and the
-- rule that keeps a type in use. Shared by every company (every user reads them).

-- Tax situation codes of PIS and COFINS (group 26) as the tax files list them.
CREATE TABLE IF NOT EXISTS gxr.sped_constante (
  codconstante numeric(10)  PRIMARY KEY,
  codgrupo     numeric(10)  NOT NULL,
  descricao    varchar(200) NOT NULL,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
INSERT INTO gxr.sped_constante (codconstante, codgrupo, descricao) VALUES
  (300, 26, '01 - Operação Tributável com Alíquota Básica'),
  (301, 26, '02 - Operação Tributável com Alíquota Diferenciada'),
  (306, 26, '06 - Operação Tributável a Alíquota Zero'),
  (307, 26, '07 - Operação Isenta da Contribuição'),
  (308, 26, '08 - Operação sem Incidência da Contribuição'),
  (309, 26, '09 - Operação com Suspensão da Contribuição'),
  (349, 26, '49 - Outras Operações de Saída')
ON CONFLICT DO NOTHING;
CREATE OR REPLACE VIEW gxr.vw_sped_constante AS
  SELECT c.codconstante, c.codgrupo, c.descricao, c.rowid FROM gxr.sped_constante c;

-- The billing events a service type has ledger accounts for (group 45), debit and credit.
CREATE TABLE IF NOT EXISTS gxr.ctcl_constante (
  codconstante numeric(10)  PRIMARY KEY,
  codgrupo     numeric(10)  NOT NULL,
  descricao    varchar(200) NOT NULL,
  abrev        varchar(20),
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
ALTER TABLE gxr.ctcl_constante ADD COLUMN IF NOT EXISTS abrev varchar(20);
INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (4501, 45, 'Faturamento - Débito', 'FATD'),        (4502, 45, 'Faturamento - Crédito', 'FATC'),
  (4503, 45, 'Serviços Extras - Débito', 'EXTD'),    (4504, 45, 'Serviços Extras - Crédito', 'EXTC'),
  (4505, 45, 'Devolução de Serviços - Débito', 'DEVD'), (4506, 45, 'Devolução de Serviços - Crédito', 'DEVC'),
  (4507, 45, 'ISS - Débito', 'ISSD'),                (4508, 45, 'ISS - Crédito', 'ISSC'),
  (4509, 45, 'PIS - Débito', 'PISD'),                (4510, 45, 'PIS - Crédito', 'PISC'),
  (4511, 45, 'COFINS - Débito', 'COFD'),             (4512, 45, 'COFINS - Crédito', 'COFC')
ON CONFLICT DO NOTHING;
CREATE OR REPLACE VIEW gxr.vw_ctcl_constante AS
  SELECT c.codconstante, c.codgrupo, c.descricao, c.abrev, c.rowid FROM gxr.ctcl_constante c;

-- Items of the federal service list: synthetic ones group the others.
ALTER TABLE gxr.ctcl_servicolcp116 ADD COLUMN IF NOT EXISTS codigolcp116 varchar(10),
  ADD COLUMN IF NOT EXISTS descrlcp116 varchar(400), ADD COLUMN IF NOT EXISTS conssintetico numeric(1) NOT NULL DEFAULT 0;
-- The REINF service table.
CREATE TABLE gxr.ctcl_servicoreinf (
  idservicoreinf numeric(10)  PRIMARY KEY,
  codigo         varchar(9)   NOT NULL,
  descricao      varchar(400) NOT NULL,
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_ctcl_servicoreinf AS
  SELECT r.idservicoreinf, r.codigo, r.descricao, r.rowid FROM gxr.ctcl_servicoreinf r;
-- A service type with the LC 116 item, the REINF service, and per event of group 45 its
-- account: CTB_<abrev> (account), CTB_<abrev>_RESUMIDO (short code), CTB_<abrev>_NOME.
DO $$
DECLARE
  vcolunas text := '';
  vjuncoes text := '';
  r record;
BEGIN
  FOR r IN SELECT c.codconstante, lower(c.abrev) AS a FROM gxr.ctcl_constante c WHERE c.codgrupo = 45 ORDER BY 1 LOOP
    vcolunas := vcolunas || format(', %1$I.codplanoconta AS %2$I, %1$I.codresumido AS %3$I, %1$I.descrconta AS %4$I',
                                   'p_' || r.a, 'ctb_' || r.a, 'ctb_' || r.a || '_resumido', 'ctb_' || r.a || '_nome');
    vjuncoes := vjuncoes || format(E'\n    LEFT JOIN gxr.ctcl_servicoctb %1$I ON %1$I.codservico = s.codservico AND %1$I.constipoctb = %2$s' ||
                                   E'\n    LEFT JOIN gxr.ctb_planoconta %3$I ON %3$I.codplanoconta = %1$I.codplanoconta',
                                   'e_' || r.a, r.codconstante, 'p_' || r.a);
  END LOOP;
  EXECUTE 'DROP VIEW gxr.vw_ctcl_servico';
  EXECUTE format(E'CREATE VIEW gxr.vw_ctcl_servico AS\n  SELECT s.*, l.codigolcp116 AS v_codigolcp116, l.descrlcp116 AS v_descrlcp116,' ||
                 E' r.codigo AS v_codigoreinf%s\n    FROM gxr.ctcl_servico s' ||
                 E'\n    LEFT JOIN gxr.ctcl_servicolcp116 l ON l.codlcp116 = s.codlcp116' ||
                 E'\n    LEFT JOIN gxr.ctcl_servicoreinf r ON r.idservicoreinf = s.idservicoreinf%s', vcolunas, vjuncoes);
END $$;
-- The types a contract, an extra or a service order may pick.
CREATE VIEW gxr.vw_ctcl_servicoativo AS
  SELECT s.codservico, s.nomeservico, s.nomeservico AS descricao, s.codlcp116, s.consliberadoos,
         coalesce(s.consfixarmatriz, 0) AS consfixarmatriz, s.rowid
    FROM gxr.ctcl_servico s;

-- A type that sheets, extras, models or invoice items use is kept; deleting another takes its
-- companies, municipality codes, ledger accounts and union links with it.
CREATE FUNCTION gxr.ctcl_servico_exclusao() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM gxr.ctcl_planilha x WHERE x.codservico = OLD.codservico)
     OR EXISTS (SELECT 1 FROM gxr.prop_planilha x WHERE x.codservico = OLD.codservico)
     OR EXISTS (SELECT 1 FROM gxr.ctcl_contratofatextra x WHERE x.codservico = OLD.codservico)
     OR EXISTS (SELECT 1 FROM gxr.prop_modeloservico x WHERE x.codservico = OLD.codservico)
     OR EXISTS (SELECT 1 FROM gxr.sfct_notaitem x WHERE x.codservico = OLD.codservico) THEN
    PERFORM compat.erro_negocio(format('O tipo de serviço %s está em uso em planilhas, serviços extras, modelos ou '
                                       'itens de nota fiscal e não pode ser excluído.', OLD.codservico));
  END IF;
  DELETE FROM gxr.ctcl_servicoempresa x WHERE x.codservico = OLD.codservico;
  DELETE FROM gxr.ctcl_servicomunicipio x WHERE x.codservico = OLD.codservico;
  DELETE FROM gxr.ctcl_servicoctb x WHERE x.codservico = OLD.codservico;
  DELETE FROM gxr.rhu_sindicatoservico x WHERE x.codservico = OLD.codservico;
  RETURN OLD;
END $$;
CREATE TRIGGER ctcl_servico_exclusao BEFORE DELETE ON gxr.ctcl_servico
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_servico_exclusao();

GRANT SELECT ON gxr.vw_sped_constante, gxr.vw_ctcl_constante, gxr.vw_ctcl_servicoreinf, gxr.vw_ctcl_servico,
  gxr.vw_ctcl_servicoativo TO gxr_usuario;
