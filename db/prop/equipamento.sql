-- Equipment rows of a pricing sheet: numbered per sheet as they are written, and read with the
-- equipment's name, its monthly amortisation and its feeding.

-- Group 0: how an equipment is fed.
INSERT INTO gxr.prop_constante (codconstante, codgrupo, descricao) VALUES
  (1, 0, 'NÃO SE APLICA'), (2, 0, 'COMBUSTÍVEL'), (3, 0, 'ENERGIA ELÉTRICA');

ALTER TABLE gxr.prop_planilhaequip ADD COLUMN coditem numeric(10);
CREATE FUNCTION gxr.prop_planilhaequip_item() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.coditem IS NULL THEN
    PERFORM pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('prop_planilhaequip'), NEW.codplanilha::integer);
    SELECT coalesce(max(e.coditem), 0) + 1 INTO NEW.coditem FROM gxr.prop_planilhaequip e WHERE e.codplanilha = NEW.codplanilha;
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER prop_planilhaequip_item BEFORE INSERT ON gxr.prop_planilhaequip
  FOR EACH ROW EXECUTE FUNCTION gxr.prop_planilhaequip_item();

-- VALORAMORTIZACAO: quantity × value × monthly amortisation % / 100, the percentage being
-- 100 / months of depreciation (four decimals; 0 below one month).
DROP VIEW gxr.vw_prop_planilhaequip;
CREATE VIEW gxr.vw_prop_planilhaequip WITH (security_barrier) AS
  SELECT e.*, coalesce(coalesce(p.apelido, p.descricao) || coalesce(' (' || p.codinterno || ')', ''), e.descricaoespecial) AS nomeequipamento,
         coalesce(coalesce(p.apelido, p.descricao) || coalesce(' (' || p.codinterno || ')', ''), e.descricaoespecial) AS v_descricao,
         a.amortizacao, a.amortizacao AS percamortizacao, round(coalesce(e.quantidade, 0) * coalesce(e.valor, 0) * a.amortizacao / 100, 2) AS valoramortizacao,
         k.descricao AS alimentacao
    FROM gxr.prop_planilhaequip e
    LEFT JOIN gxr.cpro_produto p ON p.codproduto = e.codproduto
    LEFT JOIN gxr.prop_constante k ON k.codgrupo = 0 AND k.codconstante = e.consalimentacao
    CROSS JOIN LATERAL (SELECT CASE WHEN e.mesesdepreciacao >= 1 THEN round(100 / e.mesesdepreciacao, 4) ELSE 0 END
                          AS amortizacao) a
   WHERE e.codplanilha IN (SELECT v.codplanilha FROM gxr.vw_prop_planilha v);
GRANT SELECT ON gxr.vw_prop_planilhaequip TO gxr_usuario;
