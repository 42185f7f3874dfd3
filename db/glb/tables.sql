-- Global area: settings and the users of the system.

CREATE SEQUENCE gxr.seq_glb_config;
CREATE TABLE gxr.glb_config (
  idconfig   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_config'),
  secaochave varchar(200) NOT NULL UNIQUE,
  valorchave varchar(4000),
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
COMMENT ON TABLE gxr.glb_config IS 'Settings of the installation: key is SECTION_KEY in upper case';

-- A user of the system is a database login role (login); kvGetUser maps the role to its code.
CREATE TABLE gxr.glb_usuario (
  codusuario integer      PRIMARY KEY,
  login      varchar(63)  NOT NULL,
  nome       varchar(100) NOT NULL,
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE UNIQUE INDEX glb_usuario_login ON gxr.glb_usuario (lower(login));
