-- Global area: settings, users and rights, menus, constants, dictionary, documents,
-- follow-up notes, holidays, letter templates, reports, releases and standard texts.
-- Keys come from one sequence per table; the writing procedures of pkgglb assign them.

CREATE SEQUENCE gxr.seq_glb_config;
CREATE TABLE gxr.glb_config (
  idconfig   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_config'),
  secaochave varchar(200) NOT NULL UNIQUE,
  valorchave varchar(4000),
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
COMMENT ON TABLE gxr.glb_config IS 'Settings of the installation: key is SECTION_KEY in upper case';

-- Departments.
CREATE SEQUENCE gxr.seq_glb_depto;
CREATE TABLE gxr.glb_depto (
  coddepto   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_depto'),
  descrdepto varchar(100) NOT NULL,
  apelido    varchar(30),
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- A user of the system is a database login role ("login", the logon name); kvGetUser maps
-- the role to its code. Groups (consgrupo 82, 83) are rows of the same table without a role.
-- No password digest is kept here: the server checks the role's own (SCRAM) password.
CREATE SEQUENCE gxr.seq_glb_usuario START 1000;
CREATE TABLE gxr.glb_usuario (
  codusuario         integer      PRIMARY KEY,
  login              varchar(63)  NOT NULL,
  nome               varchar(100) NOT NULL,
  apelido            varchar(30),
  conssituacao       numeric(10)  NOT NULL DEFAULT 31,
  consgrupo          numeric(10)  NOT NULL DEFAULT 81,
  coddepto           numeric(10)  REFERENCES gxr.glb_depto,
  funcao             varchar(60),
  email              varchar(200),
  telefone           varchar(30),
  dhcadastro         timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  conssenhapadrao    numeric(1)   NOT NULL DEFAULT 0,
  consadminkova      numeric(1)   NOT NULL DEFAULT 0,
  consadminsistema   numeric(1)   NOT NULL DEFAULT 0,
  consacessosistema  numeric(1)   NOT NULL DEFAULT 1,
  conexoespermitidas numeric(2)   NOT NULL DEFAULT 1,
  -- profile returned at logon
  codsetor           varchar(20),
  planadm            varchar(20),
  equivalente        numeric(10),
  mostrapend         varchar(1),
  limitafilial       varchar(1),
  empresapadrao      numeric(10),
  siglaspa           varchar(10),
  codsol             numeric(10),
  email_host         varchar(200),
  email_portasmtp    varchar(10),
  suporte            numeric(1),
  -- preferences stored at log-off
  menuacessorapido   varchar(4000),
  boolpendencias     numeric(1),
  intervalo          numeric(10),
  usacorretor        numeric(1),
  usaautocorrecao    numeric(1),
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE UNIQUE INDEX glb_usuario_login ON gxr.glb_usuario (lower(login));

-- Members of groups (both codes are rows of glb_usuario).
CREATE TABLE gxr.glb_relusuariogrupo (
  codgrupo   integer NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  codusuario integer NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  rowid      text    NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codgrupo, codusuario)
);

-- Companies, stock places and stock operations released to a user (rows kept by rowid).
CREATE TABLE gxr.glb_relusuarioempresa (
  codusuario integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  codempresa numeric(10) NOT NULL,
  rowid      text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codusuario, codempresa)
);
CREATE TABLE gxr.glb_relusuariolocalest (
  codusuario      integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  codlocalestoque numeric(10) NOT NULL,
  rowid           text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codusuario, codlocalestoque)
);
CREATE TABLE gxr.glb_relusuariooperacao (
  codusuario  integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  codoperacao numeric(10) NOT NULL,
  rowid       text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codusuario, codoperacao)
);

