-- Demo quotations and proposal texts: the screens' menu entries (held by the administrator and
-- the group OPERAÇÕES), a catraca without a price on the proposal in development (so a pending
-- request), a supplier of products, and a proposal text with two items.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1100, 2, 21, 55, 'Cotação de produtos', 'TdmCRMP_Cotacao', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1100, 1), (1100, 11);

INSERT INTO gxr.prop_planilhaequip (codplanilha, codproduto, descricaoespecial, quantidade, valor, mesesdepreciacao,
                                    observacao)
VALUES (2, NULL, 'CATRACA ELETRÔNICA COM LEITOR', 1, 0, 36, 'Acesso da garagem');

WITH p AS (INSERT INTO gxr.glb_pessoa (nome, apelido, documento)
           VALUES ('EQUIPASEG COMÉRCIO DE EQUIPAMENTOS LTDA', 'EQUIPASEG', NULL) RETURNING codpessoa)
INSERT INTO gxr.glb_fornecedor (codfornecedor, conssituacao, consforneceprodutos) SELECT codpessoa, 151, 1 FROM p;

WITH t AS (INSERT INTO gxr.glb_texto (desctexto, boolcabecalho, boolrodape, titulo, texto)
           VALUES ('Proposta de vigilância', 1, 1, 'PROPOSTA COMERCIAL DE VIGILÂNCIA PATRIMONIAL',
                   E'{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard {\\f0\\fs20 Prezados senhores,}\\par\n'
                   '\\pard {\\f0\\fs20 Apresentamos a seguir nossa proposta para a prestação de serviços de }'
                   '{\\f0\\fs20\\b vigilância patrimonial}{\\f0\\fs20 .}\\par\n}')
           RETURNING idtexto),
     r AS (INSERT INTO gxr.glb_textorel (idtexto, codtabelasistema) SELECT idtexto, 13 FROM t)
INSERT INTO gxr.glb_textodet (idtexto, item, textoinicial, complemento, legenda, textofinal)
SELECT t.idtexto, i.item, i.inicial, i.complemento, i.legenda, i.final
  FROM t, (VALUES
    (1, E'{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\f0\\fs20 Composição dos postos:}\\par\n}', 'QUADRO COM VALOR',
     'Quadro 1 - Postos e valores', E'{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\f0\\fs20 Valores mensais por posto.}\\par\n}'),
    (2, E'{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\f0\\fs20 Condições de pagamento:}\\par\n}', '',
     NULL, E'{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard {\\f0\\fs20 Faturamento mensal, vencimento em 30 dias.}\\par\n}')
  ) i(item, inicial, complemento, legenda, final);
