-- Oracle's data dictionary of the logged-on schema user over pg_catalog, read by the
-- database manager's browsers. The "schema user" is the current schema (gxr for the program;
-- a session whose search path starts elsewhere sees that schema); every package schema
-- (pkgxxx) is a PACKAGE with its body. Names in capitals, as Oracle gives them.
-- A PL/pgSQL routine is INVALID when plpgsql_check finds an error in it (a column or table
-- it names is gone, say); compat.recompila checks one again.
CREATE EXTENSION IF NOT EXISTS plpgsql_check SCHEMA compat;

-- Oracle's name of a column type, its length, precision and scale.
CREATE FUNCTION compat.dicionario_tipo(ptipo oid, pmod integer) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE ptipo
    WHEN 'pg_catalog.varchar'::regtype THEN 'VARCHAR2'
    WHEN 'pg_catalog.bpchar'::regtype THEN 'CHAR'
    WHEN 'pg_catalog.numeric'::regtype THEN 'NUMBER'
    WHEN 'pg_catalog.int2'::regtype THEN 'NUMBER'
    WHEN 'pg_catalog.int4'::regtype THEN 'NUMBER'
    WHEN 'pg_catalog.int8'::regtype THEN 'NUMBER'
    WHEN 'pg_catalog.float8'::regtype THEN 'FLOAT'
    WHEN 'pg_catalog.float4'::regtype THEN 'FLOAT'
    WHEN 'pg_catalog.text'::regtype THEN 'CLOB'
    WHEN 'pg_catalog.bytea'::regtype THEN 'BLOB'
    WHEN 'pg_catalog.date'::regtype THEN 'DATE'
    WHEN 'pg_catalog.timestamp'::regtype THEN CASE WHEN pmod = 0 THEN 'DATE' ELSE 'TIMESTAMP(' || CASE WHEN pmod < 0 THEN 6 ELSE pmod END || ')' END
    ELSE upper(pg_catalog.format_type(ptipo, NULL)) END
$$;
CREATE FUNCTION compat.dicionario_tamanho(ptipo oid, pmod integer, plen smallint) RETURNS integer
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN ptipo IN ('pg_catalog.varchar'::regtype, 'pg_catalog.bpchar'::regtype) THEN CASE WHEN pmod > 4 THEN pmod - 4 ELSE 4000 END
    WHEN ptipo IN ('pg_catalog.numeric'::regtype, 'pg_catalog.int2'::regtype, 'pg_catalog.int4'::regtype, 'pg_catalog.int8'::regtype) THEN 22
    WHEN ptipo IN ('pg_catalog.timestamp'::regtype, 'pg_catalog.date'::regtype) THEN CASE WHEN pmod = 0 OR ptipo = 'pg_catalog.date'::regtype THEN 7 ELSE 11 END
    WHEN ptipo IN ('pg_catalog.text'::regtype, 'pg_catalog.bytea'::regtype) THEN 4000
    WHEN plen > 0 THEN plen
    ELSE 0 END
$$;
CREATE FUNCTION compat.dicionario_precisao(ptipo oid, pmod integer) RETURNS integer
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE ptipo
    WHEN 'pg_catalog.numeric'::regtype THEN CASE WHEN pmod >= 4 THEN ((pmod - 4) >> 16) & 65535 END
    WHEN 'pg_catalog.int2'::regtype THEN 5
    WHEN 'pg_catalog.int4'::regtype THEN 10
    WHEN 'pg_catalog.int8'::regtype THEN 19
    WHEN 'pg_catalog.float8'::regtype THEN 126
    WHEN 'pg_catalog.float4'::regtype THEN 63 END
$$;
CREATE FUNCTION compat.dicionario_escala(ptipo oid, pmod integer) RETURNS integer
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN ptipo = 'pg_catalog.numeric'::regtype AND pmod >= 4 THEN (pmod - 4) & 65535
    WHEN ptipo IN ('pg_catalog.int2'::regtype, 'pg_catalog.int4'::regtype, 'pg_catalog.int8'::regtype) THEN 0 END
$$;

