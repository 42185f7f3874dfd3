-- PKGSFCT: invoices and the collection procedures of receivables. The invoice item writer and
-- the master tables (administrators) write their rows; cancelling, billing, e-mail batches
-- and receivables are the billing and treasury screens' to build.

CREATE SCHEMA pkgsfct AUTHORIZATION gxr_owner;

-- Writers of one row, their bodies written from their arguments (db/base/pacotes.sql).
CREATE PROCEDURE pkgsfct.cadnotaitem(psaction text, picodnota numeric, picoditem numeric,
    picodservico numeric, pstexto text, pfvalorbruto numeric, pfdeducoes numeric,
    pfvalormat numeric, pfvalorbenef numeric, pfbaseinss numeric, pfvalordesc numeric,
    pfdedinss numeric, pfdedirrf numeric, pfdedcofins numeric, pfdedpis numeric,
    pfdedcsll numeric, pfvaloriss numeric, pfperciss numeric, piretiss numeric,
    piconscont numeric, pscompl text, picodproposta numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgsfct.motivocancelacad(psacao text, picodmotivo numeric, psnomemotivo text,
    piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;
CREATE PROCEDURE pkgsfct.recebimentotipocad(psacao text, picodtiporeceb numeric,
    psdescricao text, piconsliquida numeric, picodplanoconta numeric, piboolativo numeric)
  LANGUAGE plpgsql AS $$BEGIN END $$;

-- The company of a row, following its parents (the writers' rule: gxr.glb_exigeempresa).
CREATE FUNCTION gxr.sfct_empresanota(picodnota numeric) RETURNS numeric
  LANGUAGE sql STABLE SET search_path = gxr, pg_catalog, pg_temp
  AS $$ SELECT n.codempresa FROM gxr.sfct_nota n WHERE n.codnota = picodnota $$;

CALL compat.pacote_gravador('pkgsfct.cadnotaitem', 'sfct_notaitem', pchave => 'codnota,coditem', pitem => 'coditem', pdono => 'codnota',
  pmodulo => 'TdmSFCT_Nota', pempresa => 'gxr.sfct_empresanota(t.codnota)');
CALL compat.pacote_gravador('pkgsfct.motivocancelacad', 'sfct_motivocancela', pchave => 'codmotivo', padministrador => true);
CALL compat.pacote_gravador('pkgsfct.recebimentotipocad', 'sfct_recebimentotipo', pchave => 'codtiporeceb', padministrador => true);

-- Left to the screens that call them: each refuses the call and changes nothing.
CREATE PROCEDURE pkgsfct.acordoaddcobranca(pcodacordo numeric, pcodcobranca numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.ACORDOADDCOBRANCA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.acordocad(paction text, INOUT prowid text, INOUT pcodacordo numeric,
    pcodcliente numeric, ptxjuros numeric, pdtacordo timestamp(0), pdtprimvenc timestamp(0),
    pparcelas numeric, pintervalo numeric, pjurosparc numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.ACORDOCAD: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.acordodelcobranca(pcodacordo numeric, pcodcobranca numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.ACORDODELCOBRANCA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.atualizaboleto(picodcobranca numeric, pslinhadigitavel text,
    pscodigobarra text, psnossonumero text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.ATUALIZABOLETO: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.cadlotereceb(INOUT picodlote numeric, picodconta numeric,
    piidloterecebtipo numeric, pddtmovimento timestamp(0), picodfornecedor numeric,
    pntxjuros numeric, pnvalorjuros numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.CADLOTERECEB: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.cadnota(picodempresa numeric, picodcliente numeric,
    psinscricaomunicipal text, psinscricaoestadual text, picodcontrato numeric,
    picodcontato numeric, picodendserv numeric, psnumendserv text, pscomendserv text,
    picodcontserv numeric, pddtemissao timestamp(0), pddtref timestamp(0),
    INOUT picodnota numeric, INOUT pinotafiscal numeric, piconstpemissao numeric,
    piconsformainclusao numeric, pinumnfse numeric, pddtemissaonfse timestamp(0),
    pinumrps numeric, pddtemissaorps timestamp(0), pscodverificacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.CADNOTA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.cadrecebimento(psaction text, INOUT psrowid text,
    INOUT picodrecebimento numeric, pddtrecebimento timestamp(0), prvalor numeric,
    piconstipovalor numeric, piconsformabaixa numeric, picodtiporeceb numeric,
    picodcobranca numeric, picodlote numeric, picodclassificacao numeric, psobservacao text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.CADRECEBIMENTO: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.cancelar(picodnota numeric, pddtcancela timestamp(0),
    picodmotivo numeric, pivoltar numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.CANCELAR: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.contabilizarprodutos(picodempresa numeric, picodnota numeric,
    pinotafiscal numeric, pddtemissao timestamp(0), picodccusto numeric, pfvalorbruto numeric,
    pfvaloricms numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.CONTABILIZARPRODUTOS: não implementado'); END $$;
CREATE FUNCTION pkgsfct.defineboleto(piconta numeric, piempresa numeric, pinota numeric,
    piparcela numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.DEFINEBOLETO: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgsfct.emailnotacrialote(piidnota numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.EMAILNOTACRIALOTE: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgsfct.faturarcontabilizar(picodempresa numeric, picodnota numeric,
    pinotafiscal numeric, pddtemissao timestamp(0), picodservico numeric, psnomeservico text,
    picodccusto numeric, piconscontrato numeric, piconsbaseimposto numeric, pfvalorbruto numeric,
    pfvaloriss numeric, pfdeducaoiss numeric, pfdeducaoirrf numeric, pfdeducaocsll numeric,
    pfdeducaocofins numeric, pfdeducaopis numeric, pfdeducaoinss numeric,
    pfvalordesconto numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.FATURARCONTABILIZAR: não implementado'); END $$;
CREATE FUNCTION pkgsfct.getcaminhonfse(picodempresa numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.GETCAMINHONFSE: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgsfct.gettipoenvionfse(picodempresa numeric) RETURNS boolean
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.GETTIPOENVIONFSE: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgsfct.loteapaga(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.LOTEAPAGA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.loteregistroadd(picodlote numeric, picodcobranca numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.LOTEREGISTROADD: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.loteregistroaprova(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.LOTEREGISTROAPROVA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.loteregistrocad(INOUT picodlote numeric, picodconta numeric,
    psarquivo text, pddtlimite timestamp(0), pibooladicionar numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.LOTEREGISTROCAD: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.loteregistrocanc(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.LOTEREGISTROCANC: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.loteregistrodesaprova(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.LOTEREGISTRODESAPROVA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.loteregistroremove(picodlote numeric, picodcobranca numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.LOTEREGISTROREMOVE: não implementado'); END $$;
CREATE FUNCTION pkgsfct.montadescricaonf(picodnota numeric, picoditem numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.MONTADESCRICAONF: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgsfct.notaativaedicao(picodnota numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.NOTAATIVAEDICAO: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.notaexcluir(picodnota numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.NOTAEXCLUIR: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.processalote(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.PROCESSALOTE: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.prorrogar(picodcobranca numeric, pddtprorroga timestamp(0),
    pnpercjuros numeric, pnpercmulta numeric, pnvalorjuros numeric, pnvalormulta numeric,
    pnvalortotal numeric, picodconta numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.PRORROGAR: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.receber(picodcobranca numeric, picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.RECEBER: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.recontabilizar(picodempresa numeric, psreferenciaini text,
    psreferenciafim text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.RECONTABILIZAR: não implementado'); END $$;
CREATE PROCEDURE pkgsfct.retornalote(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT.RETORNALOTE: não implementado'); END $$;

-- The address an invoice's NFS-e is e-mailed to.
CREATE PROCEDURE pkgsfct.notatrocaemail(picodnota numeric, psemailenvio text)
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Nota');
  PERFORM gxr.glb_exigeempresa(n.codempresa) FROM gxr.sfct_nota n WHERE n.codnota = picodnota;
  UPDATE gxr.sfct_nota SET emailenvio = psemailenvio WHERE codnota = picodnota;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('PKGSFCT.NOTATROCAEMAIL: registro não encontrado.');
  END IF;
END $$;

CALL compat.pacote_protege('pkgsfct');

