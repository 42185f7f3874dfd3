-- Demo data of the financial registers: a small chart of accounts, a classification tree of
-- income and expenses (with the system's transfer classification, code 0), standard histories
-- of the cash book, the document types' posting and payment settings, and extra-value types.
INSERT INTO gxr.ctb_planoconta (codplanoconta, codresumido, descrconta, estrutura, constipoestrutura, consfinanceiro) VALUES
  (1001, 11, 'Caixa geral',                 '1.1.1.01.001', 311, 1),
  (1002, 12, 'Bancos conta movimento',      '1.1.1.02.001', 311, 1),
  (1003, 21, 'Fornecedores',                '2.1.1.01.001', 312, 1),
  (1004, 31, 'Receita de serviços',         '3.1.1.01.001', 313, 0),
  (1005, 41, 'Custo com pessoal',           '3.2.1.01.001', 315, 0),
  (1006, 51, 'Despesas administrativas',    '4.1.1.01.001', 316, 0),
  (1007, 61, 'Juros passivos',              '4.2.1.01.001', 317, 1),
  (1008, 62, 'Multas',                      '4.2.1.01.002', 317, 1),
  (1009, 63, 'Descontos obtidos',           '4.2.1.02.001', 317, 1);

INSERT INTO gxr.fin_classificacao (codclassificacao, codclassificacaopai, descrclassificacao, consuso, ordem, estrutura,
                                   boolcontasapagar, boolcontasareceber, boollivrocaixa, conspadraocobranca) VALUES
  (0,  NULL, 'Transferência entre contas', 122, 99, '99',       0, 0, 1, 0),
  (1,  NULL, 'Receitas',                   120, 1,  '01',       0, 1, 1, 0),
  (2,  1,    'Receita de serviços',        121, 1,  '01.01',    0, 1, 1, 1),
  (3,  1,    'Receitas financeiras',       121, 2,  '01.02',    0, 1, 1, 0),
  (4,  NULL, 'Despesas',                   120, 2,  '02',       1, 0, 1, 0),
  (5,  4,    'Pessoal',                    120, 1,  '02.01',    1, 0, 1, 0),
  (6,  5,    'Salários',                   122, 1,  '02.01.01', 1, 0, 1, 0),
  (7,  5,    'Vale-transporte',            122, 2,  '02.01.02', 1, 0, 1, 0),
  (8,  4,    'Material de limpeza',        122, 2,  '02.02',    1, 0, 0, 0),
  (9,  4,    'Manutenção predial',         122, 3,  '02.03',    1, 0, 1, 0),
  (10, 4,    'Despesas bancárias',         122, 4,  '02.04',    1, 0, 1, 0);

INSERT INTO gxr.fin_historicopadrao (codhistorico, descrhistorico, conscompesapadrao, documentopadrao, historicopadrao,
                                     valorpadrao, codclassificacao, codplanoconta) VALUES
  (1, 'Tarifa bancária',        1, 'TAR', 'Tarifa de manutenção de conta', 39.90, 10, 1006),
  (2, 'Recebimento de cliente', 0, NULL,  'Recebimento referente à nota fiscal', NULL, 2, 1004),
  (3, 'Pagamento de salários',  1, 'FOLHA', 'Pagamento da folha do mês', NULL, 6, 1005);

UPDATE gxr.fin_tipodocumento t
   SET constipodebito = v.tipodebito, codplanoconta = v.conta, constpfavorecido = v.favorecido,
       constipopagamento = v.pagamento, conscreditopiscofins = v.credito, boolexigeanexo = v.anexo
  FROM (VALUES (1, 121, 1003, 60, 400, 410, 0), (2, 122, NULL, 60, 401, 410, 0), (3, 121, 1006, 60, 232, 8, 1))
       v(codigo, tipodebito, conta, favorecido, pagamento, credito, anexo)
 WHERE t.codtipodocumento = v.codigo;

INSERT INTO gxr.fin_tipovalorextra (codtipovalor, nometipovalor, codplanoconta, consdebito, boolativo) VALUES
  (1, 'Juros', 1007, 1, 1), (2, 'Multa', 1008, 1, 1), (3, 'Desconto', 1009, 0, 1);

-- Group 0 of the system's constants ("Compensado:" of a history): the demo's yes/no group
-- when the persons' demo data did not bring it.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (0, 'Sim ou não') ON CONFLICT DO NOTHING;
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES (0, 0, 'NÃO'), (1, 0, 'SIM')
  ON CONFLICT DO NOTHING;