-- Whether a routine compiles: PL/pgSQL routines go through plpgsql_check; the others the
-- server checked when they were made.
CREATE FUNCTION compat.dicionario_erro(protina oid) RETURNS text
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  verro text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_language l ON l.oid = p.prolang
                  WHERE p.oid = protina AND l.lanname = 'plpgsql' AND p.prorettype <> 'pg_catalog.trigger'::regtype) THEN
    RETURN NULL;
  END IF;
  SELECT c.message INTO verro
    FROM compat.plpgsql_check_function_tb(protina::regprocedure, fatal_errors => false, other_warnings => false,
                                         extra_warnings => false) c
   WHERE c.level = 'error' LIMIT 1;
  RETURN verro;
EXCEPTION WHEN OTHERS THEN
  RETURN SQLERRM;
END $$;

CREATE VIEW compat.user_all_tables AS
SELECT upper(c.relname)::text AS table_name, NULL::text AS tablespace_name,
       CASE WHEN c.reltuples >= 0 THEN c.reltuples::numeric END AS num_rows
  FROM pg_catalog.pg_class c
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind IN ('r', 'p');

CREATE VIEW compat.user_tab_comments AS
SELECT upper(c.relname)::text AS table_name, CASE WHEN c.relkind IN ('r', 'p') THEN 'TABLE' ELSE 'VIEW' END::text AS table_type,
       pg_catalog.obj_description(c.oid, 'pg_class') AS comments
  FROM pg_catalog.pg_class c
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind IN ('r', 'p', 'v', 'm');

CREATE VIEW compat.user_tab_columns AS
SELECT upper(c.relname)::text AS table_name, upper(a.attname)::text AS column_name,
       compat.dicionario_tipo(a.atttypid, a.atttypmod) AS data_type,
       compat.dicionario_tamanho(a.atttypid, a.atttypmod, t.typlen) AS data_length,
       compat.dicionario_precisao(a.atttypid, a.atttypmod) AS data_precision,
       compat.dicionario_escala(a.atttypid, a.atttypmod) AS data_scale,
       CASE WHEN a.attnotnull THEN 'N' ELSE 'Y' END::text AS nullable,
       a.attnum::integer AS column_id,
       pg_catalog.pg_get_expr(d.adbin, d.adrelid) AS data_default
  FROM pg_catalog.pg_class c
  JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
  JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
  LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind IN ('r', 'p', 'v', 'm');

CREATE VIEW compat.user_col_comments AS
SELECT upper(c.relname)::text AS table_name, upper(a.attname)::text AS column_name,
       pg_catalog.col_description(c.oid, a.attnum) AS comments
  FROM pg_catalog.pg_class c
  JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind IN ('r', 'p', 'v', 'm');

CREATE VIEW compat.user_indexes AS
SELECT upper(i.relname)::text AS index_name, 'NORMAL'::text AS index_type, upper(c.relname)::text AS table_name,
       'TABLE'::text AS table_type, CASE WHEN x.indisunique THEN 'UNIQUE' ELSE 'NONUNIQUE' END::text AS uniqueness
  FROM pg_catalog.pg_index x
  JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
  JOIN pg_catalog.pg_class c ON c.oid = x.indrelid
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid;

CREATE VIEW compat.user_ind_columns AS
SELECT upper(i.relname)::text AS index_name, upper(c.relname)::text AS table_name,
       upper(coalesce(a.attname::text, pg_catalog.pg_get_indexdef(x.indexrelid, k.n::integer, true)))::text AS column_name,
       k.n::integer AS column_position,
       CASE WHEN (x.indoption[k.n - 1] & 1) = 1 THEN 'DESC' ELSE 'ASC' END::text AS descend
  FROM pg_catalog.pg_index x
  JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
  JOIN pg_catalog.pg_class c ON c.oid = x.indrelid
  CROSS JOIN LATERAL unnest(x.indkey::smallint[]) WITH ORDINALITY AS k(col, n)
  LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.col AND k.col > 0
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND k.n <= x.indnkeyatts;

