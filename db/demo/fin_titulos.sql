-- Demo payable titles of the head office: a service invoice (surveillance, item 11.02) in two instalments (a fine on
-- the second) and a slip in one, both awaiting release; under "Financeiro › Contas a Pagar"
-- for the administrator and the group OPERAÇÕES (joão).
-- The security company of the group is also a supplier of the head office.
INSERT INTO gxr.glb_fornecedor (codfornecedor) VALUES (2) ON CONFLICT DO NOTHING;

WITH t AS (
  INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, seriedocumento,
                              dtemissaodocumento, codpessoa, nominal, codlcp116, observacao)
  VALUES (1, 3, 3, '4512', '1', '2026-11-20', 2, 'Kova Segurança Ltda', 1102, 'Vigilância da sede em novembro.')
  RETURNING codtitulo),
v AS (
  INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor)
  SELECT codtitulo, 1, 9, 1500.00 FROM t),
p AS (
  INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
  SELECT codtitulo, x.n, x.d, x.d, 750.00 FROM t, (VALUES (1, date '2026-12-21'), (2, date '2027-01-20')) x(n, d)
  RETURNING codtitulovencimento, parcela)
INSERT INTO gxr.fin_titulovencvlextra (codtitulovencimento, codtipovalor, fator, descricao, valor)
  SELECT codtitulovencimento, 2, 1, 'Multa', 15.00 FROM p WHERE parcela = 2;

WITH t AS (
  INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, dtemissaodocumento, codpessoa,
                              nominal)
  VALUES (1, 3, 1, '88123', '2026-12-01', 2, 'Kova Segurança Ltda')
  RETURNING codtitulo),
v AS (
  INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor)
  SELECT codtitulo, 2, 8, 320.40 FROM t)
INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, dtvencimentoreal, valor)
  SELECT codtitulo, 1, date '2026-12-28', date '2026-12-28', 320.40 FROM t;

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (860, 850, 2, 77, 'Contas a Pagar',    NULL,            27, 0),
  (861, 860, 1, 55, 'Títulos a Pagar',   'TdmFIN_Titulo', 27, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (860, 1), (860, 11), (861, 1), (861, 11);
