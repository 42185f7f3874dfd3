-- The maker's tools: registered programs and their published files, the customers'
-- databases with their checks and synchronisation, release history. Writes are for the
-- maker's administrators (glb_exigeadminkova).

-- A published file of a program; the version arrives in its four parts (empty from the first
-- missing one on). On insert without a codapp the program's code is used.
CREATE PROCEDURE pkgkova.appcad(
  psacao text, INOUT piidapp numeric, picodsistema numeric, picodapp numeric, psnomedoarquivo text, pscaminho text,
  piversaomajor numeric, piversaominor numeric, piversaorelease numeric, piversaobuild numeric, psmd5 text,
  pddhatualizacao timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vversao text;
BEGIN
  PERFORM glb_exigeadminkova();
  IF upper(coalesce(psacao, '')) IN ('I', 'U') THEN
    IF coalesce(psnomedoarquivo, '') = '' THEN PERFORM erro_negocio('Informe o nome do arquivo.'); END IF;
    IF piversaomajor IS NOT NULL THEN
      vversao := piversaomajor::bigint::text;
      IF piversaominor IS NOT NULL THEN
        vversao := vversao || '.' || piversaominor::bigint::text;
        IF piversaorelease IS NOT NULL THEN
          vversao := vversao || '.' || piversaorelease::bigint::text;
          IF piversaobuild IS NOT NULL THEN vversao := vversao || '.' || piversaobuild::bigint::text; END IF;
        END IF;
      END IF;
    END IF;
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    INSERT INTO kova_app (codapp, codsistema, nomedoarquivo, caminho, versao, md5, dhatualizacao)
    VALUES (coalesce(picodapp, picodsistema, 0), picodsistema, psnomedoarquivo, coalesce(pscaminho, ''), vversao,
            psmd5, coalesce(pddhatualizacao, localtimestamp(0)))
    RETURNING idapp INTO piidapp;
  WHEN 'U' THEN
    UPDATE kova_app SET codsistema = coalesce(picodsistema, codsistema), codapp = coalesce(picodapp, codapp),
           nomedoarquivo = psnomedoarquivo, caminho = coalesce(pscaminho, ''), versao = vversao, md5 = psmd5,
           dhatualizacao = coalesce(pddhatualizacao, dhatualizacao)
     WHERE idapp = piidapp;
    IF NOT FOUND THEN PERFORM erro_negocio('Arquivo do aplicativo não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM kova_app WHERE idapp = piidapp;
    IF NOT FOUND THEN PERFORM erro_negocio('Arquivo do aplicativo não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- The lowest version of a program that the database accepts: the version of its last build.
CREATE PROCEDURE pkgkova.versaominimacad(picodsistema numeric, psversao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  IF psversao IS NOT NULL AND psversao !~ '^[0-9]+(\.[0-9]+){0,3}$' THEN
    PERFORM erro_negocio('Versão inválida: ' || psversao);
  END IF;
  UPDATE glb_sistema SET versaominima = psversao WHERE codsistema = picodsistema;
  IF NOT FOUND THEN PERFORM erro_negocio('Aplicação não encontrada.'); END IF;
END $$;

-- Customers as the maker's register reads them (the persons' area holds the tables).
CREATE VIEW gxr.vw_glb_cliente AS
  SELECT c.codcliente, c.conssituacao, p.nome AS v_nome, coalesce(p.apelido, p.nome) AS v_apelido, c.rowid
    FROM gxr.glb_cliente c JOIN gxr.glb_pessoa p ON p.codpessoa = c.codcliente;
GRANT SELECT ON gxr.vw_glb_cliente TO gxr_usuario;

-- The customers' databases: the connection's host name (or "KOVAAWS", the maker's cloud),
-- the schema user, port and database. No password: each workstation keeps its own
-- (installation settings or libpq's password file).
CREATE SEQUENCE gxr.seq_kova_conexao;
CREATE TABLE gxr.kova_conexao (
  codconexao    numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_kova_conexao'),
  codcliente    numeric(10)  NOT NULL REFERENCES gxr.glb_cliente,
  nomeconexao   varchar(200) NOT NULL,
  nomeusuario   varchar(63)  NOT NULL,
  tablespaceidx varchar(63),
  boolativo     numeric(1)   NOT NULL DEFAULT 1 CHECK (boolativo IN (0, 1)),
  porta         numeric(5),
  nomebanco     varchar(63),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE VIEW gxr.vw_kova_conexao WITH (security_barrier) AS
  SELECT k.codcliente, k.codconexao, c.v_apelido AS v_cliente, k.nomeconexao, k.nomeusuario, k.tablespaceidx,
         concat(k.nomeusuario, '@', k.nomeconexao) AS v_conexao, k.boolativo, k.porta, k.nomebanco, c.conssituacao,
         k.rowid
    FROM gxr.kova_conexao k JOIN gxr.vw_glb_cliente c ON c.codcliente = k.codcliente
   WHERE gxr.glb_adminkova();
GRANT SELECT ON gxr.vw_kova_conexao TO gxr_usuario;

CREATE PROCEDURE pkgkova.conexaocad(
  psacao text, INOUT picodconexao numeric, picodcliente numeric, psnomeconexao text, psnomeusuario text,
  pstablespaceidx text, piboolativo numeric, piporta numeric, psnomebanco text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  IF upper(coalesce(psacao, '')) IN ('I', 'U') THEN
    IF picodcliente IS NULL THEN PERFORM erro_negocio('Informe o cliente.'); END IF;
    IF coalesce(psnomeconexao, '') = '' THEN PERFORM erro_negocio('Informe o nome da conexão.'); END IF;
    IF coalesce(psnomeusuario, '') = '' THEN PERFORM erro_negocio('Informe o nome do usuário.'); END IF;
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    INSERT INTO kova_conexao (codcliente, nomeconexao, nomeusuario, tablespaceidx, boolativo, porta, nomebanco)
    VALUES (picodcliente, psnomeconexao, psnomeusuario, pstablespaceidx, coalesce(piboolativo, 1), piporta,
            psnomebanco)
    RETURNING codconexao INTO picodconexao;
  WHEN 'U' THEN
    UPDATE kova_conexao SET codcliente = picodcliente, nomeconexao = psnomeconexao, nomeusuario = psnomeusuario,
           tablespaceidx = pstablespaceidx, boolativo = coalesce(piboolativo, 1), porta = piporta,
           nomebanco = psnomebanco
     WHERE codconexao = picodconexao;
    IF NOT FOUND THEN PERFORM erro_negocio('Conexão não encontrada.'); END IF;
  WHEN 'D' THEN
    DELETE FROM kova_conexao WHERE codconexao = picodconexao;
    IF NOT FOUND THEN PERFORM erro_negocio('Conexão não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Customer side: the disk of the database server as "df -h" shows it (size, used, avail,
-- pcent), kept by the server's own maintenance (a row per file system; the first is read).
CREATE TABLE gxr.glb_espacoemdisco (
  sistemaarquivos varchar(200),
  size            varchar(20),
  used            varchar(20),
  avail           varchar(20),
  pcent           varchar(10),
  montadoem       varchar(200),
  rowid           text NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
GRANT SELECT ON gxr.glb_espacoemdisco TO gxr_usuario;

-- "50G", "1.5T", "512M", "20K", "300" (bytes) → bytes; NULL for anything else.
CREATE FUNCTION pkgkova.tamanhodisco(pstamanho text) RETURNS numeric
  LANGUAGE sql IMMUTABLE
  AS $$
  SELECT CASE WHEN m IS NULL THEN NULL
              ELSE round(replace(m[1], ',', '.')::numeric
                         * power(1024::numeric, CASE WHEN coalesce(m[2], '') = '' THEN 0
                                                     ELSE position(upper(m[2]) IN 'KMGTP') END))
         END
    FROM (SELECT regexp_match(btrim(pstamanho), '^([0-9]+(?:[.,][0-9]+)?)\s*([KMGTPkmgtp]?)i?[Bb]?$') AS m) x $$;

-- The digits of a text ("41%" → "41").
CREATE FUNCTION pkgkova.kvonlydigits(pstexto text) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT nullif(regexp_replace(pstexto, '[^0-9]', '', 'g'), '') $$;

-- Customer side: the database's space. The maximum is the setting BANCO_TAMANHOMAXIMO (bytes)
-- when set, else the database plus the free disk; "used" is what the system's tables and
-- their indexes take.
CREATE SCHEMA sys AUTHORIZATION gxr_owner;
GRANT USAGE ON SCHEMA sys TO gxr_usuario;
CREATE VIEW sys.vw_kova_espacobd AS
  WITH v AS (
    SELECT pg_catalog.pg_database_size(pg_catalog.current_database())::numeric AS atual,
           (SELECT coalesce(sum(pg_catalog.pg_total_relation_size(c.oid)), 0)::numeric
              FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
             WHERE c.relkind = 'r' AND n.nspname IN ('gxr', 'compat')) AS usado,
           (SELECT nullif(regexp_replace(g.valorchave, '[^0-9]', '', 'g'), '')::numeric FROM gxr.glb_config g
             WHERE g.secaochave = 'BANCO_TAMANHOMAXIMO') AS maximo,
           (SELECT pkgkova.tamanhodisco(d.avail) FROM gxr.glb_espacoemdisco d ORDER BY d.rowid LIMIT 1) AS livredisco
  ), t AS (
    SELECT atual, usado, greatest(coalesce(maximo, atual + coalesce(livredisco, 0)), atual) AS total FROM v
  )
  SELECT total AS totalbd, atual AS bdatual, round(100 * atual / nullif(total, 0), 2) AS percatual,
         total - atual AS naoalocado, usado AS bdusado, round(100 * usado / nullif(total, 0), 2) AS percusado,
         atual - usado AS bdlivre, total - usado AS disponivel,
         round(100 * (total - usado) / nullif(total, 0), 2) AS percdisponivel
    FROM t;
GRANT SELECT ON sys.vw_kova_espacobd TO gxr_usuario;

-- Release history and its change notes.
CREATE VIEW gxr.vw_glb_sistemaversao AS
  SELECT v.idsistemaversao, v.versaomajor, v.versaominor, v.dhlancamento,
         (SELECT count(*) FROM gxr.glb_sistemaversaomuda m WHERE m.idsistemaversao = v.idsistemaversao) AS qtdemudancas,
         v.rowid
    FROM gxr.glb_sistemaversao v;
-- With its release and program for the programs' version history (WQM's); a note meant for
-- the maker's staff only (boolmostrati = 0) is shown to the maker's administrators alone: the
-- server decides, whatever the client asks.
CREATE VIEW gxr.vw_glb_sistemaversaomuda WITH (security_barrier) AS
  SELECT m.idsistemaversaomuda, m.idsistemaversao, m.item, m.codmenu, m.alteracao, m.explicacao,
         m.boolmostrausuario, m.boolmostrati, m.constpmudanca,
         CASE WHEN m.codmenu IS NULL THEN NULL
              ELSE pkgglb.nomecompletomenu(me.descrmenu, me.codmenupai, 1) END AS menuassociado,
         coalesce(m.modulo, (SELECT d.descrmenu FROM gxr.glb_menu d WHERE d.codmenu = me.codmenupai), '') AS modulo,
         m.rowid, v.codsistema, s.descricao AS nomesistema, s.sigla, v.versaomajor, v.versaominor, v.dhlancamento,
         v.versaomajor || '.' || v.versaominor
           || coalesce(' - ' || to_char(v.dhlancamento, 'DD/MM/YYYY'), '') AS nomeversao,
         s.ordemsistema, t.descricao AS v_tpmudanca
    FROM gxr.glb_sistemaversaomuda m
    JOIN gxr.glb_sistemaversao v ON v.idsistemaversao = m.idsistemaversao
    LEFT JOIN gxr.glb_sistema s ON s.codsistema = v.codsistema
    LEFT JOIN gxr.glb_menu me ON me.codmenu = m.codmenu
    LEFT JOIN gxr.glb_constante t ON t.codconstante = m.constpmudanca
   WHERE m.boolmostrati = 1
      OR EXISTS (SELECT 1 FROM gxr.glb_usuario u WHERE u.codusuario = pkgkova.kvgetuser() AND u.consadminkova = 1);
GRANT SELECT ON gxr.vw_glb_sistemaversao, gxr.vw_glb_sistemaversaomuda TO gxr_usuario;

-- The backups taken, for the backups screen (written only by pkgglb.backupcad).
CREATE VIEW gxr.vw_glb_backup WITH (security_barrier) AS
  SELECT b.idbackup, b.descbackup, b.arquivo, b.dhbackup AS dhcriacao, b.codusuario, b.rowid
    FROM gxr.glb_backup b
   WHERE gxr.glb_administrador();
GRANT SELECT ON gxr.vw_glb_backup TO gxr_usuario;

-- Dictionary entries of the maker's screens: grid captions and the editors of the forms the
-- dictionary builds.
CREATE FUNCTION pg_temp.dicionario(pstabela text, pschave text, psdescricao text, paitens text[][]) RETURNS void
  LANGUAGE plpgsql
  AS $$
DECLARE
  vcod numeric;
BEGIN
  INSERT INTO gxr.glb_dicionario (nometabela, nomecampochave, descricao, booleditavel)
  VALUES (pstabela, pschave, psdescricao, 1) RETURNING coddicionario INTO vcod;
  FOR i IN 1 .. array_length(paitens, 1) LOOP
    INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, largura, editor)
    VALUES (vcod, i, paitens[i][2], paitens[i][1], paitens[i][3]::numeric, paitens[i][4]::numeric,
            nullif(paitens[i][5], ''));
  END LOOP;
END $$;
SELECT pg_temp.dicionario('VW_GLB_SISTEMA', 'CODSISTEMA', 'aplicativo', ARRAY[
  ['CODSISTEMA', 'Código', '1', '60', 'Tipo: int' || chr(10) || 'SomenteLeitura: sim'],
  ['SIGLA', 'Sigla', '1', '80', 'Tipo: txt' || chr(10) || 'Maiúsculas: sim'],
  ['APELIDO', 'Apelido', '1', '140', 'Tipo: txt'],
  ['DESCRICAO', 'Descrição', '1', '260', 'Tipo: txt'],
  ['VERSAOMINIMA', 'Versão mínima', '1', '100', 'Tipo: txt' || chr(10) || 'Obrigatório: não'],
  ['V_CONSATIVO', 'Ativo', '1', '60', 'Tipo: bool'],
  ['V_ULTIMAATUALIZACAO', 'Última atualização', '1', '140', 'Tipo: dth' || chr(10) || 'SomenteLeitura: sim' || chr(10) || 'Obrigatório: não']]);
SELECT pg_temp.dicionario('VW_KOVA_APP', 'IDAPP', 'componente de aplicativo', ARRAY[
  ['CODAPP', 'Código APP', '1', '70', ''], ['NOMEDOARQUIVO', 'Arquivo', '1', '200', ''],
  ['CAMINHO', 'Caminho', '1', '120', ''], ['V_VERSAO', 'Versão', '1', '90', ''],
  ['DHATUALIZACAO', 'Atualizado em', '1', '140', ''], ['MD5', 'MD5', '1', '250', '']]);
SELECT pg_temp.dicionario('VW_GLB_BACKUP', 'IDBACKUP', 'cópia de segurança', ARRAY[
  ['IDBACKUP', 'Código', '1', '60', ''], ['DESCBACKUP', 'Descrição', '1', '300', ''],
  ['ARQUIVO', 'Arquivo', '1', '360', ''], ['DHCRIACAO', 'Criado em', '1', '140', '']]);
SELECT pg_temp.dicionario('USER_JOBS', 'JOB', 'job', ARRAY[
  ['JOB', 'ID', '1', '50', 'Tipo: int' || chr(10) || 'SomenteLeitura: sim' || chr(10) || 'Obrigatório: não'],
  ['LAST_DATE', 'Última execução', '1', '140', 'Tipo: dth' || chr(10) || 'SomenteLeitura: sim' || chr(10) || 'Obrigatório: não'],
  ['NEXT_DATE', 'Próxima execução', '1', '140', 'Tipo: dth' || chr(10) || 'Obrigatório: não' || chr(10) || 'Rótulo: Quando'],
  ['THIS_DATE', 'Execução atual começou em', '1', '140', 'Tipo: dth' || chr(10) || 'SomenteLeitura: sim' || chr(10) || 'Obrigatório: não'],
  ['BROKEN', 'Quebrado', '1', '70', 'Tipo: txt' || chr(10) || 'SomenteLeitura: sim' || chr(10) || 'Obrigatório: não'],
  ['FAILURES', 'Falhas', '1', '50', 'Tipo: int' || chr(10) || 'SomenteLeitura: sim' || chr(10) || 'Obrigatório: não'],
  ['WHAT', 'Comando', '1', '380', 'Tipo: obs' || chr(10) || 'Rótulo: O que'],
  ['INTERVAL', 'Regra do intervalo entre execuções', '1', '200', 'Tipo: txt' || chr(10) || 'Obrigatório: não' || chr(10) || 'Rótulo: Como']]);
SELECT pg_temp.dicionario('VW_GLB_SISTEMAVERSAO', 'IDSISTEMAVERSAO', 'versão', ARRAY[
  ['IDSISTEMAVERSAO', 'ID Versão', '1', '70', ''], ['VERSAOMAJOR', 'Versão Principal', '1', '100', ''],
  ['VERSAOMINOR', 'Sub versão', '1', '80', ''], ['DHLANCAMENTO', 'Dt.Lançamento', '1', '130', ''],
  ['QTDEMUDANCAS', 'Mudanças', '1', '70', '']]);
SELECT pg_temp.dicionario('VW_GLB_SISTEMAVERSAOMUDA', 'IDSISTEMAVERSAOMUDA', 'mudança', ARRAY[
  ['IDSISTEMAVERSAOMUDA', 'ID Mudança', '1', '75', ''], ['ITEM', 'Item', '1', '40', ''],
  ['CONSTPMUDANCA', 'Tipo da mudança', '1', '95', ''], ['MENUASSOCIADO', 'Menu associado', '1', '220', ''],
  ['MODULO', 'Módulo', '1', '120', ''], ['ALTERACAO', 'Alteração', '1', '300', ''],
  ['EXPLICACAO', 'Explicação', '0', '300', ''], ['BOOLMOSTRAUSUARIO', 'Usuário vê?', '1', '75', ''],
  ['BOOLMOSTRATI', 'TI vê?', '1', '60', '']]);
SELECT pg_temp.dicionario('USER_DB_LINKS', 'DB_LINK', 'conexão entre bancos', ARRAY[
  ['DB_LINK', 'Nome da conexão', '1', '160', ''], ['USERNAME', 'Usuário remoto', '1', '120', ''],
  ['HOST', 'String de conexão', '1', '360', ''], ['CREATED', 'Criado em', '1', '130', ''],
  ['SENHA', 'Senha', '0', '0', '']]);
SELECT pg_temp.dicionario('KOVA_CONEXAO', 'CODCONEXAO', 'conexão de cliente', ARRAY[
  ['V_CLIENTE', 'Apelido Cliente', '1', '140', ''], ['NOMECONEXAO', 'Nome conexão (TNS)', '1', '150', ''],
  ['NOMEUSUARIO', 'Usuário conexão', '1', '110', ''], ['VERSAOGXR', 'Versão GXR', '1', '80', ''],
  ['V_TAMANHOTOTAL', 'Espaço total', '1', '90', ''], ['V_TAMANHOUSADO', 'Usado', '1', '90', ''],
  ['V_ESPACOLIVRE', 'Livre', '1', '90', ''], ['PERCUSADO', '% Usado', '1', '60', ''],
  ['V_BDTOTAL', 'Máximo', '1', '90', ''], ['V_BDATUAL', 'Atual', '1', '90', ''],
  ['BDPERCATUAL', '% Tamanho', '1', '70', ''], ['V_BDNAOALOCADO', 'Não alocado', '1', '90', ''],
  ['V_BDUSADO', 'Usado ', '1', '90', ''], ['BDPERCUSADO', '% Usado ', '1', '60', ''],
  ['V_BDLIVRE', 'Livre ', '1', '90', ''], ['V_BDDISPONIVEL', 'Disponível', '1', '90', ''],
  ['BDPERCDISPONIVEL', '% Disponível', '1', '80', '']]);
