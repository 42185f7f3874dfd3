-- Customer side: the package the release tool calls to bring the maker's reference data
-- into a customer's database. What each merge takes over is the maker's to define; here each
-- one records its call in kova_mergelog, so that a synchronisation can be seen and tested.
-- Administrators of the customer's database only.
CREATE SCHEMA pkgkovamerge AUTHORIZATION gxr_owner;

CREATE SEQUENCE gxr.seq_kova_mergelog;
CREATE TABLE gxr.kova_mergelog (
  idmergelog    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_kova_mergelog'),
  procedimento  varchar(63)  NOT NULL,
  argumento     numeric,
  usuario       varchar(63)  NOT NULL DEFAULT session_user,
  dhchamada     timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
GRANT SELECT ON gxr.kova_mergelog TO gxr_usuario;

CREATE FUNCTION gxr.kova_registramerge(psprocedimento text, pnargumento numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  INSERT INTO kova_mergelog (procedimento, argumento) VALUES (psprocedimento, pnargumento);
END $$;
REVOKE EXECUTE ON FUNCTION gxr.kova_registramerge(text, numeric) FROM PUBLIC;

DO $$
DECLARE
  p text;
BEGIN
  FOREACH p IN ARRAY ARRAY['mergealerta', 'mergeapp', 'mergebanco', 'mergecidades', 'mergeconfig', 'mergeconstantes',
                           'mergedicionario', 'mergelcp116', 'mergepropostas', 'mergerelatorio', 'mergesistema',
                           'mergetabela', 'mergetipodoc'] LOOP
    EXECUTE format($f$
      CREATE PROCEDURE pkgkovamerge.%1$I(picommit numeric)
        LANGUAGE plpgsql SECURITY DEFINER
        SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
        AS $b$ BEGIN PERFORM gxr.kova_registramerge(%2$L, picommit); END $b$ $f$, p, upper(p));
  END LOOP;
END $$;
CREATE PROCEDURE pkgkovamerge.atualizarsistema(piid numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ BEGIN PERFORM gxr.kova_registramerge('ATUALIZARSISTEMA', piid); END $$;
