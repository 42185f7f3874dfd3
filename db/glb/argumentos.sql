-- Alternative spreadsheet column names and explanations of package arguments, read by the
-- import wizard next to user_arguments. Names in upper case, as user_arguments gives them;
-- NomesAlternativos holds each name between "#" ("#NOME#DESCRICAO#").
CREATE TABLE gxr.glb_argumentos (
  nomepacote        varchar(128) NOT NULL,
  nomefuncao        varchar(128) NOT NULL,
  nomeargumento     varchar(128) NOT NULL,
  nomesalternativos varchar(500),
  explicacao        varchar(500),
  rowid             text NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (nomepacote, nomefuncao, nomeargumento)
);
REVOKE ALL ON gxr.glb_argumentos FROM PUBLIC;
GRANT SELECT ON gxr.glb_argumentos TO gxr_usuario;
