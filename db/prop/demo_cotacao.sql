-- Demo quotations and proposal texts: the screens' menu entries (held by the administrator and
-- the group OPERAÇÕES), a catraca without a price on the proposal in development (so a pending
-- request), a supplier of products, and a proposal text with two items.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1100, 2, 21, 55, 'Cotação de produtos', 'TdmCRMP_Cotacao', NULL, 25, 0, 0, 0),
  (1101, 2, 22, 55, 'Textos de Proposta', 'TdmCRMP_TextoProp', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1100, 1), (1101, 1), (1100, 11), (1101, 11);

INSERT INTO gxr.prop_planilhaequip (codplanilha, codproduto, descricaoespecial, quantidade, valor, mesesdepreciacao,
                                    observacao)
VALUES (2, NULL, 'CATRACA ELETRÔNICA COM LEITOR', 1, 0, 36, 'Acesso da garagem');

WITH p AS (INSERT INTO gxr.glb_pessoa (nome, apelido, documento)
           VALUES ('EQUIPASEG COMÉRCIO DE EQUIPAMENTOS LTDA', 'EQUIPASEG', NULL) RETURNING codpessoa)
INSERT INTO gxr.glb_fornecedor (codfornecedor, conssituacao, consforneceprodutos) SELECT codpessoa, 151, 1 FROM p;

-- The texts are RTF as word processors write it: accents as \'hh of the Windows code page.
WITH t AS (INSERT INTO gxr.glb_texto (desctexto, boolcabecalho, boolrodape, titulo, texto)
           VALUES ('Proposta de vigilância', 1, 1, 'PROPOSTA COMERCIAL DE VIGILÂNCIA PATRIMONIAL',
                   $r${\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}
\pard {\f0\fs20 Prezados senhores,}\par
\pard {\f0\fs20 Apresentamos a seguir nossa proposta para a presta\'e7\'e3o de servi\'e7os de }{\f0\fs20\b vigil\'e2ncia patrimonial}{\f0\fs20 .}\par
}$r$)
           RETURNING idtexto),
     r AS (INSERT INTO gxr.glb_textorel (idtexto, codtabelasistema) SELECT idtexto, 13 FROM t)
INSERT INTO gxr.glb_textodet (idtexto, item, textoinicial, complemento, legenda, textofinal)
SELECT t.idtexto, i.item, i.inicial, i.complemento, i.legenda, i.final
  FROM t, (VALUES
    (1, $r${\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard {\f0\fs20 Composi\'e7\'e3o dos postos:}\par
}$r$, 'QUADRO COM VALOR', 'Quadro 1 - Postos e valores',
     $r${\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard {\f0\fs20 Valores mensais por posto.}\par
}$r$),
    (2, $r${\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard {\f0\fs20 Condi\'e7\'f5es de pagamento:}\par
}$r$, '', NULL,
     $r${\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard {\f0\fs20 Faturamento mensal, vencimento em 30 dias.}\par
}$r$)
  ) i(item, inicial, complemento, legenda, final);
