-- PKGDVCL: the commercial pipeline. The record and detail writers of prospects, projects,
-- proposals and visit requests write their rows (item numbers per request); the master
-- tables only administrators write; states, approvals, merges and the CNPJ check are the
-- pipeline screens' to build. The tables (dvcl_…) are made by the writers from their arguments.

CREATE SCHEMA pkgdvcl AUTHORIZATION gxr_owner;

-- Writers of one row, their bodies written from their arguments (db/base/pacotes.sql).
CREATE PROCEDURE pkgdvcl.cadproposta(psaction text, INOUT picodproposta numeric,
    picodprojeto numeric, psnomeplanilha text, picodservico numeric, picodmodelo numeric,
    picodempresa numeric, picodsindicato numeric, pddtinicio timestamp(0), pidiamedicao numeric,
    pidiasatevencimento numeric, psendtipo text, psendlogradouro text, psendereconum text,
    psenderecocpl text, psendbairro text, psendestado text, psendcidade text, psendcep text,
    pnlatitude numeric, pnlongitude numeric, psobservacao text, picodplanilha numeric,
    pimesesduracao numeric, piidusuarioresp numeric, pscontatoproposta text,
    psobjetivoservico text, psescoposervico text, pscondicaopagamento text,
    piconstpformula numeric, psarquivoplanilhaanexa text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.cadprospeccaoetiqueta(psaction text,
    INOUT piidprospeccaoetiqueta numeric, picodprospeccao numeric, piidetiqueta numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.cadprospeccaofone(psaction text, INOUT psrowid text,
    picodprospeccao numeric, piidtpcontato numeric, psnomecontato text, psdepartamento text,
    psddd text, pstelefone text, psramal text, psfax text, pscelular text, psemail text,
    psinternet text, psdiaaniversario text, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.cadprospeccaoservico(psaction text, INOUT psrowid text,
    picodprospeccao numeric, picodservico numeric, piconsestrutura numeric, piconsativo numeric,
    picodterceira numeric, psquadroatual text, psequipatual text, pfvalorpotencial numeric,
    pfverbaprospeccao numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.cadprospeccaovisita(psaction text, INOUT psrowid text,
    picodprospeccao numeric, pddhcontato timestamp(0), piidtpatend numeric,
    piidrepresentante numeric, piidrepresentantect numeric, pscontatopor text,
    pscontatonocliente text, psdescricao text, pncustocontato numeric, piconsrealizado numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.cadsolicitacao(psaction text, INOUT psrowid text,
    INOUT picodsolicitacao numeric, pddhagendamento timestamp(0), picodempresa numeric,
    piconstipo numeric, pssolicitante text, pssolicitado text, picodprojeto numeric,
    pfvlmatconsumo numeric, pfvlmataplicacao numeric, psobservacoes text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.cadsolicitacaoeqp(psaction text, INOUT psrowid text,
    picodsolicitacao numeric, INOUT piitem numeric, piconstipo numeric, piquantidade numeric,
    psdescricao text, pfvalor numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.cadsolicitacaoqdr(psaction text, INOUT psrowid text,
    picodsolicitacao numeric, INOUT piitem numeric, piquantidade numeric, psfuncao text,
    psescala text, piconsepibasico numeric, piconsepinr10 numeric, piconsepcnr10 numeric,
    piconsfernr10 numeric, piconsespnr10 numeric, piconsmednr10 numeric, piconsrefrige numeric,
    piconseletric numeric, piconsinstrum numeric, piconsmecanic numeric, piconssoldasr numeric,
    piconsencanad numeric, piconscivil numeric, psadicionais text, pfsalario numeric,
    pfvlrefeicao numeric, pfvltransporte numeric, pfvlcestabasica numeric, pfvlassmedica numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.etiquetacad(psacao text, piidetiqueta numeric, psdescetiqueta text,
    piconsativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.origemcad(psacao text, piidorigem numeric, psdescorigem text,
    piconsativo numeric, piconsindicacao numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.projetocad(psaction text, INOUT picodprojeto numeric,
    picodprospeccao numeric, picodstatusproj numeric, piidrepresentante numeric,
    pianoreferencia numeric, psnomeprojeto text, pddtretomar timestamp(0),
    piconsmodalidade numeric, psnumerolicitacao text, pslicitante text,
    pddtpublicacao timestamp(0), pddhlance timestamp(0), psobjetolicitado text,
    piqtdepostos numeric, pnvalorestimado numeric, pnnossolance numeric, psnossacolocacao text,
    psportalacesso text, psstatuspartic text, piboolvistoria numeric, piboolregaverb numeric,
    pddtretorno timestamp(0), psobservacao text, pddtimplantacao timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.propostamotivorejcad(psacao text, picodmotivorej numeric,
    psnomemotivorej text, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.prospeccaocad(psacao text, INOUT picodprospeccao numeric,
    picodstatus numeric, psnomeempresa text, psapelido text, pscnpjcompleto text,
    piidsegmento numeric, piidorigem numeric, piidregiao numeric, psend_tipo text,
    psend_logradouro text, psend_numero text, psend_complemento text, psend_bairro text,
    psend_cep text, psend_cidade text, psend_estado text, psobservacao text,
    piidrepresentante numeric, piconstipoorigem numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.regiaocad(psacao text, piidregiao numeric, psdescregiao text,
    piconsativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.representantecad(psacao text, picodrepresentante numeric,
    picodusuario numeric, piconsativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.representantemetacad(psacao text, picodrepresentante numeric,
    pianoreferencia numeric, pnmeta01 numeric, pnmeta02 numeric, pnmeta03 numeric,
    pnmeta04 numeric, pnmeta05 numeric, pnmeta06 numeric, pnmeta07 numeric, pnmeta08 numeric,
    pnmeta09 numeric, pnmeta10 numeric, pnmeta11 numeric, pnmeta12 numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.segmentocad(psacao text, piidsegmento numeric, psdescsegmento text,
    piconsativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.statusprojetocad(psacao text, picodstatusproj numeric,
    psnomestatusproj text, piconstipostatus numeric, piordem numeric, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.statusprospeccaocad(psacao text, picodstatus numeric, psnomestatus text,
    piconstipostatus numeric, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.terceiracad(psacao text, picodterceira numeric, psnometerceira text,
    pscontatoterceira text, pstelefoneterceira text, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.tpatendcad(psacao text, piidtpatend numeric, psdesctpatend text,
    piconsativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgdvcl.tpcontatocad(psacao text, piidtpcontato numeric, psdesctpcontato text,
    piconsativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;

-- The company of a row, following its parents (the writers' rule: gxr.glb_exigeempresa).
CREATE FUNCTION gxr.dvcl_empresasolicitacao(picodsolicitacao numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT s.codempresa FROM gxr.dvcl_solicitacao s WHERE s.codsolicitacao = picodsolicitacao $$;

CALL compat.pacote_gravador('pkgdvcl.cadproposta', 'dvcl_proposta', pchave => 'codproposta',
  pmodulo => 'TdmPROP_Planilhas', pempresa => 't.codempresa');
CALL compat.pacote_gravador('pkgdvcl.cadprospeccaoetiqueta', 'dvcl_prospeccaoetiqueta', pchave => 'idprospeccaoetiqueta',
  pmodulo => 'TdmPRSP_Prospeccao', pcompartilhado => true);
CALL compat.pacote_gravador('pkgdvcl.cadprospeccaofone', 'dvcl_prospeccaofone',
  pmodulo => 'TdmPRSP_Prospeccao', pcompartilhado => true);
CALL compat.pacote_gravador('pkgdvcl.cadprospeccaoservico', 'dvcl_prospeccaoservico',
  pmodulo => 'TdmPRSP_Prospeccao', pcompartilhado => true);
CALL compat.pacote_gravador('pkgdvcl.cadprospeccaovisita', 'dvcl_prospeccaovisita',
  pmodulo => 'TdmPRSP_Prospeccao', pcompartilhado => true);
CALL compat.pacote_gravador('pkgdvcl.cadsolicitacao', 'dvcl_solicitacao', pchave => 'codsolicitacao',
  pmodulo => 'TdmPRSP_VisitaTecnica', pempresa => 't.codempresa');
CALL compat.pacote_gravador('pkgdvcl.cadsolicitacaoeqp', 'dvcl_solicitacaoeqp', pitem => 'item', pdono => 'codsolicitacao',
  pmodulo => 'TdmPRSP_VisitaTecnica', pempresa => 'gxr.dvcl_empresasolicitacao(t.codsolicitacao)');
CALL compat.pacote_gravador('pkgdvcl.cadsolicitacaoqdr', 'dvcl_solicitacaoqdr', pitem => 'item', pdono => 'codsolicitacao',
  pmodulo => 'TdmPRSP_VisitaTecnica', pempresa => 'gxr.dvcl_empresasolicitacao(t.codsolicitacao)');
CALL compat.pacote_gravador('pkgdvcl.etiquetacad', 'dvcl_etiqueta', pchave => 'idetiqueta', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.origemcad', 'dvcl_origem', pchave => 'idorigem', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.projetocad', 'dvcl_projeto', pchave => 'codprojeto',
  pmodulo => 'TdmPROP_Projetos', pcompartilhado => true);
CALL compat.pacote_gravador('pkgdvcl.propostamotivorejcad', 'dvcl_propostamotivorej', pchave => 'codmotivorej', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.prospeccaocad', 'dvcl_prospeccao', pchave => 'codprospeccao',
  pmodulo => 'TdmPRSP_Prospeccao', pcompartilhado => true);
CALL compat.pacote_gravador('pkgdvcl.regiaocad', 'dvcl_regiao', pchave => 'idregiao', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.representantecad', 'dvcl_representante', pchave => 'codrepresentante', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.representantemetacad', 'dvcl_representantemeta', pchave => 'codrepresentante,anoreferencia', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.segmentocad', 'dvcl_segmento', pchave => 'idsegmento', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.statusprojetocad', 'dvcl_statusprojeto', pchave => 'codstatusproj', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.statusprospeccaocad', 'dvcl_statusprospeccao', pchave => 'codstatus', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.terceiracad', 'dvcl_terceira', pchave => 'codterceira', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.tpatendcad', 'dvcl_tpatend', pchave => 'idtpatend', padministrador => true);
CALL compat.pacote_gravador('pkgdvcl.tpcontatocad', 'dvcl_tpcontato', pchave => 'idtpcontato', padministrador => true);

-- Left to the screens that call them: each refuses the call and changes nothing.
CREATE PROCEDURE pkgdvcl.cadaceite(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.CADACEITE: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.cadcancela(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.CADCANCELA: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.caddesbloqueia(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.CADDESBLOQUEIA: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.cadreprovada(picodproposta numeric, picodmotivorej numeric,
    pigerarnovavr numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.CADREPROVADA: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.mesclarprospeccao(picodfica numeric, picodsai numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.MESCLARPROSPECCAO: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.planilhaaprovada(picodproposta numeric, pddtimplantacao timestamp(0),
    pscnpj text, piconscc numeric, picodccusto numeric, piconscontrato numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.PLANILHAAPROVADA: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.propostaduplicar(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.PROPOSTADUPLICAR: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.propostaestornaaprovacao(picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.PROPOSTAESTORNAAPROVACAO: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.solicitacaocancelar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.SOLICITACAOCANCELAR: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.solicitacaofinalizar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.SOLICITACAOFINALIZAR: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.solicitacaorealizar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.SOLICITACAOREALIZAR: não implementado'); END $$;
CREATE PROCEDURE pkgdvcl.solicitacaoreiniciar(picodsolicitacao numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.SOLICITACAOREINICIAR: não implementado'); END $$;
CREATE FUNCTION pkgdvcl.validarcnpj(picodprospeccao numeric, pscnpjcompleto text) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGDVCL.VALIDARCNPJ: não implementado'); RETURN NULL; END $$;

CALL compat.pacote_protege('pkgdvcl');

