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
         t.valorbruto - coalesce(t.deducoes, 0) AS v_valorliquido
    FROM gxr.sfct_nota n
    LEFT JOIN gxr.glb_pessoa e ON e.codpessoa = n.codempresa
    LEFT JOIN gxr.glb_pessoa c ON c.codpessoa = n.codcliente
    LEFT JOIN gxr.ctcl_contrato ct ON ct.codcontrato = n.codcontrato
    LEFT JOIN gxr.ctcl_planilha p ON p.codproposta = n.codproposta
    LEFT JOIN LATERAL (SELECT sum(i.valorbruto) AS valorbruto,
                              sum(coalesce(i.deducoes, 0) + coalesce(i.valordesc, 0)) AS deducoes,
                              sum(i.valoriss) AS valoriss
                         FROM gxr.sfct_notaitem i WHERE i.codnota = n.codnota) t ON true
   WHERE gxr.glb_administrador() OR n.codempresa IN (SELECT u.v_codempresa FROM gxr.vw_glb_usuarioempresa u);
CREATE OR REPLACE VIEW gxr.vw_sfct_notaitem WITH (security_barrier) AS
  SELECT i.*, s.nomeservico AS v_servico
    FROM gxr.sfct_notaitem i
    LEFT JOIN gxr.ctcl_servico s ON s.codservico = i.codservico
   WHERE i.codnota IN (SELECT n.codnota FROM gxr.vw_sfct_nota n);
CREATE OR REPLACE VIEW gxr.vw_sfct_cobranca WITH (security_barrier) AS
  SELECT c.*, k.descricaoconta AS v_conta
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
