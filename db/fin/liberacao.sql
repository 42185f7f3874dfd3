-- Payment release: the open titles whose accounting rows wait for release (42), one row per
-- title of the companies released to the reader, and LIBERATITULO, which releases them by hand
-- (41). Loaded after pkgfin; its member here replaces the declared one.

-- The first open due date, the value waiting for release, the main accounting row's cost
-- centre, ledger account and classification, and whether the title was entered after its
-- first due date (boolcadatrasado). The company comes first: the list groups by it, and a
-- grid draws a group's caption in its first column.
CREATE VIEW gxr.vw_fin_liberacaopag WITH (security_barrier) AS
  SELECT coalesce(e.apelido, e.nome) AS empresa, t.vwrowid, t.codtitulo, t.codempresa, t.codigodocumento,
         t.fornecedor, t.documento || coalesce(' ' || t.numerodocumento, '') AS v_documento, t.dtemissaodocumento,
         p.v_dtvencimentoinicial, p.v_parcelas,
         CASE WHEN t.dhcadastro::date > p.v_dtvencimentoinicial THEN 1 ELSE 0 END AS boolcadatrasado,
         l.valor, r.ccusto, r.contacontabil, r.v_descrclassificacao, t.usuario AS v_solicitante, t.valortitulo,
         t.valorpagto, (t.valorpagto - t.valororiginal)::numeric(15,2) AS descjuros, t.dhcadastro
    FROM gxr.vw_fin_titulo t
    JOIN gxr.glb_pessoa e ON e.codpessoa = t.codempresa
    CROSS JOIN LATERAL (SELECT min(v.dtvencimento) FILTER (WHERE v.conssituacao = 20) AS v_dtvencimentoinicial,
                               count(*) AS v_parcelas
                          FROM gxr.fin_titulovencimento v WHERE v.codtitulo = t.codtitulo) p
    CROSS JOIN LATERAL (SELECT sum(x.valor)::numeric(15,2) AS valor
                          FROM gxr.fin_titulovalor x WHERE x.codtitulo = t.codtitulo AND x.consliberacao = 42) l
    LEFT JOIN LATERAL (SELECT coalesce(x.ccusto, x.codcc::text) AS ccusto, x.contacontabil, x.v_descrclassificacao
                         FROM gxr.vw_fin_titulovalor x WHERE x.codtitulo = t.codtitulo
                        ORDER BY x.consvalorprincipal DESC, x.valor DESC LIMIT 1) r ON true
   WHERE t.conssituacao = 10 AND t.consliberacao = 42 AND l.valor IS NOT NULL;
GRANT SELECT ON gxr.vw_fin_liberacaopag TO gxr_usuario;

DROP PROCEDURE pkgfin.liberatitulo(text);

-- Releases by hand (41) the title of a row id and its accounting rows waiting for release,
-- with who released them and when. Only an open title waiting for release is released.
CREATE PROCEDURE pkgfin.liberatitulo(psrowid text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE vt gxr.fin_titulo;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmFIN_Liberacao');
  SELECT * INTO vt FROM gxr.fin_titulo t WHERE t.rowid = psrowid FOR UPDATE;
  IF NOT FOUND THEN PERFORM compat.erro_negocio('Título a pagar não encontrado.'); END IF;
  PERFORM gxr.glb_exigeempresa(vt.codempresa);
  IF vt.conssituacao <> 10 OR vt.consliberacao <> 42
     OR NOT EXISTS (SELECT 1 FROM gxr.fin_titulovalor x WHERE x.codtitulo = vt.codtitulo AND x.consliberacao = 42) THEN
    PERFORM compat.erro_negocio('O título ' || vt.codigodocumento || ' não está aguardando liberação.');
  END IF;
  UPDATE gxr.fin_titulovalor
     SET consliberacao = 41, codusuarioliberou = pkgkova.kvgetuser(), liberadoem = localtimestamp(0)
   WHERE codtitulo = vt.codtitulo AND consliberacao = 42;
  UPDATE gxr.fin_titulo SET consliberacao = 41 WHERE codtitulo = vt.codtitulo;
END $$;

