-- Messages to users: a notice shown once to each user when one of the named screens opens.
CREATE SEQUENCE gxr.seq_msg_mensagem;
CREATE TABLE gxr.msg_mensagem (
  codmensagem   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_msg_mensagem'),
  titulo        varchar(200),
  textomensagem text         NOT NULL,   -- rich text (RTF or HTML)
  consativa     numeric(1)   NOT NULL DEFAULT 1,
  dhcadastro    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- The screens (class names in capitals) on whose opening a message shows.
CREATE TABLE gxr.msg_ondemostrar (
  codmensagem numeric(10)  NOT NULL REFERENCES gxr.msg_mensagem ON DELETE CASCADE,
  nomeclasse  varchar(100) NOT NULL,
  rowid       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codmensagem, nomeclasse)
);
-- Who has read which message.
CREATE TABLE gxr.msg_usuarioleu (
  codmensagem numeric(10)  NOT NULL REFERENCES gxr.msg_mensagem ON DELETE CASCADE,
  codusuario  integer      NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  dhleitura   timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codmensagem, codusuario)
);

-- The program reads these tables and marks its own reading directly; a user sees and writes
-- only his own reading rows.
GRANT SELECT ON gxr.msg_mensagem, gxr.msg_ondemostrar TO gxr_usuario;
GRANT SELECT, INSERT ON gxr.msg_usuarioleu TO gxr_usuario;
ALTER TABLE gxr.msg_usuarioleu ENABLE ROW LEVEL SECURITY;
CREATE POLICY msg_usuarioleu_proprio_le ON gxr.msg_usuarioleu FOR SELECT TO gxr_usuario
  USING (codusuario = pkgkova.kvgetuser());
CREATE POLICY msg_usuarioleu_proprio_grava ON gxr.msg_usuarioleu FOR INSERT TO gxr_usuario
  WITH CHECK (codusuario = pkgkova.kvgetuser());