-- Generic code table: constants in groups; a code is unique across all groups.
CREATE SEQUENCE gxr.seq_glb_constantegrupo START 10000;
CREATE TABLE gxr.glb_constantegrupo (
  codgrupo  numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_constantegrupo'),
  descricao varchar(100) NOT NULL,
  rowid     text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_constante START 100000;
CREATE TABLE gxr.glb_constante (
  codconstante numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_constante'),
  codgrupo     numeric(10)  NOT NULL REFERENCES gxr.glb_constantegrupo,
  abrev        varchar(20),
  descricao    varchar(100) NOT NULL,
  explicacao   varchar(4000),
  boolativo    numeric(1)   NOT NULL DEFAULT 1,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- Reports stored in the database (definition in "relatorio").
CREATE SEQUENCE gxr.seq_glb_relatorio;
CREATE TABLE gxr.glb_relatorio (
  codrelatorio   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_relatorio'),
  boolativo      numeric(1)   NOT NULL DEFAULT 1,
  descrrelatorio varchar(200) NOT NULL,
  dtrevisao      timestamp(0),
  relatorio      bytea,
  rowid          text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- Menu entries; a grant is a row of glb_menuusuario for a user or a group;
-- glb_usuariomenu keeps a user's own marks (open at start, quick access).
CREATE SEQUENCE gxr.seq_glb_menu START 1000;
CREATE TABLE gxr.glb_menu (
  codmenu            numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_menu'),
  codmenupai         numeric(10)  REFERENCES gxr.glb_menu,
  ordem              numeric(5)   NOT NULL DEFAULT 0,
  constipo           numeric(10)  NOT NULL,
  consativo          numeric(1)   NOT NULL DEFAULT 1,
  descrmenu          varchar(100) NOT NULL,
  codrelatorio       numeric(10)  REFERENCES gxr.glb_relatorio,
  comando            varchar(200),
  boolacessorestrito numeric(1)   NOT NULL DEFAULT 0,
  boolsemprepequeno  numeric(1)   NOT NULL DEFAULT 0,
  booliniciagrupo    numeric(1)   NOT NULL DEFAULT 0,
  idimageminterna    numeric(10),
  boolpoderepetir    numeric(1)   NOT NULL DEFAULT 0,
  -- the application whose menu holds the entry (GXR's own menu: none) and the entry's
  -- sequence code, by which that application checks its grants
  codsistema         numeric(10),
  sequencia          numeric(10),
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_menuusuario (
  codmenu    numeric(10) NOT NULL REFERENCES gxr.glb_menu ON DELETE CASCADE,
  codusuario integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  rowid      text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codmenu, codusuario)
);
CREATE TABLE gxr.glb_usuariomenu (
  codusuario  integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  codmenu     numeric(10) NOT NULL REFERENCES gxr.glb_menu ON DELETE CASCADE,
  booliniciar numeric(1)  NOT NULL DEFAULT 0,
  boolrapido  numeric(1)  NOT NULL DEFAULT 0,
  rowid       text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codusuario, codmenu)
);

-- Tables of the system known to the dictionary, the change log and attachments.
CREATE SEQUENCE gxr.seq_glb_tabelasistema START 1000;
CREATE TABLE gxr.glb_tabelasistema (
  codtabelasistema numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_tabelasistema'),
  tabela           varchar(100) NOT NULL,
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE UNIQUE INDEX glb_tabelasistema_tabela ON gxr.glb_tabelasistema (upper(tabela));

-- Data dictionary: one entry per base table or view, one row per column.
CREATE SEQUENCE gxr.seq_glb_dicionario START 1000;
CREATE TABLE gxr.glb_dicionario (
  coddicionario    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_dicionario'),
  codtabelasistema numeric(10)  REFERENCES gxr.glb_tabelasistema,
  nometabela       varchar(100) NOT NULL,
  nomecampochave   varchar(100),
  campodescricao   varchar(100),
  descricao        varchar(200),
  conspossuifilha  numeric(1)   NOT NULL DEFAULT 0,
  conspossuipai    numeric(1)   NOT NULL DEFAULT 0,
  consusarowid     numeric(1)   NOT NULL DEFAULT 0,
  consmostralog    numeric(1)   NOT NULL DEFAULT 0,
  consmostradoc    numeric(1)   NOT NULL DEFAULT 0,
  consmostrafup    numeric(1)   NOT NULL DEFAULT 0,
  booleditavel     numeric(1)   NOT NULL DEFAULT 0,
  campofup         varchar(100),
  campodescfup     varchar(100),
  consassuntofup   numeric(10),
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_dicionariocampo;
CREATE TABLE gxr.glb_dicionariocampo (
  iddicionariocampo numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_dicionariocampo'),
  coddicionario     numeric(10)  NOT NULL REFERENCES gxr.glb_dicionario ON DELETE CASCADE,
  coditem           numeric(5)   NOT NULL,
  conslogar         numeric(1)   NOT NULL DEFAULT 0,
  descricao         varchar(200),
  nomecoluna        varchar(100) NOT NULL,
  consvisivel       numeric(1)   NOT NULL DEFAULT 1,
  largura           numeric(5),
  editor            varchar(4000),
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (coddicionario, nomecoluna)
);

-- Change log of records (table code + key), written by pkgfuncoesdados.
CREATE SEQUENCE gxr.seq_glb_log;
CREATE TABLE gxr.glb_log (
  codlog           numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_log'),
  codusuarioacao   integer,
  codtabelasistema numeric(10),
  codpk            numeric(20),
  constpacao       numeric(10),
  dhacao           timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  descracao        text,
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- The log, the notes and the attachments of one record are read by its table and key.
CREATE INDEX glb_log_registro ON gxr.glb_log (codtabelasistema, codpk);
-- Attachments: content in the database (place 65) or in cloud storage (66, 84).
CREATE SEQUENCE gxr.seq_glb_documento;
CREATE TABLE gxr.glb_documento (
  coddocumento      numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_documento'),
  descrdocumento    varchar(200),
  arquivoorigem     varchar(400),
  dhcadastro        timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  dtvalidade        timestamp(0),
  dtrevisao         timestamp(0),
  conslocalgravacao numeric(10)  NOT NULL DEFAULT 65,
  conteudo          bytea,
  tamanhobytes      numeric(12),
  -- The records that use the document, kept by the triggers of glb_documentorel.
  relacionamentos     numeric(10)  NOT NULL DEFAULT 0,
  descrelacionamentos varchar(4000),
  codusuario        integer,     -- who stored it (its owner)
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_documentorel (
  coddocumento     numeric(12) NOT NULL REFERENCES gxr.glb_documento ON DELETE CASCADE,
  codtabelasistema numeric(10) NOT NULL,
  codpk            numeric(20) NOT NULL,
  rowid            text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (coddocumento, codtabelasistema, codpk)
);
CREATE INDEX glb_documentorel_registro ON gxr.glb_documentorel (codtabelasistema, codpk);

-- Follow-up notes of a record; notes are only added.
CREATE SEQUENCE gxr.seq_glb_followup;
CREATE TABLE gxr.glb_followup (
  codfollowup      numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_followup'),
  consassunto      numeric(10),
  codpessoa        numeric(10),
  codtabelasistema numeric(10),
  codpk            numeric(20),
  codusuario       integer,
  consmeio         numeric(10),
  contato          varchar(200),
  texto            text,
  dhcadastro       timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX glb_followup_registro ON gxr.glb_followup (codtabelasistema, codpk);

-- Subjects of follow-up notes and the system tables each serves.
CREATE SEQUENCE gxr.seq_glb_followupassunto;
CREATE TABLE gxr.glb_followupassunto (
  codfollowupassunto numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_followupassunto'),
  consautomatico     numeric(1)   NOT NULL DEFAULT 0,
  consmeio           numeric(10),
  descrassunto       varchar(200) NOT NULL,
  rowid              text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_followupassuntoreltabsist (
  codfollowupassunto numeric(10) NOT NULL REFERENCES gxr.glb_followupassunto ON DELETE CASCADE,
  codtabelasistema   numeric(10) NOT NULL REFERENCES gxr.glb_tabelasistema ON DELETE CASCADE,
  rowid              text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codfollowupassunto, codtabelasistema)
);

-- States and cities, with the city's service-tax settings.
CREATE TABLE gxr.glb_estado (
  codestado numeric(10)  PRIMARY KEY,
  sigla     varchar(2)   NOT NULL UNIQUE,
  descricao varchar(100) NOT NULL,
  codibge   numeric(2),
  rowid     text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_estadocidade (
  codestadocidade  numeric(10)  PRIMARY KEY,
  codestado        numeric(10)  NOT NULL REFERENCES gxr.glb_estado,
  cidade           varchar(100) NOT NULL,
  codibge          numeric(7),
  consimpostofixo  numeric(10),
  consdeduziss     numeric(10),
  aliquotamaxima   numeric(7,4),
  dtrevisaolei     timestamp(0),
  observacaoiss    varchar(4000),
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  -- The ISS-rate divisor and the TLS setting of the city's NFS-e web service.
  fatoraliquota    numeric(9,4) NOT NULL DEFAULT 1,
  nfse_ssltype     varchar(20)
);

-- Holidays. A fixed holiday (v_consferiadofixo 1) falls on its day and month every year,
-- any other only on its date. Without rows in glb_feriadoestado/glb_feriadocidade it is
-- national; otherwise it holds in the states and cities listed. A holiday without calendar
-- type holds in every calendar. consautomatico 1: generated by GERARFERIADOSMOVEIS.
CREATE SEQUENCE gxr.seq_glb_feriado;
CREATE TABLE gxr.glb_feriado (
  codferiado        numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_feriado'),
  consautomatico    numeric(1)   NOT NULL DEFAULT 0,
  constpcalendario  numeric(10),
  descricao         varchar(100) NOT NULL,
  dhferiado         timestamp(0) NOT NULL,
  v_consferiadofixo numeric(1)   NOT NULL DEFAULT 0,
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE INDEX glb_feriado_data ON gxr.glb_feriado (dhferiado);
CREATE TABLE gxr.glb_feriadoestado (
  codferiado numeric(10) NOT NULL REFERENCES gxr.glb_feriado ON DELETE CASCADE,
  codestado  numeric(10) NOT NULL REFERENCES gxr.glb_estado,
  rowid      text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codferiado, codestado)
);
CREATE TABLE gxr.glb_feriadocidade (
  codferiado      numeric(10) NOT NULL REFERENCES gxr.glb_feriado ON DELETE CASCADE,
  codestadocidade numeric(10) NOT NULL REFERENCES gxr.glb_estadocidade,
  rowid           text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codferiado, codestadocidade)
);

-- Company groups, economic groups and the staff-operation parameters of a company.
CREATE SEQUENCE gxr.seq_glb_empresagrupo;
CREATE TABLE gxr.glb_empresagrupo (
  codempresagrupo numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_empresagrupo'),
  descrgrupo      varchar(100) NOT NULL,
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_grupoeconomico;
CREATE TABLE gxr.glb_grupoeconomico (
  codgrupoeconomico numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_grupoeconomico'),
  descricao         varchar(100) NOT NULL,
  observacao        varchar(4000),
  boolativo         numeric(1)   NOT NULL DEFAULT 1,
  rowid             text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_empresaparamsro (
  idempresa       numeric(10) PRIMARY KEY,
  diasmpltatraso  numeric(5),
  diasmpltadiant  numeric(5),
  diasmpltrecadm  numeric(5),
  consfuncaoaloc  numeric(10),
  consfuncaocobr  numeric(10),
  idccustoprocdm  numeric(10),
  ftlimitemin     numeric(15,4),
  ftlimitemax     numeric(15,4),
  rowid           text        NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- Named parameters of a company (read by kvGetEmpresaParam).
CREATE TABLE gxr.glb_empresaparam (
  codempresa  numeric(10)  NOT NULL,
  conspublico numeric(1)   NOT NULL DEFAULT 0,
  paramnome   varchar(100) NOT NULL,
  paramvalor  varchar(4000),
  rowid       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codempresa, paramnome)
);

-- E-mail letter templates. senhasmtp is a secret: no view exposes it and the writing
-- procedure keeps the stored one when it receives none.
CREATE SEQUENCE gxr.seq_glb_modelocarta;
CREATE TABLE gxr.glb_modelocarta (
  idmodelocarta   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_modelocarta'),
  descmodelocarta varchar(200) NOT NULL,
  constpcarta     numeric(10),
  conslistanota   numeric(1)   NOT NULL DEFAULT 0,
  cabecalho       text,
  corpo           text,
  rodape          text,
  assunto         varchar(400),
  enderecosmtp    varchar(200),
  usuariosmtp     varchar(200),
  senhasmtp       text,
  emailretorno    varchar(200),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- Registered applications, their activation per group, releases, change notes and
-- planned items.
-- Categories group the applications in the maker's tools.
CREATE SEQUENCE gxr.seq_glb_categoriasistema;
CREATE TABLE gxr.glb_categoriasistema (
  codcategoria    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_categoriasistema'),
  desccategoria   varchar(100) NOT NULL,
  codimagemgxr    numeric(10),
  ordem           numeric(5),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_sistema;
CREATE TABLE gxr.glb_sistema (
  codsistema       numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_sistema'),
  consativo        numeric(1)   NOT NULL DEFAULT 1,
  sigla            varchar(20)  NOT NULL UNIQUE,
  descricao        varchar(200),
  apelido          varchar(60),
  versaominima     varchar(30),
  codcategoria     numeric(10)  REFERENCES gxr.glb_categoriasistema,
  ordemsistema     numeric(5),
  codimagemsistema numeric(10),
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
ALTER TABLE gxr.glb_menu ADD FOREIGN KEY (codsistema) REFERENCES gxr.glb_sistema;
CREATE UNIQUE INDEX glb_menu_sequencia ON gxr.glb_menu (codsistema, sequencia);
CREATE TABLE gxr.glb_sistemagrupo (
  codsistema numeric(10) NOT NULL REFERENCES gxr.glb_sistema ON DELETE CASCADE,
  codgrupo   integer     NOT NULL REFERENCES gxr.glb_usuario ON DELETE CASCADE,
  consativo  numeric(1)  NOT NULL,
  rowid      text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (codsistema, codgrupo)
);
CREATE SEQUENCE gxr.seq_glb_sistemaversao;
CREATE TABLE gxr.glb_sistemaversao (
  idsistemaversao numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_sistemaversao'),
  codsistema      numeric(10)  REFERENCES gxr.glb_sistema,
  versaomajor     numeric(5)   NOT NULL,
  versaominor     numeric(5)   NOT NULL,
  dhlancamento    timestamp(0),
  rowid           text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_sistemaversaomuda;
CREATE TABLE gxr.glb_sistemaversaomuda (
  idsistemaversaomuda numeric(10) PRIMARY KEY DEFAULT nextval('gxr.seq_glb_sistemaversaomuda'),
  idsistemaversao     numeric(10) NOT NULL REFERENCES gxr.glb_sistemaversao,
  item                numeric(5)  NOT NULL,
  codmenu             numeric(10) REFERENCES gxr.glb_menu,
  modulo              varchar(100),
  alteracao           text,
  explicacao          text,
  boolmostrausuario   numeric(1)  NOT NULL DEFAULT 0,
  boolmostrati        numeric(1)  NOT NULL DEFAULT 0,
  constpmudanca       numeric(10),
  rowid               text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (idsistemaversao, item)
);
CREATE SEQUENCE gxr.seq_glb_sistemanovoitem;
CREATE TABLE gxr.glb_sistemanovoitem (
  idsistemanovoitem numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_glb_sistemanovoitem'),
  codsistema        numeric(10)   REFERENCES gxr.glb_sistema,
  conssituacao      numeric(10),
  modulo            varchar(100),
  descricao         varchar(4000),
  boolmostrausuario numeric(1)    NOT NULL DEFAULT 0,
  boolmostrati      numeric(1)    NOT NULL DEFAULT 0,
  constpmudanca     numeric(10),
  emailsolicitante  varchar(200),
  grauprioridade    numeric(5),
  dtpreventrega     timestamp(0),
  horasprevistas    numeric(10,2),
  dhcriacao         timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  rowid             text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- Help documents of an application (a PDF each) and the tables its parameter menu offers.
CREATE SEQUENCE gxr.seq_glb_ajuda;
CREATE TABLE gxr.glb_ajuda (
  codajuda      numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_ajuda'),
  codsistema    numeric(10)  NOT NULL REFERENCES gxr.glb_sistema ON DELETE CASCADE,
  conssituacao  numeric(10),
  versaosistema varchar(30),
  descrajuda    varchar(200) NOT NULL,
  arquivoorigem varchar(400),
  pdf           bytea,
  dhatualizacao timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_sistemamenuparam (
  idsistema      numeric(10) NOT NULL REFERENCES gxr.glb_sistema ON DELETE CASCADE,
  iddicionario   numeric(10) NOT NULL REFERENCES gxr.glb_dicionario ON DELETE CASCADE,
  ordem          numeric(5)  NOT NULL DEFAULT 0,
  boolbegingroup numeric(1)  NOT NULL DEFAULT 0,
  rowid          text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (idsistema, iddicionario)
);
CREATE TABLE gxr.glb_sistemanovoitembaixa (
  idsistemanovoitem   numeric(10)  NOT NULL REFERENCES gxr.glb_sistemanovoitem ON DELETE CASCADE,
  idsistemaversaomuda numeric(10)  NOT NULL REFERENCES gxr.glb_sistemaversaomuda ON DELETE CASCADE,
  tempo               numeric(10,2),
  dhbaixa             timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid               text         NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (idsistemanovoitem, idsistemaversaomuda)
);

-- Standard texts of proposals, their items and the system tables they serve.
CREATE SEQUENCE gxr.seq_glb_texto;
CREATE TABLE gxr.glb_texto (
  idtexto          numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_texto'),
  desctexto        varchar(200) NOT NULL,
  boolcabecalho    numeric(1)   NOT NULL DEFAULT 0,
  boolrodape       numeric(1)   NOT NULL DEFAULT 0,
  titulo           varchar(400),
  texto            text,
  idblobmarcadagua numeric(10),
  idbloblogo       numeric(10),
  rowid            text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_textodet;
CREATE TABLE gxr.glb_textodet (
  idtextodet    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_textodet'),
  idtexto       numeric(10)  NOT NULL REFERENCES gxr.glb_texto ON DELETE CASCADE,
  item          numeric(5)   NOT NULL,
  textoinicial  text,
  complemento   varchar(4000),
  legenda       varchar(400),
  textofinal    text,
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE TABLE gxr.glb_textorel (
  idtexto          numeric(10) NOT NULL REFERENCES gxr.glb_texto ON DELETE CASCADE,
  codtabelasistema numeric(10) NOT NULL REFERENCES gxr.glb_tabelasistema,
  rowid            text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  PRIMARY KEY (idtexto, codtabelasistema)
);

-- Database backups made.
CREATE SEQUENCE gxr.seq_glb_backup;
CREATE TABLE gxr.glb_backup (
  idbackup   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_backup'),
  descbackup varchar(400),
  arquivo    varchar(400) NOT NULL,
  dhbackup   timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  codusuario integer,
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- Addresses and phone numbers registered by pkgfuncoesdados (one row per distinct value).
CREATE SEQUENCE gxr.seq_glb_endereco;
CREATE TABLE gxr.glb_endereco (
  codendereco numeric(12)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_endereco'),
  uf          varchar(2),
  cidade      varchar(100),
  bairro      varchar(100),
  logtipo     varchar(30),
  logradouro  varchar(200),
  cep         varchar(8),
  rowid       text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_glb_telefone;
CREATE TABLE gxr.glb_telefone (
  codtelefone numeric(12) PRIMARY KEY DEFAULT nextval('gxr.seq_glb_telefone'),
  ddd         varchar(3),
  telefone    varchar(20) NOT NULL,
  rowid       text        NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- Binary contents named by settings and records (the logo of the logon screen, say).
-- Users read them; only the packages write them.
CREATE SEQUENCE gxr.seq_glb_blob;
CREATE TABLE gxr.glb_blob (
  codblob      numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_glb_blob'),
  descricao    varchar(200),
  conteudoblob bytea,
  rowid        text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
GRANT SELECT ON gxr.glb_blob TO gxr_usuario;
-- The data layer reads settings straight from the table (TkvOracleSession::GetDBConfig),
-- so every user may read them; writing goes through pkgglb.configcad.
GRANT SELECT ON gxr.glb_config TO gxr_usuario;
