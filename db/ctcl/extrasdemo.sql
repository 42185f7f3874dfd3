-- A demo contract of Ed. Aurora (company 1) with three extra services: one billed by a
-- prepared invoice, one taxed in São Paulo, one rendered in Campinas
-- (fixed ISS: no rate, shown in red).
INSERT INTO gxr.ctcl_contrato (codcontrato, numerocontrato, nomecontrato, codccusto, dtiniciocontrato, dtprevisaotermino,
    dtultimarenovacao, conscarteira, consarredondaqrd, conscondpagto, diafixo, numparcelas, intervaloparcela, consaliberar,
    diafaturamento, consformamesref, consisentoir, consnaodeduz, conscalcsocial, consformaiss, consverificado, constiponota,
    rh_diafechaponto, pisoretencaofederal, boolcobr_imprimevencto, boolimprimeboleto, boolimprimegps, boolmostravalorporitem)
  VALUES (1, '2026/001', 'PORTARIA ED. AURORA', 1, '2026-02-01', '2028-01-31', '2026-02-01', 1, 100, 60, 10, 1, 30, 1,
          1, 30, 0, 0, 1, 20, 0, 322, 15, 10, 1, 1, 0, 1);
SELECT setval(pg_get_serial_sequence('gxr.ctcl_contrato', 'codcontrato'), 100);
INSERT INTO gxr.sfct_nota (codnota, codempresa, notafiscal, codcliente, codcontrato, dtemissao, dtref)
  VALUES (1, 1, 1501, 3, 1, '2026-03-05', '2026-03-01');
SELECT setval(pg_get_serial_sequence('gxr.sfct_nota', 'codnota'), 100);
INSERT INTO gxr.ctcl_contratofatextra (codcontrato, codservico, descricao, quantidade, unidade, valor, consmostraunit,
    valorbeneficios, consfornecematerial, faturarem, referencia, constipovenc, dtvencimento, solicitacao, solicitante,
    endtipo, endlogradouro, numero, complemento, endbairro, endestado, endcidade, endcep) VALUES
  (1, 1, 'Vigilância adicional no salão de festas', 1, 'SV', 1850, 0, 0, 1, '2026-03-01', '03/2026', 5101, NULL,
   'OS 118', 'SÍNDICO', 'RUA', 'DAS FLORES', '120', NULL, 'JARDINS', 'SP', 'São Paulo', '01415-000'),
  (1, 1, 'Ronda noturna extra', 3, 'NOITE', 10.005, 1, 0, 0, '2026-05-10', '05/2026', 5102, '2026-05-20',
   'OS 131', 'SÍNDICO', 'RUA', 'DAS FLORES', '120', NULL, 'JARDINS', 'SP', 'São Paulo', '01415-000'),
  (1, 1, 'Vigilância em evento', 2, 'TURNO', 450, 0, 80, 0, '2026-05-15', '05/2026', 5101, NULL,
   NULL, NULL, 'AVENIDA', 'BRASIL', '900', 'LOJA 2', 'CENTRO', 'SP', 'Campinas', '13010-000');
UPDATE gxr.ctcl_contratofatextra SET codnota = 1 WHERE codcontrato = 1 AND coditem = 1;
SELECT setval(pg_get_serial_sequence('gxr.ctcl_contratofatextra', 'codcontratofatextra'), 100);

-- The menu entries of "Serviços extras" and "ISS por Cidade", held by the administrator and
-- the group OPERAÇÕES (joão).
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (394, 2, 16, 55, 'Serviços extras', 'TdmCTCL_ServicoExtra', NULL, 25, 0, 0, 0),
  (395, 2, 17, 55, 'ISS por Cidade', 'TdmCTCL_ImpostoCidade', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (394, 1), (394, 11), (395, 1), (395, 11);
