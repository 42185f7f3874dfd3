-- The rest of the human-resources package. The registers no screen writes (medical-certificate
-- codes, reasons and types, event types and payroll events, discipline types, vacancy and
-- employee-change reasons and statuses, training courses and statuses) and the minimum wage
-- are the administrators'; the members the HR screens call refuse as "não implementado" and
-- change nothing until those screens are built. Every member runs as the owner with a fixed
-- search path (end of the file).

-- Registers of the administrators.
CREATE PROCEDURE pkgrhu.atestadocidcad(psacao text, INOUT piidatestadocid numeric, pscid text, psdesccid text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.atestadocidcad', 'rhu_atestadocid', pchave => 'idatestadocid',
    padministrador => true);
CREATE PROCEDURE pkgrhu.atestadomotivocad(psacao text, INOUT piidmotivo numeric, psdescmotivo text,
    piidstatusdia numeric, piidatestadotipo numeric, piconstipoacidtransit numeric,
    piconsanexoobrigatorio numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.atestadomotivocad', 'rhu_atestadomotivo', pchave => 'idmotivo',
    padministrador => true);
CREATE PROCEDURE pkgrhu.atestadotipocad(psacao text, INOUT piidatestadotipo numeric, psdescatestadotipo text,
    piboolafastafuncionario numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.atestadotipocad', 'rhu_atestadotipo', pchave => 'idatestadotipo',
    padministrador => true);
CREATE PROCEDURE pkgrhu.disciplinatpcad(psacao text, INOUT piiddisciplinatp numeric, psdesctdisciplinatp text,
    piconsaplicapunicao numeric, piconsexigeatestado numeric, pscodexterno text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.disciplinatpcad', 'rhu_disciplinatp', pchave => 'iddisciplinatp',
    padministrador => true);
