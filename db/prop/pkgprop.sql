-- PKGPROP: proposal pricing. The record and detail writers of models, cells and sheets write
-- their rows; formulas, copies and the sheet computations are the pricing screens' to build.
-- The tables (prop_…) are made by the writers from their arguments.

CREATE SCHEMA pkgprop AUTHORIZATION gxr_owner;

-- Writers of one row, their bodies written from their arguments (db/base/pacotes.sql).
CREATE PROCEDURE pkgprop.cadcelulamaterial(psaction text, INOUT psrowid text,
    picodcelula numeric, picodlinha numeric, piconstpuso numeric, piconspreco numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.cadmodeloregiao(psaction text, INOUT psrowid text, picodmodelo numeric,
    picodregiaocompra numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.cadplanilha(psaction text, INOUT picodplanilha numeric,
    picodusuario numeric, psobservacoes text, picodempresa numeric, picodsindicato numeric,
    picodservico numeric, picodmodelo numeric, picodendereco numeric, psendereconum text,
    psenderecocpl text, pnlatitude numeric, pnlongitude numeric, pddtinicio timestamp(0),
    pidiamedicao numeric, pidiasatevencimento numeric, piidusuarioresp numeric,
    pscontatoproposta text, psobjetivoservico text, psescoposervico text,
    pscondicaopagamento text, piconstpformula numeric, psarquivoplanilhaanexa text)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.cadplanilhacelula(psaction text, INOUT psrowid text,
    picodplanilha numeric, picodcelula numeric, psobservacao text, pnvalorcalc numeric,
    piconsmostracli numeric, psformulaoriginal text, psformulaatual text,
    piconsbloqueada numeric, piconsmostrainvertido numeric, psformulaatualoper text,
    pnvalorcalcoper numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.cadplanilhacelulamat(psaction text, INOUT psrowid text,
    picodplanilha numeric, picodcelula numeric, picodproduto numeric, prquantidade numeric,
    prvalorunit numeric, prvalormkupid numeric, prvalormkupin numeric, prvalormkupmi numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.cadplanilhaequipto(psaction text, INOUT psrowid text,
    picodplanilha numeric, picodproduto numeric, psobservacao text, psdescricaoespecial text,
    prquantidade numeric, prvalor numeric, prvalormkupid numeric, prvalormkupin numeric,
    prvalormkupmi numeric, piconsalimentacao numeric, prvaloralimentacao numeric,
    pimesesdepreciacao numeric, prpercmanutencao numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.celulacad(psaction text, INOUT picodcelula numeric,
    picodcelulapai numeric, picodmodelo numeric, piordem numeric, psnomecelula text,
    piconsdeduzinss numeric, piconsformula numeric, piconsdestaque numeric, psnomevariavel text,
    psformula text, piconsimprimir numeric, picodplanoconta numeric, piconsformareajuste numeric,
    piconsmostrainvertido numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.modelocad(psaction text, INOUT picodmodelo numeric, psdescrmodelo text,
    piconspermitequadro numeric, piconspermiteequipto numeric, piconsativo numeric,
    psexplicacao text, piconsformatxlc numeric, piconstpformula numeric,
    piconsformaquadro numeric, pbmodeloquadro bytea)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.modeloequiptocad(psaction text, picodmodelo numeric, picodlinha numeric,
    piconstpuso numeric, piconspreco numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.modeloindiccad(psacao text, INOUT piidmodeloindic numeric,
    piidmodelo numeric, pstitulo text, piidcelula numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.modeloservicocad(psacao text, INOUT piidmodeloservico numeric,
    picodmodelo numeric, picodservico numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgprop.planilhaquadrocad(psacao text, INOUT piidplanilhaquadro numeric,
    picodplanilha numeric, picoditem numeric, picodfuncao numeric, picodescala numeric,
    pdhrinicio timestamp(0), pdhrtermino timestamp(0), piintervalo numeric,
    picargahoraria numeric, picargahorariames numeric, pnhorasdia numeric, pnquantidade numeric,
    pnfolguistas numeric, piconsarredonda numeric, pnfuncionarios numeric, pnsalariobase numeric,
    pnsalario numeric, pnpercgratificacao numeric, pngratificacao numeric, pnhoraextra numeric,
    pnhorasextrasqt numeric, pnperchoraextra numeric, pnvalorhoraextra numeric,
    piconsambcontam numeric, pnpercinsalubridade numeric, pnadcinsalub numeric,
    pnpercpericulosidade numeric, pnadcpericul numeric, piconsnoturno numeric,
    pnhorasadicnoturno numeric, pnpercadcnoturno numeric, pnadcnoturno numeric,
    pnpercriscodevida numeric, pnadcriscovida numeric, pnadicionais numeric,
    pnhorasreduzidas numeric, pnvalornonahora numeric, pnrvnonahora numeric,
    piconsprovferiado numeric, pnhorasferiados numeric, pnvalorferiados numeric,
    pnrvferiados numeric, pnhorasintrajorn numeric, pnvalorintrajorn numeric, pndsr numeric,
    pnsalariototal numeric, piboolcontarefeicao numeric, piboolcontatransp numeric,
    psobservacao text, pddtinicio timestamp(0), pddttermino timestamp(0), pslistadatas text,
    piconssexo numeric, piqdedias numeric, pidiasbeneficio numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;

-- The company of a row, following its parents (the writers' rule: gxr.glb_exigeempresa).
CREATE FUNCTION gxr.prop_empresaplanilha(picodplanilha numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT p.codempresa FROM gxr.prop_planilha p WHERE p.codplanilha = picodplanilha $$;

-- The row writers of a sheet also let in whoever holds the proposal sheets' access code in the
-- sheet's company, for a proposal's sheet (gxr.prop_acessoproposta, db/prop/planilhas.sql).
CALL compat.pacote_gravador('pkgprop.cadcelulamaterial', 'prop_celulamaterial',
  pmodulo => 'TdmPROP_Modelo', pcompartilhado => true);
CALL compat.pacote_gravador('pkgprop.cadmodeloregiao', 'prop_modeloregiao',
  pmodulo => 'TdmPROP_Modelo', pcompartilhado => true);
CALL compat.pacote_gravador('pkgprop.cadplanilha', 'prop_planilha', pchave => 'codplanilha',
  pmodulo => 'TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos', pempresa => 't.codempresa');
CALL compat.pacote_gravador('pkgprop.cadplanilhacelula', 'prop_planilhacelula',
  pmodulo => 'TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos', pempresa => 'gxr.prop_empresaplanilha(t.codplanilha)',
  pacesso => 'gxr.prop_acessoproposta(t.codplanilha)');
CALL compat.pacote_gravador('pkgprop.cadplanilhacelulamat', 'prop_planilhacelulamat',
  pmodulo => 'TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos', pempresa => 'gxr.prop_empresaplanilha(t.codplanilha)',
  pacesso => 'gxr.prop_acessoproposta(t.codplanilha)');
CALL compat.pacote_gravador('pkgprop.cadplanilhaequipto', 'prop_planilhaequip',
  pmodulo => 'TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos', pempresa => 'gxr.prop_empresaplanilha(t.codplanilha)',
  pacesso => 'gxr.prop_acessoproposta(t.codplanilha)');
CALL compat.pacote_gravador('pkgprop.celulacad', 'prop_celula', pchave => 'codcelula',
  pmodulo => 'TdmPROP_Modelo', pcompartilhado => true);
CALL compat.pacote_gravador('pkgprop.modelocad', 'prop_modelo', pchave => 'codmodelo',
  pmodulo => 'TdmPROP_Modelo', pcompartilhado => true);
CALL compat.pacote_gravador('pkgprop.modeloequiptocad', 'prop_modeloequipto', pchave => 'codmodelo,codlinha',
  pmodulo => 'TdmPROP_Modelo', pcompartilhado => true);
CALL compat.pacote_gravador('pkgprop.modeloindiccad', 'prop_modeloindic', pchave => 'idmodeloindic',
  pmodulo => 'TdmPROP_Modelo', pcompartilhado => true);
CALL compat.pacote_gravador('pkgprop.modeloservicocad', 'prop_modeloservico', pchave => 'idmodeloservico',
  pmodulo => 'TdmPROP_Modelo', pcompartilhado => true);
CALL compat.pacote_gravador('pkgprop.planilhaquadrocad', 'prop_planilhaquadro', pchave => 'idplanilhaquadro',
  pmodulo => 'TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos', pempresa => 'gxr.prop_empresaplanilha(t.codplanilha)',
  pacesso => 'gxr.prop_acessoproposta(t.codplanilha)');

-- Left to the screens that call them: each refuses the call and changes nothing. The formula
-- members are in formulas.sql.
CREATE PROCEDURE pkgprop.duplicaplanilha(picodplanilha numeric, OUT pinovocodigo numeric,
    psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGPROP.DUPLICAPLANILHA: não implementado'); END $$;
CREATE PROCEDURE pkgprop.editacotacao(picodplanilha numeric, picoditem numeric,
    picodproduto numeric, picodfornecedor numeric, pnvalorunitario numeric,
    pddtvalidade timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGPROP.EDITACOTACAO: não implementado'); END $$;
CREATE FUNCTION pkgprop.getferiados(picodestadocidade numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGPROP.GETFERIADOS: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgprop.inverteproposta(picodplanilha numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGPROP.INVERTEPROPOSTA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgprop.modeloduplica(picodmodelo numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGPROP.MODELODUPLICA: não implementado'); END $$;
CREATE PROCEDURE pkgprop.planilhaajustamodelo(picodplanilha numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGPROP.PLANILHAAJUSTAMODELO: não implementado'); END $$;
CREATE PROCEDURE pkgprop.planilhaforcatotal(pcodplanilha numeric, pvalorcontrato numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGPROP.PLANILHAFORCATOTAL: não implementado'); END $$;

-- The coordinates of a sheet's site, as the contract map found them.
CREATE PROCEDURE pkgprop.planilhageolocalizacao(picodplanilha numeric, pnlatitude numeric,
    pnlongitude numeric)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPROP_Planilhas,TdmCTCL_Planilhas');
  PERFORM gxr.glb_exigeempresa(gxr.prop_empresaplanilha(picodplanilha))
     FROM gxr.prop_planilha p WHERE p.codplanilha = picodplanilha;
  UPDATE gxr.prop_planilha SET latitude = pnlatitude, longitude = pnlongitude WHERE codplanilha = picodplanilha;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('PKGPROP.PLANILHAGEOLOCALIZACAO: registro não encontrado.');
  END IF;
END $$;

CALL compat.pacote_protege('pkgprop');