CREATE VIEW compat.user_constraints AS
SELECT upper(k.conname)::text AS constraint_name,
       CASE k.contype WHEN 'c' THEN 'C' WHEN 'p' THEN 'P' WHEN 'u' THEN 'U' WHEN 'f' THEN 'R' ELSE upper(k.contype::text) END::text AS constraint_type,
       upper(c.relname)::text AS table_name,
       CASE WHEN k.contype = 'c' THEN pg_catalog.pg_get_expr(k.conbin, k.conrelid) END AS search_condition,
       (SELECT upper(r.conname) FROM pg_catalog.pg_constraint r
         WHERE k.contype = 'f' AND r.conrelid = k.confrelid AND r.conindid = k.conindid AND r.contype IN ('p', 'u')
         LIMIT 1)::text AS r_constraint_name,
       CASE WHEN k.contype = 'f' THEN CASE k.confdeltype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' ELSE 'NO ACTION' END END::text AS delete_rule,
       'ENABLED'::text AS status,
       CASE WHEN k.convalidated THEN 'VALIDATED' ELSE 'NOT VALIDATED' END::text AS validated,
       NULL::timestamp(0) AS last_change
  FROM pg_catalog.pg_constraint k
  JOIN pg_catalog.pg_class c ON c.oid = k.conrelid
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid;

CREATE VIEW compat.user_cons_columns AS
SELECT upper(k.conname)::text AS constraint_name, upper(c.relname)::text AS table_name,
       upper(a.attname)::text AS column_name, p.n::integer AS position
  FROM pg_catalog.pg_constraint k
  JOIN pg_catalog.pg_class c ON c.oid = k.conrelid
  CROSS JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS p(col, n)
  JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = p.col
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid;

CREATE VIEW compat.user_views AS
SELECT upper(c.relname)::text AS view_name, length(pg_catalog.pg_get_viewdef(c.oid, true))::integer AS text_length,
       pg_catalog.pg_get_viewdef(c.oid, true) AS text
  FROM pg_catalog.pg_class c
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind = 'v';

-- The routines: members of a package schema, and the current schema's own.
CREATE VIEW compat.dicionario_rotinas AS
SELECT p.oid, upper(n.nspname)::text AS pacote, upper(p.proname)::text AS rotina, p.prokind, p.provolatile, p.prosecdef,
       p.proisstrict, p.proparallel,
       pg_catalog.row_number() OVER (PARTITION BY n.oid ORDER BY p.proname, p.oid)::integer AS ordem,
       pg_catalog.row_number() OVER (PARTITION BY n.oid, p.proname ORDER BY p.oid)::integer AS sobrecarga
  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
 WHERE (n.nspname LIKE 'pkg%' OR n.oid = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid)
   AND p.prokind IN ('f', 'p');
GRANT SELECT ON compat.dicionario_rotinas TO gxr_usuario;

CREATE VIEW compat.user_procedures WITH (security_barrier) AS
SELECT CASE WHEN r.pacote LIKE 'PKG%' THEN r.pacote ELSE r.rotina END AS object_name,
       CASE WHEN r.pacote LIKE 'PKG%' THEN r.rotina END AS procedure_name,
       r.oid::bigint AS object_id,
       CASE WHEN r.pacote LIKE 'PKG%' THEN r.ordem ELSE 1 END AS subprogram_id,
       CASE WHEN r.sobrecarga > 1 THEN r.sobrecarga::text END AS overload,
       CASE WHEN r.pacote LIKE 'PKG%' THEN 'PACKAGE' WHEN r.prokind = 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END::text AS object_type,
       'NO'::text AS aggregate, 'NO'::text AS pipelined,
       CASE WHEN r.proparallel = 's' THEN 'YES' ELSE 'NO' END::text AS parallel,
       CASE WHEN r.provolatile = 'i' THEN 'YES' ELSE 'NO' END::text AS deterministic,
       CASE WHEN r.prosecdef THEN 'DEFINER' ELSE 'CURRENT_USER' END::text AS authid
  FROM compat.dicionario_rotinas r
 WHERE r.pacote LIKE 'PKG%' OR r.pacote = upper(pg_catalog.current_schema());

