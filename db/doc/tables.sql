-- Document module: documents of a user made of pages (files kept in the customer's bucket,
-- folder "documentos"), shared with other users or groups. Users read the views; every write
-- goes through pkgdoc.

CREATE SEQUENCE gxr.seq_doc_categoria START 100;
CREATE TABLE gxr.doc_categoria (
  idcategoria numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_doc_categoria'),
  titulo      varchar(100) NOT NULL,
  boolativo   numeric(1)   NOT NULL DEFAULT 1,
  rowid       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
COMMENT ON TABLE gxr.doc_categoria IS 'Categorias de documentos';

CREATE SEQUENCE gxr.seq_doc_documento;
CREATE TABLE gxr.doc_documento (
  iddocumento   numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_doc_documento'),
  titulo        varchar(200) NOT NULL,
  idcategoria   numeric(10)  NOT NULL REFERENCES gxr.doc_categoria,
  dhcadastro    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  codusuario    integer      NOT NULL REFERENCES gxr.glb_usuario,
  dtvalidade    timestamp(0),
  dtrevisao     timestamp(0),
  numerorevisao varchar(30),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX doc_documento_usuario ON gxr.doc_documento (codusuario);
COMMENT ON TABLE gxr.doc_documento IS 'Documentos de um usuário';

-- A page is one file: its object is documentos/doc_<20 digits of the key><extension>.
CREATE SEQUENCE gxr.seq_doc_documentopaginas;
CREATE TABLE gxr.doc_documentopaginas (
  iddocumentopagina numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_doc_documentopaginas'),
  iddocumento       numeric(12)  NOT NULL REFERENCES gxr.doc_documento,
  descricao         varchar(200),
  tamanhobytes      numeric(15),
  dhinclusao        timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  arquivoorigem     varchar(400),
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX doc_documentopaginas_documento ON gxr.doc_documentopaginas (iddocumento);
COMMENT ON TABLE gxr.doc_documentopaginas IS 'Páginas (arquivos) dos documentos';

-- With whom (a user or a group) a document is shared; constpcompart: constants of group 70.
CREATE SEQUENCE gxr.seq_doc_documentocompart;
CREATE TABLE gxr.doc_documentocompart (
  iddocumentocompart numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_doc_documentocompart'),
  iddocumento        numeric(12)  NOT NULL REFERENCES gxr.doc_documento ON DELETE CASCADE,
  codusuario         integer      NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  constpcompart      numeric(10),
  dhcompart          timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (iddocumento, codusuario)
);
CREATE INDEX doc_documentocompart_usuario ON gxr.doc_documentocompart (codusuario);
COMMENT ON TABLE gxr.doc_documentocompart IS 'Compartilhamento dos documentos';
