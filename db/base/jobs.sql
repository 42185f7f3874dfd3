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

-- The call of a job as text, "schema.procedure('value', …)": the procedure quoted as a name,
-- every argument as a literal. What the runner calls and what user_jobs shows.
CREATE FUNCTION compat.job_chamada(pprocedimento text, pargumentos text[]) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$
  SELECT format('%s(%s)',
                (SELECT string_agg(quote_ident(p), '.') FROM unnest(string_to_array(pprocedimento, '.')) p),
                (SELECT coalesce(string_agg(quote_nullable(a), ', ' ORDER BY i), '')
                   FROM unnest(pargumentos) WITH ORDINALITY AS t(a, i))) $$;
GRANT EXECUTE ON FUNCTION compat.job_chamada(text, text[]) TO gxr_usuario;

-- Reads the text of a job ("O que") as a call of one procedure with literal arguments:
--   [BEGIN] schema.procedure[(literal, …)]; [END;]
-- literals being numbers, texts in apostrophes (doubled inside) and NULL. Anything else (two
-- statements, an expression, a comment) is refused. The text is only read, never run.
CREATE FUNCTION compat.job_analisa(poque text, OUT procedimento text, OUT argumentos text[])
  LANGUAGE plpgsql IMMUTABLE
  AS $$
DECLARE
  vresto text := btrim(coalesce(poque, ''), E' \t\r\n');
  m text[];
  vrecusa text := 'O comando do job deve ser a chamada de um procedimento com valores literais, '
                  'como "BEGIN pacote.procedimento(''texto'', 1); END;": ';
