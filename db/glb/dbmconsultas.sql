-- The database manager's saved queries, offered in the console's drop-down.
CREATE TABLE gxr.glb_dbmconsultas (
  iddbmconsultas numeric(10)   PRIMARY KEY,
  descricao      varchar(200)  NOT NULL,
  sqltext        text          NOT NULL,
  rowid          text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
GRANT SELECT ON gxr.glb_dbmconsultas TO gxr_usuario;

INSERT INTO gxr.glb_dbmconsultas (iddbmconsultas, descricao, sqltext) VALUES
  (1, 'Sessões abertas no banco',
   E'SELECT pid, usename, application_name, client_addr, state, backend_start, query_start\n'
   || '  FROM pg_stat_activity WHERE datname = current_database() ORDER BY backend_start'),
  (2, 'Tabelas por tamanho',
   E'SELECT c.relname AS tabela, pg_size_pretty(pg_total_relation_size(c.oid)) AS tamanho\n'
   || E'  FROM pg_class c WHERE c.relnamespace = ''gxr''::regnamespace AND c.relkind = ''r''\n'
   || ' ORDER BY pg_total_relation_size(c.oid) DESC'),
  (3, 'Objetos inválidos', 'SELECT object_type, object_name FROM user_objects WHERE status <> ''VALID'' ORDER BY 1, 2');
