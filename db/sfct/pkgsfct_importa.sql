-- PKGSFCT_IMPORTA: the import of invoices issued elsewhere, left to its dialog.

CREATE SCHEMA pkgsfct_importa AUTHORIZATION gxr_owner;

-- Left to the screens that call them: each refuses the call and changes nothing.
CREATE FUNCTION pkgsfct_importa.importarnota(picodempresa numeric, pscnpjcliente text,
    psnomecliente text, pstipoendcli text, psendcli text, psnumcli text, pscomplcli text,
    psbairrocli text, picodibgecidade numeric, pscidadecli text, psestadocli text, pscepcli text,
    psemailcli text, pinumnfse numeric, pscodverif text, pddtemissao timestamp(0),
    pscoditemserv text, pstexto text, pfvalorbruto numeric, pfvalormat numeric,
    pfvalorbenef numeric, pfvalordesc numeric, pfvalorinss numeric, pfvalorir numeric,
    pfvaloriss numeric, pfperciss numeric, piretiss numeric, pfvalorpis numeric,
    pfvalorcofins numeric, pfvalorcsll numeric, pfvalordeducoes numeric, psestado text,
    pddtvenc timestamp(0), pinfsesubs numeric, picalcuarimp numeric) RETURNS text
  LANGUAGE plpgsql AS $$BEGIN PERFORM compat.erro_negocio('PKGSFCT_IMPORTA.IMPORTARNOTA: não implementado'); RETURN NULL; END $$;

CALL compat.pacote_protege('pkgsfct_importa');

