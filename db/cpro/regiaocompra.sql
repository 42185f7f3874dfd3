-- Supply area: purchase regions, delivery routes and the regions a cost centre buys in, as the
-- cost-centre register reads and links them. The supply area's own files extend these.
CREATE TABLE gxr.cpro_regiaocompra (
  codregiaocompra numeric(10)  PRIMARY KEY,
  descricao       varchar(100) NOT NULL,
  boolativo       numeric(1)   NOT NULL DEFAULT 1,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.cpro_rota (
  codrota   numeric(10)  PRIMARY KEY,
  descricao varchar(100) NOT NULL,
  boolativo numeric(1)   NOT NULL DEFAULT 1,
  rowid     text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.cpro_regiaocompraccusto (
  codregiaocompra numeric(10) NOT NULL REFERENCES gxr.cpro_regiaocompra,
  codccusto       numeric(10) NOT NULL REFERENCES gxr.cct_ccusto ON DELETE CASCADE,
  rowid           text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codccusto, codregiaocompra)
);

CREATE VIEW gxr.vw_cpro_regiaocompra AS
  SELECT r.codregiaocompra, r.descricao, r.rowid FROM gxr.cpro_regiaocompra r WHERE r.boolativo = 1;
CREATE VIEW gxr.vw_cpro_rotaativo AS
  SELECT r.codrota, r.descricao, r.rowid FROM gxr.cpro_rota r WHERE r.boolativo = 1;
-- The regions of the cost centres the user sees.
CREATE VIEW gxr.vw_cpro_regiaocompraccusto WITH (security_barrier) AS
  SELECT l.codccusto, l.codregiaocompra, r.descricao, l.rowid
    FROM gxr.cpro_regiaocompraccusto l
    JOIN gxr.cpro_regiaocompra r ON r.codregiaocompra = l.codregiaocompra
   WHERE l.codccusto IN (SELECT c.codccusto FROM gxr.vw_cct_ccusto c);
GRANT SELECT ON gxr.vw_cpro_regiaocompra, gxr.vw_cpro_rotaativo, gxr.vw_cpro_regiaocompraccusto TO gxr_usuario;

-- Links ("I", "U") or unlinks ("D") a cost centre and a purchase region; the row id comes
-- back. The cost-centre register's grant and the company of the cost centre, before and
-- after, as for the cost centre itself.
CREATE PROCEDURE pkgcpro.cadregiaocompraccusto(paction text, INOUT prowid text, pcodregiaocompra numeric,
                                               pcodccusto numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vacao text := upper(coalesce(paction, ''));
  vccusto numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_centrodecustos');
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM erro_negocio('PKGCPRO.CADREGIAOCOMPRACCUSTO: ação inválida "' || coalesce(paction, '') || '".');
  END IF;
  IF vacao IN ('U', 'D') THEN
    SELECT l.codccusto INTO vccusto FROM cpro_regiaocompraccusto l WHERE l.rowid = prowid FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM erro_negocio('PKGCPRO.CADREGIAOCOMPRACCUSTO: registro não encontrado.');
    END IF;
    PERFORM gxr.glb_exigeempresa(gxr.cct_empresaccusto(vccusto));
  END IF;
  IF vacao = 'D' THEN
    DELETE FROM cpro_regiaocompraccusto WHERE rowid = prowid;
    RETURN;
  END IF;
  PERFORM gxr.glb_exigeempresa(gxr.cct_empresaccusto(pcodccusto));
  IF NOT EXISTS (SELECT 1 FROM cpro_regiaocompra r WHERE r.codregiaocompra = pcodregiaocompra AND r.boolativo = 1) THEN
    PERFORM erro_negocio('Região de compra ' || coalesce(pcodregiaocompra::text, '(vazia)') || ' não encontrada.');
  END IF;
  IF EXISTS (SELECT 1 FROM cpro_regiaocompraccusto l WHERE l.codccusto = pcodccusto
                AND l.codregiaocompra = pcodregiaocompra AND l.rowid IS DISTINCT FROM prowid) THEN
    PERFORM erro_negocio('A região de compra ' || pcodregiaocompra::text || ' já está ligada a este centro de custo.');
  END IF;
  IF vacao = 'I' THEN
    INSERT INTO cpro_regiaocompraccusto (codregiaocompra, codccusto) VALUES (pcodregiaocompra, pcodccusto)
    RETURNING rowid INTO prowid;
  ELSE
    UPDATE cpro_regiaocompraccusto SET codregiaocompra = pcodregiaocompra, codccusto = pcodccusto WHERE rowid = prowid;
  END IF;
END $$;
