-- The kinds of extra values a billing reference takes: amounts, and percentages (163, 164).
INSERT INTO gxr.ctcl_constante (codconstante, codgrupo, descricao, abrev) VALUES
  (161, 16, 'Acréscimo em valor', 'ACRV'),
  (162, 16, 'Desconto em valor', 'DESCV'),
  (163, 16, 'Acréscimo percentual', 'ACRP'),
  (164, 16, 'Desconto percentual', 'DESCP')
ON CONFLICT DO NOTHING;
INSERT INTO gxr.ctcl_outrosvalores (codoutros, descroutros, constipovalor, conscomportamento, boolativo) VALUES
  (1140, 'Horas extras', 1, 161, 1),
  (1141, 'Faltas não cobertas', 2, 162, 1),
  (1142, 'Adicional de insalubridade (%)', 1, 163, 1),
  (1143, 'Desconto contratual (%)', 2, 164, 1),
  (1144, 'Multa antiga', 2, 162, 0)
ON CONFLICT DO NOTHING;