-- Source lines: a package body holds each member, its header line "PROCEDURE NAME(" or
-- "FUNCTION NAME(" first, then the lines of its body.
CREATE VIEW compat.user_source AS
SELECT s.name, s.type, pg_catalog.row_number() OVER (PARTITION BY s.name, s.type ORDER BY s.ordem, s.linha)::integer AS line,
       s.text
  FROM (SELECT CASE WHEN r.pacote LIKE 'PKG%' THEN r.pacote ELSE r.rotina END AS name,
               CASE WHEN r.pacote LIKE 'PKG%' THEN 'PACKAGE BODY' WHEN r.prokind = 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END::text AS type,
               r.ordem, l.linha,
               CASE WHEN l.linha = 0 THEN
                      CASE WHEN r.prokind = 'p' THEN 'PROCEDURE ' ELSE 'FUNCTION ' END || r.rotina || '('
                      || pg_catalog.pg_get_function_arguments(r.oid) || ')'
                      || CASE WHEN r.prokind = 'f' THEN ' RETURN ' || pg_catalog.pg_get_function_result(r.oid) ELSE '' END
                    ELSE l.texto END AS text
          FROM compat.dicionario_rotinas r
          JOIN pg_catalog.pg_proc p ON p.oid = r.oid
          CROSS JOIN LATERAL (SELECT 0::bigint AS linha, NULL::text AS texto
                              UNION ALL
                              SELECT t.n, t.texto FROM unnest(string_to_array(p.prosrc, E'\n')) WITH ORDINALITY AS t(texto, n)) l
         WHERE r.pacote LIKE 'PKG%' OR r.pacote = upper(pg_catalog.current_schema())) s;

CREATE VIEW compat.user_objects AS
SELECT o.object_name, o.object_type, o.object_id, o.status, NULL::timestamp(0) AS created, NULL::timestamp(0) AS last_ddl_time
  FROM (SELECT upper(c.relname)::text AS object_name,
               CASE c.relkind WHEN 'r' THEN 'TABLE' WHEN 'p' THEN 'TABLE' WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
                              WHEN 'i' THEN 'INDEX' ELSE 'SEQUENCE' END::text AS object_type,
               c.oid::bigint AS object_id, 'VALID'::text AS status
          FROM pg_catalog.pg_class c
         WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind IN ('r', 'p', 'v', 'm', 'i', 'S')
        UNION ALL
        SELECT upper(n.nspname)::text, 'PACKAGE'::text, n.oid::bigint, 'VALID'::text
          FROM pg_catalog.pg_namespace n WHERE n.nspname LIKE 'pkg%'
        UNION ALL
        SELECT upper(n.nspname)::text, 'PACKAGE BODY'::text, n.oid::bigint,
               CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_proc p WHERE p.pronamespace = n.oid AND compat.dicionario_erro(p.oid) IS NOT NULL)
                    THEN 'INVALID' ELSE 'VALID' END::text
          FROM pg_catalog.pg_namespace n WHERE n.nspname LIKE 'pkg%'
        UNION ALL
        SELECT r.rotina, CASE WHEN r.prokind = 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END::text, r.oid::bigint,
               CASE WHEN compat.dicionario_erro(r.oid) IS NULL THEN 'VALID' ELSE 'INVALID' END::text
          FROM compat.dicionario_rotinas r WHERE r.pacote = upper(pg_catalog.current_schema())) o;

-- "ALTER type name COMPILE": checks the object again and says why it still does not compile.
CREATE PROCEDURE compat.recompila(ptipo text, pnome text, pcomplemento text)
  LANGUAGE plpgsql AS $$
DECLARE
  vtipo text := upper(btrim(ptipo)) || CASE WHEN upper(btrim(coalesce(pcomplemento, ''))) = 'BODY' THEN ' BODY' ELSE '' END;
  verro text;
  vachou boolean := false;
  r record;
BEGIN
  FOR r IN SELECT d.oid, d.rotina FROM compat.dicionario_rotinas d
            WHERE CASE WHEN vtipo IN ('PACKAGE', 'PACKAGE BODY') THEN d.pacote = upper(pnome) AND d.pacote LIKE 'PKG%'
                       ELSE d.rotina = upper(pnome) AND d.pacote = upper(pg_catalog.current_schema()) END
  LOOP
    vachou := true;
    verro := compat.dicionario_erro(r.oid);
    IF verro IS NOT NULL THEN
      PERFORM compat.erro_negocio(format('%s %s continua inválido: %s', vtipo, upper(pnome),
                                         CASE WHEN vtipo LIKE 'PACKAGE%' THEN r.rotina || ': ' ELSE '' END || verro));
    END IF;
  END LOOP;
  IF NOT vachou AND vtipo NOT IN ('TABLE', 'VIEW', 'INDEX', 'SEQUENCE') THEN
    PERFORM compat.erro_negocio(format('Objeto %s %s não encontrado.', vtipo, upper(pnome)));
  END IF;
