-- Commercial monitoring: the sales goals month by month, month keys (year * 100 + month) moved
-- by months and named, values written the Brazilian way whatever the server's locale.

-- The month key piMeses months after piReferencia (202311 + 3 = 202402).
CREATE FUNCTION gxr.dvcl_referenciamais(pireferencia numeric, pimeses numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$ SELECT (div(m, 12) * 100 + mod(m, 12) + 1)::numeric
          FROM (SELECT div(pireferencia, 100) * 12 + mod(pireferencia, 100) - 1 + coalesce(pimeses, 0) AS m) x $$;

-- "nov/23" for 202311, in Portuguese whatever the server's locale.
CREATE FUNCTION gxr.dvcl_nomereferencia(pireferencia numeric) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$ SELECT (ARRAY['jan','fev','mar','abr','mai','jun','jul','ago','set','out','nov','dez'])[mod(pireferencia, 100)::int]
               || '/' || lpad(mod(div(pireferencia, 100), 100)::text, 2, '0') $$;

-- "1.234.567,89": grouped by thousands with dots, two decimals after a comma, whatever the
-- server's locale (to_char's "," and "." are fixed characters, swapped afterwards).
CREATE FUNCTION gxr.dvcl_textovalor(pnvalor numeric) RETURNS text
  LANGUAGE sql IMMUTABLE
  SET search_path = pg_catalog, pg_temp
  AS $$ SELECT translate(to_char(pnvalor, 'fm9,999,999,999,999,990.00'), ',.', '.,') $$;

-- The sales goals of a representative, one row per month of the year (the table keeps the
-- twelve months in columns).
CREATE VIEW gxr.vw_dvcl_representantemetames AS
  SELECT r.codrepresentante, r.anoreferencia, m.mes AS mesreferencia,
         (r.anoreferencia * 100 + m.mes)::numeric AS referenciavenda, coalesce(m.meta, 0) AS meta
    FROM gxr.dvcl_representantemeta r
    CROSS JOIN LATERAL (VALUES (1, r.meta01), (2, r.meta02), (3, r.meta03), (4, r.meta04), (5, r.meta05),
                               (6, r.meta06), (7, r.meta07), (8, r.meta08), (9, r.meta09), (10, r.meta10),
                               (11, r.meta11), (12, r.meta12)) m(mes, meta)
   WHERE m.meta IS NOT NULL;

GRANT SELECT ON gxr.vw_dvcl_representantemetames TO gxr_usuario;
GRANT EXECUTE ON FUNCTION gxr.dvcl_referenciamais(numeric, numeric), gxr.dvcl_nomereferencia(numeric),
  gxr.dvcl_textovalor(numeric) TO gxr_usuario;
