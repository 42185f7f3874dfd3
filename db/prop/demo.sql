-- Demo pricing: variables, a union with its events, a model whose cells use every kind of
-- reference, and a sheet of company 1 laid out from it with staffing, equipment and materials.
INSERT INTO gxr.prop_variavel (nomevariavel, grupo, explicacao, valor, figura) VALUES
  ('TOTALQUADRO',  'Quadro',       'Total dos salários do quadro',           NULL, 'TOTALQUADRO'),
  ('FUNCIONARIOS', 'Quadro',       'Funcionários do quadro',                 NULL, 'FUNCIONARIOS'),
  ('POSTOS',       'Quadro',       'Postos do quadro',                       NULL, 'POSTOS'),
  ('AMORTIZACAO',  'Equipamentos', 'Amortização mensal dos equipamentos',    NULL, 'AMORTIZACAO'),
  ('ALIMENTACAO',  'Equipamentos', 'Alimentação dos equipamentos',           NULL, 'ALIMENTACAO'),
  ('ENCARGOS',     'Tributos',     'Encargos sociais sobre a folha (%)',     70.8, NULL),
  ('ISS',          'Tributos',     'ISS sobre o preço (%)',                  5,    NULL);

INSERT INTO gxr.rhu_sindicato (codsindicato, nomesindicato, horasmes) VALUES
  (1, 'Sindicato dos Vigilantes de São Paulo', 220);
INSERT INTO gxr.rhu_sindicatotipoevento (codtipoevento, nomevariavel, descrevento) VALUES
  (1, 'VALEREFEICAO', 'Vale-refeição por dia trabalhado'),
  (2, 'PISO',         'Piso salarial'),
  (3, 'CESTABASICA',  'Cesta básica mensal');
INSERT INTO gxr.rhu_sindicatoevento (codsindicato, codtipoevento, valor) VALUES
  (1, 1, 32.50), (1, 2, 2380.00), (1, 3, 180.00);

INSERT INTO gxr.prop_modelo (codmodelo, descrmodelo, consativo, conspermitequadro, conspermiteequipto, constpformula)
VALUES (1, 'Vigilância 12x36', 1, 1, 1, 46);
INSERT INTO gxr.prop_celula (codcelula, codcelulapai, codmodelo, ordem, nomecelula, consformula, consdestaque,
                             nomevariavel, formula, consimprimir, consmostrainvertido) VALUES
  (1, NULL, 1, 1, 'Mão de obra',          12, 41, 'MAOOBRA',    '<TOTALQUADRO> * (1 + <ENCARGOS> / 100)', 1, 0),
  (2, NULL, 1, 2, 'Insumos',              12, 41, 'INSUMOS',    '{BENEFICIOS} + {MATERIAIS} + {EQUIPAMENTOS}', 1, 0),
  (3, 2,    1, 1, 'Vale-refeição',        12, 40, 'BENEFICIOS', '<VALEREFEICAO> * <FUNCIONARIOS> * [Dias=15;12;22*]', 1, 0),
  (4, 2,    1, 2, 'Materiais',            12, 40, 'MATERIAIS',  '<TOTALLISTA>', 1, 0),
  (5, 2,    1, 3, 'Equipamentos',         12, 40, 'EQUIPAMENTOS', '<AMORTIZACAO>', 1, 0),
  (6, NULL, 1, 3, 'Taxa administrativa',  11, 42, 'TAXA',       '[Taxa=8;5;15]', 1, 0),
  (7, NULL, 1, 4, 'Tributos',             12, 40, 'TRIBUTOS',   '({MAOOBRA} + {INSUMOS}) * (1 + {TAXA} / 100) * <ISS> / 100', 1, 0),
  (8, NULL, 1, 5, 'Preço mensal',         12, 43, 'PRECO',      'ARRED(({MAOOBRA} + {INSUMOS}) * (1 + {TAXA} / 100) + {TRIBUTOS}, 2)', 1, 0);
SELECT setval(pg_get_serial_sequence('gxr.prop_modelo', 'codmodelo'), 100);
SELECT setval(pg_get_serial_sequence('gxr.prop_celula', 'codcelula'), 100);

-- The sheet: laid out and computed as it is written, then its rows move the cells reading them.
INSERT INTO gxr.prop_planilha (codplanilha, codempresa, codsindicato, codmodelo, constpformula, observacoes)
VALUES (1, 1, 1, 1, 46, 'Portaria da sede do cliente');
INSERT INTO gxr.prop_planilhaquadro (idplanilhaquadro, codplanilha, coditem, quantidade, funcionarios, salariototal)
VALUES (1, 1, 1, 2, 4, 10400.00);
INSERT INTO gxr.prop_planilhaequip (codplanilha, codproduto, quantidade, valor, mesesdepreciacao, observacao)
VALUES (1, 1, 2, 1200.00, 24, 'Rádio comunicador');
INSERT INTO gxr.prop_planilhacelulamat (codplanilha, codcelula, codproduto, quantidade, valorunit)
VALUES (1, 4, 1, 2, 1.50), (1, 4, 2, 3, 2.25);
SELECT gxr.prop_recalcula(1, ARRAY[4::numeric]);
SELECT setval(pg_get_serial_sequence('gxr.prop_planilha', 'codplanilha'), 100);
SELECT setval(pg_get_serial_sequence('gxr.prop_planilhaquadro', 'idplanilhaquadro'), 100);
