-- Pending issues ("Controle Dinâmico de Pendências"): a user opens an issue for another user
-- or group, classified by a group's subject; comments move its status and carry read marks.
-- PKGCDP writes them all; the views show each user only the issues he created or must resolve.
CREATE SCHEMA pkgcdp AUTHORIZATION gxr_owner;

CREATE SEQUENCE gxr.seq_cdp_grupo;
CREATE TABLE gxr.cdp_grupo (
  idgrupo   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_cdp_grupo'),
  descgrupo varchar(100) NOT NULL,
  rowid     text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- A subject of a group; idusuarioatend (a user or a group) attends its issues by default.
CREATE SEQUENCE gxr.seq_cdp_grupoassunto;
CREATE TABLE gxr.cdp_grupoassunto (
  idgrupoassunto   numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_cdp_grupoassunto'),
  idgrupo          numeric(10)   NOT NULL REFERENCES gxr.cdp_grupo,
  descgrupoassunto varchar(100)  NOT NULL,
  idusuarioatend   integer       REFERENCES gxr.glb_usuario,
  constpassunto    numeric(10),
  explicacao       varchar(4000),
  consativo        numeric(1)    NOT NULL DEFAULT 1,
  rowid            text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_cdp_grupoclassificador;
CREATE TABLE gxr.cdp_grupoclassificador (
  idgrupoclassificador numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_cdp_grupoclassificador'),
  idgrupo              numeric(10)  NOT NULL REFERENCES gxr.cdp_grupo,
  descclassificador    varchar(100) NOT NULL,
  rowid                text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
-- An issue. Statuses (group 6001): 6001 new, 6002 and 6003 open, 6004 attended, 6005 closed.
CREATE SEQUENCE gxr.seq_cdp_pendencia;
CREATE TABLE gxr.cdp_pendencia (
  idpendencia          numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_cdp_pendencia'),
  idpendenciaanterior  numeric(10)   REFERENCES gxr.cdp_pendencia,
  idgrupo              numeric(10)   REFERENCES gxr.cdp_grupo,
  idgrupoassunto       numeric(10)   REFERENCES gxr.cdp_grupoassunto,
  classificacao        varchar(100),
  idsolicitante        integer       NOT NULL REFERENCES gxr.glb_usuario,
  idresponsavel        integer       REFERENCES gxr.glb_usuario,
  dhsolicitacao        timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  dtlimite             timestamp(0),
  dtprevconclusao      timestamp(0),
  descricaosolicitacao varchar(4000) NOT NULL,
  observacoes          varchar(4000),
  consprioridade       numeric(10),
  consstatus           numeric(10)   NOT NULL DEFAULT 6001,
  dhstatus             timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  consorigem           numeric(10),
  conspendencialida    numeric(1)    NOT NULL DEFAULT 0,
  rowid                text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_cdp_pendenciacomentario;
CREATE TABLE gxr.cdp_pendenciacomentario (
  idpendenciacomentario numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_cdp_pendenciacomentario'),
  idpendencia           numeric(10)   NOT NULL REFERENCES gxr.cdp_pendencia ON DELETE CASCADE,
  dhcomentario          timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  consstatuscomentario  numeric(10)   NOT NULL,
  descricaocomentario   varchar(4000) NOT NULL,
  conscomentariolido    numeric(1)    NOT NULL DEFAULT 0,
  idcriadopor           integer       NOT NULL REFERENCES gxr.glb_usuario,
  idusuariopara         integer       REFERENCES gxr.glb_usuario,
  rowid                 text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- The logged-on user is, or belongs to, the user or group piusuario.
CREATE FUNCTION gxr.cdp_eusou(piusuario numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT coalesce(piusuario IN (SELECT z.codusuario FROM gxr.vw_glb_usuarioatual z), false) $$;
GRANT EXECUTE ON FUNCTION gxr.cdp_eusou(numeric) TO gxr_usuario;

-- Issues with the per-user flags: consEuResolvo when the recipient (or, without one, the
-- subject's default attendant) is the user or one of his groups, consEuCriei when he created
-- it. Only those issues are shown.
CREATE VIEW gxr.vw_cdp_pendencia WITH (security_barrier) AS
  SELECT x.*
    FROM (SELECT p.idpendencia, p.idpendenciaanterior, p.idgrupo, g.descgrupo, p.idgrupoassunto, a.descgrupoassunto,
                 a.constpassunto, a.explicacao, p.classificacao, p.idsolicitante, us.nome AS nomesolicitante,
                 p.idresponsavel,
                 CASE WHEN ur.consgrupo = 81 THEN ur.nome ELSE 'Grupo ' || coalesce(ur.apelido, ur.nome) END AS nomeresponsavel,
                 a.idusuarioatend,
                 CASE WHEN ua.consgrupo = 81 THEN ua.nome ELSE 'Grupo ' || coalesce(ua.apelido, ua.nome) END AS nomeatend,
                 p.dhsolicitacao, p.dtlimite, p.dtprevconclusao, p.descricaosolicitacao, p.observacoes,
                 p.consprioridade, cp.descricao AS prioridade, p.consstatus, cs.descricao AS descstatus, p.dhstatus,
                 p.consorigem, p.conspendencialida,
                 CASE WHEN gxr.cdp_eusou(coalesce(p.idresponsavel, a.idusuarioatend)) THEN 1 ELSE 0 END AS conseuresolvo,
                 CASE WHEN p.idsolicitante = pkgkova.kvgetuser() THEN 1 ELSE 0 END AS conseucriei,
                 p.rowid
            FROM gxr.cdp_pendencia p
            LEFT JOIN gxr.cdp_grupo g ON g.idgrupo = p.idgrupo
            LEFT JOIN gxr.cdp_grupoassunto a ON a.idgrupoassunto = p.idgrupoassunto
            LEFT JOIN gxr.glb_usuario us ON us.codusuario = p.idsolicitante
            LEFT JOIN gxr.glb_usuario ur ON ur.codusuario = p.idresponsavel
            LEFT JOIN gxr.glb_usuario ua ON ua.codusuario = a.idusuarioatend
            LEFT JOIN gxr.glb_constante cp ON cp.codconstante = p.consprioridade
            LEFT JOIN gxr.glb_constante cs ON cs.codconstante = p.consstatus) x
   WHERE x.conseuresolvo = 1 OR x.conseucriei = 1;

CREATE VIEW gxr.vw_cdp_pendenciacomentario WITH (security_barrier) AS
  SELECT c.idpendenciacomentario, c.idpendencia, c.dhcomentario, c.consstatuscomentario,
         s.descricao AS statuscomentario, c.descricaocomentario, c.conscomentariolido, c.idcriadopor,
         u.nome AS criadopor, c.idusuariopara, c.rowid
    FROM gxr.cdp_pendenciacomentario c
    JOIN gxr.vw_cdp_pendencia p ON p.idpendencia = c.idpendencia
    LEFT JOIN gxr.glb_constante s ON s.codconstante = c.consstatuscomentario
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = c.idcriadopor;

CREATE VIEW gxr.vw_cdp_grupo AS
  SELECT g.idgrupo, g.descgrupo, g.rowid FROM gxr.cdp_grupo g;

CREATE VIEW gxr.vw_cdp_grupoassunto AS
  SELECT a.idgrupoassunto, a.idgrupo, a.descgrupoassunto, a.idusuarioatend,
         u.apelido || ' (' || CASE WHEN u.consgrupo = 81 THEN 'Usuário' ELSE 'Grupo' END || ')' AS usuarioatend,
         a.constpassunto, t.descricao AS tpassunto, a.explicacao, a.consativo, a.rowid
    FROM gxr.cdp_grupoassunto a
    LEFT JOIN gxr.glb_usuario u ON u.codusuario = a.idusuarioatend
    LEFT JOIN gxr.glb_constante t ON t.codconstante = a.constpassunto;

CREATE VIEW gxr.vw_cdp_grupoclassificador AS
  SELECT c.idgrupoclassificador, c.idgrupo, c.descclassificador, c.rowid FROM gxr.cdp_grupoclassificador c;

-- Alert definitions (with their statements) and who receives them: for administrators.
CREATE VIEW gxr.vw_cdp_alerta WITH (security_barrier) AS
  SELECT a.idalerta, a.titulo, a.sqlalerta, a.boolativo AS consativo, a.constpacao, a.parametro, a.imagembotao, a.rowid
    FROM gxr.cdp_alerta a
   WHERE gxr.glb_administrador();

CREATE VIEW gxr.vw_cdp_alertaacesso WITH (security_barrier) AS
  SELECT d.idalertaacesso, d.idalerta, d.codusuario AS idusuario,
         CASE WHEN u.consgrupo = 81 THEN upper(u.login) ELSE 'Grupo ' || coalesce(u.apelido, u.nome) END AS usuario,
         d.rowid
    FROM gxr.cdp_alertausuario d
    JOIN gxr.glb_usuario u ON u.codusuario = d.codusuario
   WHERE gxr.glb_administrador();

GRANT SELECT ON gxr.vw_cdp_pendencia, gxr.vw_cdp_pendenciacomentario, gxr.vw_cdp_grupo, gxr.vw_cdp_grupoassunto,
  gxr.vw_cdp_grupoclassificador, gxr.vw_cdp_alerta, gxr.vw_cdp_alertaacesso TO gxr_usuario;

-- ---------------------------------------------------------------------------------------
-- PKGCDP

-- The issue as the caller may act on it: raises when it does not exist or is none of his.
CREATE FUNCTION gxr.cdp_pendenciadousuario(piidpendencia numeric) RETURNS gxr.cdp_pendencia
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  v gxr.cdp_pendencia;
BEGIN
  SELECT p.* INTO v FROM gxr.cdp_pendencia p
   WHERE p.idpendencia = piidpendencia
     AND EXISTS (SELECT 1 FROM gxr.vw_cdp_pendencia w WHERE w.idpendencia = p.idpendencia);
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Pendência ' || coalesce(piidpendencia::text, '(nula)') || ' não encontrada.');
  END IF;
  RETURN v;
END $$;

CREATE PROCEDURE pkgcdp.pendenciacad(
  psacao text, INOUT piidpendencia numeric, piidpendenciaanterior numeric, piidgrupo numeric,
  piidgrupoassunto numeric, pddtlimite timestamp(0), psdescricaosolicitacao text, piconsprioridade numeric,
  piconsorigem numeric, piidresponsavel numeric, psclassificacao text, psobservacoes text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vusuario numeric := pkgkova.kvgetuser();
  vassunto gxr.cdp_grupoassunto;
  vatual gxr.cdp_pendencia;
  vresponsavel numeric := piidresponsavel;
BEGIN
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF vusuario < 0 THEN PERFORM erro_negocio('Usuário do sistema não identificado.'); END IF;
    IF coalesce(btrim(psdescricaosolicitacao), '') = '' THEN
      PERFORM erro_negocio('Informe a descrição da solicitação.');
    END IF;
    SELECT a.* INTO vassunto FROM cdp_grupoassunto a
     WHERE a.idgrupoassunto = piidgrupoassunto AND a.idgrupo = piidgrupo AND a.consativo = 1;
    IF NOT FOUND THEN PERFORM erro_negocio('Informe o grupo e um assunto ativo do grupo.'); END IF;
    -- A subject with a default attendant fixes the recipient.
    vresponsavel := coalesce(vassunto.idusuarioatend, vresponsavel);
    IF vresponsavel IS NULL THEN PERFORM erro_negocio('Informe o destinatário da pendência.'); END IF;
    IF NOT EXISTS (SELECT 1 FROM glb_usuario u WHERE u.codusuario = vresponsavel AND u.conssituacao = 31) THEN
      PERFORM erro_negocio('O destinatário da pendência não é um usuário ou grupo ativo.');
    END IF;
    INSERT INTO cdp_pendencia (idpendenciaanterior, idgrupo, idgrupoassunto, classificacao, idsolicitante,
                               idresponsavel, dtlimite, descricaosolicitacao, observacoes, consprioridade,
                               consstatus, consorigem)
    VALUES (piidpendenciaanterior, piidgrupo, piidgrupoassunto, psclassificacao, vusuario, vresponsavel, pddtlimite,
            psdescricaosolicitacao, psobservacoes, piconsprioridade, 6001, coalesce(piconsorigem, 6020))
    RETURNING idpendencia INTO piidpendencia;
  WHEN 'U' THEN
    vatual := cdp_pendenciadousuario(piidpendencia);
    -- The recipient is chosen once, by whoever resolves an issue that has none; the
    -- description stays the creator's while nobody has taken it.
    IF vatual.idresponsavel IS NOT NULL OR NOT cdp_eusou((SELECT a.idusuarioatend FROM cdp_grupoassunto a
                                                            WHERE a.idgrupoassunto = vatual.idgrupoassunto)) THEN
      vresponsavel := vatual.idresponsavel;
    END IF;
    IF vatual.idsolicitante <> vusuario OR vatual.idresponsavel IS NOT NULL THEN
      psdescricaosolicitacao := vatual.descricaosolicitacao;
    END IF;
    UPDATE cdp_pendencia
       SET dtlimite = pddtlimite, descricaosolicitacao = coalesce(psdescricaosolicitacao, descricaosolicitacao),
           consprioridade = piconsprioridade, idresponsavel = vresponsavel, classificacao = psclassificacao,
           observacoes = psobservacoes
     WHERE idpendencia = piidpendencia;
  WHEN 'D' THEN
    vatual := cdp_pendenciadousuario(piidpendencia);
    IF vatual.idsolicitante <> vusuario THEN
      PERFORM erro_negocio('Somente quem criou a pendência pode excluí-la.');
    END IF;
    IF EXISTS (SELECT 1 FROM cdp_pendenciacomentario c WHERE c.idpendencia = piidpendencia) THEN
      PERFORM erro_negocio('A pendência já tem comentários e não pode ser excluída.');
    END IF;
    IF EXISTS (SELECT 1 FROM cdp_pendencia p WHERE p.idpendenciaanterior = piidpendencia) THEN
      PERFORM erro_negocio('Outra pendência dá sequência a esta, que não pode ser excluída.');
    END IF;
    DELETE FROM cdp_pendencia WHERE idpendencia = piidpendencia;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- A comment sets the issue's status; it is addressed to the other side (the creator's to the
-- recipient, anyone else's to the creator) and starts unread.
CREATE PROCEDURE pkgcdp.pendenciacomentarioadd(piidpendencia numeric, psdescricaocomentario text,
                                               piconsstatuscomentario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vusuario numeric := pkgkova.kvgetuser();
  vatual gxr.cdp_pendencia := gxr.cdp_pendenciadousuario(piidpendencia);
BEGIN
  IF coalesce(btrim(psdescricaocomentario), '') = '' THEN PERFORM erro_negocio('Informe o comentário.'); END IF;
  IF NOT EXISTS (SELECT 1 FROM glb_constante c WHERE c.codconstante = piconsstatuscomentario AND c.codgrupo = 6001) THEN
    PERFORM erro_negocio('Informe o novo status da pendência.');
  END IF;
  INSERT INTO cdp_pendenciacomentario (idpendencia, consstatuscomentario, descricaocomentario, idcriadopor, idusuariopara)
  VALUES (piidpendencia, piconsstatuscomentario, psdescricaocomentario, vusuario,
          CASE WHEN vatual.idsolicitante = vusuario
               THEN coalesce(vatual.idresponsavel, (SELECT a.idusuarioatend FROM cdp_grupoassunto a
                                                     WHERE a.idgrupoassunto = vatual.idgrupoassunto))
               ELSE vatual.idsolicitante END);
  UPDATE cdp_pendencia SET consstatus = piconsstatuscomentario, dhstatus = localtimestamp(0)
   WHERE idpendencia = piidpendencia;
END $$;

-- The logged-on user has read the issue: the recipient's mark, and the comments addressed to
-- him or to his groups.
CREATE PROCEDURE pkgcdp.pendencialida(piidpendencia numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vatual gxr.cdp_pendencia := gxr.cdp_pendenciadousuario(piidpendencia);
BEGIN
  IF cdp_eusou(coalesce(vatual.idresponsavel, (SELECT a.idusuarioatend FROM cdp_grupoassunto a
                                                WHERE a.idgrupoassunto = vatual.idgrupoassunto))) THEN
    UPDATE cdp_pendencia SET conspendencialida = 1 WHERE idpendencia = piidpendencia AND conspendencialida = 0;
  END IF;
  UPDATE cdp_pendenciacomentario c SET conscomentariolido = 1
   WHERE c.idpendencia = piidpendencia AND c.conscomentariolido = 0 AND cdp_eusou(c.idusuariopara);
END $$;

CREATE PROCEDURE pkgcdp.grupocad(psacao text, INOUT piidgrupo numeric, psdescgrupo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmGXR_CDPGrupo');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(btrim(psdescgrupo), '') = '' THEN PERFORM erro_negocio('Informe a descrição do grupo.'); END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO cdp_grupo (descgrupo) VALUES (psdescgrupo) RETURNING idgrupo INTO piidgrupo;
    ELSE
      UPDATE cdp_grupo SET descgrupo = psdescgrupo WHERE idgrupo = piidgrupo;
      IF NOT FOUND THEN PERFORM erro_negocio('Grupo de pendências não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM cdp_pendencia WHERE idgrupo = piidgrupo) THEN
      PERFORM erro_negocio('O grupo tem pendências e não pode ser excluído.');
    END IF;
    DELETE FROM cdp_grupoassunto WHERE idgrupo = piidgrupo;
    DELETE FROM cdp_grupoclassificador WHERE idgrupo = piidgrupo;
    DELETE FROM cdp_grupo WHERE idgrupo = piidgrupo;
    IF NOT FOUND THEN PERFORM erro_negocio('Grupo de pendências não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgcdp.grupoassuntocad(
  psacao text, INOUT piidgrupoassunto numeric, psdescgrupoassunto text, piidgrupo numeric,
  piidusuarioatend numeric, piconstpassunto numeric, psexplicacao text, piconsativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmGXR_CDPGrupo');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(btrim(psdescgrupoassunto), '') = '' THEN PERFORM erro_negocio('Informe a descrição do assunto.'); END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO cdp_grupoassunto (idgrupo, descgrupoassunto, idusuarioatend, constpassunto, explicacao, consativo)
      VALUES (piidgrupo, psdescgrupoassunto, piidusuarioatend, piconstpassunto, psexplicacao, coalesce(piconsativo, 1))
      RETURNING idgrupoassunto INTO piidgrupoassunto;
    ELSE
      UPDATE cdp_grupoassunto
         SET descgrupoassunto = psdescgrupoassunto, idusuarioatend = piidusuarioatend, constpassunto = piconstpassunto,
             explicacao = psexplicacao, consativo = coalesce(piconsativo, 1)
       WHERE idgrupoassunto = piidgrupoassunto;
      IF NOT FOUND THEN PERFORM erro_negocio('Assunto não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM cdp_pendencia WHERE idgrupoassunto = piidgrupoassunto) THEN
      PERFORM erro_negocio('O assunto tem pendências e não pode ser excluído; inative-o.');
    END IF;
    DELETE FROM cdp_grupoassunto WHERE idgrupoassunto = piidgrupoassunto;
    IF NOT FOUND THEN PERFORM erro_negocio('Assunto não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgcdp.grupoclassificadorcad(psacao text, INOUT piidgrupoclassificador numeric, piidgrupo numeric,
                                              psdescclassificador text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmGXR_CDPGrupo');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(btrim(psdescclassificador), '') = '' THEN
      PERFORM erro_negocio('Informe a descrição do classificador.');
    END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO cdp_grupoclassificador (idgrupo, descclassificador) VALUES (piidgrupo, psdescclassificador)
      RETURNING idgrupoclassificador INTO piidgrupoclassificador;
    ELSE
      UPDATE cdp_grupoclassificador SET descclassificador = psdescclassificador
       WHERE idgrupoclassificador = piidgrupoclassificador;
      IF NOT FOUND THEN PERFORM erro_negocio('Classificador não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM cdp_grupoclassificador WHERE idgrupoclassificador = piidgrupoclassificador;
    IF NOT FOUND THEN PERFORM erro_negocio('Classificador não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Who sees an alert: administrators only (the alert's statement runs for him).
CREATE PROCEDURE pkgcdp.alertaacessocad(psacao text, INOUT piidalertaacesso numeric, piidalerta numeric,
                                        piidusuario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_usuario u WHERE u.codusuario = piidusuario AND u.conssituacao = 31) THEN
      PERFORM erro_negocio('Informe um usuário ou grupo ativo.');
    END IF;
    IF EXISTS (SELECT 1 FROM cdp_alertausuario d WHERE d.idalerta = piidalerta AND d.codusuario = piidusuario) THEN
      PERFORM erro_negocio('O alerta já é apresentado a este usuário ou grupo.');
    END IF;
    INSERT INTO cdp_alertausuario (idalerta, codusuario) VALUES (piidalerta, piidusuario)
    RETURNING idalertaacesso INTO piidalertaacesso;
  WHEN 'D' THEN
    DELETE FROM cdp_alertausuario WHERE idalertaacesso = piidalertaacesso;
    IF NOT FOUND THEN PERFORM erro_negocio('Acesso ao alerta não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;
