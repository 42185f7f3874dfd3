-- The customers' databases that the script runner connects to: host, port, database and
-- schema user, no password (each workstation keeps its own: installation settings or libpq's
-- password file). Only the maker's administrators see them.
CREATE SEQUENCE gxr.seq_kova_conexao;
CREATE TABLE gxr.kova_conexao (
  codconexao    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_kova_conexao'),
  codcliente    numeric(10)  NOT NULL,
  nomeconexao   varchar(200) NOT NULL,
  nomeusuario   varchar(63)  NOT NULL,
  boolativo     numeric(1)   NOT NULL DEFAULT 1 CHECK (boolativo IN (0, 1)),
  porta         numeric(5),
  nomebanco     varchar(63),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_kova_conexao AS
  SELECT k.codcliente, k.codconexao, k.nomeconexao, k.nomeusuario, concat(k.nomeusuario, '@', k.nomeconexao) AS v_conexao,
         k.boolativo, k.porta, k.nomebanco, k.rowid
    FROM gxr.kova_conexao k
   WHERE EXISTS (SELECT 1 FROM gxr.glb_usuario u WHERE u.codusuario = pkgkova.kvgetuser() AND u.consadminkova = 1);
GRANT SELECT ON gxr.vw_kova_conexao TO gxr_usuario;
