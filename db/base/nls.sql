-- Oracle's V$NLS_PARAMETERS, as far as the program reads it: language, territory and
-- character set of the session. The territory follows the database's time locale (pt_BR →
-- BRAZIL); an installation whose server has no such locale names it with
-- ALTER DATABASE … SET kova.nls_territory = 'BRAZIL'.
CREATE FUNCTION compat.nls_territorio() RETURNS text
  LANGUAGE sql STABLE
  AS $$
  SELECT coalesce(nullif(upper(current_setting('kova.nls_territory', true)), ''),
                  CASE substring(current_setting('lc_time') FROM '^[a-zA-Z]+_([A-Z]{2})')
                    WHEN 'BR' THEN 'BRAZIL' WHEN 'PT' THEN 'PORTUGAL' WHEN 'US' THEN 'AMERICA'
                    WHEN 'GB' THEN 'UNITED KINGDOM' WHEN 'ES' THEN 'SPAIN'
                    ELSE 'AMERICA' END)
$$;

-- Readers of the view call it.
GRANT EXECUTE ON FUNCTION compat.nls_territorio() TO gxr_usuario;

CREATE VIEW compat."v$nls_parameters" AS
  SELECT p.parameter, p.value
    FROM (SELECT 'NLS_LANGUAGE'::text AS parameter,
                 CASE compat.nls_territorio()
                   WHEN 'BRAZIL' THEN 'BRAZILIAN PORTUGUESE' WHEN 'PORTUGAL' THEN 'PORTUGUESE'
                   WHEN 'SPAIN' THEN 'SPANISH' WHEN 'UNITED KINGDOM' THEN 'ENGLISH'
                   ELSE 'AMERICAN' END AS value
          UNION ALL
          SELECT 'NLS_TERRITORY', compat.nls_territorio()
          UNION ALL
          SELECT 'NLS_CHARACTERSET',
                 CASE current_setting('server_encoding') WHEN 'UTF8' THEN 'AL32UTF8'
                   WHEN 'LATIN1' THEN 'WE8ISO8859P1' ELSE current_setting('server_encoding') END
          UNION ALL
          SELECT 'NLS_DATE_FORMAT', 'DD/MM/RRRR') p;
GRANT SELECT ON compat."v$nls_parameters" TO gxr_usuario;
