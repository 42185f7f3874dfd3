-- What the pricing sheet screen reads and calls besides the formulas: the sheet with its
-- model's and union's settings, its attached workbook, and the holidays a new staffing row
-- starts from.

-- The attached workbook of a sheet of formula kind 47, and when the sheet was made.
ALTER TABLE gxr.prop_planilha ADD COLUMN IF NOT EXISTS planilhaanexa bytea,
  ADD COLUMN IF NOT EXISTS dhplanilha timestamp(0) DEFAULT localtimestamp(0);

-- The sheet as the pricing screen reads it: its model's permissions and staffing mode, the
-- union's monthly hours, the city of the service, who made it and the company's name. The
-- sheets keep no base of the insalubrity premium: the salary (81).
CREATE OR REPLACE VIEW gxr.vw_prop_planilha WITH (security_barrier) AS
  SELECT p.*, m.conspermitequadro, m.conspermiteequipto, m.consformaquadro, 81::numeric AS constipocalcinsalub,
         s.horasmes AS horasmessindicato, cid.codestadocidade AS v_codestadocidade,
         us.nome AS v_usuario, e.nome AS nomeempresa
    FROM gxr.prop_planilha p
    LEFT JOIN gxr.prop_modelo m ON m.codmodelo = p.codmodelo
    LEFT JOIN gxr.rhu_sindicato s ON s.codsindicato = p.codsindicato
    LEFT JOIN gxr.glb_usuario us ON us.codusuario = p.codusuario
    LEFT JOIN gxr.glb_pessoa e ON e.codpessoa = p.codempresa
    -- The city of the address: its city and state as typed, matched to the register of cities.
    LEFT JOIN LATERAL (SELECT min(c.codestadocidade) AS codestadocidade
                         FROM gxr.glb_endereco en
                         JOIN gxr.glb_estado est ON upper(est.sigla) = upper(btrim(en.uf))
                         JOIN gxr.glb_estadocidade c ON c.codestado = est.codestado AND upper(c.cidade) = upper(btrim(en.cidade))
                        WHERE en.codendereco = p.codendereco) cid ON true
   WHERE gxr.glb_administrador() OR p.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);

-- The yearly count of holidays at a city: this year's days that are a holiday there
-- (national, its state's, its own). Without a city, the national ones.
CREATE OR REPLACE FUNCTION pkgprop.getferiados(picodestadocidade numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
DECLARE
  vano integer := extract(year FROM localtimestamp)::integer;
BEGIN
  PERFORM gxr.glb_exigemodulo('TdmPROP_Planilhas,TdmCTCL_Planilhas,TdmPROP_Projetos,TdmCTCL_Contratos');
  IF picodestadocidade IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM gxr.glb_estadocidade c WHERE c.codestadocidade = picodestadocidade) THEN
    PERFORM compat.erro_negocio('Cidade não encontrada: ' || picodestadocidade::text || '.');
  END IF;
  RETURN (SELECT count(*)
            FROM generate_series(make_date(vano, 1, 1), make_date(vano, 12, 31), interval '1 day') d
           WHERE CASE WHEN picodestadocidade IS NULL
                      THEN EXISTS (SELECT 1 FROM gxr.glb_feriado f
                                    WHERE (f.constpcalendario IS NULL)
                                      AND CASE WHEN f.v_consferiadofixo = 1
                                               THEN to_char(f.dhferiado, 'MMDD') = to_char(d, 'MMDD')
                                               ELSE f.dhferiado >= d AND f.dhferiado < d + interval '1 day' END
                                      AND NOT EXISTS (SELECT 1 FROM gxr.glb_feriadoestado e WHERE e.codferiado = f.codferiado)
                                      AND NOT EXISTS (SELECT 1 FROM gxr.glb_feriadocidade c WHERE c.codferiado = f.codferiado))
                      ELSE gxr.glb_feriadodia(d::pg_catalog.date, picodestadocidade, NULL::numeric, NULL::numeric) IS NOT NULL END);
END $$;

-- The materials of a cell with their product, unit and total, and the row id by which the
-- screen writes them.
CREATE OR REPLACE VIEW gxr.vw_prop_planilhacelulamat WITH (security_barrier) AS
  SELECT c.*, c.rowid AS arowid, p.descrproduto AS v_produto, p.v_unidade,
         round(c.quantidade * c.valorunit, 4) AS v_total
    FROM gxr.prop_planilhacelulamat c
    LEFT JOIN gxr.vw_cpro_produto p ON p.codproduto = c.codproduto
   WHERE c.codplanilha IN (SELECT p.codplanilha FROM gxr.vw_prop_planilha p);

-- The staffing rows under the names the screen edits them by.
CREATE OR REPLACE VIEW gxr.vw_prop_planilhaquadro WITH (security_barrier) AS
  SELECT q.*, q.horasdia AS v_horas, q.funcionarios AS functotal, q.gratificacao AS v_gratificacao,
         q.valorhoraextra AS v_horasextras, q.adcinsalub AS v_insalubridade, q.adcpericul AS v_periculosidade,
         q.adcnoturno AS v_adicionalnoturno, q.adcriscovida AS v_riscodevida, q.valornonahora AS v_nonahora,
         q.rvnonahora AS v_rvnonahora, q.valorferiados AS v_feriados, q.rvferiados AS v_rvferiados,
         q.valorintrajorn AS v_intrajornada, q.dsr AS v_dsr, q.salariototal AS totalsalario
    FROM gxr.prop_planilhaquadro q
   WHERE q.codplanilha IN (SELECT p.codplanilha FROM gxr.vw_prop_planilha p);

-- The cells as the screen edits them, with their parent (top cells -1) and expanded formula.
CREATE VIEW gxr.vw_prop_planilhacelula WITH (security_barrier) AS
  SELECT c.*, c.rowid AS vwrowid, m.nomecelula, k.classificacao AS v_classificacao,
         coalesce(k.classificacao || ' ', '') || coalesce(m.nomecelula, '') AS v_descricao,
         m.nomevariavel, m.consformula, m.consdestaque, c.valorcalc AS total,
         c.formulaatual || coalesce(' => ' || nullif(btrim(m.nomevariavel), ''), '') AS formulamostra,
         CASE WHEN upper(c.formulaatual) LIKE '%<TOTALLISTA>%' THEN 1 ELSE 0 END AS v_conslista, 0 AS editou
    FROM gxr.prop_planilhacelula c
    LEFT JOIN gxr.prop_celula m ON m.codcelula = c.codcelula
    LEFT JOIN gxr.prop_celulaclassificacao k ON k.codcelula = c.codcelula
   WHERE c.codplanilha IN (SELECT p.codplanilha FROM gxr.vw_prop_planilha p);
GRANT SELECT ON gxr.vw_prop_planilhacelula TO gxr_usuario;
