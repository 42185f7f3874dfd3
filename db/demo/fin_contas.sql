-- Demo financial accounts: one per bank of the collection kinds with its collection settings,
-- a cash box and a company card; João (company 1 only) may see the Itaú account in the cash
-- book. The menu row "Contas Financeiras" under "Financeiro › Cadastros".
INSERT INTO gxr.fin_banco (codbanco, descbanco, apelido, numero, digito, boolhomologadocnabcob240,
                           boolhomologadocnabcob400, boolhomologadocnabpagto) VALUES
  (4, 'Banco Santander (Brasil) S.A.', 'SANTANDER', '033', '7', 1, 1, 1),
  (5, 'Banco Bradesco S.A.',           'BRADESCO',  '237', '2', 1, 1, 1),
  (6, 'Banco Cooperativo Sicoob S.A.', 'SICOOB',    '756', '0', 1, 0, 0);

INSERT INTO gxr.fin_conta (codconta, codempresa, codbanco, constipoconta, codplanoconta, agencia, agenciadig,
                           agencianome, contanumero, contadigito, descricaoconta, limitecredito, dtabertura,
                           localpagamento, carteira, cedente, boolcobcnab400, percjurosmes, percmultames,
                           paga_pastaremessa, paga_pastaretorno, paga_numeroarquivo, paga_codigoconvenio, chavepix,
                           cobr_convenio, proximoboleto, cobr_mascaraarqbol, cobranca_tipo, boolpodecobranca,
                           boolpodepagar, dtinicioconciliacaoarq) VALUES
  (1, 1, 1, 135, 1002, 1234, 5, 'CENTRO SP', 98765, '4', 'BB Movimento', 50000, '2019-03-01',
   'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', '17', '1234567', 1, 1, 2, '/srv/bancos/bb/remessa',
   '/srv/bancos/bb/retorno', 12, '000123456', 'financeiro@kova.example', '2345678', 1001, 'CB[DDMM][N].REM',
   'cobBancoDoBrasil', 1, 1, '2026-01-01'),
  (2, 1, 4, 135, 1002, 3001, NULL, 'PAULISTA', 13000456, '7', 'Santander Cobrança', 0, '2021-06-15',
   'PAGÁVEL EM QUALQUER BANCO', '101', '7654321', 0, 1, 2, NULL, NULL, 1, NULL, NULL, '30010130004567', 501,
   NULL, 'cobSantander', 1, 0, NULL),
  (3, 1, 2, 135, 1002, 1600, NULL, 'SÉ', 3005, '1', 'Caixa Cobrança', 0, '2020-01-10', 'CASAS LOTÉRICAS', 'RG',
   '600123', 0, 1, 2, NULL, NULL, 1, NULL, NULL, '600123', 1, NULL, 'cobCaixaEconomica', 1, 0, NULL),
  (4, 2, 5, 135, 1002, 2345, 6, 'ALPHAVILLE', 45678, '9', 'Bradesco Segurança', 20000, '2018-09-03',
   'PAGÁVEL PREFERENCIALMENTE NO BRADESCO', '09', '4567890', 1, 1, 2, '/srv/bancos/bradesco/remessa',
   '/srv/bancos/bradesco/retorno', 3, '123456', NULL, NULL, 1, NULL, 'cobBradesco', 1, 1, NULL),
  (5, 1, 3, 135, 1002, 4321, NULL, 'FARIA LIMA', 12345, '6', 'Itaú Movimento', 30000, '2017-02-20',
   'ATÉ O VENCIMENTO, PREFERENCIALMENTE NO ITAÚ', '109', '123451', 1, 1, 2, '/srv/bancos/itau/remessa',
   '/srv/bancos/itau/retorno', 7, '0012345', '11.222.333/0001-81', NULL, 2001, NULL, 'cobItau', 1, 1, '2026-01-01'),
  (6, 2, 6, 135, 1002, 3069, NULL, 'CAMPINAS', 778899, '0', 'Sicoob Segurança', 0, '2022-04-04',
   'PAGÁVEL EM QUALQUER BANCO', '1', '998877', 0, 1, 2, NULL, NULL, 1, NULL, NULL, NULL, 1, NULL, 'cobBancoob', 1, 0,
   NULL);
INSERT INTO gxr.fin_conta (codconta, codempresa, constipoconta, codplanoconta, descricaoconta, boolpodecobranca,
                           boolpodepagar, boolpodedebauto, observacoes) VALUES
  (7, 1, 136, 1001, 'Caixa da tesouraria', 0, 1, 0, 'Dinheiro em espécie da sede.');
INSERT INTO gxr.fin_conta (codconta, codempresa, codbanco, constipoconta, descricaoconta, limitecredito,
                           cartcrednumerocartao, cartcredvalidade, cartcredtitular, boolpodecobranca, boolpodepagar,
                           boolpodedebauto) VALUES
  (8, 1, 3, 137, 'Cartão corporativo', 15000, '4321', '2028-08-31', 'KOVA SERVIÇOS LTDA', 0, 1, 1);
INSERT INTO gxr.fin_conta (codconta, codempresa, codbanco, consativa, constipoconta, contanumero, contadigito,
                           descricaoconta, boolpodecobranca) VALUES
  (9, 1, 1, 0, 133, 55501, '2', 'BB Aplicação (encerrada)', 0);

INSERT INTO gxr.glb_relusuarioconta (codusuario, codconta) VALUES (3, 5);

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (856, 851, 5, 55, 'Contas Financeiras', 'TdmLVCX_Contas', 26, 1);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (856, 1), (856, 11);