CREATE PROCEDURE pkgrhu.eventocad(psacao text, INOUT picodevento numeric, psnomeevento text,
    piconstipoevento numeric, pscodeventoexterno text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.eventocad', 'rhu_evento', pchave => 'codevento', padministrador => true);
-- A payroll event's accounts: operational and administrative payroll, debit and credit.
-- Event types: 1 earning, 2 deduction, 3 informative.
ALTER TABLE gxr.rhu_evento
  ADD COLUMN opedebid numeric(10) REFERENCES gxr.ctb_planoconta ON DELETE SET NULL,
  ADD COLUMN opecreid numeric(10) REFERENCES gxr.ctb_planoconta ON DELETE SET NULL,
  ADD COLUMN admdebid numeric(10) REFERENCES gxr.ctb_planoconta ON DELETE SET NULL,
  ADD COLUMN admcreid numeric(10) REFERENCES gxr.ctb_planoconta ON DELETE SET NULL;
CREATE VIEW gxr.vw_rhu_evento AS
  SELECT e.codevento, e.codeventoexterno, e.nomeevento, e.constipoevento,
         CASE e.constipoevento WHEN 1 THEN 'Provento' WHEN 2 THEN 'Desconto' WHEN 3 THEN 'Informativo' END AS tipoevento,
         e.opedebid, od.estrutura AS opedebestr, od.descrconta AS opedebconta,
         e.opecreid, oc.estrutura AS opecreestr, oc.descrconta AS opecreconta,
         e.admdebid, ad.estrutura AS admdebestr, ad.descrconta AS admdebconta,
         e.admcreid, ac.estrutura AS admcreestr, ac.descrconta AS admcreconta, e.rowid
    FROM gxr.rhu_evento e
    LEFT JOIN gxr.ctb_planoconta od ON od.codplanoconta = e.opedebid
    LEFT JOIN gxr.ctb_planoconta oc ON oc.codplanoconta = e.opecreid
    LEFT JOIN gxr.ctb_planoconta ad ON ad.codplanoconta = e.admdebid
    LEFT JOIN gxr.ctb_planoconta ac ON ac.codplanoconta = e.admcreid;
GRANT SELECT ON gxr.vw_rhu_evento TO gxr_usuario;

-- The account of a spreadsheet's text: its structure ("3.2.1.01.001") or its reduced code;
-- empty is none. An unknown one is the row's error, named by psqual.
CREATE FUNCTION gxr.rhu_contaimportada(psconta text, psqual text) RETURNS numeric
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, pg_catalog, pg_temp
  AS $$
DECLARE
  vtexto text := nullif(btrim(psconta), '');
  vconta numeric;
BEGIN
  IF vtexto IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT c.codplanoconta INTO vconta FROM gxr.ctb_planoconta c
   WHERE c.estrutura = vtexto OR (vtexto ~ '^[0-9]{1,10}$' AND c.codresumido = vtexto::numeric)
   ORDER BY (c.estrutura = vtexto) DESC LIMIT 1;
  IF vconta IS NULL THEN
    PERFORM compat.erro_negocio('Conta contábil "' || vtexto || '" (' || psqual || ') não cadastrada.');
  END IF;
  RETURN vconta;
END $$;
REVOKE ALL ON FUNCTION gxr.rhu_contaimportada(text, text) FROM PUBLIC;

-- The import wizard's columns of the events' spreadsheet: the names a header may have and what
-- the column holds.
INSERT INTO gxr.glb_argumentos (nomepacote, nomefuncao, nomeargumento, nomesalternativos, explicacao) VALUES
  ('PKGRHU', 'EVENTOIMPORTA', 'PICODEVENTO', '#CODEVENTO#CÓDIGO#CODIGO#CÓDIGO GXR#CODIGO GXR#',
   'Código do evento no sistema (obrigatório; um código novo inclui o evento)'),
  ('PKGRHU', 'EVENTOIMPORTA', 'PSNOMEEVENTO', '#NOMEEVENTO#DESCRIÇÃO#DESCRICAO#EVENTO#', 'Descrição do evento (obrigatória)'),
  ('PKGRHU', 'EVENTOIMPORTA', 'PSTIPOEVENTO', '#TIPOEVENTO#TIPO#TIPO DO EVENTO#',
   'Provento, Desconto ou Informativo (ou P, D, I)'),
  ('PKGRHU', 'EVENTOIMPORTA', 'PSCODEVENTOEXTERNO', '#CODEVENTOEXTERNO#CÓDIGO FOLHA#CODIGO FOLHA#',
   'Código do evento no sistema de folha'),
  ('PKGRHU', 'EVENTOIMPORTA', 'PSOPEDEB', '#OPEDEB#DÉBITO OPERACIONAL#DEBITO OPERACIONAL#',
   'Conta de débito da folha operacional: estrutura ou código reduzido'),
  ('PKGRHU', 'EVENTOIMPORTA', 'PSOPECRE', '#OPECRE#CRÉDITO OPERACIONAL#CREDITO OPERACIONAL#',
   'Conta de crédito da folha operacional: estrutura ou código reduzido'),
  ('PKGRHU', 'EVENTOIMPORTA', 'PSADMDEB', '#ADMDEB#DÉBITO ADMINISTRATIVO#DEBITO ADMINISTRATIVO#',
   'Conta de débito da folha administrativa: estrutura ou código reduzido'),
  ('PKGRHU', 'EVENTOIMPORTA', 'PSADMCRE', '#ADMCRE#CRÉDITO ADMINISTRATIVO#CREDITO ADMINISTRATIVO#',
   'Conta de crédito da folha administrativa: estrutura ou código reduzido');

-- The four accounts of an event, null where none is given (the register of the payroll's
-- accounting).
CREATE PROCEDURE pkgrhu.eventoctbcad(picodevento numeric, piopedebid numeric, piopecreid numeric,
    piadmdebid numeric, piadmcreid numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPCTB_RHParam');
  UPDATE gxr.rhu_evento
     SET opedebid = nullif(piopedebid, 0), opecreid = nullif(piopecreid, 0), admdebid = nullif(piadmdebid, 0),
         admcreid = nullif(piadmcreid, 0)
   WHERE codevento = picodevento;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Evento ' || coalesce(picodevento::text, '') || ' não cadastrado.');
  END IF;
END $$;

-- The same from the accounts' texts (structure or reduced code): the administrators' load.
CREATE PROCEDURE pkgrhu.eventoctbimporta(picodevento numeric, psopedeb text, psopecre text, psadmdeb text,
    psadmcre text)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  UPDATE gxr.rhu_evento
     SET opedebid = gxr.rhu_contaimportada(psopedeb, 'débito operacional'),
         opecreid = gxr.rhu_contaimportada(psopecre, 'crédito operacional'),
         admdebid = gxr.rhu_contaimportada(psadmdeb, 'débito administrativo'),
         admcreid = gxr.rhu_contaimportada(psadmcre, 'crédito administrativo')
   WHERE codevento = picodevento;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Evento ' || coalesce(picodevento::text, '') || ' não cadastrado.');
  END IF;
END $$;

-- A line of the events' spreadsheet: the event (created when its code is new) with its name,
-- type ("Provento", "Desconto", "Informativo", their initials or 1 to 3), payroll code and
-- accounts. An unknown type or account fails the line.
CREATE PROCEDURE pkgrhu.eventoimporta(picodevento numeric, psnomeevento text, pstipoevento text,
    pscodeventoexterno text, psopedeb text, psopecre text, psadmdeb text, psadmcre text)
  LANGUAGE plpgsql AS $$
DECLARE
  vtipo numeric;
  vnome text := nullif(btrim(psnomeevento), '');
  vtexto text := upper(btrim(coalesce(pstipoevento, '')));
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPCTB_RHParam');
  IF picodevento IS NULL OR picodevento <= 0 OR vnome IS NULL THEN
    PERFORM compat.erro_negocio('Informe o código e a descrição do evento.');
  END IF;
  vtipo := CASE WHEN vtexto IN ('1', 'P', 'PROVENTO') THEN 1 WHEN vtexto IN ('2', 'D', 'DESCONTO') THEN 2
                WHEN vtexto IN ('3', 'I', 'INFORMATIVO') THEN 3 END;
  IF vtipo IS NULL THEN
    PERFORM compat.erro_negocio('Tipo de evento "' || coalesce(pstipoevento, '') || '" inválido: use Provento, '
                                'Desconto ou Informativo.');
  END IF;
  INSERT INTO gxr.rhu_evento AS e (codevento, nomeevento, constipoevento, codeventoexterno, opedebid, opecreid,
                                   admdebid, admcreid)
  VALUES (picodevento, vnome, vtipo, nullif(btrim(pscodeventoexterno), ''),
          gxr.rhu_contaimportada(psopedeb, 'débito operacional'), gxr.rhu_contaimportada(psopecre, 'crédito operacional'),
          gxr.rhu_contaimportada(psadmdeb, 'débito administrativo'), gxr.rhu_contaimportada(psadmcre, 'crédito administrativo'))
  ON CONFLICT (codevento) DO UPDATE
     SET nomeevento = EXCLUDED.nomeevento, constipoevento = EXCLUDED.constipoevento,
         codeventoexterno = EXCLUDED.codeventoexterno, opedebid = EXCLUDED.opedebid, opecreid = EXCLUDED.opecreid,
         admdebid = EXCLUDED.admdebid, admcreid = EXCLUDED.admcreid;
END $$;
CREATE PROCEDURE pkgrhu.pvemotivocad(psacao text, INOUT piidpvemotivo numeric, psdescpvemotivo text,
    piconsfuncsubst numeric, piconsativo numeric, piconsusaos numeric, piconspodemanual numeric,
    pscodexterno text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.pvemotivocad', 'rhu_pvemotivo', pchave => 'idpvemotivo',
    padministrador => true);
CREATE PROCEDURE pkgrhu.pvestatuscad(psacao text, INOUT piidpvestatus numeric, psdescstatusvaga text,
    piordemaprovacao numeric, piconsativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.pvestatuscad', 'rhu_pvestatus', pchave => 'idpvestatus',
    padministrador => true);
CREATE PROCEDURE pkgrhu.pvetppendcad(psacao text, INOUT piidpvetppend numeric, psdescpvetppend text,
    piconstipopendencia numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.pvetppendcad', 'rhu_pvetppend', pchave => 'idpvetppend',
    padministrador => true);
CREATE PROCEDURE pkgrhu.safemotivocad(psacao text, INOUT piidsafemotivo numeric, psdescsafemotivo text,
    psabreviatura text, piconsliberaautomatica numeric, piconsnecessitadoc numeric, piconsativo numeric,
    pscodexterno text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.safemotivocad', 'rhu_safemotivo', pchave => 'idsafemotivo',
    padministrador => true);
CREATE PROCEDURE pkgrhu.safestatuscad(psacao text, INOUT piidsafestatus numeric, psdescsafestatus text,
    piordemaprovacao numeric, piconsselecaoinicia numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.safestatuscad', 'rhu_safestatus', pchave => 'idsafestatus',
    padministrador => true);
CREATE PROCEDURE pkgrhu.salariominimocad(psacao text, INOUT psrowid text, pddtvigor timestamp(0),
    pnsalario numeric, psnormalegal text, pddtdou timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.salariominimocad', 'rhu_salariominimo', padministrador => true);
CREATE PROCEDURE pkgrhu.treinacertstatuscad(psacao text, INOUT piidtreinacertstatus numeric,
    psdesctreinacertstatus text, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.treinacertstatuscad', 'rhu_treinacertstatus',
    pchave => 'idtreinacertstatus', padministrador => true);
CREATE PROCEDURE pkgrhu.treinacursocad(psacao text, INOUT piidtreinacurso numeric, psdesctreinacurso text,
    piboolctrlreciclagem numeric, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.treinacursocad', 'rhu_treinacurso', pchave => 'idtreinacurso',
    padministrador => true);
CREATE PROCEDURE pkgrhu.treinastatuscad(psacao text, INOUT piidtreinastatus numeric, psdesctreinastatus text,
    piboolalteraperiodo numeric, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.treinastatuscad', 'rhu_treinastatus', pchave => 'idtreinastatus',
    padministrador => true);
-- A function's equivalent functions and its required training courses: the function's screen
-- (module TdmFUNC_Funcao).
CREATE TABLE gxr.rhu_funcaoequivalente (
  idfuncaoequivalente numeric(10) PRIMARY KEY,
  codfuncao           numeric(10) NOT NULL REFERENCES gxr.rhu_funcao ON DELETE CASCADE,
  codequivalente      numeric(10) NOT NULL REFERENCES gxr.rhu_funcao ON DELETE CASCADE,
  rowid               text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (codfuncao, codequivalente)
);
CREATE TABLE gxr.rhu_treinacursofuncao (
  idtreinacursofuncao numeric(10) PRIMARY KEY,
  idtreinacurso       bigint      NOT NULL REFERENCES gxr.rhu_treinacurso ON DELETE CASCADE,
  idfuncao            numeric(10) NOT NULL REFERENCES gxr.rhu_funcao ON DELETE CASCADE,
  mesesvalidade       numeric(4)  NOT NULL CHECK (mesesvalidade > 0),
  rowid               text        NOT NULL UNIQUE DEFAULT compat.novo_rowid(),
  UNIQUE (idfuncao, idtreinacurso)
);
CREATE PROCEDURE pkgrhu.funcaoequivalentecad(psacao text, piidfuncaoequivalente numeric, picodfuncao numeric,
    picodequivalente numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.funcaoequivalentecad', 'rhu_funcaoequivalente', pchave => 'idfuncaoequivalente',
  pmodulo => 'TdmFUNC_Funcao', pcompartilhado => true);
CREATE PROCEDURE pkgrhu.treinacursofuncaocad(psacao text, INOUT piidtreinacursofuncao numeric,
    piidtreinacurso numeric, piidfuncao numeric, pimesesvalidade numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CALL compat.pacote_gravador('pkgrhu.treinacursofuncaocad', 'rhu_treinacursofuncao', pchave => 'idtreinacursofuncao',
  pmodulo => 'TdmFUNC_Funcao', pcompartilhado => true);
CREATE VIEW gxr.vw_rhu_funcaoequivalente AS
  SELECT e.idfuncaoequivalente, e.codfuncao, f.descfuncao, e.codequivalente, q.descfuncao AS descequivalente, e.rowid
    FROM gxr.rhu_funcaoequivalente e
    JOIN gxr.rhu_funcao f ON f.codfuncao = e.codfuncao JOIN gxr.rhu_funcao q ON q.codfuncao = e.codequivalente;
CREATE VIEW gxr.vw_rhu_treinacursofuncao AS
  SELECT t.idtreinacursofuncao, t.idtreinacurso, c.desctreinacurso AS curso, t.idfuncao, f.descfuncao AS funcao,
         c.boolctrlreciclagem, t.mesesvalidade, t.rowid,
         CASE c.boolctrlreciclagem WHEN 1 THEN 'Sim' ELSE 'Não' END AS v_reciclagem
    FROM gxr.rhu_treinacursofuncao t
    JOIN gxr.rhu_treinacurso c ON c.idtreinacurso = t.idtreinacurso JOIN gxr.rhu_funcao f ON f.codfuncao = t.idfuncao;
GRANT SELECT ON gxr.vw_rhu_funcaoequivalente, gxr.vw_rhu_treinacursofuncao TO gxr_usuario;
-- The active training courses a function may require.
CREATE VIEW gxr.vw_rhu_treinacursoativo AS
  SELECT c.idtreinacurso, c.desctreinacurso, c.boolctrlreciclagem FROM gxr.rhu_treinacurso c WHERE c.boolativo = 1;
GRANT SELECT ON gxr.vw_rhu_treinacursoativo TO gxr_usuario;

-- The event types the pricing formulas read by name (rhu_sindicatotipoevento).
CREATE PROCEDURE pkgrhu.sindicatotipoeventocad(psacao text, INOUT picodevento numeric, psdescrevento text,
    psnomevariavel text)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigeadministrador();
  CASE psacao
  WHEN 'I' THEN
    INSERT INTO gxr.rhu_sindicatotipoevento (codtipoevento, descrevento, nomevariavel)
    VALUES (coalesce(nullif(picodevento, -1),
                     (SELECT coalesce(max(t.codtipoevento), 0) + 1 FROM gxr.rhu_sindicatotipoevento t)),
            psdescrevento, psnomevariavel)
    RETURNING codtipoevento INTO picodevento;
  WHEN 'U' THEN
    UPDATE gxr.rhu_sindicatotipoevento SET descrevento = psdescrevento, nomevariavel = psnomevariavel
     WHERE codtipoevento = picodevento;
  WHEN 'D' THEN
    DELETE FROM gxr.rhu_sindicatotipoevento WHERE codtipoevento = picodevento;
  ELSE
    PERFORM compat.erro_negocio('SINDICATOTIPOEVENTOCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END CASE;
  IF psacao IN ('U', 'D') AND NOT FOUND THEN
    PERFORM compat.erro_negocio('Tipo de evento ' || picodevento || ' não encontrado.');
  END IF;
END $$;

-- The minimum wage in force at the end of the year piano.
CREATE FUNCTION pkgrhu.salariominimo(piano numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
DECLARE vsalario numeric;
BEGIN
  SELECT m.salario INTO vsalario FROM gxr.rhu_salariominimo m
   WHERE m.dtvigor < make_date(piano::int + 1, 1, 1) ORDER BY m.dtvigor DESC LIMIT 1;
  IF vsalario IS NULL THEN
    PERFORM compat.erro_negocio('Salário mínimo de ' || piano || ' não cadastrado.');
  END IF;
  RETURN vsalario;
END $$;

-- Left to the HR screens that call them.
CREATE PROCEDURE pkgrhu.atestadocad(psacao text, INOUT piidatestado numeric, piidmotivo numeric,
    pddtatestado timestamp(0), piidfuncionario numeric, pddtinicio timestamp(0), pddtfinal timestamp(0),
    pscrm text, psnomemedico text, psnomeclinica text, piidatestadocid numeric, piconspossuicat numeric,
    piconstipoclinica numeric, piconsorgmedico numeric, picodestado numeric, psnomearquivoanexo text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.ATESTADOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.atestadoconfirmar(piidatestado numeric, piconssituacao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.ATESTADOCONFIRMAR: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.atestadoreprocessa(piidfuncionario numeric, pddtatestado timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.ATESTADOREPROCESSA: não implementado'); END $$;
CREATE FUNCTION pkgrhu.atestadovalida(pidmotivo numeric, pdtatestado timestamp(0), pidfuncionario numeric,
    pdtinicio timestamp(0), pdtfinal timestamp(0), pcrm text, pnomemedico text, pnomeclinica text,
    pidatestadocid numeric, piconspossuicat numeric, piconstipoclinica numeric, piconsorgmedico numeric,
    picodestado numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.ATESTADOVALIDA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgrhu.caddependente(paction text, INOUT prowid text, INOUT pcoddependente numeric,
    INOUT pcodpessoa numeric, pcpfcompleto text, pnome text, papelido text, pconssexo numeric,
    pcodufnascimento numeric, pdtnascimento timestamp(0), pcodfuncionario numeric, pconsparentesco numeric,
    pcodbanco numeric, pagencianumero numeric, pagenciadigito numeric, pcontanumero numeric,
    pcontadigito text, pconstpconta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.CADDEPENDENTE: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.crachaimpressao(picodfuncionario numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.CRACHAIMPRESSAO: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.disciplinacad(psacao text, INOUT piiddisciplina numeric, pddtdisciplina timestamp(0),
    piiddisciplinatp numeric, psdescricao text, piidfuncionario numeric, piconstppunicao numeric,
    pidiaspunicao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.DISCIPLINACAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.feriasconfirmadasadd(piidfuncionario numeric, pddtinicio timestamp(0),
    piconsacaoferias numeric, piidfuncionariocob numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FERIASCONFIRMADASADD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.feriasconfirmadasaprov(piidferiasconfirmadas numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FERIASCONFIRMADASAPROV: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.fichafinanceiraimporta(pscompetencia text, pstipofolha text, piidfuncionario numeric,
    piidevento numeric, psnomeevento text, pstipoevento text, pnvalor numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FICHAFINANCEIRAIMPORTA: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.fichafinanceiralimpa(pscompetencia text, pstipofolha text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FICHAFINANCEIRALIMPA: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.folhabaixaholerite(pdcompetencia timestamp(0), piagencia numeric, piconta numeric,
    pnvalorpago numeric, psdocquitacao text, pddtquitacao timestamp(0), psocorrencia text,
    picodempresa numeric, pibancoquit numeric, piagenciaquit numeric, picontaquit numeric, OUT psretorno text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FOLHABAIXAHOLERITE: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.funcionarioafastar(piidfuncionario numeric, pddtinicio timestamp(0),
    pddttermino timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOAFASTAR: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.funcionarioafastdel(piidfuncionario numeric, pddtinicio timestamp(0),
    pddttermino timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOAFASTDEL: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.funcionariobencad(psacao text, piidfuncionarioben numeric, piidfuncionario numeric,
    piidproduto numeric, piquantidade numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOBENCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.funcionariocad(psacao text, INOUT picodfuncionario numeric, picodempresa numeric,
    piregistro numeric, pddtadmissao timestamp(0), INOUT picodpessoa numeric, piconssituacao numeric,
    psv_nome text, psv_apelido text, piv_conssexo numeric, psv_cpfcompleto text, piv_codufnascimento numeric,
    picodestadocidade numeric, pdv_dtnascimento timestamp(0), psv_funcao text, piv_consestadocivil numeric,
    piv_consinstrucao numeric, picodfuncao numeric, pddtdemissao timestamp(0), pnsalario numeric,
    piconstpsalario numeric, picodbanco numeric, psagencianumero text, psagenciadigito text,
    pscontanumero text, pscontadigito text, piconstpconta numeric, psnomepai text, psnomemae text,
    pdferias_dtinicio timestamp(0), pdferias_dttermino timestamp(0), piidfolha numeric,
    piconsregimecontratacao numeric, piconstipochavepix numeric, pschavepix text, pcommit text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.funcionariocancelar(picodfuncionario numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOCANCELAR: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.funcionarioimporta(piid numeric, pscpf text, psnomecompleto text, psapelido text,
    pssexo text, psre text, pddtadmissao timestamp(0), psfuncao text, pnsalario numeric, pstiposalario text,
    psestadonascimento text, pscidadenascimento text, pddtnascimento timestamp(0), psgrauinstrucao text,
    psestadocivil text, psnomepai text, psnomemae text, psbanco text, psagencia text, psconta text,
    psdigitoconta text, pstipoconta text, psendereco text, psnumero text, pscomplemento text, psbairro text,
    pscep text, pscidade text, psestado text, pstelefone text, psrg text, pdrgemissao timestamp(0),
    pspis text, pscnh text, pdcnhemissao timestamp(0), pddtdemissao timestamp(0), pscnpjempresa text,
    pdferias_dtinicio timestamp(0), pdferias_dttermino timestamp(0), psregimecontratacao text, psidfolha text,
    pssituacao text, psccusto text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOIMPORTA: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.funcionarioreativar(picodfuncionario numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOREATIVAR: não implementado'); END $$;
CREATE FUNCTION pkgrhu.funcionariosalariomes(piidfuncionario numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOSALARIOMES: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgrhu.funcionariotelefone(picodfuncionario numeric, pstelefoneoperacional text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.FUNCIONARIOTELEFONE: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.integrafolhacad(psacao text, INOUT piidintegrafolha numeric, pstabela text,
    psresultado text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.INTEGRAFOLHACAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.mpltcad(psaction text, INOUT piidmplt numeric, piidmpltevento numeric,
    piconstipo text, pddtmplt timestamp(0), pdhoraini timestamp(0), pdhorafim timestamp(0),
    pddtprimeirafolga timestamp(0), piidpostoescala numeric, piidccusto numeric, piidfuncionario numeric,
    piidfunccobertura numeric, piidosposto numeric, psobservacao text, piconsorigem numeric, pscommit text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.MPLTCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.mpltcancelaft(piidmplt numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.MPLTCANCELAFT: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.mpltcriaescala(piidfuncionario numeric, pddiainicial timestamp(0),
    pddiafinal timestamp(0), pddiafolga timestamp(0), piconsmodo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.MPLTCRIAESCALA: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.mpltprocessa(pddtini timestamp(0), pddtfim timestamp(0), piidusuario numeric,
    OUT piftsincluidas numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.MPLTPROCESSA: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.mpltprocessaregistro(piidmplt numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.MPLTPROCESSAREGISTRO: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.mplttransfere(pddttransferencia timestamp(0), piidfuncionariotransf numeric,
    piidfuncionariosub numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.MPLTTRANSFERE: não implementado'); END $$;
CREATE FUNCTION pkgrhu.pontocompetencia(piidfuncionario numeric, pddtponto timestamp(0)) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOCOMPETENCIA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgrhu.pontocorrigefuncao(piidfuncionario numeric, piidfuncao numeric,
    pddtinicio timestamp(0), pddtfinal timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOCORRIGEFUNCAO: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoeventocad(piconsevento numeric, INOUT piidpontoref numeric,
    piideventoref numeric, INOUT piidpontodif numeric, piideventodif numeric, INOUT piidpontoest numeric,
    piideventoest numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOEVENTOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoeventoccustocad(picodccusto numeric, piconsevento numeric,
    INOUT piidpontoref numeric, piideventoref numeric, INOUT piidpontodif numeric, piideventodif numeric,
    INOUT piidpontoest numeric, piideventoest numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOEVENTOCCUSTOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoeventoempresacad(picodempresa numeric, piconsevento numeric,
    INOUT piidpontoref numeric, piideventoref numeric, INOUT piidpontodif numeric, piideventodif numeric,
    INOUT piidpontoest numeric, piideventoest numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOEVENTOEMPRESACAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoeventosindcad(picodsindicato numeric, piconsevento numeric,
    INOUT piidpontoref numeric, piideventoref numeric, INOUT piidpontodif numeric, piideventodif numeric,
    INOUT piidpontoest numeric, piideventoest numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOEVENTOSINDCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontofechacalccad(psacao text, INOUT piidpontofechacalc numeric, piidponto numeric,
    piconsevento numeric, pnvalor numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOFECHACALCCAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoloteretornoadd(INOUT piidpontoloteretorno numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOLOTERETORNOADD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoloteretornocancelar(piidpontoloteretorno numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOLOTERETORNOCANCELAR: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoloteretornofinalizar(piidpontoloteretorno numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOLOTERETORNOFINALIZAR: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoloteretornolancadd(piidpontoloteretorno numeric, piidponto numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOLOTERETORNOLANCADD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoloteretornolancfunc(psidfuncionario text, pscompetencia text,
    OUT piidfuncionario numeric, OUT psrefuncionario numeric, OUT psnomefuncionario text,
    OUT piidponto numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOLOTERETORNOLANCFUNC: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoloteretornolancid(psidponto text, OUT pscompetencia text,
    OUT piidfuncionario numeric, OUT psrefuncionario numeric, OUT psnomefuncionario text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOLOTERETORNOLANCID: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pontoocorrencia(piidfuncionario numeric, pddtinicial timestamp(0), piapagar numeric,
    piidstatusdia numeric, pshoraini text, pshorafim text, pnhoras numeric, pddtfinal timestamp(0),
    picopiar numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PONTOOCORRENCIA: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pvealterastatus(piidpve numeric, piidpvestatus numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PVEALTERASTATUS: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pveinformarcontratacao(piidpve numeric, piidfuncionario numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PVEINFORMARCONTRATACAO: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.pveinserir(piidpvemotivo numeric, piquantvaga numeric, piidccusto numeric,
    piidfuncao numeric, pnsalario numeric, piidescala numeric, pdhoraini timestamp(0), pdhorafim timestamp(0),
    pspendencias text, piidfuncionario numeric, pnpercinsalubridade numeric, pnpercpericulosidade numeric,
    pnajudacusto numeric, pngratificacao numeric, picodos numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.PVEINSERIR: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.safealterastatus(piidsafe numeric, piidsafestatus numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.SAFEALTERASTATUS: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.safecad(psacao text, INOUT piidsafe numeric, piidfuncionario numeric,
    pddtagendada timestamp(0), pddtvalidade timestamp(0), piidsafemotivo numeric, psobservacao text,
    piidfuncionariosub numeric, piidsafesub numeric, piconsmotivosub numeric, piatualidccusto numeric,
    piatualidfuncao numeric, pnatualsalario numeric, piatualidescala numeric, pdatualhoraini timestamp(0),
    pdatualhorafim timestamp(0), pnatualpercperic numeric, pnatualpercinsalub numeric, pipropidccusto numeric,
    pipropidfuncao numeric, pnpropsalario numeric, pipropidescala numeric, pdprophoraini timestamp(0),
    pdprophorafim timestamp(0), pnpropperic numeric, pnpropinsalub numeric, pnproppercreajuste numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.SAFECAD: não implementado'); END $$;
CREATE PROCEDURE pkgrhu.treinacad(psacao text, INOUT piidtreina numeric, piidfuncionario numeric,
    piidtreinacurso numeric, piidtreinastatus numeric, pddtformacao timestamp(0), pddtreciclagem timestamp(0),
    pddtpenultimarec timestamp(0), psescolaformacao text, pscertnumero text, piidtreinacertstatus numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGRHU.TREINACAD: não implementado'); END $$;

DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prokind FROM pg_catalog.pg_proc p
            WHERE p.pronamespace = 'pkgrhu'::regnamespace
              -- the jobs run as the owner already, through the job runner only
              AND p.proname NOT IN ('pontoanalisecobertura', 'pontodiariocriaperiodo')
  LOOP
    EXECUTE format('ALTER %s %s SECURITY DEFINER SET search_path = gxr, compat, oracle, pg_catalog, pg_temp',
                   CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.sig);
  END LOOP;
END $$;
