-- Quotations of equipment without a price: an equipment row of a pricing sheet whose value is
-- zero and whose product (if any) has neither a fixed price nor a unit cost waits for a supplier's
-- quotation. The request is made and removed as the row is written; a quotation typed with a
-- value answers it (the list then leaves it out), one without a value keeps it pending.

CREATE SEQUENCE gxr.seq_prop_planilhaequipcota;
CREATE TABLE gxr.prop_planilhaequipcota (
  idcotacao     numeric(10)  NOT NULL UNIQUE DEFAULT nextval('gxr.seq_prop_planilhaequipcota'),
  codplanilha   numeric(10)  NOT NULL,
  coditem       numeric(10)  NOT NULL,
  codproduto    numeric(10)  REFERENCES gxr.cpro_produto,
  codfornecedor numeric(10)  REFERENCES gxr.glb_fornecedor,
  valorunitario numeric(15,2),
  dhcotacao     timestamp(0),
  dtvalidade    timestamp(0),
  codusuario    numeric(10),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codplanilha, coditem)
);
ALTER TABLE gxr.prop_planilhaequipcota OWNER TO gxr_owner;
ALTER SEQUENCE gxr.seq_prop_planilhaequipcota OWNER TO gxr_owner;

-- Whether an equipment row waits for a quotation: no value, and no price of its product.
CREATE FUNCTION gxr.prop_equipsempreco(pnvalor numeric, picodproduto numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT coalesce(pnvalor, 0) = 0
           AND NOT EXISTS (SELECT 1 FROM gxr.cpro_produto p WHERE p.codproduto = picodproduto
                              AND (coalesce(p.preco, 0) > 0 OR coalesce(p.custounitario, 0) > 0)) $$;

CREATE FUNCTION gxr.prop_planilhaequip_cotacao() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$
BEGIN
  IF TG_OP IN ('DELETE', 'UPDATE') AND (TG_OP = 'DELETE' OR OLD.coditem IS DISTINCT FROM NEW.coditem
                                         OR OLD.codplanilha IS DISTINCT FROM NEW.codplanilha) THEN
    DELETE FROM gxr.prop_planilhaequipcota c WHERE c.codplanilha = OLD.codplanilha AND c.coditem = OLD.coditem;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  IF gxr.prop_equipsempreco(NEW.valor, NEW.codproduto) THEN
    INSERT INTO gxr.prop_planilhaequipcota (codplanilha, coditem) VALUES (NEW.codplanilha, NEW.coditem)
      ON CONFLICT DO NOTHING;
  ELSE
    -- Priced now: a pending request goes; an answered one stays as the quotation made.
    DELETE FROM gxr.prop_planilhaequipcota c
     WHERE c.codplanilha = NEW.codplanilha AND c.coditem = NEW.coditem AND c.valorunitario IS NULL;
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER prop_planilhaequip_cotacao AFTER INSERT OR UPDATE OR DELETE ON gxr.prop_planilhaequip
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_planilhaequip_cotacao();

-- The requests of the sheets the user sees (the companies released to him), with the product
-- and supplier quoted, who quoted and whether it is still pending (1).
CREATE VIEW gxr.vw_prop_planilhaequipcota WITH (security_barrier) AS
  SELECT c.idcotacao, c.codplanilha, c.coditem, CASE WHEN c.valorunitario IS NULL THEN 1 ELSE 0 END::numeric AS v_conspendente,
         c.codproduto, coalesce(p.apelido, p.descricao) || coalesce(' (' || p.codinterno || ')', '') AS v_produto,
         c.codfornecedor, coalesce(fp.apelido, fp.nome) AS v_fornecedor, c.valorunitario, c.dhcotacao, c.dtvalidade,
         c.codusuario, u.nome AS v_usuario, c.rowid
    FROM gxr.prop_planilhaequipcota c
    LEFT JOIN gxr.cpro_produto p ON p.codproduto = c.codproduto
    LEFT JOIN gxr.glb_pessoa fp ON fp.codpessoa = c.codfornecedor
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = c.codusuario
   WHERE c.codplanilha IN (SELECT v.codplanilha FROM gxr.vw_prop_planilha v);
GRANT SELECT ON gxr.vw_prop_planilhaequipcota TO gxr_usuario;

-- A quotation of a request: product, supplier, unit value and validity, quoted now by the
-- logged-on user. Without a value the request stays pending.
CREATE OR REPLACE PROCEDURE pkgprop.editacotacao(picodplanilha numeric, picoditem numeric,
    picodproduto numeric, picodfornecedor numeric, pnvalorunitario numeric,
    pddtvalidade timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCRMP_Cotacao');
  PERFORM gxr.glb_exigeempresa(gxr.prop_empresaplanilha(picodplanilha));
  PERFORM 1 FROM gxr.prop_planilhaequipcota c
   WHERE c.codplanilha = picodplanilha AND c.coditem = picoditem FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Cotação não encontrada.');
  END IF;
  IF pnvalorunitario < 0 THEN
    PERFORM compat.erro_negocio('O valor cotado não pode ser negativo.');
  END IF;
  UPDATE gxr.prop_planilhaequipcota
     SET codproduto = picodproduto, codfornecedor = picodfornecedor, valorunitario = pnvalorunitario,
         dtvalidade = pddtvalidade, dhcotacao = localtimestamp(0), codusuario = nullif(pkgkova.kvgetuser(), -1)
   WHERE codplanilha = picodplanilha AND coditem = picoditem;
END $$;
REVOKE EXECUTE ON PROCEDURE pkgprop.editacotacao(numeric, numeric, numeric, numeric, numeric, timestamp) FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE pkgprop.editacotacao(numeric, numeric, numeric, numeric, numeric, timestamp) TO gxr_usuario;
