-- The contract map: the complete contract sheet (address, staffing, value, result and the
-- coordinates the map stored) and the writer of a sheet's coordinates.

-- The contract sheets of the companies released to the user, complete: the site's address,
-- the coordinates stored for its pricing sheet (pkgprop.planilhageolocalizacao), the staffing
-- (employees of the staffing rows), the value (the pricing's last top-level cell) and the
-- expected result (the cell of the variable RESULTADO, else the administrative fee TAXA, the
-- margin the price carries). Read on the bare tables, as the view's owner.
CREATE VIEW gxr.vw_ctcl_planilhacompleta WITH (security_barrier) AS
  SELECT p.codproposta, p.codcontrato, p.nomeplanilha, p.codplanilha, p.versaoatual, p.conssituacao,
         (p.conssituacao - 140) AS consstatus, sit.descricao AS v_situacao, p.codmodelo, p.codservico,
         s.nomeservico, p.codsindicato, p.dtinicio, p.dttermino, p.dtdatabase, p.dtproxreaj, p.consformareajuste,
         p.endtipo, p.endlogradouro, p.endereconum, p.enderecocpl, p.endbairro, p.endcidade, p.endestado, p.endcep,
         nullif(concat_ws(', ', nullif(concat_ws(' ', p.endtipo, p.endlogradouro), ''), nullif(p.endereconum, ''),
                          nullif(p.enderecocpl, ''), nullif(p.endbairro, ''),
                          nullif(concat_ws('/', nullif(p.endcidade, ''), nullif(p.endestado, '')), '')), '')
           AS v_enderecocompleto,
         p.codcliente, cli.nome AS cliente, cli.documento, pp.latitude, pp.longitude,
         (SELECT sum(q.funcionarios) FROM gxr.prop_planilhaquadro q WHERE q.codplanilha = p.codplanilha) AS v_quadro,
         (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
           WHERE c.codplanilha = p.codplanilha AND coalesce(c.codcelulapai, -1) = -1
           ORDER BY m.ordem DESC, m.codcelula DESC LIMIT 1) AS v_valorcontrato,
         (SELECT c.valorcalc FROM gxr.prop_planilhacelula c JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
           WHERE c.codplanilha = p.codplanilha AND upper(m.nomevariavel) IN ('RESULTADO', 'TAXA')
           ORDER BY upper(m.nomevariavel) = 'RESULTADO' DESC, m.ordem LIMIT 1) AS v_resultado,
         p.rowid
    FROM gxr.ctcl_planilha p
    LEFT JOIN gxr.prop_planilha pp ON pp.codplanilha = p.codplanilha
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = p.codservico
    LEFT JOIN gxr.ctcl_constante sit ON sit.codconstante = p.conssituacao
    LEFT JOIN gxr.glb_pessoa cli ON cli.codpessoa = p.codcliente
   WHERE gxr.glb_administrador()
      OR p.codcontrato IN (SELECT c.codcontrato FROM gxr.ctcl_contrato c
                             JOIN gxr.cct_ccusto k ON k.codccusto = c.codccusto
                            WHERE k.codempresa IN (SELECT e.v_codempresa FROM gxr.vw_glb_usuarioempresa e));
GRANT SELECT ON gxr.vw_ctcl_planilhacompleta TO gxr_usuario;

-- The coordinates of a sheet's site, as the contract map found them: whoever holds the map
-- (its menu entry, built-in command 7) or the sheets' modules, in the sheet's company, with a
-- latitude and a longitude that exist.
CREATE OR REPLACE PROCEDURE pkgprop.planilhageolocalizacao(picodplanilha numeric, pnlatitude numeric,
    pnlongitude numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vempresa numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM gxr.glb_menu m
                  WHERE m.constipo = 74 AND btrim(m.comando) = '7'
                    AND gxr.glb_acessomenu(pkgkova.kvgetuser(), m.codmenu, NULL)) THEN
    PERFORM gxr.glb_exigemodulo('TdmPROP_Planilhas,TdmCTCL_Planilhas');
  END IF;
  SELECT p.codempresa INTO vempresa FROM gxr.prop_planilha p WHERE p.codplanilha = picodplanilha;
  IF NOT FOUND THEN
    PERFORM compat.erro_negocio('PKGPROP.PLANILHAGEOLOCALIZACAO: registro não encontrado.');
  END IF;
  PERFORM gxr.glb_exigeempresa(vempresa);
  IF pnlatitude IS NULL OR pnlongitude IS NULL OR pnlatitude NOT BETWEEN -90 AND 90
     OR pnlongitude NOT BETWEEN -180 AND 180 THEN
    PERFORM compat.erro_negocio('Coordenadas inválidas: a latitude vai de -90 a 90 e a longitude de -180 a 180 ('
                                || coalesce(pnlatitude::text, 'vazia') || ', ' || coalesce(pnlongitude::text, 'vazia') || ').');
  END IF;
  UPDATE gxr.prop_planilha SET latitude = pnlatitude, longitude = pnlongitude WHERE codplanilha = picodplanilha;
END $$;
