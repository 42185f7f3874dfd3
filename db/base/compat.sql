-- What the client SQL needs of Oracle and orafce lacks.

-- Marks a database as built by this loader (the loader refuses to load it twice).
CREATE TABLE compat.gxr_instalacao (
  versao      text        NOT NULL,
  carregadoem timestamptz NOT NULL DEFAULT now()
);

-- Every table has a stable text "rowid", unique and filled by default.
CREATE FUNCTION compat.novo_rowid() RETURNS text
  LANGUAGE sql VOLATILE
  AS $$ SELECT replace(gen_random_uuid()::text, '-', '') $$;

CREATE FUNCTION compat.systimestamp() RETURNS timestamp(6)
  LANGUAGE sql STABLE
  AS $$ SELECT localtimestamp $$;

-- Oracle DATE arithmetic: date + number of days, with the fraction as time of day.
CREATE FUNCTION compat.soma_dias(d timestamp, n numeric) RETURNS timestamp(0)
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT (d + n * interval '1 day')::timestamp(0) $$;
CREATE OPERATOR compat.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = compat.soma_dias);
CREATE FUNCTION compat.subtrai_dias(d timestamp, n numeric) RETURNS timestamp(0)
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT (d - n * interval '1 day')::timestamp(0) $$;
CREATE OPERATOR compat.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = compat.subtrai_dias);

-- TO_DATE keeping the time of day, as Oracle's DATE does.
CREATE FUNCTION compat.to_date(texto text, mascara text) RETURNS timestamp(0)
  LANGUAGE sql STABLE
  AS $$ SELECT pg_catalog.to_timestamp(texto, mascara)::timestamp(0) $$;

-- Business rules raise SQLSTATE GX201; the client turns it into error 20201.
CREATE FUNCTION compat.erro_negocio(mensagem text) RETURNS void
  LANGUAGE plpgsql
  AS $$ BEGIN RAISE EXCEPTION USING ERRCODE = 'GX201', MESSAGE = mensagem; END $$;

-- What client SQL and column defaults call.
GRANT EXECUTE ON FUNCTION compat.novo_rowid(), compat.systimestamp(), compat.soma_dias(timestamp, numeric),
  compat.subtrai_dias(timestamp, numeric), compat.to_date(text, text), compat.erro_negocio(text) TO gxr_usuario;
