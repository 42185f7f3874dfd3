-- Demo letter templates and the two administration registers in the menu (Administração ›
-- Cadastros): "Relatórios do Sistema" and "Modelos de cartas", held by the administrator,
-- who also sends the templates' e-mail (member of gxr_envioemail).
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES (31, 'Tipo da carta');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (3101, 31, 'Aviso ao cliente'), (3102, 31, 'Nota fiscal de serviço'), (3103, 31, 'Pedido de compra');

INSERT INTO gxr.glb_modelocarta (idmodelocarta, descmodelocarta, constpcarta, conslistanota, cabecalho, corpo, rodape,
                                 assunto, enderecosmtp, usuariosmtp, senhasmtp, emailretorno) VALUES
  (1, 'Postos de trabalho do serviço', 3101, 1,
   E'<p>Prezado(a) responsável,</p>\n<p>Seguem os postos do serviço <b>#SERVICO#</b>, posição de #DATAEMISSAO#</p>\n'
   || E'<table width="100%">\n<TR class="tabtitulo"><td>Posto</td><td>Vagas</td><td>Início</td><td align="right">Valor do serviço</td></TR>',
   '<TR class="tablinhas">#CELULAS#</TR>',
   E'</table>\n<p class="rodape">Mensagem automática da KOVA Serviços. Dúvidas: responda a este e-mail.</p>',
   'Postos do serviço #SERVICO#', 'smtp.exemplo.com.br', 'avisos@exemplo.com.br', NULL, 'atendimento@exemplo.com.br');
SELECT setval('gxr.seq_glb_modelocarta', 100);

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (60, 2, 20, 55, 'Relatórios do Sistema', 'TdmVIZI_Relatorio', NULL, 29, 0, 0, 1),
  (61, 2, 21, 55, 'Modelos de cartas',     'TdmGXR_Cartas',     NULL, 26, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (60, 1), (61, 1);

GRANT gxr_envioemail TO admin;
