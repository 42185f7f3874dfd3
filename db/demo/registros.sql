-- Demo of the system's own registers: the constants of the pending issues and the planned
-- items, the planning place, a few issues between the demo users, planned items and the menu
-- entries of the registers.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES
  (13, 'Situação do item planejado'), (6001, 'Status da pendência'), (6002, 'Prioridade da pendência'),
  (6003, 'Origem da pendência'), (6004, 'Tipo de assunto de pendência');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, abrev, descricao, explicacao) VALUES
  (24, 13, 'SOL', 'Solicitado', 'Pedido registrado, ainda não analisado.'),
  (29, 13, 'DES', 'Em desenvolvimento', 'A equipe trabalha no item.'),
  (30, 13, 'TES', 'Em teste', NULL),
  (27, 13, 'ESP', 'Em espera', 'Aguarda uma decisão; continua na programação.'),
  (26, 13, 'CON', 'Concluído', 'Entregue em uma versão.'),
  (59, 65, NULL, 'Relatórios do módulo', 'Sub-menu de relatórios de um módulo, que sua tela de pesquisa oferece.'),
  (6001, 6001, 'ABE', 'Aberta', 'Pendência nova, ainda sem atendimento.'),
  (6002, 6001, 'ATE', 'Em atendimento', 'O responsável trabalha na pendência.'),
  (6003, 6001, 'AGS', 'Aguardando solicitante', 'O responsável espera uma resposta de quem pediu.'),
  (6004, 6001, 'ATD', 'Atendida', 'O responsável concluiu o atendimento.'),
  (6005, 6001, 'CAN', 'Cancelada', NULL),
  (6011, 6002, 'BAI', 'Baixa', NULL), (6012, 6002, 'NOR', 'Normal', NULL), (6013, 6002, 'ALT', 'Alta', NULL),
  (6020, 6003, 'CDP', 'Controle de pendências', NULL),
  (6031, 6004, 'SOL', 'Solicitação', 'Assunto oferecido para novas pendências.'),
  (6032, 6004, 'INF', 'Informativo', 'Assunto só para avisos.');

-- Development is planned in Santo André (SP): its state's holidays count.
INSERT INTO gxr.glb_config (secaochave, valorchave) VALUES ('PLANEJAMENTO_LOCAL', 'Santo André'), ('PLANEJAMENTO_UF', 'SP');

-- Groups of subjects: "Acesso ao sistema" is attended by the administrator, "Pagamento em
-- atraso" by the group FINANCEIRO; "Dúvida de uso" leaves the recipient to the creator.
INSERT INTO gxr.cdp_grupo (idgrupo, descgrupo) VALUES (1, 'Tecnologia'), (2, 'Financeiro');
INSERT INTO gxr.cdp_grupoassunto (idgrupoassunto, idgrupo, descgrupoassunto, idusuarioatend, constpassunto,
                                  explicacao) VALUES
  (1, 1, 'Acesso ao sistema',   1,    6031, 'Senhas, usuários e permissões.'),
  (2, 1, 'Dúvida de uso',       NULL, 6031, 'Como usar uma tela do sistema.'),
  (3, 2, 'Pagamento em atraso', 10,   6031, 'Títulos vencidos de fornecedores.'),
  (4, 1, 'Aviso geral',         NULL, 6032, 'Comunicados da equipe de TI.');
INSERT INTO gxr.cdp_grupoclassificador (idgrupoclassificador, idgrupo, descclassificador) VALUES
  (1, 1, 'Rotina'), (2, 1, 'Urgente'), (3, 2, 'Fornecedor');
SELECT setval('gxr.seq_cdp_grupo', 100), setval('gxr.seq_cdp_grupoassunto', 100),
       setval('gxr.seq_cdp_grupoclassificador', 100);

-- Issues of the administrator: one of each colour of the list.
INSERT INTO gxr.cdp_pendencia (idpendencia, idgrupo, idgrupoassunto, classificacao, idsolicitante, idresponsavel,
                               dhsolicitacao, dtlimite, descricaosolicitacao, consprioridade, consstatus, consorigem,
                               conspendencialida) VALUES
  (1, 1, 1, 'Urgente', 3, 1, localtimestamp(0) - interval '5 days', date_trunc('day', localtimestamp(0)) - interval '3 days',
   'Liberar o acesso ao módulo de contratos para a nova analista.', 6013, 6002, 6020, 1),
  (2, 1, 2, 'Rotina', 1, 3, localtimestamp(0) - interval '2 days', date_trunc('day', localtimestamp(0)) + interval '5 days',
   'Conferir o fechamento de ponto de novembro.', 6012, 6001, 6020, 0),
  (3, 2, 3, 'Fornecedor', 1, 10, localtimestamp(0) - interval '10 days', date_trunc('day', localtimestamp(0)) - interval '1 day',
   'Renegociar o boleto vencido da gráfica.', 6012, 6004, 6020, 1),
  (4, 1, 1, 'Rotina', 2, 1, localtimestamp(0) - interval '1 day', date_trunc('day', localtimestamp(0)) + interval '2 days',
   'Trocar a senha do usuário de integração.', 6011, 6003, 6020, 1),
  (5, 2, 3, NULL, 3, 10, localtimestamp(0) - interval '3 hours', NULL,
   'Pagamento do aluguel de novembro em aberto.', 6012, 6001, 6020, 1);
