-- The contract map's demo: seven active contracts across Brazil, each with an approved sheet
-- priced from fee and monthly price, its staffing, and, for four of them, the coordinates the
-- map already stored (the other three are geocoded at the first opening, when the
-- installation has a geocoding service).
-- Keys of their own (1260 on), clear of the keys that tests give their rows.
DO $$
DECLARE
  r record;
  vchave numeric := 1260;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      (1, 1, 'MAPA/001', 'VIGILÂNCIA SHOPPING PAULISTA', 'AVENIDA', 'PAULISTA', '1500', 'São Paulo', 'SP', '01310-200',
       -23.5614::numeric, -46.6560::numeric, 47300.00, 5800.00, 22),
      (2, 1, 'MAPA/002', 'LIMPEZA TORRE BOTAFOGO', 'PRAIA', 'DE BOTAFOGO', '300', 'Rio de Janeiro', 'RJ', '22250-040',
       -22.9470, -43.1820, 22000.00, 2650.00, 9),
      (3, 1, 'MAPA/003', 'PORTARIA CONDOMÍNIO SAVASSI', 'RUA', 'PERNAMBUCO', '1000', 'Belo Horizonte', 'MG', '30130-151',
       NULL, NULL, 8500.00, 980.00, 4),
      (3, 1, 'MAPA/004', 'FACILITIES CAMPUS BATEL', 'AVENIDA', 'DO BATEL', '1868', 'Curitiba', 'PR', '80420-090',
       -25.4420, -49.2900, 35000.00, -420.50, 15),
      (1, 1, 'MAPA/005', 'RECEPÇÃO HOSPITAL BARRA', 'AVENIDA', 'SETE DE SETEMBRO', '2000', 'Salvador', 'BA', '40080-002',
       NULL, NULL, 12800.00, 1534.10, 6),
      (5, 2, 'MAPA/006', 'SEGURANÇA PORTO MOINHOS', 'RUA', 'PADRE CHAGAS', '300', 'Porto Alegre', 'RS', '90570-080',
       -30.0250, -51.2010, 61000.00, 7320.00, 28),
      (5, 2, 'MAPA/007', 'VIGILÂNCIA PORTO DIGITAL', 'RUA', 'DO BOM JESUS', '180', 'Recife', 'PE', '50030-170',
       NULL, NULL, 18900.00, 2268.00, 8)
    ) x (codccusto, codempresa, numero, nome, tipo, logradouro, num, cidade, uf, cep, lat, lon, preco, taxa, quadro)
  LOOP
    INSERT INTO gxr.ctcl_contrato (codcontrato, numerocontrato, nomecontrato, codccusto, dtiniciocontrato, dtprevisaotermino,
        dtultimarenovacao, conscarteira, consarredondaqrd, conscondpagto, diafixo, numparcelas, intervaloparcela,
        consaliberar, diafaturamento, consformamesref, consisentoir, consnaodeduz, conscalcsocial, consformaiss,
        consverificado, constiponota, rh_diafechaponto, pisoretencaofederal)
      VALUES (vchave, r.numero, r.nome, r.codccusto, '2026-03-01', '2029-02-28', '2026-03-01', 1, 100, 60, 10, 1, 30,
              1, 1, 30, 0, 0, 1, 20, 0, 322, 15, 10);
    INSERT INTO gxr.prop_planilha (codplanilha, codempresa, observacoes, latitude, longitude)
      VALUES (vchave, r.codempresa, 'Planilha aprovada do contrato ' || r.numero, r.lat, r.lon);
    INSERT INTO gxr.prop_planilhacelula (codplanilha, codcelula, codcelulapai, valorcalc)
      VALUES (vchave, 6, -1, r.taxa), (vchave, 8, -1, r.preco);
    INSERT INTO gxr.prop_planilhaquadro (idplanilhaquadro, codplanilha, coditem, quantidade, funcionarios)
      VALUES (vchave, vchave, 1, r.quadro, r.quadro);
    INSERT INTO gxr.ctcl_planilha (codproposta, nomeplanilha, codcontrato, codmodelo, codservico, dtinicio, dtdatabase, codplanilha,
        endtipo, endlogradouro, endereconum, endcidade, endestado, endcep,
        codcliente, conssituacao)
      VALUES (vchave, r.nome, vchave, 1, 1, '2026-03-01', '2026-03-01', vchave, r.tipo, r.logradouro, r.num, r.cidade,
              r.uf, r.cep, (SELECT k.codcliente FROM gxr.cct_ccusto k WHERE k.codccusto = r.codccusto), 141);
    vchave := vchave + 1;
  END LOOP;
END $$;
