-- PKGSFCT_PROCESSA: contract billing, left to the billing screens.

CREATE SCHEMA pkgsfct_processa AUTHORIZATION gxr_owner;

CREATE TYPE pkgsfct_processa.vw_ctcl_faturamentopendente_rowtype AS (
  codproposta numeric, dtperiodo timestamp(0), conscontrato numeric, codcontrato numeric,
  versaoatual numeric, conssituacao numeric, codempresa numeric, empresa text,
  codcliente numeric, codcontato numeric, constiponota numeric, codcc numeric, nomecc text,
  numerocontrato text, nomecontrato text, nomeplanilha text, nomeservico text,
  faturarem timestamp(0), dtvencimento timestamp(0), valorbruto numeric,
  valorliquido numeric, baseinss numeric, deducaoinss numeric, deducaoirrf numeric,
  perciss numeric, valoriss numeric, deducaoiss numeric, deducaopis numeric,
  deducaocofins numeric, deducaocsll numeric, retencaopcccalc numeric, municipio text,
  periodo text, situacao text, dhsituacao timestamp(0), usuario text,
  dhliberacao timestamp(0), valormateriais numeric, valorbeneficios numeric, textonota text,
  cpfcnpjmatriz text, consformaiss numeric, consoptantesimples numeric, percinss numeric,
  percirrf numeric, consbaseimposto numeric, consbaseir numeric, consisssemdeducao numeric,
  consdeduziss numeric, percmateriais numeric);

-- Left to the screens that call them: each refuses the call and changes nothing.
CREATE PROCEDURE pkgsfct_processa.atualizarreferencia(picodnota numeric, picodcontrato numeric,
    picodproposta numeric, piversaoatual numeric, pddtperiodo timestamp(0),
    pnvalormateriais numeric, pnvalorbeneficios numeric, pnvalorbruto numeric,
    pnvalordesconto numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_PROCESSA.ATUALIZARREFERENCIA: não implementado'); END $$;
CREATE FUNCTION pkgsfct_processa.controle_proximonumero(picodempresa numeric,
    piconstpemissao numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_PROCESSA.CONTROLE_PROXIMONUMERO: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgsfct_processa.faturar(OUT picodnota numeric, OUT pinotafiscal numeric,
    pddtemissao timestamp(0), prfaturar pkgsfct_processa.vw_ctcl_faturamentopendente_rowtype)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_PROCESSA.FATURAR: não implementado'); END $$;
CREATE PROCEDURE pkgsfct_processa.faturarcobranca(picodnota numeric, pddtvencimento timestamp(0),
    piconscontrato numeric, picodcontrato numeric, piiditem numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_PROCESSA.FATURARCOBRANCA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct_processa.faturarcontrato(picodproposta numeric,
    pddtperiodo timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_PROCESSA.FATURARCONTRATO: não implementado'); END $$;
CREATE PROCEDURE pkgsfct_processa.faturarextra(picodcontrato numeric, picoditem numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_PROCESSA.FATURAREXTRA: não implementado'); END $$;
CREATE PROCEDURE pkgsfct_processa.registramedicao(picodproposta numeric,
    pddtperiodo timestamp(0), pnvalorbruto numeric, pstextonota text)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_PROCESSA.REGISTRAMEDICAO: não implementado'); END $$;

CALL compat.pacote_protege('pkgsfct_processa');

