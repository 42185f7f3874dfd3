-- Pending-issue alerts of the main window. An alert holds a statement that the program runs
-- with the user's own rights: when it returns a row, the alert pops up with that row's
-- "Mensagem". consTpAcao 5001: its button opens the module whose class is in "Parametro".
CREATE SEQUENCE gxr.seq_cdp_alerta START 1000;
CREATE TABLE gxr.cdp_alerta (
  idalerta     numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_cdp_alerta'),
  titulo       varchar(100)  NOT NULL,
  sqlalerta    text          NOT NULL,
  constpacao   numeric(10),
  parametro    varchar(200),
  imagembotao  numeric(10),
  boolativo    numeric(1)    NOT NULL DEFAULT 1,
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- Who receives an alert: a user or a group.
CREATE SEQUENCE gxr.seq_cdp_alertausuario;
CREATE TABLE gxr.cdp_alertausuario (
  idalertaacesso numeric(10) NOT NULL UNIQUE DEFAULT nextval('gxr.seq_cdp_alertausuario'),
  idalerta     numeric(10)   NOT NULL REFERENCES gxr.cdp_alerta ON DELETE CASCADE,
  codusuario   integer       NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (idalerta, codusuario)
);

-- The active alerts addressed to the logged-on user or to one of his groups.
CREATE VIEW gxr.vw_cdp_alertagxr WITH (security_barrier) AS
  SELECT a.idalerta, a.titulo, a.sqlalerta, a.constpacao, a.parametro, a.imagembotao, a.rowid
    FROM gxr.cdp_alerta a
   WHERE a.boolativo = 1
     AND EXISTS (SELECT 1 FROM gxr.cdp_alertausuario d
                  WHERE d.idalerta = a.idalerta
                    AND d.codusuario IN (SELECT z.codusuario FROM gxr.vw_glb_usuarioatual z));

GRANT SELECT ON gxr.vw_cdp_alertagxr TO gxr_usuario;
