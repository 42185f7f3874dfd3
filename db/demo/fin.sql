-- Demo data of treasury, stock and the cost-centre hierarchy: a few banks, the budget's
-- expense groups with João's approval limits, stock places and operations released to him,
-- and a small classification tree of which he answers for one branch.
INSERT INTO gxr.fin_banco (codbanco, descbanco, apelido, numero, digito, boolhomologadocnabcob240,
                           boolhomologadocnabpagto) VALUES
  (1, 'Banco do Brasil S.A.',      'BB',       '001', '9', 1, 1),
  (2, 'Caixa Econômica Federal',   'CAIXA',    '104', '0', 1, 0),
  (3, 'Itaú Unibanco S.A.',        'ITAÚ',     '341', '7', 1, 1);

INSERT INTO gxr.fin_orcamentogrupo (codgrupo, nomegrupo) VALUES
  (1, 'Material de limpeza'), (2, 'Uniformes'), (3, 'Manutenção predial');
INSERT INTO gxr.fin_orcamentopermissao (codusuario, codempresa, codgrupo, per_permitido) VALUES
  (3, 1, 1, 10), (3, 1, 2, 5.5);

INSERT INTO gxr.cct_hierarquiaestr (idhierarquiaestr, codclassificacao, deschierarquiaestr, idhierarquiaestrpai) VALUES
  (1, '01',    'Operações', NULL),
  (2, '01.01', 'Regional São Paulo', 1),
  (3, '01.02', 'Regional Campinas', 1),
  (4, '02',    'Administrativo', NULL);
SELECT setval('gxr.seq_cct_hierarquiaestr', 100);
INSERT INTO gxr.cct_hierarquiaestrus (idhierarquiaestr, idusuario, consfinanceiro, consoperacional, consrelgerencial)
  VALUES (2, 3, 1, 1, 0);

-- Stock places and operations that the users' register releases.
INSERT INTO gxr.cpro_localestoque (codlocalestoque, apelido) VALUES
  (1, 'Almoxarifado central'), (2, 'Depósito Campinas');
INSERT INTO gxr.cpro_operacao (codoperacao, descroperacao) VALUES
  (1, 'Entrada por compra'), (2, 'Saída para posto'), (3, 'Transferência entre locais');
INSERT INTO gxr.glb_relusuariolocalest (codusuario, codlocalestoque) VALUES (3, 1);
INSERT INTO gxr.glb_relusuariooperacao (codusuario, codoperacao) VALUES (3, 2);
