-- The closed payment lots, the general payables report and the suppliers' balances under
-- "Financeiro › Contas a Pagar" for the administrator and the group OPERAÇÕES (joão).
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (1240, 860, 20, 55, 'Lote de Pagamento',                  'TdmPAGA_Lote',            27, 1),
  (1241, 860, 21, 55, 'Relatório Geral de Contas a Pagar',  'TdmSPAG_GeralCP',         27, 0),
  (1242, 860, 22, 55, 'Saldos por fornecedor',              'TdmSPAG_SaldoFornecedor', 27, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES
  (1240, 1), (1240, 11), (1241, 1), (1241, 11), (1242, 1), (1242, 11);

-- Accounting entries of two suppliers of the head office, each pointing at its payable title:
-- Kova Segurança's surveillance of November (credit) with its first instalment paid (debit),
-- a balance of 750,00 owed; the condominium's intercom repair entered and paid (balance zero).
INSERT INTO gxr.ctb_lancamento (codempresa, ano, mes, lote, nomelote, item, dhlancamento, codplanoconta, dtdocumento,
                                documento, historico, codccusto, debito, credito, conslanca, formalancamento, codmodulo,
                                codfornecedor)
SELECT 1, x.ano, x.mes, x.lote, x.nomelote, 1, x.dh, 1003, x.dh::date, x.documento, x.historico, x.ccusto, x.debito,
       x.credito, 8, x.forma, t.codtitulo, t.codpessoa
  FROM (VALUES
    ('4512', 2026, 11, 301, 'Contas a pagar', timestamp '2026-11-20 09:00', 'NF 4512',
     'Vigilância da sede em novembro - Kova Segurança Ltda', 1, 0.00, 1500.00, 'Título a pagar'),
    ('4512', 2026, 12, 302, 'Pagamentos', timestamp '2026-12-21 10:00', 'NF 4512',
     'Pagamento da parcela 1 - Kova Segurança Ltda', 1, 750.00, 0.00, 'Baixa de título'),
    ('5002', 2026, 11, 301, 'Contas a pagar', timestamp '2026-11-25 09:00', 'NF 5002',
     'Conserto do interfone - Condomínio Edifício Aurora', 4, 0.00, 240.00, 'Título a pagar'),
    ('5002', 2026, 12, 302, 'Pagamentos', timestamp '2026-12-01 10:00', 'NF 5002',
     'Pagamento - Condomínio Edifício Aurora', 4, 240.00, 0.00, 'Baixa de título'))
    x(doc, ano, mes, lote, nomelote, dh, documento, historico, ccusto, debito, credito, forma)
  JOIN gxr.fin_titulo t ON t.codempresa = 1 AND t.numerodocumento = x.doc;
