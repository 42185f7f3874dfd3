-- Demo products: two lines configured for company 1 and one that is not; the materials cell
-- of the demo model lists the three, pricing cleaning material at ideal markup.
INSERT INTO gxr.cpro_linha (codlinha, descricao, constplinha, percmkmin, percmkint, percmkide) VALUES
  (1, 'Material de limpeza', 0, 10, 20, 50),
  (2, 'Equipamentos de segurança', 1, 5, 10, 20),
  (3, 'Uniformes', 2, 0, 10, 25);
INSERT INTO gxr.cpro_linhaconfig (codlinha, codempresa) VALUES (1, 1), (2, 1);
INSERT INTO gxr.cpro_produto (codproduto, descricao, codlinha, custounitario, preco, mesesdeprcomercial, percmanutencaocml) VALUES
  (11, 'Detergente neutro 5 L', 1, 1.50, NULL, NULL, NULL),
  (12, 'Saco de lixo 100 L (pacote)', 1, 2.25, NULL, NULL, NULL),
  (13, 'Rádio comunicador', 2, 950.00, 1200.00, 24, 5),
  (14, 'Camisa de uniforme', 3, 45.00, NULL, NULL, NULL);
INSERT INTO gxr.prop_celulamaterial (codcelula, codlinha, constpuso, conspreco) VALUES
  (4, 1, NULL, 21), (4, 2, NULL, 20), (4, 3, NULL, 20);
