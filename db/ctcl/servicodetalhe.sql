-- The details of a service type as its edit form lists and writes them: the companies that sell
-- it (of those released to the user), its per-municipality codes with the city's name, its
-- ledger account per billing event (one per event, stored by service and event).

CREATE UNIQUE INDEX ctcl_servicoempresa_unica ON gxr.ctcl_servicoempresa (codservico, codempresa);
CREATE UNIQUE INDEX ctcl_servicoctb_unica ON gxr.ctcl_servicoctb (codservico, constipoctb);

-- A company sells a type once: said in the user's words rather than by the index.
CREATE FUNCTION gxr.ctcl_servicoempresa_unica() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM gxr.ctcl_servicoempresa x
              WHERE x.codservico = NEW.codservico AND x.codempresa = NEW.codempresa
                AND x.idservicoempresa <> NEW.idservicoempresa) THEN
    PERFORM compat.erro_negocio(format('A empresa %s já está vinculada ao tipo de serviço %s.', NEW.codempresa, NEW.codservico));
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER ctcl_servicoempresa_unica BEFORE INSERT OR UPDATE ON gxr.ctcl_servicoempresa
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_servicoempresa_unica();

CREATE OR REPLACE VIEW gxr.vw_ctcl_servicoempresa WITH (security_barrier) AS
  SELECT s.*, p.apelido AS v_empresa
    FROM gxr.ctcl_servicoempresa s
    JOIN gxr.glb_pessoa p ON p.codpessoa = s.codempresa
   WHERE (SELECT gxr.glb_administrador()) OR gxr.glb_empresaliberada(s.codempresa);

-- The list items with the code, description and synthetic flag added since the view was made.
CREATE OR REPLACE VIEW gxr.vw_ctcl_servicolcp116 AS SELECT s.* FROM gxr.ctcl_servicolcp116 s;

CREATE OR REPLACE VIEW gxr.vw_ctcl_servicomunicipio AS
  SELECT s.*, c.cidade || ' - ' || e.sigla AS municipio
    FROM gxr.ctcl_servicomunicipio s
    LEFT JOIN gxr.glb_estadocidade c ON c.codestadocidade = s.codestadocidade
    LEFT JOIN gxr.glb_estado e ON e.codestado = c.codestado;

-- The account of one billing event of a type. The edit form lists every event, stored or
-- not, and hands each changed one over without a row id: "I" and "U" then store the event's
-- account (insert or update), a row id given finds that row; no account, or "D", removes the
-- event's account. Only accounts with a short code are taken.
CREATE OR REPLACE PROCEDURE pkgctcl.cadservicoctb(psaction text, INOUT psrowid text, picodservico numeric,
    piconstipoctb numeric, picodplanoconta numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vrowid text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_Servico');
  IF upper(coalesce(psaction, '')) NOT IN ('I', 'U', 'D') THEN
    PERFORM compat.erro_negocio('PKGCTCL.CADSERVICOCTB: ação inválida "' || coalesce(psaction, '') || '".');
  END IF;
  IF nullif(psrowid, '') IS NOT NULL THEN
    SELECT t.rowid INTO vrowid FROM gxr.ctcl_servicoctb t WHERE t.rowid = psrowid;
    IF vrowid IS NULL AND upper(psaction) <> 'I' THEN
      PERFORM compat.erro_negocio('PKGCTCL.CADSERVICOCTB: registro não encontrado.');
    END IF;
  ELSE
    SELECT t.rowid INTO vrowid FROM gxr.ctcl_servicoctb t
     WHERE t.codservico = picodservico AND t.constipoctb = piconstipoctb;
  END IF;
  IF upper(psaction) = 'D' OR picodplanoconta IS NULL THEN
    DELETE FROM gxr.ctcl_servicoctb t WHERE t.rowid = vrowid;
    psrowid := NULL;
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.ctcl_servico s WHERE s.codservico = picodservico) THEN
    PERFORM compat.erro_negocio(format('Tipo de serviço %s não encontrado.', picodservico));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.ctcl_constante k WHERE k.codconstante = piconstipoctb AND k.codgrupo = 45) THEN
    PERFORM compat.erro_negocio(format('Evento contábil %s inválido.', piconstipoctb));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM gxr.ctb_planoconta p WHERE p.codplanoconta = picodplanoconta AND p.codresumido IS NOT NULL) THEN
    PERFORM compat.erro_negocio(format('A conta contábil %s não tem código reduzido e não pode ser usada na '
                                       'parametrização contábil do serviço.', picodplanoconta));
  END IF;
  IF vrowid IS NULL THEN
    INSERT INTO gxr.ctcl_servicoctb (codservico, constipoctb, codplanoconta)
    VALUES (picodservico, piconstipoctb, picodplanoconta) RETURNING rowid INTO psrowid;
  ELSE
    UPDATE gxr.ctcl_servicoctb t SET codservico = picodservico, constipoctb = piconstipoctb, codplanoconta = picodplanoconta
     WHERE t.rowid = vrowid RETURNING t.rowid INTO psrowid;
  END IF;
END $$;

GRANT SELECT ON gxr.vw_ctcl_servicoempresa, gxr.vw_ctcl_servicomunicipio TO gxr_usuario;
