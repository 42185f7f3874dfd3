-- What the extras' screen reads: each extra service with its contract's company and customer,
-- its type, due-date mode, account,
-- contact, the address where it is rendered (as the address dialog names its columns, with the
-- codes of its street type, state and city), its invoice and the ISS rate of its type in the
-- city where it is taxed.

-- Due-date modes of an extra service.
INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (5101, 51, 'CONFORME CONTRATO', 'CONTR'),
  (5102, 51, 'DATA INFORMADA', 'DATA'),
  (5103, 51, 'À VISTA', 'VISTA')
ON CONFLICT DO NOTHING;

-- The city where an extra is taxed: the head office's when its type says so, else the one of
-- its address (by name and state). It tells a city's code only, to every user.
CREATE FUNCTION gxr.ctcl_cidadeextra(picodcontrato numeric, picodservico numeric, psendcidade text, psendestado text)
  RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = gxr, pg_catalog, pg_temp
  AS $$
  SELECT CASE WHEN (SELECT s.consfixarmatriz FROM gxr.ctcl_servico s WHERE s.codservico = picodservico) = 1 THEN
           (SELECT pe.codestadocidade
              FROM gxr.glb_empresa em JOIN gxr.glb_pessoaendereco pe ON pe.codpessoa = em.codmatriz AND pe.conspadrao = 1
             WHERE em.codempresa = gxr.ctcl_empresacontrato(picodcontrato) LIMIT 1)
         ELSE
           (SELECT c.codestadocidade FROM gxr.glb_estadocidade c JOIN gxr.glb_estado e ON e.codestado = c.codestado
             WHERE lower(c.cidade) = lower(psendcidade) AND upper(e.sigla) = upper(psendestado) LIMIT 1)
         END
$$;

DROP VIEW gxr.vw_ctcl_contratofatextra;
CREATE VIEW gxr.vw_ctcl_contratofatextra WITH (security_barrier) AS
  SELECT x.*, x.v_endereco1 || E'\r\n' || x.v_endereco2 AS v_enderecocompleto
    FROM (SELECT e.codcontratofatextra, e.codcontrato, e.coditem, e.codservico, s.nomeservico, s.consfixarmatriz,
                 e.descricao, e.descrcompl, e.quantidade, e.unidade, e.valor, e.valortotal, e.consmostraunit,
                 e.valorbeneficios, e.consfornecematerial, e.faturarem, e.referencia, e.constipovenc,
                 tv.descricao AS formapagamento, e.dtvencimento, e.codconta, co.descricaoconta AS contacobranca,
                 e.valordesconto, e.textodesconto, e.valoracrescimo, e.textoacrescimo, e.solicitacao, e.dhsolicitacao,
                 e.solicitante, e.dhinicio, e.dhfinal, e.observacao, e.codcontato, ct.apelido AS contato,
                 e.endtipo AS end_tipo, e.endlogradouro AS end_logradouro, e.numero AS end_numero,
                 e.complemento AS end_complemento, e.endbairro AS end_bairro, e.endestado AS end_estado,
                 e.endcidade AS end_cidade, e.endcep AS end_cep,
                 concat(trim(concat(e.endtipo, ' ', e.endlogradouro)), ', ', e.numero,
                        CASE WHEN coalesce(e.complemento, '') = '' THEN '' ELSE ' - ' || e.complemento END,
                        ' / ', e.endbairro) AS v_endereco1,
                 concat(e.endcidade, ' / ', e.endestado, ' / ', e.endcep) AS v_endereco2,
                 CASE WHEN e.codnota IS NULL THEN 'A FATURAR' ELSE 'FATURADO' END AS situacaofat,
                 e.codnota, n.notafiscal, n.dtemissao,
                 gxr.ctcl_aliquotaiss(gxr.ctcl_cidadeextra(e.codcontrato, e.codservico, e.endcidade, e.endestado),
                                      e.codservico) AS perciss,
                 e.idos, cc.codempresa, cc.codcliente, lt.codlogradourotipo, uf.codestado AS v_codestado, cid.codestadocidade AS v_codestadocidade,
                 e.rowid
            FROM gxr.ctcl_contratofatextra e
            LEFT JOIN gxr.ctcl_servico s ON s.codservico = e.codservico
            LEFT JOIN gxr.ctcl_constante tv ON tv.codgrupo = 51 AND tv.codconstante = e.constipovenc
            LEFT JOIN gxr.fin_conta co ON co.codconta = e.codconta
            LEFT JOIN gxr.glb_contato ct ON ct.codcontato = e.codcontato
            LEFT JOIN gxr.ctcl_contrato k ON k.codcontrato = e.codcontrato
            LEFT JOIN gxr.cct_ccusto cc ON cc.codccusto = k.codccusto
            LEFT JOIN gxr.sfct_nota n ON n.codnota = e.codnota
            LEFT JOIN gxr.glb_logradourotipo lt ON upper(lt.descricao) = upper(e.endtipo)
            LEFT JOIN gxr.glb_estado uf ON upper(uf.sigla) = upper(e.endestado)
            LEFT JOIN LATERAL (SELECT c.codestadocidade FROM gxr.glb_estadocidade c
                                WHERE c.codestado = uf.codestado AND lower(c.cidade) = lower(e.endcidade) LIMIT 1) cid ON true
           WHERE e.codcontrato IN (SELECT c.codcontrato FROM gxr.vw_ctcl_contrato c)) x;
GRANT SELECT ON gxr.vw_ctcl_contratofatextra TO gxr_usuario;
GRANT EXECUTE ON FUNCTION gxr.ctcl_cidadeextra(numeric, numeric, text, text) TO gxr_usuario;