END $$;

GRANT EXECUTE ON FUNCTION compat.dicionario_tipo(oid, integer), compat.dicionario_tamanho(oid, integer, smallint),
  compat.dicionario_precisao(oid, integer), compat.dicionario_escala(oid, integer), compat.dicionario_erro(oid)
  TO gxr_usuario;
GRANT EXECUTE ON PROCEDURE compat.recompila(text, text, text) TO gxr_usuario;
GRANT EXECUTE ON FUNCTION compat.plpgsql_check_function_tb(regprocedure, regclass, boolean, boolean, boolean, boolean, boolean,
  boolean, name, name, regtype, regtype, regtype, regtype, regtype, boolean, boolean, boolean, boolean) TO gxr_usuario;
GRANT SELECT ON compat.user_all_tables, compat.user_tab_comments, compat.user_tab_columns, compat.user_col_comments,
  compat.user_indexes, compat.user_ind_columns, compat.user_constraints, compat.user_cons_columns, compat.user_views,
  compat.user_procedures, compat.user_source, compat.user_objects TO gxr_usuario;


-- Space the current schema's tables take, as Oracle's dictionary gives it: user_tables (row
-- count of the last statistics, 0 when none), user_segments (one segment per table, index
-- and large-object store that holds any page: TABLE, INDEX, LOBSEGMENT, LOBINDEX) and
-- user_lobs (a table's TOAST table stands for the segment of its large objects).
CREATE VIEW compat.user_tables AS
SELECT upper(c.relname)::text AS table_name, NULL::text AS tablespace_name,
       greatest(c.reltuples, 0)::numeric AS num_rows,
       CASE WHEN c.reltuples >= 0 THEN 'YES' ELSE 'NO' END::text AS analyzed
  FROM pg_catalog.pg_class c
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind IN ('r', 'p');

CREATE VIEW compat.user_segments AS
SELECT s.segment_name, s.segment_type, s.bytes, (s.bytes / 8192)::numeric AS blocks
  FROM (SELECT upper(c.relname)::text AS segment_name,
               CASE c.relkind WHEN 'i' THEN 'INDEX' ELSE 'TABLE' END::text AS segment_type,
               (pg_catalog.pg_relation_size(c.oid, 'main') + pg_catalog.pg_relation_size(c.oid, 'fsm')
                + pg_catalog.pg_relation_size(c.oid, 'vm'))::numeric AS bytes
          FROM pg_catalog.pg_class c
         WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind IN ('r', 'i')
        UNION ALL
        SELECT upper(t.relname)::text, 'LOBSEGMENT'::text, pg_catalog.pg_relation_size(t.oid)::numeric
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_class t ON t.oid = c.reltoastrelid
         WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind = 'r'
        UNION ALL
        SELECT upper(i.relname)::text, 'LOBINDEX'::text, pg_catalog.pg_relation_size(i.oid)::numeric
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_index x ON x.indrelid = c.reltoastrelid
          JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
         WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind = 'r') s
 WHERE s.bytes > 0;

CREATE VIEW compat.user_lobs AS
SELECT upper(c.relname)::text AS table_name,
       (SELECT string_agg(upper(a.attname), ',' ORDER BY a.attnum) FROM pg_catalog.pg_attribute a
         WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attstorage IN ('x', 'e'))::text AS column_name,
       upper(t.relname)::text AS segment_name,
       (SELECT upper(i.relname) FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
         WHERE x.indrelid = t.oid LIMIT 1)::text AS index_name
  FROM pg_catalog.pg_class c
  JOIN pg_catalog.pg_class t ON t.oid = c.reltoastrelid
 WHERE c.relnamespace = pg_catalog.to_regnamespace(pg_catalog.current_schema())::oid AND c.relkind = 'r';
GRANT SELECT ON compat.user_tables, compat.user_segments, compat.user_lobs TO gxr_usuario;
