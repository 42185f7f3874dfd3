-- Global package: logon and log-off, users, groups and menu grants, menus, settings, the
-- generic code table, the data dictionary, documents, follow-up notes, holidays and working
-- days, letter templates, stored reports, releases and change notes, standard texts.
--
-- Writing procedures take the action letter ("I" insert, "U" update, "D" delete) and return
-- the key of a new row in their IN OUT key argument. Business refusals raise GX201.
CREATE SCHEMA pkgglb AUTHORIZATION gxr_owner;

-- ---------------------------------------------------------------------------------------
-- Logon, log-off and passwords

-- The profile of the logged-on user. The user is the one of the session's role (kvGetUser),
-- whatever code the client passes; -1 when the role is no active user. The user's mail
-- password is never sent to a client: PSEMAIL_SENHA is always null.
CREATE PROCEDURE pkgglb.logongxr(
  INOUT picodusuario numeric, INOUT psnomeusuario text,
  OUT pstelefone text, OUT psemail text, OUT psemail_senha text, OUT pscodsetor text,
  OUT psplanadm text, OUT piequivalente numeric, OUT psmostrapend text, OUT pslimitafilial text,
  OUT piempresapadrao numeric, OUT pssiglaspa text, OUT picodsol numeric, OUT psemail_host text,
  OUT pisuporte numeric, OUT psemail_portasmtp text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  u gxr.glb_usuario%ROWTYPE;
BEGIN
  SELECT * INTO u FROM glb_usuario
   WHERE codusuario = pkgkova.kvgetuser() AND conssituacao IN (31, 33, 34);
  IF NOT FOUND THEN
    picodusuario := -1;
    psnomeusuario := NULL;
    RETURN;
  END IF;
  picodusuario := u.codusuario;       psnomeusuario := u.nome;
  pstelefone := u.telefone;           psemail := u.email;
  psemail_senha := NULL;              pscodsetor := u.codsetor;
  psplanadm := u.planadm;             piequivalente := u.equivalente;
  psmostrapend := u.mostrapend;       pslimitafilial := u.limitafilial;
  piempresapadrao := u.empresapadrao; pssiglaspa := u.siglaspa;
  picodsol := u.codsol;               psemail_host := u.email_host;
  pisuporte := u.suporte;             psemail_portasmtp := u.email_portasmtp;
END $$;

-- Stores the logged-on user's preferences when the main window closes.
CREATE PROCEDURE pkgglb.logoffgxr(psmenuacessorapido text, pbpendencias numeric, piintervalo numeric,
                                  piusacorretor numeric, piusaautocorrecao numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  UPDATE glb_usuario
     SET menuacessorapido = psmenuacessorapido, boolpendencias = pbpendencias, intervalo = piintervalo,
         usacorretor = piusacorretor, usaautocorrecao = piusaautocorrecao
   WHERE codusuario = pkgkova.kvgetuser();
  IF NOT FOUND THEN
    PERFORM erro_negocio('A sessão não pertence a um usuário do sistema.');
  END IF;
END $$;

-- The logged-on user changes his own password: the password of his logon role. The text
-- never reaches a table, a message or the log.
CREATE PROCEDURE pkgglb.usuariosenhamudar(pssenha text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcodigo integer := pkgkova.kvgetuser();
  -- The program asks for at least 5 characters; a setting may ask for more.
  vminimo integer := greatest(5, coalesce((SELECT CASE WHEN c.valorchave ~ '^\d{1,3}$' THEN c.valorchave::integer END
                                             FROM glb_config c WHERE c.secaochave = 'SENHA_TAMANHOMINIMO'), 0));
BEGIN
  IF vcodigo = -1 THEN
    PERFORM erro_negocio('A sessão não pertence a um usuário do sistema.');
  END IF;
  IF coalesce(pssenha, '') = '' THEN
    PERFORM erro_negocio('Informe a nova senha.');
  END IF;
  IF length(pssenha) < vminimo THEN
    PERFORM erro_negocio('A senha deve ter ao menos ' || vminimo || ' caracteres.');
  END IF;
  PERFORM glb_definesenha(session_user::text, pssenha, NULL);
  UPDATE glb_usuario SET conssenhapadrao = 0 WHERE codusuario = vcodigo;
  -- Back from the provisional password to the rights of a user.
  IF pg_catalog.pg_has_role(session_user, 'gxr_senhaprovisoria', 'MEMBER') THEN
    EXECUTE format('GRANT gxr_usuario TO %I', session_user);
    EXECUTE format('REVOKE gxr_senhaprovisoria FROM %I', session_user);
  END IF;
END $$;

-- An administrator resets a user's password: the role gets a random one-time password,
-- valid for three days, and the user must change it at the next logon (conssenhapadrao 1).
-- The password is handed only to the calling session, in the setting kova.senhaprovisoria;
-- it is stored nowhere.
CREATE PROCEDURE pkgglb.usuariosenhapadrao(picodusuario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  u gxr.glb_usuario%ROWTYPE;
  vsenha text;
BEGIN
  PERFORM glb_exigeadministrador();
  SELECT * INTO u FROM glb_usuario WHERE codusuario = picodusuario;
  IF NOT FOUND THEN
    PERFORM erro_negocio('Usuário ' || coalesce(picodusuario::text, '(nulo)') || ' não encontrado.');
  END IF;
  IF u.consgrupo <> 81 THEN
    PERFORM erro_negocio('Um grupo não tem senha.');
  END IF;
  PERFORM glb_garantepapel(u.login);
  -- gen_random_uuid draws from the server's strong random source (122 random bits).
  vsenha := left(translate(encode(decode(replace(gen_random_uuid()::text, '-', ''), 'hex'), 'base64'), '+/=', 'kXz'), 14);
  PERFORM glb_definesenha(lower(u.login), vsenha, now() + interval '3 days');
  UPDATE glb_usuario SET conssenhapadrao = 1 WHERE codusuario = picodusuario;
  -- Until he changes it, the role may log on and change it, nothing else (gxr_senhaprovisoria
  -- in place of gxr_usuario).
  EXECUTE format('GRANT gxr_senhaprovisoria TO %I', lower(u.login));
  EXECUTE format('REVOKE gxr_usuario FROM %I', lower(u.login));
  PERFORM set_config('kova.senhaprovisoria', vsenha, false);
END $$;

-- ---------------------------------------------------------------------------------------
-- Users, groups and what they may reach (administrators only)

-- A user (consgrupo 81, with a logon role) or a group (82, 83; no role).
CREATE PROCEDURE pkgglb.usuariocad(
  psacao text, INOUT picodusuario numeric, psnome text, psnomelogon text, piconssituacao numeric,
  psapelido text, psemail text, picoddepto numeric, psfuncao text, piconsgrupo numeric,
  piconexoespermitidas numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vgrupo numeric := coalesce(piconsgrupo, 81);
  vlogin text;
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF psnome IS NULL THEN
      PERFORM erro_negocio('Informe o nome do usuário.');
    END IF;
    IF vgrupo NOT IN (81, 82, 83) THEN
      PERFORM erro_negocio('Tipo de usuário inválido: ' || vgrupo || '.');
    END IF;
    IF vgrupo = 81 AND psnomelogon IS NULL THEN
      PERFORM erro_negocio('Informe o nome de logon do usuário.');
    END IF;
    IF coalesce(piconexoespermitidas, 1) NOT BETWEEN 1 AND 5 THEN
      PERFORM erro_negocio('Conexões simultâneas devem estar entre 1 e 5.');
    END IF;
    IF upper(psacao) = 'I' THEN
      picodusuario := nextval('seq_glb_usuario');
    END IF;
    -- A group has no role; its logon name only has to be unique.
    vlogin := CASE WHEN vgrupo = 81 THEN lower(psnomelogon)
                   ELSE coalesce(psnomelogon, 'grupo.' || picodusuario) END;
    IF vgrupo = 81 THEN
      PERFORM glb_garantepapel(vlogin);
    END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO glb_usuario (codusuario, login, nome, apelido, conssituacao, consgrupo, coddepto,
                               funcao, email, conexoespermitidas)
      VALUES (picodusuario, vlogin, upper(psnome), psapelido, coalesce(piconssituacao, 31), vgrupo,
              picoddepto, psfuncao, psemail, coalesce(piconexoespermitidas, 1));
    ELSE
      UPDATE glb_usuario
         SET login = vlogin, nome = upper(psnome), apelido = psapelido,
             conssituacao = coalesce(piconssituacao, conssituacao), consgrupo = vgrupo,
             coddepto = picoddepto, funcao = psfuncao, email = psemail,
             conexoespermitidas = coalesce(piconexoespermitidas, conexoespermitidas)
       WHERE codusuario = picodusuario;
      IF NOT FOUND THEN
        PERFORM erro_negocio('Usuário ' || coalesce(picodusuario::text, '(nulo)') || ' não encontrado.');
      END IF;
    END IF;
    IF vgrupo = 81 THEN
      PERFORM glb_papellogin(vlogin, (SELECT conssituacao FROM glb_usuario WHERE codusuario = picodusuario));
    END IF;
  WHEN 'D' THEN
    IF picodusuario IN (0, -1, -2) THEN
      PERFORM erro_negocio('Este usuário é do sistema e não pode ser excluído.');
    END IF;
    DELETE FROM glb_usuario WHERE codusuario = picodusuario;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Usuário ' || coalesce(picodusuario::text, '(nulo)') || ' não encontrado.');
    END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Membership of a user in a group: "I" adds, "D" removes.
CREATE PROCEDURE pkgglb.usuariogrupocad(pacao text, pcodgrupo numeric, pcodusuario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(pacao, ''))
  WHEN 'I' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = pcodgrupo AND consgrupo IN (82, 83)) THEN
      PERFORM erro_negocio('Grupo ' || coalesce(pcodgrupo::text, '(nulo)') || ' não encontrado.');
    END IF;
    INSERT INTO glb_relusuariogrupo (codgrupo, codusuario) VALUES (pcodgrupo, pcodusuario)
    ON CONFLICT DO NOTHING;
  WHEN 'D' THEN
    DELETE FROM glb_relusuariogrupo WHERE codgrupo = pcodgrupo AND codusuario = pcodusuario;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(pacao, '(nula)'));
  END CASE;
END $$;

-- Companies, stock places and stock operations released to a user: rows kept by rowid. The
-- name arguments (PEMPRESA, PLOCALESTOQUE, POPERACAO) are the lookup texts of the screen's row.
CREATE PROCEDURE pkgglb.cadempresa(paction text, INOUT prowid text, pcodempresa numeric,
                                   pcodusuario numeric, pempresa text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  prowid := glb_gravarelacaousuario(paction, prowid, 'glb_relusuarioempresa', 'codempresa',
                                    pcodusuario, pcodempresa, 'Empresa do usuário não encontrada.');
END $$;

CREATE PROCEDURE pkgglb.cadlocalestoque(paction text, INOUT prowid text, pcodlocalestoque numeric,
                                        pcodusuario numeric, plocalestoque text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  prowid := glb_gravarelacaousuario(paction, prowid, 'glb_relusuariolocalest', 'codlocalestoque',
                                    pcodusuario, pcodlocalestoque, 'Local de estoque do usuário não encontrado.');
END $$;

CREATE PROCEDURE pkgglb.cadoperacao(paction text, INOUT prowid text, pcodoperacao numeric,
                                    pcodusuario numeric, poperacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  prowid := glb_gravarelacaousuario(paction, prowid, 'glb_relusuariooperacao', 'codoperacao',
                                    pcodusuario, pcodoperacao, 'Operação do usuário não encontrada.');
END $$;

-- ---------------------------------------------------------------------------------------
-- Menu entries and grants

CREATE PROCEDURE pkgglb.menucad(
  pacao text, INOUT picodmenu numeric, picodmenupai numeric, piordem numeric, piconstipo numeric,
  piconsativo numeric, psdescrmenu text, picodrelatorio numeric, pscomando text,
  piboolacessorestrito numeric, piboolsemprepequeno numeric, pibooliniciagrupo numeric,
  piidimageminterna numeric, piboolpoderepetir numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(pacao, ''))
  WHEN 'I', 'U' THEN
    IF psdescrmenu IS NULL OR piconstipo IS NULL THEN
      PERFORM erro_negocio('Informe a descrição e o tipo do menu.');
    END IF;
    -- The table editor composes SQL with the command: it must name a table or view.
    IF piconstipo = 70 AND glb_tabelamenu(pscomando) IS NULL THEN
      PERFORM erro_negocio('O comando do menu ' || psdescrmenu || ' deve ser o nome de uma tabela ou view do'
                           || ' sistema: ' || coalesce(pscomando, '(vazio)') || '.');
    END IF;
    IF upper(pacao) = 'I' THEN
      INSERT INTO glb_menu (codmenupai, ordem, constipo, consativo, descrmenu, codrelatorio, comando,
                            boolacessorestrito, boolsemprepequeno, booliniciagrupo, idimageminterna,
                            boolpoderepetir)
      VALUES (picodmenupai, coalesce(piordem, 0), piconstipo, coalesce(piconsativo, 1), psdescrmenu,
              picodrelatorio, pscomando, coalesce(piboolacessorestrito, 0), coalesce(piboolsemprepequeno, 0),
              coalesce(pibooliniciagrupo, 0), piidimageminterna, coalesce(piboolpoderepetir, 0))
      RETURNING codmenu INTO picodmenu;
    ELSE
      IF picodmenupai = picodmenu THEN
        PERFORM erro_negocio('Um menu não pode ser subordinado a si mesmo.');
      END IF;
      -- A parent inside the entry's own subtree would close a cycle, which no outline can show.
      IF EXISTS (WITH RECURSIVE acima AS (
                   SELECT m.codmenu, m.codmenupai FROM glb_menu m WHERE m.codmenu = picodmenupai
                   UNION
                   SELECT m.codmenu, m.codmenupai FROM glb_menu m JOIN acima a ON m.codmenu = a.codmenupai)
                 SELECT 1 FROM acima WHERE codmenu = picodmenu) THEN
        PERFORM erro_negocio('O menu ' || psdescrmenu || ' não pode ficar dentro de um de seus próprios itens.');
      END IF;
      UPDATE glb_menu
         SET codmenupai = picodmenupai, ordem = coalesce(piordem, 0), constipo = piconstipo,
             consativo = coalesce(piconsativo, 1), descrmenu = psdescrmenu, codrelatorio = picodrelatorio,
             comando = pscomando, boolacessorestrito = coalesce(piboolacessorestrito, 0),
             boolsemprepequeno = coalesce(piboolsemprepequeno, 0),
             booliniciagrupo = coalesce(pibooliniciagrupo, 0), idimageminterna = piidimageminterna,
             boolpoderepetir = coalesce(piboolpoderepetir, 0)
       WHERE codmenu = picodmenu;
      IF NOT FOUND THEN
        PERFORM erro_negocio('Menu ' || coalesce(picodmenu::text, '(nulo)') || ' não encontrado.');
      END IF;
    END IF;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM glb_menu WHERE codmenupai = picodmenu) THEN
      PERFORM erro_negocio('O menu possui itens subordinados e não pode ser excluído.');
    END IF;
    DELETE FROM glb_menu WHERE codmenu = picodmenu;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Menu ' || coalesce(picodmenu::text, '(nulo)') || ' não encontrado.');
    END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(pacao, '(nula)'));
  END CASE;
END $$;

-- Grants (PIBOOLACESSO 1) or withdraws (0) one menu entry of a user or group.
CREATE PROCEDURE pkgglb.menuusuariodef(picodusuario numeric, picodmenu numeric, piboolacesso numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF coalesce(piboolacesso, 0) = 1 THEN
    INSERT INTO glb_menuusuario (codmenu, codusuario) VALUES (picodmenu, picodusuario) ON CONFLICT DO NOTHING;
  ELSE
    DELETE FROM glb_menuusuario WHERE codmenu = picodmenu AND codusuario = picodusuario;
  END IF;
END $$;

-- Grants every menu entry (of one application, when PICODSISTEMA is given) to a user or
-- group; the rights of his groups stay as they are.
CREATE PROCEDURE pkgglb.menuusuariotudo(picodusuario numeric, picodsistema numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = picodusuario) THEN
    PERFORM erro_negocio('Usuário ' || coalesce(picodusuario::text, '(nulo)') || ' não encontrado.');
  END IF;
  INSERT INTO glb_menuusuario (codmenu, codusuario)
  SELECT m.codmenu, picodusuario FROM glb_menu m
   WHERE picodsistema IS NULL OR m.codsistema = picodsistema
  ON CONFLICT DO NOTHING;
END $$;

-- Withdraws every menu grant (of one application, when PICODSISTEMA is given) of a user or
-- group; the rights of his groups stay as they are.
CREATE PROCEDURE pkgglb.menuusuarionada(picodusuario numeric, picodsistema numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  DELETE FROM glb_menuusuario w
   WHERE w.codusuario = picodusuario
     AND (picodsistema IS NULL OR w.codmenu IN (SELECT m.codmenu FROM glb_menu m WHERE m.codsistema = picodsistema));
END $$;

-- The logged-on user's own marks of a menu entry: open at start, quick access (1 on, 0 off).
CREATE PROCEDURE pkgglb.menuusuarioiniciar(picodmenu numeric, piligar numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcodigo integer := pkgkova.kvgetuser();
BEGIN
  IF vcodigo = -1 THEN
    PERFORM erro_negocio('A sessão não pertence a um usuário do sistema.');
  END IF;
  INSERT INTO glb_usuariomenu (codusuario, codmenu, booliniciar) VALUES (vcodigo, picodmenu, coalesce(piligar, 0))
  ON CONFLICT (codusuario, codmenu) DO UPDATE SET booliniciar = excluded.booliniciar;
END $$;

CREATE PROCEDURE pkgglb.menuusuariorapido(picodmenu numeric, piligar numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vcodigo integer := pkgkova.kvgetuser();
BEGIN
  IF vcodigo = -1 THEN
    PERFORM erro_negocio('A sessão não pertence a um usuário do sistema.');
  END IF;
  INSERT INTO glb_usuariomenu (codusuario, codmenu, boolrapido) VALUES (vcodigo, picodmenu, coalesce(piligar, 0))
  ON CONFLICT (codusuario, codmenu) DO UPDATE SET boolrapido = excluded.boolrapido;
END $$;

-- Full name of a menu entry with its parents: root first, joined by " > " (PISENTIDO 1), or
-- the entry first, joined by " < " (any other value).
CREATE FUNCTION pkgglb.nomecompletomenu(psdescrmenu text, picodmenupai numeric, pisentido numeric)
  RETURNS text
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnomes text[] := ARRAY[psdescrmenu];
  vpai numeric := picodmenupai;
  vdescr text;
BEGIN
  FOR i IN 1 .. 50 LOOP   -- a cycle in the tree must not hang the call
    EXIT WHEN vpai IS NULL;
    SELECT descrmenu, codmenupai INTO vdescr, vpai FROM glb_menu WHERE codmenu = vpai;
    EXIT WHEN NOT FOUND;
    vnomes := vnomes || vdescr;
  END LOOP;
  IF pisentido = 1 THEN
    RETURN array_to_string(ARRAY(SELECT vnomes[i] FROM generate_subscripts(vnomes, 1, true) i), ' > ');
  END IF;
  RETURN array_to_string(vnomes, ' < ');
END $$;

-- Ordering text of a menu entry: the parents' orders and its own, four digits each, joined
-- by "." ("0001.0003"), so that the text sorts as the tree.
CREATE FUNCTION pkgglb.ordemmenu(picodmenu numeric, picodmenupai numeric, piordem numeric) RETURNS text
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtexto text := lpad(coalesce(piordem, 0)::bigint::text, 4, '0');
  vpai numeric := picodmenupai;
  vordem numeric;
BEGIN
  FOR i IN 1 .. 50 LOOP
    EXIT WHEN vpai IS NULL OR vpai = picodmenu;
    SELECT ordem, codmenupai INTO vordem, vpai FROM glb_menu WHERE codmenu = vpai;
    EXIT WHEN NOT FOUND;
    vtexto := lpad(vordem::bigint::text, 4, '0') || '.' || vtexto;
  END LOOP;
  RETURN vtexto;
END $$;

-- ---------------------------------------------------------------------------------------
-- Settings, generic code table, departments, company groups and parameters

-- Writes a setting. The stored key is upper(PSSECAO || '_' || PSCHAVE), the key that the
-- client's settings reader looks up.
CREATE PROCEDURE pkgglb.configcad(
  psacao       text,
  INOUT piidconfig numeric,
  pssecao      text,
  pschave      text,
  psvalorchave text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vsecaochave text := upper(pssecao || '_' || pschave);
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF pssecao IS NULL OR pschave IS NULL THEN
      PERFORM erro_negocio('Informe a seção e a chave da configuração.');
    END IF;
    INSERT INTO glb_config (secaochave, valorchave)
    VALUES (vsecaochave, psvalorchave)
    RETURNING idconfig INTO piidconfig;
  WHEN 'U' THEN
    IF pssecao IS NULL OR pschave IS NULL THEN
      PERFORM erro_negocio('Informe a seção e a chave da configuração.');
    END IF;
    UPDATE glb_config
       SET secaochave = vsecaochave, valorchave = psvalorchave
     WHERE idconfig = piidconfig;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Configuração ' || coalesce(piidconfig::text, '(nula)') || ' não encontrada.');
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_config WHERE idconfig = piidconfig;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Configuração ' || coalesce(piidconfig::text, '(nula)') || ' não encontrada.');
    END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.constantegrupocad(psacao text, INOUT picodgrupo numeric, psdescricao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psdescricao IS NULL THEN PERFORM erro_negocio('Informe a descrição do grupo.'); END IF;
    INSERT INTO glb_constantegrupo (descricao) VALUES (psdescricao) RETURNING codgrupo INTO picodgrupo;
  WHEN 'U' THEN
    IF psdescricao IS NULL THEN PERFORM erro_negocio('Informe a descrição do grupo.'); END IF;
    UPDATE glb_constantegrupo SET descricao = psdescricao WHERE codgrupo = picodgrupo;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Grupo de constantes ' || coalesce(picodgrupo::text, '(nulo)') || ' não encontrado.');
    END IF;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM glb_constante WHERE codgrupo = picodgrupo) THEN
      PERFORM erro_negocio('O grupo possui constantes e não pode ser excluído.');
    END IF;
    DELETE FROM glb_constantegrupo WHERE codgrupo = picodgrupo;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Grupo de constantes ' || coalesce(picodgrupo::text, '(nulo)') || ' não encontrado.');
    END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.constantecad(psacao text, INOUT picodconstante numeric, picodgrupo numeric,
                                     psabrev text, psdescricao text, psexplicacao text, piboolativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF psdescricao IS NULL THEN PERFORM erro_negocio('Informe a descrição da constante.'); END IF;
    IF NOT EXISTS (SELECT 1 FROM glb_constantegrupo WHERE codgrupo = picodgrupo) THEN
      PERFORM erro_negocio('Grupo de constantes ' || coalesce(picodgrupo::text, '(nulo)') || ' não encontrado.');
    END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO glb_constante (codgrupo, abrev, descricao, explicacao, boolativo)
      VALUES (picodgrupo, psabrev, psdescricao, psexplicacao, coalesce(piboolativo, 1))
      RETURNING codconstante INTO picodconstante;
    ELSE
      UPDATE glb_constante
         SET codgrupo = picodgrupo, abrev = psabrev, descricao = psdescricao, explicacao = psexplicacao,
             boolativo = coalesce(piboolativo, 1)
       WHERE codconstante = picodconstante;
      IF NOT FOUND THEN
        PERFORM erro_negocio('Constante ' || coalesce(picodconstante::text, '(nula)') || ' não encontrada.');
      END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_constante WHERE codconstante = picodconstante;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Constante ' || coalesce(picodconstante::text, '(nula)') || ' não encontrada.');
    END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.deptocad(psacao text, INOUT picoddepto numeric, psdescrdepto text, psapelido text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psdescrdepto IS NULL THEN PERFORM erro_negocio('Informe a descrição do departamento.'); END IF;
    INSERT INTO glb_depto (descrdepto, apelido) VALUES (psdescrdepto, psapelido) RETURNING coddepto INTO picoddepto;
  WHEN 'U' THEN
    IF psdescrdepto IS NULL THEN PERFORM erro_negocio('Informe a descrição do departamento.'); END IF;
    UPDATE glb_depto SET descrdepto = psdescrdepto, apelido = psapelido WHERE coddepto = picoddepto;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Departamento ' || coalesce(picoddepto::text, '(nulo)') || ' não encontrado.');
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_depto WHERE coddepto = picoddepto;
    IF NOT FOUND THEN
      PERFORM erro_negocio('Departamento ' || coalesce(picoddepto::text, '(nulo)') || ' não encontrado.');
    END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.empresagrupocad(psacao text, INOUT picodempresagrupo numeric, psdescrgrupo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psdescrgrupo IS NULL THEN PERFORM erro_negocio('Informe a descrição do grupo de empresas.'); END IF;
    INSERT INTO glb_empresagrupo (descrgrupo) VALUES (psdescrgrupo) RETURNING codempresagrupo INTO picodempresagrupo;
  WHEN 'U' THEN
    IF psdescrgrupo IS NULL THEN PERFORM erro_negocio('Informe a descrição do grupo de empresas.'); END IF;
    UPDATE glb_empresagrupo SET descrgrupo = psdescrgrupo WHERE codempresagrupo = picodempresagrupo;
    IF NOT FOUND THEN PERFORM erro_negocio('Grupo de empresas não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM glb_empresagrupo WHERE codempresagrupo = picodempresagrupo;
    IF NOT FOUND THEN PERFORM erro_negocio('Grupo de empresas não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.grupoeconomicocad(psacao text, INOUT picodgrupoeconomico numeric, psdescricao text,
                                          psobservacao text, piboolativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psdescricao IS NULL THEN PERFORM erro_negocio('Informe a descrição do grupo econômico.'); END IF;
    INSERT INTO glb_grupoeconomico (descricao, observacao, boolativo)
    VALUES (psdescricao, psobservacao, coalesce(piboolativo, 1))
    RETURNING codgrupoeconomico INTO picodgrupoeconomico;
  WHEN 'U' THEN
    IF psdescricao IS NULL THEN PERFORM erro_negocio('Informe a descrição do grupo econômico.'); END IF;
    UPDATE glb_grupoeconomico
       SET descricao = psdescricao, observacao = psobservacao, boolativo = coalesce(piboolativo, 1)
     WHERE codgrupoeconomico = picodgrupoeconomico;
    IF NOT FOUND THEN PERFORM erro_negocio('Grupo econômico não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM glb_grupoeconomico WHERE codgrupoeconomico = picodgrupoeconomico;
    IF NOT FOUND THEN PERFORM erro_negocio('Grupo econômico não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Staff-operation parameters of a company: one row per company, keyed by its code.
CREATE PROCEDURE pkgglb.empresaparamsrocad(
  psacao text, INOUT piidempresa numeric, pidiasmpltatraso numeric, pidiasmpltadiant numeric,
  pidiasmpltrecadm numeric, piconsfuncaoaloc numeric, piconsfuncaocobr numeric, piidccustoprocdm numeric,
  pnftlimitemin numeric, pnftlimitemax numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  -- A company's parameters: holders of the module, of a company released to them
  -- (administrators: any).
  PERFORM glb_exigemodulo('TdmSRO_Funciona');
  PERFORM glb_exigeempresa(piidempresa);
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF piidempresa IS NULL THEN PERFORM erro_negocio('Informe a empresa.'); END IF;
    IF pnftlimitemin > pnftlimitemax THEN
      PERFORM erro_negocio('O limite mínimo não pode ser maior que o máximo.');
    END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO glb_empresaparamsro (idempresa, diasmpltatraso, diasmpltadiant, diasmpltrecadm, consfuncaoaloc,
                                       consfuncaocobr, idccustoprocdm, ftlimitemin, ftlimitemax)
      VALUES (piidempresa, pidiasmpltatraso, pidiasmpltadiant, pidiasmpltrecadm, piconsfuncaoaloc,
              piconsfuncaocobr, piidccustoprocdm, pnftlimitemin, pnftlimitemax);
    ELSE
      UPDATE glb_empresaparamsro
         SET diasmpltatraso = pidiasmpltatraso, diasmpltadiant = pidiasmpltadiant, diasmpltrecadm = pidiasmpltrecadm,
             consfuncaoaloc = piconsfuncaoaloc, consfuncaocobr = piconsfuncaocobr,
             idccustoprocdm = piidccustoprocdm, ftlimitemin = pnftlimitemin, ftlimitemax = pnftlimitemax
       WHERE idempresa = piidempresa;
      IF NOT FOUND THEN PERFORM erro_negocio('Parâmetros da empresa não encontrados.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_empresaparamsro WHERE idempresa = piidempresa;
    IF NOT FOUND THEN PERFORM erro_negocio('Parâmetros da empresa não encontrados.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Service-tax settings of a city (the cities themselves are reference data).
CREATE PROCEDURE pkgglb.estadocidadecad(INOUT picodestadocidade numeric, piconsimpostofixo numeric,
                                        piconsdeduziss numeric, pnaliquotamaxima numeric,
                                        pddtrevisaolei timestamp(0), psobservacaoiss text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmCTCL_ImpostoCidade');
  IF pnaliquotamaxima < 0 OR pnaliquotamaxima > 100 THEN
    PERFORM erro_negocio('Alíquota máxima inválida.');
  END IF;
  UPDATE glb_estadocidade
     SET consimpostofixo = piconsimpostofixo, consdeduziss = piconsdeduziss, aliquotamaxima = pnaliquotamaxima,
         dtrevisaolei = pddtrevisaolei, observacaoiss = psobservacaoiss
   WHERE codestadocidade = picodestadocidade;
  IF NOT FOUND THEN
    PERFORM erro_negocio('Cidade ' || coalesce(picodestadocidade::text, '(nula)') || ' não encontrada.');
  END IF;
END $$;

-- ---------------------------------------------------------------------------------------
-- Data dictionary and system tables

CREATE PROCEDURE pkgglb.tabelasistemacad(psacao text, INOUT picodtabelasistema numeric, pstabela text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF pstabela IS NULL THEN PERFORM erro_negocio('Informe o nome da tabela.'); END IF;
    INSERT INTO glb_tabelasistema (tabela) VALUES (upper(pstabela)) RETURNING codtabelasistema INTO picodtabelasistema;
  WHEN 'U' THEN
    IF pstabela IS NULL THEN PERFORM erro_negocio('Informe o nome da tabela.'); END IF;
    UPDATE glb_tabelasistema SET tabela = upper(pstabela) WHERE codtabelasistema = picodtabelasistema;
    IF NOT FOUND THEN PERFORM erro_negocio('Tabela do sistema não encontrada.'); END IF;
  WHEN 'D' THEN
    DELETE FROM glb_tabelasistema WHERE codtabelasistema = picodtabelasistema;
    IF NOT FOUND THEN PERFORM erro_negocio('Tabela do sistema não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- A new dictionary entry: the system table is registered when it is new, and the columns
-- of the base table or view are listed at once.
CREATE PROCEDURE pkgglb.dicionarioadd(
  vsnometabelasistema text, vsnometabeladicionario text, vsnomecampochave text, vsnomecampodescricao text,
  vsdescricao text, vipossuifilha numeric, vipossuipai numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela numeric;
  vcodigo numeric;
BEGIN
  PERFORM glb_exigeadministrador();
  IF vsnometabeladicionario IS NULL THEN
    PERFORM erro_negocio('Informe a tabela do dicionário.');
  END IF;
  PERFORM glb_exigenomesdicionario(vsnometabeladicionario, vsnomecampochave, vsnomecampodescricao);
  IF vsnometabelasistema IS NOT NULL AND glb_tabelamenu(vsnometabelasistema) IS NULL THEN
    PERFORM erro_negocio('A tabela do sistema ' || vsnometabelasistema || ' não existe no banco de dados.');
  END IF;
  IF EXISTS (SELECT 1 FROM glb_dicionario WHERE nometabela = upper(vsnometabeladicionario)) THEN
    PERFORM erro_negocio('A tabela ' || upper(vsnometabeladicionario) || ' já está no dicionário.');
  END IF;
  IF vsnometabelasistema IS NOT NULL THEN
    SELECT codtabelasistema INTO vtabela FROM glb_tabelasistema WHERE upper(tabela) = upper(vsnometabelasistema);
    IF NOT FOUND THEN
      INSERT INTO glb_tabelasistema (tabela) VALUES (upper(vsnometabelasistema)) RETURNING codtabelasistema INTO vtabela;
    END IF;
  END IF;
  INSERT INTO glb_dicionario (codtabelasistema, nometabela, nomecampochave, campodescricao, descricao,
                              conspossuifilha, conspossuipai)
  VALUES (vtabela, upper(vsnometabeladicionario), upper(vsnomecampochave), upper(vsnomecampodescricao),
          vsdescricao, coalesce(vipossuifilha, 0), coalesce(vipossuipai, 0))
  RETURNING coddicionario INTO vcodigo;
  CALL pkgglb.dicionarioitemajusta(vcodigo);
END $$;

CREATE PROCEDURE pkgglb.dicionariocad(
  psaction text, INOUT picoddicionario numeric, picodtabelasistema numeric, piconspossuifilha numeric,
  piconspossuipai numeric, piconsusarowid numeric, psdescricao text, psnometabela text,
  psnomecampochave text, pscampodescricao text, piconsmostralog numeric, piconsmostradoc numeric,
  piconsmostrafup numeric, pibooleditavel numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psaction, ''))
  WHEN 'I', 'U' THEN
    IF psnometabela IS NULL THEN PERFORM erro_negocio('Informe o nome da tabela base.'); END IF;
    PERFORM glb_exigenomesdicionario(psnometabela, psnomecampochave, pscampodescricao);
    IF upper(psaction) = 'I' THEN
      INSERT INTO glb_dicionario (codtabelasistema, conspossuifilha, conspossuipai, consusarowid, descricao,
                                  nometabela, nomecampochave, campodescricao, consmostralog, consmostradoc,
                                  consmostrafup, booleditavel)
      VALUES (picodtabelasistema, coalesce(piconspossuifilha, 0), coalesce(piconspossuipai, 0),
              coalesce(piconsusarowid, 0), psdescricao, upper(psnometabela), upper(psnomecampochave),
              upper(pscampodescricao), coalesce(piconsmostralog, 0), coalesce(piconsmostradoc, 0),
              coalesce(piconsmostrafup, 0), coalesce(pibooleditavel, 0))
      RETURNING coddicionario INTO picoddicionario;
    ELSE
      UPDATE glb_dicionario
         SET codtabelasistema = picodtabelasistema, conspossuifilha = coalesce(piconspossuifilha, 0),
             conspossuipai = coalesce(piconspossuipai, 0), consusarowid = coalesce(piconsusarowid, 0),
             descricao = psdescricao, nometabela = upper(psnometabela), nomecampochave = upper(psnomecampochave),
             campodescricao = upper(pscampodescricao), consmostralog = coalesce(piconsmostralog, 0),
             consmostradoc = coalesce(piconsmostradoc, 0), consmostrafup = coalesce(piconsmostrafup, 0),
             booleditavel = coalesce(pibooleditavel, booleditavel)
       WHERE coddicionario = picoddicionario;
      IF NOT FOUND THEN PERFORM erro_negocio('Entrada do dicionário não encontrada.'); END IF;
    END IF;
    PERFORM gxr.glb_logauditoriainstala();
  WHEN 'D' THEN
    DELETE FROM glb_dicionario WHERE coddicionario = picoddicionario;
    IF NOT FOUND THEN PERFORM erro_negocio('Entrada do dicionário não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psaction, '(nula)'));
  END CASE;
END $$;

-- Brings the column list of an entry in line with its table or view: new columns are
-- added after the last item, columns that no longer exist are removed.
CREATE PROCEDURE pkgglb.dicionarioitemajusta(picoddicionario numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vtabela text;
  vitem numeric;
BEGIN
  PERFORM glb_exigeadministrador();
  SELECT lower(nometabela) INTO vtabela FROM glb_dicionario WHERE coddicionario = picoddicionario;
  IF NOT FOUND THEN
    PERFORM erro_negocio('Entrada do dicionário não encontrada.');
  END IF;
  DELETE FROM glb_dicionariocampo d
   WHERE d.coddicionario = picoddicionario
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns c
                      WHERE c.table_schema = 'gxr' AND c.table_name = vtabela
                        AND upper(c.column_name) = d.nomecoluna);
  SELECT coalesce(max(coditem), 0) INTO vitem FROM glb_dicionariocampo WHERE coddicionario = picoddicionario;
  INSERT INTO glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna)
  SELECT picoddicionario, vitem + row_number() OVER (ORDER BY c.ordinal_position),
         initcap(c.column_name), upper(c.column_name)
    FROM information_schema.columns c
   WHERE c.table_schema = 'gxr' AND c.table_name = vtabela
     AND NOT EXISTS (SELECT 1 FROM glb_dicionariocampo d
                      WHERE d.coddicionario = picoddicionario AND d.nomecoluna = upper(c.column_name))
   ORDER BY c.ordinal_position;
END $$;

CREATE PROCEDURE pkgglb.dicionarioitemcad(
  psaction text, INOUT piiddicionariocampo numeric, picoddicionario numeric, picoditem numeric,
  piconslogar numeric, psdescricao text, psnomecoluna text, piconsvisivel numeric, pilargura numeric,
  pseditor text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psaction, ''))
  WHEN 'I', 'U' THEN
    IF psnomecoluna IS NULL THEN PERFORM erro_negocio('Informe o nome da coluna.'); END IF;
    PERFORM glb_exigenomesdicionario((SELECT d.nometabela FROM glb_dicionario d WHERE d.coddicionario = picoddicionario),
                                     psnomecoluna, NULL);
    IF upper(psaction) = 'I' THEN
      INSERT INTO glb_dicionariocampo (coddicionario, coditem, conslogar, descricao, nomecoluna, consvisivel,
                                       largura, editor)
      VALUES (picoddicionario,
              coalesce(picoditem, (SELECT coalesce(max(coditem), 0) + 1 FROM glb_dicionariocampo
                                    WHERE coddicionario = picoddicionario)),
              coalesce(piconslogar, 0), psdescricao, upper(psnomecoluna), coalesce(piconsvisivel, 1),
              pilargura, pseditor)
      RETURNING iddicionariocampo INTO piiddicionariocampo;
    ELSE
      UPDATE glb_dicionariocampo
         SET coddicionario = picoddicionario, coditem = coalesce(picoditem, coditem),
             conslogar = coalesce(piconslogar, 0), descricao = psdescricao, nomecoluna = upper(psnomecoluna),
             consvisivel = coalesce(piconsvisivel, 1), largura = pilargura, editor = pseditor
       WHERE iddicionariocampo = piiddicionariocampo;
      IF NOT FOUND THEN PERFORM erro_negocio('Coluna do dicionário não encontrada.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_dicionariocampo WHERE iddicionariocampo = piiddicionariocampo;
    IF NOT FOUND THEN PERFORM erro_negocio('Coluna do dicionário não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psaction, '(nula)'));
  END CASE;
END $$;

-- ---------------------------------------------------------------------------------------
-- Documents and follow-up notes

-- A document not tied to a record. An update changes the description and dates, and the
-- content only when a non-empty one is given.
CREATE PROCEDURE pkgglb.documentocad(
  psaction text, INOUT picoddocumento numeric, pddtvalidade timestamp(0), pddtrevisao timestamp(0),
  psdescrdocumento text, psarquivoorigem text, piconslocalgravacao numeric, plconteudo bytea,
  pitamanhobytes numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CASE upper(coalesce(psaction, ''))
  WHEN 'I' THEN
    INSERT INTO glb_documento (descrdocumento, arquivoorigem, dtvalidade, dtrevisao, conslocalgravacao,
                               conteudo, tamanhobytes, codusuario)
    VALUES (psdescrdocumento, psarquivoorigem, pddtvalidade, pddtrevisao, coalesce(piconslocalgravacao, 65),
            plconteudo, coalesce(pitamanhobytes, length(plconteudo)), nullif(pkgkova.kvgetuser(), -1))
    RETURNING coddocumento INTO picoddocumento;
  WHEN 'U' THEN
    PERFORM glb_exigedocumento(picoddocumento);
    UPDATE glb_documento
       SET descrdocumento = psdescrdocumento, arquivoorigem = psarquivoorigem, dtvalidade = pddtvalidade,
           dtrevisao = pddtrevisao, conslocalgravacao = coalesce(piconslocalgravacao, conslocalgravacao),
           conteudo = CASE WHEN length(plconteudo) > 0 THEN plconteudo ELSE conteudo END,
           tamanhobytes = CASE WHEN length(plconteudo) > 0 THEN coalesce(pitamanhobytes, length(plconteudo))
                               ELSE tamanhobytes END
     WHERE coddocumento = picoddocumento;
    IF NOT FOUND THEN PERFORM erro_negocio('Documento não encontrado.'); END IF;
  WHEN 'D' THEN
    -- One that records use goes with its ties, as the attachments of those records.
    PERFORM glb_exigedocumento(picoddocumento);
    IF EXISTS (SELECT 1 FROM glb_documentorel WHERE coddocumento = picoddocumento) THEN
      PERFORM erro_negocio('O documento ' || picoddocumento || ' está relacionado a outros itens do sistema.');
    END IF;
    DELETE FROM glb_documento WHERE coddocumento = picoddocumento;
    IF NOT FOUND THEN PERFORM erro_negocio('Documento não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psaction, '(nula)'));
  END CASE;
END $$;

-- An attachment of a record (table code + key). "U" changes description and dates and
-- never the stored content (the screens send an empty one); "D" unties the document from
-- the record and removes it once no record uses it any more.
CREATE PROCEDURE pkgglb.documentorelcad(
  psaction text, INOUT picoddocumento numeric, pddtvalidade timestamp(0), pddtrevisao timestamp(0),
  psdescrdocumento text, psarquivoorigem text, picodtabelasistema numeric, picodpk numeric,
  piconslocalgravacao numeric, plconteudo bytea, pitamanhobytes numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CASE upper(coalesce(psaction, ''))
  WHEN 'I' THEN
    IF picodtabelasistema IS NULL OR picodpk IS NULL THEN
      PERFORM erro_negocio('Informe a tabela e o registro do anexo.');
    END IF;
    PERFORM glb_exigeregistro(picodtabelasistema, picodpk);
    INSERT INTO glb_documento (descrdocumento, arquivoorigem, dtvalidade, dtrevisao, conslocalgravacao,
                               conteudo, tamanhobytes, codusuario)
    VALUES (psdescrdocumento, psarquivoorigem, pddtvalidade, pddtrevisao, coalesce(piconslocalgravacao, 65),
            plconteudo, coalesce(nullif(pitamanhobytes, 0), length(plconteudo), 0), nullif(pkgkova.kvgetuser(), -1))
    RETURNING coddocumento INTO picoddocumento;
    INSERT INTO glb_documentorel (coddocumento, codtabelasistema, codpk)
    VALUES (picoddocumento, picodtabelasistema, picodpk);
  WHEN 'U' THEN
    PERFORM glb_exigedocumento(picoddocumento);
    UPDATE glb_documento
       SET descrdocumento = psdescrdocumento, arquivoorigem = psarquivoorigem, dtvalidade = pddtvalidade,
           dtrevisao = pddtrevisao
     WHERE coddocumento = picoddocumento;
    IF NOT FOUND THEN PERFORM erro_negocio('Documento não encontrado.'); END IF;
  WHEN 'D' THEN
    -- Without a table and key: the attachments manager removes a document no record uses.
    IF picodtabelasistema IS NULL AND picodpk IS NULL THEN
      PERFORM glb_exigeadministrador();
      IF NOT EXISTS (SELECT 1 FROM glb_documento WHERE coddocumento = picoddocumento) THEN
        PERFORM erro_negocio('Documento não encontrado.');
      END IF;
      IF EXISTS (SELECT 1 FROM glb_documentorel WHERE coddocumento = picoddocumento) THEN
        PERFORM erro_negocio('O documento ' || picoddocumento || ' está relacionado a outros itens do sistema.');
      END IF;
      DELETE FROM glb_documento WHERE coddocumento = picoddocumento;
      RETURN;
    END IF;
    PERFORM glb_exigeregistro(picodtabelasistema, picodpk);
    DELETE FROM glb_documentorel
     WHERE coddocumento = picoddocumento AND codtabelasistema = picodtabelasistema AND codpk = picodpk;
    IF NOT FOUND THEN PERFORM erro_negocio('Anexo não encontrado para este registro.'); END IF;
    DELETE FROM glb_documento d
     WHERE d.coddocumento = picoddocumento
       AND NOT EXISTS (SELECT 1 FROM glb_documentorel r WHERE r.coddocumento = d.coddocumento);
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psaction, '(nula)'));
  END CASE;
END $$;

-- A document stored in the database has been copied to cloud storage: place 66, no content.
-- Only from place 65: a document already in the cloud keeps its place.
CREATE PROCEDURE pkgglb.documentotransfaws(picoddocumento numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  UPDATE glb_documento SET conslocalgravacao = 66, conteudo = NULL
   WHERE coddocumento = picoddocumento AND conslocalgravacao = 65;
  IF NOT FOUND THEN PERFORM erro_negocio('Documento ' || coalesce(picoddocumento::text, '(nulo)')
                                         || ' não encontrado no banco de dados.'); END IF;
END $$;

-- A follow-up note; notes are only added. Its author is the logged-on user as the server
-- knows him: PICODUSUARIO is kept for the callers and not trusted. PROWID (WQM's callers
-- pass it) is accepted and not needed: a note is always a new row.
CREATE PROCEDURE pkgglb.cadfollowup(
  psacao text, INOUT picodfollowup numeric, piconsassunto numeric, picodpessoa numeric,
  picodtabelasistema numeric, picodusuario numeric, piconsmeio numeric, picodpk numeric,
  pscontato text, pstexto text, prowid text DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF upper(coalesce(psacao, '')) <> 'I' THEN
    PERFORM erro_negocio('Anotações de acompanhamento só podem ser incluídas.');
  END IF;
  IF coalesce(pstexto, '') = '' THEN
    PERFORM erro_negocio('Informe a descrição do contato.');
  END IF;
  INSERT INTO glb_followup (consassunto, codpessoa, codtabelasistema, codusuario, consmeio, codpk, contato, texto)
  VALUES (piconsassunto, picodpessoa, picodtabelasistema,
          nullif(pkgkova.kvgetuser(), -1), piconsmeio, picodpk, pscontato, pstexto)
  RETURNING codfollowup INTO picodfollowup;
END $$;

-- ---------------------------------------------------------------------------------------
-- Holidays and working days

CREATE PROCEDURE pkgglb.feriadocad(
  psacao text, INOUT picodferiado numeric, piconsautomatico numeric, piconstpcalendario numeric,
  psdescricao text, pddhferiado timestamp(0), piv_consferiadofixo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmSRO_Feriados');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF psdescricao IS NULL OR pddhferiado IS NULL THEN
      PERFORM erro_negocio('Informe a descrição e a data do feriado.');
    END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO glb_feriado (consautomatico, constpcalendario, descricao, dhferiado, v_consferiadofixo)
      VALUES (coalesce(piconsautomatico, 0), piconstpcalendario, psdescricao, date_trunc('day', pddhferiado),
              coalesce(piv_consferiadofixo, 0))
      RETURNING codferiado INTO picodferiado;
    ELSE
      UPDATE glb_feriado
         SET consautomatico = coalesce(piconsautomatico, 0), constpcalendario = piconstpcalendario,
             descricao = psdescricao, dhferiado = date_trunc('day', pddhferiado),
             v_consferiadofixo = coalesce(piv_consferiadofixo, 0)
       WHERE codferiado = picodferiado;
      IF NOT FOUND THEN PERFORM erro_negocio('Feriado não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_feriado WHERE codferiado = picodferiado;
    IF NOT FOUND THEN PERFORM erro_negocio('Feriado não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- States and cities of a holiday: "I" adds, "D" removes.
CREATE PROCEDURE pkgglb.feriadoestadocad(psacao text, picodferiado numeric, picodestado numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmSRO_Feriados');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    INSERT INTO glb_feriadoestado (codferiado, codestado) VALUES (picodferiado, picodestado) ON CONFLICT DO NOTHING;
  WHEN 'D' THEN
    DELETE FROM glb_feriadoestado WHERE codferiado = picodferiado AND codestado = picodestado;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.feriadocidadecad(psacao text, picodferiado numeric, picodestadocidade numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmSRO_Feriados');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    INSERT INTO glb_feriadocidade (codferiado, codestadocidade) VALUES (picodferiado, picodestadocidade)
    ON CONFLICT DO NOTHING;
  WHEN 'D' THEN
    DELETE FROM glb_feriadocidade WHERE codferiado = picodferiado AND codestadocidade = picodestadocidade;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Adds a holiday by the names of its state (short name or name) and city; with neither it is
-- national, with a state only it is a state holiday.
CREATE PROCEDURE pkgglb.feriadoadd(piconstpcalendario numeric, psdescricao text, pddhferiado timestamp(0),
                                   piv_consferiadofixo numeric, psestado text, pscidade text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vestado numeric;
  vcidade numeric;
  vferiado numeric;
BEGIN
  PERFORM glb_exigeadministrador();
  IF psestado IS NOT NULL THEN
    SELECT codestado INTO vestado FROM glb_estado
     WHERE upper(sigla) = upper(psestado) OR upper(descricao) = upper(psestado);
    IF NOT FOUND THEN PERFORM erro_negocio('Estado ' || psestado || ' não encontrado.'); END IF;
  END IF;
  IF pscidade IS NOT NULL THEN
    IF vestado IS NULL THEN PERFORM erro_negocio('Informe o estado da cidade ' || pscidade || '.'); END IF;
    SELECT codestadocidade INTO vcidade FROM glb_estadocidade
     WHERE codestado = vestado AND upper(cidade) = upper(pscidade);
    IF NOT FOUND THEN PERFORM erro_negocio('Cidade ' || pscidade || ' não encontrada.'); END IF;
  END IF;
  CALL pkgglb.feriadocad('I', vferiado, 0, piconstpcalendario, psdescricao, pddhferiado, piv_consferiadofixo);
  IF vcidade IS NOT NULL THEN
    INSERT INTO glb_feriadocidade (codferiado, codestadocidade) VALUES (vferiado, vcidade);
  ELSIF vestado IS NOT NULL THEN
    INSERT INTO glb_feriadoestado (codferiado, codestado) VALUES (vferiado, vestado);
  END IF;
END $$;

-- The national movable holidays of a year from its Easter Sunday: Carnival Monday and
-- Tuesday, Good Friday and Corpus Christi. Running it again replaces that year's.
CREATE PROCEDURE pkgglb.gerarferiadosmoveis(piano numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vpascoa pg_catalog.date;
BEGIN
  PERFORM glb_exigeadministrador();
  IF piano IS NULL OR piano <> trunc(piano) OR piano NOT BETWEEN 1900 AND 2199 THEN
    PERFORM erro_negocio('Ano inválido: ' || coalesce(piano::text, '(nulo)') || '.');
  END IF;
  vpascoa := glb_pascoa(piano::int);
  DELETE FROM glb_feriado
   WHERE consautomatico = 1 AND v_consferiadofixo = 0 AND extract(year FROM dhferiado) = piano;
  INSERT INTO glb_feriado (consautomatico, descricao, dhferiado, v_consferiadofixo)
  VALUES (1, 'Carnaval (segunda-feira)', vpascoa - 48, 0),
         (1, 'Carnaval (terça-feira)',   vpascoa - 47, 0),
         (1, 'Sexta-feira Santa',        vpascoa - 2,  0),
         (1, 'Corpus Christi',           vpascoa + 60, 0);
END $$;

-- Holiday code of a date at a place in a calendar type; null when it is no holiday.
CREATE FUNCTION pkgglb.feriado(pddata timestamp(0), picodcidade numeric, picodestado numeric,
                               pitpcalendario numeric) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_feriadodia(pddata::pg_catalog.date, picodcidade, picodestado, pitpcalendario) $$;

CREATE FUNCTION pkgglb.efimdesemana(pdata timestamp(0), piconstpcalendario numeric) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_fimdesemanadia(pdata::pg_catalog.date, piconstpcalendario) $$;

-- Whether the date is a working day at the place; null for a null date.
CREATE FUNCTION pkgglb.diautil(pddata timestamp(0), picodcidade numeric, picodestado numeric,
                               piconstpcalendario numeric) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_diautildia(pddata::pg_catalog.date, picodcidade, picodestado, piconstpcalendario) $$;

-- The date itself when it is a working day, else the last working day before it.
CREATE FUNCTION pkgglb.diautilanterior(pddata timestamp(0), picodcidade numeric, picodestado numeric)
  RETURNS timestamp(0)
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_diautilbusca(pddata, picodcidade, picodestado, NULL, -1) $$;

-- The date itself when it is a working day, else the first working day after it.
CREATE FUNCTION pkgglb.diautilposterior(pddata timestamp(0), picodcidade numeric, picodestado numeric)
  RETURNS timestamp(0)
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$ SELECT gxr.glb_diautilbusca(pddata, picodcidade, picodestado, NULL, 1) $$;

-- The working day nearest to the date (the later one when both are as near).
CREATE FUNCTION pkgglb.diautilmaisproximo(pddata timestamp(0), picodcidade numeric, picodestado numeric)
  RETURNS timestamp(0)
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
  SELECT CASE WHEN pddata - a < p - pddata THEN a ELSE p END
    FROM (SELECT gxr.glb_diautilbusca(pddata, picodcidade, picodestado, NULL, -1) AS a,
                 gxr.glb_diautilbusca(pddata, picodcidade, picodestado, NULL, 1) AS p) x $$;

-- The PIDIAS-th working day after the date (before it for a negative count); 0 gives the
-- date itself when it is a working day, else the next one.
CREATE FUNCTION pkgglb.enesimodiautil(pidias numeric, pddata timestamp(0), picodcidade numeric,
                                      picodestado numeric, piconstpcalendario numeric) RETURNS timestamp(0)
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vdia timestamp := pddata;
  vpasso integer := CASE WHEN pidias < 0 THEN -1 ELSE 1 END;
BEGIN
  IF pddata IS NULL OR pidias IS NULL THEN
    RETURN NULL;
  END IF;
  IF pidias = 0 THEN
    RETURN glb_diautilbusca(pddata, picodcidade, picodestado, piconstpcalendario, 1);
  END IF;
  FOR i IN 1 .. abs(trunc(pidias))::int LOOP
    vdia := glb_diautilbusca(vdia + vpasso * interval '1 day', picodcidade, picodestado, piconstpcalendario, vpasso);
  END LOOP;
  RETURN vdia;
END $$;

-- ---------------------------------------------------------------------------------------
-- Letter templates, reports, backups

-- An e-mail letter template. The SMTP password is kept in a column that no view shows and
-- no client reads; a null or empty PSSENHASMTP on update keeps the stored one (the edit
-- form never receives it, so it cannot send it back).
CREATE PROCEDURE pkgglb.modelocartacad(
  psacao text, INOUT piidmodelocarta numeric, psdescmodelocarta text, piconstpcarta numeric,
  piconslistanota numeric, pscabecalho text, pscorpo text, psrodape text, psassunto text,
  psenderecosmtp text, psusuariosmtp text, pssenhasmtp text, psemailretorno text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmGXR_Cartas');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psdescmodelocarta IS NULL THEN PERFORM erro_negocio('Informe a descrição do modelo de carta.'); END IF;
    INSERT INTO glb_modelocarta (descmodelocarta, constpcarta, conslistanota, cabecalho, corpo, rodape, assunto,
                                 enderecosmtp, usuariosmtp, senhasmtp, emailretorno)
    VALUES (psdescmodelocarta, piconstpcarta, coalesce(piconslistanota, 0), pscabecalho, pscorpo, psrodape,
            psassunto, psenderecosmtp, psusuariosmtp, nullif(pssenhasmtp, ''), psemailretorno)
    RETURNING idmodelocarta INTO piidmodelocarta;
  WHEN 'U' THEN
    IF psdescmodelocarta IS NULL THEN PERFORM erro_negocio('Informe a descrição do modelo de carta.'); END IF;
    UPDATE glb_modelocarta
       SET descmodelocarta = psdescmodelocarta, constpcarta = piconstpcarta,
           conslistanota = coalesce(piconslistanota, 0), cabecalho = pscabecalho, corpo = pscorpo,
           rodape = psrodape, assunto = psassunto, enderecosmtp = psenderecosmtp, usuariosmtp = psusuariosmtp,
           -- The stored password logs on only where it was stored for: a new host or user
           -- clears it, unless a member of gxr_envioemail types it again.
           senhasmtp = CASE WHEN enderecosmtp IS NOT DISTINCT FROM psenderecosmtp
                                 AND usuariosmtp IS NOT DISTINCT FROM psusuariosmtp
                            THEN coalesce(nullif(pssenhasmtp, ''), senhasmtp)
                            WHEN pg_catalog.pg_has_role(session_user, 'gxr_envioemail', 'MEMBER')
                            THEN nullif(pssenhasmtp, '') END,
           emailretorno = psemailretorno
     WHERE idmodelocarta = piidmodelocarta;
    IF NOT FOUND THEN PERFORM erro_negocio('Modelo de carta não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM glb_modelocarta WHERE idmodelocarta = piidmodelocarta;
    IF NOT FOUND THEN PERFORM erro_negocio('Modelo de carta não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- A stored report's header; the definition itself is written by the report designer.
CREATE PROCEDURE pkgglb.relatoriocad(psacao text, INOUT picodrelatorio numeric, piboolativo numeric,
                                     psdescrrelatorio text, pddtrevisao timestamp(0))
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmVIZI_Relatorio');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psdescrrelatorio IS NULL THEN PERFORM erro_negocio('Informe o nome do relatório.'); END IF;
    INSERT INTO glb_relatorio (boolativo, descrrelatorio, dtrevisao)
    VALUES (coalesce(piboolativo, 1), psdescrrelatorio, pddtrevisao)
    RETURNING codrelatorio INTO picodrelatorio;
  WHEN 'U' THEN
    IF psdescrrelatorio IS NULL THEN PERFORM erro_negocio('Informe o nome do relatório.'); END IF;
    UPDATE glb_relatorio SET boolativo = coalesce(piboolativo, 1), descrrelatorio = psdescrrelatorio,
           dtrevisao = pddtrevisao
     WHERE codrelatorio = picodrelatorio;
    IF NOT FOUND THEN PERFORM erro_negocio('Relatório não encontrado.'); END IF;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM glb_menu WHERE codrelatorio = picodrelatorio) THEN
      PERFORM erro_negocio('O relatório está aplicado ao menu e não pode ser excluído.');
    END IF;
    DELETE FROM glb_relatorio WHERE codrelatorio = picodrelatorio;
    IF NOT FOUND THEN PERFORM erro_negocio('Relatório não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- A copy of a stored report with its definition, named "<name> (cópia)".
CREATE PROCEDURE pkgglb.relatorioduplica(pcodrelatorio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmVIZI_Relatorio');
  INSERT INTO glb_relatorio (boolativo, descrrelatorio, dtrevisao, relatorio)
  SELECT boolativo, left(descrrelatorio || ' (cópia)', 200), dtrevisao, relatorio
    FROM glb_relatorio WHERE codrelatorio = pcodrelatorio;
  IF NOT FOUND THEN PERFORM erro_negocio('Relatório não encontrado.'); END IF;
END $$;

CREATE PROCEDURE pkgglb.relatoriosituacao(pcodrelatorio numeric, pconsativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF pconsativo IS NULL OR pconsativo NOT IN (0, 1) THEN
    PERFORM erro_negocio('Situação inválida do relatório.');
  END IF;
  UPDATE glb_relatorio SET boolativo = pconsativo WHERE codrelatorio = pcodrelatorio;
  IF NOT FOUND THEN PERFORM erro_negocio('Relatório não encontrado.'); END IF;
END $$;

CREATE PROCEDURE pkgglb.backupcad(psdescbackup text, psarquivo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF coalesce(psarquivo, '') = '' THEN
    PERFORM erro_negocio('Informe o arquivo da cópia de segurança.');
  END IF;
  INSERT INTO glb_backup (descbackup, arquivo, codusuario)
  VALUES (psdescbackup, psarquivo, nullif(pkgkova.kvgetuser(), -1));
END $$;

-- ---------------------------------------------------------------------------------------
-- Applications, releases, change notes and planned items

-- An application. Category, order and picture are optional: an update without them keeps
-- the stored ones.
CREATE PROCEDURE pkgglb.sistemacad(paction text, INOUT pcodsistema numeric, pv_consativo numeric, psigla text,
                                   pdescricao text, papelido text, pversaominima text,
                                   pcodcategoria numeric DEFAULT NULL, piordemsistema numeric DEFAULT NULL,
                                   picodimagemsistema numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  CASE upper(coalesce(paction, ''))
  WHEN 'I' THEN
    IF psigla IS NULL THEN PERFORM erro_negocio('Informe a sigla da aplicação.'); END IF;
    INSERT INTO glb_sistema (consativo, sigla, descricao, apelido, versaominima, codcategoria, ordemsistema,
                             codimagemsistema)
    VALUES (coalesce(pv_consativo, 1), upper(psigla), pdescricao, papelido, pversaominima, pcodcategoria,
            piordemsistema, picodimagemsistema)
    RETURNING codsistema INTO pcodsistema;
  WHEN 'U' THEN
    IF psigla IS NULL THEN PERFORM erro_negocio('Informe a sigla da aplicação.'); END IF;
    UPDATE glb_sistema SET consativo = coalesce(pv_consativo, 1), sigla = upper(psigla), descricao = pdescricao,
           apelido = papelido, versaominima = pversaominima,
           codcategoria = coalesce(pcodcategoria, codcategoria), ordemsistema = coalesce(piordemsistema, ordemsistema),
           codimagemsistema = coalesce(picodimagemsistema, codimagemsistema)
     WHERE codsistema = pcodsistema;
    IF NOT FOUND THEN PERFORM erro_negocio('Aplicação não encontrada.'); END IF;
  WHEN 'D' THEN
    DELETE FROM glb_sistema WHERE codsistema = pcodsistema;
    IF NOT FOUND THEN PERFORM erro_negocio('Aplicação não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(paction, '(nula)'));
  END CASE;
END $$;

-- Activates (1) or deactivates (0) an application for a group, or for everyone without one.
CREATE PROCEDURE pkgglb.sistemasituacao(pcodsistema numeric, pcodgrupo numeric, pconsativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  IF pconsativo IS NULL OR pconsativo NOT IN (0, 1) THEN
    PERFORM erro_negocio('Situação inválida da aplicação.');
  END IF;
  IF pcodgrupo IS NULL THEN
    UPDATE glb_sistema SET consativo = pconsativo WHERE codsistema = pcodsistema;
    IF NOT FOUND THEN PERFORM erro_negocio('Aplicação não encontrada.'); END IF;
  ELSE
    INSERT INTO glb_sistemagrupo (codsistema, codgrupo, consativo) VALUES (pcodsistema, pcodgrupo, pconsativo)
    ON CONFLICT (codsistema, codgrupo) DO UPDATE SET consativo = excluded.consativo;
  END IF;
END $$;

-- A release, of one application when PICODSISTEMA is given (an update without it keeps it).
CREATE PROCEDURE pkgglb.sistemaversaocad(psacao text, INOUT piidsistemaversao numeric, piversaomajor numeric,
                                         piversaominor numeric, pddhlancamento timestamp(0),
                                         picodsistema numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF piversaomajor IS NULL OR piversaominor IS NULL THEN PERFORM erro_negocio('Informe a versão.'); END IF;
    INSERT INTO glb_sistemaversao (codsistema, versaomajor, versaominor, dhlancamento)
    VALUES (picodsistema, piversaomajor, piversaominor, pddhlancamento)
    RETURNING idsistemaversao INTO piidsistemaversao;
  WHEN 'U' THEN
    IF piversaomajor IS NULL OR piversaominor IS NULL THEN PERFORM erro_negocio('Informe a versão.'); END IF;
    UPDATE glb_sistemaversao SET versaomajor = piversaomajor, versaominor = piversaominor,
           dhlancamento = pddhlancamento, codsistema = coalesce(picodsistema, codsistema)
     WHERE idsistemaversao = piidsistemaversao;
    IF NOT FOUND THEN PERFORM erro_negocio('Versão não encontrada.'); END IF;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM glb_sistemaversaomuda WHERE idsistemaversao = piidsistemaversao) THEN
      PERFORM erro_negocio('A versão possui mudanças e não pode ser excluída.');
    END IF;
    DELETE FROM glb_sistemaversao WHERE idsistemaversao = piidsistemaversao;
    IF NOT FOUND THEN PERFORM erro_negocio('Versão não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- A change note of a release; on insert without an item number the next one of the
-- release is given and returned. The menu entry is optional (WQM's callers name the module
-- instead); the arguments after it take defaults only because the server requires it.
CREATE PROCEDURE pkgglb.sistemaversaomudacad(
  psacao text, INOUT piidsistemaversaomuda numeric, piidsistemaversao numeric, INOUT piitem numeric,
  picodmenu numeric DEFAULT NULL, psalteracao text DEFAULT NULL, psexplicacao text DEFAULT NULL,
  piboolmostrausuario numeric DEFAULT NULL, piboolmostrati numeric DEFAULT NULL,
  piconstpmudanca numeric DEFAULT NULL, psmodulo text DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(psalteracao, '') = '' THEN PERFORM erro_negocio('Informe a alteração.'); END IF;
    IF NOT EXISTS (SELECT 1 FROM glb_sistemaversao WHERE idsistemaversao = piidsistemaversao) THEN
      PERFORM erro_negocio('Versão não encontrada.');
    END IF;
    IF upper(psacao) = 'I' THEN
      IF coalesce(piitem, 0) <= 0 THEN
        SELECT coalesce(max(item), 0) + 1 INTO piitem FROM glb_sistemaversaomuda
         WHERE idsistemaversao = piidsistemaversao;
      END IF;
      INSERT INTO glb_sistemaversaomuda (idsistemaversao, item, codmenu, modulo, alteracao, explicacao,
                                         boolmostrausuario, boolmostrati, constpmudanca)
      VALUES (piidsistemaversao, piitem, picodmenu, psmodulo, psalteracao, psexplicacao,
              coalesce(piboolmostrausuario, 0), coalesce(piboolmostrati, 0), piconstpmudanca)
      RETURNING idsistemaversaomuda INTO piidsistemaversaomuda;
    ELSE
      UPDATE glb_sistemaversaomuda
         SET idsistemaversao = piidsistemaversao, item = coalesce(piitem, item), codmenu = picodmenu,
             modulo = coalesce(psmodulo, modulo), alteracao = psalteracao, explicacao = psexplicacao,
             boolmostrausuario = coalesce(piboolmostrausuario, 0), boolmostrati = coalesce(piboolmostrati, 0),
             constpmudanca = piconstpmudanca
       WHERE idsistemaversaomuda = piidsistemaversaomuda
      RETURNING item INTO piitem;
      IF NOT FOUND THEN PERFORM erro_negocio('Mudança não encontrada.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_sistemaversaomuda WHERE idsistemaversaomuda = piidsistemaversaomuda;
    IF NOT FOUND THEN PERFORM erro_negocio('Mudança não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.sistemanovoitemcad(
  psacao text, INOUT piidsistemanovoitem numeric, piconssituacao numeric, psmodulo text, psdescricao text,
  piboolmostrausuario numeric, piboolmostrati numeric, piconstpmudanca numeric, psemailsolicitante text,
  pigrauprioridade numeric, pddtpreventrega timestamp(0), pnhorasprevistas numeric,
  picodsistema numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(psdescricao, '') = '' THEN PERFORM erro_negocio('Informe a descrição do item.'); END IF;
    IF pnhorasprevistas < 0 THEN PERFORM erro_negocio('As horas previstas não podem ser negativas.'); END IF;
    IF upper(psacao) = 'I' THEN
      INSERT INTO glb_sistemanovoitem (codsistema, conssituacao, modulo, descricao, boolmostrausuario, boolmostrati,
                                       constpmudanca, emailsolicitante, grauprioridade, dtpreventrega, horasprevistas)
      VALUES (picodsistema, piconssituacao, psmodulo, psdescricao, coalesce(piboolmostrausuario, 0), coalesce(piboolmostrati, 0),
              piconstpmudanca, psemailsolicitante, pigrauprioridade, pddtpreventrega, pnhorasprevistas)
      RETURNING idsistemanovoitem INTO piidsistemanovoitem;
    ELSE
      UPDATE glb_sistemanovoitem
         SET codsistema = coalesce(picodsistema, codsistema), conssituacao = piconssituacao, modulo = psmodulo, descricao = psdescricao,
             boolmostrausuario = coalesce(piboolmostrausuario, 0), boolmostrati = coalesce(piboolmostrati, 0),
             constpmudanca = piconstpmudanca, emailsolicitante = psemailsolicitante,
             grauprioridade = pigrauprioridade, dtpreventrega = pddtpreventrega, horasprevistas = pnhorasprevistas
       WHERE idsistemanovoitem = piidsistemanovoitem;
      IF NOT FOUND THEN PERFORM erro_negocio('Item planejado não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_sistemanovoitem WHERE idsistemanovoitem = piidsistemanovoitem;
    IF NOT FOUND THEN PERFORM erro_negocio('Item planejado não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Settles a planned item against a change note, with the hours spent.
CREATE PROCEDURE pkgglb.sistemanovoitembaixaadd(piidsistemanovoitem numeric, piidsistemaversaomuda numeric,
                                                pntempo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF pntempo < 0 THEN PERFORM erro_negocio('O tempo gasto não pode ser negativo.'); END IF;
  IF NOT EXISTS (SELECT 1 FROM glb_sistemanovoitem WHERE idsistemanovoitem = piidsistemanovoitem) THEN
    PERFORM erro_negocio('Item planejado não encontrado.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM glb_sistemaversaomuda WHERE idsistemaversaomuda = piidsistemaversaomuda) THEN
    PERFORM erro_negocio('Mudança não encontrada.');
  END IF;
  INSERT INTO glb_sistemanovoitembaixa (idsistemanovoitem, idsistemaversaomuda, tempo)
  VALUES (piidsistemanovoitem, piidsistemaversaomuda, pntempo)
  ON CONFLICT (idsistemanovoitem, idsistemaversaomuda) DO UPDATE SET tempo = excluded.tempo;
END $$;

-- ---------------------------------------------------------------------------------------
-- Banks, help documents, follow-up subjects, application categories, the menus of other
-- applications and the texts of menu entries

-- Banks belong to treasury: WQM reaches them through the global package.
CREATE PROCEDURE pkgglb.bancocad(
  psacao text, INOUT picodbanco numeric, piconsativo numeric, psdescbanco text, psapelido text, psnumero text,
  psdigito text, pnboolhomologadocnabcob240 numeric, pnboolhomologadocnabcob400 numeric,
  pnboolhomologadocnabpagto numeric, pnboolhomologadocnabholerite numeric, pologo bytea)
  LANGUAGE plpgsql
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CALL pkgfin.bancocad(psacao, picodbanco, piconsativo, psdescbanco, psapelido, psnumero, psdigito,
                       pnboolhomologadocnabcob240, pnboolhomologadocnabcob400, pnboolhomologadocnabpagto,
                       pnboolhomologadocnabholerite, pologo);
END $$;

-- A help entry of an application; its PDF is stored apart.
CREATE PROCEDURE pkgglb.cadajuda(
  paction text, INOUT prowid text, INOUT pcodajuda numeric, pcodsistema numeric, pconssituacao numeric,
  pversaosistema text, pdescrajuda text, parquivoorigem text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  CASE upper(coalesce(paction, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(pdescrajuda, '') = '' THEN PERFORM erro_negocio('Informe a descrição da ajuda.'); END IF;
    IF NOT EXISTS (SELECT 1 FROM glb_sistema WHERE codsistema = pcodsistema) THEN
      PERFORM erro_negocio('Aplicação não encontrada.');
    END IF;
    IF upper(paction) = 'I' THEN
      INSERT INTO glb_ajuda (codsistema, conssituacao, versaosistema, descrajuda, arquivoorigem)
      VALUES (pcodsistema, pconssituacao, pversaosistema, pdescrajuda, parquivoorigem)
      RETURNING codajuda, rowid INTO pcodajuda, prowid;
    ELSE
      UPDATE glb_ajuda
         SET codsistema = pcodsistema, conssituacao = pconssituacao, versaosistema = pversaosistema,
             descrajuda = pdescrajuda, arquivoorigem = parquivoorigem, dhatualizacao = localtimestamp(0)
       WHERE codajuda = pcodajuda
      RETURNING rowid INTO prowid;
      IF NOT FOUND THEN PERFORM erro_negocio('Ajuda não encontrada.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_ajuda WHERE codajuda = pcodajuda;
    IF NOT FOUND THEN PERFORM erro_negocio('Ajuda não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(paction, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.cadfollowupassunto(
  paction text, INOUT prowid text, INOUT pcodfollowupassunto numeric, pconsautomatico numeric, pconsmeio numeric,
  pdescrassunto text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CASE upper(coalesce(paction, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(pdescrassunto, '') = '' THEN PERFORM erro_negocio('Informe o assunto.'); END IF;
    IF upper(paction) = 'I' THEN
      INSERT INTO glb_followupassunto (consautomatico, consmeio, descrassunto)
      VALUES (coalesce(pconsautomatico, 0), pconsmeio, pdescrassunto)
      RETURNING codfollowupassunto, rowid INTO pcodfollowupassunto, prowid;
    ELSE
      UPDATE glb_followupassunto
         SET consautomatico = coalesce(pconsautomatico, 0), consmeio = pconsmeio, descrassunto = pdescrassunto
       WHERE codfollowupassunto = pcodfollowupassunto
      RETURNING rowid INTO prowid;
      IF NOT FOUND THEN PERFORM erro_negocio('Assunto não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_followupassunto WHERE codfollowupassunto = pcodfollowupassunto;
    IF NOT FOUND THEN PERFORM erro_negocio('Assunto não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(paction, '(nula)'));
  END CASE;
END $$;

-- Relates a follow-up subject to a system table ("I"), or removes the relation ("D").
CREATE PROCEDURE pkgglb.cadfollowupassuntoreltabsist(
  paction text, INOUT prowid text, pcodfollowupassunto numeric, pcodtabelasistema numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  CASE upper(coalesce(paction, ''))
  WHEN 'I' THEN
    INSERT INTO glb_followupassuntoreltabsist (codfollowupassunto, codtabelasistema)
    VALUES (pcodfollowupassunto, pcodtabelasistema)
    ON CONFLICT (codfollowupassunto, codtabelasistema) DO UPDATE SET codtabelasistema = excluded.codtabelasistema
    RETURNING rowid INTO prowid;
  WHEN 'D' THEN
    DELETE FROM glb_followupassuntoreltabsist
     WHERE codfollowupassunto = pcodfollowupassunto AND codtabelasistema = pcodtabelasistema;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(paction, '(nula)'));
  END CASE;
END $$;

-- An entry of the menu of another application (WQM's), with its sequence code, by which
-- that application checks its grants.
CREATE PROCEDURE pkgglb.cadmenu(
  paction text, INOUT picodmenu numeric, picodmenupai numeric, picodsistema numeric, pisequencia numeric,
  piordem numeric, piconstipo numeric, piconsativo numeric, psdescrmenu text, picodrelatorio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(paction, ''))
  WHEN 'I', 'U' THEN
    IF coalesce(psdescrmenu, '') = '' THEN PERFORM erro_negocio('Informe a descrição do menu.'); END IF;
    IF picodsistema IS NULL OR NOT EXISTS (SELECT 1 FROM glb_sistema WHERE codsistema = picodsistema) THEN
      PERFORM erro_negocio('Aplicação não encontrada.');
    END IF;
    IF EXISTS (SELECT 1 FROM glb_menu WHERE codsistema = picodsistema AND sequencia = pisequencia
                                        AND codmenu IS DISTINCT FROM picodmenu) THEN
      PERFORM erro_negocio('A sequência ' || pisequencia || ' já existe nesta aplicação.');
    END IF;
    IF upper(paction) = 'I' THEN
      INSERT INTO glb_menu (codmenupai, codsistema, sequencia, ordem, constipo, consativo, descrmenu, codrelatorio)
      VALUES (picodmenupai, picodsistema, pisequencia, coalesce(piordem, 0), coalesce(piconstipo, 55),
              coalesce(piconsativo, 1), psdescrmenu, picodrelatorio)
      RETURNING codmenu INTO picodmenu;
    ELSE
      UPDATE glb_menu
         SET codmenupai = picodmenupai, codsistema = picodsistema, sequencia = pisequencia,
             ordem = coalesce(piordem, 0), constipo = coalesce(piconstipo, 55), consativo = coalesce(piconsativo, 1),
             descrmenu = psdescrmenu, codrelatorio = picodrelatorio
       WHERE codmenu = picodmenu AND codsistema IS NOT NULL;
      IF NOT FOUND THEN PERFORM erro_negocio('Menu não encontrado.'); END IF;
    END IF;
  WHEN 'D' THEN
    DELETE FROM glb_menu WHERE codmenu = picodmenu AND codsistema IS NOT NULL;
    IF NOT FOUND THEN PERFORM erro_negocio('Menu não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(paction, '(nula)'));
  END CASE;
END $$;

-- Hours of a shift (from PDHORAINI to PDHORAFIM, the next day when it ends earlier) that fall
-- in the night period from PNHRADCIN to PNHRADCFI o'clock (22 to 5: across midnight).
CREATE FUNCTION pkgglb.calcadcnoturno(pdhoraini timestamp(0), pdhorafim timestamp(0), pnhradcin numeric,
                                      pnhradcfi numeric) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE
  AS $$
DECLARE
  vfim timestamp := pdhorafim;
  vdia pg_catalog.date;   -- the calendar day: orafce's "date" would keep the time
  vini timestamp;
  vfimnoite timestamp;
  vsegundos numeric := 0;
BEGIN
  IF pdhoraini IS NULL OR pdhorafim IS NULL OR pnhradcin IS NULL OR pnhradcfi IS NULL THEN
    RETURN NULL;
  END IF;
  IF vfim < pdhoraini THEN
    vfim := vfim + interval '1 day';
  END IF;
  vdia := pdhoraini::pg_catalog.date - 1;
  WHILE vdia <= vfim::pg_catalog.date LOOP
    vini := vdia + pnhradcin * interval '1 hour';
    vfimnoite := CASE WHEN pnhradcfi > pnhradcin THEN vdia + pnhradcfi * interval '1 hour'
                      ELSE vdia + 1 + pnhradcfi * interval '1 hour' END;
    vsegundos := vsegundos + greatest(0, extract(epoch FROM least(vfim, vfimnoite) - greatest(pdhoraini, vini)));
    vdia := vdia + 1;
  END LOOP;
  RETURN round(vsegundos / 3600, 4);
END $$;

-- An application category; a new one takes PICODCATEGORIA when given, else the next code.
CREATE PROCEDURE pkgglb.categoriasistemacad(psacao text, picodcategoria numeric, psdesccategoria text,
                                            picodimagemgxr numeric, piordem numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadminkova();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF coalesce(psdesccategoria, '') = '' THEN PERFORM erro_negocio('Informe a descrição da categoria.'); END IF;
    INSERT INTO glb_categoriasistema (codcategoria, desccategoria, codimagemgxr, ordem)
    VALUES (coalesce(picodcategoria, nextval('gxr.seq_glb_categoriasistema')), psdesccategoria, picodimagemgxr, piordem);
  WHEN 'U' THEN
    IF coalesce(psdesccategoria, '') = '' THEN PERFORM erro_negocio('Informe a descrição da categoria.'); END IF;
    UPDATE glb_categoriasistema SET desccategoria = psdesccategoria, codimagemgxr = picodimagemgxr, ordem = piordem
     WHERE codcategoria = picodcategoria;
    IF NOT FOUND THEN PERFORM erro_negocio('Categoria não encontrada.'); END IF;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM glb_sistema WHERE codcategoria = picodcategoria) THEN
      PERFORM erro_negocio('A categoria possui aplicações e não pode ser excluída.');
    END IF;
    DELETE FROM glb_categoriasistema WHERE codcategoria = picodcategoria;
    IF NOT FOUND THEN PERFORM erro_negocio('Categoria não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Depth of a menu entry whose parent is PICODMENUPAI (0 at the root).
CREATE FUNCTION gxr.glb_nivelmenu(picodmenupai numeric) RETURNS integer
  LANGUAGE plpgsql STABLE
  AS $$
DECLARE
  vpai numeric := picodmenupai;
  vnivel integer := 0;
BEGIN
  FOR i IN 1 .. 50 LOOP   -- a cycle in the tree must not hang the call
    EXIT WHEN vpai IS NULL;
    SELECT codmenupai INTO vpai FROM gxr.glb_menu WHERE codmenu = vpai;
    EXIT WHEN NOT FOUND;
    vnivel := vnivel + 1;
  END LOOP;
  RETURN vnivel;
END $$;
GRANT EXECUTE ON FUNCTION gxr.glb_nivelmenu(numeric) TO gxr_usuario;

-- The entry's name indented by PINUMESPACOS blanks per level.
CREATE FUNCTION pkgglb.indentarnomemenu(psdescrmenu text, picodmenupai numeric, pinumespacos numeric) RETURNS text
  LANGUAGE sql STABLE
  AS $$ SELECT repeat(' ', (gxr.glb_nivelmenu(picodmenupai) * greatest(coalesce(pinumespacos, 0), 0))::integer)
               || psdescrmenu $$;

-- The entry and its parents for a hint: one line each, root first, each indented by
-- PINUMESPACOS blanks per level; the entry's line ends with its order text in brackets.
CREATE FUNCTION pkgglb.nomecompletomenuhint(psdescrmenu text, picodmenupai numeric, psordem text,
                                            pinumespacos numeric) RETURNS text
  LANGUAGE plpgsql STABLE
  AS $$
DECLARE
  vnomes text[] := ARRAY[psdescrmenu];
  vpai numeric := picodmenupai;
  vdescr text;
  vtexto text := '';
  vespacos integer := greatest(coalesce(pinumespacos, 0), 0)::integer;
BEGIN
  FOR i IN 1 .. 50 LOOP
    EXIT WHEN vpai IS NULL;
    SELECT descrmenu, codmenupai INTO vdescr, vpai FROM gxr.glb_menu WHERE codmenu = vpai;
    EXIT WHEN NOT FOUND;
    vnomes := vdescr || vnomes;
  END LOOP;
  FOR i IN 1 .. array_length(vnomes, 1) LOOP
    vtexto := vtexto || CASE WHEN i > 1 THEN E'\n' ELSE '' END || repeat(' ', (i - 1) * vespacos) || vnomes[i];
  END LOOP;
  IF coalesce(psordem, '') <> '' THEN
    vtexto := vtexto || ' [' || psordem || ']';
  END IF;
  RETURN vtexto;
END $$;

-- ---------------------------------------------------------------------------------------
-- Standard texts (written from the proposal texts' screen)

CREATE PROCEDURE pkgglb.textocad(
  psacao text, INOUT piidtexto numeric, psdesctexto text, piboolcabecalho numeric, piboolrodape numeric,
  pstitulo text, pctexto text, piidblobmarcadagua numeric, piidbloblogo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmCRMP_TextoProp');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psdesctexto IS NULL THEN PERFORM erro_negocio('Informe a descrição do texto.'); END IF;
    INSERT INTO glb_texto (desctexto, boolcabecalho, boolrodape, titulo, texto, idblobmarcadagua, idbloblogo)
    VALUES (psdesctexto, coalesce(piboolcabecalho, 0), coalesce(piboolrodape, 0), pstitulo, pctexto,
            piidblobmarcadagua, piidbloblogo)
    RETURNING idtexto INTO piidtexto;
  WHEN 'U' THEN
    IF psdesctexto IS NULL THEN PERFORM erro_negocio('Informe a descrição do texto.'); END IF;
    UPDATE glb_texto SET desctexto = psdesctexto, boolcabecalho = coalesce(piboolcabecalho, 0),
           boolrodape = coalesce(piboolrodape, 0), titulo = pstitulo, texto = pctexto,
           idblobmarcadagua = piidblobmarcadagua, idbloblogo = piidbloblogo
     WHERE idtexto = piidtexto;
    IF NOT FOUND THEN PERFORM erro_negocio('Texto não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM glb_texto WHERE idtexto = piidtexto;
    IF NOT FOUND THEN PERFORM erro_negocio('Texto não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CREATE PROCEDURE pkgglb.textodetcad(
  psacao text, INOUT piidtextodet numeric, piidtexto numeric, piitem numeric, pctextoinicial text,
  pscomplemento text, pslegenda text, pctextofinal text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmCRMP_TextoProp');
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_texto WHERE idtexto = piidtexto) THEN
      PERFORM erro_negocio('Texto não encontrado.');
    END IF;
    INSERT INTO glb_textodet (idtexto, item, textoinicial, complemento, legenda, textofinal)
    VALUES (piidtexto,
            coalesce(piitem, (SELECT coalesce(max(item), 0) + 1 FROM glb_textodet WHERE idtexto = piidtexto)),
            pctextoinicial, pscomplemento, pslegenda, pctextofinal)
    RETURNING idtextodet INTO piidtextodet;
  WHEN 'U' THEN
    UPDATE glb_textodet SET item = coalesce(piitem, item), textoinicial = pctextoinicial,
           complemento = pscomplemento, legenda = pslegenda, textofinal = pctextofinal
     WHERE idtextodet = piidtextodet;
    IF NOT FOUND THEN PERFORM erro_negocio('Item do texto não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM glb_textodet WHERE idtextodet = piidtextodet;
    IF NOT FOUND THEN PERFORM erro_negocio('Item do texto não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Ties a standard text to a system table (once).
CREATE PROCEDURE pkgglb.textorelcad(piidtexto numeric, picodtabelasistema numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigemodulo('TdmCRMP_TextoProp');
  IF NOT EXISTS (SELECT 1 FROM glb_texto WHERE idtexto = piidtexto) THEN
    PERFORM erro_negocio('Texto não encontrado.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM glb_tabelasistema WHERE codtabelasistema = picodtabelasistema) THEN
    PERFORM erro_negocio('Tabela do sistema não encontrada.');
  END IF;
  INSERT INTO glb_textorel (idtexto, codtabelasistema) VALUES (piidtexto, picodtabelasistema) ON CONFLICT DO NOTHING;
END $$;