BEGIN
  argumentos := '{}';
  m := regexp_match(vresto, '^begin\s+(.*)$', 'is');
  IF m IS NOT NULL THEN
    m := regexp_match(m[1], '^(.*?)\s*end\s*;?$', 'is');
    IF m IS NULL THEN
      PERFORM compat.erro_negocio(vrecusa || 'falta o END.');
    END IF;
    vresto := btrim(m[1], E' \t\r\n');
  END IF;
  m := regexp_match(vresto, '^([a-z_][a-z0-9_$]*\s*\.\s*[a-z_][a-z0-9_$]*)\s*(.*)$', 'i');
  IF m IS NULL THEN
    PERFORM compat.erro_negocio(vrecusa || 'falta o nome do procedimento com o seu pacote.');
  END IF;
  procedimento := lower(regexp_replace(m[1], '\s', '', 'g'));
  vresto := m[2];
  IF vresto LIKE '(%' THEN
    vresto := ltrim(substr(vresto, 2));
    IF vresto LIKE ')%' THEN
      vresto := substr(vresto, 2);
    ELSE
      LOOP
        m := regexp_match(vresto, '^(''(?:[^'']|'''')*''|[+-]?[0-9]+(?:\.[0-9]+)?|null)\s*([,)])\s*(.*)$', 'is');
        IF m IS NULL THEN
          PERFORM compat.erro_negocio(vrecusa || 'argumento não literal em "' || left(vresto, 40) || '".');
        END IF;
        argumentos := argumentos || CASE WHEN lower(m[1]) = 'null' THEN NULL
                                         WHEN m[1] LIKE '''%' THEN replace(substr(m[1], 2, length(m[1]) - 2), '''''', '''')
                                         ELSE m[1] END;
        vresto := m[3];
        EXIT WHEN m[2] = ')';
      END LOOP;
    END IF;
  END IF;
  vresto := btrim(vresto, E' \t\r\n');
  IF vresto NOT IN ('', ';') THEN
    PERFORM compat.erro_negocio(vrecusa || 'texto a mais: "' || left(vresto, 40) || '".');
  END IF;
END $$;
GRANT EXECUTE ON FUNCTION compat.job_analisa(text) TO gxr_usuario;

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
      EXECUTE 'CALL ' || compat.job_chamada(j.procedimento, j.argumentos);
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

-- The jobs as Oracle's view of a schema's jobs shows them; WHAT is the job's call as a block.
CREATE VIEW compat.user_jobs WITH (security_barrier) AS
  SELECT j.job, u.login AS log_user, u.login AS priv_user, u.login AS schema_user,
         j.ultima AS last_date, to_char(j.ultima, 'HH24:MI:SS') AS last_sec,
         NULL::timestamp(0) AS this_date, NULL::text AS this_sec,
         j.proxima AS next_date, to_char(j.proxima, 'HH24:MI:SS') AS next_sec, 0 AS total_time,
         CASE WHEN j.quebrado THEN 'Y' ELSE 'N' END AS broken, coalesce(j.intervalo, 'null') AS interval,
         j.falhas AS failures, 'begin ' || compat.job_chamada(j.procedimento, j.argumentos) || '; end;' AS what,
         j.ultimoerro, j.rowid
    FROM compat.job j
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = j.codusuario
   WHERE gxr.glb_administrador();
GRANT SELECT ON compat.user_jobs TO gxr_usuario;

-- dbms_job.submit with the job's text: read by job_analisa, then submitted as a call.
CREATE FUNCTION compat.job_submetetexto(poque text, pquando timestamp, pintervalo text) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  a record;
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  a := compat.job_analisa(poque);
  RETURN compat.job_submete(a.procedimento, a.argumentos, pquando, pintervalo);
END $$;

-- dbms_job.change: the job's text, next run and interval.
CREATE FUNCTION compat.job_muda(pjob integer, poque text, pquando timestamp, pintervalo text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  a record;
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  a := compat.job_analisa(poque);
  IF NOT EXISTS (SELECT 1 FROM compat.job_permitido WHERE procedimento = a.procedimento) THEN
    PERFORM compat.erro_negocio('Procedimento não permitido em jobs: ' || a.procedimento);
  END IF;
  IF nullif(btrim(pintervalo), '') IS NOT NULL THEN
    PERFORM compat.job_proxima(pintervalo, coalesce(pquando, localtimestamp(0)));
  END IF;
  UPDATE compat.job SET procedimento = a.procedimento, argumentos = a.argumentos,
         proxima = coalesce(pquando, proxima), intervalo = nullif(btrim(pintervalo), '')
   WHERE job = pjob;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Job não encontrado: ' || coalesce(pjob::text, '(nulo)')); END IF;
END $$;

-- dbms_job.broken: a broken job is not run; resuming it clears its failures.
CREATE FUNCTION compat.job_quebra(pjob integer, pquebrado boolean) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  UPDATE compat.job SET quebrado = coalesce(pquebrado, true),
         falhas = CASE WHEN coalesce(pquebrado, true) THEN falhas ELSE 0 END
   WHERE job = pjob;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Job não encontrado: ' || coalesce(pjob::text, '(nulo)')); END IF;
END $$;

-- dbms_job.run: runs the job now, in the caller's transaction; a failure reaches the caller
-- and changes nothing. Success resumes a broken job and schedules the next run.
CREATE FUNCTION compat.job_executa(pjob integer) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  j compat.job;
  vinicio timestamp(0) := localtimestamp(0);
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  SELECT * INTO j FROM compat.job WHERE job = pjob FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Job não encontrado: ' || coalesce(pjob::text, '(nulo)')); END IF;
  IF NOT EXISTS (SELECT 1 FROM compat.job_permitido WHERE procedimento = j.procedimento) THEN
    PERFORM compat.erro_negocio('Procedimento não permitido em jobs: ' || j.procedimento);
  END IF;
  EXECUTE 'CALL ' || compat.job_chamada(j.procedimento, j.argumentos);
  IF j.intervalo IS NULL THEN
    DELETE FROM compat.job WHERE job = j.job;
  ELSE
    UPDATE compat.job SET ultima = vinicio, falhas = 0, ultimoerro = NULL, quebrado = false,
                          proxima = compat.job_proxima(j.intervalo, vinicio)
     WHERE job = j.job;
  END IF;
END $$;

-- dbms_job.remove.
CREATE FUNCTION compat.job_remove(pjob integer) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  DELETE FROM compat.job WHERE job = pjob;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Job não encontrado: ' || coalesce(pjob::text, '(nulo)')); END IF;
END $$;
GRANT EXECUTE ON FUNCTION compat.job_submetetexto(text, timestamp, text), compat.job_muda(integer, text, timestamp, text),
  compat.job_quebra(integer, boolean), compat.job_executa(integer), compat.job_remove(integer) TO gxr_usuario;
