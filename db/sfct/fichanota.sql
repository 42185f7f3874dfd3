-- What the read-only sheet of a service invoice shows: the invoice with its company, customer,
-- contract, sheet and totals; its items with their service; its instalments with their
-- account and receipt; the addresses it was e-mailed to. Only of the companies released to
-- the user, as before.

-- The receipt of an instalment, as collection records it.
ALTER TABLE gxr.sfct_cobranca
  ADD COLUMN IF NOT EXISTS dtrecebimento timestamp(0),
  ADD COLUMN IF NOT EXISTS valorrecebido numeric(15,2);

CREATE OR REPLACE VIEW gxr.vw_sfct_nota WITH (security_barrier) AS
  SELECT n.*, coalesce(e.apelido, e.nome) AS v_empresa, c.nome AS v_cliente, c.documento AS v_documento,
         ct.numerocontrato AS v_contrato, p.nomeplanilha AS v_planilha,
         to_char(n.dtref, 'MM/YYYY') AS v_referencia,
         CASE WHEN n.dtcancela IS NOT NULL THEN 'CANCELADA' WHEN n.numnfse IS NOT NULL THEN 'NFS-E EMITIDA'
              ELSE 'RPS A ENVIAR' END AS v_situacao,
         t.valorbruto AS v_valorbruto, t.deducoes AS v_deducoes, t.valoriss AS v_valoriss,
         t.valorbruto - coalesce(t.deducoes, 0) AS v_valorliquido,
         -- The invoice list's groups: values (the items' sums), dates, customer, contract, cancel.
         t.valorbruto, t.valorliquido, t.deducoes AS valordeducoes, t.baseinss, t.valorinss, t.valorirrf, t.valorpis,
         t.valorcofins, t.valorcsll, t.valorpis + t.valorcofins + t.valorcsll AS valorsocial, t.valoriss,
         t.valorissdeduz, t.perciss, n.dtemissao AS dhfatura, to_char(n.dtref, 'MM/YYYY') AS mesreferencia,
         n.dtref AS dtreferencia,
         (SELECT min(cb.dtvencimento) FROM gxr.sfct_cobranca cb WHERE cb.codnota = n.codnota) AS dtvencimento,
         c.nome AS nomecliente, c.apelido AS apelidocliente, c.documento AS cpfcnpj, ct.nomecontrato,
         ct.numerocontrato, coalesce(e.apelido, e.nome) AS empresa, n.dtcancela AS dtcancelada
    FROM gxr.sfct_nota n
    LEFT JOIN gxr.glb_pessoa e ON e.codpessoa = n.codempresa
    LEFT JOIN gxr.glb_pessoa c ON c.codpessoa = n.codcliente
    LEFT JOIN gxr.ctcl_contrato ct ON ct.codcontrato = n.codcontrato
    LEFT JOIN gxr.ctcl_planilha p ON p.codproposta = n.codproposta
    LEFT JOIN LATERAL (SELECT sum(i.valorbruto) AS valorbruto,
                              sum(coalesce(i.deducoes, 0) + coalesce(i.valordesc, 0)) AS deducoes,
                              sum(i.valoriss) AS valoriss, sum(i.baseinss) AS baseinss,
                              coalesce(sum(i.dedinss), 0) AS valorinss, coalesce(sum(i.dedirrf), 0) AS valorirrf,
                              coalesce(sum(i.dedpis), 0) AS valorpis, coalesce(sum(i.dedcofins), 0) AS valorcofins,
                              coalesce(sum(i.dedcsll), 0) AS valorcsll,
                              coalesce(sum(i.valoriss) FILTER (WHERE i.retiss = 1), 0) AS valorissdeduz,
                              max(i.perciss) AS perciss,
                              sum(coalesce(i.valorbruto, 0) - coalesce(i.valordesc, 0) - coalesce(i.dedinss, 0)
                                  - coalesce(i.dedirrf, 0) - coalesce(i.dedpis, 0) - coalesce(i.dedcofins, 0)
                                  - coalesce(i.dedcsll, 0) - CASE WHEN i.retiss = 1 THEN coalesce(i.valoriss, 0) ELSE 0 END)
                                AS valorliquido
                         FROM gxr.sfct_notaitem i WHERE i.codnota = n.codnota) t ON true
   WHERE gxr.glb_administrador() OR n.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
CREATE OR REPLACE VIEW gxr.vw_sfct_notaitem WITH (security_barrier) AS
  SELECT i.*, s.nomeservico AS v_servico, s.nomeservico, i.compl AS complementar, i.dedinss AS valorinss,
         i.dedirrf AS valorirrf, i.dedpis AS valorpis, i.dedcofins AS valorcofins, i.dedcsll AS valorcsll,
         coalesce(i.dedpis, 0) + coalesce(i.dedcofins, 0) + coalesce(i.dedcsll, 0) AS valorsocial,
         CASE WHEN i.retiss = 1 THEN i.valoriss ELSE 0 END AS valorissdeduz, i.valormat AS vlrmaterial,
         i.valorbenef AS vlrbenefic, i.valordesc AS valordesconto
    FROM gxr.sfct_notaitem i
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = i.codservico
   WHERE i.codnota IN (SELECT n.codnota FROM gxr.vw_sfct_nota n);
CREATE OR REPLACE VIEW gxr.vw_sfct_cobranca WITH (security_barrier) AS
  SELECT c.*, k.descricaoconta AS v_conta, c.parcela AS coditem,
         CASE WHEN c.dtrecebimento IS NOT NULL THEN 'RECEBIDA' ELSE 'A RECEBER' END AS statusatual
    FROM gxr.sfct_cobranca c
    LEFT JOIN gxr.fin_conta k ON k.codconta = c.codconta
   WHERE c.codnota IN (SELECT n.codnota FROM gxr.vw_sfct_nota n);
-- The addresses an invoice was sent to (the ";"-separated list of its sending).
CREATE VIEW gxr.vw_sfct_emailnota WITH (security_barrier) AS
  SELECT n.codnota, btrim(e.email) AS email, n.dtemissaonfse AS dhenvio
    FROM gxr.vw_sfct_nota n
    CROSS JOIN LATERAL pg_catalog.regexp_split_to_table(n.emailenvio, '[;,]') AS e(email)
   WHERE btrim(e.email) <> '';
GRANT SELECT ON gxr.vw_sfct_nota, gxr.vw_sfct_notaitem, gxr.vw_sfct_cobranca, gxr.vw_sfct_emailnota TO gxr_usuario;
