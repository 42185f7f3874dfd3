-- Extra services of a contract: the writer PKGCTCL.EXTRACAD (db/ctcl/pkgctcl.sql) stores the
-- row; here the rules every write follows, and the copy.

-- The invoice that billed the extra (none while not billed) and the total it bills.
ALTER TABLE gxr.ctcl_contratofatextra ADD COLUMN IF NOT EXISTS codnota numeric(10),
  ADD COLUMN IF NOT EXISTS valortotal numeric;

-- The total is quantity × unit price, unrounded; a new row without an item takes the
-- contract's next; a billed row is neither changed nor deleted (the invoice alone may change).
CREATE FUNCTION gxr.ctcl_contratofatextra_regras() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.codnota IS NOT NULL
     AND (TG_OP = 'DELETE' OR (to_jsonb(NEW) - 'codnota') IS DISTINCT FROM (to_jsonb(OLD) - 'codnota')) THEN
    PERFORM compat.erro_negocio('Serviço extra já faturado (nota ' || OLD.codnota || '): não pode ser alterado nem excluído.');
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  NEW.valortotal := NEW.quantidade * NEW.valor;
  IF TG_OP = 'INSERT' AND coalesce(NEW.coditem, 0) <= 0 THEN
    PERFORM pg_advisory_xact_lock(hashtext('ctcl_contratofatextra'), NEW.codcontrato::int);
    SELECT coalesce(max(x.coditem), 0) + 1 INTO NEW.coditem
      FROM gxr.ctcl_contratofatextra x WHERE x.codcontrato = NEW.codcontrato;
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER ctcl_contratofatextra_regras BEFORE INSERT OR UPDATE OR DELETE ON gxr.ctcl_contratofatextra
  FOR EACH ROW EXECUTE FUNCTION gxr.ctcl_contratofatextra_regras();

-- A copy of an extra under the contract's next item, without invoice.
CREATE OR REPLACE PROCEDURE pkgctcl.extraduplicar(picodcontratofatextra numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcontrato numeric;
  vcolunas text;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_ServicoExtra');
  SELECT e.codcontrato INTO vcontrato FROM gxr.ctcl_contratofatextra e WHERE e.codcontratofatextra = picodcontratofatextra;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('PKGCTCL.EXTRADUPLICAR: registro não encontrado.');
  END IF;
  PERFORM gxr.glb_exigeempresa(gxr.ctcl_empresacontrato(vcontrato));
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO vcolunas
    FROM pg_catalog.pg_attribute a
   WHERE a.attrelid = 'gxr.ctcl_contratofatextra'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('codcontratofatextra', 'rowid', 'coditem', 'codnota', 'valortotal');
  EXECUTE format('INSERT INTO gxr.ctcl_contratofatextra (%1$s) SELECT %1$s FROM gxr.ctcl_contratofatextra '
                 'WHERE codcontratofatextra = $1', vcolunas) USING picodcontratofatextra;
END $$;