INSERT INTO gxr.cdp_pendenciacomentario (idpendencia, dhcomentario, consstatuscomentario, descricaocomentario,
                                         conscomentariolido, idcriadopor, idusuariopara) VALUES
  (1, localtimestamp(0) - interval '4 days', 6002, 'Acesso em análise com o gestor da área.', 0, 1, 3),
  (3, localtimestamp(0) - interval '2 days', 6004, 'Boleto renegociado para o dia 10.', 1, 1, 1),
  (4, localtimestamp(0) - interval '12 hours', 6003, 'Qual é o usuário de integração?', 1, 1, 2),
  (4, localtimestamp(0) - interval '2 hours', 6003, 'É o usuário "integra.folha".', 0, 2, 1);
SELECT setval('gxr.seq_cdp_pendencia', 100);

-- Planned items: three open ones forecast for past dates, one ahead, one on hold, one done.
INSERT INTO gxr.glb_sistemanovoitem (idsistemanovoitem, codsistema, conssituacao, modulo, descricao, boolmostrausuario,
                                     boolmostrati, constpmudanca, emailsolicitante, grauprioridade, dtpreventrega,
                                     horasprevistas, dhcriacao) VALUES
  (1, 13, 29, 'Financeiro', 'Conciliação <b>automática</b> dos extratos', 1, 1, 10, 'ana@exemplo.com.br', 1,
   date_trunc('day', localtimestamp(0)) - interval '20 days', 2, localtimestamp(0) - interval '40 days'),
  (2, 13, 24, 'Contratos', 'Reajuste de contratos em lote', 1, 1, 17, 'bruno@exemplo.com.br', 2,
   date_trunc('day', localtimestamp(0)) - interval '15 days', 1, localtimestamp(0) - interval '30 days'),
  (3, 13, 29, 'Pessoal', 'Escala 12x36 com folgas automáticas', 0, 0, 10, 'carla@exemplo.com.br', 2,
   date_trunc('day', localtimestamp(0)) - interval '5 days', 3, localtimestamp(0) - interval '25 days'),
  (4, 13, 24, 'Compras', 'Cotação enviada por e-mail aos fornecedores', 1, 1, 10, 'davi@exemplo.com.br', 3,
   date_trunc('day', localtimestamp(0)) + interval '10 days', 4, localtimestamp(0) - interval '10 days'),
  (5, 13, 27, 'Faturamento', 'Correção do ISS retido na nota de serviço', 1, 1, 18, 'ana@exemplo.com.br', 1,
   date_trunc('day', localtimestamp(0)) + interval '3 days', 2.5, localtimestamp(0) - interval '8 days'),
  (6, 13, 26, 'Estoque', 'Inventário rotativo', 1, 1, 10, 'bruno@exemplo.com.br', 3,
   date_trunc('day', localtimestamp(0)) - interval '60 days', 6, localtimestamp(0) - interval '90 days');
SELECT setval('gxr.seq_glb_sistemanovoitem', 100);

-- The registers in the menu: "Sistema" under Administração, and the group "Pendências",
-- whose issue list the group OPERAÇÕES (joão) holds too.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, idimageminterna, booliniciagrupo) VALUES
  (730, 1,    5, 77, 'Sistema',                         NULL,                 28, 1),
  (731, 730,  1, 55, 'Dicionário de dados',             'TdmGXR_Dicionarios', 16, 0),
  (732, 730,  2, 55, 'Menu do sistema',                 'TdmGXRMenu',         41, 0),
  (733, 730,  3, 55, 'Planejamento de desenvolvimento', 'TdmGXR_Planeja',     29, 1),
  (734, 730,  4, 55, 'Recursos futuros',                'TdmGXR_Futuro',      27, 0),
  (740, NULL, 3, 58, 'Pendências',                      NULL,                 44, 0),
  (741, 740,  1, 55, 'Controle de pendências',          'TdmGXR_CDP',         44, 0),
  (742, 740,  2, 55, 'Grupos de assunto',               'TdmGXR_CDPGrupo',    42, 1),
  (743, 740,  3, 55, 'Alertas',                         'TdmGXR_Alerta',      5,  0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) SELECT codmenu, 1 FROM gxr.glb_menu WHERE codmenu BETWEEN 730 AND 743;
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (740, 11), (741, 11);
