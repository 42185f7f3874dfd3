-- PKGNFSE: the NFS-e batches. The batch states, RPS numbering and the exchanges are the
-- batch screens' to build; ALTERASTATUSLOTE will leave its PICOMMIT aside (the caller's
-- transaction decides).

CREATE SCHEMA pkgnfse AUTHORIZATION gxr_owner;

-- Left to the screens that call them: each refuses the call and changes nothing.
CREATE FUNCTION pkgnfse.adicionarnota(picodlote numeric, picodnota numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.ADICIONARNOTA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgnfse.alterarlote(picodlote numeric, piconstipoenvio numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.ALTERARLOTE: não implementado'); END $$;
CREATE PROCEDURE pkgnfse.alterastatuslote(picodlote numeric, pistatus numeric, picommit numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.ALTERASTATUSLOTE: não implementado'); END $$;
CREATE PROCEDURE pkgnfse.definelotecomoenviado(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.DEFINELOTECOMOENVIADO: não implementado'); END $$;
CREATE PROCEDURE pkgnfse.finalizalote(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.FINALIZALOTE: não implementado'); END $$;
CREATE FUNCTION pkgnfse.inserirlote(picodempresa numeric, piconstipoenvio numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.INSERIRLOTE: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgnfse.marcaloteitensinvalido(picodlote numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.MARCALOTEITENSINVALIDO: não implementado'); END $$;
CREATE FUNCTION pkgnfse.registraenvio(picodlote numeric, picodservico numeric, psxmlenvio text) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.REGISTRAENVIO: não implementado'); RETURN NULL; END $$;
CREATE FUNCTION pkgnfse.registraenviocancela(picodnota numeric, psxmlenvio text) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.REGISTRAENVIOCANCELA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgnfse.registraenviomanual(picodnota numeric, pinumnfse numeric,
    pscodverificacao text, pinumrps numeric, pddtemissao timestamp(0))
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.REGISTRAENVIOMANUAL: não implementado'); END $$;
CREATE PROCEDURE pkgnfse.registranfsews(picodlote numeric, pinumrps numeric, pinumnfse numeric,
    pscodverificacao text, pddtemissao timestamp(0), pibooltemxml numeric DEFAULT NULL,
    psnomelink text DEFAULT NULL)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.REGISTRANFSEWS: não implementado'); END $$;
CREATE PROCEDURE pkgnfse.registraretorno(prowid text, psxmlretorno text, psresumoretorno text,
    pinumeroprotocolo numeric, pistatus numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.REGISTRARETORNO: não implementado'); END $$;
CREATE PROCEDURE pkgnfse.registraretornocancela(picodnota numeric, piitem numeric,
    psxmlretorno text, pbsucesso boolean)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.REGISTRARETORNOCANCELA: não implementado'); END $$;
CREATE FUNCTION pkgnfse.registronumeronota(picodempresa numeric, pinumrps numeric,
    pinumnfse numeric, pscodverificacao text, pddtemissaorps timestamp(0),
    pddtemissaonf timestamp(0)) RETURNS numeric
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.REGISTRONUMERONOTA: não implementado'); RETURN NULL; END $$;
CREATE PROCEDURE pkgnfse.retirarpslote(picodlote numeric, picodnota numeric)
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGNFSE.RETIRARPSLOTE: não implementado'); END $$;

-- The batch that holds a company's RPS; "no data found" (1403 for the client) when none does.
CREATE FUNCTION pkgnfse.buscaidlote(picodempresa numeric, pinumrps numeric) RETURNS numeric
  LANGUAGE plpgsql AS $$
DECLARE
  vcodlote numeric;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmSFCT_Envio');
  PERFORM gxr.glb_exigeempresa(picodempresa);
  SELECT i.codlote INTO STRICT vcodlote
    FROM gxr.nfse_loteitem i JOIN gxr.nfse_lote l ON l.codlote = i.codlote
   WHERE l.codempresa = picodempresa AND i.numrps = pinumrps;
  RETURN vcodlote;
END $$;

CALL compat.pacote_protege('pkgnfse');

