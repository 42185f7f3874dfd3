-- Server jobs (Oracle's DBMS_JOB). A job runs one procedure of a fixed list with bound
-- argument values, never a text of code: compat.job_permitido names the procedures that may
-- be scheduled (each area adds its own), compat.job_submete checks the caller and the
-- procedure, and compat.executa_jobs runs what is due. scripts/executa-jobs calls it every
-- minute; the tests call it directly.

CREATE TABLE compat.job_permitido (
  procedimento text PRIMARY KEY CHECK (procedimento ~ '^[a-z_][a-z0-9_$]*\.[a-z_][a-z0-9_$]*$'),
  rowid        text NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE SEQUENCE compat.seq_job;
CREATE TABLE compat.job (
  job          integer      PRIMARY KEY DEFAULT nextval('compat.seq_job'),
  procedimento text         NOT NULL REFERENCES compat.job_permitido,
  argumentos   text[]       NOT NULL DEFAULT '{}',
  proxima      timestamp(0) NOT NULL,
  intervalo    text,                    -- NULL: runs once and is removed
  quebrado     boolean      NOT NULL DEFAULT false,
  falhas       integer      NOT NULL DEFAULT 0,
  ultima       timestamp(0),
  ultimoerro   text,
  codusuario   integer,                 -- who submitted it
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- The next run of an Oracle interval expression, after pdBase. Only the forms the program
-- writes are understood: "SYSDATE + n", "SYSDATE + n/m", "TRUNC(SYSDATE + n) + n/m" (blanks
-- and case free); anything else is refused, so no expression text is ever evaluated.
CREATE FUNCTION compat.job_proxima(pintervalo text, pdbase timestamp) RETURNS timestamp(0)
  LANGUAGE plpgsql IMMUTABLE
  AS $$
DECLARE
  m text[];
  vdias numeric;
  vresultado timestamp;
BEGIN
  m := regexp_match(lower(coalesce(pintervalo, '')),
    '^\s*(trunc\s*\(\s*)?sysdate\s*(\+\s*(\d+(?:\.\d+)?)\s*(?:/\s*(\d+))?)?\s*(\))?\s*(\+\s*(\d+(?:\.\d+)?)\s*(?:/\s*(\d+))?)?\s*$');
  IF m IS NULL OR (m[1] IS NULL) <> (m[5] IS NULL) OR (m[1] IS NULL AND m[6] IS NOT NULL) THEN
    PERFORM compat.erro_negocio('Intervalo de job não reconhecido: ' || coalesce(pintervalo, '(nulo)'));
  END IF;
  vdias := coalesce(m[3]::numeric / coalesce(nullif(m[4], '')::numeric, 1), 0);
  vresultado := pdbase + vdias * interval '1 day';
  IF m[1] IS NOT NULL THEN
    vresultado := date_trunc('day', vresultado)
                  + coalesce(m[7]::numeric / coalesce(nullif(m[8], '')::numeric, 1), 0) * interval '1 day';
  END IF;
  IF vresultado <= pdbase THEN
    PERFORM compat.erro_negocio('O intervalo do job não avança no tempo: ' || pintervalo);
  END IF;
  RETURN vresultado;
END $$;

-- Submits a job: pprocedimento must be in compat.job_permitido; the arguments are values,
-- passed to the procedure as literals in their order. Administrators only. Returns the job.
CREATE FUNCTION compat.job_submete(pprocedimento text, pargumentos text[], pquando timestamp,
                                   pintervalo text) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vjob integer;
  vproc text := lower(btrim(coalesce(pprocedimento, '')));
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  IF NOT EXISTS (SELECT 1 FROM compat.job_permitido WHERE procedimento = vproc) THEN
    PERFORM compat.erro_negocio('Procedimento não permitido em jobs: ' || coalesce(pprocedimento, '(nulo)'));
  END IF;
  IF pintervalo IS NOT NULL THEN
    PERFORM compat.job_proxima(pintervalo, coalesce(pquando, localtimestamp(0)));
  END IF;
  INSERT INTO compat.job (procedimento, argumentos, proxima, intervalo, codusuario)
  VALUES (vproc, coalesce(pargumentos, '{}'), coalesce(pquando, localtimestamp(0)), nullif(btrim(pintervalo), ''),
          pkgkova.kvgetuser())
  RETURNING job INTO vjob;
  RETURN vjob;
END $$;
GRANT EXECUTE ON FUNCTION compat.job_submete(text, text[], timestamp, text) TO gxr_usuario;

-- Runs every due job, each in a transaction of its own, and records the outcome: a job
-- without interval is removed after a successful run; a failing job is tried again after
-- 1, 2, 4 … minutes and is marked broken after 16 failures (as DBMS_JOB does). Called by the
-- job runner as the owner, outside a transaction (CALL compat.executa_jobs()).
-- (No SET clause: a procedure with one may not commit.)
CREATE PROCEDURE compat.executa_jobs()
  LANGUAGE plpgsql
  AS $$
DECLARE
  j compat.job;
  vinicio timestamp(0);
  verro text;
  vfeitos integer[] := '{}';
BEGIN
  LOOP
    SELECT * INTO j FROM compat.job
     WHERE NOT quebrado AND proxima <= localtimestamp(0) AND job <> ALL (vfeitos)
     ORDER BY proxima, job LIMIT 1 FOR UPDATE SKIP LOCKED;
    EXIT WHEN NOT FOUND;
    vfeitos := vfeitos || j.job;
    vinicio := clock_timestamp()::timestamp(0);
    verro := NULL;
    BEGIN
      EXECUTE format('CALL %s(%s)',
                     (SELECT string_agg(quote_ident(p), '.') FROM unnest(string_to_array(j.procedimento, '.')) p),
                     (SELECT coalesce(string_agg(quote_nullable(a), ', ' ORDER BY i), '')
                        FROM unnest(j.argumentos) WITH ORDINALITY AS t(a, i)));
    EXCEPTION WHEN OTHERS THEN
      verro := SQLERRM;
    END;
    IF verro IS NULL THEN
      IF j.intervalo IS NULL THEN
        DELETE FROM compat.job WHERE job = j.job;
      ELSE
        UPDATE compat.job SET ultima = vinicio, falhas = 0, ultimoerro = NULL,
                              proxima = compat.job_proxima(j.intervalo, vinicio)
         WHERE job = j.job;
      END IF;
    ELSE
      UPDATE compat.job SET falhas = j.falhas + 1, ultimoerro = verro, quebrado = j.falhas + 1 >= 16,
                            proxima = vinicio + interval '1 minute' * power(2, least(j.falhas, 10))
       WHERE job = j.job;
    END IF;
    COMMIT;
  END LOOP;
END $$;
