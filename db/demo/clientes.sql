-- The customers' register: the origins of a customer, three customers (the condominium of
-- demo/pessoa.sql with its contact, an inactive bakery and a natural person), an economic
-- group, and the menu entry "Clientes", held by the administrator and the group OPERAÇÕES
-- (joão); maria may not use it. Menu code 336 (the review date) is the administrator's.
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (2501, 25, 'Indicação'), (2502, 25, 'Prospecção'), (2503, 25, 'Site');
INSERT INTO gxr.glb_grupoeconomico (codgrupoeconomico, descricao) VALUES (901, 'GRUPO AURORA');
INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento, consoptantesimples, dtnascimento, constipoorigem) VALUES
  (20, 'PADARIA PÃO DOURADO LTDA', 'PÃO DOURADO', '98.765.432/0001-98', 191, NULL, 2501),
  (21, 'JOSÉ CARLOS PEREIRA', 'ZÉ CARLOS', '390.533.447-05', 190, '1975-08-14', 2503);
UPDATE gxr.glb_pessoa SET consoptantesimples = 190, constipoorigem = 2502 WHERE codpessoa = 3;
INSERT INTO gxr.glb_cliente (codcliente, conssituacao, consmarketing, classificacao, dtrevisao, codgrupoeconomico,
                             codexterno, conscorrecao, dhcadastro) VALUES
  (3, 131, 1, 1, '2026-10-01', 901, 'AUR-01', 1, '2026-01-12 09:30:00'),
  (20, 132, 0, 3, NULL, NULL, NULL, 1, '2026-03-02 14:10:00'),
  (21, 131, 0, 2, '2026-11-20', NULL, 'PF-005', 1, '2026-06-18 11:45:00');
DO $$
DECLARE vrowid text;
BEGIN
  CALL pkgpessoa.cadpessoaendereco('I', vrowid, 3, NULL, 21, 1, '455', NULL, 'RUA', 'AUGUSTA', 'CONSOLAÇÃO',
                                   'São Paulo', 'SP', '01305-000', NULL, NULL, 0, 1);
  vrowid := NULL;
  CALL pkgpessoa.cadpessoaendereco('I', vrowid, 20, NULL, 21, 1, '80', 'LOJA 2', 'AVENIDA', 'BRASIL', 'CENTRO',
                                   'Campinas', 'SP', '13010-050', NULL, NULL, 0, 1);
END $$;

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (68, 2, 11, 55, 'Clientes', 'TdmCTCL_Cliente', NULL, 25, 0, 0, 1);
-- An access code of the screen, never shown in the menu (type 57): the review date.
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES (57, 65, 'Acesso da tela');
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (336, 68, 1, 57, 'Clientes: data de revisão', NULL, NULL, NULL, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (68, 1), (68, 11), (336, 1);
