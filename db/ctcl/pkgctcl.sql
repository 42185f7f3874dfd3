-- PKGCTCL: customer contracts. The record and detail writers of contracts, sheets, billing
-- references, extra services, cost centres, posts and service types write their rows (item
-- numbers per reference and per cost centre; a reference's other value comes back as
-- stored); the cost-centre hierarchy and the master tables only administrators write;
-- versions, approvals, billing states, copies and the computed functions are the contract
-- screens' to build. The ctcl_ tables are made by the writers from their arguments.

CREATE SCHEMA pkgctcl AUTHORIZATION gxr_owner;

-- Writers of one row, their bodies written from their arguments (db/base/pacotes.sql).
CREATE PROCEDURE pkgctcl.cadccusto(psaction text, INOUT picodccusto numeric, picodcc numeric,
    psdescrccusto text, picodcliente numeric, piconssituacao numeric, piconstpccusto numeric,
    picodrota numeric, picodempresa numeric, pscodexterno text, piconsregimepiscofins numeric,
    picodestadocidade numeric, picodccustocentralizador numeric, piidhierarquiaestr numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.cadissporcidadeserv(psaction text, picodestadocidade numeric,
    picodlcp116 numeric, praliquotaiss numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.cadplanilha(psaction text, INOUT picodproposta numeric,
    psnomeplanilha text, picodcontrato numeric, piconsformacriacao numeric, picodcontato numeric,
    pstextoparanota text, picodmodelo numeric, picodservico numeric, picodsindicato numeric,
    pddtdatabase timestamp(0), piconsformareajuste numeric, pddtproxreaj timestamp(0),
    pddtinicio timestamp(0), pddttermino timestamp(0), psobservacoes text, picodplanilha numeric,
    psendtipo text, psendlogradouro text, psendereconum text, psenderecocpl text,
    psendbairro text, psendestado text, psendcidade text, psendcep text, pnlatitude numeric,
    pnlongitude numeric, psdestinatarionota text, picodcliente numeric,
    psinscricaomunicipal text, psinscricaoestadual text, piidusuarioresp numeric,
    pscontatoproposta text, psobjetivoservico text, psescoposervico text,
    pscondicaopagamento text, piconstpformula numeric, psarquivoplanilhaanexa text,
    piidempresafat numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.cadreferenciaoutros(psaction text, INOUT psrowid text,
    piidplanilharef numeric, INOUT piitem numeric, picodoutros numeric, INOUT pfvalor numeric,
    psobservacao text, piconsrepetir numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.cadreferenciarateio(psacao text, INOUT piidplanilharefrateio numeric,
    piidplanilharef numeric, piidccusto numeric, psdescricao text, pnvalor numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.cadservicoctb(psaction text, INOUT psrowid text, picodservico numeric,
    piconstipoctb numeric, picodplanoconta numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.cadservicomunicipio(psaction text, INOUT psrowid text,
    picodservico numeric, picodestadocidade numeric, pscodcnae text, pscodtributacao text,
    psitemlista text, pstextoserviconota text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.contratocad(psaction text, INOUT picodcontrato numeric,
    psnumerocontrato text, psnomecontrato text, picodccusto numeric, piconsarredondaqrd numeric,
    piconsformafatura numeric, piconstiponota numeric, pddtiniciocontrato timestamp(0),
    pddtprevisaotermino timestamp(0), pddtultimarenovacao timestamp(0),
    pddtterminocontrato timestamp(0), psnumcontratocli text, pirh_diafechaponto numeric,
    piconscondpagto numeric, pidiafixo numeric, pinumparcelas numeric,
    piintervaloparcela numeric, piconsaliberar numeric, pidiafaturamento numeric,
    piconsformamesref numeric, piconscarteira numeric, piboolimprimeboleto numeric,
    piboolimprimegps numeric, picodconta numeric, piconsisentoir numeric, piconsnaodeduz numeric,
    piconscalcsocial numeric, piconsformaiss numeric, piconsverificado numeric,
    picodusuarioimp numeric, pddhverificacao timestamp(0), psobsimposto text,
    pnpisoretencaofederal numeric, piboolcobr_imprimevencto numeric,
    piboolmostravalorporitem numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.contratodivverbacad(psacao text, INOUT piidcontratodivverba numeric,
    picodcontrato numeric, picodcliente numeric, pnpercdivisao numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.extracad(psaction text, INOUT picodcontratofatextra numeric,
    picodcontrato numeric, picoditem numeric, picodservico numeric, psdescricao text,
    prquantidade numeric, prvalor numeric, piconsfornecematerial numeric,
    prvalorbeneficios numeric, piconsmostraunit numeric, pdfaturarem timestamp(0),
    psreferencia text, piconstipovenc numeric, pddtvencimento timestamp(0), picodconta numeric,
    pfvalordesconto numeric, pstextodesconto text, pfvaloracrescimo numeric,
    pstextoacrescimo text, pssolicitacao text, pddhsolicitacao timestamp(0), pssolicitante text,
    pddhinicio timestamp(0), pddhfinal timestamp(0), psobservacao text, psunidade text,
    psdescrcompl text, picodcontato numeric, psendtipo text, psendlogradouro text, psnumero text,
    pscomplemento text, psendbairro text, psendestado text, psendcidade text, psendcep text,
    piidos numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.hierarquiacad(psacao text, INOUT piidhierarquia numeric,
    psdeschierarquia text, pddtinicio timestamp(0), pddttermino timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.outrosvalorescad(psacao text, picodoutros numeric, psdescroutros text,
    piconstipovalor numeric, piconscomportamento numeric, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.postocad(psaction text, INOUT piidposto numeric, piidccusto numeric,
    INOUT piitem numeric, piidfuncao numeric, piconsfrequencia numeric,
    pdhorainicio timestamp(0), pdhorafinal timestamp(0), pddtinicio timestamp(0),
    piconssituacao numeric, pddtfinal timestamp(0), piintalmoco numeric, piintremunerado numeric,
    piconscobreferias numeric, psdescricaocomplementar text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.postoescalacad(psaction text, INOUT piidpostoescala numeric,
    piidposto numeric, piidescala numeric, pddtinicio timestamp(0), pddtfolgaini timestamp(0),
    piidpostoinspetor numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.postoinspetorcad(psacao text, piidpostoinspetor numeric,
    psdescpostoinspetor text, piidusuario numeric, psnomepostoinspetor text, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.referenciacad(psacao text, INOUT piidplanilharef numeric,
    picodproposta numeric, pddtperiodo timestamp(0), piconscommaterial numeric,
    pfvalorbeneficios numeric, pddtvencimento timestamp(0), pstextonota text,
    pddhliberacao timestamp(0), pnvalorbruto numeric, pnvalordesconto numeric,
    piconssituacao numeric, psperiodo text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.servicocad(psaction text, INOUT picodservico numeric,
    psnomeservico text, pstextonota text, prpercinss numeric, prpercirrf numeric,
    piconsbaseir numeric, piconsisssemdeducao numeric, piconsfixarmatriz numeric,
    piconscalcsocial numeric, piconsliberadoos numeric, picodlcp116 numeric,
    piidservicoreinf numeric, piconspodereduzirbaseinss numeric, pipercreduzbasematerial numeric,
    pstextoreducaobaseinss text, pstextoreducaobeneficios text, pscomptxtnfbeneficios text,
    pscomptxtnfmateriais text, piconscstpis numeric, piconscstcofins numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.servicoempresacad(psaction text, INOUT piidservicoempresa numeric,
    picodservico numeric, picodempresa numeric, pnpercretencao numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgctcl.servicolcp116cad(psacao text, picodlcp116 numeric, pnpercibpt numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;

-- The company of a row, following its parents (the writers' rule: gxr.glb_exigeempresa).
CREATE FUNCTION gxr.cct_empresaccusto(picodccusto numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT c.codempresa FROM gxr.cct_ccusto c WHERE c.codccusto = picodccusto $$;
CREATE FUNCTION gxr.ctcl_empresacontrato(picodcontrato numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT gxr.cct_empresaccusto(c.codccusto) FROM gxr.ctcl_contrato c WHERE c.codcontrato = picodcontrato $$;
CREATE FUNCTION gxr.ctcl_empresaplanilha(picodproposta numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT gxr.ctcl_empresacontrato(p.codcontrato) FROM gxr.ctcl_planilha p WHERE p.codproposta = picodproposta $$;
CREATE FUNCTION gxr.ctcl_empresareferencia(piidplanilharef numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT gxr.ctcl_empresaplanilha(r.codproposta) FROM gxr.ctcl_planilharef r WHERE r.idplanilharef = piidplanilharef $$;
CREATE FUNCTION gxr.ctcl_empresaposto(piidposto numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT gxr.cct_empresaccusto(p.idccusto) FROM gxr.ctcl_posto p WHERE p.idposto = piidposto $$;

CALL compat.pacote_gravador('pkgctcl.cadissporcidadeserv', 'ctcl_issporcidadelcp116', pchave => 'codestadocidade,codlcp116',
  pmodulo => 'TdmCTCL_ImpostoCidade', pcompartilhado => true);
CALL compat.pacote_gravador('pkgctcl.cadplanilha', 'ctcl_planilha', pchave => 'codproposta',
  pmodulo => 'TdmCTCL_Planilhas', pempresa => 'gxr.ctcl_empresacontrato(t.codcontrato)');
CALL compat.pacote_gravador('pkgctcl.cadreferenciaoutros', 'ctcl_planilharefoutros', pitem => 'item', pdono => 'idplanilharef',
  pmodulo => 'TdmCTCL_Planilhas', pempresa => 'gxr.ctcl_empresareferencia(t.idplanilharef)');
-- A reference's other value is kept in cents; its writer hands back the value as stored.
ALTER TABLE gxr.ctcl_planilharefoutros ALTER COLUMN valor TYPE numeric(15,2);
CALL compat.pacote_gravador('pkgctcl.cadreferenciarateio', 'ctcl_planilharefrateio', pchave => 'idplanilharefrateio',
  pmodulo => 'TdmCTCL_Planilhas', pempresa => 'gxr.ctcl_empresareferencia(t.idplanilharef)');
CALL compat.pacote_gravador('pkgctcl.cadservicoctb', 'ctcl_servicoctb',
  pmodulo => 'TdmCTCL_Servico', pcompartilhado => true);
CALL compat.pacote_gravador('pkgctcl.cadservicomunicipio', 'ctcl_servicomunicipio',
  pmodulo => 'TdmCTCL_Servico', pcompartilhado => true);
CALL compat.pacote_gravador('pkgctcl.contratocad', 'ctcl_contrato', pchave => 'codcontrato',
  pmodulo => 'TdmCTCL_Contratos', pempresa => 'gxr.cct_empresaccusto(t.codccusto)');
CALL compat.pacote_gravador('pkgctcl.contratodivverbacad', 'ctcl_contratodivverba', pchave => 'idcontratodivverba',
  pmodulo => 'TdmCTCL_Contratos', pempresa => 'gxr.ctcl_empresacontrato(t.codcontrato)');
CALL compat.pacote_gravador('pkgctcl.extracad', 'ctcl_contratofatextra', pchave => 'codcontratofatextra',
  pmodulo => 'TdmCTCL_ServicoExtra', pempresa => 'gxr.ctcl_empresacontrato(t.codcontrato)');
CALL compat.pacote_gravador('pkgctcl.hierarquiacad', 'cct_hierarquia', pchave => 'idhierarquia', padministrador => true);
CALL compat.pacote_gravador('pkgctcl.outrosvalorescad', 'ctcl_outrosvalores', pchave => 'codoutros', padministrador => true);
CALL compat.pacote_gravador('pkgctcl.postocad', 'ctcl_posto', pchave => 'idposto', pitem => 'item', pdono => 'idccusto',
  pmodulo => 'TdmCTCL_Postos', pempresa => 'gxr.cct_empresaccusto(t.idccusto)');
CALL compat.pacote_gravador('pkgctcl.postoescalacad', 'ctcl_postoescala', pchave => 'idpostoescala',
  pmodulo => 'TdmCTCL_Postos', pempresa => 'gxr.ctcl_empresaposto(t.idposto)');
CALL compat.pacote_gravador('pkgctcl.postoinspetorcad', 'ctcl_postoinspetor', pchave => 'idpostoinspetor', padministrador => true);
CALL compat.pacote_gravador('pkgctcl.referenciacad', 'ctcl_planilharef', pchave => 'idplanilharef',
  pmodulo => 'TdmCTCL_Planilhas', pempresa => 'gxr.ctcl_empresaplanilha(t.codproposta)');
CALL compat.pacote_gravador('pkgctcl.servicocad', 'ctcl_servico', pchave => 'codservico',
  pmodulo => 'TdmCTCL_Servico', pcompartilhado => true);
CALL compat.pacote_gravador('pkgctcl.servicoempresacad', 'ctcl_servicoempresa', pchave => 'idservicoempresa',
  pmodulo => 'TdmCTCL_Servico', pempresa => 't.codempresa');
CALL compat.pacote_gravador('pkgctcl.servicolcp116cad', 'ctcl_servicolcp116', pchave => 'codlcp116', padministrador => true);

-- Left to the screens that call them: each refuses the call and changes nothing.
CREATE PROCEDURE pkgctcl.aprovar(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.APROVAR: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.atualizaplanilha(picodproposta numeric, picodversao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.ATUALIZAPLANILHA: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.bloqueiafaturamento(picodproposta numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.BLOQUEIAFATURAMENTO: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.cancelasimulacao(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.CANCELASIMULACAO: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.contratodivverbafiliais(picodcontrato numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.CONTRATODIVVERBAFILIAIS: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.contratoreativar(picodcontrato numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.CONTRATOREATIVAR: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.copiacml(piidplanilhacml numeric, picodcontrato numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.COPIACML: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.criaplanilhareajuste(picodproposta numeric, pfperctotal numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.CRIAPLANILHAREAJUSTE: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.criaplanilhasimulacao(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.CRIAPLANILHASIMULACAO: não implementado'); END $$;
CREATE FUNCTION pkgctcl.datavenc(icodigo numeric, ifixo numeric, dbase timestamp(0)) RETURNS timestamp(0)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.DATAVENC: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgctcl.defineiss(picodestadocidade numeric, picodservico numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.DEFINEISS: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgctcl.dtproximofaturamento(pidiafat numeric, piformames numeric,
    pddtreferencia timestamp(0)) RETURNS timestamp(0)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.DTPROXIMOFATURAMENTO: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgctcl.duplicaversao(picodproposta numeric, psmotivo text,
    pddtinicio timestamp(0), psobs text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.DUPLICAVERSAO: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.extraduplicar(picodcontratofatextra numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.EXTRADUPLICAR: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.interromper(picodproposta numeric, pidefinitiva numeric,
    pimeses numeric, psmotivo text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.INTERROMPER: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.liberafaturamento(picodproposta numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.LIBERAFATURAMENTO: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.planilhaimporta(psnomeplanilha text, psnumerocontrato text,
    pstextonota text, picodmodelo numeric, picodservico numeric, picodsindicato numeric,
    pddtbase timestamp(0), psformareajuste text, pddtreajuste timestamp(0),
    pddtinicio timestamp(0), psendtipo text, psendlogradouro text, psendnumero text,
    psendcomplemento text, psendbairro text, psenduf text, psendcidade text, psendcep text,
    pscnpjcliente text, pscidadefat text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.PLANILHAIMPORTA: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.planilharetornarversao(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.PLANILHARETORNARVERSAO: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.postoautomatico(picodcontrato numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTOAUTOMATICO: não implementado'); END $$;
CREATE FUNCTION pkgctcl.postodefineprimeirafolga(piidpostoescala numeric, pddttroca timestamp(0)) RETURNS timestamp(0)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTODEFINEPRIMEIRAFOLGA: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgctcl.postodiaefolga(piidpostoescala numeric, pddtbase timestamp(0)) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTODIAEFOLGA: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgctcl.postoeferiado(pddata timestamp(0), piidccusto numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTOEFERIADO: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgctcl.postohorario(pdhorainicio timestamp(0), pdhorafinal timestamp(0)) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTOHORARIO: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgctcl.postomudainspetor(piidccusto numeric, piidinspetorantigo numeric,
    piidinspetornovo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTOMUDAINSPETOR: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.postoremovefuncionario(piidpostoescala numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTOREMOVEFUNCIONARIO: não implementado'); END $$;
CREATE FUNCTION pkgctcl.postostatusdodia(piidpostoescala numeric, picodfuncionario numeric,
    pddtverifica timestamp(0)) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.POSTOSTATUSDODIA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgctcl.reativafaturamento(picodproposta numeric, pddtperiodo timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.REATIVAFATURAMENTO: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.referenciarateiocopia(picodproposta numeric,
    pddtreferenciaorigem timestamp(0), pddtreferenciadestino timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.REFERENCIARATEIOCOPIA: não implementado'); END $$;
CREATE PROCEDURE pkgctcl.tornaroperacional(picodproposta numeric, psmotivo text,
    pddtinicio timestamp(0), psobs text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGCTCL.TORNAROPERACIONAL: não implementado'); END $$;

-- The cost-centre hierarchy: its nodes, the cost centres allocated to them and the nodes each
-- user answers for. They decide which cost centres a user reaches (the lookups follow them),
-- so only administrators write them.

-- Each hierarchy numbers its own tree: a classification is unique within its hierarchy, and
-- a cost centre sits in at most one node of a hierarchy.
ALTER TABLE gxr.cct_hierarquiaestr DROP CONSTRAINT cct_hierarquiaestr_codclassificacao_key,
  ADD CONSTRAINT cct_hierarquiaestr_classificacao UNIQUE (idhierarquia, codclassificacao);
ALTER TABLE gxr.cct_hierarquiaestrcc DROP CONSTRAINT cct_hierarquiaestrcc_codclassificacao_idccusto_key;
CREATE INDEX cct_hierarquiaestrcc_ccusto ON gxr.cct_hierarquiaestrcc (idccusto);

-- The classification of a new node under piidpai (null: a root) of a hierarchy: the parent's
-- followed by the next free two-digit number among its children (01, 01.01, 01.02, …).
CREATE FUNCTION gxr.cct_proximaclassificacao(piidhierarquia numeric, piidpai numeric) RETURNS text
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vprefixo text := '';
BEGIN
  IF piidpai IS NOT NULL THEN
    SELECT h.codclassificacao || '.' INTO vprefixo FROM gxr.cct_hierarquiaestr h
     WHERE h.idhierarquiaestr = piidpai AND h.idhierarquia IS NOT DISTINCT FROM piidhierarquia;
    IF NOT FOUND THEN
      PERFORM compat.erro_negocio('PKGCTCL.HIERARQUIAESTRCAD: nó superior não encontrado.');
    END IF;
  END IF;
  RETURN vprefixo || lpad((coalesce(max(substr(h.codclassificacao, length(vprefixo) + 1)::int), 0) + 1)::text, 2, '0')
    FROM gxr.cct_hierarquiaestr h
   WHERE h.idhierarquia IS NOT DISTINCT FROM piidhierarquia
     AND h.codclassificacao ~ ('^' || replace(vprefixo, '.', '\.') || '[0-9]+$');
END $$;

-- A node ("I", "U", "D"): a new one takes the next classification under its parent. A change
-- of parent moves the node with everything below it: the node takes the next classification
-- under its new parent and its subtree and their cost centres follow; a parent of another
-- hierarchy, the node itself or one below it is refused. A node with nodes below it is not
-- deleted.
CREATE PROCEDURE pkgctcl.hierarquiaestrcad(psacao text, INOUT piidhierarquiaestr numeric,
    piidhierarquiaestrpai numeric, piidhierarquia numeric, psdeschierarquiaestr text, pilogar numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vno record;
  vnova text;
BEGIN
  PERFORM glb_exigeadministrador();
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    INSERT INTO cct_hierarquiaestr (codclassificacao, deschierarquiaestr, idhierarquiaestrpai, idhierarquia, logar)
    VALUES (cct_proximaclassificacao(piidhierarquia, piidhierarquiaestrpai), psdeschierarquiaestr,
            piidhierarquiaestrpai, piidhierarquia, pilogar)
    RETURNING idhierarquiaestr INTO piidhierarquiaestr;
  WHEN 'U' THEN
    SELECT h.* INTO vno FROM cct_hierarquiaestr h WHERE h.idhierarquiaestr = piidhierarquiaestr FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCAD: registro não encontrado.');
    END IF;
    IF piidhierarquia IS DISTINCT FROM vno.idhierarquia THEN
      PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCAD: um nó não muda de hierarquia.');
    END IF;
    IF piidhierarquiaestrpai IS DISTINCT FROM vno.idhierarquiaestrpai THEN
      IF piidhierarquiaestrpai IN (WITH RECURSIVE abaixo AS (
                                     SELECT vno.idhierarquiaestr AS id
                                     UNION ALL
                                     SELECT h.idhierarquiaestr FROM cct_hierarquiaestr h
                                       JOIN abaixo a ON h.idhierarquiaestrpai = a.id)
                                   SELECT id FROM abaixo) THEN
        PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCAD: o nó "' || vno.deschierarquiaestr
                             || '" não pode ficar abaixo de si mesmo nem de um nó abaixo dele.');
      END IF;
      vnova := cct_proximaclassificacao(vno.idhierarquia, piidhierarquiaestrpai);
      UPDATE cct_hierarquiaestr h
         SET codclassificacao = vnova || substr(h.codclassificacao, length(vno.codclassificacao) + 1)
       WHERE h.idhierarquia IS NOT DISTINCT FROM vno.idhierarquia
         AND (h.codclassificacao = vno.codclassificacao OR h.codclassificacao LIKE vno.codclassificacao || '.%');
      UPDATE cct_hierarquiaestrcc a SET codclassificacao = h.codclassificacao
        FROM cct_hierarquiaestr h
       WHERE h.idhierarquiaestr = a.idhierarquiaestr AND a.codclassificacao IS DISTINCT FROM h.codclassificacao;
    END IF;
    UPDATE cct_hierarquiaestr SET deschierarquiaestr = psdeschierarquiaestr, idhierarquiaestrpai = piidhierarquiaestrpai,
                                  logar = pilogar
     WHERE idhierarquiaestr = piidhierarquiaestr;
  WHEN 'D' THEN
    IF EXISTS (SELECT 1 FROM cct_hierarquiaestr WHERE idhierarquiaestrpai = piidhierarquiaestr) THEN
      PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCAD: o nó tem outros abaixo dele.');
    END IF;
    DELETE FROM cct_hierarquiaestr WHERE idhierarquiaestr = piidhierarquiaestr;
    IF NOT FOUND THEN
      PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCAD: registro não encontrado.');
    END IF;
  ELSE
    PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END CASE;
END $$;

-- A cost centre allocated to a node ("I", "U", "D"), with the node's classification; a cost
-- centre already in another node of the same hierarchy is refused, naming it.
CREATE PROCEDURE pkgctcl.hierarquiaestrcccad(psacao text, INOUT piidhierarquiaestrcc numeric,
    piidhierarquiaestr numeric, piidccusto numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF upper(coalesce(psacao, '')) IN ('I', 'U') THEN
    PERFORM cct_alocaccusto(piidhierarquiaestrcc, piidhierarquiaestr, piidccusto);
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    INSERT INTO cct_hierarquiaestrcc (idhierarquiaestr, codclassificacao, idccusto)
    SELECT piidhierarquiaestr, h.codclassificacao, piidccusto FROM cct_hierarquiaestr h
     WHERE h.idhierarquiaestr = piidhierarquiaestr
    RETURNING idhierarquiaestrcc INTO piidhierarquiaestrcc;
  WHEN 'U' THEN
    UPDATE cct_hierarquiaestrcc a SET idhierarquiaestr = piidhierarquiaestr, codclassificacao = h.codclassificacao,
                                      idccusto = piidccusto
      FROM cct_hierarquiaestr h
     WHERE a.idhierarquiaestrcc = piidhierarquiaestrcc AND h.idhierarquiaestr = piidhierarquiaestr;
    IF NOT FOUND THEN
      PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCCCAD: registro não encontrado.');
    END IF;
  WHEN 'D' THEN
    DELETE FROM cct_hierarquiaestrcc WHERE idhierarquiaestrcc = piidhierarquiaestrcc;
    IF NOT FOUND THEN
      PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCCCAD: registro não encontrado.');
    END IF;
  ELSE
    PERFORM erro_negocio('PKGCTCL.HIERARQUIAESTRCCCAD: ação inválida "' || coalesce(psacao, '') || '".');
  END CASE;
END $$;

-- Whether a cost centre may go to a node (piidalocacao: its own allocation when it moves):
-- the node and the cost centre exist and the hierarchy holds the cost centre nowhere else.
CREATE FUNCTION gxr.cct_alocaccusto(piidalocacao numeric, piidhierarquiaestr numeric, piidccusto numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vnome text;
  voutro text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM gxr.cct_hierarquiaestr h WHERE h.idhierarquiaestr = piidhierarquiaestr) THEN
    PERFORM compat.erro_negocio('PKGCTCL.HIERARQUIAESTRCCCAD: nó da hierarquia não encontrado.');
  END IF;
  SELECT concat_ws(' - ', c.codcc, c.v_apelido) INTO vnome FROM gxr.vw_cct_ccusto c WHERE c.codccusto = piidccusto;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('Centro de custo ' || coalesce(piidccusto::text, '(vazio)') || ' não encontrado.');
  END IF;
  SELECT o.deschierarquiaestr INTO voutro
    FROM gxr.cct_hierarquiaestrcc a
    JOIN gxr.cct_hierarquiaestr o ON o.idhierarquiaestr = a.idhierarquiaestr
    JOIN gxr.cct_hierarquiaestr n ON n.idhierarquiaestr = piidhierarquiaestr
   WHERE a.idccusto = piidccusto AND o.idhierarquia IS NOT DISTINCT FROM n.idhierarquia
     AND a.idhierarquiaestrcc IS DISTINCT FROM piidalocacao
   LIMIT 1;
  IF FOUND THEN
    PERFORM compat.erro_negocio('O centro de custo ' || vnome || ' já está alocado no nó "' || voutro
                                || '" desta hierarquia.');
  END IF;
END $$;

-- A cost centre ("I", "U", "D") of a company released to the caller, before and after. Its
-- code (CodCC) is unique: typed, or with the setting CCUSTO/CODCC.AUTOMATICO "1" left empty
-- for the next free one; a code left empty otherwise is refused. The centraliser is an active
-- cost centre without a centraliser of its own. A node given on inclusion allocates the new
-- cost centre there.
CREATE SEQUENCE gxr.seq_cct_ccusto START 1000;
CREATE UNIQUE INDEX cct_ccusto_codcc ON gxr.cct_ccusto (codcc) WHERE codcc IS NOT NULL;
ALTER TABLE gxr.cct_ccusto ADD COLUMN dhcadastro timestamp(0) DEFAULT localtimestamp(0),
  ADD COLUMN dtpedidoliberacao timestamp(0), ADD COLUMN dtpedidoentrega timestamp(0);
CREATE OR REPLACE PROCEDURE pkgctcl.cadccusto(psaction text, INOUT picodccusto numeric, picodcc numeric,
    psdescrccusto text, picodcliente numeric, piconssituacao numeric, piconstpccusto numeric,
    picodrota numeric, picodempresa numeric, pscodexterno text, piconsregimepiscofins numeric,
    picodestadocidade numeric, picodccustocentralizador numeric, piidhierarquiaestr numeric)
  LANGUAGE plpgsql AS $$
DECLARE
  vacao text := upper(coalesce(psaction, ''));
  vatual record;
  vcodcc numeric := picodcc;
  valocacao numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmCTCL_centrodecustos');
  IF vacao NOT IN ('I', 'U', 'D') THEN
    PERFORM erro_negocio('PKGCTCL.CADCCUSTO: ação inválida "' || coalesce(psaction, '') || '".');
  END IF;
  IF vacao IN ('U', 'D') THEN
    SELECT c.* INTO vatual FROM cct_ccusto c WHERE c.codccusto = picodccusto FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM erro_negocio('PKGCTCL.CADCCUSTO: registro não encontrado.');
    END IF;
    PERFORM gxr.glb_exigeempresa(vatual.codempresa);
  END IF;
  IF vacao = 'D' THEN
    DELETE FROM cct_hierarquiaestrcc WHERE idccusto = picodccusto;
    DELETE FROM cct_ccusto WHERE codccusto = picodccusto;
    RETURN;
  END IF;
  PERFORM gxr.glb_exigeempresa(picodempresa);

  IF vcodcc IS NULL AND vacao = 'U' THEN
    vcodcc := vatual.codcc;
  END IF;
  IF vcodcc IS NULL THEN
    IF coalesce((SELECT k.valorchave FROM glb_config k WHERE k.secaochave = 'CCUSTO_CODCC.AUTOMATICO'), '0') <> '1' THEN
      PERFORM erro_negocio('Informe o código do centro de custo.');
    END IF;
    LOCK TABLE cct_ccusto IN SHARE ROW EXCLUSIVE MODE;
    SELECT coalesce(max(c.codcc), 0) + 1 INTO vcodcc FROM cct_ccusto c;
  ELSIF EXISTS (SELECT 1 FROM cct_ccusto c WHERE c.codcc = vcodcc AND c.codccusto IS DISTINCT FROM picodccusto) THEN
    PERFORM erro_negocio('O código ' || vcodcc::text || ' já pertence a outro centro de custo.');
  END IF;

  IF picodccustocentralizador IS NOT NULL THEN
    IF picodccustocentralizador = picodccusto OR NOT EXISTS (
         SELECT 1 FROM cct_ccusto c WHERE c.codccusto = picodccustocentralizador
            AND c.codccustocentralizador IS NULL AND c.conssituacao = 15) THEN
      PERFORM erro_negocio('O centro de custo centralizador deve estar ativo e não ter centralizador.');
    END IF;
    IF vacao = 'U' AND EXISTS (SELECT 1 FROM cct_ccusto c WHERE c.codccustocentralizador = picodccusto) THEN
      PERFORM erro_negocio('Este centro de custo centraliza outros e não pode ter centralizador.');
    END IF;
  END IF;

  IF vacao = 'I' THEN
    INSERT INTO cct_ccusto (codccusto, codcc, descrccusto, codcliente, conssituacao, constpccusto, codrota, codempresa,
                            codexterno, consregimepiscofins, codestadocidade, codccustocentralizador, idhierarquiaestr)
    VALUES (coalesce(CASE WHEN picodccusto > 0 THEN picodccusto END, nextval('gxr.seq_cct_ccusto')), vcodcc,
            psdescrccusto, picodcliente, coalesce(piconssituacao, 15), piconstpccusto, picodrota, picodempresa,
            pscodexterno, piconsregimepiscofins, picodestadocidade, picodccustocentralizador, piidhierarquiaestr)
    RETURNING codccusto INTO picodccusto;
    IF piidhierarquiaestr IS NOT NULL THEN
      PERFORM cct_alocaccusto(NULL, piidhierarquiaestr, picodccusto);
      INSERT INTO cct_hierarquiaestrcc (idhierarquiaestr, codclassificacao, idccusto)
      SELECT h.idhierarquiaestr, h.codclassificacao, picodccusto FROM cct_hierarquiaestr h
       WHERE h.idhierarquiaestr = piidhierarquiaestr;
    END IF;
  ELSE
    UPDATE cct_ccusto SET codcc = vcodcc, descrccusto = psdescrccusto, codcliente = picodcliente,
                          conssituacao = coalesce(piconssituacao, conssituacao), constpccusto = piconstpccusto,
                          codrota = picodrota, codempresa = picodempresa, codexterno = pscodexterno,
                          consregimepiscofins = piconsregimepiscofins, codestadocidade = picodestadocidade,
                          codccustocentralizador = picodccustocentralizador,
                          idhierarquiaestr = coalesce(piidhierarquiaestr, idhierarquiaestr)
     WHERE codccusto = picodccusto;
  END IF;
END $$;

-- Grants ("I"), changes ("U") or removes ("D") one node of the hierarchy for one user with its
-- five 0/1 flags; returns the key of the user's node (a new one on "I").
CREATE PROCEDURE pkgctcl.hierarquiaestruscad(
  psacao text, INOUT piidhierarquiaestrus numeric, piidhierarquiaestr numeric, piidusuario numeric,
  piconsfinanceiro numeric, piconsfinanceirolib numeric, piconsoperacional numeric,
  piconsoperacionallib numeric, piconsrelgerencial numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  PERFORM glb_exigeadministrador();
  IF upper(coalesce(psacao, '')) IN ('I', 'U')
     AND EXISTS (SELECT 1 FROM unnest(ARRAY[piconsfinanceiro, piconsfinanceirolib, piconsoperacional,
                                            piconsoperacionallib, piconsrelgerencial]) f
                  WHERE coalesce(f, 0) NOT IN (0, 1)) THEN
    PERFORM erro_negocio('As permissões da hierarquia são 0 ou 1.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF NOT EXISTS (SELECT 1 FROM glb_usuario WHERE codusuario = piidusuario AND consgrupo = 81) THEN
      PERFORM erro_negocio('Usuário ' || coalesce(piidusuario::text, '(nulo)') || ' não encontrado.');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM cct_hierarquiaestr WHERE idhierarquiaestr = piidhierarquiaestr) THEN
      PERFORM erro_negocio('Hierarquia ' || coalesce(piidhierarquiaestr::text, '(nula)') || ' não encontrada.');
    END IF;
    IF EXISTS (SELECT 1 FROM cct_hierarquiaestrus
                WHERE idhierarquiaestr = piidhierarquiaestr AND idusuario = piidusuario) THEN
      PERFORM erro_negocio('O usuário já tem esta hierarquia.');
    END IF;
    INSERT INTO cct_hierarquiaestrus (idhierarquiaestr, idusuario, consfinanceiro, consfinanceirolib,
                                      consoperacional, consoperacionallib, consrelgerencial)
    VALUES (piidhierarquiaestr, piidusuario, coalesce(piconsfinanceiro, 0), coalesce(piconsfinanceirolib, 0),
            coalesce(piconsoperacional, 0), coalesce(piconsoperacionallib, 0), coalesce(piconsrelgerencial, 0))
    RETURNING idhierarquiaestrus INTO piidhierarquiaestrus;
  WHEN 'U' THEN
    -- The node itself is chosen only on insert: a change keeps it.
    UPDATE cct_hierarquiaestrus
       SET consfinanceiro = coalesce(piconsfinanceiro, 0), consfinanceirolib = coalesce(piconsfinanceirolib, 0),
           consoperacional = coalesce(piconsoperacional, 0), consoperacionallib = coalesce(piconsoperacionallib, 0),
           consrelgerencial = coalesce(piconsrelgerencial, 0)
     WHERE idhierarquiaestrus = piidhierarquiaestrus;
    IF NOT FOUND THEN PERFORM erro_negocio('Hierarquia do usuário não encontrada.'); END IF;
  WHEN 'D' THEN
    DELETE FROM cct_hierarquiaestrus WHERE idhierarquiaestrus = piidhierarquiaestrus;
    IF NOT FOUND THEN PERFORM erro_negocio('Hierarquia do usuário não encontrada.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

CALL compat.pacote_protege('pkgctcl');
